// The observation framesets in headless Chromium: the list above colours the
// chosen script's link and the details below show its section, or all of them.
#include "report/ReportTestSupport.h"
#include "support/BrowserTest.h"

#include "report/Observations.h"
#include "report/ReportOptions.h"

#include <cstdio>

using twtest::HeadlessChromium;
using namespace tw;

namespace {

const QString kSum = QStringLiteral("frames['observ_sum']");
const QString kDet = QStringLiteral("frames['observ_det']");

// The fx report with its observation pages, made once through twtool.
const QString& fxPages()
{
    static const QString folder = [] {
        const QString out = rtest::freshDir(QStringLiteral("observations-browser-fx"));
        QByteArray o, e;
        const int rc = rtest::tool(
            {"report", rtest::Fixture::get().project, out + "/W.html", "--opt", "IncludeObservations=True"}, &o, &e);
        EXPECT_EQ(rc, 0) << e.toStdString();
        return out + QStringLiteral("/W/");
    }();
    return folder;
}

struct ObservationBrowser : twtest::BrowserTest {
    void openFrameset(const QString& file)
    {
        ASSERT_TRUE(browser.open(file)) << browser.error().toStdString();
        ASSERT_TRUE(browser.waitFor(kDet + ".document.readyState == 'complete' && " + kSum +
                                    ".document.readyState == 'complete' && " + kDet + ".activateObservDet != undefined"));
    }
    QString colour(const QString& id)
    {
        return browser.evaluate(kSum + ".document.getElementById('" + id + "').style.color").toString();
    }
    bool shown(const QString& id)
    {
        return browser.evaluate(kDet + ".getComputedStyle(" + kDet + ".document.getElementById('" + id +
                                "')).display != 'none'")
            .toBool();
    }
};

const QString kSelected = QStringLiteral("rgb(146, 36, 28)");

} // namespace

TEST_F(ObservationBrowser, FxErrorListShowsTheScriptsDetails)
{
    const QString folder = fxPages();
    openFrameset(folder + "index_Observations_Error.html");
    EXPECT_EQ(colour("det_0"), kSelected) << "the first row is chosen when the list opens";
    EXPECT_TRUE(shown("det_0"));
    ASSERT_TRUE(browser.click(kSum + ".document.getElementById('det_0')")) << browser.error().toStdString();
    EXPECT_TRUE(browser.waitFor(kDet + ".location.hash == '#a_0'"));
    EXPECT_EQ(colour("det_0"), kSelected);
    EXPECT_TRUE(shown("det_0"));
    for (const char* page : {"Observations.html", "Observations_Status.html", "Observations_CR.html",
                             "index_Observations_CR_Group_0.html", "index_Observations_New.html"}) {
        ASSERT_TRUE(browser.open(folder + page)) << page;
        browser.pause(200);
    }
}

TEST_F(ObservationBrowser, ShowCurrentAndShowAll)
{
    rtest::UseBuildDataFile data;
    ResetReportOptionsDefaults();
    const QString folder = rtest::freshDir(QStringLiteral("observations-browser-eleven")) + QStringLiteral("/");
    for (const char* lib : {"common.js", "trnw.css"})
        QFile::copy(fxPages() + lib, folder + lib);
    // Eleven scripts: "det_1" must not also pick "det_10".
    TObservationModel m;
    for (int i = 0; i < 11; ++i) {
        TObservationScript* s = m.FObservationScripts.AddScript(QStringLiteral("s%1.sql").arg(i), QStringLiteral("p"),
                                                                QStringLiteral("k%1.html").arg(i), isError, nullptr);
        TObservationScriptIssueGroup* g = m.CountObservationScript(m.FErrorScripts.AddScriptIssueGroup(s, 1));
        g->AddIssue(QStringLiteral("1"), {"2", "3", "x", "y"});
    }
    WriteObservationPages(m, folder);
    openFrameset(folder + "index_Observations_Error.html");
    ASSERT_TRUE(browser.click(kSum + ".document.getElementById('det_1')")) << browser.error().toStdString();
    ASSERT_TRUE(browser.waitFor(kDet + ".location.hash == '#a_1'"));
    EXPECT_EQ(colour("det_1"), kSelected);
    EXPECT_NE(colour("det_0"), kSelected);
    EXPECT_TRUE(shown("det_1"));
    EXPECT_FALSE(shown("det_0"));
    EXPECT_FALSE(shown("det_10"));

    ASSERT_TRUE(browser.click(kDet + ".document.getElementById('observ_all')"));
    ASSERT_TRUE(browser.waitFor(kDet + ".document.getElementById('observ_all').className == 'alternative'"));
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(shown(QStringLiteral("det_%1").arg(i))) << i;
        EXPECT_EQ(colour(QStringLiteral("det_%1").arg(i)), kSelected) << i;
    }
    ASSERT_TRUE(browser.click(kDet + ".document.getElementById('observ_single')"));
    ASSERT_TRUE(browser.waitFor(kDet + ".document.getElementById('observ_single').className == 'alternative'"));
    EXPECT_TRUE(shown("det_1"));
    EXPECT_FALSE(shown("det_10"));
    EXPECT_EQ(colour("det_1"), kSelected);
    EXPECT_NE(colour("det_10"), kSelected);

    const QString shot = twtest::scratchDir() + QStringLiteral("/observations-error-frameset.png");
    ASSERT_TRUE(browser.screenshot(shot));
    std::printf("screenshot: %s\n", qPrintable(shot));
    const QString keep = qEnvironmentVariable("TW_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + "/observations-error-frameset.png");
        QFile::copy(shot, keep + "/observations-error-frameset.png");
    }
}
