// Expressions, relations, factors, primaries and the special function forms.
#include "plsql/dump/UnitsDumpSupport.h"
#include "plsql/dump/GroupingParenthesis.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include <QUuid>

namespace tw {

using namespace units;

namespace {
bool halsteadModel1() { return CurrentOptions().M_Halstead_Count_Model == 0; }

// The kind attribute grows by one suffix per level written into the element.
void addKind(TSTNode* n, rtl::StringList& Dst, TContextRec& Ctx, const QString& suffix)
{
    n->XMLElSetAttr(Dst, &Ctx, QStringLiteral("kind"), n->XMLElGetAttr(QStringLiteral("kind")) + suffix);
}
// Operators count in the main output, or in any output under the first counting model.
bool halsteadCond(rtl::StringList& Dst, TContextRec& Ctx)
{
    return (TSTNode::HalsteadModel_1() && &Dst == Ctx.gDst) || TSTNode::CanDoAnalysis(&Dst, &Ctx);
}
void hop(TSTNode* n, rtl::StringList& Dst, TContextRec& Ctx, const QString& text)
{
    if (halsteadCond(Dst, Ctx))
        n->RegisterHalsteadEntity(TSTNode::hetPLSQLOperator, text, TSTNode::HalsteadModel_1());
}

void setOp(TSTNode* n, rtl::StringList& Dst, TContextRec& Ctx, const QString& op)
{
    n->XMLElSetAttr(Dst, &Ctx, QStringLiteral("operation"), op);
}

// Remembers the two layout columns and puts them back on leaving.
struct KeepOrigin {
    TContextRec& c;
    int origin, ident;
    explicit KeepOrigin(TContextRec& ctx) : c(ctx), origin(ctx.gOrigin), ident(ctx.gIdent) {}
    ~KeepOrigin()
    {
        c.gOrigin = origin;
        c.gIdent = ident;
    }
};
} // namespace

// ---------------------------------------------------------------- expression level

void Texpression::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (node_cast<Tparenthesized_primary>(FParent))
        XMLInheritParentEl(Dst, &Ctx);
    else
        XMLDumpEl(Dst, &Ctx, nullptr);
    TParseTreeState& st = TreeState();
    if (CanDoAnalysis(&Dst, &Ctx)) {
        st.ComplexityPrimaryCount = 0;
        st.ComplexityParenCount = 0;
    }
    if (flogical && Dst.count() > 0)
        flogical->LeftMargin = LastLen(Dst);
    D(fexpression, Dst, Ctx);
    D(flogical, Dst, Ctx);
    const TTokenPosition aPos = CurrentOutputPosition(Dst);
    if (frelation) {
        // A BETWEEN keeps an element of its own, so that rules find it by name.
        if (!fexpression && !frelation->f_RW_BETWEEN)
            frelation->XMLInheritParentEl(Dst, &Ctx);
        frelation->Dump(Dst, Ctx);
    }
    if (CanDoAnalysis(&Dst, &Ctx) && st.ComplexityPrimaryCount - st.ComplexityParenCount > 3) {
        static const QUuid kComplex(QStringLiteral("{3A46C628-1A17-4826-BCE9-71033A2F04AD}"));
        const QString t = TextBetweenPositions(Dst, aPos, CurrentOutputPosition(Dst));
        if (RegisterHardcodedRuleViolation(Dst, &Ctx, kComplex, aPos, t))
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("complex_not_parenthesized"), QStringLiteral("yes"));
    }
    Epilogue();
}

int Texpression::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached == -1) {
        int len = 0;
        Estimate([&] {
            rtl::StringList scratch;
            TContextRec c = Ctx;
            c.gOrigin = 0;
            c.gIdent = 0;
            Dump(scratch, c);
            for (int i = 0; i < scratch.count(); ++i)
                len += static_cast<int>(scratch[i].length()) + 1;
        });
        FEstLenCached = len;
    }
    return FEstLenCached;
}

