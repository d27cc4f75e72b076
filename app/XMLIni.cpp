#include "app/XMLIni.h"
#include "app/XMLRegistryFile_p.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <cstdint>
#include <cstring>

namespace tw {

using namespace xmlfile;

namespace {

const xmlChar* X(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

xmlDocPtr emptyIniDoc()
{
    static const char kEmpty[] = "<xmlini></xmlini>";
    return xmlReadMemory(kEmpty, static_cast<int>(sizeof kEmpty - 1), nullptr, "UTF-8", XML_PARSE_NONET);
}

// The unescaped name of a section or key element: the value of its first
// child (the CDATA section); no name when that child carries no value.
bool nodeNameOf(xmlNodePtr n, QString& name)
{
    xmlNodePtr first = n->children;
    if (!first || !first->content)
        return false;
    name = CDataUnescape(fromXml(first->content));
    return true;
}

xmlNodePtr valueElement(xmlNodePtr key)
{
    for (xmlNodePtr c = key->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), "Value") == 0)
            return c;
    return nullptr;
}

QString valueText(xmlNodePtr value)
{
    xmlNodePtr first = value->children;
    return first && first->content ? CDataUnescape(fromXml(first->content)) : QString();
}

xmlNodePtr cdata(xmlDocPtr doc, const QString& text)
{
    const QByteArray b = toXml(CDataEscape(text));
    return xmlNewCDataBlock(doc, X(b.constData()), static_cast<int>(b.size()));
}

QString dateText(rtl::TDateTime v)
{
    QString s = rtl::FloatToStr(v);
    s.replace(rtl::formatSettings().decimalSeparator, u'~');
    return s;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

} // namespace

TXMLIni::TXMLIni(const QString& fileName) : FFileName(fileName)
{
    xmlInitParser();
    if (QFileInfo::exists(fileName)) {
        // A file we cannot read must not be taken for an empty one: the next
        // write would replace it.
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
        const QByteArray bytes = f.readAll();
        FXMLDoc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (FXMLDoc && !xmlDocGetRootElement(FXMLDoc)) {
            xmlFreeDoc(FXMLDoc);
            FXMLDoc = nullptr;
        }
        if (!FXMLDoc)
            FXMLDoc = emptyIniDoc(); // the next write replaces what would not load
    } else {
        FXMLDoc = emptyIniDoc();
        FModified = true;
    }
}

TXMLIni::~TXMLIni()
{
    try {
        Save();
    } catch (const std::exception& e) {
        qWarning("TXMLIni: %s", e.what());
    }
    if (FXMLDoc)
        xmlFreeDoc(FXMLDoc);
}

void TXMLIni::saveDocument()
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
    xmlSaveDoc(ctx, FXMLDoc);
    xmlSaveClose(ctx);
    const QByteArray bytes(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    SaveFileBytes(FFileName, bytes);
}

void TXMLIni::Save()
{
    if (!FModified)
        return;
    if (FBackup && QFileInfo::exists(FFileName)) {
        const QString bak = FFileName + QStringLiteral(".bak");
        QFile::remove(bak);
        QFile::copy(FFileName, bak);
    }
    saveDocument();
    FModified = false;
}

xmlNodePtr TXMLIni::findSection(const QString& section)
{
    if (FHaveCurSection && FCurSectionNode && FCurSection == section)
        return FCurSectionNode;
    xmlNodePtr found = nullptr;
    for (xmlNodePtr c = xmlDocGetRootElement(FXMLDoc)->children; c; c = c->next) {
        QString name;
        if (nodeNameOf(c, name) && name == section) {
            found = c;
            break;
        }
    }
    FCurSection = section;
    FCurSectionNode = found;
    FHaveCurSection = true;
    return found;
}

xmlNodePtr TXMLIni::findKey(const QString& section, const QString& key)
{
    xmlNodePtr s = findSection(section);
    if (!s)
        return nullptr;
    for (xmlNodePtr c = s->children; c; c = c->next) {
        QString name;
        if (nodeNameOf(c, name) && name == key)
            return c;
    }
    return nullptr;
}

xmlNodePtr TXMLIni::newNamed(xmlNodePtr parent, const char* element, const QString& name)
{
    xmlNodePtr e = xmlNewDocNode(FXMLDoc, nullptr, X(element), nullptr);
    xmlAddChild(e, cdata(FXMLDoc, name));
    xmlAddChild(parent, e);
    return e;
}

QString TXMLIni::ReadString(const QString& section, const QString& key, const QString& defaultValue)
{
    xmlNodePtr k = findKey(section, key);
    xmlNodePtr v = k ? valueElement(k) : nullptr;
    return v ? valueText(v) : defaultValue;
}

void TXMLIni::WriteString(const QString& section, const QString& key, const QString& value)
{
    xmlNodePtr s = findSection(section);
    xmlNodePtr k = s ? findKey(section, key) : nullptr;
    xmlNodePtr v = k ? valueElement(k) : nullptr;
    if (v && valueText(v) == value)
        return;
    if (!s) {
        s = newNamed(xmlDocGetRootElement(FXMLDoc), "Section", section);
        FCurSection = section;
        FCurSectionNode = s;
        FHaveCurSection = true;
    }
    if (!k)
        k = newNamed(s, "Key", key);
    xmlNodePtr nv = xmlNewDocNode(FXMLDoc, nullptr, X("Value"), nullptr);
    xmlAddChild(nv, cdata(FXMLDoc, value));
    if (v) {
        xmlReplaceNode(v, nv);
        xmlFreeNode(v);
    } else {
        xmlAddChild(k, nv);
    }
    saveDocument();
}

int TXMLIni::ReadInteger(const QString& section, const QString& key, int defaultValue)
{
    const QString t = ReadString(section, key, QString::number(defaultValue));
    qint64 v = 0;
    if (!rtl::TryStrToInt(t, v) || v < INT32_MIN || v > INT32_MAX)
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(t));
    return static_cast<int>(v);
}

