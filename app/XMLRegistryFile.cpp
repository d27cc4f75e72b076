#include "app/XMLRegistryFile.h"
#include "app/XMLRegistryFile_p.h"

#include "platform/registry/AtomicFile.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <libxml/parser.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <cstring>

namespace tw {

// ---- shared helpers -------------------------------------------------------

namespace xmlfile {

QString CDataEscape(const QString& text)
{
    QString s = XMLEscape(text);
    s.replace(u'\r', QStringLiteral("&#13;"));
    return s;
}

QString CDataUnescape(const QString& text)
{
    // Before "&amp;" is undone: an escaped "&amp;#13;" stays literal text.
    QString s = text;
    s.replace(QStringLiteral("&#13;"), QStringLiteral("\r"));
    return XMLUnescape(s);
}

QString Base64Lines(const QByteArray& bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QString out;
    out.reserve(b64.size() + b64.size() / 38 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += QString::fromLatin1(b64.mid(i, 76));
    }
    return out;
}

QByteArray FromBase64(const QString& text)
{
    QByteArray clean;
    clean.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() <= 32)
            continue;
        if (c.unicode() >= 128)
            return {};
        clean.append(static_cast<char>(c.unicode()));
    }
    // Text that is not Base64 decodes to nothing rather than to noise.
    auto r = QByteArray::fromBase64Encoding(clean, QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

QString fromXml(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

QByteArray toXml(const QString& s)
{
    return s.toUtf8();
}

void removeNode(xmlNodePtr n)
{
    if (!n)
        return;
    xmlUnlinkNode(n);
    xmlFreeNode(n);
}

void SaveFileBytes(const QString& fileName, const QByteArray& bytes)
{
    QString error;
    if (!reg::writeFileAtomically(fileName, bytes, reg::KeepMode, &error))
        throw rtl::EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, error));
}

namespace {

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

bool TryStrToDate(const QString& text, rtl::TDateTime& out, const rtl::FormatSettings& fs)
{
    // The order of day, month and year follows the short date format.
    QString order;
    for (QChar c : fs.shortDateFormat) {
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    if (order.size() != 3)
        order = QStringLiteral("MDY");
    const QStringList parts = text.trimmed().split(fs.dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (const QString& p : parts)
        if (!allDigits(p.trimmed()))
            return false;
    int y = 0, m = 0, d = 0;
    int yearLen = 4;
    if (parts.size() == 2) {
        int cy = 0, cm = 0, cd = 0;
        rtl::DecodeDate(rtl::Date(), cy, cm, cd);
        y = cy;
        order.remove(u'Y');
    }
    for (int i = 0; i < parts.size(); ++i) {
        const int v = parts[i].trimmed().toInt();
        switch (order.at(i).unicode()) {
        case u'D': d = v; break;
        case u'M': m = v; break;
        default:
            y = v;
            yearLen = static_cast<int>(parts[i].trimmed().size());
            break;
        }
    }
    if (yearLen <= 2) {
        int cy = 0, cm = 0, cd = 0;
        rtl::DecodeDate(rtl::Date(), cy, cm, cd);
        const int century = cy - fs.twoDigitYearCenturyWindow;
        y += century / 100 * 100;
        if (fs.twoDigitYearCenturyWindow > 0 && y < century)
            y += 100;
    }
    return rtl::TryEncodeDate(y, m, d, out);
}

bool TryStrToTime(const QString& text, rtl::TDateTime& out, const rtl::FormatSettings& fs)
{
    QString t = text.trimmed();
    int ampm = 0; // 1 AM, 2 PM
    for (const auto& [word, kind] : {std::pair{fs.timeAMString, 1}, std::pair{fs.timePMString, 2},
                                     std::pair{QStringLiteral("AM"), 1}, std::pair{QStringLiteral("PM"), 2}}) {
        if (word.isEmpty())
            continue;
        if (t.endsWith(word, Qt::CaseInsensitive)) {
            t.chop(word.size());
            ampm = kind;
            break;
        }
        if (t.startsWith(word, Qt::CaseInsensitive)) {
            t.remove(0, word.size());
            ampm = kind;
            break;
        }
    }
    t = t.trimmed();
    QStringList parts = t.split(fs.timeSeparator);
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    int ms = 0;
    QString& last = parts.last();
    const qsizetype dot = last.indexOf(fs.decimalSeparator);
    if (parts.size() == 3 && dot >= 0) {
        const QString frac = last.mid(dot + 1);
        if (!allDigits(frac))
            return false;
        ms = frac.toInt();
        last = last.left(dot);
    }
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        if (!allDigits(parts[i].trimmed()))
            return false;
        v[i] = parts[i].trimmed().toInt();
    }
    if (parts.size() == 1 && ampm == 0)
        return false; // a lone number is no time
    int h = v[0];
    if (ampm != 0) {
        if (h < 1 || h > 12)
            return false;
        if (ampm == 1 && h == 12)
            h = 0;
        else if (ampm == 2 && h < 12)
            h += 12;
    }
    return rtl::TryEncodeTime(h, v[1], v[2], ms, out);
}

bool TryStrToDateTime(const QString& text, rtl::TDateTime& out, const rtl::FormatSettings& fs)
{
    const QString t = text.trimmed();
    const qsizetype sp = t.indexOf(u' ');
    if (sp < 0)
        return TryStrToDate(t, out, fs) || TryStrToTime(t, out, fs);
    rtl::TDateTime d = 0, tm = 0;
    if (!TryStrToDate(t.left(sp), d, fs) || !TryStrToTime(t.mid(sp + 1), tm, fs))
        return false;
    out = rtl::ComposeDateTime(d, tm);
    return true;
}

} // namespace xmlfile

using namespace xmlfile;

namespace {

std::atomic<int> g_loadRetryDelayMs{500};

const xmlChar* X(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

// The ANSI code page of these files: windows-1252 with its five unassigned
// bytes standing for the C1 characters of the same number, so every byte
// has one character and back.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString xmlfile::AnsiDecode(const QByteArray& bytes)
{
    QString s;
    s.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = static_cast<uchar>(bytes[i]);
        s[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return s;
}

QByteArray xmlfile::AnsiEncode(const QString& s)
{
    QByteArray out;
    out.resize(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<char>(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kCp1252High[k] == c) {
                    b = static_cast<char>(0x80 + k);
                    break;
                }
        }
        out[i] = b;
    }
    return out;
}

bool xmlfile::AnsiCanEncode(const QString& text)
{
    const QByteArray b = AnsiEncode(text);
    for (qsizetype i = 0; i < b.size(); ++i)
        if (b[i] == '?' && text.at(i) != u'?')
            return false;
    return true;
}

namespace {

QByteArray encodeText(const QString& s, TXMLFileEncoding e)
{
    return e == TXMLFileEncoding::Utf8 ? s.toUtf8() : AnsiEncode(s);
}

QString decodeText(const QByteArray& b, TXMLFileEncoding e)
{
    return e == TXMLFileEncoding::Utf8 ? QString::fromUtf8(b) : AnsiDecode(b);
}

constexpr int kParseOptions = XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// A file that is not UTF-8 is read once more as Latin-1 rather than lost.
xmlDocPtr parseBytes(const QByteArray& bytes)
{
    xmlDocPtr d = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr, kParseOptions);
    if (!d)
        d = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "ISO-8859-1", kParseOptions);
    return d;
}

xmlDocPtr parseText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kParseOptions);
}

xmlDocPtr newEmptyDoc()
{
    return xmlNewDoc(X("1.0"));
}

QString nodeName(xmlNodePtr n)
{
    return fromXml(n->name);
}

bool nameIs(xmlNodePtr n, const QByteArray& name)
{
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name.constData()) == 0;
}

