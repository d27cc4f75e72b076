// Subprogram bodies and procedure calls. A body brackets everything the walk
// keeps per subprogram: levels, name scope, the subprogram-declaration stack,
// Halstead lists, the flowchart and the end-of-subprogram checks.
#include "plsql/dump/DumpObjectTypesSupport.h"
#include "plsql/dump/DumpSubprogramsSupport.h"
#include "plsql/dump/StatementsSupport.h"
#include "plsql/dump/UnitsDumpSupport.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Halstead.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include <QUuid>

namespace tw {

using namespace subprogdump;

namespace {

const QUuid kRuleEndLabelMissing(QStringLiteral("{47042C16-B5A8-483E-A22C-9926544BC99A}"));
const QUuid kRuleDynamicSQL(QStringLiteral("{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}"));

QString KW(const char* AKeyword)
{
    return ApplyKeywordCase(QString::fromLatin1(AKeyword));
}

void Append(rtl::StringList& Dst, const QString& AText)
{
    AppendToLastLine(Dst, AText, false);
}

void NewLine(rtl::StringList& Dst, const QString& AText)
{
    AppendToLastLine(Dst, AText, true);
}

Tparam_s* specParams(Tsubprog_spec* ASpec)
{
    Tformal_part_opt* f = ASpec ? ASpec->fformal_part_opt : nullptr;
    if (!f || f->FEmpty || !f->fformal_part || !f->fformal_part->fparam_s)
        return nullptr;
    return f->fformal_part->fparam_s->ItemCount() > 0 ? f->fformal_part->fparam_s : nullptr;
}

// Writes IS or AS after the heading: on its last line, or on a line of its own.
TCodeObj* writeIsAs(TSTNode* ANode, int AIs, int AAs, rtl::StringList& Dst, TContextRec& Ctx, bool ARegister)
{
    TCodeObj* link = nullptr;
    if (CurrentOptions().IS_SameLine)
        AppendSpaceToLastLine(Dst);
    else
        NewLine(Dst, IndentText(Ctx, 4, 0));
    if (ARegister)
        link = ANode->SC_RegisterCode(CurrentOutputPosition(Dst));
    if (AIs)
        Append(Dst, KW("IS"));
    if (AAs)
        Append(Dst, KW("AS"));
    return link;
}

} // namespace

// ---------------------------------------------------------------- Tsubprog_body

QString Tsubprog_body::GetAncestorName()
{
    QString path;
    auto prepend = [&path](const QString& AName) { path = path.isEmpty() ? AName : AName + u'.' + path; };
    for (TSTNode* n = FParent; n; n = n->FParent) {
        if (auto* b = node_cast<Tsubprog_body>(n)) {
            if (b->fsubprog_spec)
                prepend(b->fsubprog_spec->GetSimpleName());
        } else if (node_cast<Tblock_statement>(n) && n->FParent && node_cast<Tcomp_unit>(n->FParent->FParent)) {
            prepend(QStringLiteral("ANONYMOUS BLOCK"));
        }
    }
    return path;
}

void Tsubprog_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    XMLDumpEl(Dst, &Ctx, nullptr);
    TParseTreeState& st = TreeState();
    const TOptionRec& o = CurrentOptions();
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main) {
        // The tables describe this walk's declarations; a second walk of the
        // tree must not find its own names twice.
        LocalNameTable->Clear();
        LocalLabels->Clear();
    }
    ++Ctx.BODY_level;
    if (TRuntimeGlobals* g = RuntimeGlobals())
        g->BlockBodyLevel = 0;
    ++st.NameStack._block_level;
    const int firstLine = Dst.count() > 0 ? Dst.count() : 1;

    QString kind, name, simple;
    TCodeObj* code = nullptr;
    TBaseStackElement* mark = st.NameStack.Top();
    Tparam_s* params = specParams(fsubprog_spec);
    bool pushed = false;
    // The stack and the name scope are left as found also when the walk stops early.
    struct Restore {
        TParseTreeState& st;
        TBaseStackElement*& mark;
        bool& pushed;
        bool done = false;
        ~Restore()
        {
            if (done)
                return;
            if (pushed)
                delete st.ProcDeclStack.Pop();
            st.NameStack.DropElements(mark);
            --st.NameStack._block_level;
        }
    } restore{st, mark, pushed};

    if (fsubprog_spec) {
        if (main)
            SC_RegisterCodeStart(f_Dst_Pos);
        fsubprog_spec->Dump(Dst, Ctx);
        fsubprog_spec->GetStrInfo1(kind, name);
        simple = fsubprog_spec->GetSimpleName();

        Tcompilation* root = RootStruct();
        TCCollectionStack* flow = main && o.FLOW_DoMake && root ? root->FFlowchartDotGenerator.get() : nullptr;
        if (flow) {
            const QString metaType = !st.GroupObjectName.isEmpty() ? st.GroupObjectType + u' ' + kind : kind;
            EnsureFlowchartInfo();
            flow->StartSubprogram(FlowchartInfo(), name, int(o.FLOW_DiagramStyle), firstLine, name, metaType,
                                  AnalysisDatabase());
        }

        code = RegisterSubprogramBounds(Dst, &Ctx, kind, name);
        if (code) {
            code->FNameTableAssoc = LocalNameTable.get();
            code->FLabelTableAssoc = LocalLabels.get();
            if (st.AnalysisEnabled && !st.InstrumentedCodeMode) {
                Tparam_s* traced = GetParametersObject();
                TInstrCodeTraceSubprograms::Instance().RegisterSubprogram(
                    kind, GetQualifiedPackageSubprogramName(code), traced ? traced->GetParametersSerialized() : QString(),
                    code);
            }
        }

        QString returnType;
        if (fsubprog_spec->f_RW_FUNCTION && fsubprog_spec->fcomponent_subtype_def)
            returnType = UpperCaseInvariant(fsubprog_spec->fcomponent_subtype_def->GetDataTypeString());
        TNameElement* own = st.NameStack.AddNameElement(UpperCaseInvariant(name), dtProcedure,
                                                        fsubprog_spec->f_NameIdentPos, st.NameStack._block_level > 1,
                                                        returnType);
        CopyNameToScope(own);
        mark = st.NameStack.Top();

        auto* element = new TBaseStackElement;
        element->Data = code;
        st.ProcDeclStack.Push(element);
        pushed = true;
        THalstead::ClearLists();

        if (params) {
            params->Copy2NameTable(LocalNameTable.get(), dtParameter);
            params->Copy2NameTable(&st.NameStack, dtParameter);
            if (!IsEstimating())
                TCRGenerator::ExportParamsToProcBoundsCluster(params, code);
        }
        if (CanDoAnalysis(&Dst, &Ctx) && code)
            if (TWalkStatistics* stats = WalkStatistics())
                stats->AssignOverloadIndex(code);
        if (st.AnalysisEnabled && main)
            if (TWalkStatistics* stats = WalkStatistics())
                stats->AddToTotal(wcModule, fsubprog_spec->f_RW_PROCEDURE ? 3 : 4, 1);
    }

    // The heading as written, for the statistics texts.
    const QString header = JoinTrimmed(Dst, firstLine - 1, Dst.count() - 1, QStringLiteral("\r\n"));

    if (f_RW_IS || f_RW_AS) {
        TCodeObj* link = writeIsAs(this, f_RW_IS, f_RW_AS, Dst, Ctx, main);
        if (main)
            FAsInPsLink = link;
    }
    if (fdecl_part)
        fdecl_part->Dump(Dst, Ctx);

    if (fblock_body) {
        fblock_body->_fsubprog_body = this;
        fblock_body->_proc_flag = true;
        st.ExitWhenCount = 0;
        if (st.InstrumentedCodeMode && fblock_body->fhandled_stmt_s) {
            fblock_body->fhandled_stmt_s->_GenerateDegugCode1 = true;
            fblock_body->fhandled_stmt_s->FParentObjectType = kind;
            fblock_body->fhandled_stmt_s->FParentObjectName = name;
        }
        if (NeedBlankLineFor(7, Ctx))
            AddLineAfterNonEmpty(Dst);
        fblock_body->_linked_decl_part = fdecl_part;
        fblock_body->Dump(Dst, Ctx);
        const int returns = fblock_body->GetReturnCount();
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("return_count"), returns);
        if (returns > 0)
            AddAnalysisStat(Dst, &Ctx, wcProc, 0, f_Dst_Pos, QStringLiteral("Max. RETURNs in Func/Proc"), header,
                            returns);
    }

    if (f_RW_END) {
        NewLine(Dst, IndentText(Ctx, 2, IndentStep()));
        if (main) {
            FEndTokenPos = CurrentOutputPosition(Dst);
            SC_RegisterCodeEnd(FEndTokenPos);
        }
        Append(Dst, KW("END"));
    }
    if (fblock_body)
        fblock_body->DoCodeReviewChecks(Dst, Ctx);

    if (main && o.FLOW_DoMake && FlowchartInfo())
        if (Tcompilation* root = RootStruct(); root && root->FFlowchartDotGenerator)
            root->FFlowchartDotGenerator->FinishSubprogram(FlowchartInfo(), int(o.DIAGRAM_Output), GetAncestorName(),
                                                           stmtdump::CodeLineMark(FEndTokenPos, KW("END")));

    if (fid_opt) {
        if (fid_opt->FEmpty)
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
        // The automatic fix changes the tree: a later dump finds the label in place.
        if (fid_opt->FEmpty && o.ACO_CR_Pkg_END_Label && !simple.isEmpty())
            stmtdump::InsertEndLabel(fid_opt, simple);
        if (!fid_opt->FEmpty) {
            Append(Dst, QStringLiteral(" "));
            fid_opt->Dump(Dst, Ctx);
        } else {
            RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleEndLabelMissing, FEndTokenPos, GetLastLineTrimmed(Dst));
        }
    }
    Append(Dst, f_lit0);
    if (code)
        THalstead::CountPrimitives(code, CurrentOutputPosition(Dst));

    if (pushed) {
        TBaseStackElement* popped = st.ProcDeclStack.Pop();
        pushed = false;
        std::unique_ptr<TBaseStackElement> owned(popped);
        if (popped && popped->Data && fblock_body)
            fblock_body->CheckFunctionReturns(Dst, Ctx, static_cast<TCodeObj*>(popped->Data));
    }
    if (params)
        params->CodeReview_CheckUnreferencedParams(&st.NameStack, mark, Dst, Ctx);
    ReportUnreferencedLocals(Dst, &Ctx, LocalNameTable.get());
    restore.done = true;
    st.NameStack.DropElements(mark);
    --st.NameStack._block_level;

    if (NeedBlankLineFor(7, Ctx) || NeedBlankLineFor(4, Ctx))
        AddEmptyLineIfNeeded(Dst);
    --Ctx.BODY_level;
    Epilogue();
}

