#pragma once
#include "plsql/tree/ChildNodes.h"
// Base classes of the parse tree: every node derives from TSTNode; list nodes
// (grammar symbols ending in _s or _list) from TSTNodeList, all others from
// TNonTerminalNode. The virtual operations keep the slot order of the walk.
#include "plsql/tree/PseudocodeTag.h"
#include "plsql/tree/DoubleList.h"
#include "platform/rtl/Exception.h"
#include "plsql/tree/Stacks.h"
#include <QString>
#include <QUuid>
#include <cstddef>
#include <type_traits>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace rtl { class StringList; }

namespace tw {

class TCustomSQLAnalyser;
class TCustomCodeReviewEngine;
class TAnalysisDatabase;
class TOracle7Parser;
class TCodeObj;
class TSemElement;
class TFlowchartInfo;
class Tcompilation;
class TRuntimeGlobals;
class TNameStack;
class TNameElement;
class Tparam_s;
class TInstrCodeSubprogramData;
class TWalkStatistics;
class TParseTreeState;
class TWalkAnalysisDatabase;
class TWalkAlert;
struct TWalkRule;

RTL_DECLARE_EXCEPTION(EAnalysisBroken, rtl::Exception);

enum TEstimationSectionState { essEnter, essExit };

// Handed down the dump walk by reference; zeroed by the analyser before each analysis.
struct TContextRec {
    int gIdent = 0;
    int gOrigin = 0;
    int gSRWWidth = 0;
    bool gExprListActive = false;
    int gValueWidth = 0;
    bool gAssignOpLineOverflow = false;
    bool gSimpleList = false;
    int gListStyle = 0;
    int auxOrigin = 0;
    bool gFirstItem = false;
    bool gDECODE = false;
    int IF_level = 0;
    int LOOP_level = 0;
    int BLOCK_level = 0;
    int BODY_level = 0;
    int SQL_FUNC_level = 0;
    rtl::StringList* gDst = nullptr;
    bool gAuxBool = false;
};
using PContextRec = TContextRec*;

// Counters of one dump walk, owned by the root.
class TRuntimeGlobals {
public:
    int BlockBodyLevel = 0;
    int PseudocodeBlockBodyLevel = 0;
    TTokenPosition ReturnPos;
    int ReturnCount = 0;
};

class TSTNode : public TDoubleListNode {
public:
    TSTNode();
    explicit TSTNode(TOracle7Parser* AParser);
    ~TSTNode() override;

    // The class name as the text of the program uses it ("Tif_statement").
    virtual const char* ClassName() const { return "TSTNode"; }
    // The fields that tell which grammar alternative built the node, as
    // "name=value" separated by blanks; empty for most classes.
    virtual QString OutlineFields() const { return {}; }
    // A number of the generated classes no other generated class derives from;
    // 0 for the rest (see node_cast).
    virtual uint16_t ClassId() const { return 0; }

    // slot 0 .. 14
    virtual void Dump(rtl::StringList& Dst, TContextRec& Ctx);
    virtual void Dump(rtl::StringList& Dst, TContextRec& Ctx, _xmlNode* AXMLElement);
    virtual void DumpChildNodes(rtl::StringList& Dst, TContextRec& Ctx);
    virtual void DumpChildNodes(rtl::StringList& Dst, TContextRec& Ctx, _xmlNode* AXMLElement);
    virtual void Dump_box(rtl::StringList& Dst, TContextRec Ctx);
    virtual QString GetSerializedString();
    virtual void Dump_box(rtl::StringList& Dst, TContextRec Ctx, _xmlNode* AXMLElement);
    virtual QString XMLGetElementTagName() const;
    virtual void XMLDumpEl(rtl::StringList& Dst, PContextRec Ctx, _xmlNode* AParentXMLElement);
    virtual void Prologue(TSemElement* Item);
    virtual void Epilogue() {}
    virtual void SC_MarkDown() {}
    virtual void SC_MarkUp() { SC_MarkThis(); }
    virtual void SC_Dump(rtl::StringList& Dst, TContextRec& Ctx);
    virtual bool SC_DumpStatementPseudocodeByType(rtl::StringList& Dst, TContextRec& Ctx, TPseudocodeTag ATag);

