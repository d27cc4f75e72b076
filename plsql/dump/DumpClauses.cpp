// Small clauses of units and statements: CONTINUE, external procedures,
// datetime tails, program-unit head clauses, subprogram heading tails,
// pseudo comments, error logging, table names and the PL/SQL TREAT and IS OF.
#include "plsql/dump/UnitsDumpSupport.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/lexer/TokenCodes.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

using namespace units;

// ---------------------------------------------------------------- CONTINUE

void Tcontinue_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_CONTINUE)
        App(Dst, KW(QStringLiteral("CONTINUE")));
    if (fsimple_name) {
        App(Dst, QStringLiteral(" "));
        fsimple_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("label"), fsimple_name->f__IDENTIFIER);
    }
    if (f_RW_WHEN)
        App(Dst, u' ' + KW(QStringLiteral("WHEN")) + u' ');
    if (fcondition)
        DumpIn(fcondition, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("when")));
    if (!f_lit0.isEmpty())
        App(Dst, f_lit0);
    Epilogue();
}

void Tcontinue_statement::SC_Dump(rtl::StringList& Dst, TContextRec&)
{
    if (SC_Flag != sfNone && f_RW_CONTINUE)
        App(Dst, KW(QStringLiteral("CONTINUE")) + QStringLiteral("..."));
}

// ---------------------------------------------------------------- external procedures

void Text_proc_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f_RW_EXTERNAL)
        App(Dst, KW(QStringLiteral("EXTERNAL")) + u' ');
    XMLDumpEl(Dst, &Ctx, nullptr);
    enum { LIB, NAME, LANG, PARAMS };
    int order[4] = {LIB, NAME, LANG, PARAMS};
    switch (frule_num) {
    case 2: order[0] = LIB, order[1] = LANG, order[2] = NAME; break;
    case 6: case 8: case 9: case 10: order[0] = NAME, order[1] = LIB, order[2] = LANG; break;
    case 7: order[0] = NAME, order[1] = LANG, order[2] = LIB; break;
    case 11: case 13: case 14: case 15: order[0] = LANG, order[1] = NAME, order[2] = LIB; break;
    case 12: order[0] = LANG, order[1] = LIB, order[2] = NAME; break;
    default: break;
    }
    for (int k : order) {
        switch (k) {
        case LIB: D(flibrary_clause, Dst, Ctx); break;
        case NAME: D(fext_name, Dst, Ctx); break;
        case LANG: D(flanguage, Dst, Ctx); break;
        default: D(fparams_opt, Dst, Ctx); break;
        }
    }
    Epilogue();
}

void Tlibrary_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    NewLine(Dst, IndentSpaces(Ctx.gIdent));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_EXTERNAL)
        App(Dst, KW(QStringLiteral("EXTERNAL")) + u' ');
    if (f_RW_LIBRARY)
        App(Dst, KW(QStringLiteral("LIBRARY")) + u' ');
    D(fcompound_name, Dst, Ctx);
    Epilogue();
}

