// CREATE TYPE BODY and its method bodies. Each method registers itself as a
// subprogram of the type, with its own name scope and flowchart.
#include "plsql/dump/DumpObjectTypesSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Halstead.h"
#include "plsql/walk/Registrations.h"
#include <vector>

namespace tw {

using namespace objdump;

namespace {

enum : int { kGroupProcedures = 3, kGroupFunctions = 4, kGroupTypeBodies = 8 };
enum : int { kProcReturnsGroup = 0 };

enum class TMethodKind { Procedure, Function, Constructor };

// What the heading of a method body tells the common steps.
struct TMethodHeading {
    bool Present = false;         // the registration steps run
    QString Kind;                 // "PROCEDURE" or "FUNCTION"
    QString Name;
    QString SimpleName;
    QString DataType;             // the return type of a function
    bool StartsFlowchart = false;
    QString DiagramName;
    QString MetaKind;
    std::vector<Tparam_s*> Params;  // copied into the scope and exported
    Tparam_s* CheckedParams = nullptr;  // tested for references at the end
    bool CountProcedure = false;
};

// The parts of one method body.
struct TMethodParts {
    TNonTerminalNode* Self = nullptr;
    TMethodKind Kind = TMethodKind::Procedure;
    TNameStack* Names = nullptr;
    TNameStack* Labels = nullptr;
    Tblock_body* Block = nullptr;
    Tdecl_part* Decl = nullptr;
    Tid_opt* Label = nullptr;
    Tot_call_spec* CallSpec = nullptr;
    QString Lit0;
    int As = 0, Is = 0, End = 0;
};

Tparam_s* ParamsOf(Tformal_part_opt* AFormal)
{
    return AFormal && !AFormal->FEmpty && AFormal->fformal_part ? AFormal->fformal_part->fparam_s : nullptr;
}

Tparam_s* ParamsOf(Tot_constructor_spec_aux* AAux)
{
    return AAux && AAux->fconstructor_param_list ? AAux->fconstructor_param_list->fparam_s : nullptr;
}

// The parts every method body node names alike; a call spec is set by those that have one.
template <class TBody>
TMethodParts MethodPartsOf(TBody* ABody, TMethodKind AKind)
{
    TMethodParts m;
    m.Self = ABody;
    m.Kind = AKind;
    m.Names = ABody->LocalNameTable.get();
    m.Labels = ABody->LocalLabels.get();
    m.Block = ABody->fblock_body;
    m.Decl = ABody->fdecl_part;
    m.Label = ABody->fid_opt;
    m.Lit0 = ABody->f_lit0;
    m.As = ABody->f_RW_AS;
    m.Is = ABody->f_RW_IS;
    m.End = ABody->f_RW_END;
    return m;
}

// Writes the heading of a member procedure or function and takes its name and parameters.
template <class TSpec>
TMethodHeading SpecHeading(TSpec* ASpec, const QString& AMetaKind, rtl::StringList& Dst, TContextRec& Ctx)
{
    TMethodHeading h;
    ASpec->Dump(Dst, Ctx);
    h.Present = true;
    ASpec->GetStrInfo1(h.Kind, h.Name);
    h.SimpleName = ASpec->GetSimpleName();
    h.StartsFlowchart = true;
    h.DiagramName = h.Name;
    h.MetaKind = AMetaKind;
    if (Tparam_s* p = ParamsOf(ASpec->fformal_part_opt))
        h.Params.push_back(p);
    h.CheckedParams = ParamsOf(ASpec->fformal_part_opt);
    return h;
}

void WriteIsAs(rtl::StringList& Dst, const TContextRec& Ctx, int AAs, int AIs)
{
    if (!AAs && !AIs)
        return;
    const QString kw = AIs ? KW("IS") : KW("AS");
    if (CurrentOptions().IS_SameLine) {
        AppendSpaceToLastLine(Dst);
        App(Dst, kw);
    } else {
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + kw);
    }
}

// The common steps of the three method bodies; AHeading writes the heading.
template <class F>
void DumpMethodBody(const TMethodParts& M, rtl::StringList& Dst, TContextRec& Ctx, F&& AHeading)
{
    TNonTerminalNode* self = M.Self;
    TParseTreeState& st = St();
    const bool main = TSTNode::IsMainDump(&Dst, &Ctx);
    const bool isFunction = M.Kind != TMethodKind::Procedure;
    ++Ctx.BODY_level;
    ++st.NameStack._block_level;
    if (main)
        self->f_Dst_Pos = CurrentOutputPosition(Dst);
    self->XMLDumpEl(Dst, &Ctx, nullptr);

    const TMethodHeading h = AHeading();
    bool flowStarted = false;
    TCodeObj* stat = nullptr;
    TBaseStackElement* scopeMark = st.NameStack.Top();
    bool entered = false;
    // The entry leaves the stack however the dump ends.
    struct Leave {
        bool& entered;
        ~Leave()
        {
            if (entered)
                LeaveSubprogram();
        }
    } leave{entered};
    if (h.Present) {
        if (h.StartsFlowchart)
            flowStarted = StartFlowchart(self, Dst, Ctx, h.DiagramName, self->f_Dst_Pos.y, h.Name, h.MetaKind);
        stat = self->RegisterSubprogramBounds(Dst, &Ctx, h.Kind, h.Name);
        if (stat) {
            stat->FNameTableAssoc = M.Names;
            stat->FLabelTableAssoc = M.Labels;
        }
        TNameElement* e = st.NameStack.AddNameElement(Upper(h.Name), dtProcedure, self->f_Dst_Pos, false, h.DataType);
        self->CopyNameToScope(e);
        scopeMark = st.NameStack.Top();
        auto* top = new TBaseStackElement;
        top->Data = stat;
        st.ProcDeclStack.Push(top);
        entered = true;
        if (M.Kind != TMethodKind::Constructor)
            RegisterForTracing(self, Dst, Ctx, h.Kind, stat, h.Params.empty() ? nullptr : h.Params.front(), true);
        if (main)
            THalstead::ClearLists();
        for (Tparam_s* params : h.Params) {
            params->Copy2NameTable(M.Names, dtParameter);
            params->Copy2NameTable(&st.NameStack, dtParameter);
            if (!TSTNode::IsEstimating() && stat)
                TCRGenerator::ExportParamsToProcBoundsCluster(params, stat);
        }
        if (stat && TSTNode::CanDoAnalysis(&Dst, &Ctx))
            if (TWalkStatistics* stats = self->WalkStatistics())
                stats->AssignOverloadIndex(stat);
        if (h.CountProcedure)
            CountModule(self, Dst, Ctx, kGroupProcedures);
        else if (M.Kind == TMethodKind::Function)
            CountModule(self, Dst, Ctx, kGroupFunctions);
    }

    const QString description = GetLastLineTrimmed(Dst);
    WriteIsAs(Dst, Ctx, M.As, M.Is);
    D(M.CallSpec, Dst, Ctx);
    D(M.Decl, Dst, Ctx);
    if (Tblock_body* b = M.Block) {
        b->_proc_flag = true;
        if (M.Kind != TMethodKind::Constructor)
            b->_linked_decl_part = M.Decl;
        st.ExitWhenCount = 0;
        if (st.InstrumentedCodeMode && b->fhandled_stmt_s) {
            b->fhandled_stmt_s->_GenerateDegugCode1 = true;
            b->fhandled_stmt_s->FParentObjectType = h.Kind;
            b->fhandled_stmt_s->FParentObjectName = h.Name;
        }
        if (NeedBlankLineFor(7, Ctx))
            AddLineAfterNonEmpty(Dst);
        b->Dump(Dst, Ctx);
        const int returns = b->GetReturnCount();
        self->XMLElSetAttr(Dst, &Ctx, QStringLiteral("return_count"), returns);
        // Functions record the count also when only formatting runs.
        if (returns > 0 && (isFunction || st.AnalysisEnabled))
            self->AddAnalysisStat(Dst, &Ctx, wcProc, kProcReturnsGroup, self->f_Dst_Pos,
                                  QStringLiteral("Max. RETURNs in Func/Proc"), description, returns);
    }
    if (M.End) {
        Unindent(Ctx, Step());
        LineAt(Dst, Ctx, 0);
    }
    if (flowStarted)
        FinishFlowchart(self, Dst, Ctx, QString(), CurrentOutputPosition(Dst));
    if (isFunction && M.Block)
        M.Block->DoCodeReviewChecks(Dst, Ctx);
    if (M.End) {
        const TTokenPosition endPos = CurrentOutputPosition(Dst);
        App(Dst, KW("END"));
        DumpUnitEndLabel(self, M.Label, h.SimpleName, Dst, Ctx, endPos);
    }
    if (!isFunction && M.Block)
        M.Block->DoCodeReviewChecks(Dst, Ctx);
    if (!M.Lit0.isEmpty())
        App(Dst, M.Lit0);
    if (stat && main)
        THalstead::CountPrimitives(stat, CurrentOutputPosition(Dst));
    if (entered) {
        entered = false;
        TCodeObj* popped = LeaveSubprogram();
        if (isFunction && popped && M.Block)
            M.Block->CheckFunctionReturns(Dst, Ctx, popped);
    }
    if (h.CheckedParams && h.CheckedParams->ItemCount() > 0 && TSTNode::CanDoAnalysis(&Dst, &Ctx))
        h.CheckedParams->CodeReview_CheckUnreferencedParams(&st.NameStack, scopeMark, Dst, Ctx);
    self->ReportUnreferencedLocals(Dst, &Ctx, M.Names);
    st.NameStack.DropElements(scopeMark);
    --st.NameStack._block_level;
    AddEmptyLineIfNeeded(Dst);
    Unindent(Ctx, BodyIndentStep());
    --Ctx.BODY_level;
}

// The pseudocode of a method body; AHeading writes the heading.
template <class F>
void PseudocodeMethodBody(TNonTerminalNode* ASelf, Tblock_body* ABlock, Tdecl_part* ADecl, int AAs, int AIs,
                          int AEnd, rtl::StringList& Dst, TContextRec& Ctx, F&& AHeading)
{
    if (ASelf->SC_Flag == sfNone)
        return;
    ++Ctx.BODY_level;
    AHeading();
    WriteIsAs(Dst, Ctx, AAs, AIs);
    if (ADecl)
        ADecl->SC_Dump(Dst, Ctx);
    if (ABlock)
        ABlock->SC_Dump(Dst, Ctx);
    if (AEnd) {
        Unindent(Ctx, Step());
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("END"));
    }
    AddEmptyLineIfNeeded(Dst);
    Unindent(Ctx, BodyIndentStep());
    --Ctx.BODY_level;
}

} // namespace

