#pragma once
// The code insight worker: a completion list or an argument hint built off
// the main thread. What the thread needs of windows goes through the owner's
// requests, answered on the main thread while the worker waits; the list goes
// to a completion sink.
#include "ui/editor/codeinsight/CodeInsightQueries.h"

#include <QMutex>
#include <QPointer>
#include <QThread>

#include <memory>

namespace tw {

class OracleSession;

struct TObjectDetails {
    TObjectType ObjectType = ttUnknown;
    QString ObjectOwner;
    QString ObjectName;
};

struct TTriggerReferencingDetails {
    bool ObjectBased = false;
    QString NewAlias;
    QString OldAlias;
    QString TableOwner;
    QString TableName;
};

struct TCodeExplorerParameters {
    QString AObjectOwner;
    QString AValue;
};

// The code explorer and code assistant steps; the editor fills them.
class ICodeInsightExplorerSteps {
public:
    virtual ~ICodeInsightExplorerSteps() = default;
    virtual void AddExplorerScopeDeclarations(QList<TCodeInsightData>& AList) = 0;
    virtual void ResolveInCodeExplorer(const TCodeExplorerParameters& AParameters, QList<TCodeInsightData>& AList) = 0;
    virtual void AddCodeAssistantEntries(QList<TCodeInsightData>& AList) = 0;
    virtual void AddCodeAssistantFunctions(QList<TCodeInsightData>& AList) = 0;
};

// One method per request to the owner form or the main window; each is
// called on the main thread.
class IOwnerRequests {
public:
    virtual ~IOwnerRequests() = default;
    // Without a window the requests to the owner form are skipped.
    virtual bool HasWindow() const { return true; }
    virtual void LoadCodeAssistantData() {}                                   // 1425
    virtual bool ObjectDetails(TObjectDetails&) { return false; }             // 1428
    virtual void AppendOwnerEntries(QList<TCodeInsightData>&) {}              // 1429
    virtual ICodeInsightExplorerSteps* CodeExplorer() { return nullptr; }     // 1430
    virtual bool TriggerDetails(TTriggerReferencingDetails&) { return false; } // 1431
    virtual QString ServerVersionText(OracleSession*) { return {}; }         // 1433
    virtual QString SysViewPrefix(OracleSession*) { return {}; }             // 1434
    virtual void ReportError(const QString&) {}                               // 1435
};

// Where a list thread hands its entries (the popup).
class ICompletionSink {
public:
    virtual ~ICompletionSink() = default;
    virtual void LoadItems(const QList<TCodeInsightData>& AItems) = 0;
    virtual void ListReady() = 0; // the former message 1427
    virtual void SetProcessing(bool AProcessing) = 0;
};

class TCodeInsightThread;

// The preferences a list run reads.
struct TCodeInsightSettings {
    bool IncludeCodeExplorerData = true;
    bool IncludeCodeAssistantData = true;
    bool ScanOracle = true;
    QString IncludeDBObjects = QStringLiteral(";TABLE;VIEW;PROCEDURE;FUNCTION;PACKAGE;");
};

// The threads not yet finished. Shared: a thread keeps the registry alive
// until it has removed itself, also after a forced stop dropped it.
struct TRunningThreads {
    QMutex Lock;
    QList<TCodeInsightThread*> List;
};
std::shared_ptr<TRunningThreads> RunningCodeInsightThreads();

class TCodeInsightThread : public QThread {
public:
    using Settings = TCodeInsightSettings;

    // List mode; starts at once and is listed in RunningCodeInsightThreads.
    static TCodeInsightThread* StartList(ICompletionSink* ASink, IOwnerRequests* AOwner, const QString& AValueStart,
                                         OracleSession* ASession, TCICursorContextAttr AContext,
                                         const QString& AFromClause, bool AByInforceKey, const QString& ANestedColumns,
                                         const Settings& ASettings = Settings());
    // Argument-hint mode: AShowHint gets the text on the main thread.
    static TCodeInsightThread* StartHint(IOwnerRequests* AOwner, const QString& APackageOwner,
                                         const QString& APackageName, const QString& AProcedureName, int AParamNo,
                                         OracleSession* ASession, std::function<void(const QString&)> AShowHint);

    ~TCodeInsightThread() override;
    const QString& ArgStr() const { return m_argStr; }
    // Detaches the popup so that nothing is handed over.
    void DetachSink();
    bool Stopped() const { return isInterruptionRequested(); }

protected:
    void run() override;

private:
    TCodeInsightThread() = default;
    void SetOracleSession(OracleSession* s);
    void FillInsightList(const QString& AValueStart);
    void DescribeQualifiedName(const QString& V);
    void DescribeResolvedObject(TObjectType kind, const QString& owner, const QString& name, const QString& link,
                                int objectId, bool qualified);
    void AddNestedColumns(const QString& filter);
    bool AddFromClauseColumns();
    bool ResolveFromClauseAlias(const QString& alias, QString& table);
    void AddTriggerAliasColumns(const QString& q);
    QString GetCurrentObjectOwner();
    void FinishInsight();
    void Synchronize(const std::function<void()>& f);
    bool hasSink();

    std::shared_ptr<TRunningThreads> m_registry;
    QPointer<QObject> m_receiver; // answers the requests on the main thread
    mutable QMutex m_sinkLock;
    ICompletionSink* m_sink = nullptr;
    bool m_listMode = false;
    IOwnerRequests* m_owner = nullptr;
    QString m_valueStart;
    TCICursorContextAttr m_context = cicUnknown;
    QString m_nestedColumns;
    Settings m_settings;
    TCodeInsightDictionary m_dict;
    QString m_packageOwner, m_packageName, m_procedureName;
    int m_paramNo = 0;
    QString m_argStr;
    std::function<void(const QString&)> m_showHint;
    friend void StopCodeInsightThreads(bool, bool);
};

// Stops every running thread, last first; nothing to do for an empty list.
// With AForce their Oracle calls are broken, they get up to 200 ms and what
// still runs is abandoned: so it runs by itself when the application leaves
// its event loop (before the sessions end). With AWait (and no force)
// returns when the list is empty, processing events meanwhile.
void StopCodeInsightThreads(bool AForce, bool AWait);
TCodeInsightThread* FindRunningCodeInsightThread();
// The object whose thread answers the requests and takes the hand-over
// (the application object unless set).
void SetCodeInsightMainObject(QObject* AObject);

} // namespace tw
