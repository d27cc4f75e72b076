#include "ui/diagrams/core/BulkExportWizardModel.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "diagrams/lists/DiagramRows.h"
#include "plsql/format/FormatState.h"
#include "platform/files/Folders.h"
#include "platform/rtl/DateTime.h"
#include "project/model/MySQLTree.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

TBulkExportWizardModel::TBulkExportWizardModel() : Tree(BulkExportMode::Flowcharts), Run(Tree, nullptr) {}

void TBulkExportWizardModel::SetMode(BulkExportMode mode)
{
    Tree.SetMode(mode);
}

void TBulkExportWizardModel::InitFromOptions(const TBulkExportWizardOptions& o)
{
    m_project = o.MySQLTree;
    Run.SetProject(m_project);
    SetMode(o.Mode);
    LoadSettings();
    if (IsDiagramExportMode(o.Mode)) {
        if (o.CodeId == -1)
            FocusedOnly = o.FocusedOnly;
        Tree.FillDiagramTree(m_project);
        if (o.CodeId != -1)
            Tree.SelectByCodeId(o.CodeId);
        else if (!o.BrowserFileName.isEmpty())
            Tree.SelectByFileName(o.BrowserFileName);
        else if (o.DiagramTree)
            Tree.SelectFromDiagramTree(*o.DiagramTree);
        switch (o.DefaultExtension) {
        case defHTML: S().MakePage = true; break;
        case defImage: S().MakePage = false; break;
        case defVisio: S().DiagramFormat = kDiagramFormatVDX; break;
        case defXML:
            if (o.Mode == BulkExportMode::CallTrees)
                S().DiagramFormat = kDiagramFormatXML;
            break;
        default: break;
        }
        CloseEnabled = true;
    } else {
        FocusedOnly = !o.ProjectExport;
    }
}

void TBulkExportWizardModel::LoadSettings()
{
    const int profileFormat = int(CurrentOptions().DIAGRAM_Output);
    if (profileFormat >= 0 && profileFormat <= 5)
        S().DiagramFormat = profileFormat;
    // The flowchart list has no XML entry: PNG stands in for it.
    if (Mode() == BulkExportMode::Flowcharts && S().DiagramFormat == kDiagramFormatXML)
        S().DiagramFormat = kDiagramFormatPNG;
    TBulkExportStoredSettings st;
    st.LastFolder = LastFolder;
    st.Prefix = S().Prefix;
    st.Suffix = S().Suffix;
    st.AddPrefix = S().AddPrefix;
    st.AddSuffix = S().AddSuffix;
    st.ScriptEncoding = S().Encoding;
    st.LastExtensions = S().Extensions;
    if (!LoadBulkExportSettings(st))
        return;
    S().KeepExtension = st.FileExtKeepOriginal;
    ShowAllFiles = st.ShowAllFiles;
    ShowHiddenFolders = st.ShowHiddenFolders;
    S().AsFiles = st.MakeFiles;
    LastFolder = st.LastFolder;
    S().ScriptKeepStructure = st.KeepFolderStructure;
    S().Preprocess = st.PreprocessorOn;
    S().MakePage = st.DiagramHtmlWrapper;
    S().DiagramTreeStructure = st.CreateDiagramTreeStructure;
    S().DiagramProjectFolder = st.DiagramsCreateProjectFolder;
    S().Encoding = st.ScriptEncoding;
    S().WriteBOM = st.ScriptEncodingBOM;
    S().UnixLineBreaks = st.ScriptEncodingUnix;
    S().ScriptCreateFolder = st.ScriptsCreateProjectFolder;
    S().Prefix = st.Prefix;
    S().Suffix = st.Suffix;
    S().AddPrefix = st.AddPrefix;
    S().AddSuffix = st.AddSuffix;
    S().Extensions = st.LastExtensions;
    S().Extensions.sort(Qt::CaseInsensitive);
    // An extension that is not among the items selects none.
    S().Extension = S().Extensions.contains(st.LastExtension) ? st.LastExtension : QString();
}

void TBulkExportWizardModel::SaveSettings() const
{
    TBulkExportStoredSettings st;
    st.FileExtKeepOriginal = S().KeepExtension;
    st.ShowAllFiles = ShowAllFiles;
    st.ShowHiddenFolders = ShowHiddenFolders;
    st.MakeFiles = S().AsFiles;
    st.LastFolder = LastFolder;
    st.KeepFolderStructure = S().ScriptKeepStructure;
    st.PreprocessorOn = S().Preprocess;
    st.DiagramHtmlWrapper = S().MakePage;
    st.CreateDiagramTreeStructure = S().DiagramTreeStructure;
    st.DiagramsCreateProjectFolder = S().DiagramProjectFolder;
    st.ScriptEncoding = S().Encoding;
    st.ScriptEncodingBOM = S().WriteBOM;
    st.ScriptEncodingUnix = S().UnixLineBreaks;
    st.ScriptsCreateProjectFolder = S().ScriptCreateFolder;
    st.Prefix = S().Prefix;
    st.Suffix = S().Suffix;
    st.AddPrefix = S().AddPrefix;
    st.AddSuffix = S().AddSuffix;
    st.LastExtensions = S().Extensions;
    st.LastExtension = S().Extension;
    SaveBulkExportSettings(st);
}

