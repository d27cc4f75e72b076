// Compilation units, pragmas, declarative parts and type declarations.
#include "plsql/dump/UnitsDumpSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/format/DeclLists.h"
#include "plsql/format/NodeFormatting.h"
#include "plsql/tree/FlowchartInfo.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/DeferredCalls.h"
#include "plsql/walk/Halstead.h"
#include "plsql/walk/Registrations.h"
#include <QUuid>

namespace tw {

using namespace units;

// ---------------------------------------------------------------- root and units

void Tcompilation::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    DumpBegin(Ctx);
    if (!FEmpty && fcomp_units)
        fcomp_units->Dump(Dst, Ctx);
    DumpEnd();
}

// The dump in three steps, so that the units of a script can be dumped one by
// one while the parse goes on, before the root has its list.
void Tcompilation::DumpBegin(TContextRec& Ctx)
{
    TParseTreeState& st = TreeState();
    st.GroupObjectName = groupobject_name_override;
    st.GroupObjectType = groupobject_type_override;
    st.LastProcedureName.clear();
    st.LastFunctionName.clear();
    // Nothing an earlier walk left on the stacks reaches this one.
    st.ClearWalkStacks();
    st.ClearHalsteadLists();
    Prologue(nullptr);
    st.InEndLabel = false;
    st.HalsteadCountingOn = true;
    st.EstimationDepth = 0;
    st.ExceptHandlerLevel = 0;
    XMLCreateDoc();
    if (!FEmpty) {
        st.ExitWhenCount = 0;
        Ctx.gIdent = 0;
        Ctx.gOrigin = 0;
        Ctx.gExprListActive = false;
    }
}

void Tcompilation::DumpEnd()
{
    if (!FEmpty && fcomp_units)
        if (TCustomSQLAnalyser* a = Analyser())
            a->PerformPostprocessing();
    Epilogue();
}

// The units parsed so far but the newest, dumped and let go while the parse
// goes on. The list is not this root's child yet: it only looks up to it, for
// the root's document and the nodes' way to the root.
void Tcompilation::DumpStreamedUnits(Tcomp_units* AUnits, bool AFirst, rtl::StringList& Dst, TContextRec& Ctx)
{
    AUnits->FParent = this;
    if (AFirst) {
        DumpBegin(Ctx);
        AUnits->DumpBegin(Dst, Ctx);
    }
    AUnits->DumpReleasing(Dst, Ctx, true);
}

// The root has its list now: the units after the last one dumped, and the end.
void Tcompilation::DumpStreamEnd(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (fcomp_units) {
        fcomp_units->DumpReleasing(Dst, Ctx, false);
        fcomp_units->Epilogue();
    }
    DumpEnd();
}

void Tcompilation::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    TParseTreeState& st = TreeState();
    st.PseudocodeExceptHandlerLevel = 0;
    if (SC_Flag == sfNone || !fcomp_units)
        return;
    // The pseudocode walk writes text only: the conditions and names it dumps
    // must not report, count or register a second time, nor make XML.
    struct Quiet {
        TParseTreeState& st;
        bool analysis = st.AnalysisEnabled;
        bool halstead = st.HalsteadCountingOn;
        ~Quiet()
        {
            st.AnalysisEnabled = analysis;
            st.HalsteadCountingOn = halstead;
        }
    } quiet{st};
    st.AnalysisEnabled = false;
    st.HalsteadCountingOn = false;
    rtl::StringList* mainDst = Ctx.gDst;
    Ctx.gDst = nullptr;
    struct Back {
        TContextRec& ctx;
        rtl::StringList* dst;
        ~Back() { ctx.gDst = dst; }
    } back{Ctx, mainDst};
    fcomp_units->SC_Dump(Dst, Ctx);
}

namespace {
template <class L>
void dumpItems(L* list, rtl::StringList& Dst, TContextRec& Ctx)
{
    list->Prologue(nullptr);
    list->XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* n = list->FirstItem(); n; n = TSTNodeList::NextItem(n))
        n->Dump(Dst, Ctx);
    list->Epilogue();
}
template <class L>
void scDumpItems(L* list, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (list->SC_Flag == sfNone)
        return;
    for (TSTNode* n = list->FirstItem(); n; n = TSTNodeList::NextItem(n))
        n->SC_Dump(Dst, Ctx);
}
} // namespace

void Tcomp_units::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    TCustomSQLAnalyser* a = Analyser();
    if (!a || !a->ReleasesDumpedUnits()) {
        dumpItems(this, Dst, Ctx);
        return;
    }
    DumpBegin(Dst, Ctx);
    DumpReleasing(Dst, Ctx, false);
    Epilogue();
}

void Tcomp_units::DumpBegin(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
}

// Dumps the units the list holds and lets each go; AKeepLast: all but the last.
void Tcomp_units::DumpReleasing(rtl::StringList& Dst, TContextRec& Ctx, bool AKeepLast)
{
    TCustomSQLAnalyser* a = Analyser();
    TReleasedGaps gaps(this);
    size_t index = 0;
    for (TSTNode* n = FirstItem(); n; ++index) {
        TSTNode* next = NextItem(n);
        if (AKeepLast && !next)
            break;
        n->Dump(Dst, Ctx);
        if (a)
            a->BeforeUnitRelease(n, this);
        // Later blocks are numbered and counted with the ones gone.
        auto* cu = node_cast<Tcomp_unit>(n);
        const bool block = cu && cu->funit && cu->funit->fblock_statement;
        if (ReleaseItem(n, index) && block)
            ++FAnonymousBlocksReleased;
        n = next;
    }
}

