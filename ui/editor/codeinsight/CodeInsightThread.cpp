#include "ui/editor/codeinsight/CodeInsightThread.h"
#include "ui/editor/codeinsight/QueuedHandOff.h"
#include "common/OracleNames.h"
#include "oracle/ObjectResolution.h"
#include "oracle/OracleSession.h"
#include "oracle/SessionProcs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>

#include <condition_variable>
#include <mutex>

namespace tw {

std::shared_ptr<TRunningThreads> RunningCodeInsightThreads()
{
    static std::shared_ptr<TRunningThreads> registry = std::make_shared<TRunningThreads>();
    return registry;
}

TCodeInsightThread::~TCodeInsightThread() = default;

static QPointer<QObject> g_mainObject;

void SetCodeInsightMainObject(QObject* AObject) { g_mainObject = AObject; }

namespace {

// A request the worker waits for. The main thread runs it from an event of
// its own and deletes that event; the deletion marks the request done, also
// for an event dropped unrun at program end. So the request's data passes
// between the threads under a plain mutex, and no thread frees what the other
// still reads.
struct TRequest {
    std::mutex Lock;
    std::condition_variable Ended;
    bool Done = false;
};

constexpr QEvent::Type kRequestEvent = QEvent::Type(QEvent::User + 427);

class TRequestEvent : public QEvent {
public:
    TRequestEvent(std::shared_ptr<TRequest> r, const std::function<void()>& f)
        : QEvent(kRequestEvent), m_request(std::move(r)), m_f(f)
    {
    }
    ~TRequestEvent() override
    {
        {
            std::lock_guard<std::mutex> l(m_request->Lock);
            m_request->Done = true;
        }
        m_request->Ended.notify_all();
    }
    void Run() const { m_f(); }

private:
    std::shared_ptr<TRequest> m_request;
    const std::function<void()>& m_f; // the waiting worker's
};

// Answers the requests on the thread it lives in; a child of the main object.
using TRequestReceiver = THandOffReceiver<TRequestEvent, kRequestEvent>;

// On the thread that answers (where the threads are started).
QObject* requestReceiver()
{
    QObject* target = g_mainObject ? g_mainObject.data() : QCoreApplication::instance();
    if (!target || QThread::currentThread() != target->thread())
        return nullptr;
    static QPointer<QObject> receiver; // read and set on answering threads only
    if (!receiver || receiver->parent() != target)
        receiver = new TRequestReceiver(target);
    return receiver.data();
}

} // namespace

void TCodeInsightThread::Synchronize(const std::function<void()>& f)
{
    // Without a receiver (no application: the program is ending) there is
    // no main thread to ask: the request counts as unanswered.
    QObject* receiver = m_receiver.data();
    if (!receiver)
        return;
    if (QThread::currentThread() == receiver->thread()) {
        f();
        return;
    }
    auto request = std::make_shared<TRequest>();
    auto* e = new TRequestEvent(request, f);
    HandOffPosted(receiver);
    QCoreApplication::postEvent(receiver, e);
    std::unique_lock<std::mutex> l(request->Lock);
    request->Ended.wait(l, [&] { return request->Done; });
}

bool TCodeInsightThread::hasSink()
{
    QMutexLocker l(&m_sinkLock);
    return m_sink != nullptr;
}

void TCodeInsightThread::DetachSink()
{
    QMutexLocker l(&m_sinkLock);
    m_sink = nullptr;
}

void TCodeInsightThread::SetOracleSession(OracleSession* s)
{
    m_dict.FOracleSession = s;
    if (!s)
        return;
    QString prefix, version;
    if (m_owner) {
        prefix = m_owner->SysViewPrefix(s);
        version = m_owner->ServerVersionText(s);
    }
    m_dict.FSysViewPrefix = prefix.isEmpty() ? QStringLiteral("ALL") : prefix;
    m_dict.FOracleVersion = version;
    try {
        m_dict.FHasDBARole = SessionHasRole(s, QStringLiteral("DBA"));
    } catch (const std::exception&) {
        m_dict.FHasDBARole = false;
    }
}

static void enlist(TCodeInsightThread* t, const std::shared_ptr<TRunningThreads>& reg)
{
    // When the program leaves its event loop, what still runs is stopped with
    // force, while the sessions the threads call are still there. Threads are
    // started on the main thread, so this is made there, once per application.
    static QPointer<QCoreApplication> watched;
    if (QCoreApplication* app = QCoreApplication::instance(); app && watched != app) {
        watched = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { StopCodeInsightThreads(true, false); });
    }
    QMutexLocker l(&reg->Lock);
    reg->List.append(t);
}