    void SC_MarkThis()
    {
        if (SC_Flag == sfNone)
            SC_Flag = sfNormal;
    }

    TSTNode* AddChildNode(TSTNode* AChildNode);
    // Nil while the node has none.
    const TChildNodes* ChildNodes() const { return FChildNodes ? &FChildNodes : nullptr; }
    int ChildCount() const { return static_cast<int>(FChildNodes.size()); }

    void FixLexerPosition(TOracle7Parser* AParser);
    static void FixLexerPosition(TSTNode* ANode, TOracle7Parser* AParser);

    // Formatting services (plsql/format/NodeFormatting.cpp): a leading keyword on
    // a new line with its column recorded, parentheses that stand in the source,
    // positions copied from another node.
    void AddSRW(const QString& AKeyword, int AOffset, int AAlignment, rtl::StringList& ADst, PContextRec ACtx);
    void AddStartKeywordAtOffset(int AOffset, const QString& AKeyword, rtl::StringList& ADst, PContextRec ACtx);
    void AddStartKeywordAtOffset(const QString& AOffset, const QString& AKeyword, rtl::StringList& ADst,
                                 PContextRec ACtx);
    void AddOpenParentheses(rtl::StringList& ADst);
    void AddCloseParentheses(rtl::StringList& ADst);
    void AddOpenParenthesesOpt(const QString& ALit, rtl::StringList& ADst);
    void AddCloseParenthesesOpt(const QString& ALit, rtl::StringList& ADst);
    void AssignPosition(TSTNode* ASource, rtl::StringList& ADst, PContextRec ACtx);

    // XML form of the tree (plsql/walk/XmlForm.cpp): one element per node in
    // the document of the root; every write happens only in the main dump.
    void XMLCreateDoc();
    void XMLInheritParentEl(rtl::StringList& Dst, PContextRec Ctx);
    void XMLElSetDirectly(rtl::StringList& Dst, PContextRec Ctx, _xmlNode* AXMLElement);
    void XMLElSetAttr(rtl::StringList& Dst, PContextRec Ctx, const QString& AAttrName, int AAttrValue);
    void XMLElSetAttr(rtl::StringList& Dst, PContextRec Ctx, const QString& AAttrName, const QString& AAttrValue);
    void XMLElSetAttr(rtl::StringList& Dst, PContextRec Ctx, _xmlNode* AXMLElement, const QString& AAttrName,
                      const QString& AAttrValue);
    QString XMLElGetAttr(const QString& AAttrName) const;
    static QString XMLElGetAttr(_xmlNode* AXMLElement, const QString& AAttrName);
    // A child element that stands for no node, at the current output position;
    // under AParentEl, or the node's element when that is nil. Nil when none is made.
    _xmlNode* XMLElAddChild(rtl::StringList& Dst, PContextRec Ctx, const QString& ATagName,
                            const QString& ATextValue = QString(), _xmlNode* AParentEl = nullptr);
    void XMLElRememberPosition(rtl::StringList& Dst, PContextRec Ctx, bool AForceUpdate);
    void XMLElRememberPosition(rtl::StringList& Dst, PContextRec Ctx, TTokenPosition APos);
    void XMLElRememberFirstChildPosition(rtl::StringList& Dst, PContextRec Ctx);
    QString XMLParentElementNodeName() const;
    _xmlNode* XMLElement() const { return FXMLElement; }
    // Every change of a node's element goes through here: the document counts
    // the nodes that point into it, so that it can be let go of safely.
    void SetXMLElement(_xmlNode* AElement);
    // The document of the node's element; the root's own document.
    _xmlDoc* XMLDoc() const;
    // The root lets go of its document once nothing reads it any more: every
    // node of the tree loses its element, and the document is freed when no
    // node outside the tree still points into it (else it stays with the root).
    // True when the document was freed.
    bool ReleaseXMLForm();
    // Deletes a tree from its root, with the XML form the root made.
    static void DeleteRoot(TSTNode* ARoot);

