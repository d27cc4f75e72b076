#include "diagrams/render/DiagramLegend.h"

#include "common/DiagramKeys.h"
#include "common/LangText.h"
#include "platform/rtl/Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace tw {

namespace {

int g_boxHeight = 0;
int g_boxWidth = 0;

constexpr int64_t kWhite = 0xFFFFFF;
constexpr int64_t kBlack = 0x000000;

enum class Head { None, Triangle, Dot };

// Profile colours are $00BBGGRR.
QColor Color(int64_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QFont LegendFont(const TOptionRec& p)
{
    QFont f(p.DIAGRAMLegend_Font);
    f.setPointSize(p.DIAGRAMLegend_FontSize > 0 ? p.DIAGRAMLegend_FontSize : 1);
    f.setBold(p.DIAGRAMLegend_FontStyle & fsBold);
    f.setItalic(p.DIAGRAMLegend_FontStyle & fsItalic);
    f.setUnderline(p.DIAGRAMLegend_FontStyle & fsUnderline);
    f.setStrikeOut(p.DIAGRAMLegend_FontStyle & fsStrikeOut);
    return f;
}

int TextWidth(QPainter& c, const QString& s) { return c.fontMetrics().horizontalAdvance(s); }

// Text with its top-left corner at (x, y), on an opaque background of the brush colour.
void TextOut(QPainter& c, int x, int y, const QString& s, const QColor& text, const QColor& background)
{
    const QFontMetrics fm = c.fontMetrics();
    const QRect r(x, y, fm.horizontalAdvance(s), fm.height());
    c.fillRect(r, background);
    c.setPen(text);
    c.drawText(QPoint(x, y + fm.ascent()), s);
}

struct Row {
    QString caption;
    QString arrowCaption;
    int64_t fill, text, border, arrow;
    Head head;
};

void DrawLegendRow(QPainter& c, int x, int top, const Row& row, const QString& widestCaption)
{
    const int H = g_boxHeight;
    const int W = g_boxWidth;
    c.fillRect(QRect(x, top, W, H), Color(row.border));
    if (W > 2 && H > 2)
        c.fillRect(QRect(x + 1, top + 1, W - 2, H - 2), Color(row.fill));
    const QFontMetrics fm = c.fontMetrics();
    const QString name = QStringLiteral("Name");
    const int T = top + (H - fm.height()) / 2;
    c.setPen(Color(row.text));
    c.drawText(QPoint(x + (W - fm.horizontalAdvance(name)) / 2, T + fm.ascent()), name);
    TextOut(c, x + W + 10, T, row.caption, Qt::black, Qt::white);
    if (row.arrow == kWhite || row.head == Head::None)
        return;
    const int A = x + W + TextWidth(c, widestCaption) + 25;
    const QColor ac = Color(row.arrow);
    c.setPen(QPen(ac, 1));
    c.setBrush(ac);
    const int mid = top + H / 2;
    if (row.head == Head::Triangle) {
        for (int i = 0; i <= H - 12; ++i)
            c.drawLine(A, mid, A + 11, top + 6 + i);
    } else {
        const int D = top + (H - 9) / 2 + 1;
        c.drawEllipse(QRect(A, D, 9, 9));
    }
    c.drawLine(A + 3, mid, A + 63, mid);
    c.setBrush(Qt::NoBrush);
    TextOut(c, A + 73, T, row.arrowCaption, Qt::black, Qt::white);
}

} // namespace

int LegendBoxHeight() { return g_boxHeight; }
int LegendBoxWidth() { return g_boxWidth; }

void ComputeLegendBox(int AFontSize)
{
    g_boxHeight = int(std::nearbyint(AFontSize * 2.5));
    g_boxWidth = int(std::nearbyint(AFontSize * 6.0));
}

int LegendWidth(QPainter& ACanvas, const TOptionRec& AProfile)
{
    ACanvas.setFont(LegendFont(AProfile));
    ComputeLegendBox(AProfile.DIAGRAMLegend_FontSize);
    return (TextWidth(ACanvas, QStringLiteral("Called/Called-by Subroutine")) + g_boxWidth +
            TextWidth(ACanvas, QStringLiteral("Dataflow by UPDATE")) + 114) * 2;
}

int LegendHeight(QPainter& ACanvas, const TOptionRec& AProfile, int AKind)
{
    ACanvas.setFont(LegendFont(AProfile));
    ComputeLegendBox(AProfile.DIAGRAMLegend_FontSize);
    const int rows = AKind == 0 ? 2 : 3;
    return rows * g_boxHeight + rows * 10 + 6;
}

void DrawDiagramLegend(QPainter& ACanvas, const TOptionRec& p, int AX, int AY, int AKind)
{
    ComputeLegendBox(p.DIAGRAMLegend_FontSize);
    const int H = g_boxHeight;
    const int col2 = AX + ACanvas.device()->width() / 2;
    auto top = [&](int row) { return AY + 5 + row * (H + 10); };
    if (AKind != 0) {
        const QString w1 = QStringLiteral("Selected Subroutine");
        const QString w2 = QStringLiteral("Called/Called-by Subroutine");
        const Row c1[] = {
            {QStringLiteral("Dataset Object"), QStringLiteral("Subroutine Call"), p.CALLTREE_DatabaseTableBGColor,
             p.CALLTREE_DatabaseTableFGColor, kBlack, p.CALLTREE_SubroutineArrowColor, Head::Triangle},
            {QStringLiteral("Selected Subroutine"), QStringLiteral("Dataflow by INSERT"), p.CALLTREE_TargetSubroutineBGColor,
             p.CALLTREE_TargetSubroutineFGColor, kBlack, p.CALLTREE_InsertArrowColor, Head::Triangle},
            {QStringLiteral("Database Schema"), QStringLiteral("Dataflow by SELECT"), p.CALLTREE_DatabaseSchemaBGColor,
             p.CALLTREE_DatabaseSchemaFGColor, kBlack, p.CALLTREE_SelectArrowColor, Head::Triangle},
        };
        const Row c2[] = {
            {QStringLiteral("Called/Called-by Subroutine"), QStringLiteral("Dataflow by UPDATE"),
             p.CALLTREE_SubroutineBGColor, p.CALLTREE_SubroutineFGColor, kBlack, p.CALLTREE_UpdateArrowColor,
             Head::Triangle},
            {QStringLiteral("PL/SQL Package"), QStringLiteral("Dataflow by DELETE"), p.CALLTREE_PLSQLPackageBGColor,
             p.CALLTREE_PLSQLPackageFGColor, kBlack, p.CALLTREE_DeleteArrowColor, Head::Dot},
            {PickLangText(QStringLiteral("Non-clickable block/Некликабельный блок/")), QString(), 0xF0F0F0, kBlack, kBlack,
             kWhite, Head::None},
        };
        for (int i = 0; i < 3; ++i) {
            DrawLegendRow(ACanvas, AX, top(i), c1[i], w1);
            DrawLegendRow(ACanvas, col2, top(i), c2[i], w2);
        }
        return;
    }
    const QString w1 = PickLangText(QStringLiteral("Code statement/Выражение кода/"));
    const QString w2 = PickLangText(QStringLiteral("PL/SQL block; exception part\tPL/SQL блок; раздел обработчиков\t"));
    const Row c1[] = {
        {PickLangText(QStringLiteral("Code statement/Выражение кода/")),
         PickLangText(QStringLiteral("Conditional \"Yes\" arrow")), p.FLOW_BlockBG, p.FLOW_BlockFG, p.FLOW_BlockBorder,
         p.FLOW_YesLineBorder, Head::Triangle},
        {PickLangText(QStringLiteral("Pseudocode/Псевдокод/")), PickLangText(QStringLiteral("Conditional \"No\" arrow")),
         p.FLOW_PsBlockBG, p.FLOW_PsBlockFG, p.FLOW_PsBlockBorder, p.FLOW_NoLineBorder, Head::Triangle},
    };
    const Row c2[] = {
        {PickLangText(QStringLiteral("Exception handler/Обработчик исключения/")),
         PickLangText(QStringLiteral("Other arrows")), p.FLOW_ExcBlockBG, p.FLOW_ExcBlockFG, p.FLOW_ExcBlockBorder,
         p.FLOW_NormalLineBorder, Head::Triangle},
        {w2, QString(), p.FLOW_SubgraphBG, p.FLOW_SubgraphBG, p.FLOW_SubgraphBorder, kWhite, Head::None},
    };
    for (int i = 0; i < 2; ++i) {
        DrawLegendRow(ACanvas, AX, top(i), c1[i], w1);
        DrawLegendRow(ACanvas, col2, top(i), c2[i], w2);
    }
}

void SaveDiagramLegendImage(const QString& AFileName, const TOptionRec& AProfile, int AKind)
{
    // Fonts exist only in a GUI application (offscreen is enough).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw rtl::EFileError(QStringLiteral("Cannot draw the legend \"%1\": no GUI application").arg(AFileName));
    int width = 0;
    int height = 0;
    {
        // Measured on a device of the same resolution as the image.
        QImage probe(1, 1, QImage::Format_RGB32);
        probe.setDotsPerMeterX(3780);
        probe.setDotsPerMeterY(3780);
        QPainter m(&probe);
        width = LegendWidth(m, AProfile) + 16;
        height = LegendHeight(m, AProfile, AKind);
    }
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);   // 96 dpi, as the font sizes assume
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        canvas.setFont(LegendFont(AProfile));
        DrawDiagramLegend(canvas, AProfile, 16, 0, AKind);
    }
    if (QFile::exists(AFileName))
        QFile::remove(AFileName);
    if (!image.save(AFileName, "PNG"))
        throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\"").arg(AFileName));
}

QString NumberedDiagramFileName(const QString& AName, int ANumber)
{
    return DiagramFileKey(ANumber > 0 ? QString::number(ANumber) + AName : AName);
}

} // namespace tw
