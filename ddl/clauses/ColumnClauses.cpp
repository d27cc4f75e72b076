#include "ddl/clauses/ColumnClauses.h"

#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSession.h"

#include <algorithm>

namespace tw {

namespace {

void execute(TObjectDDL& o, OracleQuery& q)
{
    DDLWaitCursor cursor(o.ChangeCursor());
    q.Execute();
}

// Owner test of the column writers: the USER_ view only for the logon schema without a link.
void fromView(TObjectDDL& o, OracleQuery& q, const QString& view, const QString& ownerColumn, const QString& owner,
              const QString& userWhere = QStringLiteral("WHERE 0=0"))
{
    if (!o.OwnerIsLogonSchema(owner)) {
        q.SQL() << QStringLiteral("FROM ") + o.DictionaryView(view)
                << QStringLiteral("WHERE %1 = :OWNER").arg(ownerColumn);
        clause::BindString(q, QStringLiteral("OWNER"), owner);
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_") + view << userWhere;
    }
}

// BY DEFAULT or ALWAYS, from the caller's row or else from the identity-columns view.
QString generationType(TObjectDDL& o, const OracleQuery& cols)
{
    const QString inRow = FieldAsStringDef(cols, QStringLiteral("GENERATION_TYPE"), QString()).trimmed();
    if (!inRow.isEmpty())
        return inRow;
    const QString column = FieldAsStringDef(cols, QStringLiteral("COLUMN_NAME"), QString());
    if (column.isEmpty())
        return {};
    QString table = FieldAsStringDef(cols, QStringLiteral("TABLE_NAME"), QString());
    if (table.isEmpty())
        table = o.SourceObjectName();
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT GENERATION_TYPE");
    fromView(o, *q, QStringLiteral("TAB_IDENTITY_COLS"), QStringLiteral("OWNER"), o.SourceObjectOwner());
    clause::AppendKeyCondition(*q, QStringLiteral("TABLE_NAME"), table);
    clause::AppendKeyCondition(*q, QStringLiteral("COLUMN_NAME"), column);
    execute(o, *q);
    return q->Eof() ? QString() : q->FieldAsString(QStringLiteral("GENERATION_TYPE")).trimmed();
}

} // namespace

QString TTableColumnOracleClause::GetDefaultClause(TObjectDDL& o, const OracleQuery& cols, const QString& dataDefault)
{
    if (FieldAsStringDef(cols, QStringLiteral("IDENTITY_COLUMN"), QString()) == u"YES")
        return TSequenceOracleClause::GetColumnIdentityClause(o, cols, dataDefault);
    if (o.LocalExtractDDLPreferencesRec().ExtractDDLTableDefault)
        return QStringLiteral("DEFAULT ") + dataDefault;
    return {};
}

QString TSequenceOracleClause::GetColumnIdentityClause(TObjectDDL& o, const OracleQuery& cols,
                                                       const QString& dataDefault)
{
    if (o.TargetOracleVersion() < QLatin1String("A.2"))
        return {};
    QString r = QStringLiteral("GENERATED");
    if (FieldAsStringDef(cols, QStringLiteral("DEFAULT_ON_NULL"), QString()) == u"YES")
        r += QStringLiteral(" BY DEFAULT ON NULL");
    else if (generationType(o, cols) == u"BY DEFAULT")
        r += QStringLiteral(" BY DEFAULT");
    r += QStringLiteral(" AS IDENTITY");
    const QString suffix = QStringLiteral(".NEXTVAL");
    if (!dataDefault.toUpper().endsWith(suffix))
        return r;
    QString owner, name;
    if (!TCustomOracleClause::DecodeFullNativeObjectName(dataDefault.chopped(suffix.size()), owner, name, true))
        return r;
    if (owner.isEmpty())
        owner = o.ObjectOwner();
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT TO_CHAR(MIN_VALUE) MIN_VALUE, TO_CHAR(MAX_VALUE) MAX_VALUE, INCREMENT_BY")
             << QStringLiteral(", CYCLE_FLAG, ORDER_FLAG, CACHE_SIZE") << QStringLiteral(", TO_CHAR(LAST_NUMBER) LAST_NUMBER");
    fromView(o, *q, QStringLiteral("SEQUENCES"), QStringLiteral("SEQUENCE_OWNER"), owner);
    q->SQL() << QStringLiteral("  AND SEQUENCE_NAME = :NAME");
    clause::BindString(*q, QStringLiteral("NAME"), name);
    execute(o, *q);
    if (q->Eof())
        return r;
    auto f = [&q](const char* n) { return q->FieldAsString(QString::fromLatin1(n)).trimmed(); };
    QStringList options;
    if (!f("LAST_NUMBER").isEmpty())
        options << QStringLiteral("/* START WITH ") + f("LAST_NUMBER") + QStringLiteral("*/");
    if (!f("INCREMENT_BY").isEmpty())
        options << QStringLiteral("INCREMENT BY ") + f("INCREMENT_BY");
    if (!f("MIN_VALUE").isEmpty())
        options << QStringLiteral("MINVALUE ") + f("MIN_VALUE");
    if (!f("MAX_VALUE").isEmpty())
        options << QStringLiteral("MAXVALUE ") + f("MAX_VALUE");
    if (f("CYCLE_FLAG") == u"Y")
        options << QStringLiteral("CYCLE");
    else if (f("CYCLE_FLAG") == u"N")
        options << QStringLiteral("NOCYCLE");
    if (f("CACHE_SIZE") == u"0")
        options << QStringLiteral("NOCACHE ");
    else if (!f("CACHE_SIZE").isEmpty())
        options << QStringLiteral("CACHE ") + f("CACHE_SIZE");
    if (f("ORDER_FLAG") == u"Y")
        options << QStringLiteral("ORDER");
    else if (f("ORDER_FLAG") == u"N")
        options << QStringLiteral("NOORDER");
    if (!options.isEmpty())
        r += QStringLiteral(" (") + options.join(QLatin1Char(' ')) + QLatin1Char(')');
    return r;
}

QString TSegmentOracleClause::deferred_segment_creation(const TObjectDDL&, const QString& segmentCreated)
{
    if (segmentCreated == u"YES")
        return QStringLiteral("SEGMENT CREATION IMMEDIATE");
    if (segmentCreated == u"NO")
        return QStringLiteral("SEGMENT CREATION DEFERRED");
    return {};
}

// ---- encryption -------------------------------------------------------------------

QString KeyName(TTableEncryptOracleKey key)
{
    return key == TTableEncryptOracleKey::TABLE_NAME ? QStringLiteral("TABLE_NAME") : QStringLiteral("COLUMN_NAME");
}

namespace {

bool byName(const std::unique_ptr<TTableEncryptOracleClause::TRecordInfo>& r, const QString& name)
{
    return r->ColumnName.compare(name, Qt::CaseSensitive) < 0;
}

const char* const encryptAttrs[] = {"ENCRYPTION_ALG", "INTEGRITY_ALG", "SALT"};

} // namespace

TTableEncryptOracleClause::TRecordInfo* TTableEncryptOracleClause::TRecordList::Add(const QString& columnName)
{
    auto it = std::lower_bound(m_items.begin(), m_items.end(), columnName, byName);
    auto rec = std::make_unique<TRecordInfo>();
    rec->ColumnName = columnName;
    return m_items.insert(it, std::move(rec))->get();
}

TTableEncryptOracleClause::TRecordInfo* TTableEncryptOracleClause::TRecordList::Find(const QString& columnName) const
{
    auto it = std::lower_bound(m_items.begin(), m_items.end(), columnName, byName);
    return it != m_items.end() && (*it)->ColumnName == columnName ? it->get() : nullptr;
}

void TTableEncryptOracleClause::DoPrepare()
{
    m_records.Clear();
    TObjectDDL& o = m_objectDDL;
    const QString tv = o.TargetOracleVersion();
    if (tv < QLatin1String("A.2"))
        return;
    const bool integrity = tv >= QLatin1String("B.2");
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT COLUMN_NAME") << QStringLiteral(", ENCRYPTION_ALG");
    if (integrity)
        q->SQL() << QStringLiteral(", INTEGRITY_ALG");
    q->SQL() << QStringLiteral(", SALT");
    fromView(o, *q, QStringLiteral("ENCRYPTED_COLUMNS"), QStringLiteral("OWNER"), o.SourceObjectOwner());
    m_whereKeyFields.AppendClause(*q);
    m_whereClauses.AppendClause(*q);
    execute(o, *q);
    for (; !q->Eof(); q->Next()) {
        TRecordInfo* r = m_records.Add(q->FieldAsString(QStringLiteral("COLUMN_NAME")));
        for (int i = 0; i < 3; ++i)
            if (i != 1 || integrity)
                r->Values[i] = q->FieldAsString(QString::fromLatin1(encryptAttrs[i])).trimmed();
    }
}

QString TTableEncryptOracleClause::encryption_spec(const QString& columnName, TMigrateNodes* parentMigrateNodes)
{
    Prepare();
    const TRecordInfo* r = m_records.Find(columnName);
    if (!r)
        return {};
    TMigrateNodes* group = m_objectDDL.AddMigrateNodes(parentMigrateNodes, QStringLiteral("ENCRYPT.") + columnName,
                                                       QString(), QString(), QString(), false, true);
    static const QList<QPair<QString, QString>> algorithms{
        {QStringLiteral("3 Key Triple DES 168 bits key"), QStringLiteral("3DES168")},
        {QStringLiteral("AES 128 bits key"), QStringLiteral("AES128")},
        {QStringLiteral("AES 192 bits key"), QStringLiteral("AES192")},
        {QStringLiteral("AES 256 bits key"), QStringLiteral("AES256")},
    };
    QString text;
    for (int i = 0; i < 3; ++i) {
        const QString v = r->Values.at(i);
        if (v.isEmpty())
            continue;
        if (i == 0) {
            for (const auto& a : algorithms)
                if (a.first == v) {
                    text += QStringLiteral(" USING '") + a.second + QLatin1Char('\'');
                    break;
                }
        } else if (i == 1) {
            text += QStringLiteral(" '") + v + QLatin1Char('\'');
        } else if (v == u"YES") {
            text += QStringLiteral(" SALT");
        } else if (v == u"NO") {
            text += QStringLiteral(" NO SALT");
        }
        m_objectDDL.AddMigrateNodeRecreate(group, QString::fromLatin1(encryptAttrs[i]), v, QString());
    }
    return text.isEmpty() ? QString() : QStringLiteral("ENCRYPT ") + text;
}

} // namespace tw
