// Synchronisation status history, saved passwords, settings text and their
// XML storage, inheritance and the tree captions.
#include "ModelTestSupport.h"

#include "project/database/AnalysisDatabase.h"
#include "project/model/PasswordProtection.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SyncSettingsText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tw;

namespace {

struct Linked {
    mtest::CapturedBoxes boxes;
    QString dir = mtest::newDir();
    QString path = dir + QStringLiteral("/s.tpj");
    std::unique_ptr<TMySQLTree> tree;
    TSQLItem* script = nullptr;
    Linked()
    {
        SetProjectPasswordKeyFile(dir + QStringLiteral("/keys/pw.key"));
        tree = mtest::newProject(path);
        script = mtest::addItem(*tree, mtest::root(*tree), QStringLiteral("pkg.sql"), itSQLFile);
    }
    ~Linked() { SetProjectPasswordKeyFile(QString()); }

    void linkToDB(const QString& password)
    {
        TRefreshStatus& s = script->RefreshStatus();
        s.SourceType = stDB;
        s.Refresh_Status = rsAdd;
        s.Refresh_Type = rtImport;
        TOraSessionValues session{QStringLiteral("scott"), QStringLiteral("ORCL"), QStringLiteral("orcl"),
                                  QStringLiteral("Normal"), password, QString(), QString()};
        s.SetOraConnection(session, TDBType(QStringLiteral("Development")));
        s.SetOraObject(QStringLiteral("SCOTT"), QStringLiteral("EMP_PKG"), otPkgBody, false);
        s.SetNeedSave(true);
    }
    int rowCount()
    {
        TASQLite3Query q(tree->AnalysisDatabase()->_DB, QStringLiteral("SELECT COUNT(*) FROM RefreshStatus"));
        q.Open();
        return int(q.FieldInt(0));
    }
    QString storedPassword()
    {
        TASQLite3Query q(tree->AnalysisDatabase()->_DB,
                         QStringLiteral("SELECT CONN_PASSWORD FROM RefreshStatus ORDER BY ID DESC LIMIT 1"));
        q.Open();
        return q.FieldText(0);
    }
};

} // namespace

TEST(SyncStatus, HistoryAddsRowsOnlyForNewStates)
{
    Linked l;
    l.linkToDB(QStringLiteral("tiger"));
    l.script->UpdateItemInProjectDB();
    EXPECT_EQ(l.rowCount(), 1);
    const int first = l.script->RefreshStatusID();
    EXPECT_GT(first, 0);

    // The same state again: only the time stamps of the newest row change.
    l.script->RefreshStatus().SaveToDB();
    EXPECT_EQ(l.rowCount(), 1);

    l.script->RefreshStatus().Refresh_Status = rsUpdate;
    l.script->RefreshStatus().SaveToDB();
    EXPECT_EQ(l.rowCount(), 2);
    // Back to the first state: a new row, which becomes the current one.
    l.script->RefreshStatus().Refresh_Status = rsAdd;
    l.script->RefreshStatus().SaveToDB();
    EXPECT_EQ(l.rowCount(), 3);
    EXPECT_GT(l.script->RefreshStatusID(), first);

    TRefreshStatus none(l.script);
    none.SetNeedSave(true);
    none.SaveToDB(); // rtNone is never saved
    EXPECT_EQ(l.rowCount(), 3);

    TRefreshStatus loaded(l.script);
    loaded.LoadFromDB(l.script->RefreshStatusID(), false);
    EXPECT_EQ(loaded.SourceType, stDB);
    EXPECT_EQ(loaded.SourceConnection.ocUserName, QStringLiteral("scott"));
    EXPECT_EQ(loaded.SourceConnection.ocPassword, QStringLiteral("tiger"));
    EXPECT_EQ(loaded.OraObject.ooOraObjectType, otPkgBody);
    EXPECT_TRUE(loaded.GetSourcePathStr().startsWith(QStringLiteral("PACKAGE BODY SCOTT.EMP_PKG@orcl")));
    EXPECT_EQ(loaded.SourceVersion, 1);
}