QString Texpression::AsString()
{
    rtl::StringList scratch;
    TContextRec c;
    const bool m1 = halsteadModel1();
    if (!m1)
        EstimationSection(essEnter);
    struct Exit {
        bool m1;
        ~Exit()
        {
            if (!m1)
                TSTNode::EstimationSection(essExit);
        }
    } exit{m1};
    Dump(scratch, c);
    QString r;
    for (int i = 0; i < scratch.count(); ++i)
        r += scratch[i].trimmed() + u' ';
    return r;
}

void Tlogical::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_IS) {
        App(Dst, SurroundOperator(Dst, KW(QStringLiteral("IS"))));
        setOp(this, Dst, Ctx, QStringLiteral("IS"));
        hop(this, Dst, Ctx, QStringLiteral("IS"));
    }
    if (f_RW_AND)
        setOp(this, Dst, Ctx, QStringLiteral("AND"));
    if (f_RW_OR)
        setOp(this, Dst, Ctx, QStringLiteral("OR"));
    if ((f_RW_AND || f_RW_OR) && CurrentOptions().M_Model_bool_operators && halsteadCond(Dst, Ctx)) {
        ++TreeState().BoolOperatorCount;
        hop(this, Dst, Ctx, f_RW_AND ? QStringLiteral("AND") : QStringLiteral("OR"));
    }
    if (f_RW_AND || f_RW_OR) {
        const QString word = KW(f_RW_AND ? QStringLiteral("AND") : QStringLiteral("OR"));
        const bool room = Margin() - LastLen(Dst) > 14;
        bool stacked = false;
        switch (static_cast<int>(CurrentOptions().AndOrStyle)) {
        case 1: stacked = true; break;
        case 2: stacked = Ctx.gAssignOpLineOverflow; break;
        case 3: stacked = f_RW_OR ? true : !room; break;
        default: stacked = !room; break;  // unknown styles write the operator as style 0 does
        }
        if (stacked) {
            const QString op = TrimLeftText(SurroundOperator(Dst, word));
            NewLine(Dst, IndentSpaces(LeftMargin) + op);
        } else
            App(Dst, SurroundOperator(Dst, word));
    }
    Epilogue();
}