void Text_name::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    NewLine(Dst, IndentSpaces(Ctx.gIdent));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_NAME)
        App(Dst, KW(QStringLiteral("NAME")) + u' ');
    D(fsimple_name, Dst, Ctx);
    if (f_string) {
        if (fsimple_name)
            App(Dst, QStringLiteral(" "));
        f_string->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Tlanguage::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        NewLine(Dst, IndentSpaces(Ctx.gIdent + IndentSz()));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_LANGUAGE)
            App(Dst, KW(QStringLiteral("LANGUAGE")) + u' ');
        if (f_RW_C_1) {
            App(Dst, KW(QStringLiteral("C")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("c"));
        }
        if (f_RW_PASCAL_1)
            App(Dst, KW(QStringLiteral("PASCAL")) + u' ');
        if (f_RW_JAVA) {
            App(Dst, KW(QStringLiteral("JAVA")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("java"));
        }
        if (f_RW_CALLING)
            App(Dst, KW(QStringLiteral("CALLING")) + u' ');
        if (f_RW_STANDARD)
            App(Dst, KW(QStringLiteral("STANDARD")) + u' ');
        if (f_RW_C_2) {
            App(Dst, KW(QStringLiteral("C")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("calling_standard"), QStringLiteral("c"));
        }
        if (f_RW_PASCAL_2) {
            App(Dst, KW(QStringLiteral("PASCAL")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("calling_standard"), QStringLiteral("pascal"));
        }
    }
    Epilogue();
}

void Tparams_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        NewLine(Dst, IndentSpaces(Ctx.gIdent + IndentSz()));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_WITH)
            App(Dst, KW(QStringLiteral("WITH")) + u' ');
        if (f_RW_CONTEXT) {
            App(Dst, KW(QStringLiteral("CONTEXT")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("with_context"), QStringLiteral("yes"));
        }
        if (f_RW_PARAMETERS)
            App(Dst, KW(QStringLiteral("PARAMETERS")) + u' ');
        if (!f_lit0.isEmpty())
            App(Dst, AddOpeningBracketText(Dst, f_lit0));
        D(fext_param_list, Dst, Ctx);
        if (!f_lit1.isEmpty())
            App(Dst, AddClosingBracketText(Dst, f_lit1));
    }
    Epilogue();
}

void Text_param_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int a = LastLen(Dst);
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    const int style = static_cast<int>(CurrentOptions().PassedParmsStyle);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (NextItem(n)) {
            App(Dst, QStringLiteral(", "));
            if (style == 1 || style == 2 || LastLen(Dst) > Margin())
                NewLine(Dst, IndentSpaces(a));
        }
    }
    Epilogue();
}

void Text_param::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fsimple_name) {
        if (Upper(fsimple_name->f__IDENTIFIER) == QStringLiteral("CONTEXT"))
            App(Dst, KW(QStringLiteral("CONTEXT")));
        else
            fsimple_name->Dump(Dst, Ctx);
    } else if (f_RW_CONTEXT)
        App(Dst, KW(QStringLiteral("CONTEXT")));
    if (f_RW_RETURN) {
        App(Dst, u' ' + KW(QStringLiteral("RETURN")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("return"), QStringLiteral("yes"));
    }
    D(fproperty_opt, Dst, Ctx);
    D(fby_ref_opt, Dst, Ctx);
    if (!f__IDENTIFIER.isEmpty()) {
        App(Dst, u' ' + ApplyIdentifierCase(f__IDENTIFIER));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("external_datatype"), f__IDENTIFIER);
    }
    Epilogue();
}

void Tproperty_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        const QString p = f_RW_CHARSETFORM ? QStringLiteral("CHARSETFORM")
                          : f_RW_CHARSETID ? QStringLiteral("CHARSETID")
                          : f_RW_INDICATOR ? QStringLiteral("INDICATOR")
                          : f_RW_LENGTH    ? QStringLiteral("LENGTH")
                          : f_RW_MAXLEN    ? QStringLiteral("MAXLEN")
                          : f_RW_DURATION  ? QStringLiteral("DURATION")
                                           : QString();
        XMLInheritParentEl(Dst, &Ctx);
        App(Dst, u' ' + p);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("property"), p);
    }
    Epilogue();
}

void Tby_ref_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("by_reference"), QStringLiteral("yes"));
        App(Dst, QStringLiteral(" "));
        if (f_RW_BY)
            App(Dst, KW(QStringLiteral("BY")) + u' ');
        if (f_RW_REF)
            App(Dst, KW(QStringLiteral("REF")));
        if (f_RW_REFERENCE)
            App(Dst, KW(QStringLiteral("REFERENCE")));
    }
    Epilogue();
}

// ---------------------------------------------------------------- datetime tails

void Ttime_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    QString t;
    if (f_RW_WITH)
        t += QStringLiteral(" WITH");
    if (f_RW_LOCAL)
        t += QStringLiteral(" LOCAL");
    if (f_RW_TIME)
        t += QStringLiteral(" TIME");
    if (f_RW_ZONE)
        t += QStringLiteral(" ZONE");
    App(Dst, KW(t));
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), t);
    Epilogue();
}

