#include "plsql/walk/Registrations.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/DeferredCalls.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include "plsql/walk/XmlForm.h"
#include "common/ClusterTopics.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/CallParams.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "platform/rtl/StringList.h"
#include "project/database/ProjectDBRecords.h"

#include <QRegularExpression>
#include <QSet>

namespace tw {

namespace {

QString withoutEnclosingQuotes(const QString& s)
{
    if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"'))
        return s.mid(1, s.size() - 2);
    return s;
}

TCodeObj* procDeclData(TBaseStackElement* e)
{
    return e ? static_cast<TCodeObj*>(e->Data) : nullptr;
}

TCustomSQLAnalyser* analyserOf(TSTNode* n)
{
    return n ? n->Analyser() : nullptr;
}

// The node's one-line text; empty when a part of it cannot be written.
QString plainText(TSTNode* n)
{
    try {
        return NodeSourceText(n).trimmed();
    } catch (const EAnalysisBroken&) {
        throw;
    } catch (const std::exception&) {
        return QString();
    }
}

// The text of a name part as written.
QString simpleNameText(TSTNode* n)
{
    if (auto* s = node_cast<Tsimple_name>(n))
        return s->f__IDENTIFIER;
    return plainText(n);
}

QString selectorText(Tselected_comp* c)
{
    if (!c || !c->fpostfix)
        return QString();
    if (c->fpostfix->fsimple_name)
        return c->fpostfix->fsimple_name->f__IDENTIFIER;
    return plainText(c->fpostfix);
}

// The first parameter list below a node (depth first).
Tparam_s* firstParamsBelow(TSTNode* n)
{
    if (!n)
        return nullptr;
    if (auto* p = node_cast<Tparam_s>(n))
        return p;
    if (const TChildNodes* kids = n->ChildNodes())
        for (TSTNode* k : *kids)
            if (Tparam_s* p = firstParamsBelow(k))
                return p;
    return nullptr;
}

Tparam_s* constructorParams(Tot_constructor_body* b)
{
    if (Tparam_s* p = firstParamsBelow(b->fot_constructor_spec_aux))
        return p;
    return firstParamsBelow(b->fot_constructor_spec);
}

bool isClass(TSTNode* n, const char* name)
{
    return n && qstrcmp(n->ClassName(), name) == 0;
}

// Declared kinds that make a name no call (or no table).
bool isLocalNonCallable(const QString& AName)
{
    TNameElement* e = TreeState().ProcDeclStack.GetLocalNameDeclaration(AName);
    return e && e->_local && IsDataDeclType(e->_decl_type);
}


// A method called through a variable of an object type ("v.method", key upper-cased):
// the callee is the type's member, "TYPE.METHOD" as written, or empty when the
// name is no such call. The variable's declared type must be a plain name that
// is neither a built-in type nor a type declared in the unit (records and
// collections), and the member no collection method.
QString instanceMethodCallee(const QString& AKey, const QString& ACallee)
{
    const QStringList parts = AKey.split(u'.');
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty() || AKey.contains(u'"'))
        return {};
    TProcDeclStack& stack = TreeState().ProcDeclStack;
    const TNameElement* e = stack.GetLocalNameDeclaration(parts[0]);
    if (!e || !(e->_decl_type == dtVar || e->_decl_type == dtParameter || e->_decl_type == dtConstant))
        return {};
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    const QString type = e->_data_type.trimmed();
    if (!plainName.match(type).hasMatch() || TBuiltinIdentifiers::IsType(type) || stack.GetLocalDeclaration(type, true))
        return {};
    static const QStringList collectionMethods = {"COUNT", "DELETE", "EXISTS", "EXTEND", "FIRST", "LAST",
                                                  "LIMIT", "NEXT",  "PRIOR",  "TRIM"};
    if (collectionMethods.contains(parts[1]))
        return {};
    const qsizetype dot = ACallee.indexOf(u'.');
    return type + ACallee.mid(dot);
}

// The package body being dumped and the names of its own subprograms (read
// from the tree when first asked): an unqualified name without call syntax
// that names one is a call of it, whether it is defined before or after.
thread_local const Tpkg_body* tPackageBody = nullptr;
thread_local bool tPackageNamesRead = false;
thread_local QSet<QString> tPackageNames;

bool packageDeclaresSubprogram(const QString& AUpperName)
{
    if (!tPackageBody)
        return false;
    if (!tPackageNamesRead) {
        tPackageNamesRead = true;
        Tdecl_item_or_body_s1* items =
            tPackageBody->fdecl_part ? tPackageBody->fdecl_part->fdecl_item_or_body_s1 : nullptr;
        for (TSTNode* n = items ? items->FirstItem() : nullptr; n; n = items->NextItem(n)) {
            auto* item = static_cast<Tdecl_item_or_body*>(n);
            Tsubprog_spec* spec = nullptr;
            if (item->fbody && item->fbody->fsubprog_body)
                spec = item->fbody->fsubprog_body->fsubprog_spec;
            else if (item->fdecl_item && item->fdecl_item->fdecl && item->fdecl_item->fdecl->fsubprog_decl)
                spec = item->fdecl_item->fdecl->fsubprog_decl->fsubprog_spec;
            if (spec)
                tPackageNames.insert(UpperCaseInvariant(spec->GetSimpleName()));
        }
    }
    return tPackageNames.contains(AUpperName);
}

thread_local TDeferredCallsScope* tDeferredCalls = nullptr;

// The caller side of a call-tree row: script, owner and the caller's labels with its overload suffix.
TCallTreeDBRec callerRow(TCustomSQLAnalyser* an, TCodeObj* caller, const QString& callerName,
                         const QString& callerDisplay, const QString& callerPkg, const QString& callerPkgDisplay,
                         TTokenPosition APos)
{
    const QString suffix = caller && caller->F_overload_index > 0 ? FormatCallCountSuffix(caller->F_overload_index)
                                                                  : QString();
    TCallTreeDBRec row;
    if (an) {
        row.ProjectID = an->CurrentProjectID;
        row.CodeID = an->CurrentCodeID;
        row.Package1_Owner = an->CurrentObjectOwner;
        row.Package1_ObjType = an->CurrentObjectType;
    }
    row.NodeLabel1 = UpperCaseOutsideQuotes(callerName) + suffix;
    row.Package1 = UpperCaseOutsideQuotes(callerPkg);
    row.NodeLabel1_Display = callerDisplay + suffix;
    row.Package1_Display = callerPkgDisplay;
    row.TokenLine = APos.y;
    row.TokenColumn = APos.x;
    return row;
}

} // namespace

