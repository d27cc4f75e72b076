#include "ui/support-desk/WebInfoStore.h"

#include "app/DebugLog.h"
#include "app/GlobalsBase.h"
#include "app/ZipArchive.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/instance_notify/InstanceNotify.h"
#include "platform/registry/AtomicFile.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <mutex>

namespace tw {

namespace {

const char kEmptyDoc[] = "<?xml version=\"1.0\" ?>\r\n<doc>\r\n</doc>\r\n";
const QString kCaption = QStringLiteral("Online Support Desk");

std::mutex g_lock;
QString g_backupKey;
StoreChangedNotifier g_notifier;
int g_productId = 0;

void logError(const QString& text) {
    if (ComPtr<IDebugLog> log = base::Project::GetDebugLog())
        log->Log(llError, text);
}

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool attr(xmlNode* n, const char* name, QString& value) {
    xmlChar* v = xmlGetProp(n, X(name));
    if (!v)
        return false;
    value = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return true;
}

void setAttr(xmlNode* n, const char* name, const QString& value) {
    xmlSetProp(n, X(name), X(value.toUtf8().constData()));
}

xmlNode* child(xmlNode* n, const char* name) {
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, X(name)) == 0)
            return c;
    return nullptr;
}

QString childText(xmlNode* n, const char* name) {
    xmlNode* c = child(n, name);
    if (!c || !c->children)
        return {};
    xmlChar* v = xmlNodeGetContent(c->children);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// The value as one CDATA section; "]]>" is split over two sections.
void setChildCData(xmlNode* n, const char* name, const QString& value) {
    xmlNode* c = child(n, name);
    if (!c)
        c = xmlNewChild(n, nullptr, X(name), nullptr);
    while (c->children) {
        xmlNode* k = c->children;
        xmlUnlinkNode(k);
        xmlFreeNode(k);
    }
    const QStringList parts = value.split(QStringLiteral("]]>"));
    for (int i = 0; i < parts.size(); ++i) {
        const QByteArray b = ((i > 0 ? QStringLiteral(">") : QString()) + parts[i] +
                              (i + 1 < parts.size() ? QStringLiteral("]]") : QString()))
                                 .toUtf8();
        xmlAddChild(c, xmlNewCDataBlock(n->doc, X(b.constData()), int(b.size())));
    }
}

QString yesNo(bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); }

struct FlagAttr {
    const char* name;
    bool TWebInfo::*field;
};
const FlagAttr kFlags[] = {{"deleted", &TWebInfo::Deleted},
                           {"was_read", &TWebInfo::WasRead},
                           {"is_reply", &TWebInfo::IsReply},
                           {"attach_log", &TWebInfo::AttachLog},
                           {"attach_preferences", &TWebInfo::AttachPreferences},
                           {"attach_sysinfo", &TWebInfo::AttachSysInfo},
                           {"attach_history", &TWebInfo::AttachHistory},
                           {"attach_screenshot", &TWebInfo::AttachScreenshot},
                           {"attach_exceptionlog", &TWebInfo::AttachExceptionLog}};

struct TextAttr {
    const char* name;
    QString TWebInfo::*field;
};
const TextAttr kTexts[] = {{"first_name", &TWebInfo::FirstName},
                           {"last_name", &TWebInfo::LastName},
                           {"email", &TWebInfo::Email},
                           {"priority", &TWebInfo::Priority},
                           {"custom_type", &TWebInfo::CustomType}};
const TextAttr kChildren[] = {{"subject", &TWebInfo::Subject},
                              {"text", &TWebInfo::Contents},
                              {"message_history", &TWebInfo::MessageHistory},
                              {"attached_files", &TWebInfo::AttachedFiles},
                              {"screenshot", &TWebInfo::ScreenshotFileName},
                              {"exceptionlog", &TWebInfo::ExceptionLogFileName}};

