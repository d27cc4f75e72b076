#include "app/QkIniFile.h"
#include "app/XMLRegistryFile_p.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>

#include <atomic>
#include <cstdint>

namespace tw {

using namespace xmlfile;

namespace {

std::atomic<int> g_retryDelayMs{50};

const QString kPair = QStringLiteral("\x06\x05");

// Names compare per UTF-16 unit in upper case, never by locale.
bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i) && a.at(i).toUpper() != b.at(i).toUpper())
            return false;
    return true;
}

// Trim as the run-time library does: every code up to 32 at both ends.
QString trimCtl(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QByteArray readWholeFile(const QString& fileName)
{
    QByteArray bytes;
    RetryFileAction([&] {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            throw rtl::EFileError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, f.errorString()));
    });
    return bytes;
}

QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void SetRetryFileActionDelayMs(int ms)
{
    g_retryDelayMs = ms;
}

void RetryFileAction(const std::function<void()>& action)
{
    for (int attempt = 1;; ++attempt) {
        try {
            action();
            return;
        } catch (...) {
            if (attempt >= 50)
                throw;
        }
        QThread::msleep(static_cast<unsigned long>(g_retryDelayMs.load()));
    }
}

// ---- construction and writing ---------------------------------------------

TQkIniFile::TQkIniFile(const QString& fileName, bool crypted) : m_fileName(fileName), FCrypted(crypted)
{
    const bool exists = QFileInfo::exists(fileName);
    QByteArray bytes;
    if (exists)
        bytes = readWholeFile(fileName);

    // Byte-order marks decide; without one the file is UTF-8 when it is
    // valid UTF-8, else the legacy code page.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = FileEncoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        m_encoding = FileEncoding::Utf16LE;
        text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        m_encoding = FileEncoding::Utf16BE;
        text = QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes);
        if (utf8.hasError()) {
            m_encoding = FileEncoding::Ansi;
            text = AnsiDecode(bytes);
        }
    }
    SetStrings(splitLines(text));

    if (exists) {
        const bool plainFound = !m_sections.empty();
        QString decoded;
        if (!plainFound) {
            // The Base64 form: one block of the UTF-8 bytes of the plain text.
            decoded = QString::fromUtf8(FromBase64(AnsiDecode(bytes)));
            SetStrings(splitLines(decoded));
        }
        const bool otherMode = FCrypted ? plainFound : (!plainFound && !decoded.isEmpty());
        if (otherMode) {
            // Never rewrite a file of the other form: it survives as it is.
            m_sections.clear();
            FNotNeedUpdate = true;
        }
    }
}

TQkIniFile::~TQkIniFile()
{
    if (m_closed)
        return;
    try {
        UpdateFile();
    } catch (const std::exception& e) {
        qWarning("TQkIniFile: %s", e.what());
    }
}

void TQkIniFile::Close()
{
    m_closed = true; // an error goes to this caller, not once more to the log
    UpdateFile();
}

void TQkIniFile::UpdateFile()
{
    if (FNotNeedUpdate)
        return;
    QString text;
    for (const QString& l : GetStrings())
        text += l + QStringLiteral("\r\n");
    QByteArray bytes;
    if (FCrypted) {
        bytes = (Base64Lines(text.toUtf8()) + QStringLiteral("\r\n")).toLatin1();
    } else {
        switch (m_encoding) {
        case FileEncoding::Utf8Bom:
            bytes = "\xEF\xBB\xBF" + text.toUtf8();
            break;
        case FileEncoding::Utf16LE:
        case FileEncoding::Utf16BE: {
            const bool le = m_encoding == FileEncoding::Utf16LE;
            bytes = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
            for (QChar c : text) {
                const char lo = static_cast<char>(c.unicode() & 0xFF), hi = static_cast<char>(c.unicode() >> 8);
                bytes.append(le ? lo : hi).append(le ? hi : lo);
            }
            break;
        }
        case FileEncoding::Ansi:
            // Text the legacy code page cannot hold is written as UTF-8.
            bytes = AnsiCanEncode(text) ? AnsiEncode(text) : text.toUtf8();
            break;
        default:
            bytes = text.toUtf8();
            break;
        }
    }
    RetryFileAction([&] {
        const QString dir = QFileInfo(m_fileName).absolutePath();
        if (!QDir().mkpath(dir))
            throw rtl::EFileError(QStringLiteral("Cannot create folder \"%1\"").arg(dir));
        // A temporary file renamed over the old one: a crash never leaves
        // half a settings file.
        SaveFileBytes(m_fileName, bytes);
    });
}

