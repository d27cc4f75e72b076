#pragma once
// The local store of support messages and news: one XML file in the user
// data folder, read and written through libxml2, with three rotating zip
// backups beside it. The server's news reply uses the same format.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace tw {

enum class TWebInfoDirection { widReceived, widSent, widDeleted, widDraft, widUndefined };
enum class TWebInfoType { witMessages, witNews };

class TWebInfoList;

class TWebInfo {
public:
    qint32 ID = -1;
    qint32 RealID = -1;
    rtl::TDateTime Posted = 0;
    rtl::TDateTime Received = 0;
    QString FirstName, LastName, Email, Priority, CustomType, Subject, Contents, MessageHistory, AttachedFiles;
    TWebInfoDirection Direction = TWebInfoDirection::widUndefined;
    bool Deleted = false, WasRead = false, IsReply = false;
    bool AttachLog = false, AttachSysInfo = false, AttachHistory = false, AttachPreferences = false,
         AttachScreenshot = false, AttachExceptionLog = false;
    bool Modified = true;
    QString ScreenshotFileName, ExceptionLogFileName;

    // Sets a field; marks the item modified when the value changes.
    template <class T, class V> void Set(T TWebInfo::*field, const V& value) {
        if (!(this->*field == value)) {
            this->*field = value;
            Modified = true;
        }
    }
    QString DirectionAsString() const;
    // "out" also marks the item read; always marks it modified.
    void SetDirectionAsString(const QString& text);
};

class TWebInfoList {
public:
    // fileName relative to userDataFolder; loads it (a damaged file moves to ".err").
    TWebInfoList(TWebInfoType type, const QString& userDataFolder, const QString& fileName);
    ~TWebInfoList();
    TWebInfoList(const TWebInfoList&) = delete;
    TWebInfoList& operator=(const TWebInfoList&) = delete;

    int Count() const { return int(m_items.size()); }
    TWebInfo& Item(int i) { return *m_items[size_t(i)]; }
    TWebInfo& AddItem(bool isNew);
    qint32 GetNextID() const;
    void DeleteXMLNode(int index);
    void InsertFromAnotherList(const TWebInfoList& other);
    void MakeBackup();
    // Writes a changed list: backup, update the document, write it safely, then notify.
    bool SaveChangesToFile();

    bool Modified() const { return m_modified; }
    void SetModified(bool v) { m_modified = v; }
    const QString& FileName() const { return m_fileName; }
    TWebInfoType InfoType() const { return m_type; }
    int SortType = 0;
    bool ListBoxFilled = false;

private:
    void openDocument();
    void loadItems();
    xmlNode* findElement(qint32 id) const;

    TWebInfoType m_type;
    QString m_fileName;
    xmlDoc* m_doc = nullptr;
    std::vector<std::unique_ptr<TWebInfo>> m_items;
    bool m_modified = false;
};

// Registry key holding "LastBackupID" (the support-desk key).
void SetWebInfoBackupKey(const QString& registryKey);
// Told after the store file was written (other instances reload); the product id.
using StoreChangedNotifier = std::function<void(int productId)>;
void SetStoreChangedNotifier(StoreChangedNotifier notifier, int productId);

// The support desk windows of running instances, reached by this class name.
inline constexpr const char* kSupportDeskWindowClass = "TFOnlineSupportDesk";
inline constexpr quint32 kStoreChangedMessage = 0x442;
// The notifier that posts the store-changed message (wParam the product id)
// to every other support desk window; ownWindow is the caller's own name.
StoreChangedNotifier InstanceStoreChangedNotifier(const QString& ownWindow);

// The receiving side: a support desk window's socket that calls reload for a
// store-changed message of its own product and ignores any other.
class TInstanceWindow;
class TStoreChangedListener {
public:
    TStoreChangedListener(int productId, std::function<void()> reload);
    ~TStoreChangedListener();
    QString WindowName() const;

private:
    std::unique_ptr<TInstanceWindow> m_window;
};

// A stored date-time number: the current decimal separator, else the first
// character that is not "-" or a digit; a lost separator is put back after
// the fifth digit.
rtl::TDateTime ParseStoredDateTime(const QString& text);
QString FormatStoredDateTime(rtl::TDateTime value);

} // namespace tw