// --- Tcreate_type_body

void Tcreate_type_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fcreate_replace) {
        fcreate_replace->Dump(Dst, Ctx);
        if (main)
            f_Dst_Pos = fcreate_replace->f_Dst_Pos;
    }
    if (auto* unit = node_cast<Tunit>(FParent); unit && main)
        unit->f_Dst_Pos = f_Dst_Pos;
    D(feditionable_opt, Dst, Ctx);
    if (f_RW_TYPE)
        App(Dst, KW("TYPE") + u' ');
    if (f_RW_BODY)
        App(Dst, KW("BODY") + u' ');
    const QString name = NameText(fcompound_name);
    if (fcompound_name) {
        if (CurrentOptions().FLOW_DoMake)
            if (TCCollectionStack* b = FlowBuilder(this, Dst, &Ctx))
                b->SetGroupUnitName(name);
        const TTokenPosition pos = CurrentOutputPosition(Dst);
        fcompound_name->Dump(Dst, Ctx);
        if (CurrentOptions().NT_ObjectTypeName_Flag && main
            && !fcompound_name->CheckNameTemplateViolation(NamingPatternsOf(ntObjectTypeName), pos,
                                                           QStringLiteral("Object Type"), QString(), QString(),
                                                           QStringLiteral("Object Type Body Name")))
            fcompound_name->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
        Attr(this, Dst, Ctx, QStringLiteral("identifier"), name);
    }
    St().GroupObjectName = name;
    St().GroupObjectType = QStringLiteral("TYPE");
    if (main)
        TCRGenerator::ObjTypeFileExtConsistence(Dst, &Ctx, this, f_Dst_Pos, TParserObjectType::otObjectTypeBody, name);
    TCodeObj* stat = RegisterTypeStatistic(this, Dst, Ctx, kGroupTypeBodies, name);
    if (f_RW_AS)
        App(Dst, u' ' + KW("AS"));
    else if (f_RW_IS)
        App(Dst, u' ' + KW("IS"));
    D(fot_subpog_body_list, Dst, Ctx);
    if (f_RW_END) {
        Unindent(Ctx, Step());
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("END"));
    }
    if (stat && main) {
        const TTokenPosition p = CurrentOutputPosition(Dst);
        stat->F_line_no2 = p.y;
        stat->F_pos2 = p.x;
    }
    if (!f_lit0.isEmpty())
        App(Dst, f_lit0);
    if (CurrentOptions().LF_PUDecl)
        AddEmptyLineIfNeeded(Dst);
    Epilogue();
}

