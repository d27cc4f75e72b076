#include "review/display/CRStats.h"
#include "review/display/EntryTexts.h"
#include "review/findings/Alerts.h"
#include "review/rules/RuleXMLStorage.h"

#include "common/NonVisualTree.h"
#include "project/db/DBTestSupport.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Fixture {
    ComPtr<TAnalyzerCRRulesXMLStorage> rules{new TAnalyzerCRRulesXMLStorage()};
    ComPtr<TCRAlertCollection> alerts{new TCRAlertCollection()};

    TCRCustomRuleDefinition* rule(const QString& objective, bool enabled = true, int severity = 2)
    {
        auto* r = rules->AddRule();
        r->SetGUID(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(r->ID(), 12, 10, QLatin1Char('0')));
        r->SetTitle(QStringLiteral("Rule %1").arg(r->ID()));
        r->SetObjective(objective);
        r->SetSeverity(severity);
        r->SetEnabled(enabled);
        return r;
    }
    TCRAlert* alert(TCRCustomRuleDefinition* r, bool suppressed = false, int line = 3)
    {
        TCRAlert* a = alerts->Add();
        a->RuleGUID = r ? r->GUID() : QStringLiteral("{FFFFFFFF-0000-0000-0000-000000000000}");
        a->Suppressed = suppressed;
        a->LineNo = line;
        a->CharPos = 5;
        a->Token = QStringLiteral("TOK");
        return a;
    }
    void attach(TCRStats& s, bool withAlerts = true)
    {
        s.Rules = ComPtr<ICRRuleDefinitionCollection>(rules.get());
        if (withAlerts)
            s.Alerts = ComPtr<ICRAlertCollection>(alerts.get());
    }
};

QStringList displayIDs(const TCRStats& s)
{
    QStringList ids;
    for (auto* g : s.DisplayRuleGroupsStat)
        ids << g->ID;
    return ids;
}

} // namespace

