// The data-mining functions (PREDICTION, CLUSTER and FEATURE families) with
// the cost matrix clause, and the analytic functions FIRST_VALUE, LAST_VALUE,
// LEAD and LAG with their NULLS option.
#include "plsql/dump/DumpSqlFunctions.h"

namespace tw {

using namespace dumpsf;

namespace {

// One further argument of a mining call: a comma the grammar read, or a node
// under its role's element name.
struct TArg {
    const QString* comma = nullptr;
    TSTNode* node = nullptr;
    const char16_t* tag = nullptr;
    TSTNode* box = nullptr;   // the cost matrix clause, in its box layout
};

// The frame of every mining function: the call's element with identifier and an
// "identifier" child at the keyword, the model, the further arguments, USING
// and the mining attributes.
void MiningCall(TSTNode* N, const QString& AName, int32_t AKeyword, bool ARegister, const QString& AOpen,
                Tcompound_name* AModel, std::initializer_list<TArg> AArgs, int32_t AUsing, Tselection* ASelection,
                const QString& AClose, rtl::StringList& Dst, TContextRec& Ctx)
{
    N->XMLInheritParentEl(Dst, &Ctx);
    N->XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), AName);
    if (Main(Dst, Ctx)) {
        // A name node of its own only for the element: line and pos, no token.
        Tsimple_name marker;
        marker.f__IDENTIFIER = AName;
        marker.FParent = N;
        marker.XMLDumpEl(Dst, &Ctx, nullptr);
    }
    if (AKeyword) {
        if (ARegister && Main(Dst, Ctx))
            N->CheckAndRegisterBuiltinReference(AName, CurrentOutputPosition(Dst));
        Append(Dst, KW(AName));
    }
    OpenLit(AOpen, Dst);
    DumpTagged(AModel, QStringLiteral("model"), Dst, Ctx);
    for (const TArg& a : AArgs) {
        if (a.comma)
            CommaLit(*a.comma, Dst);
        if (a.node)
            DumpTagged(a.node, QString::fromUtf16(a.tag), Dst, Ctx);
        if (a.box)
            a.box->Dump_box(Dst, Ctx);
    }
    if (AUsing)
        Append(Dst, u' ' + KW(QStringLiteral("USING")) + u' ');
    if (ASelection) {
        ASelection->setXMLElementTagNameOverride(QStringLiteral("mining_attribute"));
        DumpBoxWritten(ASelection, Dst, Ctx);
    }
    CloseLit(AClose, Dst);
}

TArg Comma(const QString& ALit) { return TArg{&ALit, nullptr, nullptr, nullptr}; }
TArg Arg(TSTNode* N, const char16_t* ATag) { return TArg{nullptr, N, ATag, nullptr}; }
TArg Clause(TSTNode* N) { return TArg{nullptr, nullptr, nullptr, N}; }

// Dumps the one member of a family wrapper that is set.
void DumpMember(TSTNode* AWrapper, std::initializer_list<TSTNode*> AMembers, rtl::StringList& Dst, TContextRec& Ctx)
{
    AWrapper->XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* m : AMembers)
        if (m) {
            m->Dump_box(Dst, Ctx);
            return;
        }
}

} // namespace

void Tprediction_funcs::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpMember(this, {fprediction_bounds_func, fprediction_cost_func, fprediction_details_func, fprediction_func,
                      fprediction_probability, fprediction_set_func},
               Dst, Ctx);
    Epilogue();
}

void Tcluster_funcs::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpMember(this, {fcluster_id_func, fcluster_probability_func, fcluster_set_func}, Dst, Ctx);
    Epilogue();
}

void Tfeature_funcs::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    DumpMember(this, {ffeature_id_func, ffeature_set_func, ffeature_value_func}, Dst, Ctx);
    Epilogue();
}

void Tprediction_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("PREDICTION"), f_RW_PREDICTION, false, f_lit0, fcompound_name,
               {Clause(fcost_matrix_clause)}, f_RW_USING, fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tprediction_cost_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("PREDICTION_COST"), f_RW_PREDICTION_COST, true, f_lit0, fcompound_name,
               {Comma(f_lit2), Arg(fexpr, u"class"), Clause(fcost_matrix_clause)}, f_RW_USING, fselection, f_lit1, Dst,
               Ctx);
    Epilogue();
}

void Tprediction_bounds_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("PREDICTION_BOUNDS"), f_RW_PREDICTION_BOUNDS, true, f_lit0, fcompound_name,
               {Comma(f_lit2), Arg(fliteral, u"confidence_level"), Comma(f_lit4), Arg(fexpr, u"class_value")},
               f_RW_USING, fselection, f_lit1, Dst, Ctx);
    // Only this call goes on after its parenthesis: .LOWER or .UPPER.
    Append(Dst, f_lit3);
    if (f_RW_LOWER)
        Append(Dst, KW(QStringLiteral("LOWER")));
    if (f_RW_UPPER)
        Append(Dst, KW(QStringLiteral("UPPER")));
    Epilogue();
}

