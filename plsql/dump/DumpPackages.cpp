// Package specs and bodies: the group object of the script, the module
// statistics, the initialisation section with its own flowchart, END labels.
#include "plsql/dump/DumpPackagesSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/format/NodeFormatting.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/DeferredCalls.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include <algorithm>

namespace tw {

using namespace pkgdump;

namespace {

const char* const kEndLabelMissing = "{47042C16-B5A8-483E-A22C-9926544BC99A}";
const char* const kNamingTemplate = "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}";
const char* const kReturnInInitSection = "{8FBC9F27-690D-4B2C-BD3D-88CF3146450D}";

// Writes the package name under its own "package_name" element, makes the
// package the group object and runs the naming and file-extension checks.
QString DumpPackageName(TSTNode* AOwner, Tcompound_name* AName, rtl::StringList& Dst, TContextRec& Ctx, bool ABody)
{
    if (!AName)
        return {};
    const TCaseDictionaries& cd = CaseDictionaries();
    AName->CheckOnDictionary(cd.IdentifierCaseTable);
    AName->CheckWildCards(cd.IdentifierCasePatterns);
    const TTokenPosition namePos = CurrentOutputPosition(Dst);
    _xmlNode* el = AOwner->XMLElAddChild(Dst, &Ctx, QStringLiteral("package_name"));
    static_cast<TSTNode*>(AName)->Dump(Dst, Ctx, el);
    const QString N = AName->AsString();
    TParseTreeState& st = St();
    if (TSTNode::IsMainDump(&Dst, &Ctx)) {
        st.GroupObjectName = N;
        st.GroupObjectType = QStringLiteral("PACKAGE");
    }
    auto naming = [&] {
        if (!CurrentOptions().NT_PkgName_Flag)
            return;
        QString src, pattern;
        if (AName->CheckOnPattern(NamingPatternsOf(ntPackageNames), QString(), QString(), src, pattern))
            return;
        AName->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
        stmtdump::Finding(AOwner, Dst, &Ctx, kNamingTemplate, namePos,
                          FormatNamingViolationText(ABody ? QStringLiteral("Package Body Name")
                                                          : QStringLiteral("Package Name"),
                                                    src, pattern));
    };
    auto extension = [&] {
        TCRGenerator::ObjTypeFileExtConsistence(Dst, &Ctx, AOwner, AOwner->f_Dst_Pos,
                                                ABody ? TParserObjectType::otPackageBody
                                                      : TParserObjectType::otPackageSpecification,
                                                N);
    };
    if (ABody) {
        naming();
        extension();
    } else {
        extension();
        naming();
    }
    return N;
}

// The label after END: filled in by the automatic fix when asked, written,
// or reported missing. The fix writes the package's own name without its
// schema: END takes no qualified name.
void DumpEndLabel(TSTNode* AOwner, Tc_id_opt* ALabel, Tcompound_name* AName, TTokenPosition AEndPos,
                  rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!ALabel)
        return;
    const QString label = AName ? AName->GetLastWord() : QString();
    if (ALabel->FEmpty && CurrentOptions().ACO_CR_Pkg_END_Label && !label.isEmpty()
        && TSTNode::IsMainDump(&Dst, &Ctx)) {
        Tsimple_name* part = NewSimpleName(Txt(label + kNoFormatMarker));
        if (Tcompound_name* name = AppendCompoundNamePart(nullptr, part)) {
            if (Tcompound_name* old = ALabel->fcompound_name) {
                ALabel->FChildNodes.Remove(old);
                delete old;
            }
            name->FAdopted = true;
            ALabel->fcompound_name = name;
            ALabel->AddChildNode(name);
            ALabel->FEmpty = false;
        }
    }
    if (!ALabel->FEmpty) {
        AppendSpaceToLastLine(Dst);
        ALabel->Dump(Dst, Ctx);
    } else {
        AOwner->XMLElSetAttr(Dst, &Ctx, QStringLiteral("end_label_missing"), QStringLiteral("yes"));
        stmtdump::Finding(AOwner, Dst, &Ctx, kEndLabelMissing, AEndPos, GetLastLineTrimmed(Dst));
    }
}

// The names a package declares leave the scope stack where the package ends,
// so that later units of the script do not see them.
struct PackageNameScope {
    int count = St().NameStack.Count();
    ~PackageNameScope()
    {
        TNameStack& names = St().NameStack;
        while (names.Count() > count)
            delete names.Pop();
    }
};

void DumpIsAs(int AIs, int AAs, rtl::StringList& Dst, TContextRec& Ctx)
{
    auto one = [&](const char* AKeyword) {
        if (CurrentOptions().IS_SameLine) {
            AppendSpaceToLastLine(Dst);
            Append(Dst, KW(AKeyword));
        } else
            NewLine(Dst, IndentText(Ctx, 4, 0) + KW(AKeyword));
    };
    if (AIs)
        one("IS");
    if (AAs)
        one("AS");
}

} // namespace

