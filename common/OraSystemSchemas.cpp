#include "common/OraSystemSchemas.h"
#include "common/TextFields.h"

namespace tw {

namespace {

QString normalise(const QString& v)
{
    int b = 0, e = static_cast<int>(v.size());
    while (b < e && v.at(b).unicode() <= 32)
        ++b;
    while (e > b && v.at(e - 1).unicode() <= 32)
        --e;
    return UpperCodeUnits(v.mid(b, e - b));
}

void addTo(QStringList& list, QSet<QString>& set, const char* name)
{
    const QString s = QString::fromLatin1(name);
    if (!set.contains(s)) {
        set.insert(s);
        list << s;
    }
}

} // namespace

TOraSystemSchemas::TOraSystemSchemas()
{
    static const char* const system[] = {
        "AUDSYS", "SYS", "SYSBACKUP", "SYSDG", "SYSKM", "SYSTEM", "OUTLN", "GSMADMIN_INTERNAL", "GSMUSER", "DIP",
        "XS$NULL", "ORACLE_OCM", "DBSNMP", "APPQOSSYS", "ANONYMOUS", "XDB", "GSMCATUSER", "WMSYS", "OJVMSYS",
        "CTXSYS", "MDSYS", "ORDDATA", "ORDPLUGINS", "ORDSYS", "SI_INFORMTN_SCHEMA", "OLAPSYS", "MDDATA",
        "SPATIAL_WFS_ADMIN_USR", "SPATIAL_CSW_ADMIN_USR", "LBACSYS", "FLOWS_03000", "FLOWS_FILES", "DVF", "DVSYS",
        "FRANCK", "RMAN", "IX", "OE", "PM", "SH", "SQLTXADMIN", "SQLTXPLAIN", "DMSYS", "EXFSYS", "MGMT_VIEW",
        "SYSMAN", "TSMSYS", "WK_TEST", "ODM", "ODM_MTR", "QS", "QS_ADM", "QS_CB", "QS_CBADM", "QS_CS", "QS_ES",
        "QS_OS", "QS_WS", "WKSYS", "WKPROXY", "WOOD", "STEEL", "CLOTH", "PAPER", "AURORA$ORB$UNAUTHENTICATED",
        "AWR_STAGE", "CSMIG", "DMSYS", "DSSYS", "EXFSYS", "PERFSTAT", "TRACESVR", "TSMSYS", "APEX_040200",
        "APEX_050000", "APEX_LISTENER", "APEX_PUBLIC_USER", "APEX_REST_PUBLIC_USER", "DBSFWUSER", "GGSYS",
        "REMOTE_SCHEDULER_AGENT", "SYS$UMF", "SYSRAC", "ORDS_METADATA", "ORDS_PUBLIC_USER",
    };
    static const char* const demo[] = {"ADAMS", "BI", "BLAKE", "CLARK", "DEMO", "HR",
                                       "IX",    "JONES", "OE", "PM", "SCOTT", "SH"};
    for (const char* s : system)
        addTo(m_system, m_systemSet, s);
    for (const char* s : demo)
        addTo(m_demo, m_demoSet, s);
}

bool TOraSystemSchemas::SystemContains(const QString& value) const { return m_systemSet.contains(normalise(value)); }

bool TOraSystemSchemas::DemoContains(const QString& value) const { return m_demoSet.contains(normalise(value)); }

bool TOraSystemSchemas::Contains(const QString& value) const { return SystemContains(value) || DemoContains(value); }

QString TOraSystemSchemas::ToString() const
{
    QStringList quoted;
    for (const QStringList* list : {&m_system, &m_demo})
        for (QString s : *list)
            quoted << QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    return quoted.join(QLatin1String(", "));
}

const TOraSystemSchemas& OraSystemSchemas()
{
    static const TOraSystemSchemas schemas;
    return schemas;
}

} // namespace tw
