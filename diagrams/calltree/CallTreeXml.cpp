// The call-tree XML writer.
#include "diagrams/calltree/CallTreeXml.h"

#include "diagrams/calltree/CallTreeDot.h"
#include "common/TextFields.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace tw {

TCallTreeXmlFileGenerator::TCallTreeXmlFileGenerator() = default;
TCallTreeXmlFileGenerator::~TCallTreeXmlFileGenerator() = default;

QString TCallTreeXmlFileGenerator::TypeName(TDataFlowType t)
{
    switch (t) {
    case dftRowLevelTrigger:
    case dftStmtLevelTrigger:
        return QStringLiteral("trigger");
    case dftSubprogramCall:
        return QStringLiteral("subprogram");
    default:
        return QStringLiteral("dataset");
    }
}

QString TCallTreeXmlFileGenerator::LinkTypeName(TDataFlowType t)
{
    return t == dftSubprogramCall ? QStringLiteral("call") : QStringLiteral("dataflow");
}

QString TCallTreeXmlFileGenerator::DMLName(TDataFlowType t)
{
    switch (t) {
    case dftSelect: return QStringLiteral("SELECT");
    case dftInsert: return QStringLiteral("INSERT");
    case dftUpdate: return QStringLiteral("UPDATE");
    case dftDelete: return QStringLiteral("DELETE");
    default: return QString();
    }
}

void TCallTreeXmlFileGenerator::Clear()
{
    FGroups.clear();
    FGroupIndex.clear();
    FBlocks.clear();
    FBlockSequence.clear();
    FLinks.clear();
    FXmlDoc.clear();
}

TCallTreeXmlFileGenerator::TGroup& TCallTreeXmlFileGenerator::GetOrAddGroup(const QString& AName)
{
    if (TGroup* g = FGroupIndex.value(AName))
        return *g;
    FGroups.push_back(std::make_unique<TGroup>());
    TGroup* g = FGroups.back().get();
    g->Name = AName;
    FGroupIndex.insert(AName, g);
    return *g;
}

TCallTreeXmlFileGenerator::TBlock* TCallTreeXmlFileGenerator::BlockOf(const TCallSideObject& O, bool AIncoming)
{
    const bool dataset = O.IsDataflow() && !AIncoming;
    QString group, label;
    SplitCallTreeNode(O, dataset, group, label);
    TGroup& g = GetOrAddGroup(group);
    if (TBlock* b = g.Blocks.value(O.Node()))
        return b;
    if (TBlock* b = FBlocks.value(O.Node())) {
        g.Blocks.insert(O.Node(), b);
        g.Order.append(O.Node());
        return b;
    }
    FBlockSequence.push_back(std::make_unique<TBlock>());
    TBlock* b = FBlockSequence.back().get();
    // Typed by what the object is: a caller reached through a data access is
    // a subprogram, not a dataset.
    b->Type = (O.IsDataflow() && AIncoming) ? dftSubprogramCall : O.DataflowType;
    b->Object = O.Node();
    b->Label = label;
    FBlocks.insert(b->Object, b);
    g.Blocks.insert(b->Object, b);
    g.Order.append(b->Object);
    return b;
}

bool TCallTreeXmlFileGenerator::Generate(const QString& AObject)
{
    QStringList pieces = UpperCodeUnits(AObject).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return false;
    Clear();
    FStartObject = TCallSideObject();
    FStartObject.ParseNode(pieces.last());
    FStartObject.DataflowType =
        pieces.first().contains(QLatin1String("<TABLE>")) ? dftSelect : dftSubprogramCall;

    Go(FStartObject,
       [this](const TCallSideObject& P, const TCallSideObject& C, bool incoming, TCallWalkAction&) {
           if (!IsObjectIncluded(C.NodeDisplay))
               return;
           // The parent's own direction: the start object is never a caller reached incoming.
           const bool parentIncoming = incoming && P.Parent != nullptr;
           TBlock* b1 = BlockOf(P, parentIncoming);
           TBlock* b2 = BlockOf(C, incoming);
           TLink l;
           l.Type = C.DataflowType;
           l.IsDataflow = C.IsDataflow();
           if (C.DataflowType == dftSelect || C.DataflowType == dftSubprogramCall) {
               l.From = b1;
               l.To = b2;
           } else {
               l.From = b2;
               l.To = b1;
           }
           FLinks.push_back(l);
       },
       Relations);

    if (FBlockSequence.empty())
        return false;

    QXmlStreamWriter w(&FXmlDoc);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("calltree"));
    w.writeStartElement(QStringLiteral("blocks"));
    for (const auto& b : FBlockSequence) {
        w.writeStartElement(QStringLiteral("block"));
        w.writeTextElement(QStringLiteral("type"), TypeName(b->Type));
        w.writeTextElement(QStringLiteral("object"), b->Object);
        w.writeTextElement(QStringLiteral("label"), b->Label);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("links"));
    for (const TLink& l : FLinks) {
        w.writeStartElement(QStringLiteral("link"));
        w.writeAttribute(QStringLiteral("type"), LinkTypeName(l.Type));
        // Trigger links have no DML name.
        if (l.IsDataflow && !DMLName(l.Type).isEmpty())
            w.writeAttribute(QStringLiteral("dml"), DMLName(l.Type));
        w.writeStartElement(QStringLiteral("left"));
        w.writeTextElement(QStringLiteral("object"), l.From->Object);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("right"));
        w.writeTextElement(QStringLiteral("object"), l.To->Object);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("groups"));
    for (const auto& g : FGroups) {
        w.writeStartElement(QStringLiteral("group"));
        w.writeTextElement(QStringLiteral("label"), g->Name);
        w.writeStartElement(QStringLiteral("objects"));
        for (const QString& o : g->Order)
            w.writeTextElement(QStringLiteral("object"), o);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return true;
}

bool TCallTreeXmlFileGenerator::SaveToFile(const QString& AFileName) const
{
    if (FXmlDoc.isEmpty())
        return false;
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(FXmlDoc);
    return f.commit();
}

} // namespace tw
