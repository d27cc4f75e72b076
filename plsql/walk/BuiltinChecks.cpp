#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Registrations.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"

namespace tw {

const QUuid TCRGenerator::RuleFunctionWithoutParams{QStringLiteral("{1FF1E1F6-CFF2-4F12-A4A2-C98191B32EC6}")};
const QUuid TCRGenerator::RuleProcedureWithoutParams{QStringLiteral("{0B401AB3-2D2A-4281-9FCF-A674BCE0058A}")};
const QUuid TCRGenerator::RuleFunctionWithOutParam{QStringLiteral("{3827395F-A38A-48EB-B3D1-DAE3AD2374B2}")};
const QUuid TCRGenerator::RuleSubprogramWithoutInParams{QStringLiteral("{7B728391-E027-4420-9B21-ED6156188B6C}")};
const QUuid TCRGenerator::RuleUnreferencedLocal{QStringLiteral("{3F4E8EC9-2A3F-484C-A775-A124681DC301}")};
const QUuid TCRGenerator::RuleUnreferencedLocalSubprogram{QStringLiteral("{32027707-18AE-4F32-AC5E-790E6B9FEAE4}")};
const QUuid TCRGenerator::RuleCommitOutsideAutonomous{QStringLiteral("{D49DA721-AD37-4E8A-8B7C-68EF48E4696E}")};
const QUuid TCRGenerator::RuleRaiseOfHandledException{QStringLiteral("{EE3A7B45-0287-457B-8C36-C98024EF6107}")};
const QUuid TCRGenerator::RuleRecursiveCall{QStringLiteral("{D867DD38-2FD4-4F17-AB1B-4DB2E6950FA5}")};
const QUuid TCRGenerator::RuleDuplicateDeclaration{QStringLiteral("{41C7A979-36AD-463D-BD20-57DE0D66FE05}")};
const QUuid TCRGenerator::RuleNumericLiteral{QStringLiteral("{49B8DA66-69F4-4F6C-AB79-B2E7BEDA6EE0}")};
const QUuid TCRGenerator::RuleStringLiteral{QStringLiteral("{BAD9D3B6-6419-423A-BC7E-D386E911E524}")};
const QUuid TCRGenerator::RuleFileExtension{QStringLiteral("{08341033-99B6-4C0C-8566-63E9EB44937A}")};
const QUuid TCRGenerator::RuleSelectStar{QStringLiteral("{13786430-E850-4CB5-9FDD-790BAFE7B388}")};

namespace {

// The node's one-line text; empty when a part of it cannot be written.
QString plainText(TSTNode* n)
{
    try {
        return n ? n->GetSerializedString().trimmed() : QString();
    } catch (const EAnalysisBroken&) {
        throw;
    } catch (const std::exception&) {
        return QString();
    }
}

// The identifier of an operand or a name that is one name and nothing else,
// in plain letters: its written text is that identifier in some letter case,
// so it compares without writing the node out. Nil for anything else.
const QString* bareIdentifier(TSTNode* n)
{
    if (auto* se = node_cast<Tsimple_expression>(n)) {
        if (se->FEmpty || se->fadding || se->fsimple_expression || se->fsimple_expression2 || se->funary ||
            se->fvalue_s || !se->f_lit0.isEmpty() || !se->f_lit1.isEmpty())
            return nullptr;
        Tterm* t = se->fterm;
        if (!t || t->FEmpty || t->f_RW_INTERVAL || t->fmultiplying || t->fterm || t->fsimple_expression ||
            t->finterval_tail || t->fdatetime_expression)
            return nullptr;
        Tfactor* f = t->ffactor;
        if (!f || f->FEmpty || f->f__EXPON || f->f_RW_NOT || f->fprimary2 || f->fquery_expr || f->fcase_expr ||
            f->fplsql_is_type_of_cond)
            return nullptr;
        Tprimary* p = f->fprimary1;
        if (!p || p->FEmpty || p->f_RW_SQL || p->f_RW_NEW || p->f_RW_OVER || p->f__OUTJOIN || p->fcursor_attribute ||
            p->fliteral || p->fparenthesized_primary || p->fset_factor || p->f_string || p->fplsql_funcs ||
            p->fanalytic_clause_opt || p->faggr_sfunc || !p->f_lit0.isEmpty() || !p->f_lit1.isEmpty())
            return nullptr;
        n = p->fname;
    }
    auto* nm = node_cast<Tname>(n);
    if (!nm || nm->FEmpty || nm->f_RW_OVER || nm->findexed_comp || nm->foperator_symbol || nm->foperator_symbol2 ||
        nm->fselected_comp || nm->fdblink_name || nm->fora_attribute || nm->fanalytic_clause_opt ||
        !nm->f_lit0.isEmpty() || !nm->f_lit1.isEmpty() || !nm->fsimple_name || nm->fsimple_name->FEmpty)
        return nullptr;
    const QString& id = nm->fsimple_name->f__IDENTIFIER;
    if (id.isEmpty())
        return nullptr;
    for (QChar c : id)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
              c == u'$' || c == u'#'))
            return nullptr;
    return &id;
}

