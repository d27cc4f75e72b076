// Node lookups on the outline and Find Declaration.
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "ui/editor/explorer/CodeExplorer.h"
#include "ui/editor/text/EditorText.h"

namespace tw {

namespace {

const TExplorerStructureTypes kDeclarationKinds{stParameter, stType, stRecField, stSubtype,
                                                 stVariable,  stConstant, stStructure};

bool isDeclarationScope(TObjectType t)
{
    return t == ttProcedure || t == ttFunction || t == ttPackageBody || t == ttPackageProc || t == ttPackageFunc ||
           t == ttObjectTypeBody || t == ttTypeMethodProc || t == ttTypeMethodFunc;
}

bool isSubprogram(TObjectType t)
{
    return t == ttProcedure || t == ttFunction || t == ttPackageProc || t == ttPackageFunc ||
           t == ttTypeMethodProc || t == ttTypeMethodFunc;
}

QString firstWord(const QString& s) { return s.section(u' ', 0, 0, QString::SectionSkipEmpty); }

bool nameMatches(const TExplorerNodeData* d, const QString& name)
{
    return !d->ForwardDeclaration && firstWord(d->ObjectName).toUpper() == name.toUpper();
}

} // namespace

QString GetNameAtCaret(const IEditorText& e)
{
    const TEditorPoint c = e.Caret();
    const QString line = e.Line(c.Line);
    auto part = [&](QChar ch) { return e.IsIdentChar(ch) || ch == u'.' || ch == u'"'; };
    int from = qMin(c.Column - 1, int(line.size()));
    int to = from;
    while (from > 0 && part(line.at(from - 1)))
        --from;
    while (to < line.size() && part(line.at(to)))
        ++to;
    QString w = line.mid(from, to - from);
    while (w.endsWith(u'.'))
        w.chop(1);
    return w;
}

void TCodeExplorerModel::ChangeNodesByLine(const IEditorText* ASynEdit, int ALine, int AChange)
{
    if (!Active)
        return;
    for (TOutlineViewNode* n = m_view.First(); n; n = n->GetNext()) {
        TExplorerNodeData* d = n->Data();
        if (!d || d->SynEdit != ASynEdit || d->LinesFrom == -1 || d->LinesTo == -1)
            continue;
        if (d->LinesFrom < ALine && ALine <= d->LinesTo) {
            d->LinesTo += AChange;
        } else if (d->LinesFrom >= ALine) {
            d->LinesFrom += AChange;
            d->LinesTo += AChange;
        }
    }
}

TOutlineViewNode* TCodeExplorerModel::FindNodeByLineAndPos(TOutlineViewNode* AParentNode, const IEditorText* ASynEdit,
                                                           int ALine, int APos) const
{
    if (!AParentNode)
        return nullptr;
    for (int i = 0; i < AParentNode->Count(); ++i) {
        TOutlineViewNode* c = AParentNode->Child(i);
        const TExplorerNodeData* d = c->Data();
        if (!d || d->SynEdit != ASynEdit || d->LinesFrom > ALine || d->LinesTo < ALine)
            continue;
        if (!(d->LinesFrom != d->LinesTo || (d->FromPos <= APos && APos <= d->ToPos + 1) || d->FromPos == -1 ||
              d->ToPos == -1))
            continue;
        if (d->StructureType == stRecField)
            continue;
        return FindNodeByLineAndPos(c, ASynEdit, ALine, APos);
    }
    return AParentNode;
}

TOutlineViewNode* TCodeExplorerModel::FindObject(const QString& AObjectName, const IEditorText* ASynEdit,
                                                 TExplorerStructureTypes AStructureTypes) const
{
    if (!Active)
        return nullptr;
    for (TOutlineViewNode* n = m_view.First(); n; n = n->GetNext()) {
        const TExplorerNodeData* d = n->Data();
        if (d && d->SynEdit == ASynEdit && AStructureTypes.contains(d->StructureType) && nameMatches(d, AObjectName))
            return n;
    }
    return nullptr;
}

TOutlineViewNode* TCodeExplorerModel::FindObject(const QString& AObjectName, const IEditorText* ASynEdit,
                                                 const QStringList& AParameters) const
{
    if (!Active)
        return nullptr;
    for (TOutlineViewNode* n = m_view.First(); n; n = n->GetNext()) {
        const TExplorerNodeData* d = n->Data();
        if (!d || d->StructureType != stStructure || d->SynEdit != ASynEdit || !nameMatches(d, AObjectName))
            continue;
        QStringList params;
        for (int i = 0; i < n->Count(); ++i)
            if (n->Child(i)->Data() && n->Child(i)->Data()->StructureType == stParameter)
                params << n->Child(i)->Data()->ObjectName.toUpper();
        if (params.size() != AParameters.size())
            continue;
        bool all = true;
        for (const QString& p : AParameters)
            all = all && params.contains(p.toUpper());
        if (all)
            return n;
    }
    return nullptr;
}

TOutlineViewNode* TCodeExplorerModel::FindObjectIn(TOutlineViewNode* ARootTreeNode, const QString& AObjectName,
                                                   const IEditorText* ASynEdit,
                                                   TExplorerStructureTypes AStructureTypes) const
{
    if (!ARootTreeNode || (!Active && !InitializedHidden))
        return nullptr;
    for (int i = 0; i < ARootTreeNode->Count(); ++i) {
        TOutlineViewNode* c = ARootTreeNode->Child(i);
        const TExplorerNodeData* d = c->Data();
        if (d && d->SynEdit == ASynEdit && AStructureTypes.contains(d->StructureType) && nameMatches(d, AObjectName))
            return c;
    }
    return nullptr;
}

QString TCodeExplorerModel::FindStructureAndParamsByLine(int ALine, int APos, const IEditorText* ASynEdit, bool ABody,
                                                         QStringList& AParameters, QString& AObjectName,
                                                         TExplorerStructureType& AStructureType) const
{
    TOutlineViewNode* n = FindNodeByLineAndPos(m_view.First(), ASynEdit, ALine, APos);
    if (!n || !n->Data())
        return {};
    if (n->Data()->StructureType == stCodeSection && n->Parent())
        n = n->Parent();
    AStructureType = n->Data()->StructureType;
    AObjectName = n->Data()->ObjectName;
    QString result = n->Data()->ObjectName;
    TOutlineViewNode* s = n;
    if (ABody || n->Data()->StructureType == stParameter) {
        while (s && !(s->Data() && s->Data()->StructureType == stStructure))
            s = s->Parent();
        if (!s)
            return {};
        result = s->Data()->ObjectName;
    }
    for (int i = 0; i < s->Count(); ++i)
        if (s->Child(i)->Data() && s->Child(i)->Data()->StructureType == stParameter)
            AParameters << s->Child(i)->Data()->ObjectName;
    return result;
}

void TCodeExplorerModel::GoFromTreeNodeToSynEdit(TOutlineViewNode* node, IEditorText* editor)
{
    if (!node || !node->Data())
        return;
    if (OnGoToNode) {
        OnGoToNode(node);
        return;
    }
    if (editor)
        editor->SetCaret({qMax(0, node->Data()->FromPos) + 1, node->Data()->LinesFrom + 1});
}

bool TCodeExplorerModel::FindStructureByParams(const QString& AObjectName, const QString& ARootObjectName,
                                               IEditorText* ASynEdit, TExplorerStructureType AStructureType,
                                               const QStringList& AParameters)
{
    TOutlineViewNode* n = FindObject(ARootObjectName, ASynEdit, AParameters);
    if (!n) {
        if (m_view.First())
            GoFromTreeNodeToSynEdit(m_view.First(), ASynEdit);
        return false;
    }
    if (AStructureType == stParameter)
        for (int i = 0; i < n->Count(); ++i)
            if (n->Child(i)->Data() && n->Child(i)->Data()->ObjectName.compare(AObjectName, Qt::CaseInsensitive) == 0) {
                n = n->Child(i);
                break;
            }
    if (AutoLookup)
        m_view.SetSelected(n);
    GoFromTreeNodeToSynEdit(n, ASynEdit);
    return true;
}

void TCodeExplorerModel::Autolookup(const IEditorText* ASynEdit, bool force)
{
    if (!ASynEdit || (!AutoLookup && !force))
        return;
    const TEditorPoint c = ASynEdit->Caret();
    if (TOutlineViewNode* n = FindNodeByLineAndPos(m_view.First(), ASynEdit, c.Line - 1, c.Column - 1))
        m_view.SetSelected(n);
}

bool TCodeExplorerModel::GetCurrentSubroutineName(const QString& AObjectOwner, const QString& AObjectName,
                                                  QString& AName)
{
    if (!m_objectBody)
        return false;
    Autolookup(m_objectBody, true);
    TOutlineViewNode* n = m_view.Selected();
    while (n && !(n->Data() && isSubprogram(n->Data()->ObjectType)))
        n = n->Parent();
    if (!n)
        return false;
    AName = AObjectOwner + u'.' + AObjectName + u'.' + n->Data()->ObjectName;
    if (n->Data()->SubroutineOverload > 0)
        AName += QStringLiteral(" - (%1)").arg(n->Data()->SubroutineOverload);
    return true;
}

bool TCodeExplorerModel::DoOnFindDeclaration(IEditorText* AEditor, const QString& AWordAtCursor)
{
    return OnFindDeclaration ? OnFindDeclaration(this, AEditor, AWordAtCursor) : false;
}

void TCodeExplorerModel::FindDeclarationAction(IEditorText* ASynEdit)
{
    if (!ASynEdit)
        return;
    TEditorToken tok;
    const TEditorPoint caret = ASynEdit->Caret();
    const bool have = ASynEdit->TokenAt(caret, tok);
    if (!have || tok.Text.isEmpty() ||
        (tok.Attribute != QLatin1String("Identifier") && tok.Attribute != QLatin1String("DefaultPackages"))) {
        AppMessageBox(PickLangText(QStringLiteral(
                          "Word at cursor position is not the identifier/Выражение на позиции курсора не является идентификатором/")),
                      mtError, mbOKOnly);
        return;
    }
    QString word = GetNameAtCaret(*ASynEdit);
    TOutlineViewNode* unit = m_view.First() ? m_view.First()->FirstChild() : nullptr;
    QStringList parts = word.split(u'.', Qt::SkipEmptyParts);
    bool unitQualified = false;
    if (parts.size() >= 2 && unit && unit->Data()) {
        if (parts[0].compare(firstWord(unit->Data()->ObjectName), Qt::CaseInsensitive) == 0) {
            parts.removeFirst();
            unitQualified = true;
        } else if (parts.size() >= 3 &&
                   parts[0].compare(firstWord(unit->Data()->ObjectOwner), Qt::CaseInsensitive) == 0 &&
                   parts[1].compare(firstWord(unit->Data()->ObjectName), Qt::CaseInsensitive) == 0) {
            parts.removeFirst();
            parts.removeFirst();
            unitQualified = true;
        }
        word = parts.join(u'.').trimmed();
    }
    Autolookup(ASynEdit, false);
    QString target = word;
    TOutlineViewNode* result = nullptr;
    // A name qualified by the unit names the unit's own declaration, whatever a
    // nearer scope declares: the walk starts at the unit.
    TOutlineViewNode* start = unitQualified ? unit : m_view.Selected();
    for (TOutlineViewNode* s = start; s && !result; s = s->Parent()) {
        if (!s->Data() || !isDeclarationScope(s->Data()->ObjectType))
            continue;
        if (parts.size() == 1 && parts[0].compare(firstWord(s->Data()->ObjectName), Qt::CaseInsensitive) == 0) {
            result = s;
            break;
        }
        TOutlineViewNode* cur = s;
        TOutlineViewNode* last = nullptr;
        for (const QString& p : std::as_const(parts)) {
            TOutlineViewNode* f = FindObjectIn(cur, p, ASynEdit, kDeclarationKinds);
            if (!f)
                break;
            cur = last = f;
            target = p;
        }
        result = last;
    }
    if (!result && ASynEdit == m_objectBody) {
        target = word;
        result = FindObject(word, ASynEdit, kDeclarationKinds);
    }
    if (!result) {
        DoOnFindDeclaration(ASynEdit, word);
        return;
    }
    TOutlineViewNode* parent = result->Parent();
    if (result->Data()->LinesFrom + 1 == caret.Line && parent && parent->Data()) {
        // On the declaration itself: the first use below it.
        QList<const TExplorerNodeData*> same;
        for (int i = 0; i < parent->Count(); ++i) {
            const TExplorerNodeData* d = parent->Child(i)->Data();
            if (d && d->StructureType == result->Data()->StructureType && d->ObjectName == result->Data()->ObjectName)
                same << d;
        }
        const TExplorerNodeData* pd = parent->Data();
        const QString needle = target.toUpper();
        const TEditorPoint saved = caret;
        TEditorPoint found{-1, -1};
        for (int line = pd->LinesFrom + 1; line <= ASynEdit->LineCount() && found.Line < 0; ++line) {
            if (pd->LinesTo >= 0 && line > pd->LinesTo + 1)
                break;
            const QString text = ASynEdit->Line(line).toUpper();
            for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
                const qsizetype end = at + needle.size();
                if ((at > 0 && ASynEdit->IsIdentChar(text.at(at - 1))) ||
                    (end < text.size() && ASynEdit->IsIdentChar(text.at(end))))
                    continue;
                if (pd->LinesTo >= 0 && line == pd->LinesTo + 1 && end + 1 > pd->ToPos)
                    break;
                const QString attr = ASynEdit->AttributeAt({int(end), line});
                if (attr.isEmpty())
                    break;
                if (attr == QLatin1String("Comment") || attr == QLatin1String("String"))
                    continue;
                bool onDecl = false;
                for (const TExplorerNodeData* d : same)
                    onDecl = onDecl || line == d->LinesFrom + 1 || line == d->LinesTo + 1;
                if (onDecl)
                    continue;
                found = {int(at) + 1, line};
                break;
            }
        }
        ASynEdit->SetCaret(found.Line > 0 ? found : saved);
        return;
    }
    m_view.SetSelected(result);
    GoFromTreeNodeToSynEdit(result, ASynEdit);
}

} // namespace tw
