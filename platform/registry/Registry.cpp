#include "platform/registry/Registry.h"
#include "platform/registry/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace reg {

namespace {

// ---- tree -----------------------------------------------------------------

struct Value {
    QString name;
    DataType type = DataType::String;
    QString text;    // String, ExpandString
    QByteArray data; // Binary, Integer (4 bytes little-endian)
};

struct Node {
    QString name;
    std::vector<std::unique_ptr<Node>> keys;
    std::vector<Value> values;

    std::unique_ptr<Node> clone() const
    {
        auto n = std::make_unique<Node>();
        n->name = name;
        n->values = values;
        for (const auto& k : keys)
            n->keys.push_back(k->clone());
        return n;
    }
};

// Names compare per UTF-16 code unit in upper case, never by locale.
bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i) && a.at(i).toUpper() != b.at(i).toUpper())
            return false;
    return true;
}

Node* childKey(const Node* n, const QString& name)
{
    for (const auto& k : n->keys)
        if (sameName(k->name, name))
            return k.get();
    return nullptr;
}

int childKeyIndex(const Node* n, const QString& name)
{
    for (size_t i = 0; i < n->keys.size(); ++i)
        if (sameName(n->keys[i]->name, name))
            return static_cast<int>(i);
    return -1;
}

Value* findValue(Node* n, const QString& name)
{
    for (auto& v : n->values)
        if (sameName(v.name, name))
            return &v;
    return nullptr;
}

int dataSize(const Value& v)
{
    switch (v.type) {
    case DataType::String:
    case DataType::ExpandString:
        return static_cast<int>((v.text.size() + 1) * 2);
    default:
        return static_cast<int>(v.data.size());
    }
}

// ---- file format ----------------------------------------------------------
//
// <registry version="1">
//   <value name="Left" type="REG_DWORD">12</value>
//   <key name="Software"> ... </key>
// </registry>
// Texts that XML 1.0 cannot carry (control characters, lone surrogates) are
// written as Base64 of their UTF-16LE units with encoding="base64".

bool xmlSafe(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= s.size() || !QChar::isLowSurrogate(s.at(i + 1).unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

QByteArray utf16Base64(const QString& s)
{
    QByteArray raw;
    raw.reserve(s.size() * 2);
    for (QChar c : s) {
        raw.append(static_cast<char>(c.unicode() & 0xFF));
        raw.append(static_cast<char>(c.unicode() >> 8));
    }
    return raw.toBase64();
}

QString fromUtf16Base64(QByteArrayView b64)
{
    const QByteArray raw = QByteArray::fromBase64(b64.toByteArray());
    QString s;
    s.reserve(raw.size() / 2);
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
        s.append(QChar(static_cast<char16_t>(static_cast<uchar>(raw[i]) | (static_cast<uchar>(raw[i + 1]) << 8))));
    return s;
}

const char* typeName(DataType t)
{
    switch (t) {
    case DataType::String: return "REG_SZ";
    case DataType::ExpandString: return "REG_EXPAND_SZ";
    case DataType::Binary: return "REG_BINARY";
    case DataType::Integer: return "REG_DWORD";
    default: return "REG_NONE";
    }
}

bool typeFromName(QStringView s, DataType& t)
{
    if (s == u"REG_SZ")
        t = DataType::String;
    else if (s == u"REG_EXPAND_SZ")
        t = DataType::ExpandString;
    else if (s == u"REG_BINARY")
        t = DataType::Binary;
    else if (s == u"REG_DWORD")
        t = DataType::Integer;
    else
        return false;
    return true;
}

void writeName(QXmlStreamWriter& w, const QString& name)
{
    if (xmlSafe(name))
        w.writeAttribute(QStringLiteral("name"), name);
    else
        w.writeAttribute(QStringLiteral("name-base64"), QString::fromLatin1(utf16Base64(name)));
}

// Characters with CR kept: a literal CR in element text would read back as LF.
void writeText(QXmlStreamWriter& w, const QString& text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r') {
            if (i > start)
                w.writeCharacters(text.mid(start, i - start));
            w.writeEntityReference(QStringLiteral("#13"));
            start = i + 1;
        }
    }
    if (start < text.size())
        w.writeCharacters(text.mid(start));
}