QString attr(xmlNodePtr n, const char* name, bool* present = nullptr)
{
    xmlChar* v = xmlGetProp(n, X(name));
    if (present)
        *present = v != nullptr;
    const QString s = fromXml(v);
    xmlFree(v);
    return s;
}

QString lowerPerUnit(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = c.toLower();
    return out;
}

QString textContent(xmlNodePtr n)
{
    xmlChar* c = xmlNodeGetContent(n);
    const QString s = fromXml(c);
    xmlFree(c);
    return s;
}

void setText(xmlNodePtr e, const QString& text)
{
    while (e->children)
        removeNode(e->children);
    const QByteArray t = toXml(text);
    if (!t.isEmpty())
        xmlAddChild(e, xmlNewDocTextLen(e->doc, X(t.constData()), static_cast<int>(t.size())));
}

xmlNodePtr firstCData(xmlNodePtr e)
{
    for (xmlNodePtr c = e->children; c; c = c->next)
        if (c->type == XML_CDATA_SECTION_NODE)
            return c;
    return nullptr;
}

// Next element after `n` in document order, staying inside `scope`.
xmlNodePtr nextInScope(xmlNodePtr n, xmlNodePtr scope)
{
    if (xmlNodePtr c = xmlFirstElementChild(n))
        return c;
    while (n && n != scope) {
        if (xmlNodePtr s = xmlNextElementSibling(n))
            return s;
        n = n->parent;
    }
    return nullptr;
}

