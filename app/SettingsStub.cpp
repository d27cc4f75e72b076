#include "app/SettingsStub.h"

#include "app/AppExceptions.h"
#include "platform/rtl/Format.h"

namespace tw {

// ------------------------------------------------------------- records

TUiPath TUiPath::Join(const TUiPath& a, const TUiPath& b)
{
    TUiPath r = a;
    r.Value += b.Value;
    return r;
}

TUiPath TUiPath::Join(const QString& name) const
{
    TUiPath r = *this;
    if (!name.isEmpty())
        r.Value.append(name);
    return r;
}

QString TUiPath::ToString(const QString& separator) const
{
    QString r;
    for (const QString& p : Value)
        r += p + separator;
    if (!r.isEmpty())
        r.chop(separator.size());
    return r;
}

QString TUiPath::Format(const QString& pattern) const
{
    QString r;
    for (const QString& p : Value)
        r += rtl::Format(pattern, QVariantList{p});
    return r;
}

QString ValueTextForm(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
    case QMetaType::Double:
        return rtl::FloatToStr(v.toDouble());
    default:
        return v.toString();
    }
}

TDataValue TDataValue::FromVariant(const QVariant& v)
{
    TDataValue r;
    r.FValue = v;
    return r;
}

namespace {

bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Extraction of a stored value as the wanted type, without conversion of kinds.
bool extractBool(const QVariant& v, bool& out)
{
    if (v.typeId() != QMetaType::Bool)
        return false;
    out = v.toBool();
    return true;
}

bool extractInt(const QVariant& v, int& out)
{
    if (!isIntegerType(v.typeId()))
        return false;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    out = int(n);
    return true;
}

template <class T>
T typedRead(const TDataValue& dv, bool (*extract)(const QVariant&, T&))
{
    T result{};
    if (dv.IsString) {
        DataConverters* cs = dv.FSettings ? dv.FSettings->GetConverters() : nullptr;
        ComPtr<IDataConverter> cnv = cs ? cs->GetConverter(QMetaType::fromType<T>()) : ComPtr<IDataConverter>();
        if (!cnv)
            throw EInvalidCast(kInvalidClassTypecast);
        QVariant converted;
        if (!cnv->FromText(dv.FValue.toString(), converted, QMetaType::fromType<T>()) || !extract(converted, result))
            throw EInvalidCast(kInvalidClassTypecast);
        return result;
    }
    if (!extract(dv.FValue, result))
        throw EInvalidCast(kInvalidClassTypecast);
    return result;
}

bool extractString(const QVariant& v, QString& out)
{
    if (!v.isValid())
        return false;
    out = ValueTextForm(v);
    return true;
}

} // namespace

bool TDataValue::AsBoolean() const { return typedRead<bool>(*this, extractBool); }
int TDataValue::AsInteger() const { return typedRead<int>(*this, extractInt); }
QString TDataValue::AsString() const { return typedRead<QString>(*this, extractString); }

QString TDataValue::GetDisplayText() const { return DataConverters::ValueToString(*this); }

bool operator==(const TDataValue& a, const TDataValue& b)
{
    return ValueTextForm(a.FValue) == ValueTextForm(b.FValue);
}

bool TData::IsEmpty() const
{
    const QVariant& v = FData.FValue;
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString DataConverters::ValueToString(const TDataValue& value)
{
    if (!value.FSettings)
        return QString();
    DataConverters* cs = value.FSettings->GetConverters();
    ComPtr<IDataConverter> cnv = cs ? cs->GetConverter(value.FValue.metaType()) : ComPtr<IDataConverter>();
    if (!cnv)
        throw EInvalidCast(kInvalidClassTypecast);
    QString text;
    cnv->ToText(value.FValue, text);
    return text;
}

// ---------------------------------------------------------- converters

bool TDataConverters::TCnvTValue::ToText(const QVariant& value, QString& text)
{
    text = ValueTextForm(value);
    return true;
}

bool TDataConverters::TCnvTValue::FromText(const QString& textIn, QVariant& value, QMetaType type)
{
    QString text = textIn;
    const int id = type.id();
    const bool isFloat = id == QMetaType::Double || id == QMetaType::Float;
    if (isIntegerType(id) || isFloat) {
        if (text.isEmpty())
            text = QStringLiteral("0");
    } else if (id == QMetaType::Bool) {
        const bool t = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                       || text.compare(QLatin1String("1"), Qt::CaseInsensitive) == 0;
        text = t ? QStringLiteral("True") : QStringLiteral("False");
    } else if (id == QMetaType::QString) {
        value = text;
        return true;
    }
    if (isIntegerType(id)) {
        value = QVariant::fromValue(rtl::StrToInt(text));
        value.convert(type);
    } else if (isFloat) {
        value = rtl::StrToFloat(text, rtl::invariantFormatSettings());
        value.convert(type);
    } else if (id == QMetaType::QChar) {
        value = QVariant::fromValue(text.isEmpty() ? QChar() : text.at(0));
    } else if (id == QMetaType::Bool) {
        value = text == QLatin1String("True");
    } else {
        throw rtl::EConvertError(
            rtl::Format(QStringLiteral("Value %s cannot be converted into %s. You may use a user-defined reverter"),
                        QVariantList{text, QString::fromLatin1(type.name())}));
    }
    return true;
}

ComPtr<IDataConverter> TDataConverters::GetConverter(QMetaType) { return MakeCom<IDataConverter, TCnvTValue>(); }

DataConverters* GlobalDataConverters()
{
    static TDataConverters converters;
    return &converters;
}

// ---------------------------------------------------------- TSettingsStub

TSettingsStub::TSettingsStub(const QString& name, const TProjectSettingsStub* source)
    : FName(name), FProjectSettingsStub(source)
{
}

ComPtr<ISettings> TSettingsStub::Create(const QString& name)
{
    return ComPtr<ISettings>(static_cast<IStorage*>(new TSettingsStub(name, FProjectSettingsStub)));
}

ComPtr<ISettings> TSettingsStub::Item(const QStringList& parts) { return Create(parts.join(QLatin1Char('.'))); }

ComPtr<ISettings> TSettingsStub::ItemByPath(const TUiPath& path) { return Item(path.Value); }

TData TSettingsStub::Value()
{
    TData d;
    d.FData.IsString = true;
    d.FData.FSettings = ComPtr<ISettingsProxy>(this);
    d.FData.FValue = ValueTextForm(FProjectSettingsStub->GetValue(FName));
    return d;
}

TData TSettingsStub::ValueDef(const TDataValue& def)
{
    TData d = Value();
    if (d.FData.FValue.toString().isEmpty()) {
        // A default made by the caller has no settings object and so no
        // converter: its own text form stands in.
        d.FData.FValue = def.FSettings ? def.GetDisplayText() : ValueTextForm(def.FValue);
    }
    return d;
}

void TSettingsStub::setValue(const TData&)
{
    throw rtl::Exception(rtl::Format(QStringLiteral("Value setter for \"%s\" is not implemented!"), QVariantList{FName}));
}

} // namespace tw
