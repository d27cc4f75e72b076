#include "plsql/tree/CallParams.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"

namespace tw {

// --- TCallParamTool

QString TCallParamTool::SerializeParamNameType(const QString& AParamName, const QString& AParamType)
{
    return AParamName + u':' + AParamType;
}

QStringList TCallParamTool::DeserializeParamNameType(const QString& AParam)
{
    const qsizetype colon = AParam.indexOf(u':');
    if (colon < 0)
        return {AParam};
    return {AParam.left(colon), AParam.mid(colon + 1)};
}

QString TCallParamTool::ExtractTypeByParamName(const QString& AParamName, const QStringList& AParams)
{
    for (const QString& p : AParams) {
        const QStringList parts = DeserializeParamNameType(p);
        if (parts.first() == AParamName)
            return parts.size() > 1 ? parts[1] : QString();
    }
    return QString();
}

QString TCallParamTool::ExtractTypeByParamIndex(int AParamIndex, const QStringList& AParams)
{
    if (AParamIndex < 0 || AParamIndex >= AParams.size())
        return QString();
    const QStringList parts = DeserializeParamNameType(AParams[AParamIndex]);
    return parts.size() > 1 ? parts[1] : QString();
}

bool TCallParamTool::CompareTypes(const QString& AParamDefinitionType, const QString& ACallParamType)
{
    if (AParamDefinitionType == kAmbiguousType || ACallParamType == kAmbiguousType)
        return true;
    return AParamDefinitionType == ACallParamType;
}

namespace {
QStringList splitEntries(const QString& text)
{
    // A list without text has no entries.
    return text.isEmpty() ? QStringList() : UpperCaseInvariant(text).split(u',');
}
} // namespace

TCallParamTool::TParamsCompatibility TCallParamTool::ParamsCompatibilityWithCall(const QString& AParamsDefinition,
                                                                                 const QString& ACallParams)
{
    const QStringList formal = splitEntries(AParamsDefinition);
    const QStringList call = splitEntries(ACallParams);
    TParamsCompatibility result = pcFullyCompatible;
    for (int i = 0; i < call.size(); ++i) {
        const QString& entry = call[i];
        QString formalType, callType;
        if (entry.contains(u':')) {
            const QStringList parts = DeserializeParamNameType(entry);
            formalType = ExtractTypeByParamName(parts[0], formal);
            if (formalType.isEmpty())
                return pcIncompatible;
            callType = parts.size() > 1 ? parts[1] : QString();
        } else {
            formalType = ExtractTypeByParamIndex(i, formal);
            callType = entry;
        }
        if (!CompareTypes(formalType, callType))
            result = pcTypeIncompatibility;
    }
    return result;
}

// --- type texts

QString NormalizeBuiltinType(const QString& AType)
{
    if (!TBuiltinIdentifiers::IsType(AType))
        return AType;
    static const QString numbers = QStringLiteral("SMALLINT|INT|INTEGER|BINARY_INTEGER|PLS_INTEGER|SMALLINT|FLOAT|REAL|DOUBLE|");
    static const QString strings = QStringLiteral("VARCHAR|VARCHAR2|CHAR|NCHAR|NVARCHAR|NVARCHAR2|STRING|CHARACTER|");
    static const QString booleans = QStringLiteral("BOOLEAN|");
    const QString upper = UpperCaseInvariant(AType);
    if (numbers.contains(upper))
        return QStringLiteral("NUMBER");
    if (strings.contains(upper))
        return QStringLiteral("STRING");
    if (booleans.contains(upper))
        return QStringLiteral("BOOLEAN");
    return AType;
}

namespace {
enum class ResolveMode { Name, Type };

QString resolveDeclaredType(const QString& text, ResolveMode mode, QSet<QString>& followed,
                            const TProcDeclStack& stack)
{
    if (followed.contains(text))
        return QString();
    if (mode == ResolveMode::Type)
        followed.insert(text);
    QString result;
    const qsizetype paren = text.indexOf(u'(');
    if (paren >= 0) {
        const QString callee = text.left(paren);
        if (TNameElement* e = stack.GetLocalNameDeclaration(callee))
            result = UpperCaseInvariant(e->_data_type.trimmed());
        else if (TBuiltinIdentifiers::IsSubprogram(callee))
            result = TBuiltinIdentifiers::GetFunctionResultType(callee);
    } else {
        TNameElement* e = mode == ResolveMode::Type ? stack.GetLocalTypeDeclaration(text)
                                                    : stack.GetLocalNameDeclaration(text);
        if (e)
            result = UpperCaseInvariant(e->_data_type.trimmed());
    }
    if (!result.isEmpty()) {
        const qsizetype p = result.indexOf(u'(');
        if (p >= 0)
            result = result.left(p);
        if (TBuiltinIdentifiers::IsType(result)) {
            result = NormalizeBuiltinType(result);
        } else if (!result.contains(u'%')) {
            // a chain of subtype and type declarations, followed to its end
            const QString further = resolveDeclaredType(result, ResolveMode::Type, followed, stack);
            if (!further.isEmpty())
                result = further;
        }
    }
    return result;
}

bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}
} // namespace

