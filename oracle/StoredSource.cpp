#include "oracle/StoredSource.h"

#include "common/OracleNames.h"
#include "common/TextFields.h"
#include "oracle/DMod.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

void reset(OracleQuery& q)
{
    q.SQL().clear();
    q.DeleteVariables();
}

void bind(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

QString rightTrimmed(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString leftTrimmed(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

QString trimEnd(const QString& s, QStringView chars)
{
    int n = int(s.size());
    while (n > 0 && chars.contains(s.at(n - 1)))
        --n;
    return s.left(n);
}

} // namespace

QString StoredSourceContext::connectedUser() const
{
    return session ? session->LogonUsername() : QString();
}

StoredSourceContext StoredSourceContextOf(TDM& dm, bool includeDBOwner)
{
    StoredSourceContext ctx;
    ctx.session = &dm.osMain();
    ctx.version = dm.OracleVersion();
    ctx.prefix = dm.SysViewPrefix();
    ctx.includeDBOwner = includeDBOwner;
    return ctx;
}

void BuildUserListSQL(OracleQuery& q, const QString& serverVersion, bool countOnly)
{
    reset(q);
    if (countOnly)
        q.SQL() << QStringLiteral("SELECT COUNT(*) LINE_COUNT FROM (");
    q.SQL() << (serverVersion == QLatin1String("9.2") ? QStringLiteral("SELECT /*+ FIRST_ROWS */ USERNAME")
                                                       : QStringLiteral("SELECT USERNAME"));
    q.SQL() << QStringLiteral("FROM SYS.ALL_USERS AU");
    q.SQL() << (countOnly ? QStringLiteral(")") : QStringLiteral("ORDER BY 1"));
}

void BuildObjectListSQL(OracleQuery& q, const StoredSourceContext& ctx, const QString& owner,
                        const QString& objectType, const QString& nameMask, bool countOnly)
{
    reset(q);
    if (countOnly)
        q.SQL() << QStringLiteral("SELECT COUNT(*) LINE_COUNT FROM (");
    const QString t = objectType.isEmpty() ? QStringLiteral("OBJECT_TYPE") : QStringLiteral(":L_OBJECT_TYPE");
    if (owner != ctx.connectedUser()) {
        q.SQL() << QStringLiteral("SELECT OWNER, OBJECT_NAME NAME, OBJECT_TYPE, STATUS")
                << QStringLiteral("FROM ") + ctx.prefix + QStringLiteral("_OBJECTS")
                << QStringLiteral("WHERE OBJECT_TYPE = ") + t << QStringLiteral("  AND OWNER = :L_OWNER");
    } else {
        q.SQL() << QStringLiteral("SELECT :L_OWNER OWNER, OBJECT_NAME NAME, OBJECT_TYPE, STATUS")
                << QStringLiteral("FROM USER_OBJECTS") << QStringLiteral("WHERE OBJECT_TYPE = ") + t;
    }
    if (QString::compare(ctx.version, QLatin1String("A.0")) >= 0)
        q.SQL() << QStringLiteral("AND OBJECT_NAME NOT LIKE 'BIN$%'");
    if (!nameMask.isEmpty())
        q.SQL() << QStringLiteral("AND OBJECT_NAME LIKE :L_NAME_MASK");
    q.SQL() << (countOnly ? QStringLiteral(")") : QStringLiteral("ORDER BY OBJECT_NAME"));
    bind(q, QStringLiteral("L_OWNER"), owner);
    if (!objectType.isEmpty())
        bind(q, QStringLiteral("L_OBJECT_TYPE"), objectType);
    if (!nameMask.isEmpty())
        bind(q, QStringLiteral("L_NAME_MASK"), nameMask);
}

void BuildStoredSourceSQL(OracleQuery& q, const StoredSourceContext& ctx, const QString& owner,
                          const QString& objectType, const QString& name)
{
    reset(q);
    const bool other = owner != ctx.connectedUser();
    if (objectType != QLatin1String("TRIGGER")) {
        q.SQL() << QStringLiteral("SELECT TEXT");
        if (other)
            q.SQL() << QStringLiteral("FROM ") + ctx.prefix + QStringLiteral("_SOURCE")
                    << QStringLiteral("WHERE OWNER = :L_OBJECT_OWNER AND");
        else
            q.SQL() << QStringLiteral("FROM USER_SOURCE") << QStringLiteral("WHERE");
        q.SQL() << QStringLiteral("TYPE = :L_OBJECT_TYPE AND") << QStringLiteral("NAME = :L_OBJECT_NAME")
                << QStringLiteral("ORDER BY LINE");
    } else {
        q.SQL() << (QString::compare(ctx.version, QLatin1String("8.1")) < 0
                        ? QStringLiteral("SELECT STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE, TABLE_OWNER, TABLE_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, 'TABLE' BASE_OBJECT_TYPE, NULL ACTION_TYPE")
                        : QStringLiteral("SELECT STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE, TABLE_OWNER, TABLE_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, BASE_OBJECT_TYPE, ACTION_TYPE"));
        if (other)
            q.SQL() << QStringLiteral("FROM ") + ctx.prefix + QStringLiteral("_TRIGGERS")
                    << QStringLiteral("WHERE OWNER = :L_OBJECT_OWNER") << QStringLiteral("AND TRIGGER_NAME = :L_OBJECT_NAME");
        else
            q.SQL() << QStringLiteral("FROM USER_TRIGGERS") << QStringLiteral("WHERE TRIGGER_NAME = :L_OBJECT_NAME");
        q.SQL() << QStringLiteral("AND :L_OBJECT_TYPE = :L_OBJECT_TYPE");
    }
    if (other)
        bind(q, QStringLiteral("L_OBJECT_OWNER"), owner);
    bind(q, QStringLiteral("L_OBJECT_TYPE"), objectType);
    bind(q, QStringLiteral("L_OBJECT_NAME"), name);
}

void BuildTriggerTextSQL(OracleQuery& q, const StoredSourceContext& ctx, const QString& owner,
                         const QString& objectType, const QString& name, bool wrappedCheck)
{
    reset(q);
    const bool other = owner != ctx.connectedUser();
    if (objectType != QLatin1String("TRIGGER")) {
        if (other)
            q.SQL() << QStringLiteral("SELECT OWNER, NAME, TEXT, NULL DESCRIPTION")
                    << QStringLiteral("FROM ") + ctx.prefix + QStringLiteral("_SOURCE")
                    << QStringLiteral("WHERE OWNER = :L_OWNER") << QStringLiteral("AND NAME = :L_OBJECT_NAME");
        else
            q.SQL() << QStringLiteral("SELECT :L_OWNER OWNER, NAME, TEXT, NULL DESCRIPTION")
                    << QStringLiteral("FROM USER_SOURCE") << QStringLiteral("WHERE NAME = :L_OBJECT_NAME");
        q.SQL() << QStringLiteral("AND TYPE = :L_OBJECT_TYPE");
        q.SQL() << (wrappedCheck ? QStringLiteral("AND UPPER(TEXT) LIKE '%WRAPPED%' ") : QStringLiteral("ORDER BY LINE"));
    } else {
        if (other)
            q.SQL() << QStringLiteral("SELECT OWNER, TRIGGER_NAME NAME, TRIGGER_BODY TEXT, DESCRIPTION")
                    << QStringLiteral("FROM ") + ctx.prefix + QStringLiteral("_TRIGGERS")
                    << QStringLiteral("WHERE OWNER = :L_OWNER") << QStringLiteral("AND TRIGGER_NAME = :L_OBJECT_NAME");
        else
            q.SQL() << QStringLiteral("SELECT :L_OWNER OWNER, TRIGGER_NAME NAME, TRIGGER_BODY TEXT, DESCRIPTION")
                    << QStringLiteral("FROM USER_TRIGGERS") << QStringLiteral("WHERE TRIGGER_NAME = :L_OBJECT_NAME");
        q.SQL() << QStringLiteral("AND :L_OBJECT_TYPE = :L_OBJECT_TYPE");
    }
    bind(q, QStringLiteral("L_OWNER"), owner);
    bind(q, QStringLiteral("L_OBJECT_TYPE"), objectType);
    bind(q, QStringLiteral("L_OBJECT_NAME"), name);
}

void ReadTriggerTexts(const StoredSourceContext& ctx, const QString& owner, const QString& objectType,
                      const QString& name, QStringList& lines, bool wrappedCheck)
{
    lines.clear();
    auto q = ctx.session->NewQuery();
    BuildTriggerTextSQL(*q, ctx, owner, objectType, name, wrappedCheck);
    q->Execute();
    for (; !q->Eof(); q->Next()) {
        if (!q->FieldIsNull(QStringLiteral("DESCRIPTION")))
            lines << objectType + QLatin1Char(' ') + rightTrimmed(q->FieldAsString(QStringLiteral("DESCRIPTION")));
        lines << rightTrimmed(q->FieldAsString(QStringLiteral("TEXT")));
    }
}

void ReadStoredObjectSource(const StoredSourceContext& ctx, const QString& owner, const QString& objectType,
                            const QString& name, QStringList& lines)
{
    auto q = ctx.session->NewQuery();
    BuildStoredSourceSQL(*q, ctx, owner, objectType, name);
    q->Execute();
    if (objectType != QLatin1String("TRIGGER")) {
        for (; !q->Eof(); q->Next())
            lines << rightTrimmed(q->FieldAsString(QStringLiteral("TEXT")));
    } else if (q->Eof()) {
        lines << QStringLiteral("-- Trigger source is not available");
    } else {
        RebuildTriggerDDL(ctx, owner, name, *q, lines);
    }
    CompleteCreateHeader(objectType, name, owner, lines, ctx.includeDBOwner);
}

void RebuildTriggerDDL(const StoredSourceContext& ctx, const QString& owner, const QString& triggerName,
                       const OracleQuery& q, QStringList& lines)
{
    const QString ownerDot = ctx.includeDBOwner ? QuoteOracleName(owner) + QLatin1Char('.') : QString();
    lines << QStringLiteral("CREATE OR REPLACE TRIGGER ") + ownerDot + QuoteOracleName(triggerName);

    QString d = trimEnd(q.FieldAsString(QStringLiteral("DESCRIPTION")).toUpper(), u"\r\n ");
    int cut = PosWholeWord(QStringLiteral("BEFORE"), d);
    if (cut == 0)
        cut = PosWholeWord(QStringLiteral("AFTER"), d);
    if (cut == 0)
        cut = PosWholeWord(QStringLiteral("INSTEAD"), d);
    if (cut > 0) {
        d = d.mid(cut - 1);
    } else {
        const int crlf = d.indexOf(QStringLiteral("\r\n"));
        d = crlf >= 0 ? d.mid(crlf + 2) : d.mid(1);
    }

    const QString base = q.FieldAsString(QStringLiteral("BASE_OBJECT_TYPE"));
    const QString tableOwner = q.FieldAsString(QStringLiteral("TABLE_OWNER"));
    const QString tableName = q.FieldAsString(QStringLiteral("TABLE_NAME"));
    if (base == QLatin1String("TABLE") || base == QLatin1String("VIEW")) {
        const QString kw = PosWholeWord(QStringLiteral("ON NESTED TABLE"), d) > 0 ? QStringLiteral("OF") : QStringLiteral("ON");
        QString search = kw + QLatin1Char(' ') + QuoteOracleName(tableOwner) + QLatin1Char('.') + QuoteOracleName(tableName);
        int at = PosWholeWord(search.toUpper(), d);
        if (at == 0) {
            search = kw + QLatin1Char(' ') + QuoteOracleName(tableName);
            at = PosWholeWord(search.toUpper(), d);
        }
        if (at > 0) {
            const bool withOwner = ctx.includeDBOwner ||
                                   (ctx.session && tableOwner != ctx.session->LogonUserSchemaName());
            const QString tableDot = withOwner ? QuoteOracleName(tableOwner) + QLatin1Char('.') : QString();
            d.replace(at - 1, search.size(), kw + QLatin1Char(' ') + tableDot + QuoteOracleName(tableName));
        }
    } else if (base == QLatin1String("SCHEMA")) {
        const QString search = (QuoteOracleName(owner) + QStringLiteral(".SCHEMA")).toUpper();
        const int at = PosWholeWord(search, d);
        if (at > 0)
            d.remove(at - 1, search.size() - 6);
    }
    lines << QStringLiteral("  ") + d;
    if (!q.FieldIsNull(QStringLiteral("WHEN_CLAUSE")))
        lines << QStringLiteral("  WHEN (") + q.FieldAsString(QStringLiteral("WHEN_CLAUSE")) + QLatin1Char(')');
    QString body = q.FieldAsString(QStringLiteral("TRIGGER_BODY"));
    if (q.FieldAsString(QStringLiteral("ACTION_TYPE")) == QLatin1String("CALL"))
        body = QStringLiteral("  CALL ") + trimEnd(body, u"\r\n ;");
    lines << body;

    QString whole = lines.join(QLatin1Char('\n')).trimmed();
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = whole.split(QLatin1Char('\n'));
    lines << QStringLiteral("/");
    if (q.FieldAsString(QStringLiteral("STATUS")) == QLatin1String("DISABLED"))
        lines << QStringLiteral("ALTER TRIGGER ") + ownerDot + QuoteOracleName(triggerName) + QStringLiteral(" DISABLE")
              << QStringLiteral("/");
}

QString NormalizeObjectName(const QString& name)
{
    QString n = name.toUpper();
    if (n.size() >= 3 && n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))
        n = n.mid(1, n.size() - 2);
    return n;
}

QString MatchCaseOf(const QString& text, const QString& sample)
{
    const QString quotes = QStringLiteral("\"");
    if (sample.isEmpty())
        return text;
    if (sample == sample.toUpper())
        return ChangeCaseOutsideQuotes(text, true, quotes);
    if (sample == sample.toLower())
        return ChangeCaseOutsideQuotes(text, false, quotes);
    QStringList words = sample.split(QLatin1Char(' '));
    for (QString& w : words)
        if (!w.isEmpty())
            w = w.left(1).toUpper() + w.mid(1).toLower();
    if (words.join(QLatin1Char(' ')) == sample)
        return InitCapOutsideQuotes(text, quotes);
    return text;
}

void CompleteCreateHeader(const QString& objectType, const QString& name, const QString& owner, QStringList& lines,
                          bool includeDBOwner)
{
    const QString target = NormalizeObjectName(name);
    bool inBlock = false;
    int firstWordLine = -1;
    QString firstWord;
    static const QString separators = QStringLiteral(". \t(),/\r\n");
    for (int i = 0; i < lines.size(); ++i) {
        // The line with its comments blanked.
        QString work = lines.at(i);
        for (int c = 0; c < work.size(); ++c) {
            if (inBlock) {
                if (work.at(c) == QLatin1Char('*') && c + 1 < work.size() && work.at(c + 1) == QLatin1Char('/')) {
                    work[c] = QLatin1Char(' ');
                    work[c + 1] = QLatin1Char(' ');
                    ++c;
                    inBlock = false;
                } else {
                    work[c] = QLatin1Char(' ');
                }
            } else if (work.mid(c, 2) == QLatin1String("--")) {
                for (int k = c; k < work.size(); ++k)
                    work[k] = QLatin1Char(' ');
                break;
            } else if (work.mid(c, 2) == QLatin1String("/*")) {
                work[c] = QLatin1Char(' ');
                work[c + 1] = QLatin1Char(' ');
                ++c;
                inBlock = true;
            }
        }
        QStringList tokens;
        SplitQuoted(work, tokens, separators, true, true);
        QString lineFirst;
        int column = 1;
        QList<int> columns;
        for (const QString& t : tokens) {
            columns << column;
            column += int(t.size());
        }
        for (int k = 0; k < tokens.size(); ++k) {
            const QString& t = tokens.at(k);
            if (t.trimmed().isEmpty())
                continue;
            if (lineFirst.isEmpty())
                lineFirst = t;
            if (firstWord.isEmpty()) {
                firstWord = t;
                firstWordLine = i;
            }
            if (NormalizeObjectName(t) != target)
                continue;
            // The name: with its owner when "owner." stands right before it.
            QString ownerToken;
            int start = columns.at(k);
            if (k >= 2 && tokens.at(k - 1) == QLatin1String(".") && !tokens.at(k - 2).trimmed().isEmpty()) {
                ownerToken = tokens.at(k - 2);
                start = columns.at(k - 2);
            }
            const QString line = lines.at(i);
            const QString ownerDot =
                includeDBOwner ? QuoteOracleName(ownerToken.isEmpty() ? owner : ownerToken) + QLatin1Char('.') : QString();
            const QString before = line.left(start - 1);
            const QString rest = line.mid(columns.at(k) - 1 + t.size());
            if (!firstWord.isEmpty() && objectType.toUpper().startsWith(firstWord.toUpper())) {
                lines[i] = leftTrimmed(rightTrimmed(before) + QLatin1Char(' ') + MatchCaseOf(ownerDot, lineFirst) + t +
                                       QLatin1Char(' ') + leftTrimmed(rest));
                lines[firstWordLine] = MatchCaseOf(QStringLiteral("CREATE OR REPLACE "), firstWord) +
                                       lines.at(firstWordLine).trimmed();
                lines.erase(lines.begin(), lines.begin() + firstWordLine);
            } else {
                lines[i] = MatchCaseOf(QStringLiteral("CREATE OR REPLACE ") + objectType + QLatin1Char(' ') + ownerDot,
                                       lineFirst) + t + QLatin1Char(' ') + leftTrimmed(rest);
                lines.erase(lines.begin(), lines.begin() + i);
            }
            return;
        }
    }
}

} // namespace tw
