// The CASE statement and the CASE expression, with their header, WHEN
// branches and ELSE parts, and the cursor states kept across the branches.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace stmtdump;

namespace {

const char* const kCaseWithoutElse = "{664B9DF3-49C9-42CB-A68C-15BCA6319081}";
const char* const kCaseEndLabelMissing = "{7B467ECA-E660-4F0D-82AD-4C1C3476321B}";

int LastLineLength(const rtl::StringList& Dst)
{
    return Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
}

void DumpWithOrigin(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!ANode)
        return;
    const int origin = Ctx.gOrigin;
    Ctx.gOrigin = LastLineLength(Dst) - 1;
    ANode->Dump(Dst, Ctx);
    Ctx.gOrigin = origin;
}

} // namespace

// --- cursor states at entry and protected cursors per branch

void Tcase_statement::RegisterInitCursorState(const QString& ACursorName, TCursorState AState)
{
    const QString name = UpperCaseInvariant(ACursorName);
    if (FInitCursorsStates->SearchName(name, true))
        return;  // the first state recorded wins
    TNameElement* e = FInitCursorsStates->AddNameElement(name, dtCursor, {}, false, QString());
    e->_ref_count = static_cast<int>(AState);
}

TCursorState Tcase_statement::GetInitCursorState(const QString& ACursorName) const
{
    TNameElement* e = FInitCursorsStates->SearchName(UpperCaseInvariant(ACursorName), true);
    return e ? static_cast<TCursorState>(e->_ref_count) : TCursorState::Undefined;
}

void Tcase_statement::SetCursorProtected(const QString& ACursorName, bool AValue)
{
    if (fvariant_s)
        fvariant_s->SetCursorProtected(ACursorName, AValue);
    if (felse_opt)
        felse_opt->SetCursorProtected(ACursorName, AValue);
}

void Tvariant_s::SetCursorProtected(const QString& ACursorName, bool AValue)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        if (auto* v = node_cast<Tvariant>(n))
            v->SetCursorProtected(ACursorName, AValue);
}

// The statement lists hand names over upper-cased, so exact keys match them.
void Tvariant::SetCursorProtected(const QString& ACursorName, bool AValue)
{
    if (!FProtectedCursors)
        FProtectedCursors = std::make_unique<QHash<QString, bool>>();
    FProtectedCursors->insert(UpperCaseInvariant(ACursorName), AValue);
}

bool Tvariant::GetCursorProtected(const QString& ACursorName) const
{
    return FProtectedCursors && FProtectedCursors->value(UpperCaseInvariant(ACursorName), false);
}

bool Tvariant::HasCursorProtection(const QString& ACursorName) const
{
    return FProtectedCursors && FProtectedCursors->contains(UpperCaseInvariant(ACursorName));
}

// --- element names

QString Tcase_expr::XMLGetElementTagName() const { return QStringLiteral("case_expression"); }
QString Tcase_hdr::XMLGetElementTagName() const { return QStringLiteral("case_selector"); }
QString Tvariant_s::XMLGetElementTagName() const { return QStringLiteral("case_conditions"); }
QString Tvariant2_s::XMLGetElementTagName() const { return QStringLiteral("case_conditions"); }
QString Tvariant::XMLGetElementTagName() const { return QStringLiteral("case_when"); }
QString Tvariant2::XMLGetElementTagName() const { return QStringLiteral("case_when"); }
QString Tcase_else_opt::XMLGetElementTagName() const { return QStringLiteral("case_else"); }

// --- Tcase_hdr

void Tcase_hdr::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    const QString t = IndentText(Ctx, 1, IndentStep());
    if (isStatement)
        NewLine(Dst, t);
    else if (Dst.count() == 0 || Dst[Dst.count() - 1].isEmpty())
        Append(Dst, t);
    if (f_RW_CASE) {
        if (IsMainDump(&Dst, &Ctx) && FParent) {
            FParent->f_Dst_Pos = CurrentOutputPosition(Dst);
            XmlRememberPosition(FParent, Dst, Ctx, true);
        }
        Append(Dst, KW("CASE") + QStringLiteral(" "));
    }
    if (fexpression) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        fexpression->Dump(Dst, Ctx);
    }
    Epilogue();
}

