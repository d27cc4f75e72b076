#pragma once
// Helpers of the run tests: fixture projects, the project database read back,
// run logs and the renderer folder with a bridge that fails every layout.
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace runtest {

inline QString fixture(const QString& name) { return twtest::fixture(QStringLiteral("analysisrun/fixtures/") + name); }

inline QString freshDir(const QString& name)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/run/") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// The rows of a query, each "a|b|c", one a line.
inline QString query(const QString& dbFile, const QString& sql)
{
    sqlite3* db = nullptr;
    QString out;
    if (sqlite3_open_v2(dbFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("<cannot open>");
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            out += cols.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    } else {
        out = QStringLiteral("<error> ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

inline QStringList files(const QString& dir, const QString& pattern)
{
    return QDir(dir).entryList({pattern}, QDir::Files, QDir::Name);
}

// The run logs of the project folder, the newest last.
inline QStringList runLogs(const QString& projectDir)
{
    QStringList out;
    for (const QString& f : QDir(projectDir + QStringLiteral("/Logs"))
                                .entryList({QStringLiteral("Tarnwell Project Analysis*.log")}, QDir::Files, QDir::Name))
        out << projectDir + QStringLiteral("/Logs/") + f;
    return out;
}

// A renderer folder with the program and the bridge that fails every layout at once.
inline QString failingRendererFolder(const QString& name)
{
    const QString dir = freshDir(name);
    QFile::copy(QStringLiteral(TW_PLOTOP_PROGRAM), dir + QStringLiteral("/plotop"));
    QFile(dir + QStringLiteral("/plotop"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::copy(QStringLiteral(TW_SLEEP_BRIDGE), dir + QStringLiteral("/libdotbridge.so"));
    qputenv("TW_TEST_BRIDGE_SLEEP_MS", "0");
    return dir;
}

} // namespace runtest
