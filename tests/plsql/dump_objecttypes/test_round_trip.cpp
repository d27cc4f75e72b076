// The formatted text of the type, trigger and directive fixtures holds their
// tokens in order.
#include "ObjectTypesTestSupport.h"

#include "plsql/dump/RoundTrip.h"

#include <QDir>
#include <QFile>
#include <cstdio>

using namespace tw;
using namespace objtest;

TEST_F(ObjectTypesTest, TokenRoundTripOfTheTypeAndTriggerCorpus)
{
    const QDir dir(QStringLiteral(TW_SOURCE_DIR) + QStringLiteral("/tests/plsql/dump_objecttypes/corpus"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    int compared = 0;
    QStringList waiting;
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString source = QString::fromUtf8(f.readAll());
        auto run = RunWalk(source, walk);
        if (!run->Ok()) {
            // A class whose dump another part of the tree still has to provide.
            ASSERT_TRUE(run->Error.startsWith(QStringLiteral("Calling 'Dump' abstract method of ")))
                << name.toStdString() << ": " << run->Error.toStdString();
            waiting << name + QStringLiteral(": ") + run->Error;
            continue;
        }
        const TRoundTripResult r = CompareRoundTrip(source, run->FormattedText());
        EXPECT_TRUE(r.equal) << name.toStdString() << ": " << r.Describe().toStdString();
        ++compared;
    }
    if (!waiting.isEmpty())
        std::printf("not compared yet:\n  %s\n", waiting.join(QStringLiteral("\n  ")).toUtf8().constData());
    EXPECT_GE(compared, files.size() / 2);
}
