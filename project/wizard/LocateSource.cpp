// Locating a linked source in the wizard's source trees.
#include "project/wizard/LocateSource.h"

#include "common/ObjectKindVocabulary.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/wizard/WizardItems.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

namespace {

QString withoutTrailingSlash(QString p)
{
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

bool broken(const TLocateProgress* p) { return p && p->Broken && p->Broken(); }

// Opens the node for the search and closes it again afterwards when it was closed.
class TOpenedForSearch {
public:
    explicit TOpenedForSearch(TCheckTreeNode* n) : m_node(n), m_was(n->Expanded)
    {
        if (!m_was)
            n->Expand(false);
    }
    ~TOpenedForSearch()
    {
        if (!m_was && m_node->Expanded)
            m_node->Collapse(false);
    }

private:
    TCheckTreeNode* m_node;
    bool m_was;
};

TCheckTreeNode* findShellChild(TCheckTreeNode* node, const QString& path, const TLocateProgress* progress)
{
    if (path.isEmpty())
        return nullptr;
    TOpenedForSearch open(node);
    for (int i = 0; i < node->Count(); ++i) {
        if (broken(progress))
            return nullptr;
        // Paths compare exactly: two names that differ in case are two files here.
        if (auto* s = ShellItem(node->Child(i)); s && withoutTrailingSlash(s->Path) == path)
            return node->Child(i);
    }
    return nullptr;
}

// Adds the entries of the folder that the node lacks; the nodes it has stay
// as they are, with their checks and links.
void readMissing(TCheckTreeNode* node, const QString& path)
{
    for (const QFileInfo& fi : ShellFolderEntries(path)) {
        bool present = false;
        for (int i = 0; i < node->Count() && !present; ++i)
            if (auto* s = ShellItem(node->Child(i)))
                present = s->Path == fi.absoluteFilePath();
        if (present)
            continue;
        TCheckTreeNode* c = AddShellNode(node, fi);
        if (fi.isDir())
            readMissing(c, fi.absoluteFilePath());
    }
}

TCheckTreeNode* findDictChild(TCheckTreeNode* parent, const QString& text, bool byType, const TLocateProgress* progress)
{
    if (!parent)
        return nullptr;
    if (progress && progress->SetLabel)
        progress->SetLabel(QStringLiteral("Locating: ") + text);
    TOpenedForSearch open(parent);
    for (int i = 0; i < parent->Count(); ++i) {
        if (broken(progress))
            return nullptr;
        auto* d = DictItem(parent->Child(i));
        if (d && (byType ? d->StrType : d->ItemName) == text)
            return parent->Child(i);
    }
    return nullptr;
}

} // namespace

TCheckTreeNode* LocateShellPath(TCheckTreeNode* shellRoot, const QString& pathIn, const TLocateProgress* progress)
{
    auto* rootItem = ShellItem(shellRoot);
    if (!rootItem || pathIn.isEmpty())
        return nullptr;
    const QString root = withoutTrailingSlash(QDir::cleanPath(rootItem->Path));
    const QString path = withoutTrailingSlash(QDir::cleanPath(QDir::isRelativePath(pathIn) ? root + QLatin1Char('/') + pathIn : pathIn));
    if (path == root)
        return shellRoot;
    const QString base = root == QLatin1String("/") ? QString() : root;
    if (!path.startsWith(base + QLatin1Char('/')))
        return nullptr;
    TCheckTreeNode* node = shellRoot;
    QString prefix = base;
    for (const QString& part : path.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        prefix += QLatin1Char('/') + part;
        TCheckTreeNode* next = findShellChild(node, prefix, progress);
        if (!next && !broken(progress) && ShellItem(node)) {
            readMissing(node, ShellItem(node)->Path);
            next = findShellChild(node, prefix, progress);
        }
        if (!next)
            return nullptr;
        node = next;
    }
    return node;
}

TCheckTreeNode* LocateDictObject(TSchemaObjectTree& tree, const TOraObject& o, const TLocateProgress* progress)
{
    if (!tree.Connection.connected() || !tree.tvObjectsTree.First())
        return nullptr;
    TCheckTreeNode* schemas = tree.tvObjectsTree.First()->FirstChild();
    TCheckTreeNode* schema = findDictChild(schemas, o.ooObjectOwner, false, progress);
    if (!schema || (o.ooIsFolder && o.ooOraObjectType == otSchema))
        return schema;
    // Kind folders carry their English caption in upper case whatever the
    // language, so the language's plural would miss them in Russian.
    TCheckTreeNode* kind = findDictChild(schema, OraObjectTypeToCaption(o.ooOraObjectType).toUpper(), true, progress);
    if (!kind || o.ooIsFolder)
        return kind;
    return findDictChild(kind, o.ooObjectName, false, progress);
}

TCheckTreeNode* LocatePrjItemSource(const TPrjItem& item, TCheckTreeNode* shellRoot, TSchemaObjectTree* schemaTree,
                                    const TLocateProgress* progress)
{
    if (!item.ImportItem)
        return nullptr;
    TRefreshStatus& st = item.ImportItem->RefreshStatus();
    if (st.SourceType == stFile)
        return shellRoot ? LocateShellPath(shellRoot, st.SourcePath, progress) : nullptr;
    if (st.SourceType == stDB)
        return schemaTree ? LocateDictObject(*schemaTree, st.OraObject, progress) : nullptr;
    return nullptr;
}

} // namespace tw
