// Method headings of object types (MEMBER/STATIC, MAP/ORDER, constructors),
// their RETURN clauses and the LANGUAGE C and JAVA call specs.
#include "plsql/dump/DumpObjectTypesSupport.h"
#include "plsql/dump/NamingCheck.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/XmlForm.h"
#include <QUuid>
#include <libxml/tree.h>

namespace tw {

using namespace objdump;

namespace {

const QUuid kNamingRule(QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}"));

// The one blank before a node that is present and not empty; the last line is
// trimmed on the right first.
void SpaceIfPresent(rtl::StringList& Dst, TSTNode* ANode)
{
    if (ANode && !ANode->FEmpty)
        App(Dst, TrimLastLineForSpace(Dst));
}

// The subprogram naming check of a method name (main dump, switch on).
void CheckMethodName(TSTNode* ASpec, Tcompound_name* AName, TTokenPosition APos, const QString& AScope,
                     rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!AName || !CurrentOptions().NT_SubprogName_Flag || !TSTNode::IsMainDump(&Dst, &Ctx))
        return;
    QString source, pattern;
    if (AName->CheckOnPattern(NamingPatternsOf(ntSubprogramName), QString(), AScope, source, pattern))
        return;
    AName->XMLElSetAttr(Dst, &Ctx, QStringLiteral("name_tpl_violation"), QStringLiteral("yes"));
    ASpec->RegisterHardcodedRuleViolation(Dst, &Ctx, kNamingRule, APos,
                                          FormatNamingViolationText(QStringLiteral("Subprogram Name"), source, pattern));
}

// An empty formal part writes nothing, so it is not asked to.
void DumpFormalPart(Tformal_part_opt* AFormal, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (AFormal && !AFormal->FEmpty)
        AFormal->Dump(Dst, Ctx);
}

// The name of a designator: its dotted name, or the operator text.
void DumpDesignatorName(TSTNode* AOwner, Tdesignator* ADesignator, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!ADesignator)
        return;
    if (ADesignator->fcompound_name)
        DumpUnder(ADesignator->fcompound_name, Dst, Ctx, AOwner->XMLElement());
    else
        App(Dst, ADesignator->f_char_string);
}

QString DesignatorName(Tdesignator* ADesignator)
{
    if (!ADesignator)
        return {};
    return ADesignator->fcompound_name ? ADesignator->fcompound_name->AsString() : ADesignator->f_char_string;
}

QString DesignatorLastWord(Tdesignator* ADesignator)
{
    if (!ADesignator)
        return {};
    return ADesignator->fcompound_name ? ADesignator->fcompound_name->GetLastWord() : ADesignator->f_char_string;
}

} // namespace

// --- Tot_subprogram_spec

void Tot_subprogram_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_MEMBER) {
        App(Dst, KW("MEMBER") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("method_type"), QStringLiteral("member"));
    } else if (f_RW_STATIC) {
        App(Dst, KW("STATIC") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("method_type"), QStringLiteral("static"));
    }
    D(fot_proc_spec, Dst, Ctx);
    SpaceIfPresent(Dst, fot_call_spec);
    if (f_RW_AS)
        App(Dst, u' ' + KW("AS") + u' ');
    else if (f_RW_IS)
        App(Dst, u' ' + KW("IS") + u' ');
    D(fot_call_spec, Dst, Ctx);
    D(fot_func_spec, Dst, Ctx);
    if (fot_return_clause && !fot_return_clause->FEmpty)
        App(Dst, QStringLiteral(" "));
    D(fot_return_clause, Dst, Ctx);
    Epilogue();
}

// --- Tot_proc_spec

void Tot_proc_spec::GetStrInfo1(QString& AKind, QString& AName)
{
    AKind = QStringLiteral("PROCEDURE");
    AName = NameText(fcompound_name);
}

QString Tot_proc_spec::GetSimpleName()
{
    return fcompound_name ? fcompound_name->GetLastWord() : QString();
}

void Tot_proc_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_PROCEDURE) {
        App(Dst, KW("PROCEDURE") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("procedure"));
    }
    if (fcompound_name) {
        const TTokenPosition namePos = CurrentOutputPosition(Dst);
        fcompound_name->Dump(Dst, Ctx);
        Attr(this, Dst, Ctx, QStringLiteral("identifier"), fcompound_name->AsString());
        CheckMethodName(this, fcompound_name, namePos, QStringLiteral("OBJECT TYPE PROCEDURE"), Dst, Ctx);
    }
    DumpFormalPart(fformal_part_opt, Dst, Ctx);
    D(fproc_spec_tail1, Dst, Ctx);
    if (IsMainDump(&Dst, &Ctx))
        RegisterNoParamsRuleViolation(this, fformal_part_opt, false, Dst, f_Dst_Pos);
    Epilogue();
}