void Tcomp_units::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx) { scDumpItems(this, Dst, Ctx); }
void Tsql_statement_s::Dump(rtl::StringList& Dst, TContextRec& Ctx) { dumpItems(this, Dst, Ctx); }
void Tsql_statement_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx) { scDumpItems(this, Dst, Ctx); }
void Tpragma_s::Dump(rtl::StringList& Dst, TContextRec& Ctx) { dumpItems(this, Dst, Ctx); }

void Tcomp_unit::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    Ctx.gIdent = 0;
    Ctx.gOrigin = 0;
    Ctx.gExprListActive = false;
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fsql_term, Dst, Ctx);
    D(funit, Dst, Ctx);
    D(fsql_statement, Dst, Ctx);
    Epilogue();
}

void Tcomp_unit::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag != sfNone && funit)
        funit->SC_Dump(Dst, Ctx);
}

void Tsql_statement::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tsql_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (Dst.count() > 0)
        AddEmptyLineIfNeeded(Dst);
    if (fquery_expr) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        fquery_expr->Dump_box(Dst, Ctx);
        if (!f_lit0.isEmpty())
            App(Dst, f_lit0);
        if (!f_lit1.isEmpty())
            NewLine(Dst, f_lit1);
        D(fexec_command, Dst, Ctx);
        AddLineAfterNonEmpty(Dst);
    } else if (fallowed_sql_statement) {
        XMLInheritParentEl(Dst, &Ctx);
        fallowed_sql_statement->Dump(Dst, Ctx);
        if (fexec_command) {
            if (CurrentOptions().LF_DMLStmts && !fexec_command->FEmpty && Dst.count() > 0
                && TrimRightText(Dst[Dst.count() - 1]).isEmpty())
                Dst.remove(Dst.count() - 1);
            fexec_command->Dump(Dst, Ctx);
            AddLineAfterNonEmpty(Dst);
        }
    }
    Epilogue();
}

void Texec_command::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!f_lit1.isEmpty())
        App(Dst, QStringLiteral(";"));
    if (!f_lit0.isEmpty()) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        NewLine(Dst, QStringLiteral("/"));
        NewLine(Dst, QString());
    }
    Epilogue();
}

void Tcreate_replace::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_CREATE) {
        NewLine(Dst, QString());
        XMLElRememberPosition(Dst, &Ctx, true);
        App(Dst, KW(QStringLiteral("CREATE")) + u' ');
    }
    if (f_RW_OR)
        App(Dst, KW(QStringLiteral("OR")));
    if (f_RW_REPLACE) {
        App(Dst, u' ' + KW(QStringLiteral("REPLACE")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("create_or_replace"), QStringLiteral("yes"));
    }
    if (CurrentOptions().LF_CREATE) {
        AddEmptyLineIfNeeded(Dst);
        App(Dst, IndentText(Ctx, 4, IndentSz()));
    }
    Epilogue();
}

namespace {
// The script's flowchart builder while flowcharts are made; nil otherwise.
TCCollectionStack* UnitFlowchartBuilder(Tcompilation* ARoot, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!CurrentOptions().FLOW_DoMake || !ARoot || !TSTNode::IsMainDump(&Dst, &Ctx))
        return nullptr;
    return ARoot->FFlowchartDotGenerator.get();
}

TFlowchartInfo* NewFlowchartInfo(TSTNode* ANode)
{
    ANode->EnsureFlowchartInfo();
    return ANode->FlowchartInfo();
}
} // namespace

void Tunit::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TParseTreeState& st = TreeState();
    Tcompilation* root = nullptr;
    for (TSTNode* n = this; n && !root; n = n->FParent)
        root = node_cast<Tcompilation>(n);
    st.GroupObjectName = root ? root->groupobject_name_override : QString();
    st.GroupObjectType = root ? root->groupobject_type_override : QString();
    st.LastProcedureName.clear();
    st.LastFunctionName.clear();
    XMLInheritParentEl(Dst, &Ctx);
    if (!FEmpty) {
        if (fcreate_replace) {
            fcreate_replace->Dump(Dst, Ctx);
            if (IsMainDump(&Dst, &Ctx))
                f_Dst_Pos = fcreate_replace->f_Dst_Pos;
        } else
            XMLElRememberPosition(Dst, &Ctx, true);
        D(feditionable_opt, Dst, Ctx);
        TCCollectionStack* flow = UnitFlowchartBuilder(root, Dst, Ctx);
        if (fpkg_body) {
            if (flow)
                flow->SetGroupUnitName(fpkg_body->fcompound_name ? fpkg_body->fcompound_name->AsString() : QString());
            fpkg_body->Dump(Dst, Ctx);
            if (flow)
                flow->FinalizeGroupUnit();
        }
        D(fpkg_decl, Dst, Ctx);
        if (fsubprog_body) {
            if (!fcreate_replace)
                OFSyntaxWrap(Dst, Ctx);
            if (flow)
                flow->SetGroupUnitName(QString());
            fsubprog_body->Dump(Dst, Ctx);
            if (flow)
                flow->FinalizeGroupUnit();
        }
        D(fsubprog_decl, Dst, Ctx);
        QString label;
        if (fopt_label) {
            fopt_label->Dump(Dst, Ctx);
            if (!fopt_label->FEmpty && fopt_label->fsimple_name)
                label = fopt_label->fsimple_name->AsString();
        }
        if (fblock_statement) {
            if (flow) {
                flow->SetGroupUnitName(label);
                flow->StartSubprogram(NewFlowchartInfo(this), GetAnonymousBlockName(),
                                      int(CurrentOptions().FLOW_DiagramStyle), 1, QStringLiteral("ANONYMOUS BLOCK"),
                                      QStringLiteral("ANONYMOUS BLOCK"), AnalysisDatabase());
            }
            DumpAnonymousBlock(Dst, Ctx, label);
            if (flow) {
                flow->FinishSubprogram(FlowchartInfo(), int(CurrentOptions().DIAGRAM_Output), QString(),
                                       FormatCodeLineMark(0, 0, fblock_statement->FEndTokenPos, QStringLiteral("/")));
                flow->FinalizeGroupUnit();
            }
        }
        D(fcreate_type, Dst, Ctx);
        D(fcreate_type_body, Dst, Ctx);
        D(fcreate_trigger, Dst, Ctx);
        D(fexec_command, Dst, Ctx);
    }
    Epilogue();
}

