// Subtype indications and datatypes.
#include "plsql/dump/UnitsDumpSupport.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/Registrations.h"

namespace tw {

using namespace units;

namespace {
// The lines of a scratch list as one delimited text: blank-separated, lines
// holding a blank, a control character or a double quote in double quotes.
QString delimitedText(rtl::StringList& l)
{
    l.setDelimiter(u' ');
    l.setQuoteChar(u'"');
    return l.delimitedText();
}

// INTERVAL and its tail close a datatype; the element records the keyword.
void DumpIntervalTail(TSTNode* AType, bool AInterval, TSTNode* ATail, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (AInterval) {
        App(Dst, KW(QStringLiteral("INTERVAL")) + u' ');
        AType->XMLElSetAttr(Dst, &Ctx, QStringLiteral("interval"), QStringLiteral("yes"));
    }
    D(ATail, Dst, Ctx);
}
} // namespace

void Tcomponent_subtype_def::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!node_cast<TxmlCAST_func>(FParent) && !node_cast<TXML_table_column>(FParent))
        XMLInheritParentEl(Dst, &Ctx);
    D(fsubtype_ind_2, Dst, Ctx);
    if (FDumpCharset)
        D(fcharacter_set, Dst, Ctx);
    Epilogue();
}

QString Tcomponent_subtype_def::GetDataTypeString()
{
    if (FDataTypeStringCached.isEmpty() && fsubtype_ind_2 && fsubtype_ind_2->fdatatype) {
        Estimate([&] {
            rtl::StringList scratch;
            TContextRec c;
            fsubtype_ind_2->fdatatype->Dump(scratch, c);
            for (int i = 0; i < scratch.count(); ++i)
                scratch.setStrings(i, scratch[i].trimmed());
            FDataTypeStringCached = delimitedText(scratch).trimmed();
        });
    }
    return FDataTypeStringCached;
}

QString Tcomponent_subtype_def::GetCharacterSetString(bool AIncludeClause)
{
    if (!fcharacter_set || fcharacter_set->IsEmpty())
        return {};
    return AIncludeClause ? fcharacter_set->AsString() : fcharacter_set->FIdentifier->AsString();
}

QString Tcharacter_set::AsString()
{
    if (IsEmpty())
        return {};
    return KW(QStringLiteral("CHARACTER")) + u' ' + KW(QStringLiteral("SET")) + u' ' + FIdentifier->AsString();
}

void Tcharacter_set::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (IsEmpty())
        return;
    XMLDumpEl(Dst, &Ctx, nullptr);
    App(Dst, u' ' + KW(QStringLiteral("CHARACTER")) + u' ' + KW(QStringLiteral("SET")) + u' ');
    FIdentifier->Dump(Dst, Ctx);
}

void Tsubtype_ind_2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fdatatype, Dst, Ctx);
    if (f_RW_RAW) {
        App(Dst, u' ' + KW(QStringLiteral("RAW")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("raw"), QStringLiteral("yes"));
    }
    D(fconstraint, Dst, Ctx);
    D(fnot_null_opt, Dst, Ctx);
    D(ftime_opt, Dst, Ctx);
    DumpIntervalTail(this, f_RW_INTERVAL, finterval_tail, Dst, Ctx);
    Epilogue();
}

void Tsubtype_ind::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fname) {
        if (Tsimple_name* s = fname->fsimple_name; s && !s->f__IDENTIFIER.isEmpty()) {
            const TCaseDictionaries& cd = CaseDictionaries();
            if (LookupCaseException(s->f__IDENTIFIER, cd.KeywordCaseTable))
                s->f_preserve_case = true;
            MatchCaseExceptionPattern(s->f__IDENTIFIER, cd.KeywordCasePatterns);
        }
        fname->Dump(Dst, Ctx);
    }
    D(ftime_opt, Dst, Ctx);
    D(faux_type_name, Dst, Ctx);
    if (fnot_null_opt && !fnot_null_opt->IsEmpty()) {
        AppendSpaceToLastLine(Dst);
        fnot_null_opt->Dump(Dst, Ctx);
    }
    if (fconstraint) {
        AppendSpaceToLastLine(Dst);
        fconstraint->Dump(Dst, Ctx);
    }
    DumpIntervalTail(this, f_RW_INTERVAL, finterval_tail, Dst, Ctx);
    Epilogue();
}

void Tconstraint::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (frange_constraint)
        XMLDumpEl(Dst, &Ctx, nullptr);
    D(frange_constraint, Dst, Ctx);
    Epilogue();
}

