// The cursor-state table of a statement list: what happens to each explicit
// cursor and cursor variable, passed up to the enclosing lists only when the
// state in a list really changed, and the three cursor findings.
#include "plsql/dump/StatementsSupport.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace stmtdump;

namespace {

const char* const kOpenOfOpenCursor = "{0E6B75F2-0595-4B37-9145-E6C7F250641D}";
const char* const kCursorStateUnknown = "{7EE50594-A573-4E16-BB50-16E3B4EAF82D}";
const char* const kUseOfClosedCursor = "{DC5AF29C-CB03-4326-ABEA-2F352B88098B}";

// The statement that keeps the entry states of a branch list: the IF of an IF
// branch, the CASE of a WHEN branch, the IF or CASE around an ELSE part.
TSTNode* BranchOwner(const Tstatements* AList)
{
    TSTNode* parent = AList->FParent;
    if (node_cast<Tcond_clause>(parent))
        return SelfOrAncestorOf<Tif_statement>(parent);
    if (node_cast<Tvariant>(parent))
        return SelfOrAncestorOf<Tcase_statement>(parent);
    if (node_cast<Telse_opt>(parent)) {
        for (TSTNode* p = parent; p; p = p->FParent)
            if (node_cast<Tif_statement>(p) || node_cast<Tcase_statement>(p))
                return p;
    }
    return nullptr;
}

bool IsBranchList(const Tstatements* AList)
{
    TSTNode* parent = AList->FParent;
    return node_cast<Tcond_clause>(parent) || node_cast<Tvariant>(parent)
        || node_cast<Telse_opt>(parent);
}

TCursorState NewState(TCursorState S, TCursorStatement AStatement, bool AConditional)
{
    switch (AStatement) {
    case TCursorStatement::Open:
        return AConditional ? TCursorState::Unknown : TCursorState::Opened;
    case TCursorStatement::Close:
        return AConditional ? TCursorState::Unknown : TCursorState::Closed;
    case TCursorStatement::Call:
        return TCursorState::Unknown;
    default:
        return S;
    }
}

bool ModeHasOut(const Tparam* AParam)
{
    return AParam && AParam->fmode && AParam->fmode->f_RW_OUT != 0;
}

} // namespace

bool Tstatements::IsIdentifierCursor(const QString& AName, bool AIncludeObjectDecl)
{
    Tblock_body* body = FAncestor_ref_block_body;
    if (!body || !body->_linked_decl_part)
        return false;
    Tdecl_part* decl = body->_linked_decl_part;
    if (DeclPartDefines(decl, 'C', AName) || DeclPartDefines(decl, 'S', AName))
        return true;
    return AIncludeObjectDecl && DeclPartDefines(decl, 'O', AName);
}

Tparam_s* Tstatements::GetAncestorParametersObject()
{
    Tblock_body* body = FAncestor_ref_block_body;
    if (!body)
        return nullptr;
    Tformal_part_opt* formal = nullptr;
    if (auto* sb = node_cast<Tsubprog_body>(body->FParent)) {
        if (sb->fsubprog_spec)
            formal = sb->fsubprog_spec->fformal_part_opt;
    } else if (auto* pb = node_cast<Tot_proc_body>(body->FParent)) {
        if (pb->fot_proc_spec)
            formal = pb->fot_proc_spec->fformal_part_opt;
    } else if (auto* fb = node_cast<Tot_func_body>(body->FParent)) {
        if (fb->fot_func_spec)
            formal = fb->fot_func_spec->fformal_part_opt;
    }
    return formal && formal->fformal_part ? formal->fformal_part->fparam_s : nullptr;
}

Tparam* Tstatements::GetCursorParameter(const QString& ACursorName)
{
    Tparam_s* params = GetAncestorParametersObject();
    return params ? params->GetParameterByName(ACursorName) : nullptr;
}

bool Tstatements::IsParameterSysRefCursor(const QString& AName)
{
    Tparam* p = GetCursorParameter(AName);
    return p && p->fcomponent_subtype_def
        && UpperCaseInvariant(TrimText(p->fcomponent_subtype_def->GetSerializedString()))
               == QStringLiteral("SYS_REFCURSOR");
}

TCursorState Tstatements::GetInitCursorState(const QString& ACursorName)
{
    TSTNode* owner = BranchOwner(this);
    if (auto* i = node_cast<Tif_statement>(owner))
        return i->GetInitCursorState(ACursorName);
    if (auto* c = node_cast<Tcase_statement>(owner))
        return c->GetInitCursorState(ACursorName);
    return TCursorState::Undefined;
}

void Tstatements::RegisterInitCursorState(const QString& ACursorName, TCursorState AState)
{
    TSTNode* owner = BranchOwner(this);
    if (auto* i = node_cast<Tif_statement>(owner))
        i->RegisterInitCursorState(ACursorName, AState);
    else if (auto* c = node_cast<Tcase_statement>(owner))
        c->RegisterInitCursorState(ACursorName, AState);
}

