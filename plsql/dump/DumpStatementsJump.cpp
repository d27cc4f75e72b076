// EXIT, RETURN and GOTO.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RegistrationsInstrumentation.h"

namespace tw {

using namespace stmtdump;

namespace {

const char* const kExitFromFor = "{D4DA25E4-CC16-4322-BFA3-FA155B086061}";
const char* const kExitFromWhile = "{18E70270-E7F4-41B6-B907-E4C2C420F18E}";
const char* const kMoreThanOneExit = "{797B2D44-0854-4A79-8834-E19FAAC9B067}";
const char* const kExitWithoutLabel = "{3B12C95F-3C60-46E0-9558-8405E255FA08}";
const char* const kReturnInFor = "{1637B6FE-9A0C-4566-8393-DE48E8EED13A}";
const char* const kReturnInWhile = "{7E2BD5EC-3A5C-440E-A151-9A1BE7A161A1}";
const char* const kReturnInProcedure = "{AAB42A68-669C-454C-A1B7-7DDA97F8468A}";
const char* const kGotoUsed = "{8EB497C9-0538-4B7F-8F9E-CAC66B7E43E1}";
const char* const kGotoInLoop = "{A2C8F4C0-B047-4543-A473-0AFA3C3344C2}";
const char* const kBackwardGoto = "{31B79364-89A1-4A39-B1BE-5FFE26897BE4}";

constexpr TLoopTypes kLoops = LoopTypeBit(Base_loop) | LoopTypeBit(FOR_loop) | LoopTypeBit(WHILE_loop);

} // namespace

// --- Texit_statement

void Texit_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const TTokenPosition pos = CurrentOutputPosition(Dst);
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        _pos = pos;
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (CurrentOptions().FLOW_DoMake) {
        TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx);
        const QString label = fsimple_name ? fsimple_name->f__IDENTIFIER : QString();
        const QString cond = fcondition ? ExpressionText(fcondition->fexpression) : QString();
        if (!St().FOCStack.Empty()) {
            if (f_RW_WHEN && fc) {
                fc->EXIT_cond(label, cond, CodeLineMark(pos, cond.left(12)));
                SC_SetFlowchartPseudocode();
            } else if (!f_RW_WHEN && fc) {
                fc->EXIT_simple(label);
            }
        } else if (fc) {
            fc->AddCode(QStringLiteral("EXIT;"), QString(), true, 0, CodeLineMark(pos, QStringLiteral("EXIT;")));
        }
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_EXIT)
        Append(Dst, KW("EXIT"));
    TParseTreeState& st = St();
    TFOCInfo* loop = st.FOCStack.GetAncestorLoop(kLoops);
    if (loop) {
        // Counted in the main dump only: width estimates dump the EXIT too.
        if (main)
            ++loop->_return_count;
        const QString trimmed = GetLastLineTrimmed(Dst);
        switch (loop->_loop_type) {
        case Base_loop:
            XmlAttr(this, Dst, Ctx, QStringLiteral("scope"), QStringLiteral("BASIC LOOP"));
            break;
        case FOR_loop:
            XmlAttr(this, Dst, Ctx, QStringLiteral("scope"), QStringLiteral("FOR"));
            Stat(this, Dst, Ctx, kClusterFlowOfControl, 1, pos, QStringLiteral("For/While EXIT"), trimmed);
            Finding(this, Dst, &Ctx, kExitFromFor, pos, trimmed);
            break;
        case WHILE_loop:
            XmlAttr(this, Dst, Ctx, QStringLiteral("scope"), QStringLiteral("WHILE"));
            Stat(this, Dst, Ctx, kClusterFlowOfControl, 2, pos, QStringLiteral("For/While EXIT"), trimmed);
            Finding(this, Dst, &Ctx, kExitFromWhile, pos, trimmed);
            break;
        default:
            break;
        }
        XmlAttr(this, Dst, Ctx, QStringLiteral("scope_return_index"), loop->_return_count);
        if (loop->_return_count > 1)
            Finding(this, Dst, &Ctx, kMoreThanOneExit, pos, trimmed);
        auto* loopStmt = static_cast<Tloop_statement*>(loop->_loop_ptr);
        if (loopStmt && !fsimple_name && loopStmt->_labeled && !loopStmt->_label.isEmpty()
            && CurrentOptions().ACO_CR_EXIT_labeled_loop) {
            fsimple_name = NewSimpleName(Txt(loopStmt->_label + kNoFormatMarker));
            if (fsimple_name) {
                fsimple_name->FAdopted = true;
                AddChildNode(fsimple_name);
            }
        }
        if (loopStmt && loopStmt->_labeled && !fsimple_name) {
            XmlAttr(this, Dst, Ctx, QStringLiteral("loop_labeled"), QStringLiteral("yes"));
            XmlAttr(this, Dst, Ctx, QStringLiteral("loop_label"), loopStmt->_label);
            Finding(this, Dst, &Ctx, kExitWithoutLabel, pos, trimmed);
        }
    }
    if (fsimple_name) {
        Append(Dst, QStringLiteral(" "));
        fsimple_name->Dump(Dst, Ctx);
    }
    if (f_RW_WHEN) {
        Append(Dst, QStringLiteral(" ") + KW("WHEN") + QStringLiteral(" "));
        if (main)
            ++st.ExitWhenCount;
        XmlAttr(this, Dst, Ctx, QStringLiteral("when_condition"), QStringLiteral("yes"));
    }
    st.BoolOperatorCount = 0;
    DumpOpt(fcondition, Dst, Ctx);
    if (main)
        if (TCodeObj* obj = st.ProcDeclStack.GetTopCodeObj())
            obj->F_AuxCount2 += st.BoolOperatorCount;
    Append(Dst, f_lit0);
    Epilogue();
}

