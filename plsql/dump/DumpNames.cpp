// Names, attributes, literals, components and actual parameters.
#include "plsql/dump/UnitsDumpSupport.h"
#include "common/OraSystemSchemas.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/DeferredCalls.h"
#include "plsql/walk/Registrations.h"
#include <QUuid>
#include <array>
#include <utility>

namespace tw {

using namespace units;

// ---------------------------------------------------------------- simple and dotted names

QString Tsimple_name::AsString()
{
    if (f__IDENTIFIER.isEmpty())
        return {};
    return NameKind() == 0 ? ApplyIdentifierCase(f__IDENTIFIER) : ApplyBuiltInPackageCase(f__IDENTIFIER);
}

void Tsimple_name::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (f__IDENTIFIER.isEmpty())
        return;
    const int k = NameKind();
    QString t = AsString();
    if (!f_preserve_case) {
        const TCaseDictionaries& cd = CaseDictionaries();
        if (k == 1) {
            LookupCaseException(t, cd.BuiltInCaseTable);
            MatchCaseExceptionPattern(t, cd.BuiltInCasePatterns);
        } else if (TBuiltinIdentifiers::IsPackage(f__IDENTIFIER)) {
            LookupCaseException(t, cd.BuiltInPackageCaseTable);
            MatchCaseExceptionPattern(t, cd.BuiltInPackageCasePatterns);
        } else if (k == 0) {
            LookupCaseException(t, cd.IdentifierCaseTable);
            MatchCaseExceptionPattern(t, cd.IdentifierCasePatterns);
        }
    }
    const TTokenPosition p = CurrentOutputPosition(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("token"), t);
    if (!FBuiltinsCheckDisabled && CanDoAnalysis(&Dst, &Ctx) && k != 0 && !node_cast<Tcompound_name>(FParent))
        CheckAndRegisterBuiltinReference(AsString(), p);
    App(Dst, t);
    if (k == 0 && Ctx.gDst) {
        TSTNode* p1 = FParent;
        TSTNode* p2 = p1 ? p1->FParent : nullptr;
        TSTNode* p3 = p2 ? p2->FParent : nullptr;
        const bool declaration = node_cast<Tid_opt>(p3)
                                 || (node_cast<Tsubprog_spec>(p3) && node_cast<Tdesignator>(p2))
                                 || (node_cast<Tsubprog_body>(p3) && node_cast<Tsubprog_spec>(p2)
                                     && node_cast<Tcompound_name>(p1));
        TParseTreeState& st = TreeState();
        if (!declaration) {
            RegisterNameUsage(t, node_cast<Topt_label>(FParent) != nullptr);
            st.NameStack.IncrementRefCount(Upper(t));
        }
        TNameElement* e = st.NameStack.SearchName(Upper(t), false);
        if (e && CanDoAnalysis(&Dst, &Ctx)) {
            const bool procOrConst = e->_decl_type == dtProcedure || e->_decl_type == dtConstant;
            if (e->_block_level == 0 && st.NameStack._block_level > 0 && !procOrConst) {
                static const QUuid kOutside(QStringLiteral("{7DB37FE3-C1C4-4CEB-B2D3-B465409FFB03}"));
                RegisterHardcodedRuleViolation(Dst, &Ctx, kOutside, p, t);
            }
            if (st.AnalysisEnabled && st.InCursorDeclaration && !procOrConst && e->_decl_type != dtCursorParameter) {
                static const QUuid kInCursor(QStringLiteral("{88167B1B-12E2-49C5-9D86-9D5AA093833A}"));
                RegisterHardcodedRuleViolation(Dst, &Ctx, kInCursor, p, t);
            }
        }
    }
    Epilogue();
}

QString Tcompound_name::AsString()
{
    QString r;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (n != FirstItem())
            r += u'.';
        if (auto* s = node_cast<Tsimple_name>(n))
            r += s->AsString();
    }
    return r;
}

QString Tcompound_name::GetLastWord()
{
    auto* s = node_cast<Tsimple_name>(LastItem());
    return s ? s->AsString() : QString();
}

