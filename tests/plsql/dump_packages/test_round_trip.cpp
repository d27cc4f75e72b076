// The formatted text of the package scripts of the reference corpus holds
// their tokens in order.
#include "PackagesTestSupport.h"
#include "plsql/dump/RoundTrip.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace tw;
using namespace pkgtest;

namespace {


// The package scripts: folder under the corpus, name filters, whether sub-folders count.
struct Source {
    const char* folder;
    QStringList filters;
};

QStringList PackageFiles()
{
    const Source sources[] = {
        {"utPLSQL-v2", {QStringLiteral("*.pks"), QStringLiteral("*.pkb"), QStringLiteral("*.pkg")}},
        {"grammars-v4/sql/plsql",
         {QStringLiteral("*.pks"), QStringLiteral("*.pkb"), QStringLiteral("*package*.sql"),
          QStringLiteral("*pkg*.sql")}},
    };
    QStringList files;
    for (const Source& s : sources) {
        QDirIterator it(twtest::corpusDir() + u'/' + QLatin1String(s.folder), s.filters, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

} // namespace

TEST(PackageRoundTrip, PackageScriptsOfTheCorpusKeepTheirTokens)
{
    const QStringList files = PackageFiles();
    if (files.isEmpty())
        GTEST_SKIP() << "no corpus at " << twtest::corpusDir().toStdString();
    // Labels the formatter would add are set aside by the comparison; keep the text as written.
    auto asWritten = [](TOptionRec& o) {
        o.ACO_CR_Pkg_END_Label = false;
        o.ACO_CR_END_Labeled_Block = false;
        o.ACO_CR_END_Labeled_LOOP = false;
        o.ACO_CR_EXIT_labeled_loop = false;
        o.ACO_CR_CASE_END_label = false;
    };
    // The analysis profile, and formatting only with other layout choices.
    Walk analysed;
    analysed.options = asWritten;
    Walk formatted;
    formatted.analysis = false;
    formatted.options = [asWritten](TOptionRec& o) {
        asWritten(o);
        o.KeywordCase = 2;
        o.IS_SameLine = true;
        o.RightMargin = 60;
    };
    int compared = 0;
    QStringList waiting, syntax;
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(f.readAll());
        const QString name = QDir(twtest::corpusDir()).relativeFilePath(path);
        for (const Walk* how : {&analysed, &formatted}) {
            auto r = Dump(source, *how);
            if (!r->walk->Ok()) {
                const QString e = r->error();
                if (e.startsWith(QStringLiteral("syntax error")))
                    syntax << name;  // the parser's to mend, not the dumps'
                else if (e.startsWith(QStringLiteral("Calling '")))
                    waiting << name + QStringLiteral(": ") + e;  // a class whose dump another part provides
                else
                    ADD_FAILURE() << name.toStdString() << ": " << e.toStdString();
                break;
            }
            const TRoundTripResult rt = CompareRoundTrip(source, r->walk->FormattedText());
            EXPECT_TRUE(rt.equal) << name.toStdString() << (how == &formatted ? " (formatting only)" : "") << ": "
                                  << rt.Describe().toStdString();
            if (how == &analysed)
                ++compared;
        }
    }
    if (!waiting.isEmpty())
        std::printf("not compared yet:\n  %s\n", waiting.join(QStringLiteral("\n  ")).toUtf8().constData());
    if (!syntax.isEmpty())
        std::printf("not parsed:\n  %s\n", syntax.join(QStringLiteral("\n  ")).toUtf8().constData());
    std::printf("compared %d of %d\n", compared, int(files.size()));
    // 89 of the 129 scripts parse today; the rest hold SQL*Plus substitution
    // variables or constructs the grammar does not know. Fewer compared means
    // a dump now stops where it did not.
    EXPECT_GE(compared, 89);
}
