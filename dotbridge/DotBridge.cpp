// The layout bridge: reads one DOT file, lays it out and renders the image
// and, for every format but "vdx", a client-side image map. One Graphviz
// context per process, made when the library is loaded.
#include <cstdio>
#include <cstring>
#include <string>

#include <cgraph.h>
#include <gvc.h>

#define TW_BRIDGE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

GVC_t* g_context = nullptr;

__attribute__((constructor)) void BridgeAttach() { g_context = gvContext(); }

__attribute__((destructor)) void BridgeDetach()
{
    if (g_context) {
        gvFreeContext(g_context);
        g_context = nullptr;
    }
}

int DotFileRead(void* chan, char* buf, int bufsize)
{
    if (bufsize <= 0)
        return 0;
    return int(std::fread(buf, 1, std::size_t(bufsize), static_cast<FILE*>(chan)));
}

Agraph_t* ReadDotGraph(FILE* file)
{
    Agiodisc_t io = AgIoDisc;
    io.afread = DotFileRead;
    Agdisc_t disc{&AgMemDisc, &AgIdDisc, &io};
    return agread(file, &disc);
}

// The path arrives as UTF-16; the file system takes UTF-8.
std::string Utf16ToUtf8(const char16_t* s)
{
    std::string out;
    for (std::size_t i = 0; s[i] != 0; ++i) {
        unsigned c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unsigned(s[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

TW_BRIDGE_EXPORT int e_make_graph(const char* layout, const char* format, const char16_t* dotFile,
                                  const char* imageFile, const char* mapFile)
{
    if (!g_context)
        return 0;
    if (!layout || !format || !dotFile || !imageFile || !*imageFile)
        return 0;
    FILE* f = std::fopen(Utf16ToUtf8(dotFile).c_str(), "r");
    if (!f)
        return 0;
    Agraph_t* g = ReadDotGraph(f);
    std::fclose(f);
    if (!g)
        return 0;
    int result = 1;
    if (gvLayout(g_context, g, layout) != 0) {
        result = 0;
    } else if (gvRenderFilename(g_context, g, format, imageFile) != 0) {
        result = 0;
    } else if (std::strcmp(format, "vdx") != 0 && mapFile && *mapFile) {
        // No map name means no map is wanted.
        if (gvRenderFilename(g_context, g, "cmap", mapFile) != 0)
            result = 0;
    }
    gvFreeLayout(g_context, g);
    agclose(g);
    return result;
}

TW_BRIDGE_EXPORT int realloc_context()
{
    if (g_context) {
        gvFreeContext(g_context);
        g_context = nullptr;
    }
    g_context = gvContext();
    return 0;
}

TW_BRIDGE_EXPORT int recreateContext() { return realloc_context(); }
