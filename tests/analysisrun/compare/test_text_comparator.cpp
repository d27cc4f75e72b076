#include "analysisrun/compare/TextComparator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace tw;
using R = TTextComparator::TCompareResult;

namespace {

QString States(const TCompareList& l)
{
    static const char letters[] = "EIDCF";
    QString s;
    for (const TCompareLine& line : l)
        s += QLatin1Char(letters[line.State]);
    return s;
}

QString Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

struct EventLog {
    int lineEvents = 0;
    int finalEvents = 0;
    int lastFinal = -2;
    QList<int> lines;
};

void Track(TTextComparator& cmp, EventLog& log, bool stopAtFirst = false)
{
    cmp.OnBlockCompared = [&log, stopAtFirst](const TCompareList&, const TCompareList&, int last, bool finished,
                                              bool& terminated) {
        if (finished) {
            ++log.finalEvents;
            log.lastFinal = last;
        } else {
            ++log.lineEvents;
            log.lines << last;
            terminated = stopAtFirst;
        }
    };
}

// Tokens whose unmatched length is 51 (or 50) of 100 characters.
const QString P25 = QString(25, QLatin1Char('p'));
const QString W23 = QString(23, QLatin1Char('w'));
const QString W24 = QString(24, QLatin1Char('w'));
const QString Q25 = QString(25, QLatin1Char('q'));
const QString Q26 = QString(26, QLatin1Char('q'));

} // namespace

