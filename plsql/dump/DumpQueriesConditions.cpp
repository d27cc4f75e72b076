// SQL conditions: AND/OR/NOT with the stacking styles, and the predicates.
#include "plsql/dump/DumpQueriesSupport.h"
#include <libxml/tree.h>

namespace tw {

using namespace dumpq;

namespace {
constexpr auto hetOp = TSTNode::hetSQLOperator;

// A blank before a keyword that follows text.
void BlankAfterText(rtl::StringList& Dst)
{
    AppendSpaceToLastLine(Dst);
}

// "expr IS test": the IS marks the node's element as the operation.
void DumpIsTest(TSTNode* N, TSTNode* AExpr, bool AIs, TSTNode* ATest, rtl::StringList& Dst, TContextRec& Ctx)
{
    N->Prologue(nullptr);
    N->XMLDumpEl(Dst, &Ctx, nullptr);
    if (AExpr)
        AExpr->Dump(Dst, Ctx);
    if (AIs) {
        Append(Dst, u' ' + KW(QStringLiteral("IS")) + u' ');
        N->XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QStringLiteral("IS"));
    }
    if (ATest)
        ATest->Dump(Dst, Ctx);
    N->Epilogue();
}
} // namespace

// ---- Tcond

bool Tcond::ContainsSubquery()
{
    if (!fpredicate)
        return false;
    if (fpredicate->fexistence)
        return true;
    if (fpredicate->fin && fpredicate->fin->fsubquery)
        return true;
    if (fpredicate->fcompare && fpredicate->fcompare->ContainsSubquery())
        return true;
    return false;
}

QString Tcond::AsString(TContextRec& Ctx)
{
    if (!FAsStringCached.isEmpty())
        return FAsStringCached;
    rtl::StringList scratch;
    {
        TMeasure m;
        TContextRec c = MeasureContext(Ctx);
        Dump(scratch, c);
    }
    QStringList parts;
    for (int i = 0; i < scratch.count(); ++i) {
        const QString t = scratch[i].trimmed();
        bool quote = false;
        for (QChar ch : t)
            if (ch.unicode() <= 32 || ch == u'"') {
                quote = true;
                break;
            }
        if (quote || (t.isEmpty() && scratch.count() == 1)) {
            QString q = t;
            q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            parts << u'"' + q + u'"';
        } else {
            parts << t;
        }
    }
    FAsStringCached = TrimRightText(parts.join(u' '));
    return FAsStringCached;
}

int Tcond::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = int(AsString(Ctx).size());
    return FEstLenCached;
}

void Tcond::DumpOperator(rtl::StringList& Dst, TContextRec& Ctx, const QString& AOperator, int AEstimate)
{
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), AOperator);
    const QString lead = Main(Dst, Ctx) ? Sp(Ctx.gOrigin - int(AOperator.size())) : QString();
    const TOptionRec& Op = Opt();
    auto stack = [&] { NewLine(Dst, lead + KW(AOperator) + u' '); };
    auto wrap = [&] { Append(Dst, u' ' + KW(AOperator) + u' '); };
    // An unknown style writes as the wrapped one, so the operator is never lost.
    switch (Op.AndOrStyle) {
    case 1:
        stack();
        break;
    case 2:
    case 3:
        if (Ctx.gAssignOpLineOverflow)
            stack();
        else
            wrap();
        break;
    default:
        if (Op.RightMargin - LastLen(Dst) < AEstimate)
            stack();
        else
            wrap();
        break;
    }
    HalsteadSQL(this, Dst, Ctx, hetOp, AOperator);
}

