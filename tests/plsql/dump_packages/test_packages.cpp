// Package specs and bodies: layout, the group object, END labels, the
// initialisation section and the module statistics.
#include "PackagesTestSupport.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/Registrations.h"
#include <gtest/gtest.h>

using namespace tw;
using namespace pkgtest;

namespace {

const char* const kEndLabelMissing = "{47042C16-B5A8-483E-A22C-9926544BC99A}";
const char* const kNaming = "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}";
const char* const kReturnInInit = "{8FBC9F27-690D-4B2C-BD3D-88CF3146450D}";

void noEndLabelFix(TOptionRec& o) { o.ACO_CR_Pkg_END_Label = false; }

} // namespace

TEST(PackageSpecs, ClausesKeepTheirSourceOrder)
{
    struct Case {
        const char* source;
        const char* first;
        const char* second;
    } cases[] = {
        {"CREATE PACKAGE p AUTHID DEFINER ACCESSIBLE BY (q) IS x NUMBER; END p;", "AUTHID", "ACCESSIBLE"},
        {"CREATE PACKAGE p ACCESSIBLE BY (q) AUTHID DEFINER IS x NUMBER; END p;", "ACCESSIBLE", "AUTHID"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.source));
        ASSERT_TRUE(r->walk->Ok()) << c.source << ": " << r->error().toStdString();
        const QString text = r->text();
        const qsizetype a = text.indexOf(QLatin1String(c.first));
        const qsizetype b = text.indexOf(QLatin1String(c.second));
        EXPECT_TRUE(a >= 0 && b > a) << c.source << "\n" << text.toStdString();
    }
}

TEST(PackageSpecs, MissingEndLabelIsReportedOrFilledIn)
{
    const QString source = QStringLiteral("CREATE PACKAGE pkg IS\n  x NUMBER;\nEND;\n");
    {
        auto r = Dump(source, {noEndLabelFix});
        ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
        const auto found = r->alerts(kEndLabelMissing);
        ASSERT_EQ(found.size(), 1u);
        const QStringList lines = r->rawLines();
        ASSERT_GE(found[0]->LineNo, 1);
        EXPECT_EQ(lines[found[0]->LineNo - 1], QStringLiteral("END;"));
        EXPECT_EQ(found[0]->CharPos, 1);
        EXPECT_TRUE(r->xml().contains(QStringLiteral("end_label_missing=\"yes\""))) << r->xml().toStdString();
    }
    {
        auto r = Dump(source);
        ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
        EXPECT_EQ(r->findings(kEndLabelMissing), 0);
        EXPECT_EQ(RemoveNoFormatMarker(r->lines().last()), QStringLiteral("END pkg;"));
        EXPECT_FALSE(r->xml().contains(QStringLiteral("end_label_missing")));
        EXPECT_FALSE(r->xml().contains(QStringLiteral("end_block_id")));
    }
}

TEST(Packages, EndLabelFixWritesTheNameWithoutItsSchema)
{
    struct Case {
        const char* source;
        const char* end;
    } cases[] = {
        {"CREATE PACKAGE hr.pkg IS x NUMBER; END;", "END pkg;"},
        {"CREATE PACKAGE BODY hr.pkg IS g NUMBER; END;", "END pkg;"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.source));
        ASSERT_TRUE(r->walk->Ok()) << c.source << ": " << r->error().toStdString();
        EXPECT_EQ(RemoveNoFormatMarker(r->lines().last()), QLatin1String(c.end)) << r->text().toStdString();
        EXPECT_EQ(r->findings(kEndLabelMissing), 0);
    }
}

TEST(PackageSpecs, WrittenEndLabelHasItsElement)
{
    auto r = Dump(QStringLiteral("CREATE PACKAGE pkg IS x NUMBER; END pkg;"), {noEndLabelFix});
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_EQ(r->findings(kEndLabelMissing), 0);
    EXPECT_TRUE(r->xml().contains(QStringLiteral("<end_block_id"))) << r->xml().toStdString();
    EXPECT_TRUE(r->xml().contains(QStringLiteral("<package_name"))) << r->xml().toStdString();
}

