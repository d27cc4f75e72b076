#include "platform/files/TextEncoding.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace tw {

const QString kNoMappingMessage =
    QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page.");

namespace {

// One 8-bit code page: a character for every byte and the way back.
struct CodePageTable {
    QString name;
    int number = 0;
    char16_t toUnicode[256] = {};
    QHash<char16_t, uchar> fromUnicode;
};

struct KnownPage {
    const char* name;
    const char* iconvName;
    int number;
};

const KnownPage kKnownPages[] = {
    {"windows-1250", "CP1250", 1250},     {"windows-1251", "CP1251", 1251},
    {"windows-1252", "CP1252", 1252},     {"windows-1253", "CP1253", 1253},
    {"windows-1254", "CP1254", 1254},     {"windows-1255", "CP1255", 1255},
    {"windows-1256", "CP1256", 1256},     {"windows-1257", "CP1257", 1257},
    {"windows-1258", "CP1258", 1258},     {"windows-874", "CP874", 874},
    {"iso-8859-1", "ISO-8859-1", 28591},  {"iso-8859-2", "ISO-8859-2", 28592},
    {"iso-8859-3", "ISO-8859-3", 28593},  {"iso-8859-4", "ISO-8859-4", 28594},
    {"iso-8859-5", "ISO-8859-5", 28595},  {"iso-8859-6", "ISO-8859-6", 28596},
    {"iso-8859-7", "ISO-8859-7", 28597},  {"iso-8859-8", "ISO-8859-8", 28598},
    {"iso-8859-9", "ISO-8859-9", 28599},  {"iso-8859-13", "ISO-8859-13", 28603},
    {"iso-8859-15", "ISO-8859-15", 28605}, {"koi8-r", "KOI8-R", 20866},
    {"koi8-u", "KOI8-U", 21866},          {"cp866", "CP866", 866},
    {"cp437", "CP437", 437},              {"cp850", "CP850", 850},
};

// windows-1252 above 0x7F, for a system whose converter lacks it; the five
// unassigned bytes stand for the C1 characters of the same number.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const KnownPage* findPage(const QString& nameIn)
{
    QString name = nameIn.trimmed().toLower();
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    QStringList candidates{name};
    if (name.startsWith(QLatin1String("cp")))
        candidates << QStringLiteral("windows-") + name.mid(2);
    if (name.startsWith(QLatin1String("iso8859")))
        candidates << QStringLiteral("iso-8859") + name.mid(7);
    for (const KnownPage& p : kKnownPages) {
        if (isNumber ? p.number == number : candidates.contains(QLatin1String(p.name)))
            return &p;
    }
    return nullptr;
}

std::unique_ptr<CodePageTable> buildTable(const KnownPage& page)
{
    auto t = std::make_unique<CodePageTable>();
    t->name = QString::fromLatin1(page.name);
    t->number = page.number;
    iconv_t cd = iconv_open("UTF-16LE", page.iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (page.number != 1252)
            return nullptr;
        for (int b = 0; b < 256; ++b)
            t->toUnicode[b] = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
    } else {
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[8] = {};
            char* inp = &in;
            char* outp = out;
            size_t inLeft = 1, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
            const size_t produced = sizeof out - outLeft;
            // A byte the code page leaves unassigned stands for the character of its number.
            if (r == static_cast<size_t>(-1) || produced != 2)
                t->toUnicode[b] = char16_t(b);
            else
                t->toUnicode[b] = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
        }
        iconv_close(cd);
    }
    for (int b = 255; b >= 0; --b)
        t->fromUnicode.insert(t->toUnicode[b], uchar(b));
    return t;
}

std::mutex g_tablesMutex;
std::map<int, std::unique_ptr<CodePageTable>>& tables()
{
    static std::map<int, std::unique_ptr<CodePageTable>> t;
    return t;
}

const CodePageTable* tableFor(const KnownPage& page)
{
    std::lock_guard lock(g_tablesMutex);
    auto& m = tables();
    auto it = m.find(page.number);
    if (it != m.end())
        return it->second.get();
    std::unique_ptr<CodePageTable> t = buildTable(page);
    const CodePageTable* p = t.get();
    if (t)
        m.emplace(page.number, std::move(t));
    return p;
}

QString localeLanguage()
{
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString v = qEnvironmentVariable(var);
        if (!v.isEmpty())
            return v;
    }
    return QString();
}

const CodePageTable* initialTable()
{
    const KnownPage* p = findPage(DefaultAnsiCodePageName());
    const CodePageTable* t = p ? tableFor(*p) : nullptr;
    if (!t)
        t = tableFor(*findPage(QStringLiteral("windows-1252")));
    return t;
}

std::atomic<const CodePageTable*>& currentTable()
{
    static std::atomic<const CodePageTable*> t{initialTable()};
    return t;
}

// ---- UTF-7 ------------------------------------------------------------------

