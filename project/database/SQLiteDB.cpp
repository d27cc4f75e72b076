#include "project/database/SQLiteDB.h"
#include "project/database/DBText.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

namespace tw {

namespace {

QString errText(sqlite3* db, int rc)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

bool onlyBlanks(const void* tail, const void* end)
{
    for (auto p = static_cast<const char16_t*>(tail); p < static_cast<const char16_t*>(end); ++p)
        if (!QChar(*p).isSpace() && *p != u';')
            return false;
    return true;
}

constexpr char kSavepoint[] = "tw_atomic";

bool isCommit(sqlite3_stmt* stmt)
{
    const QByteArray sql = QByteArray(sqlite3_sql(stmt)).trimmed().toUpper();
    return sql.startsWith("COMMIT") || sql.startsWith("END");
}

} // namespace

TASQLite3DB::TASQLite3DB() = default;

TASQLite3DB::~TASQLite3DB()
{
    Close();
}

QString TASQLite3DB::FileName() const
{
    QString name = Database;
    if (!DefaultExt.isEmpty() && !name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + DefaultExt;
    if (QFileInfo(name).isAbsolute())
        return name;
    QString dir = DefaultDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + name;
}

namespace {
// Before SQLite's first use: no memory statistics, which take a global lock at
// every allocation of every connection and which nothing reads. Refused (and
// harmless) when something started SQLite first.
void configureSQLiteOnce()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}
} // namespace

void TASQLite3DB::Open()
{
    if (m_db)
        return;

    configureSQLiteOnce();
    const QByteArray path = FileName().toUtf8();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = errText(db, rc);
        sqlite3_close_v2(db);
        throw EASQLite3Error(QStringLiteral("Cannot open database \"%1\": %2").arg(FileName(), msg));
    }
    m_db = db;
    ++*m_generation;
    m_savepointDepth = 0;
    sqlite3_extended_result_codes(m_db, 1);
    if (BusyTimeout > 0)
        sqlite3_busy_timeout(m_db, BusyTimeout);

    // "STANDARD": text is UTF-16; this only takes effect in a file without tables.
    if (CharacterEncoding.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0)
        sqlite3_exec(m_db, "PRAGMA encoding = \"UTF-16le\"", nullptr, nullptr, nullptr);
}

void TASQLite3DB::Close()
{
    if (!m_db)
        return;
    // Statements of live query objects are finalized here; the objects see the
    // new generation and prepare again on the next connection. The kept ones
    // go with them.
    {
        std::lock_guard<std::mutex> lock(m_idleLock);
        m_idle.clear();
    }
    while (sqlite3_stmt* st = sqlite3_next_stmt(m_db, nullptr))
        sqlite3_finalize(st);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    ++*m_generation;
    m_savepointDepth = 0;
}

void TASQLite3DB::StartTransaction()
{
    ExecSQL(QStringLiteral("BEGIN TRANSACTION"));
}

void TASQLite3DB::Commit()
{
    ExecSQL(QStringLiteral("COMMIT"));
}

void TASQLite3DB::Rollback()
{
    if (InTransaction())
        ExecSQL(QStringLiteral("ROLLBACK"));
    m_savepointDepth = 0;
}

bool TASQLite3DB::InTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

qint64 TASQLite3DB::LastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int TASQLite3DB::Changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

void TASQLite3DB::RaiseError(int rc, const QString& context) const
{
    QString msg = errText(m_db, rc);
    if (!context.isEmpty())
        msg += QStringLiteral("\n") + context;
    throw EASQLite3Error(msg);
}

