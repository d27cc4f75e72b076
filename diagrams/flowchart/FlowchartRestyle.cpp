#include "diagrams/flowchart/FlowchartRestyle.h"

#include "common/DiagramObjectNames.h"
#include "diagrams/render/DiagramRendering.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Exception.h"
#include "plsql/format/FormatState.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tw {

RTL_DECLARE_EXCEPTION(EFlowchartRestyleError, rtl::Exception);

int LastPos(const QString& ASub, const QString& AText) { return int(AText.lastIndexOf(ASub)) + 1; }

bool IsFlowchartServiceNode(const QString& AName)
{
    return AName == QLatin1String("LIMIT_LABEL") || AName == QLatin1String("EXCLUDE_LABEL");
}

QString CutDotLabel(const QString& ALabel, int ACount)
{
    int counted = 0;
    qsizetype i = 0;
    while (counted < ACount && i < ALabel.size()) {
        i += (ALabel.at(i) == QLatin1Char('\\') && i + 1 < ALabel.size()) ? 2 : 1;
        ++counted;
    }
    return ALabel.left(i);
}

QString ShortenFlowchartLabel(const QString& ALabel, int AMode)
{
    QString result = ALabel;
    switch (AMode) {
    case 0:
        if (ALabel.size() >= 500)
            result = CutDotLabel(ALabel, 501);
        break;
    case 1: {
        const qsizetype br = ALabel.indexOf(QStringLiteral("\\n"));
        if (br >= 0) {
            QString rest = ALabel.mid(br + 2);
            rest.remove(QStringLiteral("\\n"));
            result = ALabel.left(br + 2) + CutDotLabel(rest, 7);
        } else {
            result = CutDotLabel(ALabel, 7);
        }
        break;
    }
    case 2: result = CutDotLabel(ALabel, 7); break;
    default: break;
    }
    if (result != ALabel)
        result += QStringLiteral(" ..");
    return result;
}

QString DotLabelToTooltip(const QString& ALabel)
{
    static const std::pair<const char16_t*, const char16_t*> table[] = {
        {u"&nbsp;", u" "}, {u"\\n ", u"\\n"}, {u"\\n ", u" "}, {u";", u";\\n"}, {u"\\l", u""},
        {u"\\=", u"="},    {u"\\|", u"|"},    {u"\\[", u"["},  {u"\\]", u"]"},  {u"\\{", u"{"},
        {u"\\}", u"}"},    {u"&", u"&amp;"},  {u"\\<", u"&lt;"}, {u"\\>", u"&gt;"}, {u"\\'", u"&#39;"},
        {u"/", u"&#47;"},  {u"-", u"&#45;"},  {u"\\\"", u"&quot;"},
    };
    QString s = ALabel;
    for (const auto& [from, to] : table)
        s.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    return s;
}

void ReplaceDotAttrValue(QStringList& ALines, int AIndex, const QString& AStart, const QString& AAttr,
                         const QString& AValue)
{
    QString line = ALines[AIndex];
    qsizetype from = 0;
    if (!AStart.isEmpty()) {
        from = line.indexOf(AStart);
        if (from < 0)
            return;
    }
    const qsizetype at = line.indexOf(AAttr, from);
    if (at < 0)
        return;
    const qsizetype start = at + AAttr.size();
    qsizetype end = line.size() - 1;  // never the last character
    bool quoted = false;
    for (qsizetype i = start; i < line.size() - 1; ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char(',') || c == QLatin1Char(']'))) {
            end = i;
            break;
        }
    }
    if (end < start)
        end = start;
    line.replace(start, end - start, AValue);
    ALines[AIndex] = line;
}

