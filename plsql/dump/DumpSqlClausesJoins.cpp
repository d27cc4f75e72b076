// ANSI joins, flashback queries and the SAMPLE clause of a table reference.
#include "plsql/dump/DumpSqlClausesSupport.h"
#include "plsql/walk/XmlForm.h"
#include <libxml/tree.h>

namespace tw {

using namespace dumpc;

namespace {

// The join words as the join_type attribute lists them, in writing order.
QString JoinTypeText(Tjoined_table* J)
{
    QString t;
    if (J->f_RW_NATURAL)
        t += QStringLiteral("natural ");
    if (Tjoint_type* k = J->fjoint_type) {
        if (k->f_RW_INNER)
            t += QStringLiteral("inner ");
        if (k->f_RW_LEFT)
            t += QStringLiteral("left ");
        if (k->f_RW_RIGHT)
            t += QStringLiteral("right ");
        if (k->f_RW_FULL)
            t += QStringLiteral("full ");
        if (k->f_RW_OUTER)
            t += QStringLiteral("outer ");
    }
    if (J->f_RW_CROSS)
        t += QStringLiteral("cross ");
    return t.trimmed();
}

void AppendToAttr(TSTNode* N, rtl::StringList& Dst, TContextRec& Ctx, const QString& AName, const QString& AText)
{
    N->XMLElSetAttr(Dst, &Ctx, AName, N->XMLElGetAttr(AName) + AText);
}

} // namespace

bool Tjoined_table::AliasIsSpecified()
{
    Tsel_table_range* s = fsel_table_range1;
    return s && s->ft_alias && !s->ft_alias->FEmpty;
}

void Tjoined_table::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fsel_table_range1) {
        fsel_table_range1->Dump(Dst, Ctx);
        fsel_table_range1->XMLElSetAttr(Dst, &Ctx, QStringLiteral("join_side"), QStringLiteral("left"));
    }
    if (f_query_partition_clause) {
        NewLine(Dst, Sp(Ctx.gOrigin));
        f_query_partition_clause->Dump(Dst, Ctx);
    }
    if (f_RW_NATURAL) {
        NewLine(Dst, Sp(Ctx.gOrigin) + KW(QStringLiteral("NATURAL")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("join_type"), QStringLiteral("natural "));
    }
    if (fjoint_type) {
        fjoint_type->line_feed = !f_RW_NATURAL;
        fjoint_type->Dump(Dst, Ctx);
    }
    if (f_RW_CROSS) {
        NewLine(Dst, Sp(Ctx.gOrigin) + KW(QStringLiteral("CROSS")) + u' ');
        AppendToAttr(this, Dst, Ctx, QStringLiteral("join_type"), QStringLiteral("cross "));
    }
    if (f_RW_JOIN) {
        if (!f_RW_NATURAL && !fjoint_type && !f_RW_CROSS)
            NewLine(Dst, Sp(Ctx.gOrigin) + KW(QStringLiteral("JOIN")) + u' ');
        else
            Append(Dst, KW(QStringLiteral("JOIN")) + u' ');
    }
    if (fsel_table_range2) {
        fsel_table_range2->Dump(Dst, Ctx);
        fsel_table_range2->XMLElSetAttr(Dst, &Ctx, QStringLiteral("join_side"), QStringLiteral("right"));
    }
    if (fjoin_cond)
        fjoin_cond->Dump(Dst, Ctx);
    // Set from the words themselves, so a second dump does not repeat them.
    const QString t = JoinTypeText(this);
    if (!t.isEmpty())
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("join_type"), t);
    Epilogue();
}

void Tjoint_type::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString prefix = line_feed ? Sp(Ctx.gOrigin) : QString();
    const std::pair<int32_t, const char*> words[] = {
        {f_RW_INNER, "INNER"}, {f_RW_LEFT, "LEFT"}, {f_RW_RIGHT, "RIGHT"}, {f_RW_FULL, "FULL"}};
    for (const auto& w : words)
        if (w.first) {
            const QString k = QString::fromLatin1(w.second);
            AppendToLastLine(Dst, prefix + KW(k), line_feed);
            AppendToAttr(this, Dst, Ctx, QStringLiteral("join_type"), k.toLower() + u' ');
        }
    if (f_RW_OUTER) {
        Append(Dst, u' ' + KW(QStringLiteral("OUTER")));
        AppendToAttr(this, Dst, Ctx, QStringLiteral("join_type"), QStringLiteral("outer "));
    }
    AppendSpaceToLastLine(Dst);
    Epilogue();
}

