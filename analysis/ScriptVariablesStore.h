#pragma once
// Where the saved values of a script's substitution variables live: table
// ScriptVariables of the project database. The preprocessor and the variables
// page reach it only through this interface.
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>

namespace tw {

class TASQLite3DB;

struct TScriptVariableRecord {
    qint64 RowId = -1;   // VAR_ROWID
    int Type = 0;
    QString Name;
    QString Value;
};

class IScriptVariablesStore {
public:
    virtual ~IScriptVariablesStore() = default;
    // The script's rows ordered by TYPE, NAME.
    virtual QList<TScriptVariableRecord> LoadScriptVariables(int ACodeId) = 0;
    // The row id of the new row.
    virtual qint64 InsertScriptVariable(int ACodeId, const QString& AType, const QString& AName,
                                        const QString& AValue, rtl::TDateTime AAdded) = 0;
    virtual void UpdateScriptVariable(qint64 ARowId, const QString& AType, const QString& AName,
                                      const QString& AValue, rtl::TDateTime AModified) = 0;
    virtual void DeleteScriptVariable(qint64 ARowId) = 0;
};

// The table on a project database connection, with named parameters only.
class TProjectDBScriptVariables : public IScriptVariablesStore {
public:
    explicit TProjectDBScriptVariables(TASQLite3DB& ADB) : FDB(ADB) {}
    QList<TScriptVariableRecord> LoadScriptVariables(int ACodeId) override;
    qint64 InsertScriptVariable(int ACodeId, const QString& AType, const QString& AName, const QString& AValue,
                                rtl::TDateTime AAdded) override;
    void UpdateScriptVariable(qint64 ARowId, const QString& AType, const QString& AName, const QString& AValue,
                              rtl::TDateTime AModified) override;
    void DeleteScriptVariable(qint64 ARowId) override;

private:
    TASQLite3DB& FDB;
};

} // namespace tw
