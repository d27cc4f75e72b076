#include "app/CallWrapper.h"

#include "app/ProductInfo.h"
#include "common/LangText.h"
#include "platform/rtl/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace tw {

namespace {

QString fileNamePart(const QString& name)
{
    const int slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? name : name.mid(slash + 1);
}

void* mainModuleHandle()
{
    static void* h = ::dlopen(nullptr, RTLD_NOW);
    return h;
}

const QString kWrongThread = QStringLiteral(
    "The library should be unloaded in the same thread in which it was loaded./"
    "Библиотека должна выгружаться в том же потоке, в котором загружалась.");

} // namespace

// ------------------------------------------------------------ TLibrary

CallWrapper::TLibrary::TLibrary(const QString& name) : FName(name) {}

CallWrapper::TLibrary::~TLibrary() = default;

HRESULT CallWrapper::TLibrary::GetProcAddr(const QString& procName, void*& proc)
{
    if (FProcs) {
        auto it = FProcs->find(procName);
        if (it != FProcs->end()) {
            proc = it->second;
            return proc ? S_OK : kFunctionMissing;
        }
    } else {
        FProcs = std::make_unique<std::unordered_map<QString, void*>>();
    }
    ++FLookups;
    proc = FHandle ? ::dlsym(FHandle, procName.toUtf8().constData()) : nullptr;
    FProcs->emplace(procName, proc);
    return proc ? S_OK : kFunctionMissing;
}

// ---------------------------------------------------------- CallWrapper

size_t CallWrapper::KeyHash::operator()(const Key& k) const
{
    QString u = fileNamePart(k.name);
    for (QChar& c : u)
        c = c.toUpper();
    return qHash(u);
}

bool CallWrapper::KeyEqual::operator()(const Key& a, const Key& b) const
{
    return QString::compare(fileNamePart(a.name), fileNamePart(b.name), Qt::CaseInsensitive) == 0;
}

CallWrapper& CallWrapper::Self()
{
    // Never freed: the application's own shutdown may still unload after
    // this module's finalisation has run.
    static CallWrapper* instance = new CallWrapper();
    return *instance;
}

namespace {
struct WrapperLifetime {
    WrapperLifetime() { (void)CallWrapper::IsLoad(QString()); }
    ~WrapperLifetime()
    {
        try {
            CallWrapper::UnloadAll();
        } catch (...) {
            // A library of another thread stays loaded until the process ends.
        }
    }
} g_wrapperLifetime;
} // namespace

QString CallWrapper::ResolvePath(const QString& libName)
{
    if (libName.isEmpty())
        return QString();
    QString n = libName;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString file = fileNamePart(n);
    QString folder = n.left(n.size() - file.size());
    if (file.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        file = QStringLiteral("lib") + file.chopped(4) + QStringLiteral(".so");
    if (!folder.startsWith(QLatin1Char('/')))
        folder = JoinFolder(QFileInfo(ExeFilePath()).absolutePath(), folder);
    return JoinFolder(folder, file);
}

HRESULT CallWrapper::GetLibrary(const QString& libName, TLibrary*& lib)
{
    std::lock_guard<std::recursive_mutex> lock(FSync);
    auto it = FLibrarys.find(Key{libName});
    if (it != FLibrarys.end()) {
        lib = it->second;
        return lib->FErrorCode;
    }
    auto entry = std::make_unique<TLibrary>(libName);
    entry->FThreadID = std::this_thread::get_id();
    if (libName.isEmpty()) {
        entry->FHandle = mainModuleHandle();
    } else {
        const QString path = ResolvePath(libName);
        void* h = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (h) {
            entry->FHandle = h;
            if (h == mainModuleHandle()) {
                // Never hold a reference to the program itself.
                ::dlclose(h);
            }
        } else {
            entry->FErrorCode = QFileInfo::exists(path) ? kBadExeFormat : kModNotFound;
        }
    }
    lib = entry.release();
    FLibrarys.emplace(Key{libName}, lib);
    FOrder.push_back(Key{libName});
    return lib->FErrorCode;
}

bool CallWrapper::Load(const QString& libName, std::uint32_t* errorCode)
{
    TLibrary* lib = nullptr;
    const HRESULT hr = Self().GetLibrary(libName, lib);
    if (errorCode)
        *errorCode = std::uint32_t(hr);
    return hr >= 0;
}

void* CallWrapper::Instance(const QString& libName, std::uint32_t* errorCode)
{
    TLibrary* lib = nullptr;
    const HRESULT hr = Self().GetLibrary(libName, lib);
    if (errorCode)
        *errorCode = std::uint32_t(hr);
    return hr < 0 ? nullptr : lib->FHandle;
}

void* CallWrapper::Get(const QString& libName, const QString& procName, std::uint32_t* errorCode)
{
    CallWrapper& self = Self();
    std::lock_guard<std::recursive_mutex> lock(self.FSync);
    TLibrary* lib = nullptr;
    HRESULT hr = self.GetLibrary(libName, lib);
    void* proc = nullptr;
    if (hr >= 0)
        hr = lib->GetProcAddr(procName, proc);
    if (errorCode)
        *errorCode = std::uint32_t(hr);
    return proc;
}

bool CallWrapper::IsLoad(const QString& libName)
{
    CallWrapper& self = Self();
    std::lock_guard<std::recursive_mutex> lock(self.FSync);
    return self.FLibrarys.count(Key{libName}) > 0;
}

int CallWrapper::LookupCount(const QString& libName)
{
    CallWrapper& self = Self();
    std::lock_guard<std::recursive_mutex> lock(self.FSync);
    auto it = self.FLibrarys.find(Key{libName});
    return it == self.FLibrarys.end() ? 0 : it->second->FLookups;
}

void CallWrapper::FreeEntry(TLibrary* lib)
{
    if (lib->FErrorCode >= 0 && lib->FHandle && lib->FHandle != mainModuleHandle()) {
        if (lib->FThreadID != std::this_thread::get_id())
            throw rtl::Exception(PickLangText(kWrongThread));
        ::dlclose(lib->FHandle);
        lib->FHandle = nullptr;
    }
}

void CallWrapper::Unload(const QString& libName)
{
    CallWrapper& self = Self();
    std::lock_guard<std::recursive_mutex> lock(self.FSync);
    auto it = self.FLibrarys.find(Key{libName});
    if (it == self.FLibrarys.end() || it->second->FErrorCode < 0)
        return;
    TLibrary* lib = it->second;
    self.FreeEntry(lib);
    const Key key = it->first;
    self.FLibrarys.erase(it);
    KeyEqual eq;
    std::erase_if(self.FOrder, [&](const Key& k) { return eq(k, key); });
    delete lib;
}

void CallWrapper::UnloadAll()
{
    CallWrapper& self = Self();
    std::lock_guard<std::recursive_mutex> lock(self.FSync);
    KeyEqual eq;
    while (!self.FOrder.empty()) {
        const Key key = self.FOrder.front();
        auto it = self.FLibrarys.find(key);
        if (it != self.FLibrarys.end()) {
            // Raises for a library of another thread; what was freed is gone already.
            self.FreeEntry(it->second);
            delete it->second;
            self.FLibrarys.erase(it);
        }
        std::erase_if(self.FOrder, [&](const Key& k) { return eq(k, key); });
    }
}

} // namespace tw
