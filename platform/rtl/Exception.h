#pragma once
#include <QString>
#include <QByteArray>
#include <exception>

namespace rtl {

// Base of the program's exceptions: a message in UTF-16, readable as UTF-8 by what().
class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    // Class name as the error log prints it ("Object class name: ").
    virtual const char* className() const noexcept { return "Exception"; }

private:
    QString m_message;
    QByteArray m_utf8;
};

// BASE may be qualified (rtl::Exception): the alias lets the constructors be inherited.
#define RTL_DECLARE_EXCEPTION(NAME, BASE)                                  \
    class NAME : public BASE {                                             \
        using RtlBase_ = BASE;                                             \
                                                                           \
    public:                                                                \
        using RtlBase_::RtlBase_;                                          \
        const char* className() const noexcept override { return #NAME; } \
    }

RTL_DECLARE_EXCEPTION(EConvertError, Exception);
RTL_DECLARE_EXCEPTION(EListError, Exception);
RTL_DECLARE_EXCEPTION(EFileError, Exception);

} // namespace rtl
