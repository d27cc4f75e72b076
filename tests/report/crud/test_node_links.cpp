// The node menus of the CRUD pages in the report: reading and filtering the
// menu array, merging the source-code objects, and pointing the items at the
// report's pages.
#include "report/ReportTestSupport.h"

#include "common/LangText.h"
#include "report/CRUDReportPages.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace tw;

namespace {

QString url(int codeId, int line, const QString& name = QStringLiteral("NO_PACKAGE.P"))
{
    return QStringLiteral("internal://code/navigate?#00000000#%1#LINE_%2#%3")
        .arg(codeId, 8, 10, QLatin1Char('0'))
        .arg(line, 8, 10, QLatin1Char('0'))
        .arg(name);
}

QJsonObject item(const QString& text, int codeId, int line)
{
    return QJsonObject{{"text", text}, {"objectUrl", url(codeId, line)}};
}

QJsonObject node(const QJsonArray& items) { return QJsonObject{{"ObjectInfo", items}}; }

QString script(const QJsonArray& all)
{
    return QStringLiteral("<script>\nvar x = 1;\nvar NodeExtInfo = ") +
           QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)) + QStringLiteral(";\nfunction f() {}\n</script>");
}

// The menu array of one row (braces around a single array would copy it).
QJsonArray rows(const QJsonArray& row)
{
    QJsonArray a;
    a.append(row);
    return a;
}

QJsonArray parse(const QString& text)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(text.toUtf8(), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << text.toStdString();
    return d.array();
}

// The node menu array of a page file, parsed.
QJsonArray menuOf(const QString& file)
{
    const QString text = twtest::readText(file);
    const qsizetype at = text.indexOf("var NodeExtInfo = ");
    EXPECT_GE(at, 0);
    const qsizetype from = at + 18, to = text.indexOf(';', from);
    return parse(text.mid(from, to - from));
}

int g_lang = 0;
int lang() { return g_lang; }

struct Language {
    explicit Language(int l)
    {
        g_lang = l;
        setLanguageIndexHook(&lang);
    }
    ~Language()
    {
        g_lang = 0;
        setLanguageIndexHook(nullptr);
    }
};

} // namespace

TEST(NodeMenus, ReadingFiltersTheFirstRow)
{
    const QJsonArray showCallTree{QJsonObject{{"text", "Show Call Tree"}, {"img_link", "a.svg"}}};
    // Script 3 is in the report, script 4 is not.
    const QJsonArray row{
        node({showCallTree[0], item("Locate in Source Code", 4, 7), item("Locate in Project Tree", 4, 0)}),
        node({item("Locate in Source Code", 4, 5), item("Locate in Project Tree", 4, 0)}),
        node({item("Locate in Project Tree", 3, 0)}),
    };
    const std::optional<QJsonArray> read = ReadPageNodeExtInfo(script({row, QJsonArray{node({})}}), {3});
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 3);
    // Both items of the outside script go, the call tree stays.
    EXPECT_EQ(read->at(0).toObject()["ObjectInfo"].toArray(), showCallTree);
    // A menu left empty holds the cannot-locate text alone.
    EXPECT_EQ(read->at(1).toObject()["ObjectInfo"].toArray(),
              QJsonArray{"Cannot locate the script in the Report Tree because the script is not included in the report."});
    EXPECT_EQ(read->at(2).toObject()["ObjectInfo"].toArray(), QJsonArray{item("Locate in Report Tree", 3, 0)});

    struct Case {
        const char* name;
        QString text;
        std::optional<QJsonArray> expected;
    };
    const QJsonArray flat{node({item("Locate in Project Tree", 4, 0)})};
    for (const Case& c : {Case{"no array", "<script>var x = [1];</script>", std::nullopt},
                          Case{"not JSON", "var NodeExtInfo = [[{\"ObjectInfo\": ]];", std::nullopt},
                          Case{"not an array", "var NodeExtInfo = {\"a\": 1};", std::nullopt},
                          Case{"empty", "var NodeExtInfo = [];", QJsonArray{}},
                          // A first element that is no row: the array as it is, renamed but unfiltered.
                          Case{"flat", script(flat), QJsonArray{node({item("Locate in Report Tree", 4, 0)})}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPageNodeExtInfo(c.text, {3}), c.expected);
    }
}

