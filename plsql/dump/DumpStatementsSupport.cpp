// The walk services as the statement dumps reach them.
#include "common/TextFields.h"
#include "plsql/dump/StatementsSupport.h"
#include "plsql/format/NodeFormatting.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include <QUuid>
#include "plsql/walk/Registrations.h"

namespace tw::stmtdump {

void XmlAttr(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AName, const QString& AValue)
{
    if (ANode)
        ANode->XMLElSetAttr(Dst, &Ctx, AName, AValue);
}

void XmlInherit(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    ANode->XMLInheritParentEl(Dst, &Ctx);
}

void XmlRememberPosition(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, bool AForce)
{
    if (ANode)
        ANode->XMLElRememberPosition(Dst, &Ctx, AForce);
}

void XmlRememberFirstChildPosition(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx)
{
    ANode->XMLElRememberFirstChildPosition(Dst, &Ctx);
}

void Finding(TSTNode* ANode, rtl::StringList& Dst, TContextRec* Ctx, const char* AGuid, TTokenPosition APos,
             const QString& AText)
{
    if (ANode)
        ANode->RegisterHardcodedRuleViolation(Dst, Ctx, QUuid(QString::fromLatin1(AGuid)), APos, AText);
}

bool RuleEnabled(TSTNode* ANode, const char* AGuid)
{
    TCustomCodeReviewEngine* engine = ANode ? ANode->CodeReviewEngine() : nullptr;
    TWalkRule rule;
    return TreeState().AnalysisEnabled && engine && engine->GetRuleByGUID(QUuid(QString::fromLatin1(AGuid)), rule)
        && rule.Enabled;
}

void Stat(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int ACluster, int AID, TTokenPosition APos,
          const QString& AObjectName, const QString& AText)
{
    ANode->AddAnalysisStat(Dst, &Ctx, ACluster, AID, APos, AObjectName, AText, 0);
}

void AddStatementCount(TSTNode* ANode, int ACount)
{
    if (TWalkStatistics* stats = ANode->WalkStatistics())
        stats->AddToTotal(wcModule, 1, ACount);
}

void RegisterAssignedVariable(TSTNode* ANode, const QString& AName)
{
    Tparam_s* params = ANode->GetParametersObject();
    if (!params || !params->GetParameterByName(AName))
        ANode->InstrCodeRegisterVariable(AName);
}

bool LabelDeclaredBefore(TSTNode* ANode, const QString& AName)
{
    return ANode->IsLabelDeclared(AName);
}

void ReportLocals(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, TNameStack* ATable)
{
    ANode->ReportUnreferencedLocals(Dst, &Ctx, ATable);
}

void CountReturn(TCodeObj* AObj, bool AOutsideHandlers)
{
    if (AOutsideHandlers)
        ++AObj->F_AuxCount1;
    ++AObj->FReturnPointsCount;
}

void FunctionReturnChecks(Tblock_body* ABody, rtl::StringList& ADst, TContextRec& ACtx, TCodeObj* ABSE)
{
    if (!ABSE || ABSE->F_obj_type != QStringLiteral("FUNCTION"))
        return;
    Tstatements* list = ABody->fhandled_stmt_s ? ABody->fhandled_stmt_s->fstatements : nullptr;
    const bool last = list && list->LastStatementIsReturn();
    XmlAttr(ABody, ADst, ACtx, QStringLiteral("return_stmts_bodywide"), ABSE->F_AuxCount1);
    XmlAttr(ABody, ADst, ACtx, QStringLiteral("return_stmts_unitwide"), ABSE->FReturnPointsCount);
    XmlAttr(ABody, ADst, ACtx, QStringLiteral("return_is_last"), last ? QStringLiteral("yes") : QStringLiteral("no"));
    if (ABSE->F_AuxCount1 == 0)
        XmlAttr(ABody, ADst, ACtx, QStringLiteral("no_return_stmts"), QStringLiteral("yes"));
    const TTokenPosition pos{ABSE->F_pos, ABSE->F_line_no};
    if (ABSE->F_AuxCount1 == 0)
        Finding(ABody, ADst, &ACtx, "{D996E164-6CC5-4356-AA64-B2D04895D9B1}", pos, ABSE->F_descr);
    if (ABSE->F_AuxCount1 > 1)
        Finding(ABody, ADst, &ACtx, "{FB77F196-2BA2-48D4-A6A5-C52E4002D0A5}", pos, ABSE->F_descr);
    if (ABody->fhandled_stmt_s && !last)
        Finding(ABody, ADst, &ACtx, "{023700F9-9AE0-496D-9881-0E2DD8F2350F}", pos, ABSE->F_descr);
}

TFlowchartCollection* Flowchart(TSTNode* ANode, rtl::StringList& Dst, TContextRec* Ctx)
{
    if (!TSTNode::IsMainDump(&Dst, Ctx))
        return nullptr;
    Tcompilation* root = ANode ? ANode->RootStruct() : nullptr;
    return root && root->FFlowchartDotGenerator ? root->FFlowchartDotGenerator->CurrentFlowchart() : nullptr;
}

QString ExpressionText(TSTNode* ANode)
{
    if (!ANode)
        return {};
    if (auto* e = node_cast<Texpression>(ANode))
        return TrimText(e->AsString());
    if (auto* r = node_cast<Trange>(ANode))
        return TrimText(r->AsString());
    if (auto* n = node_cast<Tname>(ANode))
        return TrimText(n->AsString2());
    if (auto* c = node_cast<Tcond>(ANode)) {
        TContextRec ctx;
        return TrimText(c->AsString(ctx));
    }
    return TrimText(ANode->GetSerializedString());
}

QString CodeLineMark(TTokenPosition APos, const QString& AText)
{
    return FormatCodeLineMark(0, 0, APos, AText);
}

namespace {

QString SafeText(TSTNode* ANode)
{
    if (!ANode)
        return {};
    try {
        return TrimText(ANode->GetSerializedString());
    } catch (const std::exception&) {
        return {};  // a class without its dump yet: no datatype text
    }
}

} // namespace

// Read-only look-up over the items of one declarative part.
bool DeclPartDefines(Tdecl_part* ADecl, char AKind, const QString& AName)
{
    if (!ADecl || !ADecl->fdecl_item_or_body_s1)
        return false;
    // Asked for every name a statement uses, against every item: compared
    // without upper-case copies.
    const QString name = TrimText(AName);
    for (TSTNode* n = ADecl->fdecl_item_or_body_s1->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* item = node_cast<Tdecl_item_or_body>(n);
        if (AKind == 'P' && item && item->fdecl_item && item->fdecl_item->fpragma
            && SameUpperCodeUnits(item->fdecl_item->fpragma->f__IDENTIFIER, name))
            return true;
        Tdecl* decl = item && item->fdecl_item ? item->fdecl_item->fdecl : nullptr;
        if (!decl)
            continue;
        if (AKind == 'D' && decl->ftype_decl && SameUpperCodeUnits(decl->ftype_decl->f__IDENTIFIER, name)
            && decl->ftype_decl->ftype_completion && decl->ftype_decl->ftype_completion->ftype_def
            && decl->ftype_decl->ftype_completion->ftype_def->fref_cursor_def)
            return true;
        if (AKind == 'C' && decl->fcursor_decl && decl->fcursor_decl->fcursor_spec
            && decl->fcursor_decl->fcursor_spec->fsimple_name
            && SameUpperCodeUnits(decl->fcursor_decl->fcursor_spec->fsimple_name->f__IDENTIFIER, name))
            return true;
        Tobject_decl* obj = decl->fobject_decl;
        if (!obj || !SameUpperCodeUnits(obj->f__IDENTIFIER, name))
            continue;
        if (AKind == 'O')
            return true;
        if (AKind == 'S' && obj->fobject_subtype_def) {
            // SYS_REFCURSOR, or a REF CURSOR type of this same part.
            const QString type = SafeText(obj->fobject_subtype_def->fcomponent_subtype_def);
            if (UpperCaseInvariant(type) == QStringLiteral("SYS_REFCURSOR") || DeclPartDefines(ADecl, 'D', type))
                return true;
        }
    }
    return false;
}

} // namespace tw::stmtdump

