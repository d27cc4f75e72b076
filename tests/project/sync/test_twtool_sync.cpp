// twtool sync-settings, refresh and validate-links over a project file.
#include "SyncTestSupport.h"

#include <gtest/gtest.h>

using namespace synctest;

namespace {

QByteArray run(const QStringList& args, int expected = 0)
{
    QByteArray out, err;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), args, &out, &err), expected)
        << args.join(' ').toStdString() << "\n" << err.toStdString();
    return out;
}

const QByteArray kTitle =
    "The \"Refresh\" operation for \"linked source > selected project item(s)\" is completed.\r\n\r\n3 items selected\r\n"
    "3 items processed\r\n";

} // namespace

TEST(TwtoolSync, SyncSettingsText)
{
    EXPECT_EQ(run({"sync-settings", "--defaults"}),
              "<CreateObject>-1</><Recursively>0</><AddEmptyFolder>0</><UpdateContent>-1</><ObjectFilter></>"
              "<WriteBackContent>-1</><WriteBackChildObject>-1</><CreateFolderIfNotExists>-1</><Inheritance>parent</>"
              "<ScriptDeleteFromProjectIfBroken>0</><EncodingIdent>0</><WriteBOM>-1</><UnixFormat>0</>\n");
    const QByteArray fields = run({"sync-settings", "<Recursively>-1</><ObjectFilter> *.sql </><EncodingIdent>65001</>"});
    EXPECT_TRUE(fields.contains("Recursively=1\n"));
    EXPECT_TRUE(fields.contains("ObjectFilter=*.sql\n"));
    EXPECT_TRUE(fields.contains("Inheritance=local\n")); // a text of the first format level
    EXPECT_TRUE(fields.contains("EncodingIdent=65001\n"));
    QByteArray out, err;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"sync-settings", "<Recursively>yes</>"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("'yes' is not a valid boolean value")) << err.toStdString();
}

TEST(TwtoolSync, RefreshAndValidateAProjectFile)
{
    const QString dir = newDir(QStringLiteral("tw"));
    const QString tpj = dir + QStringLiteral("/t.tpj");
    const QString src = dir + QStringLiteral("/src");
    writeBytes(src + QStringLiteral("/a.sql"), "select 1 from dual;\r\n");
    writeBytes(src + QStringLiteral("/b.sql"), "select 2 from dual;\r\n");
    run({"project-new", tpj});
    run({"project-add", tpj, "folder", "F"});
    run({"project-link", tpj, "F", src});

    EXPECT_EQ(run({"refresh", tpj, "--all"}), kTitle + "2 items added to the project from the linked source\r\n"
                                                       "1 item link checked; no changes performed\n");
    // The new items were saved with the project.
    const QByteArray tree = run({"project-tree", tpj});
    EXPECT_TRUE(tree.contains("    a.sql\t")) << tree.toStdString();
    EXPECT_TRUE(tree.contains("    b.sql\t")) << tree.toStdString();
    EXPECT_EQ(run({"refresh", tpj, "F"}), kTitle + "2 items up to date; no changes performed\r\n"
                                                   "1 item link checked; no changes performed\n");
    QFile::remove(src + QStringLiteral("/b.sql"));
    EXPECT_EQ(run({"refresh", tpj, "--all"}), kTitle + "1 item no longer exist at the linked source\r\n"
                                                       "1 item up to date; no changes performed\r\n"
                                                       "1 item link checked; no changes performed\n");

    writeBytes(src + QStringLiteral("/b.sql"), "select 2 from dual;\r\n");
    EXPECT_EQ(run({"validate-links", tpj, "F"}), "broken=0 restored=1\n<html>1 source link has been restored.<br>\n");
    EXPECT_EQ(run({"validate-links", tpj, "F"}), "broken=0 restored=0\n\n");
    run({"refresh", tpj, "NoSuchItem"}, 1);
}

TEST(TwtoolSync, RefreshASchemaFolderOnASessionFixture)
{
    const QString dir = newDir(QStringLiteral("twdb"));
    const QString tpj = dir + QStringLiteral("/t.tpj");
    const QString fixture = dir + QStringLiteral("/dict.txt");
    writeBytes(fixture, "strict\n"
                        "user SCOTT tiger DB1\n"
                        "query DBMS_APPLICATION_INFO.SET_MODULE\n"
                        "query FROM SYS.ALL_USERS\ncolumns USERNAME\nrow SCOTT\n"
                        "query FROM USER_OBJECTS\nbind L_OBJECT_TYPE=PROCEDURE\ncolumns OWNER|NAME|OBJECT_TYPE|STATUS\n"
                        "row SCOTT|P1|PROCEDURE|VALID\n"
                        "query FROM USER_OBJECTS\ncolumns OWNER|NAME|OBJECT_TYPE|STATUS\n"
                        "query FROM USER_SOURCE\ncolumns TEXT\nrow PROCEDURE P1 IS\nrow BEGIN NULL; END;\n");
    run({"project-new", tpj});
    run({"project-add", tpj, "folder", "SCOTT"});
    run({"project-link", "--db", "SCOTT/tiger@DB1", tpj, "SCOTT", "SCOTT"});
    EXPECT_EQ(run({"refresh", tpj, "--all", "--session-fixture", fixture}),
              kTitle + "2 items added to the project from the linked source\r\n"
                       "1 item link checked; no changes performed\n");
    const QByteArray tree = run({"project-tree", tpj});
    EXPECT_TRUE(tree.contains("    P1.")) << tree.toStdString();

    // A logon the database refuses ends the run without a report.
    writeBytes(fixture, "strict\nuser SCOTT other DB1\n");
    QByteArray out, err;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"refresh", tpj, "--all", "--session-fixture", fixture}, &out,
                                 &err),
              1);
    EXPECT_TRUE(err.contains("ORA-01017")) << err.toStdString();
    EXPECT_FALSE(out.contains("Refresh")) << out.toStdString();
}