void Tinterval_tail::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (finterval_term) {
        finterval_term->Dump(Dst, Ctx);
        finterval_term->XMLElSetAttr(Dst, &Ctx, QStringLiteral("leading_term"), QStringLiteral("yes"));
    }
    App(Dst, f_lit0);
    if (fvalue_s)
        DumpIn(fvalue_s, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("leading_field_precision")));
    App(Dst, f_lit1);
    if (f_RW_TO)
        App(Dst, u' ' + KW(QStringLiteral("TO")) + u' ');
    if (finterval_term_2) {
        finterval_term_2->Dump(Dst, Ctx);
        finterval_term_2->XMLElSetAttr(Dst, &Ctx, QStringLiteral("second_term"), QStringLiteral("yes"));
    }
    App(Dst, f_lit0_2);
    if (fvalue_s_2)
        DumpIn(fvalue_s_2, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("fractional_second_precision")));
    App(Dst, f_lit1_2);
    Epilogue();
}

void Tinterval_term::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const QString t = f_RW_DAY      ? QStringLiteral("DAY")
                      : f_RW_HOUR   ? QStringLiteral("HOUR")
                      : f_RW_MINUTE ? QStringLiteral("MINUTE")
                      : f_RW_MONTH  ? QStringLiteral("MONTH")
                      : f_RW_SECOND ? QStringLiteral("SECOND")
                      : f_RW_YEAR   ? QStringLiteral("YEAR")
                                    : QString();
    if (!t.isEmpty()) {
        App(Dst, KW(t));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), KW(t));
    }
    Epilogue();
}

void Textract_aux_term::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString t = f_RW_TIMEZONE_ABBR     ? QStringLiteral("TIMEZONE_ABBR")
                      : f_RW_TIMEZONE_HOUR   ? QStringLiteral("TIMEZONE_HOUR")
                      : f_RW_TIMEZONE_MINUTE ? QStringLiteral("TIMEZONE_MINUTE")
                      : f_RW_TIMEZONE_REGION ? QStringLiteral("TIMEZONE_REGION")
                                             : QString();
    if (!t.isEmpty()) {
        App(Dst, KW(t));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), KW(t));
    }
    Epilogue();
}

// ---------------------------------------------------------------- program-unit head clauses

void Tis_as_couple::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const QString kw = KW(f_keyword == KW_IS ? QStringLiteral("IS") : QStringLiteral("AS"));
    if (CurrentOptions().IS_SameLine) {
        AppendSpaceToLastLine(Dst);
        App(Dst, kw);
    } else
        NewLine(Dst, IndentSpaces(Ctx.gIdent) + kw);
}

void Taccessible_by_clause_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    D(f_accessible_by_clause, Dst, Ctx);
}

void Taccessible_by_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const int step = HeadStep();
    XMLDumpEl(Dst, &Ctx, nullptr);
    NewLine(Dst, IndentSpaces(Ctx.gIdent + step) + KW(QStringLiteral("ACCESSIBLE")) + u' ' + KW(QStringLiteral("BY"))
                     + QStringLiteral(" ("));
    const int saveIdent = Ctx.gIdent, saveOrigin = Ctx.gOrigin;
    const bool wraps = f_accessor_list && Margin() < LastLen(Dst) + f_accessor_list->GetEstLen(Ctx);
    if (wraps) {
        Ctx.gIdent += IndentSz();
        Ctx.gOrigin = Ctx.gIdent + step;
        NewLine(Dst, IndentSpaces(Ctx.gIdent + step));
    }
    if (f_accessor_list)
        BoxIn(f_accessor_list, Dst, Ctx, FXMLElement);
    Ctx.gIdent = saveIdent;
    Ctx.gOrigin = saveOrigin;
    if (wraps)
        NewLine(Dst, IndentSpaces(Ctx.gIdent + step) + u')');
    else
        App(Dst, QStringLiteral(")"));
}

