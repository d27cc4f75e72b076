#include "ui/compare/ViewDifferences.h"

#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "project/sync/SyncTestSupport.h"
#include "ui/compare/Differences.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>
#include <iostream>

using namespace tw;
using namespace tw::ui;
using namespace synctest;

namespace {

// WorkspaceTempFolder points at a fresh folder for the life of the object.
struct LiveWorkspace {
    QString before = WorkspaceTempFolder;
    TDateFormat formats = GlobalPreferencesRec().DateFormat;
    QString dir = newDir(QStringLiteral("ws")) + QStringLiteral("/Temp/");
    LiveWorkspace()
    {
        QDir().mkpath(dir);
        WorkspaceTempFolder = dir;
        GlobalPreferencesRec().DateFormat = TDateFormat{QStringLiteral("dd.mm.yyyy"), QStringLiteral("hh:nn:ss")};
    }
    ~LiveWorkspace()
    {
        WorkspaceTempFolder = before;
        GlobalPreferencesRec().DateFormat = formats;
    }
    QString ini() const { return dir + QStringLiteral("Workspace.ini"); }
};

// Runs the window's first start at once and hands the window to `drive`;
// the window's result is what ShowModal returns.
struct Driver {
    std::function<void(TFViewDifferences&)> drive;
    Driver(std::function<void(TFViewDifferences&)> d) : drive(std::move(d))
    {
        TFViewDifferences::ShowModalHook = [this](TFViewDifferences& w) -> int {
            start(w);
            if (drive)
                drive(w);
            const int result = w.result();
            if (w.isVisible())
                w.close();
            return result;
        };
    }
    static void start(TFViewDifferences& w)
    {
        w.show();
        QTest::qWaitForWindowExposed(&w);
        w.tFirstStartTimer();
        if (w.isVisible())
            QTRY_VERIFY_WITH_TIMEOUT(!w.FDifferences1->Model().Comparing(), 20000);
        w.FDifferences1->UpdateActions(true);
    }
    ~Driver()
    {
        TFViewDifferences::ShowModalHook = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TOraConnection hrSales(const QString& home = QStringLiteral("h1"))
{
    TOraConnection c;
    c.ocUserName = QStringLiteral("HR");
    c.ocPassword = QStringLiteral("hr-secret");
    c.ocDatabase = QStringLiteral("SALES.EXAMPLE");
    c.ocShortDatabase = QStringLiteral("SALES");
    c.ocConnectAs = QStringLiteral("Normal");
    c.ocOracleHome = home;
    return c;
}

TSQLItem* addPayroll(Project& p, const TOraConnection& c)
{
    TSQLItem* item = p.add(p.root(), QStringLiteral("PAYROLL.pkb"), itSQLFile);
    TRefreshStatus& st = item->RefreshStatus();
    st.SourceType = stDB;
    st.Refresh_Type = rtImport;
    CopyOraConnection(st.SourceConnection, c);
    st.SetOraObject(QStringLiteral("HR"), QStringLiteral("PAYROLL"), otPkgBody, false);
    SetItemRefreshResult(*item, rsAdd, rrtRefreshOk, QString(), rtl::Now() - 1, p.tree.get());
    return item;
}

} // namespace

TEST(ViewDifferences, PlacementInTheLiveWorkspaceAndPicture)
{
    LiveWorkspace ws;
    const QString left = QStringLiteral("create or replace procedure p is\nbegin\n  x := 1;\n  old_call(x);\n  y := 2;\n"
                                        "  log_it(x, y);\nend;\n");
    const QString right = QStringLiteral("create or replace procedure p is\nbegin\n  x := 1;\n  y := 2;\n  first_new(y);\n"
                                         "  second_new(y);\n  log_it(x, y, z);\nend;\n");
    {
        Driver d([&](TFViewDifferences& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("View Differences"));
            EXPECT_EQ(w.FDifferences1->sbMain->panelText(0), QStringLiteral("Inserted: 2"));
            // The comparison time is written while the (zero-width) check box counts as visible.
            EXPECT_FALSE(w.FDifferences1->sbMain->panelText(3).trimmed().isEmpty());
            const QString png = twtest::scratchDir() + QStringLiteral("/view_differences.png");
            ASSERT_TRUE(w.grab().save(png));
            std::cout << "window picture: " << png.toStdString() << std::endl;
            const QString keep = qEnvironmentVariable("TW_KEEP_PNG");
            if (!keep.isEmpty())
                QFile::copy(png, keep + QStringLiteral("/view_differences.png"));
            w.setGeometry(120, 90, 900, 700);
            QTest::qWait(20);
            w.showMaximized();
            QTest::qWait(20);
            ASSERT_TRUE(w.isMaximized());
        });
        ShowTextDifferences(QStringLiteral("Version 3"), QStringLiteral("Orders.sql#3"), left,
                            QStringLiteral("Version 5"), QStringLiteral("Orders.sql#5"), right);
    }
    flushDeletes();
    TQkIniFile ini(ws.ini());
    ini.SetNotNeedUpdate(true);
    ASSERT_TRUE(ini.OpenKey(QStringLiteral("\\Software\\Tarnwell\\View Differences"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Maximized")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Width")), 900);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Height")), 700);

