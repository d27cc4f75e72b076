#pragma once
// Helpers of the project database tests: scratch files, the built template,
// captured services and direct SQLite access that bypasses the code under test.
#include "project/database/AnalysisDatabase.h"
#include "project/database/ProjectDBServices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>

#include <memory>

namespace dbtest {

inline QString templateFolder()
{
    return QStringLiteral(TW_BINARY_DIR "/share/tarnwell/");
}

inline QString templatePath()
{
    return templateFolder() + QStringLiteral("trnw.db");
}

// A fresh, not yet existing file path in the scratch folder.
inline QString newPath(const QString& name)
{
    static int counter = 0;
    const QString dir = twtest::scratchDir() + QStringLiteral("/db%1").arg(++counter);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Captures the log and the warnings for the lifetime of the object.
struct CapturedServices {
    QStringList log;
    QStringList warnings;
    bool fast = true;
    CapturedServices()
    {
        tw::TProjectDBServices s;
        s.LogInfo = [this](const QString& t) { log << t; };
        s.Warning = [this](const QString& t) { warnings << t; };
        s.FastDBAccess = [this] { return fast; };
        s.ProgramFolder = [] { return templateFolder(); };
        tw::SetProjectDBServices(s);
    }
    ~CapturedServices() { tw::SetProjectDBServices(tw::TProjectDBServices{}); }
};

// A raw connection of its own (like another program's).
class Raw {
public:
    explicit Raw(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(m_db, 2000);
    }
    ~Raw() { sqlite3_close_v2(m_db); }
    sqlite3* handle() const { return m_db; }
    int exec(const QString& sql)
    {
        char* err = nullptr;
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        if (err) {
            m_lastError = QString::fromUtf8(err);
            sqlite3_free(err);
        }
        return rc;
    }
    QList<QVariantList> rows(const QString& sql)
    {
        QList<QVariantList> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: r << QVariant(qlonglong(sqlite3_column_int64(st, i))); break;
                case SQLITE_FLOAT: r << QVariant(sqlite3_column_double(st, i)); break;
                case SQLITE_NULL: r << QVariant(); break;
                default: r << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
                }
            }
            out << r;
        }
        sqlite3_finalize(st);
        return out;
    }
    QVariant scalar(const QString& sql)
    {
        const auto r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }
    QStringList column(const QString& sql)
    {
        QStringList out;
        for (const auto& r : rows(sql))
            out << r.value(0).toString();
        return out;
    }
    const QString& lastError() const { return m_lastError; }

private:
    sqlite3* m_db = nullptr;
    QString m_lastError;
};

// Records every statement the connection runs.
struct StatementTrace {
    QStringList statements;
    sqlite3* db;
    explicit StatementTrace(sqlite3* handle) : db(handle)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementTrace::callback, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
    static int callback(unsigned, void* ctx, void* p, void*)
    {
        auto* self = static_cast<StatementTrace*>(ctx);
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
        self->statements << QString::fromUtf8(sql ? sql : sqlite3_sql(static_cast<sqlite3_stmt*>(p)));
        sqlite3_free(sql);
        return 0;
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& s : statements)
            if (s.trimmed().startsWith(prefix))
                ++n;
        return n;
    }
};

// A project database opened on a fresh copy of the template.
inline std::unique_ptr<tw::TAnalysisDatabase> openFresh(const QString& name = QStringLiteral("p.tpj"),
                                                        QString* pathOut = nullptr)
{
    const QString path = newPath(name);
    if (pathOut)
        *pathOut = path;
    auto db = std::make_unique<tw::TAnalysisDatabase>(templateFolder(), path);
    db->Open();
    return db;
}

} // namespace dbtest

// Checks every table, column, index and the trigger of schema version 42 (test_template.cpp).
void expectSchema42(dbtest::Raw& raw);