TCustomCodeReviewEngine* engineOf(TSTNode* n)
{
    return n ? n->CodeReviewEngine() : nullptr;
}

// The rule when the engine holds it and it is enabled.
bool activeRule(TSTNode* n, const QUuid& AGUID, TWalkRule& ARule)
{
    TCustomCodeReviewEngine* e = engineOf(n);
    return e && e->GetRuleByGUID(AGUID, ARule) && ARule.Enabled;
}

QString lastLineTrimmed(const rtl::StringList& ADst)
{
    return ADst.count() > 0 ? ADst[ADst.count() - 1].trimmed() : QString();
}

QString outputLineTrimmed(const rtl::StringList& ADst, int ALine)
{
    return ALine >= 1 && ALine <= ADst.count() ? ADst[ALine - 1].trimmed() : QString();
}

QString upperTrimNoSpaces(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (!c.isSpace())
            r += c.toUpper();
    return r;
}

bool isStandaloneSpec(Tsubprog_spec* spec)
{
    // A heading of a unit of its own: its body or declaration stands
    // directly in the compilation unit.
    if (!spec || !spec->FParent)
        return false;
    TSTNode* holder = spec->FParent;
    return holder->FParent && node_cast<Tunit>(holder->FParent) != nullptr;
}

bool declaresAutonomousTransaction(TSTNode* n)
{
    if (!n)
        return false;
    if (auto* p = node_cast<Tpragma>(n)) {
        QString name = p->f__IDENTIFIER;
        if (name.isEmpty() && p->fsimple_name)
            name = p->fsimple_name->f__IDENTIFIER;
        if (UpperCaseInvariant(name) == QLatin1String("AUTONOMOUS_TRANSACTION"))
            return true;
    }
    if (const TChildNodes* kids = n->ChildNodes())
        for (TSTNode* k : *kids)
            if (declaresAutonomousTransaction(k))
                return true;
    return false;
}

// The text of the last part of a name, upper-cased unless quoted.
QString lastNamePartKey(const QString& AName)
{
    QString last = AName.trimmed();
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot >= 0)
        last = last.mid(dot + 1).trimmed();
    return last.startsWith(u'"') ? last : UpperCaseInvariant(last);
}

void collectChoiceNames(Texcept_choice_s* s, QStringList& out)
{
    for (; s; s = s->fexcept_choice_s) {
        if (s->fexcept_choice && s->fexcept_choice->fname) {
            const QString t = plainText(s->fexcept_choice->fname);
            if (!t.isEmpty())
                out << t;
        }
    }
}

} // namespace

// --- reporting

TWalkAlert* TSTNode::RegisterHardcodedRuleViolation(rtl::StringList& ADst, PContextRec ACtx, const QUuid& ARuleGUID,
                                                    TTokenPosition APos, const QString& AProblemDescr)
{
    if (!TreeState().AnalysisEnabled || !CanDoAnalysis(&ADst, ACtx))
        return nullptr;
    TWalkRule rule;
    TCustomCodeReviewEngine* e = CodeReviewEngine();
    if (!e || !e->GetRuleByGUID(ARuleGUID, rule) || !rule.Enabled)
        return nullptr;
    return RegisterHardcodedRuleViolation(ADst, ACtx, rule, APos, AProblemDescr);
}

