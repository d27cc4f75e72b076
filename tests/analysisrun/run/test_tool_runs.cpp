// Whole hidden runs through twtool analyze, on a package body reading and
// updating EMP and a procedure calling it.
#include "RunTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace runtest;

namespace {

struct ToolResult {
    int code = -1;
    QString out;
};

ToolResult analyze(const QStringList& args)
{
    QByteArray out, err;
    ToolResult r;
    r.code = twtest::runProgram(QStringLiteral("twtool"), QStringList{QStringLiteral("analyze")} + args, &out, &err);
    r.out = QString::fromUtf8(out) + QString::fromUtf8(err);
    return r;
}

struct Project {
    QString dir, tpj, work;
    explicit Project(const QString& name)
        : dir(freshDir(name)), tpj(dir + QStringLiteral("/P.tpj")), work(dir + QStringLiteral("/P"))
    {
        QDir().mkpath(dir + QStringLiteral("/src"));
        QFile::copy(fixture(QStringLiteral("emp_api.pkb")), dir + QStringLiteral("/src/emp_api.pkb"));
        QFile::copy(fixture(QStringLiteral("give_raise.prc")), dir + QStringLiteral("/src/give_raise.prc"));
    }
    QString src() const { return dir + QStringLiteral("/src"); }
    QString sql(const QString& q) const { return query(tpj, q); }
    QString lastLog() const
    {
        const QStringList logs = runLogs(work);
        return logs.isEmpty() ? QString() : twtest::readText(logs.last());
    }
};

const char* const kAll[] = {"--crud", "--crud2", "--flowcharts", "--calltrees"};

QStringList all()
{
    QStringList l;
    for (const char* a : kAll)
        l << QString::fromLatin1(a);
    return l;
}

} // namespace

TEST(ToolRun, AllFourKindsMakePagesRowAndSnapshot)
{
    Project p(QStringLiteral("all"));
    const ToolResult r = analyze(all() << QStringLiteral("--quiet") << p.tpj << p.src());
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression(
        QStringLiteral("steps 5: crud1 \\d+, crud2 1, flowcharts 3, call trees \\d+\n"))))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("run log ") + p.work + QStringLiteral("/Logs/Tarnwell Project Analysis ")));

    // One CRUD1 page per script, named by its code id in eight digits, UTF-8 with BOM.
    const QStringList ids = p.sql(QStringLiteral("SELECT ROWID FROM FileTree WHERE ITEM_TYPE = 2 ORDER BY 1"))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(ids.size(), 2);
    for (const QString& id : ids) {
        const QString page = p.work + QStringLiteral("/CRUD/") + id.rightJustified(8, QLatin1Char('0')) +
                             QStringLiteral(".html");
        EXPECT_TRUE(twtest::readFile(page).startsWith("\xEF\xBB\xBF")) << page.toStdString();
    }
    const QStringList crud2 = files(p.work + QStringLiteral("/CRUD2"), QStringLiteral("*.html"));
    ASSERT_EQ(crud2.size(), 1) << crud2.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(twtest::readText(p.work + QStringLiteral("/CRUD2/") + crud2.first()).contains(QStringLiteral("EMP")));
    EXPECT_TRUE(QFileInfo::exists(p.work + QStringLiteral("/CRUD2/treestore.js")));
    EXPECT_FALSE(files(p.work + QStringLiteral("/CRUD2"), QStringLiteral("*.css")).isEmpty());
    for (const QString& kind : {QStringLiteral("Flowchart"), QStringLiteral("CallTree")}) {
        const QStringList pages = files(p.work + QLatin1Char('/') + kind, QStringLiteral("*.html"));
        ASSERT_FALSE(pages.isEmpty()) << kind.toStdString();
        for (const QString& page : pages)
            EXPECT_TRUE(twtest::readText(p.work + QLatin1Char('/') + kind + QLatin1Char('/') + page)
                            .contains(QStringLiteral("<!--DOTCRC//")))
                << page.toStdString();
    }
    EXPECT_EQ(p.sql(QStringLiteral("SELECT SCRIPTS_ANALYZED, ANALYSIS_TERMINATED, CRUD1_MODE, CRUD2_MODE, "
                                   "FLOWCHART_MODE, CALLTREE_MODE FROM AnalysisStat")),
              QStringLiteral("2|0|MAKE|MAKE|MAKE|MAKE\n"));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT COUNT(*) FROM TM_ProjectAnalysisSnapshots")), QStringLiteral("1\n"));

    // The run log: CR LF, the pass header with its rule, the per-script line with the memory, its outcome.
    const QStringList logs = runLogs(p.work);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(QFileInfo(logs.first()).fileName().contains(
        QRegularExpression(QStringLiteral("^Tarnwell Project Analysis \\d{8} \\d{6}\\.log$"))));
    const QByteArray bytes = twtest::readFile(logs.first());
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    const QString log = QString::fromUtf8(bytes);
    const QRegularExpression crud(QStringLiteral(
        "CRUD generation started\r\n \\={52}\r\n(.*\r\n)*?.*Generating CRUD for: [^\r\n]* \\(Memory: [0-9]+ bytes, "
        "[0-9.]+ (Bytes|KB|MB|GB)\\)\r\n.*DONE\r\n"));
    EXPECT_TRUE(log.contains(crud)) << log.toStdString();
}