const char kBase64Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool utf7Direct(char16_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    static const char direct[] = "'(),-./:? \t\r\n!\"#$%&*;<=>@[]^_`{|}";
    for (const char* p = direct; *p; ++p)
        if (c == char16_t(uchar(*p)))
            return true;
    return false;
}

// toUtf8 takes three bytes a character up front and keeps them: a script's
// working copy would be held thrice over while it is written. The bytes are
// counted first and made in pieces that never part a surrogate pair.
QByteArray utf8Encode(const QString& text)
{
    const qsizetype n = text.size();
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype size = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i];
        if (u < 0x80)
            size += 1;
        else if (u < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(c[i + 1])) {
            size += 4;
            ++i;
        } else
            size += 3;
    }
    QByteArray out;
    if (size == n) {
        out.resize(n);
        char* d = out.data();
        for (qsizetype i = 0; i < n; ++i)
            d[i] = char(c[i]);
        return out;
    }
    out.reserve(size);
    constexpr qsizetype kPiece = 16384;
    for (qsizetype start = 0; start < n;) {
        qsizetype end = std::min(n, start + kPiece);
        if (end < n && QChar::isHighSurrogate(c[end - 1]))
            ++end;
        out.append(QStringView(c + start, end - start).toUtf8());
        start = end;
    }
    return out;
}

QByteArray utf7Encode(const QString& s)
{
    QByteArray out;
    int i = 0;
    while (i < s.size()) {
        const char16_t c = s.at(i).unicode();
        if (c == '+') {
            out += "+-";
            ++i;
        } else if (utf7Direct(c)) {
            out += char(c);
            ++i;
        } else {
            out += '+';
            quint32 bits = 0;
            int nbits = 0;
            while (i < s.size() && !utf7Direct(s.at(i).unicode()) && s.at(i) != QLatin1Char('+')) {
                bits = (bits << 16) | s.at(i).unicode();
                nbits += 16;
                while (nbits >= 6) {
                    nbits -= 6;
                    out += kBase64Chars[(bits >> nbits) & 0x3F];
                }
                ++i;
            }
            if (nbits > 0)
                out += kBase64Chars[(bits << (6 - nbits)) & 0x3F];
            out += '-';
        }
    }
    return out;
}

QString utf7Decode(const QByteArray& b)
{
    QString out;
    qsizetype i = 0;
    while (i < b.size()) {
        const char c = b.at(i);
        if (c != '+') {
            out += QChar(char16_t(uchar(c)));
            ++i;
            continue;
        }
        ++i;
        if (i < b.size() && b.at(i) == '-') {
            out += QLatin1Char('+');
            ++i;
            continue;
        }
        quint32 bits = 0;
        int nbits = 0;
        while (i < b.size() && base64Value(b.at(i)) >= 0) {
            bits = (bits << 6) | quint32(base64Value(b.at(i)));
            nbits += 6;
            if (nbits >= 16) {
                nbits -= 16;
                out += QChar(char16_t((bits >> nbits) & 0xFFFF));
            }
            ++i;
        }
        if (i < b.size() && b.at(i) == '-')
            ++i; // the run's end mark is not part of the text
    }
    return out;
}

} // namespace

// ---- TEncoding ----------------------------------------------------------------

int TEncoding::CodePage() const
{
    switch (m_kind) {
    case Kind::Ansi:
        return AnsiCodePage();
    case Kind::Ascii:
        return 20127;
    case Kind::Utf7:
        return 65000;
    case Kind::Utf8:
        return 65001;
    case Kind::Utf16LE:
        return 1200;
    case Kind::Utf16BE:
        return 1201;
    }
    return 0;
}

QString TEncoding::EncodingName() const
{
    switch (m_kind) {
    case Kind::Ansi:
        return AnsiCodePageName();
    case Kind::Ascii:
        return QStringLiteral("us-ascii");
    case Kind::Utf7:
        return QStringLiteral("utf-7");
    case Kind::Utf8:
        return QStringLiteral("utf-8");
    case Kind::Utf16LE:
        return QStringLiteral("utf-16");
    case Kind::Utf16BE:
        return QStringLiteral("utf-16BE");
    }
    return QString();
}

QByteArray TEncoding::GetPreamble() const
{
    switch (m_kind) {
    case Kind::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case Kind::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case Kind::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

QByteArray TEncoding::GetBytes(const QString& text) const
{
    switch (m_kind) {
    case Kind::Ansi: {
        const CodePageTable* t = currentTable().load();
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            auto it = t->fromUnicode.constFind(c);
            if (it != t->fromUnicode.constEnd()) {
                out += char(*it);
                continue;
            }
            // One mark per character, also for a surrogate pair.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            out += '?';
        }
        return out;
    }
    case Kind::Ascii: {
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            out += c < 0x80 ? char(c) : '?';
        }
        return out;
    }
    case Kind::Utf7:
        return utf7Encode(text);
    case Kind::Utf8:
        return utf8Encode(text);
    case Kind::Utf16LE:
    case Kind::Utf16BE: {
        QByteArray out;
        out.resize(text.size() * 2);
        const bool le = m_kind == Kind::Utf16LE;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            out[2 * i + (le ? 0 : 1)] = char(c & 0xFF);
            out[2 * i + (le ? 1 : 0)] = char(c >> 8);
        }
        return out;
    }
    }
    return QByteArray();
}

