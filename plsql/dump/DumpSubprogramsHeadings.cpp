// Subprogram headings and declarations, designators and operator symbols.
#include "plsql/dump/DumpSubprogramsSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/dump/UnitsDumpSupport.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Registrations.h"
#include <QUuid>

namespace tw {

using namespace units;

namespace {

const QUuid kRuleNamingConvention(QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}"));

QString outputLineTrimmed(const rtl::StringList& Dst, int ALine)
{
    return ALine >= 1 && ALine <= Dst.count() ? TrimText(Dst[ALine - 1]) : QString();
}

// Parameters of a heading, nil when the formal part is missing or empty.
Tparam_s* headingParams(Tformal_part_opt* AFormal)
{
    if (!AFormal || AFormal->FEmpty || !AFormal->fformal_part)
        return nullptr;
    Tparam_s* p = AFormal->fformal_part->fparam_s;
    return p && p->ItemCount() > 0 ? p : nullptr;
}

// The kind text of the naming check: "STANDALONE PROCEDURE" outside packages.
QString namingKind(const char* AKind)
{
    const QString& group = TreeState().GroupObjectType;
    const QString kind = QString::fromLatin1(AKind);
    return group != QLatin1String("PACKAGE") ? QStringLiteral("STANDALONE ") + kind : group + u' ' + kind;
}

void checkSubprogramName(TSTNode* ASpec, Tcompound_name* AName, const char* AKind, TTokenPosition APos,
                         rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!AName || !CurrentOptions().NT_SubprogName_Flag)
        return;
    QString source, pattern;
    if (AName->CheckOnPattern(NamingPatternsOf(ntSubprogramName), QString(), namingKind(AKind), source, pattern))
        return;
    AName->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
    ASpec->RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleNamingConvention, APos,
                                          FormatNamingViolationText(QStringLiteral("Subprogram Name"), source, pattern));
}

// A part found in the identifier case exceptions takes their letter case.
void applyCaseExceptions(Tcompound_name* AName)
{
    const TCaseDictionaries& cd = CaseDictionaries();
    AName->CheckOnDictionary(cd.IdentifierCaseTable);
    AName->CheckWildCards(cd.IdentifierCasePatterns);
}

// The package clusters count the subprograms of a package script.
void packageStatistics(TSTNode* ASpec, int ATopic, TTokenPosition APos, const QString& AName, rtl::StringList& Dst,
                       TContextRec& Ctx)
{
    if (!TreeState().AnalysisEnabled)
        return;
    TWalkStatistics* stats = ASpec->WalkStatistics();
    if (!stats)
        return;
    const QString line = GetLastLineTrimmed(Dst);
    if (stats->Total(wcModule, 5) > 0)
        ASpec->AddAnalysisStat(Dst, &Ctx, wcPackageSpec, ATopic, APos, AName, line, 0);
    if (stats->Total(wcModule, 6) > 0 && node_cast<Tsubprog_body>(ASpec->FParent))
        ASpec->AddAnalysisStat(Dst, &Ctx, wcPackageBody, ATopic, APos, AName, line, 0);
}

} // namespace

// ---------------------------------------------------------------- Tsubprog_spec

bool Tsubprog_spec::IsStandalone() const
{
    return node_cast<const Tsubprog_body>(FParent) && node_cast<const Tunit>(FParent->FParent);
}

void Tsubprog_spec::GetStrInfo1(QString& AType, QString& AName) const
{
    AType = f_RW_PROCEDURE ? QStringLiteral("PROCEDURE") : QStringLiteral("FUNCTION");
    AName.clear();
    if (f_RW_PROCEDURE) {
        if (fcompound_name)
            AName = fcompound_name->RawText();
    } else if (fdesignator && fdesignator->fcompound_name) {
        AName = fdesignator->fcompound_name->RawText();
    }
}

QString Tsubprog_spec::GetSimpleName()
{
    Tcompound_name* name = f_RW_PROCEDURE ? fcompound_name : (fdesignator ? fdesignator->fcompound_name : nullptr);
    return name ? name->GetLastWord() : QString();
}

