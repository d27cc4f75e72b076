#include "app/ModuleInterface.h"

#include "app/CallWrapper.h"
#include "app/ProductInfo.h"
#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

namespace {

HRESULT lookup(const QString& moduleName, const TGUID& guid, void** obj)
{
    if (!obj)
        return E_POINTER;
    *obj = nullptr;
    const QString file = Routines::ModuleFileName(moduleName);
    if (file.isEmpty())
        return E_NOTIMPL;
    std::uint32_t status = 0;
    auto entry = reinterpret_cast<GetInstanceFunc>(CallWrapper::Get(file, QStringLiteral("GetInstance"), &status));
    if (HRESULT(status) < 0 || !entry)
        return E_NOTIMPL;
    return entry(&guid, obj);
}

} // namespace

QString Routines::ModuleFileName(const QString& moduleName)
{
    QString n = moduleName;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = n.lastIndexOf(QLatin1Char('/'));
    const QString file = n.mid(slash + 1);
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        return QString();
    if (slash < 0)
        return file;
    // A folder given with the name must be the program's own.
    const QString programFolder = QFileInfo(ExeFilePath()).absolutePath();
    QString folder = n.left(slash + 1);
    if (!QDir::isAbsolutePath(folder))
        folder = programFolder + QLatin1Char('/') + folder;
    if (QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) != QDir::cleanPath(programFolder))
        return QString();
    return file;
}

HRESULT Routines::TryGet(const QString& moduleName, const TGUID& guid, void** obj)
{
    try {
        return lookup(moduleName, guid, obj);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

void Routines::Get(const QString& moduleName, const TGUID& guid, void** obj)
{
    if (lookup(moduleName, guid, obj) < 0)
        throw rtl::Exception(QStringLiteral("Can`t load instance"));
}

} // namespace tw