void Tcompound_name::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0) {
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), AsString());
    }
    if (CanDoAnalysis(&Dst, &Ctx) && !FBuiltinsCheckDisabled && ItemCount() > 0) {
        auto* first = node_cast<Tsimple_name>(FirstItem());
        auto* second = ItemCount() > 1 ? node_cast<Tsimple_name>(NextItem(FirstItem())) : nullptr;
        if (ItemCount() == 1 || !first || !OraSystemSchemas().SystemContains(first->AsString())) {
            if (first)
                CheckAndRegisterBuiltinReference(first->AsString(), f_Dst_Pos);
        } else if (second)
            CheckAndRegisterBuiltinReference(second->AsString(), f_Dst_Pos);
    }
    int index = 0;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (n != FirstItem())
            App(Dst, QStringLiteral("."));
        n->Dump(Dst, Ctx);
        n->XMLElSetAttr(Dst, &Ctx, QStringLiteral("index"), ++index);
    }
    Epilogue();
}

namespace {
// Whether a name list wraps: never for style 0, near the margin for style 2, else always.
template <class TEstLen>
bool WrapsNameList(const TContextRec& Ctx, TEstLen AEstLen)
{
    if (Ctx.gListStyle == 0)
        return false;
    if (Ctx.gListStyle == 2)
        return Margin() < AEstLen() + Ctx.gOrigin;
    return true;
}

// A wrapped list's next item: the leading comma styles start its line with the comma, left of the column.
void LeadingCommaLine(rtl::StringList& Dst, int AColumn, int AComma)
{
    if (AComma == 1)
        NewLine(Dst, IndentSpaces(AColumn - 1) + u',');
    else if (AComma == 2)
        NewLine(Dst, IndentSpaces(AColumn - 2) + QStringLiteral(", "));
}

// A name list's item: its own element holds the text it writes.
void DumpNameItem(TSTNode* AItem, const QString& AText, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (AItem) {
        AItem->XMLDumpEl(Dst, &Ctx, nullptr);
        AItem->XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), AText);
    }
    App(Dst, AText);
}

// A comma list written by its items' texts, wrapped by the list style.
template <class List, class Item>
void dumpNameListBox(List* self, rtl::StringList& Dst, TContextRec& Ctx, int wrapIndent)
{
    self->Prologue(nullptr);
    if (self->ItemCount() > 0)
        self->XMLDumpEl(Dst, &Ctx, nullptr);
    const bool wrap = WrapsNameList(Ctx, [&] { return self->GetEstLen(Ctx); });
    const int comma = static_cast<int>(CurrentOptions().CommaStyle);
    for (TSTNode* n = self->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* item = dynamic_cast<Item*>(n);
        const QString text = item ? item->AsString() : QString();
        const bool first = n == self->FirstItem();
        TSTNode* next = TSTNodeList::NextItem(n);
        if (wrap && !first)
            LeadingCommaLine(Dst, Ctx.gOrigin + wrapIndent, comma);
        DumpNameItem(item, text, Dst, Ctx);
        if (item && TSTNode::CanDoAnalysis(&Dst, &Ctx))
            item->RegisterHalsteadEntity(TSTNode::hetSQLOperand, text);
        if (wrap && comma == 0 && next) {
            App(Dst, QStringLiteral(","));
            NewLine(Dst, IndentSpaces(Ctx.gOrigin + wrapIndent));
        } else if (!wrap && next) {
            App(Dst, QStringLiteral(", "));
            auto* ni = dynamic_cast<Item*>(next);
            const int nextLen = ni ? static_cast<int>(ni->AsString().length()) : 0;
            if (Margin() < LastLen(Dst) + nextLen)
                NewLine(Dst, IndentSpaces(Ctx.gOrigin + wrapIndent));
        }
    }
    self->Epilogue();
}

template <class List, class Item>
int nameListEstLen(List* self, const TContextRec& Ctx)
{
    int len = Ctx.gOrigin;
    Estimate([&] {
        for (TSTNode* n = self->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
            if (n != self->FirstItem())
                len += 2;
            if (auto* item = dynamic_cast<Item*>(n))
                len += static_cast<int>(item->AsString().length());
        }
    });
    return len;
}
} // namespace

int Tsimple_name_list::GetEstLen(TContextRec& Ctx) { return nameListEstLen<Tsimple_name_list, Tsimple_name>(this, Ctx); }
int Tc_name_list::GetEstLen(TContextRec& Ctx) { return nameListEstLen<Tc_name_list, Tcompound_name>(this, Ctx); }