TEST(ToolRun, SecondIdenticalRunRendersNothing)
{
    Project p(QStringLiteral("again"));
    ASSERT_EQ(analyze(all() << QStringLiteral("--quiet") << p.tpj << p.src()).code, 0);
    const QString fc = p.work + QStringLiteral("/Flowchart");
    const QStringList images = files(fc, QStringLiteral("*.svg"));
    ASSERT_FALSE(images.isEmpty());
    QMap<QString, QDateTime> times;
    for (const QString& i : images)
        times[i] = QFileInfo(fc + QLatin1Char('/') + i).lastModified();
    const QStringList callImages = files(p.work + QStringLiteral("/CallTree"), QStringLiteral("*.svg"));
    for (const QString& i : callImages)
        times[QStringLiteral("ct/") + i] = QFileInfo(p.work + QStringLiteral("/CallTree/") + i).lastModified();
    QThread::msleep(1100);

    const ToolResult second = analyze(all() << QStringLiteral("--quiet") << p.tpj);
    ASSERT_EQ(second.code, 0) << second.out.toStdString();
    const QString log = p.lastLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Skipped - current flowchart is valid"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Skipped - current Call Tree is valid"))) << log.toStdString();
    for (const QString& i : images)
        EXPECT_EQ(QFileInfo(fc + QLatin1Char('/') + i).lastModified(), times[i]) << i.toStdString();
    for (const QString& i : callImages)
        EXPECT_EQ(QFileInfo(p.work + QStringLiteral("/CallTree/") + i).lastModified(), times[QStringLiteral("ct/") + i])
            << i.toStdString();

}

TEST(ToolRun, OnlyOneScriptHandlesEveryReachedObjectOnce)
{
    Project p(QStringLiteral("only"));
    ASSERT_EQ(analyze(all() << QStringLiteral("--quiet") << p.tpj << p.src()).code, 0);
    const ToolResult r = analyze({QStringLiteral("--calltrees"), QStringLiteral("--quiet"), QStringLiteral("--only"),
                           p.src() + QStringLiteral("/give_raise.prc"), p.tpj});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("scripts 1:"))) << r.out.toStdString();
    EXPECT_EQ(p.sql(QStringLiteral("SELECT COUNT(*) FROM TM_ProjectAnalysisSnapshots")), QStringLiteral("1\n"));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT COUNT(*) FROM AnalysisStat")), QStringLiteral("2\n"));

    // The caller's tree reaches the package's subprograms and the table; each once, the table (code id 0) last.
    // Two runs in the same second share one log file: the second run's part is read.
    const QString log = p.lastLog();
    const QStringList lines = log.mid(log.lastIndexOf(QStringLiteral("Project analysis started"))).split(QStringLiteral("\r\n"));
    QStringList objects;
    for (const QString& l : lines)
        if (const int i = l.indexOf(QStringLiteral("Generating Call Tree for \"")); i >= 0)
            objects << l.mid(i + 26, l.indexOf(QLatin1Char('"'), i + 26) - i - 26);
    ASSERT_GE(objects.size(), 3) << p.lastLog().toStdString();
    EXPECT_EQ(QStringList(objects).removeDuplicates(), 0) << objects.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(objects.last().contains(QStringLiteral("EMP"), Qt::CaseInsensitive))
        << objects.join(QLatin1Char(',')).toStdString();
}