    // Pseudocode and structure-view services (plsql/walk/Pseudocode.cpp).
    void MarkStatementChain();
    TSTNode* SC_GetStatementPseudocodeObject() const;
    void SC_SetFlowchartPseudocode();
    TCodeObj* SC_RegisterCode(TTokenPosition ATokenPosition);
    void SC_RegisterCodeStart(TTokenPosition ATokenPosition)
    {
        if (TCodeObj* o = SC_RegisterCode(ATokenPosition); o || FExtra)
            Extra().PseudocodeStartObj = o;
    }
    void SC_RegisterCodeEnd(TTokenPosition ATokenPosition)
    {
        if (TCodeObj* o = SC_RegisterCode(ATokenPosition); o || FExtra)
            Extra().PseudocodeEndObj = o;
    }
    static void SC_LinkPsLine(TCodeObj* ACodeObj, int ALineNumber);
    void SC_LinkPsStartLine(int ALineNumber) { SC_LinkPsLine(PseudocodeStartObj(), ALineNumber); }
    void SC_LinkPsEndLine(int ALineNumber) { SC_LinkPsLine(PseudocodeEndObj(), ALineNumber); }
    QString GetStatementLabel(int ALookLevelUp) const;

    // Analysis registrations (plsql/walk/Registrations.cpp): scope tables,
    // statistics entries and subprogram bounds, built-in references,
    // instrumentation data. Statistics need the main dump (CanDoAnalysis).
    template <class T>
    T* FindAncestorOfClass()
    {
        for (TSTNode* n = this; n; n = n->FParent)
            if (T* t = node_cast<T>(n))
                return t;
        return nullptr;
    }
    TSTNode* GetAncestorAt(int N);
    TSTNode* AncestorRefStatements();
    Tparam_s* GetParametersObject();
    TNameElement* RegisterDeclaration(TNameStack* ANameTable, const QString& AName, TDeclType ADeclType,
                                      TTokenPosition ATokenPos, bool ALocal, const QString& ADataType);
    void CopyNameToScope(TNameElement* AElement);
    void RegisterNameUsage(const QString& AName, bool ADeclareLabel);
    bool IsLabelDeclared(const QString& AName);
    TCodeObj* AddAnalysisStat(rtl::StringList& ADst, PContextRec ACtx, int ACluster, int AID, TTokenPosition APos,
                              const QString& AObjectName, const QString& AProblemDescr, int ANumInfo1);
    TCodeObj* RegisterSubprogramBounds(rtl::StringList& Dst, PContextRec Ctx, const QString& AType,
                                       const QString& AName);
    void AssignCodeObjectRoot(TCodeObj* ACodeObj);
    TCodeObj* CheckAndRegisterBuiltinReference(const QString& AIdentifier, TTokenPosition APos,
                                               TDoubleListNode* AParserObjectForPositionAdjust = nullptr);
    bool TryGetInstrCodeSubprogramData(TInstrCodeSubprogramData*& ASubprogram);
    bool TryGetInstrCodePackageData(TInstrCodeSubprogramData*& APackage);
    bool VariableTraceEnabled(const QString& AVariableName);
    void InstrCodeRegisterVariable(const QString& AIdentifier);
    static QString GetQualifiedPackageSubprogramName(const TCodeObj* AProcBoundsCObj);
    TWalkStatistics* WalkStatistics();
    TWalkAnalysisDatabase* WalkDatabase();

    // Halstead counting (plsql/walk/Halstead.cpp).
    enum THCMEntityType { hetPLSQLOperator, hetPLSQLOperand, hetSQLOperator, hetSQLOperand };
    void RegisterHalsteadEntity(THCMEntityType AEntityType, const QString& AIdentifier, bool AForce = false);
    void RegisterHalsteadEntityNZ(THCMEntityType AEntityType, int ACondition, const QString& AIdentifier,
                                  bool AForce = false);
    static bool HalsteadModel_1();