void writeNode(QXmlStreamWriter& w, const Node& n)
{
    for (const Value& v : n.values) {
        w.writeStartElement(QStringLiteral("value"));
        writeName(w, v.name);
        w.writeAttribute(QStringLiteral("type"), QString::fromLatin1(typeName(v.type)));
        switch (v.type) {
        case DataType::String:
        case DataType::ExpandString:
            if (xmlSafe(v.text)) {
                writeText(w, v.text);
            } else {
                w.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
                w.writeCharacters(QString::fromLatin1(utf16Base64(v.text)));
            }
            break;
        case DataType::Integer: {
            quint32 d = 0;
            std::memcpy(&d, v.data.constData(), 4);
            w.writeCharacters(QString::number(d));
            break;
        }
        default:
            w.writeCharacters(QString::fromLatin1(v.data.toHex()));
            break;
        }
        w.writeEndElement();
    }
    for (const auto& k : n.keys) {
        w.writeStartElement(QStringLiteral("key"));
        writeName(w, k->name);
        writeNode(w, *k);
        w.writeEndElement();
    }
}

QByteArray serialize(const Node& root)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("registry"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    writeNode(w, root);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString readName(const QXmlStreamAttributes& a)
{
    if (a.hasAttribute(QStringLiteral("name-base64")))
        return fromUtf16Base64(a.value(QStringLiteral("name-base64")).toLatin1());
    return a.value(QStringLiteral("name")).toString();
}

bool parseNode(QXmlStreamReader& r, Node& n)
{
    while (r.readNextStartElement()) {
        if (r.name() == u"key") {
            const QString name = readName(r.attributes());
            Node* k = childKey(&n, name);
            if (!k) {
                n.keys.push_back(std::make_unique<Node>());
                k = n.keys.back().get();
                k->name = name;
            }
            if (!parseNode(r, *k))
                return false;
        } else if (r.name() == u"value") {
            const QXmlStreamAttributes a = r.attributes();
            Value v;
            v.name = readName(a);
            const bool b64 = a.value(QStringLiteral("encoding")) == u"base64";
            const bool known = typeFromName(a.value(QStringLiteral("type")), v.type);
            const QString text = r.readElementText();
            if (r.hasError())
                return false;
            if (!known)
                continue; // a kind this program does not write: left out
            switch (v.type) {
            case DataType::String:
            case DataType::ExpandString:
                v.text = b64 ? fromUtf16Base64(text.toLatin1()) : text;
                break;
            case DataType::Integer: {
                bool ok = false;
                const quint32 d = text.trimmed().toUInt(&ok);
                if (!ok)
                    continue;
                v.data = QByteArray(reinterpret_cast<const char*>(&d), 4);
                break;
            }
            default:
                v.data = QByteArray::fromHex(text.trimmed().toLatin1());
                break;
            }
            if (Value* old = findValue(&n, v.name))
                *old = v;
            else
                n.values.push_back(v);
        } else {
            r.skipCurrentElement();
        }
    }
    return !r.hasError();
}

bool parse(const QByteArray& xml, Node& root)
{
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || r.name() != u"registry")
        return false;
    return parseNode(r, root);
}

// ---- hives ----------------------------------------------------------------

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
    FileStamp s;
    struct stat st {};
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.exists = true;
        s.size = st.st_size;
        s.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.inode = st.st_ino;
    }
    return s;
}

QString envPath(const char* var)
{
    const QString v = QFile::decodeName(qgetenv(var));
    return QDir::isAbsolutePath(v) ? v : QString();
}

QString defaultUserFile()
{
    QString base = envPath("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tarnwell/registry.xml");
}

