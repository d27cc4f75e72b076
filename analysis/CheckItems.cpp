#include "analysis/CheckItems.h"
#include "common/AppErrors.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/TextFields.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <memory>

namespace tw {

namespace {

bool IsBlankChar(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Separators around an inserted token; outside the line counts as one.
bool IsTokenSeparator(const QString& s, int index)
{
    if (index < 0 || index >= s.size())
        return true;
    const QChar c = s.at(index);
    return c == u' ' || c == u'\t' || c == u'(' || c == u')' || c == u'.' || c == u';';
}

int LeadingBlanks(const QString& s)
{
    int i = 0;
    while (i < s.size() && IsBlankChar(s.at(i)))
        ++i;
    return i;
}

QString TrimLeft(const QString& s)
{
    return s.mid(LeadingBlanks(s));
}

// 1-based position of the last non-blank character at or before p; 0 when none.
int LastNonBlankAtOrBefore(const QString& s, int p)
{
    for (int k = std::min(p, int(s.size())); k >= 1; --k)
        if (!IsBlankChar(s.at(k - 1)))
            return k;
    return 0;
}

// 0-based index of the first non-blank character at or after index p; the length when none.
int FirstNonBlankFrom(const QString& s, int p)
{
    for (int k = std::max(0, p); k < s.size(); ++k)
        if (!IsBlankChar(s.at(k)))
            return k;
    return int(s.size());
}

QString WithoutSpaces(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (!IsBlankChar(c))
            r += c;
    return r;
}

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- XML helpers ---------------------------------------------------------------

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

const xmlChar* X(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

QString FromXml(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

QString NodeContent(xmlNode* n)
{
    xmlChar* c = xmlNodeGetContent(n);
    const QString r = FromXml(c);
    xmlFree(c);
    return r;
}

bool HasProp(xmlNode* n, const char* name)
{
    return xmlHasProp(n, X(name)) != nullptr;
}

QString Prop(xmlNode* n, const char* name)
{
    xmlChar* v = xmlGetProp(n, X(name));
    const QString r = FromXml(v);
    xmlFree(v);
    return r;
}

void SetProp(xmlNode* n, const char* name, const QString& value)
{
    xmlSetProp(n, X(name), X(value.toUtf8().constData()));
}

QString BoolText(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

bool ReadBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return rtl::StrToInt(t) != 0;
}

// One text element: a CDATA section holding the escaped value, so that any
// text, "]]>" included, survives.
void AddTextElement(xmlDoc* doc, xmlNode* parent, const char* name, const QString& value)
{
    xmlNode* el = xmlNewDocNode(doc, nullptr, X(name), nullptr);
    const QByteArray utf8 = XMLEscape(value).toUtf8();
    xmlAddChild(el, xmlNewCDataBlock(doc, X(utf8.constData()), int(utf8.size())));
    xmlAddChild(parent, el);
}

xmlNode* FindElement(xmlNode* parent, const char* name)
{
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrcmp(c->name, X(name)) == 0)
            return c;
        if (xmlNode* deeper = FindElement(c, name))
            return deeper;
    }
    return nullptr;
}

QString ElementText(xmlNode* parent, const char* name)
{
    xmlNode* el = FindElement(parent, name);
    if (!el || !el->children)
        return {};
    return XMLUnescape(NodeContent(el->children));
}

int ChildNodeCount(xmlNode* n)
{
    int k = 0;
    for (xmlNode* c = n->children; c; c = c->next)
        ++k;
    return k;
}

xmlNode* SaveToXMLItem(xmlDoc* ADoc, const TCheckItem& AItem, bool AFormattingDone)
{
    xmlNode* el = xmlNewDocNode(ADoc, nullptr, X("checker_item"), nullptr);
    SetProp(el, "lineNo", QString::number(AItem.yyFmt.Pos.y));
    SetProp(el, "charPos", QString::number(AItem.yyFmt.Pos.x));
    SetProp(el, "valid", BoolText(AItem.Valid()));
    SetProp(el, "applied", BoolText(AItem.Applied()));
    AddTextElement(ADoc, el, "line1", AItem.yyNonFmt.CodeLine);
    AddTextElement(ADoc, el, "line2", AItem.yyFmt.CodeLine);
    const TCheckItemSide& side = AFormattingDone ? AItem.yyFmt : AItem.yyNonFmt;
    AddTextElement(ADoc, el, "before_token", side.BeforeToken);
    AddTextElement(ADoc, el, "after_token", side.AfterToken);
    QString token = AItem.yyFmt.NotMatchingToken;
    if (!AFormattingDone) {
        // The token takes the letter case of the source around it.
        const QString& before = AItem.yyNonFmt.BeforeToken;
        if (before == UpperCodeUnits(before))
            token = UpperCodeUnits(token);
        else if (before == LowerCodeUnits(before))
            token = LowerCodeUnits(token);
    }
    AddTextElement(ADoc, el, "token", token);
    return el;
}

void LoadFromXMLItem(TCheckItem& AItem, xmlNode* AElement, bool AOutdated)
{
    const int line = int(rtl::StrToInt(Prop(AElement, "lineNo")));
    if (AOutdated) {
        AItem.setValid(true);
        AItem.setApplied(false);
        AItem.yyFmt.Pos = TTokenPosition{0, line};
        AItem.yyFmt.BeforeToken.clear();
        AItem.yyFmt.AfterToken.clear();
        AItem.yyFmt.NotMatchingToken.clear();
    } else {
        AItem.setValid(ReadBool(Prop(AElement, "valid")));
        AItem.setApplied(ReadBool(Prop(AElement, "applied")));
        AItem.yyFmt.Pos = TTokenPosition{int(rtl::StrToInt(Prop(AElement, "charPos"))), line};
        AItem.yyFmt.BeforeToken = ElementText(AElement, "before_token");
        AItem.yyFmt.AfterToken = ElementText(AElement, "after_token");
        AItem.yyFmt.NotMatchingToken = ElementText(AElement, "token");
    }
    AItem.yyNonFmt.CodeLine = ElementText(AElement, "line1");
    AItem.yyFmt.CodeLine = ElementText(AElement, "line2");
    AItem.setOutdated(AOutdated);
}

} // namespace

// ---- TCheckItem ------------------------------------------------------------------

quint8 TCheckItem::CRC8Str(const QString& Buf, quint8 APrevCRC)
{
    quint8 crc = APrevCRC;
    for (QChar c : Buf)
        crc ^= quint8(c.unicode() & 0xFF);
    return crc;
}

void TCheckItem::ParseData()
{
    const QString src = yyNonFmt.CodeLine;
    const QString fmt = yyFmt.CodeLine;
    const int srcCol = yyNonFmt.Pos.x;
    const int fmtCol = yyFmt.Pos.x;

    int a = LastNonBlankAtOrBefore(src, srcCol - 1);
    const int b = LastNonBlankAtOrBefore(fmt, fmtCol - 1);
    yyFmt.BeforeToken = TrimLeft(fmt.left(b));
    a = std::max(0, a - int(yyFmt.BeforeToken.size()));
    yyNonFmt.BeforeToken = src.mid(a, yyFmt.BeforeToken.size());

    const int e = FirstNonBlankFrom(
        src, srcCol - 1 + (FAutofixedLabelTypo ? int(yyNonFmt.NotMatchingToken.size()) : 0));
    const int g = FirstNonBlankFrom(fmt, fmtCol - 1 + int(yyFmt.NotMatchingToken.size()));
    yyFmt.AfterToken = fmt.mid(g);
    yyNonFmt.AfterToken = src.mid(e, yyFmt.AfterToken.size());
    yyNonFmt.CodeLine = src.mid(a, std::max(0, e - a + 1));

    yyFmt.Pos.x = LeadingBlanks(fmt) + int(yyFmt.BeforeToken.size()) + 1;
    FValid = SameText(yyNonFmt.BeforeToken, yyFmt.BeforeToken) &&
             SameText(WithoutSpaces(yyNonFmt.AfterToken), WithoutSpaces(yyFmt.AfterToken));
}

void TCheckItem::RevertFmtString(rtl::StringList& ASourceCode)
{
    const QString& after = yyFmt.AfterToken;
    yyNonFmt.CodeLine = yyFmt.BeforeToken + (!after.isEmpty() && !IsTokenSeparator(after, 0) ? QStringLiteral(" ") : QString()) + after;
    const int line = yyFmt.Pos.y;
    if (line >= 1 && line <= ASourceCode.count()) {
        const QString old = ASourceCode[line - 1];
        ASourceCode.setStrings(line - 1, old.left(LeadingBlanks(old)) + yyNonFmt.CodeLine);
    }
}

void TCheckItem::ToStrings(QStringList& AStrings, bool /*AAddCharPosition*/, int AIndex) const
{
    AStrings.clear();
    AStrings << rtl::FormatV(QStringLiteral("%6.4d"), AIndex + 1) << QStringLiteral("Different tokens")
             << QString::number(yyFmt.Pos.y) << QString::number(yyFmt.Pos.x) << TrimLeft(yyNonFmt.CodeLine)
             << TrimLeft(yyFmt.CodeLine);
}

bool TCheckItem::MatchesCodeLine(const QString& ALine) const
{
    const int col = yyFmt.Pos.x;
    const QString& before = yyFmt.BeforeToken;
    const QString& after = yyFmt.AfterToken;
    bool ok = true;
    if (!before.isEmpty()) {
        int i = col - 1;
        while (i > 0 && i <= ALine.size() && ALine.at(i - 1) == u' ')
            --i;
        i -= int(before.size());
        ok = i >= 0 && SameText(ALine.mid(i, before.size()), before);
    }
    if (ok && !after.isEmpty()) {
        const int j = FirstNonBlankFrom(ALine, col - 1);
        ok = SameText(ALine.mid(j, after.size()).trimmed(), after);
    }
    return ok;
}

bool TCheckItem::ApplyAutofix(rtl::StringList& ALines)
{
    const int line = yyFmt.Pos.y;
    const int col = yyFmt.Pos.x;
    FApplied = false;
    if (line < 1 || ALines.count() < line || !MatchesCodeLine(ALines[line - 1]))
        return false;
    if (FOutdated) {
        ALines.setStrings(line - 1, QString(std::max(0, col), u' ') + yyFmt.CodeLine);
        FInsertedTokenLength = 0;
    } else {
        QString s = ALines[line - 1];
        QString ins = yyFmt.NotMatchingToken;
        if (!IsTokenSeparator(s, col - 2))
            ins.prepend(u' ');
        if (!IsTokenSeparator(s, col - 1))
            ins.append(u' ');
        s.insert(std::clamp(col - 1, 0, int(s.size())), ins);
        ALines.setStrings(line - 1, s);
        FInsertedTokenLength = int(ins.size());
    }
    FApplied = true;
    return true;
}

// ---- TCheckCollection ---------------------------------------------------------------

TCheckItem* TCheckCollection::Add()
{
    FItems.append(std::make_shared<TCheckItem>());
    return FItems.back().get();
}

int TCheckCollection::IndexOf(const TCheckItem* AItem) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).get() == AItem)
            return i;
    return -1;
}