void Tcreate_type_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    D(fcreate_replace, Dst, Ctx);
    if (f_RW_TYPE)
        App(Dst, KW("TYPE") + u' ');
    if (f_RW_BODY)
        App(Dst, KW("BODY") + u' ');
    D(fcompound_name, Dst, Ctx);
    if (f_RW_AS)
        App(Dst, u' ' + KW("AS"));
    else if (f_RW_IS)
        App(Dst, u' ' + KW("IS"));
    if (fot_subpog_body_list)
        fot_subpog_body_list->SC_Dump(Dst, Ctx);
    if (f_RW_END) {
        Unindent(Ctx, Step());
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("END"));
    }
    if (!f_lit0.isEmpty())
        App(Dst, f_lit0);
    if (CurrentOptions().LF_PUDecl)
        AddEmptyLineIfNeeded(Dst);
}

// --- the method list

void Tot_subpog_body_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump(Dst, Ctx);
    Epilogue();
}

void Tot_subpog_body_list::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->SC_Dump(Dst, Ctx);
}

void Tot_subpog_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const bool later = f_dlPrev != nullptr;
    AddBlankLinesBeforeBody(Dst, Ctx, later, later);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (finheritance_list) {
        finheritance_list->Dump(Dst, Ctx);
        if (finheritance_list->ItemCount() > 0)
            App(Dst, QStringLiteral(" "));
    }
    if (f_RW_STATIC) {
        App(Dst, KW("STATIC") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("static"));
    }
    D(fot_subpog_body_aux, Dst, Ctx);
    D(fot_constructor_body, Dst, Ctx);
    if (f_RW_MAP) {
        App(Dst, KW("MAP") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("map_member"));
    } else if (f_RW_ORDER) {
        App(Dst, KW("ORDER") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("order_member"));
    }
    if (f_RW_MEMBER)
        App(Dst, KW("MEMBER") + u' ');
    D(fot_func_body, Dst, Ctx);
    Epilogue();
}