QString defaultSystemFile(HKEY root)
{
    const QString name = root == HKEY_LOCAL_MACHINE ? QStringLiteral("registry-machine.xml")
                         : root == HKEY_CLASSES_ROOT ? QStringLiteral("registry-classes.xml")
                                                     : QString();
    if (name.isEmpty())
        return {};
    QString dirs = QFile::decodeName(qgetenv("XDG_CONFIG_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString& d : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(d))
            continue;
        const QString f = d + QStringLiteral("/Tarnwell/") + name;
        if (QFileInfo::exists(f))
            return f;
    }
    return {};
}

class Hive {
public:
    explicit Hive(HKEY root) : m_root(root) { m_tree = std::make_unique<Node>(); }

    bool writable() const { return m_root == HKEY_CURRENT_USER; }

    QString file() const
    {
        if (!m_fileOverride.isEmpty())
            return m_fileOverride;
        return writable() ? defaultUserFile() : defaultSystemFile(m_root);
    }

    void setFile(const QString& path)
    {
        m_fileOverride = path;
        m_loadedFrom.clear();
        m_dirty = false;
        m_stamp = FileStamp{};
        m_tree = std::make_unique<Node>();
        m_haveLoaded = false;
    }

    // Reads the file again when it changed since we read or wrote it; our own
    // unsaved changes inside a batch win.
    void refresh()
    {
        if (m_dirty)
            return;
        const QString f = file();
        const FileStamp st = stampOf(f);
        if (m_haveLoaded && f == m_loadedFrom && st == m_stamp)
            return;
        auto tree = std::make_unique<Node>();
        if (st.exists) {
            QFile in(f);
            bool ok = in.open(QIODevice::ReadOnly);
            if (ok)
                ok = parse(in.readAll(), *tree);
            if (!ok) {
                tree = std::make_unique<Node>();
                if (writable() && in.exists())
                    quarantine(f);
            }
        }
        m_tree = std::move(tree);
        m_loadedFrom = f;
        m_stamp = stampOf(f);
        m_haveLoaded = true;
    }

    Node* tree() { return m_tree.get(); }

    void replaceTree(std::unique_ptr<Node> t) { m_tree = std::move(t); }

    // Writes the tree unless a batch is open; throws with `what` on failure,
    // after reading the file back so memory matches the disk again.
    void commit(int batchDepth, const QString& what)
    {
        m_dirty = true;
        if (batchDepth > 0)
            return;
        save(what);
    }

    void save(const QString& what)
    {
        if (!m_dirty)
            return;
        const QString f = file();
        QString err;
        const bool ok = writeFileAtomically(f, serialize(*m_tree), 0600, &err);
        m_dirty = false;
        if (!ok) {
            m_haveLoaded = false;
            refresh();
            throw ERegistryException(what + QStringLiteral(": ") + err);
        }
        m_loadedFrom = f;
        m_stamp = stampOf(f);
        m_haveLoaded = true;
        // Every writer holds the file lock, so no other writer's temporary
        // file can be in progress now: what is left came from a crash.
        removeLeftovers();
    }

    // Held for every change so that two processes do not interleave
    // read-modify-write cycles of the same file.
    class FileLock {
    public:
        explicit FileLock(const Hive& h)
        {
            const QString f = h.file();
            if (!h.writable() || f.isEmpty())
                return;
            makePrivateFolders(QFileInfo(f).absolutePath());
            m_fd = ::open(QFile::encodeName(f + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (m_fd >= 0)
                while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
                }
        }
        ~FileLock()
        {
            if (m_fd >= 0) {
                ::flock(m_fd, LOCK_UN);
                ::close(m_fd);
            }
        }
        FileLock(const FileLock&) = delete;
        FileLock& operator=(const FileLock&) = delete;

    private:
        int m_fd = -1;
    };

    void removeLeftovers()
    {
        for (const QString& t : leftoverTempFiles(file()))
            QFile::remove(t);
    }

private:
    // A file we cannot read is kept aside, never overwritten.
    static void quarantine(const QString& f)
    {
        const QString aside = f + QStringLiteral(".bad-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        QFile::rename(f, aside);
        qWarning("registry: unreadable file %s kept as %s", qPrintable(f), qPrintable(aside));
    }

    HKEY m_root;
    QString m_fileOverride;
    QString m_loadedFrom;
    FileStamp m_stamp;
    bool m_haveLoaded = false;
    bool m_dirty = false;
    std::unique_ptr<Node> m_tree;
};

struct Store {
    std::recursive_mutex mutex;
    std::map<HKEY, std::unique_ptr<Hive>> hives;
    int batchDepth = 0;

    Hive& hive(HKEY root)
    {
        auto& h = hives[root];
        if (!h)
            h = std::make_unique<Hive>(root);
        return *h;
    }
};

Store& store()
{
    static Store s;
    return s;
}

using Lock = std::lock_guard<std::recursive_mutex>;

QStringList splitPath(const QString& path)
{
    return path.split(u'\\', Qt::SkipEmptyParts);
}

Node* walk(Node* root, const QStringList& comps)
{
    Node* n = root;
    for (const QString& c : comps) {
        n = childKey(n, c);
        if (!n)
            return nullptr;
    }
    return n;
}

Node* walkCreate(Node* root, const QStringList& comps)
{
    Node* n = root;
    for (const QString& c : comps) {
        Node* k = childKey(n, c);
        if (!k) {
            n->keys.push_back(std::make_unique<Node>());
            k = n->keys.back().get();
            k->name = c;
        }
        n = k;
    }
    return n;
}

QString quoted(const QString& name)
{
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

[[noreturn]] void setDataFailed(const QString& name)
{
    throw ERegistryException(QStringLiteral("Failed to set data for %1").arg(quoted(name)));
}

[[noreturn]] void invalidType(const QString& name)
{
    throw ERegistryException(QStringLiteral("Invalid data type for %1").arg(quoted(name)));
}

} // namespace

// ---- accessor -------------------------------------------------------------

Registry::Registry(HKEY rootKey) : m_root(rootKey) {}

void Registry::SetRootKey(HKEY root)
{
    if (root != m_root) {
        CloseKey();
        m_root = root;
    }
}

QString Registry::CurrentPath() const
{
    return m_path.join(u'\\');
}

QStringList Registry::resolve(const QString& key) const
{
    QStringList comps = splitPath(key);
    if (!key.startsWith(u'\\') && m_open)
        comps = m_path + comps;
    return comps;
}

bool Registry::openKeyImpl(const QString& key, bool canCreate, bool readOnly)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(m_root);
    const QStringList comps = resolve(key);
    h.refresh();
    Node* n = walk(h.tree(), comps);
    if (!n && canCreate && h.writable()) {
        Hive::FileLock fl(h);
        h.refresh();
        n = walk(h.tree(), comps);
        if (!n) {
            n = walkCreate(h.tree(), comps);
            h.commit(s.batchDepth, QStringLiteral("Failed to create key %1").arg(key));
        }
    }
    if (!n)
        return false;
    m_path = comps;
    m_open = true;
    m_readOnly = readOnly || !h.writable();
    return true;
}

bool Registry::OpenKey(const QString& key, bool canCreate)
{
    return openKeyImpl(key, canCreate, false);
}

bool Registry::OpenKeyReadOnly(const QString& key)
{
    return openKeyImpl(key, false, true);
}

bool Registry::CreateKey(const QString& key)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(m_root);
    if (!h.writable())
        throw ERegistryException(QStringLiteral("Failed to create key %1").arg(key));
    Hive::FileLock fl(h);
    h.refresh();
    const QStringList comps = resolve(key);
    if (!walk(h.tree(), comps)) {
        walkCreate(h.tree(), comps);
        h.commit(s.batchDepth, QStringLiteral("Failed to create key %1").arg(key));
    }
    return true;
}

void Registry::CloseKey()
{
    m_open = false;
    m_readOnly = false;
    m_path.clear();
}

bool Registry::KeyExists(const QString& key) const
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(m_root);
    h.refresh();
    return walk(h.tree(), resolve(key)) != nullptr;
}

