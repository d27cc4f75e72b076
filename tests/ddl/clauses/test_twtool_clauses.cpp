#include "ddl/core/Printers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString fixturePath(const QString& name)
{
    return twtest::fixture(QStringLiteral("ddl/clauses/fixtures/") + name);
}

QStringList lines(const QString& text)
{
    QStringList l = text.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

struct ClauseRun {
    int rc = 0;
    QString out;
    QString err;
    QStringList lines() const { return ::lines(out); }
};

// ddl-clause WRITER [--fixture F] ARGS...; fixture names are looked up in the fixtures folder.
ClauseRun clause(const QString& writer, const QString& fixture, QStringList args)
{
    QStringList all{QStringLiteral("ddl-clause"), writer};
    if (!fixture.isEmpty())
        all << QStringLiteral("--fixture") << fixturePath(fixture);
    for (int i = 0; i + 1 < args.size(); ++i)
        if (args.at(i) == u"--compare")
            args[i + 1] = fixturePath(args.at(i + 1));
    all << args;
    QByteArray o, e;
    ClauseRun r;
    r.rc = twtest::runProgram(QStringLiteral("twtool"), all, &o, &e);
    r.out = QString::fromUtf8(o);
    r.err = QString::fromUtf8(e);
    return r;
}

QStringList text(const ClauseRun& r)
{
    return r.lines();
}

} // namespace

TEST(TwtoolClauses, PureClauseTexts)
{
    EXPECT_EQ(clause("compression", {}, {"C.1", "ENABLED", "BASIC"}).out, "ROW STORE COMPRESS BASIC\n");
    EXPECT_EQ(clause("tablespace-compression", {}, {"C.2", "ENABLED", "ARCHIVE LOW", "ENABLED", "ADVANCED LOW"}).out,
              "TABLE COMPRESS FOR ARCHIVE LOW INDEX COMPRESS ADVANCED LOW\n");
    EXPECT_EQ(text(clause("specs", {}, {"C.1"})),
              (QStringList{"NOCOMPRESS", "COMPRESS", "ROW STORE COMPRESS", "ROW STORE COMPRESS BASIC",
                           "ROW STORE COMPRESS ADVANCED"}));
    const QStringList exadata = text(clause("specs", {}, {"C.1", "--exadata"}));
    ASSERT_EQ(exadata.size(), 26);
    EXPECT_EQ(exadata.at(5), "COLUMN STORE COMPRESS");
    EXPECT_EQ(text(clause("specs", {}, {"B.2", "--exadata"})).size(), 10);
    EXPECT_EQ(text(clause("specs", {}, {"B.1"})).size(), 4);
    EXPECT_EQ(clause("partition-bound", {}, {"RANGE", "MAXVALUE"}).out, " VALUES LESS THAN (MAXVALUE)\n");
    EXPECT_EQ(clause("segment-creation", {}, {"N/A"}).out, "\n");
}