void Teditionable_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        if (f_RW_EDITIONABLE) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("editionable"), QStringLiteral("yes"));
            App(Dst, KW(QStringLiteral("EDITIONABLE")) + u' ');
        } else if (f_RW_NONEDITIONABLE) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("noneditionable"), QStringLiteral("yes"));
            App(Dst, KW(QStringLiteral("NONEDITIONABLE")) + u' ');
        }
    }
    Epilogue();
}

void Tauth_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty && (f_RW_AUTHID || f_RW_SQL_NAME_RESOLVE)) {
        const QString kw = KW(f_RW_AUTHID ? QStringLiteral("AUTHID") : QStringLiteral("SQL_NAME_RESOLVE"));
        QString tag = kw;
        for (QChar& c : tag)
            c = c.toLower();
        setXMLElementTagNameOverride(tag);
        AddStartKeywordAtOffset(Ctx.gIdent + HeadStep(), kw, Dst, &Ctx);
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_CURRENT_USER) {
            App(Dst, KW(QStringLiteral("CURRENT_USER")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("CURRENT_USER"));
        }
        if (f_RW_DEFINER) {
            App(Dst, KW(QStringLiteral("DEFINER")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("DEFINER"));
        }
    }
    Epilogue();
}

void Tpragma_s_reuse::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        if (f_RW_PRAGMA)
            NewLine(Dst, IndentSpaces(Ctx.gIdent + HeadStep()));
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_PRAGMA)
            App(Dst, KW(QStringLiteral("PRAGMA")) + u' ');
        if (f_RW_SERIALLY_REUSABLE) {
            App(Dst, KW(QStringLiteral("SERIALLY_REUSABLE")));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("SERIALLY_REUSABLE"));
        }
        if (!f_lit0.isEmpty())
            App(Dst, QStringLiteral(";"));
    }
    Epilogue();
}

// ---------------------------------------------------------------- subprogram heading tails

namespace {
int tailColumn(const TContextRec& Ctx) { return Ctx.gIdent + IndentSz(); }
} // namespace

void Tproc_spec_tail_s1::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump(Dst, Ctx);
}

void Tfunc_spec_aux_s1::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump(Dst, Ctx);
}

void Tproc_spec_tail1::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_PARALLEL_ENABLE) {
        XMLElAddChild(Dst, &Ctx, QStringLiteral("parallel_enable"));
        NewLine(Dst, IndentSpaces(tailColumn(Ctx)) + KW(QStringLiteral("PARALLEL_ENABLE")));
    }
    if (f_RW_DETERMINISTIC) {
        XMLElAddChild(Dst, &Ctx, QStringLiteral("deterministic"));
        NewLine(Dst, IndentSpaces(tailColumn(Ctx)) + KW(QStringLiteral("DETERMINISTIC")));
    }
    D(finvoker_rights_clause, Dst, Ctx);
    D(faccessible_by_clause, Dst, Ctx);
}

void Tfunc_spec_aux::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    auto* list = dynamic_cast<TSTNodeList*>(FParent);
    const bool ownLine = list && list->ItemCount() > 1;
    auto place = [&] {
        if (ownLine)
            NewLine(Dst, IndentSpaces(tailColumn(Ctx)));
        else
            AppendSpaceToLastLine(Dst);
    };
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_DETERMINISTIC) {
        place();
        App(Dst, KW(QStringLiteral("DETERMINISTIC")));
        XMLElAddChild(Dst, &Ctx, QStringLiteral("deterministic"));
    } else if (f_RW_PRAGMA) {
        XMLElSetAttr(Dst, &Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("pragma")), QStringLiteral("type"),
                     QStringLiteral("AUTONOMOUS_TRANSACTION"));
        place();
        App(Dst, KW(QStringLiteral("PRAGMA")) + u' ');
        if (f_RW_AUTONOMUS_TRANSACTION)
            App(Dst, KW(QStringLiteral("AUTONOMOUS_TRANSACTION")));
    } else if (finvoker_rights_clause)
        finvoker_rights_clause->Dump(Dst, Ctx);
    else if (fparallel_enable_clause)
        fparallel_enable_clause->Dump(Dst, Ctx);
    else if (fresult_cache_clause) {
        NewLine(Dst, IndentSpaces(tailColumn(Ctx)));
        fresult_cache_clause->Dump(Dst, Ctx);
    } else if (faccessible_by_clause)
        faccessible_by_clause->Dump(Dst, Ctx);
}

