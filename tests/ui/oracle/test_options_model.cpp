#include "OracleUiFixture.h"

#include "platform/rtl/Exception.h"
#include "ui/oracle/model/ConnectionOptionsModel.h"

using namespace tw;
using namespace oratest;

namespace {

// The logon dialog's model open, and the options dialog over it.
struct Dialogs {
    Env& env;
    TConnectFormModel logon;
    std::unique_ptr<TFConnectionOptionsModel> options;
    QStringList answers; // the input box's answers, in order
    explicit Dialogs(Env& e) : env(e), logon(e.dm)
    {
        logon.Create();
        options = std::make_unique<TFConnectionOptionsModel>(e.dm);
        options->InputQuery = [this](const QString&, const QString&, QString& value) {
            if (answers.isEmpty())
                return false;
            value = answers.takeFirst();
            return true;
        };
        options->Create(StartupOracleHomeName, StartupOCIDLL);
    }
    int typeIndex(const QString& text) const
    {
        for (size_t i = 0; i < options->Types().size(); ++i)
            if (options->Types()[i].Text == text)
                return int(i);
        return -1;
    }
    QStringList logonTypes() const
    {
        QStringList t;
        for (const TDBTypeItem& i : logon.DBTypes())
            t << i.Text;
        return t;
    }
};

QStringList sectionsOf(const QString& file)
{
    TQkIniFile ini(file);
    ini.SetNotNeedUpdate(true);
    rtl::StringList s;
    ini.ReadSections(&s);
    return s.toQStringList();
}

} // namespace

TEST(ConnectionOptionsModel, ClientFilesAndListsOfTheCurrentHome)
{
    Env env;
    Dialogs d(env);
    TFConnectionOptionsModel& o = *d.options;
    EXPECT_EQ(o.HomeNames, QStringList{"dbhome_1"});
    EXPECT_EQ(o.HomeName, "dbhome_1");
    EXPECT_EQ(o.OCIDLL, env.library);
    EXPECT_EQ(o.TNSNames, env.home + "/network/admin/tnsnames.ora");
    EXPECT_EQ(o.Aliases, (QStringList{"DB1", "DB2"}));
    EXPECT_EQ(o.SqlNet, "(File not found)");
    EXPECT_EQ(o.LDAP, "(File not found)");
    EXPECT_FALSE(o.ViewSqlNetEnabled());
    EXPECT_TRUE(o.ViewTNSEnabled());
    EXPECT_FALSE(o.OKEnabled());
    EXPECT_TRUE(o.ClientBoxesEnabled());
    EXPECT_TRUE(o.Caption().startsWith("Connection Settings (OCI Version "));
    // A saved change in the viewer refreshes the names and modifies the dialog.
    o.ShowViewTextDialog = [&](const QString& path) {
        twtest::writeFile(path, "NEWDB = (DESCRIPTION = (ADDRESS = (HOST = n)))\n");
        return true;
    };
    o.ViewTNSNames();
    EXPECT_EQ(o.Aliases, QStringList{"NEWDB"});
    EXPECT_TRUE(o.OKEnabled());
    // While the main session is connected, home and library stay as they are.
    env.session.setConnected(true);
    EXPECT_FALSE(o.ClientBoxesEnabled());
    EXPECT_FALSE(o.RestoreHomeEnabled());
}

TEST(ConnectionOptionsModel, NewTypesDuplicatesAndTheLastType)
{
    Env env;
    Dialogs d(env);
    TFConnectionOptionsModel& o = *d.options;
    d.answers = {"  My production  "};
    o.NewType();
    ASSERT_EQ(o.SelectedType()->Name(), "My production");
    EXPECT_TRUE(o.SelectedType()->ConfirmDML());
    EXPECT_TRUE(o.SelectedType()->ConfirmDDL());
    d.answers = {"Staging"};
    o.NewType();
    EXPECT_FALSE(o.SelectedType()->ConfirmDML());
    EXPECT_FALSE(o.SelectedType()->ConfirmDDL());
    // A name in use, in another case: refused, nothing added.
    const size_t before = o.Types().size();
    d.answers = {"test"};
    try {
        o.NewType();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "DB type \"test\" already exists.");
    }
    EXPECT_EQ(o.Types().size(), before);
    o.Apply(o.HomeName, o.OCIDLL);
    EXPECT_TRUE(o.Applied);
    EXPECT_FALSE(o.OKEnabled());
    TQkIniFile ini(env.typesFile());
    ini.SetNotNeedUpdate(true);
    EXPECT_EQ(ini.ReadString("My production", "Name", ""), "My production");
    EXPECT_TRUE(ini.ReadBool("My production", "ConfirmDML", false));
    EXPECT_TRUE(ini.ReadBool("My production", "ConfirmDDL", false));
    EXPECT_TRUE(ini.ValueExists("Staging", "ConfirmDML"));
    EXPECT_TRUE(d.logonTypes().contains("My production"));

    // Delete is disabled while only one type remains.
    env.presenter.answers = QList<int>(10, mrYes);
    while (o.Types().size() > 1) {
        EXPECT_TRUE(o.DeleteTypeEnabled());
        o.SelectType(0);
        o.DeleteType();
    }
    EXPECT_FALSE(o.DeleteTypeEnabled());
    o.DeleteType();
    EXPECT_EQ(o.Types().size(), 1u);
}