TEST(TwtoolClauses, StorageFromARowAndFromTheSegmentViews)
{
    ClauseRun r = clause("storage", "storage.json", {"--row", "ROWS.STORAGE", "--indent", "2", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"  STORAGE", "    (", "      INITIAL 65536", "      MINEXTENTS 1",
                                      "      MAXEXTENTS 99", "      BUFFER_POOL DEFAULT", "    )"}));
    // Old column names (MIN_EXTENT, MAX_EXTENT) are taken when the new ones are missing.
    r = clause("storage", "storage.json", {"--row", "ROWS.OLD_NAMES", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"STORAGE", "  (", "    PCTINCREASE 0", "    MINEXTENTS 2", "    MAXEXTENTS 10",
                                      "    FREELIST GROUPS 3", "  )"}));
    r = clause("storage", "storage.json", {"--row", "ROWS.INVALID", "--out", "text"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "");
    r = clause("storage", "storage.json", {"--row", "ROWS.STORAGE", "--pref", "ExtractDDLTableStorage=0"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "");

    r = clause("segment-storage", "storage.json", {"--owner", "HR", "--table", "JOBS", "--prefix", "ALL", "--indent", "2",
                                                  "--out", "text"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.lines(), (QStringList{"  --Cannot retrieve STORAGE parameters. View SYS.DBA_SEGMENTS probably be "
                                      "inaccessible."}));
    r = clause("segment-storage", "storage.json", {"--owner", "HR", "--table", "JOBS", "--out", "trace"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("FROM SYS.DBA_SEGMENTS\n     WHERE OWNER = :OWNER\n       AND SEGMENT_NAME = :SEGMENT_NAME"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(":OWNER = HR"));
    r = clause("segment-storage", "storage.json", {"--table", "EMP", "--segment-type", "TABLE", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines().value(2), "    INITIAL 65536");
}

TEST(TwtoolClauses, StorageMigrationWritesOnlyTheChangedAttribute)
{
    ClauseRun r = clause("storage", "storage.json", {"--row", "ROWS.STORAGE", "--indent", "4", "--compare", "storage_b.json",
                                               "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"-- differs by: initial [recreate] (recreate)", "    STORAGE", "      (",
                                      "        INITIAL 65536", "      )"}));
    r = clause("storage", "storage.json", {"--row", "ROWS.STORAGE", "--compare", "storage.json"});
    EXPECT_EQ(r.out, "");
}

TEST(TwtoolClauses, PhysicalAttributesAndUsingIndex)
{
    ClauseRun r = clause("physical", "storage.json", {"--row", "ROWS.PHYSICAL", "--indent", "2", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"  PCTFREE 0", "  MAXTRANS 255", "  STORAGE", "    (", "      INITIAL 65536", "    )"}));
    r = clause("physical", "storage.json", {"--row", "ROWS.DEF", "--field-prefix", "DEF_", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"PCTFREE 5", "STORAGE", "  (", "    INITIAL 8192", "  )"}));

    const QStringList base{"--table", "EMP", "--indent", "4", "--pref", "ExtractDDLTableIndexesOnline=0", "--out", "text"};
    r = clause("using-index", "using_index.json", QStringList{"--index", "PK_EMP"} + base);
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"    USING INDEX", "      TABLESPACE USERS", "      PCTFREE 10", "      INITRANS 2",
                                      "      MAXTRANS 255", "      STORAGE", "        (", "          INITIAL 65536",
                                      "          NEXT 1048576", "          MINEXTENTS 1",
                                      "          MAXEXTENTS 2147483645", "          BUFFER_POOL DEFAULT", "        )",
                                      "      LOGGING", "      VISIBLE"}));
    // COMPUTE STATISTICS only from A.1 below B.1; ONLINE by preference.
    r = clause("using-index", "using_index.json",
               {"--index", "PK_EMP", "--table", "EMP", "--target", "A.2", "--pref", "ExtractDDLTableStorage=0"});
    EXPECT_EQ(r.lines(), (QStringList{"\"USING INDEX\"", "\"  TABLESPACE USERS\"", "\"  LOGGING\"", "\"  ONLINE\"",
                                      "\"  COMPUTE STATISTICS\""}));
    r = clause("using-index", "using_index.json",
               {"--index", "PK_EMP", "--table", "EMP", "--target", "9.2", "--pref", "ExtractDDLTableStorage=0"});
    EXPECT_FALSE(r.out.contains("COMPUTE STATISTICS"));

    // A SYS_ index is described by attributes even when indexes are extracted on their own.
    r = clause("using-index", "using_index.json",
               {"--index", "SYS_C0012", "--table", "EMP", "--pref", "ExtractDDLTableIndexes=1", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"USING INDEX", "  TABLESPACE IDX", "  PCTFREE 5", "  NOLOGGING", "  ONLINE",
                                      "  REVERSE", "  INVISIBLE"}));
    r = clause("using-index", "using_index.json",
               {"--index", "PK_EMP", "--table", "EMP", "--pref", "ExtractDDLTableIndexes=1", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"USING INDEX", "  SCOTT.PK_EMP"}));
    r = clause("using-index", "using_index.json", {"--index", "UK_CODE", "--table", "EMP", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"USING INDEX", "  TABLESPACE USERS", "  LOGGING", "  COMPRESS 1"}));

    r = clause("using-index", "using_index.json", {"--index", "UK_TEXT", "--table", "EMP", "--out", "nodes"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.lines(), (QStringList{"USING_INDEX= [Different]"}));
}

