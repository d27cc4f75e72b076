// CREATE TYPE headings: incomplete, object, VARRAY and nested table types with
// their clauses, attributes and element lists.
#include "plsql/dump/DumpObjectTypesSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Registrations.h"

namespace tw {

using namespace objdump;

namespace {

enum : int { kGroupTypeSpecs = 7 };

// The object-type naming check of a type name; the finding is the check's own.
void CheckTypeName(Tcompound_name* AName, rtl::StringList& Dst, TContextRec& Ctx, TTokenPosition APos,
                   const QString& AKind, const QString& AOwnerText)
{
    if (!AName || !CurrentOptions().NT_ObjectTypeName_Flag || !TSTNode::IsMainDump(&Dst, &Ctx))
        return;
    if (!AName->CheckNameTemplateViolation(NamingPatternsOf(ntObjectTypeName), APos, AKind, QString(), QString(),
                                           AOwnerText))
        AName->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
}

// Writes the head of an object or nested table type and runs its analysis steps:
// current object, file extension, the type-heading entry of the module cluster.
TCodeObj* DumpTypeHead(TSTNode* AType, Tcreate_incomplete_type* AHead, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!AHead)
        return nullptr;
    if (TSTNode::IsMainDump(&Dst, &Ctx))
        AType->f_Dst_Pos = CurrentOutputPosition(Dst);
    AHead->Dump(Dst, Ctx);
    const QString name = AHead->TypeName();
    TParseTreeState& st = St();
    st.GroupObjectName = name;
    st.GroupObjectType = QStringLiteral("TYPE");
    if (TSTNode::IsMainDump(&Dst, &Ctx))
        TCRGenerator::ObjTypeFileExtConsistence(Dst, &Ctx, AType, AType->f_Dst_Pos,
                                                TParserObjectType::otObjectTypeSpecification, name);
    if (!st.AnalysisEnabled)
        return nullptr;
    // Directly in a unit, the entry starts where the unit does.
    TSTNode* owner = AType->FParent;
    if (node_cast<Tcreate_type>(owner))
        owner = owner->FParent;
    if (auto* unit = node_cast<Tunit>(owner); unit && TSTNode::IsMainDump(&Dst, &Ctx))
        AType->f_Dst_Pos = unit->f_Dst_Pos;
    return RegisterTypeStatistic(AType, Dst, Ctx, kGroupTypeSpecs, name);
}

void SetEndPosition(TCodeObj* AStat, const rtl::StringList& Dst)
{
    if (!AStat)
        return;
    const TTokenPosition p = CurrentOutputPosition(Dst);
    AStat->F_line_no2 = p.y;
    AStat->F_pos2 = p.x;
}

void WriteAsOrIs(rtl::StringList& Dst, int AAs, int AIs)
{
    if (AAs)
        App(Dst, KW("AS") + u' ');
    else if (AIs)
        App(Dst, KW("IS") + u' ');
}

} // namespace

// --- Tcreate_type

void Tcreate_type::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fcreate_incomplete_type)
        fcreate_incomplete_type->Dump(Dst, Ctx);
    else if (fcreate_object_type)
        fcreate_object_type->Dump(Dst, Ctx);
    else if (fcreate_varray_type)
        fcreate_varray_type->Dump(Dst, Ctx);
    else if (fcreate_nested_table_type)
        fcreate_nested_table_type->Dump(Dst, Ctx);
    if (!f_lit0.isEmpty())
        App(Dst, f_lit0);
    if (CurrentOptions().LF_PUDecl)
        AddEmptyLineIfNeeded(Dst);
    Epilogue();
}

// --- Tcreate_incomplete_type

QString Tcreate_incomplete_type::TypeName()
{
    return NameText(fcompound_name);
}

void Tcreate_incomplete_type::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fcreate_replace, Dst, Ctx);
    D(feditionable_opt, Dst, Ctx);
    if (f_RW_TYPE)
        App(Dst, KW("TYPE") + u' ');
    if (fcompound_name) {
        Attr(this, Dst, Ctx, QStringLiteral("identifier"), fcompound_name->AsString());
        // Kept apart from f_Dst_Pos, which the shared element's position follows.
        const TTokenPosition pos = CurrentOutputPosition(Dst);
        fcompound_name->Dump(Dst, Ctx);
        const QString kind = node_cast<Tcreate_nested_table_type>(FParent) ? QStringLiteral("Nested Table Type")
                             : node_cast<Tcreate_varray_type>(FParent)     ? QStringLiteral("Varray Type")
                                                                               : QStringLiteral("Object Type");
        CheckTypeName(fcompound_name, Dst, Ctx, pos, kind, QStringLiteral("Object Type Name"));
    }
    D(fforce_opt, Dst, Ctx);
    Epilogue();
}

