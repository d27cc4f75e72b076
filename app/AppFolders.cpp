#include "app/AppFolders.h"

#include "app/AppFileRoutines.h"
#include "app/DataFile.h"
#include "app/GlobalsBase.h"
#include "app/ProductInfo.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/Workspaces.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFiles.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

std::uint16_t FolderWriteDeniedMask = 0;
QString FolderWriteDeniedText;
bool AllFoldersWritable = true;
QString UpdatesFolder;

namespace {

bool (*g_demoJustAdded)() = nullptr;

QString userData()
{
    ComPtr<IProductInfo> info = Project::GetProductInfo();
    return info ? info->GetUserDataFolder() : TProductInfo().GetUserDataFolder();
}

bool isDir(const QString& path) { return QFileInfo(path).isDir(); }

// Creates the last level only, as the folder table asks.
void makeLevel(const QString& folder)
{
    if (!isDir(folder))
        QDir().mkdir(folder);
}

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString withoutSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

bool readRootString(const QString& name, QString& out)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (!r.OpenKeyReadOnly(kProductRootKey))
        return false;
    const reg::DataType t = r.GetDataType(name);
    if (t != reg::DataType::String && t != reg::DataType::ExpandString)
        return false;
    out = r.ReadString(name);
    return true;
}

QString jobFolder(const QString& name) { return CommandLineScriptsFolder + name + QLatin1Char('/'); }

QString jobFile(const QString& name) { return jobFolder(name) + name + QStringLiteral(".scr"); }

// The job file's text, re-read and stored Base64-encoded as a whole.
void encodeJobFile(const QString& fileName)
{
    rtl::StringList lines;
    LoadStringsRetrying(lines, fileName);
    rtl::StringList encoded;
    encoded.setText(Base64EncodeText(lines.text()));
    SaveStringsChecked(encoded, fileName);
}

void copyProgramFile(const QString& name, bool onlyWhenShipped)
{
    const QString target = userData() + name;
    if (QFileInfo::exists(target))
        return;
    const QString source = FindProgramDataFile(name);
    if (onlyWhenShipped && !QFileInfo(source).isFile())
        return;
    if (CopyFileNoThrow(source, target))
        ClearReadOnlyAttr(target);
}

} // namespace

void SetDemoProjectJustAddedHook(bool (*fn)()) { g_demoJustAdded = fn; }

QString CheckFolderWritable(const QString& folder)
{
    const QString failed = folder + QLatin1Char('\r');
    if (!isDir(folder))
        return failed;
    QByteArray tmpl = QFile::encodeName(withSlash(folder) + QStringLiteral(".tw-write-check-XXXXXX"));
    const int fd = ::mkstemp(tmpl.data()); // O_CREAT|O_EXCL under a name nobody else has
    if (fd < 0)
        return failed;
    ::close(fd);
    ::unlink(tmpl.constData());
    return QString();
}

void NoteUnwritableFolder(const QString& folder, int index)
{
    const QString r = CheckFolderWritable(folder);
    if (r.isEmpty())
        return;
    if (index >= 0 && index <= 15)
        FolderWriteDeniedMask |= std::uint16_t(1u << index);
    FolderWriteDeniedText += r;
}

void ClearReadOnlyAttr(const QString& fileName)
{
    const QByteArray p = QFile::encodeName(fileName);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    if ((st.st_mode & S_IWUSR) == 0)
        ::chmod(p.constData(), (st.st_mode & 07777) | S_IWUSR);
}

void InitJobFolders()
{
    CommandLineScriptsFolder = userData() + QStringLiteral("Command Line Scripts/");
    makeLevel(CommandLineScriptsFolder);
    TemporaryProjectsReportsFolder = userData() + QStringLiteral("Temporary Projects Reports/");
    makeLevel(TemporaryProjectsReportsFolder);
}

bool IsEncodedJobFile(const QString& fileName)
{
    TQkIniFile ini(fileName);
    ini.SetNotNeedUpdate(true); // only looked at
    return !ini.SectionExists(QStringLiteral("Options"));
}

QString UnExpandEnvironmentPath(const QString& path)
{
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
        const QString value = withoutSlash(qEnvironmentVariable(var));
        if (value.size() < 2 || !value.startsWith(QLatin1Char('/')))
            continue;
        if (path == value || path.startsWith(value + QLatin1Char('/')))
            return QLatin1Char('$') + QString::fromLatin1(var) + path.mid(value.size());
    }
    return path;
}

