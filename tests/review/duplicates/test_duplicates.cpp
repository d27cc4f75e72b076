#include "review/duplicates/CodeDuplicates.h"
#include "review/display/EntryTexts.h"
#include "review/rules/RuleXMLStorage.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>
#include <algorithm>
#include <clocale>
#include <cstdlib>

using namespace tw;

namespace {
qint32 lineHash(const QString& s)
{
    TCDScriptWrapper w(1);
    w.GenerateScripHash(QStringList{s});
    return w.ScriptHash.empty() ? 0 : w.ScriptHash[0].first;
}
} // namespace

TEST(Duplicates, LineHashNormalisation)
{
    const qint32 h = lineHash(QStringLiteral("x := 1;"));
    ASSERT_NE(h, 0);
    EXPECT_EQ(lineHash(QStringLiteral("X:=2;")), h);
    EXPECT_EQ(lineHash(QStringLiteral("  x := 99 ; -- c")), h);
    EXPECT_EQ(lineHash(QStringLiteral("x := 1; /* c */")), h);
    EXPECT_NE(lineHash(QStringLiteral("\"x\" := 1;")), h);
    EXPECT_EQ(lineHash(QStringLiteral("s := 'abc';")), lineHash(QStringLiteral("S := 'other';")));
    TCDScriptWrapper w(1);
    w.GenerateScripHash(QStringList{QString(), QStringLiteral("  /  "), QStringLiteral(";"), QStringLiteral("-- only"),
                                    QStringLiteral("'lit'")});
    EXPECT_TRUE(w.ScriptHash.empty());
    // A Turkish locale must not change the hash of "i".
    const qint32 hi = lineHash(QStringLiteral("if i then"));
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    EXPECT_EQ(lineHash(QStringLiteral("IF I THEN")), hi);
    std::setlocale(LC_ALL, "C");
}

TEST(Duplicates, TwoScriptsShareSixLines)
{
    QStringList common;
    for (int i = 0; i < 6; ++i)
        common << QStringLiteral("v%1 := f%1(a, b);").arg(i);
    QStringList s1 = QStringList{QStringLiteral("begin"), QStringLiteral("p1;")} + common + QStringList{QStringLiteral("end;")};
    QStringList s2 = QStringList{QStringLiteral("declare"), QStringLiteral("q;"), QStringLiteral("r;")} + common;
    auto db = std::make_unique<TAnalysisDatabase>(QStringLiteral(TW_BINARY_DIR "/share/tarnwell/"),
                                                  twtest::scratchDir() + QLatin1Char('/') + QStringLiteral("d.tpj"));
    db->Open();
    TCDScriptWrapper w(0);
    w.GenerateScripHash(s1);
    w.Save(1, db->_DB);
    w.GenerateScripHash(s2);
    w.Save(2, db->_DB);

    for (bool analysed : {false, true}) {
        TCDDuplicateList list(true, true);
        for (int id : {1, 2}) {
            auto* sw = new TCDScriptWrapper(id);
            sw->Load(id, db->_DB);
            list.WrapersList->push_back(sw);
        }
        if (analysed)
            list.AnalizedScripts->append(2);
        int calls = 0;
        list.CallbackProc = [&calls](const QString&, const QString&) { ++calls; };
        list.ProcessWrappersList(5);
        if (!analysed) {
            EXPECT_TRUE(list.empty());
            continue;
        }
        ASSERT_EQ(list.size(), 1u);
        list.Save(db->_DB);
        TASQLite3Query q(db->_DB, QStringLiteral("select LINES_CNT from CRDuplicates"));
        q.Open();
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldInt(0), 6);
        q.Next();
        EXPECT_TRUE(q.Eof());
        q.Close();
        TASQLite3Query a(db->_DB, QStringLiteral("select CODE_ID, LINE_NO, REAL_LINES_CNT from CRDupAddresses order by CODE_ID"));
        int n = 0;
        for (a.Open(); !a.Eof(); a.Next(), ++n) {
            EXPECT_EQ(a.FieldInt(1), a.FieldInt(0) == 1 ? 3 : 4);
            EXPECT_EQ(a.FieldInt(2), 6);
        }
        EXPECT_EQ(n, 2);
        EXPECT_EQ(list.WrapersList->GetByCodeID(2)->DuplicatesList.size(), 1u);
        EXPECT_EQ(list.WrapersList->GetByCodeID(9), nullptr);
    }
}

