// Column-aligned declaration lists: variables and constants, exceptions,
// record components and formal parameters, with the XML elements and
// statistics of their main dump.
#include "FormatTestSupport.h"
#include "plsql/format/DeclLists.h"
#include "plsql/format/OutputPrimitives.h"

#include <memory>
#include <vector>

using namespace tw;
using namespace twformattest;

namespace {

// Records what the lists hand to the XML form and the statistics.
class Recorder : public TFormatterServices {
public:
    _xmlNode* XMLAddChildElement(_xmlDoc*, _xmlNode* parent, const QString& name) override
    {
        elements.push_back(name);
        return reinterpret_cast<_xmlNode*>(elements.size());
    }
    void XMLSetAttribute(_xmlNode* e, const QString& name, const QString& value) override
    {
        elements[size_t(reinterpret_cast<uintptr_t>(e)) - 1] += u' ' + name + u'=' + value;
    }
    void AddAnalysisStat(TDeclStatCluster cluster, int kind, TTokenPosition pos, const QString& name,
                         const QString& text) override
    {
        stats << QStringLiteral("%1/%2 %3:%4 %5 [%6]").arg(int(cluster)).arg(kind).arg(pos.y).arg(pos.x).arg(name, text);
    }
    int StructureTopicCount(const QString& topic) override { return topic == packageTopic ? 1 : 0; }
    void RegisterBuiltinReferences(const QString& text, TTokenPosition pos) override
    {
        refs << QStringLiteral("%1 %2:%3").arg(text).arg(pos.y).arg(pos.x);
    }
    std::vector<QString> elements;
    QStringList stats;
    QStringList refs;
    QString packageTopic;
};

_xmlNode* const kParent = reinterpret_cast<_xmlNode*>(0x1000);

Tx_object_decl_item* Obj(const QString& id, const QString& qual, const QString& type, const QString& init = {},
                         TSTNode* source = nullptr)
{
    auto* it = new Tx_object_decl_item(source);
    it->s_IDENTIFIER = id;
    it->s_object_qualifier_opt = qual;
    it->s_object_subtype_def = type;
    it->s_finit_opt = init;
    it->s_default_value = !init.isEmpty();
    it->s1 = QStringLiteral(";");
    return it;
}

Tx_param* Param(const QString& id, const QString& in, const QString& out, const QString& type,
                const QString& def = {})
{
    auto* p = new Tx_param;
    p->s_IDENTIFIER = id;
    p->s_mode1 = in;
    p->s_mode2 = out;
    p->s_component_subtype_def = type;
    p->s_finit_opt = def;
    return p;
}

} // namespace

class DeclLists : public FormatFixture {
protected:
    DeclLists() : services(recorder)
    {
        ctx.gDst = &dst;
        state.AnalysisEnabled = true;
    }
    QStringList dumpObjects(std::initializer_list<Tx_object_decl_item*> items)
    {
        for (auto* it : items)
            ObjectDeclList().Append(it);
        dst.clear();
        ObjectDeclList().Dump(dst, ctx, nullptr, kParent);
        EXPECT_EQ(ObjectDeclList().Size(), 0);
        QStringList lines = Text(dst);
        lines.removeAll(QString());
        return lines;
    }
    QStringList dumpParams(const QString& head, std::initializer_list<Tx_param*> items)
    {
        for (auto* p : items)
            ParamList().Append(p);
        dst.clear();
        dst.add(head);
        ParamList().LeftMargin = int(head.size());
        ParamList().Dump(dst, ctx);
        return Text(dst);
    }
    Recorder recorder;
    TFormatterServicesScope services;
    rtl::StringList dst;
    TContextRec ctx;
};

