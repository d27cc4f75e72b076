#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/ReportPieces.h"
#include "platform/rtl/Exception.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

using namespace tw;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// An unpacked data file in the scratch folder, used for one test.
class DataFileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = twtest::scratchDir() + "/dtf/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir(root).removeRecursively();
        dtf = root + "/tarnwell.DTF";
        QDir().mkpath(dtf);
        out = root + "/out";
        QDir().mkpath(out);
        setDataFileName(dtf);
    }
    void TearDown() override { setDataFileName(QString()); }
    void record(const QString& section, const QString& ident, const QByteArray& bytes)
    {
        writeFile(dtf + "/" + section + "/" + ident, bytes);
    }
    QString root, dtf, out;
};

struct StylePrefs {
    TColor Style_Body_BgColor = 0xFFFFFF, Style_Body_FontColor = 0, Style_Table_BgColor = 0xC0C0C0;
    TColor Style_TH_BgColor = 0x0000FF, Style_TH_FontColor = 0x00FF00, Style_TD_BgColorOdd = 0xFF0000;
    TColor Style_TD_BgColorEven = 0x123456, Style_TD_FontColor = 0, Style_H2_FontColor = 0x808080;
    TColor Style_HREF_FontColor = 0x800000, Style_HREF_FontColorHover = 0x0000FF;
    TColor Style_Cell_BorderColor = TColor(0xFF00000F); // the button face system colour
    QString Style_Body_FontName = "Verdana", Style_TH_FontName = "Tahoma", Style_TD_FontName = "Arial",
            Style_H2_FontName = "Georgia";
    int Style_Body_FontSize = 8, Style_TH_FontSize = 9, Style_TD_FontSize = 10, Style_H2_FontSize = 12;
    int Style_Cell_BorderTop = 0, Style_Cell_BorderRight = 1, Style_Cell_BorderBottom = 2, Style_Cell_BorderLeft = 3;
};

} // namespace

TEST_F(DataFileFolder, SupportFilesFromTheList)
{
    record("MAIN", "ListFiles",
           "# group;name;file\r\n"
           "   \r\n"
           "HTMLREPORT; top.png ;images\\top.png\r\n"
           "htmlreport;menu.js;scripts/menu.js\r\n"
           "HTMLREPORT;evil;..\r\n"
           "HTMLREPORT;absent.css;absent.css\r\n"
           "OTHER;other.txt;other.txt\r\n"
           "  # comment;x;x\r\n");
    record("HTMLREPORT", "top.png", QByteArray("\x89PNG\0\1", 6));
    record("HTMLREPORT", "menu.js", "function m() {}");
    record("HTMLREPORT", "evil", "x");
    record("OTHER", "other.txt", "o");

    ExtractHTMLReportFiles(out, {"TOP.PNG"});
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"top.png"}));
    EXPECT_EQ(twtest::readFile(out + "/top.png"), QByteArray("\x89PNG\0\1", 6));

    ExtractHTMLReportFiles(out + "/", {});
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"menu.js", "top.png"}));

    // No data file: nothing happens.
    setDataFileName(root + "/none.DTF");
    ExtractHTMLReportFiles(out + "/again", {});
    EXPECT_FALSE(QDir(out + "/again").exists());
}

TEST_F(DataFileFolder, TemplatesFillTagsPairByPair)
{
    record("HTMLREPORT", "page", "<%B%> and <!--b--> <%a%>\r\nsecond <%C%>");
    rtl::StringList pairs(QStringList{"A=1", "B=<%A%>", "C=x=y", "no pair"});
    rtl::StringList target(QStringList{"first"});
    AppendDataFileTemplate("HTMLREPORT", "page", target, &pairs);
    // The tag brought in by the later pair B is not filled again.
    EXPECT_EQ(target.toQStringList(), QStringList({"first", "<%A%> and <%A%> 1", "second x=y"}));

    rtl::StringList raw;
    AppendDataFileTemplate("HTMLREPORT", "page", raw);
    EXPECT_EQ(raw[0], "<%B%> and <!--b--> <%a%>");
    AppendDataFileTemplate("HTMLREPORT", "missing", raw, &pairs);
    EXPECT_EQ(raw.count(), 2);

    rtl::StringList text(QStringList{"<%b%> <!--A-->"});
    FillTemplateTags(text, pairs);
    EXPECT_EQ(text[0], "<%A%> <!--A-->");

    record("HTMLREPORT", "CRUD2_scripts_js", "\xEF\xBB\xBFvar <%A%> = 1;");
    rtl::StringList js;
    AppendCRUD2Scripts(&js);
    AppendCRUD2Scripts(nullptr);
    EXPECT_EQ(js.toQStringList(), QStringList({"var <%A%> = 1;"}));

    SaveDataFileStream("HTMLREPORT", "page", out + "/page.txt");
    EXPECT_EQ(twtest::readFile(out + "/page.txt"), QByteArray("<%B%> and <!--b--> <%a%>\r\nsecond <%C%>"));
    SaveDataFileStream("HTMLREPORT", "missing", out + "/empty.txt");
    EXPECT_TRUE(QFile::exists(out + "/empty.txt"));
    EXPECT_EQ(twtest::readFile(out + "/empty.txt"), QByteArray());
}

