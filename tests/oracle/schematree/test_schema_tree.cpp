// Loading the schema object tree from the dictionary, its check states and
// captions, and its filters.
#include "SchemaTreeFixture.h"

#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "ui/dialogs/MessageResponder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tw;
using schematreetest::TreeFixture;

namespace {

// Twelve schemas, three of them Oracle's own; APP with two packages.
QString twelveSchemas()
{
    QString t = QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\n");
    for (const char* s : {"APP", "HR", "SYS", "SYSTEM", "XDB", "S1", "S2", "S3", "S4", "S5", "S6", "S7"})
        t += QStringLiteral("row ") + QLatin1String(s) + QLatin1Char('\n');
    return t;
}

const char* kAppPackages = R"(query SELECT COUNT(*) LINE_COUNT
bind L_OBJECT_TYPE=PACKAGE
columns LINE_COUNT
row 2
query SELECT COUNT(*) LINE_COUNT
columns LINE_COUNT
row 0
query ORDER BY OBJECT_NAME
bind L_OBJECT_TYPE=PACKAGE
columns OWNER|NAME|OBJECT_TYPE|STATUS
row APP|ORDERS_API|PACKAGE|VALID
row APP|ORDERS_UTIL|PACKAGE|VALID
query LIKE '%WRAPPED%'
columns OWNER|NAME|TEXT|DESCRIPTION
)";

} // namespace

TEST(SchemaTreeChecks, CountsOfAPartlyCheckedFolder)
{
    TreeFixture f;
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\n") + QString::fromUtf8(kAppPackages));
    f.tree->BuildTreeTop();
    auto* api = f.node(QStringLiteral("APP/Packages/ORDERS_API"));
    ASSERT_NE(api, nullptr);
    api->SetCheckState(cbChecked);
    f.tree->SetParentChecked(api);
    auto* packages = api->Parent();
    EXPECT_EQ(packages->CheckState(), cbGrayed);
    EXPECT_EQ(packages->CheckBoxType, ect3SCheckBox);
    EXPECT_EQ(packages->Text(), QStringLiteral("Packages [1 of 2]"));
    EXPECT_EQ(packages->Parent()->Text(), QStringLiteral("APP [0 of 9]"));
    f.tree->SetNodeText(f.tree->tvObjectsTree.First());
    EXPECT_EQ(packages->Text(), QStringLiteral("Packages [1 of 2]"));
    EXPECT_EQ(packages->Parent()->Text(), QStringLiteral("APP [1 of 9]"));
}

TEST(SchemaTreeChecks, HiddenSystemSchemasCountInTheTotalNeverAsChecked)
{
    TreeFixture f;
    f.loadText(twelveSchemas());
    f.tree->BuildTreeTop();
    EXPECT_EQ(f.tree->FSystemSchemasList.size(), 3);
    f.tree->RefreshHiddenSchemas();
    f.node(QStringLiteral("APP"))->SetCheckState(cbChecked);
    f.node(QStringLiteral("HR"))->SetCheckState(cbChecked);
    f.tree->SetNodeText(f.tree->gnode_AllSchemas);
    EXPECT_EQ(f.tree->gnode_AllSchemas->Text(), QStringLiteral("Schemas [2 of 9]"));
    for (int i = 0; i < f.tree->gnode_AllSchemas->Count(); ++i)
        if (f.tree->ItemCanBeProcessed(f.tree->gnode_AllSchemas->Child(i)))
            f.tree->gnode_AllSchemas->Child(i)->SetCheckState(cbChecked);
    f.tree->SetParentChecked(f.node(QStringLiteral("APP")));
    EXPECT_EQ(f.tree->gnode_AllSchemas->CheckState(), cbGrayed);
}