TEST(TwtoolClauses, UsingIndexMigrationNamesTheChangedAttributes)
{
    const ClauseRun r = clause("using-index", "using_index.json",
                         {"--index", "PK_EMP", "--table", "EMP", "--indent", "4", "--compare", "using_index_b.json",
                          "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"-- differs by: tablespace, pctfree, initial [recreate] (recreate)", "    USING INDEX",
                                      "      TABLESPACE USERS", "      PCTFREE 10", "      STORAGE", "        (",
                                      "          INITIAL 65536", "        )"}));
}

TEST(TwtoolClauses, ConstraintsInAlterAndInlineForm)
{
    const QStringList emp{"--owner", "SCOTT", "--table", "EMP", "--out", "text"};
    ClauseRun r = clause("constraint", "constraint.json",
                   QStringList{"--constraint", "PK_EMP", "--constraint", "PK_EMP", "--slash", "--pref",
                               "ExtractDDLTableIndexes=1"} +
                       emp);
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"ALTER TABLE SCOTT.EMP", "  ADD", "    CONSTRAINT PK_EMP", "    PRIMARY KEY (EMPNO)",
                                      "    NOT DEFERRABLE", "    INITIALLY IMMEDIATE", "    NORELY", "    USING INDEX",
                                      "      SCOTT.PK_EMP", "    ENABLE", "    VALIDATE", "/"}));

    r = clause("constraint", "constraint.json", QStringList{"--constraint", "FK_DEPT", "--type", "ttForeignKey"} + emp);
    EXPECT_EQ(r.lines(), (QStringList{"ALTER TABLE SCOTT.EMP", "  ADD", "    CONSTRAINT FK_DEPT", "    FOREIGN KEY (DEPTNO)",
                                      "    REFERENCES SCOTT.DEPT(DEPTNO)ON DELETE CASCADE ", "    DEFERRABLE",
                                      "    INITIALLY DEFERRED", "    RELY", "    DISABLE", "    NOVALIDATE"}));
    // Another owner's key is always qualified; NO ACTION writes no ON DELETE.
    r = clause("constraint", "constraint.json",
               QStringList{"--constraint", "FK_MGR", "--type", "ttReferenceForeignKey", "--pref", "ExtractDDLSchemaName=0"} +
                   emp);
    EXPECT_EQ(r.lines().mid(0, 4), (QStringList{"ALTER TABLE EMP", "  ADD", "    CONSTRAINT FK_MGR", "    FOREIGN KEY (MGR)"}));
    EXPECT_EQ(r.lines().value(4), "    REFERENCES HR.EMPLOYEES(EMPLOYEE_ID)");

    r = clause("constraint", "constraint.json",
               QStringList{"--constraint", "CK_MULTI", "--type", "ttCheck", "--inline", "--indent", "2"} + emp);
    EXPECT_EQ(r.lines(), (QStringList{"  CONSTRAINT CK_MULTI ", "    CHECK ", "(SAL > 0", "AND COMM >= 0)",
                                      "    NOT DEFERRABLE", "    INITIALLY IMMEDIATE", "    NORELY", "    ENABLE",
                                      "    VALIDATE,"}));

    // A view constraint has only its status lines; the preference disables every constraint.
    r = clause("constraint", "constraint.json",
               QStringList{"--constraint", "PK_EMP", "--parent", "ttView", "--pref", "ExtractDDLTableConstDisable=1"} + emp);
    EXPECT_EQ(r.lines(), (QStringList{"ALTER VIEW SCOTT.EMP", "  ADD", "    CONSTRAINT PK_EMP", "    PRIMARY KEY (EMPNO)",
                                      "    DISABLE", "    VALIDATE"}));

    // The unnamed primary key of an index-organized table, inline.
    r = clause("constraint", "constraint.json",
               QStringList{"--constraint", "SYS_IOT_TOP_1", "--inline", "--iot", "--indent", "2"} + emp);
    EXPECT_EQ(r.lines(), (QStringList{"  PRIMARY KEY (ID)", "    NOT DEFERRABLE", "    INITIALLY IMMEDIATE", "    NORELY",
                                      "    ENABLE", "    VALIDATE,"}));
    // Hidden columns: taken on, nothing written.
    r = clause("constraint", "constraint.json", QStringList{"--constraint", "SYS_C003", "--type", "ttUniqueKey"} + emp);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "");
}

