// The export wizard's logic without a window: stored settings and their
// defaults, pages and texts per mode, the file-name sample, the enabling
// rules and the file list filter.
#include "../../diagrams/export/ExportFixture.h"

#include "plsql/format/FormatState.h"
#include "platform/registry/Registry.h"
#include "ui/diagrams/core/BulkExportWizardModel.h"

using namespace tw;

namespace {

void dropKey()
{
    reg::Registry r;
    r.DeleteKey(kExportWizardKey);
}

} // namespace

TEST(BulkExportWizardModel, FirstStartDefaultsAndStoredValues)
{
    dropKey();
    {
        TBulkExportWizardModel m;
        m.SetMode(BulkExportMode::Project);
        m.LoadSettings();
        EXPECT_TRUE(m.S().MakePage);
        EXPECT_TRUE(m.S().AsFiles);
        EXPECT_TRUE(m.S().ScriptKeepStructure);
        EXPECT_TRUE(m.S().WriteBOM);
        EXPECT_TRUE(m.S().KeepExtension);
        EXPECT_TRUE(m.ShowAllFiles);
        EXPECT_FALSE(m.S().Preprocess);
        EXPECT_EQ(m.S().Encoding, 1);
        EXPECT_EQ(m.S().DiagramFormat, int(CurrentOptions().DIAGRAM_Output)); // the profile's format
        // Round trip of what the user changed.
        m.S().Encoding = 3;
        m.S().UnixLineBreaks = true;
        m.SetPrefixText(QStringLiteral("p_"));
        m.S().KeepExtension = false;
        m.S().Extensions << QStringLiteral("pkb");
        m.S().Extension = QStringLiteral("pkb");
        m.ShowHiddenFolders = true;
        m.SaveSettings();
    }
    {
        TBulkExportWizardModel m;
        m.SetMode(BulkExportMode::Project);
        m.LoadSettings();
        EXPECT_EQ(m.S().Encoding, 3);
        EXPECT_TRUE(m.S().UnixLineBreaks);
        EXPECT_TRUE(m.S().AddPrefix);
        EXPECT_EQ(m.S().Prefix, QStringLiteral("p_"));
        EXPECT_FALSE(m.S().AddSuffix);
        EXPECT_FALSE(m.S().KeepExtension);
        EXPECT_EQ(m.S().Extension, QStringLiteral("pkb"));
        EXPECT_TRUE(m.ShowHiddenFolders);
    }
    {
        // Older versions wrote the boxes as the string "1"; an extension outside the list selects none.
        reg::Registry r;
        ASSERT_TRUE(r.OpenKey(kExportWizardKey, true));
        r.WriteString(QStringLiteral("cb_AddSuffix.Checked"), QStringLiteral("1"));
        r.WriteString(QStringLiteral("cb_AddPrefix.Checked"), QStringLiteral("yes"));
        r.WriteString(QStringLiteral("Last Extension"), QStringLiteral("xyz"));
        r.CloseKey();
        TBulkExportWizardModel m;
        m.SetMode(BulkExportMode::Project);
        m.LoadSettings();
        EXPECT_TRUE(m.S().AddSuffix);
        EXPECT_FALSE(m.S().AddPrefix);
        EXPECT_EQ(m.S().Extension, QString());
    }
    dropKey();
}

