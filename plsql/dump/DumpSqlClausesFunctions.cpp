// SQL functions with their own argument syntax (TRIM, TREAT, CHR/TRANSLATE/
// EXTRACT, ALL/ANY/SOME, WITHIN GROUP), the IS OF TYPE condition and the word
// after a datatype name (LONG RAW).
#include "plsql/dump/DumpSqlClausesSupport.h"

namespace tw {

using namespace dumpc;

namespace {

// "parameters" and the one "parameter" inside it, in the call's element.
_xmlNode* AddParameter(TSTNode* N, rtl::StringList& Dst, TContextRec& Ctx)
{
    _xmlNode* params = N->XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
    return params ? N->XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter"), QString(), params) : nullptr;
}

void RegisterBuiltin(TSTNode* N, const QString& AName, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (TSTNode::CanDoAnalysis(&Dst, &Ctx))
        N->CheckAndRegisterBuiltinReference(AName, N->f_Dst_Pos);
}

} // namespace

void Ttrim_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_TRIM) {
        RegisterBuiltin(this, QStringLiteral("TRIM"), Dst, Ctx);
        Append(Dst, KW(QStringLiteral("TRIM")));
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("TRIM"));
    const std::pair<int32_t, const char*> kinds[] = {
        {f_RW_BOTH, "BOTH"}, {f_RW_LEADING, "LEADING"}, {f_RW_TRAILING, "TRAILING"}};
    for (const auto& k : kinds)
        if (k.first) {
            const QString w = QString::fromLatin1(k.second);
            Append(Dst, KW(w) + u' ');
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), w.toLower());
        }
    _xmlNode* param = AddParameter(this, Dst, Ctx);
    if (fexpr1) {
        DumpInto(fexpr1, param, Dst, Ctx);
        fexpr1->XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"),
                             fexpr2 ? QStringLiteral("trim_chars") : QStringLiteral("trim_source"));
    }
    if (f_RW_FROM)
        Append(Dst, u' ' + KW(QStringLiteral("FROM")) + u' ');
    if (fexpr2) {
        DumpInto(fexpr2, param, Dst, Ctx);
        fexpr2->XMLElSetAttr(Dst, &Ctx, QStringLiteral("type"), QStringLiteral("trim_source"));
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Ttreat_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_TREAT) {
        RegisterBuiltin(this, QStringLiteral("TREAT"), Dst, Ctx);
        Append(Dst, KW(QStringLiteral("TREAT")));
    }
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), QStringLiteral("TREAT"));
    _xmlNode* param = AddParameter(this, Dst, Ctx);
    AddOpenParenthesesOpt(f_lit0, Dst);
    DumpInto(fexpr, param, Dst, Ctx);
    if (f_RW_AS)
        Append(Dst, u' ' + KW(QStringLiteral("AS")) + u' ');
    if (f_RW_REF) {
        Append(Dst, KW(QStringLiteral("REF")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("ref"), QStringLiteral("yes"));
    }
    DumpInto(fcompound_name, param, Dst, Ctx);
    AddCloseParenthesesOpt(f_lit1, Dst);
    if (!f_lit2.isEmpty())
        Append(Dst, f_lit2);
    if (fsimple_name)
        fsimple_name->Dump(Dst, Ctx);
    Epilogue();
}

void TCHR_etc_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString name = f_RW_CHR         ? QStringLiteral("CHR")
                         : f_RW_TRANSLATE ? QStringLiteral("TRANSLATE")
                         : f_RW_EXTRACT   ? QStringLiteral("EXTRACT")
                                          : QString();
    if (!name.isEmpty()) {
        if (f_RW_EXTRACT && !f_RW_CHR && !f_RW_TRANSLATE && Dst.count() > 0 && LastLen(Dst) > 30) {
            NewLine(Dst, Sp(Ctx.gOrigin));
            XMLElRememberPosition(Dst, &Ctx, false);
        }
        RegisterBuiltin(this, name, Dst, Ctx);
        Append(Dst, KW(name));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), name);
    }
    _xmlNode* target = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
    if (target && (fexpr || fexpression))
        target = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter"), QString(), target);
    AddOpenParenthesesOpt(f_lit0, Dst);
    DumpInto(finterval_term, target, Dst, Ctx);
    DumpInto(fextract_aux_term, target, Dst, Ctx);
    if (f_RW_FROM)
        Append(Dst, u' ' + KW(QStringLiteral("FROM")) + u' ');
    DumpInto(fexpr, target, Dst, Ctx);
    if (fexpr_s) {
        fexpr_s->FChildXMLElementTagName = QStringLiteral("param");
        fexpr_s->XMLElSetDirectly(Dst, &Ctx, target);
        TContextRec c = Ctx;
        fexpr_s->Dump3_box(Dst, c);
    }
    DumpInto(fexpression, target, Dst, Ctx);
    if (f_RW_USING)
        Append(Dst, u' ' + KW(QStringLiteral("USING")) + u' ');
    if (f_RW_CHAR_CS) {
        Append(Dst, KW(QStringLiteral("CHAR_CS")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("using"), QStringLiteral("CHAR_CS"));
    }
    if (f_RW_NCHAR_CS) {
        Append(Dst, KW(QStringLiteral("NCHAR_CS")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("using"), QStringLiteral("NCHAR_CS"));
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tall_any_some_cond::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString word = KeywordWord(f_type);
    Append(Dst, KW(word));
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), word);
    _xmlNode* params = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameters"));
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fexpr_s) {
        fexpr_s->FChildXMLElementTagName = QStringLiteral("param");
        fexpr_s->XMLElSetDirectly(Dst, &Ctx, params);
        TContextRec c = Ctx;
        fexpr_s->Dump3_box(Dst, c);
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    Epilogue();
}