TEST(TwtoolClauses, NotNullRuleOfCheckConstraints)
{
    struct Case {
        const char* constraint;
        bool verify;
        const char* check; // the CHECK line, or null when nothing is written
    };
    const Case cases[] = {
        {"SYS_C001", true, nullptr},
        {"SYS_C001", false, "    CHECK (\"ENAME\" IS NOT NULL)"},
        {"NN_ENAME", true, "    CHECK (\"ENAME\" IS NOT NULL)"},
        {"SYS_C002", true, "    CHECK (EMP.ENAME IS NOT NULL)"},
    };
    for (const Case& c : cases) {
        QStringList args{"--owner", "SCOTT", "--table", "EMP", "--type", "ttCheck", "--constraint", c.constraint,
                         "--out", "text"};
        if (c.verify)
            args << "--verify-not-null";
        const ClauseRun r = clause("constraint", "constraint.json", args);
        EXPECT_EQ(r.rc, 0) << c.constraint << r.err.toStdString();
        if (!c.check) {
            EXPECT_EQ(r.out, "") << c.constraint;
            continue;
        }
        const QStringList l = r.lines();
        EXPECT_EQ(l.value(0), "ALTER TABLE SCOTT.EMP");
        const bool named = QByteArray(c.constraint).startsWith("NN");
        EXPECT_EQ(l.value(2), named ? "    CONSTRAINT NN_ENAME" : c.check) << c.constraint;
        EXPECT_TRUE(l.contains(c.check)) << c.constraint;
    }
}

