// CREATE TRIGGER: registration as a subprogram with timing and level, the
// trigger table's reference, event layout and XML, CALL as trigger code, and
// compound triggers with their timing-point sections.
#include "ObjectTypesTestSupport.h"

#include "plsql/walk/Registrations.h"

using namespace tw;
using namespace objtest;

namespace {

const char* const kCompound = "CREATE OR REPLACE TRIGGER trg3\n"
                              "FOR INSERT OR UPDATE ON emp\n"
                              "COMPOUND TRIGGER\n"
                              "  v NUMBER;\n"
                              "  BEFORE STATEMENT IS\n"
                              "  BEGIN\n"
                              "    v := 0;\n"
                              "  END BEFORE STATEMENT;\n"
                              "  AFTER EACH ROW IS\n"
                              "  BEGIN\n"
                              "    v := v + 1;\n"
                              "  END AFTER EACH ROW;\n"
                              "END;\n/\n";

} // namespace

TEST_F(ObjectTypesTest, TriggerTableReferences)
{
    walk.Options.CALLTREE_DoMake = true;
    struct Case {
        const char* text;
        int flag;  // -1: no reference to the trigger's table
    } cases[] = {
        {"CREATE TRIGGER t BEFORE INSERT OR UPDATE OF sal ON emp FOR EACH ROW BEGIN NULL; END;", 4},
        {"CREATE TRIGGER t BEFORE INSERT OR UPDATE OF sal ON emp BEGIN NULL; END;", 5},
        {"CREATE TRIGGER t INSTEAD OF INSERT ON NESTED TABLE c OF v FOR EACH ROW BEGIN NULL; END;", -1},
    };
    for (const Case& c : cases) {
        doubles.Database.Rows.clear();
        auto run = Run(QString::fromLatin1(c.text) + QStringLiteral("\n/\n"));
        QList<int> flags;
        for (const TCallTreeDBRec& r : doubles.Database.Rows)
            if (r.Package2 == QStringLiteral("<table>"))
                flags << r.Flag;
        EXPECT_EQ(flags, c.flag < 0 ? QList<int>{} : QList<int>{c.flag}) << c.text;
        if (c.flag >= 0) {
            ASSERT_FALSE(doubles.Database.Rows.empty());
            EXPECT_EQ(doubles.Database.Rows.front().NodeLabel2, QStringLiteral("SCHEMA:<DEFAULT>.EMP"));
        }
    }
}

TEST_F(ObjectTypesTest, TriggerStatisticCarriesTimingAndLevel)
{
    struct Case {
        const char* text;
        const char* timing;
        const char* level;
        const char* xml;
    } cases[] = {
        {"CREATE TRIGGER t BEFORE DELETE ON emp FOR EACH ROW BEGIN NULL; END;", "BEFORE", "ROW",
         "<create_trigger line=\"1\" pos=\"1\" identifier=\"T\" fire=\"before\" for_each_row=\"yes\""},
        {"CREATE TRIGGER t AFTER UPDATE ON emp BEGIN NULL; END;", "AFTER", "STATEMENT", "fire=\"after\""},
        {"CREATE TRIGGER t INSTEAD OF INSERT ON v FOR EACH ROW BEGIN NULL; END;", "INSTEAD OF", "ROW",
         "fire=\"instead of\""},
        {"CREATE TRIGGER t AFTER LOGON ON DATABASE BEGIN NULL; END;", "AFTER", "DATABASE", "type=\"DATABASE\""},
        {"CREATE TRIGGER t BEFORE DDL ON scott.SCHEMA BEGIN NULL; END;", "BEFORE", "SCHEMA",
         "type=\"SCHEMA\" schema_name=\"scott\""},
    };
    for (const Case& c : cases) {
        doubles.Statistics.Stats.clear();
        auto run = Run(QString::fromLatin1(c.text) + QStringLiteral("\n/\n"));
        const auto triggers = Stats(wcProcsBounds, 0);
        ASSERT_EQ(triggers.size(), 1u) << c.text;
        EXPECT_EQ(triggers[0]->F_obj_type, QStringLiteral("TRIGGER"));
        EXPECT_EQ(triggers[0]->F_obj_name, QStringLiteral("t"));
        EXPECT_EQ(triggers[0]->F_AuxStr2, QString::fromLatin1(c.timing)) << c.text;
        EXPECT_EQ(triggers[0]->F_AuxStr3, QString::fromLatin1(c.level)) << c.text;
        EXPECT_TRUE(XmlHas(*run, QString::fromLatin1(c.xml))) << c.text;
    }
}

