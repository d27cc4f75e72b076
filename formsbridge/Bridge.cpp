// The Forms reader: loads one form or library module through the Forms API
// table and writes its objects and properties as one XML file. Built twice,
// once per API generation (TW_FORMS_API_VERSION 11 or 12). The five exports
// are plain C and report every outcome as a status code.
#include "formsbridge/FormsApi.h"
#include "formsbridge/ValueNames.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <iconv.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

#if TW_FORMS_API_VERSION == 12
using ApiBool = uint8_t;
constexpr int32_t kLastProperty = 616;
#elif TW_FORMS_API_VERSION == 11
using ApiBool = int32_t;
constexpr int32_t kLastProperty = 581;
#else
#error "TW_FORMS_API_VERSION must be 11 or 12"
#endif

using namespace formsbridge;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

constexpr int32_t kPropName = 154;
constexpr int32_t kPropOwner = 296;
constexpr int32_t kPropNext = 159;
constexpr int32_t kPropExtra = 24;
constexpr int32_t kPropSkipped = 234;
constexpr int32_t kCoordSystem = 47;
constexpr int32_t kCoordUnits = 194;
constexpr uint16_t kLastObjectType = 42;
// Deeper than any real module nests; a corrupt object graph ends here.
constexpr int kMaxDepth = 64;

void* ctxMalloc(void*, size_t size) { return std::malloc(size); }
void ctxFree(void*, void* block) { std::free(block); }
void* ctxRealloc(void*, void* block, size_t size) { return std::realloc(block, size); }

struct State {
    void* provider = nullptr;
    FormsApi api{};
    FormsCtxAttr attr{};
    FormsCtx ctx = nullptr;
    bool ready = false;
    iconv_t toUtf8 = iconv_t(-1);
};
State g;

// One text handed out by the API; freed once with the heap of the callbacks.
class ApiText {
public:
    ApiText() = default;
    ApiText(const ApiText&) = delete;
    ApiText& operator=(const ApiText&) = delete;
    ~ApiText() { reset(); }
    char** out()
    {
        reset();
        return &p_;
    }
    const char* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    void reset()
    {
        if (p_)
            ctxFree(nullptr, p_);
        p_ = nullptr;
    }
    char* p_ = nullptr;
};

// The provider's code page to UTF-8; a byte without a character becomes '?'.
std::string toUtf8(const char* s)
{
    if (!s || !*s)
        return {};
    size_t inLeft = std::strlen(s);
    if (g.toUtf8 == iconv_t(-1)) {
        std::string ascii(s);
        for (char& c : ascii)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
        return ascii;
    }
    iconv(g.toUtf8, nullptr, nullptr, nullptr, nullptr);
    std::string out(inLeft * 4 + 4, '\0');
    char* in = const_cast<char*>(s);
    char* o = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(g.toUtf8, &in, &inLeft, &o, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        *o++ = '?';
        --outLeft;
        ++in;
        --inLeft;
    }
    out.resize(out.size() - outLeft);
    return out;
}

const char* groupName(const char* typeName)
{
    static const char* const kGroups[][2] = {{"ALERT", "ALERTS"},     {"BLOCK", "BLOCKS"},
                                             {"CANVAS", "CANVASES"},  {"ITEM", "ITEMS"},
                                             {"PROG_UNIT", "PROG_UNITS"}, {"TRIGGER", "TRIGGERS"},
                                             {"WINDOW", "WINDOWS"}};
    for (auto& gr : kGroups)
        if (std::strcmp(typeName, gr[0]) == 0)
            return gr[1];
    return nullptr;
}

XMLElement* groupElement(const char* group, XMLDocument& doc, XMLElement* parent)
{
    if (XMLElement* e = parent->FirstChildElement(group))
        return e;
    XMLElement* e = doc.NewElement(group);
    e->SetAttribute("synthetic", "true");
    parent->InsertEndChild(e);
    return e;
}

std::string numberText(int32_t prop, int32_t value)
{
    const char* name = nullptr;
    if (enumValueName(prop, value, &name))
        return name;
    ApiText apiName;
    if (g.api.valueName(g.ctx, prop, value, apiName.out()) == 0 && apiName)
        return apiName.get();
    return std::to_string(value);
}

struct Walk {
    XMLDocument& doc;
    std::unordered_set<FormsObj> seen;
};