void Tsubprog_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    Tparam_s* params = headingParams(fformal_part_opt);
    if (!params) {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("param_count"), 0);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("req_param_count"), 0);
    }
    const TTokenPosition APos = CurrentOutputPosition(Dst);
    TParseTreeState& st = TreeState();
    QString kind, name;
    GetStrInfo1(kind, name);

    if (f_RW_PROCEDURE) {
        App(Dst, KW(QStringLiteral("PROCEDURE")) + u' ');
        if (fcompound_name) {
            applyCaseExceptions(fcompound_name);
            if (IsMainDump(&Dst, &Ctx))
                f_NameIdentPos = CurrentOutputPosition(Dst);
            _xmlNode* el = XMLElAddChild(Dst, &Ctx, QStringLiteral("subprogram_name"));
            DumpIn(fcompound_name, Dst, Ctx, el);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), name);
            st.LastProcedureName = name;
            if (IsStandalone())
                TCRGenerator::ObjTypeFileExtConsistence(Dst, &Ctx, this, APos, TParserObjectType::otProcedure, name);
            checkSubprogramName(this, fcompound_name, "PROCEDURE", f_NameIdentPos, Dst, Ctx);
        }
        packageStatistics(this, 1, APos, name, Dst, Ctx);
        D(fformal_part_opt, Dst, Ctx);
        if (!IsEstimating())
            RegisterNoParamsRuleViolation(this, fformal_part_opt, false, Dst, APos);
        D(fproc_spec_tail_s1, Dst, Ctx);
    } else {
        App(Dst, KW(QStringLiteral("FUNCTION")) + u' ');
        if (IsMainDump(&Dst, &Ctx))
            f_NameIdentPos = CurrentOutputPosition(Dst);
        if (fdesignator && fdesignator->fcompound_name) {
            applyCaseExceptions(fdesignator->fcompound_name);
            fdesignator->XMLElSetDirectly(Dst, &Ctx, XMLElAddChild(Dst, &Ctx, QStringLiteral("subprogram_name")));
            fdesignator->Dump(Dst, Ctx);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), name);
            if (IsStandalone())
                TCRGenerator::ObjTypeFileExtConsistence(Dst, &Ctx, this, APos, TParserObjectType::otFunction, name);
            st.LastFunctionName = name;
            checkSubprogramName(this, fdesignator->fcompound_name, "FUNCTION", f_NameIdentPos, Dst, Ctx);
        } else {
            D(fdesignator, Dst, Ctx);
        }
        packageStatistics(this, 0, APos, name, Dst, Ctx);
        D(fformal_part_opt, Dst, Ctx);
        if (!IsEstimating())
            RegisterNoParamsRuleViolation(this, fformal_part_opt, true, Dst, APos);
        if (f_RW_RETURN)
            App(Dst, u' ' + KW(QStringLiteral("RETURN")) + u' ');
        if (f_RW_REF)
            App(Dst, u' ' + KW(QStringLiteral("REF")) + u' ');
        if (fcomponent_subtype_def) {
            _xmlNode* returns = XMLElAddChild(Dst, &Ctx, QStringLiteral("returns"));
            fcomponent_subtype_def->XMLElSetDirectly(Dst, &Ctx, returns);
            fcomponent_subtype_def->Dump(Dst, Ctx);
            if (f_RW_REF)
                XMLElSetAttr(Dst, &Ctx, returns, QStringLiteral("REF"), QStringLiteral("yes"));
        }
        // The clauses come back in the order they stood in.
        if (frule_no == 1) {
            D(ffunc_aggr_tail, Dst, Ctx);
            D(ffunc_spec_aux_s1, Dst, Ctx);
        } else {
            D(ffunc_spec_aux_s1, Dst, Ctx);
            D(ffunc_aggr_tail, Dst, Ctx);
        }
    }
    if (params) {
        params->XMLElSetAttr(Dst, &Ctx, QStringLiteral("param_count"), params->ItemCount());
        params->XMLElSetAttr(Dst, &Ctx, QStringLiteral("req_param_count"), params->GetRequiredParamCount());
    }
    Epilogue();
}

// ---------------------------------------------------------------- Tsubprog_decl