void Tcond::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (fpredicate) {
        XMLInheritParentEl(Dst, &Ctx);
        fpredicate->Dump(Dst, Ctx);
        Epilogue();
        return;
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_NOT) {
        Append(Dst, KW(QStringLiteral("NOT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QStringLiteral("NOT"));
        if (fcond1)
            fcond1->Dump(Dst, Ctx);
        HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("NOT"));
    } else if (!f_lit0.isEmpty()) {
        Append(Dst, f_lit0);
        if (fcond1) {
            fcond1->XMLInheritParentEl(Dst, &Ctx);
            fcond1->Dump(Dst, Ctx);
        }
        if (!f_lit1.isEmpty())
            Append(Dst, f_lit1);
    } else {
        const TOptionRec& Op = Opt();
        if (!IsEstimating() && TreeState().gFullDump && (Op.AndOrStyle == 2 || Op.AndOrStyle == 3) &&
            !node_cast<Tcond>(FParent))
            Ctx.gAssignOpLineOverflow = Op.RightMargin < GetEstLen(Ctx) + LastLen(Dst);
        if (fcond1)
            fcond1->Dump(Dst, Ctx);
        int E = 15;
        if (fcond2) {
            if ((fcond2->f_RW_AND || fcond2->f_RW_OR) && fcond2->fcond1)
                E = fcond2->fcond1->ContainsSubquery() ? int(Op.RightMargin) : fcond2->fcond1->GetEstLen(Ctx);
            else
                E = fcond2->ContainsSubquery() ? int(Op.RightMargin) : fcond2->GetEstLen(Ctx);
        }
        if (fcond1 && fcond1->ContainsSubquery())
            E = int(Op.RightMargin);
        if (f_RW_AND)
            DumpOperator(Dst, Ctx, QStringLiteral("AND"), E);
        else if (f_RW_OR)
            DumpOperator(Dst, Ctx, QStringLiteral("OR"), E);
        if (fcond2)
            fcond2->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tpredicate::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (fbetween)
        fbetween->Dump(Dst, Ctx);
    if (fcompare)
        fcompare->Dump(Dst, Ctx);
    if (fexistence)
        fexistence->Dump(Dst, Ctx);
    if (fin)
        fin->Dump(Dst, Ctx);
    if (flike)
        flike->Dump(Dst, Ctx);
    if (fnull)
        fnull->Dump(Dst, Ctx);
    if (fis_type_of_cond)
        fis_type_of_cond->Dump(Dst, Ctx);
    Epilogue();
}

// ---- comparisons and quantified subqueries

bool Tcompare::ContainsSubquery()
{
    return (fexpr1 && fexpr1->ContainsSubquery()) || (fexpr2 && fexpr2->ContainsSubquery());
}

void Tcompare::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fexpr1)
        fexpr1->Dump(Dst, Ctx);
    if (fexpr_sp) {
        Ctx.gListStyle = 0;
        fexpr_sp->Dump_box(Dst, Ctx);
    }
    QString op;
    if (f__BOX) op = QStringLiteral("<>");
    if (f__GE) op = QStringLiteral(">=");
    if (f__LE) op = QStringLiteral("<=");
    if (f__NE) op = QStringLiteral("!=");
    if (f__NE2) op = QStringLiteral("^=");
    if (f__NE3) op = QStringLiteral("~=");
    if (!f_lit6.isEmpty()) op = f_lit6;
    if (!f_lit7.isEmpty()) op = f_lit7;
    if (!f_lit8.isEmpty()) op = f_lit8;
    Append(Dst, SurroundOperator(Dst, op));
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), op);
    if (fexpr2)
        fexpr2->Dump(Dst, Ctx);
    if (fexpr_list_w_dbl_parentheses) {
        AddOpenParentheses(Dst);
        AddOpenParentheses(Dst);
        fexpr_list_w_dbl_parentheses->Dump_box(Dst, Ctx);
        fexpr_list_w_dbl_parentheses->XMLElSetAttr(Dst, &Ctx, QStringLiteral("dbl_parentheses"), QStringLiteral("true"));
        AddCloseParentheses(Dst);
        AddCloseParentheses(Dst);
    }
    if (f__BOX) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("<>"));
    if (f__GE) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral(">="));
    if (f__LE) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("<="));
    if (f__NE) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("!="));
    if (f__NE2) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("^="));
    if (f__NE3) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("~="));
    HalsteadSQL(this, Dst, Ctx, hetOp, f_lit6);
    HalsteadSQL(this, Dst, Ctx, hetOp, f_lit7);
    HalsteadSQL(this, Dst, Ctx, hetOp, f_lit8);
    if (fsubq) {
        const int o = Ctx.gOrigin;
        Ctx.gOrigin = LastLen(Dst);
        fsubq->Dump(Dst, Ctx);
        Ctx.gOrigin = o;
    }
    Epilogue();
}

void Tsubq::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int o = Ctx.gOrigin;
    if (fallany)
        fallany->Dump(Dst, Ctx);
    if (fsubquery) {
        fsubquery->XMLInheritParentEl(Dst, &Ctx);
        fsubquery->Dump(Dst, Ctx);
    }
    Ctx.gOrigin = o;
    Epilogue();
}

void Tallany::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    QString w = QStringLiteral("ALL");
    if (f_RW_ANY)
        w = QStringLiteral("ANY");
    if (f_RW_SOME)
        w = QStringLiteral("SOME");
    Append(Dst, SurroundOperator(Dst, KW(w)));
    if (FXMLElement && FXMLElement->parent && Main(Dst, Ctx))
        XMLElSetAttr(Dst, &Ctx, FXMLElement->parent, QStringLiteral("group_type"), w);
    if (f_RW_ALL) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("ALL"));
    if (f_RW_ANY) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("ANY"));
    if (f_RW_SOME) HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("SOME"));
    Epilogue();
}