TEST(Duplicates, RepeatInsideOneScriptAndBatches)
{
    TCDScriptWrapper w(1);
    QStringList s;
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 3; ++i)
            s << QStringLiteral("call_%1;").arg(i);
    w.GenerateScripHash(s);
    TCDDuplicateList list(true, false);
    list.WrapersList->push_back(&w);
    list.AnalizedScripts->append(1);
    list.ProcessWrappersList(3);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Addresses.size(), 2u);
}

// The comparison that jumps between lines of the same hash finds what the
// line-by-line walk over every pair of positions finds, on small alphabets of
// line hashes (many repeats, partial matches, a script against itself).
TEST(Duplicates, ComparisonMatchesTheWalkOverEveryPosition)
{
    auto walk = [](TCDScriptWrapper* W1, TCDScriptWrapper* W2, int M) {
        QList<QList<int>> r;
        const bool same = W1 == W2;
        const int n1 = int(W1->ScriptHash.size()), n2 = int(W2->ScriptHash.size());
        for (int p1 = 0; p1 < n1;) {
            int longest = 0;
            for (int p2 = 0; p2 < n2;) {
                const int k =
                    (same && p1 == p2) ? 0 : TCDScriptWrapper::GetSimilarHashCount(W1->ScriptHash, W2->ScriptHash, p1, p2, M);
                if (k >= M && M > 0 && !(same && p1 < p2 && p1 + k - 1 >= p2))
                    r << QList<int>{p1, p2, k};
                p2 += k > 0 ? k : 1;
                longest = std::max(longest, k);
            }
            p1 += longest > 0 ? longest : 1;
        }
        return r;
    };
    auto found = [](const TCDCompareResult& res) {
        QList<QList<int>> r;
        for (const auto& it : res)
            r << QList<int>{it->Address1->Index, it->Address2->Index, it->SimilarLinesCount};
        return r;
    };
    std::srand(11);
    int matches = 0;
    for (int round = 0; round < 200; ++round) {
        TCDScriptWrapper a(1), b(2);
        const int alphabet = 1 + std::rand() % 4;
        for (auto* w : {&a, &b}) {
            const int n = std::rand() % 60;
            for (int i = 0; i < n; ++i)
                w->ScriptHash.emplace_back(qint32(std::rand() % alphabet), i);
        }
        for (int M : {0, 1, 3, 6}) {
            EXPECT_EQ(found(TCDScriptWrapper::CompareHash(&a, &b, M)), walk(&a, &b, M)) << round << " " << M;
            EXPECT_EQ(found(TCDScriptWrapper::CompareHash(&a, &a, M)), walk(&a, &a, M)) << round << " " << M;
            matches += int(walk(&a, &b, M).size());
        }
    }
    EXPECT_GT(matches, 1000);
}