void Tot_subpog_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    Ctx.gIdent += BodyIndentStep();
    LineAt(Dst, Ctx, 0);
    if (finheritance_list) {
        finheritance_list->Dump(Dst, Ctx);
        if (finheritance_list->ItemCount() > 0)
            App(Dst, QStringLiteral(" "));
    }
    if (f_RW_STATIC)
        App(Dst, KW("STATIC") + u' ');
    if (fot_subpog_body_aux)
        fot_subpog_body_aux->SC_Dump(Dst, Ctx);
    if (fot_constructor_body)
        fot_constructor_body->SC_Dump(Dst, Ctx);
    if (f_RW_MAP)
        App(Dst, KW("MAP") + u' ');
    else if (f_RW_ORDER)
        App(Dst, KW("ORDER") + u' ');
    if (f_RW_MEMBER)
        App(Dst, KW("MEMBER") + u' ');
    if (fot_func_body)
        fot_func_body->SC_Dump(Dst, Ctx);
}

void Tot_subpog_body_aux::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fot_func_body, Dst, Ctx);
    D(fot_proc_body, Dst, Ctx);
    Epilogue();
}

void Tot_subpog_body_aux::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    if (fot_func_body)
        fot_func_body->SC_Dump(Dst, Ctx);
    if (fot_proc_body)
        fot_proc_body->SC_Dump(Dst, Ctx);
}

// --- Tot_proc_body

void Tot_proc_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TMethodParts m = MethodPartsOf(this, TMethodKind::Procedure);
    m.CallSpec = fot_call_spec;
    if (fblock_body)
        fblock_body->_f_ot_proc_body = this;
    DumpMethodBody(m, Dst, Ctx, [&] {
        if (!fot_proc_spec)
            return TMethodHeading();
        TMethodHeading h = SpecHeading(fot_proc_spec, QStringLiteral("TYPE METHOD PROCEDURE"), Dst, Ctx);
        h.CountProcedure = fot_proc_spec->f_RW_PROCEDURE != 0;
        return h;
    });
    Epilogue();
}

