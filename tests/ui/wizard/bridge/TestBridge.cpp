// A Forms reader for the import tests: the five exports of the real one,
// steered by environment variables. A "module" is already its XML:
// fprocess and lprocess copy it to the XML path.
//   TW_TESTBRIDGE_INIT     initCtx's result (0)
//   TW_TESTBRIDGE_VERSION  get_form_version's result (122000000)
//   TW_TESTBRIDGE_RESULT   fprocess/lprocess result (0)
//   TW_TESTBRIDGE_THROW    a file: when it exists, the next conversion removes it and throws
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {
int g_inits = 0;
std::string g_initDir, g_initPath, g_initApi, g_convertDir;

int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string cwd()
{
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

int convert(const char* in, const char* out)
{
    g_convertDir = cwd();
    if (const char* t = std::getenv("TW_TESTBRIDGE_THROW"); t && *t && std::remove(t) == 0)
        throw std::runtime_error("the reader crashed");
    const int rc = envInt("TW_TESTBRIDGE_RESULT", 0);
    if (rc == 0 || rc == 29 || rc == 33) {
        std::ifstream src(in, std::ios::binary);
        std::ofstream dst(out, std::ios::binary);
        dst << src.rdbuf();
    }
    return rc;
}
} // namespace

#define TW_EXPORT extern "C" __attribute__((visibility("default")))

TW_EXPORT int initCtx()
{
    ++g_inits;
    g_initDir = cwd();
    const char* p = std::getenv("PATH");
    g_initPath = p ? p : "";
    const char* a = std::getenv("TARNWELL_FORMS_API");
    g_initApi = a ? a : "";
    return envInt("TW_TESTBRIDGE_INIT", 0);
}
#ifndef TW_TESTBRIDGE_NO_UNICTX
TW_EXPORT int uniCtx() { return 0; }
#endif
TW_EXPORT int get_form_version(const char*) { return envInt("TW_TESTBRIDGE_VERSION", 122000000); }
TW_EXPORT int fprocess(const char* in, const char* out) { return convert(in, out); }
TW_EXPORT int lprocess(const char* in, const char* out) { return convert(in, out); }

// What the tests ask of the bridge.
TW_EXPORT int twTestBridgeApi() { return TW_TESTBRIDGE_API; }
// The declaration a home's Forms API makes of its version.
TW_EXPORT const char* twFormsApiVersion() { return TW_TESTBRIDGE_API == 12 ? "12.2" : "11.1"; }
TW_EXPORT int twTestBridgeInits() { return g_inits; }
TW_EXPORT const char* twTestBridgeInitDir() { return g_initDir.c_str(); }
TW_EXPORT const char* twTestBridgeInitPath() { return g_initPath.c_str(); }
TW_EXPORT const char* twTestBridgeInitApi() { return g_initApi.c_str(); }
TW_EXPORT const char* twTestBridgeConvertDir() { return g_convertDir.c_str(); }
