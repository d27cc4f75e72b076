#pragma once
// The flowchart of one subprogram: a linear program of labels, code blocks,
// conditional and unconditional jumps and cluster pragmas, filled by one
// builder action per control construct and written as Graphviz DOT.
#include "diagrams/flowchart/PseudocodeTags.h"
#include "plsql/tree/OptionRec.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

namespace tw {

class TAnalysisDatabase;
class TFlowchartCollectionStack;
class TCCollection;

enum TOpType : int { otSetLabel, otCode, otJUMPF, otGOTO, otInput, otOutput, otPRAGMA };
enum TPRAGMAC : int { pcPushC, pcPopC };
enum TNodeFormatID : int { nfNode, nfFormat };

struct TPRAGMAP {
    QString color;
    QString fontcolor;
    QString fontname;
    int fontsize = 0;
    QString _label;
    QString ExceptionNodeName;
};

struct TIterationInfo {
    bool iteration_exists = false;
    int iter_no = 0;
    QString iteration_code;
};

class TCodeItem {
public:
    enum TCodeItemType { citExceptionHandler, citTerminator, citUnspecified };

    explicit TCodeItem(TCCollection* AOwner) : FOwner(AOwner) {}

    TCodeItemType FItemType = citUnspecified;
    TCodeItemType ItemType() const { return FItemType; }
    QString Op;
    TOpType OpType = otCode;
    QString Lab;
    QString Code;
    QString NodeName;
    QString Tooltip;
    bool DoNextLink = true;
    bool UseAux = false;
    QString NodeShapeAux, EdgeShapeAux, fillcolorAux, colorAux, fontcolorAux, styleAux, stringAux;
    bool regularAux = false;
    bool NoEdgeFlag = false;
    TPRAGMAC PRAGMA_Command = pcPushC;
    TPRAGMAP PRAGMA_Params;
    int FID = 0;
    QString URL_1;
    std::unique_ptr<QMap<TPseudocodeTag, QString>> FPseudocodeRecords;
    bool PsForce = false;
    bool Omitted = false;

    bool PsApplied() const { return FPseudocodeRecords && !FPseudocodeRecords->isEmpty(); }
    QString PsText(TPseudocodeTag tag) const { return FPseudocodeRecords ? FPseudocodeRecords->value(tag) : QString(); }
    QString PsCommon() const { return PsText(sfNormal); }
    QString PsInline() const { return PsText(sfInline); }
    QString PsTrue() const { return PsText(sfTrue); }
    QString PsFalse() const { return PsText(sfFalse); }
    QMap<TPseudocodeTag, QString>& PseudocodeRecords();
    TCCollection* Flowchart() const { return FOwner; }
    void SetAuxAttributes(bool pUseAux, const QString& p_colorAux, const QString& p_fontcolorAux,
                          const QString& p_NodeShapeAux, const QString& p_StyleAux);

    // DOT attribute texts of the node.
    QString GetNodeParameterStr_CODE(bool AUMLStyle) const;
    QString GetNodeParameterStr_JUMP(bool AEmitCode) const;
    QString GetNodeParameterStr_AUX() const;
    QString GetLabelText() const;
    QString GetNodeURL() const;
    bool IsVisible(bool APseudocode) const;

private:
    TCCollection* FOwner;
};

struct TLOOPSI {
    TLOOPSI(int LoopNo, const QString& pLoopLabel);
    int loop_no;
    bool is_labeled;
    QString loop_label;
    QString ret_label;
};

struct TBlockSI {
    QString FNodeList;
    int FID = 0;
    int BLOCK_level = 0;
    QString Fcolor, Ffontcolor, Ffontname;
    int Ffontsize = 0;
    QString Flabel;
    void AddNode(const QString& s);
};

// Old label name -> new label name, chains stored as their final target.
class TChangeBuffer {
public:
    void AddObject(const QString& AOldLabel, const QString& ANewLabel);
    bool Find(const QString& AOld, QString* ANew) const;
    bool IsEmpty() const { return FKeys.isEmpty(); }
    void Clear() { FKeys.clear(); FNew.clear(); }

private:
    QStringList FKeys;  // sorted, upper-case-insensitive ordering not needed
    QStringList FNew;   // parallel to FKeys
};

class TCCollection {
public:
    enum TFlowchartStyle { fsCanonical, fsUML };

    TCCollection(TAnalysisDatabase* AAnalysisDatabase, TFlowchartCollectionStack* ACollectionStack);
    ~TCCollection();
    TCCollection(const TCCollection&) = delete;
    TCCollection& operator=(const TCCollection&) = delete;

    // --- items
    int Count() const { return int(FItems.size()); }
    TCodeItem* Item(int i) const { return FItems[size_t(i)].get(); }
    TCodeItem* Add();
    TCodeItem* Insert(int AIndex);
    void Delete(int AIndex);
    void Delete(TCodeItem* AItem);
    void Clear();  // the start state with the item "Input" named N0

    TFlowchartStyle DiagramStyle = fsCanonical;
    QString NextLabel() const { return QStringLiteral("L%1").arg(FNextLabel); }
    void IncNextLabel() { ++FNextLabel; }
    QString NextDLabel() { return QStringLiteral("DLLBL%1").arg(FNextDLabel++); }
    QString NextNode() { return QStringLiteral("N%1").arg(FNodeSequence++); }

