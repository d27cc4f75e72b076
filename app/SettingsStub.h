#pragma once
// A settings facade that keeps no data of its own: every value comes from a
// class of class-level functions that the product fills in.
#include "app/SettingsInterfaces.h"

namespace tw {

class TDataConverters : public DataConverters {
public:
    class TCnvTValue : public TInterfacedObject<IDataConverter> {
    public:
        bool ToText(const QVariant& value, QString& text) override;
        bool FromText(const QString& text, QVariant& value, QMetaType type) override;
    };
    ComPtr<IDataConverter> GetConverter(QMetaType type) override;
};

// Where the values come from (one stateless object per product).
class TProjectSettingsStub {
public:
    virtual ~TProjectSettingsStub() = default;
    virtual int Language() const = 0;
    virtual QString FormatDate() const = 0;
    virtual QString FormatTime() const = 0;
    virtual QChar DecimalSeparator() const = 0;
    virtual QChar ThousandSeparator() const = 0;
    virtual QVariant GetValue(const QString& name) const = 0;
};

class TSettingsStub : public TInterfacedObject<IStorage, ISettingsProxy> {
public:
    TSettingsStub(const QString& name, const TProjectSettingsStub* source);

    // IEnumSettings
    ComPtr<IInterface> GetEnumerator() override { return {}; }
    ComPtr<IInterface> GetTypedEnumerator() override { return {}; }
    // ISettings
    ComPtr<ISettings> Item(const QStringList& parts) override;
    ComPtr<ISettings> ItemByPath(const TUiPath& path) override;
    TData Value() override;
    void setValue(const TData& value) override;
    QString Name() override { return FName; }
    ComPtr<IInterface> Reserved6() override { return {}; }
    void Reserved7(TData&) override {}
    ComPtr<IInterface> Reserved8() override { return {}; }
    ComPtr<IStorage> Storage() override { return ComPtr<IStorage>(this); }
    bool Reserved10() override { return true; }
    void Reserved11() override {}
    void Reserved12() override {}
    TData ValueDef(const TDataValue& def) override;
    void Reserved14() override {}
    void* Reserved15() override { return nullptr; }
    void Reserved16() override {}
    ComPtr<IInterface> Reserved17() override { return {}; }
    // IStorage
    QString StorageReserved1() override { return {}; }
    bool StorageReserved2() override { return false; }
    void StorageReserved3() override {}
    int Language() override { return FProjectSettingsStub->Language(); }
    QString FormatDate() override { return FProjectSettingsStub->FormatDate(); }
    QString FormatTime() override { return FProjectSettingsStub->FormatTime(); }
    QChar DecimalSeparator() override { return FProjectSettingsStub->DecimalSeparator(); }
    QChar ThousandSeparator() override { return FProjectSettingsStub->ThousandSeparator(); }
    bool SaveChanges(bool) override { return false; }
    void StorageReserved10() override {}
    void StorageReserved11() override {}
    void StorageReserved12() override {}
    // ISettingsProxy
    DataConverters* GetConverters() override { return GlobalDataConverters(); }
    void SetValue(const TData& value) override { setValue(value); }

protected:
    // A child setting of the receiver's class (the virtual constructor).
    virtual ComPtr<ISettings> Create(const QString& name);

    QString FName;
    const TProjectSettingsStub* FProjectSettingsStub;
};

} // namespace tw
