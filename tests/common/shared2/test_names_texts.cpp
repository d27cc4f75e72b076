#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/AppHooks.h"
#include "common/DiagramObjectNames.h"
#include "common/MetricHelpTexts.h"
#include "common/ObjectKindVocabulary.h"
#include "common/TimeTexts.h"
#include "platform/rtl/Exception.h"

#include <map>

using namespace tw;

TEST(DiagramObjectNames, SchemaTagsAndPrefixes)
{
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SCHEMA:<SCOTT>.EMP", "SCOTT.EMP"}, {"SCHEMA:<default>.EMP", "EMP"}, {"SCHEMA:EMP", "EMP"},
        {"<HR>.JOBS", "HR.JOBS"},            {"schema:<X>.Y", "schema:<X>.Y"}, {"PLAIN", "PLAIN"},
        {"SCHEMA:", ""},                     {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveSchemaName2(c.in), c.out) << c.in;
    try {
        RemoveSchemaName2("SCHEMA:<SCOTT.EMP");
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "RemoveSchemaName2('SCHEMA:<SCOTT.EMP'): Invalid data. Owner name closing bracket is absent!");
    }

    EXPECT_EQ(StripSchemaTag("schema:<default>.T1"), "T1");
    EXPECT_EQ(StripSchemaTag("Schema:T1"), "T1");
    EXPECT_EQ(StripSchemaTag("SCHEMA:<SCOTT>.T1"), "<SCOTT>.T1");
    EXPECT_EQ(StripSchemaTag("T1"), "T1");
    EXPECT_EQ(StripPrefix("PKG.RUN", "PKG."), "RUN");
    EXPECT_EQ(StripPrefix("pkg.RUN", "PKG."), "pkg.RUN");
    EXPECT_EQ(StripNoPackagePrefix("NO_PACKAGE.RUN"), "RUN");
    EXPECT_EQ(StripNoPackagePrefix("NO_PACKAGE->RUN"), "RUN");
    EXPECT_EQ(StripNoPackagePrefix("no_package.RUN"), "no_package.RUN");
    EXPECT_EQ(TextAfterFirstDot("SCOTT.PKG.RUN"), "PKG.RUN");
    EXPECT_EQ(TextAfterFirstDot("RUN"), "RUN");
}

TEST(DiagramObjectNames, CaptionsOccurrencesAndRowFields)
{
    EXPECT_EQ(DiagramObjectCaption("PKG_A", "RUN", "function"), "RUN");
    EXPECT_EQ(DiagramObjectCaption("PKG_A", "RUN", "PACKAGE BODY"), "PKG_A.RUN");
    EXPECT_EQ(DiagramObjectCaption("", "RUN", "PACKAGE BODY"), "RUN");
    EXPECT_EQ(DiagramObjectCaption("ANONYMOUS BLOCK 3", "RUN", "PACKAGE BODY"), "RUN");
    EXPECT_EQ(DiagramObjectCaption("PKG_A", "T", "Trigger"), "T");

    EXPECT_EQ(DeleteLastOccurrence("a.b.c", ".c", true), "a.b");
    EXPECT_EQ(DeleteLastOccurrence("a.b.c", ".b", true), "a.b.c");
    EXPECT_EQ(DeleteLastOccurrence("a.b.c", ".b", false), "a.c");
    EXPECT_EQ(DeleteLastOccurrence("x.b.b", ".b", false), "x.b");
    EXPECT_EQ(DeleteLastOccurrence("abc", "z", false), "abc");
    EXPECT_EQ(DeleteLastOccurrence("abc", "", false), "abc");
    EXPECT_EQ(DiagramFontOption("fontname=Arial"), "fontname=Arial");
    EXPECT_EQ(RangeSpan(3, 10), 7);

    struct Row {
        std::map<QString, QString> cols;
        QString FieldText(const QString& name) const
        {
            auto it = cols.find(name);
            if (it == cols.end())
                throw rtl::Exception("Field '" + name + "' not found");
            return it->second;
        }
    };
    const Row row{{{"Package1", "PKG"}, {"Node1", "A"}, {"Node2", "B"}}};
    EXPECT_EQ(ReadPackage1Field(&row), "PKG");
    EXPECT_EQ(ReadNode1Field(&row), "A");
    EXPECT_EQ(ReadNode2Field(&row), "B");
    EXPECT_EQ(ReadNode2Field(static_cast<const Row*>(nullptr)), "");
    const Row partial{{{"Node1", "A"}}};
    EXPECT_THROW(ReadPackage1Field(&partial), rtl::Exception);
}

