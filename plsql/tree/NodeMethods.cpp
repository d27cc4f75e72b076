// The small query operations of the node classes that only read the tree.
#include "plsql/tree/Analyser.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

namespace {
// The marker that the automatic fixes append to the text they insert.
const QString kAutofixMarker = QStringLiteral("$$$1073870409");

template <class T>
const T* ancestorOf(const TSTNode* n)
{
    for (const TSTNode* p = n ? n->FParent : nullptr; p; p = p->FParent)
        if (auto* t = dynamic_cast<const T*>(p))
            return t;
    return nullptr;
}
} // namespace

// --- TSTNode surroundings that need the generated classes

Tcompilation* TSTNode::RootStruct()
{
    if (TCustomSQLAnalyser* a = Analyser())
        if (Tcompilation* root = a->RootStruct())
            return root;
    return node_cast<Tcompilation>(CachedAncestor(asTop));
}

namespace {
// asTop: the node without a parent (the node itself at the top); the others:
// the nearest strict ancestor of that class.
bool endsSearch(TSTNode::TAncestorSlot slot, TSTNode* parent)
{
    switch (slot) {
    case TSTNode::asBlockStatement: return node_cast<Tblock_statement>(parent) != nullptr;
    case TSTNode::asBlockBody: return node_cast<Tblock_body>(parent) != nullptr;
    default: return false;
    }
}
} // namespace

TSTNode* TSTNode::CachedAncestor(TAncestorSlot ASlot)
{
    const unsigned char bit = static_cast<unsigned char>(1u << ASlot);
    if (FAncestorKnown & bit)
        return FAncestorCache[ASlot];
    // Every node on the way up shares the answer: the tree is fixed once built.
    // The way is walked twice, to the answer and then to note it, rather than
    // kept in a list made for every new name.
    TSTNode* n = this;
    TSTNode* found = nullptr;
    TSTNode* stop = nullptr;   // the first node above the way's nodes
    for (;;) {
        if (n->FAncestorKnown & bit) {
            found = n->FAncestorCache[ASlot];
            stop = n;
            break;
        }
        TSTNode* p = n->FParent;
        if (!p) {
            found = ASlot == asTop ? n : nullptr;
            break;
        }
        if (endsSearch(ASlot, p)) {
            found = p;
            stop = p;
            break;
        }
        n = p;
    }
    for (TSTNode* x = this; x != stop; x = x->FParent) {
        x->FAncestorCache[ASlot] = found;
        x->FAncestorKnown |= bit;
    }
    return found;
}

TRuntimeGlobals* TSTNode::RuntimeGlobals()
{
    Tcompilation* root = RootStruct();
    return root ? root->FRuntimeGlobals.get() : nullptr;
}

// --- compilation units

int Tunit::GetAnonymousBlockCount() const
{
    const auto* units = ancestorOf<Tcomp_units>(this);
    if (!units)
        return 0;
    int count = units->FAnonymousBlocksReleased;
    for (TSTNode* n = units->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* cu = node_cast<Tcomp_unit>(n);
        if (cu && cu->funit && cu->funit->fblock_statement)
            ++count;
    }
    return count;
}

int Tunit::GetAnonymousBlockOrdinal() const
{
    const auto* units = ancestorOf<Tcomp_units>(this);
    if (!units)
        return 1;
    // The units dumped and gone all stood before this one.
    int ordinal = 1 + units->FAnonymousBlocksReleased;
    for (TSTNode* n = units->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* cu = node_cast<Tcomp_unit>(n);
        if (!cu)
            continue;
        if (cu->funit == this)
            break;
        if (cu->funit && cu->funit->fblock_statement)
            ++ordinal;
    }
    return ordinal;
}

QString Tunit::GetAnonymousBlockName() const
{
    QString name = QStringLiteral("ANONYMOUS BLOCK");
    if (GetAnonymousBlockCount() > 1)
        name += QStringLiteral(" #") + QString::number(GetAnonymousBlockOrdinal());
    return name;
}

QString Tunit::GetQualifiedAnonymousBlockName() const
{
    const TParseTreeState& st = TreeState();
    const QString name = GetAnonymousBlockName();
    if (!st.GroupObjectName.isEmpty())
        return st.GroupObjectName + QStringLiteral(" \\ ") + name;
    if (!st.ScriptName.isEmpty())
        return st.ScriptName + QStringLiteral(" \\ ") + name;
    return name;
}

