// The saved object list: its exact lines, rebuilding it without a database
// and reconciling it with the dictionary.
#include "SchemaTreeFixture.h"

#include "ui/dialogs/MessageResponder.h"

#include <gtest/gtest.h>

using namespace tw;
using schematreetest::TreeFixture;

namespace {

const QStringList kExampleLines = {
    QStringLiteral("APP@SALESDB\\{0\\0\\connection\\APP\\0\\2\\0\\0\\-1\\0\\}"),
    QStringLiteral("Schemas\\{1\\\\\\\\\\\\\\\\-1\\\\}"),
    QStringLiteral("APP\\{2\\1\\schema\\APP\\0\\2\\0\\0\\-1\\0\\}"),
    QStringLiteral("Packages\\{3\\12\\PACKAGES\\APP\\0\\2\\4\\0\\-1\\0\\}"),
    QStringLiteral("ORDERS_API\\{4\\4\\PACKAGE\\APP\\0\\0\\0\\0\\0\\0\\}"),
    QStringLiteral("HR\\{2\\1\\schema\\APP\\0\\2\\0\\0\\0\\-1\\}"),
};

// The example tree: ORDERS_API checked, HR saved as folder by Ctrl+Click.
void buildExample(TreeFixture& f)
{
    f.load(QStringLiteral("salesdb.fixture"));
    f.tree->UseJobCheckHandler();
    bool ctrl = false;
    f.tree->CtrlDown = [&ctrl] { return ctrl; };
    f.tree->BuildTreeTop();
    f.tree->tvObjectsTree.ClickCheckBox(f.node(QStringLiteral("APP/Packages/ORDERS_API")));
    ctrl = true;
    f.tree->tvObjectsTree.ClickCheckBox(f.node(QStringLiteral("HR")));
    f.tree->CtrlDown = nullptr;
}

QString stateOf(TCheckTreeNode* n)
{
    return n->CheckState() == cbChecked ? QStringLiteral("C") : n->CheckState() == cbGrayed ? QStringLiteral("G") : QStringLiteral("U");
}

} // namespace

TEST(SavedObjectList, ExampleTreeGivesItsSixLinesAndCounts)
{
    TreeFixture f;
    buildExample(f);
    QString text;
    int objects = -1, folders = -1;
    f.tree->SaveTreeToText(text, objects, folders, false, false, true);
    EXPECT_EQ(text, kExampleLines.join(QStringLiteral("\r\n")));
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(folders, 1);
    EXPECT_TRUE(DictItem(f.node(QStringLiteral("APP/Packages/ORDERS_API")))->IsSavedToJob);
    EXPECT_TRUE(f.session.unexpected().isEmpty()) << f.session.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST(SavedObjectList, TwtoolSavePrintsTheSameList)
{
    QByteArray out, err;
    const int rc = twtest::runProgram(
        QStringLiteral("twtool"),
        {QStringLiteral("saved-list"), QStringLiteral("save"), QStringLiteral("--fixture"),
         twtest::fixture(QStringLiteral("oracle/schematree/fixtures/salesdb.fixture")), QStringLiteral("--user"),
         QStringLiteral("APP"), QStringLiteral("--database"), QStringLiteral("SALESDB"), QStringLiteral("--check"),
         QStringLiteral("APP/Packages/ORDERS_API"), QStringLiteral("--ctrl-check"), QStringLiteral("HR")},
        &out, &err);
    ASSERT_EQ(rc, 0) << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(out),
              kExampleLines.join(QStringLiteral("\r\n")) + QStringLiteral("\nobjects 1\nfolders 1\n"));
}

TEST(SavedObjectList, LoadRebuildsTheShapeWithoutDictionaryEveryNodeChecked)
{
    TreeFixture f; // strict and without answers: any query would be recorded
    f.tree->LoadTreeFromText(kExampleLines.join(QStringLiteral("\r\n")));
    QStringList shape;
    for (auto* n : f.tree->tvObjectsTree.AllItems())
        shape << QString(n->Level(), QLatin1Char(' ')) + StripBracketSuffix(n->Text()) + QLatin1Char(' ') + stateOf(n);
    EXPECT_EQ(shape, (QStringList{"APP@SALESDB C", " Schemas C", "  APP C", "   Packages C", "    ORDERS_API C", "  HR C"}));
    EXPECT_TRUE(f.session.executions().isEmpty());
    auto* hr = f.node(QStringLiteral("HR"));
    EXPECT_TRUE(DictItem(hr)->IsSaveFolder());
    EXPECT_TRUE(hr->ForceButtons);
    EXPECT_EQ(DictItem(f.node(QStringLiteral("APP/Packages")))->OraUser, QStringLiteral("APP"));
    EXPECT_EQ(DictItem(f.node(QStringLiteral("APP/Packages")))->StrType, QStringLiteral("PACKAGE"));
    EXPECT_TRUE(DictItem(f.node(QStringLiteral("APP/Packages/ORDERS_API")))->IsSavedToJob);
}

