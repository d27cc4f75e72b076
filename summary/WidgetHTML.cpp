#include "summary/WidgetHTML.h"

#include "common/LangText.h"
#include "common/ShortNumber.h"
#include "project/database/MetricItems.h"

namespace tw {

QString WrapWidgetHTML(const QString& ABody)
{
    return QStringLiteral("<html auto_margins=\"no\">") + ABody;
}

QString FormatPercentHTML(double APart, double ATotal, const QString& AColor)
{
    QString n = QString::number(RoundHalfEven(APart * 100 / ATotal));
    if (n.size() < 2)
        n.prepend(QLatin1Char(' '));
    if (n.size() < 3)
        n.prepend(QLatin1Char(' '));
    n.replace(QLatin1String(" "), QLatin1String("&nbsp;&nbsp;"));
    return QStringLiteral("<font name=\"Tahoma\" size=12 color=\"%1\"><span><b>(%2%)</b></span></font>\r\n")
        .arg(AColor, n);
}

QString MakeWidgetRowHTML(const QString& ACaption, const QString& AValue, const QString& AImageSrc,
                          const QStringList& ADetails, int AWidth, int AMode, const QString& ASuffix)
{
    int indent = AWidth + 59;
    QString imageCell;
    if (!AImageSrc.isEmpty()) {
        indent = AWidth + 75;
        imageCell = QStringLiteral("<td width=\"16\"><img src=\"") + AImageSrc + QStringLiteral("\"></td>");
    }
    QString details;
    for (const QString& d : ADetails)
        details += QStringLiteral("<font name=\"Tahoma\" size=12 color=\"#000000\"><p>%1</p></font>\r\n").arg(d);
    if (AMode == 0)
        return QStringLiteral("<font name=\"Tahoma\" size=14 color=\"#686868\"><p>%1</p></font>\r\n").arg(ACaption)
               + QStringLiteral("<b><font name=\"Tahoma\" size=17 color=\"#000000\"><p>%1</p></font></b>\r\n").arg(AValue)
               + QStringLiteral("<p><font size=8> </font></p>") + details;
    QString r = QStringLiteral("<P class=\"like-div\"><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                               "style=\"background-color: inherit;\"><tr>")
                + imageCell + QStringLiteral("<td width=\"%1\" align=\"left\" valign=\"top\">").arg(AWidth)
                + QStringLiteral("<font name=\"Tahoma\" size=14 color=\"#686868\"><span width=\"%1\">%2</span></font>\r\n")
                      .arg(AWidth)
                      .arg(ACaption);
    if (AMode == 1)
        r += QStringLiteral("</td><td width=\"59\">")
             + QStringLiteral("<font name=\"Tahoma\" size=16 color=\"#000000\"><span><b>%1</b></span></font>\r\n").arg(AValue)
             + QStringLiteral("</td><td><ind width=\"") + QString::number(indent) + QStringLiteral("\" pos=\"abs\">")
             + ASuffix;
    if (!details.isEmpty())
        r += QStringLiteral("<p><font size=1> </font></p>") + details;
    r += QStringLiteral("</td></tr></table></P>");
    return r;
}

QString MakeWidgetCountRowHTML(const QString& ACaption, int AValue, const QString& AImageSrc,
                               const QStringList& ADetails, int AWidth, int AMode, const QString& ASuffix)
{
    return MakeWidgetRowHTML(ACaption, GetShortNumber(AValue), AImageSrc, ADetails, AWidth, AMode, ASuffix);
}

QString MakeCountLinkHTML(const QString& ALinkName, int AValue, const QString& AColor)
{
    QString s = GetShortNumber(AValue);
    if (!AColor.isEmpty())
        s = QStringLiteral("<font name=\"Tahoma\" color=\"%1\">%2</font>").arg(AColor, s);
    if (AValue != 0)
        s = QStringLiteral("<a href=\"%1\">%2</a>").arg(ALinkName, s);
    return s;
}

QString ShownOfTotalText(const TSummarySort& AOptions, int ALang)
{
    auto pick = [&](const QString& lit) { return ALang < 0 ? PickLangText(lit) : PickLangText(lit, ALang); };
    QString shown;
    if (AOptions.MaxRows == -1)
        shown = pick(QStringLiteral("All/Все/"));
    else
        shown = pick(QStringLiteral("Top %1/Топ %1/"))
                    .arg(AOptions.MaxRows > AOptions.TotalRows ? AOptions.TotalRows : AOptions.MaxRows);
    shown = shown.toLower();
    return pick(QStringLiteral("[shown: %1 of %2]/[показано: %1 из %2]/")).arg(shown).arg(AOptions.TotalRows);
}

namespace {
constexpr TColor hex(unsigned v) { return RGBColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }
constexpr TLegendColors kLegend[LegendImageCount] = {
    {hex(0xF7FF21), hex(0xDEE721)}, {hex(0xE77384), hex(0xB5636B)}, {hex(0x299429), hex(0x184A18)},
    {hex(0x106BDE), hex(0x1052AD)}, {hex(0x31F721), hex(0x29CE21)}, {hex(0xDE1808), hex(0xAD1808)},
    {hex(0xFF9C52), hex(0xDE8C4A)}, {hex(0x18C6FF), hex(0x18B5E7)}, {hex(0x847BFF), hex(0x736BE7)},
    {hex(0xFFDE8C), hex(0xDEC673)}, {hex(0xFFDE8C), hex(0xDEC673)}, {hex(0xFF7B94), hex(0xB55A63)},
    {hex(0x9CC6FF), hex(0x7BADEF)}, {hex(0x9CC6FF), hex(0x7BADEF)}, {hex(0xFF5A73), hex(0xA52139)},
    {hex(0xEFEFEF), hex(0xCECECE)}, {hex(0x7B84FF), hex(0x7373B5)}, {hex(0xFFFFB5), hex(0xEFEFB5)},
    {hex(0xFF847B), hex(0xC67373)}, {hex(0xD6D6D6), hex(0xBDBDBD)}, {hex(0x848484), hex(0x636363)},
    {hex(0x84D69C), hex(0x42A563)}, {hex(0xF70808), hex(0x940808)}, {hex(0xA594AD), hex(0x84738C)},
    {hex(0x7384A5), hex(0x5A6384)}, {hex(0x7B84FF), hex(0x6B6BCE)}, {hex(0x7BC684), hex(0x7B9C7B)},
    {hex(0xFFFFFF), hex(0x000000)}, {hex(0xFFFFFF), hex(0xFFFFFF)}, {hex(0x7BC684), hex(0x7B9C7B)},
    {hex(0xBF7FBF), hex(0x7B9C7B)}, {hex(0x40A040), hex(0x7B9C7B)}, {hex(0x2020FF), hex(0x7B9C7B)},
    {hex(0xFF1010), hex(0x7B9C7B)},
};
} // namespace

TLegendColors LegendColors(int AIndex)
{
    return kLegend[qBound(0, AIndex, LegendImageCount - 1)];
}

QString LegendImageName(int AIndex)
{
    return QStringLiteral("legend_%1.png").arg(AIndex, 3, 10, QLatin1Char('0'));
}

} // namespace tw