void Tparallel_enable_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_PARALLEL_ENABLE)
        AddStartKeywordAtOffset(tailColumn(Ctx), QStringLiteral("PARALLEL_ENABLE"), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fparallel_param_list, Dst, Ctx);
}

void Tparallel_param_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!f_lit0.isEmpty())
        App(Dst, AddOpenParenthesis(Dst));
    XMLInheritParentEl(Dst, &Ctx);
    _xmlNode* partition = nullptr;
    if (f_RW_PARTITION) {
        partition = XMLElAddChild(Dst, &Ctx, QStringLiteral("partition_by"));
        App(Dst, KW(QStringLiteral("PARTITION")) + u' ');
    }
    if (!f_char_string2.isEmpty()) {
        App(Dst, f_char_string2 + u' ');
        XMLElSetAttr(Dst, &Ctx, partition, QStringLiteral("argument"), f_char_string2);
    }
    if (f_RW_BY)
        App(Dst, KW(QStringLiteral("BY")) + u' ');
    if (fparallel_tail1) {
        fparallel_tail1->XMLElSetDirectly(Dst, &Ctx, partition);
        fparallel_tail1->Dump(Dst, Ctx);
    }
    if (!f_lit1.isEmpty())
        App(Dst, AddCloseParenthesis(Dst));
    AppendSpaceToLastLine(Dst);
    D(fstreaming_clause, Dst, Ctx);
}

void Tparallel_tail1::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    for (auto [kw, w] : {std::pair{f_RW_ANY, "ANY"}, {f_RW_HASH, "HASH"}, {f_RW_RANGE, "RANGE"}})
        if (kw) {
            App(Dst, KW(QString::fromLatin1(w)) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("by"), QString::fromLatin1(w).toLower());
        }
    if (!f_lit0.isEmpty())
        App(Dst, AddOpenParenthesis(Dst));
    if (fvalue_s)
        DumpIn(fvalue_s, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("columns")));
    if (!f_lit1.isEmpty())
        App(Dst, AddCloseParenthesis(Dst));
}

void Tstreaming_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ORDER) {
        App(Dst, KW(QStringLiteral("ORDER")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("order"));
    }
    if (f_RW_CLUSTER) {
        App(Dst, KW(QStringLiteral("CLUSTER")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("cluster"));
    }
    if (fcompound_name) {
        fcompound_name->setXMLElementTagNameOverride(QStringLiteral("expr"));
        fcompound_name->Dump(Dst, Ctx);
        App(Dst, QStringLiteral(" "));
    }
    if (f_RW_BY)
        App(Dst, KW(QStringLiteral("BY")) + u' ');
    if (!f_lit0.isEmpty())
        App(Dst, AddOpenParenthesis(Dst));
    if (fvalue_s) {
        fvalue_s->setXMLElementTagNameOverride(QStringLiteral("column_list"));
        fvalue_s->Dump(Dst, Ctx);
    }
    if (!f_lit1.isEmpty())
        App(Dst, AddCloseParenthesis(Dst));
}

void Tfunc_aggr_tail::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_PIPELINED)
        AddStartKeywordAtOffset(tailColumn(Ctx), QStringLiteral("PIPELINED"), Dst, &Ctx);
    else if (f_RW_AGGREGATE)
        AddStartKeywordAtOffset(tailColumn(Ctx), QStringLiteral("AGGREGATE"), Dst, &Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_UPDATE)
        App(Dst, u' ' + KW(QStringLiteral("UPDATE")));
    if (f_RW_VALUE)
        App(Dst, u' ' + KW(QStringLiteral("VALUE")));
    if (f_RW_WITH)
        NewLine(Dst, IndentSpaces(tailColumn(Ctx)) + KW(QStringLiteral("WITH")));
    if (f_RW_EXTERNAL)
        App(Dst, u' ' + KW(QStringLiteral("EXTERNAL")));
    if (f_RW_CONTEXT)
        App(Dst, u' ' + KW(QStringLiteral("CONTEXT")));
    if (f_RW_USING)
        App(Dst, u' ' + KW(QStringLiteral("USING")) + u' ');
    if (fcompound_name) {
        if (FXMLElement)
            DumpIn(fcompound_name, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("using")));
        else
            fcompound_name->Dump(Dst, Ctx);
    }
    if (fstreaming_clause) {
        NewLine(Dst, IndentSpaces(tailColumn(Ctx)));
        fstreaming_clause->Dump(Dst, Ctx);
    }
}