TCodeInsightThread* TCodeInsightThread::StartList(ICompletionSink* ASink, IOwnerRequests* AOwner,
                                                  const QString& AValueStart, OracleSession* ASession,
                                                  TCICursorContextAttr AContext, const QString& AFromClause,
                                                  bool AByInforceKey, const QString& ANestedColumns,
                                                  const Settings& ASettings)
{
    (void)AByInforceKey;
    auto* t = new TCodeInsightThread();
    t->m_listMode = true;
    t->m_sink = ASink;
    if (ASink)
        ASink->SetProcessing(true);
    t->m_owner = AOwner;
    t->m_valueStart = AValueStart;
    t->m_context = AContext;
    t->m_dict.FromClause = AFromClause;
    t->m_nestedColumns = ANestedColumns;
    t->m_settings = ASettings;
    t->m_dict.ScanOracle = ASettings.ScanOracle;
    t->m_dict.IncludeDBObjects = ASettings.IncludeDBObjects;
    t->m_dict.StopThread = t;
    t->SetOracleSession(ASession);
    t->m_registry = RunningCodeInsightThreads();
    t->m_receiver = requestReceiver();
    enlist(t, t->m_registry);
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
    return t;
}

TCodeInsightThread* TCodeInsightThread::StartHint(IOwnerRequests* AOwner, const QString& APackageOwner,
                                                  const QString& APackageName, const QString& AProcedureName,
                                                  int AParamNo, OracleSession* ASession,
                                                  std::function<void(const QString&)> AShowHint)
{
    auto* t = new TCodeInsightThread();
    t->m_owner = AOwner;
    t->m_packageOwner = APackageOwner;
    t->m_packageName = APackageName;
    t->m_procedureName = AProcedureName;
    t->m_paramNo = AParamNo;
    t->m_showHint = std::move(AShowHint);
    t->m_dict.StopThread = t;
    t->SetOracleSession(ASession);
    t->m_registry = RunningCodeInsightThreads();
    t->m_receiver = requestReceiver();
    enlist(t, t->m_registry);
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
    return t;
}

void TCodeInsightThread::run()
{
    try {
        if (m_listMode) {
            FillInsightList(m_valueStart);
        } else {
            TObjectDetails details;
            bool edited = false;
            if (m_owner && m_owner->HasWindow() && m_packageOwner.isEmpty() && m_packageName.isEmpty())
                Synchronize([&] { edited = m_owner->ObjectDetails(details); });
            m_argStr = m_dict.DescribeArguments(m_packageOwner, m_packageName, m_procedureName, m_paramNo,
                                                edited ? details.ObjectType : ttUnknown, details.ObjectOwner,
                                                details.ObjectName);
            if (!m_argStr.isEmpty() && !Stopped() && m_showHint)
                Synchronize([this] { m_showHint(m_argStr); });
        }
    } catch (const std::exception& e) {
        if (m_owner && !Stopped()) {
            const QString msg = QString::fromUtf8(e.what());
            Synchronize([this, msg] { m_owner->ReportError(msg); });
        }
    }
    FinishInsight();
}

void TCodeInsightThread::FinishInsight()
{
    if (!Stopped() && m_listMode) {
        Synchronize([this] {
            // Checked again on the main thread, where a stop detaches the sink.
            QMutexLocker l(&m_sinkLock);
            if (m_sink && !Stopped()) {
                m_sink->LoadItems(m_dict.FDataList);
                m_sink->ListReady();
                m_sink->SetProcessing(false);
            }
        });
    }
    QMutexLocker l(&m_registry->Lock);
    m_registry->List.removeAll(this);
    m_dict.FDataList.clear();
}