void Tsubprog_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (fsubprog_spec) {
        SC_LinkPsStartLine(Dst.count());
        // The heading's text only: its findings and statistics belong to the main walk.
        DumpTextOnly(fsubprog_spec, Dst, Ctx);
    }
    if (f_RW_IS || f_RW_AS) {
        writeIsAs(this, f_RW_IS, f_RW_AS, Dst, Ctx, false);
        SC_LinkPsLine(FAsInPsLink, Dst.count() - 1);
    }
    if (fdecl_part)
        fdecl_part->SC_Dump(Dst, Ctx);
    if (fblock_body)
        fblock_body->SC_Dump(Dst, Ctx);
    if (f_RW_END) {
        NewLine(Dst, IndentText(Ctx, 2, IndentStep()) + KW("END"));
        SC_LinkPsEndLine(Dst.count() - 1);
    }
    if (fid_opt && !fid_opt->FEmpty && !fid_opt->GetAutofixed()) {
        Append(Dst, QStringLiteral(" "));
        DumpTextOnly(fid_opt, Dst, Ctx);
    }
    Append(Dst, f_lit0);
    AddEmptyLineIfNeeded(Dst);
    Ctx.gIdent = qMax(0, Ctx.gIdent - IndentStep());
}

// ---------------------------------------------------------------- Tprocedure_call