// The pass over a project compares only scripts that share a run of the
// minimum length: it finds the duplicates that comparing every pair finds,
// with scripts of few line hashes, some not analysed, runs repeated inside one.
TEST(Duplicates, ProjectPassFindsWhatEveryPairFinds)
{
    auto described = [](const TCDDuplicateList& list) {
        QStringList r;
        for (const TCDDuplicateItem* d : list) {
            QStringList hashes, at;
            for (const auto& h : *d->DuplicateHash)
                hashes << QString::number(h.first);
            for (size_t i = 0; i < d->Addresses.size(); ++i)
                at << QStringLiteral("%1@%2").arg(d->Addresses[i]->Wrapper->CodeID).arg(d->Addresses[i]->Index);
            at.sort();
            r << hashes.join(QLatin1Char(',')) + QLatin1Char(':') + at.join(QLatin1Char(' '));
        }
        r.sort();
        return r;
    };
    std::srand(5);
    int found = 0;
    for (int round = 0; round < 40; ++round) {
        for (int M : {0, 2, 4}) {
            TCDDuplicateList pass(true, true), pairs(true, false);
            const int scripts = 2 + std::rand() % 12, alphabet = 2 + std::rand() % 5;
            for (int id = 1; id <= scripts; ++id) {
                auto* w = new TCDScriptWrapper(id);
                const int n = std::rand() % 30;
                for (int i = 0; i < n; ++i)
                    w->ScriptHash.emplace_back(qint32(std::rand() % alphabet), i);
                pass.WrapersList->push_back(w);
                pairs.WrapersList->push_back(w);
                if (std::rand() % 3) {
                    pass.AnalizedScripts->append(id);
                    pairs.AnalizedScripts->append(id);
                }
            }
            pass.ProcessWrappersList(M);
            const TWrapersList& ws = *pairs.WrapersList;
            for (size_t k = 0; k < ws.size(); ++k)
                for (size_t i = k; i < ws.size(); ++i)
                    if (pairs.AnalizedScripts->contains(ws[k]->CodeID) || pairs.AnalizedScripts->contains(ws[i]->CodeID))
                        pairs.AddFromCompareResult(TCDScriptWrapper::CompareHash(ws[k], ws[i], M));
            EXPECT_EQ(described(pass), described(pairs)) << round << " " << M;
            found += int(pass.size());
        }
    }
    EXPECT_GT(found, 100);
}

TEST(EntryTexts, GroupLine)
{
    TRuleGroupLine g{QStringLiteral("A<B"), 3, 5, 0, 0};
    EXPECT_EQ(TCRStatTexts::GroupHTML(g),
              QStringLiteral("<html><b>A&lt;B</b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;(<b>3</b> of <b>5</b> rules included, "
                             "<b>0</b> violated)</html>"));
    g.RulesWithAlertsCount = 2;
    g.SuppressedAlertsCount = 1;
    EXPECT_TRUE(TCRStatTexts::GroupHTML(g).endsWith(
        QStringLiteral("<b><font color=\"red\">2</font></b> violated, and <b><font color=\"#666666\">1</font></b> "
                       "violation suppressed)</html>")));
    g.SuppressedAlertsCount = 2;
    EXPECT_TRUE(TCRStatTexts::GroupHTML(g).contains(QStringLiteral("violations suppressed")));
}

TEST(EntryTexts, NamingHint)
{
    const QString tok = QStringLiteral("\tObject Type Name\t: \tt_x\tPatterns\t/^T_/i OR /^O_/");
    const QString h = TCRStatTexts::NamingHint(tok);
    EXPECT_TRUE(h.contains(QStringLiteral("^T_ &nbsp;&nbsp;<font color=\"#555555\">[Case insensitive]</font>")));
    EXPECT_TRUE(h.contains(QStringLiteral("<font color=\"#3333FF\">OR</font> ")));
    EXPECT_TRUE(h.endsWith(QStringLiteral("^O_ &nbsp;&nbsp;<font color=\"#555555\"></font>")));
    EXPECT_EQ(TCRStatTexts::NamingHint(QStringLiteral("a\tb\tc\td\te")), QStringLiteral("a\tb\tc\td\te"));
}

TEST(Rationales, EmptyAndEscaped)
{
    EXPECT_EQ(TReportRationalesWriter::Content(nullptr), QStringLiteral("var rationales=[]"));
    ComPtr<TAnalyzerCRRulesXMLStorage> rules(new TAnalyzerCRRulesXMLStorage());
    auto* r = rules->AddRule();
    r->SetTitle(QStringLiteral("Say \"hi\" \\ Привет</script>"));
    const QString f = twtest::scratchDir() + QLatin1Char('/') + QStringLiteral("rationales_data.js");
    WriteReportRationales(f, rules.get());
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(in.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("var rationales=[{title: \"\",items: [{title: ")));
    EXPECT_TRUE(text.contains(QStringLiteral("title: \"Say \\\"hi\\\" \\\\ Привет<\\/script>\""))) << text.toStdString();
    EXPECT_EQ(TReportRationalesWriter::JSString(QStringLiteral("a\r\nb\nc\x01")), QStringLiteral("\"a\\nb\\nc\\u0001\""));
}