void Tunit::DumpAnonymousBlock(rtl::StringList& Dst, TContextRec& Ctx, const QString& ALabel)
{
    TParseTreeState& st = TreeState();
    TTokenPosition p = CurrentOutputPosition(Dst);
    if (Dst.count() > 0) {
        p.x = 1;
        p.y = Dst.count() + 1;
    }
    // The first block of a script keeps the bare name; the later ones are numbered.
    const QString name = GetAnonymousBlockOrdinal() == 1 ? QStringLiteral("ANONYMOUS BLOCK") : GetAnonymousBlockName();
    const QString qualified = !st.GroupObjectName.isEmpty() ? st.GroupObjectName + QStringLiteral(" \\ ") + name
                              : !st.ScriptName.isEmpty()    ? st.ScriptName + QStringLiteral(" \\ ") + name
                                                            : name;
    const QString kind = QStringLiteral("ANONYMOUS BLOCK");
    TCodeObj* co = AddAnalysisStat(Dst, &Ctx, wcProcsBounds, 0, p, qualified, name, 0);
    if (co) {
        co->F_obj_type = kind;
        co->F_AuxCount2 = 1;
        co->FNameTableAssoc = fblock_statement->LocalNameTable.get();
        co->FLabelTableAssoc = fblock_statement->LocalLabels.get();
        auto* el = new TBaseStackElement;
        el->Data = co;
        st.ProcDeclStack.Push(el);
        st.ClearHalsteadLists();
    }
    if (TCodeObj* m = AddAnalysisStat(Dst, &Ctx, wcModule, 12, p, qualified, name, 0))
        m->F_obj_type = kind;
    fblock_statement->_labeled = !ALabel.isEmpty();
    if (!ALabel.isEmpty())
        fblock_statement->_label = ALabel;
    // The block's code object leaves the stack however the dump ends.
    struct Finish {
        rtl::StringList& dst;
        TCodeObj* co;
        ~Finish()
        {
            if (!co)
                return;
            THalstead::CountPrimitives(co, CurrentOutputPosition(dst));
            delete TreeState().ProcDeclStack.Pop();
        }
    } finish{Dst, co};
    fblock_statement->Dump(Dst, Ctx);
}

void Tunit::OFSyntaxWrap(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (Dst.count() > 0) {
        NewLine(Dst, QString());
        if (CurrentOptions().LF_CREATE)
            AddEmptyLineIfNeeded(Dst);
    }
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
}

void Tunit::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    D(fopt_label, Dst, Ctx);
    if (fblock_statement)
        fblock_statement->SC_Dump(Dst, Ctx);
    D(fcreate_replace, Dst, Ctx);
    if (fpkg_body)
        fpkg_body->SC_Dump(Dst, Ctx);
    if (fsubprog_decl)
        fsubprog_decl->SC_Dump(Dst, Ctx);
    if (fsubprog_body)
        fsubprog_body->SC_Dump(Dst, Ctx);
    if (fcreate_type_body)
        fcreate_type_body->SC_Dump(Dst, Ctx);
    if (fcreate_trigger)
        fcreate_trigger->SC_Dump(Dst, Ctx);
    D(fexec_command, Dst, Ctx);
}

// ---------------------------------------------------------------- pragmas

void Tpragma::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (CurrentOptions().LF_PragmaDecl)
        AddLineAfterNonEmpty(Dst);
    const int offset = node_cast<Tstatement>(FParent) ? 0 : HeadStep();
    NewLine(Dst, IndentText(Ctx, 4, offset));
    XMLDumpEl(Dst, &Ctx, nullptr);
    App(Dst, KW(QStringLiteral("PRAGMA")) + u' ');
    const TTokenPosition p = CurrentOutputPosition(Dst);
    auto lineText = [&] { return p.y >= 1 && p.y <= Dst.count() ? Dst[p.y - 1].trimmed() : QString(); };
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), fsimple_name->AsString());
        App(Dst, AddOpenParenthesis(Dst));
        if (f_RW_DEFAULT_PARAM)
            App(Dst, KW(QStringLiteral("DEFAULT")) + QStringLiteral(", "));
        D(fpragma_arg_s, Dst, Ctx);
        App(Dst, AddCloseParenthesis(Dst) + u';');
        const QString upper = Upper(fsimple_name->f__IDENTIFIER);
        if (upper == QStringLiteral("EXCEPTION_INIT"))
            AddAnalysisStat(Dst, &Ctx, wcException, 1, p, QStringLiteral("EXCEPTION_INIT"), lineText(), 0);
        AddAnalysisStat(Dst, &Ctx, wcModule, 9, p, upper, lineText(), 0);
    } else {
        Tsimple_name name;
        name.FParent = this;
        name.f__IDENTIFIER = f__IDENTIFIER;
        name.Dump(Dst, Ctx);
        App(Dst, QStringLiteral(";"));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f__IDENTIFIER);
        // The grammar reads PRAGMA SERIALLY_REUSABLE of a package head as an
        // ordinary pragma; its element carries the type the head's own node gives.
        if (Upper(f__IDENTIFIER) == QStringLiteral("SERIALLY_REUSABLE"))
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("SERIALLY_REUSABLE"));
        AddAnalysisStat(Dst, &Ctx, wcModule, 9, p, Upper(f__IDENTIFIER), lineText(), 0);
    }
    if (CurrentOptions().LF_PragmaDecl)
        NewLine(Dst, QString());
    Epilogue();
}