TWalkAlert* TSTNode::RegisterHardcodedRuleViolation(rtl::StringList& ADst, PContextRec ACtx, const TWalkRule& ARule,
                                                    TTokenPosition APos, const QString& AProblemDescr)
{
    if (!TreeState().AnalysisEnabled || !CanDoAnalysis(&ADst, ACtx) || !ARule.Enabled ||
        ARule.FireType != wrfHardcoded)
        return nullptr;
    TCustomCodeReviewEngine* e = CodeReviewEngine();
    TWalkAlert* a = e ? e->CreateAlert() : nullptr;
    if (!a)
        return nullptr;
    a->SetRuleGUID(ARule.GUID);
    a->SetLineNo(APos.y);
    a->SetCharPos(APos.x);
    a->SetToken(AProblemDescr);
    int value = 0;
    TWalkLimitType type = wltStatValue;
    if (e->GetCorrespondingMetricLimitValue(ARule.GUID, value, type)) {
        if (type == wltLimitMinValue)
            a->SetMinLimit(value);
        else if (type == wltLimitMaxValue)
            a->SetMaxLimit(value);
    }
    return a;
}

void TSTNode::ReportUnreferencedLocals(rtl::StringList& ADst, PContextRec ACtx, TNameStack* ANameTable)
{
    if (!ANameTable)
        return;
    for (TBaseStackElement* e = ANameTable->Top(); e; e = e->Next) {
        auto* n = static_cast<TNameElement*>(e);
        if (!n->_local || n->_ref_count != 0)
            continue;
        switch (n->_decl_type) {
        case dtVar:
        case dtCursor:
        case dtConstant:
            RegisterHardcodedRuleViolation(ADst, ACtx, TCRGenerator::RuleUnreferencedLocal, n->_token_pos, n->_name);
            break;
        case dtProcedure:
            RegisterHardcodedRuleViolation(ADst, ACtx, TCRGenerator::RuleUnreferencedLocalSubprogram, n->_token_pos,
                                           n->_name);
            break;
        default:
            break;
        }
    }
}

void TSTNode::CheckCommitInAutonomousTransaction(TTokenPosition APos, rtl::StringList& ADst, PContextRec ACtx)
{
    TWalkRule rule;
    if (!TreeState().AnalysisEnabled || !activeRule(this, TCRGenerator::RuleCommitOutsideAutonomous, rule))
        return;
    Tdecl_part* D = nullptr;
    for (TSTNode* n = this; n && !node_cast<Tcomp_unit>(n); n = n->FParent) {
        if (auto* b = node_cast<Tblock_statement>(n)) {
            if (b->fblock_decl && b->fblock_decl->f_RW_DECLARE)
                D = b->fblock_decl->fdecl_part;
        } else if (auto* b = node_cast<Tsubprog_body>(n)) {
            D = b->fdecl_part;
        } else if (auto* b = node_cast<Tot_proc_body>(n)) {
            D = b->fdecl_part;
        } else if (auto* b = node_cast<Tot_constructor_body>(n)) {
            D = b->fdecl_part;
        } else if (auto* b = node_cast<Tot_func_body>(n)) {
            D = b->fdecl_part;
        }
    }
    if (D && !declaresAutonomousTransaction(D))
        RegisterHardcodedRuleViolation(ADst, ACtx, rule, APos, JoinLinesRange(ADst, APos.y, ADst.count()));
}

// --- parameters of a subprogram heading

void RegisterNoParamsRuleViolation(TSTNode* ASpec, Tformal_part_opt* AFormalPart, bool AIsFunction,
                                   rtl::StringList& ADst, TTokenPosition APos)
{
    if (!ASpec || !AFormalPart || !TreeState().AnalysisEnabled)
        return;
    const QString L = outputLineTrimmed(ADst, APos.y);
    Tparam_s* params = AFormalPart->fformal_part ? AFormalPart->fformal_part->fparam_s : nullptr;
    if (AFormalPart->FEmpty || !params || params->ItemCount() == 0) {
        ASpec->AddAnalysisStat(ADst, nullptr, wcProc, AIsFunction ? 4 : 3, APos,
                               AIsFunction ? QStringLiteral("Func. w/o params") : QStringLiteral("Proc. w/o params"), L,
                               0);
        ASpec->RegisterHardcodedRuleViolation(
            ADst, nullptr, AIsFunction ? TCRGenerator::RuleFunctionWithoutParams : TCRGenerator::RuleProcedureWithoutParams,
            APos, L);
        return;
    }
    if (AIsFunction && params->_N_OutParam > 0)
        ASpec->RegisterHardcodedRuleViolation(ADst, nullptr, TCRGenerator::RuleFunctionWithOutParam, APos, L);
    if (params->_N_INParam == 0)
        ASpec->RegisterHardcodedRuleViolation(ADst, nullptr, TCRGenerator::RuleSubprogramWithoutInParams, APos, L);
}

