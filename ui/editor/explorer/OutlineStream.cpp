// The outline tree stream: node records in tree order, the shape carried by
// each record's level.
#include "platform/files/TextEncoding.h"
#include "platform/rtl/Exception.h"
#include "ui/editor/explorer/CodeExplorer.h"

#include <QBuffer>
#include <QtEndian>

namespace tw {

namespace {

void putInt(QIODevice& s, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    s.write(b, 4);
}
void putFlag(QIODevice& s, bool v) { s.putChar(v ? 1 : 0); }
void putText(QIODevice& s, const QString& t)
{
    const QByteArray b = TEncoding::ANSI().GetBytes(t);
    putInt(s, qint32(b.size()));
    s.write(b);
}

// Reading checks every count against what is left, so that a damaged
// stream ends with an error instead of reading past its end.
struct Reader {
    QIODevice& s;
    [[noreturn]] static void bad() { throw rtl::Exception(QStringLiteral("Invalid outline stream")); }
    qint32 getInt()
    {
        char b[4];
        if (s.read(b, 4) != 4)
            bad();
        return qFromLittleEndian<qint32>(b);
    }
    bool getFlag()
    {
        char c;
        if (!s.getChar(&c))
            bad();
        return c != 0;
    }
    QString getText()
    {
        const qint32 n = getInt();
        if (n < 0 || n > s.size() - s.pos())
            bad();
        const QByteArray b = s.read(n);
        if (b.size() != n)
            bad();
        return TEncoding::ANSI().GetString(b);
    }
};

} // namespace

void SaveTreeToStreamBinary(const TOutlineViewModel& ATreeNodes, QIODevice& s, bool ASkipRoot)
{
    TOutlineViewNode* n = ATreeNodes.First();
    if (!n)
        return;
    if (ASkipRoot)
        n = n->GetNext();
    for (; n; n = n->GetNext()) {
        static const TExplorerNodeData empty;
        const TExplorerNodeData& d = n->Data() ? *n->Data() : empty;
        putInt(s, n->Level());
        putText(s, n->Text());
        putInt(s, n->ImageIndex());
        putInt(s, d.ExecutablePartFrom);
        putInt(s, d.ExceptPartFrom);
        putFlag(s, d.ForwardDeclaration);
        putFlag(s, d.SpecDeclaration);
        putFlag(s, d.BodyMissed);
        putFlag(s, d.LocalStructure);
        putInt(s, d.StructIndent);
        putFlag(s, d.IncUpdatable);
        putInt(s, d.LinesFrom);
        putInt(s, d.LinesTo);
        putInt(s, d.FromPos);
        putInt(s, d.ToPos);
        putText(s, d.ObjectName);
        putText(s, d.ObjectOwner);
        putInt(s, int(d.ObjectType));
        putText(s, d.StructureDataType);
        putInt(s, int(d.StructureType));
        putFlag(s, d.Wrapped);
        putFlag(s, n->HasChildren());
        putFlag(s, n->Expanded() && n->HasChildren());
        putFlag(s, ATreeNodes.Selected() == n);
    }
}

void LoadTreeFromStreamBinary(TOutlineViewModel& v, const IEditorText* ASynEdit, QIODevice& s,
                              TObjectType dbObjectType, bool dbObjectValid)
{
    struct Bracket {
        TOutlineViewModel& v;
        explicit Bracket(TOutlineViewModel& m) : v(m) { v.BeginUpdate(); }
        ~Bracket() { v.EndUpdate(); }
    } bracket(v);
    Reader rd{s};
    TOutlineViewNode* prev = nullptr;
    while (s.pos() < s.size()) {
        const int level = rd.getInt();
        const QString text = rd.getText();
        TOutlineViewNode* n;
        if (!prev) {
            n = v.AddChild(nullptr, text);
        } else if (level == prev->Level()) {
            n = v.AddChild(prev->Parent(), text);
        } else if (level == prev->Level() + 1) {
            n = v.AddChild(prev, text);
        } else if (level > prev->Level()) {
            throw rtl::Exception(QStringLiteral("Invalid level (%1) for item \"%2\"").arg(level).arg(text));
        } else {
            TOutlineViewNode* p = prev->Parent();
            while (p && level < p->Level())
                p = p->Parent();
            n = v.AddChild(p ? p->Parent() : nullptr, text);
        }
        const int image = rd.getInt();
        auto d = std::make_unique<TExplorerNodeData>();
        d->ExecutablePartFrom = rd.getInt();
        d->ExceptPartFrom = rd.getInt();
        d->ForwardDeclaration = rd.getFlag();
        d->SpecDeclaration = rd.getFlag();
        d->BodyMissed = rd.getFlag();
        d->LocalStructure = rd.getFlag();
        d->StructIndent = rd.getInt();
        d->IncUpdatable = rd.getFlag();
        d->LinesFrom = rd.getInt();
        d->LinesTo = rd.getInt();
        d->FromPos = rd.getInt();
        d->ToPos = rd.getInt();
        d->ObjectName = rd.getText();
        d->ObjectOwner = rd.getText();
        d->ObjectType = TObjectType(rd.getInt() & 0xFFFF);
        d->StructureDataType = rd.getText();
        d->StructureType = TExplorerStructureType(rd.getInt() & 0xFF);
        d->Wrapped = rd.getFlag();
        d->SynEdit = ASynEdit;
        n->SetImageIndex(image);
        n->SetData(std::move(d));
        n->SetHasChildrenMark(rd.getFlag());
        if (rd.getFlag())
            n->SetExpanded(true);
        if (rd.getFlag())
            v.SetSelected(n);
        if (dbObjectType != ttUnknown && n->Data()->ObjectType == dbObjectType)
            n->SetImageIndex(GetObjectImageIndex(dbObjectType, n->Data()->StructureType, !dbObjectValid));
        if (TOutlineViewNode* p = n->Parent(); p && p->Level() <= 1 && p->Data() &&
                                               (p->Data()->StructureType == stRoot || p->Data()->StructureType == stStructure))
            p->SetExpanded(true);
        prev = n;
    }
}

void TCodeExplorerModel::SaveToStream(QByteArray& AStream)
{
    AStream.clear();
    if (!Active || !m_view.First())
        return;
    QBuffer b(&AStream);
    b.open(QIODevice::WriteOnly);
    SaveTreeToStreamBinary(m_view, b, false);
    DataChanged = false;
}

void TCodeExplorerModel::LoadFromStream(IEditorText* ASynEdit, const QByteArray& AStream)
{
    if (Active) {
        m_view.BeginUpdate();
        m_view.Clear();
        QByteArray copy = AStream;
        QBuffer b(&copy);
        b.open(QIODevice::ReadOnly);
        try {
            LoadTreeFromStreamBinary(m_view, ASynEdit, b, FDBObjectType, FDBObjectValid);
        } catch (...) {
            m_view.EndUpdate();
            DataChanged = false;
            throw;
        }
        if (m_view.Selected())
            m_view.Selected()->SetExpanded(true);
        m_view.EndUpdate();
    }
    DataChanged = false;
}

} // namespace tw
