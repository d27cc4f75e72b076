#pragma once
// Thin access layer over the SQLite C API: one connection object and query
// objects bound to it. It keeps the busy rules the project database relies on:
// a statement run for its effect is stepped again while the file is busy; a
// query being read calls the busy event and then fails, so a caller never
// takes a partial result for a whole one.
#include "platform/rtl/Exception.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

RTL_DECLARE_EXCEPTION(EASQLite3Error, rtl::Exception);
// A read found the file locked by another connection beyond the busy timeout.
RTL_DECLARE_EXCEPTION(EASQLite3Busy, EASQLite3Error);

class TASQLite3Query;

class TASQLite3DB {
public:
    TASQLite3DB();
    ~TASQLite3DB();
    TASQLite3DB(const TASQLite3DB&) = delete;
    TASQLite3DB& operator=(const TASQLite3DB&) = delete;

    // Connection settings, as the project database sets them.
    QString DefaultDir;           // folder of the file, with a trailing "/"
    QString DefaultExt = QStringLiteral("db");
    QString Database;             // file name
    QString CharacterEncoding = QStringLiteral("STANDARD"); // "STANDARD": UTF-16 text
    int BusyTimeout = 0;          // milliseconds; kept across reconnections
    std::function<void(TASQLite3DB*)> OnBusy;
    // Message of the error a busy read raises after OnBusy (SQLite's when empty).
    std::function<QString()> BusyMessage;

    // DefaultDir + Database (+ "." + DefaultExt when the name has no extension).
    QString FileName() const;

    void Open();
    void Close();
    bool Connected() const { return m_db != nullptr; }

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs every statement of the text, in order, for its effect.
    void ExecSQL(const QString& sql);
    // The same inside a savepoint: either every statement of the text takes
    // effect or none does.
    void ExecSQLAtomic(const QString& sql);
    // A savepoint of the caller's own (nested inside the open transaction);
    // ended by exactly one of ReleaseSavepoint or RollbackToSavepoint.
    void Savepoint();
    void ReleaseSavepoint();
    // Undoes everything since the savepoint and ends it; reports no error
    // (it runs on failure paths).
    void RollbackToSavepoint();

    qint64 LastInsertRowId() const;
    int Changes() const;
    sqlite3* Handle() const { return m_db; }
    // Changes whenever the connection closes or opens; statements of an older
    // generation were finalized by Close.
    quint64 Generation() const { return *m_generation; }
    std::shared_ptr<quint64> GenerationToken() const { return m_generation; }

    // The largest finding number saved and the row holding it, kept by the
    // findings' save so that a project of many scripts is not scanned for it
    // at every script; checked against the table before each use.
    struct TMaxAlertId {
        quint64 Generation = ~quint64(0);
        qint64 RowId = 0;
        qint64 Value = 0;
    };
    TMaxAlertId MaxAlertIdCache;

    // Internal: raises the error of the connection with a context text.
    [[noreturn]] void RaiseError(int rc, const QString& context = {}) const;
    // Internal: steps a statement run for its effect, waiting while busy.
    int StepWrite(sqlite3_stmt* stmt);
    // Internal: steps a statement being read; busy calls OnBusy and raises.
    int StepRead(sqlite3_stmt* stmt);
    // Internal: prepares one statement (UTF-16 text); the schema may be locked
    // too, with the same rules as the step.
    int Prepare(const void* sql, int bytes, sqlite3_stmt** stmt, const void** tail, bool forWrite);
    // Internal: a statement of that one-statement text whose query is gone,
    // reset and without values; nil when none is kept.
    sqlite3_stmt* TakeIdleStatement(const QString& sql);
    // Internal: keeps the statement of a query that goes, for the next query
    // of the same text (many repeat for every script); the oldest kept one is
    // finalized when too many are kept.
    void KeepIdleStatement(const QString& sql, sqlite3_stmt* stmt);

private:
    sqlite3* m_db = nullptr;
    std::shared_ptr<quint64> m_generation = std::make_shared<quint64>(0);
    int m_savepointDepth = 0;
    struct TIdleStatement {
        QString Sql;
        sqlite3_stmt* Stmt;
    };
    std::vector<TIdleStatement> m_idle;   // the most recently kept last
    std::mutex m_idleLock;
};