void Tpragma_arg_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (n != FirstItem())
            App(Dst, QStringLiteral(", "));
        n->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tpragma_arg::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fexpression, Dst, Ctx);
    Epilogue();
}

// ---------------------------------------------------------------- declarative parts

namespace {
void flushObjects(TSTNode* n, rtl::StringList& Dst, TContextRec& Ctx)
{
    ObjectDeclList().Dump(Dst, Ctx, n->XMLDoc(), n->FXMLElement);
}
void flushExceptions(TSTNode* n, rtl::StringList& Dst, TContextRec& Ctx)
{
    ExceptionDeclList().Dump(Dst, Ctx, n->XMLDoc(), n->FXMLElement);
}
void flushBoth(TSTNode* n, rtl::StringList& Dst, TContextRec& Ctx)
{
    flushObjects(n, Dst, Ctx);
    flushExceptions(n, Dst, Ctx);
}

QString joinScratch(rtl::StringList& l)
{
    const QString r = JoinLinesCRLF(l);
    l.clear();
    return r;
}
} // namespace

void Tdecl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    auto type = [&](const char* t) { XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QString::fromLatin1(t)); };
    if (TreeState().AnalysisEnabled)
        if (TWalkStatistics* stats = WalkStatistics())
            stats->AddToTotal(wcModule, 0, 1);
    if (fcursor_decl) {
        type("cursor");
        flushBoth(this, Dst, Ctx);
        fcursor_decl->Dump(Dst, Ctx);
    } else if (fexception_decl) {
        type("exception");
        flushObjects(this, Dst, Ctx);
        fexception_decl->Dump(Dst, Ctx);
    } else if (fobject_decl) {
        type("object");
        flushExceptions(this, Dst, Ctx);
        fobject_decl->Dump(Dst, Ctx);
    } else if (fpkg_decl) {
        flushBoth(this, Dst, Ctx);
        fpkg_decl->Dump(Dst, Ctx);
    } else if (fsubprog_decl) {
        type("package");
        flushBoth(this, Dst, Ctx);
        CopySiblingDumpedDeclItems2NameTable();
        fsubprog_decl->Dump(Dst, Ctx);
    } else if (ftype_decl) {
        type("type");
        flushBoth(this, Dst, Ctx);
        ftype_decl->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tdecl::SC_Dump(rtl::StringList&, TContextRec&) {}

// ---------------------------------------------------------------- name tables

void Tdecl::Copy2NameTable(TNameStack* ANameTable, bool ALocal)
{
    if (f_copied_to_name_table || !ANameTable)
        return;
    TSTNode* written = fobject_decl ? static_cast<TSTNode*>(fobject_decl)
                       : ftype_decl ? static_cast<TSTNode*>(ftype_decl)
                                    : static_cast<TSTNode*>(fcursor_decl);
    TTokenPosition pos = written && written->f_Dst_Pos.y > 0 ? written->f_Dst_Pos : f_Dst_Pos;
    if (pos.y <= 0)
        return;  // not written yet: a later call registers it
    if (fcursor_decl && fcursor_decl->fcursor_spec && fcursor_decl->fcursor_spec->fsimple_name)
        RegisterDeclaration(ANameTable, fcursor_decl->fcursor_spec->fsimple_name->AsString(), dtCursor, pos, ALocal,
                            QString());
    else if (fobject_decl) {
        Tcomponent_subtype_def* cs =
            fobject_decl->fobject_subtype_def ? fobject_decl->fobject_subtype_def->fcomponent_subtype_def : nullptr;
        RegisterDeclaration(ANameTable, fobject_decl->f__IDENTIFIER, fobject_decl->IsConstant() ? dtConstant : dtVar,
                            pos, ALocal, cs ? cs->GetDataTypeString() : QString());
    } else if (ftype_decl) {
        QString type;
        if (ftype_decl->fobject_subtype_def && ftype_decl->fobject_subtype_def->fcomponent_subtype_def)
            type = ftype_decl->fobject_subtype_def->fcomponent_subtype_def->GetDataTypeString();
        else if (ftype_decl->ftype_completion && ftype_decl->ftype_completion->fname)
            type = ftype_decl->ftype_completion->fname->AsString2();
        RegisterDeclaration(ANameTable, ftype_decl->f__IDENTIFIER, dtType, pos, ALocal, type);
    } else
        return;
    f_copied_to_name_table = true;
}

void Tdecl::CopySiblingDumpedDeclItems2NameTable()
{
    auto* item = node_cast<Tdecl_item>(FParent);
    auto* body = item ? node_cast<Tdecl_item_or_body>(item->FParent) : nullptr;
    if (auto* list = body ? node_cast<Tdecl_item_or_body_s1>(body->FParent) : nullptr)
        list->Copy2NameTable();
}

namespace {
template <class L>
void copyListToNameTable(L* list, TNameStack* ANameTable)
{
    if (!ANameTable)
        return;
    for (TSTNode* n = list->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        Tdecl_item* item = node_cast<Tdecl_item>(n);
        if (auto* b = node_cast<Tdecl_item_or_body>(n))
            item = b->fdecl_item;
        if (item && item->fdecl)
            item->fdecl->Copy2NameTable(ANameTable, true);
    }
}
} // namespace

void Tdecl_item_or_body_s1::Copy2NameTable() { Copy2NameTable(GetCurrentNameTable()); }
void Tdecl_item_or_body_s1::Copy2NameTable(TNameStack* ANameTable) { copyListToNameTable(this, ANameTable); }

void Tdecl_item_s1::Copy2NameTable()
{
    if (auto* spec = FindAncestorOfClass<Tpkg_spec>())
        Copy2NameTable(spec->FLocalNameTable.get());
}
void Tdecl_item_s1::Copy2NameTable(TNameStack* ANameTable) { copyListToNameTable(this, ANameTable); }

namespace {
const QUuid kNamingTemplateRule(QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}"));

// "LOCAL" inside a subprogram, method or trigger body, else "GLOBAL".
QString DeclarationScope(const TSTNode* ANode)
{
    for (const TSTNode* p = ANode->FParent; p; p = p->FParent)
        if (node_cast<const Tsubprog_body>(p) || node_cast<const Tot_subpog_body>(p)
            || node_cast<const Ttrigger_code>(p))
            return QStringLiteral("LOCAL");
    return QStringLiteral("GLOBAL");
}
} // namespace

void Tobject_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    rtl::StringList l;
    auto* item = new Tx_object_decl_item(this);
    item->s_IDENTIFIER = ApplyIdentifierCase(f__IDENTIFIER);
    item->s1 = QStringLiteral(";");
    if (fobject_qualifier_opt) {
        fobject_qualifier_opt->Dump(l, Ctx);
        item->s_object_qualifier_opt = joinScratch(l);
    }
    Tcomponent_subtype_def* cs = fobject_subtype_def ? fobject_subtype_def->fcomponent_subtype_def : nullptr;
    if (fobject_subtype_def) {
        if (cs)
            cs->FDumpCharset = false;
        struct Back {
            Tcomponent_subtype_def* cs;
            ~Back()
            {
                if (cs)
                    cs->FDumpCharset = true;
            }
        } back{cs};
        fobject_subtype_def->Dump(l, Ctx);
    }
    item->s_object_subtype_def = joinScratch(l);
    if (CanDoAnalysis(&Dst, &Ctx) && !item->s_object_subtype_def.isEmpty())
        CheckAndRegisterBuiltinReference(item->s_object_subtype_def, f_Dst_Pos, this);
    if (cs) {
        item->s_character_set_clause = cs->GetCharacterSetString(true);
        item->s_character_set_name = cs->GetCharacterSetString(false);
    }
    Ctx.gOrigin = static_cast<int>(item->s_IDENTIFIER.length() + item->s_object_qualifier_opt.length()
                                   + item->s_object_subtype_def.length())
                  + 3;
    if (finit_opt) {
        // The value's calls take the place the aligned declaration is written at.
        TDeferredCallsScope calls;
        finit_opt->Dump(l, Ctx);
        if (CanDoAnalysis(&Dst, &Ctx))
            if (TDeferredCalls kept = calls.Take(); !kept.empty())
                item->OnPlaced = [kept = std::move(kept)](TTokenPosition APos) { RegisterDeferredCalls(kept, APos); };
        item->s_default_value = finit_opt->fassign_opt && !finit_opt->fassign_opt->FEmpty;
        item->s_finit_opt = joinScratch(l);
    }
    const TCaseDictionaries& cd = CaseDictionaries();
    LookupCaseException(item->s_IDENTIFIER, cd.IdentifierCaseTable);
    MatchCaseExceptionPattern(item->s_IDENTIFIER, cd.IdentifierCasePatterns);
    if (&Dst == Ctx.gDst && CurrentOptions().NT_Identifier_Flag) {
        QString type = item->s_object_subtype_def;
        if (const int paren = type.indexOf(u'('); paren >= 0)
            type.truncate(paren);
        QString src, pattern;
        if (!ValidateNameAgainstPatterns(item->s_IDENTIFIER, Upper(TrimText(type)), QString(), DeclarationScope(this),
                                         NamingPatternsOf(ntIdentifier), src, pattern))
            if (TWalkAlert* a = RegisterHardcodedRuleViolation(
                    Dst, &Ctx, kNamingTemplateRule, TTokenPosition{},
                    FormatNamingViolationText(QStringLiteral("identifier"), src, pattern)))
                a->SetParserObjectForPositionAdjust(this);
    }
    if (node_cast<Tdecl>(FParent) && !IsConstant() && GetEnclosingPackageSpec()) {
        static const QUuid kPublicVariable(QStringLiteral("{928B58A4-989C-41AF-A597-5AE66B48210F}"));
        if (TWalkAlert* a = RegisterHardcodedRuleViolation(
                Dst, &Ctx, kPublicVariable, TTokenPosition{},
                item->s_IDENTIFIER + u' ' + item->s_object_qualifier_opt + u' ' + item->s_object_subtype_def))
            a->SetParserObjectForPositionAdjust(this);
    }
    TParseTreeState& st = TreeState();
    if (st.AnalysisEnabled && !st.InstrumentedCodeMode)
        InstrCodeRegisterVariable(item->s_IDENTIFIER);
    // The name joins the scope; a name of an enclosing block that it hides is reported.
    auto* n = new TNameElement;
    n->_name = Upper(f__IDENTIFIER);
    n->_block_level = st.NameStack._block_level;
    n->_decl_type = IsConstant() ? dtConstant : dtVar;
    if (TNameElement* outer = st.NameStack.SearchName(n->_name, false);
        outer && outer->_block_level < st.NameStack._block_level) {
        static const QUuid kHidden(QStringLiteral("{ED422569-EF46-48F8-84DD-635E92AB5543}"));
        if (TWalkAlert* a = RegisterHardcodedRuleViolation(
                Dst, &Ctx, kHidden, TTokenPosition{},
                item->s_IDENTIFIER + u' ' + item->s_object_qualifier_opt + u' ' + item->s_object_subtype_def))
            a->SetParserObjectForPositionAdjust(this);
    }
    st.NameStack.Push(n);
    ObjectDeclList().Append(item);
    Epilogue();
}