// --- tree queries

TSTNode* TSTNode::GetAncestorAt(int N)
{
    TSTNode* n = this;
    for (int i = 0; i < N && n->FParent; ++i)
        n = n->FParent;
    return n;
}

std::vector<TSTNode*> BuildAncestorArray(TSTNode* ANode, int N)
{
    std::vector<TSTNode*> a(static_cast<size_t>(N < 0 ? 0 : N) + 1, nullptr);
    TSTNode* n = ANode;
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = n;
        if (n && n->FParent)
            n = n->FParent;
    }
    return a;
}

TSTNode* TSTNode::AncestorRefStatements()
{
    if (FExtra && FExtra->AncestorRefStatements)
        return FExtra->AncestorRefStatements;
    TSTNode* found = FParent ? FParent->FindAncestorOfClass<Tstatements>() : nullptr;
    if (found)
        Extra().AncestorRefStatements = found;
    return found;
}

Tparam_s* TSTNode::GetParametersObject()
{
    auto paramsOfFormal = [](Tformal_part_opt* f) -> Tparam_s* {
        return f && f->fformal_part ? f->fformal_part->fparam_s : nullptr;
    };
    for (TSTNode* n = this; n; n = n->FParent) {
        if (node_cast<Tcreate_trigger>(n))
            return nullptr;
        if (auto* b = node_cast<Tsubprog_body>(n))
            return b->fsubprog_spec ? paramsOfFormal(b->fsubprog_spec->fformal_part_opt) : nullptr;
        if (auto* b = node_cast<Tot_proc_body>(n))
            return b->fot_proc_spec ? paramsOfFormal(b->fot_proc_spec->fformal_part_opt) : nullptr;
        if (auto* b = node_cast<Tot_func_body>(n))
            return b->fot_func_spec ? paramsOfFormal(b->fot_func_spec->fformal_part_opt) : nullptr;
        if (auto* b = node_cast<Tot_constructor_body>(n))
            return constructorParams(b);
    }
    return nullptr;
}