TEST(SavedObjectList, NamesAndLevels)
{
    EXPECT_EQ(SavedListName(QStringLiteral("X [a] [b]")), QStringLiteral("X"));
    EXPECT_EQ(SavedListName(QStringLiteral("HR [Includes all nested objects]")), QStringLiteral("HR"));
    EXPECT_EQ(SavedListName(QStringLiteral("A[1]")), QStringLiteral("A[1]"));
    EXPECT_EQ(SavedListName(QStringLiteral("B [open")), QStringLiteral("B [open"));

    TreeFixture f;
    f.tree->LoadTreeFromText(QStringList{
        "C@DB\\{0\\0\\connection\\C\\0\\2\\0\\0\\-1\\0\\}", "Schemas\\{1\\\\\\\\\\\\\\\\-1\\\\}",
        "S1\\{2\\1\\schema\\C\\0\\2\\0\\0\\-1\\0\\}", "Packages\\{3\\12\\PACKAGES\\C\\0\\2\\4\\0\\-1\\0\\}",
        "P\\{4\\4\\PACKAGE\\C\\0\\0\\0\\0\\0\\0\\}", "S2\\{2\\1\\schema\\C\\0\\2\\0\\0\\0\\-1\\}",
        "S3\\{2\\1\\schema\\C\\0\\2\\0\\0\\0\\-1\\}"}.join(QStringLiteral("\r\n")));
    ASSERT_NE(f.tree->gnode_AllSchemas, nullptr);
    ASSERT_EQ(f.tree->gnode_AllSchemas->Count(), 3);
    EXPECT_EQ(f.tree->gnode_AllSchemas->Child(2)->Text(), QStringLiteral("S3"));
}

TEST(SavedObjectList, LineReading)
{
    TNodeDataType r;
    QString name;
    ReadSavedListLine(QStringLiteral("Schemas\\{1\\\\\\\\\\\\\\\\-1\\\\}"), r, name);
    EXPECT_EQ(name, QStringLiteral("Schemas"));
    EXPECT_EQ(r.FItemLevel, 1);
    EXPECT_EQ(r.FItemType, otConnection); // an empty kind field
    ReadSavedListLine(QStringLiteral("A\\B\\{4\\99\\X\\O\\0\\7\\n\\0\\0\\true\\}"), r, name);
    EXPECT_EQ(name, QStringLiteral("B")); // the later part of a name with a backslash
    EXPECT_EQ(r.FItemType, otConnection);
    EXPECT_EQ(r.FCodeStatus, csNA);
    EXPECT_EQ(r.FAuxCount1, 0);
    EXPECT_TRUE(r.FIsSaveFolder);
    EXPECT_THROW(ReadSavedListLine(QStringLiteral("A\\{4\\4\\X\\O\\maybe\\0\\0\\0\\0\\0\\}"), r, name), rtl::EConvertError);
}

TEST(SavedObjectList, BadBooleanLeavesTheBuiltNodesAndRestoresTheHandler)
{
    TreeFixture f;
    bool called = false;
    f.tree->tvObjectsTree.OnExpanding = [&called](TCheckTreeNode*, bool&) { called = true; };
    EXPECT_THROW(f.tree->LoadTreeFromText(QStringLiteral("C@DB\\{0\\0\\connection\\C\\0\\2\\0\\0\\-1\\0\\}\r\n"
                                                         "S\\{2\\1\\schema\\C\\x\\2\\0\\0\\-1\\0\\}")),
                 rtl::EConvertError);
    EXPECT_EQ(f.tree->tvObjectsTree.ItemCount(), 1);
    EXPECT_FALSE(f.tree->tvObjectsTree.IsUpdating());
    ASSERT_TRUE(bool(f.tree->tvObjectsTree.OnExpanding));
    bool can = true;
    f.tree->tvObjectsTree.OnExpanding(f.tree->tvObjectsTree.First(), can);
    EXPECT_TRUE(called);
}

TEST(SavedObjectList, EmptyContainerIsWarnedOnceAndUnchecked)
{
    ui::TRecordingResponder boxes;
    TreeFixture f;
    f.load(QStringLiteral("salesdb.fixture"));
    f.tree->UseJobCheckHandler();
    f.tree->BuildTreeTop();
    auto* hr = f.node(QStringLiteral("HR"));
    f.tree->tvObjectsTree.ClickCheckBox(hr); // its folders are added, none loaded
    QString text;
    int o = 0, d = 0;
    f.tree->SaveTreeToText(text, o, d, false, false, false);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(hr->CheckState(), cbUnchecked);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Some of subfolders contain no objects")));
}

TEST(SavedObjectList, NamesTheListCannotCarryAreRefused)
{
    ui::TRecordingResponder boxes;
    TreeFixture f;
    f.loadText(QStringLiteral("query ALL_USERS AU ORDER BY 1\ncolumns USERNAME\nrow APP\nrow A\\B\n"));
    f.tree->UseJobCheckHandler();
    bool ctrl = true;
    f.tree->CtrlDown = [&ctrl] { return ctrl; };
    f.tree->BuildTreeTop();
    auto* odd = f.tree->gnode_AllSchemas->Child(1);
    ASSERT_EQ(DictItem(odd)->ItemName, QStringLiteral("A\\B"));
    f.tree->tvObjectsTree.ClickCheckBox(odd);
    ASSERT_TRUE(DictItem(odd)->IsSaveFolder());
    QString text;
    int o = 0, d = 0;
    f.tree->SaveTreeToText(text, o, d, false, false, false);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(d, 0);
    EXPECT_EQ(odd->CheckState(), cbUnchecked);
    ASSERT_FALSE(boxes.boxes.isEmpty());
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("cannot be saved to the job")));
}

