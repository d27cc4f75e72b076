// Atoms and SQL function calls: names, literals and texts with the SELECT-list
// and WHERE-clause checks; every form of function call; CAST, COLLECT, string
// operands and the parenthesized expression lists of ROLLUP and CUBE.
#include "plsql/dump/DumpQueriesSupport.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/walk/Registrations.h"

namespace tw {

using namespace dumpq;

namespace {
constexpr auto hetOperand = TSTNode::hetSQLOperand;

// Walking up: a WHERE clause before any select item, INTO list or function call.
bool LiesInWhere(TSTNode* ANode)
{
    for (TSTNode* n = ANode->FParent; n; n = n->FParent) {
        if (node_cast<Twhere>(n))
            return true;
        if (node_cast<Tselect_item>(n) || node_cast<Tinto_list>(n) || node_cast<Tsql_func_ref>(n))
            return false;
    }
    return false;
}

// The pseudo-column as a whole part, in any letter case (the source is rarely upper-case).
bool IsSeqPseudoColumn(const QString& S)
{
    const QString U = UpperUnits(S);
    return U == u"NEXTVAL" || U == u"CURRVAL";
}

void ApplyBuiltinCaseExceptions(Tcompound_name* AName)
{
    const TCaseDictionaries& d = CaseDictionaries();
    AName->CheckOnDictionary(d.BuiltInCaseTable);
    AName->CheckWildCards(d.BuiltInCasePatterns);
}
} // namespace

// ---- atoms

void Tatom::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    f_Dst_Pos = CurrentOutputPosition(Dst);
    const bool main = Main(Dst, Ctx);
    const TParseTreeState& st = TreeState();
    if (fcompound_name) {
        XMLInheritParentEl(Dst, &Ctx);
        fcompound_name->Dump(Dst, Ctx);
        const TOptionRec& Op = Opt();
        if (st.gFullDump && !IsEstimating() && Op.NT_Sequence_Flag && main) {
            const int parts = CompoundPartCount(fcompound_name);
            QString seq;
            if (parts == 2 && IsSeqPseudoColumn(CompoundPart(fcompound_name, 1)))
                seq = CompoundPart(fcompound_name, 0);
            else if (parts == 3 && IsSeqPseudoColumn(CompoundPart(fcompound_name, 2)))
                seq = CompoundPart(fcompound_name, 1);
            QString src, pattern;
            if (!seq.isEmpty() && !ValidateNameAgainstPatterns(seq, QString(), QString(), QString(),
                                                               NamingPatternsOf(ntSequence, Op), src, pattern)) {
                fcompound_name->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
                RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleNamingTemplate, f_Dst_Pos,
                                               FormatNamingViolationText(QStringLiteral("Sequence Name"), src, pattern));
            }
        }
        if (!IsEstimating() && st.gFullDump && main && RuleActive(this, kRuleNameNotQualified)) {
            TSTNode* up = this;
            for (int i = 0; i < 5 && up; ++i)
                up = up->FParent;
            const QString name = CompoundText(fcompound_name);
            if (node_cast<Tselection>(up) && CompoundPartCount(fcompound_name) == 1 &&
                !TBuiltinIdentifiers::IsSubprogram(name))
                RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleNameNotQualified, f_Dst_Pos, name);
        }
    }
    if (fcursor_attribute)
        fcursor_attribute->Dump(Dst, Ctx);
    if (fdblink_name) {
        if (fcompound_name && fcompound_name->XMLElement())
            fdblink_name->XMLDumpEl(Dst, &Ctx, fcompound_name->XMLElement());
        fdblink_name->Dump(Dst, Ctx);
    }
    if (f__OUTJOIN) {
        Append(Dst, QStringLiteral(" (+) "));
        XMLInheritParentEl(Dst, &Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("outer_join"), QStringLiteral("yes"));
    }
    QUuid candidate = kRuleStringLiteralInWhere;
    QString L, T;
    if (st.AnalysisEnabled && main)
        L = TrimLeftText(GetLastLine(Dst));
    auto text = [&](const QString& s) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), s);
        Append(Dst, s);
    };
    if (!f_char_string.isEmpty())
        text(f_char_string);
    if (!f_char_string2.isEmpty()) {
        text(f_char_string2);
        T = f_char_string2;
    }
    if (fliteral) {
        XMLInheritParentEl(Dst, &Ctx);
        fliteral->Dump(Dst, Ctx);
        if (!fliteral->f_numeric_lit.isEmpty()) {
            T = fliteral->f_numeric_lit;
            candidate = kRuleNumericLiteralInWhere;
        } else if (!fliteral->f_char_string2.isEmpty()) {
            T = fliteral->f_char_string2;
        } else if (fliteral->fused_char) {
            T = fliteral->fused_char->f_char_lit;
        }
    }
    if (!T.isEmpty() && st.AnalysisEnabled && CanDoAnalysis(&Dst, &Ctx) && LiesInWhere(this) &&
        RuleActive(this, candidate))
        RegisterHardcodedRuleViolation(Dst, &Ctx, candidate, f_Dst_Pos, L + u' ' + T);
    if (fcase_expr) {
        XMLInheritParentEl(Dst, &Ctx);
        fcase_expr->Dump(Dst, Ctx);
    }
    if (HalsteadModel_1() || CanDoAnalysis(&Dst, &Ctx)) {
        if (fcompound_name)
            RegisterHalsteadEntity(hetOperand, CompoundText(fcompound_name));
        if (fliteral) {
            if (!fliteral->f_numeric_lit.isEmpty())
                RegisterHalsteadEntity(hetOperand, UpperUnits(fliteral->f_numeric_lit));
            else if (fliteral->f_RW_NULL)
                RegisterHalsteadEntity(hetOperand, QStringLiteral("NULL"));
            else if (!fliteral->f_char_string2.isEmpty())
                RegisterHalsteadEntity(hetOperand, fliteral->f_char_string2);
            else if (fliteral->fused_char)
                RegisterHalsteadEntity(hetOperand, fliteral->fused_char->f_char_lit);
        }
        RegisterHalsteadEntity(hetOperand, f_char_string);
        RegisterHalsteadEntity(hetOperand, f_char_string2);
    }
    Epilogue();
}