bool TCheckCollection::ApplyAutofixes(rtl::StringList& ASourceCode)
{
    QList<TCheckItem*> items;
    for (const auto& it : std::as_const(FItems))
        if (!it->Applied())
            items.append(it.get());
    return ApplyAutofixes(ASourceCode, items);
}

bool TCheckCollection::ApplyAutofixes(rtl::StringList& ASourceCode, const QList<TCheckItem*>& AItems)
{
    if (!FValid) {
        if (FFullFormattedText.isEmpty())
            throw EIgnoreDebugLogError(
                QStringLiteral("Unexpected error: invalid autofix information. Please reanalyze the script."));
        ASourceCode.setText(FFullFormattedText);
        return true;
    }
    bool result = true;
    for (TCheckItem* item : AItems) {
        if (item->Applied())
            continue;
        if (!item->ApplyAutofix(ASourceCode)) {
            result = false;
            continue;
        }
        for (const auto& other : std::as_const(FItems))
            if (other.get() != item && !other->Applied() && other->yyFmt.Pos.y == item->yyFmt.Pos.y &&
                other->yyFmt.Pos.x > item->yyFmt.Pos.x)
                other->yyFmt.Pos.x += item->InsertedTokenLength();
    }
    return result;
}

void TCheckCollection::ProcessOutdatedAutofixes(const rtl::StringList& ACodeLines)
{
    for (const auto& it : std::as_const(FItems)) {
        const int line = it->yyFmt.Pos.y;
        const QString text = line >= 1 && line <= ACodeLines.count() ? ACodeLines[line - 1] : QString();
        it->yyFmt.Pos.x = LeadingBlanks(text);
        it->setApplied(!it->MatchesCodeLine(text));
    }
}

