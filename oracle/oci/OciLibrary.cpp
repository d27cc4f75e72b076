#include "oracle/oci/OciLibrary.h"
#include "oracle/OracleClient.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>

namespace tw::oci {

namespace {

template <class Fn>
void bind(void* handle, const char* name, Fn& slot, const QString& path, bool required = true)
{
    dlerror();
    void* p = dlsym(handle, name);
    if (!p && required)
        throw EOracleClientError(
            QStringLiteral("The Oracle client library %1 has no entry point %2").arg(path, QLatin1String(name)));
    slot = reinterpret_cast<Fn>(p);
}

} // namespace

std::unique_ptr<OciLibrary> OciLibrary::open(const QString& path)
{
    std::unique_ptr<OciLibrary> lib(new OciLibrary);
    lib->m_path = path;
    // The library finds its companions by name: load them from its own
    // folder first, so that no other client's copies are taken.
    const QDir dir = QFileInfo(path).absoluteDir();
    for (const QString& pattern : {QStringLiteral("libclntshcore.so*"), QStringLiteral("libnnz*.so")}) {
        for (const QString& f : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
            if (void* h = dlopen(QFile::encodeName(dir.filePath(f)).constData(), RTLD_NOW | RTLD_GLOBAL))
                lib->m_companions << h;
        }
    }
    lib->m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib->m_handle)
        throw EOracleClientError(QStringLiteral("The Oracle client library %1 cannot be loaded: %2")
                                     .arg(path, QString::fromLocal8Bit(dlerror())));
    OciApi& a = lib->m_api;
    void* h = lib->m_handle;
    bind(h, "OCIEnvNlsCreate", a.EnvNlsCreate, path);
    bind(h, "OCIHandleAlloc", a.HandleAlloc, path);
    bind(h, "OCIHandleFree", a.HandleFree, path);
    bind(h, "OCIErrorGet", a.ErrorGet, path);
    bind(h, "OCIServerAttach", a.ServerAttach, path);
    bind(h, "OCIServerDetach", a.ServerDetach, path);
    bind(h, "OCIAttrSet", a.AttrSet, path);
    bind(h, "OCIAttrGet", a.AttrGet, path);
    bind(h, "OCISessionBegin", a.SessionBegin, path);
    bind(h, "OCISessionEnd", a.SessionEnd, path);
    bind(h, "OCIStmtPrepare2", a.StmtPrepare2, path);
    bind(h, "OCIStmtRelease", a.StmtRelease, path);
    bind(h, "OCIStmtExecute", a.StmtExecute, path);
    bind(h, "OCIStmtFetch2", a.StmtFetch2, path);
    bind(h, "OCIBindByName", a.BindByName, path);
    bind(h, "OCIDefineByPos", a.DefineByPos, path);
    bind(h, "OCIParamGet", a.ParamGet, path);
    bind(h, "OCIDescriptorFree", a.DescriptorFree, path);
    bind(h, "OCIPasswordChange", a.PasswordChange, path);
    bind(h, "OCIServerVersion", a.ServerVersion, path);
    bind(h, "OCIClientVersion", a.ClientVersion, path, false);
    return lib;
}

OciLibrary::~OciLibrary()
{
    // Only the handles we opened are closed, each once.
    if (m_handle)
        dlclose(m_handle);
    for (auto it = m_companions.rbegin(); it != m_companions.rend(); ++it)
        dlclose(*it);
}

QString OciLibrary::version() const
{
    if (m_api.ClientVersion) {
        sword major = 0, minor = 0, update = 0, patch = 0, port = 0;
        m_api.ClientVersion(&major, &minor, &update, &patch, &port);
        if (major > 0)
            return QStringLiteral("%1.%2").arg(major).arg(minor);
    }
    static const QRegularExpression re(QStringLiteral("\\.so\\.(\\d+)\\.(\\d+)"));
    const auto m = re.match(QFileInfo(m_path).canonicalFilePath());
    if (m.hasMatch())
        return m.captured(1) + QLatin1Char('.') + m.captured(2);
    return {};
}

} // namespace tw::oci
