#include "oracle/oci/OciSession.h"
#include "oracle/OracleClient.h"
#include "oracle/oci/OciApi.h"

#include <QRegularExpression>

#include <vector>

namespace tw::oci {

namespace {

const OciApi& apiOf(OracleClient& client)
{
    if (!client.loaded())
        client.load();
    return *client.api();
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

// "Oracle Database 19c ... Release 19.0.0.0.0 - Production" -> "J.0.0.0.0".
QString versionChar(const QString& banner)
{
    static const QRegularExpression re(QStringLiteral("(\\d+)\\.(\\d+(?:\\.\\d+)*)"));
    const auto m = re.match(banner);
    if (!m.hasMatch())
        return {};
    const int major = m.captured(1).toInt();
    const QChar lead = major < 10 ? QChar(u'0' + major) : QChar(u'A' + (major - 10));
    return QString(lead) + QLatin1Char('.') + m.captured(2);
}

// The server's internal type code of a column as the external code the
// session reports: text fetched as strings, the date-time, REF and cursor
// kinds by their external numbers; the others are the same number.
int externalTypeCode(int internal)
{
    switch (internal) {
    case 1: return 5;
    case 102: return 116;
    case 111: return 110;
    case 180: return 187;
    case 181: return 188;
    case 182: return 189;
    case 183: return 190;
    case 231: return 232;
    default: return internal;
    }
}

} // namespace

class OciQuery : public OracleQuery {
public:
    explicit OciQuery(OciSession& s) : m_s(s) {}

    void Execute() override { run(false); }
    void Describe() override { run(true); }

    void run(bool describeOnly)
    {
        m_columns.clear();
        m_rows.clear();
        m_typeCodes.clear();
        m_row = 0;
        if (!m_s.Connected())
            throw EOracleError(1012, QStringLiteral("ORA-01012: not logged on"));
        const OciApi& a = *m_s.m_client->api();
        const auto& h = m_s.m_h;
        const QByteArray sql = utf8(ExecutableSQLText());
        void* stmt = nullptr;
        m_s.check(a.StmtPrepare2(h.svc, &stmt, h.err, reinterpret_cast<const text*>(sql.constData()),
                                 ub4(sql.size()), nullptr, 0, SyntaxNative, ModeDefault));
        struct Release {
            const OciApi& a;
            void* stmt;
            void* err;
            ~Release() { a.StmtRelease(stmt, err, nullptr, 0, ModeDefault); }
        } release{a, stmt, h.err};

        std::vector<QByteArray> values;
        std::vector<sb2> nulls(Variables().size());
        values.reserve(Variables().size());
        for (qsizetype i = 0; i < Variables().size(); ++i) {
            const OracleVariable& v = Variables().at(i);
            if (!IsBind(v)) {
                values.emplace_back();
                continue;
            }
            values.push_back(v.value.isNull() ? QByteArray() : utf8(v.value.toString()));
            values.back().append('\0');
            nulls[i] = v.value.isNull() ? -1 : 0;
            const QByteArray name = ':' + utf8(v.name);
            void* bindp = nullptr;
            m_s.check(a.BindByName(stmt, &bindp, h.err, reinterpret_cast<const text*>(name.constData()),
                                   sb4(name.size()), values.back().data(), sb4(values.back().size()), TypeString,
                                   &nulls[i], nullptr, nullptr, 0, nullptr, ModeDefault));
        }
        ub2 type = 0;
        m_s.check(a.AttrGet(stmt, HandleStmt, &type, nullptr, AttrStmtType, h.err));
        const bool select = type == StmtSelect;
        if (describeOnly && !select)
            return; // nothing to describe, and nothing may run
        // Described only: parsed and its select list read, nothing run.
        m_s.check(a.StmtExecute(h.svc, stmt, h.err, select ? 0 : 1, 0, nullptr, nullptr,
                                describeOnly ? ModeDescribeOnly : ModeDefault));
        if (!select)
            return;
        ub4 count = 0;
        m_s.check(a.AttrGet(stmt, HandleStmt, &count, nullptr, AttrParamCount, h.err));
        constexpr int kCell = 32768;
        std::vector<QByteArray> buffers(count, QByteArray(kCell, '\0'));
        std::vector<sb2> ind(count);
        std::vector<ub2> len(count);
        for (ub4 c = 0; c < count; ++c) {
            void* param = nullptr;
            m_s.check(a.ParamGet(stmt, HandleStmt, h.err, &param, c + 1));
            text* name = nullptr;
            ub4 nameLen = 0;
            m_s.check(a.AttrGet(param, DescParam, &name, &nameLen, AttrName, h.err));
            m_columns << QString::fromUtf8(reinterpret_cast<const char*>(name), int(nameLen));
            ub2 code = 0;
            m_s.check(a.AttrGet(param, DescParam, &code, nullptr, AttrDataType, h.err));
            m_typeCodes << externalTypeCode(code);
            a.DescriptorFree(param, DescParam);
            if (describeOnly)
                continue;
            void* def = nullptr;
            m_s.check(a.DefineByPos(stmt, &def, h.err, c + 1, buffers[c].data(), kCell, TypeString, &ind[c], &len[c],
                                    nullptr, ModeDefault));
        }
        if (describeOnly)
            return;
        for (;;) {
            const sword rc = a.StmtFetch2(stmt, h.err, 1, FetchNext, 0, ModeDefault);
            if (rc == NoData)
                break;
            m_s.check(rc);
            QVariantList row;
            for (ub4 c = 0; c < count; ++c)
                row << (ind[c] == -1 ? QVariant() : QVariant(QString::fromUtf8(buffers[c].constData(), len[c]).section(QChar(0), 0, 0)));
            m_rows << row;
        }
    }