// --- RAISE of a handled exception

void CheckRaiseOfHandledException(TSTNode* AHandlerPart, rtl::StringList& ADst, PContextRec ACtx,
                                  Tcompound_name* ARaisedName, TTokenPosition APos)
{
    auto* part = node_cast<Texcept_handler_part>(AHandlerPart);
    if (!part || !ARaisedName || ARaisedName->ItemCount() == 0)
        return;
    // Names compare upper-cased, as PL/SQL does; quoted names exactly.
    const QString raised = lastNamePartKey(ARaisedName->RawText());
    for (TSTNode* h = part->FirstItem(); h; h = TSTNodeList::NextItem(h)) {
        auto* handler = node_cast<Texception_handler>(h);
        if (!handler)
            continue;
        QStringList names;
        collectChoiceNames(handler->fexcept_choice_s, names);
        for (const QString& n : names)
            if (lastNamePartKey(n) == raised) {
                ARaisedName->RegisterHardcodedRuleViolation(ADst, ACtx, TCRGenerator::RuleRaiseOfHandledException,
                                                            APos, lastLineTrimmed(ADst));
                return;
            }
    }
}

// --- TCRGenerator

TNameStack* TCRGenerator::GetAnonymousBlockNameTable(TSTNode* ANode)
{
    for (TSTNode* n = ANode ? ANode->CachedAncestor(TSTNode::asBlockStatement) : nullptr; n;
         n = n->CachedAncestor(TSTNode::asBlockStatement))
        if (auto* b = static_cast<Tblock_statement*>(n); b->LocalNameTable)
            return b->LocalNameTable.get();
    return nullptr;
}

void TCRGenerator::ExportParamsToProcBoundsCluster(Tparam_s* AParams, TCodeObj* AProcDeclObj)
{
    if (!AProcDeclObj)
        return;
    if (!AParams) {
        AProcDeclObj->F_AuxCount3 = 0;
        AProcDeclObj->F_AuxCount4 = 0;
        AProcDeclObj->F_param_names.clear();
        AProcDeclObj->F_param_types.clear();
        return;
    }
    AProcDeclObj->F_AuxCount3 = AParams->ItemCount();
    AProcDeclObj->F_AuxCount4 = AParams->GetRequiredParamCount();
    QStringList names, types;
    for (TSTNode* n = AParams->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* p = node_cast<Tparam>(n);
        if (!p)
            continue;
        const QString type = plainText(p->fcomponent_subtype_def);
        names << TCallParamTool::SerializeParamNameType(p->f__IDENTIFIER, type);
        types << type;
    }
    AProcDeclObj->F_param_names = names.join(u',');
    AProcDeclObj->F_param_types = types.join(u',');
}