TEST(TwtoolClauses, ConstraintMigrationAndMissingReferencedKey)
{
    ClauseRun r = clause("constraint", "constraint_disabled.json",
                   {"--owner", "SCOTT", "--table", "EMP", "--constraint", "PK_EMP", "--pref", "ExtractDDLTableIndexes=1",
                    "--compare", "constraint.json", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"-- differs by: status", "ALTER TABLE SCOTT.EMP", "  MODIFY", "    CONSTRAINT PK_EMP",
                                      "    DISABLE", "/"}));

    // In migrate mode an inline constraint of an ordinary table is refused.
    r = clause("constraint", "constraint.json",
               {"--owner", "SCOTT", "--table", "EMP", "--constraint", "PK_EMP", "--inline", "--out", "nodes"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "");

    r = clause("constraint", "constraint.json",
               {"--owner", "SCOTT", "--table", "EMP", "--constraint", "FK_LOST", "--type", "ttForeignKey", "--out", "text"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.lines(), (QStringList{"--Cannot read the key referenced by foreign key SCOTT.FK_LOST."}));
    EXPECT_EQ(r.err, "last error: Cannot read the key referenced by foreign key SCOTT.FK_LOST.\n");
    EXPECT_FALSE(r.out.contains("REFERENCES"));
}

TEST(TwtoolClauses, ColumnDefaultIdentityAndEncryption)
{
    const QString seq = QStringLiteral("\"SCOTT\".\"ISEQ$$_123\".nextval");
    ClauseRun r = clause("identity", "column.json", {"--row", "ROWS.ID_ALWAYS", "--table", "T", "--value", seq, "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "GENERATED AS IDENTITY (/* START WITH 21*/ INCREMENT BY 1 MINVALUE 1 MAXVALUE 9999 NOCYCLE "
                     "CACHE 20 NOORDER)\n");
    // BY DEFAULT is read from the identity-columns view and kept.
    r = clause("identity", "column.json",
               {"--row", "ROWS.ID_BY_DEFAULT", "--table", "T", "--value", "ISEQ$$_124.NEXTVAL", "--out", "text"});
    EXPECT_EQ(r.out, "GENERATED BY DEFAULT AS IDENTITY (/* START WITH 1*/ INCREMENT BY 2 MINVALUE 1 MAXVALUE 99 CYCLE "
                     "NOCACHE  ORDER)\n");
    r = clause("identity", "column.json", {"--row", "ROWS.ID_ON_NULL", "--table", "T", "--value", "ISEQ$$_9.nextval"});
    EXPECT_EQ(r.out, "\"GENERATED BY DEFAULT ON NULL AS IDENTITY\"\n");
    r = clause("identity", "column.json", {"--row", "ROWS.ID_ON_NULL", "--table", "T", "--value", "1", "--out", "trace"});
    EXPECT_FALSE(r.out.contains("SEQUENCES"));
    r = clause("identity", "column.json", {"--row", "ROWS.ID_ON_NULL", "--target", "A.1", "--value", seq});
    EXPECT_EQ(r.rc, 1);

    r = clause("default", "column.json",
               {"--row", "ROWS.ID_ALWAYS", "--table", "T", "--value", seq, "--pref", "ExtractDDLTableDefault=0",
                "--out", "text"});
    EXPECT_TRUE(r.out.startsWith("GENERATED AS IDENTITY ("));
    r = clause("default", "column.json", {"--row", "ROWS.PLAIN", "--value", "'abc'", "--out", "text"});
    EXPECT_EQ(r.out, "DEFAULT 'abc'\n");
    r = clause("default", "column.json", {"--row", "ROWS.PLAIN", "--value", "'abc'", "--pref", "ExtractDDLTableDefault=0"});
    EXPECT_EQ(r.out, "");

    r = clause("encrypt", "column.json",
               {"--table", "T", "--column", "SSN", "--column", "CARD", "--column", "ODD", "--column", "NAME", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"ENCRYPT  USING 'AES192' 'SHA-1' NO SALT", "ENCRYPT  USING '3DES168' 'NOMAC' SALT"}));
    r = clause("encrypt", "column.json", {"--table", "T", "--column", "SSN", "--target", "B.1", "--out", "trace"});
    EXPECT_FALSE(r.out.contains("INTEGRITY_ALG"));
    r = clause("encrypt", "column.json", {"--table", "T", "--column", "SSN", "--target", "A.1", "--out", "trace"});
    EXPECT_EQ(r.out, "");
}

TEST(TwtoolClauses, LobStorage)
{
    ClauseRun r = clause("lob", "lob.json", {"--table", "T_DOC", "--indent", "2", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"  LOB (DOC) STORE AS DOC_SEG SECUREFILE", "    (", "      TABLESPACE USERS",
                                      "      ENABLE STORAGE IN ROW", "      CHUNK 8192", "      RETENTION AUTO",
                                      "      KEEP_DUPLICATES", "      NOCOMPRESS", "      CACHE", "      STORAGE",
                                      "        (", "          INITIAL 65536", "          NEXT 1048576",
                                      "          MINEXTENTS 1", "          MAXEXTENTS 2147483645",
                                      "          BUFFER_POOL DEFAULT", "        )", "    )"}));
    r = clause("lob", "lob.json", {"--table", "T_OLD", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"LOB (TXT) STORE AS BASICFILE", "  (", "    TABLESPACE USERS",
                                      "    DISABLE STORAGE IN ROW", "    CHUNK 8192", "    PCTVERSION 10",
                                      "    RETENTION MIN 900", "    FREEPOOLS 2", "    CACHE READS NOLOGGING",
                                      "    STORAGE", "      (", "        INITIAL 131072", "        BUFFER_POOL DEFAULT",
                                      "      )", "  )"}));
    r = clause("lob", "lob.json", {"--table", "T_XML", "--lob-kind", "XMLType_storage_BINARY_XML", "--target", "B.1",
                                   "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"XMLTYPE STORE AS SECUREFILE BINARY XML", "  (", "    DEDUPLICATE",
                                      "    NOCACHE LOGGING", "  )"}));
    r = clause("lob", "lob.json", {"--table", "T_XML", "--lob-kind", "LOB_parameters", "--out", "trace"});
    EXPECT_TRUE(r.out.contains("AND (SUBSTR(LTRIM(COLUMN_NAME),1,6) <> 'SYS_NC' AND "
                               "SUBSTR(LTRIM(COLUMN_NAME),1,7) <> '\"SYS_NC')"));
    EXPECT_FALSE(r.out.contains("TABLESPACE_NAME"));
    // Nothing inside: the heading only, no parentheses.
    r = clause("lob", "lob.json", {"--table", "T_BARE", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"LOB (B) STORE AS B_SEG"}));
    r = clause("lob", "lob.json", {"--table", "T_DOC", "--pref", "ExtractDDLTableStorage=0"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "");
    r = clause("lob", "lob.json", {"--table", "T_DOC", "--target", "A.2", "--out", "trace"});
    EXPECT_TRUE(r.out.contains("NULL SECUREFILE"));
}