    // Reopened maximised, with the earlier normal size behind it.
    {
        Driver d([&](TFViewDifferences& w) {
            EXPECT_TRUE(w.isMaximized());
            EXPECT_EQ(w.normalGeometry().size(), QSize(900, 700));
            w.showNormal();
            QTest::qWait(20);
            w.setGeometry(130, 100, 880, 690);
            QTest::qWait(20);
        });
        ShowTextDifferences(QString(), QString(), QStringLiteral("a"), QString(), QString(), QStringLiteral("b"));
    }
    flushDeletes();
    TQkIniFile again(ws.ini());
    again.SetNotNeedUpdate(true);
    ASSERT_TRUE(again.OpenKey(QStringLiteral("\\Software\\Tarnwell\\View Differences"), false));
    EXPECT_FALSE(again.ReadBool(QStringLiteral("Maximized")));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Width")), 880);
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Left")), 130);
}

TEST(ViewDifferences, TwoEmptyTextsGiveAnEmptyWindow)
{
    LiveWorkspace ws;
    Driver d([&](TFViewDifferences& w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.FDifferences1->RowCount(0), 0);
        EXPECT_FALSE(w.FDifferences1->Model().Comparing());
    });
    ShowTextDifferences(QString(), QString(), QString(), QString(), QString(), QString());
}

TEST(ViewDifferences, FileLinkedScript)
{
    LiveWorkspace ws;
    Project p;
    const QString file = p.src + QStringLiteral("/Orders.sql");
    writeBytes(file, "select 1\r\nfrom dual;\r\n");
    TSQLItem* item = p.addLinked(p.root(), QStringLiteral("Orders.sql"), itSQLFile, file);
    {
        Driver d([&](TFViewDifferences& w) {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.FDifferences1->lSynEdit1->toolTip(), file);
            EXPECT_EQ(w.FDifferences1->lSynEdit2->toolTip(), QStringLiteral("Orders.sql"));
            EXPECT_EQ(w.FDifferences1->RowCount(0), 3);
            EXPECT_EQ(w.FDifferences1->sbMain->panelText(0), QStringLiteral("Inserted: 1"));
            // A live comparison shows no comparison time.
            EXPECT_FALSE(w.FDifferences1->chRestoreResult->isVisibleTo(&w));
            EXPECT_TRUE(w.FDifferences1->sbMain->panelText(3).isEmpty());
        });
        ShowLiveScriptDifferences(item, QStringLiteral("select 1\nfrom dual\nwhere 1 = 1;\n"));
    }
    EXPECT_TRUE(p.services.texts.isEmpty());

    // The file is gone: its read error, and the window closes with Cancel.
    QFile::remove(file);
    int result = -1;
    {
        Driver d([&](TFViewDifferences& w) { EXPECT_FALSE(w.isVisible()); });
        result = ShowLiveScriptDifferences(item, QStringLiteral("select 1 from dual;"));
    }
    EXPECT_EQ(result, int(QDialog::Rejected));
    ASSERT_EQ(p.services.texts.size(), 1);
    EXPECT_TRUE(p.services.texts[0].contains(QStringLiteral("Orders.sql"))) << p.services.texts[0].toStdString();
}