void Tsimple_expression::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (fterm && XMLParentElementNodeName() == XMLGetElementTagName())
        XMLInheritParentEl(Dst, &Ctx);
    else
        XMLDumpEl(Dst, &Ctx, nullptr);
    addKind(this, Dst, Ctx, QStringLiteral("-simp"));
    if (fterm) {
        fterm->XMLInheritParentEl(Dst, &Ctx);
        fterm->Dump(Dst, Ctx);
    } else if (funary) {
        funary->Dump(Dst, Ctx);
        if (fsimple_expression) {
            fsimple_expression->XMLInheritParentEl(Dst, &Ctx);
            fsimple_expression->Dump(Dst, Ctx);
        }
    } else if (fadding) {
        D(fsimple_expression, Dst, Ctx);
        if (fadding->f__CONCAT) {
            AssignAncestorConcatWrapStyle(Dst);
            fadding->fconcat_wrap_style = fconcat_wrap_style;
            if (fconcat_wrap_style == wsWrapped && Dst.count() > 0 && fsimple_expression2) {
                const int ops = CurrentOptions().OperSpaceBetween ? 4 : 2;
                if (LastLen(Dst) + ops + fsimple_expression2->GetLeftSideLength(Ctx) > Margin())
                    fadding->fconcat_wrap_style = wsStacked;
            }
        }
        fadding->Dump(Dst, Ctx);
        D(fsimple_expression2, Dst, Ctx);
    } else
        D(fsimple_expression, Dst, Ctx);
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fvalue_s) {
        fvalue_s->Simple = true;
        fvalue_s->Dump(Dst, Ctx);
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tsimple_expression::AssignAncestorConcatWrapStyle(rtl::StringList& Dst)
{
    fconcat_wrap_style = wsWrapped;
    if (auto* p = node_cast<Tsimple_expression>(FParent)) {
        fconcat_wrap_style = p->fconcat_wrap_style;
        return;
    }
    if (IsEstimating())
        return;
    EstimationSection(essEnter);
    fconcat_wrap_style = CurrentOptions().ConcatStyle;
    if (fconcat_wrap_style == wsStackedOnLineOverflow) {
        const int ops = CurrentOptions().OperSpaceBetween ? 4 : 2;
        const bool overflow = Dst.count() > 0 && fsimple_expression2
                              && Margin() < LastLen(Dst) + ops + static_cast<int>(fsimple_expression2->AsString().length());
        fconcat_wrap_style = overflow ? wsStacked : wsWrapped;
    } else if (fconcat_wrap_style != wsStacked)
        fconcat_wrap_style = wsWrapped;
    EstimationSection(essExit);
}

QString Tsimple_expression::AsString()
{
    if (FAsStringCached.isEmpty()) {
        rtl::StringList scratch;
        TContextRec c;
        const bool m1 = halsteadModel1();
        if (!m1)
            EstimationSection(essEnter);
        Dump(scratch, c);
        if (!m1)
            EstimationSection(essExit);
        for (int i = 0; i < scratch.count(); ++i)
            FAsStringCached += u' ' + scratch[i].trimmed();
    }
    return FAsStringCached;
}

int Tsimple_expression::GetEstLen()
{
    if (FEstLenCached == -1)
        FEstLenCached = static_cast<int>(AsString().length());
    return FEstLenCached;
}

int Tsimple_expression::GetLeftSideLength(TContextRec&)
{
    if (fsimple_expression && fsimple_expression2)
        return fsimple_expression->GetEstLen();
    return GetEstLen();
}

void Tadding::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!f_lit0.isEmpty()) {
        App(Dst, SurroundOperator(Dst, f_lit0));
        setOp(this, Dst, Ctx, QStringLiteral("-"));
    }
    if (!f_lit1.isEmpty()) {
        App(Dst, SurroundOperator(Dst, f_lit1));
        setOp(this, Dst, Ctx, QStringLiteral("&"));
    }
    if (f__CONCAT) {
        setOp(this, Dst, Ctx, QStringLiteral("||"));
        TParseTreeState& st = TreeState();
        if (CanDoAnalysis(&Dst, &Ctx) && st.ComplexityPrimaryCount > 0)
            --st.ComplexityPrimaryCount;
        if (&Dst == Ctx.gDst)
        {
            AddOperatorWithWrap(Dst, Ctx, QStringLiteral("||"), fconcat_wrap_style == wsStacked,
                                CurrentOptions().ConcatOperatorAlignment, 0);
            hop(this, Dst, Ctx, QStringLiteral("||"));
        } else
            App(Dst, SurroundOperator(Dst, QStringLiteral("||")));
    }
    if (fadding2) {
        AppendSpaceToLastLine(Dst);
        fadding2->Dump(Dst, Ctx);
        AppendSpaceToLastLine(Dst);
    }
    if (!f_lit3.isEmpty()) {
        App(Dst, SurroundOperator(Dst, f_lit3));
        setOp(this, Dst, Ctx, QStringLiteral("+"));
    }
    hop(this, Dst, Ctx, f_lit0);
    hop(this, Dst, Ctx, f_lit1);
    hop(this, Dst, Ctx, f_lit3);
    Epilogue();
}

void Tadding2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    QString words;
    for (auto [kw, w] : {std::pair{f_RW_MULTISET, "MULTISET"}, {f_RW_EXCEPT, "EXCEPT"}, {f_RW_INTERSECT, "INTERSECT"},
                         {f_RW_UNION, "UNION"}, {f_RW_ALL, "ALL"}, {f_RW_DISTINCT, "DISTINCT"}})
        if (kw)
            words += QString::fromLatin1(w) + u' ';
    setOp(this, Dst, Ctx, words.trimmed());
    if (f_RW_MULTISET)
        App(Dst, KW(QStringLiteral("MULTISET")));
    if (f_RW_EXCEPT)
        App(Dst, u' ' + KW(QStringLiteral("EXCEPT")) + u' ');
    if (f_RW_INTERSECT)
        App(Dst, u' ' + KW(QStringLiteral("INTERSECT")) + u' ');
    if (f_RW_UNION)
        App(Dst, u' ' + KW(QStringLiteral("UNION")) + u' ');
    if (f_RW_ALL)
        App(Dst, KW(QStringLiteral("ALL")));
    if (f_RW_DISTINCT)
        App(Dst, KW(QStringLiteral("DISTINCT")));
    Epilogue();
}