// --- declarations

bool Tobject_decl::IsConstant() const
{
    return fobject_qualifier_opt && fobject_qualifier_opt->f_RW_CONSTANT != 0;
}

bool Tnot_null_opt::IsEmpty() const
{
    return f_RW_NOT == 0 && f_RW_NULL == 0;
}

// --- names

Tvalue_s* Tname::GetCallParameterList() const
{
    return findexed_comp ? findexed_comp->fvalue_s : nullptr;
}

int Tsimple_name::GetNameKind()
{
    if (FNameKind == -1) {
        switch (TBuiltinIdentifiers::GetType(f__IDENTIFIER)) {
        case TBuiltinIdentifiers::itSubprogram: FNameKind = 1; break;
        case TBuiltinIdentifiers::itPackage: FNameKind = 2; break;
        case TBuiltinIdentifiers::itUnknown: FNameKind = 0; break;
        default: FNameKind = 3; break;
        }
    }
    return FNameKind;
}

QString Tcompound_name::RawText() const
{
    QString text;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (n != FirstItem())
            text += u'.';
        if (auto* s = node_cast<Tsimple_name>(n))
            text += s->f__IDENTIFIER;
    }
    return text;
}

bool Tindexed_comp::IsProcedureCall() const
{
    return FParent && FParent->FParent && node_cast<const Tprocedure_call>(FParent->FParent);
}

int Tindexed_comp::PositionalParamCount() const
{
    int count = 0;
    if (fvalue_s)
        for (TSTNode* n = fvalue_s->FirstItem(); n; n = TSTNodeList::NextItem(n))
            if (auto* v = node_cast<Tvalue>(n); v && v->fexpression)
                ++count;
    return count;
}

bool Tvalue::IsCallParameter() const
{
    return node_cast<const Tvalue_s>(FParent) && node_cast<const Tindexed_comp>(FParent->FParent);
}

Tvalue_s* Tprocedure_call::GetCallParameterList() const
{
    return !f_lit0.isEmpty() && fname ? fname->GetCallParameterList() : nullptr;
}

// --- END labels

bool Tid_opt::GetAutofixed() const
{
    return fdesignator && fdesignator->fcompound_name
        && fdesignator->fcompound_name->RawText().endsWith(kAutofixMarker);
}

bool Tc_id_opt::GetAutofixed() const
{
    return fcompound_name && fcompound_name->RawText().endsWith(kAutofixMarker);
}

// --- statement lists

namespace {
enum class LastKind { Return, Null };

bool lastStatementIs(const Tstatements* list, LastKind kind)
{
    // Only the last item counts, whatever comes before it.
    auto* stmt = list ? node_cast<Tstatement>(list->LastItem()) : nullptr;
    if (!stmt)
        return false;
    if (stmt->fcompound_statement) {
        Tblock_statement* block = stmt->fcompound_statement->fblock_statement;
        if (block && block->fblock_body && block->fblock_body->fhandled_stmt_s)
            return lastStatementIs(block->fblock_body->fhandled_stmt_s->fstatements, kind);
        return false;
    }
    if (stmt->fsimple_statement)
        return kind == LastKind::Return ? stmt->fsimple_statement->freturn_statement != nullptr
                                        : stmt->fsimple_statement->fnull_statement != nullptr;
    return false;
}
} // namespace

bool Tstatements::LastStatementIsReturn() const
{
    return lastStatementIs(this, LastKind::Return);
}

bool Tstatements::OnlyStatementIsNULL() const
{
    return lastStatementIs(this, LastKind::Null);
}

// --- IF statements: cursor states at entry and protected cursors per branch

void Tif_statement::RegisterInitCursorState(const QString& ACursorName, TCursorState AState)
{
    const QString name = UpperCaseInvariant(ACursorName);
    if (FInitCursorsStates->SearchName(name, true))
        return;  // the first state recorded wins
    TNameElement* e = FInitCursorsStates->AddNameElement(name, dtCursor, {}, false, QString());
    e->_ref_count = static_cast<int>(AState);
}

TCursorState Tif_statement::GetInitCursorState(const QString& ACursorName) const
{
    TNameElement* e = FInitCursorsStates->SearchName(UpperCaseInvariant(ACursorName), true);
    return e ? static_cast<TCursorState>(e->_ref_count) : TCursorState::Undefined;
}

