#include "analysis/ScriptVariables.h"
#include "analysis/Preprocessor.h"

namespace tw {

TScriptVariableNode* TScriptVariableTree::Add()
{
    FRows.append(std::make_shared<TScriptVariableNode>());
    return FRows.back().get();
}

void TScriptVariableTree::Remove(TScriptVariableNode* ANode)
{
    for (int i = 0; i < FRows.size(); ++i)
        if (FRows.at(i).get() == ANode) {
            FRows.removeAt(i);
            return;
        }
}

TScriptVariableNode* AddScriptVariableNode(TScriptVariableTree& ATree, quint8 AType, const QString& AName,
                                           const QString& AValue)
{
    TScriptVariableNode* n = ATree.Add();
    n->Text = AName;
    n->Columns = QStringList{AValue, QString::number(AType), QStringLiteral("-1"), kVarRowNew, QString(), QString()};
    return n;
}

TScriptVariableNode* FindScriptVariableNode(const TScriptVariableTree& ATree, const QString& AName, quint8 AType)
{
    const QString type = QString::number(AType);
    for (int i = 0; i < ATree.Count(); ++i) {
        TScriptVariableNode* n = ATree.Item(i);
        if (n->Text.compare(AName, Qt::CaseInsensitive) != 0)
            continue;
        if (AType == 1 || n->Columns.value(1) == type)
            return n;
    }
    return nullptr;
}

void SaveScriptVariable(IScriptVariablesStore& ADatabase, int ACodeId, TScriptVariableNode& ANode)
{
    const QString state = ANode.Columns.value(3);
    if (state == kVarRowNew) {
        const qint64 rowId = ADatabase.InsertScriptVariable(ACodeId, ANode.Columns.value(1), ANode.Text,
                                                            ANode.Columns.value(0), rtl::Now());
        ANode.Columns[2] = QString::number(rowId);
    } else if (state == kVarRowChanged) {
        ADatabase.UpdateScriptVariable(ANode.Columns.value(2).toLongLong(), ANode.Columns.value(1), ANode.Text,
                                       ANode.Columns.value(0), rtl::Now());
    } else {
        return;
    }
    ANode.Columns[3] = kVarRowStored;
}

void DeleteScriptVariable(IScriptVariablesStore& ADatabase, const TScriptVariableNode& ANode)
{
    ADatabase.DeleteScriptVariable(ANode.Columns.value(2).toLongLong());
}

void LoadScriptVariablesToTree(IScriptVariablesStore& ADatabase, int ACodeId, TScriptVariableTree& ATree)
{
    const QList<TScriptVariableRecord> rows = ADatabase.LoadScriptVariables(ACodeId);
    ATree.BeginUpdate();
    ATree.Clear();
    for (const TScriptVariableRecord& r : rows) {
        TScriptVariableNode* n = AddScriptVariableNode(ATree, quint8(r.Type), r.Name, r.Value);
        n->Columns[2] = QString::number(r.RowId);
        n->Columns[3] = kVarRowStored;
    }
    ATree.EndUpdate();
}

void TPreviewVarList::Prepare(const QString& ATitle, bool AClipCopy, const TVarTable& AVarTable)
{
    Clear();
    GetVarTable(AVarTable);
    SetMode(AClipCopy);
    Caption = ATitle;
}

void TPreviewVarList::GetVarTable(const TVarTable& aLines)
{
    Rows.clear();
    for (int i = 0; i < aLines.count(); ++i) {
        const TVariableDef* d = aLines.Def(i);
        Rows.append(Row{aLines[i], d ? d->Value : QString()});
    }
}

void TPreviewVarList::RetrieveVarTable(TVarTable& aLines) const
{
    for (const Row& r : Rows) {
        const int i = aLines.IndexOfVar(r.Name);
        if (i < 0)
            continue;
        if (TVariableDef* d = aLines.Def(i))
            d->Value = r.Value;
        else
            aLines.setObjects(i, new TVariableDef(aLines[i], r.Value));
    }
}

void TPreviewVarList::SetMode(bool aClipCopy)
{
    OKHint = aClipCopy ? QStringLiteral("Do Command") : QStringLiteral("Do Export");
    CancelHint = aClipCopy ? QStringLiteral("Cancel Command") : QStringLiteral("Cancel Export");
}

int TPreviewVarList::FirstUndefinedRow() const
{
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows.at(i).Value.trimmed().isEmpty())
            return i;
    return -1;
}

QString TPreviewVarList::UndefinedMessage(int ARow) const
{
    return QStringLiteral("The substitution variable '") + Rows.value(ARow).Name + QStringLiteral("' is undefined!");
}

} // namespace tw
