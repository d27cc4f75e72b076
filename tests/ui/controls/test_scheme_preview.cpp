#include "Grab.h"
#include "app/ProgramSettings.h"
#include "options/HighlighterProcs.h"
#include "platform/registry/Registry.h"

#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tw;

// The four schemes' defaults painted from the code HTML, for a look by eye.
TEST(SchemePreview, CodeHtmlPaintsInEachScheme)
{
    reg::Registry(reg::HKEY_CURRENT_USER).DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
    const QStringList code = {
        QStringLiteral("-- totals of one order"),
        QStringLiteral("create or replace function order_total(p_id in number) return number is"),
        QStringLiteral("  v_sum number := 0; /* running sum */"),
        QStringLiteral("begin"),
        QStringLiteral("  select nvl(sum(amount), 0) into v_sum from order_lines where order_id = :id;"),
        QStringLiteral("  dbms_output.put_line('total: ' || to_char(v_sum));"),
        QStringLiteral("  return v_sum;"),
        QStringLiteral("exception when no_data_found then return -1.5e2;"),
        QStringLiteral("end;"),
        QStringLiteral("/"),
        QStringLiteral("prompt done"),
    };
    const int w = 720;
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(12);
    QList<QImage> parts;
    QStringList firstLines;
    for (TShortCutSchema kind : {ssQk, ssClassic, ssSlate, ssNavy}) {
        TSQLHighlighterSettings h, d;
        THighlighterLineColors l;
        LoadHighlighterColors(&h, &d, kind, l, true);
        QStringList lines = code;
        CodeTextToHTML(lines, h);
        firstLines.append(lines.at(1));
        QTextDocument doc;
        doc.setDefaultFont(mono);
        doc.setHtml(QStringLiteral("<pre>") + lines.join(QLatin1Char('\n')) + QStringLiteral("</pre>"));
        doc.setTextWidth(w);
        QImage img(w, int(doc.size().height()) + 4, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        doc.drawContents(&p);
        parts.append(img);
    }
    int height = 0;
    for (const QImage& i : parts)
        height += i.height() + 2;
    QImage all(w, height, QImage::Format_RGB32);
    all.fill(Qt::gray);
    QPainter p(&all);
    int y = 0;
    for (const QImage& i : parts) {
        p.drawImage(0, y, i);
        y += i.height() + 2;
    }
    p.end();
    all.save(grabPath("color_schemes"));
    // Each scheme colours the same code differently.
    EXPECT_EQ(QSet<QString>(firstLines.begin(), firstLines.end()).size(), 4);
}
