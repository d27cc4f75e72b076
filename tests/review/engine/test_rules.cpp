// Vocabularies, the rule hash and the rule collection.
#include "ReviewTestSupport.h"

#include "common/LangText.h"
#include "platform/rtl/StringList.h"
#include "review/rules/BuiltinRules.h"
#include "review/rules/Lookup3.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

int g_language = 0;
int languageHook() { return g_language; }

struct Language {
    explicit Language(int index)
    {
        g_language = index;
        setLanguageIndexHook(&languageHook);
    }
    ~Language() { g_language = 0; }
};

// A collection without storage, for the collection's own behaviour.
class MemoryRules : public TCRCustomRuleDefinitionCollection {
public:
    ComPtr<TCRCustomRuleDefinition> MakeRule() override
    {
        return ComPtr<TCRCustomRuleDefinition>(new TCRCustomRuleDefinition());
    }
    void LoadBuiltinRules() override {}
    void LoadRulesFile(const QString&) override {}
    void RevertBuiltinRule(TCRCustomRuleDefinition* r) override { reverted << r->ID(); }
    QList<int> reverted;
};

ComPtr<MemoryRules> newRules() { return ComPtr<MemoryRules>(new MemoryRules()); }

} // namespace

TEST(Vocabularies, SeveritiesPackagesAndFireTypes)
{
    EXPECT_EQ(TIssueSeverity::DisplayName(0), "Unexpected severity (0)");
    EXPECT_EQ(TIssueSeverity::DisplayName(5), "Unexpected severity (5)");
    EXPECT_EQ(TIssueSeverity::DisplayColor(0), 0xFFFFFFu);
    EXPECT_EQ(TIssueSeverity::DisplayColor(1), 0xFFFF4Cu);
    EXPECT_EQ(TIssueSeverity::DisplayColor(4), 0x6767FFu);

    rtl::StringList names;
    TIssueSeverity::GetDisplayNamesList(names);
    ASSERT_EQ(names.count(), 4);
    EXPECT_EQ(names[0], "Critical");
    EXPECT_EQ(names[3], "Trivial");
    EXPECT_EQ(TIssueSeverity::SeverityOfObject(names.objects(0)), 4);

    TIssueSeverity::SetUserDefinedName(4, QStringLiteral("Blocker"));
    EXPECT_EQ(TIssueSeverity::DisplayName(4), "Blocker");
    EXPECT_EQ(TIssueSeverity::DisplayName(4, true), "Critical");
    EXPECT_EQ(TIssueSeverity::ByName(QStringLiteral("Blocker")), 4);
    EXPECT_EQ(TIssueSeverity::ByName(QStringLiteral("Critical")), 0);
    TIssueSeverity::SetUserDefinedName(4, QString());
    EXPECT_EQ(TIssueSeverity::DisplayName(4), "Critical");

    EXPECT_EQ(TCRPackage::ByName(QStringLiteral("user_defined")), TCRRulePackage::User);
    EXPECT_EQ(TCRPackage::ByName(QStringLiteral("User")), TCRRulePackage::Undefined);
    const QString russianUser = QString::fromUtf8("Пользовательское");
    EXPECT_EQ(TCRPackage::ByDisplayName(russianUser), TCRRulePackage::Undefined);
    {
        Language ru(1);
        EXPECT_EQ(TCRPackage::ByDisplayName(russianUser), TCRRulePackage::User);
    }
    EXPECT_EQ(TCRFireType::ByName(QString()), TCRRuleFireType::Undefined);
    EXPECT_EQ(TCRFireType::ByName(QStringLiteral("Hardcoded")), TCRRuleFireType::Undefined);
    EXPECT_EQ(TCRFireType::ByName(QStringLiteral("hardcoded")), TCRRuleFireType::Hardcoded);

    EXPECT_FALSE(TRulesCommon::IsPackageAvailable(TCRCollectionFileMode::EditBuiltins, TCRRulePackage::User));
    EXPECT_FALSE(TRulesCommon::IsPackageAvailable(TCRCollectionFileMode::Production, TCRRulePackage::ExtPkg1));
    EXPECT_TRUE(TRulesCommon::IsPackageAvailable(TCRCollectionFileMode::Production, TCRRulePackage::User));

    EXPECT_EQ(TRulesCommon::ConvertToDate(QString()), 0);
    EXPECT_EQ(TRulesCommon::ConvertToDate(QStringLiteral("no date")), 0);
    EXPECT_EQ(TRulesCommon::ConvertToString(0), "1899-12-30 00:00:00");
    const rtl::TDateTime d = rtl::EncodeDateTime(2024, 2, 29, 13, 5, 7, 0);
    EXPECT_DOUBLE_EQ(TRulesCommon::ConvertToDate(TRulesCommon::ConvertToString(d)), d);

    EXPECT_EQ(TCRRuleDetailGroups::GetGroupTypeByID(7), TCRRulePropertyType::Undefined);
    EXPECT_EQ(TCRRuleDetailGroups::ConvertInternalGroupTitle(TCRRulePropertyType::Severity, "x"), "x");
    EXPECT_EQ(TCRRuleDetailGroups::ConvertInternalGroupTitle(TCRRulePropertyType::Severity, "3"), "Major");
    EXPECT_EQ(TCRRuleDetailGroups::ConvertInternalGroupTitle(TCRRulePropertyType::Package, "nope"), "");
    EXPECT_FALSE(TBuiltinRuleGUID::IsDisplayedInTheList(QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}")));
    EXPECT_TRUE(TBuiltinRuleGUID::IsDisplayedInTheList(QStringLiteral("{8EB497C9-0538-4B7F-8F9E-CAC66B7E43E1}")));
    EXPECT_EQ(TBuiltinRuleGUID::GetBasis(QStringLiteral("{72dc0e82-d693-45b7-9065-f12f97b39623}")),
              TBuiltinRuleGUID::TBasis::Comments);
}

TEST(RuleHash, Lookup3ReferenceVectorsAndTheDefaultRule)
{
    EXPECT_EQ(hashlittle("", 0, 0), 0xdeadbeefu);
    EXPECT_EQ(hashlittle("", 0, 0xdeadbeef), 0xbd5b7ddeu);
    EXPECT_EQ(hashlittle("Four score and seven years ago", 30, 0), 0x17770551u);
    EXPECT_EQ(hashlittle("Four score and seven years ago", 30, 1), 0xcd628161u);

    auto rule = ComPtr<TCRCustomRuleDefinition>(new TCRCustomRuleDefinition());
    const QString text = QStringLiteral("0|1|||1|0||");
    ASSERT_EQ(text.size(), 11);
    EXPECT_EQ(rule->Hash(0), int(hashlittleUtf16(text, 0)));
    // The seed keeps its sign; texts past the title do not count.
    rule->SetDescription(QStringLiteral("anything"));
    EXPECT_EQ(rule->Hash(-5), int(hashlittleUtf16(QStringLiteral("-5|1|||1|0||"), 0)));
}

TEST(RuleCollection, IdsClonesCountsAndCopies)
{
    auto rules = newRules();
    EXPECT_EQ(rules->GetNextFreeID(), 1000);
    rules->AddRuleWithID(5)->SetTitle(QStringLiteral("Five"));
    rules->AddRuleWithID(1200);
    EXPECT_EQ(rules->GetNextFreeID(), 1201);
    EXPECT_THROW(rules->AddRuleWithID(5), ECRDuplicateKey);
    EXPECT_EQ(rules->Count(), 2);

    TCRCustomRuleDefinition* five = rules->GetById(5);
    five->SetUserModified(false);
    five->SetTitle(QStringLiteral("Five"));
    five->SetPackage(TCRRulePackage::Builtin);
    EXPECT_FALSE(five->UserModified());
    EXPECT_EQ(rules->EnabledCount(), 2);

    TCRCustomRuleDefinition* clone = rules->CloneRule(*five);
    EXPECT_EQ(clone->Title(), "Clone of Five");
    EXPECT_EQ(clone->ID(), 1201);
    EXPECT_NE(clone->GUID(), five->GUID());
    EXPECT_EQ(rules->GetByGUID(clone->GUID()), clone);
    EXPECT_EQ(clone->Package(), TCRRulePackage::User);
    EXPECT_EQ(clone->FireType(), TCRRuleFireType::XPathExpression);
    EXPECT_TRUE(clone->UserModified());
    EXPECT_EQ(rules->EnabledCount(), 3);

    // A new GUID or ID re-keys the indexes.
    clone->SetGUID(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(rules->GetByGUID(QStringLiteral("{00000000-0000-0000-0000-000000000001}")), clone);
    EXPECT_THROW(clone->SetID(5), ECRDuplicateKey);
    EXPECT_EQ(clone->ID(), 1201);

    // Interface reads are detached copies.
    ComPtr<ICRRuleDefinition> copy = rules->GetRuleByIndex(0);
    copy->WriteEnabled(false);
    EXPECT_TRUE(rules->Rule(0)->Enabled());
    EXPECT_THROW(rules->GetRuleByIndex(3), ECRListIndexError);
    EXPECT_FALSE(rules->GetRuleById(77));
    EXPECT_FALSE(rules->RuleCanBeEnabled(copy.get()));
    five->SetPackage(TCRRulePackage::ExtPkg1);
    EXPECT_FALSE(rules->RuleCanBeEnabled(rules->GetRuleById(5).get()));

    // Enumeration through the proxy leaves the collection alone.
    int seen = 0;
    {
        auto proxy = MakeCom<ICRRuleDefinitionCollection, TCRRuleDefinitionCollectionIntfProxy>(rules.get());
        auto e = proxy->GetEnumerator();
        while (e->MoveNext()) {
            EXPECT_TRUE(e->GetCurrent());
            ++seen;
        }
        EXPECT_FALSE(e->MoveNext());
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(rules->RefCount(), 1u);

    // The hash follows order and the hashed fields only.
    const int h = rules->Hash();
    rules->Rule(1)->SetDescription(QStringLiteral("text"));
    rules->NotifyChange();
    EXPECT_EQ(rules->Hash(), h);
    rules->Rule(1)->SetSeverity(3);
    EXPECT_EQ(rules->Hash(), h); // cached until notified
    rules->NotifyChange();
    EXPECT_NE(rules->Hash(), h);
}

TEST(RuleCollection, ResetDecidesBeforeDeletingAndListsUniqueValues)
{
    auto rules = newRules();
    const QStringList cats = {"Speed", "speed", "", "Style"};
    for (int i = 0; i < 4; ++i) {
        auto* r = rules->AddRule();
        r->SetObjective(cats[i]);
        r->SetUserModified(false);
    }
    QStringList list;
    rules->GetObjectiveList(list);
    EXPECT_EQ(list, (QStringList{"Speed", "Style"}));

    rules->Rule(2)->SetPackage(TCRRulePackage::Builtin);
    rules->Rule(2)->SetUserModified(true);
    const int keep = rules->Rule(2)->ID();
    rules->ResetToDefault();
    ASSERT_EQ(rules->Count(), 1);
    EXPECT_EQ(rules->Rule(0)->ID(), keep);
    EXPECT_EQ(rules->reverted, QList<int>{keep});
}

TEST(RuleTexts, TitlesDetailsAndSamples)
{
    EXPECT_EQ(TCRCustomRuleDefinition::MakeTitleHTMLSubstitutions(QStringLiteral("[Deprecated] a<b")),
              "<b><font color=\"#ff0000\">[Deprecated]</font></b> a&lt;b");
    EXPECT_EQ(TCRCustomRuleDefinition::MakeTitleHTMLSubstitutions(QStringLiteral("x [Deprecated]")), "x [Deprecated]");

    auto rule = ComPtr<TCRCustomRuleDefinition>(new TCRCustomRuleDefinition());
    rule->SetID(12);
    rule->SetSeverity(3);
    rule->SetTitle(QStringLiteral("T"));
    EXPECT_EQ(rule->HTMLDetails(),
              "<html><h4>T</h4><p><b>Severity:</b>&nbsp;&nbsp;Major<br><b>Category:</b>&nbsp;&nbsp;(Not specified)<br>"
              "<b>Code element:</b>&nbsp;&nbsp;(Not specified)<br><b>Rule ID:</b>&nbsp;&nbsp;12</p>"
              "<p>(Not specified)</p>");
    EXPECT_EQ(rule->CodeSampleDisplay(), "/* No Code Sample available for this rule */");
    EXPECT_EQ(TCRCustomRuleDefinition::NumberingCodeSample(QStringLiteral("a\r\n\r\nb")),
              "<ol class=\"num\">\r\n<li class=\"num\">a</li>\r\n<li class=\"num\"><br></li>\r\n"
              "<li class=\"num\">b</li>\r\n</ol>");
    rule->SetFieldDisplayValue(TCRRulePropertyType::Severity, QStringLiteral("Minor"));
    EXPECT_EQ(rule->Severity(), 2);
    EXPECT_EQ(rule->GetFieldValue(TCRRulePropertyType::Package), "user_defined");
}