void Tprediction_details_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("PREDICTION_DETAILS"), f_RW_PREDICTION_DETAILS, true, f_lit0, fcompound_name, {},
               f_RW_USING, fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tprediction_probability::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("PREDICTION_PROBABILITY"), f_RW_PREDICTION_PROBABILITY, false, f_lit0,
               fcompound_name, {Comma(f_lit2), Arg(fexpr, u"class")}, f_RW_USING, fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tprediction_set_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("PREDICTION_SET"), f_RW_PREDICTION_SET, true, f_lit0, fcompound_name,
               {Comma(f_lit2), Arg(fliteral_1, u"bestN"), Comma(f_lit3), Arg(fliteral_2, u"cutoff"),
                Clause(fcost_matrix_clause)},
               f_RW_USING, fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tcluster_id_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("CLUSTER_ID"), f_RW_CLUSTER_ID, false, f_lit0, fcompound_name, {}, f_RW_USING,
               fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tcluster_probability_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("CLUSTER_PROBABILITY"), f_RW_CLUSTER_PROBABILITY, false, f_lit0, fcompound_name,
               {Comma(f_lit2), Arg(fexpr, u"cluster_id")}, f_RW_USING, fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tcluster_set_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("CLUSTER_SET"), f_RW_CLUSTER_SET, false, f_lit0, fcompound_name,
               {Comma(f_lit2), Arg(fliteral_1, u"topN"), Comma(f_lit3), Arg(fliteral_2, u"cutoff")}, f_RW_USING,
               fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tfeature_id_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("FEATURE_ID"), f_RW_FEATURE_ID, false, f_lit0, fcompound_name, {}, f_RW_USING,
               fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tfeature_set_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("FEATURE_SET"), f_RW_FEATURE_SET, false, f_lit0, fcompound_name,
               {Comma(f_lit2), Arg(fliteral_1, u"topN"), Comma(f_lit3), Arg(fliteral_2, u"cutoff")}, f_RW_USING,
               fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tfeature_value_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    MiningCall(this, QStringLiteral("FEATURE_VALUE"), f_RW_FEATURE_VALUE, false, f_lit0, fcompound_name,
               {Comma(f_lit2), Arg(fexpr, u"feature_id")}, f_RW_USING, fselection, f_lit1, Dst, Ctx);
    Epilogue();
}

void Tcost_matrix_clause::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_COST)
        Append(Dst, u' ' + KW(QStringLiteral("COST")));
    if (f_RW_MODEL) {
        Append(Dst, u' ' + KW(QStringLiteral("MODEL")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("cost"), QStringLiteral("model"));
    }
    if (f_RW_AUTO) {
        Append(Dst, u' ' + KW(QStringLiteral("AUTO")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("cost"), QStringLiteral("model auto"));
    }
    OpenLit(f_lit0, Dst);
    DumpTagged(fexpr_s, QStringLiteral("class_values"), Dst, Ctx);
    CloseLit(f_lit1, Dst);
    if (f_RW_VALUES) {
        Append(Dst, u' ' + KW(QStringLiteral("VALUES")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("cost"), QStringLiteral("values"));
    }
    OpenLit(f_lit2, Dst);
    DumpTagged(fexpr_ss, QStringLiteral("cost_values"), Dst, Ctx);
    CloseLit(f_lit3, Dst);
    Epilogue();
}

// ---- analytic functions

void Tanalytic_funcs::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    const QString name = f_RW_FIRST_VALUE ? QStringLiteral("FIRST_VALUE")
                         : f_RW_LAST_VALUE ? QStringLiteral("LAST_VALUE")
                         : f_RW_LEAD       ? QStringLiteral("LEAD")
                         : f_RW_LAG        ? QStringLiteral("LAG")
                                           : QString();
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!name.isEmpty()) {
        if (Main(Dst, Ctx))
            CheckAndRegisterBuiltinReference(name, CurrentOutputPosition(Dst));
        Append(Dst, KW(name));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), name);
    }
    Box(fanalytic_func_tail, Dst, Ctx);
    Epilogue();
}

void Tanalytic_func_tail::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    OpenLit(f_lit0, Dst);
    Ctx.gFirstItem = true;
    if (fexpr) {
        fexpr->setXMLElementTagNameOverride(QStringLiteral("parameter"));
        DumpInChild(this, fexpr, QStringLiteral("parameters"), Dst, Ctx);
    }
    auto offsetAndDefault = [&] {
        CommaLit(f_lit2, Dst);
        DumpTagged(fexpr_ofs, QStringLiteral("ofs_expr"), Dst, Ctx);
        CommaLit(f_lit3, Dst);
        DumpTagged(fexpr_def, QStringLiteral("def_expr"), Dst, Ctx);
    };
    if (f_rule_no == 1) {
        offsetAndDefault();
        if (!f_lit1.isEmpty()) {
            Close(Dst);
            Append(Dst, QStringLiteral(" "));
        }
    } else if (f_RW_NULLS) {
        Append(Dst, QStringLiteral(" "));
    }
    if (f_RW_RESPECT) {
        Append(Dst, KW(QStringLiteral("RESPECT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("nulls"), QStringLiteral("respect"));
    }
    if (f_RW_IGNORE) {
        Append(Dst, KW(QStringLiteral("IGNORE")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("nulls"), QStringLiteral("ignore"));
    }
    if (f_RW_NULLS)
        Append(Dst, KW(QStringLiteral("NULLS")) + u' ');
    if (f_rule_no != 1) {
        offsetAndDefault();
        CloseLit(f_lit1, Dst);
    }
    Epilogue();
}

} // namespace tw