TEST(ViewDifferences, DatabaseLinkedPackageBody)
{
    LiveWorkspace ws;
    const QString body = QStringLiteral("PACKAGE BODY PAYROLL IS\nEND;");
    auto sourceAnswer = [](Oracle& o, bool exists) {
        o.session.allow(QStringLiteral("SET ROLE ALL"));
        o.session.addResult(QStringLiteral("FROM USER_SOURCE"), {QStringLiteral("TEXT")},
                            exists ? QList<QVariantList>{{QStringLiteral("PACKAGE BODY PAYROLL IS")},
                                                         {QStringLiteral("END;")}}
                                   : QList<QVariantList>{},
                            {{QStringLiteral("L_OBJECT_TYPE"), QStringLiteral("PACKAGE BODY")},
                             {QStringLiteral("L_OBJECT_NAME"), QStringLiteral("PAYROLL")}});
    };
    struct Case {
        const char* name;
        bool sameConnection;
        bool exists;
        int logons;
        bool closes;
    } cases[] = {
        {"matching connected session", true, true, 0, false},
        {"another saved connection", false, true, 1, false},
        {"object missing", true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        Oracle o;
        o.client.setCurrentHomeName(QStringLiteral("h1"));
        sourceAnswer(o, c.exists);
        if (c.sameConnection) {
            o.session.SetLogonUsername(QStringLiteral("HR"));
            o.session.SetLogonDatabase(QStringLiteral("SALES.EXAMPLE"));
            o.session.setLogonUserSchemaName(QStringLiteral("HR"));
        } else {
            o.session.SetLogonUsername(QStringLiteral("SCOTT"));
            o.session.SetLogonDatabase(QStringLiteral("DB1"));
            o.session.setLogonUserSchemaName(QStringLiteral("HR"));
        }
        o.session.setConnected(true);
        TSQLItem* item = addPayroll(p, hrSales());
        QString shownName;
        int result = -1;
        {
            Driver d([&](TFViewDifferences& w) {
                if (w.isVisible()) {
                    shownName = w.FDifferences1->lSynEdit1->toolTip();
                    EXPECT_EQ(w.FDifferences1->RowCount(0), 2);
                }
            });
            result = ShowLiveScriptDifferences(item, body);
        }
        EXPECT_TRUE(o.session.unexpected().isEmpty()) << o.session.unexpected().join('\n').toStdString();
        EXPECT_EQ(o.session.logons().size(), c.logons);
        if (c.logons) {
            EXPECT_EQ(o.session.logons().at(0).user, QStringLiteral("HR"));
            EXPECT_EQ(o.session.logons().at(0).database, QStringLiteral("SALES.EXAMPLE"));
            EXPECT_TRUE(o.session.Connected());
        }
        if (c.closes) {
            EXPECT_EQ(result, int(QDialog::Rejected));
            ASSERT_EQ(p.services.texts.size(), 1);
            EXPECT_EQ(p.services.texts[0], QStringLiteral("Object \"PACKAGE BODY HR.PAYROLL@SALES\" does not exist"));
        } else {
            EXPECT_EQ(shownName, QStringLiteral("PACKAGE BODY HR.PAYROLL@SALES"));
            // No Oracle client is installed here: choosing one for the saved home reports that, nothing else.
            for (const QString& t : p.services.texts)
                EXPECT_TRUE(t.startsWith(QStringLiteral("Oracle client not found"))) << t.toStdString();
        }
    }

    // A matching connection while the session is disconnected closes without a message.
    Project p;
    Oracle o;
    o.client.setCurrentHomeName(QStringLiteral("h1"));
    o.session.SetLogonUsername(QStringLiteral("HR"));
    o.session.SetLogonDatabase(QStringLiteral("SALES.EXAMPLE"));
    TSQLItem* item = addPayroll(p, hrSales());
    int result = -1;
    {
        Driver d(nullptr);
        result = ShowLiveScriptDifferences(item, body);
    }
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_TRUE(p.services.texts.isEmpty());
    EXPECT_EQ(o.session.logons().size(), 0);
}