TEST(CRStats, GroupsCountsAndActivityFilter)
{
    Fixture f;
    auto* r1 = f.rule(QStringLiteral("Naming"));
    f.rule(QStringLiteral("Naming"), false);
    auto* r3 = f.rule(QStringLiteral("performance"));
    f.rule(QString());
    f.alert(r1);
    f.alert(r1, true);
    TCRAlert* withSubs = f.alert(r3);
    withSubs->SubAlerts().Add()->LineNo = 10;
    withSubs->SubAlerts().Add()->LineNo = 20;
    f.alert(nullptr); // rule unknown: dropped

    TCRStats s;
    f.attach(s);
    s.GatherStats();
    EXPECT_EQ(s.SuppressedAlertCount, 1);
    // Names fold ASCII case only, and a prefix (the empty name) sorts first.
    EXPECT_EQ(displayIDs(s), (QStringList{QString(), QStringLiteral("Naming"), QStringLiteral("performance")}));
    auto* naming = s.RuleGroupsStat.at(QStringLiteral("Naming")).get();
    EXPECT_EQ(naming->TotalRuleCount, 2);
    EXPECT_EQ(naming->EnabledRuleCount, 1);
    EXPECT_EQ(naming->RulesWithAlertsCount, 1);
    EXPECT_EQ(naming->AlertCount, 1);
    ASSERT_EQ(naming->RulesStat.size(), 1u); // only rules with displayed findings at this level
    EXPECT_EQ(naming->RulesStat.begin()->second->Alerts.size(), 1u);
    auto* perf = s.RuleGroupsStat.at(QStringLiteral("performance")).get();
    ASSERT_EQ(perf->RulesStat.size(), 1u);
    EXPECT_EQ(perf->RulesStat.begin()->second->Alerts.at(0)->SubAlerts.size(), 2u);
    // The suppressed finding went to the filtered-out groups.
    auto* hidden = s.FilteredOutRuleGroupsStat.at(QStringLiteral("Naming")).get();
    EXPECT_EQ(hidden->AlertCount, 1);
    EXPECT_EQ(hidden->SuppressedAlertsCount, 1);

    s.ViolationActivityFilter = TViolationActivityFilter::ShowOnlySuppressed;
    s.HideGroupsWithoutAlerts = true;
    s.GatherStats();
    EXPECT_EQ(displayIDs(s), QStringList{QStringLiteral("Naming")});
    EXPECT_EQ(s.HiddenGroupCount, 2);
    EXPECT_EQ(s.RuleGroupsStat.size(), 1u); // hidden groups are removed
    EXPECT_EQ(s.FilteredOutRuleGroupsStat.size(), 2u);

    // Rule level: every rule gets its entry first, so none counts as "with findings".
    s.ViolationActivityFilter = TViolationActivityFilter::ShowAll;
    s.HideGroupsWithoutAlerts = false;
    s.StatLevel = TCRStats::slGroupsRules;
    s.GatherStats();
    naming = s.RuleGroupsStat.at(QStringLiteral("Naming")).get();
    EXPECT_EQ(naming->RulesStat.size(), 2u);
    EXPECT_EQ(naming->RulesWithAlertsCount, 0);
    EXPECT_EQ(naming->AlertCount, 2);
    EXPECT_EQ(naming->SuppressedAlertsCount, 1);

    s.HideGroupsWithoutActiveRules = true;
    s.FilterByRuleGUID = nullptr;
    const QStringList only{r3->GUID()};
    s.FilterByRuleGUID = &only;
    s.GatherStats();
    EXPECT_EQ(displayIDs(s), QStringList{QStringLiteral("performance")});

    s.FilterByRuleGUID = nullptr;
    s.HideGroupsWithoutActiveRules = false;
    s.StatLevel = TCRStats::slQuickGroupsByAlerts;
    s.GatherStats();
    EXPECT_EQ(displayIDs(s), (QStringList{QStringLiteral("Naming"), QStringLiteral("performance")}));
    naming = s.RuleGroupsStat.at(QStringLiteral("Naming")).get();
    EXPECT_EQ(naming->AlertCount, 2);
    EXPECT_EQ(naming->TotalRuleCount, 0);
    EXPECT_TRUE(naming->RulesStat.empty());
}