// --- Tpkg_decl

void Tpkg_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    stmtdump::DumpOpt(fpkg_spec, Dst, Ctx);
    Append(Dst, f_lit0);
    Epilogue();
}

// --- Tpkg_spec

void Tpkg_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const PackageNameScope scope;
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_PACKAGE)
        Append(Dst, KW("PACKAGE") + u' ');
    const QString N = DumpPackageName(this, fcompound_name, Dst, Ctx, false);
    TParseTreeState& st = St();
    TCodeObj* code = nullptr;
    if (st.AnalysisEnabled && main) {
        if (TWalkStatistics* stats = WalkStatistics())
            stats->AddToTotal(wcModule, 5, 1);
        TTokenPosition pos = f_Dst_Pos;
        if (node_cast<Tpkg_decl>(FParent))
            if (auto* unit = node_cast<Tunit>(FParent->FParent))
                pos = unit->f_Dst_Pos;
        code = AddStat(this, Dst, Ctx, wcModule, 5, pos, N, GetLastLineTrimmed(Dst));
        if (code) {
            code->F_obj_type = QStringLiteral("PACKAGE");
            AssignCodeObjectRoot(code);
        }
    }
    if (f_ClauseOrder == pscoAuthidFirst) {
        stmtdump::DumpOpt(fauth_opt, Dst, Ctx);
        stmtdump::DumpOpt(faccessible_by_clause_opt, Dst, Ctx);
    } else {
        stmtdump::DumpOpt(faccessible_by_clause_opt, Dst, Ctx);
        stmtdump::DumpOpt(fauth_opt, Dst, Ctx);
    }
    stmtdump::DumpOpt(fis_as_couple, Dst, Ctx);
    stmtdump::DumpOpt(fdecl_item_s, Dst, Ctx);
    // END and the finding about its label stand where END is written.
    if (f_RW_END)
        NewLine(Dst, QString());
    const TTokenPosition endPos = CurrentOutputPosition(Dst);
    if (f_RW_END)
        Append(Dst, KW("END"));
    if (code) {
        code->F_line_no2 = endPos.y;
        code->F_pos2 = endPos.x;
    }
    auto* decl = node_cast<Tpkg_decl>(FParent);
    DumpEndLabel(decl ? static_cast<TSTNode*>(decl) : this, fc_id_opt, fcompound_name, endPos, Dst, Ctx);
    Epilogue();
}

// --- Tc_id_opt

void Tc_id_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty && fcompound_name) {
        if (!GetAutofixed())
            XMLDumpEl(Dst, &Ctx, nullptr);
        St().InEndLabel = true;
        struct Back {
            ~Back() { St().InEndLabel = false; }
        } back;
        fcompound_name->Dump(Dst, Ctx);
    }
    Epilogue();
}

// --- Tpkg_body