bool Registry::DeleteKey(const QString& key)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(m_root);
    const QStringList comps = resolve(key);
    if (comps.isEmpty() || !h.writable())
        return false;
    Hive::FileLock fl(h);
    h.refresh();
    Node* parent = walk(h.tree(), comps.mid(0, comps.size() - 1));
    const int i = parent ? childKeyIndex(parent, comps.last()) : -1;
    if (i < 0)
        return false;
    parent->keys.erase(parent->keys.begin() + i);
    h.commit(s.batchDepth, QStringLiteral("Failed to delete key %1").arg(key));
    return true;
}

bool Registry::MoveKey(const QString& oldName, const QString& newName, bool deleteSource)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(m_root);
    if (!h.writable())
        return false;
    const QStringList from = resolve(oldName);
    const QStringList to = resolve(newName);
    if (from.isEmpty() || to.isEmpty())
        return false;
    // A key cannot move into its own tree.
    if (to.size() >= from.size() && walk(h.tree(), from) &&
        std::equal(from.begin(), from.end(), to.begin(), [](const QString& a, const QString& b) { return sameName(a, b); }))
        return false;
    Hive::FileLock fl(h);
    h.refresh();
    Node* src = walk(h.tree(), from);
    if (!src || walk(h.tree(), to))
        return false;
    std::unique_ptr<Node> copy = src->clone();
    Node* parent = walkCreate(h.tree(), to.mid(0, to.size() - 1));
    copy->name = to.last();
    parent->keys.push_back(std::move(copy));
    if (deleteSource) {
        Node* sp = walk(h.tree(), from.mid(0, from.size() - 1));
        const int i = childKeyIndex(sp, from.last());
        if (i >= 0)
            sp->keys.erase(sp->keys.begin() + i);
    }
    h.commit(s.batchDepth, QStringLiteral("Failed to move key %1").arg(oldName));
    return true;
}