quint8 TCheckCollection::LinesCRC(const QStringList& ALines, const QList<int>& ASkipped)
{
    quint8 crc = 0;
    for (int i = 0; i < ALines.size(); ++i)
        if (!ASkipped.contains(i))
            crc = TCheckItem::CRC8Str(ALines.at(i).trimmed(), crc);
    return crc;
}

void TCheckCollection::SaveToXMLFile(const QString& AFileName, const rtl::StringList& ASource,
                                     bool AFormattingDone) const
{
    static const char start[] = "<autofix_data></autofix_data>";
    DocPtr doc(xmlReadMemory(start, int(sizeof(start) - 1), nullptr, nullptr, XML_PARSE_NONET));
    if (!doc)
        throw rtl::EFileError(QStringLiteral("Cannot create the autofix document"));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    QList<int> skipped;
    bool allValid = true;
    for (int i = int(FItems.size()) - 1; i >= 0; --i) {
        const TCheckItem& item = *FItems.at(i);
        if (item.Applied())
            continue;
        if (!item.Valid())
            allValid = false;
        xmlNode* el = SaveToXMLItem(doc.get(), item, AFormattingDone);
        if (root->children)
            xmlAddPrevSibling(root->children, el);
        else
            xmlAddChild(root, el);
        skipped.append(item.yyFmt.Pos.y - 1);
    }
    if (!allValid)
        AddTextElement(doc.get(), root, "formatted_text", ASource.text());
    SetProp(root, "CRC", QString::number(LinesCRC(ASource.toQStringList(), skipped)));
    SetProp(root, "valid", BoolText(allValid));
    if (!FOutdated)
        SetProp(root, "version", QStringLiteral("1"));

    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &mem, &size, "UTF-8");
    const QByteArray bytes(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw rtl::EFileError(QStringLiteral("Cannot write the file %1: %2").arg(AFileName, f.errorString()));
}

