// The formatted text of the DML fixtures holds their tokens in order, under
// right- and left-aligned keyword columns and every comma style.
#include "DmlTestSupport.h"

#include "plsql/dump/RoundTrip.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace tw;
using namespace dmltest;

TEST(DmlRoundTrip, FixturesKeepTheirTokens)
{
    const QString root = twtest::fixture(QStringLiteral("plsql/dump_dml/fixtures"));
    QStringList files;
    QDirIterator it(root, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    ASSERT_GE(files.size(), 50);
    int compared = 0;
    QStringList waiting;
    QStringList unread;
    for (int style = 0; style <= 2; ++style)
        for (const QString& path : files) {
            QString source = twtest::readText(path);
            // A statement of the reference files may end without its ";".
            const QString tail = source.trimmed();
            if (!tail.endsWith(u';') && !tail.endsWith(u'/'))
                source = tail + QStringLiteral(";\n");
            const QString name = QDir(root).relativeFilePath(path);
            Walk how;
            how.options = [style](TOptionRec& o) {
                o.CommaStyle = style;
                o.InsertLeftAligned = style == 1;
                o.UpdateLeftAligned = style == 1;
                o.DeleteLeftAligned = style == 2;
                o.SelectLeftAligned = style == 2;
                o.InsertWrapListsCV = style;
                o.SelectWrapListsTOG = style;
                o.BracketsStyle = style;
                o.THEN_SameLine = style == 1;
                // Labels the formatter would add are not in the source.
                o.ACO_CR_END_Labeled_Block = false;
                o.ACO_CR_END_Labeled_LOOP = false;
                o.ACO_CR_EXIT_labeled_loop = false;
                o.ACO_CR_CASE_END_label = false;
            };
            auto r = Dump(source, how);
            if (!r->walk->SyntaxErrors.isEmpty()) {
                if (style == 0)
                    unread << name;  // outside what the grammar reads
                continue;
            }
            if (!r->error().isEmpty()) {
                // A class whose dump another part of the tree still has to provide.
                ASSERT_TRUE(r->error().startsWith(QStringLiteral("Calling '")))
                    << name.toStdString() << ": " << r->error().toStdString();
                if (style == 0)
                    waiting << name + QStringLiteral(": ") + r->error();
                continue;
            }
            const TRoundTripResult rt = CompareRoundTrip(source, r->walk->FormattedText());
            EXPECT_TRUE(rt.equal) << name.toStdString() << " (style " << style << "): " << rt.Describe().toStdString()
                                  << "\n" << r->walk->FormattedText().toStdString();
            ++compared;
        }
    if (!unread.isEmpty())
        std::printf("not parsed:\n  %s\n", unread.join(QStringLiteral("\n  ")).toUtf8().constData());
    if (!waiting.isEmpty())
        std::printf("not compared yet:\n  %s\n", waiting.join(QStringLiteral("\n  ")).toUtf8().constData());
    EXPECT_GE(compared, 90);
}
