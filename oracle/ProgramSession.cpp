#include "oracle/ProgramSession.h"

#include "oracle/OracleSessionDouble.h"
#include "oracle/oci/OciSession.h"
#include "platform/rtl/Exception.h"

#include <QFileInfo>

namespace tw {

QStringList TProgramSession::unexpected() const
{
    if (!isDouble)
        return {};
    return static_cast<const OracleSessionDouble&>(*session).unexpected();
}

TProgramSession MakeProgramSession(OracleClient& client)
{
    TProgramSession r;
    const QString fixture = qEnvironmentVariable(kSessionDoubleVariable);
    if (fixture.isEmpty()) {
        r.session = std::make_unique<oci::OciSession>(&client);
        return r;
    }
    if (!QFileInfo(fixture).isFile())
        throw rtl::EFileError(QStringLiteral("The session double fixture \"%1\" does not exist").arg(fixture));
    auto d = std::make_unique<OracleSessionDouble>();
    d->loadFixture(fixture);
    // Whatever the fixture says: a statement without an answer fails.
    d->setStrict(true);
    r.session = std::move(d);
    r.isDouble = true;
    return r;
}

} // namespace tw