TEST(SyncStatus, PasswordsAreEncryptedWithAPrivateKey)
{
    Linked l;
    l.linkToDB(QStringLiteral("tiger"));
    l.script->UpdateItemInProjectDB();
    const QString stored = l.storedPassword();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("TWP1:")));
    EXPECT_FALSE(stored.contains(QStringLiteral("tiger")));
    EXPECT_NE(stored, QString::fromLatin1(QByteArray("tiger").toBase64()));
    EXPECT_EQ(ProtectProjectPassword(QStringLiteral("tiger")), stored); // one password, one text
    EXPECT_NE(ProtectProjectPassword(QStringLiteral("tigers")), stored);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(l.dir + QStringLiteral("/keys/pw.key")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Another key cannot read it back.
    SetProjectPasswordKeyFile(l.dir + QStringLiteral("/other.key"));
    EXPECT_THROW(UnprotectProjectPassword(stored), EPasswordProtectionError);
}

TEST(SyncStatus, LegacyBase64RowStillLoadsAndIsReStoredProtected)
{
    Linked l;
    l.linkToDB(QStringLiteral("tiger"));
    l.script->UpdateItemInProjectDB();
    const int id = l.script->RefreshStatusID();
    l.tree->AnalysisDatabase()->_DB.ExecSQL(
        QStringLiteral("UPDATE RefreshStatus SET CONN_PASSWORD = 'dGlnZXI=' WHERE ID = %1").arg(id));

    TRefreshStatus old(l.script);
    old.LoadFromDB(id, false);
    EXPECT_EQ(old.SourceConnection.ocPassword, QStringLiteral("tiger"));
    bool legacy = false;
    EXPECT_EQ(UnprotectProjectPassword(QStringLiteral("dGlnZXI="), &legacy), QStringLiteral("tiger"));
    EXPECT_TRUE(legacy);

    // Saving the unchanged state finds the old row and stores it protected.
    old.SaveToDB();
    EXPECT_EQ(l.rowCount(), 1);
    EXPECT_TRUE(l.storedPassword().startsWith(QStringLiteral("TWP1:")));
}

TEST(SyncStatus, TextsAndMask)
{
    TRefreshStatus s(nullptr);
    s.SourceType = stFile;
    s.Refresh_Status = rsUpdate;
    s.SetRefreshStatusResult(rrtRefreshEncodingError, QString());
    EXPECT_EQ(s.RefreshStatusStr(rsUpdate), QStringLiteral("Updated (encoding error)"));
    EXPECT_EQ(s.GetNodeMaskImgHTML() & 0x4000, 0x4000u);
    EXPECT_EQ(s.GetNodeMaskImgHTML() & 0x20, 0u);
    EXPECT_TRUE(s.RefreshStatusStr(rsUpdate, rrtRefreshEncodingError).startsWith(QStringLiteral("<img src=\"rsUpdate_error\"")));
    s.SetRefreshStatusResult(rrtWriteBackCompileError, QString());
    EXPECT_EQ(s.RefreshStatusHTML(rsWriteBack, rrtWriteBackCompileError),
              QStringLiteral("<td><img src='write_back_compile_error.png'></td><td>Written back (PL/SQL compilation error)</td>"));
    EXPECT_EQ(TRefreshStatus::RefreshTypeStr(rtManualRelink), QStringLiteral("Manually"));
    s.SetOraObject(QStringLiteral("X"), QStringLiteral("SCOTT"), otSchema, true);
    EXPECT_EQ(s.OraObject.ooObjectOwner, QStringLiteral("SCOTT"));
    EXPECT_TRUE(s.OraObject.ooObjectName.isEmpty());
    s.SourceType = stDB;
    EXPECT_FALSE(s.GetSourcePathStr().contains(QLatin1Char('.')));
    s.SourceType = stFile;
    s.SourcePath = QStringLiteral("/src/a b/pkg.sql");
    EXPECT_EQ(s.GetBoldHTMLFileName(), QStringLiteral("/src/a b/<b>pkg.sql</b>"));
}