// --- Treturn_statement

void Treturn_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool main = CanDoAnalysis(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
        const QString code = QStringLiteral("RETURN ") + ExpressionText(fexpression) + u';';
        fc->AddCode(code, GetStatementLabel(2), true, 0, CodeLineMark(f_Dst_Pos, code.left(10)));
        SC_SetFlowchartPseudocode();
        fc->GOTO_A1(QString(), QStringLiteral("EXIT_LABEL"));
    }
    if (St().InstrumentedCodeMode && main) {
        TCodeObj* obj = St().ProcDeclStack.GetTopCodeObj();
        TInstrCodeSubprogramData* trace = nullptr;
        if (obj && TryGetInstrCodeSubprogramData(trace) && trace->FTraceExitPoints) {
            const bool function = obj->F_obj_type == QStringLiteral("FUNCTION");
            QString text = obj->F_obj_type + u' ' + obj->F_obj_name + QStringLiteral(": exit by RETURN");
            if (function)
                text += QStringLiteral(". Result = ");
            AddInstrTraceCall(Dst, Ctx, QStringLiteral("print"), text, function ? ExpressionText(fexpression) : QString(),
                              QString(), true);
            // The RETURN takes the indented line that closes the trace.
            if (!LastLineIsBlank(Dst))
                NewLine(Dst, IndentText(Ctx, 4, 0));
            f_Dst_Pos = CurrentOutputPosition(Dst);
        }
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (main)
        SC_RegisterCodeStart(f_Dst_Pos);
    if (f_RW_RETURN)
        Append(Dst, KW("RETURN"));
    TParseTreeState& st = St();
    if (main) {
        if (TRuntimeGlobals* g = RuntimeGlobals()) {
            ++g->ReturnCount;
            g->ReturnPos = f_Dst_Pos;
        }
    }
    if (TFOCInfo* loop = st.FOCStack.GetAncestorLoop(kLoops)) {
        const QString trimmed = GetLastLineTrimmed(Dst);
        switch (loop->_loop_type) {
        case FOR_loop:
            XmlAttr(this, Dst, Ctx, QStringLiteral("scope"), QStringLiteral("FOR"));
            Stat(this, Dst, Ctx, kClusterFlowOfControl, 3, f_Dst_Pos, QStringLiteral("For/While RETURN"), trimmed);
            Finding(this, Dst, &Ctx, kReturnInFor, f_Dst_Pos, trimmed);
            break;
        case WHILE_loop:
            XmlAttr(this, Dst, Ctx, QStringLiteral("scope"), QStringLiteral("WHILE"));
            Stat(this, Dst, Ctx, kClusterFlowOfControl, 4, f_Dst_Pos, QStringLiteral("For/While RETURN"), trimmed);
            Finding(this, Dst, &Ctx, kReturnInWhile, f_Dst_Pos, trimmed);
            break;
        case Base_loop:
            XmlAttr(this, Dst, Ctx, QStringLiteral("scope"), QStringLiteral("sub"));
            break;
        default:
            break;
        }
    }
    if (TCodeObj* obj = st.ProcDeclStack.GetTopCodeObj()) {
        if (main)
            CountReturn(obj, st.ExceptHandlerLevel == 0);
        if (obj->F_obj_type == QStringLiteral("PROCEDURE"))
            Finding(this, Dst, &Ctx, kReturnInProcedure, f_Dst_Pos, GetLastLineTrimmed(Dst));
        XmlAttr(this, Dst, Ctx, QStringLiteral("object_type"), obj->F_obj_type);
    }
    if (Ctx.BODY_level > 0)
        Stat(this, Dst, Ctx, kClusterProc, 1, f_Dst_Pos, QStringLiteral("RETURN statement"), GetLastLineTrimmed(Dst));
    if (f_RW_REF) {
        Append(Dst, QStringLiteral(" ") + KW("REF") + QStringLiteral(" "));
        XmlAttr(this, Dst, Ctx, QStringLiteral("ref"), QStringLiteral("yes"));
    }
    if (fexpression) {
        Append(Dst, QStringLiteral(" "));
        Ctx.gOrigin = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
        fexpression->Dump(Dst, Ctx);
    }
    // A cursor returned is handed out: it is not left open.
    if (st.AnalysisEnabled && &Dst == Ctx.gDst && main && fexpression) {
        if (auto* list = AncestorOf<Tstatements>(this)) {
            const QString t = ExpressionText(fexpression);
            if (list->IsIdentifierCursor(t, false) || list->IsParameterSysRefCursor(t))
                list->RegisterCursorState(this, t, TCursorStatement::Return, Dst, f_Dst_Pos, true, false);
        }
    }
    Append(Dst, f_lit0);
    Epilogue();
}

