// SQL expressions: operators with the concatenation wrapping, primary
// expressions, expression lists and the small SQL terms.
#include "plsql/dump/DumpQueriesSupport.h"
#include "plsql/dump/GroupingParenthesis.h"
#include "plsql/walk/BuiltinChecks.h"

namespace tw {

using namespace dumpq;

namespace {
constexpr auto hetOp = TSTNode::hetSQLOperator;
} // namespace

// ---- expression lists

void Texpr_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    int written = 0;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (written > 0) {
            if (Ctx.gExprListActive)
                NewLine(Dst, QString());
            else if (!Ctx.gDECODE || written % 2 == 0)
                Append(Dst, QStringLiteral(", "));
            else if (Main(Dst, Ctx))
                NewLine(Dst, Sp(Ctx.auxOrigin) + QStringLiteral(", "));
            else
                NewLine(Dst, Sp(Ctx.gOrigin + Ctx.auxOrigin) + QStringLiteral(", "));
        }
        if (!FChildXMLElementTagName.isEmpty())
            n->setXMLElementTagNameOverride(FChildXMLElementTagName);
        n->Dump(Dst, Ctx);
        ++written;
    }
    Epilogue();
}

void Texpr_s::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Dump3_box(Dst, Ctx);
}

void Texpr_s::Dump3_box(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const TOptionRec& Op = Opt();
    const int cs = CommaStyle();
    Ctx.gValueWidth = 0;
    const bool stacked = StacksList(Ctx.gListStyle, Ctx.gOrigin, [&] { return GetEstLen(Ctx); });
    if (Ctx.auxOrigin > 0)
        Ctx.gOrigin = Ctx.auxOrigin;
    XMLDumpEl(Dst, &Ctx, nullptr);
    bool first = true;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (!first && stacked)
            NewStackedItemLine(Dst, Ctx.gOrigin, cs);
        Ctx.gFirstItem = first || stacked;
        if (!FChildXMLElementTagName.isEmpty())
            n->setXMLElementTagNameOverride(FChildXMLElementTagName);
        const int lines = Dst.count();
        n->Dump(Dst, Ctx);
        if (NextItem(n) && AppendItemSeparator(Dst, stacked, cs) &&
            (LastLen(Dst) >= Op.RightMargin || Dst.count() > lines))
            NewLine(Dst, Sp(std::max(Ctx.gOrigin, Ctx.auxOrigin)));
        first = false;
    }
    Epilogue();
}

int Texpr_s::GetEstLen(TContextRec& Ctx)
{
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c = MeasureContext(Ctx);
        Dump(scratch, c);
    }
    return SumOfLineLengths(scratch);
}

void Texpr_s::GetAsList(rtl::StringList& AList)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* e = node_cast<Texpr>(n);
        if (!e)
            throw rtl::Exception(QStringLiteral("Invalid class typecast"));
        if (!e->ContainsSubquery())
            AList.add(e->AsString());
    }
}

void Texpr_sp::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Dump_box(Dst, Ctx);
}

void Texpr_sp::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (fexpr_s)
        XMLInheritParentEl(Dst, &Ctx);
    else
        XMLDumpEl(Dst, &Ctx, nullptr);
    AddOpenParenthesesOpt(f_lit0, Dst);
    Ctx.gOrigin += 1;
    if (fexpr_s)
        fexpr_s->Dump_box(Dst, Ctx);
    if (fexpr_sp)
        fexpr_sp->Dump_box(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

int Texpr_sp::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = (f_lit0.isEmpty() ? 0 : 2) + (fexpr_s ? fexpr_s->GetEstLen(Ctx) : 0) +
                        (fexpr_sp ? fexpr_sp->GetEstLen(Ctx) : 0);
    return FEstLenCached;
}