namespace {

// The open key's node, read fresh from the tree each time so that keys
// deleted or files changed behind the accessor are seen.
Node* currentNode(HKEY root, bool open, const QStringList& path)
{
    if (!open)
        return nullptr;
    Hive& h = store().hive(root);
    h.refresh();
    return walk(h.tree(), path);
}

} // namespace

bool Registry::HasSubKeys() const
{
    Lock lock(store().mutex);
    const Node* n = currentNode(m_root, m_open, m_path);
    return n && !n->keys.empty();
}

QStringList Registry::GetKeyNames() const
{
    Lock lock(store().mutex);
    QStringList out;
    if (const Node* n = currentNode(m_root, m_open, m_path))
        for (const auto& k : n->keys)
            out << k->name;
    return out;
}

QStringList Registry::GetValueNames() const
{
    Lock lock(store().mutex);
    QStringList out;
    if (const Node* n = currentNode(m_root, m_open, m_path))
        for (const auto& v : n->values)
            out << v.name;
    return out;
}

bool Registry::GetKeyInfo(RegKeyInfo& info) const
{
    Lock lock(store().mutex);
    info = RegKeyInfo{};
    const Node* n = currentNode(m_root, m_open, m_path);
    if (!n)
        return false;
    info.NumSubKeys = static_cast<int>(n->keys.size());
    info.NumValues = static_cast<int>(n->values.size());
    for (const auto& k : n->keys)
        info.MaxSubKeyLen = std::max(info.MaxSubKeyLen, static_cast<int>(k->name.size()));
    for (const auto& v : n->values) {
        info.MaxValueLen = std::max(info.MaxValueLen, static_cast<int>(v.name.size()));
        info.MaxDataLen = std::max(info.MaxDataLen, dataSize(v));
    }
    return true;
}