TEST(PackageBodies, ReturnInInitialisationSection)
{
    auto r = Dump(QStringLiteral("CREATE PACKAGE BODY pkg IS\n"
                                 "  PROCEDURE p IS BEGIN RETURN; END p;\n"
                                 "BEGIN\n"
                                 "  IF x THEN RETURN; END IF;\n"
                                 "END pkg;\n"));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_TRUE(r->xml().contains(QStringLiteral("init_has_return=\"yes\""))) << r->xml().toStdString();
    const auto found = r->alerts(kReturnInInit);
    ASSERT_EQ(found.size(), 1u) << r->text().toStdString();
    // The finding stands on the RETURN of the section, not on the one of p.
    const QStringList lines = r->lines();
    ASSERT_GE(found[0]->LineNo, 1);
    ASSERT_LE(found[0]->LineNo, lines.size());
    const QString line = lines[found[0]->LineNo - 1];
    EXPECT_TRUE(line.contains(QStringLiteral("RETURN"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("PROCEDURE"))) << line.toStdString();
    EXPECT_EQ(found[0]->Token.trimmed(), line.trimmed());
}

TEST(PackageBodies, ReturnBeforeAHandlerOfTheSectionStillCounts)
{
    auto r = Dump(QStringLiteral("CREATE PACKAGE BODY pkg IS\nBEGIN\n  RETURN;\nEXCEPTION\n  WHEN OTHERS THEN\n"
                                 "    log_it;\nEND pkg;\n"));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_TRUE(r->xml().contains(QStringLiteral("init_has_return=\"yes\""))) << r->xml().toStdString();
    EXPECT_EQ(r->findings(kReturnInInit), 1);
}

TEST(PackageBodies, WithoutReturnNoAttributeAndTheBodyIsRestored)
{
    auto r = Dump(QStringLiteral("CREATE PACKAGE BODY pkg IS\n  g NUMBER;\nBEGIN\n  g := 1;\nEND pkg;\n"));
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_FALSE(r->xml().contains(QStringLiteral("init_has_return")));
    EXPECT_EQ(r->findings(kReturnInInit), 0);
    EXPECT_TRUE(r->xml().contains(QStringLiteral("<initialization_section"))) << r->xml().toStdString();
    EXPECT_EQ(r->lines().last(), QStringLiteral("END pkg;"));
}

TEST(PackageBodies, InitialisationSectionHasItsOwnFlowchart)
{
    Walk how;
    how.flowchart = true;
    how.openFlowchart = false;
    {
        auto r = Dump(QStringLiteral("CREATE PACKAGE BODY pkg IS BEGIN NULL; END pkg;"), how);
        ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
        const QStringList started = r->flowCalls(QStringLiteral("StartSubprogram("));
        ASSERT_EQ(started.size(), 1) << r->flow->Log.join(u'\n').toStdString();
        EXPECT_TRUE(started[0].contains(QStringLiteral("init_section"))) << started[0].toStdString();
        EXPECT_TRUE(started[0].contains(QStringLiteral("PACKAGE INIT SECTION"))) << started[0].toStdString();
        EXPECT_EQ(r->flowCalls(QStringLiteral("FinishSubprogram(")).size(), 1);
    }
    {
        auto r = Dump(QStringLiteral("CREATE PACKAGE BODY pkg IS g NUMBER; END pkg;"), how);
        ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
        EXPECT_TRUE(r->flowCalls(QStringLiteral("StartSubprogram(")).isEmpty());
    }
}

TEST(Packages, NameBreakingTheTemplate)
{
    struct Case {
        const char* source;
        const char* kind;
    } cases[] = {
        {"CREATE PACKAGE pkg_demo IS x NUMBER; END pkg_demo;", "Package Name"},
        {"CREATE PACKAGE BODY pkg_demo IS g NUMBER; END pkg_demo;", "Package Body Name"},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.source), {[](TOptionRec& o) {
                          o.NT_PkgName_Flag = true;
                          o.NT_PackageNames = QStringLiteral("^pkg_[a-z]+_api$");
                      }});
        ASSERT_TRUE(r->walk->Ok()) << c.source << ": " << r->error().toStdString();
        const auto found = r->alerts(kNaming);
        ASSERT_EQ(found.size(), 1u) << c.source;
        EXPECT_TRUE(found[0]->Token.contains(QLatin1String(c.kind))) << found[0]->Token.toStdString();
        EXPECT_TRUE(r->xml().contains(QStringLiteral("name_tpl_violation=\"yes\""))) << c.source;
    }
    auto ok = Dump(QStringLiteral("CREATE PACKAGE pkg_x_api IS x NUMBER; END pkg_x_api;"), {[](TOptionRec& o) {
                       o.NT_PkgName_Flag = true;
                       o.NT_PackageNames = QStringLiteral("^pkg_[a-z]+_api$");
                   }});
    EXPECT_EQ(ok->findings(kNaming), 0);
}