namespace {
struct RecordingPresenter : IMessagePresenter {
    QStringList texts;
    QList<TMsgDlgType> types;
    int present(MessageBoxRequest& r) override
    {
        texts << r.text;
        types << r.type;
        return mrOk;
    }
};
} // namespace

TEST(MetricHelpTexts, NotesHintsAndHelpBox)
{
    QString hint;
    MetricLimitHintHTML("Too complex", "RUN", 75, -60, hint, "Maintainability Index");
    EXPECT_TRUE(hint.contains("<b>75</font></b><br>Minimum metric value: <ind width=\"120\" pos=\"abs\">60</p>"))
        << hint.toStdString();
    EXPECT_TRUE(hint.startsWith("<html><p>Too complex</p><p><font color=\"red\">RUN</font></p>"));
    EXPECT_TRUE(hint.endsWith("Code Metrics Options > Maintainability Index\"</font></font></p>"));
    MetricLimitHintHTML("r", "h", 12, 10, hint, "p");
    EXPECT_TRUE(hint.contains("Maximum metric value: <ind width=\"120\" pos=\"abs\">10</p>"));
    MetricLimitHintHTML("r", "h", 1, 0, hint, "p");
    EXPECT_TRUE(hint.contains("Minimum metric value: <ind width=\"120\" pos=\"abs\">0</p>"));

    EXPECT_EQ(MetricHelpNote(4),
              "<p>The values can be modified at \"Code Analyzer Options > Code Metrics Options > Technical Debt\".</p>");
    EXPECT_EQ(MetricHelpNote(2),
              "<p>You can define the maximum routine Halstead Volume in Code Analyzer Options on the Code Metrics "
              "Options page.</p>");
    EXPECT_EQ(MetricFieldNames(), QStringList({"Vg", "MI", "Volume", "Interface_comp", "TechDebt"}));

    RecordingPresenter presenter;
    setMessagePresenter(&presenter);
    ShowCodeMetricHelp(1, nullptr, true, {85}, {"", "<p>Two models.</p>"});
    ShowCodeMetricHelp(4, nullptr, false, {}, {});
    ShowCodeMetricHelp(9, nullptr, false, {}, {});
    setMessagePresenter(nullptr);
    ASSERT_EQ(presenter.texts.size(), 2);
    EXPECT_EQ(presenter.types.at(0), mtInformation);
    const QString mi = presenter.texts.at(0);
    EXPECT_TRUE(mi.startsWith("<html><h4>Maintainability Index Definition and Use</h4>"));
    EXPECT_TRUE(mi.endsWith("lower than 85 indicates that the routine is probably difficult to maintain.</p><p>Two models.</p>"))
        << mi.toStdString();
    const QString td = presenter.texts.at(1);
    EXPECT_TRUE(td.contains("((10% * TRIVIAL) + (20% * MINOR) + (25% * MAJOR) + (50% * CRITICAL)) * COST * TIME"));
    EXPECT_TRUE(td.endsWith("<p><p>The values can be modified at \"Code Analyzer Options > Code Metrics Options > "
                            "Technical Debt\".</p></p>"));
    EXPECT_FALSE(td.contains('\t'));
}

