#include "ui/support-desk/SupportProtocol.h"

#include "app/DebugLog.h"
#include "app/GlobalsBase.h"
#include "app/HtmlText.h"
#include "app/Preferences.h"
#include "app/QkIniFile.h"
#include "app/SettingsInterfaces.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/DateTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace tw {

namespace {

std::mutex g_infoLock;
TOSDSharedInfo g_info;

std::mutex g_sinkLock;
OQkStatusSink g_sink;

thread_local THttpCancelToken* t_cancel = nullptr;
thread_local const OQkStatusSink* t_statusOverride = nullptr;

const QString kSenderIni = QStringLiteral("OSD registration data.ini");
const QString kIncorrectUser = QStringLiteral("ERR-06: Incorrect USER ID specified;");

void logError(const QString& text) {
    if (ComPtr<IDebugLog> log = base::Project::GetDebugLog())
        log->Log(llError, text);
}

QString senderIniPath(const TOSDSharedInfo& info) {
    return QDir(info.FUserDataFolder).filePath(kSenderIni);
}

void addIdentity(TOSDRequest& r, const TOSDSharedInfo& info) {
    r.add(QStringLiteral("productid"), info.FProductID);
    r.add(QStringLiteral("prod_uid"), info.FUniqueID);
    r.add(QStringLiteral("ver_kind"), QString::number(info.FVersionKindID));
}

QString beta(const TOSDSharedInfo& info) {
    return IsBetaVersion(info.FVersion) ? QStringLiteral("yes") : QStringLiteral("no");
}

// The integer after the keyword, or nothing.
bool keywordInteger(const QString& reply, const QString& keyword, int& value) {
    if (!reply.startsWith(keyword))
        return false;
    bool ok = false;
    value = reply.mid(keyword.size()).toInt(&ok);
    return ok;
}

} // namespace

TOSDSharedInfo OSDSharedInfo() {
    std::lock_guard<std::mutex> g(g_infoLock);
    return g_info;
}

void SetOSDSharedInfo(const TOSDSharedInfo& info) {
    std::lock_guard<std::mutex> g(g_infoLock);
    g_info = info;
}

void SetWebMessageSender(const TWebMessageSender& sender) {
    std::lock_guard<std::mutex> g(g_infoLock);
    g_info.FWebMessageSender = sender;
}

QString SupportDeskRegistryKey(const QString& shortName) {
    return QStringLiteral("\\Software\\") + shortName + QStringLiteral("\\Updates and News");
}

QString GetPlatformText() { return QStringLiteral("x64"); }

bool IsBetaVersion(const TVersionValue& v) { return v.FKind == TApplicationVersionKind::Beta; }

QString OSDLongVersion(const TVersionValue& v) { return VersionLongText(v); }

QString OSDFullVersion(const TVersionValue& v) {
    return QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build);
}

TOSDRequest MessageCountRequest(const TOSDSharedInfo& info) {
    TOSDRequest r{QStringLiteral("supportdesk_message_list.php")};
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("user_id"), info.FWebMessageSender.User_Id);
    r.add(QStringLiteral("last_viewed_id"), QStringLiteral("detect"));
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    r.add(QStringLiteral("version"), OSDLongVersion(info.FVersion));
    r.add(QStringLiteral("full_version"), OSDFullVersion(info.FVersion));
    r.add(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
    r.add(QStringLiteral("platform"), GetPlatformText());
    return r;
}

TOSDRequest MessageListRequest(const TOSDSharedInfo& info) {
    TOSDRequest r{QStringLiteral("supportdesk_message_list.php")};
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("user_id"), info.FWebMessageSender.User_Id);
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    r.add(QStringLiteral("version"), QStringLiteral("%1%2").arg(info.FVersion.Major).arg(info.FVersion.Minor));
    r.add(QStringLiteral("full_version"), OSDFullVersion(info.FVersion));
    r.add(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
    r.add(QStringLiteral("platform"), GetPlatformText());
    return r;
}