void Tot_proc_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (fblock_body) {
        fblock_body->_f_ot_proc_body = this;
        fblock_body->_proc_flag = true;
    }
    PseudocodeMethodBody(this, fblock_body, fdecl_part, f_RW_AS, f_RW_IS, f_RW_END, Dst, Ctx, [&] {
        if (fot_proc_spec)
            fot_proc_spec->SC_Dump(Dst, Ctx);
    });
}

// --- Tot_func_body

void Tot_func_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TMethodParts m = MethodPartsOf(this, TMethodKind::Function);
    m.CallSpec = fot_call_spec;
    if (fblock_body)
        fblock_body->_f_ot_func_body = this;
    DumpMethodBody(m, Dst, Ctx, [&] {
        if (!fot_func_spec)
            return TMethodHeading();
        TMethodHeading h = SpecHeading(fot_func_spec, QStringLiteral("TYPE METHOD FUNCTION"), Dst, Ctx);
        // One blank also after a parameter list, which the heading leaves without one.
        if (f_RW_RETURN) {
            AppendSpaceToLastLine(Dst);
            App(Dst, KW("RETURN") + u' ');
        }
        if (fcomponent_subtype_def) {
            _xmlNode* ret = XMLElAddChild(Dst, &Ctx, QStringLiteral("return"));
            DumpUnder(fcomponent_subtype_def, Dst, Ctx, ret);
            h.DataType = fcomponent_subtype_def->GetDataTypeString();
        }
        D(ffunc_spec_aux_s1, Dst, Ctx);
        D(ffunc_aggr_tail, Dst, Ctx);
        return h;
    });
    Epilogue();
}

void Tot_func_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (fblock_body) {
        fblock_body->_f_ot_func_body = this;
        fblock_body->_proc_flag = true;
    }
    PseudocodeMethodBody(this, fblock_body, fdecl_part, f_RW_AS, f_RW_IS, f_RW_END, Dst, Ctx, [&] {
        if (fot_func_spec)
            fot_func_spec->SC_Dump(Dst, Ctx);
        AppendSpaceToLastLine(Dst);
        App(Dst, KW("RETURN") + u' ');
        D(fcomponent_subtype_def, Dst, Ctx);
    });
}

// --- Tot_constructor_body

void Tot_constructor_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TMethodParts m = MethodPartsOf(this, TMethodKind::Constructor);
    if (fblock_body)
        fblock_body->_f_ot_constructor_body = this;
    DumpMethodBody(m, Dst, Ctx, [&] {
        TMethodHeading h;
        h.Present = true;  // also without a heading
        h.Kind = QStringLiteral("FUNCTION");
        if (fot_constructor_spec_aux) {
            fot_constructor_spec_aux->Dump(Dst, Ctx);
            fot_constructor_spec_aux->GetStrInfo1(h.Kind, h.Name);
            h.SimpleName = fot_constructor_spec_aux->GetSimpleName();
            h.StartsFlowchart = true;
            h.DiagramName = h.Name + QStringLiteral("_constructor");
            h.MetaKind = QStringLiteral("CONSTRUCTOR");
            if (Tparam_s* p = ParamsOf(fot_constructor_spec_aux))
                h.Params.push_back(p);
        }
        if (fot_constructor_spec) {
            // The form implemented by a call spec: no flowchart, parameters tested for references.
            fot_constructor_spec->Dump(Dst, Ctx);
            fot_constructor_spec->GetStrInfo1(h.Kind, h.Name);
            h.SimpleName = fot_constructor_spec->GetSimpleName();
            if (Tparam_s* p = ParamsOf(fot_constructor_spec->fot_constructor_spec_aux)) {
                h.Params.push_back(p);
                h.CheckedParams = p;
            }
        }
        return h;
    });
    Epilogue();
}

void Tot_constructor_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    PseudocodeMethodBody(this, fblock_body, fdecl_part, f_RW_AS, f_RW_IS, f_RW_END, Dst, Ctx, [&] {
        D(fot_constructor_spec_aux, Dst, Ctx);
        D(fot_constructor_spec, Dst, Ctx);
    });
}

} // namespace tw
