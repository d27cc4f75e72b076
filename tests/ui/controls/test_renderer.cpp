#include "Grab.h"
#include "ui/controls/EditTextAndHint.h"
#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/controls/KvrStyles.h"
#include "platform/rtl/Exception.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {
QFont testFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    return f;
}
} // namespace

TEST(HtmlLabelRenderer, MeasuresTheSubset)
{
    HtmlLabelRenderer r;
    QFont bold = testFont();
    bold.setBold(true);
    r.prepare("<html><b>ab</b>", testFont());
    const int expected = int(std::ceil(QFontMetricsF(bold).horizontalAdvance("ab") - 0.01));
    EXPECT_NEAR(r.size().width(), expected, 1);
    EXPECT_GT(r.size().width(), THtmlTextMeasurer(testFont()).width("<html>ab") - 1);

    // plain text, entities and typography: the plain form has no tags and no no-break spaces
    r.prepare("<html><p>Alpha <i>beta</i>&nbsp;gamma</p>", testFont());
    EXPECT_EQ(r.plainText(), "Alpha beta gamma");
    EXPECT_EQ(r.typograph().documentsBuilt(), 1);

    // wrapping at a width makes it taller, never wider than the width
    const QString longText = "<html><p>one two three four five six seven eight nine ten</p>";
    r.prepare(longText, testFont());
    const QSize oneLine = r.size();
    r.prepare(longText, testFont(), 80, true);
    EXPECT_GT(r.size().height(), oneLine.height());
    EXPECT_LE(r.size().width(), 80);
}

TEST(HtmlLabelRenderer, ColourOverridePaintsEveryGlyph)
{
    HtmlLabelRenderer r;
    r.prepare("<html><font color=\"#ff0000\">Red</font> <b>plain</b> <u>under</u><br>second line", testFont());
    const QSize s = r.size();
    QImage normal(s + QSize(8, 8), QImage::Format_RGB32);
    normal.fill(Qt::white);
    {
        QPainter p(&normal);
        r.draw(p, QPoint(4, 4));
    }
    QImage over = normal.copy();
    over.fill(Qt::white);
    {
        QPainter p(&over);
        r.draw(p, QPoint(4, 4), QColor(0, 0, 255));
    }
    QImage both(normal.width(), normal.height() * 2, QImage::Format_RGB32);
    {
        QPainter p(&both);
        p.drawImage(0, 0, normal);
        p.drawImage(0, normal.height(), over);
    }
    both.save(grabPath("renderer"));

    int redInNormal = 0, inked = 0, notBlue = 0;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            const QColor a = normal.pixelColor(x, y), b = over.pixelColor(x, y);
            if (a.red() > 200 && a.green() < 80)
                ++redInNormal;
            if (b != QColor(Qt::white)) {
                ++inked;
                // blue blended with white: red and green equal and below blue
                if (b.red() > b.blue() || b.green() > b.blue() || std::abs(b.red() - b.green()) > 8)
                    ++notBlue;
            }
        }
    EXPECT_GT(redInNormal, 10);
    EXPECT_GT(inked, 100);
    EXPECT_EQ(notBlue, 0);
}

TEST(EditTextAndHint, FocusDecidesBetweenFullAndShortText)
{
    QWidget window;
    auto* focused = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    focused->setGeometry(0, 0, 60, 24);
    other->setGeometry(0, 30, 60, 24);
    window.resize(200, 60);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    QTRY_VERIFY2(focused->hasFocus(), "no focus");

    const QString text = "/home/user/projects/a rather long folder name/report.sql";
    SetEditTextAndHint(focused, text);
    EXPECT_EQ(focused->text(), text);
    EXPECT_FALSE(EditShowsHint(focused));

    SetEditTextAndHint(other, text);
    EXPECT_TRUE(other->text().endsWith("..."));
    EXPECT_LT(other->text().size(), text.size());
    EXPECT_LE(TFontTextMeasurer(other->font()).width(other->text()), 58);
    EXPECT_TRUE(EditShowsHint(other));
    EXPECT_EQ(other->toolTip(), text);

    // ignoring the focus shortens the focused edit too; a short text shows no hint
    SetEditTextAndHint(focused, text, 0, true);
    EXPECT_TRUE(focused->text().endsWith("..."));
    SetEditTextAndHint(other, "ok");
    EXPECT_EQ(other->text(), "ok");
    EXPECT_FALSE(EditShowsHint(other));
    SetEditTextAndHint(nullptr, text);
    window.grab().save(grabPath("edit_text_and_hint"));
}

TEST(KvrStyles, ElementTablesAndColours)
{
    const auto unsupported = [](auto fn, const QString& msg) {
        try {
            fn();
            ADD_FAILURE() << "no exception: " << msg.toStdString();
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.message(), msg);
        }
    };
    unsupported([] { ThemedElements::GetItems(KvrElementStyle::CheckBoxGrayed); },
                "ThemedElements.GetItems: Such KvrElementStyle is not implemented!");
    unsupported([] { NonThemedElements::GetItems(KvrElementStyle::GroupBoxFrame); },
                "NonThemedElements.GetItems: Such KvrElementStyle is not implemented!");
    EXPECT_EQ(NonThemedElements::GetItems(KvrElementStyle::RadioButtonCheckedDisabled), 0x504u);
    EXPECT_EQ(NonThemedElements::GetItems(KvrElementStyle::CheckBoxCheckedHot), 0x400u);
    const TElementDetails d = ThemedElements::GetItems(KvrElementStyle::CheckBoxUncheckedDisabled);
    EXPECT_EQ(d.primitive, QStyle::PE_IndicatorCheckBox);
    EXPECT_FALSE(d.state & QStyle::State_Enabled);
    EXPECT_EQ(AverageColor(Qt::white, Qt::red), QColor(255, 127, 127));

    QImage img(4 * 20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        for (int s = 0; s < 4; ++s)
            DrawCheckBoxState(p, QRect(s * 20 + 3, 3, 13, 13), s);
    }
    img.save(grabPath("check_box_states"));
    EXPECT_NE(img.pixelColor(9, 9), img.pixelColor(29, 9)); // checked differs from unchecked
}

// Captions prepared and measured per second, for the closing note; the typograph's
// cache decides whether a repeated caption needs a new document.
TEST(HtmlLabelRenderer, ThroughputWithAndWithoutCache)
{
    const QString caption = "<html><p>Unused variables in <b>package body</b> of the project.</p>";
    double perSecond[2] = {0, 0};
    for (int cached = 0; cached < 2; ++cached) {
        HtmlLabelRenderer r;
        r.typograph().setCacheEnabled(cached == 1);
        QElapsedTimer t;
        t.start();
        int n = 0;
        while (t.elapsed() < 300) {
            r.prepare(caption, testFont());
            ASSERT_GT(r.size().width(), 0);
            ++n;
        }
        perSecond[cached] = n * 1000.0 / double(t.elapsed());
        EXPECT_EQ(r.typograph().documentsBuilt(), cached ? 1 : n);
    }
    std::printf("captions per second: cache off %.0f, cache on %.0f\n", perSecond[0], perSecond[1]);
}
