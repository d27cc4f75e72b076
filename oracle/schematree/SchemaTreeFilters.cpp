// Filters of the schema object tree: the per-schema filters stored for each
// connection, the recent filter list, editing, switching and removing a
// node's filter and reloading the node after it changed.
#include "oracle/schematree/SchemaObjectTree.h"

#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "common/AppMessages.h"

#include <QFileInfo>
#include <exception>

namespace tw {

namespace {

bool isFolderNode(const TCheckTreeNode* n)
{
    const auto* d = DictItem(n);
    return d && d->ItemType >= otProcedures && d->ItemType <= otTriggers;
}

bool isSchemaNode(const TCheckTreeNode* n)
{
    const auto* d = DictItem(n);
    return d && d->ItemType == otSchema;
}

QString col(const TCheckTreeNode* n, int i) { return n && n->ColumnText.size() > i ? n->ColumnText[i] : QString(); }

void emptyFolder(TCheckTreeNode* f)
{
    f->Collapse(false);
    f->DeleteChildren();
    f->ForceButtons = true;
    f->SetText(StripBracketSuffix(f->Text()));
}

} // namespace

void TSchemaObjectTree::LoadRecentFilters()
{
    RecentFilters.clear();
    if (SettingsFileName.isEmpty() && WorkspaceTempFolder.isEmpty())
        return; // no workspace yet: nothing is stored
    try {
        TQkIniFile ini(settingsFile());
        ini.SetNotNeedUpdate(true);
        if (ini.OpenKey(kFiltersKey, false) && ini.ValueExists(QStringLiteral("Count"))) {
            const int count = ini.ReadInteger(QStringLiteral("Count"));
            for (int n = 1; n <= count; ++n) {
                const QString name = QStringLiteral("Filter_") + QString::number(n);
                if (ini.ValueExists(name)) {
                    const QString v = ini.ReadString(name);
                    if (!v.isEmpty())
                        RecentFilters << v;
                }
            }
        }
        if (!RecentFilters.isEmpty() && !RecentFilters.contains(QString()))
            RecentFilters.prepend(QString());
    } catch (const std::exception& e) {
        WriteAppLogClass(QStringLiteral("TFDBSchemaObjectTree"), QString::fromUtf8(e.what()), false);
    }
}

void TSchemaObjectTree::SaveRecentFilters()
{
    if (SettingsFileName.isEmpty() && WorkspaceTempFolder.isEmpty())
        return;
    TQkIniFile ini(settingsFile());
    if (!ini.OpenKey(kFiltersKey, true))
        return;
    ini.WriteInteger(QStringLiteral("Count"), int(RecentFilters.size()));
    for (int i = 0; i < RecentFilters.size(); ++i)
        ini.WriteString(QStringLiteral("Filter_") + QString::number(i + 1), RecentFilters[i]);
}

void TSchemaObjectTree::SaveSchemaFilters()
{
    if (!DBTreeInitialized || !tvObjectsTree.First() || !gnode_AllSchemas)
        return;
    if (SettingsFileName.isEmpty() && WorkspaceTempFolder.isEmpty())
        return;
    TQkIniFile ini(settingsFile());
    for (int i = 0; i < gnode_AllSchemas->Count(); ++i) {
        auto* s = gnode_AllSchemas->Child(i);
        if (!s->HasChildren())
            continue; // never opened: what is stored stays
        const QString key = schemaFilterKey(StripBracketSuffix(s->Text()));
        ini.EraseSection(key);
        ini.OpenKey(key, true);
        if (s->ColumnText.size() > 2 && !s->ColumnText[1].isEmpty())
            ini.WriteString(QStringLiteral("SchemaFilter"), s->ColumnText[2] + s->ColumnText[1]);
        for (int j = 0; j < s->Count(); ++j) {
            auto* f = s->Child(j);
            if (f->ColumnText.size() > 2 && !f->ColumnText[1].isEmpty())
                ini.WriteString(StripBracketSuffix(f->Text()), f->ColumnText[2] + f->ColumnText[1]);
        }
    }
}

QString TSchemaObjectTree::NormalizeFilterCondition(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('\''));
    s = s.trimmed();
    if (s == QLatin1String("%") || s == QLatin1String("%%"))
        s.clear();
    return s;
}

QString TSchemaObjectTree::AcceptFilterEdit(TCheckTreeNode* node, const QString& text)
{
    const QString v = NormalizeFilterCondition(text);
    if (node)
        UpdateNodeColors(node, v.isEmpty() ? QStringLiteral("\t") : v);
    if (!v.trimmed().isEmpty() && !RecentFilters.contains(v))
        RecentFilters << v;
    while (RecentFilters.size() > 11)
        RecentFilters.removeAt(1);
    if (!RecentFilters.contains(QString()))
        RecentFilters.prepend(QString());
    if (node && node->ColumnText.size() > 1) {
        node->ColumnText[1] = v;
        tvObjectsTree.NotifyChanged(false);
    }
    return v;
}