    QString SubprogBodyName, SubprogAncestorName, MetaObjName, MetaObjType;
    int FSubprogStartLine = 0;
    int FNodeComplexity = 0;
    bool FLimited = false;
    int FExcludedCodeLineCount = 0;
    bool FPseudocode = false;

    // --- primitive operations
    TCodeItem* AddSetLabel(const QString& L);
    TCodeItem* AddGoto(const QString& L);
    TCodeItem* AddCodeItem(const QString& Label, const QString& Code, const QString& URL);
    TCodeItem* AddJump(const QString& L, const QString& Code, const QString& NodeName, const QString& URL);
    void RenameLabel(QString& Lab, const QString& New);
    void ResolveLabelRenames();
    QMap<TPseudocodeTag, QString>* GetLastItemPseudocodeRecords();
    TCodeItem* AddCode(const QString& pCode, const QString& pLabel, bool pForceNewNode, int pFormatID,
                       const QString& pURL_1);

    // --- builder actions
    void IF_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1);
    void IF_Action_A2(const QString& pExitLabel);
    void IF_Action_Exit(const QString& pExitLabel);
    void IF_PP_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1);
    void IF_PP_Action_A2(const QString& pExitLabel) { IF_Action_A2(pExitLabel); }
    void IF_PP_Action_Exit(const QString& pExitLabel) { IF_Action_Exit(pExitLabel); }
    void LOOP_Action_A1(const QString& pLoopLabel, const TIterationInfo& pIterationInfo, const QString& pURL_1);
    void LOOP_Action_A2();
    void EXIT_simple(const QString& pExitLabel);
    void EXIT_cond(const QString& pExitLabel, const QString& pCond, const QString& pURL_1);
    void GOTO_A1(const QString& pLabel, const QString& pGotoLabel);
    void CASE_A1(const QString& pLabel, const QString& pExprStr, const QString& pURL_1);
    void CASE_A3(const QString& pExprStr, const QString& pURL_1);
    void CASE_A4();
    void CASE_A5();
    void CASE_A6(const QString& pURL_1);
    void RAISE_A1(const QString& pName, const QString& pURL_1);
    void EXCEPTION_HANDLER_A1(const QString& pURL_1);
    void EXCEPTION_HANDLER_A2();
    void EXCEPTION_HANDLER_A3(const QString& pCode, bool pLastHandler, const QString& pURL_1);
    void EXCEPTION_HANDLER_A4();
    void BLOCK_A1(const QString& pLabel);
    void BLOCK_A2(bool pExceptionHandlerExist);
    void BLOCK_A3(bool pExceptionHandlerExist);
    void PIPE_A1(const QString& pNameAsString, const QString& pURL_1);

    // --- DOT output
    void Generate1();
    // Builds the file text; saves it as UTF-8 without BOM when a name is given.
    // False when the file could not be written (the caller logs it).
    bool OutDOT(const QString& pFileName, QString* AError = nullptr);
    QString DOT_AsString();
    void ClearOutput();
    void ClearRemapping();
    void AddPsNodesRemapping(const QString& ASource, const QString& ATarget);
    QString GetPSNodeNewTarget(const QString& ATarget) const;
    void PrepareNonPSNodeRemapping();
    bool HasPseudocodeItems() const;
    bool IsRemapped(const QString& AName) const;

    const TOptionRec& Options() const;
    TFlowchartCollectionStack* CollectionStack() const { return FCollectionStack; }
    TAnalysisDatabase* AnalysisDatabase() const { return FAnalysisDatabase; }
    QString GetFullUnitName();
    QString FlowchartFontName() const;

    QStringList FNodeList, FEdgeList, FClusterList, FOutList;

private:
    friend class TFlowchartCollectionStack;
    TCodeItem* NewItem(TOpType AType, const QString& AOp);
    void Push(TCodeItem* AItem);
    void DropFromQueue(TCodeItem* AItem);
    QString GetNextItemNodeName(int i) const;
    void OutCode(int i);
    void OutJump(int i);
    void OutSetLabel(int i);
    void OutInput(int i);
    void OutCluster(const TCodeItem& AItem);
    void AddNodeToCluster(const QString& AName);
    void AddEdge(const QString& AFrom, const QString& ATo, const QString& AAttrs, QString visited = QString());
    void AddColoredEdge(const QString& AFrom, const QString& ATo, const QString& ALabel, const QString& AColor,
                        const QString& AFontColor);
    QString JumpEdgeLabel(const TCodeItem& AItem, bool b) const;

    std::vector<std::unique_ptr<TCodeItem>> FItems;
    int FNextLabel = 0, FNextDLabel = 0, FNodeSequence = 0, FLoopSequence = 0, FClusterSequence = 0;
    std::vector<QString> FLabelStack;
    std::vector<TLOOPSI> FLOOPStack;
    std::vector<TBlockSI> FBLOCKStack;
    // Remapped node names and their targets, in the order they were entered.
    std::vector<std::pair<QString, QString>> FPsNodesRemapping;
    TChangeBuffer FChangeBuffer;
    std::deque<TCodeItem*> FTmpQueue;  // front is the newest
    QString FFullUnitName;
    bool FFullUnitNameKnown = false;
    bool FPCodeFlag = false;
    TAnalysisDatabase* FAnalysisDatabase;
    TFlowchartCollectionStack* FCollectionStack;
};

// Text helpers of the DOT output.
QString EscapeDotLabel(const QString& text);
QString ReformatBlockText(const QString& text, const QString& nodeName, bool force, bool reformatOption);

} // namespace tw
