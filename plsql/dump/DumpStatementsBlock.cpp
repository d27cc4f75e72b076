// Blocks, block bodies, handled statement lists and END labels.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include <algorithm>

namespace tw {

using namespace stmtdump;

namespace {

const char* const kEndLabelMissingBlock = "{2AFACE01-BF8A-474A-A2F1-56A7DCD433B6}";
const char* const kEndLabelMismatchBlock = "{14EBC260-2916-4A79-86F6-755E477FDE82}";
const char* const kOpenedCursorNotClosed = "{ACA0B23D-29FD-4EFF-AFB3-C78DE7E6B4BC}";
const char* const kCursorMayBeOpen = "{558CF6C0-8F32-45A0-A1A9-9F7AA1D4095E}";
const char* const kAnonymousBlockNoHandlers = "{B9D84671-CAC3-48E7-A819-0F5EA9C842EA}";
const char* const kProgramUnitNoHandlers = "{8F2DC0E9-5850-41BB-993D-C8DA1EE209DF}";

QString DesignatorText(const Tdesignator* ADesignator)
{
    if (!ADesignator)
        return {};
    return ADesignator->fcompound_name ? ADesignator->fcompound_name->RawText() : ADesignator->f_char_string;
}

} // namespace

namespace stmtdump {

QString EndLabelText(const Tid_opt* ALabel)
{
    if (!ALabel || ALabel->FEmpty || !ALabel->fdesignator)
        return {};
    if (ALabel->fdesignator->fcompound_name)
        return ALabel->fdesignator->fcompound_name->RawText();
    return ALabel->fdesignator->f_char_string;
}

// The label after END becomes ALabel followed by the no-format marker; the
// designator it held before is freed.
void InsertEndLabel(Tid_opt* AIdOpt, const QString& ALabel)
{
    Tsimple_name* name = NewSimpleName(Txt(ALabel + kNoFormatMarker));
    Tcompound_name* compound = AppendCompoundNamePart(nullptr, name);
    Tdesignator* designator = NewDesignator(Txt(), compound);
    if (!designator) {
        delete compound;
        return;
    }
    if (Tdesignator* old = AIdOpt->fdesignator) {
        AIdOpt->FChildNodes.Remove(old);
        delete old;
    }
    AIdOpt->fdesignator = designator;
    designator->FAdopted = true;
    AIdOpt->AddChildNode(designator);
    AIdOpt->FEmpty = false;
}

} // namespace stmtdump

// --- Tblock_statement

void Tblock_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    const int levels = Ctx.BODY_level > 0 ? 2 : 1;
    Ctx.BLOCK_level += levels;
    TParseTreeState& st = St();
    TBaseStackElement* remembered = st.NameStack.Top();
    ++st.NameStack._block_level;
    auto* blockElement = new TBaseStackElement;
    blockElement->Data = this;
    st.BlockNodeStack.Push(blockElement);

    if (fblock_decl) {
        fblock_decl->Dump(Dst, Ctx);
        if (!fblock_decl->FEmpty)
            AssignPosition(fblock_decl, Dst, &Ctx);
    }
    Ctx.gOrigin = 0;
    if (fblock_body) {
        fblock_body->_linked_decl_part = fblock_decl ? fblock_decl->fdecl_part : nullptr;
        fblock_body->Dump(Dst, Ctx);
        if (!fblock_decl || fblock_decl->FEmpty)
            AssignPosition(fblock_body, Dst, &Ctx);
    }
    NewLine(Dst, IndentText(Ctx, 2, IndentStep()));
    if (IsMainDump(&Dst, &Ctx)) {
        FEndTokenPos = CurrentOutputPosition(Dst);
        SC_RegisterCodeEnd(FEndTokenPos);
    }
    const TTokenPosition endPos = CurrentOutputPosition(Dst);
    if (f_RW_END)
        Append(Dst, KW("END"));