bool TCRGenerator::IsLiteralExempt(TSTNode* AOrigin, const QString& AValue, bool AIsNumber, TSTNode*& D)
{
    D = nullptr;
    if (!AOrigin)
        return false;
    // 1. a declaration or a datatype around the literal
    for (TSTNode* n = AOrigin; n; n = n->FParent) {
        if (node_cast<Tdatatype>(n))
            return true;
        if (auto* o = node_cast<Tobject_decl>(n)) {
            if (o->IsConstant())
                return true;
            D = o;
            return false;
        }
    }
    // 2. a default value
    if (auto* init = AOrigin->FindAncestorOfClass<Tinit_opt>()) {
        if (auto* p = node_cast<Tparam>(init->FParent)) {
            D = p;
            auto* spec = p->FindAncestorOfClass<Tsubprog_spec>();
            return isStandaloneSpec(spec);
        }
        return false;
    }
    if (!AIsNumber)
        return AOrigin->FindAncestorOfClass<TXMLnamespaces_clause>() != nullptr;

    const QString v = AValue.trimmed();
    // 3a. 0 or 1 in the range of a FOR loop
    if (v == QLatin1String("0") || v == QLatin1String("1")) {
        for (TSTNode* n = AOrigin; n; n = n->FParent)
            if (node_cast<Trange>(n) && node_cast<Titeration>(n->FParent) &&
                node_cast<Tloop_statement>(n->FParent->FParent))
                return true;
    }
    // A whole operand: primary, factor, term, simple expression straight up.
    auto wholeOperand = [](TSTNode* lit) -> Tsimple_expression* {
        TSTNode* p = lit->FParent;
        if (!node_cast<Tprimary>(p))
            return nullptr;
        p = p->FParent;
        if (!node_cast<Tfactor>(p))
            return nullptr;
        p = p->FParent;
        if (!node_cast<Tterm>(p))
            return nullptr;
        p = p->FParent;
        return node_cast<Tsimple_expression>(p);
    };
    Tsimple_expression* se = wholeOperand(AOrigin);
    if (!se)
        return false;
    // 3b. a comparison of COUNT(...) or LENGTH(...) with 0
    if (v == QLatin1String("0")) {
        if (auto* rel = node_cast<Trelation>(se->FParent))
            if (rel->frelational && rel->fsimple_expression1) {
                const QString first = upperTrimNoSpaces(plainText(rel->fsimple_expression1));
                if (first.startsWith(QLatin1String("COUNT(")) || first.startsWith(QLatin1String("LENGTH(")))
                    return true;
            }
        return false;
    }
    // 3c. an increment: i := i + 1
    if (v == QLatin1String("1")) {
        auto* add = node_cast<Tsimple_expression>(se->FParent);
        if (!add || add->fsimple_expression2 != se || !add->fadding || !add->fsimple_expression)
            return false;
        // "+" stands in the adding operator's f_lit3, "-" in its f_lit0
        const bool plusMinus = add->fadding->f_lit3 == QLatin1String("+") || add->fadding->f_lit0 == QLatin1String("-");
        if (!plusMinus || add->fadding->f__CONCAT)
            return false;
        auto* rel = node_cast<Trelation>(add->FParent);
        auto* expr = rel ? node_cast<Texpression>(rel->FParent) : nullptr;
        auto* assign = expr ? node_cast<Tassignment_statement>(expr->FParent) : nullptr;
        if (!assign || !assign->fname)
            return false;
        // i := i + 1 in every loop: two names are compared as they are.
        const QString* bareLeft = bareIdentifier(add->fsimple_expression);
        const QString* bareTarget = bareLeft ? bareIdentifier(assign->fname) : nullptr;
        if (bareLeft && bareTarget)
            return bareLeft->compare(*bareTarget, Qt::CaseInsensitive) == 0;
        const QString left = UpperCaseInvariant(plainText(add->fsimple_expression));
        const QString target = UpperCaseInvariant(plainText(assign->fname));
        return !left.isEmpty() && left == target;
    }
    return false;
}

void TCRGenerator::Literal_Used_in_PLSQL(rtl::StringList& ADst, PContextRec ACtx, TSTNode* AOrigin,
                                         const QString& ALiteralValue, bool AIsNumber)
{
    TWalkRule rule;
    if (!AOrigin || !activeRule(AOrigin, AIsNumber ? RuleNumericLiteral : RuleStringLiteral, rule))
        return;
    TSTNode* D = nullptr;
    if (IsLiteralExempt(AOrigin, ALiteralValue, AIsNumber, D))
        return;
    if (D) {
        if (TWalkAlert* a = AOrigin->RegisterHardcodedRuleViolation(ADst, ACtx, rule, TTokenPosition{}, ALiteralValue))
            a->SetParserObjectForPositionAdjust(D);
        return;
    }
    AOrigin->RegisterHardcodedRuleViolation(ADst, ACtx, rule, AOrigin->f_Dst_Pos, ALiteralValue);
}

