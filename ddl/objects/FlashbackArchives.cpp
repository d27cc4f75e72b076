#include "common/AppErrors.h"
#include "common/LangText.h"
#include "common/OracleNames.h"
#include "common/TextUtils.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

const QString kSeparator = QStringLiteral("\r/\r");

struct ArchiveTablespace {
    QString name;
    QString quota; // megabytes; empty: no quota
};

// Throws for a quota that is no integer.
qint64 quotaValue(const QString& quota)
{
    bool ok = false;
    const qint64 v = quota.trimmed().toLongLong(&ok);
    if (!ok)
        throw rtl::Exception(QStringLiteral("'%1' is not a valid integer value").arg(quota));
    return v;
}

QString quotaPart(const QString& quota)
{
    return quota.isEmpty() ? QString() : QStringLiteral(" QUOTA ") + quota + QStringLiteral(" M") + FlashbackQuotaSizeComment(quota);
}

// Runs one stage; a handled privilege error ends it, the reader goes on.
template <typename F>
void guarded(bool forceRaiseError, F&& stage)
{
    try {
        stage();
    } catch (const EOracleError& e) {
        if (forceRaiseError || !HandleDictionaryPrivilegeError(e.errorCode(), true))
            throw;
    }
}

} // namespace

QString FlashbackQuotaSizeComment(const QString& quota)
{
    if (quota.isEmpty())
        return {};
    const qint64 v = quotaValue(quota);
    if (v <= 1024)
        return {};
    return QStringLiteral(" /* ") +
           FormatByteSize(quint64(v), 2, {QStringLiteral("Mb"), QStringLiteral("Gb"), QStringLiteral("Tb")}) +
           QStringLiteral(" */");
}

QString FlashbackRetentionComment(int days)
{
    return days > 30 ? QStringLiteral(" /* ") + FormatDaysAsYMD(days) + QStringLiteral(" */") : QString();
}

void ReadFlashbackArchives(TObjectDDL& o, const ReaderArgs& args)
{
    TExtractDDLPreferencesRec& prefs = *o.ExtractDDLPreferencesRec();
    if (!prefs.ExtractDDLCreate || !args.lines)
        return;
    QStringList* lines = args.lines;
    const QString archive = o.ObjectName();
    DDLWaitCursor cursor(o.ChangeCursor());
    bool haveFirst = false;
    ArchiveTablespace first;
    QList<ArchiveTablespace> further;
    guarded(args.forceRaiseError, [&] {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT * ") << QStringLiteral("FROM SYS.DBA_FLASHBACK_ARCHIVE_TS")
                 << QStringLiteral("WHERE FLASHBACK_ARCHIVE_NAME = :NAME") << QStringLiteral("ORDER BY TABLESPACE_NAME");
        q->DeclareVariable(QStringLiteral("NAME"), OracleVarType::String);
        q->SetVariable(QStringLiteral("NAME"), archive);
        q->Execute();
        for (; !q->Eof(); q->Next()) {
            const ArchiveTablespace ts{q->FieldAsString(QStringLiteral("TABLESPACE_NAME")),
                                       q->FieldAsString(QStringLiteral("QUOTA_IN_MB"))};
            if (!haveFirst) {
                first = ts;
                haveFirst = true;
            } else {
                further << ts;
            }
            o.AddMigrateNode(nullptr, QStringLiteral("TABLESPACE_") + ts.name, QuoteOracleName(ts.quota),
                             QStringLiteral("tablespace ") + ts.name,
                             QStringLiteral("ALTER FLASHBACK ARCHIVE ") + archive +
                                 QStringLiteral("\r  MODIFY TABLESPACE ") + QuoteOracleName(ts.name) +
                                 (q->FieldIsNull(QStringLiteral("QUOTA_IN_MB"))
                                      ? QString()
                                      : QStringLiteral(" QUOTA ") + ts.quota + QStringLiteral(" M")),
                             true, false, kSeparator);
            if (prefs.ExtractDDLIncludeParentObjects) {
                TObjectDDL::ObjectSwitch sw(o, QString(), ts.name, ttTablespace);
                prefs.ExtractDDLIncludeParentObjects = false;
                try {
                    ReadTablespaceDDL(o, lines, true, args.forceRaiseError);
                } catch (...) {
                    prefs.ExtractDDLIncludeParentObjects = true;
                    throw;
                }
                prefs.ExtractDDLIncludeParentObjects = true;
            }
        }
    });
    guarded(args.forceRaiseError, [&] {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT A.FLASHBACK_ARCHIVE_NAME NAME") << QStringLiteral(", A.RETENTION_IN_DAYS, A.STATUS")
                 << QStringLiteral("FROM SYS.DBA_FLASHBACK_ARCHIVE A") << QStringLiteral("WHERE FLASHBACK_ARCHIVE_NAME = :NAME");
        q->DeclareVariable(QStringLiteral("NAME"), OracleVarType::String);
        q->SetVariable(QStringLiteral("NAME"), archive);
        q->Execute();
        if (q->Eof())
            return;
        if (!haveFirst) {
            // CREATE FLASHBACK ARCHIVE needs a tablespace.
            const QString message = PickLangText(QStringLiteral(
                                        "The tablespaces of flashback archive %1 cannot be read./Не удается прочитать "
                                        "табличные пространства архива %1./"))
                                        .arg(QuoteOracleName(archive));
            lines->append(QStringLiteral("-- ") + message);
            if (o.ExternalParams())
                o.ExternalParams()->LastErrorMessage = message;
            return;
        }
        const QString name = QuoteOracleName(archive);
        const bool isDefault = !q->FieldIsNull(QStringLiteral("STATUS"));
        const QString days = q->FieldAsString(QStringLiteral("RETENTION_IN_DAYS"));
        o.AddPrompt(o.ObjectType(), QString(), archive, QString(), QString(), lines, TDDLAction::daCreateObject);
        lines->append(args.head + (isDefault ? QStringLiteral("DEFAULT ") : QString()) + name);
        o.AddMigrateNode(nullptr, QStringLiteral("STATUS"), q->FieldAsString(QStringLiteral("STATUS")),
                         QStringLiteral("status"),
                         QStringLiteral("ALTER FLASHBACK ARCHIVE ") + archive + QStringLiteral("\r  SET DEFAULT"), true,
                         !isDefault, kSeparator);
        lines->append(QStringLiteral("  TABLESPACE ") + QuoteOracleName(first.name) + quotaPart(first.quota));
        lines->append(QStringLiteral("  RETENTION ") + days + QStringLiteral(" DAY") +
                      FlashbackRetentionComment(q->FieldAsInteger(QStringLiteral("RETENTION_IN_DAYS"))));
        o.AddMigrateNode(nullptr, QStringLiteral("RETENTION"), days, QStringLiteral("retention"),
                         QStringLiteral("ALTER FLASHBACK ARCHIVE ") + archive + QStringLiteral("\r  MODIFY RETENTION ") +
                             days + QStringLiteral(" DAY"),
                         true, false, kSeparator);
        for (const ArchiveTablespace& ts : further) {
            TObjectDDL::AppendSlash(lines, false);
            lines->append(QStringLiteral("ALTER FLASHBACK ARCHIVE ") + name);
            lines->append(QStringLiteral("  ADD TABLESPACE ") + QuoteOracleName(ts.name) + quotaPart(ts.quota));
        }
        if (args.appendSlash)
            TObjectDDL::AppendSlash(lines, false);
    });
}

} // namespace tw::ddlreaders
