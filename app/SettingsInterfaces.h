#pragma once
// The settings facade's interfaces: a tree of settings addressed by paths,
// values carried as text with converters to typed values. Slots without a
// name in this product keep their place so the tables keep their shape.
#include "app/ComBase.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

namespace tw {

class ISettings;
class ISettingsProxy;
class IStorage;
class DataConverters;

struct TUiPath {
    QStringList Value;

    TUiPath() = default;
    TUiPath(const QString& part) : Value{part} {}
    TUiPath(const QStringList& parts) : Value(parts) {}
    TUiPath(std::initializer_list<QString> parts) : Value(parts) {}

    // The parts of a, then those of b.
    static TUiPath Join(const TUiPath& a, const TUiPath& b);
    // This path and one more part; an empty name leaves the path unchanged.
    TUiPath Join(const QString& name) const;
    // The parts joined with the separator; an empty path gives an empty text.
    QString ToString(const QString& separator) const;
    // Each part formatted with the pattern, the results concatenated.
    QString Format(const QString& pattern) const;
};

// A value of any type, or a text that is converted on reading.
struct TDataValue {
    bool IsString = false;
    ComPtr<ISettingsProxy> FSettings;
    QVariant FValue;

    TDataValue() = default;
    TDataValue(const QString& v) : FValue(v) {}
    TDataValue(const char* v) : FValue(QString::fromUtf8(v)) {}
    TDataValue(int v) : FValue(v) {}
    TDataValue(qint64 v) : FValue(v) {}
    TDataValue(quint64 v) : FValue(v) {}
    TDataValue(bool v) : FValue(v) {}
    TDataValue(float v) : FValue(v) {}
    TDataValue(double v) : FValue(v) {}
    static TDataValue FromVariant(const QVariant& v);

    bool AsBoolean() const;
    int AsInteger() const;
    QString AsString() const;
    // DataConverters::ValueToString.
    QString GetDisplayText() const;
    // Compares the text forms (case-sensitive).
    friend bool operator==(const TDataValue& a, const TDataValue& b);
};

struct TData {
    TDataValue FData;

    TData() = default;
    TData(const TDataValue& v) : FData(v) {}
    bool IsEmpty() const;
    bool AsBoolean() const { return FData.AsBoolean(); }
    int AsInteger() const { return FData.AsInteger(); }
    QString AsString() const { return FData.AsString(); }
};

// The platform's text form of a value: Booleans "True"/"False", numbers in decimal.
QString ValueTextForm(const QVariant& v);

class IDataConverter : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{2878BDC9-0544-41A6-8D21-C7AFAF206FAF}");
    virtual bool ToText(const QVariant& value, QString& text) = 0;
    virtual bool FromText(const QString& text, QVariant& value, QMetaType type) = 0;
};

class IEnumSettings : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{64A7F3A7-F801-4373-9748-725BE23B6786}");
    virtual ComPtr<IInterface> GetEnumerator() = 0;
    virtual ComPtr<IInterface> GetTypedEnumerator() = 0;
};

class ISettings : public IEnumSettings {
public:
    using Parent = IEnumSettings;
    static constexpr TGUID IID = MakeGUID("{A2484D85-F367-4D06-90BD-E64E00928EA4}");
    virtual ComPtr<ISettings> Item(const QStringList& parts) = 0;
    virtual ComPtr<ISettings> ItemByPath(const TUiPath& path) = 0;
    virtual TData Value() = 0;
    virtual void setValue(const TData& value) = 0;
    virtual QString Name() = 0;
    virtual ComPtr<IInterface> Reserved6() = 0;
    virtual void Reserved7(TData& result) = 0;
    virtual ComPtr<IInterface> Reserved8() = 0;
    virtual ComPtr<IStorage> Storage() = 0;
    virtual bool Reserved10() = 0;
    virtual void Reserved11() = 0;
    virtual void Reserved12() = 0;
    virtual TData ValueDef(const TDataValue& def) = 0;
    virtual void Reserved14() = 0;
    virtual void* Reserved15() = 0;
    virtual void Reserved16() = 0;
    virtual ComPtr<IInterface> Reserved17() = 0;
};

class ISettingsProxy : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{550B0F5D-6F5A-4355-9CCC-E0401FCCD84F}");
    virtual DataConverters* GetConverters() = 0;
    virtual void SetValue(const TData& value) = 0;
};

// The settings facade handed out by the application object.
class IStorage : public ISettings {
public:
    using Parent = ISettings;
    static constexpr TGUID IID = MakeGUID("{D571A8F5-22DD-433F-ADBD-105F43057EFB}");
    virtual QString StorageReserved1() = 0;
    virtual bool StorageReserved2() = 0;
    virtual void StorageReserved3() = 0;
    virtual int Language() = 0;
    virtual QString FormatDate() = 0;
    virtual QString FormatTime() = 0;
    virtual QChar DecimalSeparator() = 0;
    virtual QChar ThousandSeparator() = 0;
    virtual bool SaveChanges(bool apply) = 0;
    virtual void StorageReserved10() = 0;
    virtual void StorageReserved11() = 0;
    virtual void StorageReserved12() = 0;
};

// The registry of converters; one program-wide object.
class DataConverters {
public:
    virtual ~DataConverters() = default;
    virtual ComPtr<IDataConverter> GetConverter(QMetaType type) = 0;
    // Empty without a settings object; else the converter's text; no converter: EInvalidCast.
    static QString ValueToString(const TDataValue& value);
};

// The program-wide converters object (made when the program's units start).
DataConverters* GlobalDataConverters();

} // namespace tw
