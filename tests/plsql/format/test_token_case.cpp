// Token case: the case code of each token class, the keyword dictionary of
// exact spellings and '*' patterns, the other dictionaries as the name nodes
// use them, and the naming-template sets made on a rebuild.
#include "FormatTestSupport.h"
#include "plsql/format/TokenCase.h"

using namespace tw;
using namespace twformattest;

using TokenCase = FormatFixture;

TEST_F(TokenCase, CaseCodesOfEachClass)
{
    struct Case {
        int cls;
        int code;
        const char* in;
        const char* out;
    } cases[] = {
        {tcKeyword, 1, "begin", "BEGIN"},
        {tcKeyword, 2, "BEGIN", "begin"},
        {tcKeyword, 3, "BEGIN", "Begin"},
        {tcKeyword, 3, "SAVE EXCEPTIONS", "Save exceptions"},
        {tcKeyword, 3, "BULK_COLLECT", "Bulk_collect"},
        {tcIdentifier, 0, "MyVar", "MyVar"},
        {tcIdentifier, 2, "MyVar", "myvar"},
        {tcBuiltIn, 1, "nvl", "NVL"},
        {tcBuiltInPackage, 3, "DBMS_OUTPUT", "Dbms_output"},
        {tcDatatype, 2, "VARCHAR2", "varchar2"},
        {tcDatatype, 9, "Number", "Number"},
        {7, 1, "Other", "Other"},
        // Upper-casing is per code unit: no ß turns into SS, lengths stay.
        {tcIdentifier, 1, "straße", "STRAßE"},
        // A quoted identifier keeps its case: another case names another object.
        {tcIdentifier, 2, "\"StdDev\"", "\"StdDev\""},
        {tcIdentifier, 1, "\"a b\"", "\"a b\""},
    };
    for (const Case& c : cases) {
        TOptionRec o;
        o.KeywordCase = o.VariableCase = o.BuiltInCase = o.BuiltInPackageCase = o.DatatypesCase = c.code;
        EXPECT_EQ(ApplyTokenCase(QString::fromUtf8(c.in), c.cls, o), QString::fromUtf8(c.out)) << c.in;
    }
    opt.KeywordCase = 2;
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("LOOP")), QStringLiteral("loop"));  // the current profile
}

TEST_F(TokenCase, KeywordDictionaryWinsOverTheCaseCode)
{
    opt.KeywordCase = 1;
    opt.KeywordPatternList = QStringLiteral("  Begin   eNd\r\nLoop  ");
    opt.RebuildCaseDictionaries();
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("BEGIN")), QStringLiteral("Begin"));
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("end")), QStringLiteral("eNd"));
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("loop")), QStringLiteral("Loop"));
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("while")), QStringLiteral("WHILE"));

    // A pattern re-cases its part and leaves the rest as passed in; no case code applies.
    opt.KeywordPatternList = QStringLiteral("*_Exceptions Save_*");
    opt.RebuildCaseDictionaries();
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("bulk_exceptions")), QStringLiteral("bulk_Exceptions"));
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("SAVE_POINT")), QStringLiteral("Save_POINT"));

    // Patterns run after an exact spelling, so they may re-case part of it.
    opt.KeywordPatternList = QStringLiteral("Exit *WHEN");
    opt.RebuildCaseDictionaries();
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("exit")), QStringLiteral("Exit"));
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("exitwhen")), QStringLiteral("exitWHEN"));

    // An empty list leaves only the case code.
    opt.KeywordPatternList.clear();
    opt.RebuildCaseDictionaries();
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("Begin")), QStringLiteral("BEGIN"));
}

TEST_F(TokenCase, FirstMatchingPatternWins)
{
    auto recase = [this](const QString& list, const QString& name) {
        opt.VariablePatternList = list;
        opt.RebuildCaseDictionaries();
        QString n = name;
        const bool hit = MatchCaseExceptionPattern(n, CaseDictionaries().IdentifierCasePatterns);
        return hit ? n : QStringLiteral("<none>");
    };
    EXPECT_EQ(recase(QStringLiteral("*Client* *ID"), QStringLiteral("newclientid")), QStringLiteral("newClientid"));
    EXPECT_EQ(recase(QStringLiteral("*ID *Client*"), QStringLiteral("newclientid")), QStringLiteral("newclientID"));
    // A trailing '*' re-cases only a name that starts with the text.
    EXPECT_EQ(recase(QStringLiteral("Get*"), QStringLiteral("GETVALUE")), QStringLiteral("GetVALUE"));
    EXPECT_EQ(recase(QStringLiteral("Get*"), QStringLiteral("forget_it")), QStringLiteral("<none>"));
    EXPECT_EQ(recase(QStringLiteral("*Id"), QStringLiteral("d")), QStringLiteral("<none>"));
    // A '*' only inside, or alone, never matches.
    EXPECT_EQ(recase(QStringLiteral("new*id"), QStringLiteral("newclientid")), QStringLiteral("<none>"));
    EXPECT_EQ(recase(QStringLiteral("* **"), QStringLiteral("x")), QStringLiteral("<none>"));
    EXPECT_EQ(CaseDictionaries().IdentifierCasePatterns.Size(), 2);  // kept in the list all the same

    TSimpleWildCard w(QStringLiteral("*Client*"));
    w.InputString = QStringLiteral("theCLIENTS");
    QString dest;
    EXPECT_TRUE(w.Replace(dest));
    EXPECT_EQ(dest, QStringLiteral("theClientS"));
}

