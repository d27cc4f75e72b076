// The import of one Forms module or library: two attempts, the result codes
// that count as success, the Import Debug log, and the failures.
#include "FormsTestSupport.h"
#include "support/ProjectTestSupport.h"

#include "app/DebugLog.h"
#include "formsbridge/fixture/FixtureModule.h"
#include "platform/rtl/DateTime.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ItemStatus.h"
#include "project/wizard/NewProjectWizard.h"
#include "ui/wizard/forms/FormsImport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tw;

namespace {

rtl::TDateTime fixedClock() { return rtl::EncodeDateTime(2024, 1, 2, 3, 4, 5, 0); }

struct ImportRun {
    twtest::ProjectServices services;
    formstest::Home home;
    QString dir;
    std::unique_ptr<TMySQLTree> project;
    TFormsImport forms;
    ImportRun(const QString& name, const QString& apiVersion = QStringLiteral("12.2"))
        : home(QStringLiteral("fh-") + name, apiVersion)
    {
        dir = twtest::scratchDir() + QStringLiteral("/import/") + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        project = twtest::newProject(dir + QStringLiteral("/P.tpj"));
        TDebugLogWriter::SetClock(&fixedClock);
    }
    ~ImportRun()
    {
        forms.EndRun();
        CloseImportDebugLog();
        TDebugLogWriter::SetClock(nullptr);
        project->CloseProject();
    }
    TProjectTreeItem* top() { return project->TreeView()->Top(0); }
    // A module file; the test bridge copies it as the module's XML.
    QString module(const QString& file, const QByteArray& content)
    {
        const QString path = dir + QStringLiteral("/src/") + file;
        twtest::writeFile(path, content);
        return path;
    }
    TProjectTreeItem* import(const QString& path, TCodeStatus status = csForm)
    {
        TPrjItem record;
        record.FDir = path;
        record.ImportSource = isFileSystem;
        record.CodeStatus = status;
        return forms.ImportPrjItem(QFileInfo(path).fileName(), record, top(), *project);
    }
    QString log()
    {
        CloseImportDebugLog();
        return QString::fromUtf8(twtest::readFile(project->GetProjectLogsFolder() + QStringLiteral("/Tarnwell Import Debug 20240102 030405.log")));
    }
};

// The lines appear in this order (other lines may lie between them).
::testing::AssertionResult inOrder(const QString& text, const QStringList& lines)
{
    int from = 0;
    for (const QString& l : lines) {
        const int at = text.indexOf(l, from);
        if (at < 0)
            return ::testing::AssertionFailure() << "missing in order: " << l.toStdString() << "\n--- log:\n" << text.toStdString();
        from = at + l.size();
    }
    return ::testing::AssertionSuccess();
}

QByteArray empXml() { return twtest::readFile(twtest::sourceDir() + QStringLiteral("/tests/ui/wizard/data/emp_form.xml")); }

} // namespace

TEST(FormsImport, AnAttachedLibraryNotFoundIsASuccessAndTheLogSaysSo)
{
    ImportRun run(QStringLiteral("ok33"));
    qputenv("TW_TESTBRIDGE_RESULT", "33");
    const QString fmb = run.module(QStringLiteral("emp.fmb"), empXml());
    run.forms.BeginRun(*run.project, true);
    TProjectTreeItem* node = run.import(fmb);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->ColumnText.value(0), QStringLiteral("07Y"));
    EXPECT_EQ(node->Data()->ItemType(), itOFForm);
    EXPECT_TRUE(node->Data()->UseTmpScriptFile());
    EXPECT_EQ(node->Count(), 4); // Program Units, Canvases, Blocks, Triggers
    const QString wc = node->Data()->GetFileFullName() + QStringLiteral(".tmp");
    EXPECT_EQ(twtest::readFile(wc), empXml());
    EXPECT_TRUE(inOrder(run.log(), {"Oracle Forms Agent loading...", "done",
                                    QStringLiteral("Importing FORM \"%1\" into \"%2...\"").arg(fmb, wc),
                                    "  Form file version: 12.2",
                                    "Done with success (result: An attached library could not be found, code: 33)",
                                    "Creating project tree items...", "Done with success"}));
    EXPECT_TRUE(FormsAgentLoaded()); // stays loaded for the rest of the run
    run.forms.EndRun();
    EXPECT_FALSE(FormsAgentLoaded());
}

