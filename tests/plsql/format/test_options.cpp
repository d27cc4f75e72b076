// The options profile record: its fields, the start-up and profile defaults,
// the checks that hold after a read, the indentation steps, fields by name.
#include "FormatTestSupport.h"
#include "plsql/tree/OptionRec.h"

using namespace tw;

TEST(OptionRecord, HasTheFieldsOfTheProfileInRecordOrder)
{
    int fields = 0;
#define TW_OPTION(kind, name, def, stored, ...) ++fields;
#define TW_OPTION_ENUM(kind, name, def, stored, mn, mx, fb, ...) ++fields;
#define TW_OPTION_NESTED(type, name) ++fields;
#include "plsql/tree/OptionRec.def"
    EXPECT_EQ(fields, 319);

    // Nested members are listed by their own names; record order is kept.
    const auto& f = OptionFields();
    EXPECT_EQ(f.front().Name, QStringLiteral("ProfileLabel"));
    EXPECT_EQ(f.back().Name, QStringLiteral("FileExtensions.otNotSupported"));
    EXPECT_EQ(int(f.size()), 319 - 3 + 7 + 4 + 8);
    ASSERT_NE(FindOptionField(QStringLiteral("AndOrStyle")), nullptr);
    EXPECT_TRUE(FindOptionField(QStringLiteral("AndOrStyle"))->Enumerated);
    EXPECT_FALSE(FindOptionField(QStringLiteral("OperSpaceBetween"))->Stored);
    EXPECT_EQ(FindOptionField(QStringLiteral("NoSuchField")), nullptr);
}

TEST(OptionRecord, StartsAtZeroWithTheThreeStartUpValues)
{
    const TOptionRec r = DefaultOptionRec();
    EXPECT_EQ(r.RightMargin, 90);
    EXPECT_TRUE(r.CommentsRightJustify);
    EXPECT_TRUE(r.OperSpaceBetween);
    EXPECT_EQ(r.IndentSize, 0);
    EXPECT_EQ(r.KeywordCase, 0);
    EXPECT_FALSE(r.LF_DMLStmts);
    EXPECT_TRUE(r.NT_Identifier.isEmpty());
    EXPECT_TRUE(r.FileExtensions[0].isEmpty());
    // The indentation steps hold 2 until a profile is read.
    EXPECT_EQ(r.IndentSteps.IndentStep, 2);
    EXPECT_EQ(r.IndentSteps.DeclListIndentStep, 2);
    EXPECT_EQ(r.CaseDictionaries, nullptr);
}

TEST(OptionRecord, DefaultProfileHasTheTableDefaults)
{
    const TOptionRec r = ProfileDefaultOptionRec();
    EXPECT_EQ(r.RightMargin, 78);
    EXPECT_EQ(r.IndentSize, 2);
    EXPECT_EQ(r.KeywordCase, 1);
    EXPECT_EQ(r.VarDeclAlignment, 2);
    EXPECT_EQ(r.VarDeclFixedMinOffset, 30);
    EXPECT_EQ(r.PassedParmsAlignmentFixedOffset, 30);
    EXPECT_TRUE(r.PassedParmsOperatorLeft);
    EXPECT_EQ(r.ConcatStyle, wsStacked);
    EXPECT_EQ(r.ConcatOperatorAlignment, caRight);
    EXPECT_TRUE(r.LF_IF_1st_level);
    EXPECT_EQ(r.LF_SubprogramGap, 1);
    EXPECT_EQ(r.LF_AlwaysAtEnd, 1);
    EXPECT_EQ(r.TagLine, 1);
    EXPECT_EQ(r.M_Halstead_Count_Model, 1);
    EXPECT_EQ(r.M_MI_Comments_model, 1);
    EXPECT_EQ(r.DIAGRAM_Output, 3);
    EXPECT_EQ(r.DIAGRAMHeader_Font, QStringLiteral("Verdana"));
    EXPECT_EQ(r.FLOW_ExcBlockBG, 0x2A2AA5);
    EXPECT_EQ(r.CALLTREE_SelectArrowColor, 0x407EFF);
    EXPECT_TRUE(r.CALLTREE_DoMake);
    EXPECT_EQ(r.PS_MinLinesDuplicateCode, 10);
    EXPECT_EQ(r.NT_PLSQLTypeName, QStringLiteral("^([a-zA-Z0-9_])*_type|_TYPE$;^([a-zA-Z0-9_])*_rec|_REC$"));
    EXPECT_TRUE(r.NT_PkgName_Flag);
    EXPECT_FALSE(r.NT_Identifier_Flag);
    EXPECT_EQ(r.TechDebtMetric.SeverityReqFix, (std::array<int32_t, 4>{10, 20, 25, 50}));
    EXPECT_EQ(r.TechDebtMetric.CostToFix, 75);
    EXPECT_EQ(r.TechDebtMetric.CurrencySymbol, QStringLiteral("$"));
    EXPECT_EQ(r.FileExtensions[0], QStringLiteral("prc"));
    EXPECT_EQ(r.FileExtensions[3], QStringLiteral("pkb"));
    EXPECT_EQ(r.FileExtensions[7], QStringLiteral("sql"));
    // No profile carries these: they keep what the start-up record holds.
    EXPECT_TRUE(r.OperSpaceBetween);
    EXPECT_FALSE(r.FLOW_DoMake);
    EXPECT_EQ(r.ParamDeclDynMinSpace, 0);
    EXPECT_FALSE(r.PS_Use_NULL);
    EXPECT_EQ(r.IndentSteps.IndentStep, 2);
}