void TCodeInsightThread::FillInsightList(const QString& V)
{
    if (Stopped())
        return;
    QList<TCodeInsightData>& list = m_dict.FDataList;
    const bool hasWindow = m_owner && m_owner->HasWindow();
    if (m_settings.IncludeCodeExplorerData && hasWindow) {
        Synchronize([&] {
            if (ICodeInsightExplorerSteps* s = m_owner->CodeExplorer())
                s->AddExplorerScopeDeclarations(list);
        });
    }
    if (hasWindow && !V.contains(u'.'))
        Synchronize([&] { m_owner->AppendOwnerEntries(list); });
    if (V.contains(u'.') || (m_context >= cicAfterSelect && m_context <= cicAfterEditBrowse)) {
        DescribeQualifiedName(V);
    } else if (hasSink() && !Stopped() && m_dict.FOracleSession) {
        m_dict.AddSchemaObjects(GetCurrentObjectOwner(), m_context, false);
    }
    if (m_settings.IncludeCodeAssistantData && !Stopped() && !V.contains(u'.') && m_owner) {
        Synchronize([&] {
            if (ICodeInsightExplorerSteps* s = m_owner->CodeExplorer())
                s->AddCodeAssistantEntries(list);
        });
    }
}

QString TCodeInsightThread::GetCurrentObjectOwner()
{
    TObjectDetails d;
    bool answered = false;
    if (m_owner && m_owner->HasWindow())
        Synchronize([&] { answered = m_owner->ObjectDetails(d); });
    if (answered && !d.ObjectOwner.isEmpty())
        return d.ObjectOwner;
    return m_dict.FOracleSession ? m_dict.FOracleSession->LogonUsername() : QString();
}

namespace {

bool isColumnContext(TCICursorContextAttr c)
{
    return c == cicAfterSelect || c == cicAfterFrom || c == cicAfterWhere || c == cicOnlyColumns || c == cicAfterSet;
}
bool isExpressionContext(TCICursorContextAttr c)
{
    return c == cicAfterSelect || c == cicAfterWhere || c == cicOnlyColumns || c == cicAfterSet;
}
bool isFunctionContext(TCICursorContextAttr c) { return c == cicAfterSelect || c == cicAfterWhere || c == cicAfterSet; }
bool isObjectContext(TCICursorContextAttr c) { return c == cicAfterFrom || c == cicAfterUpdate || c == cicAfterEditBrowse; }
bool isSourceContext(TCICursorContextAttr c)
{
    return c == cicPLSQL || c == cicAfterSelect || c == cicAfterWhere || c == cicAfterSet || c == cicUnknown;
}

struct Resolution {
    TObjectType kind = ttUnknown;
    QString owner, name, link;
    int id = 0;
};

// Cuts " partition (...)" out of a FROM item.
QString cutPartition(QString item, bool upper)
{
    const QString probe = upper ? item : item.toLower();
    const qsizetype p = probe.indexOf(upper ? QLatin1String(" PARTITION") : QLatin1String(" partition"));
    const qsizetype c = item.indexOf(u')');
    if (p >= 0 && c >= 0 && c > p) {
        item.remove(p, c - p + 1);
        while (item.contains(QLatin1String("  ")))
            item.replace(QLatin1String("  "), QLatin1String(" "));
    }
    return item.trimmed();
}

} // namespace

