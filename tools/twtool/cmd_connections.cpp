#include "tools/twtool/twtool.h"
#include "oracle/AESCrypt.h"
#include "oracle/LDAPTools.h"
#include "oracle/SavedConnections.h"
#include "platform/registry/Registry.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// aes encrypt|decrypt [--key K] [--no-marker] DATA: the stored form (Base64) of the saved-connection store.
static int cmdAes(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString key = twtool::takeOption(args, QStringLiteral("--key"), tw::kDefaultConnectionPasswordKey);
    const bool marker = !twtool::takeFlag(args, QStringLiteral("--no-marker"));
    if (args.size() != 2 || (args[0] != QLatin1String("encrypt") && args[0] != QLatin1String("decrypt"))) {
        twtool::err() << "usage: twtool aes encrypt|decrypt [--key K] [--no-marker] DATA\n";
        return 2;
    }
    try {
        if (args[0] == QLatin1String("encrypt"))
            twtool::out() << QString::fromLatin1(tw::TAESCrypt::Encrypt(args[1].toUtf8(), key.toUtf8(), true, marker)) << "\n";
        else
            twtool::out() << QString::fromUtf8(tw::TAESCrypt::Decrypt(args[1].toLatin1(), key.toUtf8(), true, marker)) << "\n";
    } catch (const tw::TAESCryptException& e) {
        twtool::err() << "error: " << e.message() << "\n";
        return 1;
    }
    return 0;
}

// connections list [REGISTRY-FILE] | connections timetext ISO-DATETIME
static int cmdConnections(const QStringList& args)
{
    if (args.size() == 2 && args[0] == QLatin1String("timetext")) {
        QDateTime d = QDateTime::fromString(args[1], Qt::ISODateWithMs);
        if (!d.isValid())
            d = QDateTime::fromString(args[1], Qt::ISODate);
        if (!d.isValid()) {
            twtool::err() << "error: not an ISO date-time: " << args[1] << "\n";
            return 1;
        }
        const QString text = tw::DateTimeToTimeText(rtl::QDateTimeToDateTime(d));
        twtool::out() << text << "\n";
        twtool::out() << rtl::DateTimeToQDateTime(tw::TimeTextToDateTime(text)).toString(Qt::ISODateWithMs) << "\n";
        return 0;
    }
    if ((args.size() == 1 || args.size() == 2) && args[0] == QLatin1String("list")) {
        if (args.size() == 2) {
            if (!QFileInfo::exists(args[1])) {
                twtool::err() << "error: no such file: " << args[1] << "\n";
                return 1;
            }
            reg::setHiveFile(reg::HKEY_CURRENT_USER, QFileInfo(args[1]).absoluteFilePath());
        }
        tw::TLastConnectionList list;
        list.LoadLastConnections();
        for (const QString& p : list.Problems())
            twtool::err() << "warning: " << p << "\n";
        static const char* const names[] = {"database", "time", "as", "dbtype", "home", "auto", "password",
                                            "savepassword", "oci", "type", "tns", "host", "port", "sid",
                                            "service", "ldapserver", "context", "dbservice"};
        for (const tw::TLastConnectionRow& row : list.Rows()) {
            twtool::out() << "user=" << row.UserName;
            for (int i = 0; i < tw::lcColumnCount; ++i) {
                QString v = row.column(i);
                if (i == tw::lcPassword && !v.isEmpty())
                    v = QStringLiteral("*");
                twtool::out() << "\t" << names[i] << "=" << v;
            }
            twtool::out() << "\n";
        }
        return 0;
    }
    twtool::err() << "usage: twtool connections list [REGISTRY-FILE] | connections timetext ISO-DATETIME\n";
    return 2;
}

// ldap servers|admin-context LDAP.ORA | ldap contexts SERVER ADMIN-CONTEXT | ldap services SERVER CONTEXT
static int cmdLdap(const QStringList& args)
{
    if (args.size() == 2 && (args[0] == QLatin1String("servers") || args[0] == QLatin1String("admin-context"))) {
        QFile f(args[1]);
        if (!f.open(QIODevice::ReadOnly)) {
            twtool::err() << "error: cannot read " << args[1] << "\n";
            return 1;
        }
        QStringList lines = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (args[0] == QLatin1String("servers")) {
            tw::LDAPTools::GetServerList(&lines);
            for (const QString& s : lines)
                twtool::out() << s << "\n";
        } else {
            twtool::out() << tw::LDAPTools::GetDefaultAdminContext(&lines) << "\n";
        }
        return 0;
    }
    if (args.size() == 3 && (args[0] == QLatin1String("contexts") || args[0] == QLatin1String("services"))) {
        QStringList list;
        if (args[0] == QLatin1String("contexts"))
            tw::LDAPTools::GetContextList(&list, args[2], args[1]);
        else
            tw::LDAPTools::GetDBList(&list, args[1], args[2]);
        for (const QString& s : list)
            twtool::out() << s << "\n";
        return 0;
    }
    twtool::err() << "usage: twtool ldap servers|admin-context LDAP.ORA | ldap contexts SERVER ADMIN-CONTEXT | "
                     "ldap services SERVER CONTEXT\n";
    return 2;
}

TW_COMMAND("aes", "encrypt|decrypt [--key K] [--no-marker] DATA   the saved-connection password cipher (Base64)", cmdAes);
TW_COMMAND("connections", "list [REGISTRY-FILE] | timetext ISO-DATETIME   saved Oracle connections (passwords as *)",
           cmdConnections);
TW_COMMAND("ldap", "servers|admin-context LDAP.ORA | contexts SERVER ADMIN-CONTEXT | services SERVER CONTEXT",
           cmdLdap);