TEST(TwtoolClauses, NestedFlashbackSupplementalAndXmlSchema)
{
    ClauseRun r = clause("nested", "nested.json", {"--table", "T_PERSON", "--indent", "2", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"  NESTED TABLE PHONES", "    NOT SUBSTITUTABLE AT ALL LEVELS", "    STORE AS PHONES_NT",
                                      "      (", "        NESTED TABLE NUMS", "          STORE AS NUMS_NT", "      )",
                                      "    RETURN AS VALUE"}));
    r = clause("nested", "nested.json", {"--table", "T_PART", "--partition", "P1", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"NESTED TABLE ITEMS", "  STORE AS P1_ITEMS", "  RETURN AS LOCATOR"}));
    r = clause("nested", "nested.json", {"--table", "T_PART", "--partition", "P1", "--target", "B.1", "--out", "trace"});
    EXPECT_EQ(r.out, "");
    // Through a database link the link follows the view name, before the alias.
    r = clause("nested", "nested.json", {"--table", "T_PART", "--partition", "P1", "--link", "SRC", "--out", "trace"});
    EXPECT_EQ(r.rc, 1) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("FROM SYS.ALL_NESTED_TABLES@SRC NT\n        , SYS.ALL_TAB_PARTITIONS@SRC TP\n"))
        << r.out.toStdString();

    r = clause("flashback", "flashback.json", {"--table", "EMP", "--indent", "2", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"  FLASHBACK ARCHIVE FLA1"}));
    r = clause("flashback", "flashback.json", {"--owner", "HR", "--table", "JOBS", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"--Cannot retrieve FLASHBACK ARCHIVE parameters. View "
                                      "SYS.DBA_FLASHBACK_ARCHIVE_TABLES probably be inaccessible."}));
    r = clause("flashback", "flashback.json", {"--owner", "HR", "--table", "JOBS", "--prefix", "DBA", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"FLASHBACK ARCHIVE \"fla low\""}));

    r = clause("supplemental", "supplemental.json", {"--table", "EMP", "--indent", "2", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"  SUPPLEMENTAL LOG GROUP GRP1", "    (", "      ENAME,", "      SAL NO LOG", "    )",
                                      "    ALWAYS,", "  SUPPLEMENTAL LOG DATA (PRIMARY KEY) COLUMNS,"}));
    r = clause("supplemental", "supplemental.json",
               {"--table", "EMP", "--compare", "supplemental_b.json", "--out", "text"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.lines(), (QStringList{"-- differs by: supplemental logging", "ALTER TABLE SCOTT.EMP",
                                      "  DROP SUPPLEMENTAL LOG GROUP GRP2", "/", "ALTER TABLE SCOTT.EMP",
                                      "  ADD SUPPLEMENTAL LOG GROUP GRP1", "    (", "      ENAME,", "      SAL NO LOG",
                                      "    )", "    ALWAYS", "/"}));

    r = clause("xmlschema", {}, {"--schema", "http://x/po.xsd", "--element", "PO", "--nonschema", "YES", "--anyschema",
                                 "maybe", "--out", "text"});
    EXPECT_EQ(r.lines(), (QStringList{"  XMLSCHEMA \"http://x/po.xsd\"", "  ELEMENT \"PO\"", "  ALLOW NONSCHEMA"}));
}

