#include "options/RegistryScript.h"

#include "common/AppHooks.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace tw {

namespace {

// Export and import combine every code unit of the script with this key.
constexpr char16_t kScrambleKey = 0x1B;

QString scramble(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = QChar(char16_t(c.unicode() ^ kScrambleKey));
    return r;
}

void errorBox(const QString& text)
{
    MessageBoxRequest req;
    req.text = text;
    req.type = mtError;
    req.buttons = mbOKOnly;
    messagePresenter().present(req);
}

bool excludedKey(const TExcludeKeys& ex, const QString& path)
{
    for (const TExcludeKey& e : ex)
        if (e.ekValue.isEmpty() && e.ekKey.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool excludedValue(const TExcludeKeys& ex, const QString& path, const QString& value)
{
    for (const TExcludeKey& e : ex)
        if (!e.ekValue.isEmpty() && e.ekKey.compare(path, Qt::CaseInsensitive) == 0 &&
            e.ekValue.compare(value, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString hexItems(const QList<int>& items, int firstLine, int perLine, const QString& indent)
{
    QString s;
    int onLine = 0;
    int limit = firstLine;
    for (int i = 0; i < items.size(); ++i) {
        s += QStringLiteral("%1").arg(items[i], 2, 16, QLatin1Char('0'));
        ++onLine;
        if (i + 1 < items.size()) {
            s += QLatin1Char(',');
            if (onLine == limit) {
                s += QStringLiteral("\\\r\n") + indent;
                onLine = 0;
                limit = perLine;
            }
        }
    }
    return s;
}

void writeKey(reg::Registry& r, const QString& path, const TExcludeKeys& ex, QStringList& lines)
{
    if (excludedKey(ex, path) || !r.OpenKeyReadOnly(path))
        return;
    lines << QString() << QStringLiteral("[HKEY_CURRENT_USER%1]").arg(path);
    for (const QString& name : r.GetValueNames()) {
        if (excludedValue(ex, path, name))
            continue;
        const QString q = QLatin1Char('"') + name + QLatin1Char('"') + QLatin1Char('=');
        switch (r.GetDataType(name)) {
        case reg::DataType::String: {
            QString d = r.ReadString(name);
            d.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
            lines << q + QLatin1Char('"') + d + QLatin1Char('"');
            break;
        }
        case reg::DataType::ExpandString: {
            QList<int> items;
            for (QChar c : r.ReadString(name))
                items << c.unicode();
            items << 0;
            lines << q + QStringLiteral("hex(2):") + hexItems(items, 12, 13, QStringLiteral("  "));
            break;
        }
        case reg::DataType::Integer:
            lines << q + QStringLiteral("dword:%1").arg(quint32(r.ReadInteger(name)), 8, 16, QLatin1Char('0'));
            break;
        case reg::DataType::Binary: {
            QList<int> items;
            for (char b : r.ReadBinaryData(name))
                items << (static_cast<unsigned char>(b));
            lines << q + QStringLiteral("hex:") + hexItems(items, 24, 25, QString());
            break;
        }
        default: break;
        }
    }
    const QStringList subs = r.GetKeyNames();
    for (const QString& sub : subs)
        writeKey(r, path + QLatin1Char('\\') + sub, ex, lines);
}

QString withBackslash(const QString& p) { return p.startsWith(QLatin1Char('\\')) ? p : QLatin1Char('\\') + p; }

int hexByte(const QString& item)
{
    QString digits;
    for (QChar c : item)
        if (QStringLiteral("0123456789abcdefABCDEF").contains(c))
            digits += c;
    if (item.size() < 2 || digits.isEmpty())
        throw rtl::Exception(QStringLiteral("bad hexadecimal item"));
    return digits.left(2).toInt(nullptr, 16);
}

bool endsWithContinuation(const QString& d)
{
    if (!d.endsWith(QLatin1Char('\\')))
        return false;
    return !d.endsWith(QLatin1String("\\\\"));
}

// The key lines of a script: every one must lie in the current user's
// branch at or below the target key.
bool keysInside(const QStringList& lines, const QString& keyPath)
{
    const QString prefix = QStringLiteral("HKEY_CURRENT_USER") + keyPath;
    bool any = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (!(l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']')) && l.contains(QLatin1Char('\\'))))
            continue;
        const QString k = l.mid(1, l.size() - 2);
        if (k.compare(prefix, Qt::CaseInsensitive) != 0 &&
            !k.startsWith(prefix + QLatin1Char('\\'), Qt::CaseInsensitive))
            return false;
        any = true;
    }
    return any;
}

void parseScript(const QStringList& lines)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    bool haveKey = false;
    QString name, data;
    bool collecting = false;
    enum Kind { None, Str, Expand, Num, Bin } kind = None;
    for (int i = 1; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (l.isEmpty()) {
            haveKey = false;
            collecting = false;
            name.clear();
            data.clear();
            r.CloseKey();
            continue;
        }
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            const int bs = l.indexOf(QLatin1Char('\\'));
            if (bs < 0)
                continue;
            const QString path = l.mid(bs, l.size() - 1 - bs);
            haveKey = r.OpenKey(path, true);
            collecting = false;
            continue;
        }
        if (!haveKey)
            continue;
        QString piece;
        if (collecting) {
            piece = l;
        } else {
            const int eq = l.indexOf(QLatin1Char('='));
            name = l.left(eq).trimmed().remove(QLatin1Char('"'));
            piece = eq < 0 ? QString() : l.mid(eq + 1).trimmed();
            data.clear();
            kind = None;
            if (piece.startsWith(QLatin1Char('"'))) {
                kind = Str;
            } else if (piece.startsWith(QLatin1String("hex(2):"))) {
                kind = Expand;
                piece = piece.mid(7);
            } else if (piece.startsWith(QLatin1String("dword:"))) {
                kind = Num;
                piece = piece.mid(6);
            } else if (piece.startsWith(QLatin1String("hex:"))) {
                kind = Bin;
                piece = piece.mid(4);
            }
        }
        if (kind != Str && endsWithContinuation(piece)) {
            data += piece.left(piece.size() - 1);
            collecting = true;
            continue;
        }
        data += piece;
        collecting = false;
        switch (kind) {
        case Str: {
            QString s = data.mid(1, data.size() - 2);
            s.replace(QLatin1String("\\\""), QLatin1String("\""));
            s.replace(QLatin1String("\\\\"), QLatin1String("\\"));
            r.WriteString(name, s);
            break;
        }
        case Expand: {
            QString s;
            for (const QString& item : data.split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (const int v = hexByte(item.trimmed()))
                    s += QChar(char16_t(v));
            r.WriteExpandString(name, s);
            break;
        }
        case Num: {
            bool ok = false;
            const quint32 v = data.trimmed().toUInt(&ok, 16);
            r.WriteInteger(name, ok ? qint32(v) : 0);
            break;
        }
        case Bin: {
            QByteArray b;
            for (const QString& item : data.split(QLatin1Char(','), Qt::SkipEmptyParts))
                b.append(char(hexByte(item.trimmed())));
            if (!b.isEmpty())
                r.WriteBinaryData(name, b);
            break;
        }
        case None: break;
        }
        name.clear();
        data.clear();
    }
}

} // namespace

TExcludeKeys GetPreferencesBackupExcludeKeys(bool full)
{
    if (!full)
        return {};
    return {{QStringLiteral("\\Software\\Tarnwell\\DB Connect\\Connection List"), QString()},
            {QStringLiteral("\\Software\\Tarnwell\\DB Connect"), QStringLiteral("ORACLE_HOME")},
            {QStringLiteral("\\Software\\Tarnwell\\DB Connect"), QStringLiteral("OCI_DLL")},
            {QStringLiteral("\\Software\\Tarnwell\\Preferences\\Internet Settings"), QStringLiteral("ProxyServerPassword")},
            {QStringLiteral("\\Software\\Tarnwell\\Preferences\\Internet Settings"), QStringLiteral("ProxyServerUsername")}};
}

QString RegistryScriptText(const QString& keyPath, const TExcludeKeys& exclude)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    QStringList lines{QStringLiteral("REGEDIT4")};
    writeKey(r, withBackslash(keyPath), exclude, lines);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool ExportRegistryToRegFile(const QString& fileName, const QString& keyPath, const QString& fileId,
                             const TExcludeKeys& exclude)
{
    if (QFileInfo::exists(fileName)) {
        QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::WriteOwner);
        if (!QFile::remove(fileName)) {
            errorBox(QStringLiteral("Cannot delete \"%1\".").arg(fileName));
            return false;
        }
    }
    QByteArray bytes = TEncoding::ANSI().GetBytes(fileId + QStringLiteral("\r\n"));
    bytes += TEncoding::ANSI().GetBytes(scramble(RegistryScriptText(keyPath, exclude)));
    QFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        errorBox(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, out.errorString()));
        return false;
    }
    return true;
}

