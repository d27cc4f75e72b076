#include "Printers.h"
#include "common/LangText.h"
#include "ddl/ObjectDDL.h"
#include "ddl/PromptsAndDrops.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

int g_lang = 0;
int lang() { return g_lang; }

struct DropCase {
    TObjectType kind;
    QString owner;
    QString name;
    QString version;
    bool cascade;
    QStringList lines;
};

QStringList dropLines(OracleSessionDouble& session, const DropCase& c, bool enabled = true)
{
    TExtractDDLPreferencesRec prefs;
    prefs.ExtractDDLDrop = true;
    prefs.ExtractDDLDropCascade = c.cascade;
    prefs.ExtractDDLCreate = false; // the DROP block alone
    TObjectDDL o(prefs, &session, true, c.version, QStringLiteral("DBA"), c.owner, c.name, QString(), c.kind);
    QStringList lines;
    o.ReadDDL(lines, nullptr, QString(), false, false, false, enabled, QString(), QString(), true, true, false);
    return lines;
}

} // namespace

TEST(DDLDrops, StatementsByKindVersionAndCascade)
{
    OracleSessionDouble session;
    session.setStrict(true);
    session.allow(QStringLiteral("FROM SYS.DBA_QUEUE_TABLES"));
    session.allow(QStringLiteral("FROM SYS.USER_QUEUE_TABLES"));
    // A materialized view's comments are read even with the statement off.
    session.allow(QStringLiteral("_MVIEW_COMMENTS"));
    const DropCase cases[] = {
        {ttTable, "SCOTT", "EMP", "C.1", true, {"DROP TABLE SCOTT.EMP CASCADE CONSTRAINTS", "/"}},
        {ttTable, "SCOTT", "EMP", "C.1", false, {"DROP TABLE SCOTT.EMP", "/"}},
        {ttSynonym, "PUBLIC", "S", "9.2", true, {"DROP PUBLIC SYNONYM S FORCE", "/"}},
        {ttSynonym, "PUBLIC", "S", "9.0", true, {"DROP PUBLIC SYNONYM S", "/"}},
        {ttSynonym, "SCOTT", "S", "9.2", false, {"DROP SYNONYM SCOTT.S", "/"}},
        {ttMaterializedView, "SCOTT", "MV", "A.0", false, {"DROP MATERIALIZED VIEW SCOTT.MV PRESERVE TABLE", "/"}},
        {ttMaterializedView, "SCOTT", "MV", "A.0", true, {"DROP MATERIALIZED VIEW SCOTT.MV", "/"}},
        {ttTablespace, "", "TS", "9.0", true, {"DROP TABLESPACE TS INCLUDING CONTENTS AND DATAFILES CASCADE CONSTRAINTS", "/"}},
        {ttTablespace, "", "TS", "8.1", true, {"DROP TABLESPACE TS INCLUDING CONTENTS CASCADE CONSTRAINTS", "/"}},
        {ttNewJob, "SCOTT", "J1", "B.1", false,
         {"BEGIN", "  SYS.DBMS_SCHEDULER.DROP_JOB('SCOTT.J1', FALSE, FALSE, 'STOP_ON_FIRST_ERROR');", "END;", "/"}},
        {ttNewJob, "SCOTT", "J1", "A.2", false, {"BEGIN", "  SYS.DBMS_SCHEDULER.DROP_JOB('SCOTT.J1', FALSE);", "END;", "/"}},
        {ttWindowGroup, "SYS", "G", "B.1", false,
         {"BEGIN", "  SYS.DBMS_SCHEDULER.DROP_WINDOW_GROUP('SYS.G', FALSE);", "END;", "/"}},
        {ttWindowGroup, "SYS", "G", "B.2", false, {"BEGIN", "  SYS.DBMS_SCHEDULER.DROP_GROUP('SYS.G', FALSE);", "END;", "/"}},
        {ttRollbackSegment, "", "R", "9.2", false,
         {"ALTER ROLLBACK SEGMENT R OFFLINE", "/", "DROP ROLLBACK SEGMENT R", "/"}},
        {ttEdition, "", "E1", "C.1", true, {"DROP EDITION E1 CASCADE", "/"}},
        // Names are quoted as identifiers and doubled inside literals.
        {ttTable, "SCOTT", "emp", "C.1", false, {"DROP TABLE SCOTT.\"emp\"", "/"}},
        {ttNewJob, "SCOTT", "it's", "A.2", false, {"BEGIN", "  SYS.DBMS_SCHEDULER.DROP_JOB('SCOTT.\"it''s\"', FALSE);", "END;", "/"}},
        {ttConsumerGroup, "", "G'X", "C.1", false,
         {"BEGIN", "  SYS.DBMS_RESOURCE_MANAGER.CLEAR_PENDING_AREA();", "  SYS.DBMS_RESOURCE_MANAGER.CREATE_PENDING_AREA();",
          "  SYS.DBMS_RESOURCE_MANAGER.DELETE_CONSUMER_GROUP ('G''X');",
          "  SYS.DBMS_RESOURCE_MANAGER.SUBMIT_PENDING_AREA();", "END;", "/"}},
    };
    for (const DropCase& c : cases)
        EXPECT_EQ(dropLines(session, c), c.lines) << ObjectTypeValueName(c.kind).toStdString() << " " << c.name.toStdString();
    const DropCase offline{ttRollbackSegment, "", "R", "9.2", false, {"DROP ROLLBACK SEGMENT R", "/"}};
    EXPECT_EQ(dropLines(session, offline, false), offline.lines);
    EXPECT_TRUE(session.unexpected().isEmpty()) << session.unexpected().join(QLatin1Char('\n')).toStdString();
}

