#include "StartupTestSupport.h"

#include "app/DataFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStandardPaths>

using namespace tw;

TEST(DataFile, RecordsHeadersAndScrambling)
{
    const QString path = starttest::freshDir(QStringLiteral("dtf")) + QStringLiteral("/t.DTF");
    {
        TDataFile f(path, true);
        f.WriteString(QStringLiteral("HTMLReport"), QStringLiteral("title"), QStringLiteral("Hello"));
        f.WriteInteger(QStringLiteral("Numbers"), QStringLiteral("i"), -7);
        f.WriteDouble(QStringLiteral("Numbers"), QStringLiteral("d"), 2.5);
        f.WriteBoolean(QStringLiteral("Numbers"), QStringLiteral("b"), true);
        f.WriteData(QStringLiteral("Numbers"), QStringLiteral("short"), "abc", 3);
        rtl::StringList lines;
        lines.add(QStringLiteral("первая"));
        lines.add(QStringLiteral("second"));
        f.WriteStrings(QStringLiteral("Lists"), QStringLiteral("l"), lines);
        EXPECT_EQ(f.SectionCount(), 6);
        // A record written twice stays once, at the end.
        f.WriteString(QStringLiteral("HTMLREPORT"), QStringLiteral("TITLE"), QStringLiteral("Again"));
        EXPECT_EQ(f.SectionCount(), 6);
        rtl::StringList sections;
        f.GetSectionNames(sections);
        EXPECT_EQ(sections.toQStringList(), (QStringList{"Numbers", "Lists", "HTMLREPORT"}));
        EXPECT_THROW(f.WriteString(QString(37, QLatin1Char('s')), QStringLiteral("x"), QString()), EInvalidOperation);
    }
    const QByteArray bytes = twtest::readFile(path);
    EXPECT_EQ(uchar(bytes[0]), 0x12); // the signature's low byte is stored as it is
    EXPECT_NE(uchar(bytes[1]), 0x01); // the rest is scrambled

    TDataFile f(path, false);
    EXPECT_TRUE(f.SectionExists(QStringLiteral("htmlreport")));
    EXPECT_TRUE(f.ValueExists(QStringLiteral("NUMBERS"), QString()));
    EXPECT_FALSE(f.ValueExists(QStringLiteral("Numbers"), QStringLiteral("none")));
    EXPECT_EQ(f.ReadString(QStringLiteral("HTMLREPORT"), QStringLiteral("title"), QString()), QStringLiteral("Again"));
    EXPECT_EQ(f.ReadInteger(QStringLiteral("Numbers"), QStringLiteral("i"), 0), -7);
    EXPECT_EQ(f.ReadDouble(QStringLiteral("Numbers"), QStringLiteral("d"), 0), 2.5);
    EXPECT_TRUE(f.ReadBoolean(QStringLiteral("Numbers"), QStringLiteral("b"), false));
    EXPECT_EQ(f.ReadInteger(QStringLiteral("Numbers"), QStringLiteral("short"), 42), 42); // 3 bytes: the default
    EXPECT_EQ(f.ReadInteger(QStringLiteral("Numbers"), QStringLiteral("none"), 9), 9);
    rtl::StringList lines;
    f.ReadStrings(QStringLiteral("Lists"), QStringLiteral("l"), lines);
    EXPECT_EQ(lines.toQStringList(), (QStringList{"первая", "second"}));
    char buf[2] = {};
    EXPECT_EQ(f.ReadData(QStringLiteral("Numbers"), QStringLiteral("short"), buf, 2), 3); // copies at most the buffer
    EXPECT_EQ(buf[1], 'b');
    QBuffer stream;
    stream.setData("old");
    EXPECT_EQ(f.ReadStream(QStringLiteral("Numbers"), QStringLiteral("missing"), stream), -1);
    EXPECT_EQ(stream.data(), QByteArray("old"));
    EXPECT_EQ(f.ReadStream(QStringLiteral("Numbers"), QStringLiteral("short"), stream), 3);
    EXPECT_EQ(stream.data(), QByteArray("abc"));
    EXPECT_EQ(stream.pos(), 0);
    EXPECT_THROW(f.WriteInteger(QStringLiteral("x"), QStringLiteral("y"), 1), rtl::Exception); // opened for reading
}

TEST(DataFile, TypedSizesDeletionAndErrors)
{
    const QString dir = starttest::freshDir(QStringLiteral("dtf2"));
    const QString path = dir + QStringLiteral("/t.DTF");
    {
        TDataFile f(path, true);
        f.WriteString(QStringLiteral("S"), QStringLiteral("five"), QStringLiteral("abcde"));
        EXPECT_EQ(f.ReadBytes(QStringLiteral("S"), QStringLiteral("five")).size(), 12);
        f.WriteString(QStringLiteral("S"), QStringLiteral("two"), QStringLiteral("xy"));
        f.WriteString(QStringLiteral("T"), QStringLiteral("one"), QStringLiteral("z"));
        f.Delete(QStringLiteral("S"), QStringLiteral("five"));
        EXPECT_EQ(f.SectionCount(), 2);
        EXPECT_EQ(f.ReadString(QStringLiteral("S"), QStringLiteral("two"), QString()), QStringLiteral("xy"));
        f.DeleteSection(QStringLiteral("s"));
        EXPECT_EQ(f.SectionCount(), 1);
        EXPECT_EQ(f.ReadString(QStringLiteral("T"), QStringLiteral("one"), QString()), QStringLiteral("z"));
    }
    EXPECT_EQ(QFileInfo(path).size(), 152 + 4);

    try {
        TDataFile missing(dir + QStringLiteral("/none.DTF"), false);
        ADD_FAILURE();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("File ") + dir + QStringLiteral("/none.DTF not found."));
    }

    // A header with another signature.
    QByteArray bytes = twtest::readFile(path);
    bytes[0] = 0x13;
    starttest::writeFile(dir + QStringLiteral("/bad.DTF"), bytes);
    TDataFile bad(dir + QStringLiteral("/bad.DTF"), false);
    try {
        bad.ValueExists(QStringLiteral("T"), QString());
        ADD_FAILURE();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid file format."));
    }
    // A piece shorter than a header at the end is ignored.
    starttest::writeFile(dir + QStringLiteral("/tail.DTF"), twtest::readFile(path) + QByteArray(20, 'x'));
    TDataFile tail(dir + QStringLiteral("/tail.DTF"), false);
    EXPECT_EQ(tail.SectionCount(), 1);
}

