#pragma once
// The program's registry: per-root trees of keys holding typed values, with
// the accessor the settings code works through (open a key, read and write
// values by name, close). Key and value names compare without regard to case
// and keep the case they were created with; keys and values enumerate in the
// order they were first created.
//
// HKEY_CURRENT_USER lives in one XML file, by default
// $XDG_CONFIG_HOME/Tarnwell/registry.xml, rewritten whole and atomically after
// every change (or once at the end of an UpdateBatch). HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT are read-only: empty unless a system file exists
// (Tarnwell/registry-machine.xml, Tarnwell/registry-classes.xml in one of
// $XDG_CONFIG_DIRS, default /etc/xdg). Every accessor in the process sees one
// tree; a change made by another process is picked up on the next access.
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace reg {

using Exception = rtl::Exception;
RTL_DECLARE_EXCEPTION(ERegistryException, Exception);

using HKEY = quintptr;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

// Value kinds; the numbers are the registry's own type codes.
enum class DataType : quint32 {
    Unknown = 0,      // REG_NONE, or no such value
    String = 1,       // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3,       // REG_BINARY
    Integer = 4,      // REG_DWORD
};
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_EXPAND_SZ = 2;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;

struct RegDataInfo {
    DataType RegData = DataType::Unknown;
    int DataSize = 0; // bytes: strings count UTF-16 units plus the terminator
};

struct RegKeyInfo {
    int NumSubKeys = 0;
    int MaxSubKeyLen = 0;
    int NumValues = 0;
    int MaxValueLen = 0;
    int MaxDataLen = 0;
};

// The accessor. Paths use "\" between key names; a path that begins with "\"
// starts at the root, any other at the open key (or the root when none is
// open). Not shared between threads; the trees behind it are.
class Registry {
public:
    explicit Registry(HKEY rootKey = HKEY_CURRENT_USER);
    ~Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    HKEY RootKey() const { return m_root; }
    void SetRootKey(HKEY root); // closes the open key
    // Path of the open key without a leading "\"; empty for the root.
    QString CurrentPath() const;
    bool HasCurrentKey() const { return m_open; }

    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    bool CreateKey(const QString& key); // throws when the key cannot be created
    void CloseKey();
    bool KeyExists(const QString& key) const;
    // Removes the key with everything below it.
    bool DeleteKey(const QString& key);
    // Copies the key's tree to a key that does not exist yet and, with
    // `deleteSource`, removes the old one; false when nothing was moved.
    bool MoveKey(const QString& oldName, const QString& newName, bool deleteSource);
    bool HasSubKeys() const;
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;
    bool GetKeyInfo(RegKeyInfo& info) const;

    bool ValueExists(const QString& name) const;
    bool DeleteValue(const QString& name);
    void RenameValue(const QString& oldName, const QString& newName);
    bool GetDataInfo(const QString& name, RegDataInfo& info) const;
    DataType GetDataType(const QString& name) const;
    int GetDataSize(const QString& name) const; // -1 when missing

    // A missing value reads as empty text; a value of another kind throws.
    QString ReadString(const QString& name) const;
    // Missing value or another kind throws.
    qint32 ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const;
    QByteArray ReadBinaryData(const QString& name) const; // empty when missing
    double ReadFloat(const QString& name) const;          // 8 binary bytes

    void WriteString(const QString& name, const QString& value);
    void WriteExpandString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, qint32 value);
    void WriteBool(const QString& name, bool value);
    void WriteBinaryData(const QString& name, const QByteArray& value);
    void WriteFloat(const QString& name, double value);

private:
    bool openKeyImpl(const QString& key, bool canCreate, bool readOnly);
    QStringList resolve(const QString& key) const;

    HKEY m_root;
    bool m_open = false;
    bool m_readOnly = false;
    QStringList m_path; // components of the open key
};

// Defers the file writes of every change inside it to its end (one write for
// many values). Nests; the outermost end writes.
class UpdateBatch {
public:
    UpdateBatch();
    ~UpdateBatch() noexcept(false);
    UpdateBatch(const UpdateBatch&) = delete;
    UpdateBatch& operator=(const UpdateBatch&) = delete;
};

// A copy of a whole root's tree, to put back later.
class TreeSnapshot {
public:
    TreeSnapshot() = default;
    HKEY root() const { return m_root; }
    bool isValid() const { return m_valid; }
    const QByteArray& xml() const { return m_xml; }

private:
    friend TreeSnapshot snapshotTree(HKEY);
    HKEY m_root = 0;
    bool m_valid = false;
    QByteArray m_xml;
};

TreeSnapshot snapshotTree(HKEY root = HKEY_CURRENT_USER);
// Replaces the root's whole tree by the snapshot and writes it; throws for a
// read-only root.
void restoreTree(const TreeSnapshot& snapshot);

// The file behind a root: empty when the root has none. Setting an empty
// path returns to the default; the tree is read again from the new file.
QString hiveFile(HKEY root);
void setHiveFile(HKEY root, const QString& path);

} // namespace reg