// First element named `name` below `scope` (not `scope` itself), in document order.
xmlNodePtr firstDescendant(xmlNodePtr scope, const QByteArray& name)
{
    for (xmlNodePtr n = xmlFirstElementChild(scope); n; n = nextInScope(n, scope))
        if (nameIs(n, name))
            return n;
    return nullptr;
}

bool isInside(xmlNodePtr n, xmlNodePtr tree)
{
    for (; n; n = n->parent)
        if (n == tree)
            return true;
    return false;
}

QByteArray checkedName(const QString& name)
{
    const QByteArray n = toXml(name);
    if (n.isEmpty() || xmlValidateName(X(n.constData()), 0) != 0)
        throw EXMLDOMError(QStringLiteral("\"%1\" is not a valid XML element name").arg(name));
    return n;
}

QString normalisePath(const QString& key)
{
    QString p = key;
    p.replace(u'\\', u'/');
    p.replace(u' ', u'_');
    return p;
}

QString adjustedValueName(const QString& name)
{
    if (name.isEmpty() || (name.at(0) >= u'0' && name.at(0) <= u'9'))
        return QStringLiteral("d_") + name;
    return name;
}

QString formatted(xmlDocPtr doc)
{
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &size, "UTF-8", 1);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return s;
}

QByteArray readFileRetrying(const QString& fileName)
{
    QString lastError;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            if (f.error() == QFileDevice::NoError)
                return bytes;
        }
        lastError = f.errorString();
        if (attempt < 5)
            QThread::msleep(static_cast<unsigned long>(g_loadRetryDelayMs.load()));
    }
    throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, lastError));
}

} // namespace

// ---- the file object ------------------------------------------------------

TXMLRegistryFile::TXMLRegistryFile()
{
    xmlInitParser();
    FXMLDoc = newEmptyDoc();
}

TXMLRegistryFile::~TXMLRegistryFile()
{
    if (FXMLDoc)
        xmlFreeDoc(FXMLDoc);
}

void TXMLRegistryFile::SetLoadRetryDelayMs(int ms)
{
    g_loadRetryDelayMs = ms;
}

void TXMLRegistryFile::replaceDocument(xmlDocPtr doc)
{
    if (FXMLDoc)
        xmlFreeDoc(FXMLDoc);
    FXMLDoc = doc ? doc : newEmptyDoc();
    FCurrentNode = nullptr;
}

