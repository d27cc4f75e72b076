// The entry page with its frames, the start page and the tree-store list.
#include "ReportTestSupport.h"

#include "app/FreeDiskSpaceHandler.h"
#include "common/DiagramPages.h"
#include "report/ReportIndex.h"
#include "report/ReportOptions.h"

using namespace tw;

namespace {

TReportStatusLabels labels()
{
    return {QStringLiteral("<b>OK</b>"), QStringLiteral("<b>Error</b>"), QStringLiteral("<b>New</b>"),
            QStringLiteral("<b>Modified</b>"), QStringLiteral("<b>Skipped</b>")};
}

QString writeIndex(const QString& out, const QString& folder, bool legend, bool broken, const QString& author,
                   const QString& project = QStringLiteral("fx"))
{
    return WriteReportIndex(out, folder, folder + QStringLiteral(".html"), QString(), QStringLiteral("Top_Frame.html"),
                            QStringLiteral("Left_Frame.html"), QStringLiteral("Object_Tree.html"),
                            QStringLiteral("Legend_Tree.html"), labels(), project, QStringLiteral("16.12.2026 10:00:00"),
                            QStringLiteral("Weekly"), author, QString(), legend, broken);
}

} // namespace

TEST(ReportIndex, EntryPageFramesAndHashInTheFolderName)
{
    ResetReportOptionsDefaults();
    const QString out = rtest::freshDir(QStringLiteral("index1"));
    const QString entry = writeIndex(out, QStringLiteral("a#b"), true, false, QString());
    EXPECT_EQ(entry, out + QStringLiteral("/a#b.html"));
    ASSERT_TRUE(twtest::readFile(entry).startsWith("\xEF\xBB\xBF"));
    const QStringList page = rtest::lines(entry);
    EXPECT_EQ(page.value(2), QStringLiteral("<!--PROJECTNAME//fx//PROJECTNAME-->"));
    EXPECT_EQ(page.value(3), QStringLiteral("<!--AUTHOR////AUTHOR-->"));
    const QString text = page.join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("<frameset rows=\"89,*\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<frameset cols=\"400,*\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("id=\"main_frameset\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<frame name=\"page_view\" scrolling=\"auto\" src=\"a%23b/checksecurity.html\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("onload=\"navigate(this);\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"a%23b/Top_Frame.html\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"a%23b/common.js\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("a#b/")));
    EXPECT_EQ(text.count(QStringLiteral("<noframes>Frame support required!</noframes>")), 2);
    EXPECT_EQ(rtest::filesBelow(out + QStringLiteral("/a#b")),
              QStringList({"Left_Frame.html", "Legend_Tree.html", "Top_Frame.html", "checksecurity.html"}));
    const QString left = twtest::readText(out + QStringLiteral("/a#b/Left_Frame.html"));
    EXPECT_TRUE(left.contains(QStringLiteral("rows=\"71%,29%\"")));
    EXPECT_TRUE(left.contains(QStringLiteral("src=\"Object_Tree.html\"")));
    const QString legend = twtest::readText(out + QStringLiteral("/a#b/Legend_Tree.html"));
    EXPECT_TRUE(legend.contains(QStringLiteral("<b>Skipped</b></span><span> = analysis skipped")));
    EXPECT_TRUE(legend.contains(QStringLiteral("&nbsp;Call Tree generated")));

    // No legend, no page folder: the frames are addressed without a prefix.
    const QString out2 = rtest::freshDir(QStringLiteral("index2"));
    WriteReportIndex(out2, QString(), QStringLiteral("r.html"), QString(), QStringLiteral("Top_Frame.html"),
                     QStringLiteral("Left_Frame.html"), QStringLiteral("Object_Tree.html"),
                     QStringLiteral("Legend_Tree.html"), labels(), QStringLiteral("p"), QString(), QString(), QString(),
                     QString(), false, false);
    EXPECT_TRUE(twtest::readText(out2 + QStringLiteral("/r.html")).contains(QStringLiteral("src=\"checksecurity.html\"")));
    EXPECT_TRUE(twtest::readText(out2 + QStringLiteral("/Left_Frame.html")).contains(QStringLiteral("rows=\"100%,0%\"")));
    EXPECT_TRUE(QFileInfo::exists(out2 + QStringLiteral("/Legend_Tree.html")));
}

// The markers keep their place for the readers and cannot break the page.
TEST(ReportIndex, MarkersAreEscapedAndReadBack)
{
    ResetReportOptionsDefaults();
    const QString out = rtest::freshDir(QStringLiteral("index3"));
    const QString project = QStringLiteral("R&D <old> -->x");
    const QString author = QStringLiteral("A. Smith & <Co>");
    const QString entry = writeIndex(out, QStringLiteral("r"), true, true, author, project);
    const QStringList page = rtest::lines(entry);
    EXPECT_EQ(page.value(2), QStringLiteral("<!--PROJECTNAME//R&amp;D &lt;old&gt; --&gt;x//PROJECTNAME-->"));
    EXPECT_EQ(page.value(3), QStringLiteral("<!--AUTHOR//A. Smith &amp; &lt;Co&gt;//AUTHOR-->"));
    EXPECT_EQ(ReadReportProjectName(entry), project);
    EXPECT_EQ(ReadReportAuthor(entry), author);

    const QString top = twtest::readText(out + QStringLiteral("/r/Top_Frame.html"));
    EXPECT_TRUE(top.contains(QStringLiteral("Author:")));
    EXPECT_TRUE(top.contains(QStringLiteral("A. Smith &amp; &lt;Co&gt;&nbsp;&nbsp;&nbsp; 16.12.2026 10:00:00 (The report was broken)")));
    EXPECT_FALSE(top.contains(QStringLiteral("<Co>")));
    EXPECT_FALSE(top.contains(QStringLiteral("<old>")));
    const QString top2 = twtest::readText(
        QFileInfo(WriteTopFramePage(out, QStringLiteral("t2.html"), QStringLiteral("p"), QStringLiteral("r"),
                                    QStringLiteral("D"), QStringLiteral("  "), QString(), false))
            .absoluteFilePath());
    EXPECT_TRUE(top2.contains(QStringLiteral("Generation Date:")));
    EXPECT_FALSE(top2.contains(QStringLiteral("Author:")));
    EXPECT_FALSE(top2.contains(QStringLiteral("was broken")));
}

namespace {

// An unpacked data file with a test list and two of its files.
class TreeStore : public ::testing::Test {
protected:
    QString root;
    void SetUp() override
    {
        root = rtest::freshDir(QStringLiteral("treestore"));
        QDir().mkpath(root + QStringLiteral("/data/RCDATA"));
        record(QStringLiteral("ListFile_tree_store_txt"),
               "//[ListFile]\r\n"
               "ListFile_tree_store_txt RCDATA \"ListFile_tree_store.txt\"\r\n"
               "//[ReplacePath ext-3.4.1 ExtJS]\r\n"
               "//[Link <script src=\"libs/ext-3.4.1/ext-all.js\"></script>]\r\n"
               "//[content]\r\n"
               "res_all RCDATA \"libs\\ext-3.4.1\\ext-all.js\"\r\n"
               "res_none RCDATA \"libs\\missing.js\"\r\n"
               "res_up RCDATA \"..\\..\\outside.js\"\r\n"
               "res_tab\tRCDATA \"tab.js\"\r\n"
               "//[Link <link href=\"x.css\">]\r\n"
               "res_after RCDATA \"after.js\"\r\n");
        record(QStringLiteral("res_all"), "ALL");
        record(QStringLiteral("res_up"), "UP");
        record(QStringLiteral("res_tab"), "TAB");
        record(QStringLiteral("res_after"), "AFTER");
        setDataFileName(root + QStringLiteral("/data"));
    }
    void TearDown() override { setDataFileName(QString()); }
    void record(const QString& name, const QByteArray& bytes)
    {
        QFile f(root + QStringLiteral("/data/RCDATA/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace

TEST_F(TreeStore, ListSectionsReplacementsAndLinks)
{
    const QString target = root + QStringLiteral("/out/pages");
    rtl::StringList links;
    ExtractTreeStoreFiles(target, &links);
    EXPECT_EQ(rtest::filesBelow(target), QStringList({"libs/ExtJS/ext-all.js"}));
    EXPECT_EQ(twtest::readFile(target + QStringLiteral("/libs/ExtJS/ext-all.js")), "ALL");
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/outside.js")));
    EXPECT_EQ(links.toQStringList(), QStringList({"<script src=\"libs/ExtJS/ext-all.js\"></script>", "<link href=\"x.css\">"}));

    // Without a list for links the same files, overwritten.
    QFile::remove(target + QStringLiteral("/libs/ExtJS/ext-all.js"));
    ExtractTreeStoreFiles(target);
    EXPECT_EQ(rtest::filesBelow(target), QStringList({"libs/ExtJS/ext-all.js"}));

    // A full disk stops before anything is written.
    TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery([](const QString&) -> qint64 { return 0; });
    const QString other = root + QStringLiteral("/out/other");
    EXPECT_THROW(ExtractTreeStoreFiles(other, &links), EOutOfFreeDiskSpaceException);
    TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(nullptr);
    EXPECT_FALSE(QFileInfo::exists(other));
}
