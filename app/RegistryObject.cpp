#include "app/RegistryObject.h"

#include "common/FileVersion.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <cerrno>

namespace tw {

namespace {

const TRegistryClass* findRootClass(const TRegistryClass* c)
{
    for (; c; c = c->Parent)
        if (c->HasRootKey)
            return c;
    return nullptr;
}

const TRegistryClass* findStoreClass(const TRegistryClass* c)
{
    for (; c; c = c->Parent)
        if (!c->KeysStoreTo.isEmpty())
            return c;
    return nullptr;
}

const TRegistryClass::ElementField* findField(const TRegistryClass* c, const QString& name)
{
    for (; c; c = c->Parent)
        for (const auto& f : c->Fields)
            if (f.Name == name)
                return &f;
    return nullptr;
}

const TRegistryProperty* findProperty(const TRegistryClass* c, const QString& name)
{
    for (; c; c = c->Parent)
        for (const auto& p : c->Properties)
            if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &p;
    return nullptr;
}

QString dataTypeName(reg::DataType t)
{
    switch (t) {
    case reg::DataType::String:
    case reg::DataType::ExpandString:
        return QStringLiteral("String");
    case reg::DataType::Integer:
        return QStringLiteral("Integer");
    default:
        return QStringLiteral("Binary");
    }
}

[[noreturn]] void invalidCast(reg::DataType t, const TRegistryProperty& prop)
{
    throw ERegObj_InvalidCast(
        t, prop,
        QStringLiteral("Target property \"%1\" type of \"%2\" is incompatible with a \"%3\" registry value!")
            .arg(prop.Name, prop.TypeName, dataTypeName(t)));
}

QByteArray padded(const QByteArray& data, int size)
{
    QByteArray b = data.left(size);
    if (b.size() < size)
        b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

} // namespace

bool TRegistryObject::ParseRootPath(const QString& root, reg::HKEY& rootKey, QString& keyPath)
{
    const QStringList parts = root.split(QLatin1Char('\\'));
    struct Name {
        const char* longName;
        const char* shortName;
        reg::HKEY key;
    };
    static const Name names[] = {
        {"HKEY_LOCAL_MACHINE", "HKLM", reg::HKEY_LOCAL_MACHINE},
        {"HKEY_CLASSES_ROOT", "HKCR", reg::HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_CONFIG", "HKCC", 0x80000005u},
        {"HKEY_CURRENT_USER", "HKCU", reg::HKEY_CURRENT_USER},
        {"HKEY_DYN_DATA", "HKDD", 0x80000006u},
        {"HKEY_PERFORMANCE_DATA", "HKPD", 0x80000004u},
        {"HKEY_USERS", "HKU", reg::HKEY_USERS},
    };
    bool matched = false;
    for (const Name& n : names) {
        if (parts[0].startsWith(QLatin1String(n.longName), Qt::CaseInsensitive)
            || parts[0].startsWith(QLatin1String(n.shortName), Qt::CaseInsensitive)) {
            rootKey = n.key;
            matched = true;
            break;
        }
    }
    keyPath.clear();
    for (int i = 1; i < parts.size(); ++i)
        keyPath += QLatin1Char('\\') + parts[i];
    return matched && !keyPath.isEmpty();
}

QString TRegistryObject::PropertyNameOf(const QString& valueName)
{
    QString r;
    for (int i = 0; i < valueName.size(); ++i) {
        const QChar c = valueName.at(i);
        const bool keep = i == 0 ? c.isLetter() : c.isLetterOrNumber();
        r += keep ? c : QLatin1Char('_');
    }
    return r;
}

void TRegistryObject::TRegistryEx::ReadDataToProperty(const QString& valueName, TRegistryObject& instance,
                                                      const TRegistryProperty& prop)
{
    const reg::DataType t = GetDataType(valueName);
    const int size = GetDataSize(valueName);
    if (size > 65536)
        throw reg::ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(valueName));
    if (size <= 0)
        return;
    switch (t) {
    case reg::DataType::String:
    case reg::DataType::ExpandString:
        if (prop.Kind != TRegPropertyKind::Text)
            invalidCast(t, prop);
        if (prop.SetText)
            prop.SetText(instance, ReadString(valueName));
        break;
    case reg::DataType::Integer: {
        if (prop.Kind != TRegPropertyKind::Integer && prop.Kind != TRegPropertyKind::Enumeration
            && prop.Kind != TRegPropertyKind::Int64)
            invalidCast(t, prop);
        QByteArray b(4, '\0');
        qToLittleEndian<qint32>(ReadInteger(valueName), b.data());
        if (prop.SetBytes)
            prop.SetBytes(instance, padded(b, prop.Size));
        break;
    }
    case reg::DataType::Binary:
    case reg::DataType::Unknown:
        if (prop.Kind != TRegPropertyKind::OrdinalArray && prop.Kind != TRegPropertyKind::Float)
            invalidCast(t, prop);
        if (prop.SetBytes)
            prop.SetBytes(instance, padded(ReadBinaryData(valueName), prop.Size));
        break;
    default:
        throw ENotImplemented(QStringLiteral("RegType is not implemented!"));
    }
}

void TRegistryObject::fillProperties(TRegistryEx& reg)
{
    const TRegistryClass& cls = RegistryClass();
    for (const QString& valueName : reg.GetValueNames()) {
        const TRegistryProperty* p = findProperty(&cls, PropertyNameOf(valueName));
        if (p && p->Writable && !p->CurrentPath)
            reg.ReadDataToProperty(valueName, *this, *p);
    }
    for (const TRegistryProperty& p : cls.Properties) {
        if (p.CurrentPath) {
            if (p.SetText)
                p.SetText(*this, reg.CurrentPath());
            break;
        }
    }
}

void TRegistryObject::Fill(const QString& key)
{
    const TRegistryClass& cls = RegistryClass();
    const TRegistryClass* rootClass = findRootClass(&cls);
    if (!rootClass)
        throw ERegObj_NoRootKeyAttribute(
            QStringLiteral("\"%1\" class declared without \"RegistryRootKey\" attribute!").arg(cls.Name));
    reg::HKEY rootKey = 0;
    QString keyPath;
    if (!ParseRootPath(rootClass->Root, rootKey, keyPath))
        throw ERegObj_InvalidFQPath(
            QStringLiteral("\"%1\" class has a \"RegistryRootKey\" attribute with an invalid \"Root\" specified!").arg(cls.Name));
    TRegistryEx reg(rootKey);
    if (!reg.OpenKeyReadOnly(keyPath))
        return;
    const QString pattern = key.isEmpty() ? rootClass->Key : key;
    if (pattern.isEmpty())
        throw ERegObj_RootKeyValueExpected(
            QStringLiteral("A \"RegistryRootKey\" attribute of \"%1\" class should have \"Key\" property specified!").arg(cls.Name));
    QStringList selected;
    const QRegularExpression re(pattern);
    for (const QString& name : reg.GetKeyNames()) {
        const bool exact = pattern.startsWith(QLatin1Char('~')) && pattern.mid(1) == name;
        if (exact || (re.isValid() && re.match(name).hasMatch()))
            selected << QLatin1Char('\\') + name;
    }
    reg.CloseKey();
    if (selected.isEmpty())
        return;

    const TRegistryClass* storeClass = findStoreClass(&cls);
    const TRegistryClass::ElementField* field = storeClass ? findField(&cls, storeClass->KeysStoreTo) : nullptr;
    if (field) {
        if (!field->IsDynamicArrayOfClass)
            throw ENotSupportedException(QStringLiteral("Only dynamic arrays are supported!"));
        auto& elements = field->Elements(*this);
        elements.clear();
        elements.resize(size_t(selected.size()));
        for (int i = 0; i < selected.size(); ++i) {
            if (!reg.OpenKeyReadOnly(keyPath + selected[i]))
                continue;
            std::unique_ptr<TRegistryObject> element = field->MakeBare();
            element->fillProperties(reg);
            elements[size_t(i)] = std::move(element);
            reg.CloseKey();
        }
        return;
    }
    if (reg.OpenKeyReadOnly(keyPath + selected.first())) {
        fillProperties(reg);
        reg.CloseKey();
    }
}

// ---- string builder ---------------------------------------------------------------

std::uint32_t TStringBuilderEx::SaveToFile(const QString& fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const int err = errno;
        return err ? std::uint32_t(err) : 1u;
    }
    SaveToStream(f);
    f.close();
    return f.error() == QFileDevice::NoError ? 0u : std::uint32_t(EIO);
}

qint64 TStringBuilderEx::SaveToStream(QIODevice& stream) const
{
    QByteArray bytes(m_text.size() * 2, '\0');
    for (qsizetype i = 0; i < m_text.size(); ++i)
        qToLittleEndian<quint16>(m_text.at(i).unicode(), bytes.data() + 2 * i);
    const qint64 n = stream.write(bytes);
    return n < 0 ? 0 : n;
}

// ---- file version text -----------------------------------------------------------------

namespace {

bool is64BitExecutable(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(5);
    return head.size() == 5 && head.startsWith("\x7F" "ELF") && head.at(4) == 2;
}

} // namespace

bool GetFileVersionText(const QString& fileName, unsigned options, QString& text)
{
    text.clear();
    QString version, release, build, stage;
    if (!GetFileVersionParts(fileName, version, release, build, stage))
        return false;
    if (options & 1u) {
        text = version;
        return true;
    }
    const QString platform = is64BitExecutable(fileName) ? QStringLiteral("(64-bit)") : QStringLiteral("(32-bit)");
    if (stage.isEmpty())
        text = PickLangTextFmt(QStringLiteral("%s [Release %s Build %s] %s\t"), {version, release, build, platform});
    else
        text = PickLangTextFmt(QStringLiteral("%s %s [Release %s Build %s] %s\t"),
                               {version, stage, release, build, platform});
    return true;
}

QString FileVersionText(const QString& fileName, unsigned options)
{
    QString text;
    if (!GetFileVersionText(fileName, options, text))
        return PickLangText(QStringLiteral("n\\a\t"));
    return text;
}

} // namespace tw