void Tsimple_name_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    dumpNameListBox<Tsimple_name_list, Tsimple_name>(this, Dst, Ctx, IndentSz());
}

void Tc_name_list::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    // The wrapped layout of dotted names has no extra step, and the unwrapped
    // one breaks only near the margin.
    Prologue(nullptr);
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    const bool wrap = WrapsNameList(Ctx, [&] { return GetEstLen(Ctx); });
    const int comma = static_cast<int>(CurrentOptions().CommaStyle);
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* item = node_cast<Tcompound_name>(n);
        const bool first = n == FirstItem();
        TSTNode* next = NextItem(n);
        if (wrap && !first)
            LeadingCommaLine(Dst, Ctx.gOrigin, comma);
        const QString text = item ? item->AsString() : QString();
        DumpNameItem(item, text, Dst, Ctx);
        if (item && (HalsteadModel_1() || CanDoAnalysis(&Dst, &Ctx)))
            item->RegisterHalsteadEntity(hetSQLOperand, text);
        if (wrap && comma == 0 && next) {
            App(Dst, QStringLiteral(","));
            NewLine(Dst, IndentSpaces(Ctx.gOrigin));
        } else if (!wrap && next) {
            App(Dst, QStringLiteral(", "));
            if (LastLen(Dst) + 6 >= Margin())
                NewLine(Dst, IndentSpaces(Ctx.gOrigin));
        }
    }
    Epilogue();
}

// ---------------------------------------------------------------- Tname

void Tname::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (node_cast<Tprocedure_call>(FParent) || findexed_comp
        || (node_cast<Tprefix>(FParent) && fselected_comp))
        XMLInheritParentEl(Dst, &Ctx);
    else
        XMLDumpEl(Dst, &Ctx, nullptr);
    if (FDoPrologueEpilogue)
        Prologue(nullptr);
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    D(findexed_comp, Dst, Ctx);
    D(foperator_symbol, Dst, Ctx);
    D(foperator_symbol2, Dst, Ctx);
    if (fselected_comp) {
        fselected_comp->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), fselected_comp->AsString());
    }
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        if (XMLElGetAttr(QStringLiteral("identifier")).isEmpty())
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), fsimple_name->AsString());
    }
    if (fora_attribute) {
        if (auto* p = node_cast<Tprimary>(FParent))
            fora_attribute->XMLElSetDirectly(Dst, &Ctx, p->XMLElement());
        fora_attribute->Dump(Dst, Ctx);
    }
    D(fdblink_name, Dst, Ctx);
    if (f_RW_OVER)
        App(Dst, u' ' + KW(QStringLiteral("OVER")));
    AddOpenParenthesesOpt(f_lit0, Dst);
    D(fanalytic_clause_opt, Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    RegisterOrDeferCallReference(Dst, Ctx, fsimple_name, findexed_comp, fselected_comp, f_Dst_Pos);
    if (FDoPrologueEpilogue)
        Epilogue();
}

namespace {
QString nameText(Tname* n, TContextRec ctx)
{
    QString r;
    const bool model1 = CurrentOptions().M_Halstead_Count_Model == 0;
    if (!model1)
        TSTNode::EstimationSection(essEnter);
    struct Exit {
        bool model1;
        ~Exit()
        {
            if (!model1)
                TSTNode::EstimationSection(essExit);
        }
    } exit{model1};
    rtl::StringList scratch;
    const bool pe = n->FDoPrologueEpilogue;
    n->FDoPrologueEpilogue = false;
    struct Back {
        Tname* n;
        ~Back() { n->FDoPrologueEpilogue = true; }
    } back{n};
    (void)pe;
    n->Dump(scratch, ctx);
    for (int i = 0; i < scratch.count(); ++i)
        r += scratch[i];
    return r;
}
} // namespace

QString Tname::AsString(TContextRec& Ctx)
{
    if (FAsStringCached.isEmpty()) {
        TContextRec c = Ctx;
        c.gOrigin = 0;
        c.gIdent = 0;
        FAsStringCached = nameText(this, c);
    }
    return FAsStringCached;
}

