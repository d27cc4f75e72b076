#include "oracle/sqlplus/SQLPlusService.h"

#include "analysis/ScriptSplitter.h"
#include "app/DBTypes.h"
#include "app/Preferences.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/SavedConnections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <unistd.h>

namespace tw {

namespace {

bool isProgram(const QString& path)
{
    const QFileInfo fi(path);
    return !path.isEmpty() && fi.isFile() && fi.isExecutable();
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

QString connectAsSuffix(TConnectAs mode)
{
    switch (mode) {
    case TConnectAs::SysDBA: return QStringLiteral(" AS SYSDBA");
    case TConnectAs::SysOper: return QStringLiteral(" AS SYSOPER");
    default: return {};
    }
}

} // namespace

TSQLPlusService::TSQLPlusService() = default;

TSQLPlusService::~TSQLPlusService()
{
    FProcess.reset();
    cleanUp();
}

TDM* TSQLPlusService::dm() const { return DataModule ? DataModule : tw::DataModule(); }

TPreferencesRec& TSQLPlusService::prefs() const { return Preferences ? *Preferences : GlobalPreferencesRec(); }

qint64 TSQLPlusService::SQLPlusPID() const { return FProcess && FProcess->pid() ? FProcess->pid() : 0; }

void TSQLPlusService::RefreshPaths()
{
    FSearchPerformed = false;
    FSQLPlusFound = false;
    FSQLPlusPath.clear();
    SQLPlusFound();
}

QString TSQLPlusService::lookInHome(const QString& home) const
{
    if (home.isEmpty())
        return {};
    const QString exe = QFileInfo(prefs().SQLPlusExecutableFile).fileName();
    QStringList tries;
    if (!exe.isEmpty())
        tries << home + QStringLiteral("/bin/") + exe;
    tries << home + QStringLiteral("/bin/sqlplus");
    for (const QString& t : tries)
        if (isProgram(t))
            return t;
    return home + QStringLiteral("/sqlplus");
}

QString TSQLPlusService::firstClientLibraryFolder() const
{
    const QString path = LibraryPath ? LibraryPath() : qEnvironmentVariable("LD_LIBRARY_PATH");
    for (const QString& entry : path.trimmed().split(QLatin1Char(':'))) {
        // Empty and relative entries would depend on the current folder.
        if (entry.isEmpty() || !QDir::isAbsolutePath(entry))
            continue;
        if (QFileInfo(entry + QStringLiteral("/libclntsh.so")).exists())
            return entry;
    }
    return {};
}

bool TSQLPlusService::SQLPlusFound()
{
    if (FSearchPerformed)
        return FSQLPlusFound;
    try {
        QString path;
        TPreferencesRec& p = prefs();
        TDM* d = dm();
        if (p.SQLPlusUseActive) {
            if (d && d->osMain().Connected())
                path = lookInHome(d->client().currentHomeFolder());
            else
                path = lookInHome(GetOracleHomePath(GetLastConnectedHomeName()));
        }
        if (!isProgram(path)) {
            path = p.SQLPlusExecutableFile;
            if (!isProgram(path))
                path = lookInHome(firstClientLibraryFolder());
        }
        FSQLPlusPath = path;
        FSQLPlusFound = isProgram(path);
    } catch (const std::exception&) {
        FSQLPlusFound = false;
    }
    FSearchPerformed = true;
    return FSQLPlusFound;
}

bool TSQLPlusService::SQLPlusStarted() { return FProcess && FProcess->isRunning(); }

QString TSQLPlusService::GetLastConnectedHomeName() { return LastConnectedHomeName(); }

QString TSQLPlusService::GetOracleHomePath(const QString& AForcedHomeName)
{
    TDM* d = dm();
    OracleClient& client = d ? d->client() : OracleClient::instance();
    QString result;
    for (const OracleHome& h : client.homes()) {
        if (h.name.compare(AForcedHomeName, Qt::CaseInsensitive) == 0 && !AForcedHomeName.isEmpty())
            return h.folder;
        if (!h.folder.isEmpty())
            result = h.folder;
    }
    return result;
}

QStringList TSQLPlusService::StartScriptLines() const
{
    const TPreferencesRec& p = prefs();
    QStringList lines{QString()};
    if (p.UseSQLPlusEnviromentFile && QFileInfo::exists(p.SQLPlusEnviromentFile))
        lines << QLatin1Char('@') + quoted(p.SQLPlusEnviromentFile);
    if (p.UseSQLPlusStartFile && QFileInfo::exists(p.SQLPlusStartFile)) {
        for (const QString& field : p.SQLPlusVarString.split(QLatin1Char('\r'))) {
            if (field.isEmpty())
                break;
            const int eq = field.indexOf(QLatin1Char('='));
            lines << QStringLiteral("DEFINE ") + (eq < 0 ? QString() : field.left(eq)) + QStringLiteral(" = '") +
                         field.mid(eq + 1) + QLatin1Char('\'');
        }
        lines << QLatin1Char('@') + quoted(p.SQLPlusStartFile);
    }
    return lines;
}

void TSQLPlusService::cleanUp()
{
    if (!FStartScript.isEmpty())
        QFile::remove(FStartScript);
    if (!FStartFolder.isEmpty())
        QDir().rmdir(FStartFolder);
    FStartScript.clear();
    FStartFolder.clear();
}

bool TSQLPlusService::launch()
{
    TDM* d = dm();
    if (d && !d->osMain().Connected())
        d->ShowConnectionDialog();
    RefreshPaths();
    if (!FSQLPlusFound) {
        const TPreferencesRec& p = prefs();
        if (p.SQLPlusUseActive && p.SQLPlusExecutableFile.isEmpty())
            AppMessageBox(PickLangText(QStringLiteral(
                              "SQL*Plus not found in the connected Oracle Home.\rSpecify the SQL*Plus location in "
                              "\"Preferences\">\"SQL*Plus\"./SQL*Plus не найден в подключенном хоуме Oracle.\rВыберите "
                              "SQL*Plus в \"Настройки\">\"SQL*Plus\"./")),
                          mtError, mbOKOnly);
        else
            AppMessageBox(PickLangText(QStringLiteral(
                              "SQL*Plus not found.\rSpecify the SQL*Plus location in \"Preferences\">\"SQL*Plus\"./"
                              "SQL*Plus не найден.\rВыберите SQL*Plus в \"Настройки\">\"SQL*Plus\"./")),
                          mtError, mbOKOnly);
        return false;
    }

    // The start script: a private folder, a file only we can read.
    cleanUp();
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tw-sqlplus-XXXXXX"));
    if (!::mkdtemp(folder.data())) {
        AppMessageBox(FSQLPlusPath + QStringLiteral(" not found"), mtError, mbOKOnly);
        return false;
    }
    FStartFolder = QFile::decodeName(folder);
    QByteArray file = folder + "/SF_XXXXXX.sql";
    const int fd = ::mkstemps(file.data(), 4);
    if (fd < 0) {
        cleanUp();
        AppMessageBox(FSQLPlusPath + QStringLiteral(" not found"), mtError, mbOKOnly);
        return false;
    }
    FStartScript = QFile::decodeName(file);
    const QByteArray text = StartScriptLines().join(QLatin1Char('\n')).toUtf8() + '\n';
    bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    written = ::close(fd) == 0 && written;
    if (!written) {
        cleanUp();
        AppMessageBox(FSQLPlusPath + QStringLiteral(" not found"), mtError, mbOKOnly);
        return false;
    }

    FProcess = std::make_unique<pty::PtyProcess>();
    FProcess->onOutput = [this](const QByteArray& b) {
        if (onOutput)
            onOutput(b);
    };
    FProcess->onInput = [this](const QByteArray& b) {
        if (onInput)
            onInput(b);
    };
    FProcess->onFinished = [this](int code) {
        cleanUp();
        if (onFinished)
            onFinished(code);
    };
    if (!FProcess->start(FSQLPlusPath, {QStringLiteral("/NOLOG"), QLatin1Char('@') + FStartScript},
                         QFileInfo(FSQLPlusPath).absolutePath())) {
        FProcess.reset();
        cleanUp();
        AppMessageBox(FSQLPlusPath + QStringLiteral(" not found"), mtError, mbOKOnly);
        return false;
    }
    if (d && d->osMain().Connected()) {
        OracleSession& s = d->osMain();
        QString target = s.LogonUsername();
        if (!s.LogonDatabase().isEmpty())
            target += QLatin1Char('@') + s.LogonDatabase();
        const qsizetype mark = FProcess->output().size();
        const QByteArray line = (QStringLiteral("CONNECT ") + target + connectAsSuffix(s.ConnectAs()) + QLatin1Char('\n')).toUtf8();
        FProcess->write(line);
        if (onInput)
            onInput(line);
        // The password only when SQL*Plus asks for it: never typed as a command.
        if (!s.LogonPassword().isEmpty()) {
            if (FProcess->waitForOutput(QByteArrayLiteral("assword:"), PromptTimeoutSeconds * 1000, mark))
                FProcess->writeSecret(s.LogonPassword().toUtf8() + '\n');
        }
    }
    return true;
}

void TSQLPlusService::Start(const QString& ASendText)
{
    // The console first, so that it sees SQL*Plus's first words.
    if (onShow)
        onShow();
    if (!SQLPlusStarted()) {
        if (!launch())
            return;
        if (!SQLPlusStarted())
            return;
    }
    QString text = ASendText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return;
    FProcess->write(bytes);
    if (onInput)
        onInput(bytes);
}

void TSQLPlusService::ExecCommandFile(const QString& aName)
{
    TDM* d = dm();
    if (d && d->DBType().ConfirmDDL()) {
        const OracleSession& s = d->osMain();
        bool checked = false;
        const int r = AppMessageDlgCheck(
            PickLangTextFmt(QStringLiteral("You are about to execute the script on the %s DB: \"%s\".\nContinue?/Вы "
                                           "собираетесь выполнить скрипт на %s БД: \"%s\".\nПродолжить?/"),
                            {d->DBType().Name(), s.LogonUsername() + QLatin1Char('@') + s.DisplayDatabaseName()}),
            mtConfirmation, mbYesNo, 0, checked);
        if (checked) {
            d->DBType().SetConfirmDDL(false);
            SaveDBTypeToIni(d->DBType());
        }
        if (r != mrYes)
            return;
    }
    Start(QStringLiteral("@'") + aName + QStringLiteral("'\r\n"));
}

void TSQLPlusService::EmitShowErrorsCommand() { Start(QStringLiteral("show errors\r\n")); }

void TSQLPlusService::DoExitCommand()
{
    if (!FProcess)
        return;
    if (FProcess->isRunning()) {
        FProcess->write(QByteArrayLiteral("exit\n"));
        if (!FProcess->waitForFinished(2000))
            FProcess->terminate(1000);
    }
    FProcess.reset();
    cleanUp();
}

TSQLPlusService& SQLPlusService()
{
    static TSQLPlusService s;
    return s;
}

void AddSQLPlusDefines(QStringList& lines, const QList<QPair<QString, QString>>& variables)
{
    QStringList defines;
    for (const auto& v : variables)
        defines << QStringLiteral("DEFINE ") + v.first + QStringLiteral(" = '") +
                       QString(v.second).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    lines = defines + lines;
}

void EnsureSQLPlusTerminator(QStringList& lines)
{
    int last = int(lines.size()) - 1;
    while (last >= 0 && lines[last].trimmed().isEmpty())
        --last;
    if (last < 0 || lines[last].trimmed() == QLatin1String("/"))
        return;
    TOracleScript script;
    script.RemoveSQLSemicolon = false;
    script.setLines(lines);
    if (script.CommandCount() == 0)
        return;
    const TOracleCommand& c = script.Command(script.CommandCount() - 1);
    if (c.CommandType == ctPLSQL || (c.CommandType == ctSQL && !c.Text.trimmed().endsWith(QLatin1Char(';'))))
        lines << QStringLiteral("/");
}

} // namespace tw