void TXMLRegistryFile::PrepareXMLDocument(xmlDocPtr doc, const QString& type)
{
    // The declaration (version 1.0, UTF-8) is the document's own, written
    // before the root by every save.
    if (doc->encoding)
        xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = xmlStrdup(X("UTF-8"));
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, X("options"), nullptr);
    xmlSetProp(root, X("type"), X(toXml(type).constData()));
    if (xmlNodePtr old = xmlDocSetRootElement(doc, root))
        xmlFreeNode(old);
}

bool TXMLRegistryFile::checkKind(const QString& type)
{
    xmlNodePtr root = xmlDocGetRootElement(FXMLDoc);
    bool outcome;
    if (!root) {
        PrepareXMLDocument(FXMLDoc, type);
        outcome = false;
    } else {
        bool hasType = false;
        const QString t = attr(root, "type", &hasType);
        if (!hasType) {
            xmlSetProp(root, X("type"), X(toXml(type).constData()));
            outcome = false;
        } else {
            outcome = lowerPerUnit(t) == type;
        }
        if (attr(root, "encrypted").compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0) {
            const bool utf8 = attr(root, "encoding").compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0;
            FCurrentNode = root;
            if (OpenKey(QStringLiteral("/encrypted"), false)) {
                const QString data = ReadString(QStringLiteral("data"), QString());
                if (!data.isEmpty()) {
                    ParseEncryptedData(data, utf8);
                    FEncrypted = true;
                }
            }
        }
    }
    return outcome;
}

bool TXMLRegistryFile::LoadFromFile(const QString& fileName, const QString& type)
{
    FFileName = fileName;
    FUserPasswordHash.clear();
    FPasswordResetCode.clear();
    FEncrypted = false;
    bool outcome = true;
    if (QFileInfo::exists(fileName)) {
        const QByteArray bytes = readFileRetrying(fileName);
        replaceDocument(parseBytes(bytes));
        outcome = checkKind(type);
    } else {
        replaceDocument(newEmptyDoc());
        PrepareXMLDocument(FXMLDoc, type);
    }
    FCurrentNode = xmlDocGetRootElement(FXMLDoc);
    return outcome;
}

bool TXMLRegistryFile::LoadFromString(const QString& xmlSource, const QString& type)
{
    FFileName.clear();
    FUserPasswordHash.clear();
    FPasswordResetCode.clear();
    FEncrypted = false;
    replaceDocument(parseText(xmlSource));
    const bool outcome = checkKind(type);
    FCurrentNode = xmlDocGetRootElement(FXMLDoc);
    return outcome;
}

QString TXMLRegistryFile::FormattedXML() const
{
    return formatted(FXMLDoc);
}

void TXMLRegistryFile::SaveToFile(const QString& fileName)
{
    QString text = FormattedXML();
    if (FEncrypted)
        text = WrapIntoEncryptedXML(MakeEncodedData(text));
    SaveFileBytes(fileName, text.toUtf8());
    FFileName = fileName;
}

void TXMLRegistryFile::UpdateFile()
{
    if (!FFileName.isEmpty())
        SaveToFile(FFileName);
}

// ---- keys -----------------------------------------------------------------

xmlNodePtr TXMLRegistryFile::findKey(const QString& key) const
{
    const QString path = normalisePath(key);
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QList<QByteArray> comps;
    for (const QString& p : parts)
        comps << checkedName(p);
    xmlNodePtr root = xmlDocGetRootElement(FXMLDoc);
    if (path.startsWith(u'/')) {
        if (!root)
            return nullptr;
        if (comps.isEmpty())
            return root;
        // "//a/b/c": the first element in document order whose chain of
        // parents spells the path, starting at any depth.
        for (xmlNodePtr n = root; n; n = nextInScope(n, nullptr)) {
            if (!nameIs(n, comps.last()))
                continue;
            xmlNodePtr p = n->parent;
            int i = static_cast<int>(comps.size()) - 2;
            for (; i >= 0 && p && nameIs(p, comps[i]); --i)
                p = p->parent;
            if (i < 0)
                return n;
        }
        return nullptr;
    }
    if (!FCurrentNode)
        return nullptr;
    if (comps.isEmpty())
        return FCurrentNode;
    // A chain of children from the current key; the first in document order.
    std::function<xmlNodePtr(xmlNodePtr, int)> walk = [&](xmlNodePtr n, int i) -> xmlNodePtr {
        for (xmlNodePtr c = xmlFirstElementChild(n); c; c = xmlNextElementSibling(c)) {
            if (!nameIs(c, comps[i]))
                continue;
            if (i + 1 == comps.size())
                return c;
            if (xmlNodePtr r = walk(c, i + 1))
                return r;
        }
        return nullptr;
    };
    return walk(FCurrentNode, 0);
}