TEST_F(DataFileFolder, StyleSheetAndMissingDataFile)
{
    record("HTMLREPORT", "trnw_custom",
           "body { background: <%Body_BgColor%>; font: <%Body_FontSize%> <%Body_FontName%>; }\r\n"
           "a.sel { color: <%Select_FontColor%>; }\r\n"
           "td { border: <%Cell_BorderTop%> <%Cell_BorderRight%> <%Cell_BorderBottom%> <%Cell_BorderLeft%> "
           "<%Cell_BorderColor%>; background: <%TD_BgColorEven%>; }\r\n");
    WriteReportStyleSheet(out, StylePrefs());
    EXPECT_EQ(twtest::readText(out + "/trnw.css"),
              "body { background: #FFFFFF; font: 8pt Verdana; }\r\n"
              "a.sel { color: #92241C; }\r\n"
              "td { border: 0px 1px 2px 3px #F0F0F0; background: #563412; }\r\n");
    const rtl::StringList pairs = ReportStyleSheetPairs(StylePrefs());
    EXPECT_EQ(pairs.count(), 25);
    EXPECT_EQ(pairs[0], "Body_BgColor=#FFFFFF");
    EXPECT_EQ(pairs[19], "Select_FontColor=#92241C");

    setDataFileName(root + "/none.DTF");
    try {
        WriteReportStyleSheet(out, StylePrefs());
        FAIL() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "File " + root + "/none.DTF not found.");
    }
    rtl::StringList t;
    EXPECT_THROW(AppendCRUD2Scripts(&t), rtl::Exception);
}

TEST_F(DataFileFolder, AnInstalledReaderIsUsed)
{
    struct OneRecord : IDataFileRecords {
        bool ValueExists(const QString& s, const QString& i) override { return s == "S" && i == "I"; }
        bool ReadRecord(const QString& s, const QString& i, QByteArray& b) override
        {
            if (!ValueExists(s, i))
                return false;
            b = "from reader";
            return true;
        }
    };
    QString opened;
    setDataFileOpener([&](const QString& name) {
        opened = name;
        return std::make_unique<OneRecord>();
    });
    rtl::StringList l;
    AppendDataFileTemplate("S", "I", l);
    setDataFileOpener(nullptr);
    EXPECT_EQ(opened, dtf);
    EXPECT_EQ(l.toQStringList(), QStringList({"from reader"}));
    setDataFileName(QString());
    EXPECT_TRUE(DataFileName().endsWith(".DTF"));
}