TEST(ToolRun, ValidationMarksOrRemovesFlowchartsOfAnotherFormat)
{
    Project p(QStringLiteral("validate"));
    ASSERT_EQ(analyze({QStringLiteral("--flowcharts"), QStringLiteral("--calltrees"), QStringLiteral("--format"),
                       QStringLiteral("gif"), QStringLiteral("--quiet"), p.tpj, p.src()})
                  .code,
              0);
    const QString fc = p.work + QStringLiteral("/Flowchart");
    const QStringList pages = files(fc, QStringLiteral("*.html"));
    ASSERT_EQ(pages.size(), 3);

    const QString ct = p.work + QStringLiteral("/CallTree");
    const QStringList callPages = files(ct, QStringLiteral("*.html"));
    ASSERT_FALSE(callPages.isEmpty());

    const ToolResult mark =
        analyze({QStringLiteral("--validate"), QStringLiteral("flowcharts=mark"), QStringLiteral("--validate"),
                 QStringLiteral("calltrees=mark"), QStringLiteral("--format"), QStringLiteral("png"),
                 QStringLiteral("--quiet"), p.tpj});
    ASSERT_EQ(mark.code, 0) << mark.out.toStdString();
    EXPECT_TRUE(mark.out.contains(QStringLiteral("steps 3: crud1 0, crud2 0, flowcharts 3, call trees ")))
        << mark.out.toStdString();
    for (const QString& page : pages)
        EXPECT_TRUE(twtest::readText(fc + QLatin1Char('/') + page).contains(QStringLiteral("id=\"invalid-mark\"")))
            << page.toStdString();
    for (const QString& page : callPages)
        EXPECT_TRUE(twtest::readText(ct + QLatin1Char('/') + page).contains(QStringLiteral("id=\"invalid-mark\"")))
            << page.toStdString();
    EXPECT_TRUE(p.lastLog().contains(QStringLiteral("Validating Call Tree for \"")));
    EXPECT_TRUE(p.lastLog().contains(QStringLiteral("Marked as INVALID")));
    EXPECT_EQ(p.sql(QStringLiteral("SELECT CRUD1_MODE, FLOWCHART_MODE, CALLTREE_MODE FROM AnalysisStat ORDER BY "
                                   "STARTED DESC LIMIT 1")),
              QStringLiteral("REMOVE|VALIDATE AND MARK|VALIDATE AND MARK\n"));

    // Removing: the page, its GIF, JPEG and PNG images and the DOT file go; the map, legend and SVG stay.
    const QString base = fc + QLatin1Char('/') + QFileInfo(pages.first()).completeBaseName();
    for (const QString& ext : {QStringLiteral(".map"), QStringLiteral(".svg"), QStringLiteral(".jpeg"),
                              QStringLiteral(".png")}) {
        QFile f(base + ext);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QFileInfo::exists(base + QStringLiteral("_l.png")));
    const ToolResult removal = analyze({QStringLiteral("--validate"), QStringLiteral("flowcharts=remove"),
                                QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--quiet"), p.tpj});
    ASSERT_EQ(removal.code, 0) << removal.out.toStdString();
    EXPECT_TRUE(p.lastLog().contains(QStringLiteral("Removed")));
    for (const QString& ext : {QStringLiteral(".html"), QStringLiteral(".gif"), QStringLiteral(".jpeg"),
                              QStringLiteral(".png"), QStringLiteral(".dot")})
        EXPECT_FALSE(QFileInfo::exists(base + ext)) << ext.toStdString();
    for (const QString& ext : {QStringLiteral(".map"), QStringLiteral(".svg"), QStringLiteral("_l.png")})
        EXPECT_TRUE(QFileInfo::exists(base + ext)) << ext.toStdString();
}

TEST(ToolRun, NothingMadeNorValidatedRunsNoPass)
{
    Project p(QStringLiteral("none"));
    const ToolResult r = analyze({QStringLiteral("--quiet"), p.tpj, p.src()});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("steps 1: crud1 0, crud2 0, flowcharts 0, call trees 0")))
        << r.out.toStdString();
    EXPECT_EQ(p.sql(QStringLiteral("SELECT CRUD1_MODE, CRUD2_MODE, FLOWCHART_MODE, CALLTREE_MODE FROM AnalysisStat")),
              QStringLiteral("REMOVE|REMOVE|REMOVE|REMOVE\n"));
    EXPECT_FALSE(p.lastLog().contains(QStringLiteral("generation started")));
}