void Tpkg_body::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const PackageNameScope scope;
    const TPackageBodyScope bodyScope(this);
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_PACKAGE)
        Append(Dst, KW("PACKAGE") + u' ');
    if (f_RW_BODY)
        Append(Dst, KW("BODY") + u' ');
    const QString N = DumpPackageName(this, fcompound_name, Dst, Ctx, true);
    TParseTreeState& st = St();
    TCodeObj* code = nullptr;
    if (main) {
        if (TWalkStatistics* stats = WalkStatistics())
            stats->AddToTotal(wcModule, 6, 1);
        const TTokenPosition pos = node_cast<Tunit>(FParent) ? FParent->f_Dst_Pos : f_Dst_Pos;
        code = AddStat(this, Dst, Ctx, wcModule, 6, pos, N, GetLastLineTrimmed(Dst));
    }
    // The package is the innermost code object until its subprograms push theirs;
    // it leaves the stack however the dump ends.
    struct Pushed {
        TBaseStackElement* element = nullptr;
        ~Pushed()
        {
            if (element)
                delete St().ProcDeclStack.Pop();
        }
    } pushed;
    if (code) {
        code->F_obj_type = QStringLiteral("PACKAGE");
        AssignCodeObjectRoot(code);
        code->FNameTableAssoc = LocalNameTable.get();
        code->FLabelTableAssoc = nullptr;
        pushed.element = new TBaseStackElement;
        pushed.element->Data = code;
        st.ProcDeclStack.Push(pushed.element);
        if (st.AnalysisEnabled && !st.InstrumentedCodeMode)
            TInstrCodeTraceSubprograms::Instance().RegisterSubprogram(QStringLiteral("PACKAGE"), N, QString(), code);
    }
    stmtdump::DumpOpt(fauth_opt, Dst, Ctx);
    DumpIsAs(f_RW_IS, f_RW_AS, Dst, Ctx);
    stmtdump::DumpOpt(fdecl_part, Dst, Ctx);
    if (fbody_opt) {
        TRuntimeGlobals* g = RuntimeGlobals();
        if (g && main) {
            g->ReturnCount = 0;
            g->ReturnPos = TTokenPosition{0, 0};
            g->BlockBodyLevel = 0;
        }
        if (fbody_opt->fblock_body)
            fbody_opt->fblock_body->_linked_decl_part = fdecl_part;
        const int ident = Ctx.gIdent;
        fbody_opt->Dump(Dst, Ctx);
        Ctx.gIdent = ident;
        if (g && main && g->ReturnCount > 0) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("init_has_return"), QStringLiteral("yes"));
            stmtdump::Finding(this, Dst, &Ctx, kReturnInInitSection, g->ReturnPos,
                              OutputLine(Dst, g->ReturnPos, false));
        }
    }
    AddEmptyLineIfNeeded(Dst);
    if (code) {
        const TTokenPosition p = CurrentOutputPosition(Dst);
        code->F_line_no2 = p.y;
        code->F_pos2 = p.x;
    }
    const TTokenPosition endPos = CurrentOutputPosition(Dst);
    if (f_RW_END)
        Append(Dst, KW("END"));
    DumpEndLabel(this, fc_id_opt, fcompound_name, endPos, Dst, Ctx);
    Append(Dst, f_lit0);
    Epilogue();
}

void Tpkg_body::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_PACKAGE)
        Append(Dst, KW("PACKAGE") + u' ');
    if (f_RW_BODY)
        Append(Dst, KW("BODY") + u' ');
    stmtdump::DumpOpt(fcompound_name, Dst, Ctx);
    stmtdump::DumpOpt(fauth_opt, Dst, Ctx);
    DumpIsAs(f_RW_IS, f_RW_AS, Dst, Ctx);
    if (fdecl_part)
        fdecl_part->SC_Dump(Dst, Ctx);
    if (fbody_opt) {
        if (fbody_opt->fblock_body)
            fbody_opt->fblock_body->_linked_decl_part = fdecl_part;
        const int ident = Ctx.gIdent;
        fbody_opt->SC_Dump(Dst, Ctx);
        Ctx.gIdent = ident;
    }
    AddEmptyLineIfNeeded(Dst);
    if (f_RW_END)
        Append(Dst, KW("END"));
    if (fc_id_opt && !fc_id_opt->FEmpty && !fc_id_opt->GetAutofixed()) {
        AppendSpaceToLastLine(Dst);
        fc_id_opt->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit0);
}

// --- Tbody_opt

void Tbody_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty && fblock_body) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        Tcompilation* root = RootStruct();
        TCCollectionStack* builder = root ? root->FFlowchartDotGenerator.get() : nullptr;
        const bool flow = builder && CurrentOptions().FLOW_DoMake && IsMainDump(&Dst, &Ctx);
        if (flow) {
            // Made once: the flowcharts around may keep it as their child.
            EnsureFlowchartInfo();
            builder->StartSubprogram(FlowchartInfo(), QStringLiteral("init_section"),
                                     int(CurrentOptions().FLOW_DiagramStyle), Dst.count(),
                                     QStringLiteral("init_section"), QStringLiteral("PACKAGE INIT SECTION"),
                                     AnalysisDatabase());
        }
        if (NeedBlankLineFor(7, Ctx))
            AddLineAfterNonEmpty(Dst);
        fblock_body->Dump(Dst, Ctx);
        fblock_body->DoCodeReviewChecks(Dst, Ctx);
        if (flow)
            builder->FinishSubprogram(FlowchartInfo(), int(CurrentOptions().DIAGRAM_Output), QString(),
                                      stmtdump::CodeLineMark(CurrentOutputPosition(Dst), QStringLiteral("END")));
    }
    Epilogue();
}

void Tbody_opt::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!FEmpty && fblock_body)
        fblock_body->SC_Dump(Dst, Ctx);
}

} // namespace tw