class TASQLite3Query {
public:
    explicit TASQLite3Query(TASQLite3DB& db, const QString& sql = {});
    ~TASQLite3Query();
    TASQLite3Query(const TASQLite3Query&) = delete;
    TASQLite3Query& operator=(const TASQLite3Query&) = delete;

    // Setting another text drops the prepared statement and every parameter value.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return m_sql; }

    // Named parameters, written ":Name" in the text; names compare without case.
    TASQLite3Query& ParamInt(const QString& name, qint64 value);
    TASQLite3Query& ParamFloat(const QString& name, double value);
    TASQLite3Query& ParamText(const QString& name, const QString& value);
    TASQLite3Query& ParamNull(const QString& name);
    // Parameters written "?" in the text, by their 1-based number: a text of
    // many parameters prepares in linear time (names are looked up one by one).
    TASQLite3Query& ParamIntAt(int index, qint64 value);
    TASQLite3Query& ParamTextAt(int index, const QString& value);
    TASQLite3Query& ParamNullAt(int index);
    void ClearParams()
    {
        m_params.clear();
        m_positional.clear();
        m_positionalSet.clear();
    }

    // Runs every statement of the text (writes wait while the file is busy).
    void ExecSQL();
    // Runs the (single) query and positions on its first row.
    void Open();
    void Next();
    bool Eof() const { return m_eof; }
    void Close();
    bool Active() const { return m_active; }

    int FieldCount() const;
    QString FieldName(int i) const;
    int FieldIndex(const QString& name) const; // raises when missing
    bool FieldIsNull(int i) const;
    qint64 FieldInt(int i) const;
    double FieldFloat(int i) const;
    QString FieldText(int i) const;
    QVariant FieldValue(int i) const;
    bool FieldIsNull(const QString& name) const { return FieldIsNull(FieldIndex(name)); }
    qint64 FieldInt(const QString& name) const { return FieldInt(FieldIndex(name)); }
    double FieldFloat(const QString& name) const { return FieldFloat(FieldIndex(name)); }
    QString FieldText(const QString& name) const { return FieldText(FieldIndex(name)); }
    QVariant FieldValue(const QString& name) const { return FieldValue(FieldIndex(name)); }

    TASQLite3DB& Connection() const { return m_dbo; }

private:
    struct Param {
        enum Kind { Null, Int, Float, Text } kind = Null;
        qint64 i = 0;
        double f = 0;
        QString s;
    };
    void finalize();
    void bindAll(sqlite3_stmt* stmt);
    static QStringList parameterNames(sqlite3_stmt* stmt);
    sqlite3_stmt* prepareFirst(bool forWrite);
    sqlite3_stmt* adopt(sqlite3_stmt* stmt);

    TASQLite3DB& m_dbo;
    QString m_sql;
    QHash<QString, Param> m_params; // upper-cased name without the colon
    QList<Param> m_positional;      // "?" parameters, by number - 1
    QList<bool> m_positionalSet;
    Param& positional(int index);
    sqlite3_stmt* m_stmt = nullptr;   // the prepared single statement (reused)
    QStringList m_stmtParams;         // its parameter names, upper-cased (looking one up by number is linear)
    bool m_single = false;            // the text holds one statement only
    std::shared_ptr<quint64> m_genToken;
    quint64 m_generation = 0;
    bool stmtValid() const { return m_stmt && m_genToken && *m_genToken == m_generation; }
    bool m_active = false;
    bool m_eof = true;
    mutable QHash<QString, int> m_fieldIndex;
};

// The statements of a multi-row INSERT sent in batches: the one of a full batch
// is prepared once and kept for every full batch, a shorter (last) batch gets
// one of its own. AText gives the statement's text for a number of rows.
class TBatchStatements {
public:
    TBatchStatements(TASQLite3DB& ADB, int AFullRows, std::function<QString(int)> AText)
        : FDB(ADB), FFullRows(AFullRows), FText(std::move(AText))
    {
    }
    int FullRows() const { return FFullRows; }
    TASQLite3Query& For(int ARows)
    {
        if (ARows == FFullRows) {
            if (!FFull)
                FFull = std::make_unique<TASQLite3Query>(FDB, FText(ARows));
            return *FFull;
        }
        FPartial = std::make_unique<TASQLite3Query>(FDB, FText(ARows));
        return *FPartial;
    }

private:
    TASQLite3DB& FDB;
    int FFullRows;
    std::function<QString(int)> FText;
    std::unique_ptr<TASQLite3Query> FFull, FPartial;
};

} // namespace tw