    // Built-in review checks (plsql/walk/BuiltinChecks.cpp); more in TCRGenerator.
    TWalkAlert* RegisterHardcodedRuleViolation(rtl::StringList& ADst, PContextRec ACtx, const QUuid& ARuleGUID,
                                               TTokenPosition APos, const QString& AProblemDescr);
    TWalkAlert* RegisterHardcodedRuleViolation(rtl::StringList& ADst, PContextRec ACtx, const TWalkRule& ARule,
                                               TTokenPosition APos, const QString& AProblemDescr);
    void ReportUnreferencedLocals(rtl::StringList& ADst, PContextRec ACtx, TNameStack* ANameTable);
    void CheckCommitInAutonomousTransaction(TTokenPosition APos, rtl::StringList& ADst, PContextRec ACtx);

    TCustomSQLAnalyser* Analyser();
    TCustomCodeReviewEngine* CodeReviewEngine();
    TAnalysisDatabase* AnalysisDatabase();
    Tcompilation* RootStruct();
    TRuntimeGlobals* RuntimeGlobals();
    TFlowchartInfo* FlowchartInfo() const { return FExtra ? FExtra->FlowchartInfo : nullptr; }
    // The node's flowchart information, made on first use; the node owns it.
    TFlowchartInfo* EnsureFlowchartInfo();
    void SetFlowchartInfo(TFlowchartInfo* AInfo);
    QString SerializedString() { return GetSerializedString(); }
    void setXMLElementTagNameOverride(const QString& s) { Extra().XMLElTagNameOverride = s; }
    QString XMLElementTagNameOverride() const { return FExtra ? FExtra->XMLElTagNameOverride : QString(); }

    static bool IsMainDump(const rtl::StringList* ADst, const TContextRec* ACtx);
    static bool CanDoAnalysis(const rtl::StringList* ADst, const TContextRec* ACtx) { return IsMainDump(ADst, ACtx); }
    static void EstimationSection(TEstimationSectionState AState);
    static bool IsEstimating();

    [[noreturn]] void AbstractError(const char* method) const;

    // What few nodes carry; kept apart so that the millions of nodes of a large
    // script stay small.
    struct TExtra {
        TCodeObj* PseudocodeStartObj = nullptr;
        TCodeObj* PseudocodeEndObj = nullptr;
        TSTNode* AncestorRefStatements = nullptr;
        QString XMLElTagNameOverride;
        QString SerializedStringCache;
        QString ChildNodeDumpSeparator;
        TFlowchartInfo* FlowchartInfo = nullptr;   // owned
        _xmlDoc* OwnedXMLDoc = nullptr;            // with FOwnsXMLDoc
    };
    TExtra& Extra()
    {
        if (!FExtra)
            FExtra = new TExtra;
        return *FExtra;
    }
    TCodeObj* PseudocodeStartObj() const { return FExtra ? FExtra->PseudocodeStartObj : nullptr; }
    TCodeObj* PseudocodeEndObj() const { return FExtra ? FExtra->PseudocodeEndObj : nullptr; }
    void setSerializedStringCache(const QString& s) { Extra().SerializedStringCache = s; }
    void setChildNodeDumpSeparator(const QString& s) { Extra().ChildNodeDumpSeparator = s; }

    TChildNodes FChildNodes;
    TSTNode* FParent = nullptr;
    _xmlNode* FXMLElement = nullptr;
    TCustomSQLAnalyser* FAnalyser = nullptr;

