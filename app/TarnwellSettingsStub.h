#pragma once
// The product's settings facade: named values read live from the global
// preferences record or product constants; eighteen can be written back.
#include "app/SettingsStub.h"

namespace tw::tarnwell {

class TTarnwellSettingsStub : public TProjectSettingsStub {
public:
    static const TTarnwellSettingsStub& Instance();
    int Language() const override { return 0; }
    QString FormatDate() const override;
    QString FormatTime() const override;
    QChar DecimalSeparator() const override;
    QChar ThousandSeparator() const override;
    // Upper-cased name looked up in the key table; an unknown name is logged
    // as an error entry and raised.
    QVariant GetValue(const QString& name) const override;
};

class TSettingsStub : public tw::TSettingsStub {
public:
    explicit TSettingsStub(const QString& name);
    void setValue(const TData& value) override;

protected:
    ComPtr<ISettings> Create(const QString& name) override;
};

// The root facade object (empty name), as the application object creates it.
ComPtr<IStorage> NewSettings();

// File name of the main debug log, without folder: the product prefix and ".log".
QString MainLogFileName();

} // namespace tw::tarnwell