void Tsubquery::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    int L = 0;
    if (!f_lit0.isEmpty()) {
        const QString t = AddOpenParenthesis(Dst);
        Append(Dst, t);
        L = int(t.size());
        Ctx.gOrigin += L;
    }
    if (fquery_spec)
        fquery_spec->Dump_box(Dst, Ctx);
    if (!f_lit1.isEmpty())
        Append(Dst, AddCloseParenthesis(Dst));
    Ctx.gOrigin -= L;
    Epilogue();
}

// ---- EXISTS and the expression conditions it carries

void Texistence::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int o = Ctx.gOrigin;
    if (f_RW_EXISTS) {
        BlankAfterText(Dst);
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QStringLiteral("EXISTS"));
        Append(Dst, KW(QStringLiteral("EXISTS")));
        RegisterHalsteadEntity(hetOp, QStringLiteral("EXISTS"), HalsteadModel_1());
    } else {
        XMLInheritParentEl(Dst, &Ctx);
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fquery_expr) {
        Ctx.gOrigin = LastLen(Dst);
        fquery_expr->Dump_box(Dst, Ctx);
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (fsql_member_of)
        fsql_member_of->Dump(Dst, Ctx);
    if (fis_set_factor)
        fis_set_factor->Dump(Dst, Ctx);
    if (fis_floating_point_condition)
        fis_floating_point_condition->Dump(Dst, Ctx);
    Ctx.gOrigin = o;
    Epilogue();
}

// ---- BETWEEN, LIKE, IS NULL, IN

void Tbetween::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const QString bet = QStringLiteral("between_expression_type");
    if (fexpr1) {
        fexpr1->Dump(Dst, Ctx);
        fexpr1->XMLElSetAttr(Dst, &Ctx, bet, QStringLiteral("value"));
    }
    if (f_RW_NOT) {
        Append(Dst, u' ' + KW(QStringLiteral("NOT")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QStringLiteral("NOT_BETWEEN"));
    } else {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QStringLiteral("BETWEEN"));
    }
    if (f_RW_BETWEEN) {
        Append(Dst, u' ' + KW(QStringLiteral("BETWEEN")) + u' ');
        HalsteadSQL(this, Dst, Ctx, hetOp, f_RW_NOT ? QStringLiteral("NOT BETWEEN") : QStringLiteral("BETWEEN"));
    }
    if (fexpr2) {
        fexpr2->Dump(Dst, Ctx);
        fexpr2->XMLElSetAttr(Dst, &Ctx, bet, QStringLiteral("interval_from"));
    }
    if (f_RW_AND) {
        Append(Dst, u' ' + KW(QStringLiteral("AND")) + u' ');
        HalsteadSQL(this, Dst, Ctx, hetOp, QStringLiteral("AND"));
    }
    if (fexpr3) {
        fexpr3->Dump(Dst, Ctx);
        fexpr3->XMLElSetAttr(Dst, &Ctx, bet, QStringLiteral("interval_to"));
    }
    Epilogue();
}

void Tlike::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const QString side = QStringLiteral("cond_side");
    if (fexpr1) {
        fexpr1->Dump(Dst, Ctx);
        fexpr1->XMLElSetAttr(Dst, &Ctx, side, QStringLiteral("left"));
    }
    QString type;
    if (f_RW_NOT) {
        Append(Dst, u' ' + KW(QStringLiteral("NOT")));
        type = QStringLiteral("NOT ");
    }
    const std::pair<int32_t, const char16_t*> words[] = {
        {f_RW_LIKE, u"LIKE"}, {f_RW_LIKEC, u"LIKEC"}, {f_RW_LIKE2, u"LIKE2"}, {f_RW_LIKE4, u"LIKE4"}};
    for (const auto& w : words)
        if (w.first) {
            const QString k = QString::fromUtf16(w.second);
            Append(Dst, u' ' + KW(k) + u' ');
            type += k;
        }
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), type);
    HalsteadSQL(this, Dst, Ctx, hetOp, type);
    if (fexpr2) {
        fexpr2->Dump(Dst, Ctx);
        fexpr2->XMLElSetAttr(Dst, &Ctx, side, QStringLiteral("right"));
    }
    if (f_RW_ESCAPE)
        Append(Dst, u' ' + KW(QStringLiteral("ESCAPE")) + u' ');
    if (Present(f_escape_expression))
        f_escape_expression->Dump(Dst, Ctx);
    Epilogue();
}

