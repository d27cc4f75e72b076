// The argument clauses of the SQL/XML functions: value lists with aliases,
// NAME/EVALNAME, XML identifiers, the XMLELEMENT tail, XMLATTRIBUTES with
// entity escaping and schema check, PASSING, XMLNAMESPACES and the XMLTABLE
// options with their columns.
#include "plsql/dump/DumpSqlFunctions.h"
#include "plsql/walk/XmlForm.h"

namespace tw {

using namespace dumpsf;

void Tvalue_expr_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    Ctx.gOrigin = LastLen(Dst);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        DumpFlowList<Tvalue_expr_alias>(this, Dst, Ctx, CommaJoin());
    }
    Epilogue();
}

void Tvalue_expr_alias::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Plain(fexpression, Dst, Ctx);
    if (f_RW_AS)
        Append(Dst, u' ' + KW(QStringLiteral("AS")));
    if (!f_T_ALIAS_IDENT.isEmpty()) {
        Append(Dst, u' ' + ApplyIdentifierCase(f_T_ALIAS_IDENT));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("c_alias"), f_T_ALIAS_IDENT);
    }
    Epilogue();
}

int Tvalue_expr_alias::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = (fexpression ? fexpression->GetEstLen(Ctx) : 0) + (f_RW_AS ? 2 : 0) +
                        (f_T_ALIAS_IDENT.isEmpty() ? 0 : int(f_T_ALIAS_IDENT.size()) + 1);
    return FEstLenCached;
}

void Tvalue_expr_list2::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
            n->Dump_box(Dst, Ctx);
            if (NextItem(n)) {
                Append(Dst, QStringLiteral(","));
                NewLine(Dst, Sp(Ctx.gOrigin));
            }
        }
    }
    Epilogue();
}

void Tvalue_expr_alias2::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (fvalue_expr_alias) {
        XMLInheritParentEl(Dst, &Ctx);
        fvalue_expr_alias->Dump_box(Dst, Ctx);
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpInChild(this, fexpression, QStringLiteral("name"), Dst, Ctx);
    if (f_RW_AS)
        Append(Dst, u' ' + KW(QStringLiteral("AS")));
    if (f_RW_EVALNAME)
        Append(Dst, u' ' + KW(QStringLiteral("EVALNAME")) + u' ');
    DumpInChild(this, fexpression_2, QStringLiteral("evalname"), Dst, Ctx);
    Epilogue();
}

void Tname_evalname::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_NAME)
        Append(Dst, KW(QStringLiteral("NAME")) + u' ');
    Box(fxml_identifier, Dst, Ctx);
    if (f_RW_EVALNAME)
        Append(Dst, KW(QStringLiteral("EVALNAME")) + u' ');
    Plain(fexpression, Dst, Ctx);
    Epilogue();
}

void Txml_identifier::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f__IDENTIFIER);
    if (!f__IDENTIFIER.isEmpty())
        Append(Dst, f__IDENTIFIER);
    Epilogue();
}

int Txml_identifier::GetEstLen()
{
    if (FEstLenCached < 0)
        FEstLenCached = int(f__IDENTIFIER.size());
    return FEstLenCached;
}

void Tentity_escaping_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        Box(fentity_escaping, Dst, Ctx);
    }
    Epilogue();
}

void Tentity_escaping::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!Ctx.gAuxBool)
        Append(Dst, QStringLiteral(" "));
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_ENTITYESCAPING) {
        Append(Dst, KW(QStringLiteral("ENTITYESCAPING")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("entity_escaping"), QStringLiteral("yes"));
    }
    if (f_RW_NOENTITYESCAPING) {
        Append(Dst, KW(QStringLiteral("NOENTITYESCAPING")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("entity_escaping"), QStringLiteral("no"));
    }
    Epilogue();
}

void Tschemacheck_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        // One blank before the word, also after an entity-escaping word that ends in one.
        if (f_RW_NOSCHEMACHECK || f_RW_SCHEMACHECK)
            AppendSpaceToLastLine(Dst);
        if (f_RW_NOSCHEMACHECK) {
            Append(Dst, KW(QStringLiteral("NOSCHEMACHECK")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("schemacheck"), QStringLiteral("no"));
        }
        if (f_RW_SCHEMACHECK) {
            Append(Dst, KW(QStringLiteral("SCHEMACHECK")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("schemacheck"), QStringLiteral("yes"));
        }
    }
    Epilogue();
}

void TXML_attributes_clause::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_XMLATTRIBUTES)
        Append(Dst, KW(QStringLiteral("XMLATTRIBUTES")));
    OpenLit(f_lit0, Dst);
    Ctx.gOrigin = LastLen(Dst);
    Ctx.gAuxBool = true;
    Box(fentity_escaping_opt, Dst, Ctx);
    Ctx.gAuxBool = false;
    Box(fschemacheck_opt, Dst, Ctx);
    Box(fvalue_expr_list2, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void Txmlelement_tail::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        const int S = Ctx.gOrigin;
        auto part = [&](const QString& AComma, TSTNode* APart) {
            if (!AComma.isEmpty()) {
                TrimLastLineForSpace(Dst);
                Append(Dst, QStringLiteral(", "));
            }
            NewLine(Dst, Sp(S));
            Box(APart, Dst, Ctx);
        };
        switch (int(f_rule_no)) {
        case 1:
            part(f_lit0, fvalue_expr_list);
            break;
        case 2:
            part(f_lit0, fXML_attributes_clause);
            part(f_lit1, fvalue_expr_list);
            break;
        case 3:
            part(f_lit0, fXML_attributes_clause);
            break;
        case 4:
            part(f_lit0, fvalue_expr_list);
            part(f_lit1, fXML_attributes_clause);
            break;
        default:
            // An alternative this layout does not know still writes what it holds.
            if (fvalue_expr_list || fXML_attributes_clause) {
                part(f_lit0, fXML_attributes_clause);
                part(f_lit1, fvalue_expr_list);
            }
            break;
        }
    }
    Epilogue();
}

