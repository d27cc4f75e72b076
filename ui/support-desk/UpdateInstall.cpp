#include "ui/support-desk/UpdateInstall.h"

#include "app/AppFolders.h"
#include "app/DebugLog.h"
#include "app/ProductInfo.h"
#include "app/ZipArchive.h"
#include "common/AppMessages.h"
#include "common/IniValue.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"
#include "ui/support-desk/SupportProtocol.h"
#include "ui/support-desk/UpdateList.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>

namespace tw {

namespace {

QString g_lastError;

const QString kDone = QStringLiteral("done./завершено./");
const QString kFailed = QStringLiteral("failed./сбой./");
const QString kFailedCap = QStringLiteral("Failed/Ошибка/");
const QString kNotFound = QStringLiteral("File %s not found/Файл %s не найден/");
const QString kCorrupted = QStringLiteral("Archive file \"%s\" is corrupted./Файл архива \"%s\" поврежден./");
const QString kCannotCreate = QStringLiteral("Cannot create folder \"%s\"./Невозможно создать папку %s./");
const QString kDeleting = QStringLiteral("  Deleting file \"%s\".../  Удаление файла \"%s\".../");

void info(const QString& text) { UpdatesLog(llInfo, text); }
void error(const QString& text) { UpdatesLog(llError, text); }
void blank() { UpdatesLog(llInfo, QString()); }
QString L(const QString& literal) { return PickLangText(literal); }
QString LF(const QString& literal, const QVariantList& args) { return PickLangTextFmt(literal, args); }

void failBox(const QString& message)
{
    error(message);
    AppMessageBox(message, mtError, mbOKOnly);
}

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The checks of one package before anything of it is written: the recorded
// size and digest, item paths and replacement targets inside the staging folder.
bool checkPackage(const QString& archive, const QString& recorded, const QString& staging, QString& why)
{
    const int colon = recorded.indexOf(QLatin1Char(':'));
    const qint64 size = colon > 0 ? recorded.left(colon).toLongLong() : -1;
    const QString digest = colon > 0 ? recorded.mid(colon + 1).trimmed().toLower() : QString();
    if (digest.isEmpty()) {
        why = LF(QStringLiteral("Archive file \"%s\" has no recorded digest./Для файла архива \"%s\" нет контрольной "
                                "суммы./"),
                 {archive});
        return false;
    }
    if (QFileInfo(archive).size() != size || FileSha256Hex(archive) != digest) {
        why = LF(QStringLiteral("Archive file \"%s\" differs from the downloaded package./Файл архива \"%s\" отличается "
                                "от загруженного пакета./"),
                 {archive});
        return false;
    }
    QFile probe(archive);
    if (!probe.open(QIODevice::ReadOnly) || probe.read(2) != "PK")
        return true; // the staging loop reports a file that is no package
    try {
        TZipArchiveReader zip;
        zip.OpenFile(archive);
        QStringList replacements;
        ReadPackageReplacementList(zip, replacements);
        for (quint32 i = 0; i < zip.ItemCount(); ++i) {
            const QString path = zip.ItemPath(i);
            const QString slashed = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (zip.ItemIsLink(i) || !IsSafeArchivePath(path) || !IsSafeArchivePath(slashed) ||
                slashed.startsWith(QLatin1Char('/'))) {
                why = LF(QStringLiteral("Archive file \"%s\" holds the item \"%s\" outside its folder./Файл архива \"%s\" "
                                        "содержит элемент \"%s\" вне своей папки./"),
                         {archive, path});
                return false;
            }
            QStringList targets;
            bool refused = false;
            MapPackageItemTargets(staging, path, replacements, targets, &refused);
            if (refused) {
                why = LF(QStringLiteral("Archive file \"%s\" maps the item \"%s\" outside its folder./Файл архива \"%s\" "
                                        "переносит элемент \"%s\" вне своей папки./"),
                         {archive, path});
                return false;
            }
        }
    } catch (const std::exception&) {
        return true; // reported by the staging loop
    }
    return true;
}

} // namespace

TUpdateEnvironment& UpdateEnvironment()
{
    static TUpdateEnvironment env = [] {
        TUpdateEnvironment e;
        e.ExePath = ExeFilePath();
        e.ProgramFolder = withSlash(QFileInfo(e.ExePath).absolutePath());
        e.UserDataFolder = withSlash(OSDSharedInfo().FUserDataFolder);
        e.VersionText = OSDFullVersion(ExeVersion());
        return e;
    }();
    return env;
}

QString UpdateLastError() { return g_lastError; }

bool DeleteUpdateFile(const QString& fileName, int messageBoxType)
{
    g_lastError.clear();
    if (QFile::remove(fileName))
        return true;
    g_lastError = LF(QStringLiteral("Cannot delete file \"%s\"./Не удается удалить файл \"%s\"./"), {fileName});
    AppMessageBox(g_lastError, TMsgDlgType(messageBoxType), mbOKOnly);
    return false;
}

bool RenameUpdateFile(const QString& oldName, const QString& newName, int messageBoxType)
{
    g_lastError.clear();
    if (QFile::rename(oldName, newName))
        return true;
    g_lastError = LF(QStringLiteral("Cannot rename file \"%s\" to \"%s\"./Не удается переименовать файл \"%s\" в \"%s\"./"),
                     {oldName, newName});
    AppMessageBox(g_lastError, TMsgDlgType(messageBoxType), mbOKOnly);
    return false;
}

bool IsZipPackageFile(const QString& fileName)
{
    g_lastError.clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        g_lastError = LF(QStringLiteral("Cannot open file: %s/Невозможно открыть файл: %s/"), {fileName});
        AppMessageBox(f.errorString(), mtError, mbOKOnly);
        throw rtl::Exception(f.errorString());
    }
    bool result = false;
    if (f.size() > 2)
        result = f.read(2) == "PK";
    if (!result && g_lastError.isEmpty())
        g_lastError = L(QStringLiteral("Incorrect file header./Некорректный заголовок файла./"));
    return result;
}

