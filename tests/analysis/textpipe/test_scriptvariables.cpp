#include "analysis/Preprocessor.h"
#include "analysis/ScriptVariables.h"
#include "project/database/SQLiteDB.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include "PrintQt.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

// A project file reduced to the one table.
class VarsDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString dir = QDir(twtest::scratchDir()).filePath("vars");
        QDir().mkpath(dir);
        QFile::remove(dir + "/p.db");
        db.DefaultDir = dir + "/";
        db.Database = "p.db";
        db.Open();
        db.ExecSQL("CREATE TABLE ScriptVariables (CODEID INTEGER, TYPE INTEGER, NAME TEXT, VALUE TEXT, "
                   "ADDED REAL, MODIFIED REAL)");
    }
    void TearDown() override { db.Close(); }

    TASQLite3DB db;
};

} // namespace

TEST_F(VarsDB, SaveTwiceInsertsOnce)
{
    TProjectDBScriptVariables store(db);
    TScriptVariableTree tree;
    TScriptVariableNode* n = AddScriptVariableNode(tree, 0, "Owner", "  5 ");
    EXPECT_EQ(n->Columns, QStringList({"  5 ", "0", "-1", "0", "", ""}));
    SaveScriptVariable(store, 7, *n);
    EXPECT_EQ(n->Columns[3], "1");
    const QString rowId = n->Columns[2];
    EXPECT_NE(rowId, "-1");
    SaveScriptVariable(store, 7, *n);   // stored and unchanged: nothing written
    TASQLite3Query count(db, "SELECT COUNT(*), MAX(VALUE), MAX(ADDED) FROM ScriptVariables");
    count.Open();
    EXPECT_EQ(count.FieldInt(0), 1);
    EXPECT_EQ(count.FieldText(1), "  5 ");
    EXPECT_GT(count.FieldFloat(2), 40000.0);
    count.Close();

    // The preprocessor substitutes the trimmed value.
    TPreprocessor pp;
    pp.LoadScriptVariables(store, 7);
    TSourceLines src(true);
    src.AddLine("x := &owner;", 0);
    pp.Preprocess(src);
    EXPECT_EQ(pp._buffer()[0], "x := 5;");

    n->Columns[0] = "6";
    n->Columns[3] = "2";
    SaveScriptVariable(store, 7, *n);
    n->Columns[3] = "x";   // unknown state: nothing written, state kept
    n->Columns[0] = "99";
    SaveScriptVariable(store, 7, *n);
    EXPECT_EQ(n->Columns[3], "x");

    TScriptVariableTree loaded;
    AddScriptVariableNode(loaded, 0, "stale", "");
    LoadScriptVariablesToTree(store, 7, loaded);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Item(0)->Text, "Owner");
    EXPECT_EQ(loaded.Item(0)->Columns.mid(0, 4), QStringList({"6", "0", rowId, "1"}));

    DeleteScriptVariable(store, *loaded.Item(0));
    LoadScriptVariablesToTree(store, 7, loaded);
    EXPECT_EQ(loaded.Count(), 0);
}

TEST(ScriptVariables, FindByNameAndType)
{
    TScriptVariableTree tree;
    AddScriptVariableNode(tree, 2, "A", "x");
    TScriptVariableNode* zero = AddScriptVariableNode(tree, 0, "b", "y");
    EXPECT_EQ(FindScriptVariableNode(tree, "a", 1), tree.Item(0));
    EXPECT_EQ(FindScriptVariableNode(tree, "a", 0), nullptr);
    EXPECT_EQ(FindScriptVariableNode(tree, "B", 0), zero);
    EXPECT_EQ(FindScriptVariableNode(tree, "c", 1), nullptr);
}

TEST(ScriptVariables, VariableListBeforeAnExport)
{
    TPreprocessor pp;
    TSourceLines src(true);
    src.AddLine("select &a, &b from t", 0);
    pp.VarAddValue("A", "1");
    pp.ListVariables(src);
    ASSERT_FALSE(pp.UDVListEmpty());

    TPreviewVarList dlg;
    dlg.Prepare("Export", false, pp.VarTable());
    EXPECT_EQ(dlg.Caption, "Export");
    EXPECT_EQ(dlg.OKHint, "Do Export");
    EXPECT_EQ(dlg.CancelHint, "Cancel Export");
    ASSERT_EQ(dlg.Rows.size(), 2);
    EXPECT_EQ(dlg.Rows[0].Value, "1");
    // OK names the first variable without a value and keeps the dialog open.
    EXPECT_EQ(dlg.FirstUndefinedRow(), 1);
    EXPECT_EQ(dlg.UndefinedMessage(1), "The substitution variable 'B' is undefined!");
    dlg.Rows[1].Value = " two ";
    EXPECT_EQ(dlg.FirstUndefinedRow(), -1);
    dlg.Rows.append(TPreviewVarList::Row{"GONE", "3"});   // a name the table no longer holds changes nothing
    dlg.RetrieveVarTable(pp.VarTable());
    EXPECT_EQ(pp.VarTable().count(), 2);
    EXPECT_EQ(pp.VarTable().Def(1)->Value, " two ");
    pp.Preprocess(src);
    EXPECT_EQ(pp._buffer()[0], "select 1,  two  from t");
    dlg.SetMode(true);
    EXPECT_EQ(dlg.OKHint, "Do Command");
}