QString TEncoding::GetString(const QByteArray& bytes) const
{
    switch (m_kind) {
    case Kind::Ansi: {
        const CodePageTable* t = currentTable().load();
        QString s;
        s.resize(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            s[i] = QChar(t->toUnicode[uchar(bytes.at(i))]);
        return s;
    }
    case Kind::Ascii: {
        QString s;
        s.resize(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const uchar b = uchar(bytes.at(i));
            s[i] = b < 0x80 ? QChar(char16_t(b)) : QLatin1Char('?');
        }
        return s;
    }
    case Kind::Utf7:
        return utf7Decode(bytes);
    case Kind::Utf8: {
        // A mark at the start is text here: callers skip marks themselves.
        QStringDecoder dec(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString s = dec(bytes);
        if (dec.hasError())
            throw EEncodingError(kNoMappingMessage);
        return s;
    }
    case Kind::Utf16LE:
    case Kind::Utf16BE: {
        const bool le = m_kind == Kind::Utf16LE;
        QString s;
        s.resize(bytes.size() / 2);
        for (qsizetype i = 0; i < s.size(); ++i) {
            const uchar a = uchar(bytes.at(2 * i)), b = uchar(bytes.at(2 * i + 1));
            s[i] = QChar(le ? char16_t(a | (b << 8)) : char16_t((a << 8) | b));
        }
        return s;
    }
    }
    return QString();
}

const TEncoding& TEncoding::ANSI()
{
    static const TEncoding e(Kind::Ansi);
    return e;
}
const TEncoding& TEncoding::ASCII()
{
    static const TEncoding e(Kind::Ascii);
    return e;
}
const TEncoding& TEncoding::UTF7()
{
    static const TEncoding e(Kind::Utf7);
    return e;
}
const TEncoding& TEncoding::UTF8()
{
    static const TEncoding e(Kind::Utf8);
    return e;
}
const TEncoding& TEncoding::Unicode()
{
    static const TEncoding e(Kind::Utf16LE);
    return e;
}
const TEncoding& TEncoding::BigEndianUnicode()
{
    static const TEncoding e(Kind::Utf16BE);
    return e;
}

const TEncoding* TEncoding::DetectBOM(const QByteArray& bytes, int* preambleLength)
{
    const TEncoding* found = nullptr;
    for (const TEncoding* e : {&UTF8(), &Unicode(), &BigEndianUnicode()}) {
        if (bytes.startsWith(e->GetPreamble())) {
            found = e;
            break;
        }
    }
    if (preambleLength)
        *preambleLength = found ? int(found->GetPreamble().size()) : 0;
    return found;
}

// ---- ANSI code page ---------------------------------------------------------------

QString AnsiCodePageName() { return currentTable().load()->name; }

int AnsiCodePage() { return currentTable().load()->number; }

bool SetAnsiCodePage(const QString& name)
{
    const KnownPage* p = findPage(name);
    if (!p)
        return false;
    const CodePageTable* t = tableFor(*p);
    if (!t)
        return false;
    currentTable().store(t);
    return true;
}

QString DefaultAnsiCodePageName()
{
    const QString forced = qEnvironmentVariable("TW_ANSI_CODEPAGE");
    if (const KnownPage* p = findPage(forced); p && !forced.isEmpty())
        return QString::fromLatin1(p->name);
    const QString loc = localeLanguage();
    QString lang = loc.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    lang = lang.section(QLatin1Char('@'), 0, 0);
    struct Group {
        const char* page;
        QStringList langs;
    };
    static const Group groups[] = {
        {"windows-1251", {"ru", "uk", "be", "bg", "mk", "kk", "ky", "tt", "ba", "mn", "sr"}},
        {"windows-1250", {"pl", "cs", "sk", "hu", "sl", "hr", "ro", "sq", "bs"}},
        {"windows-1253", {"el"}},
        {"windows-1254", {"tr", "az"}},
        {"windows-1255", {"he", "yi"}},
        {"windows-1256", {"ar", "fa", "ur"}},
        {"windows-1257", {"et", "lv", "lt"}},
        {"windows-1258", {"vi"}},
        {"windows-874", {"th"}},
    };
    // Serbian in Latin letters uses the Central European page.
    if (lang == QLatin1String("sr") && loc.contains(QLatin1String("@latin")))
        return QStringLiteral("windows-1250");
    for (const Group& g : groups)
        if (g.langs.contains(lang))
            return QString::fromLatin1(g.page);
    return QStringLiteral("windows-1252");
}

QStringList KnownAnsiCodePages()
{
    QStringList r;
    for (const KnownPage& p : kKnownPages)
        r << QString::fromLatin1(p.name);
    return r;
}

} // namespace tw