QString Tname::AsString2()
{
    if (FAsString2Cached.isEmpty())
        FAsString2Cached = nameText(this, TContextRec{});
    return FAsString2Cached;
}

// ---------------------------------------------------------------- attributes

QString Tsubtype_attribute::AsString() const
{
    QString r;
    if (!f_lit0.isEmpty())
        r += u'%';
    if (f_RW_ROWTYPE)
        r += KW(QStringLiteral("ROWTYPE"));
    else if (f_RW_TYPE)
        r += KW(QStringLiteral("TYPE"));
    return r;
}

void Tora_attribute::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fcursor_attribute, Dst, Ctx);
    D(fsubtype_attribute, Dst, Ctx);
    Epilogue();
}

void Tsubtype_attribute::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("TYPE"));
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    App(Dst, AsString());
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), AsString());
    Epilogue();
}

namespace {
using TFlaggedWord = std::pair<int32_t, const char*>;

// The cursor attribute's words before and after its parenthesised value, each with the flag that writes it.
std::array<TFlaggedWord, 6> CursorAttributeHead(const Tcursor_attribute& A)
{
    return {{{A.f_RW_FOUND, "FOUND"},
             {A.f_RW_NOTFOUND, "NOTFOUND"},
             {A.f_RW_ROWCOUNT, "ROWCOUNT"},
             {A.f_RW_ISOPEN, "ISOPEN"},
             {A.f_RW_BULK_ROWCOUNT, "BULK_ROWCOUNT"},
             {A.f_RW_BULK_EXCEPTIONS, "BULK_EXCEPTIONS"}}};
}

std::array<TFlaggedWord, 3> CursorAttributeTail(const Tcursor_attribute& A)
{
    return {{{A.f_RW_ERROR_CODE, "ERROR_CODE"}, {A.f_RW_ERROR_INDEX, "ERROR_INDEX"}, {A.f_RW_COUNT, "COUNT"}}};
}

template <std::size_t N>
QString FirstFlaggedWord(const std::array<TFlaggedWord, N>& AWords)
{
    for (const auto& [flag, text] : AWords)
        if (flag)
            return QString::fromLatin1(text);
    return {};
}
} // namespace

QString Tcursor_attribute::DumpAux() const
{
    QString r;
    if (!f_lit0.isEmpty())
        r += u'%';
    r += FirstFlaggedWord(CursorAttributeHead(*this));
    if (!f_lit3.isEmpty())
        r += u'.';
    r += FirstFlaggedWord(CursorAttributeTail(*this));
    return r;
}

namespace {
// A cursor whose open state the condition of an IF or CASE tests is not
// reported by that statement's cursor checks.
void ProtectCursorInCondition(Tcursor_attribute* AAttr, const QString& ACursor)
{
    for (TSTNode* p = AAttr->FParent; p; p = p->FParent) {
        if (auto* i = node_cast<Tif_statement>(p)) {
            i->SetCursorProtected(ACursor, true);
            return;
        }
        if (auto* c = node_cast<Tcase_statement>(p)) {
            c->SetCursorProtected(ACursor, true);
            return;
        }
    }
}

void TrackCursorAttribute(Tcursor_attribute* A, rtl::StringList& Dst)
{
    auto* list = node_cast<Tstatements>(A->AncestorRefStatements());
    if (!list)
        return;
    const bool state = A->f_RW_ISOPEN || A->f_RW_FOUND || A->f_RW_NOTFOUND || A->f_RW_ROWCOUNT;
    Tname* name = A->FParent ? node_cast<Tname>(A->FParent->FParent) : nullptr;
    if (state && name) {
        QString cursor = name->AsString2();
        if (const int pct = cursor.indexOf(u'%'); pct >= 0)
            cursor.truncate(pct);
        cursor = TrimText(cursor);
        if (A->f_RW_ISOPEN)
            ProtectCursorInCondition(A, cursor);
        else
            list->RegisterCursorState(name, cursor, TCursorStatement::Attr, Dst, name->f_Dst_Pos, true, false);
    }
    if (A->f_RW_ISOPEN)
        if (auto* atom = node_cast<Tatom>(A->FParent); atom && atom->fcompound_name)
            ProtectCursorInCondition(A, TrimText(atom->fcompound_name->AsString()));
}
} // namespace

