#pragma once
// Folders, a private registry, the application log and the message boxes of
// the demo project tests, and the archive the build makes.
#include "support/TestSupport.h"

#include "common/AppHooks.h"
#include "platform/registry/Registry.h"
#include "project/database/SQLiteDB.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QVariant>

namespace demotest {

inline QString newDir(const QString& name)
{
    const QString d = twtest::scratchDir() + QStringLiteral("/demo-") + name + QLatin1Char('-')
                      + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(d);
    return d;
}

// The archive the build rebuilt with the program.
inline QString builtArchive()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../share/tarnwell/Projects/DemoProject.zip"));
}

// A registry file of the test's own, given back at the end.
struct PrivateRegistry {
    QString before = reg::hiveFile(reg::HKEY_CURRENT_USER);
    explicit PrivateRegistry(const QString& dir)
    {
        reg::setHiveFile(reg::HKEY_CURRENT_USER, dir + QStringLiteral("/registry.xml"));
    }
    ~PrivateRegistry() { reg::setHiveFile(reg::HKEY_CURRENT_USER, before); }
};

// The application log and the boxes, recorded; boxes answer `answer`.
struct Recorder : tw::IAppLogSink, tw::IMessagePresenter {
    QStringList lines;
    QList<tw::MessageBoxRequest> boxes;
    int answer = tw::mrNo;
    Recorder()
    {
        tw::setAppLogSink(this);
        tw::setMessagePresenter(this);
    }
    ~Recorder() override
    {
        tw::setAppLogSink(nullptr);
        tw::setMessagePresenter(nullptr);
    }
    void log(const QString& text, int) override { lines << text; }
    int present(tw::MessageBoxRequest& r) override
    {
        boxes << r;
        return answer;
    }
    bool logged(const QString& part) const
    {
        for (const QString& l : lines)
            if (l.contains(part))
                return true;
        return false;
    }
};

// The rows of a query on a project file, every field as text.
inline QList<QStringList> rows(const QString& file, const QString& sql)
{
    tw::TASQLite3DB db;
    const QFileInfo fi(file);
    db.DefaultDir = fi.absolutePath() + QLatin1Char('/');
    db.Database = fi.fileName();
    db.Open();
    QList<QStringList> out;
    tw::TASQLite3Query q(db, sql);
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r << q.FieldText(i);
        out << r;
    }
    q.Close();
    db.Close();
    return out;
}

} // namespace demotest