// Every attribute but id, in the file's order, then the child elements.
void fillElement(xmlNode* n, const TWebInfo& w) {
    setAttr(n, "realid", QString::number(w.RealID));
    setAttr(n, "first_name", w.FirstName);
    setAttr(n, "last_name", w.LastName);
    setAttr(n, "email", w.Email);
    setAttr(n, "posted", FormatStoredDateTime(w.Posted));
    setAttr(n, "received", FormatStoredDateTime(w.Received));
    setAttr(n, "priority", w.Priority);
    setAttr(n, "custom_type", w.CustomType);
    setAttr(n, "direction", w.DirectionAsString());
    for (const auto& f : kFlags)
        setAttr(n, f.name, yesNo(w.*f.field));
    for (const auto& c : kChildren)
        setChildCData(n, c.name, w.*c.field);
}

} // namespace

QString TWebInfo::DirectionAsString() const {
    switch (Direction) {
    case TWebInfoDirection::widReceived: return QStringLiteral("in");
    case TWebInfoDirection::widSent: return QStringLiteral("out");
    case TWebInfoDirection::widDraft: return QStringLiteral("draft");
    default: return {};
    }
}

void TWebInfo::SetDirectionAsString(const QString& text) {
    if (text == u"in") {
        Direction = TWebInfoDirection::widReceived;
    } else if (text == u"out") {
        Direction = TWebInfoDirection::widSent;
        WasRead = true;
    } else if (text == u"draft") {
        Direction = TWebInfoDirection::widDraft;
    } else {
        Direction = TWebInfoDirection::widUndefined;
    }
    Modified = true;
}

void SetWebInfoBackupKey(const QString& registryKey) {
    std::lock_guard<std::mutex> g(g_lock);
    g_backupKey = registryKey;
}

void SetStoreChangedNotifier(StoreChangedNotifier notifier, int productId) {
    std::lock_guard<std::mutex> g(g_lock);
    g_notifier = std::move(notifier);
    g_productId = productId;
}

StoreChangedNotifier InstanceStoreChangedNotifier(const QString& ownWindow) {
    return [ownWindow](int productId) {
        PostToInstanceWindows(QString::fromLatin1(kSupportDeskWindowClass), kStoreChangedMessage, productId, 0,
                              ownWindow);
    };
}

TStoreChangedListener::TStoreChangedListener(int productId, std::function<void()> reload)
    : m_window(std::make_unique<TInstanceWindow>(
          QString::fromLatin1(kSupportDeskWindowClass),
          [productId, reload = std::move(reload)](quint32 msg, qint64 wParam, qint64) {
              // Another product's instance shares the folder: its store is not ours.
              if (msg == kStoreChangedMessage && wParam == productId && reload)
                  reload();
          })) {}

TStoreChangedListener::~TStoreChangedListener() = default;

QString TStoreChangedListener::WindowName() const { return m_window->Name(); }

QString FormatStoredDateTime(rtl::TDateTime value) {
    // The shortest text that reads back as the same number.
    QString t = QString::number(value, 'g', 17);
    if (QString::number(value, 'g', 15).toDouble() == value)
        t = QString::number(value, 'g', 15);
    return t.replace(u'.', rtl::formatSettings().decimalSeparator);
}

rtl::TDateTime ParseStoredDateTime(const QString& text) {
    double v = 0;
    rtl::FormatSettings fs = rtl::formatSettings();
    bool ok = rtl::TryStrToFloat(text, v, fs);
    if (!ok) {
        for (QChar c : text)
            if (c != u'-' && !c.isDigit()) {
                fs.decimalSeparator = c;
                break;
            }
        ok = rtl::TryStrToFloat(text, v, fs);
    }
    if (!ok) {
        logError(QStringLiteral("Cannot convert value %1 to date. Current separator: %2")
                     .arg(text, rtl::formatSettings().decimalSeparator));
        return rtl::Now();
    }
    // Beyond the year 9999: a separator was lost; put it back after the fifth digit.
    if (v > 2958465.99999 || v < -693593) {
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        bool ok2 = false;
        const double r = (digits.left(5) + u'.' + digits.mid(5)).toDouble(&ok2);
        return ok2 && r <= 2958465.99999 ? r : 0;
    }
    return v;
}

