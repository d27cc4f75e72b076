// Row limiting: OFFSET n ROWS and FETCH FIRST|NEXT [n [PERCENT]] ROWS ONLY|WITH TIES,
// each starting its line in the keyword column of the query.
#include "plsql/dump/DumpSqlClausesSupport.h"

namespace tw {

using namespace dumpc;

void Trow_limiting_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!f_row_limiting_offset && !f_row_limiting_fetch)
        return;
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_row_limiting_offset)
        f_row_limiting_offset->Dump(Dst, Ctx);
    if (f_row_limiting_fetch) {
        if (f_row_limiting_offset)
            Append(Dst, QStringLiteral(" "));
        f_row_limiting_fetch->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Trow_limiting_offset::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    AddSRW(QStringLiteral("OFFSET"), Ctx.gOrigin, int(Opt().SelectLeftAligned), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_expr)
        f_expr->Dump(Dst, Ctx);
    if (f_row_limiting_rows)
        f_row_limiting_rows->Dump(Dst, Ctx);
    Epilogue();
}

void Trow_limiting_rows::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_ROWS)
        Append(Dst, u' ' + KW(QStringLiteral("ROWS")));
    else if (f_RW_ROW)
        Append(Dst, u' ' + KW(QStringLiteral("ROW")));
    Epilogue();
}

void Trow_limiting_fetch::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    AddSRW(QStringLiteral("FETCH"), Ctx.gOrigin, int(Opt().SelectLeftAligned), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_row_limiting_scope)
        f_row_limiting_scope->Dump(Dst, Ctx);
    if (f_row_limiting_rowcount)
        f_row_limiting_rowcount->Dump(Dst, Ctx);
    if (f_row_limiting_rows)
        f_row_limiting_rows->Dump(Dst, Ctx);
    if (f_row_limiting_exact)
        f_row_limiting_exact->Dump(Dst, Ctx);
    Epilogue();
}

void Trow_limiting_rowcount::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Append(Dst, QStringLiteral(" "));
    if (f_expr)
        f_expr->Dump(Dst, Ctx);
    if (f_RW_PERCENT)
        Append(Dst, u' ' + KW(QStringLiteral("PERCENT")));
    Epilogue();
}

void Trow_limiting_scope::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    // The attribute holds the word itself, whatever the keyword case.
    if (f_RW_FIRST) {
        Append(Dst, u' ' + KW(QStringLiteral("FIRST")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("scope"), QStringLiteral("FIRST"));
    } else if (f_RW_NEXT) {
        Append(Dst, u' ' + KW(QStringLiteral("NEXT")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("scope"), QStringLiteral("NEXT"));
    }
    Epilogue();
}

void Trow_limiting_exact::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_only) {
        Append(Dst, u' ' + KW(QStringLiteral("ONLY")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("only"), QStringLiteral("yes"));
    } else if (f_with_ties) {
        Append(Dst, u' ' + KW(QStringLiteral("WITH")) + u' ' + KW(QStringLiteral("TIES")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("with_ties"), QStringLiteral("yes"));
    }
    Epilogue();
}

} // namespace tw
