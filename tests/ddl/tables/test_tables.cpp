#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using ddltest::DDLRun;

DDLRun ddlIn(const QString& fixturePath, const QStringList& args)
{
    return ddltest::runDDL(fixturePath, args);
}

QString fixturePath(const char* fixture)
{
    return twtest::fixture(QStringLiteral("ddl/tables/fixtures/") + QString::fromLatin1(fixture));
}

DDLRun ddl(const char* fixture, const QStringList& args)
{
    return ddlIn(fixturePath(fixture), args);
}

QStringList table(const char* owner, const char* name)
{
    return ddltest::objectArgs(QStringLiteral("ttTable"), owner, name);
}

QStringList prefs(std::initializer_list<const char*> names)
{
    QStringList l;
    for (const char* n : names)
        l << QStringLiteral("--pref") << QString::fromLatin1(n);
    return l;
}

// Prompts, indexes, constraints, triggers and comments on.
const QStringList allParts = prefs({"ExtractDDLPrompts=1", "ExtractDDLTableIndexes=1", "ExtractDDLTableConstInclude=1",
                                    "ExtractDDLTableTriggers=1", "ExtractDDLTableComments=1",
                                    "ExtractDDLTableColComments=1"});

QStringList entries(const QString& out)
{
    return ddltest::entryLines(out);
}

QString q(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The entries after the two header lines and the empty line.
QStringList body(const DDLRun& r)
{
    return entries(r.out).mid(3);
}

void expectGolden(const QString& golden, const DDLRun& r)
{
    ddltest::expectGoldenText(twtest::fixture(QStringLiteral("ddl/tables/golden/%1.txt").arg(golden)), r.out);
}

struct GoldenCase {
    const char* golden;
    const char* fixture;
    QStringList args;
    QString out = QStringLiteral("entries");
};

void runGoldenCases(const QList<GoldenCase>& cases)
{
    for (const GoldenCase& c : cases) {
        const DDLRun r = ddl(c.fixture, c.args + QStringList{QStringLiteral("--out"), c.out});
        EXPECT_EQ(r.rc, 0) << c.golden << ": " << r.err.toStdString();
        expectGolden(QString::fromLatin1(c.golden), r);
    }
}

qsizetype indexOfEntry(const QStringList& lines, const QString& text, qsizetype from = 0)
{
    return lines.indexOf(q(text), from);
}

} // namespace