TEST(DataFile, ThePackedFileOfTheBuild)
{
    const QString name = ProgramDataFileName();
    ASSERT_TRUE(QFileInfo::exists(name)) << name.toStdString();
    EXPECT_EQ(QFileInfo(name).canonicalFilePath(),
              QFileInfo(QStringLiteral(TW_BINARY_DIR "/share/tarnwell/tarnwell.DTF")).canonicalFilePath());
    TDataFile f(name, false);
    rtl::StringList lines;
    f.ReadStrings(QStringLiteral("MAIN"), QStringLiteral("ListFiles"), lines);
    EXPECT_TRUE(lines.toQStringList().contains(QStringLiteral("HTMLREPORT;trnw_custom;trnw_custom.css")));
    EXPECT_TRUE(f.ValueExists(QStringLiteral("HTMLREPORT"), QStringLiteral("trnw_custom")));
    EXPECT_TRUE(f.ValueExists(QStringLiteral("HTMLREPORT"), QStringLiteral("CRUD2_scripts_js")));
}

// The CRUD2 page of a report puts the script template after its id table;
// the page's selector links, its Show Selected / Show All links and its legend
// box call the template's functions. Run in node over a stand-in document.
TEST(DataFile, CRUD2PageScriptSwitchesTheMatrices)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node is not installed";
    TDataFile f(ProgramDataFileName(), false);
    rtl::StringList script;
    f.ReadStrings(QStringLiteral("HTMLREPORT"), QStringLiteral("CRUD2_scripts_js"), script);
    ASSERT_GT(script.count(), 5);
    QString page = QStringLiteral(
        "var els = {};\n"
        "function mk(id, display) { els[id] = {style: {display: display, color: ''}}; }\n"
        "for (var c = 0; c < 3; c++) {\n"
        "  mk('crud2_table_' + c, c ? 'none' : ''); mk('crud2_table_link_top_' + c, 'none');\n"
        "  mk('crud2_table_margin_' + c, 'none'); mk('crud2_table_' + c + '_link', ''); mk('crud2_table_' + c + '_legend', '');\n"
        "}\n"
        "mk('selector_single', ''); mk('selector_all', '');\n"
        "var document = {getElementById: function (id) { return els[id] || null; },\n"
        "                getElementsByName: function () { return []; }};\n"
        "function show(ids) { return ids.map(function (i) { return els[i].style.display || 'shown'; }).join(' '); }\n");
    // The id table as the page writes it.
    page += QStringLiteral("  var ids = [\n");
    for (int c = 0; c < 3; ++c)
        page += QStringLiteral("    [\"crud2_table_%1\", \"crud2_table_link_top_%1\", \"crud2_table_margin_%1\", "
                               "\"crud2_table_%1_link\", \"crud2_table_%1_legend\"]%2\n")
                    .arg(c)
                    .arg(c < 2 ? QStringLiteral(",") : QString());
    page += QStringLiteral("  ]\n\n") + script.toQStringList().join(u'\n') + u'\n';
    page += QStringLiteral(
        "showCRUD2_local(els.crud2_table_2_link, 'crud2_table_2', 'call_onclick_2');\n"
        "console.log(show(['crud2_table_0', 'crud2_table_1', 'crud2_table_2']) + ' ' + els.crud2_table_2_link.style.color);\n"
        "picture_style_click_local(els.selector_all, false);\n"
        "console.log(show(['crud2_table_0', 'crud2_table_1', 'crud2_table_2', 'crud2_table_margin_0', "
        "'crud2_table_margin_2']) + ' ' + els.selector_all.style.color);\n"
        "show_legend_onclick({checked: false});\n"
        "console.log(show(['crud2_table_0_legend', 'crud2_table_2_legend']));\n"
        "picture_style_click_local(els.selector_single, true);\n"
        "console.log(show(['crud2_table_0', 'crud2_table_1', 'crud2_table_2', 'crud2_table_margin_0']));\n");
    const QString file = starttest::freshDir(QStringLiteral("crud2js")) + QStringLiteral("/page.js");
    starttest::writeFile(file, page.toUtf8());
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(node, {file}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"none none shown #92241C", "shown shown shown shown none #92241C", "none none",
                           "none none shown none"}));
}

TEST(Base64Text, LinesOf76)
{
    const QString text = QString(100, QChar(0x0416)); // 200 UTF-8 bytes
    const QString b64 = Base64EncodeText(text);
    const QStringList lines = b64.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_TRUE(lines[3].endsWith(QLatin1Char('=')));
    EXPECT_EQ(Base64DecodeText(b64), text);
    EXPECT_EQ(Base64EncodeText(QStringLiteral("Man")), QStringLiteral("TWFu"));
    EXPECT_EQ(Base64DecodeText(QStringLiteral("TW\r\nFu")), QStringLiteral("Man"));
}