void TXMLIni::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TXMLIni::ReadBool(const QString& section, const QString& key, bool defaultValue)
{
    return (ReadInteger(section, key, defaultValue ? 1 : 0) & 0xFF) != 0;
}

void TXMLIni::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

double TXMLIni::ReadFloat(const QString& section, const QString& key, double defaultValue)
{
    return rtl::StrToFloat(ReadString(section, key, rtl::FloatToStr(defaultValue)));
}

void TXMLIni::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, rtl::FloatToStr(value));
}

rtl::TDateTime TXMLIni::ReadDate(const QString& section, const QString& key, rtl::TDateTime defaultValue)
{
    // "~" stands for whatever decimal separator the writer's locale had.
    QString t = ReadString(section, key, dateText(defaultValue));
    t.replace(u'~', rtl::formatSettings().decimalSeparator);
    return rtl::StrToFloat(t);
}

void TXMLIni::WriteDate(const QString& section, const QString& key, rtl::TDateTime value)
{
    WriteString(section, key, dateText(value));
}

rtl::TDateTime TXMLIni::ReadDateTime(const QString& section, const QString& key, rtl::TDateTime defaultValue)
{
    return ReadDate(section, key, defaultValue);
}

void TXMLIni::WriteDateTime(const QString& section, const QString& key, rtl::TDateTime value)
{
    WriteDate(section, key, value);
}

rtl::TDateTime TXMLIni::ReadTime(const QString& section, const QString& key, rtl::TDateTime defaultValue)
{
    const QString t = ReadString(section, key, rtl::TimeToStr(defaultValue));
    rtl::TDateTime v = 0;
    if (!TryStrToTime(t, v))
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid time").arg(t));
    return v;
}

void TXMLIni::WriteTime(const QString& section, const QString& key, rtl::TDateTime value)
{
    WriteString(section, key, rtl::TimeToStr(value));
}

int TXMLIni::ReadBinaryStream(const QString& section, const QString& key, QIODevice& value)
{
    const QString text = ReadString(section, key, QString());
    if (text.isEmpty())
        return 0;
    const qint64 p = value.pos();
    // Pairs decode up to the first that is not hexadecimal; the rest stays zero.
    QByteArray bytes(text.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int hi = hexDigit(text[2 * i]);
        const int lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            break;
        bytes[i] = static_cast<char>(hi * 16 + lo);
    }
    value.seek(p);
    value.write(bytes);
    value.seek(p);
    return static_cast<int>(value.size() - p);
}

void TXMLIni::WriteBinaryStream(const QString& section, const QString& key, QIODevice& value)
{
    const QByteArray bytes = value.read(value.size() - value.pos());
    WriteString(section, key, QString::fromLatin1(bytes.toHex().toUpper()));
}

xmlNodePtr TXMLIni::AddSection(const QString& section)
{
    if (findSection(section))
        return nullptr;
    xmlNodePtr s = newNamed(xmlDocGetRootElement(FXMLDoc), "Section", section);
    FHaveCurSection = false;
    FCurSectionNode = nullptr;
    return s;
}

void TXMLIni::ReadSection(const QString& section, rtl::StringList* list)
{
    if (!list)
        return;
    xmlNodePtr s = findSection(section);
    if (!s)
        return;
    for (xmlNodePtr c = s->children; c; c = c->next) {
        QString name;
        if (nodeNameOf(c, name))
            list->add(name);
    }
}

void TXMLIni::ReadSections(rtl::StringList* list)
{
    if (!list)
        return;
    for (xmlNodePtr c = xmlDocGetRootElement(FXMLDoc)->children; c; c = c->next) {
        QString name;
        if (nodeNameOf(c, name))
            list->add(name);
    }
}

void TXMLIni::EraseSection(const QString& section)
{
    xmlNodePtr s = findSection(section);
    if (!s)
        return;
    removeNode(s);
    FHaveCurSection = false;
    FCurSectionNode = nullptr;
    saveDocument();
}

void TXMLIni::DeleteKey(const QString& section, const QString& key)
{
    xmlNodePtr k = findKey(section, key);
    if (!k)
        return;
    removeNode(k);
    saveDocument();
}

bool TXMLIni::SectionExists(const QString& section)
{
    return findSection(section) != nullptr;
}

bool TXMLIni::ValueExist(const QString& section, const QString& key)
{
    return findKey(section, key) != nullptr;
}

} // namespace tw