void Tprocedure_call::Prologue(TSemElement* Item)
{
    TNonTerminalNode::Prologue(Item);
    if (IsEstimating() || !fname)
        return;
    TFlowchartCollection* fc = objdump::RootFlowchart(this);
    if (!fc)
        return;
    const QString code = fname->AsString2() + u';';
    fc->AddCode(code, GetStatementLabel(2), false, 0, stmtdump::CodeLineMark(f_Dst_Pos, code.left(10)));
    SC_SetFlowchartPseudocode();
}

void Tprocedure_call::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(new TSemElement(QString::fromLatin1(ClassName())));
    // Only the written text gets trace lines; a measuring dump would count them.
    if (TreeState().InstrumentedCodeMode && main)
        GenerateInstrCode(Dst, Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fpl_treat_func) {
        // TREAT(x AS t).m();
        fpl_treat_func->Dump_box(Dst, Ctx);
        Append(Dst, f_lit1);
    }
    if (fname) {
        fname->Dump(Dst, Ctx);
        QString text;
        if (main && XMLElGetAttr(QStringLiteral("identifier")).isEmpty()) {
            text = TrimText(fname->AsString2());
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), text);
        }
        if (CanDoAnalysis(&Dst, &Ctx)) {
            if (text.isEmpty())
                text = TrimText(fname->AsString2());
            const QString upper = UpperCaseInvariant(text);
            if (upper.startsWith(QLatin1String("DBMS_SQL.PARSE")) || upper.startsWith(QLatin1String("SYS.DBMS_SQL.PARSE")))
                RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleDynamicSQL, f_Dst_Pos, text);
        }
    }
    Append(Dst, f_lit0);
    Epilogue();
}

