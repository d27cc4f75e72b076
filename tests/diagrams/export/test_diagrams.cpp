// The diagram modes of the bulk export through twtool on a project analysed
// with its flowcharts and call trees (PNG images, the real renderer).
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Analysed {
    QString dir, tpj;
    bool ok = false;
    QString log;
};

// Two overloads of PKG.P and a standalone P, analysed once for the whole program.
const Analysed& analysed()
{
    static Analysed a = [] {
        Analysed r;
        r.dir = twtest::scratchDir() + QStringLiteral("/export-diagrams");
        QDir(r.dir).removeRecursively();
        r.tpj = r.dir + QStringLiteral("/D.tpj");
        QByteArray out, err;
        r.ok = twtest::runProgram(QStringLiteral("twtool"),
                                  {QStringLiteral("analyze"), QStringLiteral("--flowcharts"), QStringLiteral("--calltrees"),
                                   QStringLiteral("--quiet"), QStringLiteral("--format"), QStringLiteral("png"),
                                   QStringLiteral("--agent"), QStringLiteral(TW_PLOTOP_FOLDER), r.tpj,
                                   twtest::sourceDir() + QStringLiteral("/tests/diagrams/export/fixtures")},
                                  &out, &err) == 0;
        r.log = QString::fromUtf8(out + err);
        return r;
    }();
    return a;
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the export with the settings lines; the target's file names (sorted) and the output.
QStringList exportWith(const QString& name, QStringList settings, QString* output = nullptr)
{
    const QString target = analysed().dir + QStringLiteral("/out-") + name;
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    settings << QStringLiteral("target=") + target << QStringLiteral("agent=" TW_PLOTOP_FOLDER);
    const QString file = analysed().dir + QStringLiteral("/") + name + QStringLiteral(".txt");
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(settings.join(QLatin1Char('\n')).toUtf8());
    f.close();
    QByteArray out, err;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("bulk-export"), file, analysed().tpj}, &out,
                                 &err),
              0)
        << err.toStdString();
    if (output)
        *output = QString::fromUtf8(out);
    QStringList names = QDir(target).entryList(QDir::Files);
    names.sort();
    return names;
}

} // namespace

TEST(BulkExportDiagrams, HeldPngsAreCopiedRelinkedAndNamedOncePerObjectName)
{
    ASSERT_TRUE(analysed().ok) << analysed().log.toStdString();
    QString out;
    const QStringList names = exportWith(QStringLiteral("png"),
                                         {QStringLiteral("mode=flowcharts"), QStringLiteral("format=2"),
                                          QStringLiteral("check=*")},
                                         &out);
    EXPECT_EQ(names, (QStringList{"p_2.html", "p_2.png", "p_2_l.png", "pkg.p.html", "pkg.p.png", "pkg.p_1.html",
                                  "pkg.p_1.png", "pkg.p_1_l.png", "pkg.p_l.png"}));
    const QString target = analysed().dir + QStringLiteral("/out-png/");
    // The image is the project's own, byte for byte.
    const QString flowcharts = analysed().dir + QStringLiteral("/D/Flowchart/");
    bool same = false;
    for (const QString& f : QDir(flowcharts).entryList({QStringLiteral("*.png")}))
        same = same || read(flowcharts + f) == read(target + QStringLiteral("pkg.p.png"));
    EXPECT_TRUE(same);
    const QString page = QString::fromUtf8(read(target + QStringLiteral("pkg.p.html")));
    EXPECT_FALSE(page.contains(QLatin1String("<map name=\"map1\">")));
    EXPECT_TRUE(page.contains(QLatin1String("pkg.p.png")));
    EXPECT_TRUE(page.contains(QLatin1String("pkg.p_l.png")));
    EXPECT_TRUE(out.contains(QStringLiteral("Export has finished. 3 diagram(s) exported to \"%1\".")
                                 .arg(target.chopped(1))))
        << out.toStdString();
    // Package rows are folders while the script output keeps its structure as files.
    EXPECT_FALSE(out.contains(QLatin1String("unsupported characters")));
}

TEST(BulkExportDiagrams, AnotherFormatIsDrawnAnew)
{
    ASSERT_TRUE(analysed().ok) << analysed().log.toStdString();
    const QStringList names = exportWith(QStringLiteral("svg"), {QStringLiteral("mode=flowcharts"),
                                                                 QStringLiteral("format=3"),
                                                                 QStringLiteral("check=< Packages > - (2)/pkg")});
    EXPECT_TRUE(names.contains(QStringLiteral("pkg.p.svg"))) << names.join(' ').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("pkg.p_1.svg")));
    EXPECT_FALSE(names.contains(QStringLiteral("p_2.svg")));
    const QString target = analysed().dir + QStringLiteral("/out-svg/");
    EXPECT_TRUE(read(target + QStringLiteral("pkg.p.svg")).contains("<svg"));
    EXPECT_FALSE(QString::fromUtf8(read(target + QStringLiteral("pkg.p.html"))).contains(QLatin1String("<map name=\"map1\">")));
}

TEST(BulkExportDiagrams, CallTreeAsXmlWritesNoPage)
{
    ASSERT_TRUE(analysed().ok) << analysed().log.toStdString();
    const QStringList names = exportWith(QStringLiteral("xml"), {QStringLiteral("mode=calltrees"),
                                                                 QStringLiteral("format=5"),
                                                                 QStringLiteral("check=*")});
    EXPECT_TRUE(names.contains(QStringLiteral("NO_PACKAGE.P.xml"))) << names.join(' ').toStdString();
    for (const QString& n : names)
        EXPECT_TRUE(n.endsWith(QLatin1String(".xml"))) << n.toStdString();
    const QByteArray xml = read(analysed().dir + QStringLiteral("/out-xml/NO_PACKAGE.P.xml"));
    EXPECT_TRUE(xml.startsWith("<?xml"));
    EXPECT_TRUE(xml.contains("<object>PKG.P</object>"));
}
