#pragma once
// Trace settings of the subprograms of instrumented code: which subprograms
// write entry, exit, parameter, call and DML traces, and which variables.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

namespace tw {

class TCodeObj;

class TInstrCodeSubprogramData {
public:
    QString ObjectType;
    QString ObjectName;  // qualified
    QString Parameters;  // serialised list
    bool FTraceDML = false;
    bool FTraceEntry = false;
    bool FTraceInputParameters = false;
    bool FTraceExitPoints = false;
    bool FTraceProcedureCalls = false;
    int LineNo = 0;
    TCodeObj* Data = nullptr;  // the statistics entry of the analysis; nil when loaded from the database

    bool VariableTraceEnabled(const QString& AName) const;
    // Adds when not yet present.
    void AddVariable(const QString& AName, bool ATraceEnabled);
    // A present variable only.
    void SetVariableTraceEnabled(const QString& AName, bool ATraceEnabled);
    // The names as first registered, in registration order.
    const QStringList& VariableNames() const { return FVariableNames; }

private:
    QHash<QString, bool> FVariables;  // upper-cased name
    QStringList FVariableNames;
};

// The process-wide registry.
class TInstrCodeTraceSubprograms {
public:
    static TInstrCodeTraceSubprograms& Instance();

    TInstrCodeSubprogramData* RegisterSubprogram(const QString& AKind, const QString& AQualifiedName,
                                                 const QString& AParameters, TCodeObj* ACodeObj = nullptr);
    // Nil when none is registered (names compared upper-cased).
    TInstrCodeSubprogramData* GetSubprogram(const QString& AObjectType, const QString& AObjectName,
                                            const QString& AParameters);
    void Clear();
    // The entries in registration order.
    std::vector<TInstrCodeSubprogramData*> Items();

private:
    std::mutex FLock;
    std::vector<std::unique_ptr<TInstrCodeSubprogramData>> FItems;
};

} // namespace tw
