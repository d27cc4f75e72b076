#pragma once
// Objects filled from registry keys by description: a class states where its
// data lives (a root path such as "HKLM\SOFTWARE" and a sub-key pattern) and
// lists its properties; value names become property names and the value's
// registry type is checked against the property's kind. A class either fills
// itself from the first matching sub-key or keeps one element object per
// matching sub-key. The system information of the support desk lists
// installed products and Oracle homes this way.
//
// What the original took from run-time type information is a table here:
// TRegistryClass names the class, its ancestor, the attributes and the
// properties with a setter each.
#include "platform/registry/Registry.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

RTL_DECLARE_EXCEPTION(ERegObj, rtl::Exception);
RTL_DECLARE_EXCEPTION(ERegObj_NoRootKeyAttribute, ERegObj);
RTL_DECLARE_EXCEPTION(ERegObj_InvalidFQPath, ERegObj);
RTL_DECLARE_EXCEPTION(ERegObj_RootKeyValueExpected, ERegObj);
RTL_DECLARE_EXCEPTION(ENotSupportedException, rtl::Exception);
RTL_DECLARE_EXCEPTION(ENotImplemented, rtl::Exception);

class TRegistryObject;

// The kinds of property a registry value can fill.
enum class TRegPropertyKind { Text, Integer, Int64, Enumeration, OrdinalArray, Float, Other };

struct TRegistryProperty {
    QString Name;
    QString TypeName; // as messages name it ("Integer", "string" ...)
    TRegPropertyKind Kind = TRegPropertyKind::Text;
    int Size = 0; // bytes the property holds (integers, arrays, floats)
    bool Writable = true;
    bool CurrentPath = false; // receives the path the object was read from
    std::function<void(TRegistryObject&, const QString&)> SetText;
    // Raw bytes from the start of the value's data; shorter data is padded with zeros.
    std::function<void(TRegistryObject&, const QByteArray&)> SetBytes;
};

class ERegObj_InvalidCast : public ERegObj {
public:
    ERegObj_InvalidCast(reg::DataType regDataType, const TRegistryProperty& prop, const QString& message)
        : ERegObj(message), FRegDataType(regDataType), FObjProp(prop.Name)
    {
    }
    reg::DataType RegDataType() const { return FRegDataType; }
    const QString& ObjProperty() const { return FObjProp; }
    const char* className() const noexcept override { return "ERegObj_InvalidCast"; }

private:
    reg::DataType FRegDataType;
    QString FObjProp;
};

struct TRegistryClass {
    QString Name;
    const TRegistryClass* Parent = nullptr;
    // RegistryRootKeyAttribute
    bool HasRootKey = false;
    QString Root; // fully qualified, root name first
    QString Key;  // the default sub-key pattern
    // RegistryKeysStoreToAttribute: the field that receives the elements.
    QString KeysStoreTo;
    struct ElementField {
        QString Name;
        bool IsDynamicArrayOfClass = true;
        std::function<std::unique_ptr<TRegistryObject>()> MakeBare;
        std::function<std::vector<std::unique_ptr<TRegistryObject>>&(TRegistryObject&)> Elements;
    };
    QList<ElementField> Fields;
    QList<TRegistryProperty> Properties; // declared by this class
};

class TRegistryObject {
public:
    virtual ~TRegistryObject() = default;
    virtual const TRegistryClass& RegistryClass() const = 0;

    // Makes an object of class T and fills it (the constructor `Create (Key)`);
    // an empty key means the class's pattern.
    template <class T>
    static std::unique_ptr<T> Create(const QString& key = QString())
    {
        auto obj = std::make_unique<T>();
        obj->Fill(key);
        return obj;
    }
    void Fill(const QString& key);

    static bool IsInternalProperty(const TRegistryProperty& prop) { return prop.CurrentPath; }

    // Root path parsing: the root key and the key path; false when invalid.
    static bool ParseRootPath(const QString& root, reg::HKEY& rootKey, QString& keyPath);
    // A value name as a property name: letters stay, later digits too, all else "_".
    static QString PropertyNameOf(const QString& valueName);

    class TRegistryEx : public reg::Registry {
    public:
        using reg::Registry::Registry;
        void ReadDataToProperty(const QString& valueName, TRegistryObject& instance, const TRegistryProperty& prop);
    };

private:
    void fillProperties(TRegistryEx& reg);
};

// A string builder that saves itself as UTF-16 LE without a mark.
class TStringBuilderEx {
public:
    TStringBuilderEx& Append(const QString& s)
    {
        m_text += s;
        return *this;
    }
    const QString& ToString() const { return m_text; }
    void Clear() { m_text.clear(); }
    // 0, or the system's error code of the failure.
    std::uint32_t SaveToFile(const QString& fileName) const;
    // The bytes written at the stream's position.
    qint64 SaveToStream(QIODevice& stream) const;

private:
    QString m_text;
};

// The file's version for display: "5.2 [Release 1 Build 345] (64-bit)", with
// the stage after the numbers; bit 0 of the options: the version alone.
bool GetFileVersionText(const QString& fileName, unsigned options, QString& text);
QString FileVersionText(const QString& fileName, unsigned options);

} // namespace tw
