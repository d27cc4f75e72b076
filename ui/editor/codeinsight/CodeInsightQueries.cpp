#include "ui/editor/codeinsight/CodeInsightQueries.h"
#include "analysis/SqlTokenizer.h"
#include "common/AppMessages.h"
#include "common/DataTypeTexts.h"
#include "common/LangText.h"
#include "common/OracleNames.h"
#include "common/TextFields.h"
#include "oracle/ObjectResolution.h"
#include "oracle/OracleSession.h"
#include "oracle/SessionProcs.h"
#include "ui/editor/codeinsight/CodeParsers.h"

#include <QSet>
#include <QThread>

namespace tw {

namespace {

QString noParametersText()
{
    return PickLangText(QStringLiteral("Stored object has no parameters/Хранимый объект не имеет параметров/"));
}

QString literal(const QString& s) { return u'\'' + QString(s).replace(u'\'', QLatin1String("''")) + u'\''; }

TCodeInsightData entry(const QString& value, const QString& comments, bool dbObject, const QString& caption)
{
    TCodeInsightData d;
    d.Value = value;
    d.Comments = comments;
    d.DatabaseObject = dbObject;
    d.CaptionText = caption;
    return d;
}

QList<QVariantList> allRows(OracleQuery& q, const std::function<bool()>& stopped)
{
    QList<QVariantList> rows;
    for (; !q.Eof() && !(stopped && stopped()); q.Next()) {
        QVariantList r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r << q.Field(i);
        rows << r;
    }
    return rows;
}

} // namespace

bool TCodeInsightDictionary::Stopped() const { return StopThread && StopThread->isInterruptionRequested(); }

QString TCodeInsightDictionary::userName() const { return FOracleSession ? FOracleSession->LogonUsername() : QString(); }

void TCodeInsightDictionary::log(const QString& text) const
{
    if (Log)
        Log(text);
    else
        WriteAppLogClass(QStringLiteral("TCodeInsightThread"), text, false);
}

void TCodeInsightDictionary::AddSchemaObjects(const QString& AOwner, TCICursorContextAttr AContext, bool AQualified)
{
    if (!ScanOracle || IncludeDBObjects.trimmed().size() < 2 || !FOracleSession)
        return;
    const QString owner = StripDoubleQuotes(AOwner);
    const bool own = owner == userName();
    auto q = FOracleSession->NewQuery();
    QStringList& sql = q->SQL();
    sql << QStringLiteral("SELECT OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME, ") << QStringLiteral("NULL ORD");
    if (own)
        sql << QStringLiteral("FROM SYS.USER_OBJECTS") << QStringLiteral("WHERE :OBJECT_OWNER = :OBJECT_OWNER");
    else
        sql << QStringLiteral("FROM SYS.") + FSysViewPrefix + QStringLiteral("_OBJECTS")
            << QStringLiteral("WHERE OWNER = :OBJECT_OWNER");
    QString list;
    bool publicSynonyms = false;
    const auto kept = [&](TObjectType k) {
        const bool tableLike = k == ttTable || k == ttView || k == ttMaterializedView || k == ttSynonym ||
                               k == ttPublicSynonym;
        switch (AContext) {
        case cicPLSQL:
        case cicOnlyColumns:
        case cicUnknown: return true;
        case cicAfterFrom:
        case cicAfterUpdate:
        case cicAfterEditBrowse: return tableLike;
        case cicAfterSelect: return FromClause.isEmpty() ? tableLike || k == ttFunction : k == ttFunction;
        default: return k == ttFunction;
        }
    };
    for (const QString& raw : IncludeDBObjects.split(u';')) {
        const QString name = raw.trimmed();
        if (name.isEmpty())
            continue;
        const TObjectType k = GetNativeObjectType(name);
        if (!kept(k))
            continue;
        if (k == ttPublicSynonym) {
            publicSynonyms = true;
            continue;
        }
        if (!list.isEmpty())
            list += QStringLiteral(", ");
        list += literal(name);
        if (k == ttPackage)
            list += QStringLiteral(", ") + literal(ObjectTypeToName(ttPackageBody, FOracleSession->ServerVersionChar()));
        else if (k == ttType || k == ttObjectType)
            list += QStringLiteral(", ") + literal(ObjectTypeToName(ttObjectTypeBody, FOracleSession->ServerVersionChar()));
    }
    if (list.contains(QLatin1String("'MATERIALIZED VIEW")))
        list += QStringLiteral(", 'SNAPSHOT'");
    if (list.trimmed().size() >= 2) {
        sql << QStringLiteral("AND OBJECT_TYPE IN (") + list + u')';
        if (FOracleVersion >= QLatin1String("8.0"))
            sql << QStringLiteral("AND GENERATED = 'N'");
    }
    if (list.trimmed().isEmpty())
        sql.clear();
    if (publicSynonyms && !AQualified) {
        if (!sql.isEmpty())
            sql << QStringLiteral("UNION ALL ");
        sql << QStringLiteral("SELECT OBJECT_NAME, OBJECT_TYPE, STATUS, CREATED, LAST_DDL_TIME, ") << QStringLiteral("NULL ORD")
            << QStringLiteral("FROM SYS.") + FSysViewPrefix + QStringLiteral("_OBJECTS")
            << QStringLiteral("WHERE OWNER = 'PUBLIC' AND ") << QStringLiteral("OBJECT_TYPE = 'SYNONYM' AND ")
            << QStringLiteral(":OBJECT_OWNER = :OBJECT_OWNER");
        if (FOracleVersion >= QLatin1String("8.0"))
            sql << QStringLiteral("AND GENERATED = 'N'");
    }
    auto failed = [&](const char* what, const std::exception& e) {
        const QString msg = QString::fromUtf8(e.what());
        FDataList << entry(msg, QString(), false, QStringLiteral("Error:") + msg);
        log(QLatin1String(what) + msg);
    };
    if (!sql.isEmpty()) {
        sql << QStringLiteral("ORDER BY OBJECT_NAME");
        try {
            q->DeclareVariable(QStringLiteral("OBJECT_OWNER"), OracleVarType::String);
            q->SetVariable(QStringLiteral("OBJECT_OWNER"), owner);
            q->Execute();
            for (; !q->Eof() && !Stopped(); q->Next()) {
                const QString v = q->FieldAsString(QStringLiteral("OBJECT_NAME"));
                FDataList << entry(v,
                                   QStringLiteral("Status: ") + q->FieldAsString(QStringLiteral("STATUS")) +
                                       QStringLiteral(" Created: ") + q->FieldAsString(QStringLiteral("CREATED")),
                                   true, u':' + v);
            }
        } catch (const std::exception& e) {
            failed("Loading objects error: ", e);
        }
    }
    const auto second = [&](const char* what, const QStringList& lines, const char* column) {
        try {
            q->SQL() = lines;
            q->DeleteVariables();
            if (!own) {
                q->DeclareVariable(QStringLiteral("OBJECT_OWNER"), OracleVarType::String);
                q->SetVariable(QStringLiteral("OBJECT_OWNER"), owner);
            }
            q->Execute();
            for (; !q->Eof() && !Stopped(); q->Next()) {
                const QString v = q->FieldAsString(QLatin1String(column));
                FDataList << entry(v, QString(), true, u':' + v);
            }
        } catch (const std::exception& e) {
            failed(what, e);
        }
    };
    const QString types = IncludeDBObjects.toUpper();
    if (types.contains(QLatin1String(";OUTLINE;")) && FOracleVersion >= QLatin1String("8.1") && !Stopped()) {
        QStringList l{QStringLiteral("SELECT NAME, 'OUTLINE' OBJECT_TYPE, "), QStringLiteral("NULL ORD")};
        if (own)
            l << QStringLiteral("FROM SYS.USER_OUTLINES");
        else
            l << QStringLiteral("FROM SYS.") + FSysViewPrefix + QStringLiteral("_OUTLINES")
              << QStringLiteral("WHERE OWNER = :OBJECT_OWNER");
        l << QStringLiteral("ORDER BY NAME");
        second("Loading outlines error: ", l, "NAME");
    }
    if (types.contains(QLatin1String(";MATERIALIZED VIEW LOG;")) && !Stopped()) {
        QStringList l{QStringLiteral("SELECT DISTINCT MASTER, 'MATERIALIZED VIEW LOG' OBJECT_TYPE, "), QStringLiteral("NULL ORD")};
        if (own)
            l << QStringLiteral("FROM SYS.USER_SNAPSHOT_LOGS");
        else
            l << QStringLiteral("FROM SYS.") + FSysViewPrefix + QStringLiteral("_SNAPSHOT_LOGS")
              << QStringLiteral("WHERE LOG_OWNER = :OBJECT_OWNER");
        l << QStringLiteral("ORDER BY MASTER");
        second("Loading materialized views error: ", l, "MASTER");
    }
}

void TCodeInsightDictionary::AddSchemas()
{
    if (!FOracleSession)
        return;
    auto q = FOracleSession->NewQuery();
    q->SQL() << QStringLiteral("SELECT 'PUBLIC' USERNAME")
             << QStringLiteral("FROM ") + (SessionDualOwner.isEmpty() ? QString() : SessionDualOwner + u'.') +
                    QStringLiteral("DUAL")
             << QStringLiteral("UNION ALL")
             << QStringLiteral("SELECT ") +
                    (FOracleVersion.left(3) == QLatin1String("9.2") && FSysViewPrefix == QLatin1String("ALL")
                         ? QStringLiteral("/*+ FIRST_ROWS */ ")
                         : QString()) +
                    QStringLiteral("USERNAME")
             << QStringLiteral("FROM SYS.ALL_USERS AU") << QStringLiteral("ORDER BY 1");
    q->Execute();
    for (; !q->Eof() && !Stopped(); q->Next()) {
        const QString v = q->FieldAsString(QStringLiteral("USERNAME"));
        FDataList << entry(v, QString(), true, u':' + v);
    }
}

void TCodeInsightDictionary::AddTableColumns(const QString& AOwner, const QString& ATable, QString ALink,
                                             const QString& APrefix)
{
    if (!FOracleSession)
        return;
    // A link from the editor text goes into the statement: only a plain name
    // (with its domain dots) is written as it stands, anything else quoted.
    if (!ALink.isEmpty()) {
        if (ALink.startsWith(u'@'))
            ALink.remove(0, 1);
        bool plain = !ALink.isEmpty();
        for (QChar c : ALink)
            plain = plain && (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'.');
        ALink = u'@' + (plain ? ALink : QuoteOracleName(ALink));
    }
    auto q = FOracleSession->NewQuery();
    QStringList& sql = q->SQL();
    if (FOracleVersion >= QLatin1String("9.0"))
        sql << QStringLiteral("SELECT ATC.COLUMN_NAME, ATC.DATA_TYPE, ATC.DATA_LENGTH, ATC.DATA_PRECISION, ATC.DATA_SCALE, ATC.NULLABLE, ACC.COMMENTS, ATC.DATA_TYPE_MOD, ATC.CHAR_USED, ATC.CHAR_LENGTH");
    else if (FOracleVersion < QLatin1String("8.0"))
        sql << QStringLiteral("SELECT ATC.COLUMN_NAME, ATC.DATA_TYPE, ATC.DATA_LENGTH, ATC.DATA_PRECISION, ATC.DATA_SCALE, ATC.NULLABLE, ACC.COMMENTS, NULL DATA_TYPE_MOD, NULL CHAR_USED, NULL CHAR_LENGTH");
    else
        sql << QStringLiteral("SELECT ATC.COLUMN_NAME, ATC.DATA_TYPE, ATC.DATA_LENGTH, ATC.DATA_PRECISION, ATC.DATA_SCALE, ATC.NULLABLE, ACC.COMMENTS, ATC.DATA_TYPE_MOD, NULL CHAR_USED, NULL CHAR_LENGTH");
    const bool own = AOwner == userName();
    if (!own) {
        sql << QStringLiteral("FROM SYS.") + FSysViewPrefix + QStringLiteral("_TAB_COLUMNS") + ALink + QStringLiteral(" ATC, ") +
                   FSysViewPrefix + QStringLiteral("_COL_COMMENTS") + ALink + QStringLiteral(" ACC")
            << QStringLiteral("WHERE ATC.OWNER = :OBJECT_OWNER AND") << QStringLiteral("ACC.OWNER = ATC.OWNER AND")
            << QStringLiteral("ATC.TABLE_NAME = :OBJECT_NAME AND");
        q->DeclareVariable(QStringLiteral("OBJECT_OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OBJECT_OWNER"), StripDoubleQuotes(AOwner));
    } else {
        sql << QStringLiteral("FROM SYS.USER_TAB_COLUMNS") + ALink + QStringLiteral(" ATC, USER_COL_COMMENTS") + ALink + QStringLiteral(" ACC")
            << QStringLiteral("WHERE ATC.TABLE_NAME = :OBJECT_NAME AND");
    }
    sql << QStringLiteral("ACC.TABLE_NAME = ATC.TABLE_NAME AND") << QStringLiteral("ACC.COLUMN_NAME = ATC.COLUMN_NAME")
        << QStringLiteral("ORDER BY ATC.COLUMN_ID");
    q->DeclareVariable(QStringLiteral("OBJECT_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("OBJECT_NAME"), StripDoubleQuotes(ATable));
    q->Execute();
    int at = 0;
    for (; !q->Eof() && !Stopped(); q->Next()) {
        const QString v = (APrefix.isEmpty() ? QString() : APrefix + u'.') +
                          QuoteOracleName(q->FieldAsString(QStringLiteral("COLUMN_NAME")));
        const QString mod = q->FieldAsString(QStringLiteral("DATA_TYPE_MOD"));
        insertFront(at, entry(v, q->FieldAsString(QStringLiteral("COMMENTS")), false,
                              u':' + v + u' ' + (mod.isEmpty() ? QString() : mod + u' ') +
                                  ColumnTypeFromQuery(*q, IncludeCharSemantics).toLower()));
    }
}

void TCodeInsightDictionary::AddPackageSpecDeclarations(const QString& AOwner, const QString& APackage,
                                                        const QString& AType)
{
    if (!FOracleSession)
        return;
    auto q = FOracleSession->NewQuery();
    QStringList& sql = q->SQL();
    sql << QStringLiteral("SELECT TEXT, TYPE, LINE");
    if (AOwner != userName()) {
        sql << QStringLiteral("FROM SYS.") + FSysViewPrefix + QStringLiteral("_SOURCE") << QStringLiteral("WHERE OWNER = :OWNER AND")
            << QStringLiteral("NAME = :NAME AND");
        q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OWNER"), StripDoubleQuotes(AOwner));
    } else {
        sql << QStringLiteral("FROM SYS.USER_SOURCE") << QStringLiteral("WHERE NAME = :NAME AND");
    }
    sql << QStringLiteral("TYPE = :TYPE");
    q->DeclareVariable(QStringLiteral("NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("NAME"), StripDoubleQuotes(APackage));
    q->DeclareVariable(QStringLiteral("TYPE"), OracleVarType::String);
    q->SetVariable(QStringLiteral("TYPE"), AType);
    q->Execute();
    QString text;
    for (; !q->Eof() && !Stopped(); q->Next())
        text += q->FieldAsString(QStringLiteral("TEXT"));
    TSpecParser p;
    p.SetOwnerThread(StopThread);
    p.ParseSource(text);
    int at = 0;
    for (const QString& line : p.ParsedStructList()) {
        const QStringList f = line.split(u'~');
        const QString kind = f.value(0), name = f.value(1), type = f.value(2), decl = f.value(4);
        insertFront(at, entry(name, decl, false, kind + u':' + name + u' ' + type));
    }
}

void TCodeInsightDictionary::AddPackageSubprograms(const QString& AOwner, const QString& APackage, int AObjectId)
{
    (void)APackage;
    if (!FOracleSession)
        return;
    auto q = FOracleSession->NewQuery();
    QStringList& sql = q->SQL();
    const bool own = AOwner == FOracleSession->LogonUserSchemaName();
    sql << QStringLiteral("SELECT PR.PROCEDURE_NAME, NVL(A.ARGUMENT_NAME, 'RETURN'), A.IN_OUT, A.POSITION, A.SEQUENCE, A.DATA_LEVEL, A.DATA_TYPE, A.OVERLOAD");
    if (own)
        sql << QStringLiteral("FROM SYS.USER_PROCEDURES PR") << QStringLiteral("LEFT JOIN SYS.USER_ARGUMENTS A on");
    else
        sql << QStringLiteral("FROM SYS.ALL_PROCEDURES PR") << QStringLiteral("LEFT JOIN SYS.ALL_ARGUMENTS A on");
    if (FOracleSession->ServerVersionChar() < QLatin1String("A.1")) {
        if (!own)
            sql << QStringLiteral(" ( PR.OWNER = A.OWNER ) and");
        sql << QStringLiteral(" ( PR.OBJECT_NAME = A.PACKAGE_NAME ) and") << QStringLiteral(" ( PR.PROCEDURE_NAME = A.OBJECT_NAME )")
            << QStringLiteral("WHERE A.OBJECT_ID = :OBJECT_ID");
    } else {
        sql << QStringLiteral(" ( PR.OBJECT_ID = A.OBJECT_ID )") << QStringLiteral("and ( PR.SUBPROGRAM_ID = A.SUBPROGRAM_ID )")
            << QStringLiteral("WHERE PR.OBJECT_ID = :OBJECT_ID") << QStringLiteral("and PR.SUBPROGRAM_ID > 0");
    }
    sql << QStringLiteral("ORDER BY PR.PROCEDURE_NAME, A.OVERLOAD, A.SEQUENCE, A.POSITION ");
    q->DeclareVariable(QStringLiteral("OBJECT_ID"), OracleVarType::Integer);
    q->SetVariable(QStringLiteral("OBJECT_ID"), AObjectId);
    q->Execute();
    const QList<QVariantList> rows = allRows(*q, [this] { return Stopped(); });
    int at = 0;
    auto overloadOf = [](const QVariant& v) { return v.isNull() || v.toInt() == 0 ? 1 : v.toInt(); };
    for (qsizetype i = 0; i < rows.size() && !Stopped();) {
        const QString name = rows[i].value(0).toString();
        const int ov = overloadOf(rows[i].value(7));
        qsizetype e = i;
        while (e < rows.size() && rows[e].value(0).toString() == name && overloadOf(rows[e].value(7)) == ov)
            ++e;
        bool function = false;
        QString result;
        for (qsizetype k = i; k < e; ++k) {
            if (rows[k].value(3).toInt() == 0 && rows[k].value(5).toInt() == 0 && !rows[k].value(3).isNull())
                function = true;
            if (rows[k].value(1).toString() == QLatin1String("RETURN"))
                result = rows[k].value(6).toString();
        }
        qsizetype k = i;
        while (k < e && rows[k].value(5).toInt() != 0)
            ++k;
        QString text = name + u'(';
        for (; k < e; ++k)
            if (rows[k].value(1).toString() != QLatin1String("RETURN"))
                text += u' ' + rows[k].value(1).toString() + u' ' + rows[k].value(2).toString() + u' ' +
                        rows[k].value(6).toString() + u',';
        if (text.endsWith(u'('))
            text.chop(1);
        else
            text.back() = u')';
        if (function && !result.isEmpty())
            text += QStringLiteral(" RETURN ") + result;
        insertFront(at, entry(name, text, true, u':' + name));
        i = e;
    }
}

// ---- argument hints ----

// One overload group of an argument hint: groups go on their own lines once a
// parameter is marked, else they follow each other after commas.
static void openHintGroup(QString& text, int group, int paramNo)
{
    if (paramNo > 0 && !text.isEmpty())
        text += u'\r';
    if (group >= 2 && paramNo == 0)
        text += QStringLiteral(", ");
    text += QStringLiteral("[%1] (").arg(group);
}

static void addHintParameter(QString& text, const QString& p, bool marked)
{
    text += marked ? QStringLiteral(" ~") + p + QStringLiteral("~, ") : u' ' + p + QStringLiteral(", ");
}

static void closeHintGroup(QString& text)
{
    text.chop(2);
    text += u')';
}

QString BuildArgumentHint(const QList<QVariantList>& rows, int paramNo, const std::function<bool()>& stopped)
{
    QString text;
    int group = 0;
    auto overloadOf = [](const QVariant& v) { return v.isNull() ? 1 : v.toInt(); };
    for (qsizetype i = 0; i < rows.size();) {
        if (stopped && stopped())
            break;
        if (rows[i].value(1).toString() == QLatin1String("RETURN") && rows[i].value(5).toInt() <= 0) {
            ++i;
            continue;
        }
        const int level = rows[i].value(5).toInt();
        const int ov = overloadOf(rows[i].value(7));
        openHintGroup(text, ++group, paramNo);
        int j = 0;
        for (; i < rows.size() && rows[i].value(5).toInt() == level && overloadOf(rows[i].value(7)) == ov; ++i) {
            ++j;
            const QString p = rows[i].value(1).toString() + u' ' + rows[i].value(2).toString() + u' ' +
                              rows[i].value(6).toString();
            addHintParameter(text, p, j == paramNo);
        }
        closeHintGroup(text);
    }
    return group == 0 ? noParametersText() : text;
}

QString BuildMethodArgumentHint(const QList<QVariantList>& rows, int paramNo)
{
    QString text;
    int group = 0;
    for (qsizetype i = 0; i < rows.size();) {
        const QVariant method = rows[i].value(3);
        openHintGroup(text, ++group, paramNo);
        int j = 0;
        for (; i < rows.size() && rows[i].value(3) == method; ++i) {
            ++j;
            const QString p = rows[i].value(0).toString() + u' ' + rows[i].value(1).toString() + u' ' +
                              rows[i].value(2).toString();
            addHintParameter(text, p, j == paramNo);
        }
        closeHintGroup(text);
    }
    return group == 0 ? noParametersText() : text;
}

void TCodeInsightDictionary::AddTypeMembers(const QString& AOwner, const QString& AType)
{
    if (!FOracleSession)
        return;
    const bool own = AOwner == userName();
    auto q = FOracleSession->NewQuery();
    auto ownerAndType = [&](const QString& view, const QString& lastTypeLine) {
        if (!own) {
            q->SQL() << QStringLiteral("FROM SYS.ALL_") + view << QStringLiteral("WHERE OWNER = :OWNER AND") << lastTypeLine;
            q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
            q->SetVariable(QStringLiteral("OWNER"), StripDoubleQuotes(AOwner));
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER_") + view << QStringLiteral("WHERE ") + lastTypeLine;
        }
        q->DeclareVariable(QStringLiteral("TYPE_NAME"), OracleVarType::String);
        q->SetVariable(QStringLiteral("TYPE_NAME"), StripDoubleQuotes(AType));
    };
    // Attributes, in front.
    q->SQL() << QStringLiteral("SELECT ATTR_NAME, ATTR_TYPE_OWNER, ATTR_TYPE_NAME DATA_TYPE, LENGTH DATA_LENGTH, PRECISION DATA_PRECISION, SCALE DATA_SCALE, ATTR_TYPE_MOD");
    ownerAndType(QStringLiteral("TYPE_ATTRS"), QStringLiteral("TYPE_NAME = :TYPE_NAME"));
    q->SQL() << QStringLiteral("ORDER BY ATTR_NO ");
    q->Execute();
    int at = 0;
    for (; !q->Eof() && !Stopped(); q->Next()) {
        const QString v = q->FieldAsString(QStringLiteral("ATTR_NAME"));
        const QString mod = q->FieldAsString(QStringLiteral("ATTR_TYPE_MOD"));
        const QString type = FormatOracleDataType(q->FieldAsString(QStringLiteral("DATA_TYPE")), q->FieldAsString(QStringLiteral("DATA_LENGTH")),
                                                  q->FieldAsString(QStringLiteral("DATA_PRECISION")), q->FieldAsString(QStringLiteral("DATA_SCALE")));
        insertFront(at, entry(v, QString(), true, u':' + v + u' ' + (mod.isEmpty() ? QString() : mod + u' ') + type.toLower()));
    }
    if (Stopped())
        return;
    // Methods, appended.
    q->SQL().clear();
    q->DeleteVariables();
    q->SQL() << QStringLiteral("SELECT METHOD_NAME, METHOD_NO, PARAMETERS, METHOD_TYPE");
    ownerAndType(QStringLiteral("TYPE_METHODS"), QStringLiteral("TYPE_NAME = :TYPE_NAME"));
    q->SQL() << QStringLiteral("ORDER BY METHOD_NO");
    q->Execute();
    struct Method {
        QString name, type;
        int no, parameters;
    };
    QList<Method> methods;
    for (; !q->Eof() && !Stopped(); q->Next())
        methods.append({q->FieldAsString(QStringLiteral("METHOD_NAME")), q->FieldAsString(QStringLiteral("METHOD_TYPE")),
                        q->FieldAsInteger(QStringLiteral("METHOD_NO")), q->FieldAsInteger(QStringLiteral("PARAMETERS"))});
    for (const Method& m : methods) {
        if (Stopped())
            return;
        QString comments = m.type + u' ';
        if (m.parameters > 1)
            comments += GetTypeMethodSignature(AOwner, AType, m.name, m.no);
        FDataList << entry(m.name, comments, true, u':' + m.name);
    }
}

QString TCodeInsightDictionary::GetTypeMethodSignature(const QString& AOwner, const QString& AType, const QString& AMethod,
                                                       int AMethodNo)
{
    if (!FOracleSession)
        return {};
    auto q = FOracleSession->NewQuery();
    q->SQL() << QStringLiteral("SELECT PARAM_NAME, PARAM_MODE, PARAM_TYPE_NAME");
    if (AOwner != userName()) {
        q->SQL() << QStringLiteral("FROM SYS.ALL_METHOD_PARAMS") << QStringLiteral("WHERE OWNER = :OWNER AND")
                 << QStringLiteral("TYPE_NAME = :TYPE_NAME AND");
        q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OWNER"), StripDoubleQuotes(AOwner));
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_METHOD_PARAMS") << QStringLiteral("WHERE TYPE_NAME = :TYPE_NAME AND");
    }
    q->SQL() << QStringLiteral("METHOD_NAME = :METHOD_NAME AND") << QStringLiteral("METHOD_NO = :METHOD_NO AND")
             << QStringLiteral("PARAM_NAME <> 'SELF'") << QStringLiteral("ORDER BY PARAM_NO");
    q->DeclareVariable(QStringLiteral("TYPE_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("TYPE_NAME"), StripDoubleQuotes(AType));
    q->DeclareVariable(QStringLiteral("METHOD_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("METHOD_NAME"), AMethod);
    q->DeclareVariable(QStringLiteral("METHOD_NO"), OracleVarType::Integer);
    q->SetVariable(QStringLiteral("METHOD_NO"), AMethodNo);
    q->Execute();
    if (q->Eof())
        return {};
    QString text = QStringLiteral("(");
    QString result;
    for (; !q->Eof() && !Stopped(); q->Next()) {
        const QString mode = q->FieldAsString(QStringLiteral("PARAM_MODE"));
        const QString type = q->FieldAsString(QStringLiteral("PARAM_TYPE_NAME"));
        if (mode == QLatin1String("OUT"))
            result = type;
        else
            text += q->FieldAsString(QStringLiteral("PARAM_NAME")) + u' ' + mode + u' ' + type + QStringLiteral(", ");
    }
    text.chop(2);
    text += u')';
    if (!result.isEmpty())
        text += QStringLiteral(" RETURN ") + result;
    return text;
}

void TCodeInsightDictionary::AddCursorColumns(const QString& ACursorSource)
{
    if (!FOracleSession || ACursorSource.isEmpty())
        return;
    const int is = PosWholeWord(QStringLiteral("IS"), ACursorSource);
    if (is <= 0)
        return;
    QString query = ACursorSource.mid(is + 2);
    while (!query.isEmpty() && (query.back() == u'\r' || query.back() == u'\n' || query.back() == u' ' || query.back() == u';'))
        query.chop(1);
    auto q = FOracleSession->NewQuery();
    q->SQL() << query;
    try {
        // Parsed on the session, never run: the columns and their type codes.
        q->Describe();
    } catch (const rtl::Exception& e) {
        const QString message = QString(e.message()).remove(u'\n').remove(u'\r');
        FDataList << entry(message, QString(), false, u':' + message + u' ');
        log(QStringLiteral("Loading cursors error: ") + message);
        return;
    }
    int at = 0;
    for (int i = 0; i < q->FieldCount() && !Stopped(); ++i) {
        const QString v = q->FieldName(i);
        insertFront(at, entry(v, QString(), false, u':' + v + u' ' + OracleTypeCodeName(q->FieldTypeCode(i), true)));
    }
}

bool TCodeInsightDictionary::PackageHasSubprogram(const QString& AOwner, const QString& APackage,
                                                  const QString& ASubprogram)
{
    if (!FOracleSession)
        return false;
    try {
        auto q = FOracleSession->NewQuery();
        q->SQL() << QStringLiteral("SELECT 1");
        if (AOwner != userName())
            q->SQL() << QStringLiteral("FROM SYS.ALL_ARGUMENTS") << QStringLiteral("WHERE OWNER = :OWNER");
        else
            q->SQL() << QStringLiteral("FROM SYS.USER_ARGUMENTS") << QStringLiteral("WHERE :OWNER = :OWNER");
        q->SQL() << QStringLiteral("AND PACKAGE_NAME = :PACKAGE_NAME") << QStringLiteral("AND OBJECT_NAME = :OBJECT_NAME")
                 << QStringLiteral("AND ROWNUM < 2");
        for (const auto& [n, v] : {std::pair{"OWNER", AOwner}, {"PACKAGE_NAME", APackage}, {"OBJECT_NAME", ASubprogram}}) {
            q->DeclareVariable(QLatin1String(n), OracleVarType::String);
            q->SetVariable(QLatin1String(n), v);
        }
        q->Execute();
        return !q->Eof();
    } catch (const EOracleError& e) {
        log(e.message());
        return false;
    }
}

QString TCodeInsightDictionary::GetTypeMethodArguments(const QString& AOwner, const QString& AType,
                                                       const QString& AMethod, OracleQuery& q, int AParamNo)
{
    q.SQL().clear();
    q.DeleteVariables();
    q.SQL() << QStringLiteral("SELECT PARAM_NAME, PARAM_MODE, PARAM_TYPE_NAME, METHOD_NO");
    if (AOwner != userName()) {
        q.SQL() << QStringLiteral("FROM SYS.ALL_METHOD_PARAMS") << QStringLiteral("WHERE OWNER = :OWNER AND")
                << QStringLiteral("TYPE_NAME = :TYPE_NAME AND");
        q.DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q.SetVariable(QStringLiteral("OWNER"), StripDoubleQuotes(AOwner));
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_METHOD_PARAMS") << QStringLiteral("WHERE TYPE_NAME = :TYPE_NAME AND");
    }
    q.SQL() << QStringLiteral("METHOD_NAME = :METHOD_NAME AND") << QStringLiteral("PARAM_NAME <> 'SELF' AND")
            << QStringLiteral("PARAM_MODE <> 'OUT'") << QStringLiteral("ORDER BY METHOD_NO, PARAM_NO");
    q.DeclareVariable(QStringLiteral("TYPE_NAME"), OracleVarType::String);
    q.SetVariable(QStringLiteral("TYPE_NAME"), StripDoubleQuotes(AType));
    q.DeclareVariable(QStringLiteral("METHOD_NAME"), OracleVarType::String);
    q.SetVariable(QStringLiteral("METHOD_NAME"), AMethod);
    q.Execute();
    return BuildMethodArgumentHint(allRows(q, [this] { return Stopped(); }), AParamNo);
}

QString TCodeInsightDictionary::GetPackageSubprogramArguments(const QString& AOwner, const QString& APackage,
                                                              const QString& ASubprogram, OracleQuery& q, int AParamNo)
{
    q.SQL().clear();
    q.DeleteVariables();
    const bool old = FOracleVersion < QLatin1String("7.3");
    q.SQL() << (old ? QStringLiteral("SELECT AA.OBJECT_NAME, NVL(AA.ARGUMENT_NAME, 'RETURN'), AA.IN_OUT, AA.POSITION, AA.SEQUENCE, AA.DATA_LEVEL, AA.DATA_TYPE, NULL OVERLOAD")
                    : QStringLiteral("SELECT AA.OBJECT_NAME, NVL(AA.ARGUMENT_NAME, 'RETURN'), AA.IN_OUT, AA.POSITION, AA.SEQUENCE, AA.DATA_LEVEL, AA.DATA_TYPE, AA.OVERLOAD"));
    if (AOwner != userName()) {
        q.SQL() << QStringLiteral("FROM SYS.") + FSysViewPrefix + QStringLiteral("_OBJECTS AO, ALL_ARGUMENTS AA")
                << QStringLiteral("WHERE AO.OWNER = :OWNER AND");
        q.DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q.SetVariable(QStringLiteral("OWNER"), AOwner);
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_OBJECTS AO, USER_ARGUMENTS AA") << QStringLiteral("WHERE");
    }
    q.SQL() << QStringLiteral("AO.OBJECT_NAME = :PACKAGE_NAME AND") << QStringLiteral("AO.OBJECT_TYPE = 'PACKAGE' AND")
            << QStringLiteral("AA.OBJECT_ID = AO.OBJECT_ID AND") << QStringLiteral("AA.OBJECT_NAME = :OBJECT_NAME AND")
            << QStringLiteral("AA.DATA_LEVEL = 0 ")
            << (old ? QStringLiteral("ORDER BY AA.OBJECT_NAME, AA.SEQUENCE, AA.POSITION ")
                    : QStringLiteral("ORDER BY AA.OBJECT_NAME, AA.OVERLOAD, AA.SEQUENCE, AA.POSITION"));
    q.DeclareVariable(QStringLiteral("PACKAGE_NAME"), OracleVarType::String);
    q.SetVariable(QStringLiteral("PACKAGE_NAME"), APackage);
    q.DeclareVariable(QStringLiteral("OBJECT_NAME"), OracleVarType::String);
    q.SetVariable(QStringLiteral("OBJECT_NAME"), ASubprogram);
    q.Execute();
    return BuildArgumentHint(allRows(q, {}), AParamNo, [this] { return Stopped(); });
}

QString TCodeInsightDictionary::GetStoredSubprogramArguments(const QString& ASubprogram, OracleQuery& q, int AObjectId,
                                                             TObjectType AKind, int AParamNo)
{
    q.SQL().clear();
    q.DeleteVariables();
    const bool old = FOracleVersion < QLatin1String("7.3");
    q.SQL() << (old ? QStringLiteral("SELECT OBJECT_NAME, NVL(ARGUMENT_NAME, 'RETURN'), IN_OUT, POSITION, SEQUENCE, DATA_LEVEL, DATA_TYPE, NULL OVERLOAD")
                    : QStringLiteral("SELECT OBJECT_NAME, NVL(ARGUMENT_NAME, 'RETURN'), IN_OUT, POSITION, SEQUENCE, DATA_LEVEL, DATA_TYPE, OVERLOAD"))
            << QStringLiteral("FROM SYS.ALL_ARGUMENTS") << QStringLiteral("WHERE ");
    if (AKind != ttUnknown) {
        q.SQL() << QStringLiteral("OBJECT_ID = :OBJECT_ID AND");
        q.DeclareVariable(QStringLiteral("OBJECT_ID"), OracleVarType::Integer);
        q.SetVariable(QStringLiteral("OBJECT_ID"), AObjectId);
    }
    q.SQL() << QStringLiteral("OBJECT_NAME = :OBJECT_NAME AND") << QStringLiteral("DATA_LEVEL = 0")
            << (old ? QStringLiteral("ORDER BY OBJECT_NAME, SEQUENCE, POSITION ")
                    : QStringLiteral("ORDER BY OBJECT_NAME, OVERLOAD, SEQUENCE, POSITION"));
    q.DeclareVariable(QStringLiteral("OBJECT_NAME"), OracleVarType::String);
    q.SetVariable(QStringLiteral("OBJECT_NAME"), ASubprogram);
    q.Execute();
    return BuildArgumentHint(allRows(q, {}), AParamNo, [this] { return Stopped(); });
}

QString TCodeInsightDictionary::DescribeArguments(QString APackageOwner, QString APackageName,
                                                  const QString& AProcedureName, int AParamNo, TObjectType AEditedType,
                                                  const QString& AEditedOwner, const QString& AEditedName)
{
    QString name = APackageName.isEmpty() ? AProcedureName : APackageName;
    if (name.isEmpty() || !FOracleSession)
        return {};
    TObjectType kind = ttUnknown;
    bool known = false;
    if (OracleSQLFunctionNames().contains(name, Qt::CaseInsensitive)) {
        APackageOwner = QStringLiteral("SYS");
        APackageName = QStringLiteral("STANDARD");
        kind = ttPackage;
        known = true;
    } else if (!APackageOwner.isEmpty()) {
        name = APackageOwner + u'.' + name;
    }
    if (!known && APackageOwner.isEmpty() && APackageName.isEmpty() &&
        (AEditedType == ttPackage || AEditedType == ttPackageBody) &&
        PackageHasSubprogram(AEditedOwner, AEditedName, name)) {
        APackageOwner = AEditedOwner;
        APackageName = AEditedName;
        kind = ttPackage;
        known = true;
    }
    QString argStr = noParametersText();
    auto q = FOracleSession->NewQuery();
    if (Stopped())
        return {};
    int objectId = 0;
    if (!known) {
        QString objectName, link;
        bool valid = false;
        kind = ResolveDBObject(name, APackageOwner, objectName, link, FSysViewPrefix, FOracleVersion, FOracleSession,
                               FHasDBARole, objectId, valid, {}, CodeInsightExcludedKinds(), true, true);
    }
    switch (kind) {
    case ttType:
    case ttObjectType:
    case ttObjectTypeBody:
        argStr = GetTypeMethodArguments(APackageOwner, APackageName, AProcedureName, *q, AParamNo);
        break;
    case ttPackage:
    case ttPackageBody:
        argStr = GetPackageSubprogramArguments(APackageOwner, APackageName, AProcedureName, *q, AParamNo);
        break;
    case ttProcedure:
    case ttFunction:
        argStr = GetStoredSubprogramArguments(AProcedureName, *q, objectId, kind, AParamNo);
        break;
    case ttUnknown:
        argStr = IsOracleSQLReservedWord(name)
                     ? QString()
                     : PickLangText(QStringLiteral("Object does not exist or not enough rights to display parameters./Объект не существует или не достаточно прав для показа параметров./"));
        break;
    default:
        return {};
    }
    return argStr;
}

bool IsOracleSQLReservedWord(const QString& w)
{
    static const QSet<QString> words = [] {
        const char* const list[] = {
            "ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY", "CHAR", "CHECK",
            "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE", "CURRENT", "DATE", "DECIMAL", "DEFAULT",
            "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS", "FILE", "FLASHBACK", "FLOAT", "FOR",
            "FROM", "GRANT", "GROUP", "HAVING", "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL",
            "INSERT", "INTEGER", "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS",
            "MLSLABEL", "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER", "OF", "OFFLINE",
            "ON", "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR", "PRIVILEGES", "PUBLIC", "PURGE", "RAW",
            "RENAME", "RESOURCE", "REVOKE", "ROW", "ROWID", "ROWNUM", "ROWS", "SELECT", "SESSION", "SET", "SHARE",
            "SIZE", "SMALLINT", "START", "SUCCESSFUL", "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID",
            "UNION", "UNIQUE", "UPDATE", "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER",
            "WHERE", "WITH"};
        QSet<QString> s;
        for (const char* x : list)
            s.insert(QLatin1String(x));
        return s;
    }();
    return words.contains(w.toUpper());
}

} // namespace tw