void Tunary::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString s = SurroundOperator(Dst, f_lit0.isEmpty() ? f_lit1 : f_lit0);
    if (!s.isEmpty()) {
        App(Dst, s);
        setOp(this, Dst, Ctx, QStringLiteral("UNARY") + s.trimmed());
    }
    hop(this, Dst, Ctx, f_lit0);
    hop(this, Dst, Ctx, f_lit1);
    Epilogue();
}

void Tterm::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_INTERVAL)
        setXMLElementTagNameOverride(QStringLiteral("interval"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    addKind(this, Dst, Ctx, QStringLiteral("-term"));
    if (fterm) {
        fterm->Dump(Dst, Ctx);
        D(fmultiplying, Dst, Ctx);
        D(fsimple_expression, Dst, Ctx);
    }
    if (f_RW_INTERVAL) {
        addKind(this, Dst, Ctx, QStringLiteral("-interval"));
        App(Dst, KW(QStringLiteral("INTERVAL")) + u' ');
    }
    D(ffactor, Dst, Ctx);
    if (finterval_tail) {
        App(Dst, QStringLiteral(" "));
        finterval_tail->Dump(Dst, Ctx);
    }
    if (fdatetime_expression) {
        App(Dst, QStringLiteral(" "));
        fdatetime_expression->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

void Tmultiplying::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!f_lit0.isEmpty()) {
        App(Dst, SurroundOperator(Dst, f_lit0));
        setOp(this, Dst, Ctx, f_lit0.trimmed());
    }
    if (!f_lit1.isEmpty()) {
        App(Dst, SurroundOperator(Dst, f_lit1));
        setOp(this, Dst, Ctx, f_lit1.trimmed());
    }
    if (f_RW_MOD) {
        App(Dst, SurroundOperator(Dst, KW(QStringLiteral("MOD"))));
        setOp(this, Dst, Ctx, QStringLiteral("MOD"));
    }
    hop(this, Dst, Ctx, f_lit0);
    hop(this, Dst, Ctx, f_lit1);
    if (f_RW_MOD)
        hop(this, Dst, Ctx, QStringLiteral("MOD"));
    Epilogue();
}

// ---------------------------------------------------------------- relations

void Trelation::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_BETWEEN)
        setXMLElementTagNameOverride(QStringLiteral("between"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    addKind(this, Dst, Ctx, QStringLiteral("-rel"));
    if (f_RW_BETWEEN) {
        D(fsimple_expression1, Dst, Ctx);
        if (f_RW_NOT)
            setOp(this, Dst, Ctx, QStringLiteral("NOT"));
        const QString t = (f_RW_NOT ? KW(QStringLiteral("NOT")) + u' ' : QString()) + KW(QStringLiteral("BETWEEN"));
        AppendSpaceToLastLine(Dst);
        XMLElRememberPosition(Dst, &Ctx, true);
        App(Dst, t + u' ');
        D(fsimple_expression2, Dst, Ctx);
        AppendSpaceToLastLine(Dst);
        App(Dst, KW(QStringLiteral("AND")) + u' ');
        D(fsimple_expression3, Dst, Ctx);
    } else if (!fsimple_expression2) {
        D(fsimple_expression1, Dst, Ctx);
        D(fmembership, Dst, Ctx);
        D(fparenthesized_primary, Dst, Ctx);
        D(frange, Dst, Ctx);
        D(fname, Dst, Ctx);
        AddOpenParenthesesOpt(f_lit0, Dst);
        if (fvalue_s) {
            fvalue_s->Simple = false;
            fvalue_s->Indent = LastLen(Dst);
            fvalue_s->Dump(Dst, Ctx);
        }
        if (fquery_expr) {
            KeepOrigin keep(Ctx);
            Ctx.gOrigin = LastLen(Dst);
            fquery_expr->Dump_box(Dst, Ctx);
        }
        AddCloseParenthesesOpt(f_lit1, Dst);
    } else {
        D(fsimple_expression1, Dst, Ctx);
        if (frelational) {
            AppendSpaceToLastLine(Dst);
            frelational->Dump(Dst, Ctx);
            AppendSpaceToLastLine(Dst);
        }
        if (f_relational_like) {
            AppendSpaceToLastLine(Dst);
            f_relational_like->Dump(Dst, Ctx);
            AppendSpaceToLastLine(Dst);
        }
        D(fsimple_expression2, Dst, Ctx);
        if (f_RW_ESCAPE) {
            AppendSpaceToLastLine(Dst);
            App(Dst, KW(QStringLiteral("ESCAPE")) + u' ');
        }
        D(f_escape_expression, Dst, Ctx);
    }
    Epilogue();
}

void Tescape_expression::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("character"), f_char_lit);
    AddOpenParenthesesOpt(f_lit0, Dst);
    App(Dst, f_char_lit);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tmembership::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    // Written in capitals whatever the keyword case.
    const QString t = f_RW_NOT && f_RW_IN ? QStringLiteral("NOT IN")
                      : f_RW_NOT          ? QStringLiteral("NOT")
                      : f_RW_IN           ? QStringLiteral("IN")
                                          : QString();
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), t);
    if (f_RW_IN)
        hop(this, Dst, Ctx, t);
    AppendSpaceToLastLine(Dst);
    App(Dst, t + u' ');
    Epilogue();
}

