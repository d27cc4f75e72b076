#pragma once
// A project on disk for the backup tests: a WAL database and a work folder
// with every content folder, their Temp folders and the Logs folder.
#include "support/TestSupport.h"
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

#include <sqlite3.h>

namespace backuptest {

using twtest::writeFile;

// A database in WAL mode whose last row is still in the -wal file.
inline void makeDatabase(const QString& file, const QString& lastRow)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t(v TEXT);", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    const QByteArray sql = "INSERT INTO t VALUES('" + lastRow.toUtf8() + "')";
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // Leave the row in the log beside the file, as a running program would.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

inline QString readLastRow(const QString& file)
{
    sqlite3* db = nullptr;
    QString v;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT v FROM t", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

// folder/name.tpj and folder/name/ with content.
inline QString makeProject(const QString& folder, const QString& name)
{
    const QString tpj = folder + QLatin1Char('/') + name + QStringLiteral(".tpj");
    QDir().mkpath(folder);
    makeDatabase(tpj, QStringLiteral("row of ") + name);
    const QString w = folder + QLatin1Char('/') + name + QLatin1Char('/');
    writeFile(w + name + QStringLiteral(".ucm"), "ucm");
    writeFile(w + QStringLiteral("notes.txt"), "notes");
    writeFile(w + QStringLiteral("Pseudocode/p1.txt"), "pseudo");
    writeFile(w + QStringLiteral("CRUD/c.html"), "crud");
    writeFile(w + QStringLiteral("CRUD/Temp/t.dot"), "temp");
    writeFile(w + QStringLiteral("CRUD2/c2.html"), "crud2");
    writeFile(w + QStringLiteral("Flowchart/f.png"), "flow");
    writeFile(w + QStringLiteral("Flowchart/Temp/f.dot"), "temp");
    writeFile(w + QStringLiteral("CallTree/t.html"), "calls");
    writeFile(w + QStringLiteral("Logs/run.log"), "log");
    return tpj;
}

// Relative path -> sha256 of every file below the folder.
inline QMap<QString, QByteArray> digests(const QString& folder)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        m.insert(QDir(folder).relativeFilePath(f), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return m;
}

inline QByteArray sha256(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace backuptest