TSTNode* Tobject_decl::GetEnclosingPackageSpec()
{
    TSTNode* item = FParent ? FParent->FParent : nullptr;
    if (!node_cast<Tdecl_item>(item) || !node_cast<Tdecl_item_s1>(item->FParent)
        || !node_cast<Tdecl_item_s>(item->FParent->FParent))
        return nullptr;
    return node_cast<Tpkg_spec>(item->FParent->FParent->FParent);
}

void Tobject_qualifier_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!FEmpty) {
        if (f_RW_CONSTANT) {
            App(Dst, KW(QStringLiteral("CONSTANT")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("constant"), QStringLiteral("yes"));
        }
        if (f_RW_REF) {
            App(Dst, KW(QStringLiteral("REF")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("REF"), QStringLiteral("yes"));
        }
    }
    Epilogue();
}

void Tinit_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fnot_null_opt, Dst, Ctx);
    D(fassign_opt, Dst, Ctx);
    if (Ctx.gDst && fassign_opt && fassign_opt->f__ASSIGN && fassign_opt->fexpression
        && !node_cast<Tparam>(FParent)) {
        Texpression* e = fassign_opt->fexpression;
        Trelation* r = !e->fexpression ? e->frelation : nullptr;
        Tsimple_expression* s = r && !r->fsimple_expression2 && !r->fmembership && !r->fvalue_s && !r->frange
                                    ? r->fsimple_expression1
                                    : nullptr;
        Tterm* t = s ? s->fterm : nullptr;
        Tfactor* f = t && !t->fterm ? t->ffactor : nullptr;
        Tprimary* pr = f && !f->f__EXPON && !f->f_RW_NOT ? f->fprimary1 : nullptr;
        if (pr && pr->fliteral && pr->fliteral->f_RW_NULL) {
            static const QUuid kSuperfluousNull(QStringLiteral("{BD9C3699-E8D5-4611-A0A8-0C79CD0AAA5E}"));
            if (TWalkAlert* a = pr->fliteral->RegisterHardcodedRuleViolation(*Ctx.gDst, &Ctx, kSuperfluousNull,
                                                                             TTokenPosition{}, GetLastLine(Dst)))
                a->SetParserObjectForPositionAdjust(FParent);
        }
    }
    Epilogue();
}