TEST_F(DeclLists, ObjectDeclarationsInTheThreeAlignments)
{
    opt.VarDeclAlignment = 0;
    EXPECT_EQ(dumpObjects({Obj("v_Customer_Id", "", "NUMBER(10)"), Obj("x", "", "")}),
              (QStringList{"  v_Customer_Id NUMBER(10);", "  x;"}));

    // "Fixed": the type column starts at the offset; the qualifier column is
    // right-aligned (the qualifier as its dump writes it, with the blank after it).
    opt.VarDeclAlignment = 1;
    opt.VarDeclFixedMinOffset = 17;
    EXPECT_EQ(dumpObjects({Obj("v_C1", "CONSTANT ", "NUMBER(3)", ":= 7")}),
              QStringList{"  v_C1   CONSTANT  NUMBER(3) := 7;"});
    EXPECT_EQ(dumpObjects({Obj("v_fifteen_chars", "", "DATE"), Obj("v_x", "", "NUMBER")}),
              (QStringList{"  v_fifteen_chars DATE  ;", "  v_x             NUMBER;"}));
    // An offset below the widest columns leaves them as wide as they are.
    opt.VarDeclFixedMinOffset = 3;
    EXPECT_EQ(dumpObjects({Obj("v_a", "", "DATE"), Obj("v_bb", "CONSTANT", "NUMBER", ":= 1")}),
              (QStringList{"  v_a           DATE  ;", "  v_bb CONSTANT NUMBER := 1;"}));

    // "Dynamic": names padded to the widest plus one; types not padded.
    opt.VarDeclAlignment = 2;
    EXPECT_EQ(dumpObjects({Obj("v_a", "", "DATE", ":= SYSDATE"), Obj("v_long", "", "VARCHAR2(10)", "DEFAULT 'x'")}),
              (QStringList{"  v_a    DATE := SYSDATE;", "  v_long VARCHAR2(10) DEFAULT 'x';"}));

    // A style the profile should not hold writes the compact form rather than nothing.
    opt.VarDeclAlignment = 9;
    EXPECT_EQ(dumpObjects({Obj("v_a", "", "DATE")}), QStringList{"  v_a DATE;"});
}

TEST_F(DeclLists, ObjectDeclarationsReportTheirElementsAndStatistics)
{
    opt.VarDeclAlignment = 0;
    recorder.packageTopic = QStringLiteral("Package specifications");
    TSTNode source;
    ctx.gIdent = 2;
    auto* c = Obj("c_max", "CONSTANT", "PLS_INTEGER", ":= 10", &source);
    auto* v = Obj("v_row", "", "emp%ROWTYPE");
    auto* d = Obj("v_d", "", "DATE", "DEFAULT SYSDATE");
    d->s_character_set_name = QStringLiteral("any_cs");
    dumpObjects({c, v, d});
    EXPECT_EQ(source.f_Dst_Pos, (TTokenPosition{5, 1}));
    ASSERT_EQ(recorder.elements.size(), 3u);
    EXPECT_EQ(recorder.elements[0],
              QStringLiteral("decl line=1 pos=5 identifier=c_max qualifier=CONSTANT type=PLS_INTEGER init=10"));
    EXPECT_EQ(recorder.elements[1], QStringLiteral("decl line=2 pos=5 identifier=v_row type=emp%ROWTYPE"));
    EXPECT_EQ(recorder.elements[2],
              QStringLiteral("decl line=3 pos=5 identifier=v_d type=DATE init=SYSDATE character_set=ANY_CS"));
    EXPECT_EQ(recorder.refs, (QStringList{"10 1:5", "SYSDATE 3:5"}));
    EXPECT_EQ(recorder.stats, (QStringList{
                                  "0/2 1:5 c_max [c_max CONSTANT PLS_INTEGER]",
                                  "1/2 1:5 c_max [c_max CONSTANT PLS_INTEGER]",
                                  "0/1 2:5 v_row [v_row  emp%ROWTYPE]",
                                  "1/3 2:5 v_row [v_row  emp%ROWTYPE]",
                                  "0/9 2:5 v_row [v_row  emp%ROWTYPE]",
                                  "0/0 3:5 v_d [v_d  DATE SYSDATE]",
                                  "1/3 3:5 v_d [v_d  DATE]",
                              }));

    // An estimation dump writes the same text and nothing else.
    recorder = Recorder();
    TSTNode other;
    TSTNode::EstimationSection(essEnter);
    const QStringList text = dumpObjects({Obj("c_max", "CONSTANT", "PLS_INTEGER", ":= 10", &other)});
    TSTNode::EstimationSection(essExit);
    EXPECT_EQ(text, QStringList{"    c_max CONSTANT PLS_INTEGER := 10;"});
    EXPECT_TRUE(recorder.elements.empty());
    EXPECT_TRUE(recorder.stats.isEmpty());
    EXPECT_TRUE(recorder.refs.isEmpty());
    EXPECT_TRUE(IsEmptyTokenPosition(other.f_Dst_Pos));

    // Without analysis there are elements but no statistics.
    state.AnalysisEnabled = false;
    dumpObjects({Obj("v", "", "DATE")});
    EXPECT_EQ(recorder.elements.size(), 1u);
    EXPECT_TRUE(recorder.stats.isEmpty());
}