bool TXMLRegistryFile::OpenKey(const QString& key, bool allowCreate)
{
    xmlNodePtr n = findKey(key);
    if (!n && allowCreate)
        n = CreateKey(key);
    FCurrentNode = n;
    return n != nullptr;
}

xmlNodePtr TXMLRegistryFile::CreateKey(const QString& key)
{
    const QString path = normalisePath(key);
    QList<QByteArray> comps;
    for (const QString& p : path.split(u'/', Qt::SkipEmptyParts))
        comps << checkedName(p);
    xmlNodePtr root = xmlDocGetRootElement(FXMLDoc);
    if (!root) {
        PrepareXMLDocument(FXMLDoc, QString());
        root = xmlDocGetRootElement(FXMLDoc);
    }
    xmlNodePtr n = path.startsWith(u'/') || !FCurrentNode ? root : FCurrentNode;
    bool created = false;
    for (const QByteArray& c : comps) {
        if (!created) {
            if (xmlNodePtr found = firstDescendant(n, c)) {
                n = found;
                continue;
            }
            created = true;
        }
        n = xmlNewChild(n, nullptr, X(c.constData()), nullptr);
    }
    return n;
}

bool TXMLRegistryFile::KeyExists(const QString& key) const
{
    return findKey(key) != nullptr;
}

void TXMLRegistryFile::DeleteKey(const QString& key)
{
    xmlNodePtr n = findKey(RemoveTrailingKeyDelimiter(key));
    if (!n || n == xmlDocGetRootElement(FXMLDoc))
        return; // the document keeps its root
    // The current key goes when it lies anywhere in the removed tree.
    if (isInside(FCurrentNode, n))
        FCurrentNode = nullptr;
    removeNode(n);
}

QString TXMLRegistryFile::RemoveTrailingKeyDelimiter(const QString& key)
{
    if (key.endsWith(u'/') || key.endsWith(u'\\'))
        return key.left(key.size() - 1);
    return key;
}

// ---- values ---------------------------------------------------------------

xmlNodePtr TXMLRegistryFile::lookupValue(const QString& name, const char* kind) const
{
    if (!FCurrentNode)
        return nullptr;
    const QString adjusted = adjustedValueName(name);
    xmlNodePtr e = firstDescendant(FCurrentNode, checkedName(adjusted));
    if (!e)
        return nullptr;
    bool hasType = false;
    const QString t = attr(e, "type", &hasType);
    if (hasType && (!*kind || t == QLatin1String(kind)))
        return e;
    throw EXMLRegistryTypeMismatch(
        rtl::Format(QStringLiteral("\"%s\" XML node type mismatch. Expected: \"%s\""),
                    {nodeName(FCurrentNode) + QLatin1Char('\\') + adjusted, QString::fromLatin1(kind)}));
}

xmlNodePtr TXMLRegistryFile::findValue(const QString& name, const char* kind, bool create)
{
    xmlNodePtr e = lookupValue(name, kind);
    if (!e && create && FCurrentNode) {
        const QByteArray n = checkedName(adjustedValueName(name));
        e = xmlNewChild(FCurrentNode, nullptr, X(n.constData()), nullptr);
        xmlSetProp(e, X("type"), X(kind));
    }
    return e;
}