namespace {

QStringList LoadLinesRetrying(const QString& AFile)
{
    rtl::StringList lines;
    LoadStringsRetrying(lines, AFile);
    return lines.toQStringList();
}

void RestyleNodeLine(QString& line, int ACodeAbbr, bool ALinearOnly)
{
    const qsizetype bracket = line.indexOf(QLatin1Char('['));
    if (bracket < 0)
        return;
    const QString node = line.left(bracket).trimmed();
    if (IsFlowchartServiceNode(node))
        return;
    const qsizetype labelAt = line.indexOf(QStringLiteral("label=\""));
    if (labelAt < 0)
        return;
    const qsizetype start = labelAt + 7;
    qsizetype end = -1;
    // The closing quote is the first one that no backslash escapes (an escaped
    // backslash escapes nothing).
    for (qsizetype i = start; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (line.at(i) == QLatin1Char('"')) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return;
    const bool decision = line.left(start).contains(QStringLiteral("conditional=true"));
    if (decision && ALinearOnly)
        return;
    const QString label = line.mid(start, end - start);
    QString tooltip = ACodeAbbr != 0 ? label : QStringLiteral(" ");
    if (!label.isEmpty()) {
        QString newLabel = label;
        if (node != QLatin1String("EXIT_LABEL")) {
            newLabel = ShortenFlowchartLabel(label, ACodeAbbr);
            if (decision && !newLabel.contains(QLatin1Char('?')))
                newLabel += QLatin1Char('?');
        }
        tooltip = tooltip == newLabel ? QStringLiteral(" ") : DotLabelToTooltip(tooltip);
        line.replace(start, end - start, newLabel);
        if (tooltip.size() > 400) {
            tooltip = tooltip.left(400);
            const int semi = LastPos(QStringLiteral(";"), tooltip);
            if (semi > 300)
                tooltip = tooltip.left(semi);
            tooltip += QStringLiteral(" ..");
        }
        // A cut may leave a backslash that would escape the closing quote.
        qsizetype slashes = 0;
        for (qsizetype i = tooltip.size() - 1; i >= 0 && tooltip.at(i) == QLatin1Char('\\'); --i)
            ++slashes;
        if (slashes % 2)
            tooltip.chop(1);
        line.insert(labelAt, QStringLiteral("tooltip=\"") + tooltip + QStringLiteral("\", "));
    }
}

} // namespace

QString RestyleFlowchartDot(const QString& ADotFile, int ALayoutType, int ACodeAbbr, bool ALinearOnly,
                            bool AForVisio)
{
    if (!QFileInfo::exists(ADotFile))
        return ADotFile;
    const QString target = RandomTempFileName(PrivateTempFolder(), QStringLiteral("tmp"));
    if (target.isEmpty())
        throw EFlowchartRestyleError(QStringLiteral("No temporary file for restyling %1").arg(ADotFile));
    QStringList lines = LoadLinesRetrying(ADotFile);
    bool leftToRight = false;
    for (QString& line : lines) {
        if (line == QLatin1String("rankdir=LR;")) {
            leftToRight = true;
            continue;
        }
        RestyleNodeLine(line, ACodeAbbr, ALinearOnly);
    }
    if (ALayoutType != -1 && ALayoutType != (leftToRight ? 1 : 0)) {
        if (leftToRight) {
            lines.removeAt(lines.indexOf(QStringLiteral("rankdir=LR;")));
        } else {
            const qsizetype at = lines.indexOf(QStringLiteral("digraph G {"));
            if (at >= 0)
                lines.insert(at + 1, QStringLiteral("rankdir=LR;"));
        }
    }
    // The font of the current profile.
    const TOptionRec& o = CurrentOptions();
    for (int i = 0; i < lines.size(); ++i) {
        ReplaceDotAttrValue(lines, i, QStringLiteral("node ["), QStringLiteral("fontname="),
                            QLatin1Char('"') + DiagramFontOption(o.FLOW_Font) + QLatin1Char('"'));
        ReplaceDotAttrValue(lines, i, QStringLiteral("node ["), QStringLiteral("fontsize="),
                            QString::number(o.FLOW_FontSize));
    }
    if (AForVisio) {
        for (int i = 0; i < lines.size(); ++i) {
            ReplaceDotAttrValue(lines, i, QString(), QStringLiteral("URL="), QStringLiteral("\"\""));
            if (lines[i].startsWith(QLatin1String("EXIT_LABEL [shape=Msquare,")))
                lines[i].replace(0, 26, QStringLiteral("EXIT_LABEL [shape=box,"));
            else
                ReplaceDotAttrValue(lines, i, QStringLiteral("edge ["), QStringLiteral("arrowsize="),
                                    QStringLiteral("0"));
        }
    }
    QSaveFile out(target);
    const QByteArray data = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(data) < 0 || !out.commit()) {
        QFile::remove(target);
        throw EFlowchartRestyleError(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    }
    return target;
}

void InstallFlowchartRestyleHook() { SetRestyleFlowchartDotHook(&RestyleFlowchartDot); }

} // namespace tw
