// twtool ddl runs for the reader tests: the run, an object's arguments, the
// entry lines and the golden-file comparison.
#pragma once

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace ddltest {

struct DDLRun {
    int rc = -1;
    QString out;
    QString err;
};

inline DDLRun runDDL(const QString& fixturePath, const QStringList& args)
{
    QByteArray o, e;
    DDLRun r;
    r.rc = twtest::runProgram(QStringLiteral("twtool"),
                              QStringList{QStringLiteral("ddl"), QStringLiteral("--fixture"), fixturePath} + args, &o, &e);
    r.out = QString::fromUtf8(o);
    r.err = QString::fromUtf8(e);
    return r;
}

inline QStringList objectArgs(const QString& kind, const char* owner, const char* name)
{
    return {QStringLiteral("--kind"), kind, QStringLiteral("--owner"), QString::fromLatin1(owner),
            QStringLiteral("--name"), QString::fromLatin1(name)};
}

// The output of --out entries: one JSON string per list entry.
inline QStringList entryLines(const QString& out)
{
    QStringList l = out.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The entries after the two header lines and the empty line, each without its JSON quotes.
inline QStringList entryTexts(const QString& out)
{
    QStringList l = entryLines(out).mid(3);
    for (QString& s : l)
        s = s.mid(1).chopped(1);
    return l;
}

// Compares the text with the golden file (TW_UPDATE_GOLDEN=1 rewrites it).
inline void expectGoldenText(const QString& path, const QString& text)
{
    QFile f(path);
    if (qEnvironmentVariableIsSet("TW_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), text.toStdString()) << path.toStdString();
}

} // namespace ddltest