TOSDRequest NewsCountRequest(const TOSDSharedInfo& info, int lastNewsId) {
    TOSDRequest r{QStringLiteral("news_list.php")};
    r.add(QStringLiteral("last_viewed_id"), QStringLiteral("detect_count"));
    r.add(QStringLiteral("detect_from_id"), QString::number(lastNewsId));
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    return r;
}

TOSDRequest NewsListRequest(const TOSDSharedInfo& info, int lastNewsId) {
    TOSDRequest r{QStringLiteral("news_list.php")};
    r.add(QStringLiteral("last_viewed_id"), QString::number(lastNewsId));
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    return r;
}

static TOSDRequest registrationRequest(const TOSDSharedInfo& info, bool withUser) {
    TOSDRequest r{QStringLiteral("supportdesk_register_user.php")};
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    if (withUser)
        r.add(QStringLiteral("user_id"), info.FWebMessageSender.User_Id);
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    r.add(QStringLiteral("version"), OSDLongVersion(info.FVersion));
    r.add(QStringLiteral("full_version"), OSDFullVersion(info.FVersion));
    r.add(QStringLiteral("platform"), GetPlatformText());
    return r;
}

TOSDRequest RegisterUserRequest(const TOSDSharedInfo& info) { return registrationRequest(info, false); }
TOSDRequest VerifyUserRequest(const TOSDSharedInfo& info) { return registrationRequest(info, true); }

TOSDRequest MarkMessagesReadRequest(const TOSDSharedInfo& info, const QStringList& messageIds) {
    TOSDRequest r{QStringLiteral("supportdesk_markmsgread.php")};
    r.StripTags = true;
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("user_id"), info.FWebMessageSender.User_Id);
    r.add(QStringLiteral("msg_list"), messageIds.join(u','));
    addIdentity(r, info);
    return r;
}

TOSDRequest PostFileErrorRequest(const TOSDSharedInfo& info, const QString& messageId, const QString& fileName,
                                 const QString& errorMessage) {
    TOSDRequest r{QStringLiteral("supportdesk_postfile_error.php")};
    r.StripTags = true;
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("user_id"), info.FWebMessageSender.User_Id);
    r.add(QStringLiteral("message_id"), messageId);
    r.add(QStringLiteral("file_name"), QFileInfo(fileName).fileName());
    addIdentity(r, info);
    r.add(QStringLiteral("error_message"), errorMessage);
    r.add(QStringLiteral("beta"), beta(info));
    return r;
}

TOSDRequest ReleaseNotesRequest(const TOSDSharedInfo& info, QString fromVersion, const QString& version) {
    TOSDRequest r{QStringLiteral("supportdesk_release_notes.php")};
    // The range is never reversed.
    if (QString::compare(fromVersion, version) > 0)
        fromVersion = version;
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("from_version"), fromVersion);
    r.add(QStringLiteral("version"), version);
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    r.add(QStringLiteral("platform"), GetPlatformText());
    return r;
}

TOSDRequest LicenseAgreementRequest(const QString& versionId) {
    TOSDRequest r{QStringLiteral("supportdesk_license_agreement.php")};
    r.add(QStringLiteral("version_id"), versionId);
    return r;
}

TOSDRequest UpdatesListRequest(const TOSDSharedInfo& info) {
    TOSDRequest r{QStringLiteral("updates_list.php")};
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("version"), OSDLongVersion(info.FVersion));
    r.add(QStringLiteral("full_version"), OSDFullVersion(info.FVersion));
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    r.add(QStringLiteral("platform"), GetPlatformText());
    return r;
}