TEST(ObjectKindVocabulary, ConversionsBothWays)
{
    EXPECT_EQ(KeywordToOraObjectType("package body"), otUnknown);
    EXPECT_EQ(KeywordToOraObjectType("PACKAGE BODY"), otPkgBody);
    EXPECT_EQ(KeywordToOraObjectType("SCHEMAS"), otSchemas);
    EXPECT_EQ(OraObjectTypeToKeyword(otSchemas), "NONE");
    EXPECT_EQ(OraObjectTypeToKeyword(otPkgBodies), "PACKAGE BODY");
    EXPECT_EQ(OraObjectTypeToCaption(otTypeBody), "Type Bodies");
    EXPECT_EQ(OraObjectTypeToCaption(otUnknown), "None");
    EXPECT_EQ(OraObjectTypeToLangPlural(otTriggers), QString::fromUtf8("triggers/триггера/"));
    EXPECT_EQ(OraObjectTypeToLangPlural(otConnection), QString::fromUtf8("none/нет типа/"));
    EXPECT_EQ(KeywordToOraObjectTypeEx("TRIGGER", true), otTriggers);
    EXPECT_EQ(KeywordToOraObjectTypeEx("PROCEDURE", true), otProcedures);
    EXPECT_EQ(KeywordToOraObjectTypeEx("SCHEMA", true), otSchema);
    EXPECT_EQ(KeywordToOraObjectTypeEx("TRIGGER", false), otTrigger);
    EXPECT_EQ(SingularTypeKeyword("package bodies"), "PACKAGE BODY");
    EXPECT_EQ(SingularTypeKeyword("Connections"), "CONNECTION");
    EXPECT_EQ(SingularTypeKeyword("PACKAGE"), "none");

    EXPECT_EQ(OraObjectTypeFileExt(otPkgBodies), "pkb");
    EXPECT_EQ(OraObjectTypeFileExt(otSchema), "sql");
    EXPECT_EQ(OraObjectTypeFileExt(otUnknown), "sql");
    setObjectKindFileExtHook([](int kind) { return kind == 3 ? QStringLiteral("bdy") : QStringLiteral("k%1").arg(kind); });
    EXPECT_EQ(OraObjectTypeFileExt(otPkgBody), "bdy");
    EXPECT_EQ(OraObjectTypeFileExt(otTriggers), "k6");
    EXPECT_EQ(OraObjectTypeFileExt(otSchemas), "sql");
    setObjectKindFileExtHook(nullptr);
}

TEST(TimeTexts, DurationsStampsAndFilter)
{
    struct {
        double days;
        const char* text;
    } cases[] = {
        {25.0 / 24, "1 day 01:00:00"},
        {3.5, "3 days 12:00:00"},
        {2.0 / 86400, "00:00:02"},
        {0.5 / 86400, "00:00:00.500"},
        {0, "00:00:00.000"},
        {(59 * 60 + 1.0) / 86400, "00:59:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatElapsedTime(c.days), c.text) << c.days;

    EXPECT_EQ(FormatDateTimeOrDash(0), "---");
    setLanguageIndexHook([] { return 1; });
    EXPECT_EQ(FormatDateTimeOrDash(0), "---");
    EXPECT_TRUE(ProjectFilesFilterName().startsWith(QString::fromUtf8("Файлы проектов Tarnwell ")));
    setLanguageIndexHook(nullptr);
    // 2024-03-05 14:07:09 under the default display formats.
    EXPECT_EQ(FormatDateTimeOrDash(45356 + (14 * 3600 + 7 * 60 + 9) / 86400.0), "05.03.2024 14:07:09");
    setDisplayFormatsHook([] { return DisplayFormats{"yyyy-mm-dd", ""}; });
    EXPECT_EQ(FormatDateTimeOrDash(45356), "2024-03-05 ");
    setDisplayFormatsHook(nullptr);
    EXPECT_TRUE(ProjectFilesFilterName().startsWith("Tarnwell "));
    EXPECT_TRUE(ProjectFilesFilterName().endsWith(" project files"));
    EXPECT_FALSE(ProjectFilesFilterName().contains('.'));
}