void TCRGenerator::ObjTypeFileExtConsistence(rtl::StringList& ADst, PContextRec ACtx, TSTNode* ANode,
                                             TTokenPosition APos, TParserObjectType::Types AObjectType,
                                             const QString&)
{
    TWalkRule rule;
    if (!ANode || !activeRule(ANode, RuleFileExtension, rule))
        return;
    TParseTreeState& st = TreeState();
    QString script = st.ScriptName;
    script.remove(u'"');
    const qsizetype slash = std::max(script.lastIndexOf(u'/'), script.lastIndexOf(u'\\'));
    const QString base = script.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    const QString E = dot >= 0 ? base.mid(dot).toLower() : QString();
    const int idx = static_cast<int>(AObjectType);
    QString ext = idx >= 0 && idx < int(st.CurrentOptions->FileExtensions.size())
                      ? st.CurrentOptions->FileExtensions[size_t(idx)]
                      : QString();
    if (ext.isEmpty())
        ext = TParserObjectType::GetDefaultFileExtension(AObjectType);
    if (ext.startsWith(u'.'))
        ext = ext.mid(1);
    const QString X = u'.' + ext.toLower();
    if (E == X)
        return;
    const QString token = rtl::Format(QStringLiteral("Type of the object: %s; file extension: %s; expected: %s"),
                                      {UpperCaseInvariant(TParserObjectType::GetName(AObjectType)), E, X});
    ANode->RegisterHardcodedRuleViolation(ADst, ACtx, rule, APos, token);
}

namespace {

// The name as written: [schema.[...]]name; the last part is the token text.
QString tableNameText(Ttable_name* t)
{
    if (!t)
        return QString();
    QStringList parts;
    if (t->fsimple_name1)
        parts << t->fsimple_name1->f__IDENTIFIER;
    if (t->fsimple_name2)
        parts << t->fsimple_name2->f__IDENTIFIER;
    parts << t->f_T_ALIAS_IDENT;
    return parts.join(u'.');
}

QString aliasText(Tt_alias* a)
{
    if (!a)
        return QString();
    for (const QString* t : {&a->f__IDENTIFIER, &a->f__ALIAS_IDENT, &a->f_char_string, &a->f_char_string2})
        if (!t->isEmpty())
            return *t;
    return QString();
}

// The table of a FROM entry that names one table (no join, no sub-query).
QString entryTable(TSTNode* entry, QString& alias)
{
    auto* r = node_cast<Tsel_table_range>(entry);
    alias = r ? aliasText(r->ft_alias) : QString();
    if (!r || !r->ftable_range || r->fjoined_table)
        return QString();
    if (alias.isEmpty())
        alias = aliasText(r->ftable_range->ft_alias1);
    return tableNameText(r->ftable_range->ftable_name1);
}

} // namespace

bool TCRGenerator::IsFullRowFetch(TSTNode* ANode, QString& AType, QString& ATable)
{
    AType.clear();
    ATable.clear();
    if (!ANode)
        return false;
    // 1. the selection, and the qualifier of a qualified star
    auto* selection = node_cast<Tselection>(ANode);
    QString qualifier;
    if (!selection) {
        selection = ANode->FindAncestorOfClass<Tselection>();
        QString t = plainText(ANode);
        if (t.endsWith(QLatin1String(".*")))
            qualifier = t.left(t.size() - 2).trimmed();
    }
    if (!selection)
        return false;
    // 2. the query that owns it
    Ttable_expr* tableExpr = nullptr;
    Tinto_list* into = nullptr;
    if (auto* q = node_cast<Tselect_statement>(selection->FParent)) {
        tableExpr = q->ftable_expr;
        into = q->finto_list;
    } else if (auto* q = node_cast<Tquery_spec>(selection->FParent)) {
        tableExpr = q->ftable_expr;
        into = q->f_into_list;
    }
    Ttable_range_s* from = tableExpr && tableExpr->ffrom ? tableExpr->ffrom->ftable_range_s : nullptr;
    if (!from || from->ItemCount() == 0 || (qualifier.isEmpty() && from->ItemCount() != 1))
        return false;
    if (selection->fselect_list && selection->fselect_list->ItemCount() > 1)
        return false;
    if (!into || !into->fexpr_s || into->fexpr_s->ItemCount() != 1)
        return false;
    // 3. the table and the INTO variable
    QString table;
    for (TSTNode* e = from->FirstItem(); e; e = TSTNodeList::NextItem(e)) {
        QString alias;
        const QString t = entryTable(e, alias);
        if (qualifier.isEmpty() || UpperCaseInvariant(alias) == UpperCaseInvariant(qualifier) ||
            (alias.isEmpty() && UpperCaseInvariant(t) == UpperCaseInvariant(qualifier))) {
            table = t;
            break;
        }
    }
    if (table.isEmpty())
        return false;
    const QString V = plainText(into->fexpr_s->FirstItem());
    if (V.isEmpty())
        return false;
    // 4. the declared type of the variable
    TParseTreeState& st = TreeState();
    QString type;
    if (st.ProcDeclStack.Empty()) {
        if (TNameStack* t = GetAnonymousBlockNameTable(ANode))
            if (TNameElement* e = t->SearchName(UpperCaseInvariant(V), false))
                type = e->_data_type;
    } else {
        type = TParametersHandler::MakeBaseTypeString(V);
    }
    // 5. a %ROWTYPE of that table
    bool result = false;
    const QString upper = UpperCaseInvariant(type.trimmed());
    if (upper.endsWith(QLatin1String("%ROWTYPE"))) {
        const QString base = upper.left(upper.size() - 8).trimmed();
        const QString t = UpperCaseInvariant(table);
        if (base == t) {
            result = true;
        } else {
            const QStringList a = base.split(u'.'), b = t.split(u'.');
            result = a.size() <= 2 && b.size() <= 2 && a.last() == b.last();
        }
    }
    // 6. what the finding's post-processing gets
    auto* spec = ANode->FindAncestorOfClass<Tsubprog_spec>();
    if (!result && !type.isEmpty() && !(spec && isStandaloneSpec(spec))) {
        AType = type;
        ATable = table;
    }
    return result;
}