TEST(Packages, ModuleStatisticsAndTheGroupObject)
{
    const QString source = QStringLiteral("CREATE PACKAGE pkg IS PROCEDURE p; END pkg;\n/\n"
                                          "CREATE PACKAGE BODY pkg IS PROCEDURE p IS BEGIN NULL; END p; END pkg;\n/\n");
    auto r = Dump(source);
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    EXPECT_EQ(r->stats(wcModule, 5), QStringList{QStringLiteral("pkg")});
    EXPECT_EQ(r->stats(wcModule, 6), QStringList{QStringLiteral("pkg")});
    // The subprogram of the body reports the package as its parent.
    bool found = false;
    for (TRecordedStat* s : r->doubles.Statistics.Entries(wcProcsBounds))
        if (s->F_obj_type == QStringLiteral("PROCEDURE")) {
            found = true;
            EXPECT_EQ(s->F_ParentObjectName.toUpper(), QStringLiteral("PKG"));
        }
    EXPECT_TRUE(found);

    // Formatting only: the body is still counted, the spec is not.
    Walk plain;
    plain.analysis = false;
    plain.codeReviewClusters = {wcModule};
    auto f = Dump(source, plain);
    ASSERT_TRUE(f->walk->Ok()) << f->error().toStdString();
    EXPECT_EQ(f->total(wcModule, 5), 0);
    EXPECT_EQ(f->total(wcModule, 6), 1);
}

TEST(PackageBodies, DeclaredNamesEndWithThePackage)
{
    const char* const kHidesOuterName = "{ED422569-EF46-48F8-84DD-635E92AB5543}";
    const QString procedure = QStringLiteral("  PROCEDURE p IS\n    g NUMBER;\n  BEGIN\n    g := 1;\n  END p;\n");
    // In its own package the local g hides the package's g.
    auto same = Dump(QStringLiteral("CREATE PACKAGE BODY a IS\n  g NUMBER;\n") + procedure + QStringLiteral("END a;\n/\n"));
    ASSERT_TRUE(same->walk->Ok()) << same->error().toStdString();
    EXPECT_EQ(same->findings(kHidesOuterName), 1);
    // The g of another package, ended before, is out of scope.
    auto other = Dump(QStringLiteral("CREATE PACKAGE BODY a IS\n  g NUMBER;\nEND a;\n/\nCREATE PACKAGE BODY b IS\n") + procedure
                      + QStringLiteral("END b;\n/\n"));
    ASSERT_TRUE(other->walk->Ok()) << other->error().toStdString();
    EXPECT_EQ(other->findings(kHidesOuterName), 0);
}

TEST(PackageBodies, Pseudocode)
{
    Walk how;
    how.pseudocode = true;
    auto r = Dump(QStringLiteral("CREATE PACKAGE BODY pkg IS\n  g NUMBER;\nBEGIN\n  --## set up\n  g := 1;\nEND pkg;\n/\n"),
                  how);
    ASSERT_TRUE(r->walk->Ok()) << r->error().toStdString();
    ASSERT_TRUE(r->walk->PseudocodeError.isEmpty()) << r->walk->PseudocodeError.toStdString();
    QStringList lines;
    for (const QString& l : r->pseudocode())
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    const qsizetype head = lines.indexOf(QStringLiteral("PACKAGE BODY pkg"));
    ASSERT_GE(head, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(head + 1, 4),
              (QStringList{QStringLiteral("IS"), QStringLiteral("BEGIN"), QStringLiteral("-- set up"),
                           QStringLiteral("END pkg;")}))
        << lines.join(u'\n').toStdString();
}