void TSchemaObjectTree::ApplyFilterEdit(TCheckTreeNode* node)
{
    if (!node || node->ColumnText.size() < 3)
        return;
    if (!node->ColumnText[1].isEmpty())
        node->ColumnText[2] = QStringLiteral("1");
    if (node->ColumnText[2] != QLatin1String("1"))
        return;
    if (isFolderNode(node) && node->Expanded)
        ReloadFilteredNode(node, true, true);
    else
        ResetFilteredNode(node);
}

bool TSchemaObjectTree::ToggleFilterSwitch(TCheckTreeNode* node)
{
    if (!IsFilterNode(node) || node->ColumnText.size() < 3)
        return false;
    if (node->ColumnText[2] != QLatin1String("1") && node->ColumnText[1].isEmpty())
        return false; // an empty filter cannot be switched on
    node->ColumnText[2] = node->ColumnText[2] == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    UpdateNodeColors(node, QStringLiteral("\t"));
    if (isFolderNode(node) && node->Expanded)
        ReloadFilteredNode(node, true, true);
    else
        ResetFilteredNode(node);
    return true;
}

void TSchemaObjectTree::ResetFilteredNode(TCheckTreeNode* node)
{
    if (!node)
        return;
    if (isSchemaNode(node)) {
        tvObjectsTree.BeginUpdate();
        for (int i = 0; i < node->Count(); ++i) {
            DisconnectChildItems(node->Child(i));
            emptyFolder(node->Child(i));
        }
        node->SetCheckState(cbUnchecked);
        tvObjectsTree.EndUpdate();
    } else if (isFolderNode(node)) {
        DisconnectChildItems(node);
        emptyFolder(node);
    }
    if (tvObjectsTree.OnItemChecked)
        tvObjectsTree.OnItemChecked(node);
}

void TSchemaObjectTree::ReloadFilteredNode(TCheckTreeNode* node, bool force, bool expand)
{
    if (!node || !IsFilterNode(node))
        return;
    if (!force && !node->HasChildren() && node->ForceButtons)
        return; // never loaded: the next expansion applies the filter
    if (isSchemaNode(node)) {
        for (int i = 0; i < node->Count(); ++i) {
            ReloadFilteredNode(node->Child(i), force, false);
            if (ObjectTreeIsBroken)
                break;
            node->Expand(false);
        }
        return;
    }
    node->ForceButtons = true;
    DisconnectChildItems(node);
    node->Collapse(false);
    node->DeleteChildren();
    node->SetCheckState(cbUnchecked);
    if (tvObjectsTree.OnItemChecked)
        tvObjectsTree.OnItemChecked(node);
    if (expand) {
        node->Expand(false);
    } else {
        bool can = true;
        tvObjectsTreeItemExpanding(node, can);
    }
}

TCheckTreeNode* TSchemaObjectTree::FilterNodeOf(TCheckTreeNode* node) const
{
    if (!node)
        return nullptr;
    if (IsFilterNode(node))
        return node;
    return node->Level() == 4 && IsFilterNode(node->Parent()) ? node->Parent() : nullptr;
}

void TSchemaObjectTree::RemoveFilter(TCheckTreeNode* focused)
{
    auto* n = focused && IsFilterNode(focused) ? focused : (focused ? focused->Parent() : nullptr);
    if (!n || n->ColumnText.size() < 3)
        return;
    n->ColumnText[2] = QStringLiteral("0");
    n->ColumnText[1].clear();
    n->Collapse(false);
    n->DeleteChildren();
    n->ForceButtons = true;
    UpdateNodeColors(n, QStringLiteral("\t"));
}

void TSchemaObjectTree::RecentFilterChosen(TCheckTreeNode* focused, const QString& caption)
{
    auto* n = FilterNodeOf(focused);
    if (!n || n->ColumnText.size() < 3)
        return;
    n->ColumnText[2] = QStringLiteral("1");
    n->ColumnText[1] = caption.trimmed();
    UpdateNodeColors(n, QStringLiteral("\t"));
    ReloadFilteredNode(n, true, true);
}

QStringList TSchemaObjectTree::RecentFilterMenuEntries(TCheckTreeNode* focused, int& checkedIndex) const
{
    checkedIndex = -1;
    QStringList out;
    if (GlobalTreeActionIsRunning)
        return out;
    auto* n = FilterNodeOf(focused);
    if (!n)
        return out;
    const QString current = col(n, 2) == QLatin1String("1") ? col(n, 1) : QString();
    for (const QString& e : RecentFilters) {
        if (e.isEmpty())
            continue;
        if (e.trimmed() == current && !current.isEmpty())
            checkedIndex = int(out.size());
        out << QStringLiteral("   ") + e;
    }
    return out;
}

QString TSchemaObjectTree::GetEffectiveFilterOf(const TCheckTreeNode* node, const QString& filterText) const
{
    return GetEffectiveFilter(node, filterText);
}

} // namespace tw