// --- Tforce_opt

void Tforce_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_FORCE) {
        XMLInheritParentEl(Dst, &Ctx);
        Yes(this, Dst, Ctx, "FORCE");
        App(Dst, u' ' + KW("FORCE"));
    }
    Epilogue();
}

// --- Toid_clause

void Toid_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_OID)
        LineAt(Dst, Ctx, Step());
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_OID)
        App(Dst, KW("OID") + u' ');
    if (!f_char_string2.isEmpty()) {
        App(Dst, f_char_string2);
        Attr(this, Dst, Ctx, QStringLiteral("value"), f_char_string2);
    }
    Epilogue();
}

// --- Tcreate_object_type

void Tcreate_object_type::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    TCodeObj* stat = DumpTypeHead(this, fcreate_incomplete_type, Dst, Ctx);
    D(foid_clause, Dst, Ctx);
    D(fobject_type_def_clause, Dst, Ctx);
    LineAt(Dst, Ctx, Step());
    D(fas_object_clause, Dst, Ctx);
    if (fsqlj_clause) {
        LineAt(Dst, Ctx, Step());
        fsqlj_clause->Dump(Dst, Ctx);
    }
    LineAt(Dst, Ctx, 0);
    if (!f_lit0.isEmpty())
        App(Dst, f_lit0 + IndentSpaces(Step() - 1));
    D(fot_attribute_list, Dst, Ctx);
    if (!f_lit2.isEmpty()) {
        App(Dst, f_lit2);
        LineAt(Dst, Ctx, Step());
    }
    D(fot_element_list, Dst, Ctx);
    if (!f_lit1.isEmpty())
        NewLine(Dst, f_lit1);
    if (finheritance_list_opt && !finheritance_list_opt->FEmpty)
        App(Dst, QStringLiteral(" "));
    D(finheritance_list_opt, Dst, Ctx);
    if (IsMainDump(&Dst, &Ctx))
        SetEndPosition(stat, Dst);
    Epilogue();
}

// --- Tobject_type_def_clause

void Tobject_type_def_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_order) {
        D(f_accessible_by_clause, Dst, Ctx);
        D(f_invoker_rights_clause, Dst, Ctx);
    } else {
        D(f_invoker_rights_clause, Dst, Ctx);
        D(f_accessible_by_clause, Dst, Ctx);
    }
}

// --- Tinvoker_rights_clause

void Tinvoker_rights_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_AUTHID)
        LineAt(Dst, Ctx, int(CurrentOptions().IndentSize));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_AUTHID)
        App(Dst, KW("AUTHID") + u' ');
    if (f_RW_CURRENT_USER) {
        App(Dst, KW("CURRENT_USER"));
        Attr(this, Dst, Ctx, QStringLiteral("authid"), QStringLiteral("current_user"));
    }
    if (f_RW_DEFINER) {
        App(Dst, KW("DEFINER"));
        Attr(this, Dst, Ctx, QStringLiteral("authid"), QStringLiteral("definer"));
    }
    Epilogue();
}

// --- Tas_object_clause

void Tas_object_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    WriteAsOrIs(Dst, f_RW_AS, f_RW_IS);
    if (f_RW_OBJECT)
        App(Dst, KW("OBJECT"));
    if (f_RW_UNDER)
        App(Dst, KW("UNDER") + u' ');
    if (fcompound_name) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        fcompound_name->Dump(Dst, Ctx);
        Attr(this, Dst, Ctx, QStringLiteral("supertype"), fcompound_name->AsString());
    }
    Epilogue();
}

// --- Tsqlj_clause

void Tsqlj_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_EXTERNAL)
        App(Dst, KW("EXTERNAL") + u' ');
    if (f_RW_NAME)
        App(Dst, KW("NAME") + u' ');
    if (!f_char_string2.isEmpty()) {
        App(Dst, f_char_string2);
        Attr(this, Dst, Ctx, QStringLiteral("external_name"), f_char_string2);
    }
    LineAt(Dst, Ctx, Step());
    if (f_RW_LANGUAGE)
        App(Dst, KW("LANGUAGE") + u' ');
    if (f_RW_JAVA)
        App(Dst, KW("JAVA") + u' ');
    if (f_RW_USING)
        App(Dst, KW("USING") + u' ');
    if (f_RW_CUSTOM_DATUM) {
        App(Dst, KW("CUSTOMDATUM"));
        Attr(this, Dst, Ctx, QStringLiteral("using"), QStringLiteral("custom_datum"));
    } else if (f_RW_ORA_DATA) {
        App(Dst, KW("OraData"));
        Attr(this, Dst, Ctx, QStringLiteral("using"), QStringLiteral("oradata"));
    } else if (f_RW_SQL_DATA) {
        App(Dst, KW("SQLData"));
        Attr(this, Dst, Ctx, QStringLiteral("using"), QStringLiteral("sqldata"));
    }
    Epilogue();
}