TEST_F(TokenCase, ExactSpellingsLookedUpWithoutRegardToCase)
{
    opt.VariablePatternList = QStringLiteral("v_CustomerId V_CUSTOMERID g_Total");
    opt.BuiltInPatternList = QStringLiteral("NVL2");
    opt.BuiltInPackagePatternList = QStringLiteral("Dbms_Output");
    opt.RebuildCaseDictionaries();
    const TCaseDictionaries& d = CaseDictionaries();
    QString n = QStringLiteral("V_customerid");
    EXPECT_TRUE(LookupCaseException(n, d.IdentifierCaseTable));
    EXPECT_EQ(n, QStringLiteral("v_CustomerId"));  // the first spelling typed is kept
    n = QStringLiteral("nvl2");
    EXPECT_TRUE(LookupCaseException(n, d.BuiltInCaseTable));
    EXPECT_EQ(n, QStringLiteral("NVL2"));
    n = QStringLiteral("DBMS_OUTPUT");
    EXPECT_TRUE(LookupCaseException(n, d.BuiltInPackageCaseTable));
    EXPECT_EQ(n, QStringLiteral("Dbms_Output"));
    n = QStringLiteral("other");
    EXPECT_FALSE(LookupCaseException(n, d.IdentifierCaseTable));
    EXPECT_EQ(n, QStringLiteral("other"));
    // Identifiers, built-ins and packages only get their case code here.
    opt.VariableCase = 1;
    EXPECT_EQ(ApplyIdentifierCase(QStringLiteral("g_total")), QStringLiteral("G_TOTAL"));

    // A profile copy shares the dictionaries; a rebuild of the copy leaves the original.
    TOptionRec copy = opt;
    copy.VariablePatternList.clear();
    copy.RebuildCaseDictionaries();
    n = QStringLiteral("g_total");
    EXPECT_TRUE(LookupCaseException(n, CaseDictionaries(opt).IdentifierCaseTable));
    n = QStringLiteral("g_total");
    EXPECT_FALSE(LookupCaseException(n, CaseDictionaries(copy).IdentifierCaseTable));

    // A profile whose dictionaries were never built has none.
    TOptionRec fresh;
    fresh.KeywordCase = 1;
    EXPECT_EQ(ApplyKeywordCase(QStringLiteral("begin"), fresh), QStringLiteral("BEGIN"));
}

TEST_F(TokenCase, FullTableDropsFurtherWords)
{
    QStringList words;
    for (int i = 0; i < 200; ++i)
        words << QStringLiteral("kw%1").arg(i);
    opt.KeywordPatternList = words.join(u' ');
    opt.RebuildCaseDictionaries();
    int found = 0;
    for (const QString& w : words) {
        QString n = w;
        found += LookupCaseException(n, CaseDictionaries().KeywordCaseTable) ? 1 : 0;
    }
    EXPECT_LE(found, 127);
    EXPECT_GT(found, 0);
}

namespace {
class FakeSet : public TNamingTemplatePatternSet {
public:
    explicit FakeSet(QString s) : text(std::move(s)) {}
    QString AsString() const override { return text; }
    int Count() const override { return text.isEmpty() ? 0 : int(text.count(u';')) + 1; }
    bool ValueFitsPatterns(const QString& v) const override { return v.startsWith(text.mid(1, 2)); }
    QString text;
};
} // namespace

TEST_F(TokenCase, RebuildMakesTheNineNamingTemplateSets)
{
    opt.RebuildCaseDictionaries();
    EXPECT_EQ(CaseDictionaries().NamingTemplatePatterns[ntIdentifier], nullptr);  // no factory installed

    QStringList made;
    SetNamingTemplateSetFactory([&made](const QString& s) {
        made << s;
        return std::make_shared<FakeSet>(s);
    });
    opt.RebuildCaseDictionaries();
    SetNamingTemplateSetFactory(nullptr);
    ASSERT_EQ(made.size(), kNamingTemplateKinds);
    EXPECT_EQ(made.first(), opt.NT_Identifier);
    EXPECT_EQ(made.last(), opt.NT_Sequence);
    const auto& sets = CaseDictionaries().NamingTemplatePatterns;
    EXPECT_EQ(sets[ntParameter]->AsString(), opt.NT_Parameter);
    EXPECT_EQ(sets[ntSubprogramName]->Count(), 3);
    EXPECT_TRUE(sets[ntParameter]->ValueFitsPatterns(QStringLiteral("p_id")));
}