// ---- the in-memory INI ----------------------------------------------------

const TQkIniFile::Section* TQkIniFile::section(const QString& name) const
{
    for (const Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

TQkIniFile::Section* TQkIniFile::section(const QString& name)
{
    for (Section& s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

int TQkIniFile::lineIndex(const Section& s, const QString& ident) const
{
    for (int i = 0; i < s.lines.size(); ++i) {
        const QString& l = s.lines.at(i);
        const qsizetype eq = l.indexOf(u'=');
        if (eq >= 0 && eq == ident.size() && sameName(l.left(eq), ident))
            return i;
    }
    return -1;
}

QString TQkIniFile::baseRead(const QString& sec, const QString& ident, const QString& defaultValue) const
{
    const Section* s = section(sec);
    const int i = s ? lineIndex(*s, ident) : -1;
    return i >= 0 ? s->lines.at(i).mid(ident.size() + 1) : defaultValue;
}

void TQkIniFile::baseWrite(const QString& sec, const QString& ident, const QString& value)
{
    Section* s = section(sec);
    if (!s) {
        m_sections.push_back(Section{sec, {}});
        s = &m_sections.back();
    }
    const QString line = ident + QLatin1Char('=') + value;
    const int i = lineIndex(*s, ident);
    if (i >= 0)
        s->lines[i] = line;
    else
        s->lines.append(line);
}

bool TQkIniFile::SectionExists(const QString& sec) const
{
    rtl::StringList names;
    ReadSection(sec, &names);
    return names.count() > 0;
}

void TQkIniFile::ReadSection(const QString& sec, rtl::StringList* names) const
{
    if (!names)
        return;
    if (const Section* s = section(sec))
        for (const QString& l : s->lines) {
            const qsizetype eq = l.indexOf(u'=');
            if (eq > 0)
                names->add(l.left(eq));
        }
}

void TQkIniFile::ReadSections(rtl::StringList* sections) const
{
    if (!sections)
        return;
    for (const Section& s : m_sections)
        sections->add(s.name);
}

void TQkIniFile::ReadSectionValues(const QString& sec, rtl::StringList* lines) const
{
    if (!lines)
        return;
    if (const Section* s = section(sec))
        lines->addStrings(s->lines);
}

void TQkIniFile::EraseSection(const QString& sec)
{
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (sameName(it->name, sec)) {
            m_sections.erase(it);
            return;
        }
}

void TQkIniFile::DeleteKey(const QString& sec, const QString& ident)
{
    if (Section* s = section(sec)) {
        const int i = lineIndex(*s, ident);
        if (i >= 0)
            s->lines.removeAt(i);
    }
}

void TQkIniFile::Clear()
{
    m_sections.clear();
}

QStringList TQkIniFile::GetStrings() const
{
    QStringList out;
    for (const Section& s : m_sections) {
        out << QLatin1Char('[') + s.name + QLatin1Char(']');
        out << s.lines;
        out << QString();
    }
    return out;
}

void TQkIniFile::SetStrings(const QStringList& lines)
{
    m_sections.clear();
    Section* cur = nullptr;
    for (const QString& raw : lines) {
        const QString l = trimCtl(raw);
        if (l.isEmpty() || l.startsWith(u';'))
            continue;
        if (l.startsWith(u'[') && l.endsWith(u']') && l.size() >= 2) {
            m_sections.push_back(Section{trimCtl(l.mid(1, l.size() - 2)), {}});
            cur = &m_sections.back();
        } else if (cur) {
            const qsizetype eq = l.indexOf(u'=');
            if (eq >= 0)
                cur->lines << trimCtl(l.left(eq)) + QLatin1Char('=') + trimCtl(l.mid(eq + 1));
            else
                cur->lines << l;
        }
    }
}

// ---- keys and values ------------------------------------------------------

bool TQkIniFile::OpenKey(const QString& key, bool canCreate)
{
    if (!canCreate && !SectionExists(key))
        return false;
    FKey = key;
    return true;
}

bool TQkIniFile::ValueExists(const QString& sec, const QString& ident) const
{
    const Section* s = section(sec);
    return s && lineIndex(*s, ident) >= 0;
}

QString TQkIniFile::ReadString(const QString& sec, const QString& ident, const QString& defaultValue) const
{
    QString v = baseRead(sec, ident, defaultValue);
    if (FReplace1310)
        v.replace(kPair, QStringLiteral("\r\n"));
    return v;
}

void TQkIniFile::WriteString(const QString& sec, const QString& ident, const QString& value)
{
    QString v = value;
    if (FReplace1310) {
        // A lone CR or LF would end the line in the file and let the rest of
        // the value read as lines of its own; it is paired like CR LF.
        v.replace(QStringLiteral("\r\n"), kPair);
        v.replace(u'\r', kPair);
        v.replace(u'\n', kPair);
    }
    baseWrite(sec, ident, v);
}

void TQkIniFile::ReadStrings(const QString& sec, const QString& ident, const QString& defaultValue,
                             rtl::StringList* strings) const
{
    if (!strings)
        return;
    const QString v = ReadString(sec, ident, defaultValue);
    if (v.isEmpty())
        return;
    if (FReplace1310) {
        strings->setText(v);
    } else {
        for (const QString& piece : v.split(kPair))
            strings->add(piece);
    }
}

int TQkIniFile::ReadInteger(const QString& sec, const QString& ident, int defaultValue) const
{
    QString t = baseRead(sec, ident, QString());
    if (t.size() > 2 && t.at(0) == u'0' && (t.at(1) == u'x' || t.at(1) == u'X'))
        t = QLatin1Char('$') + t.mid(2);
    qint64 v = 0;
    if (!rtl::TryStrToInt(t, v) || v < INT32_MIN || v > INT32_MAX)
        return defaultValue;
    return static_cast<int>(v);
}

void TQkIniFile::WriteInteger(const QString& sec, const QString& ident, int value)
{
    baseWrite(sec, ident, QString::number(value));
}

bool TQkIniFile::ReadBool(const QString& sec, const QString& ident, bool defaultValue) const
{
    return ReadInteger(sec, ident, defaultValue ? 1 : 0) != 0;
}

void TQkIniFile::WriteBool(const QString& sec, const QString& ident, bool value)
{
    baseWrite(sec, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

rtl::TDateTime TQkIniFile::ReadDate(const QString& sec, const QString& name, rtl::TDateTime defaultValue) const
{
    rtl::TDateTime v = 0;
    const QString t = baseRead(sec, name, QString());
    return !t.isEmpty() && TryStrToDate(t, v) ? v : defaultValue;
}

rtl::TDateTime TQkIniFile::ReadDateTime(const QString& sec, const QString& name, rtl::TDateTime defaultValue) const
{
    rtl::TDateTime v = 0;
    const QString t = baseRead(sec, name, QString());
    return !t.isEmpty() && TryStrToDateTime(t, v) ? v : defaultValue;
}

rtl::TDateTime TQkIniFile::ReadTime(const QString& sec, const QString& name, rtl::TDateTime defaultValue) const
{
    rtl::TDateTime v = 0;
    const QString t = baseRead(sec, name, QString());
    return !t.isEmpty() && TryStrToTime(t, v) ? v : defaultValue;
}

void TQkIniFile::WriteDate(const QString& sec, const QString& name, rtl::TDateTime value)
{
    baseWrite(sec, name, rtl::DateToStr(value));
}

void TQkIniFile::WriteDateTime(const QString& sec, const QString& name, rtl::TDateTime value)
{
    baseWrite(sec, name, rtl::DateTimeToStr(value));
}

void TQkIniFile::WriteTime(const QString& sec, const QString& name, rtl::TDateTime value)
{
    baseWrite(sec, name, rtl::TimeToStr(value));
}

QString TQkIniFile::NormalizeFloatText(const QString& text)
{
    QString t = text;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if ((c >= u'0' && c <= u'9') || c == u'-')
            continue;
        if (c != u'e' && c != u'E')
            t[i] = rtl::formatSettings().decimalSeparator;
        break;
    }
    return t;
}

double TQkIniFile::ReadFloat(const QString& sec, const QString& name, double defaultValue) const
{
    const QString t = ReadString(sec, name, QString());
    if (t.isEmpty())
        return defaultValue;
    double v = 0;
    return rtl::TryStrToFloat(NormalizeFloatText(t), v) ? v : defaultValue;
}

void TQkIniFile::WriteFloat(const QString& sec, const QString& name, double value)
{
    baseWrite(sec, name, rtl::FloatToStr(value));
}

} // namespace tw