// ---------------------------------------------------------------- pseudo comments

void Tpseudo_comment_s::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        n->Dump_box(Dst, Ctx);
}

void Tpseudo_comment::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!f_SPEC_COMMENT.isEmpty()) {
        NewLine(Dst, IndentSpaces(Ctx.gIdent));
        if (IsMainDump(&Dst, &Ctx))
            SC_RegisterCodeStart(CurrentOutputPosition(Dst));
        App(Dst, f_SPEC_COMMENT);
    }
    Epilogue();
}

void Tpseudo_comment::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!f_WITHOUT_TAG.isEmpty()) {
        FSC_Dumped = true;
        if (SC_Flag == sfInline)
            App(Dst, f_WITHOUT_TAG + u' ');
        else
            NewLine(Dst, IndentSpaces(Ctx.gIdent) + QStringLiteral("-- ") + f_WITHOUT_TAG);
        SC_LinkPsStartLine(Dst.count() - 1);
    }
    Epilogue();
}

void Tpseudo_comment_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (ItemCount() == 0)
        return;
    const TPseudocodeTag t = SC_Flag;
    if (t == sfInline) {
        AppendSpaceToLastLine(Dst);
        App(Dst, QStringLiteral("/* "));
    }
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        if (n->SC_Flag == t)
            n->SC_Dump(Dst, Ctx);
    if (t == sfInline)
        App(Dst, QStringLiteral("*/ "));
}

bool Tpseudo_comment_s::HasChildWithTag(TPseudocodeTag ATag, bool ANotDumpedOnly) const
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* c = node_cast<Tpseudo_comment>(n);
        if (c && c->SC_Flag == ATag && !c->f_WITHOUT_TAG.isEmpty() && (!ANotDumpedOnly || !c->FSC_Dumped))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- error logging, table names, small clauses

void Terror_logging_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_LOG)
            NewLine(Dst, IndentSpaces(Ctx.gIdent + IndentSz()) + KW(QStringLiteral("LOG")) + u' ');
        if (f_RW_ERRORS)
            App(Dst, KW(QStringLiteral("ERRORS")) + u' ');
        if (f_RW_INTO)
            App(Dst, KW(QStringLiteral("INTO")) + u' ');
        if (fcompound_name)
            DumpIn(fcompound_name, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("logging_table")));
        if (fexpr_sp) {
            Ctx.gListStyle = 0;
            AppendSpaceToLastLine(Dst);
            fexpr_sp->Dump_box(Dst, Ctx);
        }
        // REJECT LIMIT is a word of its own also right after the table name.
        if (freject_limit_clause_opt && !freject_limit_clause_opt->FEmpty)
            AppendSpaceToLastLine(Dst);
        DB(freject_limit_clause_opt, Dst, Ctx);
    }
    Epilogue();
}

void Treject_limit_clause_opt::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    if (FEmpty)
        return;
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_REJECT)
        App(Dst, KW(QStringLiteral("REJECT")) + u' ');
    if (f_RW_LIMIT)
        App(Dst, KW(QStringLiteral("LIMIT")) + u' ');
    if (f_RW_UNLIMITED) {
        App(Dst, KW(QStringLiteral("UNLIMITED")));
        XMLElAddChild(Dst, &Ctx, QStringLiteral("unlimited"));
    }
    D(fexpr, Dst, Ctx);
}

