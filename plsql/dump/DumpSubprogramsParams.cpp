// Formal parameter lists, parameters and modes. The parameters of one list
// are laid out together in columns: each parameter fills one item of the
// shared parameter collector, and the list writes them all at once.
#include "plsql/dump/DumpSubprogramsSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/dump/UnitsDumpSupport.h"
#include "plsql/format/DeclLists.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CallParams.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/XmlForm.h"
#include <QUuid>

namespace tw {

using namespace units;
using namespace subprogdump;

namespace {

const QUuid kRuleDefaultBeforeNonDefault(QStringLiteral("{582E3E56-790F-4D02-8152-4A94AEFE719B}"));
const QUuid kRuleNamingConvention(QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}"));
const QUuid kRuleTooManyParameters(QStringLiteral("{43AADFB1-9849-45BD-B509-F0B3CA551C8B}"));
const QUuid kRuleUnreferencedParameter(QStringLiteral("{5E5967AA-D799-483F-9AB0-D883BB3B10C5}"));

bool ruleEnabled(TSTNode* ANode, const QUuid& AGUID)
{
    TCustomCodeReviewEngine* engine = ANode->CodeReviewEngine();
    TWalkRule rule;
    return TreeState().AnalysisEnabled && engine && engine->GetRuleByGUID(AGUID, rule) && rule.Enabled;
}

QString joinScratch(rtl::StringList& AList)
{
    const QString r = TrimText(JoinLinesCRLF(AList));
    AList.clear();
    return r;
}

template <class F>
void forEachParam(const Tparam_s* AList, F&& f)
{
    for (TSTNode* n = AList->FirstItem(); n; n = TSTNodeList::NextItem(n))
        if (auto* p = node_cast<Tparam>(n))
            f(p);
}

// The mode words as the column items hold them: IN, OUT, NOCOPY, REF.
void fillModeColumns(Tx_param* X, const rtl::StringList& ALines)
{
    auto word = [&](int i) { return UpperCaseInvariant(TrimText(ALines[i])); };
    switch (ALines.count()) {
    case 1: {
        const QString w = word(0);
        if (w == QLatin1String("IN"))
            X->s_mode1 = ALines[0];
        else if (w == QLatin1String("OUT"))
            X->s_mode2 = ALines[0];
        else if (w == QLatin1String("REF"))
            X->s_mode4 = ALines[0];
        break;  // a lone NOCOPY has no column
    }
    case 2:
        if (word(0) == QLatin1String("IN")) {
            X->s_mode1 = ALines[0];
            X->s_mode2 = ALines[1];
        } else if (word(0) == QLatin1String("OUT")) {
            X->s_mode2 = ALines[0];
            X->s_mode3 = ALines[1];
        } else {
            X->s_mode4 = ALines[0];
            X->s_mode1 = ALines[1];
        }
        break;
    case 3:
        X->s_mode1 = ALines[0];
        X->s_mode2 = ALines[1];
        X->s_mode3 = ALines[2];
        break;
    default:
        break;
    }
}

// The collector must be empty when the next list starts, however this one ends.
struct ParamListReset {
    ~ParamListReset() { ParamList().Clear(); }
};

} // namespace

// ---------------------------------------------------------------- Tmode

QString Tmode::AsString() const
{
    if (FEmpty)
        return {};
    QStringList words;
    if (f_RW_REF)
        words << KW(QStringLiteral("REF"));
    if (f_RW_IN)
        words << KW(QStringLiteral("IN"));
    if (f_RW_OUT)
        words << KW(QStringLiteral("OUT"));
    if (f_RW_NOCOPY)
        words << KW(QStringLiteral("NOCOPY"));
    return words.join(u' ');
}

void Tmode::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("mode"), AsString());
    if (!FEmpty) {
        if (f_RW_REF)
            NewLine(Dst, KW(QStringLiteral("REF")));
        if (f_RW_IN)
            NewLine(Dst, KW(QStringLiteral("IN")));
        if (f_RW_OUT)
            NewLine(Dst, KW(QStringLiteral("OUT")));
        if (f_RW_NOCOPY)
            NewLine(Dst, KW(QStringLiteral("NOCOPY")));
    }
    Epilogue();
}

// ---------------------------------------------------------------- Tparam

bool Tparam::HasFollowingNonDefault() const
{
    for (TDoubleListNode* n = f_dlNext; n; n = n->f_dlNext)
        if (auto* p = node_cast<Tparam>(static_cast<TSTNode*>(n)); p && !p->isDefault())
            return true;
    return false;
}

QString Tparam::GetSerializedString()
{
    QString r = TrimText(f__IDENTIFIER);
    if (fmode)
        r += u' ' + fmode->AsString();
    Tdatatype* type =
        fcomponent_subtype_def && fcomponent_subtype_def->fsubtype_ind_2 ? fcomponent_subtype_def->fsubtype_ind_2->fdatatype
                                                                         : nullptr;
    if (type) {
        Tdatatype* named = type->fdatatype ? type->fdatatype : type;
        r += u' ' + TrimText(named->f__DATATYPE_IDENT);
        Tsubtype_attribute* attr = named->fsubtype_attribute ? named->fsubtype_attribute : type->fsubtype_attribute;
        if (attr)
            r += attr->AsString();
    }
    return r;
}