TWalkStatistics* TSTNode::WalkStatistics()
{
    TCustomSQLAnalyser* a = Analyser();
    return a ? a->WalkStatistics() : nullptr;
}

TWalkAnalysisDatabase* TSTNode::WalkDatabase()
{
    TCustomSQLAnalyser* a = Analyser();
    return a ? a->WalkDatabase() : nullptr;
}

// --- name scopes

TNameElement* TSTNode::RegisterDeclaration(TNameStack* ANameTable, const QString& AName, TDeclType ADeclType,
                                           TTokenPosition ATokenPos, bool ALocal, const QString& ADataType)
{
    if (!ANameTable)
        return nullptr;
    const QString name = withoutEnclosingQuotes(AName);
    TParseTreeState& st = TreeState();
    if (ANameTable != &st.NameStack && ANameTable->SearchName(name, false)) {
        rtl::StringList none;
        RegisterHardcodedRuleViolation(none, nullptr, TCRGenerator::RuleDuplicateDeclaration, ATokenPos, name);
    }
    return ANameTable->AddNameElement(name, ADeclType, ATokenPos, ALocal, ADataType);
}

TNameStack* GetCurrentNameTable()
{
    TParseTreeState& st = TreeState();
    if (TBaseStackElement* top = st.BlockNodeStack.Top())
        if (auto* block = static_cast<Tblock_statement*>(top->Data))
            if (block->LocalNameTable)
                return block->LocalNameTable.get();
    for (TBaseStackElement* e = st.ProcDeclStack.Top(); e; e = e->Next)
        if (TCodeObj* c = procDeclData(e))
            if (c->FNameTableAssoc)
                return c->FNameTableAssoc;
    return nullptr;
}

void TSTNode::CopyNameToScope(TNameElement* AElement)
{
    TNameStack* table = GetCurrentNameTable();
    if (!table || !AElement)
        return;
    TNameElement* copy = table->AddNameElement(AElement->_name, AElement->_decl_type, AElement->_token_pos,
                                               AElement->_local, AElement->_data_type);
    copy->_block_level = AElement->_block_level;
    copy->_ref_count = AElement->_ref_count;
}

void TSTNode::RegisterNameUsage(const QString& AName, bool ADeclareLabel)
{
    const QString name = withoutEnclosingQuotes(UpperCaseInvariant(AName));
    TParseTreeState& st = TreeState();
    for (TBaseStackElement* e = st.ProcDeclStack.Top(); e; e = e->Next) {
        TCodeObj* c = procDeclData(e);
        if (!c)
            continue;
        if (ADeclareLabel) {
            if (c->FLabelTableAssoc) {
                TNameElement* l = c->FLabelTableAssoc->AddNameElement(name, dtImplicit, TTokenPosition{}, true, {});
                l->_block_level = 0;
            }
            break;
        }
        if (c->FNameTableAssoc)
            if (TNameElement* n = c->FNameTableAssoc->SearchName(name, true))
                ++n->_ref_count;
    }
    if (!ADeclareLabel)
        if (TNameStack* t = TCRGenerator::GetAnonymousBlockNameTable(this))
            if (TNameElement* n = t->SearchName(name, true))
                ++n->_ref_count;
}

bool TSTNode::IsLabelDeclared(const QString& AName)
{
    const QString name = UpperCaseInvariant(AName);
    for (TSTNode* n = this; n && !node_cast<Tcomp_unit>(n); n = n->FParent) {
        TNameStack* labels = nullptr;
        if (auto* b = node_cast<Tblock_statement>(n))
            labels = b->LocalLabels.get();
        else if (auto* b = node_cast<Tsubprog_body>(n))
            labels = b->LocalLabels.get();
        else if (auto* b = node_cast<Tot_proc_body>(n))
            labels = b->LocalLabels.get();
        else if (auto* b = node_cast<Tot_func_body>(n))
            labels = b->LocalLabels.get();
        else if (auto* b = node_cast<Tot_constructor_body>(n))
            labels = b->LocalLabels.get();
        else if (auto* t = node_cast<Tcreate_trigger>(n))
            labels = t->LocalLabels.get();
        else
            continue;
        return labels && labels->SearchName(name, true);
    }
    return false;
}

// --- statistics