void Trelational::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    QString op = f__BOX ? QStringLiteral("<>")
                 : f__GE ? QStringLiteral(">=")
                 : f__LE ? QStringLiteral("<=")
                 : f__NE ? QStringLiteral("!=")
                 : f__NE2 ? QStringLiteral("^=")
                 : f__NE3 ? QStringLiteral("~=")
                          : QString();
    if (op.isEmpty())
        op = !f_lit6.isEmpty() ? f_lit6 : !f_lit7.isEmpty() ? f_lit7 : f_lit8;
    if (!op.isEmpty()) {
        const QString s = SurroundOperator(Dst, op);
        App(Dst, s);
        setOp(this, Dst, Ctx, s.trimmed());
    }
    D(frelational2, Dst, Ctx);
    if (f_RW_NOT)
        App(Dst, SurroundOperator(Dst, KW(QStringLiteral("NOT"))));
    if (f_RW_LIKE)
        App(Dst, SurroundOperator(Dst, KW(QStringLiteral("LIKE"))));
    const std::pair<int32_t, const char*> tokenOps[] = {{f__BOX, "<>"}, {f__GE, ">="}, {f__LE, "<="},
                                                        {f__NE, "!="}, {f__NE2, "^="}, {f__NE3, "~="}};
    for (const auto& [tok, text] : tokenOps)
        if (tok)
            hop(this, Dst, Ctx, QString::fromLatin1(text));
    hop(this, Dst, Ctx, f_lit6);
    hop(this, Dst, Ctx, f_lit7);
    hop(this, Dst, Ctx, f_lit8);
    if (f_RW_LIKE)
        hop(this, Dst, Ctx, f_RW_NOT ? QStringLiteral("NOT LIKE") : QStringLiteral("LIKE"));
    Epilogue();
}

void Trelational_like::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    setOp(this, Dst, Ctx, f_RW_NOT ? QStringLiteral("NOT_LIKE") : QStringLiteral("LIKE"));
    if (f_RW_NOT)
        App(Dst, SurroundOperator(Dst, KW(QStringLiteral("NOT"))));
    if (f_RW_LIKE) {
        App(Dst, SurroundOperator(Dst, KW(QStringLiteral("LIKE"))));
        hop(this, Dst, Ctx, f_RW_NOT ? QStringLiteral("NOT LIKE") : QStringLiteral("LIKE"));
    }
    Epilogue();
}

