// Sequences, synonyms, database links, libraries, restore points and editions:
// one statement each.
#include "common/DisplayFormats.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/objects/Readers.h"
#include "ddl/objects/SchedulerParts.h"
#include "ddl/objects/TableParts.h"

#include <QRegularExpression>

namespace tw::ddlreaders {

namespace {

bool creates(const TObjectDDL& o, const ReaderArgs& args)
{
    return o.LocalExtractDDLPreferencesRec().ExtractDDLCreate && args.lines;
}

void node(TObjectDDL& o, const QString& field, const QString& value, const QString& description,
          const QString& alter = {}, bool noValue = true, bool recreate = false)
{
    o.AddMigrateNode(nullptr, field, value, description, alter, noValue, recreate);
}

// ---- sequences ---------------------------------------------------------------------

// A dictionary number (up to 28 digits) as an integer; false for anything else.
bool parseNumber(const QString& text, __int128& value)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        i = 1;
    if (i >= t.size() || t.size() - i > 30)
        return false;
    __int128 v = 0;
    for (; i < t.size(); ++i) {
        if (!t.at(i).isDigit())
            return false;
        v = v * 10 + t.at(i).digitValue();
    }
    value = negative ? -v : v;
    return true;
}

QString numberText(__int128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    const bool negative = value < 0;
    QString digits;
    for (__int128 v = negative ? -value : value; v > 0; v /= 10)
        digits.prepend(QChar(u'0' + int(v % 10)));
    return negative ? QLatin1Char('-') + digits : digits;
}

// The owner of DUAL as configured: a plain or quoted identifier only.
QString dualOwner()
{
    const QString owner = DDLUserSetting(QStringLiteral("SESSIONDUALOWNER")).trimmed();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,127}$"));
    static const QRegularExpression quoted(QStringLiteral("^\"[^\"]{1,128}\"$"));
    if (plain.match(owner).hasMatch() || quoted.match(owner).hasMatch())
        return QuoteOracleName(owner);
    return {};
}

// The number the recreated sequence starts at: the next one this session would
// get when it lies beyond LAST_NUMBER (in the sequence's direction), else LAST_NUMBER.
QString sequenceStart(TObjectDDL& o, const QString& lastNumber, __int128 increment)
{
    const QString owner = dualOwner();
    if (owner.isEmpty())
        return lastNumber;
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT ") + QuoteOracleName(o.ObjectOwner()) + QLatin1Char('.') +
                        QuoteOracleName(o.ObjectName()) + QStringLiteral(".CURRVAL CURRENT_VALUE")
                 << QStringLiteral("FROM ") + owner + QStringLiteral(".DUAL");
        q->Execute();
        if (q->Eof())
            return lastNumber;
        __int128 current = 0, last = 0;
        if (!parseNumber(q->FieldAsString(QStringLiteral("CURRENT_VALUE")), current) || !parseNumber(lastNumber, last))
            return lastNumber;
        const __int128 next = current + increment;
        if ((increment >= 0 && next > last) || (increment < 0 && next < last))
            return numberText(next);
    } catch (const std::exception&) {
        // No current value in this session: LAST_NUMBER.
    }
    return lastNumber;
}

