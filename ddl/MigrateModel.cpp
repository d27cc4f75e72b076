#include "ddl/MigrateModel.h"

#include "common/OracleNames.h"

namespace tw {

TMigrateNodes* TMigrateNode::CreateChildren()
{
    if (!fvChildren)
        fvChildren = std::make_unique<TMigrateNodes>();
    return fvChildren.get();
}

QString TMigrateNode::GetDiffersBy() const
{
    QString r = fvDescription;
    if (r.isEmpty()) {
        r = fvFieldName.toLower();
        r.replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    if (fvRecreate && !r.isEmpty())
        r += QStringLiteral(" [recreate]");
    return r;
}

void TMigrateNode::AddKeyValue(const QString& key, const QString& value)
{
    if (!fvKeyValue.isEmpty())
        fvKeyValue += QStringLiteral(", ");
    fvKeyValue += key + QLatin1Char('=') + value;
}

TMigrateNode* TMigrateNodes::Append(std::unique_ptr<TMigrateNode> node)
{
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

TMigrateNode* TMigrateNodes::Find(const QString& fieldName) const
{
    for (const auto& n : m_nodes)
        if (n->fvFieldName == fieldName)
            return n.get();
    return nullptr;
}

TMigrateNode* TMigrateNodes::Dummy()
{
    static TMigrateNode dummy;
    return &dummy;
}

TMigrateNode* TMigrateNodes::FindOrDummy(const QString& fieldName) const
{
    TMigrateNode* n = Find(fieldName);
    return n ? n : Dummy();
}

TMigrateNode* TMigrateNodes::FindInDepth(const QString& fieldName) const
{
    for (const auto& n : m_nodes) {
        if (n->fvFieldName == fieldName)
            return n.get();
        if (n->fvChildren)
            if (TMigrateNode* c = n->fvChildren->FindInDepth(fieldName))
                return c;
    }
    return nullptr;
}

TMigrateNodes* TMigrateNodes::FindChildrentInDepth(const QString& fieldName) const
{
    TMigrateNode* n = FindInDepth(fieldName);
    return n ? n->fvChildren.get() : nullptr;
}

namespace {

int defaultKey(const TMigrateNode& a, const TMigrateNode& b)
{
    return a.fvFieldName.compare(b.fvFieldName, Qt::CaseInsensitive);
}

int defaultValue(const TMigrateNode& a, const TMigrateNode& b)
{
    const int v = a.fvFieldValue.compare(b.fvFieldValue, Qt::CaseInsensitive);
    return v != 0 ? v : a.fvKeyValue.compare(b.fvKeyValue, Qt::CaseInsensitive);
}

bool takesPart(const TMigrateNode& n)
{
    return !n.fvCompared && n.fvMigrateStatus == TMigrateStatus::Different;
}

} // namespace

void TMigrateNodes::CompareNotCompared(TMigrateNodes* another, PMigrateInfo info, TNodeComparison key,
                                       TNodeComparison value)
{
    if (!another)
        return;
    if (!key)
        key = defaultKey;
    if (!value)
        value = defaultValue;
    for (const auto& np : m_nodes) {
        TMigrateNode& n = *np;
        if (!takesPart(n))
            continue;
        TMigrateNode* m = nullptr;
        for (int i = 0; i < another->Count(); ++i) {
            TMigrateNode* cand = another->At(i);
            if (takesPart(*cand) && key(n, *cand) == 0) {
                m = cand;
                break;
            }
        }
        if (!m)
            continue;
        const bool differs = value(n, *m) != 0 || (bool(n.fvChildren) != bool(m->fvChildren));
        n.fvCompared = m->fvCompared = true;
        n.fvMigrateStatus = m->fvMigrateStatus = differs ? TMigrateStatus::Different : TMigrateStatus::Equal;
        if (differs && info)
            for (TMigrateNode* x : {&n, m})
                if (x->fvRecreate) {
                    info->SetNeedRecreate();
                    info->AddDiffersBy(x);
                }
        if (n.fvChildren && m->fvChildren)
            n.fvChildren->CompareNotCompared(m->fvChildren.get());
    }
}

// ---- root -------------------------------------------------------------------------

void TRootMigrateNodes::InitValues()
{
    DropScript.clear();
    GrantsScript.clear();
    SourceObjectOwner.clear();
    TargetObjectOwner.clear();
    MinOracleVersion.clear();
}

void TRootMigrateNodes::Clear()
{
    ClearNodes();
    Init();
}

TMigrateNode* TRootMigrateNodes::Add(TMigrateNodes* nodes, const QString& fieldName, const QString& fieldValue,
                                     const QString& description, const QString& alter, const QString& separator,
                                     bool recreate)
{
    const QString name = fieldName.trimmed();
    if (name.isEmpty())
        return nullptr;
    auto n = std::make_unique<TMigrateNode>();
    n->fvFieldName = name;
    n->fvFieldValue = fieldValue;
    n->fvDescription = description;
    n->fvAlter = alter;
    n->fvSeparator = separator;
    n->fvRecreate = recreate;
    return (nodes ? nodes : this)->Append(std::move(n));
}

TMigrateNodes* TRootMigrateNodes::AddChild(TMigrateNodes* nodes, const QString& fieldName,
                                           const QString& fieldValue, const QString& description,
                                           const QString& alter, const QString& separator, bool recreate)
{
    TMigrateNode* n = Add(nodes, fieldName, fieldValue, description, alter, separator, recreate);
    return n ? n->CreateChildren() : nullptr;
}

void TRootMigrateNodes::ChangeWordsCase(const TExtractDDLPreferencesRec& preferences)
{
    DropScript = preferences.ChangeWordsCase(DropScript);
    GrantsScript = preferences.ChangeWordsCase(GrantsScript);
}

void TRootMigrateNodes::ReplaceName(const TReplaceInfo& info, const TExtractDDLPreferencesRec& preferences)
{
    DropScript = info.Replace(DropScript, info.NativeName);
    GrantsScript = info.Replace(GrantsScript, info.NativeName);
}

void TRootMigrateNodes::ReplaceNames(const TReplaceList* list, const TExtractDDLPreferencesRec& preferences)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i)
        ReplaceName(*list->At(i), preferences);
}

namespace {

void dump(const TMigrateNodes& nodes, int depth, bool withDDL, QStringList& out)
{
    static const char* const status[] = {"Different", "Equal", "Migrated"};
    for (int i = 0; i < nodes.Count(); ++i) {
        const TMigrateNode* n = nodes.At(i);
        const bool secret = n->fvFieldName == QLatin1String("~PASSWORD~");
        QString value = secret && !n->fvFieldValue.isEmpty() ? QStringLiteral("****") : n->fvFieldValue;
        value.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        const QString indent(depth * 2, QLatin1Char(' '));
        out << indent + n->fvFieldName + QLatin1Char('=') + value + QStringLiteral(" [") +
                   QString::fromLatin1(status[int(n->fvMigrateStatus)]) + QLatin1Char(']');
        if (withDDL && !n->fvAlter.isEmpty())
            out << indent + QStringLiteral("  ddl: ") +
                       (secret ? QStringLiteral("****")
                               : QString(n->fvAlter).replace(QLatin1String("\r\n"), QLatin1String("\\n")));
        if (n->fvChildren)
            dump(*n->fvChildren, depth + 1, withDDL, out);
    }
}

} // namespace

QStringList TRootMigrateNodes::DumpNodes(bool withDDL) const
{
    QStringList out;
    dump(*this, 0, withDDL, out);
    return out;
}

QString TRootMigrateNodes::TReplaceList::Encode(const QString& name, const QString& magicWord)
{
    const QString text = (name + magicWord).toUpper();
    QString r;
    for (QChar c : text)
        r += c + QStringLiteral("__");
    return r + QStringLiteral("34234");
}

TRootMigrateNodes::TReplaceInfo* TRootMigrateNodes::TReplaceList::EncodeAndAdd(
    const QString& name, const QString& magicWord, bool isOwner, const TExtractDDLPreferencesRec& preferences)
{
    auto info = std::make_unique<TReplaceInfo>();
    info->Code = Encode(name, magicWord);
    info->OriginalName = name;
    info->NativeName = preferences.ChangeWordsCase(QuoteOracleName(name));
    info->IsOwner = isOwner;
    m_items.push_back(std::move(info));
    return m_items.back().get();
}

QString TRootMigrateNodes::TReplaceInfo::Replace(const QString& sourceText, const QString& targetNativeName) const
{
    const QString dot = IsOwner ? QStringLiteral(".") : QString();
    QString target = targetNativeName;
    if (!target.isEmpty())
        target += dot;
    QString r = sourceText;
    const QString quoted = QuoteOracleName(Code);
    if (quoted != Code)
        r.replace(quoted + dot, target, Qt::CaseInsensitive);
    r.replace(Code + dot, target, Qt::CaseInsensitive);
    return r;
}

// ---- migration text ---------------------------------------------------------------

void TMigrateInfo::SetNeedRecreate()
{
    if (MigrateParams)
        MigrateParams->NeedRecreate = true;
}

void TMigrateInfo::AddDiffersBy(const QString& differsBy)
{
    if (!MigrateParams || differsBy.isEmpty() || MigrateParams->DiffersBy.contains(differsBy))
        return;
    if (!MigrateParams->DiffersBy.isEmpty())
        MigrateParams->DiffersBy += QStringLiteral(", ");
    MigrateParams->DiffersBy += differsBy;
}

void TMigrateInfo::AddDiffersBy(const TMigrateNode* node)
{
    if (node)
        AddDiffersBy(node->GetDiffersBy());
}

void TMigrateDDL::AppendClause(TMigrateNode* left, TMigrateNode* right, PMigrateInfo info, int indent)
{
    if (!left && !right)
        return;
    if (left && right && left->fvFieldValue == right->fvFieldValue)
        return;
    TMigrateNode* n = left ? left : right;
    m_text += QStringLiteral("\r\n") + QString(qMax(0, indent), QLatin1Char(' ')) + n->fvFieldValue;
    if (info) {
        info->AddDiffersBy(n);
        if (n->fvRecreate)
            info->SetNeedRecreate();
    }
}

void TMigrateDDL::AppendAttribute(const QString& name, TMigrateNodes* left, TMigrateNodes* right,
                                  PMigrateInfo info, int indent)
{
    AppendClause(left ? left->Find(name) : nullptr, right ? right->Find(name) : nullptr, info, indent);
}

bool TMigrateDDL::EndsText(const QString& sub) const
{
    return !sub.isEmpty() && m_text.endsWith(sub);
}

namespace {

void visit(TMigrateNodes* nodes, TCompareSide side, TMigrateDDL& ddl, PMigrateInfo info)
{
    if (!nodes)
        return;
    for (int i = 0; i < nodes->Count(); ++i) {
        TMigrateNode* n = nodes->At(i);
        if (n->fvMigrateHelper)
            n->fvMigrateHelper->DoMigrate(n, side, ddl, info);
        if (n->fvMigrateProc)
            n->fvMigrateProc(n, side, ddl, info);
        if (n->fvMigrateMethod)
            n->fvMigrateMethod(n, side, ddl, info);
        visit(n->fvChildren.get(), side, ddl, info);
    }
}

} // namespace

void TCustomMigrateHelper::AddMigrateDDL(TMigrateNodes* left, TMigrateNodes* right, QString& resultDDL,
                                         TMigrateParams& params, const TExtractDDLPreferencesRec& preferences)
{
    if (!left || !right)
        return;
    TMigrateInfo info;
    info.MigrateParams = &params;
    info.PreferencesRec = &preferences;
    info.NodesSides[0] = left;
    info.NodesSides[1] = right;
    left->CompareNotCompared(right, &info);
    right->CompareNotCompared(left, &info);
    TMigrateDDL ddl;
    visit(right, TCompareSide::Right, ddl, &info);
    visit(left, TCompareSide::Left, ddl, &info);
    QString& text = ddl.Text();
    while (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    if (text.isEmpty())
        return;
    if (!resultDDL.isEmpty())
        resultDDL += QStringLiteral("\r\n");
    resultDDL += text;
}

} // namespace tw