void Texpr_ss::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int L = LastLen(Dst);
    if (ItemCount() >= 2)
        XMLDumpEl(Dst, &Ctx, nullptr);
    else
        XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump_box(Dst, Ctx);
        if (NextItem(n)) {
            Append(Dst, QStringLiteral(","));
            NewLine(Dst, Sp(L - 1));
        }
    }
    Epilogue();
}

// ---- Texpr

QString Texpr::AsString()
{
    if (!FAsStringCached.isEmpty())
        return FAsStringCached;
    rtl::StringList scratch;
    {
        TSTNode::EstimationSection(essEnter);
        struct Exit {
            ~Exit() { TSTNode::EstimationSection(essExit); }
        } exit;
        TContextRec c;
        Dump(scratch, c);
    }
    QStringList lines;
    for (int i = 0; i < scratch.count(); ++i)
        lines << scratch[i].trimmed();
    FAsStringCached = TrimRightText(lines.join(u' '));
    return FAsStringCached;
}

int Texpr::GetEstLen()
{
    if (FEstLenCached < 0)
        FEstLenCached = int(AsString().size());
    return FEstLenCached;
}

int Texpr::GetLeftSideLength()
{
    if (fexpr1 && fexpr2)
        return fexpr1->GetEstLen();
    return GetEstLen();
}

bool Texpr::ContainsSubquery()
{
    if (fquery_expr)
        return true;
    if ((fexpr1 && fexpr1->ContainsSubquery()) || (fexpr2 && fexpr2->ContainsSubquery()))
        return true;
    return fprimary_expr && fprimary_expr->fexpr && fprimary_expr->fexpr->ContainsSubquery();
}

void Texpr::AssignAncestorConcatWrapStyle(rtl::StringList& Dst, TContextRec& Ctx)
{
    (void)Ctx;
    fconcat_wrap_style = wsWrapped;
    if (auto* p = node_cast<Texpr>(FParent)) {
        fconcat_wrap_style = p->fconcat_wrap_style;
        return;
    }
    if (IsEstimating())
        return;
    EstimationSection(essEnter);
    struct Exit {
        ~Exit() { TSTNode::EstimationSection(essExit); }
    } exit;
    const TOptionRec& Op = Opt();
    fconcat_wrap_style = Op.ConcatStyle;
    if (fconcat_wrap_style == wsStackedOnLineOverflow) {
        if (Dst.count() > 0 && fexpr2) {
            const int W = Op.OperSpaceBetween ? 4 : 2;
            fconcat_wrap_style =
                Op.RightMargin < LastLen(Dst) + W + int(fexpr2->AsString().size()) ? wsStacked : wsWrapped;
        } else {
            fconcat_wrap_style = wsWrapped;
        }
    }
}