TEST(SchemaTreeChecks, CtrlClickSavesFoldersAndRefusesSchemas)
{
    ui::TRecordingResponder boxes;
    TreeFixture f;
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\n") + QString::fromUtf8(kAppPackages));
    f.tree->UseJobCheckHandler();
    f.tree->CtrlDown = [] { return true; };
    f.tree->BuildTreeTop();
    f.tree->tvObjectsTree.ClickCheckBox(f.tree->gnode_AllSchemas);
    EXPECT_EQ(f.tree->gnode_AllSchemas->CheckState(), cbUnchecked);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("This node can not be selected as a folder."));

    auto* packages = f.node(QStringLiteral("APP/Packages"));
    packages->Expand(false);
    ASSERT_EQ(packages->Count(), 2);
    f.tree->tvObjectsTree.ClickCheckBox(packages);
    EXPECT_TRUE(packages->Checked());
    EXPECT_TRUE(DictItem(packages)->IsSaveFolder());
    EXPECT_EQ(packages->ImageIndex, 0);
    for (int i = 0; i < packages->Count(); ++i) {
        EXPECT_EQ(packages->Child(i)->CheckState(), cbUnchecked);
        EXPECT_FALSE(packages->Child(i)->ShowCheckBox);
        EXPECT_EQ(packages->Child(i)->ImageIndex, 1);
    }
    f.tree->tvObjectsTree.ClickCheckBox(packages);
    EXPECT_FALSE(DictItem(packages)->IsSaveFolder());
    EXPECT_EQ(packages->CheckState(), cbUnchecked);
    EXPECT_TRUE(packages->Child(0)->ShowCheckBox);
}

TEST(SchemaTreeChecks, WizardCheckOfAnUnopenedSchemaLoadsAndSelectsEverything)
{
    TreeFixture f;
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\nrow HR\n") + QString::fromUtf8(kAppPackages));
    f.tree->UseWizardCheckHandler();
    f.tree->BuildTreeTop();
    auto* app = f.tree->gnode_AllSchemas->Child(0);
    f.tree->tvObjectsTree.ClickCheckBox(app);
    ASSERT_EQ(app->Count(), 7);
    auto* packages = app->Child(2);
    ASSERT_EQ(packages->Count(), 2);
    EXPECT_TRUE(packages->Child(1)->Checked());
    EXPECT_TRUE(packages->Child(1)->Selected);
    EXPECT_EQ(f.tree->gnode_AllSchemas->CheckState(), cbGrayed);
    EXPECT_EQ(f.tree->gnode_Connection->CheckState(), cbGrayed);
}

TEST(SchemaTreeChecks, BreakDuringACheckedSchemasLoadUnchecksTheRest)
{
    TreeFixture f;
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\n") + QString::fromUtf8(kAppPackages));
    f.tree->UseJobCheckHandler();
    f.tree->BuildTreeTop();
    auto* app = f.node(QStringLiteral("APP"));
    app->Expand(false);
    ASSERT_EQ(app->Count(), 7);
    // Break pressed while the package folder reads its list.
    f.tree->ProcessMessages = [&] {
        if (f.tree->Progress.label.startsWith(QStringLiteral("Packages list retrieving")))
            f.tree->ObjectTreeIsBroken = true;
    };
    f.tree->tvObjectsTree.ClickCheckBox(app);
    EXPECT_EQ(app->CheckState(), cbGrayed);
    EXPECT_TRUE(app->Child(0)->Checked());
    EXPECT_TRUE(app->Child(1)->Checked());
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(app->Child(i)->CheckState(), cbUnchecked) << i;
    EXPECT_EQ(app->Child(2)->Count(), 0);
    EXPECT_FALSE(f.tree->ObjectTreeIsBroken);
    EXPECT_TRUE(f.tree->tvObjectsTree.Enabled);
}

