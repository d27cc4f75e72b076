// The XML document of one module: golden files, one rule each, and the
// text, number and boolean forms of properties in both builds.
#include "BridgeHarness.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <ctime>

using formsfixture::Module;
using namespace formsfixture;
using namespace formstest;

namespace {

// A form module with coordinates and one scalar property of each kind.
Module baseForm()
{
    Module m = Module::standard();
    m.coord = {{47, 1}, {194, 0}};
    m.props[19] = {2, "BEVEL", "Bevel"};
    m.props[30] = {1, "ENABLED", "Enabled"};
    m.props[120] = {3, "HINT", "Hint"};
    m.props[5] = {0, "", ""};
    m.add(TypeForm, "ORDERS");
    return m;
}

struct Golden {
    const char* file;
    std::function<void(Module&)> build;
};

const Golden kGoldens[] = {
    {"block_items.xml",
     [](Module& m) {
         const int32_t b = m.add(TypeBlock, "DEPT");
         m.find(b)->numbers[19] = 3;
         m.find(b)->bools[30] = 1;
         m.find(b)->texts[120] = "Departments";
         m.find(b)->numbers[5] = 7;
         m.own(1, PropBlocks, {b});
         std::vector<int32_t> items;
         for (const char* n : {"DEPTNO", "DNAME", "LOC"})
             items.push_back(m.add(TypeItem, n));
         m.own(b, PropItems, items);
     }},
    {"item_triggers.xml",
     [](Module& m) {
         const int32_t b = m.add(TypeBlock, "EMP");
         const int32_t i = m.add(TypeItem, "SAL");
         m.own(1, PropBlocks, {b});
         m.own(b, PropItems, {i});
         const int32_t t1 = m.add(TypeTrigger, "WHEN-VALIDATE-ITEM");
         const int32_t t2 = m.add(TypeTrigger, "POST-CHANGE");
         m.own(i, PropTriggers, {t1, t2});
         m.find(i)->bools[30] = 0;
     }},
    {"skipped_objects.xml",
     [](Module& m) {
         // Kept, past the type limit, without a name: only the first stays,
         // and the children of the other two go with them.
         const int32_t kept = m.add(TypeWindow, "MAIN");
         const int32_t far = m.add(43, "FAR_TYPE");
         const int32_t nameless = m.add(TypeCanvas);
         m.own(1, PropWindows, {kept, far, nameless});
         m.own(far, PropItems, {m.add(TypeItem, "UNDER_FAR")});
         m.own(nameless, PropItems, {m.add(TypeItem, "UNDER_NAMELESS")});
     }},
    {"foreign_owner.xml",
     [](Module& m) {
         // The module's property 7, walked before its blocks, points into a
         // chain that the block owns: it is written under the block only.
         m.props[7] = {4, "FIRST_TRIGGER", "First Trigger"};
         const int32_t b = m.add(TypeBlock, "B1");
         m.own(1, PropBlocks, {b});
         const int32_t t = m.add(TypeTrigger, "ON-ERROR");
         m.own(b, PropTriggers, {t});
         m.find(1)->refs[7] = t;
     }},
    {"extra_child.xml",
     [](Module& m) {
         // Property 24 names an object that no chain reaches.
         const int32_t src = m.add(TypeAttachedLib, "SHARED_LIB");
         m.find(1)->refs[PropExtra] = src;
         m.find(src)->refs[PropOwner] = 99; // no such owner: not part of the second pass
     }},
};

bool formsbridge_loaded(int32_t s) { return s == 0 || s == 29 || s == 33; }

class GoldenTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTest, MatchesByteForByte)
{
    Module m = baseForm();
    GetParam().build(m);
    const QString dir = testDir(QString::fromLatin1(GetParam().file));
    QByteArray xml;
    ASSERT_EQ(process(11, m, dir, &xml), 0);
    const QString golden = twtest::fixture(QStringLiteral("formsbridge/bridge/golden/") + QString::fromLatin1(GetParam().file));
    if (qEnvironmentVariableIsSet("TW_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    EXPECT_EQ(xml.toStdString(), twtest::readFile(golden).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rules, GoldenTest, ::testing::ValuesIn(kGoldens),
                         [](const auto& info) { return QString::fromLatin1(info.param.file).section('.', 0, 0).toStdString(); });

QByteArray formFor(int version, const std::function<void(Module&)>& build, const char* name = "doc")
{
    Module m = baseForm();
    build(m);
    QByteArray xml;
    EXPECT_TRUE(formsbridge_loaded(process(version, m, testDir(QString::fromLatin1(name)), &xml)));
    return xml;
}

} // namespace

TEST(FormsDocument, LineEndsAreCrLfWithoutDeclaration)
{
    const QByteArray xml = formFor(11, [](Module&) {});
    EXPECT_TRUE(xml.startsWith("<forms>\r\n")) << xml.left(40).toStdString();
    EXPECT_FALSE(xml.contains("<?xml"));
    EXPECT_EQ(xml.count("\n"), xml.count("\r\n"));
}

TEST(FormsDocument, NumberValueNamesFallBackToProviderThenDecimal)
{
    const QByteArray xml = formFor(11, [](Module& m) {
        m.props[106] = {2, "ITEM_TYPE", "Item Type"};
        m.props[108] = {2, "DATA_TYPE", "Data Type"};
        m.valueNames[{19, 9}] = "NINE";
        Object& f = *m.find(1);
        f.numbers[106] = 3;  // from the table
        f.numbers[19] = 9;   // past the list: the provider's name
        f.numbers[108] = -7; // neither: signed decimal
    });
    EXPECT_TRUE(xml.contains(">HIERARCHCAL_TREE</property>"));
    EXPECT_TRUE(xml.contains(">NINE</property>"));
    EXPECT_TRUE(xml.contains(">-7</property>"));
}

TEST(FormsDocument, CoordinateUnitsGiveTheScaleFactor)
{
    const struct {
        int32_t units;
        const char* attrs;
    } cases[] = {{2, "units=\"INCH\" scale_factor=\"1000\""},
                 {1, "units=\"CENTIMETER\" scale_factor=\"1000\""},
                 {0, "units=\"PIXEL\" scale_factor=\"1\""},
                 {3, "units=\"POINT\" scale_factor=\"1\""}};
    for (const auto& c : cases) {
        const QByteArray xml = formFor(11, [&](Module& m) { m.coord[194] = c.units; });
        EXPECT_TRUE(xml.contains(QByteArray("<form name=\"ORDERS\" coordinate_system=\"REAL\" ") + c.attrs)) << c.attrs;
    }
    // Unreadable coordinates leave the three attributes out.
    const QByteArray none = formFor(11, [](Module& m) { m.coordStatus = 5; });
    EXPECT_TRUE(none.contains("<form name=\"ORDERS\">"));
}

TEST(FormsDocument, TextsAreConvertedFromTheCodePage)
{
    const QByteArray xml = formFor(11, [](Module& m) {
        m.find(1)->texts[PropName] = "CAF\xc9";  // É in the 8-bit code page
        m.find(1)->texts[120] = "";            // empty text
        const int32_t w = m.add(TypeWindow, "Fen\xeatre \x80");
        m.find(w)->texts[120] = "na\xefve";
        m.own(1, PropWindows, {w});
    });
    EXPECT_TRUE(xml.contains("<form name=\"CAF\xc3\x89\""));
    EXPECT_TRUE(xml.contains("<object name=\"CAF\xc3\x89\" type=\"FORM_MODULE\">"));
    EXPECT_TRUE(xml.contains("<property name=\"HINT\" text_name=\"Hint\" type=\"text\"/>"));
    EXPECT_TRUE(xml.contains("name=\"Fen\xc3\xaatre \xe2\x82\xac\""));
    EXPECT_TRUE(xml.contains(">na\xc3\xafve</property>"));
}

TEST(FormsDocument, PropertyRangeAndBooleanWidthDifferByBuild)
{
    auto build = [](Module& m) {
        m.props[600] = {1, "LATE_FLAG", "Late Flag"};
        m.props[31] = {1, "WIDE_FLAG", "Wide Flag"};
        m.find(1)->bools[600] = 1;
        m.find(1)->bools[30] = 0;
        // True only in its second byte: a one-byte read of a 32-bit API boolean says false.
        m.find(1)->bools[31] = 0x100;
    };
    const QByteArray x11 = formFor(11, build, "b11");
    const QByteArray x12 = formFor(12, build, "b12");
    EXPECT_FALSE(x11.contains("LATE_FLAG"));
    EXPECT_TRUE(x12.contains("<property name=\"LATE_FLAG\" text_name=\"Late Flag\" type=\"boolean\">true</property>"));
    EXPECT_TRUE(x11.contains("<property name=\"ENABLED\" text_name=\"Enabled\" type=\"boolean\">false</property>"));
    EXPECT_TRUE(x12.contains("<property name=\"ENABLED\" text_name=\"Enabled\" type=\"boolean\">false</property>"));
    EXPECT_TRUE(x11.contains("type=\"boolean\">true</property>\r\n") && x11.contains("WIDE_FLAG\" text_name=\"Wide Flag\" type=\"boolean\">true"));
    // The 12 API hands out one byte, the low one.
    EXPECT_TRUE(x12.contains("WIDE_FLAG\" text_name=\"Wide Flag\" type=\"boolean\">false"));
}

TEST(FormsDocument, FileDateIsTheEarlierOutputsTimeInUtc)
{
    Module m = baseForm();
    const QString dir = testDir(QStringLiteral("filedate"));
    QByteArray xml;
    ASSERT_EQ(process(11, m, dir, &xml), 0);
    EXPECT_FALSE(xml.contains("file_date"));
    const QByteArray out = path8(dir + QStringLiteral("/out.xml"));
    struct timeval tv[2] = {{1488722829, 0}, {1488722829, 0}}; // 2017-03-05 14:07:09 UTC
    ASSERT_EQ(::utimes(out.constData(), tv), 0);
    const QByteArray oldTz = qgetenv("TZ");
    for (const char* tz : {"Asia/Tokyo", "America/Los_Angeles"}) {
        qputenv("TZ", tz);
        tzset();
        ASSERT_EQ(::utimes(out.constData(), tv), 0);
        ASSERT_EQ(process(11, m, dir, &xml), 0);
        EXPECT_TRUE(xml.contains("file_date=\"05/03/2017 14:07:09\"")) << tz;
    }
    oldTz.isNull() ? qunsetenv("TZ") : qputenv("TZ", oldTz);
    tzset();
}

TEST(FormsDocument, CyclesAndDeepNestingEndTheirBranch)
{
    const QByteArray xml = formFor(11, [](Module& m) {
        const int32_t a = m.add(TypeBlock, "A");
        const int32_t b = m.add(TypeBlock, "B");
        m.own(1, PropBlocks, {a, b});
        m.find(b)->refs[PropNext] = a; // the chain runs back to its start
        int32_t parent = a;
        for (int i = 0; i < 200; ++i) {
            const int32_t c = m.add(TypeGraphic, "G" + std::to_string(i));
            m.own(parent, PropAlerts + 1, {c});
            parent = c;
        }
        m.props[PropAlerts + 1] = {4, "GRAPHICS", "Graphics"};
        m.find(parent)->refs[PropExtra] = 1; // back to the module
    });
    EXPECT_EQ(xml.count("<object name=\"A\""), 1);
    EXPECT_EQ(xml.count("<object name=\"B\""), 1);
    EXPECT_TRUE(xml.contains("name=\"G60\""));
    EXPECT_FALSE(xml.contains("name=\"G199\""));
}

TEST(FormsDocument, LibraryDocumentHoldsTheLibraryModule)
{
    Module m = Module::standard(true);
    m.add(TypeLibrary, "UTIL_LIB");
    m.own(1, PropUnits, {m.add(TypeProgUnit, "LOG_ERROR"), m.add(TypeProgUnit, "GET_USER")});
    const QString dir = testDir(QStringLiteral("library"));
    QByteArray xml;
    ASSERT_EQ(process(12, m, dir, &xml), 0);
    EXPECT_TRUE(xml.startsWith("<libs>\r\n    <lib>\r\n        <object name=\"UTIL_LIB\" type=\"LIBRARY_MODULE\">\r\n"))
        << xml.left(120).toStdString();
    EXPECT_EQ(xml.count("<PROG_UNITS synthetic=\"true\">"), 1);
    ASSERT_EQ(process(12, m, dir, &xml), 0);
    EXPECT_TRUE(xml.contains("<lib file_date=\""));
}
