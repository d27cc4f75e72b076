#pragma once
// The program's one Oracle session. Normally the client's own; the tests of
// unattended runs point TW_TEST_SESSION_DOUBLE at a dictionary-double fixture
// so that a database job runs without a server. The double is always strict.
#include <QString>
#include <QStringList>

#include <memory>

namespace tw {

class OracleClient;
class OracleSession;

inline constexpr char kSessionDoubleVariable[] = "TW_TEST_SESSION_DOUBLE";

struct TProgramSession {
    std::unique_ptr<OracleSession> session;
    bool isDouble = false;
    // A double's statements that no answer covered; empty for the real session.
    QStringList unexpected() const;
};

// Throws rtl::EFileError when the variable names a file that is not a fixture.
TProgramSession MakeProgramSession(OracleClient& client);

} // namespace tw
