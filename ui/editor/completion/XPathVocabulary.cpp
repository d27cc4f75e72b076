#include "ui/editor/completion/XPathVocabulary.h"
#include "common/LangText.h"

namespace tw {

QStringList ExpressionTypeNames(TExpressionTypes types)
{
    static const char* const names[] = {"NodeNames",        "RootNodeNames",    "Attributes",
                                        "AttributesWithAxis", "NodeAxes",       "AttributeAxes",
                                        "StringFunctions",  "NodeSetFunctions", "NumericFunctions",
                                        "BooleanFunctions", "ComparisonOperators", "BooleanOperators",
                                        "NumericOperators"};
    QStringList l;
    for (int i = 0; i <= NumericOperators; ++i)
        if (types & (1u << i))
            l << QLatin1String(names[i]);
    return l;
}

QString TAxis::GetDefinition(bool h) const
{
    const QString d = Name + QStringLiteral("::");
    return h ? QStringLiteral("<b>%1</b>").arg(d) : d;
}

QString TAxis::GetDefinitionForShort(bool h) const
{
    const QString d = PickLangTextFmt(QStringLiteral("%s is short for %s/%s краткое имя для %s/"), {Short, Name});
    return h ? QStringLiteral("<b>%1</b>").arg(d) : d;
}

QString TFunction::DataTypeToStr(TDataType t)
{
    switch (t) {
    case NodeSet: return QStringLiteral("node-set");
    case BooleanValue: return QStringLiteral("boolean");
    case StringValue: return QStringLiteral("string");
    case NumericValue: return QStringLiteral("number");
    }
    return {};
}

QString TFunction::GetDefinition(bool h) const
{
    QString s = h ? QStringLiteral("<b>") + Name + QStringLiteral("</b>") : Name;
    s += u'(';
    for (int k = 1; k <= ParameterDataTypes.size(); ++k) {
        if (k > 1)
            s += QStringLiteral(", ");
        s += DataTypeToStr(ParameterDataTypes[k - 1]);
        if (k <= ParameterNames.size())
            s += u' ' + ParameterNames[k - 1];
        if (k > MandatoryParameters)
            s += k == MaxParameters ? u'?' : u'*';
    }
    s += QStringLiteral(") ");
    const QString r = DataTypeToStr(ReturnDataType);
    s += h ? QStringLiteral("<font color=\"#000080\">%1</font>").arg(r) : r;
    return s;
}

TAxisList::TAxisList()
{
    const TExpressionTypes nodes = bit(NodeNames) | bit(NodeSetFunctions);
    RegisterItem(QStringLiteral("ancestor"), nodes, QStringLiteral("The ancestors of the context node."), {});
    RegisterItem(QStringLiteral("ancestor-or-self"), nodes, QStringLiteral("The context node and its ancestors."), {});
    RegisterItem(QStringLiteral("attribute"), bit(Attributes), QStringLiteral("The attributes of the context node."), QStringLiteral("@"));
    RegisterItem(QStringLiteral("child"), nodes, QStringLiteral("The children of the context node."), {});
    RegisterItem(QStringLiteral("descendant"), nodes, QStringLiteral("The descendants of the context node."), {});
    RegisterItem(QStringLiteral("descendant-or-self"), nodes, QStringLiteral("The context node and its descendants."), QStringLiteral("//"));
    RegisterItem(QStringLiteral("following"), nodes,
                 QStringLiteral("All nodes that are after the context node in the tree, excluding any descendants, attribute nodes, and namespace nodes."), {});
    RegisterItem(QStringLiteral("following-sibling"), nodes, QStringLiteral("All the following siblings of the context node."), {});
    RegisterItem(QStringLiteral("namespace"), 0, QStringLiteral("The namespace nodes of the context node."), {});
    RegisterItem(QStringLiteral("parent"), nodes, QStringLiteral("The parent of the context node, if there is one."), QStringLiteral(".."));
    RegisterItem(QStringLiteral("preceding"), nodes,
                 QStringLiteral("All nodes that are before the context node in the tree, excluding any ancestors, attribute nodes, and namespace nodes."), {});
    RegisterItem(QStringLiteral("preceding-sibling"), nodes, QStringLiteral("All the preceding siblings of the context node."), {});
    RegisterItem(QStringLiteral("self"), nodes, QStringLiteral("Just the context node itself."), QStringLiteral("."));
}

void TAxisList::RegisterItem(const QString& name, TExpressionTypes types, const QString& description, const QString& s)
{
    m_axes.insert(name, TAxis{name, types, description, s});
}

TFunctionList::TFunctionList()
{
    auto reg = [this](const char* name, int mand, int max, QList<TDataType> types, QStringList names, TDataType result,
                      const char* description) {
        m_items.append({QLatin1String(name), mand, max, types, names, result, QString::fromUtf8(description)});
    };
    const QString str = QStringLiteral("str"), sub = QStringLiteral("substring");
    reg("count", 1, 1, {NodeSet}, {}, NumericValue, "Returns the number of nodes in the node-set argument.");
    reg("id", 1, 1, {StringValue}, {QStringLiteral("id")}, NodeSet, "Selects elements by their unique ID.");
    reg("last", 0, 0, {}, {}, NumericValue, "Returns a number equal to context size of the expression evaluation context.");
    reg("local-name", 0, 1, {NodeSet}, {}, StringValue,
        "Returns the local part of the expanded name of the node in the node-set argument that is first in document order.");
    reg("name", 0, 1, {NodeSet}, {}, StringValue,
        "Returns a string representing the expanded name of the node in the node-set argument that is first in document order.");
    reg("position", 0, 0, {}, {}, NumericValue, "Returns the index number of the node within the parent.");
    reg("comment", 0, 0, {}, {}, NodeSet, "Returns True for a comment node.");
    reg("node", 0, 0, {}, {}, NodeSet, "Returns True for a node of any type.");
    reg("processing-instruction", 0, 0, {}, {}, NodeSet, "Returns True for a processing instruction node.");
    reg("text", 0, 0, {}, {}, NodeSet, "Returns True for a text node.");
    reg("concat", 2, 100, {StringValue, StringValue, StringValue}, {}, StringValue, "Returns the concatenation of the arguments.");
    reg("contains", 2, 2, {StringValue, StringValue}, {str, sub}, BooleanValue,
        "Returns true if the first argument string contains the second argument string; otherwise returns false.");
    reg("normalize-space", 1, 1, {StringValue}, {}, StringValue, "Returns the argument string with the white space stripped.");
    reg("starts-with", 2, 2, {StringValue, StringValue}, {str, sub}, BooleanValue,
        "Returns true if the first argument string starts with the second argument string; otherwise returns false.");
    reg("string", 1, 1, {NodeSet}, {}, StringValue, "Converts an object to a string.");
    reg("string-length", 1, 1, {StringValue}, {}, NumericValue, "Returns the number of characters in the string.");
    reg("substring", 2, 3, {StringValue, NumericValue, NumericValue}, {str, QStringLiteral("position"), QStringLiteral("length")},
        StringValue,
        "Returns the substring of the first argument starting at the position specified in the second argument and the length specified in the third argument.");
    reg("substring-after", 2, 2, {StringValue, StringValue}, {str, sub}, StringValue,
        "Returns the substring of the first argument string that follows the first occurrence of the second argument string in the first argument string.");
    reg("substring-before", 2, 2, {StringValue, StringValue}, {str, sub}, StringValue,
        "Returns the substring of the first argument string that precedes the first occurrence of the second argument string in the first argument string.");
    reg("translate", 3, 3, {StringValue, StringValue, StringValue}, {str, QStringLiteral("search-for"), QStringLiteral("replace-with")},
        StringValue,
        "Returns the first argument string with occurrences of characters in the second argument string replaced by the character at the corresponding position in the third argument string.");
    reg("boolean", 1, 1, {StringValue}, {}, BooleanValue, "Converts the string argument to a Boolean.");
    reg("boolean", 1, 1, {NumericValue}, {}, BooleanValue, "Converts the numeric argument to a Boolean.");
    reg("boolean", 1, 1, {NodeSet}, {}, BooleanValue,
        "Converts the object argument of a type other than the basic types, to a Boolean in a way that is dependent on that type.");
    reg("false", 0, 0, {}, {}, BooleanValue, "Returns false.");
    reg("not", 1, 1, {BooleanValue}, {}, BooleanValue, "Returns true if the argument is false, otherwise, false.");
    reg("true", 0, 0, {}, {}, BooleanValue, "Returns true.");
    reg("ceiling", 1, 1, {NumericValue}, {}, NumericValue, "Returns the smallest integer that is not less than the argument.");
    reg("floor", 1, 1, {NumericValue}, {}, NumericValue, "Returns the largest integer that is not greater than the argument.");
    reg("number", 1, 1, {StringValue}, {}, NumericValue, "Converts the string argument to a number.");
    reg("number", 1, 1, {NumericValue}, {}, NumericValue, "Converts the string argument to a number.");
    reg("number", 1, 1, {NodeSet}, {}, NumericValue,
        "Converts the node-set argument to a number. A node-set is first converted to a string and then converted in the same way as a string argument. ");
    reg("number", 0, 0, {}, {}, NumericValue,
        "Converts the node-set with the context node as its only member to a number. A node-set is first converted to a string and then converted in the same way as a string argument. ");
    reg("round", 1, 1, {NumericValue}, {}, NumericValue, "Returns an integer closest in value to the argument.");
    reg("sum", 1, 1, {NodeSet}, {}, NumericValue,
        "Returns the sum of all nodes in the node-set. Each node is first converted to a number value before summing.");
}

const TFunction* TFunctionList::ByName(const QString& name) const
{
    for (const TFunction& f : m_items)
        if (f.Name == name)
            return &f;
    return nullptr;
}

TDataTypes TFunctionList::GetDatatypes(const QString& name, int k) const
{
    TDataTypes d = 0;
    if (k < 1)
        return d;
    for (const TFunction& f : m_items)
        if (f.Name == name && f.MaxParameters >= k && !f.ParameterDataTypes.isEmpty())
            d |= 1u << (k <= f.ParameterDataTypes.size() ? f.ParameterDataTypes[k - 1] : f.ParameterDataTypes.last());
    return d;
}

TExpressionTypes TFunctionList::GetExpressionTypesCompatibleWithResult(const QString& name) const
{
    const TFunction* f = ByName(name);
    if (!f)
        return 0;
    switch (f->ReturnDataType) {
    case NodeSet: return bit(NodeNames);
    case BooleanValue: return bit(ComparisonOperators) | bit(BooleanOperators);
    case StringValue: return bit(ComparisonOperators);
    case NumericValue: return bit(ComparisonOperators) | bit(NumericOperators);
    }
    return 0;
}

TExpressionTypes TFunctionList::GetExpressionTypesSuitableForParam(const QString& name, int k) const
{
    const TDataTypes d = GetDatatypes(name, k);
    TExpressionTypes t = bit(NodeAxes);
    if (d & (1u << NodeSet))
        t |= bit(NodeNames) | bit(NodeSetFunctions);
    if (d & (1u << StringValue))
        t |= bit(AttributesWithAxis) | bit(StringFunctions);
    if (d & (1u << NumericValue))
        t |= bit(AttributesWithAxis) | bit(NumericFunctions);
    if (d & (1u << BooleanValue))
        t |= bit(AttributesWithAxis) | bit(BooleanFunctions);
    return t;
}

namespace {

QString comments(const QString& kind, const QString& definition, const QString& description)
{
    return QStringLiteral("<html><p><font color=\"#000080\">%1</font> %2</p><p>%3</p>").arg(kind, definition, description);
}

void simple(QList<TCodeInsightData>& l, const QString& topic, const QString& op, const QString& description)
{
    l << TCodeInsightData{topic, op, op, description};
}

} // namespace

void AddAxes(QList<TCodeInsightData>& l, const TAxisList& axes, bool nodeOnly)
{
    const QString topic = QStringLiteral("Axis");
    for (const TAxis& a : axes.Items())
        if (!nodeOnly || a.NodeOnly())
            l << TCodeInsightData{topic, QStringLiteral("<html>") + a.GetDefinition(true), a.Name + QStringLiteral("::"),
                                  comments(topic, a.GetDefinition(true), a.Description)};
    for (const TAxis& a : axes.Items())
        if ((!nodeOnly || a.NodeOnly()) && !a.Short.isEmpty())
            l << TCodeInsightData{topic, QStringLiteral("<html>") + a.GetDefinitionForShort(true), a.Short,
                                  comments(topic, a.GetDefinitionForShort(true), a.Description)};
}

void AddFunctions(QList<TCodeInsightData>& l, const TFunctionList& functions, TDataType result)
{
    const QString topic = QStringLiteral("Function");
    for (const TFunction& f : functions.Items())
        if (f.ReturnDataType == result)
            l << TCodeInsightData{topic, QStringLiteral("<html>") + f.GetDefinition(true),
                                  f.Name + u'(' + (f.MaxParameters > 0 ? QStringLiteral("!") : QString()) + u')',
                                  comments(topic, f.GetDefinition(true), f.Description)};
}

void AddComparisonOperators(QList<TCodeInsightData>& l)
{
    const QString t = QStringLiteral("Comparison operator");
    simple(l, t, QStringLiteral("="), QStringLiteral("Equal"));
    simple(l, t, QStringLiteral("!="), QStringLiteral("Not equal"));
    simple(l, t, QStringLiteral("<"), QStringLiteral("Less"));
    simple(l, t, QStringLiteral(">"), QStringLiteral("Greater"));
    simple(l, t, QStringLiteral("<="), QStringLiteral("Less or equal"));
    simple(l, t, QStringLiteral(">="), QStringLiteral("Greater or equal"));
}

void AddBooleanOperators(QList<TCodeInsightData>& l)
{
    const QString t = QStringLiteral("Boolean operator");
    simple(l, t, QStringLiteral("and"), QStringLiteral("Boolean AND"));
    simple(l, t, QStringLiteral("or"), QStringLiteral("Boolean OR"));
}

void AddNumericOperators(QList<TCodeInsightData>& l)
{
    const QString t = QStringLiteral("Arithmetic operator");
    simple(l, t, QStringLiteral("+"), QString());
    simple(l, t, QStringLiteral("-"), QString());
    simple(l, t, QStringLiteral("*"), QString());
    simple(l, t, QStringLiteral("div"), QStringLiteral("Divide"));
    simple(l, t, QStringLiteral("mod"), QStringLiteral("Modulus"));
}

} // namespace tw