void Tot_proc_spec::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_PROCEDURE)
        App(Dst, KW("PROCEDURE") + u' ');
    D(fcompound_name, Dst, Ctx);
    DumpFormalPart(fformal_part_opt, Dst, Ctx);
    D(fproc_spec_tail1, Dst, Ctx);
}

// --- Tot_func_spec

void Tot_func_spec::GetStrInfo1(QString& AKind, QString& AName)
{
    AKind = QStringLiteral("FUNCTION");
    AName = DesignatorName(fdesignator);
}

QString Tot_func_spec::GetSimpleName()
{
    return DesignatorLastWord(fdesignator);
}

void Tot_func_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (IsMainDump(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_FUNCTION) {
        App(Dst, KW("FUNCTION") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("function"));
    }
    if (fdesignator) {
        const TTokenPosition namePos = CurrentOutputPosition(Dst);
        DumpDesignatorName(this, fdesignator, Dst, Ctx);
        CheckMethodName(this, fdesignator->fcompound_name, namePos, QStringLiteral("OBJECT TYPE FUNCTION"), Dst, Ctx);
    }
    if (fformal_part_opt && fformal_part_opt->FEmpty)
        AppendSpaceToLastLine(Dst);
    DumpFormalPart(fformal_part_opt, Dst, Ctx);
    if (IsMainDump(&Dst, &Ctx))
        RegisterNoParamsRuleViolation(this, fformal_part_opt, true, Dst, f_Dst_Pos);
    Epilogue();
}

void Tot_func_spec::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_FUNCTION)
        App(Dst, KW("FUNCTION") + u' ');
    if (fdesignator)
        DumpDesignatorName(this, fdesignator, Dst, Ctx);
    if (fformal_part_opt && fformal_part_opt->FEmpty)
        AppendSpaceToLastLine(Dst);
    DumpFormalPart(fformal_part_opt, Dst, Ctx);
}

// --- RETURN clauses

void Tot_return_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_RETURN)
        App(Dst, KW("RETURN") + u' ');
    D(fcomponent_subtype_def, Dst, Ctx);
    if (f_RW_AS)
        App(Dst, u' ' + KW("AS") + u' ');
    else if (f_RW_IS)
        App(Dst, u' ' + KW("IS") + u' ');
    D(fot_call_spec, Dst, Ctx);
    D(fself_as_result, Dst, Ctx);
    if (fsqlj_object_type_sig_tail) {
        LineAt(Dst, Ctx, 2 * Step());
        fsqlj_object_type_sig_tail->Dump(Dst, Ctx);
    }
    D(ffunc_spec_aux_s1, Dst, Ctx);
    D(ffunc_aggr_tail, Dst, Ctx);
    Epilogue();
}

void Tsqlj_object_type_sig_tail::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fexternal_name_clause, Dst, Ctx);
    D(fexternal_variable_name_clause, Dst, Ctx);
    Epilogue();
}

void Texternal_variable_name_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_EXTERNAL)
        App(Dst, KW("EXTERNAL") + u' ');
    if (f_RW_VARIABLE)
        App(Dst, KW("VARIABLE") + u' ');
    if (f_RW_NAME)
        App(Dst, KW("NAME") + u' ');
    App(Dst, f_char_string2);
    Attr(this, Dst, Ctx, QStringLiteral("identifier"), f_char_string2);
    Epilogue();
}

void Tself_as_result::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_SELF)
        App(Dst, KW("SELF") + u' ');
    if (f_RW_AS)
        App(Dst, KW("AS") + u' ');
    if (f_RW_RESULT)
        App(Dst, KW("RESULT"));
    if (_xmlNode* own = XMLElement(); own && own->parent && IsMainDump(&Dst, &Ctx))
        XMLSetAttribute(own->parent, QStringLiteral("self_as_result"), QStringLiteral("yes"));
    Epilogue();
}

// --- MAP / ORDER and constructors

void Tot_map_order_func_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_MAP) {
        App(Dst, KW("MAP") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("method_type"), QStringLiteral("map_member"));
    } else if (f_RW_ORDER) {
        App(Dst, KW("ORDER") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("method_type"), QStringLiteral("order_member"));
    }
    if (f_RW_MEMBER)
        App(Dst, KW("MEMBER") + u' ');
    D(fot_func_spec, Dst, Ctx);
    if (fot_return_clause && !fot_return_clause->FEmpty)
        App(Dst, QStringLiteral(" "));
    D(fot_return_clause, Dst, Ctx);
    Epilogue();
}

void Tot_constructor_spec::GetStrInfo1(QString& AKind, QString& AName)
{
    AKind = QStringLiteral("FUNCTION");
    AName.clear();
    if (fot_constructor_spec_aux) {
        QString kind;
        fot_constructor_spec_aux->GetStrInfo1(kind, AName);
    }
}

