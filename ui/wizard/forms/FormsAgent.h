#pragma once
// The Forms reader binding: which of libformsbridge11.so and
// libformsbridge12.so suits the configured Forms home, loading it from the
// program folder with the home as current directory and first in PATH, its
// five exports, and the XML node routines the Forms import shares.
#include <QString>

#include <cstdint>
#include <mutex>

struct _xmlNode;

namespace tw {

// The version of a home's Forms API library as the library declares it
// ("12.2"), empty when it declares none. Tests install a fake.
class IFormsHomeVersion {
public:
    virtual ~IFormsHomeVersion() = default;
    virtual QString DllVersion(const QString& fileName) = 0;
};
// The default reads the text of the library's twFormsApiVersion export.
IFormsHomeVersion& DefaultFormsHomeVersion();
// nullptr restores the default; not owned.
void SetFormsHomeVersion(IFormsHomeVersion* v);

struct TFormsAPIEntry {
    QString ApiFile;    // in the Forms home
    QString Version;    // of that file
    QString AgentFile;  // in the program folder
};

class TFormsAPIHelper {
public:
    static const TFormsAPIEntry& Entry(int i);
    static int EntryCount();
    // "12.2" or "11.1" by the home's API file; empty when the home has none.
    static QString GetHomeAPIVersion(const QString& homeFolder);
    static QString GetDllVersion(const QString& fileName);
    // The bridge's file name for the home; empty when the home has no API file.
    static QString GetAgentDll(const QString& homeFolder);
    // The Forms API file name the homes hold.
    static QString ApiFileName();
};

// The bound entry points; valid only while FormsAgentLoaded().
struct TFormsAgentExports {
    int32_t (*initCtx)() = nullptr;
    int32_t (*uniCtx)() = nullptr;
    int32_t (*fprocess)(const char* module, const char* xml) = nullptr;
    int32_t (*lprocess)(const char* library, const char* xml) = nullptr;
    int32_t (*get_form_version)(const char* module) = nullptr;
};

// Loads and binds the bridge for the preference OracleFormsHome; raises
// EIgnoreDebugLogError. Nothing when a bridge is loaded already.
void LoadFormsAgent();
void UnloadFormsAgent();
bool FormsAgentLoaded();
const TFormsAgentExports& FormsAgent();
// The loaded home's folder with a trailing "/"; empty while none is loaded.
QString FormsHomePath();
// The folder the bridges are loaded from; empty: the running program's.
void SetFormsProgramFolder(const QString& folder);
QString FormsProgramFolder();

// The current directory is process-wide: every change of it for a Forms
// call happens under this lock, and those calls pass absolute paths only.
std::recursive_mutex& FormsCurrentDirLock();

// ---- XML node routines (libxml2 DOM) ----------------------------------------
QString GetNodeAttribute(const _xmlNode* node, const char* name);
// The child element selected by property[@name="NAME"].
_xmlNode* SelectPropertyElement(_xmlNode* node, const QString& name);
// The property element's first child's text when that child is a text node.
QString GetPropertyText(_xmlNode* node, const QString& name);

} // namespace tw
