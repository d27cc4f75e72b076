// Literals are code: the working copy that the analysis writes holds every
// string, q-quoted and national literal of the script byte for byte, its line
// breaks, blank lines and indentation included.
#include "AnalyzerTestSupport.h"
#include "analysis/ProjectAnalyzer.h"
#include "project/model/ItemStatus.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;

namespace {

// The literals of a text in order, with their line breaks; comments and
// quoted names are skipped.
QStringList literalsOf(const QString& s)
{
    QStringList out;
    const qsizetype n = s.size();
    auto ident = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    // SQL*Plus command lines are no code: their quotes open no literal.
    static const QRegularExpression sqlplus(
        QStringLiteral("^\\s*(PRO|PROMPT|REM|REMARK|PAUSE|ACC|ACCEPT|EXEC|SET|DEF|DEFINE|COL|COLUMN|TTI|TTITLE|"
                       "BTI|BTITLE|SPO|SPOOL|@)(\\s|$)"),
        QRegularExpression::CaseInsensitiveOption);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (i == 0 || s.at(i - 1) == u'\n') {
            const qsizetype e = s.indexOf(u'\n', i);
            if (sqlplus.match(s.mid(i, (e < 0 ? n : e) - i)).hasMatch()) {
                i = e < 0 ? n : e + 1;
                continue;
            }
        }
        if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            const qsizetype e = s.indexOf(u'\n', i);
            i = e < 0 ? n : e;
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == u'"') {
            const qsizetype e = s.indexOf(u'"', i + 1);
            i = e < 0 ? n : e + 1;
        } else if (const qsizetype q = (c == u'n' || c == u'N') ? i + 1 : i;
                   (i == 0 || !ident(s.at(i - 1))) && q + 2 < n && (s.at(q) == u'q' || s.at(q) == u'Q')
                   && s.at(q + 1) == u'\'') {
            const QChar open = s.at(q + 2);
            const QChar close = open == u'[' ? QChar(u']') : open == u'(' ? QChar(u')') : open == u'{' ? QChar(u'}')
                                : open == u'<' ? QChar(u'>') : open;
            const qsizetype e = s.indexOf(QString(close) + u'\'', q + 3);
            const qsizetype end = e < 0 ? n : e + 2;
            out << s.mid(i, end - i);
            i = end;
        } else if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n && !(s.at(j) == u'\'' && !(j + 1 < n && s.at(j + 1) == u'\'')))
                j += s.at(j) == u'\'' ? 2 : 1;
            out << s.mid(i, j + 1 - i);
            i = j + 1;
        } else if (ident(c)) {
            while (i < n && ident(s.at(i)))
                ++i;
        } else {
            ++i;
        }
    }
    return out;
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct LiteralRun {
    atest::ProjectServices services;
    std::unique_ptr<TMySQLTree> tree;
    TProjectAnalyzer analyzer;
    QMap<QString, TProjectTreeItem*> items;

    explicit LiteralRun(const QStringList& files)
    {
        tree = atest::newProject(atest::newDir() + "/literals.tpj");
        if (!tree)
            return;
        int k = 0;
        for (const QString& f : files)
            items[f] = atest::addScript(*tree, QStringLiteral("s%1.sql").arg(++k), f);
        analyzer.AnalysisDatabase = tree->AnalysisDatabase();
        analyzer.ProjectTree = tree->TreeView();
        analyzer.PreprocOffAction = poaSkip;
    }
    ~LiteralRun()
    {
        if (tree)
            tree->CloseProject();
    }
    // Compares the literals of every formatted script; returns how many were compared.
    int compare()
    {
        int compared = 0;
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            const TSQLItemStatus s = GetItemCodeStatus(it.value());
            if (s != isOK && s != isWarning)
                continue;
            const QString copy = readAll(it.value()->Data()->GetFileFullName() + ".tmp");
            if (copy.isEmpty())
                continue;
            const QStringList want = literalsOf(readAll(it.key()));
            const QStringList got = literalsOf(copy);
            ++compared;
            EXPECT_EQ(got.size(), want.size()) << it.key().toStdString();
            for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
                if (got[i] != want[i]) {
                    ADD_FAILURE() << it.key().toStdString() << ": literal " << i << "\nsource:  "
                                  << want[i].toStdString() << "\nwritten: " << got[i].toStdString();
                    break;
                }
        }
        return compared;
    }
};

QString writeFixture(const QString& name, const QByteArray& bytes)
{
    const QString path = atest::newDir() + u'/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// Multi-line literals in LF and CR LF scripts: blank lines, indentation and
// line breaks of the literal stay as written.
TEST(Literals, MultiLineLiteralsKeepTheirBytes)
{
    const QByteArray lf = "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n    IF x = 1 THEN\n"
                          "        v := 'line one\n   line two\n\n\n     line five';\n"
                          "      w := q'[a\n  b]' || N'c\n d' || nq'{e\n   f}';\n    END IF;\nEND;\n/\n";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    LiteralRun r({writeFixture("lf.sql", lf), writeFixture("crlf.sql", crlf)});
    ASSERT_TRUE(r.tree);
    r.analyzer.Analyze();
    EXPECT_EQ(r.compare(), 2);
}

// Every analysed corpus script that holds a literal over several lines.
TEST(Literals, CorpusScriptsKeepEveryLiteral)
{
    static const QStringList kScripts = {"*.sql", "*.pks", "*.pkb", "*.pkg", "*.pck", "*.prc", "*.fnc", "*.trg",
                                         "*.typ", "*.tps", "*.tpb"};
    QStringList files;
    QDirIterator it(twtest::corpusDir(), kScripts, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = readAll(path);
        if (text.size() > 300000)
            continue;
        for (const QString& l : literalsOf(text))
            if (l.contains(u'\n')) {
                files << path;
                break;
            }
    }
    if (files.isEmpty())
        GTEST_SKIP() << "the shared corpus is not beside the repository (set TW_CORPUS)";
    files.sort();
    LiteralRun r(files);
    ASSERT_TRUE(r.tree);
    r.analyzer.Analyze();
    EXPECT_GE(r.compare(), 20);
}