TEST(TextComparator, LinePairRules)
{
    struct Case {
        const char* name;
        QString a, b;
        bool caseSensitive, ignoreWhitespaces;
        R expected;
    } cases[] = {
        {"spaces inside ignored", "a = b", "a=b", false, true, R::Equal},
        {"leading and trailing blanks ignored", "  \tx := 1;  ", "x := 1;", false, true, R::Equal},
        {"kept blanks: same tokens", "  a", "a", false, false, R::Changed},
        {"case folded", "Select X", "SELECT x", false, true, R::Equal},
        {"case kept: tokens still fold", "Select X", "SELECT x", true, true, R::Changed},
        {"empty against text", "", "begin", false, true, R::Different},
        {"blank against text", "   ", "begin", false, true, R::Different},
        {"ratio 0.51 is different", P25 + "," + W23 + ",", W23 + "," + Q26, false, true, R::Different},
        {"ratio 0.5 is changed", P25 + "," + W24, W24 + "," + Q25, false, true, R::Changed},
        {"same first and last tokens", "begin a b c end", "begin x y z end", false, true, R::Changed},
        {"quoted part is one token", "x := \"a b\";", "y := \"a b\" ;", false, true, R::Changed},
        {"tabs are not spaces", "a\tb", "ab", false, true, R::Different},
    };
    for (const Case& c : cases) {
        TTextComparator cmp;
        cmp.CaseSensitive = c.caseSensitive;
        cmp.IgnoreWhitespaces = c.ignoreWhitespaces;
        EXPECT_EQ(int(cmp.CompareLines(c.a, c.b)), int(c.expected)) << c.name;
    }
    EXPECT_EQ(TTextComparator::LineTokens(QStringLiteral("x:=\"a, b\"(1) ")),
              (QStringList{"x", ":", "=", "\"a, b\"", "(", "1", ")"}));
    EXPECT_EQ(TTextComparator::SplitLines(QStringLiteral("a\r\nb\rc\nd\n")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(TTextComparator::SplitLines(QString()).isEmpty());
}

TEST(TextComparator, Alignments)
{
    struct Case {
        const char* name;
        QStringList a, b;
        int window;
        const char* states1;
        const char* states2;
    } cases[] = {
        {"empty against lines", {}, {"a", "b", "c"}, 1000, "FFF", "III"},
        {"lines against empty", {"a", "b"}, {}, 1000, "DD", "FF"},
        {"identical", {"a", "b", "c"}, {"a", "b", "c"}, 1000, "EEE", "EEE"},
        {"empty line opposite text", {"x", "a"}, {"", "a"}, 1000, "DE", "IE"},
        {"block inserted", {"a", "b", "c", "d"}, {"a", "x1", "y1", "b", "c", "d"}, 1000, "EFFEEE", "EIIEEE"},
        {"block deleted", {"a", "x1", "y1", "b", "c"}, {"a", "b", "c"}, 1000, "EDDEE", "EFFEE"},
        {"anchor within window", {"x", "a1", "a2", "a3"}, {"y1", "y2", "y3", "y4", "x"}, 4, "FFFFEDDD", "IIIIEFFF"},
        {"anchor beyond window", {"x", "a1", "a2", "a3"}, {"y1", "y2", "y3", "y4", "x"}, 3, "DDDDF", "IIIII"},
        {"tie pads list 1", {"a", "b"}, {"b", "a"}, 1000, "FED", "IEF"},
        {"nested block keeps the changed pair together",
         {"a", "select x from t", "b"},
         {"a", "select y from t", "new stuff", "b"},
         1000,
         "ECFE",
         "ECIE"},
    };
    for (const Case& c : cases) {
        TTextComparator cmp;
        cmp.MaxForwardLookupLines = c.window;
        cmp.Compare(Lines(c.a), Lines(c.b));
        EXPECT_EQ(States(cmp.Source1()), QString::fromLatin1(c.states1)) << c.name;
        EXPECT_EQ(States(cmp.Source2()), QString::fromLatin1(c.states2)) << c.name;
        ASSERT_EQ(cmp.Source1().size(), cmp.Source2().size()) << c.name;
        for (qsizetype i = 0; i < cmp.Source1().size(); ++i) {
            if (cmp.Source1().at(i).State == lsFiller)
                EXPECT_TRUE(cmp.Source1().at(i).Text.isEmpty()) << c.name;
            if (cmp.Source2().at(i).State == lsFiller)
                EXPECT_TRUE(cmp.Source2().at(i).Text.isEmpty()) << c.name;
        }
    }
}

TEST(TextComparator, ProgressEvents)
{
    {
        TTextComparator cmp;
        EventLog log;
        Track(cmp, log);
        cmp.Compare(QString(), QString());
        EXPECT_EQ(log.lineEvents, 0);
        EXPECT_EQ(log.finalEvents, 1);
        EXPECT_EQ(log.lastFinal, -1);
        EXPECT_EQ(cmp.MaxWidth1(), 1);
    }
    {
        TTextComparator cmp;
        EventLog log;
        Track(cmp, log);
        cmp.Compare(QStringLiteral("a\nbb\nccc\nd"), QStringLiteral("a\nbb\nccc\nd"));
        EXPECT_EQ(log.lineEvents, 3);
        EXPECT_EQ(log.lines, (QList<int>{0, 1, 2}));
        EXPECT_EQ(log.finalEvents, 1);
        EXPECT_EQ(log.lastFinal, 3);
        EXPECT_EQ(cmp.MaxWidth1(), 3);
    }
    {
        // Stopped on the first event: one pair classified, the shorter list not padded.
        TTextComparator cmp;
        EventLog log;
        Track(cmp, log, true);
        cmp.Compare(QStringLiteral("a\nb"), QStringLiteral("a\nb\nc\nd"));
        EXPECT_EQ(log.lineEvents, 1);
        EXPECT_EQ(log.finalEvents, 0);
        EXPECT_EQ(cmp.LastComparedLine(), 0);
        EXPECT_EQ(cmp.Source1().size(), 2);
        EXPECT_EQ(cmp.Source2().size(), 4);
    }
}

TEST(TextComparator, ToolPrintsTheAlignment)
{
    QProcess p;
    const QString dir = QStringLiteral(TW_BINARY_DIR);
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(tmp.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    };
    const QString a = write("a.sql", "begin\nnull;\nend;\n");
    const QString b = write("b.sql", "BEGIN\n  x := 1;\nnull;\nend;\n");
    p.start(dir + QStringLiteral("/bin/twtool"), {QStringLiteral("text-diff"), a, b});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("equal\tequal\tbegin\tBEGIN\n"
                             "filler\tinserted\t\t  x := 1;\n"
                             "equal\tequal\tnull;\tnull;\n"
                             "equal\tequal\tend;\tend;\n"));
    p.start(dir + QStringLiteral("/bin/twtool"), {QStringLiteral("text-diff"), QStringLiteral("--case"), a, b});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).startsWith(QStringLiteral("changed\tchanged\tbegin\tBEGIN\n")));
}