TEST(FormsImport, AnExceptionOfTheFirstAttemptLeavesExactlyOneItem)
{
    ImportRun run(QStringLiteral("throw"));
    const QString marker = run.dir + QStringLiteral("/throw-once");
    twtest::writeFile(marker, "x");
    qputenv("TW_TESTBRIDGE_THROW", QFile::encodeName(marker));
    const QString fmb = run.module(QStringLiteral("emp.fmb"), empXml());
    run.forms.BeginRun(*run.project, true);
    TProjectTreeItem* node = run.import(fmb);
    ASSERT_TRUE(node);
    EXPECT_EQ(run.top()->Count(), 1);
    EXPECT_EQ(node->Count(), 4);
    EXPECT_TRUE(inOrder(run.log(), {"Unhandled exception: the reader crashed", "Oracle Forms Agent unloading...", "done",
                                    "  Repeat 2", "Oracle Forms Agent loading...", "Done with success"}));
}

TEST(FormsImport, FailuresOfCheckReaderAndXml)
{
    {
        // A module newer than the home's API: refused before it is converted.
        ImportRun run(QStringLiteral("newer"), QStringLiteral("11.1"));
        const QString fmb = run.module(QStringLiteral("emp.fmb"), empXml());
        run.forms.BeginRun(*run.project, true);
        EXPECT_EQ(run.import(fmb), nullptr);
        EXPECT_EQ(run.top()->Count(), 0);
        ASSERT_EQ(run.services.texts.size(), 1);
        EXPECT_TRUE(run.services.texts[0].startsWith(QStringLiteral("Cannot import Oracle Form or PL/SQL Library file \"%1\"").arg(fmb)));
        EXPECT_TRUE(run.services.texts[0].endsWith(
            QStringLiteral("The form file version (12.2) is higher than the Oracle Forms API version (11.1). Form cannot be imported.")));
        EXPECT_TRUE(inOrder(run.log(), {QStringLiteral("Form file \"%1\" version check failed. Error: The form file version (12.2)").arg(fmb),
                                        "code: 256", "Failed (result: A form file version is higher than an API version, code: 256)"}));
    }
    {
        // Any other result of the reader: the item stays without children.
        ImportRun run(QStringLiteral("code40"));
        qputenv("TW_TESTBRIDGE_RESULT", "40");
        const QString pll = run.module(QStringLiteral("lib.pll"), "<libs><lib/></libs>");
        run.forms.BeginRun(*run.project, true);
        TProjectTreeItem* node = run.import(pll, csPlsqlLib);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->Data()->ItemType(), itPlsqlLibFile);
        EXPECT_EQ(node->Count(), 0);
        EXPECT_TRUE(inOrder(run.log(), {"Importing LIBRARY", "Failed (result: UNKNOWN ERROR, code: 40)"}));
    }
    {
        // XML that gives no items: the row goes, and the tree item with it, so no save writes it back.
        ImportRun run(QStringLiteral("badxml"));
        const QString fmb = run.module(QStringLiteral("bad.fmb"), "not xml");
        EXPECT_EQ(run.import(fmb), nullptr); // the log is closed: a box instead
        EXPECT_EQ(run.top()->Count(), 0);
        ASSERT_EQ(run.services.texts.size(), 1);
        EXPECT_TRUE(run.services.texts[0].startsWith(QStringLiteral("Cannot import Oracle Form or PL/SQL Library file")));
        EXPECT_FALSE(QFileInfo::exists(run.project->GetProjectLogsFolder() + QStringLiteral("/Tarnwell Import Debug 20240102 030405.log")));
        bool queued = false;
        for (int i = 0; i < run.project->DeletionQueue().count(); ++i)
            queued = queued || run.project->DeletionQueue()[i].endsWith(QStringLiteral(".tmp"));
        EXPECT_TRUE(queued);
        EXPECT_TRUE(run.project->Save());
        auto reopened = std::make_unique<TMySQLTree>(run.dir, &twtest::projectPrefs());
        run.project->CloseProject();
        ASSERT_TRUE(reopened->Open(run.dir + QStringLiteral("/P.tpj")));
        EXPECT_EQ(reopened->TreeView()->Top(0)->Count(), 0);
        reopened->CloseProject();
        run.project = twtest::newProject(run.dir + QStringLiteral("/Q.tpj"));
    }
    {
        // Without a Forms home both attempts fail before an item exists: nothing is imported, no box.
        ImportRun run(QStringLiteral("nohome"));
        GlobalPreferencesRec().OracleFormsHome.clear();
        const QString fmb = run.module(QStringLiteral("emp.fmb"), empXml());
        run.forms.BeginRun(*run.project, true);
        EXPECT_EQ(run.import(fmb), nullptr);
        EXPECT_TRUE(run.services.texts.isEmpty());
        EXPECT_TRUE(inOrder(run.log(), {"Unhandled exception: Please specify Oracle Forms Home in Preferences", "  Repeat 2",
                                        "Unhandled exception: Please specify Oracle Forms Home in Preferences"}));
    }
}

