// The SQL/XML functions: each writes its keyword and arguments into the
// element of the enclosing call, sets identifier there and registers the
// built-in; and the ORDER BY list of XMLAGG.
#include "plsql/dump/DumpSqlFunctions.h"
#include "plsql/walk/XmlForm.h"

namespace tw {

using namespace dumpsf;

namespace {
// Writes AWord (in the keyword case) when the keyword was read, with the given blanks.
void Word(int32_t AKeyword, const QString& AWord, rtl::StringList& Dst, bool ABefore, bool AAfter)
{
    if (AKeyword)
        Append(Dst, (ABefore ? QStringLiteral(" ") : QString()) + KW(AWord) + (AAfter ? QStringLiteral(" ") : QString()));
}
// ", " right after the last text, without a blank before the comma.
void CommaAfterText(rtl::StringList& Dst)
{
    TrimLastLineForSpace(Dst);
    Append(Dst, QStringLiteral(", "));
}
} // namespace

void Txml_function::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    TSTNode* const functions[] = {fxmlAGG_func,  fxmlCAST_func,  fxmlCOLATTVAL_func, fxmlCONCAT_func, fxmlELEMENT_func,
                                  fxmlEXISTS_func, fxmlEXTRACT_func, fxmlFOREST_func, fxmlPARSE_func, fxmlPI_func,
                                  fxmlQUERY_func, fxmlROOT_func,  fxmlSERIALIZE_func, fxmlTABLE_func};
    for (TSTNode* f : functions)
        if (f) {
            f->Dump_box(Dst, Ctx);
            break;
        }
    Epilogue();
}

void Txml_function::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Dump(Dst, Ctx);
}

