// Report templates without widgets: the list in ScrPreferences.ini, the
// operations on it, and the template content page.
#include "ReportTestSupport.h"

#include "app/QkIniFile.h"
#include "report/ReportTemplates.h"
#include "report/TemplateContent.h"

#include <QStandardPaths>

using namespace tw;

namespace {

struct Boxes : IReportQuestions {
    QStringList told, asked;
    TReportAnswer answer = TReportAnswer::Yes;
    void Tell(const QString& t, bool) override { told << t; }
    TReportAnswer Ask(const QString& t, bool) override
    {
        asked << t;
        return answer;
    }
};

QString listValue(const QString& prefs, const QString& name)
{
    TQkIniFile ini(prefs);
    ini.SetNotNeedUpdate(true);
    ini.OpenKey(kTemplatesKey, false);
    return ini.ReadString(name);
}

} // namespace

TEST(ReportTemplates, ListStorageAndOperations)
{
    const QString dir = rtest::freshDir(QStringLiteral("templates"));
    const QString prefs = dir + "/ScrPreferences.ini";
    TReportSettings s;
    Boxes boxes;
    TReportTemplates t(prefs);
    t.Settings = &s;
    t.Questions = &boxes;
    ResetReportOptionsDefaults();

    t.SaveAs(dir + "/W.stf");
    ASSERT_EQ(t.Entries.size(), 1);
    t.Entries[0].Created = QStringLiteral("45321~5");
    t.Entries[0].UsedCount = QStringLiteral("2");
    t.CountUse();
    t.SaveTemplateList();
    EXPECT_EQ(listValue(prefs, "0"), dir + "/W.stf;45321~5;0;3;");
    EXPECT_EQ(s.TemplateCurrentFileName, dir + "/W.stf");

    // A listed file that is gone leaves the list on load.
    t.SaveAs(dir + "/Gone.stf");
    t.SaveTemplateList();
    QFile::remove(dir + "/Gone.stf");
    t.LoadTemplateList();
    ASSERT_EQ(t.Entries.size(), 1);
    EXPECT_EQ(t.Entries[0].Path, dir + "/W.stf");
    EXPECT_EQ(t.Entries[0].UsedCount, QStringLiteral("3"));

    // Renaming: invalid characters, then a good name that follows into the storage and the current template.
    ASSERT_TRUE(t.Load(0));
    EXPECT_FALSE(t.Rename(0, QStringLiteral("a?b")));
    ASSERT_EQ(boxes.told.size(), 1);
    EXPECT_TRUE(boxes.told[0].startsWith(QStringLiteral("Cannot rename the template to \"a?b\". The template file name "
                                                        "must not contain the following characters: / \\ ? % * : | = \" < >")))
        << boxes.told[0].toStdString();
    EXPECT_TRUE(t.Rename(0, QStringLiteral(" Weekly ")));
    EXPECT_EQ(t.Entries[0].Path, dir + "/Weekly.stf");
    EXPECT_EQ(s.TemplateCurrentFileName, dir + "/Weekly.stf");
    EXPECT_TRUE(listValue(prefs, "0").startsWith(dir + "/Weekly.stf;45321~5;"));

    // Deleting the current template unloads it without asking about changes.
    s.CodeAudit_CRUD = !s.CodeAudit_CRUD; // a change that would ask on unload
    boxes.asked.clear();
    ASSERT_TRUE(t.Delete(0));
    EXPECT_EQ(boxes.asked.size(), 1) << "only the delete question";
    EXPECT_TRUE(s.TemplateCurrentFileName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir + "/Weekly.stf"));
    EXPECT_TRUE(t.Entries.isEmpty());
}

TEST(ReportTemplates, ContentPage)
{
    const QString dir = rtest::freshDir(QStringLiteral("template-page"));
    QFile f(dir + "/W.stf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[\\Software\\Tarnwell\\ProjectReporter]\nCodeAudit_CRUD=0\n");
    f.close();
    QByteArray o, e;
    ASSERT_EQ(rtest::tool({"report-template-page", dir + "/W.stf", dir + "/page", "--created", "45321~5", "--used", "3"},
                          &o, &e),
              0)
        << e.toStdString();
    const QString page = twtest::readText(dir + "/page/Content.html");
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Tarnwell Report Template Content - [W]</title>")));
    for (const char* label : {"Report template name: ", "Located in folder: ", "Created timestamp: ",
                              "Modified timestamp: ", "Times used: "})
        EXPECT_TRUE(page.contains(QLatin1String(label))) << label;
    EXPECT_TRUE(page.contains(QStringLiteral("    <td class=\"even_line\">W</h1></td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("    <td></h1></td>"))) << "modified \"0\": an empty cell";
    EXPECT_TRUE(page.contains(QStringLiteral("    <td class=\"even_line\">3</h1></td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td id=\"options_tree\"></td>")));
    // The options tree script parses in node and holds the tree.
    QByteArray out, err;
    const QString script = QStringLiteral("eval(require('fs').readFileSync('%1','latin1')); "
                                          "if (!Array.isArray(optionsTree) || optionsTree.length < 3) process.exit(3);")
                               .arg(dir + "/page/OptionsTree.js");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (!node.isEmpty())
        EXPECT_EQ(twtest::runProgram(node, {"-e", script}, &out, &err), 0) << err.toStdString();
    // A second view leaves only its own page.
    ASSERT_EQ(rtest::tool({"report-template-page", dir + "/W.stf", dir + "/page"}, &o, &e), 0);
    EXPECT_TRUE(twtest::readText(dir + "/page/Content.html").contains(QStringLiteral("    <td class=\"even_line\">0</h1></td>")));
}
