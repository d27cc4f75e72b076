#pragma once
// Folders and a small project for the runner tests.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace runnertest {

inline QString newDir(const QString& name = QStringLiteral("d"))
{
    const QString d = twtest::scratchDir() + QStringLiteral("/runner-") + name + QLatin1Char('-')
                      + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(d);
    return d;
}

inline void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A project with two scripts and a folder, made by twtool.
struct FixtureProject {
    QString dir = newDir(QStringLiteral("project"));
    QString tpj = dir + QStringLiteral("/Demo.tpj");
    QString options = dir + QStringLiteral("/CAO_job.xml");
    QString prefs = dir + QStringLiteral("/ScrPreferences_job.ini");
    FixtureProject()
    {
        writeText(dir + QStringLiteral("/a.sql"),
                  "CREATE OR REPLACE PROCEDURE p_a IS\nBEGIN\n  NULL;\nEND;\n/\n");
        writeText(dir + QStringLiteral("/b.sql"),
                  "CREATE OR REPLACE FUNCTION f_b RETURN NUMBER IS\nBEGIN\n  RETURN 1;\nEND;\n/\n");
        writeText(options, "<options/>");
        writeText(prefs, "[Preferences]\r\n");
        QByteArray out, err;
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"project-new", tpj}, &out, &err), 0) << err.data();
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                     {"project-add", "--file", dir + "/a.sql", tpj, "script", "a.sql"}, &out, &err),
                  0)
            << err.data();
        idA = QString::fromUtf8(out).section(QLatin1Char('\t'), 0, 0);
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"project-add", tpj, "folder", "F"}, &out, &err), 0);
        idF = QString::fromUtf8(out).section(QLatin1Char('\t'), 0, 0);
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                     {"project-add", "--parent", "F", "--file", dir + "/b.sql", tpj, "script", "b.sql"},
                                     &out, &err),
                  0)
            << err.data();
        idB = QString::fromUtf8(out).section(QLatin1Char('\t'), 0, 0);
    }
    QString idA, idF, idB;
    // Both scripts selected by their code ids.
    QString bothScripts() const { return QStringLiteral("SelectItems=") + idA + QLatin1Char('~') + idB; }
    QString tree() const
    {
        QByteArray out, err;
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"project-tree", tpj}, &out, &err), 0) << err.data();
        return QString::fromUtf8(out);
    }
    QStringList jobLines(const QString& name) const
    {
        return {"Name=" + name, "ProjectFile=" + tpj, "AnalyzeOptionsFile=" + options, "PreferencesFile=" + prefs};
    }
};

} // namespace runnertest