void ReadPackageReplacementList(TZipArchiveReader& archive, QStringList& list)
{
    const QString name = QStringLiteral("OQkUpdaterFileListForDelete.txt");
    bool found = false;
    for (quint32 i = 0; i < archive.ItemCount(); ++i)
        if (archive.ItemPath(i).compare(name, Qt::CaseInsensitive) == 0)
            found = true;
    if (!found)
        return;
    const QString text = ExtractArchiveItemToString(archive, name);
    list = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (text.isEmpty()) {
        list.clear();
        return;
    }
    for (int i = 0; i < list.size(); ++i)
        if (list[i].trimmed().compare(QLatin1String("{replaces}"), Qt::CaseInsensitive) == 0) {
            list = list.mid(i + 1).join(QStringLiteral("\r\n")).trimmed().split(QStringLiteral("\r\n"));
            if (list.size() == 1 && list.first().isEmpty())
                list.clear();
            return;
        }
}

bool PathStaysInside(const QString& folder, const QString& path)
{
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (clean != base && !clean.startsWith(base + QLatin1Char('/')))
        return false;
    // No link on the way: every existing part below the folder is a real folder or file.
    QString walk = base;
    for (const QString& part : clean.mid(base.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walk += QLatin1Char('/') + part;
        if (QFileInfo(walk).isSymLink())
            return false;
    }
    return true;
}

bool MapPackageItemTargets(const QString& stagingFolder, const QString& itemPath, const QStringList& replacements,
                           QStringList& targets, bool* refused)
{
    targets.clear();
    if (refused)
        *refused = false;
    bool result = false;
    const QString whole = (stagingFolder + itemPath).toUpper();
    for (const QString& line : replacements) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? QString() : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (name.isEmpty() || !whole.contains(name.toUpper()))
            continue;
        QString target;
        if (!value.isEmpty() && !value.startsWith(QLatin1Char('\\')) && !value.startsWith(QLatin1Char('/')))
            target = QLatin1Char('/') + QString(itemPath).replace(name, value);
        else
            target = stagingFolder + QString(itemPath).replace(name, value);
        target = target.trimmed();
        if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
            target = target.mid(1, target.size() - 2);
        target = ExpandEnvironmentVars(target);
        // Lists written for the other system separate folders with "\".
        target = QDir::cleanPath(target.replace(QLatin1Char('\\'), QLatin1Char('/')));
        // A target outside the staging folder is never written.
        if (!PathStaysInside(stagingFolder, target)) {
            if (refused)
                *refused = true;
            continue;
        }
        targets << target;
        result = true;
    }
    return result;
}