TEST(SchemaTreeLoader, EmptyFolderHiddenSchemasAndNames)
{
    TreeFixture f(QStringLiteral("SYSTEM"), QStringLiteral("ORCL"));
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow HR\nrow SYS\nrow SYSTEM\n"
                              "query SELECT COUNT(*) LINE_COUNT\nbind L_OBJECT_TYPE=PACKAGE BODY\ncolumns LINE_COUNT\nrow 1\n"
                              "query SELECT COUNT(*) LINE_COUNT\ncolumns LINE_COUNT\nrow 0\n"
                              "query ORDER BY OBJECT_NAME\ncolumns OWNER|NAME|OBJECT_TYPE|STATUS\nrow HR|PKG|PACKAGE BODY|INVALID\n"
                              "query LIKE '%WRAPPED%'\ncolumns OWNER|NAME|TEXT|DESCRIPTION\nrow HR|PKG|package body pkg wrapped|\n"));
    f.tree->BuildTreeTop();
    // The connected user's schema is never hidden, even though Oracle owns the name.
    ASSERT_EQ(f.tree->FSystemSchemasList.size(), 1);
    EXPECT_EQ(f.tree->FSystemSchemasList[0]->Text(), QStringLiteral("SYS"));
    auto* sys = f.tree->FSystemSchemasList[0];
    sys->SetCheckState(cbChecked);
    bool can = true;
    f.tree->tvObjectsTreeItemExpanding(sys, can);
    EXPECT_EQ(sys->Count(), 0);
    EXPECT_EQ(sys->CheckState(), cbUnchecked);

    auto* procs = f.node(QStringLiteral("HR/Procedures"));
    ASSERT_TRUE(procs->ForceButtons);
    procs->Expand(false);
    EXPECT_FALSE(procs->HasButton());

    auto* pkg = f.node(QStringLiteral("HR/Package Bodies/PKG"));
    ASSERT_NE(pkg, nullptr);
    auto* d = DictItem(pkg);
    EXPECT_TRUE(d->IsInvalid);
    EXPECT_EQ(d->CodeStatus, csWrapped);
    const QString ext = OraObjectTypeFileExt(otPkgBody);
    EXPECT_EQ(d->FullName(), QStringLiteral("HR.PKG.") + ext);
    f.tree->PrefixWithSchema = false;
    EXPECT_EQ(d->FullName(), QStringLiteral("PKG.") + ext);
    EXPECT_EQ(d->FullNameLinkManager(), QStringLiteral("PACKAGE BODY HR.PKG@ORCL"));
    EXPECT_EQ(DictItem(pkg->Parent())->FullName(), QStringLiteral("HR.Package Bodies"));
    EXPECT_EQ(DictItem(pkg->Parent()->Parent())->FullNameLinkManager(), QStringLiteral("SCHEMA HR@ORCL"));
    // The first load of one object stores 2 as the stored lists expect.
    EXPECT_EQ(DictItem(pkg->Parent())->AuxCount1, 2);
}

TEST(SchemaTreeLoader, CodeStatusFromWrappedLines)
{
    EXPECT_EQ(DetectCodeStatus({}), csNA);
    EXPECT_EQ(DetectCodeStatus({QStringLiteral("package p wrapped")}), csWrapped);
    EXPECT_EQ(DetectCodeStatus({QStringLiteral("-- WRAPPED"), QStringLiteral("is")}), csOpen);
    EXPECT_EQ(DetectCodeStatus({QStringLiteral("/* a"), QStringLiteral(" wrapped */ x")}), csOpen);
    EXPECT_EQ(DetectCodeStatus({QStringLiteral("s := 'wrapped';")}), csWrapped); // literals stay
    EXPECT_EQ(DetectCodeStatus({QStringLiteral("unwrapped_x")}), csOpen);
}

TEST(SchemaTreeLoader, ErrorHandlerRetriesOncePerExpansion)
{
    TreeFixture f;
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\n"
                              "query SELECT COUNT(*) LINE_COUNT\nerror 3113 ORA-03113: end-of-file on communication channel\n"));
    f.tree->BuildTreeTop();
    int calls = 0;
    f.tree->OnErrorConnect = [&calls](TSchemaObjectTree*) { ++calls; };
    auto* procs = f.node(QStringLiteral("APP/Procedures"));
    bool can = true;
    f.tree->tvObjectsTreeItemExpanding(procs, can);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(procs->Count(), 0);
    EXPECT_TRUE(f.tree->tvObjectsTree.Enabled);
    EXPECT_EQ(f.tree->FDisableCount, 0);
}