void TBulkExportWizardModel::Shown()
{
    Run.ClearExportedFileList();
    if (m_project) {
        const int counted = FileNameCharsRemovedCount();
        QString stamp = rtl::DateTimeToStr(rtl::Now());
        stamp.replace(QLatin1Char(' '), QLatin1Char('_'));
        S().ArchiveFileName =
            StripInvalidFileNameChars(m_project->ProjectDisplayName() + QLatin1Char('_') + stamp + QStringLiteral(".zip"));
        FileNameCharsRemovedCount() = counted;
    }
}

void TBulkExportWizardModel::PopulateProjectTree(TProjectTreeView* mainTree)
{
    const int missing = Tree.PopulateFromProjectTree(mainTree, FocusedOnly);
    CloseEnabled = true;
    if (Mode() == BulkExportMode::Pseudocode && missing > 0)
        AppMessageDlg(PickLangText(QStringLiteral("Some of the selected scripts have no pseudocode and are not shown "
                                                  "in the Export Wizard./Некоторые выбранные скрипты не имеют "
                                                  "псевдокода и не показаны в Мастере экспорта./")),
                      mtWarning, mbOKOnly);
}

QString TBulkExportWizardModel::WindowTitle() const
{
    switch (Mode()) {
    case BulkExportMode::Flowcharts:
        return PickLangText(QStringLiteral("Project Diagrams Export Wizard - Flowchart/Мастер экспорта диаграмм "
                                           "проекта - Блок-схема/"));
    case BulkExportMode::CallTrees:
        return PickLangText(QStringLiteral("Project Diagrams Export Wizard - Call Tree/Мастер экспорта диаграмм "
                                           "проекта - Дерево вызовов/"));
    case BulkExportMode::Project:
        return PickLangText(QStringLiteral("Project Scripts Export Wizard/Мастер экспорта скриптов проекта/"));
    case BulkExportMode::Pseudocode:
        return PickLangText(QStringLiteral("Project Pseudocode Export Wizard/Мастер экспорта псевдокода проекта/"));
    }
    return QString();
}

QList<TBulkExportPage> TBulkExportWizardModel::Pages() const
{
    switch (Mode()) {
    case BulkExportMode::Flowcharts:
    case BulkExportMode::CallTrees:
        return {TBulkExportPage::DiagramOutput, TBulkExportPage::DiagramOutputSettings};
    case BulkExportMode::Project:
        return {TBulkExportPage::ScriptOutput, TBulkExportPage::ScriptOutputSettings,
                TBulkExportPage::ScriptOutputPreprocessor, TBulkExportPage::ScriptOutputEncoding};
    case BulkExportMode::Pseudocode:
        return {TBulkExportPage::ScriptOutput, TBulkExportPage::ScriptOutputSettings,
                TBulkExportPage::ScriptOutputEncoding};
    }
    return {};
}

TBulkExportPage TBulkExportWizardModel::ActivePage() const
{
    return IsDiagramExportMode(Mode()) ? TBulkExportPage::DiagramOutput : TBulkExportPage::ScriptOutput;
}

QStringList TBulkExportWizardModel::FormatTexts() const
{
    return DiagramExportFormatTexts(Mode() != BulkExportMode::Flowcharts);
}

QString TBulkExportWizardModel::FileNameSample() const
{
    QString r;
    if (S().AddPrefix)
        r += QStringLiteral("<font color=\"clBlue\">%1</font>").arg(S().Prefix.toHtmlEscaped());
    r += QStringLiteral("<b>%1</b>").arg(QStringLiteral("FileName"));
    if (S().AddSuffix)
        r += QStringLiteral("<font color=\"clBlue\">%1</font>").arg(S().Suffix.toHtmlEscaped());
    r += QLatin1Char('.');
    if (!S().KeepExtension)
        r += QStringLiteral("<font color=\"clMaroon\">%1</font>").arg(S().Extension.toHtmlEscaped());
    else
        r += QLatin1Char('*');
    return r;
}

QString TBulkExportWizardModel::StatusText(TBulkExportPage shown) const
{
    if (shown != TBulkExportPage::DiagramOutputSettings)
        return QString();
    const QStringList formats = DiagramExportFormatTexts(true);
    QString r = QStringLiteral("Output export format:") + QLatin1Char(' ') + formats.value(S().DiagramFormat);
    if (S().MakePage)
        r += QStringLiteral(", HTML");
    return r;
}