TEST(ToolRun, CRUD1ValidationIgnoresTheHeaderValues)
{
    Project p(QStringLiteral("crud1"));
    ASSERT_EQ(analyze({QStringLiteral("--crud"), QStringLiteral("--quiet"), p.tpj, p.src()}).code, 0);
    const QString id = p.sql(QStringLiteral("SELECT ROWID FROM FileTree WHERE NAME = 'emp_api.pkb'")).trimmed();
    const QString page = p.work + QStringLiteral("/CRUD/") + id.rightJustified(8, QLatin1Char('0')) +
                         QStringLiteral(".html");
    ASSERT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    auto rewrite = [&](const std::function<QString(QString)>& edit) {
        const QString text = QString::fromUtf8(twtest::readFile(page).mid(3));
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xEF\xBB\xBF" + edit(text).toUtf8());
    };
    // Only a header value differs: the page stays valid.
    rewrite([](QString t) {
        return t.replace(QRegularExpression(QStringLiteral("(    <td class=\"chdr_item_value\">)[^\r\n]*")),
                         QStringLiteral("\\1changed</td>"));
    });
    ASSERT_TRUE(twtest::readText(page).contains(QStringLiteral("changed</td>")));
    ASSERT_EQ(analyze({QStringLiteral("--validate"), QStringLiteral("crud=remove"), QStringLiteral("--quiet"), p.tpj})
                  .code,
              0);
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_FALSE(p.lastLog().contains(QStringLiteral("Removed")));

    // A real change: removed and logged.
    rewrite([](QString t) { return t.replace(QStringLiteral("</body>"), QStringLiteral("<p>edited</p></body>")); });
    ASSERT_EQ(analyze({QStringLiteral("--validate"), QStringLiteral("crud=remove"), QStringLiteral("--quiet"), p.tpj})
                  .code,
              0);
    EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(p.lastLog().contains(QStringLiteral("Removed")));
}