TEST(NodeMenus, RussianTextsAreRenamedAndRemoved)
{
    Language ru(1);
    const QJsonArray row{node({item("Найти в исходном коде", 4, 5), item("Найти в дереве проекта", 4, 0)}),
                         node({item("Найти в дереве проекта", 3, 0)})};
    const std::optional<QJsonArray> read = ReadPageNodeExtInfo(script(rows(row)), {3});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->at(0).toObject()["ObjectInfo"].toArray(),
              QJsonArray{"Не возможно найти скрипт в дереве отчета, т.к. он не был включен в отчет"});
    EXPECT_EQ(read->at(1).toObject()["ObjectInfo"].toArray(), QJsonArray{item("Найти в дереве отчета", 3, 0)});
}

TEST(NodeMenus, ReplacingAndSourceObjects)
{
    const QString old = script(rows(QJsonArray{node({item("Locate in Project Tree", 3, 0)})}));
    QJsonArray two = rows(QJsonArray{node({QJsonObject{{"text", "</script>"}}})});
    two.append(QJsonArray());
    const QString replaced = ReplacePageNodeExtInfo(old, two);
    EXPECT_TRUE(replaced.startsWith("<script>\nvar x = 1;\nvar NodeExtInfo = [[{\"ObjectInfo\":"));
    EXPECT_TRUE(replaced.endsWith(";\nfunction f() {}\n</script>"));
    // Compact, and no text of it can end the script element.
    EXPECT_FALSE(replaced.mid(9, replaced.size() - 18).contains("</script>"));
    EXPECT_EQ(ReadPageNodeExtInfo(replaced, {}), std::optional<QJsonArray>(two[0].toArray()));
    EXPECT_EQ(ReplacePageNodeExtInfo("var y = [1];", two), "var y = [1];");

    const QString page = "<script>\nvar CRUDNodeExtInfo = [\n<!-- Start Locate in Source Code objects -->\n"
                         "{\"DataObject\": \"P\"}\n<!-- End Locate in Source Code objects -->\n];</script>";
    EXPECT_EQ(ExtractLocateInSourceObjects(page), "{\"DataObject\": \"P\"}");
    EXPECT_EQ(ExtractLocateInSourceObjects("<p>no objects</p>"), QString());
    EXPECT_EQ(CRUDNodeExtInfoScript(QString()), QString());
    const QString merged = CRUDNodeExtInfoScript("{\"a\": 1},\r\n{\"b\": 2}");
    EXPECT_EQ(merged, "var CRUDNodeExtInfo = [\r\n{\r\n\"Text\": \"Locate in Source Code\",\r\n\"Links\":[\r\n"
                      "<!-- Start Locate in Source Code objects -->\r\n{\"a\": 1},\r\n{\"b\": 2}"
                      "<!-- End Locate in Source Code objects -->\r\n]\r\n}\r\n];");
    // What the page script reads of it is an array of one group with both objects.
    EXPECT_EQ(parse(QString(merged).remove("var CRUDNodeExtInfo = ").remove(QRegularExpression("<!--[^>]*-->")).chopped(1))
                  .at(0)
                  .toObject()["Links"]
                  .toArray()
                  .size(),
              2);
}