bool Registry::ValueExists(const QString& name) const
{
    RegDataInfo info;
    return GetDataInfo(name, info);
}

bool Registry::DeleteValue(const QString& name)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(m_root);
    if (!m_open || m_readOnly)
        return false;
    Hive::FileLock fl(h);
    Node* n = currentNode(m_root, m_open, m_path);
    if (!n)
        return false;
    for (auto it = n->values.begin(); it != n->values.end(); ++it) {
        if (sameName(it->name, name)) {
            n->values.erase(it);
            h.commit(s.batchDepth, QStringLiteral("Failed to delete value %1").arg(quoted(name)));
            return true;
        }
    }
    return false;
}

void Registry::RenameValue(const QString& oldName, const QString& newName)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(m_root);
    if (!m_open || m_readOnly)
        setDataFailed(newName);
    Hive::FileLock fl(h);
    Node* n = currentNode(m_root, m_open, m_path);
    if (!n)
        setDataFailed(newName);
    Value* v = findValue(n, oldName);
    if (!v || findValue(n, newName))
        return;
    v->name = newName;
    h.commit(s.batchDepth, QStringLiteral("Failed to set data for %1").arg(quoted(newName)));
}

bool Registry::GetDataInfo(const QString& name, RegDataInfo& info) const
{
    Lock lock(store().mutex);
    info = RegDataInfo{};
    Node* n = currentNode(m_root, m_open, m_path);
    const Value* v = n ? findValue(n, name) : nullptr;
    if (!v)
        return false;
    info.RegData = v->type;
    info.DataSize = dataSize(*v);
    return true;
}

DataType Registry::GetDataType(const QString& name) const
{
    RegDataInfo info;
    return GetDataInfo(name, info) ? info.RegData : DataType::Unknown;
}

int Registry::GetDataSize(const QString& name) const
{
    RegDataInfo info;
    return GetDataInfo(name, info) ? info.DataSize : -1;
}

namespace {

bool readValue(HKEY root, bool open, const QStringList& path, const QString& name, Value& out)
{
    Lock lock(store().mutex);
    Node* n = currentNode(root, open, path);
    const Value* v = n ? findValue(n, name) : nullptr;
    if (!v)
        return false;
    out = *v;
    return true;
}

} // namespace

QString Registry::ReadString(const QString& name) const
{
    Value v;
    if (!readValue(m_root, m_open, m_path, name, v))
        return {};
    if (v.type != DataType::String && v.type != DataType::ExpandString)
        invalidType(name);
    return v.text;
}

qint32 Registry::ReadInteger(const QString& name) const
{
    Value v;
    if (!readValue(m_root, m_open, m_path, name, v))
        throw ERegistryException(QStringLiteral("Failed to get data for %1").arg(quoted(name)));
    if (v.type != DataType::Integer || v.data.size() != 4)
        invalidType(name);
    qint32 d = 0;
    std::memcpy(&d, v.data.constData(), 4);
    return d;
}

bool Registry::ReadBool(const QString& name) const
{
    return ReadInteger(name) != 0;
}

QByteArray Registry::ReadBinaryData(const QString& name) const
{
    Value v;
    if (!readValue(m_root, m_open, m_path, name, v))
        return {};
    if (v.type != DataType::Binary)
        invalidType(name);
    return v.data;
}

double Registry::ReadFloat(const QString& name) const
{
    Value v;
    if (!readValue(m_root, m_open, m_path, name, v))
        throw ERegistryException(QStringLiteral("Failed to get data for %1").arg(quoted(name)));
    if (v.type != DataType::Binary || v.data.size() != 8)
        invalidType(name);
    double d = 0;
    std::memcpy(&d, v.data.constData(), 8);
    return d;
}