TEST(ToolRun, CRUD2ValidationComparesTheWholePage)
{
    Project p(QStringLiteral("crud2"));
    ASSERT_EQ(analyze({QStringLiteral("--crud2"), QStringLiteral("--quiet"), p.tpj, p.src()}).code, 0);
    const QString folder = p.work + QStringLiteral("/CRUD2");
    const QStringList pages = files(folder, QStringLiteral("*.html"));
    ASSERT_EQ(pages.size(), 1);
    const QString page = folder + QLatin1Char('/') + pages.first();
    const QStringList validate = {QStringLiteral("--validate"), QStringLiteral("crud2=remove"), QStringLiteral("--quiet"),
                                  p.tpj};
    // Unchanged: the page stays and gets no outcome line.
    ASSERT_EQ(analyze(validate).code, 0);
    EXPECT_TRUE(QFileInfo::exists(page));
    QString log = p.lastLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Generating CRUD2 for: ")));
    EXPECT_FALSE(log.contains(QStringLiteral("Removed")));
    EXPECT_FALSE(log.contains(QStringLiteral("Marked as INVALID")));
    // Any other text: out of date, removed.
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("<!-- edited -->\r\n");
    }
    ASSERT_EQ(analyze(validate).code, 0);
    EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(p.lastLog().contains(QStringLiteral("Removed")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/trnw.css")));
}

TEST(ToolRun, KeptLocalSettingsOutweighTheProfile)
{
    Project p(QStringLiteral("local"));
    ASSERT_EQ(analyze({QStringLiteral("--flowcharts"), QStringLiteral("--quiet"), p.tpj, p.src()}).code, 0);
    const QString fc = p.work + QStringLiteral("/Flowchart");
    const QStringList pages = files(fc, QStringLiteral("*.html"));
    ASSERT_FALSE(pages.isEmpty());
    const QString page = fc + QLatin1Char('/') + pages.first();
    auto layout = [&] {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("<!--LayoutType=(\\d)-->")).match(twtest::readText(page));
        return m.hasMatch() ? m.captured(1) : QString();
    };
    ASSERT_EQ(layout(), QStringLiteral("0"));
    // The user last made this page left to right.
    const QString text = QString::fromUtf8(twtest::readFile(page).mid(3));
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xEF\xBB\xBF" + QString(text).replace(QStringLiteral("<!--LayoutType=0-->"),
                                                        QStringLiteral("<!--LayoutType=1-->")).toUtf8());
    }
    ASSERT_EQ(analyze({QStringLiteral("--flowcharts"), QStringLiteral("--keep-local-settings"), QStringLiteral("--quiet"),
                       p.tpj})
                  .code,
              0);
    EXPECT_EQ(layout(), QStringLiteral("1"));
    // Without the preference the profile's settings apply again.
    ASSERT_EQ(analyze({QStringLiteral("--flowcharts"), QStringLiteral("--quiet"), p.tpj}).code, 0);
    EXPECT_EQ(layout(), QStringLiteral("0"));
}

// Calls between the scripts of a project: an unqualified call inside a package
// goes to the package's own subprogram, calls through an object type's name or
// an instance of it go to the type's members, and the never-called rule sees
// them all. Also without an argument list: a package function ("v := calc;",
// defined before or after the caller), and a method of an instance whose type
// the project holds ("p.norm"; "p.x" is an attribute); and a constructor in a
// declaration's initial value. A table named like a package procedure is no call.
TEST(ToolRun, PackageInternalAndObjectTypeCalls)
{
    const QString dir = freshDir(QStringLiteral("calls"));
    QDir().mkpath(dir + QStringLiteral("/src"));
    for (const char* f : {"calls_k.pkb", "calls_b.pkb", "point_t.tps", "point_t.tpb", "use_point.prc"})
        QFile::copy(fixture(QString::fromLatin1(f)), dir + QStringLiteral("/src/") + QString::fromLatin1(f));
    const QString tpj = dir + QStringLiteral("/P.tpj");
    const ToolResult r = analyze({QStringLiteral("--calltrees"), QStringLiteral("--quiet"), tpj, dir + QStringLiteral("/src")});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();

    // Attribute and record-field reads are no calls.
    EXPECT_EQ(query(tpj, QStringLiteral("SELECT DISTINCT Node1, Package2, Node2 FROM Graph WHERE Flag = -1 ORDER BY 1, 3")),
              QStringLiteral("CALLS_B.MAIN|CALLS_B|CALLS_B.CALC\n"
                             "CALLS_B.MAIN|CALLS_B|CALLS_B.LATER\n"
                             "CALLS_B.MAIN|NO_PACKAGE|NO_PACKAGE.POINT_T\n"
                             "CALLS_B.MAIN|POINT_T|POINT_T.NORM\n"
                             "CALLS_K.MAIN|CALLS_K|CALLS_K.HELPER\n"
                             "NO_PACKAGE.USE_POINT|CALLS_K|CALLS_K.MAIN\n"
                             "NO_PACKAGE.USE_POINT|NO_PACKAGE|NO_PACKAGE.POINT_T\n"
                             "NO_PACKAGE.USE_POINT|POINT_T|POINT_T.NORM\n"
                             "NO_PACKAGE.USE_POINT|POINT_T|POINT_T.SHIFT\n"));
    EXPECT_EQ(query(tpj, QStringLiteral("SELECT TOKEN FROM CR_Alerts WHERE RULE_GUID = "
                                        "'{4E8F7DD8-022F-4380-89D0-1643596D3D00}' ORDER BY 1")),
              QStringLiteral("PROCEDURE calls_b.audit\n"
                             "PROCEDURE calls_b.main\n"
                             "PROCEDURE calls_k.unused\n"));

    // The call tree of the package leads to the helper's own node.
    bool found = false;
    const QString trees = dir + QStringLiteral("/P/CallTree");
    for (const QString& f : files(trees, QStringLiteral("*.dot")))
        found = found || twtest::readText(trees + u'/' + f).contains(QStringLiteral("\"CALLS_K.MAIN\" -> \"CALLS_K.HELPER\""));
    EXPECT_TRUE(found);
}