bool MigrateJobFolder(const QString& name)
{
    const QString folder = jobFolder(name);
    const QString file = jobFile(name);
    const QString backup = folder + QStringLiteral("Backup/");
    if (QDir().mkpath(backup))
        CopyFileNoThrow(file, backup + name + QStringLiteral(".scr"));
    if (!QFile::rename(folder + kOldJobOptionsFileName, folder + kJobOptionsFileName))
        return false;
    try {
        {
            TQkIniFile ini(file);
            if (ini.ValueExists(QStringLiteral("Options"), QStringLiteral("AnalyzeOptionsFile"))) {
                QString path = ini.ReadString(QStringLiteral("Options"), QStringLiteral("AnalyzeOptionsFile"), QString());
                path = path.trimmed();
                if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
                    path = path.mid(1, path.size() - 2);
                path = withoutSlash(ExpandEnvironmentVars(path));
                path.replace(kOldJobOptionsFileName, kJobOptionsFileName);
                ini.WriteString(QStringLiteral("Options"), QStringLiteral("AnalyzeOptionsFile"),
                                UnExpandEnvironmentPath(path));
            }
            ini.Close();
        }
        encodeJobFile(file);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool ListJobFolders(rtl::StringList* list)
{
    if (!list)
        return false;
    list->clear();
    const QDir dir(CommandLineScriptsFolder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted)) {
        const QString folder = jobFolder(name);
        if (!QFileInfo::exists(folder + kScrPreferencesFileName))
            continue;
        bool valid = false;
        if (QFileInfo::exists(folder + kJobOptionsFileName))
            valid = QFileInfo(jobFile(name)).isFile() && IsEncodedJobFile(jobFile(name));
        else if (QFileInfo::exists(folder + kOldJobOptionsFileName))
            valid = QFileInfo(jobFile(name)).isFile() && MigrateJobFolder(name);
        if (valid)
            list->add(name);
    }
    return true;
}

void InitScrPreferencesFile()
{
    const QString data = userData();
    const QString folder = withSlash(QFileInfo(ScrPreferencesFile).absolutePath());
    if (ScrPreferencesFile.isEmpty() || folder.compare(data, Qt::CaseInsensitive) != 0)
        ScrPreferencesFile = data + kScrPreferencesFileName;
    if (QFileInfo::exists(ScrPreferencesFile))
        return;
    TQkIniFile ini(ScrPreferencesFile);
    ini.SetRootKey(reg::HKEY_CURRENT_USER);
    CopyRegistryValuesToScrPreferences(ini);
    ini.Close();
}

void MigrateOptionsFileName()
{
    const QFileInfo fi(CodeAnalyzerOptionsFile);
    if (withSlash(fi.absolutePath()).toUpper() != withSlash(CodeAnalyzerOptionsFolder).toUpper())
        return;
    const QString name = fi.fileName().toUpper();
    if (name != QLatin1String("TARNWELL.XML") && name != kOldJobOptionsFileName.toUpper())
        return;
    const QString target = withSlash(CodeAnalyzerOptionsFolder) + QStringLiteral("CAO_default.xml");
    if (QFileInfo::exists(target))
        return;
    if (QFile::rename(CodeAnalyzerOptionsFile, target)) {
        CodeAnalyzerOptionsFile = target;
        WriteAppRegistryValues();
    }
}

void InitAppFolders()
{
    const QString data = userData();
    // The product's folder itself; when it cannot be made the write check says so.
    QDir().mkpath(data);
    FolderWriteDeniedMask = 0;
    FolderWriteDeniedText.clear();
    AllFoldersWritable = true;

    // Nothing can be written into a user data folder that refuses new files;
    // the steps that would write there are skipped and the check reports it.
    const bool dataWritable = CheckFolderWritable(data).isEmpty();

    // 1. A missing root key or one without "Left": no layout of an older version.
    {
        reg::Registry probe(reg::HKEY_CURRENT_USER);
        SetFreshLayout(!probe.OpenKeyReadOnly(kProductRootKey) || !probe.ValueExists(QStringLiteral("Left")));
    }
    reg::Registry root(reg::HKEY_CURRENT_USER);
    root.OpenKey(kProductRootKey, true);

    // 2.-4. Workspaces.
    WorkspacesFolder = data + QStringLiteral("Workspaces/");
    if (dataWritable) {
        CheckWorkspaces(root);
        CopyWorkspaceToTemp();
        EnsureCurrentWorkspace(root);
    }

    // 5. Job folders.
    InitJobFolders();
    rtl::StringList jobs;
    if (dataWritable)
        ListJobFolders(&jobs);
    if (jobs.isEmpty())
        QDir().mkpath(CommandLineScriptsFolder);

    // 6.-7. Script preferences.
    QString s;
    ScrPreferencesFile = readRootString(QStringLiteral("ScrPreferencesFile"), s) ? s : data + kScrPreferencesFileName;
    if (dataWritable) {
        try {
            InitScrPreferencesFile();
        } catch (const std::exception&) {
            // A file that cannot be written is reported by the write check.
        }
    } else if (QFileInfo(ScrPreferencesFile).absolutePath() + QLatin1Char('/') != data) {
        ScrPreferencesFile = data + kScrPreferencesFileName;
    }

    // 8. Project location.
    ProjectLocationFolder = readRootString(QStringLiteral("Project Location Folder"), s) && !s.trimmed().isEmpty()
                                ? PrepareFolderPath(s.trimmed())
                                : data + QStringLiteral("Data/");
    if (!isDir(ProjectLocationFolder) && !QDir().mkpath(ProjectLocationFolder)) {
        AppMessageBox(PickLangTextFmt(QStringLiteral("Project location folder \"%s\" cannot be created and will be "
                                                     "reset to the default./Папка расположения проектов \"%s\" не "
                                                     "может быть создана и будет сброшена по умолчанию./"),
                                      QVariantList{ProjectLocationFolder}),
                      mtError, mbOKOnly);
        ProjectLocationFolder = data + QStringLiteral("Data/");
        makeLevel(ProjectLocationFolder);
    }

    // 9. The template database and the code templates.
    if (dataWritable) {
        copyProgramFile(QStringLiteral("trnw.db"), false);
        copyProgramFile(QStringLiteral("Tarnwell.tpl"), true);
    }

    // 10.
    DemoProjectJustAdded = g_demoJustAdded && g_demoJustAdded();

    // 11.
    TmpFolder = data + QStringLiteral("Tmp/");
    TemplatesFolder = data + QStringLiteral("Templates/");
    HTMLFolder = data + QStringLiteral("HTML/");
    ImportFolder = data + QStringLiteral("Import/");
    ExportFolder = data + QStringLiteral("Export/");
    UpdatesFolder = data + QStringLiteral("Updates/");
    SettingsFolder = data + QStringLiteral("Settings");
    CodeAnalyzerOptionsFolder = SettingsFolder + QStringLiteral("/Code Analyzer Options");
    NamingRulesTemplatesSetsFolder = SettingsFolder + QStringLiteral("/Naming Rules Templates Sets");
    for (const QString& f : {TmpFolder, TemplatesFolder, HTMLFolder, ImportFolder, ExportFolder, UpdatesFolder,
                             SettingsFolder, CodeAnalyzerOptionsFolder, NamingRulesTemplatesSetsFolder})
        makeLevel(f);

    // 12.-13. The write check.
    const QString checked[] = {data,         ProjectLocationFolder, TmpFolder,        ImportFolder,
                               ExportFolder, UpdatesFolder,         HTMLFolder,       WorkspacesFolder,
                               CommandLineScriptsFolder, TemporaryProjectsReportsFolder};
    for (int i = 0; i < int(std::size(checked)); ++i)
        NoteUnwritableFolder(withSlash(checked[i]), i);
    if ((FolderWriteDeniedMask & 0x3) == 0x2) {
        // Only the project location refuses: projects go to the user data folder.
        ProjectLocationFolder = data;
        FolderWriteDeniedMask &= std::uint16_t(~0x2u);
        FolderWriteDeniedText.remove(withSlash(checked[1]) + QLatin1Char('\r'));
    }
    AllFoldersWritable = FolderWriteDeniedMask == 0;
    if (!AllFoldersWritable)
        FolderWriteDeniedText = QStringLiteral("Directory write access denied:\r") + FolderWriteDeniedText
                                + QStringLiteral("\r") + QStringLiteral("Please check user access rights!");

    // 14.
    ReadAppRegistryValues();
}

} // namespace tw
