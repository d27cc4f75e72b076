#include "QueryDumpSupport.h"
#include "plsql/dump/RoundTrip.h"
#include "support/TestSupport.h"
#include <QDir>
#include <gtest/gtest.h>
#include <cstdio>
TEST(ZZPrint, DISABLED_Xml)
{
    auto r = twdumpq::DumpQuery(QString::fromLocal8Bit(qgetenv("Q")), {}, twdumpq::AllQueryRules());
    printf("%s\n%s\n%s\n", qPrintable(r.text), qPrintable(r.error), qPrintable(r.xml));
    for (auto& f : r.findings) printf("%s %d:%d %s\n", qPrintable(f.guid), f.line, f.pos, qPrintable(f.token));
    printf("%s\n", qPrintable(r.references.join(u'|')));
}
TEST(ZZPrint, DISABLED_Dir)
{
    QDir d(QString::fromLocal8Bit(qgetenv("D")));
    for (const QString& f : d.entryList({QStringLiteral("*.sql")})) {
        QString t = twtest::readText(d.filePath(f));
        QStringList lines;
        for (const QString& l : t.split(u'\n'))
            if (!l.trimmed().startsWith(QStringLiteral("--"))) lines << l;
        QString q = lines.join(u' ').simplified();
        if (q.count(u';') != 1 || !q.endsWith(u';')) { printf("%s: skip\n", qPrintable(f)); continue; }
        auto r = twdumpq::DumpQuery(q);
        QString src = q; src.chop(1);
        QString res = r.error;
        if (res.isEmpty()) { auto rt = tw::CompareRoundTrip(src, r.text); res = rt.equal ? QStringLiteral("OK") : QStringLiteral("RT ") + rt.Describe(); }
        printf("%s: %s\n", qPrintable(f), qPrintable(res));
    }
}
