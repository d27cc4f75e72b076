#pragma once
// The call tree of one object as XML: the objects met ("blocks"), the calls
// and data accesses between them ("links") and the objects grouped by
// package or schema ("groups").
#include "diagrams/calltree/CallWalker.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace tw {

class TCallTreeXmlFileGenerator : public TCallWalker {
public:
    struct TBlock {
        TDataFlowType Type = dftSubprogramCall;
        QString Object;
        QString Label;
    };
    struct TLink {
        TBlock* From = nullptr;
        TBlock* To = nullptr;
        TDataFlowType Type = dftSubprogramCall;
        bool IsDataflow = false;
    };

    TCallTreeXmlFileGenerator();
    ~TCallTreeXmlFileGenerator() override;

    // AObject: optional "<table>" or object type, a TAB, the node. True when
    // the tree holds at least one block; the document is then in XmlDoc.
    bool Generate(const QString& AObject);
    bool SaveToFile(const QString& AFileName) const;

    TCallTreeRelations Relations = ctrBoth;
    // The document text (UTF-8); empty without a document.
    const QByteArray& XmlDoc() const { return FXmlDoc; }

    static QString TypeName(TDataFlowType t);
    static QString LinkTypeName(TDataFlowType t);
    static QString DMLName(TDataFlowType t);

private:
    struct TGroup {
        QString Name;
        QStringList Order;
        QHash<QString, TBlock*> Blocks;
    };
    TBlock* BlockOf(const TCallSideObject& O, bool AIncoming);
    TGroup& GetOrAddGroup(const QString& AName);
    void Clear();

    TCallSideObject FStartObject;
    QHash<QString, TBlock*> FBlocks;
    std::vector<std::unique_ptr<TBlock>> FBlockSequence;
    std::vector<TLink> FLinks;
    std::vector<std::unique_ptr<TGroup>> FGroups;
    QHash<QString, TGroup*> FGroupIndex;
    QByteArray FXmlDoc;
};

} // namespace tw