TOSDRequest PostMessageRequest(const TOSDSharedInfo& info, const TOSDOutgoingMessage& m) {
    TOSDRequest r{QStringLiteral("supportdesk_postmessage.php")};
    r.StripTags = true;
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("user_id"), info.FWebMessageSender.User_Id);
    r.add(QStringLiteral("firstname"), m.FirstName);
    r.add(QStringLiteral("lastname"), m.LastName);
    r.add(QStringLiteral("email"), m.Email);
    r.add(QStringLiteral("priority"), m.Priority);
    r.add(QStringLiteral("customtype"), m.CustomType);
    r.add(QStringLiteral("subject"), m.Subject);
    r.add(QStringLiteral("localtime"), QString::number(m.LocalTime));
    r.add(QStringLiteral("company"), m.Company);
    r.add(QStringLiteral("country"), m.Country);
    r.add(QStringLiteral("attached_files"), QString::number(m.AttachedFiles));
    addIdentity(r, info);
    r.add(QStringLiteral("beta"), beta(info));
    r.add(QStringLiteral("version"), OSDLongVersion(info.FVersion));
    r.add(QStringLiteral("full_version"), OSDFullVersion(info.FVersion));
    r.add(QStringLiteral("encoding"), QStringLiteral("UTF-8"));
    return r;
}

TOSDRequest PostFileRequest(const TOSDSharedInfo& info, const QString& messageId, const QString& fileName,
                            bool isDefault) {
    TOSDRequest r{QStringLiteral("supportdesk_postfile.php")};
    r.StripTags = true;
    r.add(QStringLiteral("customer_id"), info.FCustomerID);
    r.add(QStringLiteral("user_id"), info.FWebMessageSender.User_Id);
    r.add(QStringLiteral("message_id"), messageId);
    r.add(QStringLiteral("file_name"), QFileInfo(fileName).fileName());
    r.add(QStringLiteral("productid"), info.FProductID);
    r.add(QStringLiteral("is_default"), isDefault ? QStringLiteral("-1") : QStringLiteral("0"));
    r.add(QStringLiteral("isBase64"), QStringLiteral("1"));
    return r;
}

QString SendOSDUpload(const TOSDSharedInfo& info, const TOSDRequest& request, const QString& fileName,
                      const QString& content, bool utf8Body, THttpCancelToken* cancel) {
    return HttpPostMultipartFile(QFileInfo(fileName).fileName(), content, info.FScriptsUrl + request.Script,
                                 request.Names, request.Values, request.StripTags, utf8Body,
                                 cancel ? cancel : t_cancel);
}

QString PostSupportMessage(const TOSDSharedInfo& info, const TOSDOutgoingMessage& msg, const QString& bodyHtml,
                           bool silent, THttpCancelToken* cancel) {
    const QString file =
        QStringLiteral("message") + info.FCustomerID + info.FWebMessageSender.User_Id + QStringLiteral(".tmp");
    const QString reply =
        SendOSDUpload(info, PostMessageRequest(info, msg), file, bodyHtml, /*utf8Body=*/true, cancel).trimmed();
    static const QString key = QStringLiteral("MESSAGE_ID=");
    if (reply.startsWith(key) && !reply.mid(key.size()).trimmed().isEmpty())
        return reply.mid(key.size()).trimmed();
    ReportRequestError(silent, reply, 4);
    return {};
}

bool PostSupportFile(const TOSDSharedInfo& info, const QString& messageId, const QString& filePath, bool isDefault,
                     QString& reply, THttpCancelToken* cancel) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly)) {
        reply = QStringLiteral("Cannot open file \"%1\": %2").arg(filePath, f.errorString());
        return false;
    }
    // Base64 is plain ASCII, so the ANSI body carries it unchanged.
    const QString content = QString::fromLatin1(f.readAll().toBase64());
    reply = SendOSDUpload(info, PostFileRequest(info, messageId, filePath, isDefault), filePath, content,
                          /*utf8Body=*/false, cancel);
    return reply.left(11) == QLatin1String("UPLOADED OK");
}