void TCRGenerator::SelectSpecifyFullColList(rtl::StringList& ADst, PContextRec ACtx, TSTNode* ANode,
                                            TTokenPosition APos)
{
    TWalkRule rule;
    if (!ANode || !activeRule(ANode, RuleSelectStar, rule))
        return;
    QString type, table;
    if (IsFullRowFetch(ANode, type, table))
        return;
    TWalkAlert* a = ANode->RegisterHardcodedRuleViolation(ADst, ACtx, rule, APos, lastLineTrimmed(ADst));
    if (a && !table.isEmpty()) {
        TParseTreeState& st = TreeState();
        a->SetPostprocessingObject(waoCurObject, UpperCaseInvariant(type), UpperCaseInvariant(table));
        a->SetPostprocessingObject(waoRootObject, UpperCaseInvariant(st.GroupObjectName),
                                   UpperCaseInvariant(st.GroupObjectType));
    }
}

void TCRGenerator::CheckRecursiveCall(TSTNode* ANameNode, TCodeObj* ACaller, const QString& AQualifiedCaller,
                                      const QString& ACallerDisplay, const QString& ACalleeKey,
                                      const TParamSearchResult& AParams, TTokenPosition APos)
{
    TParseTreeState& st = TreeState();
    if (!ANameNode || !ACaller || !st.AnalysisEnabled || st.InEndLabel || TSTNode::IsEstimating())
        return;
    TWalkRule rule;
    if (!activeRule(ANameNode, RuleRecursiveCall, rule))
        return;
    const QString written = plainText(ANameNode);
    if (auto* s = node_cast<Tsimple_name>(ANameNode))
        if (s->f__IDENTIFIER.startsWith(u'"') || s->f__IDENTIFIER.startsWith(u':'))
            return;
    if (written.startsWith(u'"') || written.startsWith(u':'))
        return;
    if (!NamesMatchForRecursion(UpperCaseOutsideQuotes(AQualifiedCaller), ACalleeKey))
        return;
    if (!ACaller->ParamsCompatibleWithCall(AParams.TotalCount))
        return;
    TCustomCodeReviewEngine* e = ANameNode->CodeReviewEngine();
    TWalkAlert* a = e ? e->CreateAlert() : nullptr;
    if (!a)
        return;
    a->SetRuleGUID(rule.GUID);
    a->SetLineNo(APos.y);
    a->SetCharPos(APos.x);
    a->SetToken(ACallerDisplay);
    bool asFunction = false;
    for (TSTNode* n = ANameNode; n && !asFunction; n = n->FParent) {
        if (node_cast<Tassignment_statement>(n) || node_cast<Treturn_statement>(n) ||
            node_cast<Tsql_func_ref>(n))
            asFunction = true;
        if (node_cast<Tstatements>(n))
            break;
    }
    a->SetPostprocessingObject(waoParameters, ACaller->F_param_names, AParams.TypesString);
    a->SetPostprocessingObject(waoCurObject, ACaller->F_obj_name, asFunction ? QStringLiteral("FUNCTION") : QString());
    a->SetPostprocessingObject(waoParentObject, ACaller->F_ParentObjectName, QString());
    a->SetOverloadIndex(ACaller->F_overload_index);
}

} // namespace tw
