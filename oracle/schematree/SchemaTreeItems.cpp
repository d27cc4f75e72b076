#include "oracle/schematree/SchemaTreeItems.h"

#include "common/LangText.h"
#include "common/TextFields.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "platform/rtl/Exception.h"

namespace tw {

bool IsFolderLikeKind(TOraObjectType t)
{
    return t == otConnection || t == otSchema || (t >= otProcedures && t <= otTriggers);
}

bool IsObjectKind(TOraObjectType t) { return t >= otProcedure && t <= otTrigger; }

TOraObjectType FolderTypeToObjectType(TOraObjectType t)
{
    if (t >= otProcedures && t <= otTriggers)
        return TOraObjectType(t - otProcedures + otProcedure);
    return otUnknown;
}

QString StripBracketSuffix(const QString& caption)
{
    const int p = int(caption.indexOf(QLatin1Char('[')));
    return (p < 0 ? caption : caption.left(p)).trimmed();
}

namespace {

// Block and line comments out, literals kept; line breaks inside block
// comments stay so the line numbers of what follows do not move.
QString withoutComments(const QString& s)
{
    QString out;
    out.reserve(s.size());
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += s.mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            i += 2;
            while (i < n && !(s.at(i) == QLatin1Char('*') && i + 1 < n && s.at(i + 1) == QLatin1Char('/'))) {
                if (s.at(i) == QLatin1Char('\n'))
                    out += QLatin1Char('\n');
                ++i;
            }
            i += 2;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

TCodeStatus DetectCodeStatus(const QStringList& lines)
{
    if (lines.isEmpty())
        return csNA;
    const QStringList clean = withoutComments(lines.join(QLatin1Char('\n'))).split(QLatin1Char('\n'));
    for (int i = 0; i < clean.size() && i < 20; ++i)
        if (PosWholeWord(QStringLiteral("WRAPPED"), clean[i].toUpper()) > 0)
            return csWrapped;
    return csOpen;
}

void TOraDictItem::SetIsSaveFolder(bool v)
{
    if (m_isSaveFolder == v)
        return;
    m_isSaveFolder = v;
    if (!TreeItem)
        return;
    TreeItem->ImageIndex = (!v || IsObjectKind(ItemType)) ? -1 : 0;
    const QString bare = StripBracketSuffix(TreeItem->Text());
    if (TreeItem->ImageIndex == 0 && !IsObjectKind(ItemType))
        TreeItem->SetText(bare + QStringLiteral(" [") + PickLangText(kIncludesAllNested) + QLatin1Char(']'));
    else
        TreeItem->SetText(bare);
}

void TOraDictItem::SetExtNodeType(TExtNodeType v)
{
    if (m_extNodeType == v)
        return;
    m_extNodeType = v;
    if (!TreeItem)
        return;
    bool propagate = v == etSavedAbsent;
    if (v == etNone) {
        propagate = true;
        if (auto* p = TreeItem->Parent())
            for (int i = 0; i < p->Count(); ++i) {
                auto* d = DictItem(p->Child(i));
                if (p->Child(i) != TreeItem && d && d->ExtNodeType() == etSavedAbsent)
                    propagate = false;
            }
    }
    if (propagate)
        for (auto* a = TreeItem->Parent(); a; a = a->Parent()) {
            if (auto* d = DictItem(a)) {
                d->m_extNodeType = v;
                UpdateNodeColors(a, QStringLiteral("\t"));
            } else {
                a->Color = v == etSavedAbsent ? kSavedAbsentColor : checktree::clWindowText;
                a->ParentColors = false;
                a->UseBkColor = false;
                a->Tree()->NotifyChanged(false);
            }
        }
    UpdateNodeColors(TreeItem, QStringLiteral("\t"));
}

QString TOraDictItem::FullName() const
{
    if (!TreeItem)
        return {};
    auto* parent = TreeItem->Parent();
    if (ItemType == otSchema)
        return ItemName;
    if (IsFolderLikeKind(ItemType) && parent) {
        auto* pd = DictItem(parent);
        return (pd ? pd->ItemName : parent->Text()) + QLatin1Char('.') + ItemName;
    }
    if (IsObjectKind(ItemType) && parent && parent->Parent()) {
        QString prefix;
        if (!DBSchemaObjectTree || DBSchemaObjectTree->PrefixWithSchema) {
            auto* gd = DictItem(parent->Parent());
            prefix = (gd ? gd->ItemName : parent->Parent()->Text()) + QLatin1Char('.');
        }
        return prefix + ItemName + QLatin1Char('.') + OraObjectTypeFileExt(ItemType);
    }
    return TreeItem->Text();
}

QString TOraDictItem::FullNameLinkManager() const
{
    if (!TreeItem)
        return {};
    const QString keyword = SingularTypeKeyword(OraObjectTypeToCaption(ItemType));
    const TCheckTreeNode* root = TreeItem;
    while (root->Parent())
        root = root->Parent();
    const auto* rd = DictItem(root);
    const QString conn = rd ? rd->ItemName : root->Text();
    const int at = int(conn.indexOf(QLatin1Char('@')));
    const QString db = at < 0 ? conn : conn.mid(at + 1);
    if (IsObjectKind(ItemType))
        return keyword + QLatin1Char(' ') + OraUser + QLatin1Char('.') + ItemName + QLatin1Char('@') + db;
    return keyword + QLatin1Char(' ') + ItemName + QLatin1Char('@') + db;
}

TOraObjectType GetOraObjectTypeFormStr(const QString& value)
{
    for (int t = otConnection; t <= otUnknown; ++t)
        if (value == QString::number(t))
            return TOraObjectType(t);
    return otConnection;
}

TCodeStatus GetCodeStatusFromStr(const QString& value)
{
    for (int c = csOpen; c <= csPlsqlLib; ++c)
        if (value == QString::number(c))
            return TCodeStatus(c);
    return csNA;
}

int GetStrToInt(const QString& value)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok ? v : 0;
}

bool StrToBoolStrict(const QString& value)
{
    bool ok = false;
    const qlonglong n = value.trimmed().toLongLong(&ok);
    if (ok)
        return n != 0;
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw rtl::EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(value));
}

void ReadSavedListLine(const QString& line, TNodeDataType& rec, QString& name)
{
    rec = TNodeDataType();
    name.clear();
    // Tokens are the texts before each backslash; what follows the last one ("}") is none.
    const QStringList parts = line.split(QLatin1Char('\\'));
    bool fields = false;
    int pos = 0;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        QString tok = parts[i];
        if (!fields) {
            if (tok.isEmpty())
                continue;
            if (!tok.startsWith(QLatin1Char('{'))) {
                name = tok;
                continue;
            }
            fields = true;
            tok = tok.mid(1);
        }
        ++pos;
        if (tok.isEmpty())
            continue;
        switch (pos) {
        case 1: rec.FItemLevel = GetStrToInt(tok); break;
        case 2: rec.FItemType = GetOraObjectTypeFormStr(tok); break;
        case 3: rec.FStrType = tok; break;
        case 4: rec.FOraUser = tok; break;
        case 5: rec.FIsInvalid = StrToBoolStrict(tok); break;
        case 6: rec.FCodeStatus = GetCodeStatusFromStr(tok); break;
        case 7: rec.FAuxCount1 = GetStrToInt(tok); break;
        case 8: rec.FAuxCount2 = GetStrToInt(tok); break;
        case 10: rec.FIsSaveFolder = StrToBoolStrict(tok); break;
        default: break;
        }
    }
}