void Tnull::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fexpr) {
        fexpr->Dump(Dst, Ctx);
        fexpr->XMLElSetAttr(Dst, &Ctx, QStringLiteral("cond_side"), QStringLiteral("left"));
    }
    QStringList written;
    const std::pair<int32_t, const char16_t*> words[] = {
        {f_RW_IS, u"IS"}, {f_RW_NOT, u"NOT"}, {f_RW_DANGLING, u"DANGLING"}, {f_RW_NULL, u"NULL"}};
    for (const auto& w : words)
        if (w.first) {
            const QString k = QString::fromUtf16(w.second);
            Append(Dst, u' ' + KW(k));
            written << k;
        }
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), written.join(u'_'));
    HalsteadSQL(this, Dst, Ctx, hetOp, written.join(u' '));
    Epilogue();
}

void Tin::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const QString side = QStringLiteral("cond_side");
    const QString op = f_RW_NOT ? u' ' + KW(QStringLiteral("NOT")) + u' ' + KW(QStringLiteral("IN")) + u' '
                                : u' ' + KW(QStringLiteral("IN")) + u' ';
    QString opName = UpperUnits(op.trimmed());
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QString(opName).replace(u' ', u'_'));
    auto left = [&]() {
        if (fexpr) {
            fexpr->Dump(Dst, Ctx);
            fexpr->XMLElSetAttr(Dst, &Ctx, side, QStringLiteral("left"));
        }
    };
    auto leftList = [&]() {
        if (fexpr_sp) {
            Ctx.gListStyle = 0;
            fexpr_sp->Dump_box(Dst, Ctx);
            fexpr_sp->XMLElSetAttr(Dst, &Ctx, side, QStringLiteral("left"));
        }
    };
    auto queries = [&](bool withSubquery, bool withQuery) {
        const int o = Ctx.gOrigin;
        if ((withSubquery && fsubquery) || (withQuery && fquery_expr)) {
            Ctx.gOrigin = Ctx.gOrigin + int(Opt().IndentSize);
            NewLine(Dst, Sp(Ctx.gOrigin));
        } else {
            Ctx.gOrigin = LastLen(Dst) - 1;
        }
        if (withSubquery && fsubquery) {
            fsubquery->XMLDumpEl(Dst, &Ctx, nullptr);
            fsubquery->XMLElSetAttr(Dst, &Ctx, side, QStringLiteral("right"));
            fsubquery->Dump(Dst, Ctx);
        }
        if (withQuery && fquery_expr) {
            fquery_expr->XMLDumpEl(Dst, &Ctx, nullptr);
            fquery_expr->XMLElSetAttr(Dst, &Ctx, side, QStringLiteral("right"));
            fquery_expr->Dump_box(Dst, Ctx);
        }
        Ctx.gOrigin = o;
    };
    auto rightList = [&]() {
        if (fexpr_xs_p) {
            fexpr_xs_p->Dump(Dst, Ctx);
            // A list that shares this element has no element of its own to mark.
            if (fexpr_xs_p->XMLElement() != XMLElement())
                fexpr_xs_p->XMLElSetAttr(Dst, &Ctx, side, QStringLiteral("right"));
        }
    };
    switch (rule_No) {
    case 1: case 2: left(); Append(Dst, op); queries(true, true); break;
    case 3: case 4: left(); Append(Dst, op); rightList(); break;
    case 5: case 6: leftList(); Append(Dst, op); queries(true, false); break;
    case 7: case 8: leftList(); Append(Dst, op); rightList(); break;
    case 9: case 10: leftList(); Append(Dst, op); queries(false, true); break;
    default: break;
    }
    HalsteadSQL(this, Dst, Ctx, hetOp, opName);
    Epilogue();
}

// ---- IS NAN / IS INFINITE, IS A SET, MEMBER OF

void Tis_floating_point_condition::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    DumpIsTest(this, fexpr, f_RW_IS, ffloating_point_condition, Dst, Ctx);
}

void Tfloating_point_condition::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    setXMLElementTagNameOverride(f_RW_NOT ? QStringLiteral("expression") : QStringLiteral("literal"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_NOT) {
        Append(Dst, KW(QStringLiteral("NOT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), QStringLiteral("NOT"));
        if (_xmlNode* lit = XMLElAddChild(Dst, &Ctx, QStringLiteral("literal")))
            SetXMLElement(lit);
    }
    if (f_RW_NAN) {
        Append(Dst, KW(QStringLiteral("NAN")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("NAN"));
    }
    if (f_RW_INFINITE) {
        Append(Dst, KW(QStringLiteral("INFINITE")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("INFINITE"));
    }
    Epilogue();
}

void Tis_set_factor::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    DumpIsTest(this, fexpr, f_RW_IS, fset_factor, Dst, Ctx);
}

void Tsql_member_of::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (frelational2) {
        Append(Dst, QStringLiteral(" "));
        frelational2->Dump(Dst, Ctx);
        Append(Dst, QStringLiteral(" "));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fcompound_name)
        fcompound_name->Dump(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

} // namespace tw