bool TXMLRegistryFile::ValueExists(const QString& name) const
{
    try {
        return lookupValue(name, "") != nullptr;
    } catch (const EXMLRegistryTypeMismatch&) {
        return false; // an element without a type is no value
    }
}

bool TXMLRegistryFile::DeleteValue(const QString& name)
{
    xmlNodePtr e = nullptr;
    try {
        e = lookupValue(name, "");
    } catch (const EXMLRegistryTypeMismatch&) {
        return false;
    }
    if (!e)
        return false;
    removeNode(e);
    return true;
}

QString TXMLRegistryFile::ReadString(const QString& name, const QString& defaultValue) const
{
    xmlNodePtr e = lookupValue(name, "string");
    if (!e)
        return defaultValue;
    xmlNodePtr c = firstCData(e);
    return c ? CDataUnescape(fromXml(c->content)) : QString();
}

QString TXMLRegistryFile::ReadSimpleString(const QString& name, const QString& defaultValue) const
{
    xmlNodePtr e = lookupValue(name, "chars");
    return e ? textContent(e).trimmed() : defaultValue;
}

bool TXMLRegistryFile::ReadBool(const QString& name, bool defaultValue) const
{
    xmlNodePtr e = lookupValue(name, "bool");
    return e ? textContent(e).trimmed() == QLatin1String("1") : defaultValue;
}

int TXMLRegistryFile::ReadInteger(const QString& name, int defaultValue) const
{
    xmlNodePtr e = lookupValue(name, "int");
    if (!e)
        return defaultValue;
    const QString t = textContent(e).trimmed();
    qint64 v = 0;
    if (!rtl::TryStrToInt(t, v) || v < INT32_MIN || v > INT32_MAX)
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
    return static_cast<int>(v);
}

double TXMLRegistryFile::ReadFloat(const QString& name, double defaultValue) const
{
    xmlNodePtr e = lookupValue(name, "dbl");
    if (!e)
        return defaultValue;
    QString t = textContent(e).trimmed();
    // The decimal separator of whatever locale wrote it becomes ours; a sign
    // and an exponent stay as they are.
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    if (i < t.size() && t[i] != u'e' && t[i] != u'E')
        t[i] = rtl::formatSettings().decimalSeparator;
    return rtl::StrToFloat(t);
}

void TXMLRegistryFile::WriteString(const QString& name, const QString& value)
{
    xmlNodePtr e = findValue(name, "string", true);
    if (!e)
        return;
    xmlNodePtr c = firstCData(e);
    if (value.isEmpty()) {
        removeNode(c);
        return;
    }
    const QByteArray esc = toXml(CDataEscape(value));
    if (c)
        xmlNodeSetContentLen(c, X(esc.constData()), static_cast<int>(esc.size()));
    else
        xmlAddChild(e, xmlNewCDataBlock(FXMLDoc, X(esc.constData()), static_cast<int>(esc.size())));
}

void TXMLRegistryFile::WriteSimpleString(const QString& name, const QString& value)
{
    if (xmlNodePtr e = findValue(name, "chars", true))
        setText(e, value);
}