TEST(CRStats, EdgeInputsOrderAndPlaceholder)
{
    Fixture f;
    auto* a = f.rule(QStringLiteral("A"), true, 1);
    auto* b = f.rule(QStringLiteral("B"), true, 4);
    f.rule(QStringLiteral("C"), true, 3);
    f.alert(a);
    f.alert(a);
    f.alert(b, true);

    TCRStats s;
    f.attach(s, false); // without findings: rule groups only
    s.GatherStats();
    EXPECT_EQ(displayIDs(s), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(s.RuleGroupsStat.at(QStringLiteral("A"))->AlertCount, 0);

    f.attach(s);
    s.SetGroupsSortType(TCRStats::gstByViolations);
    s.ViolationActivityFilter = TViolationActivityFilter::ShowAll;
    s.GatherStats();
    EXPECT_EQ(displayIDs(s).first(), QStringLiteral("A"));

    s.SetGroupsSortType(TCRStats::gstByName);
    s.Grouping = TCRRulePropertyType::Severity; // highest severity first
    s.GatherStats();
    EXPECT_EQ(displayIDs(s), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1")}));

    s.Grouping = TCRRulePropertyType::Undefined;
    s.GatherStats();
    ASSERT_EQ(s.DisplayRuleGroupsStat.size(), 1u);
    EXPECT_TRUE(s.DisplayRuleGroupsStat[0]->ID.isEmpty());
    EXPECT_TRUE(s.DisplayRuleGroupsStat[0]->DisplayName.isEmpty());
    EXPECT_EQ(s.DisplayRuleGroupsStat[0]->AlertCount, 3);

    // Findings against an empty rule set count only as suppressed.
    Fixture empty;
    empty.alert(nullptr, true);
    TCRStats e;
    empty.attach(e);
    e.ViolationActivityFilter = TViolationActivityFilter::ShowAll;
    e.GatherStats();
    EXPECT_EQ(e.SuppressedAlertCount, 1);
    EXPECT_TRUE(e.RuleGroupsStat.empty());

    EXPECT_EQ(TCRStats::EmptyDisplayValuePlaceholder(QStringLiteral(" \t ")), QStringLiteral("(Not specified)"));
    EXPECT_EQ(TCRStats::EmptyDisplayValuePlaceholder(QStringLiteral(" a ")), QStringLiteral(" a "));
    EXPECT_LT(TCRStats::CompareTextNoCase(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_EQ(TCRStats::CompareTextNoCase(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_NE(TCRStats::CompareTextNoCase(QStringLiteral("ä"), QStringLiteral("Ä")), 0); // no locale folding
}

TEST(CRStats, EntryTextsAndHints)
{
    Fixture f;
    auto* metric = f.rule(QStringLiteral("Metrics"));
    auto* naming = f.rule(QStringLiteral("Naming"));
    naming->SetGUID(QString::fromLatin1(TCRStatTexts::NamingConventionsRuleGUID));
    TCRAlert* m = f.alert(metric);
    m->SetValue(12);
    m->SetMaxLimit(10);
    m->PostprocessingData().CurObject().Name = QStringLiteral("PKG.P");
    TCRAlert* v = f.alert(metric);
    v->SetValue(7);
    v->PostprocessingData().CurObject().Name = QStringLiteral("Q");
    v->SetComments(QStringLiteral("see ticket"));
    TCRAlert* n = f.alert(naming);
    n->Token = QStringLiteral("\tObject Type Name\t: \tT_x\tpatterns\t/^T_[A-Z]+$/");
    TCRAlert* c = f.alert(naming);
    c->Token = QStringLiteral("five\tparts\tonly\there\tx");
    c->SetComments(QStringLiteral("why"));

    TCRStats s;
    f.attach(s);
    s.GatherStats();
    auto& mstat = s.RuleGroupsStat.at(QStringLiteral("Metrics"))->RulesStat.begin()->second;
    EXPECT_EQ(mstat->HTML(), QStringLiteral("<html>") + metric->HTMLTitleText());
    const QString hint = mstat->Alerts[0]->LineHint();
    EXPECT_TRUE(hint.startsWith(QStringLiteral("<html><p><b>PKG.P</b>, line 3\t</p><p><font color=\"red\">Rule 1000</font></p>"
                                               "<p>Current metric value: <ind width=\"120\" pos=\"abs\"><font color=\"red\"><b>12</font></b>"
                                               "<br>Maximum metric value: <ind width=\"120\" pos=\"abs\">10</p>")))
        << hint.toStdString();
    EXPECT_TRUE(hint.endsWith(QStringLiteral("Code Metrics Options > Non-Flagged\"</font></font></p>")));
    EXPECT_EQ(mstat->Alerts[1]->LineHint(),
              QStringLiteral("<html>Value is <b>7</b> in <b>line 3 Q</b><br>see ticket"));
    auto& nstat = s.RuleGroupsStat.at(QStringLiteral("Naming"))->RulesStat.begin()->second;
    EXPECT_TRUE(nstat->Alerts[0]->LineHint().contains(QStringLiteral("<b>\"T_x\"</b> does not fit naming conventions.")));
    // A token that is no naming token shows as it is; comments then go under the entry's line.
    EXPECT_EQ(nstat->Alerts[1]->LineHint(), c->Token + QStringLiteral("<br>why"));
    EXPECT_TRUE(s.RuleGroupsStat.at(QStringLiteral("Metrics"))->HTML().startsWith(QStringLiteral("<html><b>Metrics</b>")));
    EXPECT_TRUE(mstat->Alerts[0]->HTML().startsWith(QStringLiteral("<html>Line: 3;   ")));
}

TEST(BackwardCompatLoader, CopyToTreeInHtmlAndPlainModes)
{
    Fixture f;
    auto* r = f.rule(QString());
    f.rule(QStringLiteral("Empty"));
    TCRAlert* a = f.alert(r);
    a->SetValue(4);
    a->SubAlerts().Add()->LineNo = 9;
    TCRAlert* g = f.alert(r, false, -1);
    g->Token = QStringLiteral("GLOBAL");

    TBackwardCompatCodeReviewLoader l;
    f.attach(l);
    l.HTMLNodeText = true;
    l.LineNumbersAllowed = true;
    l.GatherStats();
    TTree root;
    l.CopyToTree(&root);
    ASSERT_EQ(root.Count(), 2);
    TTree* group = root.Items(0);
    EXPECT_TRUE(group->Text().startsWith(QStringLiteral("<b>(Not specified)</b>")));
    EXPECT_FALSE(group->Text().endsWith(QStringLiteral("</html>")));
    EXPECT_EQ(group->ColumnText().count(), 2);
    EXPECT_EQ(group->ColumnText()[0], QStringLiteral("(Not specified)"));
    EXPECT_EQ(group->ColumnText()[1], QString());
    EXPECT_EQ(group->Data(), nullptr);
    ASSERT_EQ(group->Count(), 1);
    TTree* rule = group->Items(0);
    EXPECT_TRUE(rule->Text().startsWith(QStringLiteral("<html>")));
    EXPECT_EQ(rule->Name(), QStringLiteral("2"));
    auto* ri = static_cast<TObjAuxInfo*>(rule->Data());
    EXPECT_EQ(ri->_ID, r->ID());
    ASSERT_EQ(rule->Count(), 2);
    TTree* first = rule->Items(0);
    EXPECT_TRUE(first->Text().startsWith(QStringLiteral("Line: 3;")));
    auto* fi = static_cast<TObjAuxInfo*>(first->Data());
    EXPECT_EQ(fi->LineNo, 3);
    EXPECT_EQ(fi->CharPos, 5);
    EXPECT_FALSE(fi->Leaf);
    EXPECT_EQ(first->ColumnText()[0], QStringLiteral("4"));
    ASSERT_EQ(first->Count(), 1);
    EXPECT_TRUE(static_cast<TObjAuxInfo*>(first->Items(0)->Data())->Leaf);
    EXPECT_EQ(static_cast<TObjAuxInfo*>(rule->Items(1)->Data())->LineNo, 0); // GLOBAL at -1
    EXPECT_FALSE(rule->Items(1)->HasChildList() && rule->Items(1)->Count() > 0);
    EXPECT_EQ(root.Items(1)->Count(), 0); // the rule without findings has no entry at this level

    // Plain mode, no line numbers: the token, positions 0; a link template gets text then line.
    TBackwardCompatCodeReviewLoader p;
    f.attach(p);
    p.StatLevel = TCRStats::slGroupsRulesAlerts;
    p.GatherStats();
    TTree plain;
    p.CopyToTree(&plain);
    TTree* pf = plain.Items(0)->Items(0)->Items(0);
    EXPECT_EQ(plain.Items(0)->Text(), QStringLiteral("(Not specified)"));
    EXPECT_EQ(plain.Items(0)->Items(0)->Text(), QStringLiteral("Rule 1000"));
    EXPECT_EQ(pf->Text(), QStringLiteral("TOK"));
    EXPECT_EQ(static_cast<TObjAuxInfo*>(pf->Data())->LineNo, 0);
    EXPECT_EQ(static_cast<TObjAuxInfo*>(pf->Data())->CharPos, 0);
    TBackwardCompatCodeReviewLoader k;
    f.attach(k);
    k.LineNumbersAllowed = true;
    k.LinkTemplate = QStringLiteral("%s at %d");
    k.GatherStats();
    TTree linked;
    k.CopyToTree(&linked);
    EXPECT_EQ(linked.Items(0)->Items(0)->Items(0)->Text(), QStringLiteral("TOK at 3"));
    auto infos = k.TakeAuxInfos();
    EXPECT_EQ(infos.size(), 4u); // the rule, its two findings and the sub-finding
}

TEST(BackwardCompatLoader, RemoveHTMLWrapper)
{
    EXPECT_EQ(TBackwardCompatCodeReviewLoader::RemoveHTMLWrapper(QStringLiteral("<html>x</html>")), QStringLiteral("x"));
    EXPECT_EQ(TBackwardCompatCodeReviewLoader::RemoveHTMLWrapper(QStringLiteral("<html>x")), QStringLiteral("x"));
    EXPECT_EQ(TBackwardCompatCodeReviewLoader::RemoveHTMLWrapper(QStringLiteral("x</html>")), QStringLiteral("x</html>"));
}

TEST(EntryTexts, FindingLine)
{
    const QString plainRule = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    const QString literalRule = QStringLiteral("{605998E7-F8B3-439B-AB7A-9BA6A95E0E3C}");
    {   // suppressed, no code line: the trimmed token struck out, then the metric part
        ComPtr<TCRAlert> a(new TCRAlert());
        a->LineNo = 7;
        a->Token = QStringLiteral("  tok  ");
        a->Suppressed = true;
        a->SetValue(5);
        a->SetMaxLimit(3);
        EXPECT_EQ(TCRStatTexts::AlertHTML(a.get(), plainRule, QString()),
                  QStringLiteral("<html><strikeout><font color=\"#666666\">Line: 7;   tok</font></strikeout>"
                                 ";   Metric value: <b><font color=\"red\">5</font></b>"));
        // The duplicated-code rule never shows a metric value.
        EXPECT_EQ(TCRStatTexts::AlertHTML(a.get(), QString::fromLatin1(TCRStatTexts::DuplicatedCodeRuleGUID), QString()),
                  QStringLiteral("<html><strikeout><font color=\"#666666\">Line: 7;   tok</font></strikeout>"));
    }
    {   // a literal rule with the object name at the token's end; a link around the location
        ComPtr<TCRAlert> a(new TCRAlert());
        a->LineNo = 2;
        a->Token = QStringLiteral("Literal\t<1> in V_X");
        a->PostprocessingData().CurObject().Name = QStringLiteral("V_X");
        a->IsExternalScript = true;
        EXPECT_EQ(TCRStatTexts::AlertHTML(a.get(), literalRule, QStringLiteral("%s#line_%d"), true,
                                          QStringLiteral("other.sql"), QStringLiteral("other.html")),
                  QStringLiteral("<html><a href=\"other.html#line_2\">Line: 2 [other.sql]</a>;   "
                                 "Literal&lt;1&gt; in <b>V_X</b>"));
        a->SetValue(9); // a value without limits is shown in black
        EXPECT_TRUE(TCRStatTexts::AlertHTML(a.get(), literalRule, QString())
                        .endsWith(QStringLiteral(";   Metric value: <b><font color=\"black\">9</font></b>")));
        EXPECT_TRUE(TCRStatTexts::AlertHTML(a.get(), literalRule, QString()).startsWith(QStringLiteral("<html>Line: 2;")));
    }
}

TEST(CRStatsProjectTree, ScriptNamesComeFromTheProjectDatabase)
{
    EXPECT_EQ(ProjectTreeWrapperOf(nullptr)->GetScriptName(1), QStringLiteral("<i>deleted script</i>"));
    auto db = dbtest::openFresh();
    TASQLite3Query q(db->_DB, QStringLiteral("INSERT INTO FileTree (ROWID, NAME, ITEM_TYPE, PARSER_STATUS, DELETED) "
                                             "VALUES (5, 'pkg.sql', 2, '00Y', 0)"));
    q.ExecSQL();
    ComPtr<IProjectTreeWrapper> w = ProjectTreeWrapperOf(db.get());
    EXPECT_EQ(w->GetScriptName(5), QStringLiteral("pkg.sql"));
    EXPECT_EQ(w->GetScriptName(99), QStringLiteral("<i>deleted script</i>"));
}
