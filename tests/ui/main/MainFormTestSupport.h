#pragma once
#include "app/DebugLog.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/TarnwellProject.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/main/model/MainFormModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace maintest {

inline QString freshDir(const QString& name)
{
    const QString d = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d;
}

// Timers that fire only when the test says so.
struct ManualClock {
    struct Pending {
        QString name;
        int ms = 0;
        std::function<void()> fire;
    };
    QList<Pending> pending;
    void install(tw::ui::TMainFormServices& s)
    {
        s.StartTimer = [this](const QString& name, int ms, std::function<void()> fire) {
            pending.append({name, ms, std::move(fire)});
        };
    }
    // Fires the oldest timer; false when none is waiting.
    bool fireNext()
    {
        if (pending.isEmpty())
            return false;
        Pending p = pending.takeFirst();
        p.fire();
        return true;
    }
};

// A started application object on a user data folder and registry of its
// own; custom.ini is written before the start when given.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = freshDir(QStringLiteral("mf-%1-%2").arg(QLatin1String(info->test_suite_name()), QLatin1String(info->name()))
                            .replace(QLatin1Char('/'), QLatin1Char('_')));
        oldDataHome = qgetenv("XDG_DATA_HOME");
        QDir().mkpath(base + QStringLiteral("/data"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(base + QStringLiteral("/data")));
        data = base + QStringLiteral("/data/Tarnwell/");
        reg::setHiveFile(reg::HKEY_CURRENT_USER, base + QStringLiteral("/config/registry.xml"));
        tw::GlobalPreferencesRec() = tw::TPreferencesRec();
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", oldDataHome);
        reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
    }
    void writeCustomIni(const QByteArray& text)
    {
        QDir().mkpath(data);
        QFile f(data + QStringLiteral("custom.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void start() { ASSERT_TRUE(tw::tarnwell::Project::TryStart()); }
    QStringList logLines(const QString& marker)
    {
        if (tw::ComPtr<tw::IDebugLog> log = tw::tarnwell::Project::GetDebugLog())
            log->Flush();
        QStringList r;
        for (const QString& line : twtest::readText(data + QStringLiteral("Tw.log")).split(QRegularExpression(QStringLiteral("[\r\n]+"))))
            if (line.contains(marker))
                r << line.mid(line.indexOf(marker)).trimmed();
        return r;
    }
    static void writeValue(const QString& key, const std::function<void(reg::Registry&)>& write)
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(key, true));
        write(r);
    }
    QString base;
    QString data;
    QByteArray oldDataHome;
    tw::ui::TRecordingResponder boxes;
};

} // namespace maintest