void TCodeInsightThread::DescribeQualifiedName(const QString& V)
{
    if (!m_settings.ScanOracle || !m_dict.FOracleSession || !hasSink())
        return;
    OracleSession* s = m_dict.FOracleSession;
    auto resolve = [&](const QString& name, bool firstPartOnly) {
        Resolution r;
        bool valid = false;
        try {
            r.kind = ResolveDBObject(name, r.owner, r.name, r.link, m_dict.FSysViewPrefix, m_dict.FOracleVersion, s,
                                     m_dict.FHasDBARole, r.id, valid, {}, CodeInsightExcludedKinds(), firstPartOnly,
                                     true);
        } catch (const std::exception&) {
            r.kind = ttUnknown;
        }
        return r;
    };
    if (!V.contains(u'.')) {
        if (isColumnContext(m_context))
            AddNestedColumns(QString());
        const QString owner = GetCurrentObjectOwner();
        if (isExpressionContext(m_context)) {
            if (!m_dict.FromClause.isEmpty())
                AddFromClauseColumns();
            if (isFunctionContext(m_context))
                m_dict.AddSchemaObjects(owner, m_context, false);
            if (m_owner)
                Synchronize([&] {
                    if (ICodeInsightExplorerSteps* st = m_owner->CodeExplorer())
                        st->AddCodeAssistantFunctions(m_dict.FDataList);
                });
        } else if (isObjectContext(m_context)) {
            m_dict.AddSchemas();
            m_dict.AddSchemaObjects(owner, m_context, false);
        }
        return;
    }
    if (m_dict.FromClause.isEmpty() && m_context == cicAfterSelect)
        m_context = cicUnknown;
    QString q = V.left(V.lastIndexOf(u'.'));
    if (!q.contains(u'"'))
        q = q.toUpper();
    const bool single = V.count(u'.') == 1;
    Resolution first;
    if (!q.contains(u'.'))
        first = resolve(s->LogonUsername() + u'.' + q, false);
    if (first.kind == ttUnknown)
        first = resolve(q, false);
    const qsizetype before = m_dict.FDataList.size();
    if (isSourceContext(m_context) && m_owner && m_owner->HasWindow()) {
        ICodeInsightExplorerSteps* steps = nullptr;
        TCodeExplorerParameters p;
        Synchronize([&] {
            steps = m_owner->CodeExplorer();
            TObjectDetails d;
            if (steps && m_owner->ObjectDetails(d) && !d.ObjectOwner.isEmpty())
                p.AObjectOwner = d.ObjectOwner;
            if (steps) {
                p.AValue = q;
                steps->ResolveInCodeExplorer(p, m_dict.FDataList);
            }
        });
    }
    AddTriggerAliasColumns(q);
    if (m_dict.FDataList.size() != before || Stopped())
        return;
    DescribeResolvedObject(first.kind, first.owner, first.name, first.link, first.id, q.contains(u'.'));
    if (!single)
        return;
    Resolution second;
    bool haveSecond = false;
    if (isColumnContext(m_context)) {
        AddNestedColumns(q);
        QString table;
        if (ResolveFromClauseAlias(q, table)) {
            if (!table.contains(u'.'))
                second = resolve(GetCurrentObjectOwner() + u'.' + table, true);
            if (second.kind == ttUnknown)
                second = resolve(table, true);
            haveSecond = true;
        }
    }
    if (!haveSecond) {
        bool isUser = false;
        try {
            isUser = DBUserExists(q, *s);
        } catch (const std::exception&) {
        }
        if (isUser) {
            second.kind = ttUser;
            second.owner = q;
        } else {
            second = resolve(q, true);
            if (second.kind != ttTable && second.kind != ttView && second.kind != ttType)
                second = Resolution();
        }
    }
    const bool same = second.kind == first.kind && second.owner == first.owner && second.link == first.link &&
                      (second.kind == ttUser || second.name == first.name);
    if (!same)
        DescribeResolvedObject(second.kind, second.owner, second.name, second.link, second.id, true);
}

void TCodeInsightThread::DescribeResolvedObject(TObjectType kind, const QString& owner, const QString& name,
                                                const QString& link, int objectId, bool qualified)
{
    if (Stopped())
        return;
    switch (kind) {
    case ttUser: m_dict.AddSchemaObjects(owner, m_context, qualified); break;
    case ttTable:
    case ttView: m_dict.AddTableColumns(owner, name, link, QString()); break;
    case ttPackage:
    case ttPackageBody:
        m_dict.AddPackageSpecDeclarations(owner, name, QStringLiteral("PACKAGE"));
        m_dict.AddPackageSubprograms(owner, name, objectId);
        break;
    case ttType: m_dict.AddTypeMembers(owner, name); break;
    default: break;
    }
}

void TCodeInsightThread::AddNestedColumns(const QString& filter)
{
    if (m_nestedColumns.trimmed().isEmpty())
        return;
    for (const QString& line : m_nestedColumns.split(u'\n', Qt::SkipEmptyParts)) {
        const QString alias = line.section(u'\t', 0, 0).trimmed();
        const QString column = line.section(u'\t', 1, 1).trimmed();
        if (column.isEmpty())
            continue;
        if (!filter.trimmed().isEmpty() && alias.toUpper() != filter.toUpper())
            continue;
        const QString v = (filter.isEmpty() && !alias.isEmpty() ? alias + u'.' : QString()) + QuoteOracleName(column);
        TCodeInsightData d;
        d.Value = v;
        d.CaptionText = u':' + v + u' ';
        m_dict.FDataList << d;
    }
}