void Tsubprog_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TCodeObj* code = nullptr;
    TParseTreeState& st = TreeState();
    if (fsubprog_spec) {
        const int s = IndentStep();
        NewLine(Dst, IndentText(Ctx, 0, s));
        XMLDumpEl(Dst, &Ctx, nullptr);
        const TTokenPosition APos = CurrentOutputPosition(Dst);
        fsubprog_spec->Dump(Dst, Ctx);
        if (!f_lit0.isEmpty() && st.AnalysisEnabled) {
            QString kind, name;
            fsubprog_spec->GetStrInfo1(kind, name);
            const bool proc = fsubprog_spec->f_RW_PROCEDURE != 0;
            AddAnalysisStat(Dst, &Ctx, wcDeclarations, proc ? 4 : 3, APos, name, outputLineTrimmed(Dst, APos.y), 0);
            if (IsMainDump(&Dst, &Ctx))
                if (TWalkStatistics* stats = WalkStatistics())
                    stats->AddToTotal(wcModule, proc ? 3 : 4, 1);
            if (node_cast<Tunit>(FParent)) {
                // The bounds of a unit of its own start where the unit does.
                const TTokenPosition own = f_Dst_Pos;
                f_Dst_Pos = FParent->f_Dst_Pos;
                code = RegisterSubprogramBounds(Dst, &Ctx, kind, name);
                f_Dst_Pos = own;
            }
        }
        if (f_RW_IS || f_RW_AS) {
            if (CurrentOptions().IS_SameLine) {
                AppendSpaceToLastLine(Dst);
                if (f_RW_IS)
                    App(Dst, KW(QStringLiteral("IS")) + u' ');
                if (f_RW_AS)
                    App(Dst, KW(QStringLiteral("AS")) + u' ');
            } else {
                if (f_RW_IS)
                    NewLine(Dst, IndentText(Ctx, 4, 0) + KW(QStringLiteral("IS")) + u' ');
                if (f_RW_AS)
                    NewLine(Dst, IndentText(Ctx, 4, 0) + KW(QStringLiteral("AS")) + u' ');
            }
        }
        if (f_RW_EXTERNAL) {
            NewLine(Dst, IndentText(Ctx, 4, 0) + KW(QStringLiteral("EXTERNAL")) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("external"), QStringLiteral("yes"));
        }
        D(fext_proc_clause, Dst, Ctx);
        Ctx.gIdent = qMax(0, Ctx.gIdent - s);
    }
    if (code) {
        const TTokenPosition end = CurrentOutputPosition(Dst);
        code->F_line_no2 = end.y;
        code->F_pos2 = end.x;
    }
    App(Dst, f_lit0);
    if (CurrentOptions().LF_PUDecl)
        AddEmptyLineIfNeeded(Dst);
    Epilogue();
}

// ---------------------------------------------------------------- designators and operator symbols

void Tdesignator::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!f_char_string.isEmpty()) {
        App(Dst, f_char_string);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f_char_string);
    }
    if (fcompound_name) {
        fcompound_name->Dump(Dst, Ctx);
        // A label the formatter made up is written without its marker.
        if (Dst.count() > 0 && Dst[Dst.count() - 1].contains(kNoFormatMarker))
            Dst.setStrings(Dst.count() - 1, RemoveNoFormatMarker(Dst[Dst.count() - 1]));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), RemoveNoFormatMarker(fcompound_name->AsString()));
    }
    Epilogue();
}

void Tdesignator::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    App(Dst, f_char_string);
    if (fcompound_name)
        fcompound_name->Dump(Dst, Ctx);
}

void Toperator_symbol::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!f_char_string.isEmpty()) {
        AddMultilineText(Dst, f_char_string);
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), f_char_string);
    }
    Epilogue();
}

void Toperator_symbol2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!f_char_string2.isEmpty()) {
        if (CanDoAnalysis(&Dst, &Ctx))
            f_Dst_Pos = CurrentOutputPosition(Dst);
        if (TreeState().AnalysisEnabled && !IsEstimating())
            TCRGenerator::Literal_Used_in_PLSQL(Dst, &Ctx, this, f_char_string2, false);
        AddMultilineText(Dst, f_char_string2);
    }
    Epilogue();
}

} // namespace tw