    // Ancestors the walks ask for at every node, found once per node: the walk
    // would otherwise climb the whole tree again at each level of deep code.
    enum TAncestorSlot { asTop, asBlockStatement, asBlockBody, asSlotCount };
    TSTNode* CachedAncestor(TAncestorSlot ASlot);

private:
    TExtra* FExtra = nullptr;
    TSTNode* FAncestorCache[asSlotCount] = {};
    unsigned char FAncestorKnown : asSlotCount = 0;

public:
    // The small fields last, where a derived class may put its own beside them;
    // the flags share a byte, so that the height fits in without a larger node.
    bool FChildNodeDumpNewLine : 1 = false;
    bool FOwnsChildObjects : 1 = false;
    // Set when a factory stores the node in a field or list of another node: the
    // node then belongs to that node; the parse frees the nodes nobody adopted.
    bool FAdopted : 1 = false;
    // The root made the document and frees it with itself.
    bool FOwnsXMLDoc : 1 = false;
    // The element lies in a document that counts the nodes pointing into it.
    bool FXMLCounted : 1 = false;
    TPseudocodeTag SC_Flag = sfNone;
    bool FEmpty = false;
    // The levels below the node, kept as children are added: the parse links
    // children before their parent, so the root's figure is the tree's depth
    // without a walk over millions of nodes.
    uint32_t FHeight = 0;
    // The node's place in the list of the parse that made it, plus one; zero
    // once the parse is through (TParseTreeState::NodeCreated).
    uint32_t FLiveIndex = 0;
};

class TNonTerminalNode : public TSTNode {
public:
    using TSTNode::TSTNode;
    const char* ClassName() const override { return "TNonTerminalNode"; }
    // slot 15: the width the node's text needs on one line; -1: no estimate
    virtual int GetMaxLen() { return -1; }
};

class TSTNodeList : public TSTNode {
public:
    TSTNodeList();
    ~TSTNodeList() override;
    const char* ClassName() const override { return "TSTNodeList"; }

    // Items in source order.
    int ItemCount() const { return FList ? FList->Size() : 0; }
    TSTNode* Item(int index) const;
    TSTNode* FirstItem() const { return FList ? static_cast<TSTNode*>(FList->dlHead) : nullptr; }
    TSTNode* LastItem() const { return FList ? static_cast<TSTNode*>(FList->dlTail) : nullptr; }
    static TSTNode* NextItem(const TSTNode* n) { return static_cast<TSTNode*>(n->f_dlNext); }

    // Takes a dumped item out of the list and the node's children and frees it
    // with the XML elements it made; AIndex: its expected place among the children.
    // False for a node that is no item of this list.
    bool ReleaseItem(TSTNode* AItem, size_t AIndex);
    // Closes, when it goes, the places that released items left among the
    // children, also when a dump ends the walk; nil: nothing was released.
    class TReleasedGaps {
    public:
        explicit TReleasedGaps(TSTNodeList* AList) : FList(AList) {}
        ~TReleasedGaps()
        {
            if (FList)
                FList->FChildNodes.Remove(nullptr);
        }
        TReleasedGaps(const TReleasedGaps&) = delete;
        TReleasedGaps& operator=(const TReleasedGaps&) = delete;

    private:
        TSTNodeList* FList;
    };

    TDoubleList* FList = nullptr;
};

// The checked downcast of a grammar value: nil for nil and for a node of another class.
// A generated class that nothing generated derives from is told by its number,
// which costs a small part of a dynamic_cast climbing the class chain; a class
// written by hand over it keeps the number and is still one of it.
template <class T>
T* node_cast(TSTNode* n)
{
    using U = std::remove_const_t<T>;
    if constexpr (requires { typename U::TLeafClass; }) {
        if constexpr (std::is_same_v<typename U::TLeafClass, U>)
            return n && n->ClassId() == U::kClassId ? static_cast<T*>(n) : nullptr;
        else
            return dynamic_cast<T*>(n);
    } else {
        return dynamic_cast<T*>(n);
    }
}

template <class T>
const std::remove_const_t<T>* node_cast(const TSTNode* n)
{
    return node_cast<const std::remove_const_t<T>>(const_cast<TSTNode*>(n));
}

template <class T>
T* node_cast(std::nullptr_t)
{
    return nullptr;
}

} // namespace tw
