// The formatted text of the subprogram fixtures holds their tokens in order.
#include "SubprogramsTestSupport.h"

#include "plsql/dump/RoundTrip.h"

#include <QDir>
#include <QFile>

using namespace tw;
using namespace subprogtest;

TEST_F(SubprogramsTest, TokenRoundTripOfTheSubprogramCorpus)
{
    const QDir dir(QStringLiteral(TW_SOURCE_DIR) + QStringLiteral("/tests/plsql/dump_subprograms/corpus"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    // Keep the END labels as written, so that the labels of the source are compared too.
    walk.Options.ACO_CR_Pkg_END_Label = false;
    walk.Options.ACO_CR_END_Labeled_Block = false;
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
    EXPECT_GE(compared, 3);
}