QString TBulkExportWizardModel::KeepStructureCaption() const
{
    return S().AsFiles ? PickLangText(QStringLiteral("Keep project folder structure in the target folder/Сохранить "
                                                     "структуру папок проекта в целевой папке/"))
                       : PickLangText(QStringLiteral("Include project folder structure in the ZIP archive/Включить "
                                                     "структуру папок проекта в ZIP-архив/"));
}

QString TBulkExportWizardModel::FileListCaption(const QString& focusedFolder, bool topLevel) const
{
    QString r = ShowAllFiles ? QStringLiteral("All") : QStringLiteral("Current Exported");
    r += QStringLiteral(" Files in the Folder ");
    if (!focusedFolder.isEmpty()) {
        QString name = QFileInfo(focusedFolder).fileName();
        if (name.isEmpty())
            name = focusedFolder;
        r += QLatin1Char('"') + (topLevel ? QString() : QStringLiteral("...") + QDir::separator()) + name +
             QLatin1Char('"');
    }
    return r;
}

QString TBulkExportWizardModel::FileListHint() const
{
    return ShowAllFiles ? QString() : QStringLiteral("Shows files exported during current session of the Export Wizard");
}

bool TBulkExportWizardModel::FileListAdmits(const QString& focusedFolder, const QString& fileName) const
{
    if (ShowAllFiles)
        return true;
    if (focusedFolder.isEmpty())
        return false;
    QString folder = focusedFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return Run.ExportedFileList().contains(folder + QLatin1Char('/') + fileName);
}

void TBulkExportWizardModel::SetPrefixText(const QString& text)
{
    S().Prefix = text;
    S().AddPrefix = !text.isEmpty();
}

void TBulkExportWizardModel::SetSuffixText(const QString& text)
{
    S().Suffix = text;
    S().AddSuffix = !text.isEmpty();
}

void TBulkExportWizardModel::RemoveExtension(const QString& ext)
{
    S().Extensions.removeAll(ext);
}

bool TBulkExportWizardModel::Export(const QString& focusedFolder)
{
    S().TargetFolder = focusedFolder;
    if (!focusedFolder.isEmpty())
        LastFolder = focusedFolder;
    const bool r = Run.ExportActionExecute();
    S().Extensions.sort(Qt::CaseInsensitive);
    return r;
}

QString TBulkExportWizardModel::CreateFolder(const QString& focusedFolder, const std::function<QString()>& askName)
{
    if (focusedFolder.isEmpty() || !QFileInfo(focusedFolder).isDir() || !askName)
        return QString();
    const QString name = askName().trimmed();
    if (name.isEmpty())
        return QString();
    // The name stays one folder below the focused one.
    if (SafeExportPathPart(name) != name || name.contains(QLatin1Char('/')))
        return QString();
    const QString path = QDir(focusedFolder).filePath(name);
    QDir().mkpath(path);
    return QFileInfo(path).isDir() ? path : QString();
}

bool TBulkExportWizardModel::DeleteFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    if (AppMessageDlg(QStringLiteral("Are you sure you want to delete the folder \"%1\"?").arg(QDir::toNativeSeparators(folder)),
                      mtConfirmation, mbYesNo) != mrYes)
        return false;
    if (!QDir(folder).entryList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty() &&
        AppMessageDlg(QStringLiteral("The folder \"%1\" is not empty.\r\nDelete it anyway?").arg(QDir::toNativeSeparators(folder)),
                      mtWarning, mbYesNo) != mrYes)
        return false;
    Run.RemoveExportedFile(folder);
    DeleteFolderWithContents(folder);
    return true;
}

int TBulkExportWizardModel::DeleteFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return 0;
    QString question;
    if (paths.size() > 1)
        question = QStringLiteral("Are you sure you want to delete these %1 items ?").arg(paths.size());
    else if (QFileInfo(paths.first()).isDir())
        question = QStringLiteral("Are you sure you want to delete the folder \"%1\"?").arg(QFileInfo(paths.first()).fileName());
    else
        question = QStringLiteral("Are you sure you want to delete \"%1\"?").arg(QFileInfo(paths.first()).fileName());
    if (AppMessageDlg(question, mtConfirmation, mbYesNo) != mrYes)
        return 0;
    int n = 0;
    for (const QString& p : paths) {
        Run.RemoveExportedFile(p);
        const QFileInfo fi(p);
        const bool ok = fi.isDir() && !fi.isSymLink() ? DeleteFolderWithContents(p) : QFile::remove(p);
        n += ok ? 1 : 0;
    }
    return n;
}

} // namespace tw