void Tcursor_attribute::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("CURSOR_ATTRIBUTE"));
    if (!f_lit0.isEmpty())
        App(Dst, QStringLiteral("%"));
    for (const auto& [kw, text] : CursorAttributeHead(*this))
        if (kw)
            App(Dst, KW(QString::fromLatin1(text)));
    if (!f_lit1.isEmpty())
        App(Dst, QStringLiteral("("));
    if (fvalue) {
        const bool simple = Ctx.gSimpleList;
        Ctx.gSimpleList = true;
        fvalue->Dump(Dst, Ctx);
        Ctx.gSimpleList = simple;
    }
    if (!f_lit2.isEmpty())
        App(Dst, QStringLiteral(")"));
    if (!f_lit3.isEmpty())
        App(Dst, QStringLiteral("."));
    for (const auto& [kw, text] : CursorAttributeTail(*this))
        if (kw)
            App(Dst, KW(QString::fromLatin1(text)));
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("attribute"), DumpAux());
    if (TreeState().AnalysisEnabled && CanDoAnalysis(&Dst, &Ctx))
        TrackCursorAttribute(this, Dst);
    Epilogue();
}

// ---------------------------------------------------------------- literals

void Tliteral::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    auto typeValue = [&](const QString& type, const QString& value) {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), type);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), value);
    };
    if (!f_numeric_lit.isEmpty()) {
        if (CanDoAnalysis(&Dst, &Ctx))
            f_Dst_Pos = CurrentOutputPosition(Dst);
        if (TreeState().AnalysisEnabled && !IsEstimating())
            TCRGenerator::Literal_Used_in_PLSQL(Dst, &Ctx, this, f_numeric_lit, true);
        App(Dst, f_numeric_lit);
        typeValue(QStringLiteral("number"), f_numeric_lit);
    }
    if (f_RW_NULL) {
        App(Dst, KW(QStringLiteral("NULL")));
        typeValue(QStringLiteral("NULL"), QStringLiteral("NULL"));
    }
    if (fused_char) {
        if (CanDoAnalysis(&Dst, &Ctx))
            f_Dst_Pos = CurrentOutputPosition(Dst);
        if (TreeState().AnalysisEnabled && !IsEstimating())
            TCRGenerator::Literal_Used_in_PLSQL(Dst, &Ctx, this, fused_char->f_char_lit, false);
        fused_char->Dump(Dst, Ctx);
        typeValue(QStringLiteral("string"), fused_char->f_char_lit);
    }
    if (f_RW_DATE) {
        App(Dst, KW(QStringLiteral("DATE")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("DATE"));
        App(Dst, u' ' + f_char_string2);
        typeValue(QStringLiteral("string"), f_char_string2);
    }
    Epilogue();
}

void Tused_char::Dump(rtl::StringList& Dst, TContextRec&)
{
    App(Dst, f_char_lit);
}

// ---------------------------------------------------------------- components

void Tprefix::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!f_lit0.isEmpty()) {
        App(Dst, AddOpenParenthesis(Dst));
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("parenthesized"), QStringLiteral("yes"));
    } else
        XMLInheritParentEl(Dst, &Ctx);
    D(fname, Dst, Ctx);
    if (f_RW_AS)
        App(Dst, u' ' + KW(QStringLiteral("AS")) + u' ');
    D(fcompound_name, Dst, Ctx);
    if (!f_lit1.isEmpty())
        App(Dst, AddCloseParenthesis(Dst));
    Epilogue();
}

