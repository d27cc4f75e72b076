// The working tree of an outline run and the insertion of nodes at their sorted place.
#include "common/LangText.h"
#include "ui/editor/explorer/ExplorerParser.h"

namespace tw {

namespace {

bool isSubprogram(TObjectType t)
{
    return t == ttProcedure || t == ttFunction || t == ttPackageProc || t == ttPackageFunc ||
           t == ttTypeMethodProc || t == ttTypeMethodFunc;
}

QString typeKey(TExplorerStructureType st, TObjectType t)
{
    QString k = QString::number(int(st));
    if (t == ttProcedure || t == ttPackageProc || t == ttTypeMethodProc)
        k += u'P';
    else if (t == ttFunction || t == ttPackageFunc || t == ttTypeMethodFunc)
        k += u'F';
    return k;
}

} // namespace

TOutlineWorkTree::TOutlineWorkTree(const TOutlineRunSettings& settings) : m_settings(settings)
{
    m_root = std::make_unique<TTree>();
    m_root->SetText(PickLangText(QStringLiteral("Code Explorer/Исследователь кода/")));
    TExplorerNodeData* d = newData();
    d->ObjectType = ttUnknown;
    d->LinesFrom = 0;
    d->LinesTo = 0;
    d->IncUpdatable = true;
    d->StructureType = stRoot;
    m_root->SetData(d);
}

TOutlineWorkTree::~TOutlineWorkTree() = default;

TExplorerNodeData* TOutlineWorkTree::newData()
{
    m_data.push_back(std::make_unique<TExplorerNodeData>());
    return m_data.back().get();
}

TTree* TOutlineWorkTree::AddCopy(TTree* parent, const QString& text, const TExplorerNodeData& data)
{
    auto* n = new TTree(parent);
    n->SetText(text);
    TExplorerNodeData* d = newData();
    CopyNodeData(data, *d);
    n->SetData(d);
    return n;
}

TTree* TOutlineWorkTree::AddNode(TTree* parent, const IEditorText* editor, const QString& owner,
                                 const QString& name, TObjectType kind, int linesFrom, int linesTo,
                                 bool incUpdatable, TExplorerStructureType structure)
{
    QString text = name;
    int overload = 0;
    TTree* before = nullptr;
    if (parent && parent->Count() > 0) {
        const int mode = m_settings.SortMode;
        if ((kind == ttPackageBody || kind == ttObjectTypeBody) && editor == m_settings.ObjectBodyEditor &&
            D(parent)->StructureType == stRoot) {
            // always appended
        } else {
            if (isSubprogram(kind)) {
                int count = 0;
                bool any = false;
                for (TTree* c = parent->GetFirstChild(); c; c = c->GetNextSibling()) {
                    TExplorerNodeData* cd = D(c);
                    if (cd->ForwardDeclaration || !isSubprogram(cd->ObjectType) ||
                        cd->ObjectName.compare(name, Qt::CaseInsensitive) != 0)
                        continue;
                    any = true;
                    if (c->Text().compare(cd->ObjectName, Qt::CaseInsensitive) == 0) {
                        c->SetText(c->Text() + QStringLiteral(" - (%1)").arg(1));
                        cd->SubroutineOverload = 1;
                    }
                    if (cd->LinesFrom < linesFrom)
                        ++count;
                }
                if (any) {
                    text += QStringLiteral(" - (%1)").arg(count + 1);
                    overload = count > 0 ? count + 1 : 0;
                }
            }
            if (mode == 1 && m_settings.FirstStart) {
                // source order: appended
            } else if (mode == 1) {
                for (TTree* c = parent->GetFirstChild(); c && !before; c = c->GetNextSibling())
                    if (D(c)->LinesFrom > linesFrom)
                        before = c;
            } else if (mode == 2 || mode == 3) {
                int counter = 0;
                auto nameKey = [&counter](TExplorerStructureType st, const QString& n) {
                    const QString prefix = st == stParameter ? QStringLiteral("%1").arg(counter++, 5, 10, QLatin1Char('0'))
                                                             : QStringLiteral("OTHER");
                    return prefix + n.toUpper();
                };
                if (mode == 2) {
                    QStringList keys;
                    for (TTree* c = parent->GetFirstChild(); c; c = c->GetNextSibling())
                        keys << nameKey(D(c)->StructureType, D(c)->ObjectName);
                    const QString own = nameKey(structure, name);
                    int i = 0;
                    for (TTree* c = parent->GetFirstChild(); c && !before; c = c->GetNextSibling(), ++i)
                        if (QString::compare(keys[i], own) > 0)
                            before = c;
                } else {
                    QStringList keys;
                    for (TTree* c = parent->GetFirstChild(); c; c = c->GetNextSibling())
                        keys << nameKey(D(c)->StructureType, D(c)->ObjectName);
                    const QString own = nameKey(structure, name);
                    const QString ownType = typeKey(structure, kind);
                    int i = 0;
                    for (TTree* c = parent->GetFirstChild(); c && !before; c = c->GetNextSibling(), ++i) {
                        const QString ct = typeKey(D(c)->StructureType, D(c)->ObjectType);
                        if (ct == ownType) {
                            if (QString::compare(keys[i], own) > 0)
                                before = c;
                        } else if (QString::compare(ct, ownType) > 0) {
                            before = c;
                        }
                    }
                }
            }
        }
    }
    auto* n = new TTree();
    n->SetText(text);
    if (parent)
        parent->Insert(before, n);
    // Parents near the top show their structures unfolded.
    if (parent && parent->Level() <= 1 &&
        (structure == stRoot || structure == stStructure || structure == stPragma || structure == stException ||
         structure == stCodeSection) &&
        D(parent)->StructureType != stPragma && D(parent)->StructureType != stException)
        D(parent)->ExpandNode = true;
    TExplorerNodeData* d = newData();
    d->SynEdit = editor;
    d->ObjectOwner = owner;
    d->ObjectName = name;
    d->ObjectType = kind;
    d->LinesFrom = linesFrom;
    d->LinesTo = linesTo;
    d->IncUpdatable = incUpdatable;
    d->StructureType = structure;
    d->SubroutineOverload = overload;
    d->ImageIndex = GetObjectImageIndex(kind, structure, kind == m_settings.DBObjectType && !m_settings.DBObjectValid);
    n->SetData(d);
    return n;
}

TObjectType TOutlineWorkTree::FindTypeByName(const QString& name) const
{
    TObjectType found = ttUnknown;
    TTree::ForEach(m_root.get(), [&](TTree* n) {
        const TExplorerNodeData* d = D(n);
        if (d->StructureType != stType && d->StructureType != stSubtype)
            return false;
        if (d->ObjectName.section(u' ', 0, 0).compare(name, Qt::CaseInsensitive) != 0)
            return false;
        found = d->ObjectType;
        return true;
    }, true);
    return found;
}

bool TOutlineWorkTree::HasInvalid() const
{
    return TTree::ForEach(m_root.get(), [](TTree* n) { return D(n)->Invalid(); }, true);
}

// ---- the conditional-compilation filter ----

bool TOraclePPSimpleFilter::dropping() const
{
    for (quint8 m : m_stack)
        if (m != mKept)
            return true;
    return false;
}

bool TOraclePPSimpleFilter::ProcessToken(const QString& t)
{
    if (!t.startsWith(u'$') || t.startsWith(QLatin1String("$$")))
        return dropping();
    if (t == QLatin1String("$IF")) {
        m_stack.append(mCondition);
    } else if (t == QLatin1String("$THEN")) {
        // Only the $IF's own condition leads into a kept branch.
        if (!m_stack.isEmpty() && m_stack.last() == mCondition)
            m_stack.last() = mKept;
        else if (!m_stack.isEmpty() && m_stack.last() == 0xFF)
            m_stack.last() = mDropped;
    } else if (t == QLatin1String("$ELSIF")) {
        if (!m_stack.isEmpty())
            m_stack.last() = 0xFF; // an $ELSIF condition: its branch is dropped
    } else if (t == QLatin1String("$ELSE")) {
        if (!m_stack.isEmpty())
            m_stack.last() = mDropped;
    } else if (t == QLatin1String("$END")) {
        if (!m_stack.isEmpty())
            m_stack.removeLast();
    } else if (t == QLatin1String("$ERROR")) {
        m_stack.append(mError);
    } else {
        return dropping();
    }
    return true;
}

} // namespace tw