TEST(DDLDrops, QueueTableGetsTheQueueBlock)
{
    OracleSessionDouble session;
    session.setStrict(true);
    session.addResult(QStringLiteral("FROM SYS.DBA_QUEUE_TABLES"), {QStringLiteral("1")}, {{1}},
                      {{QStringLiteral("OBJECT_NAME"), QStringLiteral("QT")}});
    const DropCase c{ttTable, "APP", "QT", "C.1", true,
                     {"BEGIN", "  SYS.DBMS_AQADM.DROP_QUEUE_TABLE (QUEUE_TABLE => 'APP.QT');", "END;", "/"}};
    EXPECT_EQ(dropLines(session, c), c.lines);
}

TEST(DDLPrompts, BothLanguagesAndOwnerRules)
{
    setLanguageIndexHook(&lang);
    TExtractDDLPreferencesRec p;
    p.ExtractDDLPrompts = true;
    const QString tv = QStringLiteral("C.1");
    g_lang = 0;
    EXPECT_EQ(TDeprecated::GetPrompt(p, ttTable, "SCOTT", "EMP", {}, {}, TDDLAction::daCreateObject, tv),
              QStringLiteral("PROMPT Creating TABLE SCOTT.EMP"));
    EXPECT_EQ(TDeprecated::GetPrompt(p, ttIndex, "SCOTT", "IDX", "SCOTT", "EMP", TDDLAction::daCreateIndex, tv),
              QStringLiteral("PROMPT Creating Index SCOTT.IDX on SCOTT.EMP"));
    EXPECT_EQ(TDeprecated::GetPrompt(p, ttIndex, "SCOTT", "IDX", "SCOTT", "EMP", TDDLAction::daCreateTableIndexes, tv),
              QStringLiteral("PROMPT Creating Indexes on SCOTT.EMP"));
    EXPECT_EQ(TDeprecated::GetPrompt(p, ttEdition, "SYS", "E1", {}, {}, TDDLAction::daDrop, tv),
              QStringLiteral("PROMPT Dropping EDITION E1"));
    g_lang = 1;
    EXPECT_EQ(TDeprecated::GetPrompt(p, ttTable, "SCOTT", "EMP", {}, {}, TDDLAction::daCreateObject, tv),
              QStringLiteral("PROMPT Создание TABLE SCOTT.EMP"));
    EXPECT_EQ(TDeprecated::GetPrompt(p, ttDBARole, "", "R1", {}, {}, TDDLAction::daGrantRoleToRole, tv),
              QStringLiteral("PROMPT Выдача Рол(ь, ей) R1 для Рол(и, ей)"));
    g_lang = 0;
    p.ExtractDDLSchemaName = false;
    EXPECT_EQ(TDeprecated::GetPrompt(p, ttTable, "SCOTT", "EMP", {}, {}, TDDLAction::daCreateObject, tv),
              QStringLiteral("PROMPT Creating TABLE EMP"));
    p.ExtractDDLPrompts = false;
    EXPECT_TRUE(TDeprecated::GetPrompt(p, ttTable, "SCOTT", "EMP", {}, {}, TDDLAction::daCreateObject, tv).isEmpty());
}