void writeProperty(Walk& w, FormsObj obj, int32_t n, int32_t valueType, XMLElement* el)
{
    ApiText display, constant;
    const char* displayName = "Unnamed Property";
    if (g.api.propName(g.ctx, n, display.out()) == 0 && display && *display.get())
        displayName = display.get();
    const char* constName = displayName;
    if (g.api.propConstName(g.ctx, n, constant.out()) == 0 && constant && *constant.get())
        constName = constant.get();

    XMLElement* p = w.doc.NewElement("property");
    el->InsertEndChild(p);
    p->SetAttribute("name", constName);
    if (valueType == VtUnknown) {
        p->SetAttribute("type", "unknown");
        return;
    }
    p->SetAttribute("text_name", displayName);
    // A failed value read still gives the element, without content.
    switch (valueType) {
    case VtBoolean: {
        p->SetAttribute("type", "boolean");
        ApiBool b = 0;
        if (g.api.boolProp(g.ctx, obj, n, &b) == 0)
            p->SetText(b ? "true" : "false");
        break;
    }
    case VtNumber: {
        p->SetAttribute("type", "number");
        int32_t v = 0;
        if (g.api.numberProp(g.ctx, obj, n, &v) == 0)
            p->SetText(numberText(n, v).c_str());
        break;
    }
    case VtText: {
        p->SetAttribute("type", "text");
        ApiText t;
        g.api.textProp(g.ctx, obj, n, t.out());
        if (t && *t.get())
            p->SetText(toUtf8(t.get()).c_str());
        break;
    }
    }
}

int writeObjectXml(Walk& w, FormsObj obj, int depth, XMLElement* parent)
{
    // Each object once, and no deeper than the cap: a cycle ends its branch.
    if (!obj || depth > kMaxDepth || !w.seen.insert(obj).second)
        return 0;
    uint16_t type = 0;
    if (g.api.typeNumber(g.ctx, obj, &type) != 0)
        return 1;
    if (type > kLastObjectType)
        return 0;
    if (g.api.hasProp(g.ctx, obj, kPropName) != 2)
        return 0;

    ApiText name, typeName;
    g.api.textProp(g.ctx, obj, kPropName, name.out());
    g.api.typeName(g.ctx, type, typeName.out());
    XMLElement* target = parent;
    if (typeName)
        if (const char* group = groupName(typeName.get()))
            target = groupElement(group, w.doc, parent);
    XMLElement* el = w.doc.NewElement("object");
    target->InsertEndChild(el);
    if (name)
        el->SetAttribute("name", toUtf8(name.get()).c_str());
    if (typeName)
        el->SetAttribute("type", typeName.get());

    for (int32_t n = 0; n <= kLastProperty; ++n) {
        if (n == kPropSkipped || g.api.hasProp(g.ctx, obj, n) != 2)
            continue;
        const int32_t vt = g.api.propValueType(g.ctx, n);
        if (vt >= VtUnknown && vt <= VtText)
            writeProperty(w, obj, n, vt, el);
    }

    for (int32_t n = 0; n <= kLastProperty; ++n) {
        if (n == kPropSkipped || g.api.hasProp(g.ctx, obj, n) != 2)
            continue;
        if (g.api.propValueType(g.ctx, n) != VtObject)
            continue;
        FormsObj first = nullptr;
        if (g.api.objectProp(g.ctx, obj, n, &first) != 0 || !first)
            continue;
        FormsObj owner = nullptr;
        if (g.api.objectProp(g.ctx, first, kPropOwner, &owner) != 0 || owner != obj)
            continue;
        for (FormsObj c = first; c && !w.seen.count(c);) {
            writeObjectXml(w, c, depth + 1, el);
            FormsObj next = nullptr;
            if (g.api.objectProp(g.ctx, c, kPropNext, &next) != 0)
                break;
            c = next;
        }
    }

    FormsObj extra = nullptr;
    if (g.api.objectProp2(g.ctx, obj, kPropExtra, &extra) == 0)
        writeObjectXml(w, extra, depth + 1, el);
    return 0;
}

