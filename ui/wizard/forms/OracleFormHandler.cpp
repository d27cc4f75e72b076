// Version check and XML retrieval of Forms modules through the bound reader.
#include "ui/wizard/forms/OracleFormHandler.h"

#include "common/LangText.h"
#include "platform/rtl/Exception.h"
#include "ui/wizard/forms/FormsAgent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>

namespace tw {

namespace {

std::unique_ptr<TOracleFormHandler> g_handler;

// "major.minor" as two numbers.
bool parseVersion(const QString& text, int& major, int& minor)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == text.size() - 1)
        return false;
    bool ok1 = false, ok2 = false;
    major = text.left(dot).toInt(&ok1);
    minor = text.mid(dot + 1).toInt(&ok2);
    return ok1 && ok2;
}

// The reader is C; an exception that still comes out of it (a fault of a
// bridge) reaches the importer as ours.
template <class F>
int32_t callReader(F&& f)
{
    try {
        return f();
    } catch (const rtl::Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        throw rtl::Exception(QStringLiteral("The Forms reader failed"));
    }
}

} // namespace

TOracleFormHandler& OracleFormHandler()
{
    if (!g_handler)
        g_handler = std::make_unique<TOracleFormHandler>();
    return *g_handler;
}

void FreeOracleFormHandler() { g_handler.reset(); }

QString TOracleFormHandler::DecodeErrorCode(int32_t code)
{
    switch (code) {
    case 0:
        return QStringLiteral("SUCCESS");
    case 29:
        return QStringLiteral("A subclassed module could not be found during loading - check your Paths");
    case 33:
        return QStringLiteral("An attached library could not be found");
    case 256:
        return QStringLiteral("A form file version is higher than an API version");
    default:
        return QStringLiteral("UNKNOWN ERROR");
    }
}

QString TOracleFormHandler::FileVersionText(uint32_t version)
{
    // The digits without the last six; a point before the last remaining one.
    QString digits = QString::number(version);
    digits.chop(6);
    if (digits.size() < 2)
        return {};
    return digits.left(digits.size() - 1) + QLatin1Char('.') + digits.right(1);
}

bool TOracleFormHandler::CheckOracleFormVersion(const QByteArray& formFileName, uint32_t& errorCode, QString& message)
{
    if (!FormsAgentLoaded()) {
        errorCode = 203;
        message = QStringLiteral("The Forms reader is not loaded");
        return false;
    }
    const QByteArray path = QFile::encodeName(QFileInfo(QFile::decodeName(formFileName)).absoluteFilePath());
    const auto result = uint32_t(callReader([&] { return FormsAgent().get_form_version(path.constData()); }));
    if (result <= 255) {
        errorCode = result;
        message = PickLangTextFmt(QStringLiteral("Oracle Forms API error: %s (%d)/Ошибка Oracle Forms API: %s (%d)/"),
                                  {DecodeErrorCode(int32_t(result)), int(result)});
        return false;
    }
    const QString fileVersion = FileVersionText(result);
    const QString homeVersion = TFormsAPIHelper::GetHomeAPIVersion(FormsHomePath());
    int fMajor = 0, fMinor = 0, hMajor = 0, hMinor = 0;
    // Compared as numbers: a version text of two digits or more before the
    // point, or one too short to read, must not slip through as text.
    if (!parseVersion(fileVersion, fMajor, fMinor) || !parseVersion(homeVersion, hMajor, hMinor)) {
        errorCode = 256;
        message = QStringLiteral("The form file version (%1) or the Oracle Forms API version (%2) cannot be read. Form cannot be imported.")
                      .arg(fileVersion.isEmpty() ? QString::number(result) : fileVersion, homeVersion);
        return false;
    }
    if (hMajor > fMajor || (hMajor == fMajor && hMinor >= fMinor)) {
        errorCode = 0;
        message = fileVersion;
        return true;
    }
    errorCode = 256;
    message = PickLangTextFmt(QStringLiteral("The form file version (%s) is higher than the Oracle Forms API version (%s). Form "
                                             "cannot be imported./Версия файла формы (%s) выше, чем версия Oracle Forms API "
                                             "(%s). Форма не может быть импортирована./"),
                              {fileVersion, homeVersion});
    return false;
}

uint32_t TOracleFormHandler::convert(bool library, const QByteArray& source, const QByteArray& target)
{
    if (!FormsAgentLoaded())
        throw rtl::Exception(QStringLiteral("The Forms reader is not loaded"));
    const QFileInfo module(QFile::decodeName(source));
    const QByteArray src = QFile::encodeName(module.absoluteFilePath());
    const QByteArray dst = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absoluteFilePath());
    std::lock_guard lock(FormsCurrentDirLock());
    FCurrentDirBackup = QDir::currentPath();
    struct Restore {
        QString& dir;
        ~Restore()
        {
            if (!dir.isEmpty())
                QDir::setCurrent(dir);
            dir.clear();
        }
    } restore{FCurrentDirBackup};
    // The reader finds attached libraries and subclassed modules beside the module.
    QDir::setCurrent(module.absolutePath());
    const auto& x = FormsAgent();
    return uint32_t(callReader([&] { return library ? x.lprocess(src.constData(), dst.constData())
                                                     : x.fprocess(src.constData(), dst.constData()); }));
}

uint32_t TOracleFormHandler::GetOracleFormXML(const QByteArray& formFileName, const QByteArray& targetXmlFile)
{
    return convert(false, formFileName, targetXmlFile);
}

uint32_t TOracleFormHandler::GetOracleLibXML(const QByteArray& libFileName, const QByteArray& targetXmlFile)
{
    return convert(true, libFileName, targetXmlFile);
}

} // namespace tw