TEST(SchemaTreeLoader, ValidationMarksAndColours)
{
    TreeFixture f;
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\n"
                              "query SELECT COUNT(*) LINE_COUNT\nbind L_OBJECT_TYPE=PACKAGE\ncolumns LINE_COUNT\nrow 1\n"
                              "query ORDER BY OBJECT_NAME\ncolumns OWNER|NAME|OBJECT_TYPE|STATUS\nrow APP|NEW_PKG|PACKAGE|VALID\n"
                              "query LIKE '%WRAPPED%'\ncolumns OWNER|NAME|TEXT|DESCRIPTION\n"));
    f.tree->LoadTreeFromText(QStringList{"APP@SALESDB\\{0\\0\\connection\\APP\\0\\2\\0\\0\\-1\\0\\}",
                                         "Schemas\\{1\\\\\\\\\\\\\\\\-1\\\\}", "APP\\{2\\1\\schema\\APP\\0\\2\\0\\0\\-1\\0\\}",
                                         "Packages\\{3\\12\\PACKAGES\\APP\\0\\2\\4\\0\\-1\\0\\}",
                                         "GONE\\{4\\4\\PACKAGE\\APP\\0\\0\\0\\0\\0\\0\\}"}
                                 .join(QStringLiteral("\r\n")));
    auto* packages = f.node(QStringLiteral("APP/Packages"));
    f.tree->PopulateNode(packages, true, false);
    auto* gone = f.child(packages, QStringLiteral("GONE"));
    auto* fresh = f.child(packages, QStringLiteral("NEW_PKG"));
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(DictItem(gone)->ExtNodeType(), etSavedAbsent);
    EXPECT_EQ(gone->Color, kSavedAbsentColor);
    EXPECT_EQ(f.tree->gnode_AllSchemas->Color, kSavedAbsentColor);
    EXPECT_EQ(DictItem(fresh)->ExtNodeType(), etNew);
    EXPECT_EQ(fresh->Color, kNewObjectColor);
    // The last vanished child present again: the ancestors return to normal.
    DictItem(gone)->SetExtNodeType(etNone);
    EXPECT_EQ(DictItem(packages)->ExtNodeType(), etNone);
    EXPECT_EQ(f.tree->gnode_AllSchemas->Color, checktree::clWindowText);
}