void Texpr::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const bool named = f__RIGHT_SHAFT != 0;
    if (named)
        setXMLElementTagNameOverride(QStringLiteral("named_param_notation"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (!named)
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("kind"), XMLElGetAttr(QStringLiteral("kind")) + QStringLiteral("-expr"));
    const QString side = QStringLiteral("cond_side");
    if (fprimary_expr) {
        if (f_RW_NEW) {
            Append(Dst, KW(QStringLiteral("NEW")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("NEW"));
        }
        fprimary_expr->Dump(Dst, Ctx);
        Epilogue();
        return;
    }
    if (f_RW_INTERVAL) {
        Append(Dst, KW(QStringLiteral("INTERVAL")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("INTERVAL"));
    }
    if (!f__IDENTIFIER.isEmpty()) {
        if (named && Main(Dst, Ctx)) {
            _xmlNode* pn = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter_name"));
            XMLElSetAttr(Dst, &Ctx, pn, QStringLiteral("identifier"), f__IDENTIFIER);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("notation"), QStringLiteral("named"));
        }
        Append(Dst, f__IDENTIFIER);
    }
    if (named)
        Append(Dst, QStringLiteral(" => "));
    // Only a pair of operands marks their sides.
    const bool sided = !named && fexpr1 && (fexpr2 || fquery_expr);
    const auto write = [&](TSTNode* N, bool ABoxed) {
        if (ABoxed)
            N->Dump_box(Dst, Ctx);
        else
            N->Dump(Dst, Ctx);
    };
    const auto operand = [&](TSTNode* N, bool ABoxed, const QString& ASide) {
        if (!N)
            return;
        write(N, ABoxed);
        if (sided)
            N->XMLElSetAttr(Dst, &Ctx, side, ASide);
    };
    const auto spaced = [&](TSTNode* N, bool ABoxed) {
        if (!N)
            return;
        Append(Dst, QStringLiteral(" "));
        write(N, ABoxed);
    };
    operand(fexpr1, false, QStringLiteral("left"));
    spaced(finterval_tail, false);
    for (const QString* op : {&f_lit0.str(), &f_lit1.str(), &f_lit2.str()})
        if (!op->isEmpty()) {
            Append(Dst, SurroundOperator(Dst, *op));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), *op);
        }
    if (f__CONCAT) {
        AssignAncestorConcatWrapStyle(Dst, Ctx);
        const int N = fconcat_wrap_style == wsWrapped && fexpr2 ? fexpr2->GetLeftSideLength() : 0;
        AddOperatorWithWrap(Dst, Ctx, QStringLiteral("||"), fconcat_wrap_style != wsWrapped,
                            Opt().ConcatOperatorAlignment, N);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QStringLiteral("||"));
    }
    if (!f_lit4.isEmpty()) {
        Append(Dst, SurroundOperator(Dst, f_lit4));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), f_lit4);
    }
    if (f__CONCAT)
        HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("||"));
    for (const QString* op : {&f_lit0.str(), &f_lit1.str(), &f_lit2.str(), &f_lit4.str()})
        HalsteadSQL(this, Dst, Ctx, hetOp, *op);
    if (f_adding2) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        f_adding2->Dump(Dst, Ctx);
        AppendSpaceToLastLine(Dst);
    }
    operand(fexpr2, false, QStringLiteral("right"));
    operand(fquery_expr, true, QStringLiteral("right"));
    spaced(fdatetime_expression, true);
    Epilogue();
}

// ---- primary expressions

int Tprimary_expr::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached >= 0)
        return FEstLenCached;
    int r = 0;
    if (fsql_func_ref) {
        r = fsql_func_ref->GetEstLen(Ctx);
        rtl::StringList scratch;
        {
            TMeasure m;
            TContextRec c = MeasureContext(Ctx);
            if (fover_clause_opt && !fover_clause_opt->FEmpty)
                fover_clause_opt->Dump(scratch, c);
            if (ffirst_last_func_opt && !ffirst_last_func_opt->FEmpty)
                ffirst_last_func_opt->Dump(scratch, c);
        }
        r += SumOfLineLengths(scratch);
    }
    FEstLenCached = r;
    return r;
}