TEST(DDLTables, HeapTableWithItsDependents)
{
    runGoldenCases({{"heap_emp", "heap.json", table("SCOTT", "EMP") + allParts}});

    const DDLRun r = ddl("heap.json", table("SCOTT", "EMP") + allParts + QStringList{"--out", "entries"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList b = body(r);
    ASSERT_GE(b.size(), 8);
    EXPECT_EQ(b.mid(0, 4), (QStringList{q("PROMPT Creating TABLE SCOTT.EMP"), q("CREATE TABLE SCOTT.EMP"), q("  ("),
                                        q("    EMPNO                             NUMBER(4)             NOT NULL,")}));
    // The last column loses its comma; the clauses follow in their order.
    const qsizetype close = indexOfEntry(b, "  )");
    ASSERT_GT(close, 0);
    EXPECT_EQ(b.at(close - 1), q("    DEPTNO                            NUMBER(2)             NULL"));
    EXPECT_EQ(b.at(close + 1), q("  SEGMENT CREATION IMMEDIATE"));
    EXPECT_EQ(b.at(close + 2), q("  TABLESPACE USERS"));
    const qsizetype slash = indexOfEntry(b, "/");
    EXPECT_EQ(b.mid(slash - 3, 4), (QStringList{q("  LOGGING"), q("  NOCOMPRESS"), q("  PARALLEL (DEGREE 1)"), q("/")}));

    // Index, then the constraints prompt right before the first ALTER TABLE, triggers, comments.
    const qsizetype index = indexOfEntry(b, "CREATE INDEX SCOTT.EMP_ENAME_IDX");
    const qsizetype prompt = indexOfEntry(b, "PROMPT Creating Constraints on TABLE SCOTT.EMP");
    const qsizetype firstAlter = indexOfEntry(b, "ALTER TABLE SCOTT.EMP");
    EXPECT_TRUE(slash < index && index < prompt) << r.out.toStdString();
    EXPECT_EQ(firstAlter, prompt + 2); // the constraint's own prompt stands between
    EXPECT_EQ(r.out.count(QStringLiteral("PROMPT Creating Constraints")), 1);
    const qsizetype trigger = indexOfEntry(b, "CREATE OR REPLACE TRIGGER SCOTT.EMP_BI");
    EXPECT_GT(trigger, firstAlter);
    EXPECT_EQ(b.at(trigger - 2), q("PROMPT Creating Triggers on SCOTT.EMP"));
    EXPECT_EQ(b.at(trigger + 1), q("  BEFORE INSERT ON SCOTT.EMP"));
    const qsizetype comment = indexOfEntry(b, "COMMENT ON TABLE SCOTT.EMP IS 'It''s'");
    EXPECT_GT(comment, trigger);
    EXPECT_EQ(b.at(comment + 1), q("/"));

    // Asked twice in one run: written once.
    const DDLRun twice =
        ddl("heap.json", table("SCOTT", "EMP") + table("SCOTT", "EMP") + allParts + QStringList{"--out", "entries"});
    EXPECT_EQ(twice.rc, 0) << twice.err.toStdString();
    EXPECT_EQ(twice.out.count(QStringLiteral("CREATE TABLE SCOTT.EMP")), 1);
    EXPECT_EQ(twice.out.count(QStringLiteral("CREATE OR REPLACE TRIGGER SCOTT.EMP_BI")), 1);
}

TEST(DDLTables, ConstraintPlacement)
{
    // Where each constraint stands: in the CREATE TABLE statement (before
    // its first "/") or after it; "-" means not written at all.
    struct Case {
        const char* fixture;
        const char* table;
        bool include;
        bool inlined;
        QList<QPair<const char*, char>> where; // constraint name, 'i'nline, 'o'ut of line, '-'
    };
    const QList<Case> cases{
        {"heap.json", "EMP", false, false, {{"PK_EMP", '-'}, {"FK_DEPTNO", '-'}, {"CK_SAL", '-'}}},
        {"heap.json", "EMP", true, false, {{"PK_EMP", 'o'}, {"FK_DEPTNO", 'o'}, {"CK_SAL", 'o'}}},
        {"heap.json", "EMP", true, true, {{"PK_EMP", 'i'}, {"FK_DEPTNO", 'i'}, {"CK_SAL", 'i'}}},
        {"iot.json", "COUNTRIES", false, false, {{"PK_COUNTRIES", 'i'}, {"CK_NAME", '-'}}},
        {"iot.json", "COUNTRIES", true, false, {{"PK_COUNTRIES", 'i'}, {"CK_NAME", 'o'}}},
        {"iot.json", "COUNTRIES", true, true, {{"PK_COUNTRIES", 'i'}, {"CK_NAME", 'i'}}},
    };
    for (const Case& c : cases) {
        QStringList args = table("SCOTT", c.table) +
                           QStringList{"--pref", QStringLiteral("ExtractDDLTableConstInclude=%1").arg(int(c.include)),
                                       "--pref", QStringLiteral("ExtractDDLTableConstInline=%1").arg(int(c.inlined))};
        const DDLRun r = ddl(c.fixture, args);
        const std::string what = std::string(c.table) + (c.include ? " include" : "") + (c.inlined ? " inline" : "");
        ASSERT_EQ(r.rc, 0) << what << ": " << r.err.toStdString();
        const qsizetype end = r.out.indexOf(QStringLiteral("\n/\n"));
        ASSERT_GT(end, 0) << what;
        const QString statement = r.out.left(end);
        const QString after = r.out.mid(end);
        for (const auto& [name, place] : c.where) {
            const QString word = QStringLiteral("CONSTRAINT ") + QString::fromLatin1(name);
            const int inStatement = int(statement.count(word));
            const int later = int(after.count(word));
            EXPECT_EQ(inStatement, place == 'i' ? 1 : 0) << what << " " << name << "\n" << r.out.toStdString();
            EXPECT_EQ(later, place == 'o' ? 1 : 0) << what << " " << name << "\n" << r.out.toStdString();
        }
        EXPECT_LE(r.out.count(QStringLiteral("PRIMARY KEY")), 1) << what;
    }

    // A group extraction leaves the foreign keys to their own pass.
    const QStringList include = prefs({"ExtractDDLTableConstInclude=1"}) + QStringList{"--out", "trace"};
    const QString outOfLine = QStringLiteral("SELECT CONSTRAINT_NAME, CONSTRAINT_TYPE, SEARCH_CONDITION");
    const DDLRun group = ddl("heap.json", table("SCOTT", "EMP") + include + QStringList{"--group"});
    const DDLRun single = ddl("heap.json", table("SCOTT", "EMP") + include);
    const auto typeFilter = [&outOfLine](const QString& trace) {
        const qsizetype at = trace.indexOf(outOfLine);
        return at < 0 ? QString() : trace.mid(at, trace.indexOf(QStringLiteral("ORDER BY"), at) - at);
    };
    EXPECT_TRUE(typeFilter(group.out).contains(QStringLiteral("AND CONSTRAINT_TYPE IN ('P','U', 'C')"))) << group.out.toStdString();
    EXPECT_TRUE(typeFilter(single.out).contains(QStringLiteral("AND CONSTRAINT_TYPE IN ('P','R','U', 'C')")));
}

TEST(DDLTables, PartitionedTables)
{
    runGoldenCases({
        {"partitions_range_list", "partitions.json", table("SCOTT", "ORDERS")},
        {"partitions_reference", "partitions.json", table("SCOTT", "ORDER_ITEMS")},
        {"partitions_hash", "partitions.json", table("SCOTT", "HASHED")},
    });

    const DDLRun r = ddl("partitions.json", table("SCOTT", "ORDERS") + QStringList{"--out", "text"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    const qsizetype by = lines.indexOf(QStringLiteral("  PARTITION BY RANGE (ORDER_DATE)"));
    ASSERT_GT(by, 0) << r.out.toStdString();
    EXPECT_EQ(lines.mid(by, 7),
              (QStringList{"  PARTITION BY RANGE (ORDER_DATE)", "    INTERVAL (NUMTOYMINTERVAL(1,'MONTH'))",
                           "    SUBPARTITION BY LIST (REGION)", "    SUBPARTITION TEMPLATE", "      (",
                           "        SUBPARTITION EAST VALUES ('E') TABLESPACE TS_E", "      )"}));
    EXPECT_EQ(lines.at(by + 7), QStringLiteral("    ( --partitions:"));
    EXPECT_TRUE(lines.at(by + 8).startsWith(QLatin1String("      PARTITION P2020 VALUES LESS THAN (TO_DATE(")));
    EXPECT_EQ(lines.at(by + 9), QStringLiteral("        TABLESPACE TS_DATA"));
    // The LOB of a range partition, with its cache line although PCTVERSION is 10.
    const qsizetype lob = lines.indexOf(QStringLiteral("        LOB (DOC) STORE AS SECUREFILE DOC_SEG"));
    ASSERT_GT(lob, by);
    EXPECT_EQ(lines.mid(lob + 1, 2), (QStringList{"          (", "            TABLESPACE TS_LOB"}));
    const qsizetype lobEnd = lines.indexOf(QStringLiteral("          )"), lob);
    EXPECT_EQ(lines.mid(lobEnd - 4, 4), (QStringList{"            ENABLE STORAGE IN ROW", "            CHUNK 8192",
                                                     "            PCTVERSION 10", "            NOCACHE LOGGING"}));
    // Subpartitions: the short LOB form, the comma after the block, bare system names.
    EXPECT_TRUE(lines.contains(QStringLiteral("        ( --subpartitions:")));
    EXPECT_TRUE(lines.contains(QStringLiteral("            LOB (DOC) STORE AS SECUREFILE DOC_SEG (TABLESPACE TS_LOB)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("        ),")));
    EXPECT_TRUE(lines.contains(QStringLiteral("          SUBPARTITION VALUES ('E')")));
    const qsizetype close = lines.indexOf(QStringLiteral("    )"), lobEnd);
    EXPECT_EQ(lines.at(close - 1), QStringLiteral("        )")) << "no comma after the last partition";

    const DDLRun ref = ddl("partitions.json", table("SCOTT", "ORDER_ITEMS"));
    EXPECT_TRUE(ref.out.contains(QStringLiteral("\n  PARTITION BY REFERENCE (FK_ORDERS)\n"))) << ref.out.toStdString();
    const DDLRun hash = ddl("partitions.json", table("SCOTT", "HASHED"));
    EXPECT_TRUE(hash.out.contains(QStringLiteral("\n      PARTITION\n        SEGMENT CREATION IMMEDIATE\n        TABLESPACE TS_H1\n        COMPRESS,\n")))
        << hash.out.toStdString();
    EXPECT_FALSE(hash.out.contains(QStringLiteral("TS_H1\n        PCTFREE")));
    EXPECT_FALSE(hash.out.contains(QStringLiteral("VALUES")));

    // An unknown partitioning type stays a comment; no PARTITION BY UNKNOWN.
    const DDLRun odd = ddl("partitions.json", table("SCOTT", "ODD"));
    EXPECT_EQ(odd.rc, 0) << odd.err.toStdString();
    EXPECT_TRUE(odd.out.contains(QStringLiteral("\n  -- PARTITION BY CONSISTENT HASH (ID)\n"))) << odd.out.toStdString();
    EXPECT_FALSE(odd.out.contains(QStringLiteral("UNKNOWN")));
    EXPECT_FALSE(odd.out.contains(QStringLiteral("--partitions")));
}

TEST(DDLTables, IndexOrganizedExternalAndQueueTables)
{
    const QStringList constraints = prefs({"ExtractDDLTableConstInclude=1"});
    runGoldenCases({
        {"iot_overflow", "iot.json", table("SCOTT", "COUNTRIES") + constraints},
        {"external", "external.json", table("SCOTT", "EXT_T") + prefs({"ExtractDDLTableComments=1"})},
        {"queue_a0", "queue.json", table("SCOTT", "MSG_QT") + prefs({"ExtractDDLTableComments=1"})},
    });

    const DDLRun iot = ddl("iot.json", table("SCOTT", "COUNTRIES") + QStringList{"--out", "entries"});
    const QStringList b = body(iot);
    const qsizetype org = indexOfEntry(b, "  ORGANIZATION INDEX");
    ASSERT_GT(org, 0) << iot.out.toStdString();
    EXPECT_EQ(b.at(org + 1), q("  MAPPING TABLE"));
    const qsizetype threshold = indexOfEntry(b, "  PCTTHRESHOLD 20");
    ASSERT_GT(threshold, org);
    EXPECT_EQ(b.mid(threshold + 1, 3), (QStringList{q("  INCLUDING NAME"), q("  OVERFLOW"), q("  TABLESPACE OVF")}));
    // The top index writes neither its MAXTRANS 255 nor PCTUSED; the overflow segment its PCTUSED.
    EXPECT_FALSE(b.mid(org, threshold - org).contains(q("  MAXTRANS 255")));
    EXPECT_TRUE(b.mid(threshold).contains(q("  PCTUSED 40")));
    // PCTTHRESHOLD 50 is the default: no line.
    const DDLRun plain = ddl("iot.json", table("SCOTT", "PLAIN_IOT"));
    EXPECT_EQ(plain.rc, 0) << plain.err.toStdString();
    EXPECT_FALSE(plain.out.contains(QStringLiteral("PCTTHRESHOLD")));
    EXPECT_FALSE(plain.out.contains(QStringLiteral("INCLUDING")));
    EXPECT_TRUE(plain.out.contains(QStringLiteral("\n  COMPRESS 1\n")));

    const DDLRun ext = ddl("external.json", table("SCOTT", "EXT_T") + prefs({"ExtractDDLTableComments=1"}) +
                                                QStringList{"--out", "entries"});
    const QStringList e = body(ext);
    EXPECT_TRUE(e.contains(q("    LOCATION ( 'a.dat', 'b.dat', OTHER_DIR:'c.dat' )"))) << ext.out.toStdString();
    const qsizetype open = indexOfEntry(e, "      (");
    ASSERT_GT(open, 0);
    EXPECT_EQ(e.mid(open + 1, 5),
              (QStringList{q("       RECORDS DELIMITED BY NEWLINE"), q("       FIELDS TERMINATED BY ','"),
                           q("       MISSING FIELD VALUES ARE NULL"), q("       (ID, NAME)"), q("      )")}));
    EXPECT_FALSE(ext.out.contains(QStringLiteral("COMMENT ON")));

    const DDLRun queue = ddl("queue.json", table("SCOTT", "MSG_QT") + prefs({"ExtractDDLTableComments=1"}) +
                                                 QStringList{"--out", "entries"});
    const QStringList qt = body(queue);
    EXPECT_TRUE(qt.contains(q("    sort_list          => 'priority,enq_time',"))) << queue.out.toStdString();
    ASSERT_GE(qt.size(), 3);
    EXPECT_EQ(qt.mid(qt.size() - 3), (QStringList{q("    secure             => FALSE);"), q("END;"), q("/")}));
    EXPECT_TRUE(qt.contains(q("    comment            => 'Orders'' queue',")));
    EXPECT_FALSE(queue.out.contains(QStringLiteral("COMMENT ON")));
    EXPECT_FALSE(queue.out.contains(QStringLiteral("CREATE TABLE")));
}

TEST(DDLTables, XMLTypeTablesAndColumns)
{
    runGoldenCases({
        {"xml_table", "xml.json", table("SCOTT", "PO_TAB")},
        {"xml_column_binary", "xml.json", table("SCOTT", "DOCS")},
    });
    const DDLRun po = ddl("xml.json", table("SCOTT", "PO_TAB"));
    EXPECT_TRUE(po.out.contains(QStringLiteral("\n  XMLTYPE STORE AS OBJECT RELATIONAL\n"))) << po.out.toStdString();
    const DDLRun docs = ddl("xml.json", table("SCOTT", "DOCS"));
    EXPECT_TRUE(docs.out.contains(QStringLiteral("\n  XMLTYPE COLUMN X STORE AS SECUREFILE BINARY XML\n    (\n      ENABLE STORAGE IN ROW\n")))
        << docs.out.toStdString();

    // Views the user cannot read give the comment line; the table goes on.
    const QString columnComment = QStringLiteral(
        "\n  --Cannot retrieve storage parameters of XMLTYPE type column. View SYS.ALL_XML_TAB_COLS or "
        "SYS.USER_XML_TAB_COLS probably be inaccessible.\n");
    const DDLRun noView = ddl("xml.json", table("SCOTT", "DOCS_NOVIEW"));
    EXPECT_EQ(noView.rc, 0) << noView.err.toStdString();
    EXPECT_TRUE(noView.out.contains(columnComment)) << noView.out.toStdString();
    EXPECT_TRUE(noView.out.contains(QStringLiteral("  PARALLEL (DEGREE 1)\n/\n")));
    const DDLRun ru = ddl("xml.json", table("SCOTT", "DOCS_NOVIEW") + QStringList{"--lang", "ru"});
    EXPECT_TRUE(ru.out.contains(QStringLiteral("--Не удается получить информацию о параметрах хранения столбца типа XMLTYPE.")))
        << ru.out.toStdString();
    const DDLRun tableView = ddl("xml.json", table("SCOTT", "PO_TAB_B"));
    EXPECT_TRUE(tableView.out.contains(QStringLiteral("\n  --Cannot retrieve XML table parameters.")))
        << tableView.out.toStdString();
    EXPECT_TRUE(tableView.out.contains(QStringLiteral("\n/\n")));

    // Any other error is no missing view: it stops the table.
    const DDLRun lost = ddl("xml.json", table("SCOTT", "DOCS_LOST"));
    EXPECT_NE(lost.rc, 0);
    EXPECT_TRUE(lost.err.contains(QStringLiteral("ORA-03113"))) << lost.err.toStdString();
    EXPECT_FALSE(lost.out.contains(QStringLiteral("--Cannot retrieve")));
}

TEST(DDLTables, ReferencedTypesAndVarrayStorage)
{
    const QStringList parents = prefs({"ExtractDDLIncludeParentObjects=1", "ExtractDDLPrompts=1"});
    runGoldenCases({{"types_before_table", "types.json", table("SCOTT", "PERSONS") + parents}});
    const DDLRun r = ddl("types.json", table("SCOTT", "PERSONS") + parents);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // Each type once, the one used by the other first, both before the table.
    EXPECT_EQ(r.out.count(QStringLiteral("CREATE OR REPLACE TYPE SCOTT.phone_t")), 1) << r.out.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("CREATE OR REPLACE TYPE SCOTT.address_t")), 1);
    const qsizetype phone = r.out.indexOf(QStringLiteral("TYPE SCOTT.phone_t"));
    const qsizetype address = r.out.indexOf(QStringLiteral("TYPE SCOTT.address_t"));
    EXPECT_TRUE(phone < address && address < r.out.indexOf(QStringLiteral("CREATE TABLE SCOTT.PERSONS")));
    // Without the preference nothing is asked for.
    const DDLRun plain = ddl("types.json", table("SCOTT", "PERSONS") + QStringList{"--out", "trace"});
    EXPECT_FALSE(plain.out.contains(QStringLiteral("_DEPENDENCIES")));

    // The VARRAY's LOB storage is written with its line; the table's LOB
    // query leaves that segment out through a bound value.
    EXPECT_TRUE(r.out.contains(
        QStringLiteral("\n  VARRAY PHONES NOT SUBSTITUTABLE AT ALL LEVELS STORE AS BASICFILE LOB PHONES_SEG\n    (\n")));
    const qsizetype notIn = plain.out.indexOf(QStringLiteral("AND SEGMENT_NAME NOT IN (:EXCLUDED_SEGMENT_1)\n"));
    ASSERT_GT(notIn, 0) << plain.out.toStdString();
    const QString lobQuery = plain.out.mid(notIn, plain.out.indexOf(QStringLiteral("  -> "), notIn) - notIn);
    EXPECT_TRUE(lobQuery.contains(QStringLiteral(":EXCLUDED_SEGMENT_1 = PHONES_SEG")));
    EXPECT_FALSE(plain.out.contains(QStringLiteral("'PHONES_SEG'")));
}

TEST(DDLTables, MigrateNodesAndVersions)
{
    runGoldenCases({{"heap_emp_nodes", "heap.json",
                     table("SCOTT", "EMP") + allParts + QStringList{"--migrate"}, QStringLiteral("nodes")}});

    // One table over four target versions: MONITORING only below A.1,
    // RESULT_CACHE only from B.2; the columns a version lacks are read as NULL.
    const QString source = fixturePath("versions.json");
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray json = in.readAll();
    struct Version {
        const char* version;
        bool monitoring;
        bool resultCache;
    };
    for (const Version v : {Version{"9.2", true, false}, Version{"A.2", false, false}, Version{"B.2", false, true},
                            Version{"C.1", false, true}}) {
        const QString path = twtest::scratchDir() + QStringLiteral("/versions_%1.json").arg(QString::fromLatin1(v.version));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(json).replace("\"version\": \"C.1\"", QByteArray("\"version\": \"") + v.version + '"'));
        out.close();
        const DDLRun r = ddlIn(path, table("SCOTT", "LOGS"));
        ASSERT_EQ(r.rc, 0) << v.version << ": " << r.err.toStdString();
        EXPECT_EQ(r.out.contains(QStringLiteral("\n  MONITORING\n")), v.monitoring) << v.version << r.out.toStdString();
        EXPECT_EQ(r.out.contains(QStringLiteral("\n  RESULT_CACHE (MODE FORCE)\n")), v.resultCache) << v.version;
        EXPECT_TRUE(r.out.contains(QStringLiteral("\n  ROWDEPENDENCIES\n"))) << v.version;
        if (QByteArray(v.version) == "C.1") {
            const DDLRun trace = ddlIn(path, table("SCOTT", "LOGS") + QStringList{"--out", "trace"});
            EXPECT_EQ(trace.rc, 0) << trace.err.toStdString();
            expectGolden(QStringLiteral("versions_c1_trace"), trace);
            EXPECT_TRUE(trace.out.contains(QStringLiteral("\n     , NULL MONITORING\n")));
        }
    }
}

TEST(DDLTables, TriggersAndParentTable)
{
    const DDLRun r = ddl("heap.json", table("SCOTT", "EMP") + prefs({"ExtractDDLTableTriggers=1"}) +
                                          QStringList{"--out", "entries"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList b = body(r);
    // A trigger with a WHEN clause, disabled: then the DISABLE statement.
    const qsizetype au = indexOfEntry(b, "CREATE OR REPLACE TRIGGER SCOTT.EMP_AU");
    ASSERT_GT(au, 0) << r.out.toStdString();
    EXPECT_EQ(b.mid(au + 1, 9), (QStringList{q("  AFTER UPDATE OF SAL ON SCOTT.EMP"), q("FOR EACH ROW"),
                                             q("  WHEN (NEW.SAL > 0)"), q("BEGIN"), q("  log_sal(:NEW.SAL);"),
                                             q("END;"), q("/"), q("ALTER TRIGGER SCOTT.EMP_AU DISABLE"), q("/")}));
    // A CALL body loses its semicolon.
    const DDLRun call = ddl("heap.json", table("SCOTT", "AUDIT_LOG") + prefs({"ExtractDDLTableTriggers=1"}));
    ASSERT_EQ(call.rc, 0) << call.err.toStdString();
    EXPECT_TRUE(call.out.contains(QStringLiteral("\n  WHEN (NEW.SAL > 0)\n  CALL log_sal(:NEW.SAL)\n/\nALTER TRIGGER SCOTT.AUDIT_LOG_AU DISABLE\n/\n")))
        << call.out.toStdString();

    // An index asked with its parent: the table comes first, without its triggers.
    const DDLRun index = ddl("heap.json", QStringList{"--kind", "ttIndex", "--owner", "SCOTT", "--name", "EMP_ENAME_IDX"} +
                                              prefs({"ExtractDDLIncludeParentObjects=1", "ExtractDDLTableTriggers=1",
                                                     "ExtractDDLTableIndexes=1"}));
    ASSERT_EQ(index.rc, 0) << index.err.toStdString();
    const qsizetype create = index.out.indexOf(QStringLiteral("CREATE TABLE SCOTT.EMP\n"));
    EXPECT_GE(create, 0) << index.out.toStdString();
    EXPECT_LT(create, index.out.indexOf(QStringLiteral("CREATE INDEX SCOTT.EMP_ENAME_IDX")));
    EXPECT_EQ(index.out.count(QStringLiteral("CREATE INDEX")), 1);
    EXPECT_FALSE(index.out.contains(QStringLiteral("TRIGGER")));
}

TEST(DDLTables, ClusteredTemporaryAndObjectTables)
{
    // What each kind writes after its column list, up to the "/".
    const struct {
        const char* table;
        QStringList clauses;
    } cases[] = {
        {"CLU_EMP", {"  CLUSTER EMP_CLUSTER (DEPTNO, EMPNO)", "  MONITORING"}},
        {"CLU_NORIGHTS", {"  --CLUSTER EMP_CLUSTER (/* COLUMNS NOT AVAILABLE */)", "  MONITORING"}},
        {"TMP_SESS", {"  ON COMMIT PRESERVE ROWS"}},
    };
    for (const auto& c : cases) {
        const DDLRun r = ddl("kinds.json", table("SCOTT", c.table));
        ASSERT_EQ(r.rc, 0) << c.table << ": " << r.err.toStdString();
        QStringList lines = r.out.split(QLatin1Char('\n'));
        const qsizetype close = lines.indexOf(QStringLiteral("  )"));
        const qsizetype slash = lines.indexOf(QStringLiteral("/"));
        ASSERT_TRUE(close > 0 && slash > close) << c.table << "\n" << r.out.toStdString();
        EXPECT_EQ(lines.mid(close + 1, slash - close - 1), c.clauses) << c.table << "\n" << r.out.toStdString();
    }
    // A lost connection while the cluster columns are read is no missing right.
    const DDLRun lost = ddl("kinds.json", table("SCOTT", "CLU_LOST"));
    EXPECT_NE(lost.rc, 0);
    EXPECT_TRUE(lost.err.contains(QStringLiteral("ORA-03113"))) << lost.err.toStdString();

    // An object table lists names and NULL/NOT NULL only; a SYS-named OID index stays unnamed.
    const DDLRun obj = ddl("kinds.json", table("SCOTT", "PERSON_OBJ") + QStringList{"--out", "entries"});
    ASSERT_EQ(obj.rc, 0) << obj.err.toStdString();
    const QStringList b = body(obj);
    EXPECT_EQ(b.mid(0, 7), (QStringList{q("CREATE TABLE SCOTT.PERSON_OBJ OF PERSON_T"), q("  ("),
                                        q("    EMPNO                              NOT NULL"), q("  )"),
                                        q("  OBJECT IDENTIFIER IS SYSTEM GENERATED"), q("  OIDINDEX "), q("    (")}))
        << obj.out.toStdString();
    EXPECT_TRUE(b.contains(q("      PCTFREE 10")));
}