QString Ttable_name::AsString()
{
    QString r;
    if (fsimple_name1)
        r += fsimple_name1->AsString();
    if (!f_lit1.isEmpty())
        r += u'.';
    if (fsimple_name2)
        r += fsimple_name2->AsString();
    if (!f_lit2.isEmpty())
        r += u'.';
    if (!f_T_ALIAS_IDENT.isEmpty())
        r += ApplyIdentifierCase(f_T_ALIAS_IDENT);
    return r;
}

void Ttable_name::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fsimple_name1, Dst, Ctx);
    if (!f_lit1.isEmpty())
        App(Dst, QStringLiteral("."));
    D(fsimple_name2, Dst, Ctx);
    if (!f_lit2.isEmpty())
        App(Dst, QStringLiteral("."));
    if (!f_T_ALIAS_IDENT.isEmpty()) {
        if (IsMainDump(&Dst, &Ctx)) {
            Tsimple_name last;
            last.FParent = this;
            last.f__IDENTIFIER = f_T_ALIAS_IDENT;
            last.Dump(Dst, Ctx);
        } else
            App(Dst, ApplyIdentifierCase(f_T_ALIAS_IDENT));
    }
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), AsString());
}

void Texpr_xs_p::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    App(Dst, f_lit0);
    D(fexpr_ss, Dst, Ctx);
    D(fexpr_xs_p, Dst, Ctx);
    D(fexpr, Dst, Ctx);
    App(Dst, f_lit1);
}

void Tresult_cache_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int saveOrigin = Ctx.gOrigin;
    struct Back {
        TContextRec& c;
        int o;
        ~Back() { c.gOrigin = o; }
    } back{Ctx, saveOrigin};
    XMLInheritParentEl(Dst, &Ctx);
    Ctx.gOrigin = LastLen(Dst) + 1 + IndentSz();
    if (f_RW_RESULT_CACHE) {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("result_cache"), QStringLiteral("yes"));
        App(Dst, KW(QStringLiteral("RESULT_CACHE")));
    }
    if (f_RW_RELIES_ON) {
        App(Dst, u' ' + KW(QStringLiteral("RELIES_ON")) + u' ');
        App(Dst, AddOpenParenthesis(Dst));
        if (fc_name_list)
            BoxIn(fc_name_list, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("relies_on")));
        App(Dst, AddCloseParenthesis(Dst));
    }
    Epilogue();
}

void Tpl_treat_func::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("TREAT"));
    XMLElAddChild(Dst, &Ctx, QStringLiteral("identifier"));
    if (f_RW_TREAT) {
        if (IsMainDump(&Dst, &Ctx))
            CheckAndRegisterBuiltinReference(QStringLiteral("TREAT"), CurrentOutputPosition(Dst), this);
        App(Dst, KW(QStringLiteral("TREAT")));
    }
    App(Dst, AddOpenParenthesis(Dst));
    D(fexpression, Dst, Ctx);
    if (f_RW_AS)
        App(Dst, u' ' + KW(QStringLiteral("AS")) + u' ');
    if (f_RW_REF) {
        App(Dst, KW(QStringLiteral("REF")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("ref"), QStringLiteral("yes"));
    }
    if (fcompound_name)
        DumpIn(fcompound_name, Dst, Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("treas_as")));
    App(Dst, AddCloseParenthesis(Dst));
    Epilogue();
}

void Tplsql_is_type_of_cond::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_OF)
        App(Dst, KW(QStringLiteral("OF")) + u' ');
    if (f_RW_TYPE)
        App(Dst, KW(QStringLiteral("TYPE")) + u' ');
    App(Dst, AddOpenParenthesis(Dst));
    D(ftype_list, Dst, Ctx);
    App(Dst, AddCloseParenthesis(Dst));
}

} // namespace tw