// --- Tcase_statement

void Tcase_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    DumpOpt(fcase_hdr, Dst, Ctx);
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
        const QString selector = fcase_hdr ? ExpressionText(fcase_hdr->fexpression) : QString();
        fc->CASE_A1(GetStatementLabel(2), selector, CodeLineMark(f_Dst_Pos, selector.left(12)));
        SC_SetFlowchartPseudocode();
    }
    if (fvariant_s) {
        fvariant_s->Dump(Dst, Ctx);
        if (IsMainDump(&Dst, &Ctx))
            if (TCodeObj* obj = St().ProcDeclStack.GetTopCodeObj())
                obj->F_AuxCount2 += fvariant_s->ItemCount();
    }
    const TTokenPosition p1 = CurrentOutputPosition(Dst);
    const TOptionRec& o = CurrentOptions();
    if (felse_opt) {
        if (felse_opt->fstatements && felse_opt->fstatements->ItemCount() == 1 && o.CASEstmt_RunStmt_SameLine)
            felse_opt->fstatements->FDumpChildSimpleStmtInline = true;
        felse_opt->Dump(Dst, Ctx);
    }
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
        fc->CASE_A5();
    if (felse_opt && felse_opt->FEmpty)
        Finding(this, Dst, &Ctx, kCaseWithoutElse, p1, GetLastLineTrimmed(Dst));
    if (f_RW_END) {
        Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
        NewLine(Dst, IndentSpaces(Ctx.gIdent));
        const TTokenPosition p2 = CurrentOutputPosition(Dst);
        Append(Dst, KW("END"));
        if (f_RW_CASE)
            Append(Dst, QStringLiteral(" ") + KW("CASE"));
        if (fid_opt) {
            if (fid_opt->FEmpty) {
                XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
                if (o.ACO_CR_CASE_END_label && !_label.isEmpty())
                    InsertEndLabel(fid_opt, _label);
            }
            if (!fid_opt->FEmpty)
                AppendSpaceToLastLine(Dst);
            else if (!_label.isEmpty())
                Finding(this, Dst, &Ctx, kCaseEndLabelMissing, p2, GetLastLineTrimmed(Dst));
            fid_opt->Dump(Dst, Ctx);
        }
        Append(Dst, f_lit0);
    }
    if (NeedBlankLineFor(5, Ctx))
        AddEmptyLineIfNeeded(Dst);
    Epilogue();
}

// --- Tvariant_s

void Tvariant_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump(Dst, Ctx);
    Epilogue();
}

// --- Tvariant

void Tvariant::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    const TOptionRec& o = CurrentOptions();
    AddStartKeywordAtOffset(IndentSpaces(Ctx.gIdent), QStringLiteral("WHEN"), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (o.FLOW_DoMake)
        if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
            const QString text = ExpressionText(fcond);
            fc->CASE_A3(text, CodeLineMark(f_Dst_Pos, text.left(12)));
        }
    DumpWithOrigin(fcond, Dst, Ctx);
    if (f_RW_THEN) {
        if (o.THEN_SameLine)
            Append(Dst, QStringLiteral(" ") + KW("THEN"));
        else
            NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("THEN"));
    }
    Ctx.gIdent += IndentStep();
    if (fstatements) {
        if (fstatements->ItemCount() == 1 && o.CASEstmt_RunStmt_SameLine)
            fstatements->FDumpChildSimpleStmtInline = true;
        fstatements->Dump(Dst, Ctx);
        XmlAttr(fstatements, Dst, Ctx, QStringLiteral("then_statements"), QStringLiteral("yes"));
    }
    Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
        fc->CASE_A4();
    Epilogue();
}