int TASQLite3DB::StepWrite(sqlite3_stmt* stmt)
{
    using clock = std::chrono::steady_clock;
    for (;;) {
        const auto started = clock::now();
        const int rc = sqlite3_step(stmt);
        if ((rc & 0xff) != SQLITE_BUSY)
            return rc;
        sqlite3_reset(stmt);
        bool otherActive = false;
        for (sqlite3_stmt* p = sqlite3_next_stmt(m_db, nullptr); p; p = sqlite3_next_stmt(m_db, p))
            if (p != stmt && sqlite3_stmt_busy(p))
                otherActive = true;
        // A COMMIT is refused while a query of this connection is still being
        // read; waiting would never end.
        if (otherActive && isCommit(stmt))
            RaiseError(rc);
        if (rc == SQLITE_BUSY_SNAPSHOT) {
            // Another connection committed after this transaction began reading.
            // A transaction that has only read loses nothing when it starts
            // again, so it does; one that wrote cannot and must fail.
            if (otherActive || sqlite3_txn_state(m_db, nullptr) != SQLITE_TXN_READ)
                RaiseError(rc);
            const int depth = m_savepointDepth;
            QByteArray restart;
            for (int i = 0; i < depth; ++i)
                restart += QByteArray("RELEASE ") + kSavepoint + ";";
            restart += "COMMIT; BEGIN TRANSACTION;";
            for (int i = 0; i < depth; ++i)
                restart += QByteArray("SAVEPOINT ") + kSavepoint + ";";
            const int rr = sqlite3_exec(m_db, restart.constData(), nullptr, nullptr, nullptr);
            if (rr != SQLITE_OK)
                RaiseError(rr);
            continue;
        }
        // The busy timeout already waited; a busy report that came back at once
        // would otherwise spin.
        if (clock::now() - started < std::chrono::milliseconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int TASQLite3DB::StepRead(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    if ((rc & 0xff) == SQLITE_BUSY) {
        sqlite3_reset(stmt);
        if (OnBusy)
            OnBusy(this);
        throw EASQLite3Busy(BusyMessage ? BusyMessage() : errText(m_db, rc));
    }
    return rc;
}

int TASQLite3DB::Prepare(const void* sql, int bytes, sqlite3_stmt** stmt, const void** tail, bool forWrite)
{
    for (;;) {
        const int rc = sqlite3_prepare16_v2(m_db, sql, bytes, stmt, tail);
        if ((rc & 0xff) != SQLITE_BUSY)
            return rc;
        if (!forWrite) {
            if (OnBusy)
                OnBusy(this);
            throw EASQLite3Busy(BusyMessage ? BusyMessage() : errText(m_db, rc));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

namespace {
// Enough for the statements an analysis repeats for every script.
constexpr size_t kIdleStatements = 48;
} // namespace

sqlite3_stmt* TASQLite3DB::TakeIdleStatement(const QString& sql)
{
    std::lock_guard<std::mutex> lock(m_idleLock);
    for (size_t i = m_idle.size(); i-- > 0;)
        if (m_idle[i].Sql == sql) {
            sqlite3_stmt* st = m_idle[i].Stmt;
            m_idle.erase(m_idle.begin() + qsizetype(i));
            return st;
        }
    return nullptr;
}

void TASQLite3DB::KeepIdleStatement(const QString& sql, sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_stmt* dropped = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_idleLock);
        m_idle.push_back({sql, stmt});
        if (m_idle.size() > kIdleStatements) {
            dropped = m_idle.front().Stmt;
            m_idle.erase(m_idle.begin());
        }
    }
    if (dropped)
        sqlite3_finalize(dropped);
}

void TASQLite3DB::ExecSQL(const QString& sql)
{
    TASQLite3Query q(*this, sql);
    q.ExecSQL();
}

void TASQLite3DB::ExecSQLAtomic(const QString& sql)
{
    if (!m_db)
        throw EASQLite3Error(QStringLiteral("Database is not open"));
    const QByteArray sp = QByteArray("SAVEPOINT ") + kSavepoint;
    const QByteArray release = QByteArray("RELEASE ") + kSavepoint;
    const QByteArray rollback = QByteArray("ROLLBACK TO ") + kSavepoint + "; " + release;
    int rc = sqlite3_exec(m_db, sp.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseError(rc);
    ++m_savepointDepth;
    try {
        ExecSQL(sql);
    } catch (...) {
        sqlite3_exec(m_db, rollback.constData(), nullptr, nullptr, nullptr);
        --m_savepointDepth;
        throw;
    }
    rc = sqlite3_exec(m_db, release.constData(), nullptr, nullptr, nullptr);
    --m_savepointDepth;
    if (rc != SQLITE_OK)
        RaiseError(rc);
}

void TASQLite3DB::Savepoint()
{
    if (!m_db)
        throw EASQLite3Error(QStringLiteral("Database is not open"));
    const QByteArray sp = QByteArray("SAVEPOINT ") + kSavepoint;
    const int rc = sqlite3_exec(m_db, sp.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseError(rc);
    ++m_savepointDepth;
}

void TASQLite3DB::ReleaseSavepoint()
{
    if (!m_db || m_savepointDepth == 0)
        return;
    const QByteArray release = QByteArray("RELEASE ") + kSavepoint;
    const int rc = sqlite3_exec(m_db, release.constData(), nullptr, nullptr, nullptr);
    --m_savepointDepth;
    if (rc != SQLITE_OK)
        RaiseError(rc);
}

void TASQLite3DB::RollbackToSavepoint()
{
    if (!m_db || m_savepointDepth == 0)
        return;
    const QByteArray rollback = QByteArray("ROLLBACK TO ") + kSavepoint + "; RELEASE " + kSavepoint;
    sqlite3_exec(m_db, rollback.constData(), nullptr, nullptr, nullptr);
    --m_savepointDepth;
}

// ---------------------------------------------------------------------------

TASQLite3Query::TASQLite3Query(TASQLite3DB& db, const QString& sql) : m_dbo(db), m_sql(sql) {}

TASQLite3Query::~TASQLite3Query()
{
    finalize();
}

void TASQLite3Query::finalize()
{
    // The statement of a one-statement text is kept for the next query of it.
    if (stmtValid()) {
        if (m_single)
            m_dbo.KeepIdleStatement(m_sql, m_stmt);
        else
            sqlite3_finalize(m_stmt);
    }
    m_stmt = nullptr;
    m_stmtParams.clear();
    m_single = false;
    m_active = false;
    m_eof = true;
    m_fieldIndex.clear();
}

void TASQLite3Query::SetSQL(const QString& sql)
{
    if (sql == m_sql) {
        Close();
        m_params.clear();
        m_positional.clear();
        m_positionalSet.clear();
        return;
    }
    finalize();
    m_sql = sql;
    m_params.clear();
    m_positional.clear();
    m_positionalSet.clear();
}

TASQLite3Query& TASQLite3Query::ParamInt(const QString& name, qint64 value)
{
    Param p;
    p.kind = Param::Int;
    p.i = value;
    m_params.insert(UpperCodeUnits(name), p);
    return *this;
}

TASQLite3Query& TASQLite3Query::ParamFloat(const QString& name, double value)
{
    Param p;
    p.kind = Param::Float;
    p.f = value;
    m_params.insert(UpperCodeUnits(name), p);
    return *this;
}

TASQLite3Query& TASQLite3Query::ParamText(const QString& name, const QString& value)
{
    Param p;
    p.kind = Param::Text;
    p.s = value;
    m_params.insert(UpperCodeUnits(name), p);
    return *this;
}

TASQLite3Query& TASQLite3Query::ParamNull(const QString& name)
{
    m_params.insert(UpperCodeUnits(name), Param{});
    return *this;
}

TASQLite3Query::Param& TASQLite3Query::positional(int index)
{
    if (index < 1)
        throw EASQLite3Error(QStringLiteral("Parameter number %1 is out of range").arg(index));
    if (m_positional.size() < index) {
        m_positional.resize(index);
        m_positionalSet.resize(index);
    }
    m_positionalSet[index - 1] = true;
    return m_positional[index - 1];
}

TASQLite3Query& TASQLite3Query::ParamIntAt(int index, qint64 value)
{
    Param& p = positional(index);
    p.kind = Param::Int;
    p.i = value;
    return *this;
}

TASQLite3Query& TASQLite3Query::ParamTextAt(int index, const QString& value)
{
    Param& p = positional(index);
    p.kind = Param::Text;
    p.s = value;
    return *this;
}

TASQLite3Query& TASQLite3Query::ParamNullAt(int index)
{
    positional(index) = Param{};
    return *this;
}

QStringList TASQLite3Query::parameterNames(sqlite3_stmt* stmt)
{
    QStringList names;
    const int n = sqlite3_bind_parameter_count(stmt);
    names.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        names << (raw ? UpperCodeUnits(QString::fromUtf8(raw + 1)) : QString());
    }
    return names;
}

namespace {

// The project files keep their texts in UTF-8: ASCII text, which nearly every
// bound value is, is narrowed here in one pass, where SQLite would convert each
// UTF-16 value through a copy of its own.
void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const qsizetype n = text.size();
    if (n == 0) {
        sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        return;
    }
    thread_local std::string narrow;
    narrow.resize(size_t(n));
    if (NarrowAscii(text, narrow.data()))
        sqlite3_bind_text(stmt, index, narrow.data(), int(n), SQLITE_TRANSIENT);
    else
        sqlite3_bind_text16(stmt, index, text.utf16(), int(n * 2), SQLITE_TRANSIENT);
}

} // namespace

void TASQLite3Query::bindAll(sqlite3_stmt* stmt)
{
    sqlite3_clear_bindings(stmt);
    const QStringList names = stmt == m_stmt ? m_stmtParams : parameterNames(stmt);
    for (int i = 1; i <= int(names.size()); ++i) {
        const QString& name = names[i - 1];
        const Param* p = nullptr;
        if (name.isEmpty()) {
            if (i > int(m_positionalSet.size()) || !m_positionalSet[i - 1])
                throw EASQLite3Error(m_positionalSet.isEmpty()
                                         ? QStringLiteral("Unnamed parameter in: %1").arg(m_sql)
                                         : QStringLiteral("Parameter %1 has no value").arg(i));
            p = &m_positional[i - 1];
        } else {
            auto it = m_params.constFind(name);
            if (it == m_params.constEnd())
                throw EASQLite3Error(QStringLiteral("Parameter :%1 has no value").arg(name));
            p = &*it;
        }
        switch (p->kind) {
        case Param::Null: sqlite3_bind_null(stmt, i); break;
        case Param::Int: sqlite3_bind_int64(stmt, i, p->i); break;
        case Param::Float: sqlite3_bind_double(stmt, i, p->f); break;
        case Param::Text: bindText(stmt, i, p->s); break;
        }
    }
}

// Prepares the first statement of the text and keeps it when it is the only one.
sqlite3_stmt* TASQLite3Query::prepareFirst(bool forWrite)
{
    if (!m_dbo.Connected())
        throw EASQLite3Error(QStringLiteral("Database is not open"));
    if (stmtValid())
        return m_stmt;
    m_stmt = nullptr;
    if (sqlite3_stmt* kept = m_dbo.TakeIdleStatement(m_sql)) {
        m_single = true;
        return adopt(kept);
    }
    const void* begin = m_sql.utf16();
    const void* end = m_sql.utf16() + m_sql.size();
    const void* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const int rc = m_dbo.Prepare(begin, int(m_sql.size() * 2), &stmt, &tail, forWrite);
    if (rc != SQLITE_OK)
        m_dbo.RaiseError(rc, m_sql);
    m_single = onlyBlanks(tail, end);
    if (!m_single) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return adopt(stmt);
}

// The query's own statement from now on, of the connection's present generation.
sqlite3_stmt* TASQLite3Query::adopt(sqlite3_stmt* stmt)
{
    m_stmt = stmt;
    m_stmtParams = parameterNames(stmt);
    m_genToken = m_dbo.GenerationToken();
    m_generation = m_dbo.Generation();
    m_fieldIndex.clear();
    return m_stmt;
}

void TASQLite3Query::ExecSQL()
{
    Close();
    if (sqlite3_stmt* st = prepareFirst(true)) {
        bindAll(st);
        int rc;
        while ((rc = m_dbo.StepWrite(st)) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            m_dbo.RaiseError(rc, m_sql);
        return;
    }
    // Several statements: each is prepared, bound and run in turn.
    const char16_t* p = reinterpret_cast<const char16_t*>(m_sql.utf16());
    const char16_t* end = p + m_sql.size();
    while (p < end) {
        sqlite3_stmt* stmt = nullptr;
        const void* tail = nullptr;
        int rc = m_dbo.Prepare(p, int((end - p) * 2), &stmt, &tail, true);
        if (rc != SQLITE_OK)
            m_dbo.RaiseError(rc, m_sql);
        p = static_cast<const char16_t*>(tail);
        if (!stmt)
            continue; // blanks or a comment
        try {
            bindAll(stmt);
            while ((rc = m_dbo.StepWrite(stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                m_dbo.RaiseError(rc, m_sql);
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
        sqlite3_finalize(stmt);
    }
}

void TASQLite3Query::Open()
{
    Close();
    sqlite3_stmt* st = prepareFirst(false);
    if (!st)
        throw EASQLite3Error(QStringLiteral("A query must be one statement: %1").arg(m_sql));
    bindAll(st);
    const int rc = m_dbo.StepRead(st);
    if (rc == SQLITE_ROW) {
        m_active = true;
        m_eof = false;
    } else if (rc == SQLITE_DONE) {
        m_active = true;
        m_eof = true;
    } else {
        sqlite3_reset(st);
        m_dbo.RaiseError(rc, m_sql);
    }
}

void TASQLite3Query::Next()
{
    if (!m_active || m_eof)
        return;
    if (!stmtValid())
        throw EASQLite3Error(QStringLiteral("The connection of the query was closed"));
    const int rc = m_dbo.StepRead(m_stmt);
    if (rc == SQLITE_DONE)
        m_eof = true;
    else if (rc != SQLITE_ROW) {
        m_eof = true;
        sqlite3_reset(m_stmt);
        m_dbo.RaiseError(rc, m_sql);
    }
}

void TASQLite3Query::Close()
{
    if (stmtValid())
        sqlite3_reset(m_stmt);
    m_active = false;
    m_eof = true;
}

int TASQLite3Query::FieldCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString TASQLite3Query::FieldName(int i) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, i)) : QString();
}

int TASQLite3Query::FieldIndex(const QString& name) const
{
    if (m_fieldIndex.isEmpty() && m_stmt) {
        const int n = sqlite3_column_count(m_stmt);
        for (int i = n - 1; i >= 0; --i)
            m_fieldIndex.insert(UpperCodeUnits(QString::fromUtf8(sqlite3_column_name(m_stmt, i))), i);
    }
    const auto it = m_fieldIndex.constFind(UpperCodeUnits(name));
    if (it == m_fieldIndex.constEnd())
        throw EASQLite3Error(QStringLiteral("Field '%1' not found").arg(name));
    return *it;
}

bool TASQLite3Query::FieldIsNull(int i) const
{
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

qint64 TASQLite3Query::FieldInt(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

double TASQLite3Query::FieldFloat(int i) const
{
    return sqlite3_column_double(m_stmt, i);
}

QString TASQLite3Query::FieldText(int i) const
{
    const void* p = sqlite3_column_text16(m_stmt, i);
    if (!p)
        return {};
    const int bytes = sqlite3_column_bytes16(m_stmt, i);
    return QString(reinterpret_cast<const QChar*>(p), bytes / 2);
}

QVariant TASQLite3Query::FieldValue(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER: return QVariant(FieldInt(i));
    case SQLITE_FLOAT: return QVariant(FieldFloat(i));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(FieldText(i));
    }
}

} // namespace tw
