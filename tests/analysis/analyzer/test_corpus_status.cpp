// The analysis status of every script of the shared corpus: the scripts that still end in
// Error or Preprocessor Error are exactly those listed in fixtures/corpus_failing.txt, each
// with its reason, and no PL/SQL unit file of the five library projects is among them
// with a syntax error, unless it is listed as invalid code. TW_WRITE_CORPUS_FIXTURE=1 writes the list anew (reasons to edit).
#include "AnalyzerTestSupport.h"
#include "analysis/ScriptAnalyzer.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

using namespace tw;

namespace {

bool IsScriptFile(const QFileInfo& f)
{
    static const QStringList ext = {"sql", "pks", "pkb", "pkg", "pck", "pls", "plb", "prc", "fnc", "fun", "trg",
                                    "typ", "tps", "tpb", "tab", "vw",  "spc", "bdy", "ddl"};
    return ext.contains(f.suffix().toLower());
}

bool IsUnitFile(const QString& path)
{
    static const QStringList ext = {"pks", "pkb", "pkg", "pck", "prc", "fnc", "fun", "trg", "typ", "tps", "tpb",
                                    "spc", "bdy"};
    return ext.contains(QFileInfo(path).suffix().toLower());
}

rtl::StringList FileLines(const QString& path)
{
    QString text = twtest::readText(path);
    text.remove(u'\r');
    return atest::lines(text);
}

// The reason written for a new entry: what kind of code the folder holds, and where the
// first error stands.
QString DefaultReason(const QString& path, const QString& status, TScriptAnalyzer& a)
{
    QString kind;
    if (path.contains(QLatin1String("Doag-Forms-extracted")))
        kind = QStringLiteral("Oracle Forms program unit (client-side built-ins and syntax, not database PL/SQL)");
    else if (path.contains(QLatin1String("oracle-database_23")))
        kind = QStringLiteral("Oracle Database 23 syntax, newer than the grammar");
    else if (path.contains(QLatin1String("antlr-grammars-v4")) || path.startsWith(QLatin1String("grammars-v4")))
        kind = QStringLiteral("grammar test input: SQL statements, DDL and syntax outside PL/SQL units");
    else if (path.startsWith(QLatin1String("zpa")))
        kind = QStringLiteral("checker test input, invalid by design");
    else if (path.startsWith(QLatin1String("tpt-oracle")))
        kind = QStringLiteral("SQL*Plus diagnostic script");
    else if (path.startsWith(QLatin1String("oracle-db-examples")))
        kind = QStringLiteral("documentation sample");
    else
        kind = QStringLiteral("library script");
    const QStringList e = a.SyntaxErrors();
    QString where = e.isEmpty() ? a.LastError() : e.first();
    if (a.AnalysisResult == TScriptAnalyzer::arPreprocessorError)
        where = QStringLiteral("line %1: %2").arg(a.PreprocessorErrorPosition().y).arg(a.Preprocessor().ErrorMessage());
    where = where.simplified();
    if (where.size() > 120)
        where = where.left(120);
    return kind + QStringLiteral(" (") + status + QStringLiteral(": ") + where + u')';
}

} // namespace

TEST(CorpusStatus, FailingScriptsAreTheListedOnes)
{
    const QString root = twtest::corpusDir();
    if (!QFileInfo(root).isDir())
        GTEST_SKIP() << "no corpus at " << root.toStdString();
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (IsScriptFile(QFileInfo(f)))
            files << f;
    }
    files.sort();
    ASSERT_GT(files.size(), 100);

    QMap<QString, QString> listed;   // path -> "status\treason"
    QFile fixture(atest::fixturePath(QStringLiteral("corpus_failing.txt")));
    if (fixture.open(QIODevice::ReadOnly)) {
        for (const QString& l : QString::fromUtf8(fixture.readAll()).split(u'\n')) {
            if (l.isEmpty() || l.startsWith(u'#'))
                continue;
            const QStringList p = l.split(u'\t');
            if (p.size() >= 3)
                listed.insert(p[1], p[0] + u'\t' + p[2]);
        }
    }

    QMap<QString, QString> failing;
    QStringList unitsWithErrors;
    const QStringList libraries = {"plscope-utils/", "oos-utils/", "teplsql/", "oracledbutils/", "utPLSQL-v2/"};
    for (const QString& f : files) {
        auto a = std::make_unique<TScriptAnalyzer>();
        a->FormattingEnabled = false;
        a->UnsupportedStatementsCheckActive = true;
        a->PreprocessorActive = true;
        a->SyntaxCheck(FileLines(f));
        QString status;
        if (a->AnalysisResult == TScriptAnalyzer::arAnalysisError)
            status = QStringLiteral("Error");
        else if (a->AnalysisResult == TScriptAnalyzer::arPreprocessorError)
            status = QStringLiteral("Preprocessor Error");
        else
            continue;
        const QString rel = QDir(root).relativeFilePath(f);
        const QString old = listed.value(rel);
        failing.insert(rel, status + u'\t' +
                                (old.startsWith(status + u'\t') ? old.section(u'\t', 1) : DefaultReason(rel, status, *a)));
        for (const QString& lib : libraries)
            // Code that Oracle rejects as well is listed as invalid and may fail.
            if (rel.startsWith(lib) && IsUnitFile(rel) && status == QLatin1String("Error") &&
                !old.section(u'\t', 1).startsWith(QLatin1String("invalid code")))
                unitsWithErrors << rel;
    }

    if (qEnvironmentVariableIsSet("TW_WRITE_CORPUS_FIXTURE")) {
        QFile out(QStringLiteral(TW_SOURCE_DIR) + QStringLiteral("/tests/analysis/analyzer/fixtures/corpus_failing.txt"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("# Scripts of the shared corpus whose analysis still ends in Error or Preprocessor Error:\n"
                  "# status, path below the corpus, reason. Checked by test_corpus_status.cpp.\n");
        for (auto i = failing.cbegin(); i != failing.cend(); ++i)
            out.write((i.value().section(u'\t', 0, 0) + u'\t' + i.key() + u'\t' + i.value().section(u'\t', 1) +
                       u'\n')
                          .toUtf8());
        return;
    }

    EXPECT_TRUE(unitsWithErrors.isEmpty()) << unitsWithErrors.join(u'\n').toStdString();
    QStringList newFailures, nowPassing, statusChanged;
    for (auto i = failing.cbegin(); i != failing.cend(); ++i) {
        if (!listed.contains(i.key()))
            newFailures << i.key() + QStringLiteral(": ") + i.value();
        else if (listed.value(i.key()).section(u'\t', 0, 0) != i.value().section(u'\t', 0, 0))
            statusChanged << i.key();
    }
    for (auto i = listed.cbegin(); i != listed.cend(); ++i)
        if (!failing.contains(i.key()))
            nowPassing << i.key();
    EXPECT_TRUE(newFailures.isEmpty()) << "failing, not listed:\n" << newFailures.join(u'\n').toStdString();
    EXPECT_TRUE(statusChanged.isEmpty()) << "other status than listed:\n" << statusChanged.join(u'\n').toStdString();
    EXPECT_TRUE(nowPassing.isEmpty()) << "listed, analyses now (remove the entry):\n"
                                      << nowPassing.join(u'\n').toStdString();
}