    bool Eof() const override { return m_row >= m_rows.size(); }
    void Next() override
    {
        if (m_row < m_rows.size())
            ++m_row;
    }
    int FieldCount() const override { return int(m_columns.size()); }
    QString FieldName(int index) const override { return m_columns.value(index); }
    int FieldTypeCode(int index) const override { return m_typeCodes.value(index, 0); }
    QVariant Field(int index) const override
    {
        if (Eof() || index < 0 || index >= m_columns.size())
            return {};
        return m_rows.at(m_row).value(index);
    }
    using OracleQuery::Field;

private:
    OciSession& m_s;
    QList<int> m_typeCodes;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_row = 0;
};

OciSession::OciSession(OracleClient* client) : m_client(client ? client : &OracleClient::instance())
{
    m_client->attachSession(this);
}

OciSession::~OciSession()
{
    LogOff();
    m_client->detachSession(this);
}

std::unique_ptr<OracleQuery> OciSession::NewQuery()
{
    return std::make_unique<OciQuery>(*this);
}

void OciSession::check(int rc) const
{
    if (rc == Success || rc == SuccessWithInfo)
        return;
    const OciApi* a = m_client->api();
    if (rc == InvalidHandle || !a || !m_h.err)
        throw EOracleError(0, QStringLiteral("Oracle client call failed with an invalid handle"));
    sb4 code = 0;
    text buf[3072] = {0};
    a->ErrorGet(m_h.err, 1, nullptr, &code, buf, sizeof buf, HandleError);
    QString message = QString::fromUtf8(reinterpret_cast<const char*>(buf)).trimmed();
    if (message.isEmpty())
        message = QStringLiteral("The Oracle client call failed with status %1").arg(rc);
    throw EOracleError(code, message);
}

void OciSession::createHandles()
{
    const OciApi& a = apiOf(*m_client);
    if (a.EnvNlsCreate(&m_h.env, ModeThreaded | ModeObject, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                       CharsetUtf8, CharsetUtf8) != Success)
        throw EOracleError(0, QStringLiteral("The Oracle client environment cannot be created"));
    a.HandleAlloc(m_h.env, &m_h.err, HandleError, 0, nullptr);
    a.HandleAlloc(m_h.env, &m_h.server, HandleServer, 0, nullptr);
    a.HandleAlloc(m_h.env, &m_h.svc, HandleSvcCtx, 0, nullptr);
}

void OciSession::freeHandles()
{
    const OciApi* a = m_client->api();
    if (a) {
        if (m_h.svc)
            a->HandleFree(m_h.svc, HandleSvcCtx);
        if (m_h.server)
            a->HandleFree(m_h.server, HandleServer);
        if (m_h.err)
            a->HandleFree(m_h.err, HandleError);
        if (m_h.env)
            a->HandleFree(m_h.env, HandleEnv);
    }
    m_h = {};
}

void OciSession::LogOn()
{
    LogOff();
    m_expirationMessage.clear();
    createHandles();
    const OciApi& a = *m_client->api();
    try {
        const QByteArray db = utf8(LogonDatabase());
        check(a.ServerAttach(m_h.server, m_h.err, reinterpret_cast<const text*>(db.constData()), sb4(db.size()),
                             ModeDefault));
        check(a.AttrSet(m_h.svc, HandleSvcCtx, m_h.server, 0, AttrServer, m_h.err));
        void* session = nullptr;
        a.HandleAlloc(m_h.env, &session, HandleSession, 0, nullptr);
        QByteArray user = utf8(LogonUsername());
        QByteArray password = utf8(LogonPassword());
        check(a.AttrSet(session, HandleSession, user.data(), ub4(user.size()), AttrUsername, m_h.err));
        check(a.AttrSet(session, HandleSession, password.data(), ub4(password.size()), AttrPassword, m_h.err));
        password.fill('\0');
        const ub4 mode = ConnectAs() == TConnectAs::SysDBA    ? AuthSysDba
                         : ConnectAs() == TConnectAs::SysOper ? AuthSysOper
                                                              : ModeDefault;
        const sword rc = a.SessionBegin(m_h.svc, m_h.err, session, CredRdbms, mode);
        if (rc == SuccessWithInfo) {
            sb4 code = 0;
            text buf[1024] = {0};
            a.ErrorGet(m_h.err, 1, nullptr, &code, buf, sizeof buf, HandleError);
            m_expirationMessage = QString::fromUtf8(reinterpret_cast<const char*>(buf)).trimmed();
        } else if (rc != Success) {
            try {
                check(rc);
            } catch (...) {
                a.HandleFree(session, HandleSession);
                throw;
            }
        }
        check(a.AttrSet(m_h.svc, HandleSvcCtx, session, 0, AttrSession, m_h.err));
        m_session = session;
    } catch (...) {
        if (!m_session)
            a.ServerDetach(m_h.server, m_h.err, ModeDefault);
        freeHandles();
        throw;
    }
    m_schema = LogonUsername().toUpper();
    m_versionChar = versionChar(serverVersionText());
    runAfterLogOn();
}

QString OciSession::serverVersionText()
{
    text buf[512] = {0};
    if (m_client->api()->ServerVersion(m_h.svc, m_h.err, buf, sizeof buf, HandleSvcCtx) != Success)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(buf));
}

void OciSession::LogOff()
{
    const OciApi* a = m_client->api();
    if (m_session && a) {
        a->SessionEnd(m_h.svc, m_h.err, m_session, ModeDefault);
        a->ServerDetach(m_h.server, m_h.err, ModeDefault);
        a->HandleFree(m_session, HandleSession);
    }
    m_session = nullptr;
    freeHandles();
}

void OciSession::SetPassword(const QString& newPassword)
{
    const QByteArray user = utf8(LogonUsername());
    QByteArray oldPw = utf8(LogonPassword());
    QByteArray newPw = utf8(newPassword);
    if (Connected()) {
        check(m_client->api()->PasswordChange(m_h.svc, m_h.err, reinterpret_cast<const text*>(user.constData()),
                                              ub4(user.size()), reinterpret_cast<const text*>(oldPw.constData()),
                                              ub4(oldPw.size()), reinterpret_cast<const text*>(newPw.constData()),
                                              ub4(newPw.size()), ModeDefault));
    } else {
        // An expired password: the change logs on, the next LogOn uses it.
        createHandles();
        const OciApi& a = *m_client->api();
        try {
            const QByteArray db = utf8(LogonDatabase());
            check(a.ServerAttach(m_h.server, m_h.err, reinterpret_cast<const text*>(db.constData()),
                                 sb4(db.size()), ModeDefault));
            check(a.AttrSet(m_h.svc, HandleSvcCtx, m_h.server, 0, AttrServer, m_h.err));
            void* session = nullptr;
            a.HandleAlloc(m_h.env, &session, HandleSession, 0, nullptr);
            check(a.AttrSet(m_h.svc, HandleSvcCtx, session, 0, AttrSession, m_h.err));
            const sword rc = a.PasswordChange(
                m_h.svc, m_h.err, reinterpret_cast<const text*>(user.constData()), ub4(user.size()),
                reinterpret_cast<const text*>(oldPw.constData()), ub4(oldPw.size()),
                reinterpret_cast<const text*>(newPw.constData()), ub4(newPw.size()), AuthChangePassword);
            if (rc == Success || rc == SuccessWithInfo)
                a.SessionEnd(m_h.svc, m_h.err, session, ModeDefault);
            a.HandleFree(session, HandleSession);
            check(rc);
            a.ServerDetach(m_h.server, m_h.err, ModeDefault);
        } catch (...) {
            a.ServerDetach(m_h.server, m_h.err, ModeDefault);
            freeHandles();
            oldPw.fill('\0');
            newPw.fill('\0');
            throw;
        }
        freeHandles();
    }
    oldPw.fill('\0');
    newPw.fill('\0');
    SetLogonPassword(newPassword);
}

} // namespace tw::oci