// --- Tcreate_varray_type

void Tcreate_varray_type::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fcreate_incomplete_type, Dst, Ctx);
    D(foid_clause, Dst, Ctx);
    LineAt(Dst, Ctx, Step());
    WriteAsOrIs(Dst, f_RW_AS, f_RW_IS);
    D(fvarray_type_def, Dst, Ctx);
    Epilogue();
}

// --- Tcreate_nested_table_type

void Tcreate_nested_table_type::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    TCodeObj* stat = DumpTypeHead(this, fcreate_incomplete_type, Dst, Ctx);
    D(foid_clause, Dst, Ctx);
    LineAt(Dst, Ctx, Step());
    WriteAsOrIs(Dst, f_RW_AS, f_RW_IS);
    D(fnested_table_def, Dst, Ctx);
    if (IsMainDump(&Dst, &Ctx))
        SetEndPosition(stat, Dst);
    Epilogue();
}

// --- inheritance options

void Tinheritance_list_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        D(finheritance_list, Dst, Ctx);
    }
    Epilogue();
}

void Tinheritance_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpItemsJoined(this, QStringLiteral(" "), Dst, Ctx);
    Epilogue();
}

QString Tinheritance_clause::AsString() const
{
    // Written in upper case whatever the keyword case asks.
    QStringList words;
    if (f_RW_NOT)
        words << QStringLiteral("NOT");
    if (f_RW_FINAL)
        words << QStringLiteral("FINAL");
    if (f_RW_INSTANTIABLE)
        words << QStringLiteral("INSTANTIABLE");
    if (f_RW_MEMBER)
        words << QStringLiteral("MEMBER");
    if (f_RW_OVERRIDING)
        words << QStringLiteral("OVERRIDING");
    return words.join(u' ');
}

void Tinheritance_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const QString text = AsString();
    App(Dst, text);
    Attr(this, Dst, Ctx, QStringLiteral("value"), text);
    Epilogue();
}

// --- attributes

void Tot_attribute_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (NextItem(n)) {
            App(Dst, QStringLiteral(","));
            LineAt(Dst, Ctx, Step());
        }
    }
    Epilogue();
}

void Tot_attribute::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (!f__IDENTIFIER.isEmpty()) {
        App(Dst, ApplyIdentifierCase(f__IDENTIFIER) + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("identifier"), f__IDENTIFIER);
    }
    if (f_RW_REF) {
        App(Dst, KW("REF") + u' ');
        Yes(this, Dst, Ctx, "ref");
    }
    D(fcomponent_subtype_def, Dst, Ctx);
    if (fexternal_name_clause && !fexternal_name_clause->FEmpty)
        App(Dst, QStringLiteral(" "));
    D(fexternal_name_clause, Dst, Ctx);
    Epilogue();
}

void Texternal_name_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_EXTERNAL)
        App(Dst, KW("EXTERNAL") + u' ');
    if (f_RW_NAME)
        App(Dst, KW("NAME") + u' ');
    App(Dst, f_char_string2);
    Attr(this, Dst, Ctx, QStringLiteral("identifier"), f_char_string2);
    Epilogue();
}

// --- elements

void Tot_element_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    Ctx.gIdent += Step();
    LineAt(Dst, Ctx, 0);
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (NextItem(n)) {
            // A line of indentation alone separates the methods.
            App(Dst, QStringLiteral(","));
            LineAt(Dst, Ctx, 0);
            LineAt(Dst, Ctx, 0);
        }
    }
    Unindent(Ctx, Step());
    LineAt(Dst, Ctx, 0);
    Epilogue();
}

void Tot_element::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (finheritance_list) {
        finheritance_list->Dump(Dst, Ctx);
        if (finheritance_list->ItemCount() > 0)
            App(Dst, QStringLiteral(" "));
    }
    if (fot_constructor_spec)
        fot_constructor_spec->Dump(Dst, Ctx);
    else if (fot_subprogram_spec)
        fot_subprogram_spec->Dump(Dst, Ctx);
    else if (fot_map_order_func_spec)
        fot_map_order_func_spec->Dump(Dst, Ctx);
    else if (fot_pragma)
        fot_pragma->Dump(Dst, Ctx);
    Epilogue();
}

void Tot_pragma::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_PRAGMA)
        App(Dst, KW("PRAGMA") + u' ');
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        Attr(this, Dst, Ctx, QStringLiteral("type"), fsimple_name->AsString());
    }
    App(Dst, AddOpenParenthesis(Dst));
    D(fpragma_arg_s, Dst, Ctx);
    App(Dst, AddCloseParenthesis(Dst));
    Epilogue();
}

} // namespace tw
