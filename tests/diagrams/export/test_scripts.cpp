// The script and pseudocode modes of the bulk export: names, folders,
// encodings, the archive, the preprocessor and the overwrite question.
#include "ExportFixture.h"

#include "analysis/Preprocessor.h"
#include "app/ZipArchive.h"

#include <QDirIterator>

using namespace exportfix;
using tw::BulkExportMode;

namespace {

const QByteArray kScript = "create procedure x is\r\nbegin\r\n  null;\r\nend;\r\n/\r\n";

QStringList filesBelow(const QString& dir)
{
    QStringList r;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(dir).relativeFilePath(it.next());
    r.sort();
    return r;
}

QString tempFiles()
{
    return QDir(tw::PrivateTempFolder()).entryList({QStringLiteral("tw_tmp*.txt")}, QDir::Files).join(QLatin1Char(' '));
}

} // namespace

TEST(BulkExportScripts, FolderStructureNamesAndEncodings)
{
    Project p(QStringLiteral("names"));
    p.script(p.folder(p.root(), QStringLiteral("A")), QStringLiteral("x.sql"), kScript, "pseudo x\r\nline 2\r\n");
    const QString project = p.t->ProjectDisplayName();
    struct Case {
        BulkExportMode mode;
        bool keep, root;
        int encoding;
        bool bom, unix_;
        QString prefix;
        QString expected;
        QByteArray start;
    } cases[] = {
        {BulkExportMode::Project, true, true, 1, false, false, QString(), project + "/A/x.sql", "create"},
        {BulkExportMode::Project, true, false, 1, true, false, QString(), "A/x.sql", "\xEF\xBB\xBF" "create"},
        {BulkExportMode::Project, false, true, 3, true, false, QStringLiteral(" p_ "), "p_x.sql",
         QByteArray("\xFE\xFF\0c", 4)},
        {BulkExportMode::Project, false, false, 2, true, true, QString(), "x.sql", QByteArray("\xFF\xFE" "c\0", 4)},
        {BulkExportMode::Pseudocode, false, false, 0, true, true, QString(), "x.txt", "pseudo x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        QDir(p.out()).removeRecursively();
        Export e(p, c.mode);
        e.check(QStringLiteral("A/x.sql"));
        auto& s = e.run.Settings;
        s.ScriptKeepStructure = c.keep;
        s.ScriptCreateFolder = c.root;
        s.Encoding = c.encoding;
        s.WriteBOM = c.bom;
        s.UnixLineBreaks = c.unix_;
        s.AddPrefix = !c.prefix.isEmpty();
        s.Prefix = c.prefix;
        s.KeepExtension = false; // pseudocode is ".txt" whatever the extension says
        s.Extension = QStringLiteral("sql");
        ASSERT_TRUE(e.run.ExportActionExecute());
        EXPECT_EQ(filesBelow(p.out()), QStringList{c.expected});
        const QByteArray bytes = readFile(p.out() + "/" + c.expected);
        EXPECT_TRUE(bytes.startsWith(c.start)) << bytes.left(8).toHex().toStdString();
        EXPECT_EQ(bytes.contains('\r'), !c.unix_);
        EXPECT_EQ(p.answers.texts.last(),
                  QStringLiteral("Export has finished. 1 script(s) exported to \"%1\".").arg(p.out()));
    }
}

TEST(BulkExportScripts, ArchiveNameRulesAndEntries)
{
    Project p(QStringLiteral("archive"));
    p.script(p.folder(p.root(), QStringLiteral("A")), QStringLiteral("x.sql"), kScript);
    {
        Export e(p, BulkExportMode::Project);
        e.check(QStringLiteral("A"));
        e.run.Settings.AsFiles = false;
        e.run.Settings.ArchiveFileName = QStringLiteral("out");
        ASSERT_TRUE(e.run.ExportActionExecute());
        EXPECT_EQ(e.run.Settings.ArchiveFileName, QStringLiteral("out.zip"));
        tw::TZipArchiveReader zip;
        zip.OpenFile(p.out() + "/out.zip");
        ASSERT_EQ(zip.ItemCount(), 1u);
        EXPECT_EQ(zip.ItemPath(0), QStringLiteral("A/x.sql"));
        EXPECT_EQ(zip.ExtractItem(0), kScript); // unchanged: encodings apply to files only
        EXPECT_EQ(p.answers.texts.last(),
                  QStringLiteral("Export has finished. 1 script(s) exported to \"%1/out.zip\".").arg(p.out()));
    }
    const struct {
        QString name, message;
    } refused[] = {
        {QStringLiteral("a:b"), QStringLiteral("The archive file name must not contain the following characters: "
                                               "/ \\ ? % * : | = \" < >")},
        {QStringLiteral("   "), QStringLiteral("The archive file name must be specified")},
    };
    for (const auto& r : refused) {
        QDir(p.out()).removeRecursively();
        Export e(p, BulkExportMode::Project);
        e.check(QStringLiteral("A"));
        e.run.Settings.AsFiles = false;
        e.run.Settings.ArchiveFileName = r.name;
        p.answers.texts.clear();
        EXPECT_FALSE(e.run.ExportActionExecute());
        EXPECT_EQ(p.answers.texts, QStringList{r.message});
        EXPECT_TRUE(filesBelow(p.out()).isEmpty());
    }
}

TEST(BulkExportScripts, PreprocessedTextGoesIntoTheArchive)
{
    Project p(QStringLiteral("preproc"));
    p.script(p.root(), QStringLiteral("y.sql"),
             "{$IFDEF X}\r\nselect 1 from dual;\r\n{$ELSE}\r\nselect 2 from dual;\r\n{$ENDIF}\r\nselect &v from dual;\r\n");
    const QString before = tempFiles();
    for (bool asFiles : {false, true}) {
        SCOPED_TRACE(asFiles);
        QDir(p.out()).removeRecursively();
        Export e(p, BulkExportMode::Project);
        e.check(QStringLiteral("y.sql"));
        e.run.Settings.AsFiles = asFiles;
        e.run.Settings.ArchiveFileName = QStringLiteral("pre.zip");
        e.run.Settings.Preprocess = true;
        e.run.Settings.UnixLineBreaks = true;
        e.run.Settings.WriteBOM = false;
        QString title;
        e.run.AskVariables = [&title](const QString& t, tw::TVarTable& vars) {
            title = t;
            vars.Def(vars.IndexOfVar(QStringLiteral("V")))->Value = QStringLiteral("42");
            return true;
        };
        ASSERT_TRUE(e.run.ExportActionExecute());
        EXPECT_EQ(title, QStringLiteral("Variable List for \"Demo/y.sql\"").replace("Demo", p.t->ProjectDisplayName()));
        QByteArray text;
        if (asFiles) {
            text = readFile(p.out() + "/y.sql");
        } else {
            tw::TZipArchiveReader zip;
            zip.OpenFile(p.out() + "/pre.zip");
            text = zip.ExtractItem(0);
        }
        EXPECT_EQ(QString::fromUtf8(text).remove(QLatin1Char('\r')), QStringLiteral("select 2 from dual;\nselect 42 from dual;\n"));
        // The temporary file lived until the archive was saved, and not longer.
        EXPECT_EQ(tempFiles().toStdString(), before.toStdString());
    }
}

TEST(BulkExportScripts, OverwriteAnswers)
{
    Project p(QStringLiteral("overwrite"));
    for (const char* name : {"a.sql", "b.sql", "c.sql"})
        p.script(p.root(), QString::fromLatin1(name), kScript);
    // a and b exist already, c does not.
    auto prepare = [&] {
        QDir(p.out()).removeRecursively();
        writeFile(p.out() + "/a.sql", "old a");
        writeFile(p.out() + "/b.sql", "old b");
    };
    struct Case {
        QList<int> answers;
        int asked;
        QByteArray a, b;
        bool c;
        int count;
    } cases[] = {
        {{tw::mrNoToAll}, 1, "old a", "old b", false, 0},
        {{tw::mrYes, tw::mrCancel}, 2, kScript, "old b", false, 1},
        {{tw::mrNo, tw::mrYes}, 2, "old a", kScript, true, 2},
        {{tw::mrYesToAll}, 1, kScript, kScript, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        prepare();
        Export e(p, BulkExportMode::Project);
        e.tree.SetRootChecks(true);
        e.run.Settings.WriteBOM = false;
        p.answers.overwrite = c.answers;
        p.answers.asked = 0;
        ASSERT_TRUE(e.run.ExportActionExecute());
        EXPECT_EQ(p.answers.asked, c.asked);
        EXPECT_EQ(readFile(p.out() + "/a.sql"), c.a);
        EXPECT_EQ(readFile(p.out() + "/b.sql"), c.b);
        EXPECT_EQ(QFileInfo::exists(p.out() + "/c.sql"), c.c);
        EXPECT_EQ(e.run.ExportedCount(), c.count);
    }
    EXPECT_EQ(p.answers.texts.at(p.answers.texts.size() - 2),
              QStringLiteral("File \"%1/a.sql\" already exists. Overwrite?").arg(p.out()));
    EXPECT_EQ(p.answers.texts.last(),
              QStringLiteral("Export has finished. 3 script(s) exported to \"%1\".").arg(p.out()));
}

TEST(BulkExportScripts, UnsafeCaptionsStayInsideTheTarget)
{
    Project p(QStringLiteral("captions"));
    p.script(p.root(), QStringLiteral("q?1.sql"), kScript);
    p.script(p.root(), QStringLiteral("q*2.sql"), kScript);
    p.script(p.folder(p.root(), QStringLiteral("..")), QStringLiteral("up.sql"), kScript);
    for (bool asFiles : {true, false}) {
        SCOPED_TRACE(asFiles);
        QDir(p.dir + "/t").removeRecursively();
        Export e(p, BulkExportMode::Project);
        e.run.Settings.TargetFolder = p.dir + "/t/out";
        QDir().mkpath(e.run.Settings.TargetFolder);
        e.tree.SetRootChecks(true);
        e.run.Settings.AsFiles = asFiles;
        e.run.Settings.ArchiveFileName = QStringLiteral("s.zip");
        p.answers.texts.clear();
        ASSERT_TRUE(e.run.ExportActionExecute());
        EXPECT_EQ(e.run.ExportedCount(), 3);
        if (asFiles) {
            EXPECT_EQ(filesBelow(p.dir + "/t"), (QStringList{"out/_/up.sql", "out/q1.sql", "out/q2.sql"}));
        } else {
            tw::TZipArchiveReader zip;
            zip.OpenFile(p.dir + "/t/out/s.zip");
            QStringList names;
            for (quint32 i = 0; i < zip.ItemCount(); ++i)
                names << zip.ItemPath(i);
            names.sort();
            EXPECT_EQ(names, (QStringList{"_/up.sql", "q1.sql", "q2.sql"}));
        }
        ASSERT_GE(p.answers.texts.size(), 2);
        EXPECT_TRUE(p.answers.texts.at(p.answers.texts.size() - 2).endsWith(
            QStringLiteral("script(s) had unsupported characters in their script names. These characters have been "
                           "removed.")));
    }
}

TEST(BulkExportScripts, TwoStrippedNamesAreCounted)
{
    Project p(QStringLiteral("stripped"));
    p.script(p.root(), QStringLiteral("q?1.sql"), kScript);
    p.script(p.root(), QStringLiteral("q*2.sql"), kScript);
    p.script(p.root(), QStringLiteral("clean.sql"), kScript);
    Export e(p, BulkExportMode::Project);
    e.tree.SetRootChecks(true);
    ASSERT_TRUE(e.run.ExportActionExecute());
    ASSERT_GE(p.answers.texts.size(), 2);
    EXPECT_EQ(p.answers.texts.at(p.answers.texts.size() - 2),
              QStringLiteral("2 script(s) had unsupported characters in their script names. These characters have "
                             "been removed."));
    EXPECT_EQ(p.answers.texts.last(),
              QStringLiteral("Export has finished. 3 script(s) exported to \"%1\".").arg(p.out()));
}

TEST(BulkExportScripts, BreakAsksAndEndsTheRun)
{
    struct Progress : tw::IBulkExportProgress {
        int steps = 0, opened = 0, closed = 0, max = -1;
        bool broken = false;
        void Open(const QString&, const QString& label, int m) override
        {
            ++opened;
            max = m;
            EXPECT_TRUE(label.endsWith(QStringLiteral("      Items: 3"))) << label.toStdString();
        }
        void Step() override { broken = ++steps == 2; }
        bool BreakPressed() override { return broken; }
        void ClearBreak() override { broken = false; }
        void Close() override { ++closed; }
    };
    Project p(QStringLiteral("break"));
    for (const char* name : {"a.sql", "b.sql", "c.sql"})
        p.script(p.root(), QString::fromLatin1(name), kScript);
    Progress progress;
    Export e(p, BulkExportMode::Project);
    e.tree.SetRootChecks(true);
    e.run.Progress = &progress;
    ASSERT_TRUE(e.run.ExportActionExecute());
    // The question comes after the second item; Yes (the test's answer) ends the run.
    EXPECT_EQ(e.run.ExportedCount(), 2);
    EXPECT_EQ(progress.max, 3);
    EXPECT_EQ(progress.closed, 1);
    EXPECT_TRUE(p.answers.texts.contains(QStringLiteral("Are you sure you want to break this export?")));
    EXPECT_FALSE(QFileInfo::exists(p.out() + "/c.sql"));
}
