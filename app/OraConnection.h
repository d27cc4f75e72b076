#pragma once
// One saved Oracle connection, as the logon dialog's list, the job manager
// and project synchronisation carry it.
#include "app/DBTypes.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <memory>

namespace tw {

struct TOraConnection {
    QString ocUserName, ocDatabase, ocShortDatabase, ocConnectAs, ocDBType, ocPassword, ocSavePassword,
        ocOracleHome, ocOCIDLL, ocTNSDBName, ocConnectionType, ocHostName, ocPort, ocSID, ocServiceName,
        ocLDAPServer, ocContext, ocDBService;
    std::unique_ptr<TDBType> ocClassDBType;
    rtl::TDateTime ocTimestamp = 0;
    bool ocAutoLogin = false;
};

} // namespace tw