TEST(SyncSettings, TaggedTextRoundTripsAndOldTextsUpgrade)
{
    TCustomSyncSettings d;
    const QString text = SyncSettingsToTaggedText(d);
    EXPECT_EQ(text, QStringLiteral("<CreateObject>-1</><Recursively>0</><AddEmptyFolder>0</><UpdateContent>-1</>"
                                   "<ObjectFilter></><WriteBackContent>-1</><WriteBackChildObject>-1</>"
                                   "<CreateFolderIfNotExists>-1</><Inheritance>parent</>"
                                   "<ScriptDeleteFromProjectIfBroken>0</><EncodingIdent>0</><WriteBOM>-1</><UnixFormat>0</>"));
    TCustomSyncSettings other;
    other.CreateObject = false;
    other.ObjectFilter = QStringLiteral("*.sql\r\n*.pkb");
    other.Inheritance = rpiUndefined;
    TCustomSyncSettings back;
    SyncSettingsFromTaggedText(back, SyncSettingsToTaggedText(other));
    EXPECT_FALSE(back.CreateObject);
    EXPECT_EQ(back.ObjectFilter, other.ObjectFilter);
    EXPECT_EQ(back.Inheritance, rpiUseLocal); // undefined is read back as local
    EXPECT_EQ(back.ParsedVersion, 3);

    TCustomSyncSettings level1;
    level1.ScriptDeleteFromProjectIfBroken = true;
    level1.EncodingIdent = 1200;
    SyncSettingsFromTaggedText(level1, QStringLiteral("<WriteBackContent>0</><EncodingIdent>65000</>"));
    EXPECT_FALSE(level1.CreateFolderIfNotExists);
    EXPECT_EQ(level1.Inheritance, rpiUseLocal);
    EXPECT_FALSE(level1.ScriptDeleteFromProjectIfBroken);
    EXPECT_EQ(level1.EncodingIdent, 0);
    EXPECT_THROW(SyncSettingsFromTaggedText(level1, QStringLiteral("<Recursively>yes</>")), rtl::EConvertError);

    const QString xml = TSQLItem::ConvertRefreshPrefStrToXML(text);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<CreateObject>-1</CreateObject><Recursively>0</Recursively>")));
    EXPECT_EQ(TSQLItem::ConvertRefreshPrefXMLToStr(xml), text);
}

TEST(SyncSettings, InheritanceAndXMLStorage)
{
    Linked l;
    TSQLItem* folder = mtest::addItem(*l.tree, mtest::root(*l.tree), QStringLiteral("F"), itFolder);
    TSQLItem* child = mtest::addItem(*l.tree, folder->ProjectTreeItem(), QStringLiteral("c.sql"), itSQLFile);
    folder->RefreshPref().Inheritance = rpiUseLocal;
    folder->RefreshPref().Recursively = true;
    child->RefreshPref().Inheritance = rpiInheritParent;
    EXPECT_TRUE(child->SyncSettingsWithInheritance().Recursively);
    mtest::root(*l.tree)->Data()->RefreshPref().Inheritance = rpiInheritParent;
    EXPECT_EQ(&mtest::root(*l.tree)->Data()->SyncSettingsWithInheritance(),
              static_cast<TCustomSyncSettings*>(&mtest::root(*l.tree)->Data()->RefreshPref()));
    child->RefreshPref().Inheritance = rpiInheritGlobal;
    EXPECT_EQ(&child->SyncSettingsWithInheritance(),
              static_cast<TCustomSyncSettings*>(mtest::prefs().GlobalSyncSettingsDB.get()));

    // Unlinked: no caption, and no XML entry.
    EXPECT_TRUE(child->GetRefreshPrefCaption().isEmpty());
    const QString store = l.dir + QStringLiteral("/prefs.xml");
    l.tree->RefreshPrefStoragePath = store;
    child->SaveRefreshPrefToXML(child->RefreshPref().AsString(), child->CodeID());
    EXPECT_FALSE(QFileInfo::exists(store));

    child->RefreshStatus().SourceType = stFile;
    child->SaveRefreshPrefToXML(child->RefreshPref().AsString(), child->CodeID());
    folder->RefreshStatus().SourceType = stFile;
    folder->SaveRefreshPrefToXML(folder->RefreshPref().AsString(), folder->CodeID());
    EXPECT_EQ(child->LoadRefreshPrefFromXML(child->CodeID()), child->RefreshPref().AsString());
    EXPECT_EQ(folder->LoadRefreshPrefFromXML(folder->CodeID()), folder->RefreshPref().AsString());
    EXPECT_TRUE(folder->GetRefreshPrefCaption().contains(QStringLiteral("<font color=#000000>R+</font>")));
    EXPECT_TRUE(child->GetRefreshPrefHint().contains(QStringLiteral("Allow writing back to linked source")));

    child->RefreshStatus().SourceType = stNone;
    child->SaveRefreshPrefToXML(child->RefreshPref().AsString(), child->CodeID());
    EXPECT_TRUE(child->LoadRefreshPrefFromXML(child->CodeID()).isEmpty());
    EXPECT_FALSE(folder->LoadRefreshPrefFromXML(folder->CodeID()).isEmpty());
}