TEST(ConnectionOptionsModel, RenameAndDeleteRewriteTheRowsAndTheFile)
{
    Env env;
    env.entry(0, "A", "DB1", {{"DBType", "Test"}}, "2026121610000000000");
    env.entry(1, "B", "DB1", {{"DBType", "Development"}}, "2026121609000000000");
    env.entry(2, "C", "DB1", {{"DBType", "Test"}}, "2026121608000000000");
    Dialogs d(env);
    TFConnectionOptionsModel& o = *d.options;
    // Rename Test to QA (after Yes to the question).
    o.SelectType(d.typeIndex("Test"));
    env.presenter.answers = {mrYes};
    d.answers = {"QA"};
    o.RenameType();
    EXPECT_EQ(o.SelectedType()->Name(), "QA");
    // Delete Development.
    o.SelectType(d.typeIndex("Development"));
    env.presenter.answers = {mrYes};
    o.DeleteType();
    EXPECT_EQ(d.typeIndex("Development"), -1);
    o.Apply(o.HomeName, o.OCIDLL);
    const auto& rows = d.logon.Rows();
    EXPECT_EQ(rows[0].column(lcDBType), "QA");
    EXPECT_EQ(rows[1].column(lcDBType), "(Unassigned)");
    EXPECT_EQ(rows[2].column(lcDBType), "QA");
    EXPECT_EQ(d.logonTypes(), (QStringList{"Production", "QA"}));
    EXPECT_EQ(sectionsOf(env.typesFile()), (QStringList{"Production", "QA"}));
    // The renamed type keeps its colours and confirmations under the new name.
    TQkIniFile ini(env.typesFile());
    ini.SetNotNeedUpdate(true);
    EXPECT_EQ(ini.ReadInteger("QA", "BGColor", 0), 0xC8FFFF);
    EXPECT_TRUE(ini.ReadBool("QA", "ConfirmDDL", false));
    // A rename onto another type's name is not refused.
    o.SelectType(d.typeIndex("QA"));
    env.presenter.answers = {mrYes};
    d.answers = {"Production"};
    o.RenameType();
    EXPECT_EQ(o.SelectedType()->Name(), "Production");
    // No to the question: nothing renamed.
    env.presenter.answers = {mrNo};
    d.answers = {"Other"};
    o.RenameType();
    EXPECT_EQ(o.SelectedType()->Name(), "Production");
}

TEST(ConnectionOptionsModel, CloseQuestionAndTheSixRegistryValues)
{
    Env env;
    LogonOptions().BuildAliases = true;
    Dialogs d(env);
    TFConnectionOptionsModel& o = *d.options;
    LogonOptions().BuildAliases = true;
    o.BuildAliases = false;
    o.OptionClicked();
    o.LastConnectionCnt = 7;
    EXPECT_TRUE(o.Modified());
    // Cancel keeps the dialog open; No closes without applying.
    env.presenter.answers = {mrCancel};
    EXPECT_FALSE(o.CloseQuery());
    env.presenter.answers = {mrNo};
    EXPECT_TRUE(o.CloseQuery());
    EXPECT_EQ(env.presenter.texts.last(), "Do you want to save changes?");
    d.options.reset(); // FormDestroy
    EXPECT_TRUE(LogonOptions().BuildAliases);
    EXPECT_EQ(LogonOptions().LastConnectionCnt, 20);
    reg::Registry r;
    ASSERT_TRUE(r.OpenKeyReadOnly("\\Software\\Tarnwell\\DB Connect"));
    EXPECT_EQ(r.ReadString("ORACLE_HOME"), "dbhome_1");
    EXPECT_EQ(r.ReadString("OCI_DLL"), env.library);
    EXPECT_FALSE(r.ReadBool("BuildAliases"));
    EXPECT_TRUE(r.ReadBool("SaveLastConnections"));
    EXPECT_EQ(r.ReadInteger("LastConnectionCnt"), 7);
    EXPECT_EQ(r.ReadInteger("LogonRetries"), 3);

    // Yes applies: the options reach memory.
    Dialogs again(env);
    again.options->LogonRetries = 4;
    again.options->OptionClicked();
    env.presenter.answers = {mrYes};
    EXPECT_TRUE(again.options->CloseQuery());
    EXPECT_EQ(LogonOptions().LogonRetries, 4);
    EXPECT_TRUE(again.options->Applied);
}

TEST(ConnectionOptionsModel, ConfirmedOptionsRefillTheLogonAliases)
{
    Env env;
    TConnectFormModel logon(env.dm);
    logon.Create();
    logon.SetAlias("TYPED");
    bool shown = false;
    logon.ShowConnectionOptions = [&](const QString& home, const QString& library) {
        shown = true;
        EXPECT_EQ(home, "dbhome_1");
        EXPECT_EQ(library, env.library);
        return true;
    };
    logon.OptionsClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(logon.Panel().Aliases, (QStringList{"DB1", "DB2"}));
    EXPECT_TRUE(logon.Panel().Alias.isEmpty()); // a typed alias not in the list is lost
    logon.SetAlias("DB2");
    logon.OptionsClick();
    EXPECT_EQ(logon.Panel().Alias, "DB2");
}