// Compare nodes of every writer that records any, against the files in golden/.
TEST(TwtoolClauses, GoldenNodeDumps)
{
    struct Case {
        const char* golden;
        const char* writer;
        const char* fixture;
        QStringList args;
    };
    const QList<Case> cases{
        {"storage", "storage", "storage.json", {"--row", "ROWS.STORAGE", "--indent", "2"}},
        {"segment_storage", "segment-storage", "storage.json", {"--table", "EMP"}},
        {"physical", "physical", "storage.json", {"--row", "ROWS.PHYSICAL", "--forced-recreate"}},
        {"using_index", "using-index", "using_index.json", {"--table", "EMP", "--index", "PK_EMP"}},
        {"using_index_reference", "using-index", "using_index.json",
         {"--table", "EMP", "--index", "PK_EMP", "--pref", "ExtractDDLTableIndexes=1"}},
        {"constraint_pk", "constraint", "constraint.json",
         {"--owner", "SCOTT", "--table", "EMP", "--constraint", "PK_EMP", "--pref", "ExtractDDLTableIndexes=1"}},
        {"constraint_fk", "constraint", "constraint.json",
         {"--owner", "SCOTT", "--table", "EMP", "--constraint", "FK_DEPT", "--type", "ttForeignKey"}},
        {"encrypt", "encrypt", "column.json", {"--table", "T", "--column", "SSN", "--column", "ODD"}},
        {"lob", "lob", "lob.json", {"--table", "T_DOC"}},
        {"flashback", "flashback", "flashback.json", {"--table", "EMP"}},
        {"nested", "nested", "nested.json", {"--table", "T_PERSON"}},
        {"supplemental", "supplemental", "supplemental.json", {"--table", "EMP"}},
        {"xmlschema", "xmlschema", nullptr, {"--schema", "s.xsd", "--element", "E", "--anyschema", "NO"}},
    };
    const bool update = qEnvironmentVariableIsSet("TW_UPDATE_GOLDEN");
    for (const Case& c : cases) {
        const ClauseRun r = clause(c.writer, c.fixture ? QString::fromLatin1(c.fixture) : QString(),
                             c.args + QStringList{"--out", "nodes"});
        EXPECT_TRUE(r.err.isEmpty()) << c.golden << ": " << r.err.toStdString();
        const QString path = twtest::fixture(QStringLiteral("ddl/clauses/golden/%1.txt").arg(c.golden));
        QFile f(path);
        if (update) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(r.out.toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(f.readAll())) << c.golden;
    }
}