namespace tw {
namespace stmtdump {

namespace {
QString InstrLineStart(const TContextRec& Ctx)
{
    return IndentSpaces(Ctx.gIdent) + QStringLiteral("--%@dG&4Jw#^");
}
QString QuotedInLiteral(const QString& AText)
{
    return QString(AText).replace(u'\'', QStringLiteral("''"));
}
} // namespace

void AddInstrIfdefDebugLine(rtl::StringList& Dst, const TContextRec& Ctx)
{
    const QString line = InstrLineStart(Ctx) + QStringLiteral("{$IFDEF DEBUG}");
    // The indentation a statement has just started takes the opening line.
    if (Dst.count() > 0 && !Dst[Dst.count() - 1].isEmpty() && TrimText(Dst[Dst.count() - 1]).isEmpty())
        Dst.setStrings(Dst.count() - 1, line);
    else
        AppendToLastLine(Dst, line, true);
}

void AddInstrEndifLine(rtl::StringList& Dst, const TContextRec& Ctx)
{
    AppendToLastLine(Dst, InstrLineStart(Ctx) + QStringLiteral("{$ENDIF}"), true);
    AppendToLastLine(Dst, IndentSpaces(Ctx.gIdent), true);
}

void AddInstrTraceCall(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap)
{
    if (AWrap)
        AddInstrIfdefDebugLine(Dst, Ctx);
    QString call = InstrLineStart(Ctx) + QStringLiteral("ET_DEBUG.") + AProc + QStringLiteral("( '")
        + QuotedInLiteral(AText) + u'\'';
    if (!AValue.isEmpty()) {
        if (UpperCaseInvariant(AProc) == QLatin1String("PRINT"))
            call += QStringLiteral("||TO_CHAR(") + AValue + u')';
        else
            call += QStringLiteral(", ") + AValue;
    }
    if (!AExtra.isEmpty())
        call += QStringLiteral(", '") + QuotedInLiteral(AExtra) + u'\'';
    AppendToLastLine(Dst, call + QStringLiteral(" );"), true);
    if (AWrap)
        AddInstrEndifLine(Dst, Ctx);
}

void AddInstrShowValueLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AName,
                           const QString& AValue, const QString& ALabel)
{
    AppendToLastLine(Dst,
                     InstrLineStart(Ctx) + QStringLiteral("ET_DEBUG.show_value( '") + QuotedInLiteral(ALabel)
                         + QStringLiteral(": ") + QuotedInLiteral(AName) + QStringLiteral(" = ', ") + AValue
                         + QStringLiteral(" );"),
                     true);
}

} // namespace stmtdump