TEST_F(ObjectTypesTest, TriggerHeadingLayout)
{
    auto run = Run(QStringLiteral("CREATE TRIGGER t AFTER LOGON OR LOGOFF OR STARTUP OR SHUTDOWN ON DATABASE\n"
                                  "BEGIN NULL; END;\n/\n"
                                  "CREATE TRIGGER w AFTER CREATE OR ALTER ON SCHEMA BEGIN NULL; END;\n/\n"
                                  "CREATE TRIGGER u BEFORE UPDATE ON emp REFERENCING OLD AS o NEW AS n FOR EACH ROW\n"
                                  "WHEN (n.sal > 0) BEGIN NULL; END;\n/\n"));
    const QStringList lines = Lines(*run);
    // Three words of events on a line, the rest aligned under the first.
    EXPECT_TRUE(lines.contains(QStringLiteral("  AFTER LOGON OR LOGOFF OR STARTUP OR"))) << run->FormattedText().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("        SHUTDOWN")));
    // REFERENCING items stand in one column.
    const int ref = int(lines.indexOf(QStringLiteral("  REFERENCING OLD AS o")));
    ASSERT_GE(ref, 0) << run->FormattedText().toStdString();
    EXPECT_EQ(lines.mid(ref, 3), (QStringList{"  REFERENCING OLD AS o", "              NEW AS n", "  FOR EACH ROW"}));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<referencing_clause_item line=\"")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("correllation_name=\"NEW\" as=\"n\"")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<dml_event line=\"")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("event=\"update\"")));
    // CREATE, a reserved word, names its event too.
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<ddl_event line=\"14\" pos=\"9\" event=\"CREATE\"/>")));
}

TEST_F(ObjectTypesTest, CallAsTriggerCode)
{
    RecordFlowcharts();
    auto run = Run(QStringLiteral("CREATE TRIGGER t BEFORE INSERT ON emp FOR EACH ROW\n"
                                  "CALL p(1,\n2) INTO :x INDICATOR :i;\n/\n"));
    EXPECT_TRUE(Lines(*run).contains(QStringLiteral("  CALL p(1, 2) INTO :x INDICATOR :i;")))
        << run->FormattedText().toStdString();
    // The indicator's element hangs under the INTO variable's.
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<into line=\"6\" pos=\"21\">\n"
                                            "            <identifier line=\"6\" pos=\"21\" token=\":X\">\n"
                                            "              <identifier line=\"6\" pos=\"34\" token=\":I\"/>")));
    // One code node for the statement, with its ";".
    const QStringList codes = FlowLog().filter(QStringLiteral("AddCode("));
    ASSERT_EQ(codes.size(), 1) << FlowLog().join(u'\n').toStdString();
    EXPECT_TRUE(codes[0].startsWith(QStringLiteral("AddCode(CALL p(1, 2) INTO :x INDICATOR :i; |"))) << codes[0].toStdString();
}

TEST_F(ObjectTypesTest, CompoundTriggerSections)
{
    RecordFlowcharts();
    walk.Options.ACO_CR_Pkg_END_Label = false;
    auto run = Run(QString::fromLatin1(kCompound));
    QStringList subprograms;
    for (const TRecordedStat* e : Stats(wcProcsBounds, 0))
        subprograms << e->F_obj_type + QStringLiteral(": ") + e->F_obj_name + QStringLiteral(" (") + e->F_RootObjectType +
                           u')';
    EXPECT_EQ(subprograms, (QStringList{"COMPOUND TRIGGER: trg3 (COMPOUND TRIGGER)",
                                        "COMPOUND TRIGGER TIMING POINT SECTION: BEFORE STATEMENT (COMPOUND TRIGGER)",
                                        "COMPOUND TRIGGER TIMING POINT SECTION: AFTER EACH ROW (COMPOUND TRIGGER)"}));
    // The trigger's flowchart holds a CASE node with one branch per section;
    // each section has a flowchart of its own.
    QStringList actions;
    for (const QString& l : FlowLog())
        if (!l.startsWith(QStringLiteral("BLOCK_")) && !l.startsWith(QStringLiteral("AddCode(v")))
            actions << l.left(int(l.indexOf(QStringLiteral(" |"))));
    EXPECT_EQ(actions, (QStringList{"StartSubprogram(trg3", "CASE_A1(", "CASE_A3(BEFORE STATEMENT",
                                    "AddCode(BEFORE STATEMENT tps_body", "StartSubprogram(BEFORE STATEMENT",
                                    "FinishSubprogram(3", "CASE_A4()", "CASE_A3(AFTER EACH ROW",
                                    "AddCode(AFTER EACH ROW tps_body", "StartSubprogram(AFTER EACH ROW",
                                    "FinishSubprogram(3", "CASE_A4()", "CASE_A5()", "FinishSubprogram(3"}))
        << FlowLog().join(u'\n').toStdString();
    // Each section: its timing text one step in, END and its label on a line of its own.
    const QStringList lines = RawLines(*run);
    const int before = int(lines.indexOf(QStringLiteral("  BEFORE STATEMENT IS")));
    ASSERT_GE(before, 0) << run->FormattedText().toStdString();
    EXPECT_EQ(lines.mid(before, 4),
              (QStringList{"  BEFORE STATEMENT IS", "  BEGIN", "    v := 0;", "  END BEFORE STATEMENT;"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("  END AFTER EACH ROW;")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("timing_point=\"AFTER EACH ROW\"")));
    // END without the trigger's name.
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<compound_trigger_block line=\"6\" pos=\"3\" end_label_missing=\"yes\"")));
    EXPECT_EQ(doubles.Engine.AlertsOf(kEndLabelRule).size(), 1u);
}

TEST_F(ObjectTypesTest, CompoundTriggerGetsItsNameAsEndLabel)
{
    auto run = Run(QString::fromLatin1(kCompound));
    EXPECT_TRUE(Lines(*run).contains(QStringLiteral("END trg3;"))) << run->FormattedText().toStdString();
    EXPECT_TRUE(doubles.Engine.AlertsOf(kEndLabelRule).empty());
}