void Tprimary_expr::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int rule = f_rule_no;
    // The parenthesised argument, also the element's parameters.
    const auto arguments = [&] {
        // In "(expr).method" the parenthesis groups; in "prim(args)" it lists arguments.
        if (rule == 9 && !f_lit1.isEmpty())
            AddGroupingOpenParenthesis(Dst);
        else
            AddOpenParenthesesOpt(f_lit1, Dst);
        if (fexpr) {
            _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
            if (params)
                fexpr->XMLDumpEl(Dst, &Ctx, params);
            fexpr->Dump(Dst, Ctx);
        }
        AddCloseParenthesesOpt(f_lit2, Dst);
    };
    if (rule >= 1 && rule <= 8) {
        if (fatom) {
            XMLInheritParentEl(Dst, &Ctx);
            fatom->Dump(Dst, Ctx);
        } else if (fcompound_name) {
            XMLInheritParentEl(Dst, &Ctx);
            fcompound_name->Dump(Dst, Ctx);
            Append(Dst, f_lit4);
            if (!f_lit3.isEmpty()) {
                const TTokenPosition P = CurrentOutputPosition(Dst);
                if (Main(Dst, Ctx)) {
                    _xmlNode* el = fcompound_name->XMLElement();
                    _xmlNode* id = XMLElAddChild(Dst, &Ctx, QStringLiteral("identifier"), QString(), el);
                    XMLElSetAttr(Dst, &Ctx, id, QStringLiteral("value"), QStringLiteral("*"));
                    XMLElSetAttr(Dst, &Ctx, el, QStringLiteral("identifier"),
                                 XMLElGetAttr(el, QStringLiteral("identifier")) + f_lit4 + f_lit3);
                }
                Append(Dst, f_lit3);
                if (CanDoAnalysis(&Dst, &Ctx))
                    TCRGenerator::SelectSpecifyFullColList(Dst, &Ctx, this, P);
            }
        } else {
            if (fsql_func_ref) {
                const TOptionRec& Op = Opt();
                if ((!Ctx.gFirstItem || Ctx.SQL_FUNC_level > 0) && !GetLastLineTrimmed(Dst).isEmpty() &&
                    Ctx.gListStyle == 0 && Ctx.gOrigin > 0 && LastLen(Dst) + GetEstLen(Ctx) >= Op.RightMargin)
                    NewLine(Dst, Sp(Ctx.gOrigin));
                XMLInheritParentEl(Dst, &Ctx);
                fsql_func_ref->Dump(Dst, Ctx);
                if (fover_clause_opt && !fover_clause_opt->FEmpty)
                    fover_clause_opt->Dump(Dst, Ctx);
                if (ffirst_last_func_opt && !ffirst_last_func_opt->FEmpty)
                    ffirst_last_func_opt->Dump(Dst, Ctx);
            }
            if (fsql_func_ref || f_lit1.isEmpty())
                AddOpenParenthesesOpt(f_lit1, Dst);
            else
                AddGroupingOpenParenthesis(Dst);
            if (fexpr) {
                XMLInheritParentEl(Dst, &Ctx);
                fexpr->Dump(Dst, Ctx);
                fexpr->XMLElSetAttr(Dst, &Ctx, QStringLiteral("parenthesized"), QStringLiteral("yes"));
            }
            AddCloseParenthesesOpt(f_lit2, Dst);
            Append(Dst, f_lit5);
            Append(Dst, f_lit0);
            if (f_RW_PRIOR)
                Append(Dst, KW(QStringLiteral("PRIOR")) + u' ');
            if (f_RW_CONNECT_BY_ROOT)
                Append(Dst, KW(QStringLiteral("CONNECT_BY_ROOT")) + u' ');
            if (fprimary_expr) {
                XMLInheritParentEl(Dst, &Ctx);
                fprimary_expr->Dump(Dst, Ctx);
                QString type;
                if (!f_lit5.isEmpty())
                    type = QStringLiteral("plus");
                else if (!f_lit0.isEmpty())
                    type = QStringLiteral("minus");
                else if (f_RW_PRIOR)
                    type = QStringLiteral("prior");
                else if (f_RW_CONNECT_BY_ROOT)
                    type = QStringLiteral("connect_by_root");
                if (!type.isEmpty())
                    fprimary_expr->XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), type);
            }
            HalsteadSQL(this, Dst, Ctx, hetOp, f_lit5);
            HalsteadSQL(this, Dst, Ctx, hetOp, f_lit0);
            if (f_RW_PRIOR)
                HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("PRIOR"));
        }
    } else if (rule == 9) {
        setXMLElementTagNameOverride(QStringLiteral("expression"));
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("kind"), XMLElGetAttr(QStringLiteral("kind")) + QStringLiteral("-prim2"));
        arguments();
        Append(Dst, f_lit4);
        if (fsql_func_ref)
            fsql_func_ref->Dump(Dst, Ctx);
    } else if (rule == 10 || rule == 11) {
        setXMLElementTagNameOverride(QStringLiteral("compound_name"));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (fprimary_expr)
            fprimary_expr->Dump(Dst, Ctx);
        if (rule == 10) {
            arguments();
        } else {
            Append(Dst, f_lit4);
            if (fcompound_name)
                fcompound_name->Dump(Dst, Ctx);
        }
    } else if (rule == 12) {
        if (fprimary_expr)
            fprimary_expr->Dump(Dst, Ctx);
        setXMLElementTagNameOverride(QStringLiteral("model_expression"));
        XMLDumpEl(Dst, &Ctx, nullptr);
        Append(Dst, AddOpeningBracketText(Dst, f_lit1));
        DumpBoxWritten(f_model_single_cell_references, Dst, Ctx);
        DumpBoxWritten(f_model_multi_column_for_loop, Dst, Ctx);
        Append(Dst, AddClosingBracketText(Dst, f_lit2));
    }
    Epilogue();
}