void Tgroup_1_func::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (fcompound_name) {
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), fcompound_name->AsString());
        fcompound_name->Dump(Dst, Ctx);
    }
    AddOpenParenthesesOpt(f_lit0, Dst);
    if (fexpr_s) {
        fexpr_s->setXMLElementTagNameOverride(QStringLiteral("parameters"));
        fexpr_s->FChildXMLElementTagName = QStringLiteral("parameter");
        fexpr_s->Dump_box(Dst, Ctx);
    }
    AddCloseParenthesesOpt(f_lit1, Dst);
    if (f_RW_WITHIN)
        NewLine(Dst, Sp(Ctx.gOrigin) + Sp(3) + KW(QStringLiteral("WITHIN")) + u' ');
    if (f_RW_GROUP)
        Append(Dst, KW(QStringLiteral("GROUP")) + u' ');
    if (forder_by_clause) {
        Append(Dst, QStringLiteral("("));
        if (_xmlNode* within = XMLElAddChild(Dst, &Ctx, QStringLiteral("within_group")))
            forder_by_clause->XMLDumpEl(Dst, &Ctx, within);
        DumpOrderBySameLine(forder_by_clause, false, Dst, Ctx);
        Append(Dst, QStringLiteral(")"));
    }
    Epilogue();
}

void Tis_type_of_cond::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fexpr) {
        fexpr->Dump(Dst, Ctx);
        fexpr->XMLElSetAttr(Dst, &Ctx, QStringLiteral("cond_side"), QStringLiteral("left"));
    }
    QString op;
    if (f_RW_IS) {
        Append(Dst, u' ' + KW(QStringLiteral("IS")));
        op += QStringLiteral("IS ");
    }
    if (f_RW_NOT) {
        Append(Dst, u' ' + KW(QStringLiteral("NOT")));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("not"), QStringLiteral("yes"));
        op += QStringLiteral("NOT ");
    }
    if (f_RW_OF) {
        Append(Dst, u' ' + KW(QStringLiteral("OF")));
        op += QStringLiteral("OF ");
    }
    if (f_RW_TYPE) {
        Append(Dst, u' ' + KW(QStringLiteral("TYPE")));
        op += QStringLiteral("TYPE");
    }
    AppendSpaceToLastLine(Dst);
    HalsteadSQL(this, Dst, Ctx, hetSQLOperator, op);
    if (!f_lit0.isEmpty())
        Append(Dst, QStringLiteral("("));
    if (ftype_list) {
        ftype_list->Origin = LastLen(Dst);
        ftype_list->Dump(Dst, Ctx);
        ftype_list->XMLElSetAttr(Dst, &Ctx, QStringLiteral("cond_side"), QStringLiteral("right"));
    }
    if (!f_lit1.isEmpty())
        Append(Dst, QStringLiteral(")"));
    Epilogue();
}

void Ttype_list_item::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ONLY) {
        Append(Dst, KW(QStringLiteral("ONLY")) + u' ');
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("only"), QStringLiteral("yes"));
    }
    if (fcompound_name)
        fcompound_name->Dump(Dst, Ctx);
    Epilogue();
}

void Ttype_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    // An owner that sets no column gets its types aligned under the first one.
    DumpItemsOneALine(this, Origin > 0 ? Origin : LastLen(Dst), false, Dst, Ctx);
    Epilogue();
}

void Taux_type_name::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (!f__IDENTIFIER.isEmpty())
        Append(Dst, u' ' + ApplyIdentifierCase(f__IDENTIFIER) + u' ');
    if (f_RW_ROW)
        Append(Dst, u' ' + KW(QStringLiteral("RAW")) + u' ');
    Epilogue();
}

} // namespace tw