bool TCodeInsightThread::AddFromClauseColumns()
{
    bool any = false;
    QStringList items;
    for (const QString& raw : m_dict.FromClause.split(u','))
        if (!raw.trimmed().isEmpty())
            items << raw.trimmed();
    for (const QString& raw : std::as_const(items)) {
        if (Stopped())
            break;
        const QString item = cutPartition(raw, false);
        const QStringList f = item.split(u' ', Qt::SkipEmptyParts);
        const QString t = f.size() == 2 ? f[0] : item;
        const QString a = f.size() == 2 ? f[1] : QString();
        Resolution r;
        bool valid = false;
        try {
            r.kind = ResolveDBObject(t, r.owner, r.name, r.link, m_dict.FSysViewPrefix, m_dict.FOracleVersion,
                                     m_dict.FOracleSession, m_dict.FHasDBARole, r.id, valid, {},
                                     CodeInsightExcludedKinds(), false, true);
        } catch (const std::exception&) {
            continue;
        }
        if (r.kind == ttUnknown)
            continue;
        any = true;
        if (items.size() > 1 && a.isEmpty()) {
            m_dict.AddTableColumns(r.owner, r.name, r.link, QString());
            m_dict.AddTableColumns(r.owner, r.name, r.link, r.name);
        } else {
            m_dict.AddTableColumns(r.owner, r.name, r.link, a);
        }
    }
    return any;
}

bool TCodeInsightThread::ResolveFromClauseAlias(const QString& alias, QString& table)
{
    static const QRegularExpression join(QStringLiteral("\\bJOIN\\b"));
    static const QRegularExpression leftEnd(QStringLiteral("\\b(JOIN|LEFT|RIGHT|FULL|INNER|OUTER)\\b"));
    static const QRegularExpression on(QStringLiteral("\\bON\\b"));
    for (const QString& raw : m_dict.FromClause.split(u',')) {
        const QString item = raw.trimmed().toUpper();
        QStringList parts;
        const QRegularExpressionMatch j = join.match(item);
        if (j.hasMatch()) {
            parts << item.left(leftEnd.match(item).capturedStart()).trimmed();
            QString right = item.mid(j.capturedEnd());
            const QRegularExpressionMatch o = on.match(right);
            if (o.hasMatch())
                right = right.left(o.capturedStart());
            parts << right.trimmed();
        } else {
            parts << item;
        }
        for (const QString& p : std::as_const(parts)) {
            if (p.isEmpty())
                continue;
            const QStringList f = cutPartition(p, true).split(u' ', Qt::SkipEmptyParts);
            if (f.size() == 2 && f[1] == alias.toUpper()) {
                table = f[0];
                return true;
            }
        }
    }
    return false;
}

void TCodeInsightThread::AddTriggerAliasColumns(const QString& q)
{
    if (!m_owner || !m_owner->HasWindow())
        return;
    TTriggerReferencingDetails d;
    bool answered = false;
    Synchronize([&] { answered = m_owner->TriggerDetails(d); });
    if (answered && d.ObjectBased && !d.TableOwner.isEmpty() && !d.TableName.isEmpty() &&
        (q.toUpper() == d.NewAlias.toUpper() || q.toUpper() == d.OldAlias.toUpper()))
        m_dict.AddTableColumns(d.TableOwner, d.TableName, QString(), QString());
}

void StopCodeInsightThreads(bool AForce, bool AWait)
{
    std::shared_ptr<TRunningThreads> reg = RunningCodeInsightThreads();
    {
        QMutexLocker l(&reg->Lock);
        if (reg->List.isEmpty())
            return;
        for (qsizetype i = reg->List.size() - 1; i >= 0; --i) {
            TCodeInsightThread* t = reg->List[i];
            t->DetachSink();
            t->requestInterruption();
            // A forced stop does not wait for a running Oracle call: broken
            // now, the thread can still end within the grace time.
            if (AForce && t->m_dict.FOracleSession)
                t->m_dict.FOracleSession->BreakExecution();
        }
    }
    if (AForce) {
        // What still runs after this is abandoned: it hands nothing over and
        // removes itself from the registry it holds when it ends.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 200) {
            {
                QMutexLocker l(&reg->Lock);
                if (reg->List.isEmpty())
                    break;
            }
            QThread::msleep(5);
        }
        return;
    }
    if (AWait) {
        for (;;) {
            {
                QMutexLocker l(&reg->Lock);
                if (reg->List.isEmpty())
                    break;
            }
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
    }
}

TCodeInsightThread* FindRunningCodeInsightThread()
{
    std::shared_ptr<TRunningThreads> reg = RunningCodeInsightThreads();
    QMutexLocker l(&reg->Lock);
    for (qsizetype i = reg->List.size() - 1; i >= 0; --i)
        if (!reg->List[i]->isInterruptionRequested())
            return reg->List[i];
    return nullptr;
}

} // namespace tw