void TxmlAGG_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLAGG"), f_RW_XMLAGG, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Plain(fexpression, Dst, Ctx);
    Word(f_RW_ORDER, QStringLiteral("ORDER"), Dst, true, false);
    Word(f_RW_BY, QStringLiteral("BY"), Dst, true, true);
    Plain(fexpression2_s, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlCAST_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLCAST"), f_RW_XMLCAST, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Plain(fexpression, Dst, Ctx);
    Word(f_RW_AS, QStringLiteral("AS"), Dst, true, true);
    if (fcomponent_subtype_def) {
        if (_xmlNode* el = XMLElAddChild(Dst, &Ctx, QStringLiteral("cast_as")))
            XMLElSetAttr(Dst, &Ctx, el, QStringLiteral("data_type"),
                         UppercaseNotQuoted(fcomponent_subtype_def->GetDataTypeString()));
        fcomponent_subtype_def->Dump(Dst, Ctx);
    }
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlCOLATTVAL_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLCOLATTVAL"), f_RW_XMLCOLATTVAL, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Box(fvalue_expr_list2, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlCONCAT_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLCONCAT"), f_RW_XMLCONCAT, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Ctx.gOrigin = LastLen(Dst);
    Box(fvalue_expr_list, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlELEMENT_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLELEMENT"), f_RW_XMLELEMENT, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Ctx.gOrigin = LastLen(Dst);
    Ctx.gAuxBool = true;
    Box(fentity_escaping_opt, Dst, Ctx);
    Ctx.gAuxBool = false;
    Box(fname_evalname, Dst, Ctx);
    Box(fxmlelement_tail, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlEXISTS_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLEXISTS"), f_RW_XMLEXISTS, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    DumpInChild(this, fexpression, QStringLiteral("xquery_string"), Dst, Ctx);
    Box(fxml_passing_clause, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlEXTRACT_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("EXTRACT"), f_RW_EXTRACT, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Box(fvalue_expr_list, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlFOREST_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLFOREST"), f_RW_XMLFOREST, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Ctx.gOrigin = LastLen(Dst);
    Box(fvalue_expr_list2, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlPARSE_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLPARSE"), f_RW_XMLPARSE, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    if (f_RW_DOCUMENT) {
        Append(Dst, KW(QStringLiteral("DOCUMENT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("xml_value"), QStringLiteral("document"));
    }
    if (f_RW_CONTENT) {
        Append(Dst, KW(QStringLiteral("CONTENT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("xml_value"), QStringLiteral("content"));
    }
    DumpInChild(this, fexpression, QStringLiteral("xml_value"), Dst, Ctx);
    if (f_RW_WELLFORMED) {
        Append(Dst, u' ' + KW(QStringLiteral("WELLFORMED")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("wellformed"), QStringLiteral("yes"));
    }
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlPI_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLPI"), f_RW_XMLPI, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    Box(fname_evalname, Dst, Ctx);
    if (!f_lit2.isEmpty())
        CommaAfterText(Dst);
    DumpInChild(this, fexpression, QStringLiteral("value_expr"), Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlQUERY_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLQUERY"), f_RW_XMLQUERY, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    const int c = LastLen(Dst);
    DumpInChild(this, fexpression, QStringLiteral("xquery_string"), Dst, Ctx);
    NewLine(Dst, Sp(c));
    Box(fxml_passing_clause, Dst, Ctx);
    NewLine(Dst, Sp(c));
    if (f_RW_RETURNING && f_RW_CONTENT)
        Append(Dst, u' ' + KW(QStringLiteral("RETURNING")) + u' ' + KW(QStringLiteral("CONTENT")));
    if (f_RW_NULL && f_RW_ON && f_RW_EMPTY) {
        Append(Dst, u' ' + KW(QStringLiteral("NULL")) + u' ' + KW(QStringLiteral("ON")) + u' ' + KW(QStringLiteral("EMPTY")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("null_on_empty"), QStringLiteral("yes"));
    }
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlROOT_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLROOT"), f_RW_XMLROOT, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    DumpInChild(this, fexpression, QStringLiteral("xml_value"), Dst, Ctx);
    if (!f_lit2.isEmpty())
        CommaAfterText(Dst);
    if (f_RW_VERSION) {
        AppendSpaceToLastLine(Dst);
        Append(Dst, KW(QStringLiteral("VERSION")) + u' ');
    }
    if (fexpression_2) {
        DumpInChild(this, fexpression_2, QStringLiteral("version"), Dst, Ctx);
    } else if (_xmlNode* v = XMLElAddChild(Dst, &Ctx, QStringLiteral("version"))) {
        XMLElSetAttr(Dst, &Ctx, v, QStringLiteral("no_value"), QStringLiteral("yes"));
    }
    Word(f_RW_NO, QStringLiteral("NO"), Dst, false, false);
    Word(f_RW_VALUE, QStringLiteral("VALUE"), Dst, true, true);
    Box(fxmlROOT_tail_opt, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlROOT_tail_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        if (!f_lit0.isEmpty())
            CommaAfterText(Dst);
        Word(f_RW_STANDALONE, QStringLiteral("STANDALONE"), Dst, false, false);
        if (f_RW_YES) {
            Append(Dst, u' ' + KW(QStringLiteral("YES")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("standalone"), QStringLiteral("yes"));
        }
        if (f_RW_NO) {
            Append(Dst, u' ' + KW(QStringLiteral("NO")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("standalone"), f_RW_VALUE ? QStringLiteral("no_value") : QStringLiteral("no"));
        }
        Word(f_RW_VALUE, QStringLiteral("VALUE"), Dst, true, false);
    }
    Epilogue();
}

void TxmlSERIALIZE_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLSERIALIZE"), f_RW_XMLSERIALIZE, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    const int c = LastLen(Dst);
    if (f_RW_CONTENT) {
        Append(Dst, KW(QStringLiteral("CONTENT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("xml_value"), QStringLiteral("content"));
    }
    if (f_RW_DOCUMENT) {
        Append(Dst, KW(QStringLiteral("DOCUMENT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("xml_value"), QStringLiteral("document"));
    }
    DumpInChild(this, fexpression, QStringLiteral("xml_value"), Dst, Ctx);
    Word(f_RW_AS, QStringLiteral("AS"), Dst, true, true);
    DumpInChild(this, fcomponent_subtype_def, QStringLiteral("datatype"), Dst, Ctx);
    Ctx.gOrigin = c;
    Box(fxmlSERIALIZE_tail_opt, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void TxmlSERIALIZE_tail_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        Box(fxmlSERIALIZE_tail_list, Dst, Ctx);
    }
    Epilogue();
}

void TxmlSERIALIZE_tail_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        n->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

// The options also stand in the XML form, as children of the call's element.
void TxmlSERIALIZE_tail_item::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    switch (int(f_rule_no)) {
    case 1:
        Word(f_RW_ENCODING, QStringLiteral("ENCODING"), Dst, false, true);
        DumpInChild(this, fexpression, QStringLiteral("encoding"), Dst, Ctx);
        break;
    case 2:
        Word(f_RW_VERSION, QStringLiteral("VERSION"), Dst, false, true);
        if (fxml_identifier) {
            if (_xmlNode* v = XMLElAddChild(Dst, &Ctx, QStringLiteral("version")))
                XMLElSetAttr(Dst, &Ctx, v, QStringLiteral("value"), fxml_identifier->f__IDENTIFIER);
            fxml_identifier->Dump_box(Dst, Ctx);
        }
        break;
    case 3:
    case 4:
    case 5: {
        Word(f_RW_NO, QStringLiteral("NO"), Dst, false, true);
        Word(f_RW_INDENT, QStringLiteral("INDENT"), Dst, false, false);
        Word(f_RW_SIZE, QStringLiteral("SIZE"), Dst, true, false);
        if (!f_lit0.isEmpty())
            Append(Dst, u' ' + f_lit0 + u' ');
        _xmlNode* indent = XMLElAddChild(Dst, &Ctx, QStringLiteral("indent"));
        if (f_RW_NO && indent)
            XMLElSetAttr(Dst, &Ctx, indent, QStringLiteral("no_value"), QStringLiteral("yes"));
        DumpInside(fexpression, indent, Dst, Ctx);
        break;
    }
    case 6:
    case 7: {
        Word(f_RW_HIDE, QStringLiteral("HIDE"), Dst, false, false);
        Word(f_RW_SHOW, QStringLiteral("SHOW"), Dst, false, false);
        Word(f_RW_DEFAULT, QStringLiteral("DEFAULT"), Dst, true, false);
        // Oracle's own spelling, HIDE DEFAULTS: the grammar keeps the word in f_lit0.
        Word(f_lit0.isEmpty() ? 0 : 1, QStringLiteral("DEFAULTS"), Dst, true, false);
        if (_xmlNode* d = XMLElAddChild(Dst, &Ctx, QStringLiteral("defaults")))
            XMLElSetAttr(Dst, &Ctx, d, QStringLiteral("value"), f_RW_HIDE ? QStringLiteral("hide") : QStringLiteral("show"));
        break;
    }
    default:
        break;
    }
    Epilogue();
}

void TxmlTABLE_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    FunctionHead(this, QStringLiteral("XMLTABLE"), f_RW_XMLTABLE, true, Dst, Ctx);
    OpenLit(f_lit0, Dst);
    const int c = LastLen(Dst);
    Ctx.gOrigin = c;
    Ctx.gAuxBool = true;
    Box(fXMLnamespaces_clause, Dst, Ctx);
    if (!f_lit2.isEmpty()) {
        Append(Dst, QStringLiteral(","));
        NewLine(Dst, Sp(c));
    }
    Ctx.gAuxBool = false;
    Box(fxml_identifier, Dst, Ctx);
    Ctx.gOrigin = c;
    Box(fXMLTABLE_options, Dst, Ctx);
    CloseLit(f_lit1, Dst);
    Epilogue();
}

void Texpression2_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
            n->Dump(Dst, Ctx);
            if (NextItem(n))
                Append(Dst, QStringLiteral(","));
        }
    }
    Epilogue();
}

void Texpression2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Plain(fexpression, Dst, Ctx);
    if (f_RW_ASC) {
        Append(Dst, u' ' + KW(QStringLiteral("ASC")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("dir"), QStringLiteral("asc"));
    }
    if (f_RW_DESC) {
        Append(Dst, u' ' + KW(QStringLiteral("DESC")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("dir"), QStringLiteral("desc"));
    }
    if (Present(fnulls_opt))
        fnulls_opt->Dump(Dst, Ctx);
    Epilogue();
}

} // namespace tw