void Tif_statement::SetCursorProtected(const QString& ACursorName, bool AValue)
{
    if (fcond_clause_s)
        fcond_clause_s->SetCursorProtected(ACursorName, AValue);
    if (felse_opt)
        felse_opt->SetCursorProtected(ACursorName, AValue);
}

void Tcond_clause_s::SetCursorProtected(const QString& ACursorName, bool AValue)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        if (auto* c = node_cast<Tcond_clause>(n))
            c->SetCursorProtected(ACursorName, AValue);
}

namespace {
void setProtected(std::unique_ptr<QHash<QString, bool>>& map, const QString& name, bool value)
{
    if (!map)
        map = std::make_unique<QHash<QString, bool>>();
    map->insert(UpperCaseInvariant(name), value);
}
bool getProtected(const std::unique_ptr<QHash<QString, bool>>& map, const QString& name)
{
    return map ? map->value(UpperCaseInvariant(name), false) : false;
}
bool hasProtection(const std::unique_ptr<QHash<QString, bool>>& map, const QString& name)
{
    return map && map->contains(UpperCaseInvariant(name));
}
} // namespace

void Tcond_clause::SetCursorProtected(const QString& n, bool v) { setProtected(FProtectedCursors, n, v); }
bool Tcond_clause::GetCursorProtected(const QString& n) const { return getProtected(FProtectedCursors, n); }
bool Tcond_clause::HasCursorProtection(const QString& n) const { return hasProtection(FProtectedCursors, n); }
void Telse_opt::SetCursorProtected(const QString& n, bool v) { setProtected(FProtectedCursors, n, v); }
bool Telse_opt::GetCursorProtected(const QString& n) const { return getProtected(FProtectedCursors, n); }
bool Telse_opt::HasCursorProtection(const QString& n) const { return hasProtection(FProtectedCursors, n); }

// --- parameters

bool Tparam::isDefault() const
{
    const Tassign_opt* a = finit_opt ? finit_opt->fassign_opt : nullptr;
    return a && (a->f_RW_DEFAULT != 0 || a->f__ASSIGN != 0);
}

Tparam* Tparam_s::GetParameterByName(const QString& AName) const
{
    const QString upper = UpperCaseInvariant(AName);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        if (auto* p = node_cast<Tparam>(n); p && UpperCaseInvariant(p->f__IDENTIFIER) == upper)
            return p;
    return nullptr;
}

int Tparam_s::GetRequiredParamCount() const
{
    int count = 0;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        if (auto* p = node_cast<Tparam>(n); p && !p->isDefault())
            ++count;
    return count;
}

bool Tparam_s::IsCursorParameters() const
{
    const TSTNode* up3 = FParent && FParent->FParent ? FParent->FParent->FParent : nullptr;
    return node_cast<const Tcursor_spec>(up3) != nullptr;
}

// --- element names that depend on the node

QString Tdatatype::XMLGetElementTagName() const
{
    return node_cast<const Tdatatype>(FParent) ? QStringLiteral("identifier") : QStringLiteral("datatype");
}

QString Trelation::XMLGetElementTagName() const
{
    return f_RW_BETWEEN ? QStringLiteral("between") : QStringLiteral("expression");
}

QString Tterm::XMLGetElementTagName() const
{
    return f_RW_INTERVAL ? QStringLiteral("interval") : QStringLiteral("expression");
}

QString Telse_opt::XMLGetElementTagName() const
{
    return node_cast<const Tcase_statement>(FParent) ? QStringLiteral("case_else") : QStringLiteral("else");
}

QString Tsubprog_decl::XMLGetElementTagName() const
{
    return fsubprog_spec && fsubprog_spec->f_RW_PROCEDURE ? QStringLiteral("procedure_decl")
                                                          : QStringLiteral("function_decl");
}

QString Tsubprog_body::XMLGetElementTagName() const
{
    return fsubprog_spec && fsubprog_spec->f_RW_FUNCTION ? QStringLiteral("function_decl")
                                                         : QStringLiteral("procedure_decl");
}

QString Treturning_opt::XMLGetElementTagName() const
{
    return f_RW_RETURNING ? QStringLiteral("returning") : QStringLiteral("return");
}

} // namespace tw
