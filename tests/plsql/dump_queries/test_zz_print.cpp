#include "QueryDumpSupport.h"
#include <gtest/gtest.h>
#include <cstdio>
TEST(ZZPrint, DISABLED_Xml)
{
    auto r = twdumpq::DumpQuery(QString::fromLocal8Bit(qgetenv("Q")), {}, twdumpq::AllQueryRules());
    printf("%s\n%s\n%s\n", qPrintable(r.text), qPrintable(r.error), qPrintable(r.xml));
    for (auto& f : r.findings) printf("%s %d:%d %s\n", qPrintable(f.guid), f.line, f.pos, qPrintable(f.token));
    printf("%s\n", qPrintable(r.references.join(u'|')));
}