// ---- small SQL terms

void Tsql_term::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    (void)Dst;
    (void)Ctx;
}

void Tsql_indexed_object::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fcompound_name) {
        fcompound_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), CompoundText(fcompound_name));
    }
    if (!f_lit0.isEmpty())
        Append(Dst, AddOpenParenthesis(Dst));
    if (fexpr) {
        _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
        if (params)
            fexpr->XMLDumpEl(Dst, &Ctx, params);
        fexpr->Dump(Dst, Ctx);
    }
    if (!f_lit1.isEmpty())
        Append(Dst, AddCloseParenthesis(Dst));
    if (fsql_iobject_tail)
        fsql_iobject_tail->Dump(Dst, Ctx);
    Epilogue();
}

void Tsql_iobject_tail::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!f_lit0.isEmpty())
        Append(Dst, u' ' + f_lit0);
    DumpTailParts(this, fcompound_name, fsql_indexed_object, Dst, Ctx);
    Epilogue();
}

void Tdatetime_expression::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    QString t;
    if (f_RW_AT)
        t += KW(QStringLiteral("AT")) + u' ';
    if (f_RW_LOCAL)
        t += KW(QStringLiteral("LOCAL"));
    if (f_RW_TIME)
        t += KW(QStringLiteral("TIME")) + u' ';
    if (f_RW_ZONE)
        t += KW(QStringLiteral("ZONE")) + u' ';
    t += f_char_string2;
    if (!t.isEmpty()) {
        Append(Dst, t);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("time_zone"), t);
    }
    if (fexpression) {
        fexpression->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("time_zone"), fexpression->AsString());
    }
    Epilogue();
}

void Taggr_sfunc::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("COUNT"));
    if (Main(Dst, Ctx)) {
        _xmlNode* n = XMLElAddChild(Dst, &Ctx, QStringLiteral("identifier"));
        XMLElSetAttr(Dst, &Ctx, n, QStringLiteral("value"), QStringLiteral("COUNT"));
    }
    if (f_RW_COUNT) {
        if (CanDoAnalysis(&Dst, &Ctx))
            CheckAndRegisterBuiltinReference(QStringLiteral("COUNT"), f_Dst_Pos);
        Append(Dst, KW(QStringLiteral("COUNT")));
    }
    if (!f_lit0.isEmpty())
        Append(Dst, AddOpenParenthesis(Dst));
    DumpAggregateWords(this, f_RW_DISTINCT, f_RW_ALL, f_RW_UNIQUE, XMLElement(), Dst, Ctx);
    _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"), f_lit2);
    if (fexpression) {
        if (params)
            fexpression->XMLDumpEl(Dst, &Ctx, params);
        fexpression->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit2);
    if (!f_lit1.isEmpty())
        Append(Dst, AddCloseParenthesis(Dst));
    Epilogue();
}

} // namespace tw