void Tindexed_comp::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (IsProcedureCall())
        XMLInheritParentEl(Dst, &Ctx);
    else {
        setXMLElementTagNameOverride(f_model_single_cell_references || f_model_multi_column_for_loop
                                         ? QStringLiteral("model_expression")
                                         : QStringLiteral("pname"));
        XMLDumpEl(Dst, &Ctx, nullptr);
    }
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    bool isType = false, isBuiltinSubprogram = false;
    QString token = QStringLiteral("subprogram");
    if (fsimple_name) {
        if (!fsimple_name->f__IDENTIFIER.isEmpty()) {
            token = fsimple_name->f__IDENTIFIER;
            const auto k = TBuiltinIdentifiers::GetType(fsimple_name->f__IDENTIFIER);
            const TCaseDictionaries& cd = CaseDictionaries();
            QString& id = fsimple_name->f__IDENTIFIER;
            if (LookupCaseException(id, cd.BuiltInCaseTable))
                fsimple_name->f_preserve_case = true;
            MatchCaseExceptionPattern(id, cd.BuiltInCasePatterns);
            LookupCaseException(id, cd.KeywordCaseTable);
            MatchCaseExceptionPattern(id, cd.KeywordCasePatterns);
            isType = k == TBuiltinIdentifiers::itType;
            isBuiltinSubprogram = k == TBuiltinIdentifiers::itSubprogram;
            if (Upper(fsimple_name->f__IDENTIFIER) == QStringLiteral("RAISE_APPLICATION_ERROR"))
                if (TCodeObj* top = TreeState().ProcDeclStack.GetTopCodeObj())
                    ++top->FExcHandlerRaiseCount;
        }
        fsimple_name->Dump(Dst, Ctx);
    }
    if (IsMainDump(&Dst, &Ctx) && IsProcedureCall() && FParent->FParent->XMLElement())
        SetXMLElement(FParent->FParent->XMLElement());
    if (f_selected_comp) {
        f_selected_comp->Dump(Dst, Ctx);
        token = f_selected_comp->AsString();
        if (fvalue_s && f_selected_comp->fpostfix && f_selected_comp->fpostfix->fsimple_name)
            RegisterOrDeferCallReference(Dst, Ctx, f_selected_comp->fpostfix->fsimple_name, this, f_selected_comp,
                                         f_Dst_Pos);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), token);
    }
    D(f_dblink_name, Dst, Ctx);
    D(f_indexed_comp, Dst, Ctx);
    if (f_RW_SET)
        App(Dst, KW(QStringLiteral("SET")));
    if (!f_lit0.isEmpty())
        App(Dst, isType ? f_lit0.str() : AddOpeningBracketText(Dst, f_lit0));
    if (fvalue_s) {
        fvalue_s->Indent = LastLen(Dst);
        fvalue_s->Simple = isType;
        fvalue_s->Dump(Dst, Ctx);
        if (PositionalParamCount() >= 5 && !isBuiltinSubprogram && CanDoAnalysis(&Dst, &Ctx)) {
            static const QUuid kPositional(QStringLiteral("{2A7CEBC2-4742-4271-B67F-C28371982440}"));
            RegisterHardcodedRuleViolation(Dst, &Ctx, kPositional, f_Dst_Pos, token);
        }
    }
    if (f_model_single_cell_references)
        f_model_single_cell_references->Dump_box(Dst, Ctx);
    else if (f_model_multi_column_for_loop)
        f_model_multi_column_for_loop->Dump_box(Dst, Ctx);
    if (!f_lit1.isEmpty())
        App(Dst, isType ? f_lit1.str() : AddClosingBracketText(Dst, f_lit1));
    RegisterOrDeferCallReference(Dst, Ctx, fsimple_name, this, f_selected_comp, f_Dst_Pos);
    Epilogue();
}

int Tvalue_s::GetEstLen(TContextRec&)
{
    m1 = 0;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* v = node_cast<Tvalue>(n);
        if (v && v->fcomp_assoc && v->fcomp_assoc->fchoice)
            m1 = std::max(m1, static_cast<int32_t>(v->fcomp_assoc->fchoice->f__IDENTIFIER.length()));
    }
    return ItemCount() <= 4 ? 24 : 120;
}