QString SavedListName(const QString& caption)
{
    // " [" of the first "[" that has a "]" anywhere after it.
    for (int p = int(caption.indexOf(QLatin1String(" ["))); p >= 0; p = int(caption.indexOf(QLatin1String(" ["), p + 1)))
        if (caption.indexOf(QLatin1Char(']'), p + 2) >= 0)
            return caption.left(p);
    return caption;
}

} // namespace tw

namespace tw {

bool IsFilterNodeOf(const TCheckTreeNode* node)
{
    if (!node)
        return false;
    const auto* d = DictItem(node);
    const int l = node->Level();
    return d && (l == 2 || l == 3) && (d->ItemType == otSchema || (d->ItemType >= otProcedures && d->ItemType <= otTriggers));
}

namespace {

bool switchedOn(const TCheckTreeNode* n)
{
    return n && n->ColumnText.size() > 2 && n->ColumnText[2] == QLatin1String("1");
}

QString filterText(const TCheckTreeNode* n) { return n && n->ColumnText.size() > 1 ? n->ColumnText[1] : QString(); }

bool isFolderNode(const TCheckTreeNode* n)
{
    const auto* d = DictItem(n);
    return d && d->ItemType >= otProcedures && d->ItemType <= otTriggers;
}

} // namespace

QString GetEffectiveFilter(const TCheckTreeNode* node, const QString& text)
{
    if (!text.isEmpty() && text != QLatin1String("\t"))
        return text;
    if (switchedOn(node))
        return filterText(node);
    if (isFolderNode(node) && switchedOn(node->Parent()))
        return filterText(node->Parent());
    return {};
}

QString GetFolderFilter(const TCheckTreeNode* folder)
{
    if (switchedOn(folder))
        return filterText(folder);
    if (folder && switchedOn(folder->Parent()))
        return filterText(folder->Parent());
    return {};
}

void UpdateNodeColors(TCheckTreeNode* node, const QString& text)
{
    if (!node)
        return;
    auto* d = DictItem(node);
    node->ParentColors = false;
    node->Color = checktree::clWindowText;
    if (node->ImageIndex == -1 && d) {
        if (d->ExtNodeType() == etSavedAbsent)
            node->Color = kSavedAbsentColor;
        else if (d->ExtNodeType() == etNew)
            node->Color = kNewObjectColor;
    }
    const bool container = d && (d->ItemType == otSchema || isFolderNode(node));
    if (container) {
        if (!GetEffectiveFilter(node, text).isEmpty()) {
            node->UseBkColor = true;
            node->BkColor = node->RowBkColor = kFilteredBkColor;
        } else {
            node->UseBkColor = false;
        }
        node->Tree()->BeginUpdate();
        for (int i = 0; i < node->Count(); ++i) {
            auto* c = node->Child(i);
            c->UseBkColor = node->UseBkColor;
            c->BkColor = node->BkColor;
            c->RowBkColor = node->RowBkColor;
        }
        node->Tree()->EndUpdate();
    } else if (d && IsObjectKind(d->ItemType) && node->Parent()) {
        node->UseBkColor = node->Parent()->UseBkColor;
        node->BkColor = node->Parent()->BkColor;
        node->RowBkColor = node->Parent()->RowBkColor;
    }
    node->Tree()->NotifyChanged(false);
}

} // namespace tw