// --- Tgoto_statement

void Tgoto_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    if (TFlowchartCollection* fc = Flowchart(this, Dst, &Ctx)) {
        fc->GOTO_A1(GetStatementLabel(2), fsimple_name ? UpperCaseInvariant(fsimple_name->f__IDENTIFIER) : QString());
        SC_SetFlowchartPseudocode();
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    const TTokenPosition pos = CurrentOutputPosition(Dst);
    if (f_RW_GOTO)
        Append(Dst, KW("GOTO") + QStringLiteral(" "));
    DumpOpt(fsimple_name, Dst, Ctx);
    Append(Dst, f_lit0);
    const QString trimmed = GetLastLineTrimmed(Dst);
    Stat(this, Dst, Ctx, kClusterFlowOfControl, 6, pos, QStringLiteral("GOTO"), trimmed);
    Finding(this, Dst, &Ctx, kGotoUsed, pos, trimmed);
    if (RuleEnabled(this, kGotoInLoop) && St().FOCStack.GetAncestorLoop(kLoops))
        Finding(this, Dst, &Ctx, kGotoInLoop, pos, trimmed);
    // Labels are entered as they are dumped: one found already lies before the GOTO.
    if (RuleEnabled(this, kBackwardGoto) && fsimple_name && LabelDeclaredBefore(this, fsimple_name->f__IDENTIFIER))
        Finding(this, Dst, &Ctx, kBackwardGoto, pos, trimmed);
    Epilogue();
}

} // namespace tw