bool IsRegistryHiveFile(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) && f.read(4) == "regf";
}

QStringList ReadRegistryScriptLines(const QString& fileName, const QString& fileId)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    int bom = 0;
    const TEncoding* enc = TEncoding::DetectBOM(bytes, &bom);
    const QString text = enc ? enc->GetString(bytes.mid(bom)) : TEncoding::ANSI().GetString(bytes);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    int i = 0;
    while (i < lines.size() && lines[i].trimmed().isEmpty())
        ++i;
    if (i >= lines.size())
        return {};
    const QString first = lines[i].trimmed();
    if (first == fileId) {
        const QString body = scramble(TEncoding::ANSI().GetString(bytes.mid(fileId.size() + 2)));
        return body.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    }
    if (first.compare(fileId, Qt::CaseInsensitive) == 0)
        return lines.mid(i);
    if (first.compare(QLatin1String("REGEDIT4"), Qt::CaseInsensitive) == 0 ||
        first.compare(QLatin1String("Windows Registry Editor Version 5.00"), Qt::CaseInsensitive) == 0) {
        int j = i + 1;
        while (j < lines.size() && lines[j].trimmed().isEmpty())
            ++j;
        if (j < lines.size() && lines[j].contains(QLatin1String("\\Software\\Quillmark"), Qt::CaseInsensitive))
            return lines.mid(i);
    }
    return {};
}

