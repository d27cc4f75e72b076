#pragma once
// The fixed vocabulary of XPath completion: the axes, the XPath 1.0 core
// functions with their signatures, the operators, and which kinds of
// entries fit a function's parameter or follow its result.
#include "common/FormatRoutines.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tw {

enum TExpressionType {
    NodeNames,
    RootNodeNames,
    Attributes,
    AttributesWithAxis,
    NodeAxes,
    AttributeAxes,
    StringFunctions,
    NodeSetFunctions,
    NumericFunctions,
    BooleanFunctions,
    ComparisonOperators,
    BooleanOperators,
    NumericOperators,
};
using TExpressionTypes = quint32; // one bit per type
constexpr TExpressionTypes bit(TExpressionType t) { return 1u << t; }
QStringList ExpressionTypeNames(TExpressionTypes types);

enum TDataType { NodeSet, BooleanValue, StringValue, NumericValue };
using TDataTypes = quint32;

struct TAxis {
    QString Name;
    TExpressionTypes ContextExpressionTypes = 0;
    QString Description;
    QString Short;
    bool NodeOnly() const { return Name != QLatin1String("attribute"); }
    QString GetDefinition(bool AIsHTML) const;
    QString GetDefinitionForShort(bool AIsHTML) const;
};

struct TFunction {
    QString Name;
    int MandatoryParameters = 0;
    int MaxParameters = 0;
    QList<TDataType> ParameterDataTypes;
    QStringList ParameterNames;
    TDataType ReturnDataType = NodeSet;
    QString Description;
    static QString DataTypeToStr(TDataType t);
    QString GetDefinition(bool AIsHTML) const;
};

class TAxisList {
public:
    TAxisList();
    const QMap<QString, TAxis>& Items() const { return m_axes; }

private:
    void RegisterItem(const QString& name, TExpressionTypes types, const QString& description, const QString& shortName);
    QMap<QString, TAxis> m_axes;
};

class TFunctionList {
public:
    TFunctionList();
    const QList<TFunction>& Items() const { return m_items; }
    // Case-sensitive: the first function of that name.
    const TFunction* ByName(const QString& name) const;
    TDataTypes GetDatatypes(const QString& name, int paramIndex) const;
    TExpressionTypes GetExpressionTypesCompatibleWithResult(const QString& name) const;
    TExpressionTypes GetExpressionTypesSuitableForParam(const QString& name, int paramIndex) const;

private:
    QList<TFunction> m_items;
};

// Entry builders of the completion thread.
void AddAxes(QList<TCodeInsightData>& AList, const TAxisList& AAxes, bool ANodeAxesOnly);
void AddFunctions(QList<TCodeInsightData>& AList, const TFunctionList& AFunctions, TDataType AResult);
void AddComparisonOperators(QList<TCodeInsightData>& AList);
void AddBooleanOperators(QList<TCodeInsightData>& AList);
void AddNumericOperators(QList<TCodeInsightData>& AList);

} // namespace tw
