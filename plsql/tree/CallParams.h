#pragma once
// Types of the arguments of a call written in the tree, as texts that tell
// overloads apart, and how well a formal parameter list fits a call.
#include <QSet>
#include <QString>
#include <QStringList>

namespace tw {

class TSTNode;
class TSTNodeList;
class TProcDeclStack;
class Tprocedure_call;
class Tselected_comp;
class Tindexed_comp;

struct TParamSearchResult {
    bool Result = false;
    int TotalCount = 0;
    QString TypesString;
};

class TCallParamTool {
public:
    enum TParamsCompatibility { pcIncompatible, pcTypeIncompatibility, pcFullyCompatible };

    static QString SerializeParamNameType(const QString& AParamName, const QString& AParamType);
    static QStringList DeserializeParamNameType(const QString& AParam);
    static QString ExtractTypeByParamName(const QString& AParamName, const QStringList& AParams);
    static QString ExtractTypeByParamIndex(int AParamIndex, const QStringList& AParams);
    static bool CompareTypes(const QString& AParamDefinitionType, const QString& ACallParamType);
    static TParamsCompatibility ParamsCompatibilityWithCall(const QString& AParamsDefinition,
                                                            const QString& ACallParams);
};

// The unknown type: it fits every type.
inline const QString kAmbiguousType = QStringLiteral("AMBIGUOUS_TYPE");

// NUMBER, STRING or BOOLEAN for the built-in types of those families; others stay.
QString NormalizeBuiltinType(const QString& AType);

class TParametersHandler {
public:
    static TParamSearchResult Investigate(TSTNode* ANode);
    static void Reset(TParamSearchResult& R);
    // The base type of one argument text, resolved through the declarations of
    // the enclosing subprograms (the walk's ProcDeclStack).
    static QString MakeBaseTypeString(const QString& AIdentifier);
    static QString MakeBaseTypeString(const QString& AIdentifier, const TProcDeclStack& AStack);
    // The argument list as text; empty when one argument gives no text.
    static QString MakeBaseTypeString(TSTNodeList* ANode);
    static QString ArgumentTypeText(TSTNode* AItem);
};

struct TProcCallParametersHandler {
    static TParamSearchResult Investigate(Tprocedure_call* ANode);
};
struct TSelectedCompParametersHandler {
    static TParamSearchResult Investigate(Tselected_comp* ANode);
};
struct TIndexedCompParametersHandler {
    static TParamSearchResult Investigate(Tindexed_comp* ANode);
};
struct TSTNodeListParametersHandler {
    static TParamSearchResult Investigate(TSTNodeList* ANode);
};

// The source text of a node as the walk writes it on one line.
QString NodeSourceText(TSTNode* ANode);

} // namespace tw
