#pragma once
#include "project/database/SQLiteDB.h"
#include "project/oldproj/OldProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QUuid>

namespace oldprojtest {

inline QString freshDir(const QString& name)
{
    const QString d = QDir(twtest::scratchDir()).filePath(name + QLatin1Char('-') +
                                                          QUuid::createUuid().toString(QUuid::Id128).left(8));
    QDir().mkpath(d);
    return d;
}

inline QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Rows of a query as "a|b|c" lines.
inline QStringList rows(const QString& dbFile, const QString& sql)
{
    tw::TASQLite3DB db;
    db.Database = dbFile;
    db.Open();
    tw::TASQLite3Query q(db, sql);
    QStringList out;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << (q.FieldIsNull(i) ? QStringLiteral("NULL") : q.FieldText(i));
        out << cells.join(QLatin1Char('|'));
    }
    q.Close();
    db.Close();
    return out;
}

} // namespace oldprojtest