namespace {

// APP@SALESDB after HR lost all its objects; ORDERS_API now spelt in lower case.
const char* kAfterLoss = R"(query ALL_USERS AU )
columns LINE_COUNT
row 2
query SELECT COUNT(*) LINE_COUNT
bind L_OWNER=HR
columns LINE_COUNT
row 0
query SELECT COUNT(*) LINE_COUNT
columns LINE_COUNT
row 3
query ORDER BY OBJECT_NAME
bind L_OWNER=APP
columns OWNER|NAME|OBJECT_TYPE|STATUS
row APP|orders_api|PACKAGE|VALID
)";

const QStringList kWithHR = {
    QStringLiteral("APP@SALESDB\\{0\\0\\connection\\APP\\0\\2\\0\\0\\-1\\0\\}"),
    QStringLiteral("Schemas\\{1\\\\\\\\\\\\\\\\-1\\\\}"),
    QStringLiteral("APP\\{2\\1\\schema\\APP\\0\\2\\0\\0\\-1\\0\\}"),
    QStringLiteral("Packages\\{3\\12\\PACKAGES\\APP\\0\\2\\4\\0\\-1\\0\\}"),
    QStringLiteral("ORDERS_API\\{4\\4\\PACKAGE\\APP\\0\\0\\0\\0\\0\\0\\}"),
    QStringLiteral("HR\\{2\\1\\schema\\APP\\0\\2\\0\\0\\0\\0\\}"),
    QStringLiteral("Procedures\\{3\\10\\PROCEDURES\\HR\\0\\2\\2\\0\\0\\0\\}"),
    QStringLiteral("P1\\{4\\2\\PROCEDURE\\HR\\0\\0\\0\\0\\0\\0\\}"),
};

} // namespace

TEST(SavedListReconciliation, VanishedSchemaIsReportedUncheckedAndRed)
{
    TreeFixture f;
    f.loadText(QString::fromUtf8(kAfterLoss));
    f.tree->LoadTreeFromText(kWithHR.join(QStringLiteral("\r\n")));
    QStringList log;
    int objects = 0, folders = 0;
    f.tree->SynchronizationTreeFromTree(objects, folders, &log, nullptr);
    EXPECT_EQ(log, (QStringList{"HR (Schema)", "", QString(32, QLatin1Char('-')), "Total objects: 1", "",
                                "These objects have been marked as removed in the job object list."}));
    auto* hr = f.node(QStringLiteral("HR"));
    EXPECT_EQ(hr->CheckState(), cbUnchecked);
    EXPECT_EQ(DictItem(hr)->ExtNodeType(), etSavedAbsent);
    EXPECT_EQ(hr->Color, kSavedAbsentColor);
    EXPECT_EQ(DictItem(f.node(QStringLiteral("HR/Procedures/P1")))->ExtNodeType(), etSavedAbsent);
    EXPECT_EQ(f.tree->gnode_AllSchemas->Color, kSavedAbsentColor);
    EXPECT_EQ(DictItem(f.tree->gnode_Connection)->ExtNodeType(), etSavedAbsent);
    // The name that differs only in case is present and still counted.
    auto* api = f.node(QStringLiteral("APP/Packages/ORDERS_API"));
    EXPECT_EQ(api->CheckState(), cbChecked);
    EXPECT_EQ(DictItem(api)->ExtNodeType(), etNone);
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(folders, 0);
    EXPECT_EQ(f.tree->gnode_AllSchemas->CheckState(), cbGrayed);
    EXPECT_TRUE(f.session.unexpected().isEmpty()) << f.session.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST(SavedListReconciliation, FromTextChecksTheNamedNodesOfAFreshTree)
{
    TreeFixture f;
    f.load(QStringLiteral("salesdb.fixture"));
    f.tree->BuildTreeTop();
    int objects = 0, folders = 0;
    f.tree->SynchronizationTreeFromText(kExampleLines.join(QStringLiteral("\r\n")), objects, folders, false);
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(folders, 1);
    auto* api = f.node(QStringLiteral("APP/Packages/ORDERS_API"));
    EXPECT_TRUE(api->Checked());
    EXPECT_EQ(DictItem(api)->ExtNodeType(), etNone);
    EXPECT_EQ(DictItem(f.node(QStringLiteral("APP/Packages/ORDERS_UTIL")))->ExtNodeType(), etNew);
    EXPECT_TRUE(DictItem(f.node(QStringLiteral("HR")))->IsSaveFolder());
    EXPECT_TRUE(f.session.unexpected().isEmpty()) << f.session.unexpected().join(QLatin1Char('\n')).toStdString();
}
