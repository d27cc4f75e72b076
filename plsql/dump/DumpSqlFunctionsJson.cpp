// The SQL/JSON functions: the argument list of JSON_VALUE, JSON_QUERY, JSON_EXISTS,
// JSON_OBJECT, JSON_ARRAY and their aggregates with its key-value pairs and its
// RETURNING, ON ERROR / ON EMPTY / ON NULL and wrapper clauses, and JSON_TABLE with its
// COLUMNS and NESTED PATH columns. Every word is written back as the script has it.
#include "plsql/dump/DumpQueriesSupport.h"

namespace tw {

using namespace dumpq;

namespace {

// A list with ", " between its items.
void DumpCommaList(TSTNodeList* AList, rtl::StringList& Dst, TContextRec& Ctx)
{
    for (TSTNode* n = AList->FirstItem(); n; n = AList->NextItem(n)) {
        if (n != AList->FirstItem())
            Append(Dst, QStringLiteral(", "));
        n->Dump(Dst, Ctx);
    }
}

} // namespace

void Tjson_args::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fjson_pair_s)
        fjson_pair_s->Dump(Dst, Ctx);
    if (fexpr_s) {
        fexpr_s->FChildXMLElementTagName = QStringLiteral("parameter");
        fexpr_s->Dump(Dst, Ctx);
    }
    if (fjson_clause_s) {
        Append(Dst, QStringLiteral(" "));
        fjson_clause_s->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tjson_pair_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpCommaList(this, Dst, Ctx);
    Epilogue();
}

void Tjson_pair::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (!f_key_word.isEmpty())
        Append(Dst, KW(f_key_word) + u' ');
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (f_RW_VALUE)
        Append(Dst, u' ' + KW(QStringLiteral("VALUE")) + u' ');
    if (fexpr2)
        fexpr2->Dump(Dst, Ctx);
    if (fjson_clause_s) {
        Append(Dst, QStringLiteral(" "));
        fjson_clause_s->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tjson_clause_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (n != FirstItem())
            Append(Dst, QStringLiteral(" "));
        n->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tjson_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_RETURNING)
        Append(Dst, KW(QStringLiteral("RETURNING")) + u' ');
    if (f_RW_DEFAULT)
        Append(Dst, KW(QStringLiteral("DEFAULT")) + u' ');
    if (f_RW_PATH)
        Append(Dst, KW(QStringLiteral("PATH")) + u' ');
    if (!f_word.isEmpty()) {
        Append(Dst, KW(f_word));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("word"), f_word);
    }
    if (fcomponent_subtype_def)
        fcomponent_subtype_def->Dump(Dst, Ctx);
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (!f_path.isEmpty()) {
        Append(Dst, f_path);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("path"), f_path);
    }
    Epilogue();
}

void Tjson_table::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (ftable_name) {
        ftable_name->Dump_box(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("JSON_TABLE"));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fexpr_s) {
        fexpr_s->FChildXMLElementTagName = QStringLiteral("parameter");
        fexpr_s->Dump(Dst, Ctx);
    }
    if (fjson_clause_s) {
        Append(Dst, QStringLiteral(" "));
        fjson_clause_s->Dump(Dst, Ctx);
    }
    if (f_RW_COLUMNS)
        Append(Dst, u' ' + KW(QStringLiteral("COLUMNS")) + u' ');
    if (fjson_columns)
        fjson_columns->Dump(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tjson_columns::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fjson_column_s)
        fjson_column_s->Dump(Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tjson_column_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    DumpCommaList(this, Dst, Ctx);
    Epilogue();
}

void Tjson_column::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_NESTED)
        Append(Dst, KW(QStringLiteral("NESTED")) + u' ');
    if (!f_name.isEmpty()) {
        Append(Dst, ApplyIdentifierCase(f_name) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f_name);
    }
    if (fcomponent_subtype_def) {
        fcomponent_subtype_def->Dump(Dst, Ctx);
        Append(Dst, QStringLiteral(" "));
    }
    if (f_RW_FOR)
        Append(Dst, KW(QStringLiteral("FOR")) + u' ');
    if (f_RW_ORDINALITY)
        Append(Dst, KW(QStringLiteral("ORDINALITY")));
    if (fjson_clause_s)
        fjson_clause_s->Dump(Dst, Ctx);
    if (f_RW_COLUMNS)
        Append(Dst, u' ' + KW(QStringLiteral("COLUMNS")) + u' ');
    if (fjson_columns)
        fjson_columns->Dump(Dst, Ctx);
    Epilogue();
}

} // namespace tw