void Tnot_null_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!IsEmpty()) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        QString t = QStringLiteral(" ");
        if (f_RW_NOT)
            t += KW(QStringLiteral("NOT")) + u' ';
        if (f_RW_NULL)
            t += KW(QStringLiteral("NULL"));
        App(Dst, t);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), TrimLeftText(t));
    }
    Epilogue();
}

void Tassign_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f__ASSIGN) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("assignment"));
            if (IsMainDump(&Dst, &Ctx) && f_Dst_Pos.x > 0) {
                ++f_Dst_Pos.x;
                XMLElRememberPosition(Dst, &Ctx, f_Dst_Pos);
            }
            App(Dst, QStringLiteral(" := "));
            D(fexpression, Dst, Ctx);
        } else if (f_RW_DEFAULT) {
            AppendSpaceToLastLine(Dst);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("DEFAULT"));
            XMLElRememberPosition(Dst, &Ctx, true);
            App(Dst, KW(QStringLiteral("DEFAULT")) + u' ');
            D(fexpression, Dst, Ctx);
        }
    }
    Epilogue();
}

void Tdecl_part::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty && fdecl_item_or_body_s1 && fdecl_item_or_body_s1->ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        fdecl_item_or_body_s1->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tdecl_part::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!FEmpty && fdecl_item_or_body_s1)
        fdecl_item_or_body_s1->SC_Dump(Dst, Ctx);
}

void Tdecl_item_or_body_s1::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump(Dst, Ctx);
    flushBoth(this, Dst, Ctx);
    Copy2NameTable();
    Epilogue();
}

void Tdecl_item_or_body_s1::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->SC_Dump(Dst, Ctx);
}

void Tdecl_item_or_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (fbody) {
        flushBoth(this, Dst, Ctx);
        if (auto* list = node_cast<Tdecl_item_or_body_s1>(FParent))
            list->Copy2NameTable();
        fbody->Dump(Dst, Ctx);
    } else
        D(fdecl_item, Dst, Ctx);
    Epilogue();
}

void Tdecl_item_or_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (fbody)
        fbody->SC_Dump(Dst, Ctx);
    if (fdecl_item)
        fdecl_item->SC_Dump(Dst, Ctx);
}