TWebInfoList::TWebInfoList(TWebInfoType type, const QString& userDataFolder, const QString& fileName)
    : m_type(type), m_fileName(QDir(userDataFolder).filePath(fileName)) {
    openDocument();
    loadItems();
}

TWebInfoList::~TWebInfoList() {
    if (m_doc)
        xmlFreeDoc(m_doc);
}

void TWebInfoList::openDocument() {
    if (QFileInfo::exists(m_fileName)) {
        QFile f(m_fileName);
        QByteArray data;
        if (f.open(QIODevice::ReadOnly))
            data = f.readAll();
        f.close();
        m_doc = xmlReadMemory(data.constData(), int(data.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS);
        if (!m_doc && !data.isEmpty()) {
            const xmlError* e = xmlGetLastError();
            const QString reason = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("?");
            const QString err = m_fileName + QStringLiteral(".err");
            QFile::remove(err);
            QFile::rename(m_fileName, err);
            const QString text = PickLangTextFmt(
                QStringLiteral("The \"Online Support Desk\" XML file error: %s\nThe file will be recreated "
                               "automatically. \nThe corrupted file renamed to %s./Ошибка XML-файла \"Online "
                               "Support Desk\": %s\nФайл будет создан заново. \nПоврежденный файл переименован в "
                               "%s./"),
                {reason, err});
            logError(text);
            AppMessageBox(text, mtError, mbOKOnly, 0, false, nullptr, kCaption);
        }
    }
    if (m_doc && !xmlDocGetRootElement(m_doc)) {
        xmlFreeDoc(m_doc);
        m_doc = nullptr;
    }
    if (!m_doc)
        m_doc = xmlReadMemory(kEmptyDoc, int(sizeof(kEmptyDoc) - 1), nullptr, nullptr, XML_PARSE_NOBLANKS);
}

void TWebInfoList::loadItems() {
    xmlNode* root = xmlDocGetRootElement(m_doc);
    for (xmlNode* n = root->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        TWebInfo& w = AddItem(false);
        try {
            QString v;
            bool ok = false;
            attr(n, "id", v);
            w.ID = v.toInt(&ok);
            if (!ok) {
                w.ID = -1;
                throw std::runtime_error("'" + v.toStdString() + "' is not a valid integer value");
            }
            w.RealID = attr(n, "realid", v) ? v.toInt(&ok) : -1;
            if (!ok)
                w.RealID = -1;
            if (attr(n, "posted_unix", v))
                w.Posted = rtl::UnixToDateTime(v.toLongLong());
            else if (attr(n, "posted", v))
                w.Posted = ParseStoredDateTime(v);
            w.Received = attr(n, "received", v) ? ParseStoredDateTime(v) : 0;
            for (const auto& t : kTexts)
                if (attr(n, t.name, v))
                    w.*t.field = v;
            for (const auto& c : kChildren)
                w.*c.field = childText(n, c.name);
            for (const auto& f : kFlags)
                w.*f.field = attr(n, f.name, v) && v == u"yes";
            if (attr(n, "direction", v))
                w.SetDirectionAsString(v);
            w.Modified = false;
        } catch (const std::exception& e) {
            logError(QStringLiteral("Cannot read osd message # %1 from %2.\r\n%3")
                         .arg(w.ID)
                         .arg(m_fileName, QString::fromUtf8(e.what())));
        }
    }
    m_modified = false;
}

TWebInfo& TWebInfoList::AddItem(bool isNew) {
    auto w = std::make_unique<TWebInfo>();
    if (isNew)
        w->ID = GetNextID();
    m_items.push_back(std::move(w));
    m_modified = true;
    return *m_items.back();
}

qint32 TWebInfoList::GetNextID() const {
    if (m_items.empty())
        return 0;
    qint32 top = 0;
    for (const auto& w : m_items)
        top = std::max(top, w->ID);
    return top + 1;
}

xmlNode* TWebInfoList::findElement(qint32 id) const {
    const QByteArray name = "id_" + QByteArray::number(id);
    // Depth-first over the root's descendants.
    std::vector<xmlNode*> stack{xmlDocGetRootElement(m_doc)->children};
    while (!stack.empty()) {
        xmlNode* n = stack.back();
        stack.pop_back();
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (xmlStrcmp(n->name, X(name.constData())) == 0)
                return n;
            if (n->children)
                stack.push_back(n->children);
        }
    }
    return nullptr;
}