TEST(OptionRecord, OutOfRangeEnumerationsFallBack)
{
    struct Case {
        const char* field;
        const char* value;
        const char* after;
    } cases[] = {
        {"AndOrStyle", "7", "0"},          {"AndOrStyle", "3", "3"},
        {"CommaStyle", "-1", "0"},         {"CommaStyle", "2", "2"},
        {"BracketsStyle", "4", "0"},       {"VarDeclAlignment", "9", "2"},
        {"KeywordCase", "0", "1"},         {"KeywordCase", "3", "3"},
        {"ConcatStyle", "5", "1"},         {"ConcatOperatorAlignment", "3", "2"},
        {"DIAGRAM_Output", "7", "3"},      {"M_MI_Comments_model", "5", "0"},
        {"M_Halstead_Count_Model", "2", "0"}, {"VariableCase", "0", "0"},
    };
    for (const Case& c : cases) {
        TOptionRec r = ProfileDefaultOptionRec();
        ASSERT_TRUE(SetOptionFieldText(r, QString::fromLatin1(c.field), QString::fromLatin1(c.value))) << c.field;
        const QStringList changed = ValidateEnumeratedOptions(r);
        EXPECT_EQ(GetOptionFieldText(r, QString::fromLatin1(c.field)), QString::fromLatin1(c.after))
            << c.field << "=" << c.value;
        EXPECT_EQ(changed.contains(QString::fromLatin1(c.field)), QString::fromLatin1(c.value) != c.after);
    }
}

TEST(OptionRecord, AfterReadTheInvariantsHoldAndStepsFollowIndentSize)
{
    TOptionRec r = ProfileDefaultOptionRec();
    r.FlushToRightMargin = true;
    r.CALLTREE_DoMake = false;
    r.IndentSize = 4;
    NormalizeAfterRead(r);
    EXPECT_FALSE(r.FlushToRightMargin);
    EXPECT_TRUE(r.CALLTREE_DoMake);
    EXPECT_EQ(r.IndentSteps.IndentStep, 4);
    EXPECT_EQ(r.IndentSteps.CompListIndentStep, 4);

    // Applied with the flush set (a profile applied rather than read).
    r.FlushToRightMargin = true;
    r.ApplyIndentSteps();
    EXPECT_EQ(r.IndentSteps.IndentStep, 4);
    EXPECT_EQ(r.IndentSteps.DeclListIndentStep, 0);
    EXPECT_EQ(r.IndentSteps.CompListIndentStep, 0);
    EXPECT_EQ(r.IndentSteps.BodyIndentStep, 0);
}

TEST(OptionRecord, FieldsByNameReadAndWriteEveryKind)
{
    TOptionRec r;
    QString err;
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("RightMargin=120"), &err));
    EXPECT_EQ(r.RightMargin, 120);
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("FLOW_BlockBG=0xFFFFFF")));
    EXPECT_EQ(r.FLOW_BlockBG, 0xFFFFFF);
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("LF_IF=yes")));
    EXPECT_TRUE(r.LF_IF);
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("KeywordPatternList=Begin *_ID")));
    EXPECT_EQ(r.KeywordPatternList, QStringLiteral("Begin *_ID"));
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("ConcatOperatorAlignment=caLeftExprAligned")));
    EXPECT_EQ(r.ConcatOperatorAlignment, caLeftExprAligned);
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("TechDebtMetric.HoursToFix=1.5")));
    EXPECT_EQ(GetOptionFieldText(r, QStringLiteral("TechDebtMetric.HoursToFix")), QStringLiteral("1.5"));
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("FileExtensions.otPackageBody=bdy")));
    EXPECT_EQ(r.FileExtensions[3], QStringLiteral("bdy"));
    EXPECT_TRUE(ApplyOptionAssignment(r, QStringLiteral("CR_Severity2=Major")));
    EXPECT_EQ(r.CR_Severity[1], QStringLiteral("Major"));
    EXPECT_EQ(GetOptionFieldText(r, QStringLiteral("LF_IF")), QStringLiteral("true"));

    EXPECT_FALSE(ApplyOptionAssignment(r, QStringLiteral("NoSuchField=1"), &err));
    EXPECT_TRUE(err.contains(QStringLiteral("NoSuchField")));
    EXPECT_FALSE(ApplyOptionAssignment(r, QStringLiteral("LF_IF=maybe"), &err));
    EXPECT_FALSE(ApplyOptionAssignment(r, QStringLiteral("RightMargin=wide"), &err));
    EXPECT_FALSE(ApplyOptionAssignment(r, QStringLiteral("LF_SubprogramGap=99999999999"), &err));
    EXPECT_FALSE(ApplyOptionAssignment(r, QStringLiteral("=5"), &err));
    EXPECT_EQ(r.RightMargin, 120);  // a refused value changes nothing
}

TEST(OptionRecord, SeverityNamesGoToTheInstalledSink)
{
    TOptionRec r;
    r.CR_Severity = {QStringLiteral("Low"), QString(), QStringLiteral("High"), QStringLiteral("Fatal")};
    QStringList got;
    SetSeverityNameSink([&got](int s, const QString& n) { got << QStringLiteral("%1:%2").arg(s).arg(n); });
    r.ApplySeverityNames();
    SetSeverityNameSink(nullptr);
    r.ApplySeverityNames();  // no sink: nothing happens
    EXPECT_EQ(got, (QStringList{"1:Low", "2:", "3:High", "4:Fatal"}));
}