// The rewriting of a report page: script 3 has an index page with a source
// frame, script 5 an index page without one, script 4 no page in the report.
class ResolveLinks : public ::testing::Test {
protected:
    QString dir, work, page, tree;
    void SetUp() override
    {
        dir = rtest::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())) +
              "/";
        work = dir + "work/";
        QDir().mkpath(work);
        auto write = [](const QString& file, const QByteArray& text) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(dir + "index_ok_sql00000003.html", "<frame name=\"src_code\" src=\"ok_sql00000003_sc.html\">");
        write(dir + "index_two_sql00000005.html", "<frame name=\"tree_view\" src=\"two_sql00000005_cr.html\">");
        write(work + "a.svg", "<svg/>");
        tree = "var mainTree = [{ id: \"index_ok_sql00000003\", link: \"index_ok_sql00000003.html\" },"
               "{ id: \"index_two_sql00000005\", link: \"index_two_sql00000005.html\" }];";
        page = dir + "CRUD2.html";
    }
    void writePage(const QJsonArray& row, const QByteArray& bom = "\xEF\xBB\xBF")
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bom + script(rows(row)).toUtf8());
    }
};

TEST_F(ResolveLinks, ItemsPointIntoTheReport)
{
    const QJsonObject callTree{{"text", "Show Call Tree"}, {"img_link", "a.svg"}, {"legend_link", "missing.png"}};
    writePage(QJsonArray{
        node({callTree, item("Locate in Source Code", 3, 7), item("Locate in Report Tree", 3, 0)}),
        node({item("Locate in Source Code", 5, 4), item("Locate in Report Tree", 5, 0)}),
        node({item("Locate in Source Code", 4, 2), item("Locate in Report Tree", 4, 0)}),
        node({QJsonObject{{"text", "Locate in Source Code"}, {"objectUrl", "kept.html#line_1"}}}),
    });
    ResolveCRUD2NodeLinks(tree, page, work);
    EXPECT_TRUE(twtest::readFile(page).startsWith("\xEF\xBB\xBF")) << "the page keeps its byte-order mark";
    const QJsonArray row = menuOf(page).at(0).toArray();
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[0].toObject()["ObjectInfo"].toArray(),
              (QJsonArray{callTree, QJsonObject{{"text", "Locate in Source Code"}, {"objectUrl", "ok_sql00000003_sc.html#line_7"}},
                          QJsonObject{{"text", "Locate in Report Tree"}, {"objectNode", "index_ok_sql00000003"}}}));
    // No source frame: the tree item stays, the source item goes, the array stays JSON.
    EXPECT_EQ(row[1].toObject()["ObjectInfo"].toArray(),
              (QJsonArray{QJsonObject{{"text", "Locate in Report Tree"}, {"objectNode", "index_two_sql00000005"}}}));
    EXPECT_EQ(row[2].toObject()["ObjectInfo"].toArray(), QJsonArray{});
    EXPECT_EQ(row[3].toObject()["ObjectInfo"].toArray().at(0).toObject()["objectUrl"], "kept.html#line_1");
    EXPECT_TRUE(QFileInfo::exists(dir + "a.svg"));
    EXPECT_FALSE(QFileInfo::exists(dir + "missing.png"));
}

TEST_F(ResolveLinks, RussianItemsOfScriptsWithoutPagesAreRemoved)
{
    Language ru(1);
    writePage(QJsonArray{node({item("Найти в исходном коде", 4, 2), item("Найти в дереве отчета", 4, 0),
                               item("Найти в дереве отчета", 3, 0)})},
              QByteArray());
    ResolveCRUD2NodeLinks(tree, page, work);
    EXPECT_FALSE(twtest::readFile(page).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(menuOf(page).at(0).toArray().at(0).toObject()["ObjectInfo"].toArray(),
              (QJsonArray{QJsonObject{{"text", "Найти в дереве отчета"}, {"objectNode", "index_ok_sql00000003"}}}));
}

TEST_F(ResolveLinks, ALineThatIsNoNumberRaises)
{
    writePage(QJsonArray{node({QJsonObject{{"text", "Locate in Source Code"},
                                           {"objectUrl", "internal://code/navigate?#00000000#00000003#LINE_0000x007#P"}}})});
    EXPECT_ANY_THROW(ResolveCRUD2NodeLinks(tree, page, work));
    // No page: nothing happens.
    EXPECT_NO_THROW(ResolveCRUD2NodeLinks(tree, dir + "none.html", work));
}
