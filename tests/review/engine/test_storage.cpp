// XML storage of rules: the built-in file, the user's options file, state
// records, export and import, the legacy activity flags, and the shipped file.
#include "ReviewTestSupport.h"

#include "app/XMLRegistryFile.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tw;

namespace {

const QString kBuiltin = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<options type="code_analyzer">
  <GUID type="chars">{11111111-2222-3333-4444-555555555555}</GUID>
  <code_review_rule_builder>
    <builtin>
      <rule>
        <GUID type="chars">{AAAAAAAA-0000-0000-0000-000000000001}</GUID>
        <enabled type="bool">1</enabled>
        <severity type="int">2</severity>
        <objective type="string"><![CDATA[Style	Стиль	]]></objective>
        <code_element type="string"><![CDATA[Loop]]></code_element>
        <id type="int">1</id>
        <firetype type="chars">hardcoded</firetype>
        <title type="string"><![CDATA[First	Первое	]]></title>
        <description type="string"><![CDATA[line one
line two]]></description>
      </rule>
      <rule>
        <GUID type="chars">{AAAAAAAA-0000-0000-0000-000000000002}</GUID>
        <severity type="int">3</severity>
        <id type="int">2</id>
        <title type="string"><![CDATA[Second]]></title>
        <xpath_expression type="string"><![CDATA[//statement]]></xpath_expression>
        <legacy_cluster_id type="int">5</legacy_cluster_id>
        <legacy_rule_number type="int">7</legacy_rule_number>
      </rule>
    </builtin>
  </code_review_rule_builder>
</options>
)");

QByteArray readBytes(const QString& p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

int countOf(const QByteArray& text, const char* what)
{
    return int(text.count(what));
}

class Storage : public ::testing::Test {
protected:
    void SetUp() override
    {
        rvtest::useBuiltinRules(kBuiltin);
        options = rvtest::scratchFile(QStringLiteral("profile.xml"));
        SetCurrentOptionsFileName(options);
    }
    void TearDown() override
    {
        rvtest::useBuiltinRules();
        SetCurrentOptionsFileName(QString());
    }
    QString options;
};

} // namespace

TEST_F(Storage, BuiltinRulesLoadInTheUILanguageWithTheirFields)
{
    auto rules = rvtest::newStorage();
    rules->PrepareForAnalysis();
    ASSERT_EQ(rules->Count(), 2);
    EXPECT_EQ(rules->CollectionGUID(), "{11111111-2222-3333-4444-555555555555}");
    TCRCustomRuleDefinition* first = rules->GetById(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Title(), "First");
    EXPECT_EQ(first->Objective(), "Style");
    EXPECT_EQ(first->FireType(), TCRRuleFireType::Hardcoded);
    EXPECT_EQ(first->Description(), "line one\r\nline two");
    EXPECT_TRUE(first->Builtin());
    EXPECT_FALSE(first->UserModified());
    TCRCustomRuleDefinition* second = rules->GetById(2);
    EXPECT_EQ(second->Objective(), "Uncategorized");
    EXPECT_EQ(second->CodeElement(), "Not specified");
    EXPECT_EQ(rules->GetByLegacyId(5, 7), second);
    EXPECT_EQ(rules->FindByGUIDText(QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000002}")), second);
    EXPECT_FALSE(rules->FindByGUIDText(QStringLiteral("{AAAAAAAA-0000-0000-0000-000000000009}")));
    // A missing options file is read once; the set reloads when the file appears.
    EXPECT_FALSE(rules->NeedsRefresh());
    rules->SaveToFile(options);
    EXPECT_TRUE(rules->NeedsRefresh());
}

TEST_F(Storage, ChangingOneBuiltinSeverityWritesOneStateRecordAndSavesStably)
{
    auto rules = rvtest::newStorage();
    rules->PrepareForAnalysis();
    rules->GetById(2)->SetSeverity(4);
    rules->SaveToFile(options);
    const QByteArray first = readBytes(options);

    TXMLRegistryFile f;
    ASSERT_TRUE(f.LoadFromFile(options, QStringLiteral("code_analyzer")));
    ASSERT_TRUE(f.OpenKey(QStringLiteral("/options/code_review_rule_builder/builtin"), false));
    xmlNodePtr builtin = f.GetCurrentKeyElement();
    ASSERT_EQ(xmlChildElementCount(builtin), 1u);
    xmlNodePtr rule = xmlFirstElementChild(builtin);
    QStringList names;
    for (xmlNodePtr c = xmlFirstElementChild(rule); c; c = xmlNextElementSibling(c))
        names << QString::fromUtf8(reinterpret_cast<const char*>(c->name));
    EXPECT_EQ(names, (QStringList{"GUID", "enabled", "severity", "objective", "code_element"}));

    rules->SaveToFile(options);
    EXPECT_EQ(readBytes(options), first);

    // Loaded back: the state applies, and only to the built-in rule it names.
    auto again = rvtest::newStorage();
    again->PrepareForAnalysis();
    EXPECT_EQ(again->GetById(2)->Severity(), 4);
    EXPECT_TRUE(again->GetById(2)->BuiltinRuleModified());
    EXPECT_EQ(again->GetById(2)->Title(), "Second");
    EXPECT_FALSE(again->NeedsRefresh());
    again->RevertBuiltinRule(again->GetById(2));
    EXPECT_EQ(again->GetById(2)->Severity(), 3);
    EXPECT_FALSE(again->GetById(2)->UserModified());
    EXPECT_EQ(again->Count(), 2);
}

TEST_F(Storage, UserRulesComeFromTheOptionsFileAndOrphanBuiltinsAreIgnored)
{
    {
        auto rules = rvtest::newStorage();
        rules->PrepareForAnalysis();
        TCRCustomRuleDefinition* mine = rules->AddRule();
        mine->SetTitle(QStringLiteral("Mine"));
        mine->SetXPathExpression(QStringLiteral("//x[@a='1' and @b<2]"));
        mine->SetDescription(QStringLiteral("a\nb"));
        rules->SaveToFile(options);
    }
    // A built-in state record for a rule the built-in file does not define.
    QString text = QString::fromUtf8(readBytes(options));
    text.replace(QStringLiteral("<builtin/>"),
                 QStringLiteral("<builtin><rule><GUID type=\"chars\">{BBBBBBBB-0000-0000-0000-000000000000}</GUID>"
                                "<severity type=\"int\">4</severity></rule></builtin>"));
    rvtest::writeText(options, text);

    auto rules = rvtest::newStorage();
    rules->PrepareForVisualEditing();
    ASSERT_EQ(rules->Count(), 3);
    TCRCustomRuleDefinition* mine = rules->GetById(1000);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->Title(), "Mine");
    EXPECT_EQ(mine->XPathExpression(), "//x[@a='1' and @b<2]");
    EXPECT_EQ(mine->Description(), "a\r\nb");
    EXPECT_FALSE(mine->UserModified());
    EXPECT_FALSE(rules->GetByGUID(QStringLiteral("{BBBBBBBB-0000-0000-0000-000000000000}")));

    // Without texts for the analyser; with them for an editor.
    auto analyser = rvtest::newStorage();
    analyser->PrepareForAnalysis();
    EXPECT_EQ(analyser->GetById(1000)->Description(), "");

    rules->ResetToDefault();
    EXPECT_EQ(rules->Count(), 2);
}

TEST_F(Storage, ExportImportAndEditingTheBuiltinFile)
{
    auto rules = rvtest::newStorage();
    rules->PrepareForAnalysis();
    rules->AddRule()->SetTitle(QStringLiteral("Exported"));
    const QString exported = rvtest::scratchFile(QStringLiteral("export.xml"));
    rules->ExportToFile(exported, rules->Items());
    TCRRuleList imported;
    auto other = rvtest::newStorage();
    other->ImportRules(exported, imported);
    EXPECT_EQ(other->Count(), 0);
    ASSERT_EQ(imported.size(), 3u); // two state records of built-in rules and the user rule
    EXPECT_EQ(imported[2]->Title(), "Exported");

    // In the built-in editing mode texts stay bilingual and saving rewrites the built-in file.
    auto editor = rvtest::newStorage();
    editor->SetFileMode(TCRCollectionFileMode::EditBuiltins);
    editor->PrepareForVisualEditing();
    EXPECT_EQ(editor->GetById(1)->Title(), QString::fromUtf8("First\tПервое\t"));
    editor->GetById(1)->SetSeverity(1);
    editor->SaveToFile(options);
    EXPECT_FALSE(QFile::exists(options));
    auto reread = rvtest::newStorage();
    reread->PrepareForAnalysis();
    EXPECT_EQ(reread->GetById(1)->Severity(), 1);
    EXPECT_EQ(reread->GetById(1)->Title(), "First");
}

TEST_F(Storage, EveryLegacyOptionNameSwitchesItsRule)
{
    // The old options' value names and the rules they switch (the two
    // literal-in-WHERE names follow what their rules check).
    static const char* const table[][3] = {
#include "fixtures/legacy_options.inc"
    };
    ASSERT_EQ(std::size(table), 80u);
    rvtest::useBuiltinRules();
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<options type=\"code_analyzer\">"
                                 "<code_review><options>");
    for (const char* key : {"program_structure", "readability", "maintainability"}) {
        xml += QStringLiteral("<%1>").arg(QLatin1String(key));
        for (const auto& row : table)
            if (QString::fromLatin1(row[0]).endsWith(QLatin1String(key)))
                xml += QStringLiteral("<%1 type=\"bool\">0</%1>").arg(QLatin1String(row[1]));
        xml += QStringLiteral("</%1>").arg(QLatin1String(key));
    }
    xml += QStringLiteral("</options></code_review></options>\n");
    rvtest::writeText(options, xml);

    auto rules = rvtest::newStorage();
    rules->PrepareForAnalysis();
    int disabled = 0;
    for (const auto& row : table) {
        TCRCustomRuleDefinition* r = rules->GetByGUID(QString::fromLatin1(row[2]));
        ASSERT_TRUE(r) << row[1];
        EXPECT_FALSE(r->Enabled()) << row[1];
        disabled += r->Enabled() ? 0 : 1;
    }
    EXPECT_EQ(disabled, 80);
    EXPECT_EQ(rules->EnabledCount(), rules->Count() - 80);
    EXPECT_EQ(TLegacyRulesActivityLoader::Options().size(), 80u);
}

TEST(ShippedRules, DefineEveryRuleTheBuiltinChecksFire)
{
    rvtest::useBuiltinRules();
    QSet<QString> fired;
    for (const QString& line : twtest::readText(twtest::fixture(QStringLiteral("review/engine/fixtures/builtin_rule_guids.txt")))
                                   .split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('{')))
            continue;
        fired.insert(line.section(QLatin1Char('\t'), 0, 0));
    }
    ASSERT_EQ(fired.size(), 90);

    auto rules = rvtest::newStorage();
    rules->PrepareForVisualEditing();
    QSet<QString> defined;
    QSet<int> ids;
    for (const auto& r : rules->Items()) {
        defined.insert(r->GUID());
        ids.insert(r->ID());
        EXPECT_TRUE(r->Builtin());
        EXPECT_EQ(r->FireType(), TCRRuleFireType::Hardcoded) << r->GUID().toStdString();
        EXPECT_GE(r->Severity(), 1);
        EXPECT_LE(r->Severity(), 4);
        EXPECT_FALSE(r->Title().isEmpty());
        EXPECT_FALSE(r->Description().isEmpty());
        EXPECT_LT(r->ID(), 1000);
    }
    EXPECT_EQ(ids.size(), rules->Count());
    EXPECT_TRUE(fired.subtract(defined).isEmpty()) << QStringList(fired.values()).join(' ').toStdString();

    // Both languages are there, and the file is in the form the storage writes.
    auto editor = rvtest::newStorage();
    editor->SetFileMode(TCRCollectionFileMode::EditBuiltins);
    editor->PrepareForVisualEditing();
    for (const auto& r : editor->Items()) {
        for (const QString* t : {&r->Title(), &r->Objective(), &r->CodeElement(), &r->Description()}) {
            EXPECT_EQ(t->count(QLatin1Char('\t')), 2) << r->GUID().toStdString();
            EXPECT_TRUE(t->endsWith(QLatin1Char('\t')));
        }
    }
    const QString copy = rvtest::scratchFile(QStringLiteral("BuiltinCodeReviewRules.xml"));
    QFile::copy(rvtest::shippedBuiltinRules(), copy);
    rvtest::useBuiltinRules(QString::fromUtf8(readBytes(copy)));
    auto canon = rvtest::newStorage();
    canon->SetFileMode(TCRCollectionFileMode::EditBuiltins);
    canon->PrepareForVisualEditing();
    canon->SaveToFile(QString());
    EXPECT_EQ(readBytes(rvtest::privateBuiltinRules()), readBytes(copy));
    rvtest::useBuiltinRules();
}