    if (fid_opt) {
        const TTokenPosition labelPos = CurrentOutputPosition(Dst);
        const TOptionRec& o = CurrentOptions();
        if (fid_opt->FEmpty && o.ACO_CR_END_Labeled_Block && !_label.isEmpty()) {
            XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
            InsertEndLabel(fid_opt, _label);
        } else if (o.ACO_CR_END_Label_Block_dismatch && fid_opt->fdesignator && _labeled) {
            if (!IsOneOfItsLabels(this, EndLabelText(fid_opt)))
                InsertEndLabel(fid_opt, _label);
        }
        if (!fid_opt->FEmpty) {
            AppendSpaceToLastLine(Dst);
            fid_opt->Dump(Dst, Ctx);
        }
        if (fid_opt->FEmpty && _labeled) {
            XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
            Finding(this, Dst, &Ctx, kEndLabelMissingBlock, endPos, GetLastLineTrimmed(Dst));
        }
        if (!fid_opt->FEmpty) {
            const QString text = RemoveNoFormatMarker(EndLabelText(fid_opt));
            if ((_labeled && UpperCaseInvariant(_label) != UpperCaseInvariant(text) && !IsOneOfItsLabels(this, text))
                || !_labeled) {
                XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_mismatch"), QStringLiteral("yes"));
                Finding(this, Dst, &Ctx, kEndLabelMismatchBlock, labelPos, text);
            }
        }
    } else if (_labeled) {
        XmlAttr(this, Dst, Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
        Finding(this, Dst, &Ctx, kEndLabelMissingBlock, endPos, GetLastLineTrimmed(Dst));
    }

    if (fblock_body)
        fblock_body->DoCodeReviewChecks(Dst, Ctx);
    Append(Dst, f_lit0);
    if (NeedBlankLineFor(7, Ctx))
        AddEmptyLineIfNeeded(Dst);

    ReportLocals(this, Dst, Ctx, LocalNameTable.get());
    st.NameStack.DropElements(remembered);
    --st.NameStack._block_level;
    Ctx.BLOCK_level -= levels;
    delete st.BlockNodeStack.Pop();
    Epilogue();
}

// --- Tblock_decl

void Tblock_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (!FEmpty) {
        const int ident = Ctx.gIdent;
        NewLine(Dst, IndentText(Ctx, 4, 0));
        if (IsMainDump(&Dst, &Ctx))
            SC_RegisterCodeStart(CurrentOutputPosition(Dst));
        if (f_RW_DECLARE)
            Append(Dst, KW("DECLARE"));
        XmlInherit(this, Dst, Ctx);
        DumpOpt(fdecl_part, Dst, Ctx);
        Ctx.gIdent = ident;
    }
    Epilogue();
}

// --- Tblock_body

void Tblock_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    NewLine(Dst, IndentText(Ctx, 1, IndentStep()));
    if (IsMainDump(&Dst, &Ctx))
        FEndTokenPos = CurrentOutputPosition(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (IsMainDump(&Dst, &Ctx))
        SC_RegisterCodeEnd(FEndTokenPos);
    if (f_RW_BEGIN)
        Append(Dst, KW("BEGIN"));
    TRuntimeGlobals* globals = RuntimeGlobals();
    if (globals)
        ++globals->BlockBodyLevel;
    TInstrCodeSubprogramData* trace = nullptr;
    if (_proc_flag && St().InstrumentedCodeMode && CanDoAnalysis(&Dst, &Ctx) && TryGetInstrCodeSubprogramData(trace)) {
        const QString name = trace->FTraceEntry ? GetWrappingObjectName() : QString();
        if (!name.isEmpty())
            AddInstrTraceCall(Dst, Ctx, QStringLiteral("procedure_begin"), name, QString(), QString(), true);
        // The input parameters of a subprogram body, on entry.
        if (trace->FTraceInputParameters && node_cast<Tsubprog_body>(FParent))
            if (Tparam_s* params = GetParametersObject())
                params->DumpDebug(Dst, Ctx);
    }
    _proc_flag = false;
    DumpOpt(fhandled_stmt_s, Dst, Ctx);
    if (globals)
        --globals->BlockBodyLevel;
    Epilogue();
}

int Tblock_body::GetReturnCount() const
{
    if (!fhandled_stmt_s)
        return 0;
    int n = fhandled_stmt_s->fstatements ? fhandled_stmt_s->fstatements->_return_count : 0;
    if (Texcept_handler_part_opt* ex = fhandled_stmt_s->fexcept_handler_part_opt)
        if (ex->fexcept_handler_part)
            n += ex->fexcept_handler_part->_return_count;
    return n;
}

void Tblock_body::DoCodeReviewChecks(rtl::StringList& ADst, TContextRec& ACtx)
{
    if (!fhandled_stmt_s)
        return;
    CheckNotClosedCursors(ADst, ACtx);
    CheckExceptionSection(ADst, ACtx);
}