TCodeObj* TSTNode::AddAnalysisStat(rtl::StringList& ADst, PContextRec ACtx, int ACluster, int AID,
                                   TTokenPosition APos, const QString& AObjectName, const QString& AProblemDescr,
                                   int ANumInfo1)
{
    TWalkStatistics* stats = WalkStatistics();
    if (!stats)
        return nullptr;
    if (!(TreeState().AnalysisEnabled || stats->IsStructureView(ACluster)) || !CanDoAnalysis(&ADst, ACtx))
        return nullptr;
    return stats->AddAnalysisStat(ACluster, AID, APos, AObjectName, AProblemDescr, ANumInfo1);
}

TCodeObj* TSTNode::RegisterSubprogramBounds(rtl::StringList& Dst, PContextRec Ctx, const QString& AType,
                                            const QString& AName)
{
    TCodeObj* e = AddAnalysisStat(Dst, Ctx, wcProcsBounds, 0, f_Dst_Pos, AName, AType + u' ' + AName, 0);
    if (!e)
        return nullptr;
    TParseTreeState& st = TreeState();
    e->F_obj_type = AType;
    e->SetParentObject(st.GroupObjectName, QString());
    AssignCodeObjectRoot(e);
    e->F_AuxCount2 = 1;
    if (TCodeObj* top = st.ProcDeclStack.GetTopCodeObj())
        e->SetParentObject(top->F_obj_name, top->F_obj_type);
    else if (!st.GroupObjectName.isEmpty())
        e->SetParentObject(st.GroupObjectName, st.GroupObjectType);
    return e;
}

void TSTNode::AssignCodeObjectRoot(TCodeObj* ACodeObj)
{
    if (!ACodeObj)
        return;
    TParseTreeState& st = TreeState();
    ACodeObj->SetRootObject(st.ScriptName, QStringLiteral("SCRIPT"));
    if (!st.GroupObjectName.isEmpty()) {
        ACodeObj->SetRootObject(st.GroupObjectName, st.GroupObjectType);
        return;
    }
    for (TSTNode* n = this; n; n = n->FParent) {
        if (auto* t = node_cast<Tcreate_trigger>(n)) {
            ACodeObj->SetRootObject(t->fcompound_name ? t->fcompound_name->RawText() : QString(),
                                    QStringLiteral("TRIGGER"));
            return;
        }
        if (auto* cu = node_cast<Tcomp_unit>(n)) {
            Tsubprog_body* body = cu->funit ? cu->funit->fsubprog_body : nullptr;
            if (body && body->fsubprog_spec) {
                Tsubprog_spec* spec = body->fsubprog_spec;
                QString name;
                if (spec->fcompound_name)
                    name = spec->fcompound_name->RawText();
                else if (spec->fdesignator)
                    name = spec->fdesignator->fcompound_name ? spec->fdesignator->fcompound_name->RawText()
                                                             : spec->fdesignator->f_char_string;
                ACodeObj->SetRootObject(name, spec->f_RW_PROCEDURE ? QStringLiteral("PROCEDURE")
                                                                   : QStringLiteral("FUNCTION"));
            }
            return;
        }
    }
}

TCodeObj* TSTNode::CheckAndRegisterBuiltinReference(const QString& AIdentifier, TTokenPosition APos,
                                                    TDoubleListNode* AParserObjectForPositionAdjust)
{
    TWalkStatistics* stats = WalkStatistics();
    if (!stats || IsEstimating())
        return nullptr;
    TCodeObj* e = stats->CheckAndRegisterBuiltinIdentifier(AIdentifier, APos);
    if (e && AParserObjectForPositionAdjust)
        e->FParserObjectForPositionAdjust = AParserObjectForPositionAdjust;
    return e;
}

QString TSTNode::GetQualifiedPackageSubprogramName(const TCodeObj* AProcBoundsCObj)
{
    if (!AProcBoundsCObj)
        return QString();
    const QString& rt = AProcBoundsCObj->F_RootObjectType;
    if (rt != AProcBoundsCObj->F_obj_type && (rt == QLatin1String("PACKAGE") || rt == QLatin1String("TYPE")))
        return AProcBoundsCObj->F_RootObjectName + u'.' + AProcBoundsCObj->F_obj_name;
    return AProcBoundsCObj->F_obj_name;
}

// --- call graph and tables

