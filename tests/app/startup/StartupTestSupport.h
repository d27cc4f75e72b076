#pragma once
#include "common/AppHooks.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace starttest {

inline QString freshDir(const QString& name)
{
    const QString d = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Every file below the folder with its bytes, and every folder (as "path/").
inline QMap<QString, QByteArray> snapshot(const QString& root, const QStringList& skip = {})
{
    QMap<QString, QByteArray> r;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = p.mid(root.size() + 1);
        if (skip.contains(QFileInfo(p).fileName()))
            continue;
        if (it.fileInfo().isDir())
            r.insert(rel + QLatin1Char('/'), QByteArray());
        else
            r.insert(rel, twtest::readFile(p));
    }
    return r;
}

// A user data folder of its own (XDG_DATA_HOME) and a registry file of its own.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = freshDir(QStringLiteral("ud-%1-%2").arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name())));
        oldDataHome = qgetenv("XDG_DATA_HOME");
        setDataHome(base + QStringLiteral("/data"));
        reg::setHiveFile(reg::HKEY_CURRENT_USER, base + QStringLiteral("/config/registry.xml"));
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", oldDataHome);
        reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
        tw::setMessagePresenter(nullptr);
    }
    void setDataHome(const QString& dir)
    {
        QDir().mkpath(dir);
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir));
        data = dir + QStringLiteral("/Tarnwell/");
    }
    QString base;
    QString data;
    QByteArray oldDataHome;
};

// Records the boxes and answers with a chosen result.
class RecordingPresenter : public tw::IMessagePresenter {
public:
    int answer = tw::mrOk;
    QStringList texts;
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        return answer;
    }
};

} // namespace starttest