bool ImportRegistryFile(const QString& fileName, const QString& keyPath, const QString& fileId, bool isScript)
{
    QString error;
    const bool ok = ImportRegistryFileQuiet(fileName, keyPath, fileId, isScript, &error);
    if (!ok)
        errorBox(error);
    return ok;
}

bool ImportRegistryFileQuiet(const QString& fileName, const QString& keyPathIn, const QString& fileId, bool isScript,
                             QString* error)
{
    auto errorBox = [error](const QString& text) {
        if (error)
            *error = text;
    };
    const QString keyPath = withBackslash(keyPathIn);
    const QString cannot =
        PickLangText(QStringLiteral("Cannot import \"%s\".\r\nThe specified file is not a registry script./Не удаётся "
                                    "импортировать \"%s\".\r\nУказанный файл не являеться файлом реестра./"))
            .replace(QLatin1String("%s"), QFileInfo(fileName).fileName());
    if (!isScript) {
        errorBox(QStringLiteral("Registry: binary registry hives cannot be restored here."));
        return false;
    }
    const QStringList lines = ReadRegistryScriptLines(fileName, fileId);
    // A script that writes anywhere but the target key is refused before
    // anything is moved.
    if (lines.isEmpty() || !keysInside(lines, keyPath)) {
        errorBox(cannot);
        return false;
    }
    const reg::TreeSnapshot before = reg::snapshotTree(reg::HKEY_CURRENT_USER);
    reg::Registry r(reg::HKEY_CURRENT_USER);
    const QString backup = keyPath + QStringLiteral("_Backup");
    try {
        r.DeleteKey(backup);
        if (r.KeyExists(keyPath))
            r.MoveKey(keyPath, backup, true);
        parseScript(lines);
        r.DeleteKey(backup);
        return true;
    } catch (const std::exception&) {
        reg::restoreTree(before);
        errorBox(cannot);
        return false;
    }
}

} // namespace tw