// ---- SQL function calls

int Tsql_func_ref::GetEstLen(TContextRec& Ctx)
{
    TMeasure m;
    const auto bs = Opt().BracketsStyle;
    const int bracket = 1 + (bs == 1 || bs == 2 ? 1 : bs == 3 ? 2 : 0);
    int r = fexpr_s ? fexpr_s->GetEstLen(Ctx) : 0;
    r += int(CompoundText(fcompound_name).size());
    if (!f_lit0.isEmpty())
        r += bracket;
    if (!f_lit1.isEmpty())
        r += bracket;
    if (!f_lit2.isEmpty())
        r += 1;
    if (f_RW_DISTINCT)
        r += 9;
    if (f_RW_ALL)
        r += 4;
    if (f_RW_UNIQUE)
        r += 7;
    return r;
}

void Tsql_func_ref::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    ++Ctx.SQL_FUNC_level;
    const bool main = Main(Dst, Ctx);
    auto pname = [&] { XMLDumpEl(Dst, &Ctx, nullptr); };
    switch (f_rule_no) {
    case 1: case 2: case 3: case 16: case 17: case 30: {
        if (!fcompound_name)
            break;
        pname();
        const int aux = Ctx.auxOrigin;
        int b = -1;
        const QString nameText = UpperUnits(CompoundText(fcompound_name));
        if (nameText.contains(QStringLiteral("DECODE"))) {
            if (Ctx.gListStyle == 0 && Dst.count() > 0 && Ctx.gOrigin >= 1)
                b = LastLen(Dst) + int(Opt().IndentSize);
            Ctx.gDECODE = true;
        }
        ApplyBuiltinCaseExceptions(fcompound_name);
        const TTokenPosition pos = CurrentOutputPosition(Dst);
        fcompound_name->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), CompoundText(fcompound_name));
        if (f_dblink_name)
            f_dblink_name->Dump(Dst, Ctx);
        AddOpenParenthesesOpt(f_lit0, Dst);
        _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
        if (!f_lit2.isEmpty()) {
            if (main && params) {
                _xmlNode* p = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter"), QString(), params);
                _xmlNode* id = XMLElAddChild(Dst, &Ctx, QStringLiteral("identifier"), QString(), p);
                XMLElSetAttr(Dst, &Ctx, id, QStringLiteral("value"), QStringLiteral("*"));
            }
            Append(Dst, f_lit2);
        }
        DumpAggregateWords(this, f_RW_DISTINCT, f_RW_ALL, f_RW_UNIQUE, params, Dst, Ctx);
        if (fexpr) {
            if (params)
                fexpr->XMLDumpEl(Dst, &Ctx, params);
            fexpr->Dump(Dst, Ctx);
        }
        if (fexpr_s) {
            TContextRec c = Ctx;
            c.auxOrigin = b != -1 ? b : LastLen(Dst);
            c.gListStyle = int(Opt().PassedParmsStyle);
            if (params)
                fexpr_s->XMLElSetDirectly(Dst, &Ctx, params);
            fexpr_s->FChildXMLElementTagName = QStringLiteral("parameter");
            fexpr_s->Dump_box(Dst, c);
        }
        if (fjson_args) {
            if (params)
                fjson_args->XMLElSetDirectly(Dst, &Ctx, params);
            fjson_args->Dump(Dst, Ctx);
        }
        AddCloseParenthesesOpt(f_lit1, Dst);
        if (Present(fsql_func_tail))
            fsql_func_tail->Dump(Dst, Ctx);
        if (Opt().CALLTREE_DoMake && main && !TBuiltinIdentifiers::IsSubprogram(CompoundText(fcompound_name)))
            if (TSTNode* first = fcompound_name->FirstItem())
                RegisterCallReference(first, nullptr, nullptr, pos);
        Ctx.auxOrigin = aux;
        break;
    }
    case 12: {
        if (!f_RW_SET)
            break;
        pname();
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("SET"));
        Append(Dst, KW(QStringLiteral("SET")));
        AddOpenParenthesesOpt(f_lit0, Dst);
        _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
        _xmlNode* p = params ? XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter"), QString(), params) : nullptr;
        if (fcompound_name) {
            if (p)
                fcompound_name->XMLDumpEl(Dst, &Ctx, p);
            fcompound_name->Dump(Dst, Ctx);
        }
        AddCloseParenthesesOpt(f_lit1, Dst);
        break;
    }
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 13: case 14: case 15: case 28: {
        pname();
        const std::pair<int32_t, const char16_t*> words[] = {
            {f_RW_DEREF, u"DEREF"}, {f_RW_REF, u"REF"}, {f_RW_VALUE, u"VALUE"}, {f_RW_GROUPING, u"GROUPING"}};
        for (const auto& w : words)
            if (w.first) {
                const QString k = QString::fromUtf16(w.second);
                XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), k);
                Append(Dst, KW(k));
            }
        AddOpenParenthesesOpt(f_lit0, Dst);
        if (fexpr) {
            _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
            _xmlNode* p = params ? XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter"), QString(), params) : nullptr;
            if (p)
                fexpr->XMLDumpEl(Dst, &Ctx, p);
            fexpr->Dump(Dst, Ctx);
        }
        AddCloseParenthesesOpt(f_lit1, Dst);
        if (f_RW_DEFAULT) {
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("DEFAULT"));
            Append(Dst, KW(QStringLiteral("DEFAULT")));
        }
        if (fcast_func)
            fcast_func->Dump(Dst, Ctx);
        if (ftrim_func)
            ftrim_func->Dump(Dst, Ctx);
        if (ftreat_func)
            ftreat_func->Dump(Dst, Ctx);
        if (fCHR_etc_func)
            fCHR_etc_func->Dump(Dst, Ctx);
        if (fgroup_1_func)
            fgroup_1_func->Dump(Dst, Ctx);
        Append(Dst, f_lit3);
        if (fsql_func_ref)
            fsql_func_ref->Dump(Dst, Ctx);
        if (fcollect_func)
            fcollect_func->Dump(Dst, Ctx);
        break;
    }
    case 18: case 19: case 20:
        pname();
        if (fxml_function)
            fxml_function->Dump(Dst, Ctx);
        Append(Dst, f_lit3);
        if (fsql_func_ref)
            fsql_func_ref->Dump(Dst, Ctx);
        if (fcompound_name) {
            ApplyBuiltinCaseExceptions(fcompound_name);
            fcompound_name->Dump(Dst, Ctx);
        }
        break;
    case 21: case 22: case 26:
        pname();
        if (fcompound_name) {
            ApplyBuiltinCaseExceptions(fcompound_name);
            fcompound_name->Dump(Dst, Ctx);
        }
        Append(Dst, f_lit3);
        if (fxml_function)
            fxml_function->Dump(Dst, Ctx);
        Append(Dst, f_lit4);
        if (fsql_func_ref)
            fsql_func_ref->Dump(Dst, Ctx);
        if (fcompound_name_2) {
            ApplyBuiltinCaseExceptions(fcompound_name_2);
            fcompound_name_2->Dump(Dst, Ctx);
        }
        break;
    case 23: case 24: case 25:
        pname();
        DumpBoxWritten(fprediction_funcs, Dst, Ctx);
        DumpBoxWritten(fcluster_funcs, Dst, Ctx);
        DumpBoxWritten(ffeature_funcs, Dst, Ctx);
        break;
    case 27:
        pname();
        DumpBoxWritten(fanalytic_funcs, Dst, Ctx);
        break;
    case 29:
        pname();
        if (fall_any_some_cond)
            fall_any_some_cond->Dump(Dst, Ctx);
        break;
    default:
        break;
    }
    --Ctx.SQL_FUNC_level;
    if (Ctx.SQL_FUNC_level == 0)
        Ctx.gDECODE = false;
    Epilogue();
}