void AddInstrAssignmentTrace(Tassignment_statement* AStatement, rtl::StringList& Dst, TContextRec& Ctx,
                             bool ABefore)
{
    if (!AStatement || !TreeState().InstrumentedCodeMode || !AStatement->fname || !AStatement->fexpression)
        return;
    const QString name = TrimText(AStatement->fname->AsString(Ctx));
    stmtdump::AddInstrIfdefDebugLine(Dst, Ctx);
    stmtdump::AddInstrShowValueLine(Dst, Ctx, name, name,
                                    ABefore ? QStringLiteral("BEFORE assignment") : QStringLiteral("AFTER assignment"));
    stmtdump::AddInstrEndifLine(Dst, Ctx);
}

} // namespace tw

namespace tw::stmtdump {

bool IsOneOfItsLabels(TSTNode* AConstruct, const QString& AText)
{
    Topt_label* label = nullptr;
    if (auto* compound = AConstruct ? node_cast<Tcompound_statement>(AConstruct->FParent) : nullptr) {
        if (auto* stmt = node_cast<Tstatement>(compound->FParent))
            label = stmt->fopt_label;
    } else if (auto* unit = AConstruct ? node_cast<Tunit>(AConstruct->FParent) : nullptr) {
        label = unit->fopt_label;
    }
    const QString wanted = UpperCaseInvariant(AText);
    for (; label && !label->FEmpty; label = label->f_opt_label)
        if (label->fsimple_name && UpperCaseInvariant(label->fsimple_name->f__IDENTIFIER) == wanted)
            return true;
    return false;
}

} // namespace tw::stmtdump