void Tdecl_item::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fdecl, Dst, Ctx);
    if (fpragma) {
        flushBoth(this, Dst, Ctx);
        fpragma->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tdecl_item::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    if (fdecl)
        fdecl->SC_Dump(Dst, Ctx);
    D(fpragma, Dst, Ctx);
}

void Tbody::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (fsubprog_body) {
        AddBlankLinesBefore(Dst, Ctx);
        fsubprog_body->Dump(Dst, Ctx);
        Ctx.gIdent = std::max(0, Ctx.gIdent - HeadStep());
    }
    Epilogue();
}

void Tbody::AddBlankLinesBefore(rtl::StringList& Dst, TContextRec& Ctx)
{
    auto* item = node_cast<Tdecl_item_or_body>(FParent);
    auto* prev = item ? static_cast<TSTNode*>(item->f_dlPrev) : nullptr;
    const bool separate = prev != nullptr;
    auto* prevItem = node_cast<Tdecl_item_or_body>(prev);
    const bool useGap = separate && prevItem && prevItem->fbody;
    AddBlankLinesBeforeBody(Dst, Ctx, separate, useGap);
}

void Tbody::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone || !fsubprog_body)
        return;
    TContextRec c = Ctx;
    NewLine(Dst, IndentText(c, 0, BodyIndentStep()));
    fsubprog_body->SC_Dump(Dst, c);
}

void Tdecl_item_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!FEmpty)
        D(fdecl_item_s1, Dst, Ctx);
    Epilogue();
}

void Tdecl_item_s1::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (ItemCount() > 0) {
        for (TSTNode* n = FirstItem(); n; n = NextItem(n))
            n->Dump(Dst, Ctx);
        flushBoth(this, Dst, Ctx);
        Copy2NameTable();
    }
    Epilogue();
}

// ---------------------------------------------------------------- type declarations

void Ttype_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (FEmpty) {
        Epilogue();
        return;
    }
    if (NeedBlankLineFor(1, Ctx))
        AddLineAfterNonEmpty(Dst);
    NewLine(Dst, IndentText(Ctx, 4, HeadStep()));
    XMLDumpEl(Dst, &Ctx, nullptr);
    App(Dst, KW(f_RW_SUBTYPE ? QStringLiteral("SUBTYPE") : QStringLiteral("TYPE")) + u' ');
    if (f_RW_SUBTYPE)
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("subtype"), QStringLiteral("yes"));
    XMLElRememberPosition(Dst, &Ctx, true);
    App(Dst, ApplyIdentifierCase(f__IDENTIFIER) + u' ');
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f__IDENTIFIER);
    if (!f__IDENTIFIER.isEmpty()) {
        const TCaseDictionaries& cd = CaseDictionaries();
        LookupCaseException(f__IDENTIFIER, cd.IdentifierCaseTable);
        MatchCaseExceptionPattern(f__IDENTIFIER, cd.IdentifierCasePatterns);
    }
    if (!f__IDENTIFIER.isEmpty() && &Dst == Ctx.gDst && CurrentOptions().NT_PLSQLTypeName_Flag) {
        QString kind;
        Ttype_def* def = ftype_completion ? ftype_completion->ftype_def : nullptr;
        if (f_RW_SUBTYPE)
            kind = QStringLiteral("Subtype");
        else if (def && def->fnested_table_def)
            kind = QStringLiteral("Nested Table");
        else if (def && def->fvarray_type_def)
            kind = QStringLiteral("Varray");
        else if (def && def->fplsql_table_def)
            kind = QStringLiteral("Associative Array");
        else if (def && def->frecord_def)
            kind = QStringLiteral("Record");
        else if (def && def->fref_cursor_def)
            kind = QStringLiteral("REF Cursor");
        QString src, pattern;
        if (!ValidateNameAgainstPatterns(f__IDENTIFIER, Upper(kind), QString(), QString(),
                                         NamingPatternsOf(ntPLSQLTypeName), src, pattern)) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
            RegisterHardcodedRuleViolation(
                Dst, &Ctx, kNamingTemplateRule, f_Dst_Pos,
                FormatNamingViolationText((kind.isEmpty() ? QStringLiteral("Type") : kind) + QStringLiteral(" Name"),
                                          src, pattern));
        }
    }
    if (TCodeObj* co = AddAnalysisStat(Dst, &Ctx, wcDeclarations, 7, f_Dst_Pos, Upper(f__IDENTIFIER),
                                       GetLastLineTrimmed(Dst), 0)) {
        if (f_RW_SUBTYPE && fobject_subtype_def && fobject_subtype_def->fcomponent_subtype_def) {
            co->F_obj_type = Upper(fobject_subtype_def->fcomponent_subtype_def->GetDataTypeString());
            co->F_RootObjectName = Upper(TreeState().GroupObjectName);
            co->F_RootObjectType = Upper(TreeState().GroupObjectType);
        }
    }
    // Also counted under the package specs and bodies met so far.
    if (TWalkStatistics* stats = WalkStatistics()) {
        if (stats->Total(wcModule, 5) > 0)
            AddAnalysisStat(Dst, &Ctx, wcPackageSpec, 5, f_Dst_Pos, f__IDENTIFIER, GetLastLineTrimmed(Dst), 0);
        if (stats->Total(wcModule, 6) > 0)
            AddAnalysisStat(Dst, &Ctx, wcPackageBody, 5, f_Dst_Pos, f__IDENTIFIER, GetLastLineTrimmed(Dst), 0);
    }
    D(ftype_completion, Dst, Ctx);
    if (f_RW_IS)
        App(Dst, KW(QStringLiteral("IS")) + u' ');
    D(fobject_subtype_def, Dst, Ctx);
    App(Dst, QStringLiteral(";"));
    if (Dst.count() - f_Dst_Pos.y > 1 || NeedBlankLineFor(1, Ctx))
        NewLine(Dst, QString());
    Epilogue();
}