void Tparam::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    struct Done {
        Tparam* p;
        ~Done() { p->Epilogue(); }
    } done{this};
    XMLDumpEl(Dst, &Ctx, nullptr);
    auto* X = new Tx_param;
    X->f_param = this;
    struct Owned {
        Tx_param*& x;
        ~Owned() { delete x; }
    } owned{X};

    QString name = ApplyIdentifierCase(f__IDENTIFIER);
    const TCaseDictionaries& cd = CaseDictionaries();
    LookupCaseException(name, cd.IdentifierCaseTable);
    MatchCaseExceptionPattern(name, cd.IdentifierCasePatterns);
    X->s_IDENTIFIER = name;
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f__IDENTIFIER);

    rtl::StringList scratch;
    TContextRec c = Ctx;
    if (fmode) {
        fmode->Dump(scratch, c);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("mode"), fmode->AsString());
        fillModeColumns(X, scratch);
        scratch.clear();
    }

    if (fcomponent_subtype_def) {
        fcomponent_subtype_def->setDumpCharset(false);
        struct Back {
            Tcomponent_subtype_def* t;
            ~Back() { t->setDumpCharset(true); }
        } back{fcomponent_subtype_def};
        fcomponent_subtype_def->Dump(scratch, c);
        QString type = joinScratch(scratch);
        if (f_RW_INTERVAL)
            type = KW(QStringLiteral("INTERVAL")) + u' ' + type;
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("data_type"), UppercaseNotQuoted(type));
        // The character set stays with its type: written after the default it
        // would not compile, and the stacked layouts have no column for it.
        X->s_component_subtype_def = JoinWithSpace(type, fcomponent_subtype_def->GetCharacterSetString(true));
    }

    if (finit_opt) {
        finit_opt->Dump(scratch, c);
        X->s_finit_opt = joinScratch(scratch);
        if (isDefault())
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("default_value"), X->s_finit_opt);
    }

    ParamList().Append(X);
    X = nullptr;
}

// ---------------------------------------------------------------- Tparam_s

void Tparam_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (ItemCount() == 0) {
        Epilogue();
        return;
    }
    T_param_list& list = ParamList();
    ParamListReset reset;
    forEachParam(this, [&](Tparam* p) {
        // Input parameters are IN ones, written or implied (no OUT): the
        // check for subprograms without IN parameters counts on them.
        const bool out = p->fmode && p->fmode->f_RW_OUT;
        if (out)
            ++_N_OutParam;
        if (!out || p->fmode->f_RW_IN)
            ++_N_INParam;
        p->Dump(Dst, Ctx);
    });

    const bool main = IsMainDump(&Dst, &Ctx);
    list.LeftMargin = LastLen(Dst);
    const TTokenPosition listPos = CurrentOutputPosition(Dst);
    if (main)
        f_Dst_Pos = listPos;
    list.Dump(Dst, Ctx);

    const bool defaultsRule = ruleEnabled(this, kRuleDefaultBeforeNonDefault);
    const TOptionRec& o = CurrentOptions();
    for (TDoubleListNode* n = list.dlHead; n; n = n->f_dlNext) {
        auto* X = static_cast<Tx_param*>(n);
        auto* P = node_cast<Tparam>(X->f_param);
        if (!P)
            continue;
        if (main) {
            P->f_Dst_Pos = X->f_Dst_Pos;
            P->XMLElSetAttr(Dst, &Ctx, QStringLiteral("line"), X->f_Dst_Pos.y);
            P->XMLElSetAttr(Dst, &Ctx, QStringLiteral("pos"), X->f_Dst_Pos.x);
        }
        if (P->fcomponent_subtype_def) {
            const QString cs = P->fcomponent_subtype_def->GetCharacterSetString(false);
            if (!cs.isEmpty())
                P->XMLElSetAttr(Dst, &Ctx, QStringLiteral("character_set"), UpperCaseInvariant(cs));
        }
        if (defaultsRule && P->isDefault() && P->HasFollowingNonDefault())
            P->RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleDefaultBeforeNonDefault, X->f_Dst_Pos, X->AsString());
        if (!P->f__IDENTIFIER.isEmpty() && o.NT_Parameter_Flag) {
            QString mode;
            if (IsCursorParameters())
                mode = QStringLiteral("CURSOR IN");
            else if (P->fmode) {
                mode = UpperCaseInvariant(P->fmode->AsString());
                if (mode.isEmpty())
                    mode = QStringLiteral("IN");
            }
            QString type = X->s_component_subtype_def;
            if (P->fcomponent_subtype_def) {
                const QString cs = P->fcomponent_subtype_def->GetCharacterSetString(true);
                if (!cs.isEmpty() && type.endsWith(cs))
                    type = TrimText(type.left(type.size() - cs.size()));
            }
            QString source, pattern;
            if (!ValidateNameAgainstPatterns(P->f__IDENTIFIER, UpperCaseInvariant(type), mode,
                                             QString(), NamingPatternsOf(ntParameter), source, pattern)) {
                P->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
                P->RegisterHardcodedRuleViolation(
                    Dst, &Ctx, kRuleNamingConvention, P->f_Dst_Pos,
                    FormatNamingViolationText(QStringLiteral("Parameter Name"), source, pattern));
            }
        }
    }

    // The limit itself is already too many.
    if (ruleEnabled(this, kRuleTooManyParameters) && list.Size() > 0
        && GetRequiredParamCount() >= o.M_Max_Interface_Cmplx) {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("param_count_exceed_max"), QStringLiteral("yes"));
        const QString line = listPos.y >= 1 && listPos.y <= Dst.count() ? TrimText(Dst[listPos.y - 1]) : QString();
        if (TWalkAlert* a = RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleTooManyParameters, listPos, line))
            a->SetValue(ItemCount());
    }
    Epilogue();
}