void Tvalue_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (Simple) {
        Ctx.gSimpleList = true;
        for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
            if (n != FirstItem())
                App(Dst, QStringLiteral(","));
            n->Dump(Dst, Ctx);
        }
        Ctx.gSimpleList = false;
        Epilogue();
        return;
    }
    const int saveIdent = Ctx.gIdent, saveOrigin = Ctx.gOrigin;
    Ctx.gIdent = Indent;
    Ctx.gValueWidth = 0;
    const int e = GetEstLen(Ctx) + 4;
    const int style = static_cast<int>(CurrentOptions().PassedParmsStyle);
    const int comma = static_cast<int>(CurrentOptions().CommaStyle);
    const bool stacked = style != 0 && (style != 2 || Indent + e > Margin());
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* v = node_cast<Tvalue>(n);
        const bool first = n == FirstItem();
        TSTNode* next = NextItem(n);
        if (!first && stacked) {
            if (comma >= 0 && comma <= 2)
                Ctx.gOrigin = Ctx.gIdent - comma;
        } else
            Ctx.gOrigin = 0;
        bool fits = true;
        if (&Dst == Ctx.gDst && Dst.count() > 0 && v) {
            if (v->fcomp_assoc && v->fcomp_assoc->fchoice && v->fcomp_assoc->fexpression)
                fits = LastLen(Dst) + v->fcomp_assoc->fexpression->GetEstLen(Ctx)
                           + static_cast<int>((v->fcomp_assoc->fchoice->f__IDENTIFIER + QStringLiteral(" => ")).length())
                       <= Margin();
            else if (v->fexpression)
                fits = LastLen(Dst) + v->fexpression->GetEstLen(Ctx) <= Margin();
        }
        if (!first) {
            if (!stacked && !fits)
                NewLine(Dst, IndentSpaces(Indent));
            else if (stacked && (comma == 1 || comma == 2)) {
                NewLine(Dst, IndentSpaces(Ctx.gOrigin) + u',' + (comma == 2 ? QStringLiteral(" ") : QString()));
                Ctx.gOrigin = 0;
            }
        }
        const int lines = Dst.count();
        Ctx.gValueWidth = m1;
        n->Dump(Dst, Ctx);
        if (stacked) {
            if (comma != 1 && comma != 2 && next) {
                App(Dst, QStringLiteral(","));
                NewLine(Dst, QString());
            }
        } else if (next) {
            App(Dst, QStringLiteral(", "));
            const bool namedNewLine = v && v->fcomp_assoc && v->fcomp_assoc->FValueIsANewLine;
            if (namedNewLine || (!fits && Dst.count() > lines))
                NewLine(Dst, IndentSpaces(Indent));
        }
    }
    Ctx.gIdent = saveIdent;
    Ctx.gOrigin = saveOrigin;
    Epilogue();
}

void Tvalue::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (FEmpty) {
        Epilogue();
        return;
    }
    XMLInheritParentEl(Dst, &Ctx);
    const QString q = f_RW_IN ? KW(QStringLiteral("IN")) + u' ' : QString();
    if (fcomp_assoc) {
        App(Dst, (Ctx.gOrigin > 0 ? IndentSpaces(Ctx.gOrigin) : QString()) + q);
        fcomp_assoc->Dump(Dst, Ctx);
    } else {
        App(Dst, (Ctx.gOrigin > 0 && !Ctx.gSimpleList ? IndentSpaces(Ctx.gOrigin) : QString()) + q);
        const int saveOrigin = Ctx.gOrigin;
        if (Dst.count() > 0)
            Ctx.gOrigin = LastLen(Dst);
        if (fexpression && IsCallParameter())
            fexpression->setXMLElementTagNameOverride(QStringLiteral("parameter"));
        D(fexpression, Dst, Ctx);
        if (f_RW_CHAR)
            App(Dst, u' ' + KW(QStringLiteral("CHAR")));
        if (f_RW_BYTE)
            App(Dst, u' ' + KW(QStringLiteral("BYTE")));
        Ctx.gOrigin = saveOrigin;
        // A cursor handed to a subprogram counts as used there.
        if (fexpression && TreeState().AnalysisEnabled && &Dst == Ctx.gDst && IsCallParameter())
            if (auto* list = node_cast<Tstatements>(AncestorRefStatements())) {
                const QString v = TrimText(fexpression->AsString());
                if (list->IsIdentifierCursor(v, true) || list->IsParameterSysRefCursor(v))
                    list->RegisterCursorState(this, v, TCursorStatement::Call, Dst, fexpression->f_Dst_Pos, true,
                                              false);
            }
    }
    Epilogue();
}