QString TParametersHandler::MakeBaseTypeString(const QString& AIdentifier)
{
    return MakeBaseTypeString(AIdentifier, TreeState().ProcDeclStack);
}

QString TParametersHandler::MakeBaseTypeString(const QString& AIdentifier, const TProcDeclStack& AStack)
{
    QSet<QString> followed;
    QString result = resolveDeclaredType(AIdentifier, ResolveMode::Name, followed, AStack);
    if (result.isEmpty())
        result = kAmbiguousType;
    if (result == kAmbiguousType) {
        if (isWholeNumber(AIdentifier))
            result = QStringLiteral("NUMBER");
        else if (AIdentifier.startsWith(u'\'') || AIdentifier.endsWith(u'\''))
            result = QStringLiteral("STRING");
    }
    return result;
}

QString NodeSourceText(TSTNode* ANode)
{
    return ANode ? ANode->GetSerializedString() : QString();
}

QString TParametersHandler::ArgumentTypeText(TSTNode* AItem)
{
    if (auto* v = node_cast<Tvalue>(AItem)) {
        if (v->fcomp_assoc) {
            const QString type = ArgumentTypeText(v->fcomp_assoc->fexpression);
            if (type.isEmpty())
                return QString();
            const QString name = v->fcomp_assoc->fchoice ? v->fcomp_assoc->fchoice->f__IDENTIFIER : QString();
            return TCallParamTool::SerializeParamNameType(name, type);
        }
        return ArgumentTypeText(v->fexpression);
    }
    if (auto* e = node_cast<Texpr>(AItem))
        return MakeBaseTypeString(NodeSourceText(e));
    if (auto* e = node_cast<Texpression>(AItem)) {
        const QString first = e->frelation ? NodeSourceText(e->frelation->fsimple_expression1).trimmed() : QString();
        return first.isEmpty() ? QString() : MakeBaseTypeString(first);
    }
    return QString();
}

QString TParametersHandler::MakeBaseTypeString(TSTNodeList* ANode)
{
    QStringList parts;
    for (TSTNode* n = ANode ? ANode->FirstItem() : nullptr; n; n = TSTNodeList::NextItem(n)) {
        const QString t = ArgumentTypeText(n);
        if (t.isEmpty())
            return QString();
        parts.append(t);
    }
    return parts.join(u',');
}

void TParametersHandler::Reset(TParamSearchResult& R)
{
    R = TParamSearchResult{};
}

TParamSearchResult TParametersHandler::Investigate(TSTNode* ANode)
{
    if (auto* call = node_cast<Tprocedure_call>(ANode))
        return TProcCallParametersHandler::Investigate(call);
    if (auto* sel = node_cast<Tselected_comp>(ANode))
        return TSelectedCompParametersHandler::Investigate(sel);
    if (auto* idx = node_cast<Tindexed_comp>(ANode))
        return TIndexedCompParametersHandler::Investigate(idx);
    if (auto* list = dynamic_cast<TSTNodeList*>(ANode))
        return TSTNodeListParametersHandler::Investigate(list);
    return {};
}

TParamSearchResult TProcCallParametersHandler::Investigate(Tprocedure_call* ANode)
{
    Tvalue_s* list = ANode ? ANode->GetCallParameterList() : nullptr;
    return list ? TSTNodeListParametersHandler::Investigate(list) : TParamSearchResult{};
}

TParamSearchResult TSelectedCompParametersHandler::Investigate(Tselected_comp* ANode)
{
    if (ANode && ANode->fprefix && ANode->fprefix->fname)
        return TSTNodeListParametersHandler::Investigate(ANode->fprefix->fname->GetCallParameterList());
    return {};
}

TParamSearchResult TIndexedCompParametersHandler::Investigate(Tindexed_comp* ANode)
{
    if (ANode && ANode->fvalue_s)
        return TSTNodeListParametersHandler::Investigate(ANode->fvalue_s);
    return {};
}

TParamSearchResult TSTNodeListParametersHandler::Investigate(TSTNodeList* ANode)
{
    TParamSearchResult r;
    if (!ANode || !ANode->FList)
        return r;
    r.Result = true;
    r.TotalCount = ANode->ItemCount();
    r.TypesString = TParametersHandler::MakeBaseTypeString(ANode);
    if (r.TypesString.isEmpty())
        r.TotalCount = 0;
    return r;
}

} // namespace tw