TEST_F(DeclLists, ExceptionsAndRecordComponents)
{
    dst.add(QStringLiteral("is"));
    dst.add(QString());
    for (const char* name : {"e_short", "e_much_longer"}) {
        auto* e = new Tx_exception_decl;
        e->s_IDENTIFIER = QString::fromLatin1(name);
        e->s1 = QStringLiteral("EXCEPTION");
        e->s2 = QStringLiteral(";");
        ExceptionDeclList().Append(e);
    }
    ExceptionDeclList().Dump(dst, ctx, nullptr, kParent);
    // No blank line before or between them, one after the group.
    EXPECT_EQ(Text(dst), (QStringList{"is", "  e_short       EXCEPTION;", "  e_much_longer EXCEPTION;", ""}));
    EXPECT_EQ(recorder.elements[0], QStringLiteral("exception_decl line=2 pos=3 identifier=e_short value=EXCEPTION;"));
    EXPECT_EQ(recorder.stats.size(), 4);  // declarations and exceptions, for each of the two

    auto comp = [](const char* id, const char* type, const char* init, int ref) {
        auto* c = new Tx_comp_decl_item;
        c->s_IDENTIFIER = QString::fromLatin1(id);
        c->s_component_subtype_def = QString::fromLatin1(type);
        c->s_finit_opt = QString::fromLatin1(init);
        c->s_REF = ref;
        return c;
    };
    dst.clear();
    CompDeclList().Append(comp("id", "NUMBER", "", 0));
    CompDeclList().Append(comp("name", "VARCHAR2(30)", ":= 'x'", 0));
    CompDeclList().Dump(dst, ctx, nullptr, nullptr);
    EXPECT_EQ(Text(dst), (QStringList{"  id    NUMBER,", "  name  VARCHAR2(30) := 'x'", ""}));

    dst.clear();
    CompDeclList().Append(comp("owner", "person_t", "", 1));
    CompDeclList().Append(comp("n", "NUMBER", "", 0));
    CompDeclList().Dump(dst, ctx, nullptr, kParent);
    EXPECT_EQ(Text(dst), (QStringList{"  owner REF person_t,", "  n         NUMBER", ""}));
    EXPECT_EQ(recorder.elements.back(), QStringLiteral("decl line=2 pos=3 identifier=n type=NUMBER"));
    EXPECT_EQ(recorder.elements[recorder.elements.size() - 2],
              QStringLiteral("decl line=1 pos=3 identifier=owner type=person_t ref=yes"));

    // An empty list writes nothing.
    dst.clear();
    ObjectDeclList().Dump(dst, ctx, nullptr, kParent);
    ExceptionDeclList().Dump(dst, ctx, nullptr, kParent);
    CompDeclList().Dump(dst, ctx, nullptr, kParent);
    ParamList().Dump(dst, ctx);
    EXPECT_EQ(dst.count(), 0);
}

TEST_F(DeclLists, ModeColumnSlots)
{
    struct Case {
        const char *in, *out, *nocopy, *ref;
        bool wIN, wOUT, wNOCOPY;
        const char* column;
    } cases[] = {
        {"in", "out", "nocopy", "", true, true, true, "IN OUT NOCOPY"},
        {"IN", "", "", "", true, true, true, "IN           "},
        {"", "OUT", "", "", true, true, false, "   OUT"},
        {"", "OUT", "NOCOPY", "", false, true, true, "OUT NOCOPY"},
        {"", "", "", "", true, false, false, "  "},
        {"", "", "", "", true, true, false, "      "},
        {"IN", "", "", "REF", true, false, false, "IN REF"},
        {"", "OUT", "", "REF", true, true, false, "   REF OUT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatParamModeColumn(QString::fromLatin1(c.in), QString::fromLatin1(c.out),
                                        QString::fromLatin1(c.nocopy), QString::fromLatin1(c.ref), c.wIN, c.wOUT,
                                        c.wNOCOPY),
                  QString::fromLatin1(c.column))
            << c.column;
    const QString all = FormatParamModeColumn("IN", "OUT", "NOCOPY", "", true, true, true);
    EXPECT_EQ(all.indexOf(QStringLiteral("IN")), 0);
    EXPECT_EQ(all.indexOf(QStringLiteral("OUT")), 3);
    EXPECT_EQ(all.indexOf(QStringLiteral("NOCOPY")), 7);
}