QString UpperCaseOutsideQuotes(const QString& AValue)
{
    return UppercaseNotQuoted(AValue);
}

void GetCurrentCallerInfo(TCodeObj*& ACaller, QString& AName, QString& AType)
{
    TParseTreeState& st = TreeState();
    ACaller = st.ProcDeclStack.GetTopCodeObj();
    if (ACaller) {
        AName = ACaller->F_obj_name;
        const QString& parent = ACaller->F_ParentObjectName;
        if (!parent.isEmpty() && parent != ACaller->F_RootObjectName && parent != ACaller->F_RootObjectType)
            AName = parent + u'.' + AName;
        AType = ACaller->F_RootObjectType;
        return;
    }
    AName = st.GroupObjectName.isEmpty() ? st.ScriptName : st.GroupObjectName;
    AType.clear();
}

QString QualifyCallName(const QString& AName, QString& APackage, QString& APackageDisplay, QString& ADisplay,
                        const QString& ACallerType, bool AIsCallee)
{
    const QString S = AName.contains(QLatin1String("->")) ? QStringLiteral("->") : QStringLiteral(".");
    const QString& NP = kNoPackage;
    const QString G = TreeState().GroupObjectName;
    const bool trigger = ACallerType == QLatin1String("TRIGGER");
    if (AName.contains(S)) {
        if (AIsCallee) {
            const QString part = AName.left(AName.indexOf(S));
            APackage = UpperCaseInvariant(part);
            APackageDisplay = part;
            return AName;
        }
        if (!trigger) {
            QString result;
            if (!G.isEmpty()) {
                if (AName.startsWith(G + S) || AName.startsWith(G + QStringLiteral(" \\ ")) || AName == G) {
                    result = AName;
                } else {
                    result = G + S + AName;
                    ADisplay = G + S + ADisplay;
                }
                APackage = G;
            } else {
                result = NP + S + AName;
                ADisplay = NP + S + ADisplay;
                APackage = NP;
            }
            APackageDisplay = APackage;
            return result;
        }
        APackage = NP;
        APackageDisplay = NP;
        if (AName.startsWith(G + S) || AName == G)
            return NP + S + AName;
        return NP + S + G + S + AName;
    }
    if (G.isEmpty()) {
        ADisplay = NP + S + ADisplay;
        APackage = NP;
        APackageDisplay = NP;
        return NP + S + AName;
    }
    if (AIsCallee) {
        ADisplay = kCheckInPackage + S + ADisplay;
        APackage = kCheckInPackage;
        APackageDisplay = kCheckInPackage;
        return kCheckInPackage + S + AName;
    }
    if (!trigger) {
        ADisplay = G + S + ADisplay;
        APackage = G;
        APackageDisplay = G;
        return G + S + AName;
    }
    APackage = NP;
    APackageDisplay = NP;
    return NP + S + AName;
}

bool NamesMatchForRecursion(const QString& ACaller, const QString& ACallee)
{
    QString caller = ACaller, callee = ACallee;
    if (caller.startsWith(kNoPackage) && callee.startsWith(kNoPackage)) {
        caller = caller.mid(11);
        callee = callee.mid(11);
    }
    auto split = [](const QString& s) {
        QStringList p = s.split(u'.', Qt::SkipEmptyParts);
        while (p.size() > 5)
            p.removeLast();
        return p;
    };
    const QStringList a = split(caller), b = split(callee);
    if (a.isEmpty() || b.isEmpty())
        return false;
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0 && j >= 0; --i, --j) {
        if (b[j] == kCheckInPackage)
            continue;
        if (a[i] != b[j])
            return false;
    }
    return true;
}