void Tsql_func_tail::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty && (!f_lit0.isEmpty() || fcompound_name || fsql_func_ref)) {
        Append(Dst, f_lit0);
        DumpTailParts(this, fcompound_name, fsql_func_ref, Dst, Ctx);
    }
    Epilogue();
}

void Tcast_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_CAST) {
        if (CanDoAnalysis(&Dst, &Ctx))
            CheckAndRegisterBuiltinReference(QStringLiteral("CAST"), f_Dst_Pos);
        Append(Dst, KW(QStringLiteral("CAST")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("CAST"));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
    _xmlNode* p = params ? XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter"), QString(), params) : nullptr;
    if (fprimary_expr) {
        // The operand shares the parameter element.
        if (p)
            fprimary_expr->XMLElSetDirectly(Dst, &Ctx, p);
        fprimary_expr->Dump(Dst, Ctx);
    }
    if (f_RW_MULTISET) {
        Append(Dst, KW(QStringLiteral("MULTISET")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("multiset"), QStringLiteral("yes"));
    }
    AddOpenParenthesesOpt(f_lit3, Dst);
    if (fquery_expr) {
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        if (p)
            fquery_expr->XMLDumpEl(Dst, &Ctx, p);
        fquery_expr->Dump_box(Dst, c);
    }
    AddCloseParenthesesOpt(f_lit4, Dst);
    if (f_RW_AS)
        Append(Dst, u' ' + KW(QStringLiteral("AS")) + u' ');
    if (fcomponent_subtype_def) {
        if (p)
            fcomponent_subtype_def->XMLElSetDirectly(Dst, &Ctx, p);
        fcomponent_subtype_def->Dump(Dst, Ctx);
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tcollect_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_COLLECT) {
        if (CanDoAnalysis(&Dst, &Ctx))
            CheckAndRegisterBuiltinReference(QStringLiteral("COLLECT"), f_Dst_Pos);
        Append(Dst, KW(QStringLiteral("COLLECT")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("COLLECT"));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (f_RW_DISTINCT) {
        Append(Dst, KW(QStringLiteral("DISTINCT")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("DISTINCT"), QStringLiteral("yes"));
    }
    if (f_RW_UNIQUE) {
        Append(Dst, KW(QStringLiteral("UNIQUE")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("UNIQUE"), QStringLiteral("yes"));
    }
    if (fexpression1) {
        fexpression1->setXMLElementTagNameOverride(QStringLiteral("column"));
        fexpression1->Dump(Dst, Ctx);
    }
    if (f_RW_ORDER)
        Append(Dst, u' ' + KW(QStringLiteral("ORDER")) + u' ');
    if (f_RW_BY)
        Append(Dst, KW(QStringLiteral("BY")) + u' ');
    if (fexpression2) {
        if (_xmlNode* o = XMLElAddChild(Dst, &Ctx, QStringLiteral("order_by_clause")))
            fexpression2->XMLDumpEl(Dst, &Ctx, o);
        fexpression2->Dump(Dst, Ctx);
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void T_string::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (const QString* s : {&f_char_string, &f_char_string2})
        if (!s->isEmpty()) {
            Append(Dst, *s);
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), *s);
        }
    if (fused_char) {
        fused_char->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), fused_char->f_char_lit);
    }
    Epilogue();
}

void Texpr_xs::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (NextItem(n))
            Append(Dst, QStringLiteral(", "));
    }
    Epilogue();
}

void Texpr_x::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (fexpr && !fexpr_sp) {
        XMLInheritParentEl(Dst, &Ctx);
        fexpr->Dump(Dst, Ctx);
    } else if (fexpr_sp) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        const int ls = Ctx.gListStyle, o = Ctx.gOrigin, a = Ctx.auxOrigin;
        const int move = int(GetLastLineTrimmed(Dst).size());
        Ctx.gListStyle = 0;
        Ctx.gExprListActive = true;
        Ctx.gOrigin += move;
        Ctx.auxOrigin += move;
        fexpr_sp->Dump_box(Dst, Ctx);
        Ctx.gExprListActive = false;
        Ctx.gListStyle = ls;
        Ctx.gOrigin = o;
        Ctx.auxOrigin = a;
    }
    Epilogue();
}

} // namespace tw