int addCoordinateInfo(FormsObj module, XMLElement* form)
{
    FormsObj coord = nullptr;
    if (g.api.coordCreate(g.ctx, &coord) != 0)
        return 1;
    if (g.api.coordFill(g.ctx, coord, module) != 0) {
        g.api.coordRelease(g.ctx, coord);
        return 1;
    }
    int32_t v = 0;
    const char* name = nullptr;
    if (g.api.coordNumber(g.ctx, coord, kCoordSystem, &v) == 0 && enumValueName(kCoordSystem, v, &name))
        form->SetAttribute("coordinate_system", name);
    if (g.api.coordNumber(g.ctx, coord, kCoordUnits, &v) == 0 && enumValueName(kCoordUnits, v, &name)) {
        form->SetAttribute("units", name);
        const bool fine = std::strcmp(name, "INCH") == 0 || std::strcmp(name, "CENTIMETER") == 0;
        form->SetAttribute("scale_factor", fine ? "1000" : "1");
    }
    g.api.coordRelease(g.ctx, coord);
    return 0;
}

// The last-write time of a file already at the output path, in UTC.
int addFileDate(const char* path, XMLElement* el)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    struct tm t {};
    if (!ok || !gmtime_r(&st.st_mtime, &t))
        return 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min, t.tm_sec);
    el->SetAttribute("file_date", buf);
    return 1;
}

bool writeAll(int fd, const std::string& s)
{
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Indented, CR LF line ends, no declaration. Written beside the target and
// renamed into place, so that a failed write never leaves an older file
// that a reader would take for this module.
bool saveDocument(XMLDocument& doc, const char* path)
{
    tinyxml2::XMLPrinter printer(nullptr, false);
    doc.Print(&printer);
    std::string text;
    const char* s = printer.CStr();
    text.reserve(size_t(printer.CStrSize()) * 11 / 10);
    for (; *s; ++s) {
        if (*s == '\n')
            text += '\r';
        text += *s;
    }
    std::string p(path);
    const size_t slash = p.rfind('/');
    std::string tmpl = (slash == std::string::npos ? std::string(".") : p.substr(0, slash == 0 ? 1 : slash)) +
                       "/.formsbridge-XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, text);
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmpl.c_str(), path) == 0)
        return true;
    ::unlink(tmpl.c_str());
    return false;
}

int32_t finish(XMLDocument& doc, const char* out, XMLElement* top, int32_t loadStatus)
{
    addFileDate(out, top);
    if (saveDocument(doc, out))
        return loadStatus;
    ::unlink(out);
    return StatusWriteFailed;
}

// Releases a loaded module on every path out of an export.
struct LoadedModule {
    FormsStatus (*release)(FormsCtx, FormsObj);
    FormsObj handle = nullptr;
    void drop()
    {
        if (handle)
            release(g.ctx, handle);
        handle = nullptr;
    }
    ~LoadedModule() { drop(); }
};

bool tableComplete(const FormsApi& a)
{
    const void* const entries[] = {
        (void*)a.createContext, (void*)a.destroyContext, (void*)a.loadForm,     (void*)a.releaseForm,
        (void*)a.fileVersion,   (void*)a.loadLibrary,    (void*)a.releaseLibrary, (void*)a.moduleText,
        (void*)a.objectProp2,   (void*)a.coordCreate,    (void*)a.coordFill,    (void*)a.coordNumber,
        (void*)a.coordRelease,  (void*)a.typeNumber,     (void*)a.hasProp,      (void*)a.textProp,
        (void*)a.typeName,      (void*)a.propName,       (void*)a.propConstName, (void*)a.propValueType,
        (void*)a.boolProp,      (void*)a.numberProp,     (void*)a.valueName,    (void*)a.objectProp};
    for (const void* e : entries)
        if (!e)
            return false;
    return true;
}

void closeContext()
{
    if (g.ready)
        g.api.destroyContext(g.ctx);
    g.ready = false;
    g.ctx = nullptr;
    if (g.toUtf8 != iconv_t(-1))
        iconv_close(g.toUtf8);
    g.toUtf8 = iconv_t(-1);
}