TEST(SchemaTreeFilters, Normalisation)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"'SCOTT%'", "SCOTT%"}, {"%%", ""}, {"%", ""}, {"  A% ", "A%"}, {"O'R%", "OR%"}};
    for (const auto& c : cases)
        EXPECT_EQ(TSchemaObjectTree::NormalizeFilterCondition(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(SchemaTreeFilters, RecentListKeepsTenAndTheEmptyEntry)
{
    TreeFixture f;
    for (int i = 1; i <= 11; ++i)
        f.tree->AcceptFilterEdit(nullptr, QStringLiteral("F%1%").arg(i));
    ASSERT_EQ(f.tree->RecentFilters.size(), 11);
    EXPECT_EQ(f.tree->RecentFilters[0], QString());
    EXPECT_EQ(f.tree->RecentFilters[1], QStringLiteral("F2%"));
    EXPECT_EQ(f.tree->RecentFilters.last(), QStringLiteral("F11%"));
}

// A stored list that claims three filters but holds two, the first empty.
static void writeStoredFilters(const QString& ini)
{
    TQkIniFile f(ini);
    f.WriteInteger(kFiltersKey, QStringLiteral("Count"), 3);
    f.WriteString(kFiltersKey, QStringLiteral("Filter_1"), QString());
    f.WriteString(kFiltersKey, QStringLiteral("Filter_2"), QStringLiteral("ORD%"));
}

TEST(SchemaTreeFilters, StoredListsAndSchemaFilters)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/filters");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString ini = dir + QStringLiteral("/Workspace.ini");
    writeStoredFilters(ini);
    {
        TreeFixture f;
        f.tree->SettingsFileName = ini;
        f.tree->LoadRecentFilters();
        EXPECT_EQ(f.tree->RecentFilters, (QStringList{QString(), QStringLiteral("ORD%")}));
        f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\n"
                                  "query SELECT COUNT(*) LINE_COUNT\nbind L_NAME_MASK=A%\ncolumns LINE_COUNT\nrow 0\n"));
        f.tree->BuildTreeTop();
        f.tree->DBTreeInitialized = true;
        auto* app = f.node(QStringLiteral("APP"));
        app->Expand(false);
        f.tree->AcceptFilterEdit(app, QStringLiteral("A%"));
        f.tree->ApplyFilterEdit(app);
        EXPECT_EQ(app->ColumnText[2], QStringLiteral("1"));
        EXPECT_TRUE(app->UseBkColor);
        EXPECT_EQ(app->Child(0)->BkColor, kFilteredBkColor);
        EXPECT_EQ(GetFolderFilter(app->Child(0)), QStringLiteral("A%"));
        app->Child(0)->Expand(false); // the count asks with the schema's mask
        f.tree->SaveSchemaFilters();
        f.tree->SaveRecentFilters();
        EXPECT_TRUE(f.session.unexpected().isEmpty()) << f.session.unexpected().join(QLatin1Char('\n')).toStdString();
    }
    TQkIniFile f(ini);
    EXPECT_EQ(f.ReadInteger(kFiltersKey, QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(f.ReadString(QStringLiteral("\\Software\\Tarnwell\\Import Wizard\\Database\\Filters\\APP@SALESDB\\APP"),
                           QStringLiteral("SchemaFilter"), QString()),
              QStringLiteral("1A%"));
}

TEST(SchemaTreeFilters, StoredListWithAGapSavesItsOwnCount)
{
    const QString ini = twtest::scratchDir() + QStringLiteral("/gap.ini");
    QFile::remove(ini);
    writeStoredFilters(ini);
    {
        TreeFixture f;
        f.tree->SettingsFileName = ini;
        f.tree->LoadRecentFilters();
        f.tree->SaveRecentFilters();
    }
    TQkIniFile f(ini);
    EXPECT_EQ(f.ReadInteger(kFiltersKey, QStringLiteral("Count"), 0), 2);
    EXPECT_EQ(f.ReadString(kFiltersKey, QStringLiteral("Filter_2"), QString()), QStringLiteral("ORD%"));
}

TEST(SchemaTreeLoader, BreakDuringValidationMarksNothingAsGone)
{
    TreeFixture f;
    f.loadText(QStringLiteral("query SELECT COUNT(*) LINE_COUNT\ncolumns LINE_COUNT\nrow 1\n"
                              "query ORDER BY OBJECT_NAME\ncolumns OWNER|NAME|OBJECT_TYPE|STATUS\nrow APP|KEPT|PACKAGE|VALID\n"
                              "query LIKE '%WRAPPED%'\ncolumns OWNER|NAME|TEXT|DESCRIPTION\n"));
    f.tree->LoadTreeFromText(QStringList{"APP@SALESDB\\{0\\0\\connection\\APP\\0\\2\\0\\0\\-1\\0\\}",
                                         "Schemas\\{1\\\\\\\\\\\\\\\\-1\\\\}", "APP\\{2\\1\\schema\\APP\\0\\2\\0\\0\\-1\\0\\}",
                                         "Packages\\{3\\12\\PACKAGES\\APP\\0\\2\\4\\0\\-1\\0\\}",
                                         "KEPT\\{4\\4\\PACKAGE\\APP\\0\\0\\0\\0\\0\\0\\}"}
                                 .join(QStringLiteral("\r\n")));
    f.tree->ProcessMessages = [&] { f.tree->ObjectTreeIsBroken = true; };
    auto* packages = f.node(QStringLiteral("APP/Packages"));
    f.tree->PopulateNode(packages, true, true);
    auto* kept = f.child(packages, QStringLiteral("KEPT"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(DictItem(kept)->ExtNodeType(), etNone); // not read is not gone
    EXPECT_EQ(kept->Color, checktree::clWindowText);
}