void Txml_passing_clause::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        Append(Dst, QStringLiteral(" "));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_PASSING)
            Append(Dst, KW(QStringLiteral("PASSING")) + u' ');
        if (f_RW_BY)
            Append(Dst, u' ' + KW(QStringLiteral("BY")) + u' ');
        if (f_RW_VALUE) {
            Append(Dst, KW(QStringLiteral("VALUE")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("by_value"), QStringLiteral("yes"));
        }
        Box(fvalue_expr_list, Dst, Ctx);
    }
    Epilogue();
}

void TXMLnamespaces_clause::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!Ctx.gAuxBool)
        NewLine(Dst, Sp(Ctx.gOrigin));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_XMLNAMESPACES)
        Append(Dst, KW(QStringLiteral("XMLNAMESPACES")));
    OpenLit(f_lit0, Dst);
    Box(fxml_namespaces_decl_list, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void Txml_namespaces_decl_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    Ctx.gOrigin = LastLen(Dst);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        DumpFlowList<Txml_namespaces_decl>(this, Dst, Ctx, CommaJoin());
    }
    Epilogue();
}

void Txml_namespaces_decl::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fvalue_expr_alias) {
        fvalue_expr_alias->Dump_box(Dst, Ctx);
    } else if (fdefault_xml_identifier) {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("default"), QStringLiteral("yes"));
        Append(Dst, KW(QStringLiteral("DEFAULT")) + u' ');
        fdefault_xml_identifier->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

int Txml_namespaces_decl::GetEstLen(TContextRec& Ctx)
{
    if (FEstLenCached < 0)
        FEstLenCached = fvalue_expr_alias         ? fvalue_expr_alias->GetEstLen(Ctx)
                        : fdefault_xml_identifier ? 8 + fdefault_xml_identifier->GetEstLen()
                                                  : 0;
    return FEstLenCached;
}

void TXMLTABLE_options::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        const int S = Ctx.gOrigin;
        // PASSING begins with its blank, so it stands at S; without it no blank line is left.
        NewLine(Dst, Sp(fxml_passing_clause ? S - 1 : S));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (fxml_passing_clause) {
            fxml_passing_clause->Dump_box(Dst, Ctx);
            NewLine(Dst, Sp(S));
        }
        if (f_RW_COLUMNS)
            Append(Dst, KW(QStringLiteral("COLUMNS")));
        Ctx.gOrigin = LastLen(Dst) - 4;
        Box(fXML_table_column_s, Dst, Ctx);
    }
    Epilogue();
}

void TXML_table_column_s::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        n->Dump_box(Dst, Ctx);
        if (NextItem(n))
            Append(Dst, QStringLiteral(", "));
    }
    Epilogue();
}

void TXML_table_column::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fxml_identifier) {
        // The column's own element names the column, as its "identifier" child does.
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), fxml_identifier->f__IDENTIFIER);
        fxml_identifier->Dump_box(Dst, Ctx);
    }
    if (f_rule_no == 1) {
        if (f_RW_FOR && f_RW_ORDINALITY) {
            Append(Dst, u' ' + KW(QStringLiteral("FOR")) + u' ' + KW(QStringLiteral("ORDINALITY")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("for_ordinality"), QStringLiteral("yes"));
        }
        Epilogue();
        return;
    }
    if (fcomponent_subtype_def) {
        if (_xmlNode* t = XMLElAddChild(Dst, &Ctx, QStringLiteral("datatype")))
            XMLElSetAttr(Dst, &Ctx, t, QStringLiteral("identifier"), fcomponent_subtype_def->GetDataTypeString());
        Append(Dst, QStringLiteral(" "));
        fcomponent_subtype_def->Dump(Dst, Ctx);
    }
    auto path = [&] {
        if (f_RW_PATH)
            Append(Dst, u' ' + KW(QStringLiteral("PATH")) + u' ');
        if (fxml_identifier_2) {
            _xmlNode* p = XMLElAddChild(Dst, &Ctx, QStringLiteral("path"));
            XMLElSetAttr(Dst, &Ctx, p, QStringLiteral("value"), fxml_identifier_2->f__IDENTIFIER);
            if (p)
                fxml_identifier_2->XMLDumpEl(Dst, &Ctx, p);
            fxml_identifier_2->Dump_box(Dst, Ctx);
        }
    };
    auto deflt = [&] {
        if (f_RW_DEFAULT)
            Append(Dst, u' ' + KW(QStringLiteral("DEFAULT")) + u' ');
        DumpInChild(this, fexpression, QStringLiteral("default"), Dst, Ctx);
    };
    if (f_rule_no == 6) {
        deflt();
        path();
    } else {
        path();
        deflt();
    }
    Epilogue();
}

} // namespace tw