void RegisterCallReference(TSTNode* ANameNode, Tindexed_comp* AIndexedComp, Tselected_comp* ASelectedComp,
                           TTokenPosition APos)
{
    TParseTreeState& st = TreeState();
    if (!st.CurrentOptions->CALLTREE_DoMake || TSTNode::IsEstimating())
        return;
    TCodeObj* caller = nullptr;
    QString callerName, callerType;
    GetCurrentCallerInfo(caller, callerName, callerType);
    QString callerDisplay = callerName;
    if (!ANameNode)
        return;

    TParamSearchResult params;
    TParametersHandler::Reset(params);
    const std::vector<TSTNode*> A = BuildAncestorArray(ANameNode, 8);
    auto at = [&](int i) -> TSTNode* { return A[static_cast<size_t>(i)]; };
    const QString simple = simpleNameText(ANameNode);
    QString callee;
    bool procCall = false, qualified = false, twice = false;
    auto investigate = [&](TSTNode* n) { params = TParametersHandler::Investigate(n); };

    if (isClass(at(3), "Tprocedure_call") || isClass(at(4), "Tprocedure_call")) {
        investigate(isClass(at(3), "Tprocedure_call") ? at(3) : at(4));
        procCall = true;
    } else if (isClass(at(2), "Tprocedure_call")) {
        investigate(at(2));
        procCall = true;
    } else if (isClass(at(3), "Tselected_comp") &&
               !(isClass(at(4), "Tindexed_comp") && isClass(at(2), "Tprefix"))) {
        investigate(at(3));
        qualified = true;
    } else if (isClass(at(3), "Tindexed_comp") && isClass(at(2), "Tselected_comp") && isClass(at(1), "Tpostfix")) {
        callee = plainText(at(2));
        investigate(at(3));
        qualified = true;
    } else if (isClass(at(4), "Tindexed_comp") || isClass(at(4), "Tprocedure_call")) {
        investigate(at(4));
        qualified = true;
    } else if (isClass(at(5), "Tprocedure_call")) {
        investigate(at(5));
        qualified = true;
    }
    if (!qualified && !procCall && isClass(at(6), "Tselected_comp") && at(7) != at(6)) {
        if (isClass(at(7), "Tindexed_comp") || isClass(at(7), "Tprocedure_call")) {
            investigate(at(7));
            twice = true;
        } else if (isClass(at(8), "Tprocedure_call")) {
            investigate(at(8));
            twice = true;
        }
    }
    Tindexed_comp* indexed = nullptr;
    if (!procCall && !qualified && !twice) {
        if (isClass(at(2), "Tindexed_comp"))
            indexed = static_cast<Tindexed_comp*>(at(2));
        else if (isClass(at(1), "Tindexed_comp"))
            indexed = static_cast<Tindexed_comp*>(at(1));
        if (indexed)
            investigate(indexed);
    }

    QString callerPkg, callerPkgDisplay;
    callerName = QualifyCallName(callerName, callerPkg, callerPkgDisplay, callerDisplay, callerType, false);

    if (callee.isEmpty()) {
        if (procCall) {
            callee = simple;
        } else if (indexed) {
            callee = indexed->fsimple_name ? indexed->fsimple_name->f__IDENTIFIER : simple;
        } else if (qualified || twice) {
            callee = simple;
            if (isClass(at(3), "Tselected_comp"))
                callee += u'.' + selectorText(static_cast<Tselected_comp*>(at(3)));
            if (twice && isClass(at(6), "Tselected_comp"))
                callee += u'.' + selectorText(static_cast<Tselected_comp*>(at(6)));
        }
    }
    if (callee.isEmpty() && isClass(at(2), "Tsql_func_ref")) {
        auto* f = static_cast<Tsql_func_ref*>(at(2));
        callee = f->fcompound_name ? f->fcompound_name->RawText()
                                   : (f->fsimple_name ? f->fsimple_name->f__IDENTIFIER : QString());
        investigate(f);
    }
    if (callee.isEmpty()) {
        TNameElement* e = st.ProcDeclStack.GetLocalNameDeclaration(simple);
        if (e && e->_local && e->_decl_type == dtProcedure) {
            callee = simple;
            if (st.GroupObjectType == QLatin1String("PACKAGE"))
                callee = st.GroupObjectName + u'.' + callee;
        } else if ((!e || e->_decl_type == dtProcedure) && !AIndexedComp && !ASelectedComp &&
                   st.GroupObjectType == QLatin1String("PACKAGE") && !simple.contains(u'.') &&
                   packageDeclaresSubprogram(UpperCaseInvariant(simple))) {
            // "v := calc;": a function of the package called without an argument list.
            callee = st.GroupObjectName + u'.' + simple;
        }
    }
    const qsizetype paren = callee.indexOf(u'(');
    if (paren >= 0)
        callee = callee.left(paren);
    callee = callee.trimmed();

    QString key = callee.endsWith(u'"') ? callee : UpperCaseInvariant(callee);
    if (callerName.isEmpty() || key.isEmpty() || IsStandardName(key))
        return;
    // "v.method(...)" or the statement "v.method": a call of v's object type.
    bool callSyntax = false;
    for (int i = 2; i <= 5; ++i)
        callSyntax = callSyntax || isClass(at(i), "Tindexed_comp") || isClass(at(i), "Tprocedure_call");
    // "v.name" without an argument list reads an attribute or calls a method
    // without arguments: the project-level step keeps it when v's type is in
    // the project with a subprogram of that name.
    bool typeMemberCandidate = false;
    if (const QString m = qualified ? instanceMethodCallee(key, callee) : QString(); !m.isEmpty()) {
        callee = m;
        key = UpperCaseInvariant(m);
        typeMemberCandidate = !callSyntax;
    } else if (isLocalNonCallable(key)) {
        return;
    }
    QString calleeDisplay = callee;
    QString calleePkg, calleePkgDisplay;
    key = QualifyCallName(key, calleePkg, calleePkgDisplay, calleeDisplay, callerType, true);
    if (typeMemberCandidate)
        calleePkg = calleePkgDisplay = QStringLiteral("<CHECK_TYPE_MEMBER>");
    if ((callerType == QLatin1String("FUNCTION") || callerType == QLatin1String("PROCEDURE")) &&
        st.GroupObjectName.isEmpty() && callerPkg == kNoPackage && calleePkg == kNoPackage) {
        const QString c1 = callerName.mid(kNoPackage.size() + 1), c2 = key.mid(kNoPackage.size() + 1);
        if (c1.contains(u'.') && !c2.contains(u'.'))
            calleePkg = kCheckInSameSchema;
    }
    TCustomSQLAnalyser* an = analyserOf(ANameNode);
    TCallTreeDBRec row = callerRow(an, caller, callerName, callerDisplay, callerPkg, callerPkgDisplay, APos);
    row.NodeLabel2 = UpperCaseOutsideQuotes(key);
    row.Package2 = calleePkg;
    row.Flag = -1;
    row.NodeLabel2_Display = calleeDisplay;
    row.Package2_Display = calleePkgDisplay;
    row.ParameterCount = params.TotalCount;
    row.ParameterTypes = params.TypesString;

    if (TWalkAnalysisDatabase* db = an ? an->WalkDatabase() : nullptr) {
        const qint64 r = db->AddFanInRec(row);
        if (r >= 0)
            if (TWalkStatistics* stats = an->WalkStatistics())
                if (TCodeObj* e = stats->AddAnalysisStat(wcGraphCalls, 0, APos, QString(), params.TypesString, 0)) {
                    e->F_AuxCount1 = an->CurrentCodeID;
                    e->F_AuxCount2 = static_cast<int>(r);
                    e->F_AuxCount3 = params.TotalCount;
                }
    }
    TCRGenerator::CheckRecursiveCall(ANameNode, caller, callerName, callerDisplay, key, params, APos);
}

