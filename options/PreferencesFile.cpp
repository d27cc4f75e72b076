#include "options/PreferencesFile.h"

#include "app/ProgramSettings.h"
#include "app/ZipArchive.h"
#include "options/PreferencesStorage.h"
#include "options/RegistryScript.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <atomic>
#include <mutex>

namespace tw {

namespace {

const QString kKey = QStringLiteral("\\Software\\Tarnwell");

QString tempFileName(const QString& folder)
{
    QTemporaryFile t(QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(QStringLiteral("prefXXXXXX")));
    t.setAutoRemove(false);
    if (!t.open())
        return QString();
    return t.fileName();
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The one running import; the caller waits for it to clear.
class TLoadThread : public QThread {
public:
    QString FFileName, FSubKey, FFileIntID;
    bool FTxtRegFile = true;
    bool Result = false;
    QString Error;

protected:
    void run() override { Result = ImportRegistryFileQuiet(FFileName, FSubKey, FFileIntID, FTxtRegFile, &Error); }
};

std::atomic<TLoadThread*> g_loadThread{nullptr};

} // namespace

bool ImportRegistryFileThreaded(const QString& fileName, const QString& subKey, const QString& fileId, bool txtRegFile,
                                QString* error)
{
    auto* t = new TLoadThread;
    TLoadThread* expected = nullptr;
    if (!g_loadThread.compare_exchange_strong(expected, t)) {
        delete t;
        setError(error, QStringLiteral("Another preferences import is running."));
        return false;
    }
    t->FFileName = fileName;
    t->FSubKey = subKey;
    t->FFileIntID = fileId;
    t->FTxtRegFile = txtRegFile;
    t->start();
    while (!t->wait(30))
        QCoreApplication::processEvents();
    const bool result = t->Result;
    setError(error, t->Error);
    g_loadThread = nullptr;
    delete t;
    return result;
}

bool SavePreferencesToFile(const QString& fileName, TPreferencesRec& rec, QString* error, bool saveFirst)
{
    if (saveFirst)
        WritePreferencesRec(rec);
    const QString tmp = tempFileName(QString());
    if (tmp.isEmpty()) {
        setError(error, QStringLiteral("Cannot create a temporary file."));
        return false;
    }
    struct Cleanup {
        QString f;
        ~Cleanup() { QFile::remove(f); }
    } cleanup{tmp};
    if (!ExportRegistryToRegFile(tmp, kKey, kPreferencesFileID, GetPreferencesBackupExcludeKeys(false))) {
        setError(error, QStringLiteral("The registry could not be exported."));
        return false;
    }
    try {
        QFile::remove(fileName);
        TZipArchiveWriter zip;
        zip.AddFile(tmp, QStringLiteral("Registry"));
        if (QFileInfo::exists(ScrPreferencesFile))
            zip.AddFile(ScrPreferencesFile, QStringLiteral("ScrPreferences.ini"));
        zip.SaveToFile(fileName, false);
    } catch (const std::exception& e) {
        setError(error, QString::fromUtf8(e.what()));
        return false;
    }
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (r.OpenKey(kKey + QStringLiteral("\\Preferences"), true))
        r.WriteString(QStringLiteral("LastSaveFileRegistryPath"), fileName);
    rec.LastSaveFileRegistryPath = fileName;
    return true;
}

bool ImportPreferencesRegistryFile(const QString& fileName, TPreferencesRec& rec, const QString& scrPreferencesFile,
                                   QString* error)
{
    const bool isText = !IsRegistryHiveFile(fileName);
    const QString backup = tempFileName(QString());
    if (backup.isEmpty() || !ExportRegistryToRegFile(backup, kKey, kPreferencesFileID, GetPreferencesBackupExcludeKeys(false))) {
        QFile::remove(backup);
        setError(error, QStringLiteral("The registry could not be backed up."));
        return false;
    }
    // The backup leaves nothing out, so putting it back restores the key.
    const reg::TreeSnapshot before = reg::snapshotTree(reg::HKEY_CURRENT_USER);
    const bool ok = ImportRegistryFileThreaded(fileName, kKey, kPreferencesFileID, isText, error);
    if (ok) {
        const QString saved = ScrPreferencesFile;
        ScrPreferencesFile = scrPreferencesFile;
        try {
            LoadPreferencesRec(rec);
        } catch (...) {
            ScrPreferencesFile = saved;
            ImportRegistryFileThreaded(backup, kKey, kPreferencesFileID, true);
            QFile::remove(backup);
            throw;
        }
        ScrPreferencesFile = saved;
    }
    if (!ImportRegistryFileThreaded(backup, kKey, kPreferencesFileID, true))
        reg::restoreTree(before);
    QFile::remove(backup);
    rec.LastSaveFileRegistryPath = QFileInfo(fileName).absolutePath();
    return ok;
}

TLoadedPreferences LoadPreferencesFromFile(const QString& fileName, TPreferencesRec& rec)
{
    TLoadedPreferences result;
    TZipArchiveReader zip;
    bool isZip = true;
    try {
        zip.OpenFile(fileName);
    } catch (const std::exception&) {
        isZip = false;
    }
    if (!isZip) {
        result.Loaded = ImportPreferencesRegistryFile(fileName, rec, ScrPreferencesFile, &result.Error);
        return result;
    }
    QString registryEntry;
    try {
        for (quint32 i = 0; i < zip.ItemCount(); ++i) {
            const QString path = zip.ItemPath(i);
            if (path != QLatin1String("ScrPreferences.ini") && path != QLatin1String("Registry"))
                continue;
            const QString tmp = tempFileName(QString());
            QFile out(tmp);
            if (tmp.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                result.Error = QStringLiteral("Cannot create a temporary file.");
                continue;
            }
            out.write(zip.ExtractItem(i));
            out.close();
            if (path == QLatin1String("Registry"))
                registryEntry = tmp;
            else
                result.PendingScrPreferences = tmp;
        }
    } catch (const std::exception& e) {
        result.Error = QString::fromUtf8(e.what());
    }
    zip.Close();
    if (!registryEntry.isEmpty()) {
        TPreferencesRec loaded;
        TPreferencesRec::Init(loaded);
        const QString ini = result.PendingScrPreferences.isEmpty() ? ScrPreferencesFile : result.PendingScrPreferences;
        result.Loaded = ImportPreferencesRegistryFile(registryEntry, loaded, ini, &result.Error);
        if (result.Loaded)
            TPreferencesRec::Assign(rec, loaded);
        QFile::remove(registryEntry);
    }
    return result;
}

bool CommitLoadedPreferences(TLoadedPreferences& loaded)
{
    if (loaded.PendingScrPreferences.isEmpty())
        return true;
    QFile::remove(ScrPreferencesFile);
    const bool ok = QFile::rename(loaded.PendingScrPreferences, ScrPreferencesFile) ||
                    QFile::copy(loaded.PendingScrPreferences, ScrPreferencesFile);
    QFile::remove(loaded.PendingScrPreferences);
    loaded.PendingScrPreferences.clear();
    return ok;
}

void DiscardLoadedPreferences(TLoadedPreferences& loaded)
{
    if (!loaded.PendingScrPreferences.isEmpty())
        QFile::remove(loaded.PendingScrPreferences);
    loaded.PendingScrPreferences.clear();
}

} // namespace tw
