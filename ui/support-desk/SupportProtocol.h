#pragma once
// The support server's requests: the installation's identity, the form
// fields of every request in the order the server reads them, the reply
// checks, registration and verification of the support-desk user.
#include "app/HttpClient.h"
#include "ui/support-desk/WebInfoStore.h"
#include "app/ProductInfo.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

struct TWebMessageSender {
    QString User_Id;
    QString FirstName;
    QString LastName;
    QString Email;
    QString Company;
    QString Country;
};

// The process-wide identity. Readers take a copy; writers go through the
// setters below, which hold a lock (the background check runs on its own thread).
struct TOSDSharedInfo {
    QString FCustomerID;
    QString FProductID = QStringLiteral("1");
    QString FUniqueID;
    qint32 FVersionKindID = 0;
    TWebMessageSender FWebMessageSender;
    TVersionValue FVersion = ExeVersion();
    // Folder of the server scripts, ending with a separator.
    QString FScriptsUrl;
    // Where "OSD registration data.ini" lives, and the registry key of the support desk.
    QString FUserDataFolder;
    QString FRegistryKey;
};

TOSDSharedInfo OSDSharedInfo();
void SetOSDSharedInfo(const TOSDSharedInfo& info);
void SetWebMessageSender(const TWebMessageSender& sender);
// "\Software\<short name>\Updates and News".
QString SupportDeskRegistryKey(const QString& shortName);

QString GetPlatformText();
bool IsBetaVersion(const TVersionValue& v);
QString OSDLongVersion(const TVersionValue& v);
QString OSDFullVersion(const TVersionValue& v);

// One form request: the script and its fields in order.
struct TOSDRequest {
    explicit TOSDRequest(QString script = {}) : Script(std::move(script)) {}
    QString Script;
    QStringList Names;
    QStringList Values;
    bool StripTags = false;
    void add(const QString& name, const QString& value) {
        Names.append(name);
        Values.append(value);
    }
};

TOSDRequest MessageCountRequest(const TOSDSharedInfo& info);
TOSDRequest MessageListRequest(const TOSDSharedInfo& info);
TOSDRequest NewsCountRequest(const TOSDSharedInfo& info, int lastNewsId);
TOSDRequest NewsListRequest(const TOSDSharedInfo& info, int lastNewsId);
TOSDRequest RegisterUserRequest(const TOSDSharedInfo& info);
TOSDRequest VerifyUserRequest(const TOSDSharedInfo& info);
TOSDRequest MarkMessagesReadRequest(const TOSDSharedInfo& info, const QStringList& messageIds);
TOSDRequest PostFileErrorRequest(const TOSDSharedInfo& info, const QString& messageId, const QString& fileName,
                                 const QString& errorMessage);
TOSDRequest ReleaseNotesRequest(const TOSDSharedInfo& info, QString fromVersion, const QString& version);
TOSDRequest LicenseAgreementRequest(const QString& versionId);
TOSDRequest UpdatesListRequest(const TOSDSharedInfo& info);

// The fields of the two uploads (the file part is the caller's).
struct TOSDOutgoingMessage {
    QString FirstName, LastName, Email, Priority, CustomType, Subject, Company, Country;
    qint64 LocalTime = 0;
    int AttachedFiles = 0;
};
TOSDRequest PostMessageRequest(const TOSDSharedInfo& info, const TOSDOutgoingMessage& msg);
TOSDRequest PostFileRequest(const TOSDSharedInfo& info, const QString& messageId, const QString& fileName,
                            bool isDefault);

// Sends an upload: the request's fields, then the file part "userfile"
// (the name without folder) holding content, in UTF-8 or the ANSI code page.
QString SendOSDUpload(const TOSDSharedInfo& info, const TOSDRequest& request, const QString& fileName,
                      const QString& content, bool utf8Body, THttpCancelToken* cancel = nullptr);
// Posts a composed message; its body goes as the file "message<customer><user>.tmp".
// Returns the new message id, or empty after the error was reported.
QString PostSupportMessage(const TOSDSharedInfo& info, const TOSDOutgoingMessage& msg, const QString& bodyHtml,
                           bool silent, THttpCancelToken* cancel = nullptr);
// Uploads one attachment as the Base64 text of its bytes; true on "UPLOADED OK".
// The reply (or the failure text) is left in reply.
bool PostSupportFile(const TOSDSharedInfo& info, const QString& messageId, const QString& filePath, bool isDefault,
                     QString& reply, THttpCancelToken* cancel = nullptr);

// One message of the list-mode reply of the message list.
struct TOSDListedMessage {
    qint32 ID = -1;
    qint64 PostedUnix = 0;
    QString Priority, CustomType, FirstName, LastName, Email, DirectionText, Subject, Contents;
    TWebInfoDirection Direction = TWebInfoDirection::widUndefined;
};
// Reads "message_list", the separator line, then each message; false when the
// first line is not the keyword. A message cut short is dropped.
bool ParseMessageListText(const QString& reply, QList<TOSDListedMessage>& messages);
// Reads "release_notes", the separator line, then the HTML blocks each ended by
// the separator (a last block without it is kept); false without the keyword.
bool ParseReleaseNotesText(const QString& reply, QStringList& blocks);

// Sends a form request to the script folder of the identity.
QString SendOSDRequest(const TOSDSharedInfo& info, const TOSDRequest& request, bool silent,
                       THttpCancelToken* cancel = nullptr);

// Where status texts go: the running check or the main window.
using OQkStatusSink = std::function<void(const QString& text, bool clear, int panel, bool error, bool internetError)>;
void SetOQkStatusSink(OQkStatusSink sink);
// The check thread's own route for the statuses of its requests.
void SetThreadStatusSink(const OQkStatusSink* sink);
void ShowOQkStatus(const QString& text, bool clear, int panel, bool error, bool internetError);

// A cancel token for the requests of the calling thread (the check sets its own).
void SetThreadCancelToken(THttpCancelToken* token);

QString HtmlToPlainText(const QString& html);
QString ConnectionErrorPage(const QString& errorText);
QString ReportRequestError(bool silent, const QString& reply, int panel);

// -1 on failure, with error set.
int CheckMessagesCount(bool& error, bool silent);
int CheckNewsCount(bool& error, bool silent);

// The sender record: "OSD registration data.ini" first, the registry second.
void LoadWebMessageSender();
void SaveWebMessageSender();
bool RegisterSupportDeskUser(bool silent);
bool VerifySupportDeskUser(bool silent);
// Registers when the id is empty or "0", verifies otherwise.
bool RegisterOrVerifySupportDeskUser(bool silent);

// The update source (support server or a folder) and the folder's account.
struct TOSDUpdatePreferences {
    bool CheckForUpdatesKvrWebsite = true;
    QString CheckForUpdatesFilesystemFolder;
    bool CheckForUpdatesNetAuthentication = true;
    QString CheckForUpdatesShareUserName;
    QString CheckForUpdatesSharePassword; // secret: never logged
};
// Reads the five settings; with authentication off the account stays empty.
void LoadOSDUpdatePreferences();
TOSDUpdatePreferences OSDUpdatePreferences();

int GetLastNewsID();
void WriteLastCheckDate(bool messages);

} // namespace tw
