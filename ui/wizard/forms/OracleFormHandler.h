#pragma once
// The one object through which the program checks and converts Forms
// modules once the Forms reader is bound: the module's file version against
// the home's Forms API, the reader's result texts, and module or library to XML.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tw {

class TOracleFormHandler {
public:
    TOracleFormHandler() = default;
    TOracleFormHandler(const TOracleFormHandler&) = delete;
    TOracleFormHandler& operator=(const TOracleFormHandler&) = delete;

    // True when the module may be imported; never raises for a bad module.
    bool CheckOracleFormVersion(const QByteArray& formFileName, uint32_t& errorCode, QString& message);
    static QString DecodeErrorCode(int32_t code);
    // The reader's result code; the current directory is back afterwards,
    // also when the call raises.
    uint32_t GetOracleFormXML(const QByteArray& formFileName, const QByteArray& targetXmlFile);
    uint32_t GetOracleLibXML(const QByteArray& libFileName, const QByteArray& targetXmlFile);

    // "12.2" of 122000000; empty when the number holds no major and minor.
    static QString FileVersionText(uint32_t version);

private:
    uint32_t convert(bool library, const QByteArray& source, const QByteArray& target);
    QString FCurrentDirBackup;
};

TOracleFormHandler& OracleFormHandler();
void FreeOracleFormHandler();

// 0, 29 and 33: the reader wrote the XML.
inline bool IsFormsSuccess(uint32_t code) { return code == 0 || code == 29 || code == 33; }

} // namespace tw