TDeferredCallsScope::TDeferredCallsScope() : FPrevious(tDeferredCalls)
{
    tDeferredCalls = this;
}

TDeferredCallsScope::~TDeferredCallsScope()
{
    tDeferredCalls = FPrevious;
}

void RegisterOrDeferCallReference(const rtl::StringList& Dst, const TContextRec& Ctx, TSTNode* AName,
                                  Tindexed_comp* AIndexed, Tselected_comp* ASelected, TTokenPosition APos)
{
    if (!TreeState().CurrentOptions->CALLTREE_DoMake || !AName)
        return;
    if (&Dst == Ctx.gDst) {
        RegisterCallReference(AName, AIndexed, ASelected, APos);
        return;
    }
    TDeferredCallsScope* c = tDeferredCalls;
    if (!c || TSTNode::IsEstimating())
        return;
    // A text measured in a scratch list and then written again holds the same nodes.
    for (const TDeferredCall& k : c->FCalls)
        if (k.Name == AName)
            return;
    c->FCalls.push_back({AName, AIndexed, ASelected});
}

void RegisterDeferredCalls(const TDeferredCalls& ACalls, TTokenPosition APos)
{
    for (const TDeferredCall& c : ACalls)
        RegisterCallReference(c.Name, c.Indexed, c.Selected, APos);
}