void WriteDestinationPathDescription(const QString& stagingFolder, const QString& destinationFolder)
{
    QFile f(QDir(stagingFolder).filePath(QStringLiteral("destination_path_description.cfg")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(f.errorString());
    f.write("[Path]\nName=" + destinationFolder.toUtf8() + "\n");
}

QString ReadDestinationPathDescription(const QString& stagingFolder)
{
    return readIniValue(QDir(stagingFolder).filePath(QStringLiteral("destination_path_description.cfg")),
                        QStringLiteral("Path"), QStringLiteral("Name"));
}

void SetUpdateCheckNextStart()
{
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    if (r.OpenKey(QStringLiteral("\\Software\\") + UpdateEnvironment().ShortName + QStringLiteral("\\Updates and News"),
                  true))
        r.WriteBool(QStringLiteral("UpdateCheckNextStart"), true);
}

QString DownloadedUpdatesListFile()
{
    return UpdateEnvironment().UserDataFolder + QStringLiteral("Updates/DownloadedUpdatesList.upd");
}

QString DownloadedUpdateLine(const QString& archive, const QString& destination, qint64 size, const QString& sha256)
{
    return archive + QLatin1Char('\t') + destination + QLatin1Char('\t') + QString::number(size) + QLatin1Char(':') +
           sha256.toLower() + QLatin1Char('\t');
}

QString FileSha256Hex(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return QString::fromLatin1(h.result().toHex());
}

QString BackupArchiveName()
{
    const TUpdateEnvironment& e = UpdateEnvironment();
    return e.ShortName + QLatin1Char(' ') + QString(e.VersionText).replace(QLatin1Char('.'), QLatin1Char('_')) +
           QStringLiteral(" backup ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmm")) +
           QStringLiteral(".zip");
}

bool InstallUpdatePackages(QString& tempPath, QString& configFile, int& pathCount)
{
    const TUpdateEnvironment& env = UpdateEnvironment();
    tempPath.clear();
    configFile.clear();
    pathCount = 0;
    const QString backupFolder = env.UserDataFolder + QStringLiteral("Updates/Backup");
    if (!QFileInfo(backupFolder).isDir()) {
        info(LF(QStringLiteral("Creating folder \"%s\".../Создание папки \"%s\".../"), {backupFolder}));
        if (!QDir().mkpath(backupFolder)) {
            error(L(kFailed));
            failBox(LF(kCannotCreate, {backupFolder}));
            return false;
        }
        info(L(kDone));
    }
    const QString backupArchive = backupFolder + QLatin1Char('/') + BackupArchiveName();
    if (QFileInfo::exists(backupArchive)) {
        info(LF(QStringLiteral("Removing old backup file \"%s\".../Удаление старого файла отката \"%s\".../"),
                {backupArchive}));
        if (!DeleteUpdateFile(backupArchive, mtWarning)) {
            error(L(kFailedCap));
            return false;
        }
        info(L(kDone));
    }
    QStringList lines;
    {
        QFile f(DownloadedUpdatesListFile());
        if (!f.open(QIODevice::ReadOnly)) {
            error(L(kFailed));
            error(f.errorString());
            throw rtl::Exception(f.errorString());
        }
        lines = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n")));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    const QString tempBase = env.TempFolder.isEmpty() ? QDir::tempPath() : env.TempFolder;
    QByteArray tmpl = QFile::encodeName(QDir(tempBase).filePath(QStringLiteral("TWU_XXXXXX")));
    if (!::mkdtemp(tmpl.data())) {
        failBox(LF(kCannotCreate, {tempBase}));
        return false;
    }
    tempPath = withSlash(QFile::decodeName(tmpl));
    info(L(kDone));
    bool success = !lines.isEmpty();

    // Every package is checked before anything of any package is written.
    for (int i = lines.size() - 1; i >= 0 && success; --i) {
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        if (lines[i].trimmed().isEmpty() || !QFileInfo::exists(f.value(0)))
            continue;
        QString why;
        if (!checkPackage(f.value(0), f.value(2), tempPath + QString::number(i) + QLatin1Char('/'), why)) {
            failBox(why);
            success = false;
        }
    }
    const bool checked = success;

    TZipArchiveWriter backup;
    bool backupWritten = false;
    for (int i = lines.size() - 1; checked && i >= 0; --i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        ++pathCount;
        const QString archive = f.value(0);
        const QString staging = tempPath + QString::number(i) + QLatin1Char('/');
        const QString destination = withSlash(f.value(1));
        QDir().mkpath(staging);
        WriteDestinationPathDescription(staging, destination);
        if (!QFileInfo::exists(archive)) {
            success = false;
            failBox(LF(kNotFound, {archive}));
            continue;
        }
        blank();
        info(LF(QStringLiteral("Checking archive file \"%s\".../Проверка файла архива \"%s\".../"), {archive}));
        if (!IsZipPackageFile(archive)) {
            success = false;
            error(L(kFailed));
            failBox(LF(kCorrupted, {archive}) + QLatin1Char(' ') + g_lastError);
            break;
        }
        TZipArchiveReader zip;
        QList<TSevenZipFileInfo> items;
        try {
            zip.OpenFile(archive);
            ListArchiveItems(zip, items, true);
        } catch (const std::exception& e) {
            success = false;
            error(L(kFailed));
            error(QString::fromUtf8(e.what()));
            break;
        }
        if (items.isEmpty()) {
            success = false;
            error(L(kFailed));
            failBox(LF(kCorrupted, {archive}));
            break;
        }
        info(L(kDone));
        blank();
        info(LF(QStringLiteral("Processing archive file \"%s\".../Обработка файла архива \"%s\".../"), {archive}));
        QStringList replacements;
        ReadPackageReplacementList(zip, replacements);
        bool stop = false;
        for (const TSevenZipFileInfo& item : items) {
            blank();
            const QString path = QString(item.Path).replace(QLatin1Char('\\'), QLatin1Char('/'));
            const QString lower = path.toLower();
            if (lower == QLatin1String("postupdateoperations.cfg"))
                configFile = staging + path;
            if (lower == QLatin1String("preupdateoperations.exe") || lower == QLatin1String("postupdateoperations.exe"))
                continue;
            // What the package replaces in its destination goes into the backup first.
            const QString replaced = destination + path;
            // Only files of the program folder: the restore puts them back there.
            if (QFileInfo(replaced).isFile() && lower != QLatin1String("postupdateoperations.cfg") &&
                replaced.startsWith(env.ProgramFolder)) {
                const QString name = replaced.mid(env.ProgramFolder.size());
                info(LF(QStringLiteral("  Backing up file \"%s\" to \"%s\".../  Резервное копирование файла \"%s\" в "
                                       "\"%s\".../"),
                        {replaced, backupArchive + QLatin1Char('/') + name}));
                backup.AddFile(replaced, name);
                backupWritten = true;
                info(L(kDone));
            }
            QStringList targets;
            if (!MapPackageItemTargets(staging, path, replacements, targets))
                targets = {staging + path};
            info(LF(QStringLiteral("  Extracting \"%s\" from archive \"%s\".../  Извлечение \"%s\" из архива "
                                   "\"%s\".../"),
                    {path, archive}));
            try {
                for (const QString& t : targets)
                    ExtractArchiveItem(zip, item.Index, t);
            } catch (const std::exception&) {
                failBox(LF(QStringLiteral("Archive file \"%s\" is corrupted: cannot extract file \"%s\". Try download "
                                          "updates again./Архив \"%s\" поврежден: не удается извлечь файл \"%s\". "
                                          "Попробуйте повторить загрузку обновлений./"),
                           {archive, item.Path}));
                info(L(kFailedCap));
                success = false;
                stop = true;
                break;
            }
            info(L(kDone));
            QCoreApplication::processEvents();
        }
        if (stop)
            break;
        QCoreApplication::processEvents();
    }
    if (backupWritten) {
        try {
            backup.SaveToFile(backupArchive, false);
        } catch (const std::exception& e) {
            error(QString::fromUtf8(e.what()));
        }
    }
    // Final phase.
    if (success) {
        // The version changes once the updater has swapped the files in.
        SetUpdateCheckNextStart();
        blank();
        info(L(QStringLiteral("Removing unnecessary files.../Удаление файлов.../")));
        blank();
        for (int i = lines.size() - 1; i >= 0; --i) {
            if (lines[i].trimmed().isEmpty())
                continue;
            const QString archive = lines[i].split(QLatin1Char('\t')).value(0);
            info(LF(kDeleting, {archive}));
            if (DeleteUpdateFile(archive, mtWarning))
                info(L(kDone));
            else
                error(L(kFailed));
        }
        info(LF(kDeleting, {DownloadedUpdatesListFile()}));
        if (DeleteUpdateFile(DownloadedUpdatesListFile(), mtWarning))
            info(L(kDone));
        else
            error(L(kFailed));
    } else if (QFileInfo::exists(backupArchive)) {
        blank();
        info(L(QStringLiteral("Restoring files from backup.../Восстановление файлов из копии.../")));
        blank();
        TZipArchiveReader zip;
        QList<TSevenZipFileInfo> items;
        zip.OpenFile(backupArchive);
        ListArchiveItems(zip, items, true);
        for (const TSevenZipFileInfo& item : items) {
            if (!IsSafeArchivePath(item.Path))
                continue;
            const QString target = env.ProgramFolder + item.Path;
            info(LF(QStringLiteral("  Copying file \"%s\" to \"%s\".../  Копирование файла \"%s\" в \"%s\".../"),
                    {backupArchive + QLatin1Char('/') + item.Path, target}));
            QFile::remove(target);
            ExtractArchiveItem(zip, item.Index, target);
            info(L(kDone));
        }
    } else {
        info(L(QStringLiteral("No files should be restored from the backup/Нет файлов для восстановления из резервной "
                              "копии/")));
    }
    if (!checked)
        QDir(tempPath).removeRecursively();
    blank();
    return success;
}

bool RunPostUpgradeOperations(const QString& tempPath, const QString& configFile, int pathCount)
{
    info(QStringLiteral("Performing post-upgrade operations... "));
    if (configFile.isEmpty() || !QFileInfo::exists(configFile)) {
        info(QStringLiteral("File not exists \"") + configFile + QLatin1Char('"'));
        return false;
    }
    bool result = false;
    bool found = false;
    const QString updaterName = readIniValue(configFile, QStringLiteral("general"), QStringLiteral("updater"), &found);
    if (found && !updaterName.isEmpty()) {
        const QString updater = QDir(QFileInfo(configFile).absolutePath()).filePath(updaterName);
        // Only a program of the staged tree is started.
        if (!PathStaysInside(tempPath, updater) || !QFileInfo(updater).isFile()) {
            error(QStringLiteral("File not exists \"") + updater + QLatin1Char('"'));
        } else {
            QStringList args = {QStringLiteral("/UPDATE")};
            if (readIniValue(configFile, QStringLiteral("general"), QStringLiteral("showinfo"))
                    .compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                args << QStringLiteral("INFORMATION");
            QString root = tempPath;
            if (root.endsWith(QLatin1Char('/')) && root.size() > 1)
                root.chop(1);
            args << QStringLiteral("/TEMPPATH=") + root << QStringLiteral("/PATHCOUNT=") + QString::number(pathCount);
            QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
            const TUpdateEnvironment& env = UpdateEnvironment();
            const bool started = env.StartProgram ? env.StartProgram(updater, args) : QProcess::startDetached(updater, args);
            if (started) {
                info(QStringLiteral("OK"));
                result = true;
            } else {
                error(QStringLiteral("Cannot start \"") + updater + QLatin1Char('"'));
            }
        }
    } else {
        error(QStringLiteral("Section [general] or key \"updater\" not found in \"") + configFile + QLatin1Char('"'));
    }
    info(QStringLiteral("Finished"));
    return result;
}

bool InstallDownloadedUpdates()
{
    info(LF(QStringLiteral("Update Started: %s/Обновление запущено: %s/"),
            {QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))}));
    blank();
    const QString list = DownloadedUpdatesListFile();
    if (!QFileInfo::exists(list)) {
        const QString message = LF(kNotFound, {list});
        error(message);
        info(L(QStringLiteral("... failed /... завершено с ошибками/")));
        AppMessageBox(message, mtError, mbOKOnly);
        return false;
    }
    QString tempPath, configFile;
    int pathCount = 0;
    bool ok = false;
    try {
        ok = InstallUpdatePackages(tempPath, configFile, pathCount);
    } catch (const std::exception& e) {
        error(QString::fromUtf8(e.what()));
        ok = false;
    }
    if (ok) {
        info(L(QStringLiteral("... successful /... успешно/")) +
             LF(QStringLiteral("and ready to re-start %s./, готово к перезапуску %s./"), {UpdateEnvironment().ShortName}));
        RunPostUpgradeOperations(tempPath, configFile, pathCount);
        return true;
    }
    error(LF(QStringLiteral("Update failed. An attempt to update will be repeated on the next start of %s. /Обновление "
                            "завершено с ошибками и будет повторено при следующем старте %s. /"),
             {UpdateEnvironment().ShortName}));
    return false;
}

} // namespace tw