void Tcomp_assoc::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("notation"), QStringLiteral("named"));
    D(fchoice, Dst, Ctx);
    if (f__RIGHT_SHAFT) {
        if (CurrentOptions().PassedParmsAlignment == 1) {
            const int w = std::max(4, static_cast<int>(CurrentOptions().PassedParmsAlignmentFixedOffset)
                                          - (Ctx.gValueWidth + 1));
            if (CurrentOptions().PassedParmsOperatorLeft)
                App(Dst, PadText(QStringLiteral("=>"), w, true));
            else
                App(Dst, PadText(QStringLiteral("=> "), w, false));
        } else
            App(Dst, QStringLiteral("=> "));
    }
    Ctx.gValueWidth = 0;
    if (fexpression) {
        const int saveIdent = Ctx.gIdent, saveOrigin = Ctx.gOrigin;
        const bool newLine = &Dst == Ctx.gDst && Dst.count() > 0
                             && LastLen(Dst) + fexpression->GetEstLen(Ctx) > Margin();
        FValueIsANewLine = newLine;
        if (newLine) {
            Ctx.gIdent += IndentStep();
            Ctx.gOrigin = 0;
            NewLine(Dst, IndentText(Ctx, 4, 0));
        }
        fexpression->Dump(Dst, Ctx);
        Ctx.gIdent = saveIdent;
        Ctx.gOrigin = saveOrigin;
    } else
        FValueIsANewLine = false;
    Epilogue();
}

void Tchoice::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), f__IDENTIFIER);
    if (!f__IDENTIFIER.isEmpty()) {
        const QString n = ApplyIdentifierCase(f__IDENTIFIER);
        const int align = static_cast<int>(CurrentOptions().PassedParmsAlignment);
        const int style = static_cast<int>(CurrentOptions().PassedParmsStyle);
        if (align == 1)
            App(Dst, PadText(n + u' ', Ctx.gValueWidth + 1, true));
        else if (align == 2 && (style == 1 || style == 2))
            App(Dst, PadText(n, Ctx.gValueWidth + 1, true));
        else
            App(Dst, n + u' ');
    }
    Epilogue();
}

QString Tselected_comp::AsString()
{
    QString r;
    const bool model1 = CurrentOptions().M_Halstead_Count_Model == 0;
    if (!model1)
        EstimationSection(essEnter);
    auto part = [](TSTNode* n) {
        QString t;
        if (!n)
            return t;
        rtl::StringList scratch;
        TContextRec c;
        n->Dump(scratch, c);
        for (int i = 0; i < scratch.count(); ++i)
            t += scratch[i].trimmed();
        return t;
    };
    r = part(fprefix) + f_lit0 + part(fpostfix);
    if (!model1)
        EstimationSection(essExit);
    return r;
}

void Tselected_comp::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (fprefix && fprefix->fname && fprefix->fname->fsimple_name
        && !fprefix->fname->fsimple_name->f__IDENTIFIER.isEmpty()) {
        Tsimple_name* s = fprefix->fname->fsimple_name;
        const TCaseDictionaries& cd = CaseDictionaries();
        if (LookupCaseException(s->f__IDENTIFIER, cd.BuiltInPackageCaseTable))
            s->f_preserve_case = true;
        MatchCaseExceptionPattern(s->f__IDENTIFIER, cd.BuiltInPackageCasePatterns);
    }
    D(fprefix, Dst, Ctx);
    App(Dst, f_lit0);
    D(fpostfix, Dst, Ctx);
    Epilogue();
}

void Tpostfix::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (foperator_symbol) {
        foperator_symbol->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), foperator_symbol->f_char_string);
    }
    if (fsimple_name) {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), fsimple_name->f__IDENTIFIER);
        static const QStringList kCollectionWords{"COUNT", "EXISTS", "EXTEND", "FIRST", "LAST",
                                                  "LIMIT", "NEXT",  "PRIOR",  "TRIM"};
        const QString up = Upper(fsimple_name->f__IDENTIFIER);
        if (kCollectionWords.contains(up))
            App(Dst, KW(up));
        else
            fsimple_name->Dump(Dst, Ctx);
    }
    if (fused_char) {
        fused_char->Dump(Dst, Ctx);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), fused_char->f_char_lit);
    }
    if (f_RW_ALL) {
        App(Dst, KW(QStringLiteral("ALL")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("ALL"));
    }
    if (f_RW_DELETE) {
        App(Dst, KW(QStringLiteral("DELETE")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("value"), QStringLiteral("DELETE"));
    }
    Epilogue();
}

} // namespace tw