TEST(ReportPieces, ColoursStylesAndWords)
{
    EXPECT_EQ(ColorToHex(0x0000FF), "#FF0000");
    EXPECT_EQ(ColorToHex(0x563412), "#123456");
    EXPECT_EQ(QuotedColorHex(0x0000FF), "\"#ff0000\"");
    EXPECT_EQ(ColorToHex(TColor(0xFF000005)), "#FFFFFF"); // window
    EXPECT_EQ(ColorToHex(TColor(0xFF000008)), "#000000"); // window text
    EXPECT_EQ(ColorToHex(TColor(0xFF00000D)), "#3399FF"); // highlight

    EXPECT_EQ(FontStyleToStyleText(fsBoldFlag | fsItalicFlag), "font-weight: bold; font-style: italic;");
    EXPECT_EQ(FontStyleToStyleText(fsItalicFlag), "font-style: italic;");
    EXPECT_EQ(FontStyleToStyleText(0), "");

    struct {
        const char* in;
        const char* out;
    } merges[] = {
        {"<td style=\"color:red\">", "<td style=\"width:10px;color:red\">"},
        {"<td STYLE= 'color:red'>", "<td STYLE= 'width:10px;color:red'>"},
        {"<td class=\"x\">", "<td class=\"x\">"},
        {"<td style=\"", "<td style=\""},
    };
    for (const auto& m : merges) {
        QString f = m.in;
        MergeStyleAttribute(f, "width:10px");
        EXPECT_EQ(f, m.out) << m.in;
    }

    EXPECT_EQ(GetWordN("a;;c", 2, ";"), "");
    EXPECT_EQ(GetWordN("a;;c", 3, ";"), "c");
    EXPECT_EQ(GetWordN("a;b", 3, ";"), "");
    EXPECT_EQ(GetWordN("a,b;c", 2, ",;"), "b");
    EXPECT_EQ(GetWordN(QString::fromUtf8("aЖb"), 2, QString::fromUtf8("Ж")), "");
}

TEST(ReportPieces, SelectorRowAndTopMenu)
{
    rtl::StringList l;
    AppendReportSelectorHTML(l, true, true, "sel", "cbLegend", true, true);
    EXPECT_EQ(l.toQStringList(),
              QStringList({
                  "          <td class=\"even_line\" style=\"height: 32px; vertical-align: middle;\">",
                  "            <table class=\"table_no_border\" width=\"100%\">",
                  "              <tr>",
                  "                <td class=\"table_no_border\" style=\"vertical-align: middle;\">",
                  "            <a id=\"selector_single\" style=\"color: #92241C\" href=\"javascript:\" "
                  "onClick=\"sel(this, true)\">Show&nbsp;Selected</a>&nbsp;|&nbsp;<a",
                  "            id=\"selector_all\" href=\"javascript:\" onClick=\"sel(this, false)\">Show&nbsp;All</a>",
                  "                </td>",
                  "                <td class=\"table_no_border\" style=\"text-align: right !important;\">",
                  "                  <label><input type=\"checkbox\" checked onclick=\"show_legend_onclick(this);\" "
                  "id=\"cbLegend\">Show legend</label>",
                  "                </td>",
                  "              </tr>",
                  "            </table>",
                  "          </td>",
              }));
    l.clear();
    AppendReportSelectorHTML(l, false, false, "f", "", false, false);
    EXPECT_EQ(l.toQStringList(),
              QStringList({
                  "          <td class=\"even_line\">",
                  "            <a href=\"javascript:\" onClick=\"f(this, true)\">Show&nbsp;Selected</a>&nbsp;|&nbsp;<a",
                  "            style=\"color: #92241C\" href=\"javascript:\" onClick=\"f(this, false)\">Show&nbsp;All</a>",
                  "          </td>",
              }));

    rtl::StringList menu;
    AppendFixedBottomMenu(&menu);
    AppendFixedBottomMenu(nullptr);
    ASSERT_EQ(menu.count(), 14);
    EXPECT_EQ(menu[0], "<div id=\"fixedbottomdiv\" style=\"");
    EXPECT_EQ(menu[3], "  right: 1px; bottom: 1px;");
    EXPECT_EQ(menu[5], "  \">");
    EXPECT_EQ(menu[8], "");
    EXPECT_EQ(menu[12], "    fixedBottomMenu.addEvent(window, 'onscroll', fixedBottomMenu.showOnscroll);");
}

// The packed style sheet template uses every style value the report supplies.
TEST(ReportTemplates, StyleSheetTemplateHoldsEveryStyleTag)
{
    const QString css = twtest::readText(twtest::sourceDir() + "/share/templates/HTMLREPORT/trnw_custom.css");
    ASSERT_FALSE(css.isEmpty());
    const rtl::StringList pairs = ReportStyleSheetPairs(StylePrefs());
    ASSERT_EQ(pairs.count(), 25);
    for (int i = 0; i < pairs.count(); ++i) {
        const QString name = pairs[i].left(pairs[i].indexOf(u'='));
        EXPECT_TRUE(css.contains("<%" + name + "%>")) << name.toStdString();
    }
}