void TWebInfoList::DeleteXMLNode(int index) {
    if (xmlNode* n = findElement(m_items[size_t(index)]->ID)) {
        xmlUnlinkNode(n);
        xmlFreeNode(n);
    }
    m_modified = true;
}

void TWebInfoList::InsertFromAnotherList(const TWebInfoList& other) {
    for (const auto& src : other.m_items) {
        TWebInfo& w = AddItem(true);
        const qint32 id = w.ID;
        w = *src;
        w.ID = id;
        w.ScreenshotFileName.clear();
        w.ExceptionLogFileName.clear();
        w.Modified = true;
    }
    m_modified = true;
}

void TWebInfoList::MakeBackup() {
    if (!QFileInfo::exists(m_fileName))
        return;
    QString key;
    {
        std::lock_guard<std::mutex> g(g_lock);
        key = g_backupKey;
    }
    try {
        ::reg::Registry r(::reg::HKEY_CURRENT_USER);
        r.OpenKey(key, true);
        int n = r.ValueExists(QStringLiteral("LastBackupID")) ? r.ReadInteger(QStringLiteral("LastBackupID")) : 3;
        n = n < 3 ? n + 1 : 1;
        const QString backup = m_fileName + QStringLiteral("_bak_%1.zip").arg(n);
        if (QFileInfo::exists(backup) && !QFile::remove(backup))
            return;
        TZipArchiveWriter zip;
        zip.AddFile(m_fileName, QFileInfo(m_fileName).fileName());
        zip.SaveToFile(backup, false);
        r.WriteInteger(QStringLiteral("LastBackupID"), n);
    } catch (const std::exception& e) {
        logError(QStringLiteral("Cannot make backup copy of \"%1\" file.\r\n%2").arg(m_fileName, QString::fromUtf8(e.what())));
    }
}

bool TWebInfoList::SaveChangesToFile() {
    if (!m_modified)
        return true;
    MakeBackup();
    xmlNode* root = xmlDocGetRootElement(m_doc);
    for (const auto& item : m_items) {
        TWebInfo& w = *item;
        xmlNode* n = findElement(w.ID);
        if (!n) {
            n = xmlNewChild(root, nullptr, X(("id_" + QByteArray::number(w.ID)).constData()), nullptr);
            setAttr(n, "id", QString::number(w.ID));
            fillElement(n, w);
        } else if (w.Modified && !w.Contents.trimmed().isEmpty() && !w.Subject.trimmed().isEmpty()) {
            fillElement(n, w);
            w.Modified = false;
        }
    }
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemory(m_doc, &mem, &size, 1);
    const QByteArray data(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    QString error;
    // The others reload only after the new file is in place.
    if (!::reg::writeFileAtomically(m_fileName, data, ::reg::KeepMode, &error)) {
        const QString text = PickLangTextFmt(QStringLiteral("Cannot write file \"%s\". \nError: \"%s\"//"),
                                             {m_fileName, error});
        logError(text);
        AppMessageBox(text, mtError, mbOKOnly, 0, false, nullptr, kCaption);
        return false;
    }
    StoreChangedNotifier notifier;
    int product = 0;
    {
        std::lock_guard<std::mutex> g(g_lock);
        notifier = g_notifier;
        product = g_productId;
    }
    if (notifier)
        notifier(product);
    return true;
}

} // namespace tw