void Trelational2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    QString words;
    for (auto [kw, w] : {std::pair{f_RW_NOT, "NOT"}, {f_RW_SUBMULTISET, "SUBMULTISET"}, {f_RW_MEMBER, "MEMBER"},
                         {f_RW_OF, "OF"}})
        if (kw)
            words += QString::fromLatin1(w) + u' ';
    setOp(this, Dst, Ctx, words.trimmed().replace(u' ', u'_'));
    if (f_RW_NOT)
        App(Dst, KW(QStringLiteral("NOT")) + u' ');
    if (f_RW_SUBMULTISET)
        App(Dst, KW(QStringLiteral("SUBMULTISET")) + u' ');
    if (f_RW_MEMBER)
        App(Dst, KW(QStringLiteral("MEMBER")) + u' ');
    if (f_RW_OF)
        App(Dst, KW(QStringLiteral("OF")));
    Epilogue();
}

void Tfactor::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    addKind(this, Dst, Ctx, QStringLiteral("-fact"));
    if (fquery_expr) {
        KeepOrigin keep(Ctx);
        Ctx.gOrigin = LastLen(Dst);
        fquery_expr->Dump_box(Dst, Ctx);
        Epilogue();
        return;
    }
    if (f_RW_NOT) {
        AppendSpaceToLastLine(Dst);
        XMLElRememberPosition(Dst, &Ctx, true);
        App(Dst, KW(QStringLiteral("NOT")) + u' ');
        setOp(this, Dst, Ctx, QStringLiteral("NOT"));
        hop(this, Dst, Ctx, QStringLiteral("NOT"));
    }
    if (fprimary1) {
        if (!f__EXPON)
            fprimary1->XMLInheritParentEl(Dst, &Ctx);
        fprimary1->Dump(Dst, Ctx);
    }
    if (fplsql_is_type_of_cond)
        fplsql_is_type_of_cond->Dump_box(Dst, Ctx);
    if (fcase_expr) {
        KeepOrigin keep(Ctx);
        Ctx.gOrigin = 0;
        fcase_expr->Dump(Dst, Ctx);
    }
    if (f__EXPON) {
        App(Dst, SurroundOperator(Dst, QStringLiteral("**")));
        hop(this, Dst, Ctx, QStringLiteral("**"));
        D(fprimary2, Dst, Ctx);
    }
    Epilogue();
}