TEST_F(DeclLists, StackedParametersWithLeadingCommas)
{
    opt.ParamDeclStyle = 1;
    opt.ParamDeclAlignment = 0;
    opt.CommaStyle = 1;
    auto* b = Param("p_b", "", "", "VARCHAR2");
    const QStringList out = dumpParams("procedure p(", {Param("p_a", "IN", "", "NUMBER"), b});
    // Only IN occurs: a plain parameter gets two blanks in the mode column.
    EXPECT_EQ(out, (QStringList{"procedure p(p_a IN NUMBER", "           ,p_b    VARCHAR2"}));
    EXPECT_EQ(out[1].indexOf(u','), ParamList().LeftMargin - 1);
    EXPECT_EQ(b->f_Dst_Pos, (TTokenPosition{12, 2}));
    EXPECT_EQ(opt.ParamDeclDynMinSpace, 2);
    ParamList().Clear();

    opt.CommaStyle = 2;
    EXPECT_EQ(dumpParams("f(", {Param("a", "", "", "DATE"), Param("b", "", "", "DATE")}),
              (QStringList{"f(a DATE", ", b DATE"}));
    ParamList().Clear();
    // Trailing commas, and the same for a style the profile should not hold.
    for (int style : {0, 5}) {
        opt.CommaStyle = style;
        EXPECT_EQ(dumpParams("f(", {Param("a", "", "", "DATE"), Param("b", "", "", "DATE")}),
                  (QStringList{"f(a DATE, ", "  b DATE"}))
            << style;
        ParamList().Clear();
    }

    // "Fixed": names padded to the mode offset, types at the type offset.
    opt.CommaStyle = 0;
    opt.ParamDeclAlignment = 1;
    opt.ParamDeclFixedModeOffset = 8;
    opt.ParamDeclFixedTypeOffset = 14;
    EXPECT_EQ(dumpParams("p(", {Param("p_a", "IN", "OUT", "NUMBER"), Param("p_bb", "", "OUT", "DATE", ":= NULL")}),
              (QStringList{"p(p_a     IN OUT  NUMBER, ", "  p_bb       OUT  DATE   := NULL"}));
    ParamList().Clear();
}

TEST_F(DeclLists, WrappedAndOverflowLayouts)
{
    opt.KeywordCase = 2;
    opt.RightMargin = 40;
    // Wrapped: parameters fill the line and continue under the first one.
    opt.ParamDeclStyle = 0;
    EXPECT_EQ(dumpParams("procedure p(",
                         {Param("p_first", "IN", "", "NUMBER"), Param("p_second", "", "OUT", "VARCHAR2"),
                          Param("p_third", "", "", "DATE", "DEFAULT SYSDATE")}),
              (QStringList{"procedure p(p_first in NUMBER, ", "            p_second out VARCHAR2, ",
                           "            p_third DATE DEFAULT SYSDATE"}));
    ParamList().Clear();

    // Stacked only on overflow: a list that fits is written wrapped ...
    opt.ParamDeclStyle = 2;
    EXPECT_EQ(dumpParams("f(", {Param("a", "", "", "DATE"), Param("b", "IN", "", "DATE")}),
              (QStringList{"f(a DATE, b in DATE"}));
    ParamList().Clear();
    // ... one that does not is stacked with dynamic alignment.
    EXPECT_EQ(dumpParams("procedure long_name(",
                         {Param("p_first", "IN", "", "NUMBER"), Param("p_second", "", "OUT", "VARCHAR2")}),
              (QStringList{"procedure long_name(p_first  IN     NUMBER, ",
                           "                    p_second    OUT VARCHAR2"}));
    ParamList().Clear();
}

TEST_F(DeclLists, ParameterTypeReferencesCountAsDeclarations)
{
    opt.ParamDeclStyle = 0;
    dumpParams("p(", {Param("p_a", "IN", "", "emp.id%TYPE"), Param("p_b", "", "", "DATE")});
    EXPECT_EQ(recorder.stats, QStringList{"0/8 1:3 p_a [p_a IN   emp.id%TYPE ]"});
    ParamList().Clear();

    EXPECT_EQ(StripInitOperator(QStringLiteral("  :=  5")), QStringLiteral("5"));
    EXPECT_EQ(StripInitOperator(QStringLiteral("default 'x'")), QStringLiteral("'x'"));
    EXPECT_EQ(StripInitOperator(QStringLiteral("DEFAULTS")), QStringLiteral("DEFAULTS"));

    Tx_param p;
    p.s_IDENTIFIER = QStringLiteral("p_x");
    p.s_mode1 = QStringLiteral("in");
    p.s_mode2 = QStringLiteral("out");
    p.s_mode3 = QStringLiteral("nocopy");
    p.s_component_subtype_def = QStringLiteral("CLOB");
    opt.KeywordCase = 1;
    EXPECT_EQ(p.AsString(), QStringLiteral("p_x IN OUT NOCOPY CLOB"));
}