namespace {

void writeValue(HKEY root, bool open, bool readOnly, const QStringList& path, Value nv)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(root);
    if (!open || readOnly || !h.writable())
        setDataFailed(nv.name);
    Hive::FileLock fl(h);
    Node* n = currentNode(root, open, path);
    if (!n)
        setDataFailed(nv.name); // the key was deleted under us
    if (Value* v = findValue(n, nv.name)) {
        if (v->type == nv.type && v->text == nv.text && v->data == nv.data)
            return;
        nv.name = v->name; // keep the case it was created with
        *v = std::move(nv);
    } else {
        n->values.push_back(nv);
    }
    h.commit(s.batchDepth, QStringLiteral("Failed to set data for %1").arg(quoted(nv.name)));
}

Value textValue(const QString& name, DataType t, const QString& text)
{
    Value v;
    v.name = name;
    v.type = t;
    v.text = text;
    return v;
}

Value dataValue(const QString& name, DataType t, const QByteArray& data)
{
    Value v;
    v.name = name;
    v.type = t;
    v.data = data;
    return v;
}

} // namespace

void Registry::WriteString(const QString& name, const QString& value)
{
    writeValue(m_root, m_open, m_readOnly, m_path, textValue(name, DataType::String, value));
}

void Registry::WriteExpandString(const QString& name, const QString& value)
{
    writeValue(m_root, m_open, m_readOnly, m_path, textValue(name, DataType::ExpandString, value));
}

void Registry::WriteInteger(const QString& name, qint32 value)
{
    writeValue(m_root, m_open, m_readOnly, m_path,
               dataValue(name, DataType::Integer, QByteArray(reinterpret_cast<const char*>(&value), 4)));
}

void Registry::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void Registry::WriteBinaryData(const QString& name, const QByteArray& value)
{
    writeValue(m_root, m_open, m_readOnly, m_path, dataValue(name, DataType::Binary, value));
}

void Registry::WriteFloat(const QString& name, double value)
{
    writeValue(m_root, m_open, m_readOnly, m_path,
               dataValue(name, DataType::Binary, QByteArray(reinterpret_cast<const char*>(&value), 8)));
}

// ---- batches, snapshots, files --------------------------------------------

UpdateBatch::UpdateBatch()
{
    Store& s = store();
    Lock lock(s.mutex);
    ++s.batchDepth;
}

UpdateBatch::~UpdateBatch() noexcept(false)
{
    Store& s = store();
    Lock lock(s.mutex);
    if (--s.batchDepth > 0)
        return;
    for (auto& [root, h] : s.hives) {
        if (!h->writable())
            continue;
        Hive::FileLock fl(*h);
        if (std::uncaught_exceptions() > 0) {
            try {
                h->save(QStringLiteral("Failed to write the registry"));
            } catch (...) {
            }
        } else {
            h->save(QStringLiteral("Failed to write the registry"));
        }
    }
}

TreeSnapshot snapshotTree(HKEY root)
{
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(root);
    h.refresh();
    TreeSnapshot snap;
    snap.m_root = root;
    snap.m_valid = true;
    snap.m_xml = serialize(*h.tree());
    return snap;
}

void restoreTree(const TreeSnapshot& snapshot)
{
    if (!snapshot.isValid())
        throw ERegistryException(QStringLiteral("Invalid registry snapshot"));
    Store& s = store();
    Lock lock(s.mutex);
    Hive& h = s.hive(snapshot.root());
    if (!h.writable())
        throw ERegistryException(QStringLiteral("Registry root is read-only"));
    auto tree = std::make_unique<Node>();
    if (!parse(snapshot.xml(), *tree))
        throw ERegistryException(QStringLiteral("Invalid registry snapshot"));
    Hive::FileLock fl(h);
    h.replaceTree(std::move(tree));
    h.commit(s.batchDepth, QStringLiteral("Failed to restore the registry"));
}

QString hiveFile(HKEY root)
{
    Store& s = store();
    Lock lock(s.mutex);
    return s.hive(root).file();
}

void setHiveFile(HKEY root, const QString& path)
{
    Store& s = store();
    Lock lock(s.mutex);
    s.hive(root).setFile(path);
}

} // namespace reg
