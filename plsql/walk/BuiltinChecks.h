#pragma once
// Built-in review checks computed during the main dump: the rule GUIDs, the
// checks shared by several node classes (TCRGenerator, class-level only) and
// the plain check routines. The reporting service is TSTNode's
// RegisterHardcodedRuleViolation.
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/ParserObjectType.h"
#include "plsql/tree/CallParams.h"
#include <QString>
#include <QUuid>

namespace rtl { class StringList; }

namespace tw {

class TSTNode;
class TNameStack;
class Tparam_s;
class Tformal_part_opt;
class Tcompound_name;
class TCodeObj;

class TCRGenerator {
public:
    // Rules whose detection lies in the parse-tree base.
    static const QUuid RuleFunctionWithoutParams;
    static const QUuid RuleProcedureWithoutParams;
    static const QUuid RuleFunctionWithOutParam;
    static const QUuid RuleSubprogramWithoutInParams;
    static const QUuid RuleUnreferencedLocal;
    static const QUuid RuleUnreferencedLocalSubprogram;
    static const QUuid RuleCommitOutsideAutonomous;
    static const QUuid RuleRaiseOfHandledException;
    static const QUuid RuleRecursiveCall;
    static const QUuid RuleDuplicateDeclaration;
    static const QUuid RuleNumericLiteral;
    static const QUuid RuleStringLiteral;
    static const QUuid RuleFileExtension;
    static const QUuid RuleSelectStar;

    static TNameStack* GetAnonymousBlockNameTable(TSTNode* ANode);
    static void ExportParamsToProcBoundsCluster(Tparam_s* AParams, TCodeObj* AProcDeclObj);

    // The literal checks: AOrigin is the literal node.
    static void Literal_Used_in_PLSQL(rtl::StringList& ADst, PContextRec ACtx, TSTNode* AOrigin,
                                      const QString& ALiteralValue, bool AIsNumber);
    // Whether the literal needs no finding; D names the declaration that holds it.
    static bool IsLiteralExempt(TSTNode* AOrigin, const QString& AValue, bool AIsNumber, TSTNode*& D);

    static void ObjTypeFileExtConsistence(rtl::StringList& ADst, PContextRec ACtx, TSTNode* ANode, TTokenPosition APos,
                                          TParserObjectType::Types AObjectType, const QString& AObjectName);

    static void SelectSpecifyFullColList(rtl::StringList& ADst, PContextRec ACtx, TSTNode* ANode, TTokenPosition APos);
    static bool IsFullRowFetch(TSTNode* ANode, QString& AType, QString& ATable);

    // The recursion check after a call edge was recorded.
    static void CheckRecursiveCall(TSTNode* ANameNode, TCodeObj* ACaller, const QString& AQualifiedCaller,
                                   const QString& ACallerDisplay, const QString& ACalleeKey,
                                   const TParamSearchResult& AParams, TTokenPosition APos);
};

// The parameter checks of a subprogram heading (no context: skipped only
// inside estimation sections).
void RegisterNoParamsRuleViolation(TSTNode* ASpec, Tformal_part_opt* AFormalPart, bool AIsFunction,
                                   rtl::StringList& ADst, TTokenPosition APos);

// A RAISE standing directly in the statements of a block body with handlers:
// AHandlerPart is the body's handler list node, ARaisedName the RAISE's name.
void CheckRaiseOfHandledException(TSTNode* AHandlerPart, rtl::StringList& ADst, PContextRec ACtx,
                                  Tcompound_name* ARaisedName, TTokenPosition APos);

} // namespace tw