QString Tot_constructor_spec::GetSimpleName()
{
    return fot_constructor_spec_aux ? fot_constructor_spec_aux->GetSimpleName() : QString();
}

void Tot_constructor_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(fot_constructor_spec_aux, Dst, Ctx);
    SpaceIfPresent(Dst, fot_call_spec);
    if (f_RW_AS)
        App(Dst, KW("AS") + u' ');
    else if (f_RW_IS)
        App(Dst, KW("IS") + u' ');
    D(fot_call_spec, Dst, Ctx);
    Epilogue();
}

void Tot_constructor_spec_aux::GetStrInfo1(QString& AKind, QString& AName)
{
    AKind = QStringLiteral("FUNCTION");
    AName = DesignatorName(fdesignator);
}

QString Tot_constructor_spec_aux::GetSimpleName()
{
    return DesignatorLastWord(fdesignator);
}

void Tot_constructor_spec_aux::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_CONSTRUCTOR)
        App(Dst, KW("CONSTRUCTOR") + u' ');
    if (f_RW_FUNCTION) {
        App(Dst, KW("FUNCTION") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("function"));
    }
    DumpDesignatorName(this, fdesignator, Dst, Ctx);
    D(fconstructor_param_list, Dst, Ctx);
    if (f_RW_RETURN)
        App(Dst, u' ' + KW("RETURN") + u' ');
    if (fself_as_result) {
        _xmlNode* ret = XMLElAddChild(Dst, &Ctx, QStringLiteral("return"));
        DumpUnder(fself_as_result, Dst, Ctx, ret);
    }
    Epilogue();
}

void Tconstructor_param_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (!f_lit0.isEmpty())
        App(Dst, AddOpenParenthesis(Dst));
    if (f_RW_SELF)
        App(Dst, KW("SELF") + u' ');
    if (f_RW_IN)
        App(Dst, KW("IN") + u' ');
    if (f_RW_OUT)
        App(Dst, KW("OUT") + u' ');
    if (fcomponent_subtype_def) {
        _xmlNode* p = XMLElAddChild(Dst, &Ctx, QStringLiteral("parameter"));
        DumpUnder(fcomponent_subtype_def, Dst, Ctx, p);
    }
    if (!f_lit2.isEmpty())
        App(Dst, f_lit2 + u' ');
    if (fparam_s) {
        fparam_s->XMLInheritParentEl(Dst, &Ctx);
        fparam_s->Dump(Dst, Ctx);
    }
    if (!f_lit1.isEmpty())
        App(Dst, AddCloseParenthesis(Dst));
    Epilogue();
}

// --- call specs

void Tot_call_spec::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_LANGUAGE)
        App(Dst, KW("LANGUAGE") + u' ');
    if (fC_declaration) {
        fC_declaration->Dump(Dst, Ctx);
        Attr(this, Dst, Ctx, QStringLiteral("language"), QStringLiteral("c"));
    }
    if (fjava_declaration) {
        fjava_declaration->Dump(Dst, Ctx);
        Attr(this, Dst, Ctx, QStringLiteral("language"), QStringLiteral("java"));
    }
    Epilogue();
}

void Tjava_declaration::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_JAVA)
        App(Dst, KW("JAVA") + u' ');
    if (f_RW_NAME)
        App(Dst, KW("NAME") + u' ');
    App(Dst, f_char_string2);
    Attr(this, Dst, Ctx, QStringLiteral("name"), f_char_string2);
    Epilogue();
}

void TC_declaration::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_C)
        App(Dst, KW("C") + u' ');
    if (f_RW_NAME)
        App(Dst, KW("NAME") + u' ');
    if (!f__IDENTIFIER.isEmpty()) {
        App(Dst, f__IDENTIFIER);
        Attr(this, Dst, Ctx, QStringLiteral("name"), f__IDENTIFIER);
    }
    if (f_RW_LIBRARY)
        App(Dst, u' ' + KW("LIBRARY") + u' ');
    if (fcompound_name2) {
        _xmlNode* lib = XMLElAddChild(Dst, &Ctx, QStringLiteral("library"));
        DumpUnder(fcompound_name2, Dst, Ctx, lib);
    }
    if (f_RW_AGENT)
        App(Dst, u' ' + KW("AGENT") + u' ');
    if (f_RW_IN)
        App(Dst, KW("IN"));
    if (!f_lit0.isEmpty())
        App(Dst, AddOpenParenthesis(Dst));
    if (fvalue_s) {
        _xmlNode* agent = XMLElAddChild(Dst, &Ctx, QStringLiteral("agent_in"));
        DumpUnder(fvalue_s, Dst, Ctx, agent);
    }
    if (!f_lit1.isEmpty())
        App(Dst, AddCloseParenthesis(Dst));
    D(fparams_opt, Dst, Ctx);
    Epilogue();
}

} // namespace tw