namespace {

QStringList replyLines(const QString& reply) {
    QStringList lines = reply.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

QString fromBase64Utf8(const QString& text) {
    return QString::fromUtf8(QByteArray::fromBase64(text.trimmed().toLatin1()));
}

// The lines from i up to the separator, joined without breaks; false when the
// separator never comes.
bool readUntilSeparator(const QStringList& lines, int& i, const QString& separator, QString& joined) {
    joined.clear();
    for (; i < lines.size(); ++i) {
        if (lines[i] == separator) {
            ++i;
            return true;
        }
        joined += lines[i];
    }
    return false;
}

} // namespace

bool ParseMessageListText(const QString& reply, QList<TOSDListedMessage>& messages) {
    messages.clear();
    const QStringList lines = replyLines(reply);
    if (lines.isEmpty() || lines[0].left(12) != QLatin1String("message_list"))
        return false;
    if (lines.size() < 2)
        return true;
    const QString separator = lines[1];
    int i = 2;
    while (i < lines.size()) {
        if (lines[i].trimmed().isEmpty()) { // blank lines between messages and at the end
            ++i;
            continue;
        }
        if (i + 8 > lines.size())
            break;
        TOSDListedMessage m;
        bool ok = false;
        m.ID = lines[i].trimmed().toInt(&ok);
        if (!ok)
            break;
        m.PostedUnix = lines[i + 1].trimmed().toLongLong();
        m.Priority = lines[i + 2];
        m.CustomType = lines[i + 3];
        m.FirstName = fromBase64Utf8(lines[i + 4]);
        m.LastName = fromBase64Utf8(lines[i + 5]);
        m.Email = lines[i + 6];
        m.DirectionText = lines[i + 7];
        TWebInfo probe;
        probe.SetDirectionAsString(m.DirectionText.trimmed().toLower());
        m.Direction = probe.Direction;
        i += 8;
        QString subject, body;
        if (!readUntilSeparator(lines, i, separator, subject) || !readUntilSeparator(lines, i, separator, body))
            break;
        m.Subject = fromBase64Utf8(subject);
        m.Contents = fromBase64Utf8(body);
        messages.append(m);
    }
    return true;
}

bool ParseReleaseNotesText(const QString& reply, QStringList& blocks) {
    blocks.clear();
    const QStringList lines = replyLines(reply);
    if (lines.isEmpty() || lines[0].left(13) != QLatin1String("release_notes"))
        return false;
    if (lines.size() < 2)
        return true;
    const QString separator = lines[1];
    QStringList block;
    bool open = false;
    for (int i = 2; i < lines.size(); ++i) {
        if (lines[i] == separator) {
            blocks.append(block.join(QStringLiteral("\r\n")));
            block.clear();
            open = false;
        } else {
            block.append(lines[i]);
            open = open || !lines[i].trimmed().isEmpty();
        }
    }
    if (open)
        blocks.append(block.join(QStringLiteral("\r\n")));
    return true;
}

void SetThreadCancelToken(THttpCancelToken* token) { t_cancel = token; }

QString SendOSDRequest(const TOSDSharedInfo& info, const TOSDRequest& request, bool silent,
                       THttpCancelToken* cancel) {
    return HttpPostForm(info.FScriptsUrl + request.Script, request.Names, request.Values, request.StripTags, silent,
                        cancel ? cancel : t_cancel);
}

void SetOQkStatusSink(OQkStatusSink sink) {
    std::lock_guard<std::mutex> g(g_sinkLock);
    g_sink = std::move(sink);
}

void SetThreadStatusSink(const OQkStatusSink* sink) { t_statusOverride = sink; }

void ShowOQkStatus(const QString& text, bool clear, int panel, bool error, bool internetError) {
    if (t_statusOverride && *t_statusOverride) {
        (*t_statusOverride)(text, clear, panel, error, internetError);
        return;
    }
    OQkStatusSink sink;
    {
        std::lock_guard<std::mutex> g(g_sinkLock);
        sink = g_sink;
    }
    if (sink)
        sink(text, clear, panel, error, internetError);
}

QString HtmlToPlainText(const QString& html) {
    if (!html.contains(QStringLiteral("<HTML"), Qt::CaseInsensitive))
        return HtmlReplyToText(html);
    QString s = html;
    s.replace(QStringLiteral("&copy;"), QStringLiteral("(C)"), Qt::CaseInsensitive);
    const QString text = HtmlReplyToText(s);
    return text.isEmpty() ? text : text + QStringLiteral("\r\n");
}

QString ConnectionErrorPage(const QString& errorText) {
    const QString fmt = QStringLiteral(
        "<html><p>An error occured while establishing a connection to the Brindlemoor server. Please check if a "
        "connection to the Internet has been established.</p><p>If you have an HTTP proxy server, go to <font "
        "nowrap=\"yes\">\"%s\"</font> and set the proxy settings.</p><p>Error message reported: <br>\"%s\"</p>/"
        "<html><p>Не удалось установить соединение с сервером Brindlemoor. Проверьте подключение к Интернету.</p>"
        "<p>Если вы используете HTTP прокси-сервер, задайте его настройки в окне настроек на странице "
        "подключения к Интернету.</p><p>Сообщение об ошибке: <br>\"%s\"</p>/");
    if (currentLanguageIndex() == 1)
        return PickLangTextFmt(fmt, {errorText});
    return PickLangTextFmt(fmt, {QStringLiteral("Options (Main Menu) | Preferences | Internet Connection"), errorText});
}

QString ReportRequestError(bool silent, const QString& reply, int panel) {
    QString text;
    const bool connection = !reply.startsWith(QStringLiteral("ERR-"));
    if (connection) {
        logError(PickLangTextFmt(
            QStringLiteral("An error occured while establishing a connection to the Brindlemoor server.\r\nPlease "
                           "check if a connection to the Internet has been established.\r\n\r\nIf you have an HTTP "
                           "proxy server, please go to\r\n\"Preferences | General | Internet Connection\"\r\nand set "
                           "up proxy settings.\r\n\r\nError message reported:\r\n%s/Не удалось установить "
                           "соединение с сервером Brindlemoor.\r\n\r\nСообщение об ошибке:\r\n%s/"),
            {reply}));
        text = ConnectionErrorPage(HtmlToPlainText(reply));
    } else {
        QString r = reply;
        if (r.endsWith(u';'))
            r.chop(1);
        r = r.trimmed();
        const QString formatted = QStringLiteral("Brindlemoor server reported the error:\r\n%1").arg(r);
        logError(formatted);
        text = silent ? r : formatted;
    }
    ShowOQkStatus(text, true, panel, true, connection);
    if (!silent) {
        if (connection) {
            const QString pad(10, u' ');
            AppMessageDlgButtons(text, mtError,
                                 {QStringLiteral("Internet Connection Settings"), pad + QStringLiteral("&Close") + pad});
        } else {
            AppMessageBox(text, mtError, mbOKOnly, 0, false, nullptr, QStringLiteral("Online Support Desk"));
        }
    }
    return text;
}

static int checkCount(bool& error, bool silent, const TOSDRequest& request, const QString& keyword, bool news) {
    const TOSDSharedInfo info = OSDSharedInfo();
    QString reply;
    try {
        reply = SendOSDRequest(info, request, silent);
    } catch (const std::exception& e) {
        logError(QStringLiteral("Cannot post URL. Error: ") + QString::fromUtf8(e.what()) +
                 QStringLiteral("\r\nPost result: ") + reply);
        error = true;
        throw;
    }
    int count = -1;
    if (!keywordInteger(reply, keyword, count)) {
        error = true;
        ReportRequestError(silent, reply, 4);
        return -1;
    }
    if (news)
        WriteLastCheckDate(true);
    return count;
}

int CheckMessagesCount(bool& error, bool silent) {
    return checkCount(error, silent, MessageCountRequest(OSDSharedInfo()), QStringLiteral("UNREAD_COUNT="), false);
}

int CheckNewsCount(bool& error, bool silent) {
    return checkCount(error, silent, NewsCountRequest(OSDSharedInfo(), GetLastNewsID()), QStringLiteral("UNREAD="),
                      true);
}

void LoadWebMessageSender() {
    const TOSDSharedInfo info = OSDSharedInfo();
    TWebMessageSender s;
    const QString ini = senderIniPath(info);
    if (!info.FUserDataFolder.isEmpty() && QFileInfo::exists(ini)) {
        TQkIniFile f(ini);
        s.User_Id = f.ReadString(QStringLiteral("Registration"), QStringLiteral("UserId"), QString());
        const QString sec = QStringLiteral("User details");
        s.FirstName = f.ReadString(sec, QStringLiteral("FirstName"), QString());
        s.LastName = f.ReadString(sec, QStringLiteral("LastName"), QString());
        s.Email = f.ReadString(sec, QStringLiteral("Email"), QString());
        s.Company = f.ReadString(sec, QStringLiteral("Company"), QString());
        s.Country = f.ReadString(sec, QStringLiteral("Country"), QString());
        f.SetNotNeedUpdate(true);
    } else {
        ::reg::Registry r(::reg::HKEY_CURRENT_USER);
        if (r.OpenKeyReadOnly(info.FRegistryKey + QStringLiteral("\\Web Message Sender"))) {
            const QString idName = QStringLiteral("UserId ") + info.FCustomerID;
            if (r.ValueExists(idName))
                s.User_Id = r.ReadString(idName);
            else if (r.ValueExists(QStringLiteral("UserId")))
                s.User_Id = r.ReadString(QStringLiteral("UserId"));
            auto rd = [&](const char* n, QString& v) {
                if (r.ValueExists(QLatin1String(n)))
                    v = r.ReadString(QLatin1String(n));
            };
            rd("FirstName", s.FirstName);
            rd("LastName", s.LastName);
            rd("Email", s.Email);
            rd("Company", s.Company);
            rd("Country", s.Country);
        }
    }
    SetWebMessageSender(s);
}

void SaveWebMessageSender() {
    const TOSDSharedInfo info = OSDSharedInfo();
    const TWebMessageSender& s = info.FWebMessageSender;
    if (!info.FUserDataFolder.isEmpty()) {
        QDir().mkpath(info.FUserDataFolder);
        TQkIniFile f(senderIniPath(info));
        f.WriteString(QStringLiteral("Registration"), QStringLiteral("UserId"), s.User_Id);
        const QString sec = QStringLiteral("User details");
        f.WriteString(sec, QStringLiteral("FirstName"), s.FirstName);
        f.WriteString(sec, QStringLiteral("LastName"), s.LastName);
        f.WriteString(sec, QStringLiteral("Email"), s.Email);
        f.WriteString(sec, QStringLiteral("Company"), s.Company);
        f.WriteString(sec, QStringLiteral("Country"), s.Country);
        f.UpdateFile();
    }
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    if (r.OpenKey(info.FRegistryKey + QStringLiteral("\\Web Message Sender"), true)) {
        r.WriteString(QStringLiteral("UserId ") + info.FCustomerID, s.User_Id);
        r.WriteString(QStringLiteral("FirstName"), s.FirstName);
        r.WriteString(QStringLiteral("LastName"), s.LastName);
        r.WriteString(QStringLiteral("Email"), s.Email);
        r.WriteString(QStringLiteral("Company"), s.Company);
        r.WriteString(QStringLiteral("Country"), s.Country);
    }
}

bool RegisterSupportDeskUser(bool silent) {
    const TOSDSharedInfo info = OSDSharedInfo();
    const QString reply = SendOSDRequest(info, RegisterUserRequest(info), silent);
    const QString key = QStringLiteral("USER_ID=");
    if (!reply.startsWith(key)) {
        ReportRequestError(silent, reply, 4);
        return false;
    }
    TWebMessageSender s = info.FWebMessageSender;
    s.User_Id = reply.mid(key.size());
    SetWebMessageSender(s);
    SaveWebMessageSender();
    return true;
}

bool VerifySupportDeskUser(bool silent) {
    const TOSDSharedInfo info = OSDSharedInfo();
    const QString reply = SendOSDRequest(info, VerifyUserRequest(info), silent);
    if (reply == QStringLiteral("USER_ID=") + info.FWebMessageSender.User_Id)
        return true;
    if (reply == kIncorrectUser)
        return RegisterSupportDeskUser(silent);
    ReportRequestError(silent, reply, 4);
    return false;
}

bool RegisterOrVerifySupportDeskUser(bool silent) {
    const QString id = OSDSharedInfo().FWebMessageSender.User_Id;
    if (id.isEmpty() || id == u"0")
        return RegisterSupportDeskUser(silent);
    return VerifySupportDeskUser(silent);
}

static std::mutex g_prefsLock;
static TOSDUpdatePreferences g_prefs;

void LoadOSDUpdatePreferences() {
    TOSDUpdatePreferences p;
    if (const ComPtr<IStorage> storage = base::Project::GetStorage()) {
        auto value = [&](const char* name) {
            const ComPtr<ISettings> item = storage->ItemByPath(TUiPath(QString::fromLatin1(name)));
            return item ? item->Value() : TData();
        };
        p.CheckForUpdatesKvrWebsite = value("CheckForUpdatesKvrWebsite").AsBoolean();
        p.CheckForUpdatesFilesystemFolder = value("CheckForUpdatesFilesystemFolder").AsString();
        p.CheckForUpdatesNetAuthentication = value("CheckForUpdatesNetAuthentication").AsBoolean();
        if (p.CheckForUpdatesNetAuthentication) {
            p.CheckForUpdatesShareUserName = value("CheckForUpdatesShareUserName").AsString();
            p.CheckForUpdatesSharePassword = value("CheckForUpdatesSharePassword").AsString();
        }
    } else {
        const TPreferencesRec& r = GlobalPreferencesRec();
        p.CheckForUpdatesKvrWebsite = r.CheckForUpdatesKvrWebsite;
        p.CheckForUpdatesFilesystemFolder = r.CheckForUpdatesFilesystemFolder;
        p.CheckForUpdatesNetAuthentication = r.CheckForUpdatesNetAuthentication;
        if (p.CheckForUpdatesNetAuthentication) {
            p.CheckForUpdatesShareUserName = r.CheckForUpdatesShareUserName;
            p.CheckForUpdatesSharePassword = r.CheckForUpdatesSharePassword;
        }
    }
    std::lock_guard<std::mutex> g(g_prefsLock);
    g_prefs = p;
}

TOSDUpdatePreferences OSDUpdatePreferences() {
    std::lock_guard<std::mutex> g(g_prefsLock);
    return g_prefs;
}

int GetLastNewsID() {
    const QString key = OSDSharedInfo().FRegistryKey;
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    if (!r.OpenKeyReadOnly(key) || !r.ValueExists(QStringLiteral("LastNewsID")))
        return 0;
    return r.ReadInteger(QStringLiteral("LastNewsID"));
}

void WriteLastCheckDate(bool messages) {
    const QString key = OSDSharedInfo().FRegistryKey;
    ::reg::Registry r(::reg::HKEY_CURRENT_USER);
    if (r.OpenKey(key, true))
        r.WriteFloat(messages ? QStringLiteral("LastMessagesCheck") : QStringLiteral("LastUpdateCheck"), rtl::Now());
}

} // namespace tw