bool TCheckCollection::loadXMLFile(const QString& AFileName)
{
    Clear();
    FLoaded = false;
    FFullFormattedText.clear();
    const QFileInfo fi(AFileName);
    if (!fi.exists() || !fi.isFile()) {
        FXMLError = PickLangTextFmt(QStringLiteral("File %s not found/Файл %s не найден/"), {fi.fileName()});
        FXMLErrorCode = 1;
        return false;
    }
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly)) {
        FXMLError = f.errorString();
        FXMLErrorCode = 2;
        return false;
    }
    const QByteArray bytes = f.readAll();
    xmlResetLastError();
    // No network, no entity expansion: the file is data, not a document to follow.
    DocPtr doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        const xmlError* err = xmlGetLastError();
        FXMLError = err && err->message ? QString::fromUtf8(err->message).trimmed()
                                        : QStringLiteral("The document is empty");
        FXMLErrorCode = err && err->code ? err->code : -1;
        return false;
    }
    FXMLError.clear();
    FXMLErrorCode = 0;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    FValid = HasProp(root, "valid") && ReadBool(Prop(root, "valid"));
    if (!FValid) {
        // XML reading turns line ends into LF; the text was written with CR LF.
        FFullFormattedText = ElementText(root, "formatted_text");
        FFullFormattedText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        FFullFormattedText.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    }

    QList<xmlNode*> itemNodes;
    for (xmlNode* c = root->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, X("checker_item")) == 0)
            itemNodes.append(c);
    if (FSourceCode) {
        QList<int> skipped;
        for (xmlNode* n : std::as_const(itemNodes))
            skipped.append(int(rtl::StrToInt(Prop(n, "lineNo"))) - 1);
        qint64 crc = -1;
        if (!rtl::TryStrToInt(Prop(root, "CRC"), crc) || crc != LinesCRC(*FSourceCode, skipped))
            return false;
    }
    FOutdated = Prop(root, "version").trimmed() != QLatin1String("1");
    for (xmlNode* n : std::as_const(itemNodes)) {
        if (ChildNodeCount(n) <= 1)
            continue;
        TCheckItem item;
        LoadFromXMLItem(item, n, FOutdated);
        *Add() = item;
    }
    FLoaded = true;
    return true;
}

bool FillFormatCheckList(const QString& fileName, bool checkState, QList<TFormatCheckListRow>* rows,
                         QList<QStringList>* target)
{
    if (target)
        target->clear();
    if (rows)
        rows->clear();
    TCheckCollection col;
    if (!col.loadXMLFile(fileName))
        return false;
    for (int i = 0; i < col.Count(); ++i) {
        QStringList texts;
        col.Item(i)->ToStrings(texts, false, i);
        if (rows)
            rows->append({QString(), texts + QStringList{fileName}, 2, checkState});
        if (target)
            target->append(texts);
    }
    return true;
}

} // namespace tw