void Tparam_s::Copy2NameTable(TNameStack* ANameTable, TDeclType pDType)
{
    forEachParam(this, [&](Tparam* p) {
        const QString type = p->fcomponent_subtype_def ? p->fcomponent_subtype_def->GetDataTypeString() : QString();
        p->RegisterDeclaration(ANameTable, p->f__IDENTIFIER, pDType,
                               pDType == dtParameter ? p->f_Dst_Pos : TTokenPosition{}, false, type);
    });
}

void Tparam_s::CodeReview_CheckUnreferencedParams(TNameStack* ANameTable, TBaseStackElement* ATopBSE,
                                                  rtl::StringList& ADst, TContextRec& ACtx)
{
    if (!ANameTable || !ruleEnabled(this, kRuleUnreferencedParameter))
        return;
    for (TBaseStackElement* e = ANameTable->Top(); e && e != ATopBSE; e = e->Next) {
        auto* n = static_cast<TNameElement*>(e);
        if (n->_decl_type != dtParameter || n->_ref_count != 0)
            continue;
        if (Tparam* p = GetParameterByName(n->_name))
            p->XMLElSetAttr(ADst, &ACtx, QStringLiteral("referenced"), QStringLiteral("no"));
        RegisterHardcodedRuleViolation(ADst, &ACtx, kRuleUnreferencedParameter, n->_token_pos, n->_name);
    }
}

QString Tparam_s::GetParamNamesWithBaseTypes()
{
    QStringList parts;
    forEachParam(this, [&](Tparam* p) {
        parts << UpperCaseInvariant(p->f__IDENTIFIER) + u':' + TParametersHandler::MakeBaseTypeString(p->f__IDENTIFIER);
    });
    return parts.join(u',');
}

QString Tparam_s::GetParamTypes()
{
    QStringList parts;
    forEachParam(this, [&](Tparam* p) {
        parts << (p->fcomponent_subtype_def ? p->fcomponent_subtype_def->GetDataTypeString() : kAmbiguousType);
    });
    return parts.join(u',');
}

QString Tparam_s::GetParametersSerialized()
{
    if (!FParametersCached) {
        QStringList parts;
        forEachParam(this, [&](Tparam* p) { parts << p->GetSerializedString(); });
        FParametersSerialized = parts.join(QStringLiteral(", "));
        FParametersCached = true;
    }
    return FParametersSerialized;
}

void Tparam_s::DumpDebug(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!TreeState().InstrumentedCodeMode || ItemCount() == 0)
        return;
    AddInstrIfdefDebugLine(Dst, Ctx);
    forEachParam(this, [&](Tparam* p) {
        // Without a mode node a parameter is IN.
        if (!p->fmode || p->fmode->f_RW_IN || !p->fmode->f_RW_OUT)
            AddInstrShowParamLine(Dst, Ctx, p->f__IDENTIFIER, p->f__IDENTIFIER);
    });
    AddInstrEndifLine(Dst, Ctx);
}

// ---------------------------------------------------------------- formal parts

void Tformal_part::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    AddOpenParenthesesOpt(f_lit0, Dst);
    XMLInheritParentEl(Dst, &Ctx);
    if (fparam_s) {
        const TTokenPosition APos = CurrentOutputPosition(Dst);
        const int F = Dst.count() - 1;
        fparam_s->Dump(Dst, Ctx);
        const int count = fparam_s->ItemCount();
        if (TreeState().AnalysisEnabled && count > 2) {
            const int last = Dst.count() - 1;
            QString descr = JoinTrimmed(Dst, F, qMin(last, F + 3), QStringLiteral(" "));
            if (last - F + 1 > 4)
                descr += QStringLiteral(" ...");
            descr += u')';
            AddAnalysisStat(Dst, &Ctx, wcProc, 5, APos, QStringLiteral("Max. params of Func/Proc"), descr, count);
        }
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tformal_part_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty && fformal_part) {
        XMLInheritParentEl(Dst, &Ctx);
        fformal_part->Dump(Dst, Ctx);
    }
    Epilogue();
}

} // namespace tw