void Tprimary::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (CanDoAnalysis(&Dst, &Ctx))
        ++TreeState().ComplexityPrimaryCount;
    if (f_RW_NEW)
        setXMLElementTagNameOverride(QStringLiteral("new"));
    else if (f_RW_OVER)
        setXMLElementTagNameOverride(QStringLiteral("over"));
    else if (fcursor_attribute)
        setXMLElementTagNameOverride(QStringLiteral("cursor_attr"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    addKind(this, Dst, Ctx, QStringLiteral("-prim"));
    D(fliteral, Dst, Ctx);
    if (fname) {
        if (f_RW_NEW)
            App(Dst, u' ' + KW(QStringLiteral("NEW")) + u' ');
        fname->Dump(Dst, Ctx);
        if (f_string) {
            App(Dst, QStringLiteral(" "));
            f_string->Dump(Dst, Ctx);
        }
    }
    D(fparenthesized_primary, Dst, Ctx);
    if (f_RW_SQL) {
        App(Dst, TrimLastLineForSpace(Dst) + KW(QStringLiteral("SQL")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("implicit"), QStringLiteral("yes"));
    }
    D(fcursor_attribute, Dst, Ctx);
    D(fset_factor, Dst, Ctx);
    // Operands.
    if (fname && !fname->FEmpty && !fcursor_attribute && halsteadCond(Dst, Ctx)
        && (fname->foperator_symbol || fname->fselected_comp || fname->fsimple_name))
        RegisterHalsteadEntity(hetPLSQLOperand, Upper(fname->AsString(Ctx)), HalsteadModel_1());
    if (fliteral && !fliteral->FEmpty && halsteadCond(Dst, Ctx)) {
        QString v;
        if (!fliteral->f_numeric_lit.isEmpty())
            v = Upper(fliteral->f_numeric_lit);
        if (fliteral->f_RW_NULL)
            v = QStringLiteral("NULL");
        if (fliteral->fused_char)
            v = fliteral->fused_char->f_char_lit;
        RegisterHalsteadEntity(hetPLSQLOperand, v, HalsteadModel_1());
    }
    if (fcursor_attribute && (HalsteadModel_1() || CanDoAnalysis(&Dst, &Ctx))) {
        const QString base = fname ? Upper(fname->AsString(Ctx)) : f_RW_SQL ? QStringLiteral("SQL") : QString();
        RegisterHalsteadEntity(hetPLSQLOperand, base + fcursor_attribute->DumpAux(), true);
    }
    D(fplsql_funcs, Dst, Ctx);
    D(faggr_sfunc, Dst, Ctx);
    if (f_RW_OVER)
        App(Dst, u' ' + KW(QStringLiteral("OVER")));
    AddOpenParenthesesOpt(f_lit0, Dst);
    D(fanalytic_clause_opt, Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    if (f__OUTJOIN) {
        App(Dst, KW(QStringLiteral("(+)")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("outer_join"), QStringLiteral("yes"));
    }
    Epilogue();
}

void Tparenthesized_primary::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (CanDoAnalysis(&Dst, &Ctx))
        ++TreeState().ComplexityParenCount;
    XMLDumpEl(Dst, &Ctx, nullptr);
    addKind(this, Dst, Ctx, QStringLiteral("-parprim"));
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("parenthesized"), QStringLiteral("yes"));
    if (!f_lit0.isEmpty())
        AddGroupingOpenParenthesis(Dst);
    D(fexpression, Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tplsql_funcs::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fplsql_funcs) {
        fplsql_funcs->XMLInheritParentEl(Dst, &Ctx);
        fplsql_funcs->Dump(Dst, Ctx);
    }
    App(Dst, f_lit0);
    D(fcast_func, Dst, Ctx);
    D(fname, Dst, Ctx);
    D(fxml_function, Dst, Ctx);
    DB(fpl_treat_func, Dst, Ctx);
    D(fpl_trim_func, Dst, Ctx);
    D(fcollect_func, Dst, Ctx);
    D(fCHR_etc_func, Dst, Ctx);
    Epilogue();
}

void Tpl_trim_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString f = f_RW_TRIM ? QStringLiteral("TRIM") : f_RW_EXTRACT ? QStringLiteral("EXTRACT") : QString();
    if (!f.isEmpty()) {
        if (CanDoAnalysis(&Dst, &Ctx))
            CheckAndRegisterBuiltinReference(f, f_Dst_Pos);
        App(Dst, KW(f));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f);
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    for (auto [kw, w] : {std::pair{f_RW_LEADING, "LEADING"}, {f_RW_TRAILING, "TRAILING"}, {f_RW_BOTH, "BOTH"}})
        if (kw) {
            App(Dst, KW(QString::fromLatin1(w)) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QString::fromLatin1(w));
        }
    if (finterval_term) {
        finterval_term->Dump(Dst, Ctx);
        App(Dst, QStringLiteral(" "));
    }
    if (fextract_aux_term) {
        fextract_aux_term->Dump(Dst, Ctx);
        App(Dst, QStringLiteral(" "));
    }
    if (fexpression1) {
        fexpression1->Dump(Dst, Ctx);
        if (f_RW_FROM)
            App(Dst, QStringLiteral(" "));
    }
    if (f_RW_FROM)
        App(Dst, KW(QStringLiteral("FROM")) + u' ');
    D(fexpression2, Dst, Ctx);
    DB(fexpr_s, Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tset_factor::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    QString t;
    if (f_RW_NOT)
        t += KW(QStringLiteral("NOT")) + u' ';
    if (f_RW_A)
        t += KW(QStringLiteral("A")) + u' ';
    if (f_RW_SET)
        t += KW(QStringLiteral("SET"));
    if (f_RW_EMPTY)
        t += KW(QStringLiteral("EMPTY"));
    App(Dst, t);
    setOp(this, Dst, Ctx, XMLElGetAttr(QStringLiteral("operation")) + u'_' + QString(t).replace(u' ', u'_'));
    Epilogue();
}

} // namespace tw