void Tblock_body::CheckExceptionSection(rtl::StringList& ADst, TContextRec& ACtx)
{
    Texcept_handler_part_opt* ex = fhandled_stmt_s ? fhandled_stmt_s->fexcept_handler_part_opt : nullptr;
    if (ex && !ex->FEmpty)
        return;
    QString name;
    if (auto* sb = node_cast<Tsubprog_body>(FParent)) {
        if (Tsubprog_spec* spec = sb->fsubprog_spec)
            name = spec->fcompound_name ? spec->fcompound_name->RawText() : DesignatorText(spec->fdesignator);
    }
    const TTokenPosition pos = CurrentOutputPosition(ADst);
    if (name.isEmpty())
        Finding(this, ADst, &ACtx, kAnonymousBlockNoHandlers, pos, QStringLiteral("ANONYMOUS BLOCK"));
    else
        Finding(this, ADst, &ACtx, kProgramUnitNoHandlers, pos, name);
}

void Tblock_body::CheckFunctionReturns(rtl::StringList& ADst, TContextRec& ACtx, TCodeObj* ABSE)
{
    FunctionReturnChecks(this, ADst, ACtx, ABSE);
}

void Tblock_body::CheckNotClosedCursors(rtl::StringList& ADst, TContextRec& ACtx)
{
    Tstatements* list = fhandled_stmt_s ? fhandled_stmt_s->fstatements : nullptr;
    if (!list)
        return;
    auto* subprog = node_cast<Tsubprog_body>(FParent);
    for (TBaseStackElement* e = list->FLocalCursorsStates->Top(); e; e = e->Next) {
        auto* entry = static_cast<TNameElement*>(e);
        const auto state = static_cast<TCursorState>(entry->_ref_count);
        const bool handedOut = entry->_decl_type == dtParameter;
        if (list->IsIdentifierCursor(entry->_name, true) && !handedOut) {
            if (state == TCursorState::Opened)
                Finding(this, ADst, &ACtx, kOpenedCursorNotClosed, entry->_token_pos, entry->_name);
            else if (state == TCursorState::Unknown)
                Finding(this, ADst, &ACtx, kCursorMayBeOpen, entry->_token_pos, entry->_name);
        }
        // A cursor parameter that the caller keeps must be closed as well.
        if (subprog) {
            Tparam* p = list->GetCursorParameter(entry->_name);
            if (p && !(p->fmode && p->fmode->f_RW_OUT)) {
                if (state == TCursorState::Opened)
                    Finding(this, ADst, &ACtx, kOpenedCursorNotClosed, entry->_token_pos, entry->_name);
                else if (state == TCursorState::Unknown)
                    Finding(this, ADst, &ACtx, kCursorMayBeOpen, entry->_token_pos, entry->_name);
            }
        }
    }
}

// --- Thandled_stmt_s

void Thandled_stmt_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    const bool flow = CurrentOptions().FLOW_DoMake;
    if (flow) {
        if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
            fc->BLOCK_A1(GetStatementLabel(4));
        SC_SetFlowchartPseudocode();
    }
    XmlInherit(this, Dst, Ctx);
    DumpOpt(fstatements, Dst, Ctx);
    bool handlers = false;
    if (flow) {
        handlers = fexcept_handler_part_opt && !fexcept_handler_part_opt->FEmpty;
        if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
            fc->BLOCK_A2(handlers);
    }
    TInstrCodeSubprogramData* trace = nullptr;
    if (_GenerateDegugCode1 && St().InstrumentedCodeMode && CanDoAnalysis(&Dst, &Ctx)
        && TryGetInstrCodeSubprogramData(trace) && trace->FTraceExitPoints)
        AddInstrTraceCall(Dst, Ctx, QStringLiteral("procedure_end"),
                          FParentObjectType + u' ' + FParentObjectName + QStringLiteral(": normal exit point"),
                          QString(), QString(), true);
    DumpOpt(fexcept_handler_part_opt, Dst, Ctx);
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx))
        fc->BLOCK_A3(handlers);
    Epilogue();
}

// --- Texcept_handler_part_opt

void Texcept_handler_part_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (!FEmpty && fexcept_handler_part) {
        XmlInherit(this, Dst, Ctx);
        fexcept_handler_part->Dump(Dst, Ctx);
    }
    Epilogue();
}

// --- Tid_opt

void Tid_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (!FEmpty) {
        St().InEndLabel = true;
        if (fdesignator && fdesignator->fcompound_name && !GetAutofixed())
            XMLDumpEl(Dst, &Ctx, nullptr);
        DumpOpt(fdesignator, Dst, Ctx);
        St().InEndLabel = false;
    }
    Epilogue();
}

} // namespace tw