void Tstatements::GetCursorSafeUsing(const QString& ACursorName, bool& ASafeUsing, bool& AHasProtection)
{
    ASafeUsing = false;
    AHasProtection = false;
    TSTNode* parent = FParent;
    if (auto* c = node_cast<Tcond_clause>(parent)) {
        ASafeUsing = c->GetCursorProtected(ACursorName);
        AHasProtection = c->HasCursorProtection(ACursorName);
    } else if (auto* v = node_cast<Tvariant>(parent)) {
        ASafeUsing = v->GetCursorProtected(ACursorName);
        AHasProtection = v->HasCursorProtection(ACursorName);
    } else if (auto* e = node_cast<Telse_opt>(parent)) {
        ASafeUsing = e->GetCursorProtected(ACursorName);
        AHasProtection = e->HasCursorProtection(ACursorName);
    }
}

void Tstatements::SetCursorUnSafeUsing(const QString& ACursorName)
{
    TSTNode* parent = FParent;
    if (auto* c = node_cast<Tcond_clause>(parent))
        c->SetCursorProtected(ACursorName, false);
    else if (auto* v = node_cast<Tvariant>(parent))
        v->SetCursorProtected(ACursorName, false);
    else if (auto* e = node_cast<Telse_opt>(parent))
        e->SetCursorProtected(ACursorName, false);
}

TCursorState Tstatements::GetCursorState(const QString& ACursorName)
{
    const QString name = UpperCaseInvariant(ACursorName);
    if (TNameElement* e = FLocalCursorsStates->SearchName(name, true))
        return static_cast<TCursorState>(e->_ref_count);
    if (IsBranchList(this)) {
        const TCursorState init = GetInitCursorState(name);
        if (init != TCursorState::Undefined)
            return init;
    }
    Tstatements* up = EnclosingStatements();
    if (FAncestor_ref_block_body) {
        // The first list of the block that declares the cursor sees it closed.
        if (up && up->FAncestor_ref_block_body != FAncestor_ref_block_body && IsIdentifierCursor(name, true))
            return TCursorState::Closed;
        if (!up && IsIdentifierCursor(name, true))
            return TCursorState::Closed;
    }
    if (up)
        return up->GetCursorState(name);
    Tparam* p = GetCursorParameter(name);
    if (p && !(p->fmode && p->fmode->f_RW_IN) && ModeHasOut(p))
        return TCursorState::Closed;
    return TCursorState::Unknown;
}

void Tstatements::RegisterCursorState(TSTNode* ANode, const QString& ACursorName, TCursorStatement AStatement,
                                      rtl::StringList& ADst, TTokenPosition APos, bool ACurrentLevel,
                                      bool AConditional)
{
    const QString name = UpperCaseInvariant(TrimText(ACursorName));
    const TCursorState S = GetCursorState(name);
    const TCursorState N = NewState(S, AStatement, AConditional);
    const bool local = IsIdentifierCursor(name, true);
    bool safe = false;
    bool hasProtection = false;

    TNameElement* E = FLocalCursorsStates->SearchName(name, true);
    if (E) {
        if (AStatement == TCursorStatement::Open) {
            E->_token_pos = APos;
            E->_ref_count = static_cast<int>(N);
        } else if (AStatement == TCursorStatement::Close || AStatement == TCursorStatement::Call) {
            E->_ref_count = static_cast<int>(N);
        }
        if (AStatement == TCursorStatement::Return)
            E->_decl_type = dtParameter;
        else if (AStatement != TCursorStatement::Call)
            E->_decl_type = dtCursor;
    } else {
        const bool handedOut = (!local && ModeHasOut(GetCursorParameter(name)))
            || AStatement == TCursorStatement::Return || AStatement == TCursorStatement::Call;
        E = FLocalCursorsStates->AddNameElement(name, handedOut ? dtParameter : dtCursor, APos, local, QString());
        E->_block_level = static_cast<int>(S);
        E->_ref_count = static_cast<int>(N);
    }

    RegisterInitCursorState(name, S);

    if (ACurrentLevel) {
        GetCursorSafeUsing(name, safe, hasProtection);
        if (safe) {
            // A test of the cursor covers only its first use that changes it.
            if (AStatement == TCursorStatement::Open || AStatement == TCursorStatement::Close
                || AStatement == TCursorStatement::Call)
                SetCursorUnSafeUsing(name);
        } else {
            const QString written = TrimText(ACursorName);
            if (AStatement == TCursorStatement::Open) {
                if (S == TCursorState::Opened)
                    Finding(ANode, ADst, nullptr, kOpenOfOpenCursor, APos, written);
                else if (S == TCursorState::Unknown)
                    Finding(ANode, ADst, nullptr, kCursorStateUnknown, APos, written);
            } else if (AStatement == TCursorStatement::Close || AStatement == TCursorStatement::Fetch
                       || AStatement == TCursorStatement::Attr) {
                if (S == TCursorState::Closed)
                    Finding(ANode, ADst, nullptr, kUseOfClosedCursor, APos, written);
                else if (S == TCursorState::Unknown)
                    Finding(ANode, ADst, nullptr, kCursorStateUnknown, APos, written);
            }
        }
    }

    Tstatements* up = EnclosingStatements();
    if (FAncestor_ref_block_body && up
        && (up->FAncestor_ref_block_body == FAncestor_ref_block_body || !local)) {
        const bool conditional = (AConditional || FAncestor_ref_statements_conditional)
            && E->_block_level != E->_ref_count && !hasProtection;
        up->RegisterCursorState(ANode, ACursorName, AStatement, ADst, APos, false, conditional);
    }
}

} // namespace tw
