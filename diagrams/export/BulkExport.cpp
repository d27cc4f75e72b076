#include "diagrams/export/BulkExport.h"

#include "analysis/Preprocessor.h"
#include "app/AppFolders.h"
#include "app/ProgramSettings.h"
#include "app/ZipArchive.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "diagrams/lists/DiagramRows.h"
#include "platform/files/Folders.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"
#include "platform/registry/Registry.h"
#include "project/model/MySQLTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace tw {

const QString kExportWizardKey = QStringLiteral("\\Software\\Tarnwell\\Export Wizard");

namespace {

QString Fmt(QString text, const QString& arg)
{
    const int at = int(text.indexOf(QLatin1String("%s")));
    if (at >= 0)
        text.replace(at, 2, arg);
    return text;
}

QString Fmt(QString text, int n, const QString& arg)
{
    const int at = int(text.indexOf(QLatin1String("%d")));
    if (at >= 0)
        text.replace(at, 2, QString::number(n));
    return Fmt(text, arg);
}

QString NoTrailingDelimiter(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

const TEncoding* EncodingOfIndex(int index)
{
    switch (index) {
    case 0: return &TEncoding::ANSI();
    case 2: return &TEncoding::Unicode();
    case 3: return &TEncoding::BigEndianUnicode();
    default: return &TEncoding::UTF8();
    }
}

// A run-wide guard: the progress window closes, the changed-names count is
// told, whatever way the run ends.
struct RunCleanup {
    IBulkExportProgress* progress;
    std::function<void()> atEnd;
    ~RunCleanup()
    {
        if (progress)
            progress->Close();
        ResumeAutosave();
        if (atEnd)
            atEnd();
    }
};

} // namespace

void InitBulkExportWizardOptions(TBulkExportWizardOptions& o)
{
    o = TBulkExportWizardOptions{};
    o.CodeId = -1;
}

QStringList DiagramExportFormatTexts(bool withXml)
{
    QStringList r = {QStringLiteral("GIF (Graphics Interchange Format)"),
                     QStringLiteral("JPEG (Joint Photographic Experts Group)"),
                     QStringLiteral("PNG (Portable Network Graphics)"),
                     QStringLiteral("SVG (Scalable Vector Graphics)"),
                     QStringLiteral("VDX (Visio XML Diagram)")};
    if (withXml)
        r << QStringLiteral("XML (eXtensible Markup Language)");
    return r;
}

QString DiagramExportFormatExt(int index)
{
    static const char* ext[] = {".gif", ".jpeg", ".png", ".svg", ".vdx", ".xml"};
    return index >= 0 && index < 6 ? QString::fromLatin1(ext[index]) : QStringLiteral(".png");
}

QStringList ScriptExportEncodingTexts()
{
    return {QStringLiteral("ANSI"), QStringLiteral("UTF-8"), QStringLiteral("UTF-16 (Little endian)"),
            QStringLiteral("UTF-16 (Big endian)")};
}

// ---- the run ---------------------------------------------------------------------

TBulkExportRun::TBulkExportRun(TBulkExportItemTree& tree, TMySQLTree* project) : m_tree(tree), m_project(project) {}

TBulkExportRun::~TBulkExportRun()
{
    for (const QString& f : std::as_const(m_tempFiles))
        QFile::remove(f);
}

void TBulkExportRun::AddExportedFile(const QString& path)
{
    auto it = std::lower_bound(m_exported.begin(), m_exported.end(), path);
    if (it == m_exported.end() || *it != path)
        m_exported.insert(it, path);
}

void TBulkExportRun::RemoveExportedFile(const QString& path)
{
    auto it = std::lower_bound(m_exported.begin(), m_exported.end(), path);
    if (it != m_exported.end() && *it == path)
        m_exported.erase(it);
}

QString TBulkExportRun::BuildTargetFileName(const QString& sourceName) const
{
    const QFileInfo fi(sourceName);
    const QString name = fi.fileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ownExt = dot > 0 ? name.mid(dot) : QString();
    const QString prefix = Settings.AddPrefix ? Settings.Prefix.trimmed() : QString();
    const QString suffix = Settings.AddSuffix ? Settings.Suffix.trimmed() : QString();
    QString ext;
    if (Mode() == BulkExportMode::Pseudocode)
        ext = QStringLiteral(".txt");
    else if (Settings.KeepExtension)
        ext = ownExt;
    else
        ext = QLatin1Char('.') + Settings.Extension;
    return prefix + base + suffix + ext;
}

bool TBulkExportRun::ConfirmOverwrite(const QString& fullPath)
{
    if (m_overwriteAll)
        return true;
    if (m_skipAll)
        return false;
    if (!QFileInfo::exists(fullPath))
        return true;
    const int r = AppMessageDlg(
        Fmt(PickLangText(QStringLiteral("File \"%s\" already exists. Overwrite?/Файл \"%s\" уже существует. Заменить?/")),
            QDir::toNativeSeparators(fullPath)),
        mtWarning, mbYesNoCancelAll);
    switch (r) {
    case mrYes:
        return true;
    case mrYesToAll:
        m_overwriteAll = true;
        m_skipAll = false;
        return true;
    case mrNoToAll:
        m_skipAll = true;
        m_overwriteAll = false;
        return false;
    case mrCancel:
        m_overwriteAll = m_skipAll = false;
        m_cancelled = true;
        return false;
    default:
        return false;
    }
}

QString TBulkExportRun::UniqueNameSuffix(const QString& objectName)
{
    const QString key = objectName.toLower();
    auto it = m_names.find(key);
    if (it == m_names.end()) {
        m_names.insert(key, 0);
        return QString();
    }
    ++it.value();
    return QLatin1Char('_') + QString::number(it.value());
}

bool TBulkExportRun::ExportActionExecute()
{
    if (Settings.TargetFolder.trimmed().isEmpty()) {
        AppMessageDlg(QStringLiteral("Target folder must be specified"), mtError, mbOKOnly);
        return false;
    }
    const bool scripts = !IsDiagramExportMode(Mode());
    if (scripts && !Settings.AsFiles) {
        QString name = Settings.ArchiveFileName.trimmed();
        if (name.isEmpty()) {
            AppMessageDlg(QStringLiteral("The archive file name must be specified"), mtError, mbOKOnly);
            return false;
        }
        if (QFileInfo(name).suffix().isEmpty()) {
            name += QStringLiteral(".zip");
            Settings.ArchiveFileName = name;
        }
        const int counted = FileNameCharsRemovedCount();
        const bool changed = StripInvalidFileNameChars(name) != name;
        FileNameCharsRemovedCount() = counted;
        if (changed) {
            AppMessageDlg(QStringLiteral("The archive file name must not contain the following characters: "
                                         "/ \\ ? % * : | = \" < >"),
                          mtError, mbOKOnly);
            return false;
        }
        const QString full = NoTrailingDelimiter(Settings.TargetFolder) + QLatin1Char('/') + name;
        if (QFileInfo::exists(full)) {
            const int r = AppMessageDlg(
                Fmt(PickLangText(QStringLiteral("File \"%s\" already exists. Overwrite?/Файл \"%s\" уже существует. "
                                                "Заменить?/")),
                    QDir::toNativeSeparators(full)),
                mtWarning, mbYesNo);
            if (r != mrYes)
                return false;
            QFile::remove(full);
        }
    }
    if (!Settings.Extension.isEmpty() && !Settings.Extensions.contains(Settings.Extension))
        Settings.Extensions.prepend(Settings.Extension);
    RunExport();
    return true;
}

// The caption of an object row without the " - (n)" ending that tells
// duplicates apart in the list: in file names the run's unique suffix does that.
static QString NameCaption(const TBulkExportNode* node)
{
    static const QRegularExpression dup(QStringLiteral(" - \\(\\d+\\)$"));
    QString t = node->Text;
    if (node->Row && node->Row->IsObjectRow())
        t.remove(dup);
    return t;
}

QString TBulkExportRun::ExportName(TBulkExportNode* node) const
{
    if (!IsDiagramExportMode(Mode()))
        return BuildTargetFileName(node->Text);
    TBulkExportNode* p = node->Parent();
    if (Mode() == BulkExportMode::Flowcharts && node->Row && node->Row->Column(9) == QLatin1String("1") && p) {
        QString r = NameCaption(p) + QLatin1Char('.') + NameCaption(node);
        if (p->RowKind() == drkPackageMember && p->Parent())
            r.prepend(NameCaption(p->Parent()) + QLatin1Char('.'));
        return r;
    }
    if (node->RowKind() == drkPackageMember && p)
        return NameCaption(p) + QLatin1Char('.') + NameCaption(node);
    return NameCaption(node);
}

int TBulkExportRun::RunExport()
{
    m_target = NoTrailingDelimiter(QDir::cleanPath(Settings.TargetFolder));
    m_overwriteAll = m_skipAll = m_cancelled = false;
    m_zip.reset();
    m_exportedCount = 0;
    const bool scripts = !IsDiagramExportMode(Mode());
    const bool keep = scripts ? Settings.ScriptKeepStructure : Settings.DiagramTreeStructure;
    const bool projectRoot = scripts ? Settings.ScriptCreateFolder : Settings.DiagramProjectFolder;
    const QString projectName = m_project ? m_project->ProjectDisplayName() : QString();
    const int total = m_tree.CountItemsToExport();
    if (Progress)
        Progress->Open(PickLangText(QStringLiteral("Exporting.../Экспорт.../")),
                       QStringLiteral("%1      Items: %2").arg(projectName).arg(total), total);
    m_names.clear();
    SuspendAutosave();
    FileNameCharsRemovedCount() = 0;
    {
        RunCleanup cleanup{Progress, [this] {
                               m_names.clear();
                               const int changed = FileNameCharsRemovedCount();
                               if (changed > 0)
                                   AppMessageDlg(QStringLiteral("%1 script(s) had unsupported characters in their "
                                                                "script names. These characters have been removed.")
                                                     .arg(changed),
                                                 mtInformation, mbOKOnly);
                           }};
        if (projectRoot)
            AddExportedFile(m_target + QLatin1Char('/') + SafeExportPathPart(projectName));
        const QList<TBulkExportNode*> nodes = m_tree.AllNodes();
        for (TBulkExportNode* node : nodes) {
            if (Progress && Progress->BreakPressed()) {
                const int r = AppMessageDlg(PickLangText(QStringLiteral("Are you sure you want to break this export?/"
                                                                        "Прервать экспорт?/")),
                                            mtConfirmation, mbYesNo);
                Progress->ClearBreak();
                if (r == mrYes)
                    break;
            }
            if (m_cancelled)
                break;
            if (!node->Checked() || (node->Hidden && m_tree.FilteredVisibility))
                continue;
            if (scripts && (!node->Item || node->Item->IsProjectType()))
                continue;
            const QString rel = keep && node->Parent() ? m_tree.ItemPathKey(node->Parent(), true, projectRoot, projectName)
                                                       : QString();
            bool written = false;
            if (m_tree.IsContainerNode(node) && Settings.AsFiles && Settings.ScriptKeepStructure) {
                AddExportedFile(m_target + QLatin1Char('/') + rel + m_tree.FolderPart(node));
            } else if (m_tree.IsExportableNode(node)) {
                if (keep)
                    for (TBulkExportNode* a = node->Parent(); a; a = a->Parent()) {
                        const QString key = m_tree.ItemPathKey(a, true, projectRoot, projectName);
                        if (!key.isEmpty())
                            AddExportedFile(NoTrailingDelimiter(m_target + QLatin1Char('/') + key));
                    }
                const QString exportName = ExportName(node);
                const QString fileName = SafeExportPathPart(exportName);
                const QString display = node->FullPath(QStringLiteral("/"));
                if (Mode() == BulkExportMode::Project) {
                    written = ExportScriptFile(ExportScriptSourceFile(node->Item), m_target, rel, display, fileName);
                } else if (Mode() == BulkExportMode::Pseudocode) {
                    const QString source = ExportPseudocodeFile(node->Item);
                    if (QFileInfo::exists(source))
                        written = ExportScriptFile(source, m_target, rel, display, fileName);
                } else {
                    written = ExportDiagram(node, m_target, rel, exportName, fileName);
                }
            }
            if (Progress)
                Progress->Step();
            if (written)
                ++m_exportedCount;
        }
        if (m_zip) {
            const QString archive = m_target + QLatin1Char('/') + Settings.ArchiveFileName.trimmed();
            try {
                SaveArchive(*m_zip, archive, false);
            } catch (...) {
                m_zip.reset();
                for (const QString& f : std::as_const(m_tempFiles))
                    QFile::remove(f);
                m_tempFiles.clear();
                throw;
            }
            m_zip.reset();
        }
        // The archive is saved: its preprocessed sources may go.
        for (const QString& f : std::as_const(m_tempFiles))
            QFile::remove(f);
        m_tempFiles.clear();
    }
    if (RefreshFolders)
        RefreshFolders(m_target);
    const QString where = scripts && !Settings.AsFiles
                              ? m_target + QLatin1Char('/') + Settings.ArchiveFileName.trimmed()
                              : m_target;
    AppMessageDlg(Fmt(PickLangText(scripts ? QStringLiteral("Export has finished. %d script(s) exported to \"%s\"./"
                                                            "Экспорт завершен. Экспортировано скриптов: %d в \"%s\"./")
                                           : QStringLiteral("Export has finished. %d diagram(s) exported to \"%s\"./"
                                                            "Экспорт завершен. Экспортировано диаграмм: %d в \"%s\"./")),
                      m_exportedCount, QDir::toNativeSeparators(where)),
                  mtInformation, mbOKOnly);
    return m_exportedCount;
}

bool TBulkExportRun::ExportScriptFile(const QString& sourceIn, const QString& target, const QString& rel,
                                      const QString& displayName, const QString& fileName)
{
    QString source = sourceIn;
    QString temp;
    if (Mode() == BulkExportMode::Project && Settings.Preprocess) {
        temp = PreprocessScriptForExport(displayName, source);
        if (!temp.isEmpty())
            source = temp;
    }
    bool result = false;
    if (Settings.AsFiles) {
        const QString folder = target + QLatin1Char('/') + rel;
        QDir().mkpath(folder);
        const QString destination = QDir::cleanPath(folder + QLatin1Char('/') + fileName);
        if (ConfirmOverwrite(destination))
            result = SaveScriptText(source, destination);
        if (result)
            AddExportedFile(destination);
        if (!temp.isEmpty())
            QFile::remove(temp);
    } else {
        if (!QFileInfo::exists(source)) {
            if (!temp.isEmpty())
                QFile::remove(temp);
            return false;
        }
        if (!m_zip)
            m_zip = CreateZipArchiveWriter();
        m_zip->AddFile(source, rel + fileName);
        AddExportedFile(target + QLatin1Char('/') + Settings.ArchiveFileName.trimmed());
        if (!temp.isEmpty())
            m_tempFiles << temp;
        result = true;
    }
    return result;
}

bool TBulkExportRun::SaveScriptText(const QString& source, const QString& destination) const
{
    try {
        TEncodedStringList lines;
        LoadStringsRetrying(lines, source);
        lines.setWriteBOM(Settings.WriteBOM);
        lines.setLineBreak(Settings.UnixLineBreaks ? QStringLiteral("\n") : QStringLiteral("\r\n"));
        SaveStringsCheckedEnc(lines, destination, EncodingOfIndex(Settings.Encoding));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString TBulkExportRun::PreprocessScriptForExport(const QString& displayName, const QString& source)
{
    TPreprocessor& pp = ProcessPreprocessor();
    rtl::StringList text;
    try {
        LoadStringsRetrying(text, source);
    } catch (const std::exception&) {
        return QString();
    }
    TSourceLines lines(true);
    for (int i = 0; i < text.count(); ++i)
        lines.AddLine(text[i], i);
    pp.VarTableClear();
    pp.ListVariables(lines);
    if (pp.SubstVarsExists(text) && !pp.UDVListEmpty()) {
        const QString title = QStringLiteral("Variable List for \"%1\"").arg(displayName);
        if (!AskVariables || !AskVariables(title, pp.VarTable())) {
            AppMessageDlg(QStringLiteral("The variable substitution will be skipped for \"%1\"").arg(displayName),
                          mtWarning, mbOKOnly);
            return QString();
        }
    }
    pp.Preprocess(lines);
    if (pp.ErrorFlag()) {
        AppMessageDlg(QStringLiteral("Preprocessor error encountered when exporting \"%1\". Check conditional "
                                     "directives or\rturn preprocessor Off")
                          .arg(displayName),
                      mtError, mbOKOnly);
        return QString();
    }
    rtl::StringList out;
    for (int i = 0; i < pp._buffer().count(); ++i)
        out.add(pp._buffer()[i]);
    QString folder = PrivateTempFolder();
    if (folder.isEmpty())
        return QString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString name = RandomTempFileName(folder, QStringLiteral("txt"));
    if (name.isEmpty())
        return QString();
    const QString file = folder + name;
    try {
        SaveStringsChecked(out, file);
    } catch (const std::exception&) {
        QFile::remove(file);
        return QString();
    }
    return file;
}

// ---- stored settings -----------------------------------------------------------------

bool LoadBulkExportSettings(TBulkExportStoredSettings& s)
{
    reg::Registry r;
    if (!r.OpenKeyReadOnly(kExportWizardKey))
        return false;
    auto b = [&](const char* name, bool def) {
        const QString n = QString::fromLatin1(name);
        return r.ValueExists(n) ? r.ReadBool(n) : def;
    };
    auto str = [&](const char* name, const QString& cur) {
        const QString n = QString::fromLatin1(name);
        return r.ValueExists(n) ? r.ReadString(n) : cur;
    };
    // Older versions wrote the check boxes as the string "1".
    auto check = [&](const char* name, bool cur) {
        const QString n = QString::fromLatin1(name);
        if (!r.ValueExists(n))
            return cur;
        if (r.GetDataType(n) == reg::DataType::String)
            return r.ReadString(n) == QLatin1String("1");
        return r.ReadBool(n);
    };
    s.FileExtKeepOriginal = b("File Ext Keep Original", false);
    s.ShowAllFiles = b("Show All Files", false);
    s.ShowHiddenFolders = b("Show Hidden Folders", false);
    s.MakeFiles = b("Make Files", false);
    s.LastFolder = str("Last Folder", s.LastFolder);
    s.KeepFolderStructure = b("Keep Folder Structure", false);
    s.PreprocessorOn = b("Preprocessor On", false);
    s.DiagramHtmlWrapper = b("Diagram HTML Wrapper", false);
    s.CreateDiagramTreeStructure = b("Create Diagram Tree Structure", false);
    s.DiagramsCreateProjectFolder = b("Diagrams Create Project Folder", false);
    if (r.ValueExists(QStringLiteral("Script Encoding")))
        s.ScriptEncoding = std::clamp(r.ReadInteger(QStringLiteral("Script Encoding")), 0, 3);
    s.ScriptEncodingBOM = b("Script Encoding BOM", true);
    s.ScriptEncodingUnix = b("Script Encoding Unix", false);
    s.ScriptsCreateProjectFolder = b("Scripts Create Project Folder", false);
    s.Prefix = str("ed_Prefix.Text", s.Prefix);
    s.Suffix = str("ed_Suffix.Text", s.Suffix);
    s.AddPrefix = check("cb_AddPrefix.Checked", s.AddPrefix);
    s.AddSuffix = check("cb_AddSuffix.Checked", s.AddSuffix);
    if (r.ValueExists(QStringLiteral("Last Extensions"))) {
        rtl::StringList l;
        l.setCommaText(r.ReadString(QStringLiteral("Last Extensions")));
        s.LastExtensions = l.toQStringList();
    }
    s.LastExtension = str("Last Extension", QStringLiteral("sql"));
    r.CloseKey();
    return true;
}

void SaveBulkExportSettings(const TBulkExportStoredSettings& s)
{
    reg::Registry r;
    if (!r.OpenKey(kExportWizardKey, true))
        return;
    r.WriteBool(QStringLiteral("File Ext Keep Original"), s.FileExtKeepOriginal);
    r.WriteBool(QStringLiteral("Show All Files"), s.ShowAllFiles);
    r.WriteBool(QStringLiteral("Show Hidden Folders"), s.ShowHiddenFolders);
    r.WriteBool(QStringLiteral("Make Files"), s.MakeFiles);
    if (!s.LastFolder.isEmpty())
        r.WriteString(QStringLiteral("Last Folder"), s.LastFolder);
    r.WriteBool(QStringLiteral("Keep Folder Structure"), s.KeepFolderStructure);
    r.WriteBool(QStringLiteral("Preprocessor On"), s.PreprocessorOn);
    r.WriteBool(QStringLiteral("Diagram HTML Wrapper"), s.DiagramHtmlWrapper);
    r.WriteBool(QStringLiteral("Create Diagram Tree Structure"), s.CreateDiagramTreeStructure);
    r.WriteBool(QStringLiteral("Diagrams Create Project Folder"), s.DiagramsCreateProjectFolder);
    r.WriteInteger(QStringLiteral("Script Encoding"), s.ScriptEncoding);
    r.WriteBool(QStringLiteral("Script Encoding BOM"), s.ScriptEncodingBOM);
    r.WriteBool(QStringLiteral("Script Encoding Unix"), s.ScriptEncodingUnix);
    r.WriteBool(QStringLiteral("Scripts Create Project Folder"), s.ScriptsCreateProjectFolder);
    r.WriteString(QStringLiteral("ed_Prefix.Text"), s.Prefix);
    r.WriteString(QStringLiteral("ed_Suffix.Text"), s.Suffix);
    r.WriteBool(QStringLiteral("cb_AddPrefix.Checked"), s.AddPrefix);
    r.WriteBool(QStringLiteral("cb_AddSuffix.Checked"), s.AddSuffix);
    rtl::StringList l;
    for (const QString& e : s.LastExtensions)
        l.add(e);
    r.WriteString(QStringLiteral("Last Extensions"), l.commaText());
    r.WriteString(QStringLiteral("Last Extension"), s.LastExtension);
    r.CloseKey();
}

} // namespace tw