int32_t doInit()
{
    // A second call replaces the first context.
    closeContext();
    const char* name = std::getenv("TARNWELL_FORMS_API");
    if (!name || !*name)
        return StatusNoProvider;
    void* lib = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return StatusNoProvider;
    if (g.provider)
        ::dlclose(g.provider);
    g.provider = lib;
    auto provide = reinterpret_cast<FormsProvideFn>(::dlsym(lib, TW_FORMS_PROVIDE_SYMBOL));
    if (!provide)
        return StatusNoProvider;
    FormsApi api{};
    if (const FormsStatus st = provide(&api, sizeof api, TW_FORMS_API_VERSION); st != 0)
        return st;
    if (!tableComplete(api))
        return StatusNoProvider;
    g.api = api;
    g.attr = FormsCtxAttr{2, 0, nullptr, ctxMalloc, ctxFree, ctxRealloc};
    FormsCtx ctx = nullptr;
    if (const FormsStatus st = g.api.createContext(&ctx, &g.attr); st != 0)
        return st;
    g.ctx = ctx;
    g.ready = true;
    g.toUtf8 = iconv_open("UTF-8", api.codePage && *api.codePage ? api.codePage : "WINDOWS-1252");
    return 0;
}

int32_t doVersion(const char* path)
{
    if (!g.ready)
        return StatusNotReady;
    LoadedModule m{g.api.releaseForm};
    const FormsStatus st = g.api.loadForm(g.ctx, &m.handle, path, 1);
    if (!isLoaded(st)) {
        m.handle = nullptr;
        return st;
    }
    int32_t version = 0;
    const FormsStatus vs = g.api.fileVersion(g.ctx, path, &version);
    m.drop();
    return isLoaded(vs) ? version : vs;
}

int32_t doForm(const char* path, const char* out)
{
    if (!g.ready)
        return StatusNotReady;
    if (!out)
        return StatusWriteFailed;
    LoadedModule m{g.api.releaseForm};
    const FormsStatus st = g.api.loadForm(g.ctx, &m.handle, path, 1);
    if (!isLoaded(st)) {
        m.handle = nullptr;
        return st;
    }
    XMLDocument doc;
    XMLElement* root = doc.NewElement("forms");
    doc.InsertEndChild(root);
    XMLElement* form = doc.NewElement("form");
    root->InsertEndChild(form);
    ApiText name;
    if (g.api.moduleText(g.ctx, m.handle, kPropName, name.out()) == 0 && name)
        form->SetAttribute("name", toUtf8(name.get()).c_str());
    addCoordinateInfo(m.handle, form);
    Walk w{doc, {}};
    writeObjectXml(w, m.handle, 0, form);
    m.drop();
    return finish(doc, out, form, st);
}

int32_t doLibrary(const char* path, const char* out)
{
    if (!g.ready)
        return StatusNotReady;
    if (!out)
        return StatusWriteFailed;
    LoadedModule m{g.api.releaseLibrary};
    const FormsStatus st = g.api.loadLibrary(g.ctx, &m.handle, path, 1);
    if (!isLoaded(st)) {
        m.handle = nullptr;
        return st;
    }
    XMLDocument doc;
    XMLElement* root = doc.NewElement("libs");
    doc.InsertEndChild(root);
    XMLElement* lib = doc.NewElement("lib");
    root->InsertEndChild(lib);
    Walk w{doc, {}};
    writeObjectXml(w, m.handle, 0, lib);
    m.drop();
    return finish(doc, out, lib, st);
}

// The program never calls uniCtx: it unloads the library with its context
// still open. The context goes with the library instead (the Forms API's and
// the code page converter). The API library was loaded after this one, so it
// is still there, also when the process ends with this library loaded: the
// loader finalises libraries in the order they were loaded.
__attribute__((destructor)) void releaseContextOnUnload()
{
    try {
        closeContext();
    } catch (...) {
    }
}

} // namespace

#define TW_EXPORT extern "C" __attribute__((visibility("default")))

TW_EXPORT int32_t initCtx(void)
{
    try {
        return doInit();
    } catch (...) {
        return StatusInternal;
    }
}

TW_EXPORT int32_t uniCtx(void)
{
    try {
        if (!g.ready)
            return StatusNotReady;
        const FormsStatus st = g.api.destroyContext(g.ctx);
        g.ready = false;
        closeContext();
        return st;
    } catch (...) {
        return StatusInternal;
    }
}

TW_EXPORT int32_t get_form_version(const char* path)
{
    try {
        return doVersion(path);
    } catch (...) {
        return StatusInternal;
    }
}

TW_EXPORT int32_t fprocess(const char* path, const char* out)
{
    try {
        return doForm(path, out);
    } catch (...) {
        return StatusInternal;
    }
}

TW_EXPORT int32_t lprocess(const char* path, const char* out)
{
    try {
        return doLibrary(path, out);
    } catch (...) {
        return StatusInternal;
    }
}