// twtool findings runs the analysis' own review: for a script it reports the
// findings the analysis stores, apart from the project-level never-called rule.
TEST(ToolRun, FindingsCommandReportsWhatTheAnalysisStores)
{
    Project p(QStringLiteral("findings"));
    const QString script = p.src() + QStringLiteral("/emp_api.pkb");
    ASSERT_EQ(analyze({QStringLiteral("--quiet"), p.tpj, script}).code, 0);
    const QStringList stored =
        p.sql(QStringLiteral("SELECT RULE_GUID || ' at ' || FMT_LINE_NO || ':' || FMT_POS FROM CR_Alerts WHERE "
                             "RULE_GUID <> '{4E8F7DD8-022F-4380-89D0-1643596D3D00}' ORDER BY 1"))
            .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(stored.size(), 5);
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("findings"), script}, &out, &err), 0)
        << err.toStdString();
    QStringList reported;
    for (const QString& line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts))
        reported << line.section(u' ', 0, 2);
    reported.sort();
    EXPECT_EQ(reported, stored);
}

// Blank lines the comment merger drops used to free their line marks while the
// code objects still pointed at them: the metric findings then read freed
// memory and changed from run to run.
TEST(ToolRun, MetricFindingsAfterDroppedBlankLinesAreStable)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/run/dropped-blanks");
    QDir().mkpath(dir);
    const QString script = dir + QStringLiteral("/blocks.sql");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("begin\n  select empno\n    into var\n    from emp;\nexception\n"
            "  when too_many_rows then -- a comment that lifts the share over the minimum\n    null;\nend;\n\n"
            "begin\n  select empno\n    into var\n    from emp;\nexception\n"
            "  when no_data_found or too_many_rows then -- another one\n    null;\nend;\n\n"
            "-- outside the blocks\nbegin\n  select empno\n    into var\n    from emp;\nexception\n"
            "  when too_many_rows then\n    var := null;\nend;\n\n"
            "begin\n  select empno\n    into var\n    from emp;\nexception\n  when too_many_rows then\n"
            "    log(sqlerrm);\n    raise myexception;\nend;\n");
    f.close();
    QStringList first;
    for (int run = 0; run < 8; ++run) {
        QByteArray out, err;
        ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("findings"), script}, &out, &err), 0)
            << err.toStdString();
        QStringList lines;
        for (const QString& line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("{E2949ECC-0432-4630-933E-41996F2164BF}")))
                lines << line.section(u' ', 2, 2);
        if (run == 0) {
            first = lines;
            // At least the blocks without any comment are reported.
            ASSERT_GE(lines.size(), 2) << lines.join(u',').toStdString();
        } else {
            EXPECT_EQ(lines, first) << "run " << run;
        }
    }
}