void Ttype_completion::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!FEmpty) {
        if (f_RW_IS)
            App(Dst, KW(QStringLiteral("IS")) + u' ');
        D(ftype_def, Dst, Ctx);
        D(fname, Dst, Ctx);
    }
    Epilogue();
}

void Ttype_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fnested_table_def, Dst, Ctx);
    D(fplsql_table_def, Dst, Ctx);
    D(frecord_def, Dst, Ctx);
    D(fref_cursor_def, Dst, Ctx);
    D(fvarray_type_def, Dst, Ctx);
    Epilogue();
}

void Tobject_subtype_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fcomponent_subtype_def, Dst, Ctx);
    Epilogue();
}

void Trecord_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    App(Dst, KW(QStringLiteral("RECORD")) + u' ');
    App(Dst, f_lit0);
    D(fcomp_list, Dst, Ctx);
    if (!f_lit1.isEmpty())
        App(Dst, IndentText(Ctx, 4, IndentSz()) + u')');
    Epilogue();
}

void Tcomp_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (ItemCount() > 0) {
        const int save = Ctx.gIdent;
        Ctx.gIdent += IndentSz();
        for (TSTNode* n = FirstItem(); n; n = NextItem(n))
            n->Dump(Dst, Ctx);
        CompDeclList().Dump(Dst, Ctx, XMLDoc(), FXMLElement);
        Ctx.gIdent = save;
    }
    Epilogue();
}

void Tcomp_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    rtl::StringList l;
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    auto* a = new Tx_comp_decl_item(this);
    a->s_IDENTIFIER = ApplyIdentifierCase(f__IDENTIFIER);
    if (fcomponent_subtype_def) {
        fcomponent_subtype_def->Dump(l, Ctx);
        a->s_component_subtype_def = joinScratch(l);
    }
    if (finit_opt) {
        finit_opt->Dump(l, Ctx);
        a->s_finit_opt = joinScratch(l);
    }
    a->s_REF = f_RW_REF;
    CompDeclList().Append(a);
    Epilogue();
}

void Tplsql_table_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fnested_table_def) {
        fnested_table_def->XMLInheritParentEl(Dst, &Ctx);
        fnested_table_def->Dump(Dst, Ctx);
    }
    if (f_RW_INDEX) {
        if (Margin() - LastLen(Dst) > 24)
            App(Dst, u' ' + KW(QStringLiteral("INDEX")) + u' ');
        else
            NewLine(Dst, IndentText(Ctx, 4, HeadStep() * 2) + KW(QStringLiteral("INDEX")) + u' ');
    }
    if (f_RW_BY)
        App(Dst, KW(QStringLiteral("BY")) + u' ');
    if (fname) {
        fname->setXMLElementTagNameOverride(QStringLiteral("index_by"));
        fname->Dump(Dst, Ctx);
    }
    Epilogue();
}

namespace {
void dumpOfRefType(rtl::StringList& Dst, TContextRec& Ctx, int32_t of, int32_t ref, Tcomponent_subtype_def* cs,
                   Tnot_null_opt* nn)
{
    if (of)
        App(Dst, u' ' + KW(QStringLiteral("OF")) + (ref ? QString() : QStringLiteral(" ")));
    if (ref)
        App(Dst, u' ' + KW(QStringLiteral("REF")) + u' ');
    D(cs, Dst, Ctx);
    D(nn, Dst, Ctx);
}
} // namespace

void Tnested_table_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_REF)
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("ref"), QStringLiteral("yes"));
    App(Dst, KW(QStringLiteral("TABLE")));
    dumpOfRefType(Dst, Ctx, f_RW_OF, f_RW_REF, fcomponent_subtype_def, fnot_null_opt);
    Epilogue();
}

QString Tvarray_type_name::AsString() const
{
    QString r;
    if (f_RW_VARRAY)
        r += KW(QStringLiteral("VARRAY")) + u' ';
    if (f_RW_VARYING)
        r += KW(QStringLiteral("VARYING")) + u' ';
    if (f_RW_ARRAY)
        r += KW(QStringLiteral("ARRAY")) + u' ';
    return r;
}

void Tvarray_type_name::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    App(Dst, AsString());
    Epilogue();
}

void Tvarray_type_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fvarray_type_name) {
        fvarray_type_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("token"), fvarray_type_name->AsString());
    }
    if (f_RW_REF)
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("ref"), QStringLiteral("yes"));
    if (!f_lit1.isEmpty())
        App(Dst, QStringLiteral("("));
    D(fsimple_expression, Dst, Ctx);
    if (!f_lit3.isEmpty())
        App(Dst, QStringLiteral(")"));
    dumpOfRefType(Dst, Ctx, f_RW_OF, f_RW_REF, fcomponent_subtype_def, fnot_null_opt);
    Epilogue();
}

void Tref_cursor_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_RETURN)
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("returns"), QStringLiteral("yes"));
    if (f_RW_REF)
        App(Dst, KW(QStringLiteral("REF")) + u' ');
    if (f_RW_CURSOR)
        App(Dst, KW(QStringLiteral("CURSOR")) + u' ');
    if (f_RW_RETURN)
        App(Dst, KW(QStringLiteral("RETURN")) + u' ');
    D(fcomponent_subtype_def, Dst, Ctx);
    Epilogue();
}

} // namespace tw
