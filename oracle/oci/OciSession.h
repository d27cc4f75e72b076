#pragma once
// The real session: the Oracle client library of the client layer, loaded
// at run time. Binds and columns travel as UTF-8 text.
#include "oracle/OracleSession.h"

namespace tw {

class OracleClient;

namespace oci {

class OciSession : public OracleSession {
public:
    // The client is not owned; null: the process-wide one.
    explicit OciSession(OracleClient* client = nullptr);
    ~OciSession() override;

    bool Connected() const override { return m_session != nullptr; }
    QString LogonUserSchemaName() const override { return m_schema; }
    QString ServerVersionChar() const override { return m_versionChar; }
    std::unique_ptr<OracleQuery> NewQuery() override;
    void LogOn() override;
    void LogOff() override;
    void SetPassword(const QString& newPassword) override;

    // Throws EOracleError with the error handle's text when rc is an error.
    void check(int rc) const;

    struct Handles {
        void* env = nullptr;
        void* err = nullptr;
        void* server = nullptr;
        void* svc = nullptr;
    };
    const Handles& handles() const { return m_h; }

private:
    friend class OciQuery;
    void freeHandles();
    void createHandles();
    QString serverVersionText();

    OracleClient* m_client;
    Handles m_h;
    void* m_session = nullptr;
    QString m_schema;
    QString m_versionChar;
};

} // namespace oci
} // namespace tw