// --- Tcase_expr

void Tcase_expr::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    // Laid out from the origin column; the statement around keeps its indentation.
    const int entryIdent = Ctx.gIdent;
    if (Ctx.gOrigin > 0)
        Ctx.gIdent = 0;
    if (!IsEstimating() && !Ctx.gFirstItem && !GetLastLineTrimmed(Dst).isEmpty() && Ctx.gOrigin > 0)
        NewLine(Dst, IndentSpaces(Ctx.gOrigin));
    DumpOpt(fcase_hdr, Dst, Ctx);
    DumpOpt(fvariant2_s, Dst, Ctx);
    DumpOpt(fcase_else_opt, Dst, Ctx);
    const int o = Ctx.gIdent < Ctx.gOrigin ? Ctx.gOrigin - Ctx.gIdent : -IndentStep();
    if (f_RW_END)
        NewLine(Dst, IndentSpaces(qMax(0, Ctx.gIdent + o)) + KW("END"));
    Ctx.gIdent = entryIdent;
    Epilogue();
}

// --- Tvariant2_s

void Tvariant2_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    const int origin = Ctx.gOrigin;
    const int ident = Ctx.gIdent;
    Ctx.gIdent = origin + ident;
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump(Dst, Ctx);
    Ctx.gOrigin = origin;
    Ctx.gIdent = ident;
    Epilogue();
}

// --- Tvariant2

namespace {

// A result breaks to its own line unless the option keeps it after THEN or ELSE
// and it fits before the right margin.
bool ResultBreaks(const rtl::StringList& Dst, const TContextRec& Ctx, Texpression* AResult, bool ACheckLineBreaks)
{
    const TOptionRec& o = CurrentOptions();
    if (!o.CASEexpr_RESULT_SameLine)
        return true;
    TContextRec copy = Ctx;
    if (Dst.count() > 0 && o.RightMargin < LastLineLength(Dst) + AResult->GetEstLen(copy))
        return true;
    return ACheckLineBreaks && TrimText(AResult->AsString()).contains(QStringLiteral("\r\n"));
}

} // namespace

void Tvariant2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    const TOptionRec& o = CurrentOptions();
    if (f_RW_WHEN) {
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("WHEN") + QStringLiteral(" "));
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    DumpWithOrigin(fcond, Dst, Ctx);
    if (f_RW_THEN) {
        if (o.THEN_SameLine)
            Append(Dst, QStringLiteral(" ") + KW("THEN") + QStringLiteral(" "));
        else
            NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("THEN") + QStringLiteral(" "));
    }
    Ctx.gIdent += IndentStep();
    if (fexpression2) {
        if (ResultBreaks(Dst, Ctx, fexpression2, true))
            NewLine(Dst, IndentSpaces(Ctx.gIdent));
        fexpression2->Dump(Dst, Ctx);
        XmlAttr(fexpression2, Dst, Ctx, QStringLiteral("then_expr"), QStringLiteral("yes"));
    }
    Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
    Epilogue();
}

// --- Tcase_else_opt

void Tcase_else_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (!FEmpty) {
        if (f_RW_ELSE) {
            NewLine(Dst, IndentSpaces(Ctx.gIdent + Ctx.gOrigin) + KW("ELSE") + QStringLiteral(" "));
            XMLDumpEl(Dst, &Ctx, nullptr);
        }
        if (fexpression) {
            if (ResultBreaks(Dst, Ctx, fexpression, false))
                NewLine(Dst, IndentSpaces(Ctx.gIdent + Ctx.gOrigin + IndentStep()));
            const int ident = Ctx.gIdent;
            Ctx.gIdent = Ctx.gOrigin + Ctx.gIdent + IndentStep();
            fexpression->Dump(Dst, Ctx);
            Ctx.gIdent = ident;
        }
    }
    Epilogue();
}

} // namespace tw