TEST(BulkExportWizardModel, PagesTextsAndRules)
{
    dropKey();
    TBulkExportWizardModel m;
    m.SetMode(BulkExportMode::Pseudocode);
    EXPECT_EQ(m.Pages(), (QList<TBulkExportPage>{TBulkExportPage::ScriptOutput, TBulkExportPage::ScriptOutputSettings,
                                                 TBulkExportPage::ScriptOutputEncoding}));
    EXPECT_FALSE(m.ExtensionGroupVisible());
    EXPECT_EQ(m.WindowTitle(), QStringLiteral("Project Pseudocode Export Wizard"));
    EXPECT_EQ(m.HelpContext(), 261);

    m.SetPrefixText(QStringLiteral("a"));
    m.S().KeepExtension = false;
    m.S().Extension = QStringLiteral("sql");
    EXPECT_EQ(m.FileNameSample(),
              QStringLiteral("<font color=\"clBlue\">a</font><b>FileName</b>.<font color=\"clMaroon\">sql</font>"));
    m.SetPrefixText(QString());
    EXPECT_FALSE(m.S().AddPrefix);
    m.S().KeepExtension = true;
    EXPECT_EQ(m.FileNameSample(), QStringLiteral("<b>FileName</b>.*"));

    EXPECT_TRUE(m.ArchiveNameReadOnly());
    EXPECT_EQ(m.KeepStructureCaption(), QStringLiteral("Keep project folder structure in the target folder"));
    m.S().AsFiles = false;
    EXPECT_FALSE(m.ArchiveNameReadOnly());
    EXPECT_EQ(m.KeepStructureCaption(), QStringLiteral("Include project folder structure in the ZIP archive"));
    m.S().Encoding = 0;
    EXPECT_FALSE(m.BOMEnabled());

    m.SetMode(BulkExportMode::CallTrees);
    EXPECT_EQ(m.FormatTexts().size(), 6);
    m.S().DiagramFormat = kDiagramFormatXML;
    m.S().MakePage = true;
    EXPECT_FALSE(m.HtmlPageEnabled());
    EXPECT_EQ(m.StatusText(TBulkExportPage::DiagramOutputSettings),
              QStringLiteral("Output export format: XML (eXtensible Markup Language), HTML"));
    EXPECT_EQ(m.StatusText(TBulkExportPage::DiagramOutput), QString());
    EXPECT_EQ(m.HelpContext(), 241);
    m.SetMode(BulkExportMode::Flowcharts);
    EXPECT_EQ(m.FormatTexts().size(), 5);
}

TEST(BulkExportWizardModel, ExportedOnlyFileListAndFolderCommands)
{
    dropKey();
    exportfix::Project p(QStringLiteral("wizard-model"));
    p.script(p.root(), QStringLiteral("x.sql"), "x");
    TBulkExportWizardModel m;
    TBulkExportWizardOptions o;
    InitBulkExportWizardOptions(o);
    o.MySQLTree = p.t.get();
    o.Mode = BulkExportMode::Project;
    o.ProjectExport = true;
    m.InitFromOptions(o);
    EXPECT_FALSE(m.CloseEnabled);
    m.Shown();
    EXPECT_TRUE(m.S().ArchiveFileName.startsWith(p.t->ProjectDisplayName() + QLatin1Char('_')));
    EXPECT_TRUE(m.S().ArchiveFileName.endsWith(QLatin1String(".zip")));
    EXPECT_FALSE(m.S().ArchiveFileName.contains(QLatin1Char(' ')));
    m.PopulateProjectTree(p.t->TreeView());
    EXPECT_TRUE(m.CloseEnabled);
    EXPECT_FALSE(m.ExportEnabled());
    m.Tree.SetRootChecks(true);
    EXPECT_TRUE(m.ExportEnabled());

    QDir().mkpath(p.out());
    exportfix::writeFile(p.out() + QStringLiteral("/other.txt"), "o");
    ASSERT_TRUE(m.Export(p.out()));
    m.ShowAllFiles = false;
    EXPECT_TRUE(m.FileListAdmits(p.out(), QStringLiteral("x.sql")));
    EXPECT_FALSE(m.FileListAdmits(p.out(), QStringLiteral("other.txt")));
    EXPECT_FALSE(m.FileListAdmits(QString(), QStringLiteral("x.sql")));
    EXPECT_EQ(m.FileListCaption(p.out(), false), QStringLiteral("Current Exported Files in the Folder \"...%1out\"")
                                                     .arg(QDir::separator()));
    EXPECT_EQ(m.LastFolder, p.out());

    // Create Folder keeps the name one level below; Delete... asks and forgets the exported file.
    EXPECT_EQ(m.CreateFolder(p.out(), [] { return QStringLiteral(".."); }), QString());
    const QString made = m.CreateFolder(p.out(), [] { return QStringLiteral("sub"); });
    EXPECT_EQ(made, p.out() + QStringLiteral("/sub"));
    EXPECT_EQ(m.DeleteFiles({p.out() + QStringLiteral("/x.sql")}), 1);
    EXPECT_FALSE(m.FileListAdmits(p.out(), QStringLiteral("x.sql")));
    EXPECT_EQ(p.answers.texts.last(), QStringLiteral("Are you sure you want to delete \"x.sql\"?"));
    dropKey();
}
