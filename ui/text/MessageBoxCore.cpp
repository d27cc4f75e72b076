#include "ui/text/MessageBoxCore.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"

#include <QRegularExpression>
#include <array>
#include <atomic>
#include <cmath>

namespace tw::ui {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long p = static_cast<long long>(a) * b;
    long long q = p / c;
    const long long r = p % c;
    // Halves round away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

namespace {

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

const QString kHyphens = QStringLiteral("---------------------------");

} // namespace

QString ButtonComponentName(TMsgDlgBtn kind)
{
    static const char* const names[] = {"Yes", "No", "OK", "Cancel", "Abort", "Retry",
                                        "Ignore", "All", "NoToAll", "YesToAll", "Help", "Close"};
    return kind >= 0 && kind <= mbClose ? QString::fromLatin1(names[kind]) : QString();
}

QList<MsgButtonSpec> MessageButtons(TMsgDlgButtons buttons, const QStringList& customCaptions)
{
    QList<MsgButtonSpec> out;
    for (int k = 0; k <= mbClose; ++k) {
        if (!(buttons & (1u << k)))
            continue;
        const auto kind = static_cast<TMsgDlgBtn>(k);
        MsgButtonSpec b;
        b.kind = kind;
        b.name = ButtonComponentName(kind);
        b.caption = k < customCaptions.size() ? customCaptions.at(k) : PickLangText(ButtonCaptionLiteral(kind));
        b.result = ModalResultOfButton(kind);
        out.append(b);
    }
    return out;
}

MsgRoles StandardRoles(TMsgDlgButtons buttons)
{
    const auto has = [buttons](TMsgDlgBtn k) { return (buttons & btnSet(k)) != 0; };
    MsgRoles r;
    const TMsgDlgBtn def = has(mbOK) ? mbOK : (has(mbYes) ? mbYes : mbRetry);
    const TMsgDlgBtn esc = has(mbCancel) ? mbCancel : (has(mbNo) ? mbNo : mbOK);
    r.defaultKind = has(def) ? def : -1;
    r.escapeKind = has(esc) ? esc : -1;
    return r;
}

MsgRoles CustomRoles(int captionCount, int defaultIndex, int escapeIndex)
{
    const int n = qBound(0, captionCount, 12);
    TMsgDlgButtons set = 0;
    for (int i = 0; i < n; ++i)
        set |= btnSet(static_cast<TMsgDlgBtn>(i));
    MsgRoles r = StandardRoles(set);
    if (defaultIndex >= 0)
        r.defaultKind = defaultIndex < n ? defaultIndex : -1;
    if (escapeIndex >= 0)
        r.escapeKind = escapeIndex < n ? escapeIndex : -1;
    return r;
}

int PressResult(TMsgDlgBtn kind) { return kind == mbHelp ? -1 : ModalResultOfButton(kind); }

QString MessageBoxTitle(TMsgDlgType type, const QString& applicationTitle)
{
    return type == mtCustom ? applicationTitle : PickLangText(DialogTitleLiteral(type));
}

QString DefaultCheckBoxCaption()
{
    return PickLangText(QStringLiteral("Don't show me again (Save in Preferences)/Больше не показывать это сообщение/"));
}

bool IsHtmlMessage(const QString& text) { return text.left(6).compare(QLatin1String("<html>"), Qt::CaseInsensitive) == 0; }

QString PlainMessageToHtml(const QString& text)
{
    if (text.isEmpty())
        return QString();
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // A final line break ends the last line; it opens no further one.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QString out = QStringLiteral("<html>");
    for (const QString& line : lines)
        out += line.isEmpty() ? QStringLiteral("<br>") : QStringLiteral("<p>") + HTMLEscape(line) + QStringLiteral("</p>");
    return out;
}

QString MessageLabelCaption(const QString& text) { return IsHtmlMessage(text) ? text : PlainMessageToHtml(text); }

QString FormatHtmlMessage(const QString& format, const QStringList& args)
{
    QVariantList escaped;
    for (const QString& a : args)
        escaped.append(HTMLEscape(a));
    return rtl::Format(PickLangText(format), escaped);
}

QString MessageCopyText(const QString& windowCaption, const QString& labelCaption, const QStringList& buttonCaptions)
{
    const QString crlf = QStringLiteral("\r\n");
    QString buttons;
    for (const QString& c : buttonCaptions) {
        QString t = c;
        t.remove(u'&');
        buttons += t + QStringLiteral("   ");
    }
    return kHyphens + crlf + windowCaption + crlf + kHyphens + crlf + labelCaption + crlf + kHyphens + crlf + buttons +
           crlf + kHyphens + crlf;
}

const QList<int>& MessageLinkIds()
{
    // Open the code analyzer options; the e-mail client and the support desk
    // compose window for a lost password.
    static const QList<int> ids{1437, 1438, 1439};
    return ids;
}

MsgLinkAction ClassifyMessageLink(const QString& target, const QStringList& webPrefixes)
{
    MsgLinkAction a;
    if (target == QLatin1String("ExpandCollapse")) {
        a.kind = MsgLinkKind::ExpandCollapse;
        return a;
    }
    if (target.startsWith(QLatin1String("msg "))) {
        const QString rest = target.mid(4);
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
        if (digits.match(rest).hasMatch() && MessageLinkIds().contains(rest.toInt())) {
            a.kind = MsgLinkKind::PostMessage;
            a.messageId = rest.toInt();
        }
        return a;
    }
    for (const QString& p : webPrefixes)
        if (!p.isEmpty() && target.startsWith(p)) {
            a.kind = MsgLinkKind::WebLink;
            return a;
        }
    return a;
}

namespace {
const QString kExpandLink = QStringLiteral("<a href=\"ExpandCollapse\"");
}

bool HasExpandCollapseLink(const QString& caption) { return caption.contains(kExpandLink); }

QString SwitchExpandCollapseCaption(const QString& caption, bool expanded)
{
    const int start = caption.indexOf(kExpandLink);
    if (start < 0)
        return caption;
    const int close = caption.indexOf(u'>', start);
    if (close < 0)
        return caption;
    const QString element = caption.mid(start, close - start);
    const QRegularExpression attr(
        QStringLiteral("\\b%1\\s*=\\s*\"([^\"]*)\"").arg(expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed")));
    const QRegularExpressionMatch m = attr.match(element);
    if (!m.hasMatch())
        return caption;
    const int textEnd = caption.indexOf(u'<', close + 1);
    const int end = textEnd < 0 ? int(caption.size()) : textEnd;
    QString out = caption;
    out.replace(close + 1, end - close - 1, m.captured(1));
    return out;
}

QString TakeDetailsTitle(QString& text)
{
    const int endTag = text.indexOf(QLatin1String("</title>"));
    if (endTag < 0)
        return QString();
    const int startTag = text.indexOf(QLatin1String("<title>"));
    if (startTag < 0 || startTag > endTag)
        return QString();
    const QString title = text.mid(startTag + 7, endTag - startTag - 7);
    text.remove(startTag, endTag + 8 - startTag);
    return title;
}

QString AverageCharSample() { return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"); }

namespace {
std::array<std::atomic<int>, 12> g_buttonWidths{};
}

int ButtonWidthCache::width(TMsgDlgBtn kind, const std::function<int(const QString&)>& measure, const QString& caption)
{
    if (kind < 0 || kind > mbClose)
        return 0;
    int w = g_buttonWidths[kind].load();
    if (w == 0) {
        w = measure(caption) + 8;
        g_buttonWidths[kind] = w;
    }
    return w;
}

int ButtonWidthCache::peek(TMsgDlgBtn kind) { return kind >= 0 && kind <= mbClose ? g_buttonWidths[kind].load() : 0; }

void ButtonWidthCache::resetForTests()
{
    for (auto& w : g_buttonWidths)
        w = 0;
}

MsgSizeResult RunMessageSizeSearch(const MsgSizeInput& in, IMessageMeasurer& measurer)
{
    const MsgLayoutUnits& u = in.units;
    const QString html = MessageLabelCaption(in.message);
    int percentage = 51;
    double factor = 1.5;
    int repeats = 0;
    QSize previous;
    int previousStep = 0;
    bool reversed = false;
    MsgSizeResult r;
    // The loop ends at the fifth repeat or the first reversal; the bound only
    // guards against a measurer that never settles.
    for (int guard = 0; guard < 100; ++guard) {
        const int waW = in.workArea.width();
        const int waH = in.workArea.height();
        const int areaW = qMin(MulDiv(waW, percentage, 100), MulDiv(waW, 7, 8));
        const int areaH = qMax(1, MulDiv(waH, percentage, 100));
        const double target = double(areaW) / double(areaH) * factor;

        int checkWidth = 0;
        if (in.showCheckBox) {
            const QString& cap = in.checkBoxCaption;
            checkWidth = IsHtmlMessage(cap) ? measurer.measureHtml(cap, areaW).width()
                                             : measurer.measurePlain(cap, QSize(areaW, areaH)).width();
        }
        const QSize text = html.isEmpty() ? QSize(0, 0) : measurer.measureHtml(html, areaW);
        int textWidth = text.width() + 4 * u.cx;
        if (in.showCheckBox && checkWidth > textWidth)
            textWidth = checkWidth;
        const int labelWidth = textWidth;
        int textHeight = text.height();
        int offset = 0;
        if (in.hasIcon) {
            textWidth += u.hSpacing() + 32;
            if (32 - textHeight >= 2)
                offset = (32 - textHeight) / 2;
            textHeight = qMax(textHeight, 32);
        }
        const int n = in.buttonCount;
        const int group = n > 0 ? n * in.buttonWidth + (n - 1) * u.buttonSpacing() : 0;
        const int checkBlock = in.showCheckBox ? roundHalfEven(1.5 * u.vMargin()) + in.checkBoxHeight : 0;
        const QSize size(qMax(textWidth, group) + 2 * u.hMargin(),
                         textHeight + u.buttonHeight() + u.vSpacing() + 2 * u.vMargin() + checkBlock);

        r.passes += 1;
        r.percentages.append(percentage);
        r.factors.append(factor);
        r.client = size;
        r.textWidth = labelWidth;
        r.textHeight = text.height();
        r.textBlockHeight = textHeight;
        r.textOffset = offset;
        r.buttonGroupWidth = group;

        if (previous.isValid() && size == previous)
            ++repeats;
        if (repeats > 4 || reversed)
            break;
        previous = size;
        const double ratio = double(size.width()) / double(qMax(1, size.height()));
        if (ratio < 1.6)
            factor = 1.2;
        else if (ratio > 5.0)
            factor = 1.9;
        const int step = target - ratio > 0 ? 5 : -5;
        reversed = step == -previousStep;
        previousStep = step;
        percentage += step;
        if (percentage <= 0)
            break;
    }
    return r;
}

} // namespace tw::ui