void Tprocedure_call::GenerateInstrCode(rtl::StringList& Dst, TContextRec& Ctx)
{
    TInstrCodeSubprogramData* data = nullptr;
    if (!TreeState().InstrumentedCodeMode || !fname || !TryGetInstrCodeSubprogramData(data) || !data
        || !data->FTraceProcedureCalls)
        return;
    // Trouble here never stops the walk; the lines written so far stay.
    try {
        rtl::StringList S;
        TContextRec c = Ctx;
        fname->Dump(S, c);
        if (S.count() > 0) {
            QString first = S[0];
            const qsizetype paren = first.indexOf(u'(');
            if (paren >= 0)
                first = first.left(paren);
            AddInstrTraceCall(Dst, Ctx, QStringLiteral("procedure_call"), TrimText(first), QString(), QString(), true);
        }
        Tvalue_s* values = GetCallParameterList();
        if (!values || values->ItemCount() == 0)
            return;
        AddInstrIfdefDebugLine(Dst, Ctx);
        for (TSTNode* v = values->FirstItem(); v; v = TSTNodeList::NextItem(v)) {
            rtl::StringList one;
            TContextRec vc = Ctx;
            v->Dump(one, vc);
            // One line per argument, however its dump broke it.
            QString line;
            for (int i = 0; i < one.count(); ++i)
                line += TrimText(one[i]);
            line = TrimText(line);
            AddInstrShowParamLine(Dst, Ctx, line, line);
        }
        AddInstrEndifLine(Dst, Ctx);
    } catch (const EAnalysisBroken&) {
        throw;
    } catch (const std::exception&) {
    }
}

} // namespace tw
