#pragma once
// The saved substitution variables of a script as the variables page shows
// them (one row per variable, its table row id and state in hidden columns),
// and the logic of the variable list asked before a bulk export. The widgets
// bind to these models; nothing here needs a display.
#include "analysis/ScriptVariablesStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace tw {

class TVarTable;

// Row states of column 3.
inline const QString kVarRowNew = QStringLiteral("0");
inline const QString kVarRowStored = QStringLiteral("1");
inline const QString kVarRowChanged = QStringLiteral("2");

// One row: Text is the name; columns 0 value, 1 type, 2 row id ("-1" while
// not stored), 3 state, 4 and 5 the name and value before an edit.
struct TScriptVariableNode {
    QString Text;
    QStringList Columns = QStringList(6, QString());
};

class TScriptVariableTree {
public:
    int Count() const { return int(FRows.size()); }
    TScriptVariableNode* Item(int i) const { return FRows.at(i).get(); }
    TScriptVariableNode* Add();
    void Clear() { FRows.clear(); }
    void Remove(TScriptVariableNode* ANode);
    // The update bracket of the view; a model adapter repaints once at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() { --FUpdateCount; }
    bool Updating() const { return FUpdateCount > 0; }

private:
    QList<std::shared_ptr<TScriptVariableNode>> FRows;
    int FUpdateCount = 0;
};

TScriptVariableNode* AddScriptVariableNode(TScriptVariableTree& ATree, quint8 AType, const QString& AName,
                                           const QString& AValue);
// Type 1 finds a row of any type.
TScriptVariableNode* FindScriptVariableNode(const TScriptVariableTree& ATree, const QString& AName, quint8 AType);
// Writes the row by its state and marks it stored; a state other than "0",
// "1", "2" writes nothing.
void SaveScriptVariable(IScriptVariablesStore& ADatabase, int ACodeId, TScriptVariableNode& ANode);
void DeleteScriptVariable(IScriptVariablesStore& ADatabase, const TScriptVariableNode& ANode);
void LoadScriptVariablesToTree(IScriptVariablesStore& ADatabase, int ACodeId, TScriptVariableTree& ATree);

// The variable list asked before an export or a copy of preprocessed text.
class TPreviewVarList {
public:
    struct Row {
        QString Name;
        QString Value;
    };

    // Fills the rows and the hints, sets the caption; the dialog then shows it.
    void Prepare(const QString& ATitle, bool AClipCopy, const TVarTable& AVarTable);
    void GetVarTable(const TVarTable& aLines);
    void RetrieveVarTable(TVarTable& aLines) const;
    void SetMode(bool aClipCopy);
    void Clear() { Rows.clear(); }
    // OK: the first row whose value is blank stops the dialog from closing;
    // -1 when every value is given.
    int FirstUndefinedRow() const;
    // The error text for that row.
    QString UndefinedMessage(int ARow) const;

    QList<Row> Rows;
    QString Caption;
    QString OKHint;
    QString CancelHint;
    // Header cells of the grid.
    static QString HeaderVariable() { return QStringLiteral("Variable"); }
    static QString HeaderValue() { return QStringLiteral("Value"); }
};

} // namespace tw