TPackageBodyScope::TPackageBodyScope(const Tpkg_body* ABody) : FPrevious(tPackageBody)
{
    tPackageBody = ABody;
    tPackageNames.clear();
    tPackageNamesRead = false;
}

TPackageBodyScope::~TPackageBodyScope()
{
    tPackageBody = FPrevious;
    tPackageNames.clear();
    tPackageNamesRead = false;
}

void RegisterTableReference(const QString& ATableName, TWalkAnalysisDatabase* ADatabase, int AFlag,
                            TTokenPosition APos, const rtl::StringList* ADst, TSTNode* ANode)
{
    TParseTreeState& st = TreeState();
    TCustomSQLAnalyser* an = analyserOf(ANode);
    if (!ADatabase && an)
        ADatabase = an->WalkDatabase();
    if (!st.CurrentOptions->CALLTREE_DoMake || !ADatabase || TSTNode::IsEstimating())
        return;
    TCodeObj* caller = nullptr;
    QString callerName, callerType;
    GetCurrentCallerInfo(caller, callerName, callerType);
    QString callerDisplay = callerName;
    QString callerPkg, callerPkgDisplay;
    callerName = QualifyCallName(callerName, callerPkg, callerPkgDisplay, callerDisplay, callerType, false);
    const QString table = ATableName.trimmed();
    if (callerName.isEmpty() || table.isEmpty() || isLocalNonCallable(table))
        return;
    const QString T = table.split(u'.').size() < 2 ? QStringLiteral("schema:<default>.") + table
                                                   : QStringLiteral("schema:") + table;
    TCallTreeDBRec row = callerRow(an, caller, callerName, callerDisplay, callerPkg, callerPkgDisplay, APos);
    row.NodeLabel2 = UpperCaseOutsideQuotes(T);
    row.Package2 = QStringLiteral("<table>");
    row.Package2_Display = row.Package2;
    row.Flag = AFlag;
    row.NodeLabel2_Display = T;
    const qint64 r = ADatabase->AddFanInRec(row);
    if (r < 0 || !an)
        return;
    if (TWalkStatistics* stats = an->WalkStatistics())
        if (TCodeObj* e = stats->AddAnalysisStat(wcGraphCalls, 0, APos, QString(), QString(), 0)) {
            e->F_AuxCount1 = an->CurrentCodeID;
            e->F_AuxCount2 = static_cast<int>(r);
            e->F_AuxCount3 = 0;
            if (ADst && APos.y >= 1 && APos.y <= ADst->count()) {
                QString line = (*ADst)[APos.y - 1].trimmed();
                if (line.size() > 50)
                    line = line.left(50) + QStringLiteral("...");
                e->F_AuxStr2 = line;
            }
        }
}

// --- the formatter's statistics

void TStatisticsFormatterServices::AddAnalysisStat(TDeclStatCluster ACluster, int AKind, TTokenPosition APos,
                                                   const QString& AName, const QString& AText)
{
    if (!FStatistics)
        return;
    int cluster = wcDeclarations;
    switch (ACluster) {
    case TDeclStatCluster::Declarations: cluster = wcDeclarations; break;
    case TDeclStatCluster::PackageSpecification: cluster = wcPackageSpec; break;
    case TDeclStatCluster::PackageBody: cluster = wcPackageBody; break;
    case TDeclStatCluster::Exceptions: cluster = wcException; break;
    }
    if (TreeState().AnalysisEnabled || FStatistics->IsStructureView(cluster))
        FStatistics->AddAnalysisStat(cluster, AKind, APos, AName, AText, 0);
}

int TStatisticsFormatterServices::StructureTopicCount(const QString& ATopic)
{
    if (!FStatistics)
        return 0;
    const QStringList& topics = ClusterTopicTitles(ciModules);
    for (int i = 0; i < topics.size(); ++i)
        if (ATopic == topics.at(i))
            return FStatistics->Total(wcModule, i);
    return 0;
}

void TStatisticsFormatterServices::RegisterBuiltinReferences(const QString& AText, TTokenPosition APos)
{
    if (!FStatistics)
        return;
    QString word;
    auto flush = [&] {
        if (!word.isEmpty())
            FStatistics->CheckAndRegisterBuiltinIdentifier(word, APos);
        word.clear();
    };
    for (QChar c : AText) {
        if (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'.')
            word += c;
        else
            flush();
    }
    flush();
}

} // namespace tw