void Tjoin_cond::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    int raised = 0;
    if (f_RW_ON) {
        NewLine(Dst, Sp(Ctx.gOrigin) + Sp(Step()) + KW(QStringLiteral("ON")) + u' ');
        if (Ctx.gDst == &Dst)
            raised = Step() + 3;
        Ctx.gOrigin += raised;
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fcond)
        fcond->Dump(Dst, Ctx);
    Ctx.gOrigin -= raised;
    _xmlNode* usingEl = nullptr;
    if (f_RW_USING) {
        usingEl = XMLElAddChild(Dst, &Ctx, QStringLiteral("using"));
        Append(Dst, u' ' + KW(QStringLiteral("USING")));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fc_name_list)
        static_cast<TSTNode*>(fc_name_list)->Dump_box(Dst, Ctx, usingEl);
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tflashback_query_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_VERSIONS) {
        Append(Dst, u' ' + KW(QStringLiteral("VERSIONS")) + u' ');
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("versions_between"));
    } else {
        XMLInheritParentEl(Dst, &Ctx);
    }
    if (f_RW_BETWEEN)
        Append(Dst, KW(QStringLiteral("BETWEEN")) + u' ');
    // AND ends just before the column where SCN or TIMESTAMP begins.
    const int a = LastLen(Dst) - 4;
    if (f_RW_TIMESTAMP) {
        Append(Dst, KW(QStringLiteral("TIMESTAMP")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("bound_type"), QStringLiteral("timestamp"));
    }
    if (f_RW_SCN) {
        Append(Dst, KW(QStringLiteral("SCN")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("bound_type"), QStringLiteral("scn"));
    }
    _xmlNode* lower = XMLElAddChild(Dst, &Ctx, QStringLiteral("lower_bound"));
    if (f_RW_MINVALUE) {
        Append(Dst, KW(QStringLiteral("MINVALUE")));
        if (lower) {
            _xmlNode* id = xmlNewDocNode(lower->doc, nullptr, reinterpret_cast<const xmlChar*>("identifier"), nullptr);
            xmlAddChild(lower, id);
            XMLSetAttribute(id, QStringLiteral("identifier"), QStringLiteral("MINVALUE"));
        }
    }
    if (fexpr)
        DumpInto(fexpr, lower, Dst, Ctx);
    if (fflashback_and_tail) {
        NewLine(Dst, Sp(a));
        fflashback_and_tail->Dump(Dst, Ctx);
    }
    if (fflashback_as_of_clause) {
        if (f_RW_VERSIONS)
            NewLine(Dst, Sp(Ctx.gOrigin + 1));
        DumpInto(fflashback_as_of_clause, FParent ? FParent->XMLElement() : nullptr, Dst, Ctx);
    }
    Epilogue();
}

void Tflashback_AND_tail::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_AND)
        Append(Dst, KW(QStringLiteral("AND")) + u' ');
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    if (f_RW_MAXVALUE) {
        Append(Dst, KW(QStringLiteral("MAXVALUE")));
        XMLElSetAttr(Dst, &Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("identifier")), QStringLiteral("identifier"),
                     QStringLiteral("MAXVALUE"));
    }
    Epilogue();
}

void Tflashback_AS_OF_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("single_version"));
    if (f_RW_AS)
        Append(Dst, u' ' + KW(QStringLiteral("AS")) + u' ');
    if (f_RW_OF)
        Append(Dst, KW(QStringLiteral("OF")) + u' ');
    if (f_RW_SCN) {
        Append(Dst, KW(QStringLiteral("SCN")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("bound_type"), QStringLiteral("scn"));
    }
    if (f_RW_TIMESTAMP) {
        Append(Dst, KW(QStringLiteral("TIMESTAMP")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("bound_type"), QStringLiteral("timestamp"));
    }
    if (fexpr)
        fexpr->Dump(Dst, Ctx);
    Epilogue();
}

void Tsample_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_SAMPLE)
        Append(Dst, u' ' + KW(QStringLiteral("SAMPLE")) + u' ');
    if (f_RW_BLOCK) {
        Append(Dst, KW(QStringLiteral("BLOCK")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("block"), QStringLiteral("yes"));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fexpr1)
        DumpInto(fexpr1, XMLElAddChild(Dst, &Ctx, QStringLiteral("sample_percent_expression")), Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    if (f_RW_SEED)
        Append(Dst, u' ' + KW(QStringLiteral("SEED")) + u' ');
    AddOpenParenthesesOpt(f_lit2, Dst);
    if (fexpr2)
        DumpInto(fexpr2, XMLElAddChild(Dst, &Ctx, QStringLiteral("seed_value_expression")), Dst, Ctx);
    AddCloseParenthesesOpt(f_lit3, Dst);
    Epilogue();
}

} // namespace tw