void Trange_constraint::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_RANGE)
        App(Dst, u' ' + KW(QStringLiteral("RANGE")) + u' ');
    D(frange, Dst, Ctx);
    Epilogue();
}

void Trange::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (node_cast<Tbounds_clause>(FParent))
        XMLInheritParentEl(Dst, &Ctx);
    else
        XMLDumpEl(Dst, &Ctx, nullptr);
    if (fsimple_expression1) {
        _xmlNode* el = XMLElAddChild(Dst, &Ctx, QStringLiteral("lower_bound"));
        DumpIn(fsimple_expression1, Dst, Ctx, el);
    }
    if (f__DOTDOT)
        App(Dst, QStringLiteral(".."));
    if (fsimple_expression2) {
        _xmlNode* el = XMLElAddChild(Dst, &Ctx, QStringLiteral("upper_bound"));
        DumpIn(fsimple_expression2, Dst, Ctx, el);
    }
    Epilogue();
}

QString Trange::AsString()
{
    QString r;
    auto body = [&] {
        if (fsimple_expression1)
            r += fsimple_expression1->AsString();
        if (f__DOTDOT)
            r += QStringLiteral(" .. ");
        if (fsimple_expression2)
            r += fsimple_expression2->AsString();
    };
    if (CurrentOptions().M_Halstead_Count_Model == 0)
        body();
    else {
        EstimationSection(essEnter);
        body();
        EstimationSection(essExit);
    }
    return r;
}

void Tdatatype::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const bool nested = node_cast<Tdatatype>(FParent) != nullptr;
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (!f__DATATYPE_IDENT.isEmpty()) {
        App(Dst, ApplyDatatypeCase(f__DATATYPE_IDENT));
        XMLElSetAttr(Dst, &Ctx, nested ? QStringLiteral("value") : QStringLiteral("identifier"), f__DATATYPE_IDENT);
    }
    if (f_RW_SET) {
        App(Dst, KW(QStringLiteral("SET")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("set"), QStringLiteral("yes"));
    }
    D(fdatatype, Dst, Ctx);
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (!f_lit3.isEmpty()) {
        App(Dst, f_lit3);   // NUMBER(*) and NUMBER(*, scale)
        if (!f_lit4.isEmpty())
            App(Dst, f_lit4 + u' ');
    }
    if (fvalue_s) {
        fvalue_s->Simple = true;
        fvalue_s->Dump(Dst, Ctx);
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    if (!f_lit2.isEmpty())
        App(Dst, f_lit2);
    D(fpostfix_2, Dst, Ctx);
    D(f_dblink_name, Dst, Ctx);
    if (fsubtype_attribute) {
        fsubtype_attribute->Dump(Dst, Ctx);
        // Counted by the cluster itself, with or without the analysis statistics.
        if (CanDoAnalysis(&Dst, &Ctx))
            if (TWalkStatistics* stats = WalkStatistics())
                stats->AddAnalysisStat(wcDeclarations, fsubtype_attribute->f_RW_ROWTYPE ? 9 : 8,
                                       fsubtype_attribute->f_Dst_Pos, QString(), GetSerializedString(), 0);
    }
    if (f_complex_datatype_identifier)
        f_complex_datatype_identifier->Dump(Dst, Ctx);
    if (IsMainDump(&Dst, &Ctx) && !nested)
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), AsString());
    Epilogue();
}

QString Tdatatype::AsString()
{
    QString r;
    Estimate([&] {
        rtl::StringList scratch;
        TContextRec c;
        Dump(scratch, c);
        r = delimitedText(scratch);
    });
    return r;
}

void Tcomplex_datatype_identifier::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    QString t;
    if (f_token0)
        t += ApplyDatatypeCase(QStringLiteral("DOUBLE")) + u' ';
    if (f_token1)
        t += ApplyDatatypeCase(QStringLiteral("PRECISION")) + u' ';
    App(Dst, t);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), TrimRightText(t));
}

void Tpostfix_2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (!f__DATATYPE_IDENT.isEmpty()) {
        App(Dst, ApplyDatatypeCase(f__DATATYPE_IDENT));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), f__DATATYPE_IDENT);
    }
    if (foperator_symbol) {
        foperator_symbol->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("symbol"));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), foperator_symbol->f_char_string);
    }
    if (fused_char) {
        fused_char->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("string"));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), fused_char->f_char_lit);
    }
    Epilogue();
}

} // namespace tw