TEST(FormsImport, TheImportWizardKeepsTheLogWhileItApplies)
{
    ImportRun run(QStringLiteral("wizard"));
    run.module(QStringLiteral("emp.fmb"), empXml());
    run.module(QStringLiteral("a.sql"), "select 1 from dual;\n");
    TNewProjectWizardModel w(iwmImport, twImport);
    TFormsImport forms(&w);
    w.Forms = &forms;
    w.Unattended = true;
    w.FormsHome = GlobalPreferencesRec().OracleFormsHome;
    w.Settings.WriteDebugLog = true;
    w.LoadCurrentProject(*run.project);
    w.CheckFileNode(w.LoadFileSystemSource(run.dir + QStringLiteral("/src")), true);
    w.AddSelection(1, true);
    w.ApplyToOpenProject(*run.project);
    EXPECT_FALSE(FormsAgentLoaded());
    EXPECT_FALSE(ImportDebugLogOpen());
    TProjectTreeItem* node = nullptr;
    for (auto* n : run.project->TreeView()->AllItems())
        if (n->Text == QLatin1String("emp.fmb"))
            node = n;
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Count(), 4);
    EXPECT_EQ(node->ColumnText.value(0), QStringLiteral("07Y"));
    const QString log = run.log();
    EXPECT_TRUE(inOrder(log, {"Oracle Forms Agent loading...", "Done with success"}));
    EXPECT_TRUE(inOrder(log, {QStringLiteral("Importing file \"%1\" into \"").arg(run.dir + QStringLiteral("/src/a.sql")), "Done"}));
}

TEST(FormsImport, TwtoolImportsAModuleThroughTheRealReader)
{
    // formsbridge11 of the build over the fixture provider as the home's Forms API.
    twtest::ProjectServices services;
    const QString dir = twtest::scratchDir() + QStringLiteral("/import/twtool");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + QStringLiteral("/home"));
    ASSERT_TRUE(QFile::link(QStringLiteral(TW_BINARY_DIR "/bin/libformsfixture.so"), dir + QStringLiteral("/home/libfrmd2f.so")));
    formsfixture::Module m = formsfixture::Module::standard();
    m.version = 111000000;
    m.props[500] = {3, "PGU_TXT", "Program Unit Text"};
    const int form = m.add(formsfixture::TypeForm, std::string("EMP_FORM"));
    const int unit = m.add(formsfixture::TypeProgUnit, std::string("pkg"));
    m.find(unit)->texts[500] = "PROCEDURE pkg IS BEGIN NULL; END;";
    m.own(form, formsfixture::PropUnits, {unit});
    ASSERT_TRUE(m.save(QFile::encodeName(dir + QStringLiteral("/emp.fmb")).toStdString()));
    twtest::newProject(dir + QStringLiteral("/P.tpj"))->CloseProject();

    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {"forms-import", dir + "/P.tpj", dir + "/emp.fmb", "--home", dir + "/home", "--debug-log"}, &out, &err),
              0)
        << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"emp.fmb\t07Y", "emp.fmb/Program Units\tprogram-units\t",
                           "emp.fmb/Program Units/pkg.sql\tprogram-unit\tPROCEDURE pkg IS BEGIN NULL; END;"}));
    const QStringList logs = QDir(dir + QStringLiteral("/P/Logs")).entryList({QStringLiteral("Tarnwell Import Debug *.log")});
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(inOrder(QString::fromUtf8(twtest::readFile(dir + QStringLiteral("/P/Logs/") + logs[0])),
                        {"  Form file version: 11.1", "Done with success (result: SUCCESS, code: 0)", "Done with success"}));

    TMySQLTree t(dir, &twtest::projectPrefs());
    ASSERT_TRUE(t.Open(dir + QStringLiteral("/P.tpj")));
    QStringList shape;
    for (auto* n : t.TreeView()->AllItems())
        shape << n->Text;
    EXPECT_EQ(shape, (QStringList{"P", "emp.fmb", "Program Units", "pkg.sql"}));
    t.CloseProject();
}
