#pragma once
// One Oracle client library loaded by full path, with its companions from
// the same folder loaded first, and its entry points bound.
#include "oracle/oci/OciApi.h"

#include <QList>
#include <QString>

#include <memory>

namespace tw::oci {

class OciLibrary {
public:
    // Throws EOracleClientError: a library that does not load, or one that
    // lacks an entry point (named in the message).
    static std::unique_ptr<OciLibrary> open(const QString& path);
    ~OciLibrary();

    const OciApi& api() const { return m_api; }
    const QString& path() const { return m_path; }
    // "19.8" from the library's own report, else from its file name; empty when unknown.
    QString version() const;

private:
    OciLibrary() = default;
    QString m_path;
    void* m_handle = nullptr;
    QList<void*> m_companions;
    OciApi m_api;
};

} // namespace tw::oci