void sequence(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT MIN_VALUE, MAX_VALUE, INCREMENT_BY, CYCLE_FLAG, ORDER_FLAG, CACHE_SIZE, LAST_NUMBER ")
             << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_SEQUENCES ")
             << QStringLiteral("WHERE SEQUENCE_OWNER = :SEQUENCE_OWNER AND ") << QStringLiteral("SEQUENCE_NAME = :SEQUENCE_NAME ");
    bindText(*q, QStringLiteral("SEQUENCE_OWNER"), o.SourceObjectOwner());
    bindText(*q, QStringLiteral("SEQUENCE_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const auto field = [&q](const char* c) { return q->FieldAsString(QLatin1String(c)).trimmed(); };
    const QString minValue = field("MIN_VALUE");
    const QString maxValue = field("MAX_VALUE");
    const QString incrementText = field("INCREMENT_BY");
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    const QString lf = QStringLiteral("\n\t");
    const QString crlf = QStringLiteral("\r\n\t");
    QString clauses = QStringLiteral("INCREMENT BY ") + incrementText;
    node(o, QStringLiteral("INCREMENT_BY"), incrementText, QStringLiteral("increment"), QStringLiteral("  INCREMENT BY "),
         false);
    __int128 increment = 0;
    parseNumber(incrementText, increment);
    clauses += lf + QStringLiteral("START WITH ") + sequenceStart(o, field("LAST_NUMBER"), increment);
    bool noMin, noMax;
    if (increment >= 1) {
        noMin = minValue == u"1";
        noMax = maxValue == u"1E27" || maxValue == QString(27, QLatin1Char('9'));
    } else {
        noMin = minValue == u"-1E26" || minValue == QLatin1Char('-') + QString(26, QLatin1Char('9'));
        noMax = maxValue == u"-1";
    }
    clauses += lf + (noMin ? QStringLiteral("NOMINVALUE") : QStringLiteral("MINVALUE ") + minValue);
    clauses += lf + (noMax ? QStringLiteral("NOMAXVALUE") : QStringLiteral("MAXVALUE ") + maxValue);
    node(o, QStringLiteral("MINVALUE"), noMin ? QStringLiteral("NOMINVALUE") : minValue, QStringLiteral("min value"),
         noMin ? QStringLiteral("  NOMINVALUE") : QStringLiteral("  MINVALUE"));
    node(o, QStringLiteral("MAXVALUE"), noMax ? QStringLiteral("NOMAXVALUE") : maxValue, QStringLiteral("max value"),
         noMax ? QStringLiteral("  NOMAXVALUE") : QStringLiteral("  MAXVALUE"));
    const QString cycle = field("CYCLE_FLAG") != u"N" ? QStringLiteral("CYCLE") : QStringLiteral("NOCYCLE");
    clauses += crlf + cycle;
    node(o, QStringLiteral("CYCLE_FLAG"), cycle, QStringLiteral("cycle"), QStringLiteral("  ") + cycle);
    const QString order = field("ORDER_FLAG") != u"N" ? QStringLiteral("ORDER") : QStringLiteral("NOORDER");
    clauses += crlf + order;
    node(o, QStringLiteral("ORDER_FLAG"), order, QStringLiteral("order"), QStringLiteral("  ") + order);
    const QString cache = field("CACHE_SIZE");
    if (cache.toInt() < 1) {
        clauses += crlf + QStringLiteral("NOCACHE ");
        node(o, QStringLiteral("CACHE"), QStringLiteral("NOCACHE"), QStringLiteral("cahe"), QStringLiteral("  NOCACHE"));
    } else {
        clauses += crlf + QStringLiteral("CACHE ") + cache;
        node(o, QStringLiteral("CACHE"), cache, QStringLiteral("cahe"), QStringLiteral("  CACHE "), false);
    }
    if (!args.appendSlash)
        clauses += QLatin1Char(';');
    lines << args.head +
                 (o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName ? o.ObjectOwner() + QLatin1Char('.') : QString()) +
                 QuoteOracleName(o.ObjectName()) + QLatin1Char(' ') + crlf + clauses;
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
}

// ---- synonyms ----------------------------------------------------------------------

void synonym(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT TABLE_OWNER, TABLE_NAME, DB_LINK ")
             << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_SYNONYMS ")
             << QStringLiteral("WHERE OWNER = :OWNER AND ") << QStringLiteral("SYNONYM_NAME = :SYNONYM_NAME ");
    bindText(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    bindText(*q, QStringLiteral("SYNONYM_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString tableOwner = q->FieldAsString(QStringLiteral("TABLE_OWNER"));
    const QString tableName = q->FieldAsString(QStringLiteral("TABLE_NAME"));
    const QString link = q->FieldAsString(QStringLiteral("DB_LINK"));
    const QString owner = o.ObjectOwner();
    o.AddPrompt(o.ObjectType(), owner, o.ObjectName(), QString(), QString(), &lines, TDDLAction::daCreateObject);
    const QString parentOwner = o.TargetParentObjectOwner(QString());
    QString referenced = tableOwner;
    if (!parentOwner.isEmpty())
        referenced = parentOwner;
    else if (o.MigrateMode() && tableOwner == o.SourceObjectOwner())
        referenced = o.MigrateNodes()->TargetObjectOwner;
    const bool isPublic = o.SourceObjectOwner() == u"PUBLIC";
    QString statement = args.head + (isPublic ? QStringLiteral("PUBLIC ") : QString()) + QStringLiteral("SYNONYM ");
    if (prefs.ExtractDDLSchemaName && owner != u"PUBLIC")
        statement += owner + QLatin1Char('.');
    statement += QuoteOracleName(o.ObjectName()) + QStringLiteral(" FOR ");
    const bool ownerLeftOut = tableOwner == o.SourceObjectOwner() && parentOwner.isEmpty() &&
                              (!prefs.ExtractDDLSchemaName || tableOwner.isEmpty());
    if (!ownerLeftOut) {
        statement += tableOwner == u"PUBLIC" ? QStringLiteral("\"PUBLIC\"") : referenced;
        if (!referenced.isEmpty())
            statement += QLatin1Char('.');
    }
    statement += QuoteOracleName(tableName) + (link.isEmpty() ? QString() : QLatin1Char('@') + link);
    lines << statement;
    node(o, QStringLiteral("TABLE_OWNER"), prefs.ExtractDDLSchemaName ? tableOwner : QString(), QStringLiteral("table owner"));
    node(o, QStringLiteral("TABLE_NAME"), tableName, QStringLiteral("table name"));
    node(o, QStringLiteral("DB_LINK"), link, QStringLiteral("DB link"));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
}

// ---- database links ----------------------------------------------------------------

// The password is never selected for another owner's link: a fixed text stands in its place.
void dbLink(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("SELECT DB_LINK, USERNAME, HOST, '&PASSWRD' PASSWORD")
                 << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_DB_LINKS")
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("DB_LINK = :OBJECT_NAME");
        bindText(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("SELECT DB_LINK, USERNAME, HOST, PASSWORD") << QStringLiteral("FROM SYS.USER_DB_LINKS")
                 << QStringLiteral("WHERE DB_LINK = :OBJECT_NAME");
    }
    bindText(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString user = q->FieldAsString(QStringLiteral("USERNAME")).trimmed();
    const QString host = q->FieldAsString(QStringLiteral("HOST"));
    const QString password = q->FieldAsString(QStringLiteral("PASSWORD"));
    const QString name = QuoteOracleName(o.ObjectName());
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    if (!user.isEmpty())
        lines << QStringLiteral("ACCEPT pwd CHAR PROMPT 'Pwd for ") + doubled(name) + QStringLiteral(":' HIDE");
    lines << args.head + (o.SourceObjectOwner() == u"PUBLIC" ? QStringLiteral("PUBLIC ") : QString()) +
                 QStringLiteral("DATABASE LINK ") + name;
    if (!user.isEmpty())
        lines << QStringLiteral("  CONNECT TO ") + user + QStringLiteral(" IDENTIFIED BY &pwd");
    if (!host.isEmpty())
        lines << QStringLiteral("  USING '") + doubled(host) + QLatin1Char('\'');
    // Always ended here: a "/" after UNDEFINE would run the statement twice.
    TObjectDDL::AppendSlash(&lines, false);
    if (!user.isEmpty())
        lines << QStringLiteral("  UNDEFINE pwd");
    node(o, QStringLiteral("USERNAME"), user, QStringLiteral("user name"));
    node(o, QStringLiteral("HOST"), host, QStringLiteral("host"));
    node(o, QStringLiteral("~PASSWORD~"), password, QStringLiteral("password"));
}

// ---- libraries ---------------------------------------------------------------------

void library(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT FILE_SPEC");
    fromOwnerView(o, *q, QStringLiteral("LIBRARIES"));
    q->SQL() << QStringLiteral("LIBRARY_NAME = :LIBRARY_NAME");
    bindText(*q, QStringLiteral("LIBRARY_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString file = q->FieldAsString(QStringLiteral("FILE_SPEC"));
    q.reset();
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    lines << args.head +
                 (o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName ? o.ObjectOwner() + QLatin1Char('.') : QString()) +
                 QuoteOracleName(o.ObjectName());
    lines << QStringLiteral("  IS '") + doubled(file) + QLatin1Char('\'');
    node(o, QStringLiteral("FILE_SPEC"), file, QStringLiteral("file name"));
    const QString agent = ReadLibraryAgentName(o.OracleSessionPtr(), o.HasDBARole(), o.OracleVersion(), o.SysViewPrefix(),
                                               o.SourceObjectOwner(), o.ObjectName());
    if (!agent.isEmpty())
        lines << QStringLiteral("  AGENT '") + doubled(agent) + QLatin1Char('\'');
    node(o, QStringLiteral("AGENT"), agent, QStringLiteral("agent"));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
}

// ---- restore points ----------------------------------------------------------------

void restorePoint(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    const bool b1 = o.TargetOracleVersion() >= QLatin1String("B.1");
    const QString mask = TimestampOracleMask(false);
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT NAME, SCN, GUARANTEE_FLASHBACK_DATABASE") +
                    (b1 ? QStringLiteral(", TO_CHAR(RESTORE_POINT_TIME, '") + mask +
                              QStringLiteral("') RESTORE_POINT_TIME, PRESERVED")
                        : QStringLiteral(", NULL RESTORE_POINT_TIME, 'NO' PRESERVED"))
             << QStringLiteral("FROM SYS.V_$RESTORE_POINT") << QStringLiteral("WHERE NAME = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString time = q->FieldAsString(QStringLiteral("RESTORE_POINT_TIME"));
    const QString scn = q->FieldAsString(QStringLiteral("SCN")).trimmed();
    o.AddPrompt(o.ObjectType(), QString(), o.ObjectName(), QString(), QString(), &lines, TDDLAction::daCreateObject);
    lines << QStringLiteral("CREATE RESTORE POINT ") + QuoteOracleName(o.ObjectName());
    if (b1 && !time.isEmpty()) {
        const QString v = QStringLiteral("TO_TIMESTAMP('") + time + QStringLiteral("', '") + mask + QStringLiteral("')");
        lines << QStringLiteral("  AS OF TIMESTAMP ") + v;
        node(o, QStringLiteral("AS OF"), v, QStringLiteral("as of clause"), {}, true, true);
    } else if (b1 && !scn.isEmpty()) {
        lines << QStringLiteral("  AS OF SCN ") + scn;
        node(o, QStringLiteral("AS OF"), scn, QStringLiteral("as of clause"), {}, true, true);
    } else {
        node(o, QStringLiteral("AS OF"), QString(), QStringLiteral("as of"), {}, false, true);
    }
    QString option;
    if (q->FieldAsString(QStringLiteral("GUARANTEE_FLASHBACK_DATABASE")) != u"NO")
        option = QStringLiteral("GUARANTEE FLASHBACK DATABASE");
    else if (b1 && q->FieldAsString(QStringLiteral("PRESERVED")) != u"NO")
        option = QStringLiteral("PRESERVE");
    if (!option.isEmpty())
        lines << QStringLiteral("  ") + option;
    node(o, QStringLiteral("PRESERVE"), option, QStringLiteral("preserve"), {}, !option.isEmpty(), true);
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
}

// ---- editions ----------------------------------------------------------------------

void edition(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    bool written = false;
    DDLWaitCursor cursor(o.ChangeCursor());
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT * ")
                 << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_EDITIONS AE, SYS.") + o.SysViewPrefix() +
                        QStringLiteral("_EDITION_COMMENTS AC")
                 << QStringLiteral("WHERE AE.EDITION_NAME = :EDITION_NAME AND AE.EDITION_NAME = AC.EDITION_NAME");
        bindText(*q, QStringLiteral("EDITION_NAME"), o.ObjectName());
        q->Execute();
        if (q->Eof())
            return;
        const QString parent = q->FieldIsNull(QStringLiteral("PARENT_EDITION_NAME"))
                                   ? QString()
                                   : QuoteOracleName(q->FieldAsString(QStringLiteral("PARENT_EDITION_NAME")));
        const bool usable = q->FieldAsString(QStringLiteral("USABLE")) == u"YES";
        const bool hasComment = !q->FieldIsNull(QStringLiteral("COMMENTS"));
        const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
        q.reset();
        AddReferencedObjects(o, lines, true, args.appendSlash, o.SourceObjectOwner(), o.ObjectName(),
                             QStringLiteral("EDITION"));
        const QString name = QuoteOracleName(o.ObjectName());
        o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                    TDDLAction::daCreateObject);
        lines << args.head + name;
        written = true;
        if (!parent.isEmpty())
            lines << QStringLiteral("  AS CHILD OF ") + parent;
        if (!usable) {
            TObjectDDL::AppendSlash(&lines, false);
            lines << QStringLiteral("ALTER EDITION ") + name + QStringLiteral(" UNUSABLE");
        }
        if (hasComment) {
            TObjectDDL::AppendSlash(&lines, false);
            lines << QStringLiteral("COMMENT ON EDITION ") + name + QStringLiteral(" IS '") +
                         doubled(comments.left(kSchedulerCommentLimit)) + QLatin1Char('\'');
        }
        node(o, QStringLiteral("EDITION_NAME"), name, QStringLiteral("edition name"), {}, true, true);
        node(o, QStringLiteral("PARENT_EDITION_NAME"), parent, QStringLiteral("parent edition name"), {}, true, true);
        node(o, QStringLiteral("USABLE"), usable ? QStringLiteral("YES") : QStringLiteral("NO"), QStringLiteral("USABLE"),
             QStringLiteral("ALTER EDITION ") + name + (usable ? QStringLiteral(" USABLE") : QStringLiteral(" UNUSABLE")));
        node(o, QStringLiteral("COMMENTS"), doubled(comments.left(kSchedulerCommentLimit)), QStringLiteral("comments"),
             QStringLiteral("COMMENT ON EDITION ") + name + QStringLiteral(" IS '") + doubled(comments) + QLatin1Char('\''));
    } catch (const EOracleError& e) {
        if (args.forceRaiseError || !HandleDictionaryPrivilegeError(e.errorCode(), true))
            throw;
    }
    if (written && args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
}

} // namespace

void ReadSequences(TObjectDDL& object, const ReaderArgs& args)
{
    sequence(object, args);
}

void ReadSynonymKind(TObjectDDL& object, const ReaderArgs& args)
{
    synonym(object, args);
}

void ReadDBLinks(TObjectDDL& object, const ReaderArgs& args)
{
    dbLink(object, args);
}

void ReadLibraries(TObjectDDL& object, const ReaderArgs& args)
{
    library(object, args);
}

void ReadRestorePoints(TObjectDDL& object, const ReaderArgs& args)
{
    restorePoint(object, args);
}

void ReadEditions(TObjectDDL& object, const ReaderArgs& args)
{
    edition(object, args);
}

} // namespace tw::ddlreaders
