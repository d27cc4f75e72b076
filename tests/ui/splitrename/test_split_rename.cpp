// Splitting a script into records per CREATE command, their names and the
// refusals, and the files written.
#include "support/TestSupport.h"

#include "plsql/tree/ParserObjectType.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/splitrename/core/SplitRenameCore.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tw;

namespace {

const char* kPackage = "alter session set plsql_warnings = 'ENABLE:ALL';\n"
                       "create or replace package hr.pkg is\n  procedure p;\nend pkg;\n/\n"
                       "create or replace package body hr.pkg is\n  procedure p is begin null; end;\nend pkg;\n/\n"
                       "grant execute on hr.pkg to app;\n";

QString scratch(const QString& name)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/split/") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

QString writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return path;
}

QString ext(TParserObjectType::Types t) { return TParserObjectType::GetDefaultFileExtension(t); }

} // namespace

TEST(SplitRename, PackageSpecBodyAndGrant)
{
    const QString dir = scratch(QStringLiteral("pkg"));
    const QString file = writeFile(dir + QStringLiteral("/pkg.sql"), kPackage);
    const QString expected = QStringLiteral("HR.PKG*PACKAGE*HR.PKG.%1\\tHR.PKG*PACKAGE BODY*HR.PKG.%2\\t")
                                 .arg(ext(TParserObjectType::otPackageSpecification), ext(TParserObjectType::otPackageBody));
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("split-rename"), QStringLiteral("--dry-run"), file}, &out, &err), 0)
        << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(out), expected + QLatin1Char('\n'));

    TScriptSplitRenameCore s;
    s.SourceFileName = s.SourceDisplayFileName = file;
    s.HasLinkedFile = true;
    ASSERT_TRUE(s.Init());
    ASSERT_EQ(s.Records().size(), 2);
    EXPECT_FALSE(s.RenameMode());
    EXPECT_TRUE(s.Records()[0].FileContent.startsWith(QStringLiteral("alter session set plsql_warnings"))); // before the first CREATE
    EXPECT_TRUE(s.Records()[1].FileContent.contains(QStringLiteral("grant execute on hr.pkg to app;")));
    EXPECT_FALSE(s.Records()[0].FileContent.contains(QStringLiteral("grant")));

    TSplitterFileCollection back;
    back.FromString(s.Records().RecordsAsString());
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].ObjectType, QStringLiteral("PACKAGE BODY"));
    EXPECT_EQ(back[1].FileName, s.Records()[1].FileName);
    back.FromString(QStringLiteral("plain.sql\t"));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].FileName, QStringLiteral("plain.sql"));
    EXPECT_TRUE(back[0].ObjectName.isEmpty());

    // Written as UTF-8 with a byte order mark.
    ASSERT_TRUE(s.Perform());
    const QByteArray body = twtest::readFile(dir + QLatin1Char('/') + s.Records()[1].FileName);
    EXPECT_TRUE(body.startsWith("\xEF\xBB\xBF" "create or replace package body"));
}

TEST(SplitRename, NamesAndTheirValidation)
{
    ui::TRecordingResponder boxes;
    const QString dir = scratch(QStringLiteral("names"));
    const QString file = writeFile(dir + QStringLiteral("/two.sql"),
                                   "create procedure x is begin null; end;\n/\ncreate procedure x is begin null; end;\n/\n"
                                   "create procedure y is begin null; end;\n/\n");
    TScriptSplitRenameCore s;
    s.SourceFileName = s.SourceDisplayFileName = file;
    s.HasLinkedFile = true;
    ASSERT_TRUE(s.Init());
    const QString e = ext(TParserObjectType::otProcedure);
    ASSERT_EQ(s.Records().size(), 3);
    EXPECT_EQ(s.Records()[0].FileName, QStringLiteral("X.") + e);
    EXPECT_EQ(s.Records()[1].FileName, QStringLiteral("X (1).") + e);

    EXPECT_EQ(s.ValidateFileName(QStringLiteral("x.") + e.toUpper(), 2), QStringLiteral("Duplicate file name \"x.%1\"").arg(e.toUpper()));
    EXPECT_EQ(s.ValidateFileName(QStringLiteral("a:b.sql"), 2), QStringLiteral("Invalid file name \"a:b.sql\""));
    EXPECT_FALSE(s.EditFileName(2, QStringLiteral("a|b")));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("<html>Cannot apply changed file name.<br>Invalid file name")));

    // The project-script way without a linked file skips the folder test: an
    // existing target is asked about, No keeps the dialog and what was written.
    TScriptSplitRenameCore p;
    p.SourceFileName = p.SourceDisplayFileName = file;
    p.ProjectScriptMode = true;
    p.WorkFolder = scratch(QStringLiteral("names-out"));
    ASSERT_TRUE(p.Init());
    writeFile(p.WorkFolder + QLatin1Char('/') + p.Records()[1].FileName, "old");
    boxes.boxes.clear();
    boxes.answers << mrNo;
    EXPECT_FALSE(p.Perform());
    EXPECT_TRUE(QFileInfo::exists(p.WorkFolder + QLatin1Char('/') + p.Records()[0].FileName));
    EXPECT_EQ(twtest::readFile(p.WorkFolder + QLatin1Char('/') + p.Records()[1].FileName), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(p.WorkFolder + QLatin1Char('/') + p.Records()[2].FileName));
    // A name the project folder already uses is refused.
    p.FileExistenceCheckCallback = [](const QString& n) { return n == QLatin1String("taken.sql"); };
    EXPECT_EQ(p.ValidateFileName(QStringLiteral("taken.sql"), 0),
              QStringLiteral("Script \"taken.sql\" already exists in the same project folder"));
}

TEST(SplitRename, Refusals)
{
    ui::TRecordingResponder boxes;
    const QString dir = scratch(QStringLiteral("refuse"));
    TScriptSplitRenameCore none;
    none.SourceFileName = none.SourceDisplayFileName = writeFile(dir + QStringLiteral("/q.sql"), "select 1 from dual;\n");
    EXPECT_FALSE(none.Init());
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("Cannot perform splitting. Script does not contain any CREATE statements of PL/SQL objects"));

    const QString e = ext(TParserObjectType::otProcedure);
    TScriptSplitRenameCore named;
    named.SourceFileName = named.SourceDisplayFileName =
        writeFile(dir + QStringLiteral("/P.") + e, "create procedure p is begin null; end;\n/\n");
    EXPECT_FALSE(named.Init());
    EXPECT_EQ(boxes.boxes.last().text, QStringLiteral("The file extension already corresponds to the object type. Please "
                                                      "re-analyze the script for the changes to take effect."));

    TScriptSplitRenameCore one;
    one.SourceFileName = one.SourceDisplayFileName =
        writeFile(dir + QStringLiteral("/one.sql"), "create procedure p is begin null; end;\n/\ngrant execute on p to app;\n");
    ASSERT_TRUE(one.Init());
    EXPECT_TRUE(one.RenameMode());
}