void TXMLRegistryFile::WriteBool(const QString& name, bool value)
{
    if (xmlNodePtr e = findValue(name, "bool", true))
        setText(e, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TXMLRegistryFile::WriteInteger(const QString& name, int value)
{
    if (xmlNodePtr e = findValue(name, "int", true))
        setText(e, QString::number(value));
}

void TXMLRegistryFile::WriteFloat(const QString& name, double value)
{
    if (xmlNodePtr e = findValue(name, "dbl", true))
        setText(e, rtl::FloatToStr(value));
}

// ---- sealed form ----------------------------------------------------------

namespace {

void appendPart(QByteArray& stream, TEncOptFilePartID id, const QByteArray& data)
{
    stream.append(static_cast<char>(id));
    const quint32 n = static_cast<quint32>(data.size());
    for (int i = 0; i < 4; ++i)
        stream.append(static_cast<char>((n >> (8 * i)) & 0xFF));
    stream.append(data);
}

} // namespace

QString TXMLRegistryFile::MakeEncodedData(const QString& xml) const
{
    QByteArray stream;
    appendPart(stream, TEncOptFilePartID::epidXML, encodeText(Base64Lines(xml.toUtf8()), FEncoding));
    appendPart(stream, TEncOptFilePartID::epidUserPasswordHash,
               encodeText(Base64Lines(FUserPasswordHash.toUtf8()), FEncoding));
    appendPart(stream, TEncOptFilePartID::epidPasswordResetCode, encodeText(FPasswordResetCode, FEncoding));
    // The part stream is binary: it travels as text through the byte-for-
    // character code page, never through UTF-8, which would garble sizes.
    return Base64Lines(AnsiDecode(stream).toUtf8());
}

QString TXMLRegistryFile::WrapIntoEncryptedXML(const QString& encodedData) const
{
    QString type;
    if (xmlNodePtr root = xmlDocGetRootElement(FXMLDoc))
        type = attr(root, "type");
    xmlDocPtr doc = newEmptyDoc();
    PrepareXMLDocument(doc, type);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlSetProp(root, X("encrypted"), X("yes"));
    xmlSetProp(root, X("encoding"), X("utf8"));
    xmlNodePtr data = xmlNewDocNode(doc, nullptr, X("data"), nullptr);
    xmlSetProp(data, X("type"), X("string"));
    const QByteArray esc = toXml(XMLEscape(encodedData));
    xmlAddChild(data, xmlNewCDataBlock(doc, X(esc.constData()), static_cast<int>(esc.size())));
    xmlNodePtr enc = xmlNewDocNode(doc, nullptr, X("encrypted"), nullptr);
    xmlAddChild(enc, data);
    xmlAddChild(root, enc);
    const QString text = formatted(doc);
    xmlFreeDoc(doc);
    return text;
}

void TXMLRegistryFile::ParseEncryptedData(const QString& encryptedXMLText, bool utf8)
{
    const QByteArray stream = utf8 ? AnsiEncode(QString::fromUtf8(FromBase64(encryptedXMLText)))
                                   : FromBase64(QString::fromLatin1(encodeText(encryptedXMLText, FEncoding)));
    const QString outerType = [&] {
        xmlNodePtr root = xmlDocGetRootElement(FXMLDoc);
        return root ? attr(root, "type") : QString();
    }();
    qsizetype pos = 0;
    while (stream.size() - pos >= 5) {
        const auto id = static_cast<TEncOptFilePartID>(static_cast<uchar>(stream[pos]));
        quint32 size = 0;
        for (int i = 0; i < 4; ++i)
            size |= static_cast<quint32>(static_cast<uchar>(stream[pos + 1 + i])) << (8 * i);
        pos += 5;
        if (size > static_cast<quint64>(stream.size() - pos))
            break; // a cut stream: keep what was whole
        QString text = decodeText(stream.mid(pos, size), FEncoding);
        pos += size;
        if (id == TEncOptFilePartID::epidXML || id == TEncOptFilePartID::epidUserPasswordHash)
            text = QString::fromUtf8(FromBase64(text));
        switch (id) {
        case TEncOptFilePartID::epidXML: {
            xmlDocPtr d = parseText(text);
            replaceDocument(d);
            if (!d)
                PrepareXMLDocument(FXMLDoc, outerType);
            break;
        }
        case TEncOptFilePartID::epidUserPasswordHash:
            FUserPasswordHash = text;
            break;
        case TEncOptFilePartID::epidPasswordResetCode:
            FPasswordResetCode = text;
            break;
        default:
            break;
        }
    }
    FCurrentNode = xmlDocGetRootElement(FXMLDoc);
}

} // namespace tw
