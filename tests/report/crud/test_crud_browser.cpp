// The CRUD pages of the fixture report in headless Chromium: they load
// without script errors, the call tree pop-up opens, and a matrix cell's
// "Locate in Source Code" menu leads to the source page at the line.
#include "CrudFixture.h"
#include "support/BrowserTest.h"

#include <QJsonArray>

using twtest::HeadlessChromium;
using crudtest::CrudFixture;
using crudtest::keyOf;

namespace {

struct CrudBrowser : twtest::BrowserTest {
    // The mouse over the element's middle.
    bool hover(const QString& element)
    {
        const QJsonValue v = browser.evaluate("(function(){ var el = (" + element +
                                              "); if (!el) return null; var r = el.getBoundingClientRect();"
                                              " return [r.left + r.width / 2, r.top + r.height / 2]; })()");
        if (!v.isArray())
            return false;
        return !browser
                    .call("Input.dispatchMouseEvent",
                          {{"type", "mouseMoved"}, {"x", v.toArray().at(0).toDouble()}, {"y", v.toArray().at(1).toDouble()}})
                    .isEmpty();
    }
    // Under the scratch folder, and copied to $TW_SCREENSHOT_DIR when that is set.
    QString screenshot(const QString& name)
    {
        const QString file = twtest::scratchDir() + "/" + name + ".png";
        EXPECT_TRUE(browser.screenshot(file));
        std::printf("screenshot: %s\n", qPrintable(file));
        const QString keep = qEnvironmentVariable("TW_SCREENSHOT_DIR");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::remove(keep + "/" + name + ".png");
            QFile::copy(file, keep + "/" + name + ".png");
        }
        return file;
    }
};

} // namespace

TEST_F(CrudBrowser, ScriptCRUDPageOpensTheCallTree)
{
    const CrudFixture& f = CrudFixture::get();
    const QString key = keyOf(f.pages, "ok_proc");
    ASSERT_TRUE(browser.open(f.pages + key + "_rd.html")) << browser.error().toStdString();
    ASSERT_TRUE(browser.click("document.querySelector('a[onclick^=\"show_call_tree\"]')")) << browser.error().toStdString();
    EXPECT_TRUE(browser.waitFor("document.getElementById('crudcalltree').style.display === ''", 10000));
    EXPECT_EQ(browser.evaluate("document.getElementById('caption').textContent").toString(), "Call Tree for table: T1");
    screenshot("crud-script-page");
}

TEST_F(CrudBrowser, CRUD2CellLeadsToTheSourceLine)
{
    const CrudFixture& f = CrudFixture::get();
    const QString key = keyOf(f.pages, "ok_proc");
    ASSERT_TRUE(browser.open(f.pages + "CRUD2.html")) << browser.error().toStdString();
    // The start call showed the first matrix alone.
    EXPECT_TRUE(browser.waitFor("document.getElementById('crud2_table_0').style.display === '' && "
                                "document.getElementById('crud2_table_1').style.display === 'none'",
                                10000));
    // The selector shows another matrix.
    ASSERT_TRUE(browser.click("document.getElementById('crud2_table_2_link')"));
    EXPECT_TRUE(browser.waitFor("document.getElementById('crud2_table_0').style.display === 'none' && "
                                "document.getElementById('crud2_table_2').style.display === ''",
                                10000));
    ASSERT_TRUE(browser.click("document.getElementById('crud2_table_0_link')"));
    // OK_PROC's "C" cell of T1 lists the two inserts.
    ASSERT_TRUE(browser.click("document.querySelector('#crud2_table_0 td.col_create a')")) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor("window.nodeMenu != null", 10000));
    EXPECT_EQ(browser.evaluate("window.nodeMenu.firstChild.firstChild.textContent").toString(), "Locate in Source Code");
    ASSERT_TRUE(hover("window.nodeMenu.firstChild"));
    ASSERT_TRUE(browser.waitFor("window.nodeMenu.firstChild.sub.style.display === ''", 10000));
    screenshot("crud2-cell-menu");
    const QString second = browser.evaluate("window.nodeMenu.firstChild.sub.childNodes[1].textContent").toString();
    EXPECT_TRUE(second.startsWith("7: INSERT INTO t1")) << second.toStdString();
    ASSERT_TRUE(browser.click("window.nodeMenu.firstChild.sub.childNodes[1]"));
    EXPECT_TRUE(browser.waitFor("location.href.indexOf('" + key + "_sc.html#line_7') >= 0", 10000))
        << browser.evaluate("location.href").toString().toStdString();
    EXPECT_TRUE(browser.waitFor("document.readyState === 'complete' && document.getElementsByName('line_7').length == 1", 10000));
}
