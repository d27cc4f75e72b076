#include "review/display/EntryTexts.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "review/rules/BuiltinRules.h"
#include "review/rules/CustomRules.h"

#include <QFile>
#include <QMap>
#include <stdexcept>

namespace tw {

bool TCRStatTexts::IsLiteralRule(const QString& G)
{
    return G == QLatin1String("{605998E7-F8B3-439B-AB7A-9BA6A95E0E3C}") ||
           G == QLatin1String("{8A6EF815-34AA-4AF6-8584-93766777C371}") ||
           G == QLatin1String("{49B8DA66-69F4-4F6C-AB79-B2E7BEDA6EE0}") ||
           G == QLatin1String("{BAD9D3B6-6419-423A-BC7E-D386E911E524}");
}

QString TCRStatTexts::GroupHTML(const TRuleGroupLine& G)
{
    const QString violated = G.RulesWithAlertsCount > 0
                                 ? rtl::Format(QStringLiteral("<font color=\"red\">%d</font>"), {G.RulesWithAlertsCount})
                                 : QString::number(G.RulesWithAlertsCount);
    QString suppressed;
    if (G.SuppressedAlertsCount > 0)
        suppressed = rtl::Format(QStringLiteral(", and <b><font color=\"#666666\">%d</font></b> violation%s suppressed"),
                                 {G.SuppressedAlertsCount,
                                  G.SuppressedAlertsCount == 1 ? QString() : QStringLiteral("s")});
    const QString name = HTMLEscapeText(
        G.DisplayName.isEmpty() ? PickLangText(QStringLiteral("(Not specified)/(Не указан)/")) : G.DisplayName);
    return rtl::Format(QStringLiteral("<html><b>%s</b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;(<b>%d</b> of <b>%d</b> rules "
                                      "included, <b>%s</b> violated%s)</html>"),
                       {name, G.EnabledRuleCount, G.TotalRuleCount, violated, suppressed});
}

QString TCRStatTexts::AlertHTML(ICRAlert* A, const QString& ARuleGUID, const QString& ALinkTemplate,
                                bool AHasWrapper, const QString& AScriptName, const QString& AScriptFileName)
{
    const int line = A->GetFinalLineNo();
    QString location = PickLangText(QStringLiteral("Line:/Строка:/")) + QLatin1Char(' ') + QString::number(line);
    if (A->ReadIsExternalScript() && AHasWrapper)
        location += QStringLiteral(" [") + AScriptName + QLatin1Char(']');
    if (!ALinkTemplate.isEmpty())
        location = QStringLiteral("<a href=\"") +
                   rtl::Format(ALinkTemplate, {AHasWrapper ? AScriptFileName : QString(), line}) +
                   QStringLiteral("\">") + location + QStringLiteral("</a>");
    QString descr;
    const QString token = A->ReadToken();
    const QString objName = A->ReadObjectName();
    if (A->ReadSuppressed()) {
        descr = A->ReadCodeLine().trimmed();
        if (descr.isEmpty())
            descr = token.trimmed();
    } else if (IsLiteralRule(ARuleGUID) && !objName.isEmpty() && token.endsWith(objName)) {
        QString head = token.left(token.size() - objName.size());
        head.remove(QChar(u'\t'));
        descr = HTMLEscapeText(head.trimmed()) + QStringLiteral(" <b>") + HTMLEscapeText(objName) + QStringLiteral("</b>");
    } else
        descr = A->GetCodeLineWithTokenHighlight();
    QString text = location + QStringLiteral(";   ") + descr;
    if (A->ReadSuppressed())
        text = rtl::Format(QStringLiteral("<strikeout><font color=\"#666666\">%s</font></strikeout>"), {text});
    const bool hasLimit = A->ReadMinLimitIsSet() || A->ReadMaxLimitIsSet();
    if ((hasLimit || A->ReadValueIsSet()) && ARuleGUID != QLatin1String(DuplicatedCodeRuleGUID)) {
        const QString colour = hasLimit ? QStringLiteral("red") : QStringLiteral("black");
        text += PickLangTextFmt(QStringLiteral(";   Metric value: <b><font color=\"%s\">%d</font></b>\t"
                                               ";   Значение: <b><font color=\"%s\">%d</font></b>\t"),
                                {colour, A->ReadValue()});
    }
    return QStringLiteral("<html>") + text;
}

QString TCRStatTexts::NamingHint(const QString& AToken)
{
    const QStringList parts = AToken.split(QChar(u'\t'));
    if (parts.size() != 6)
        return AToken;
    QStringList words = parts[5].split(QChar(u' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return AToken;
    QString list;
    for (const QString& w : words) {
        if (!w.startsWith(QLatin1Char('/'))) {
            list += rtl::Format(QStringLiteral("<font color=\"#3333FF\">%s</font> "), {w});
            continue;
        }
        QString text, label;
        if (w.endsWith(QLatin1Char('i'))) {
            text = w.mid(1);
            if (text.endsWith(QLatin1String("/i")))
                text.chop(2);
            label = QLatin1Char('[') + PickLangText(QStringLiteral("Case insensitive/Нечувствительный к регистру/")) +
                    QLatin1Char(']');
        } else
            text = w.mid(1, w.size() - 2);
        list += rtl::Format(QStringLiteral("%s &nbsp;&nbsp;<font color=\"#555555\">%s</font><br>&nbsp;&nbsp;&nbsp;"),
                            {text, label});
    }
    list.chop(22);
    return PickLangTextFmt(
        QStringLiteral(" %s <b>\"%s\"</b> does not fit naming conventions. <br> Name template patterns used for "
                       "checking: <br>%s\t %s <b>\"%s\"</b> не соответствует правилам наименования. <br> Маски, "
                       "использованные для проверки: <br>%s\t"),
        {parts[1], parts[3], QStringLiteral("&nbsp;&nbsp;&nbsp;") + list});
}

QString TCRStatTexts::AlertHint(ICRAlert* A, const QString& ARuleGUID, const QString& ARuleTitle,
                                const QString& AEntryHTML)
{
    QString hint;
    const int line = A->GetFinalLineNo();
    if (A->ReadValueIsSet() && ARuleGUID != QLatin1String(DuplicatedCodeRuleGUID)) {
        const QString objName = A->ReadObjectName();
        if (A->ReadMinLimitIsSet() || A->ReadMaxLimitIsSet()) {
            const QString objType = A->ReadObjectType();
            const QString header =
                objType.isEmpty()
                    ? rtl::Format(QStringLiteral("<b>%s</b>, line %d\t"), {objName, line})
                    : rtl::Format(QStringLiteral("<b>%s</b> <font size=\"-1\">(%s)</font>, line %d\t"),
                                  {objName, objType, line});
            const bool isMax = A->ReadMaxLimitIsSet();
            const bool flagged = TBuiltinRuleGUID::GetBasis(ARuleGUID) == TBuiltinRuleGUID::TBasis::FlaggedMetric;
            hint = PickLangTextFmt(
                QStringLiteral("<html><p>%s</p><p><font color=\"red\">%s</font></p><p>Current metric value: <ind "
                               "width=\"120\" pos=\"abs\"><font color=\"red\"><b>%d</font></b><br>%s metric value: "
                               "<ind width=\"120\" pos=\"abs\">%d</p><p><font color=\"gray\" size=\"-1\">Changes to "
                               "this color can be done at <font nowrap=\"yes\">\"Code Analyzer Options > Code Metrics "
                               "Options > %s\"</font></font></p>\t"),
                {header, ARuleTitle, A->ReadValue(), isMax ? QStringLiteral("Maximum") : QStringLiteral("Minimum"),
                 isMax ? A->ReadMaxLimit() : A->ReadMinLimit(),
                 flagged ? QStringLiteral("Flagged") : QStringLiteral("Non-Flagged")});
        } else
            hint = PickLangTextFmt(QStringLiteral("<html>Value is <b>%d</b> in <b>line %d %s</b>\t"),
                                   {A->ReadValue(), line, objName});
    } else if (ARuleGUID == QLatin1String(NamingConventionsRuleGUID))
        hint = NamingHint(A->ReadToken());
    const QString comments = A->ReadComments();
    if (!comments.isEmpty()) {
        if (hint.isEmpty())
            hint = AEntryHTML;
        hint += QStringLiteral("<br>") + comments;
    }
    return hint;
}

// ---------------------------------------------------------------------------

QString TReportRationalesWriter::JSString(const QString& AValue)
{
    QString r;
    r.reserve(AValue.size() + 2);
    r += QLatin1Char('"');
    for (qsizetype i = 0; i < AValue.size(); ++i) {
        const char16_t c = AValue[i].unicode();
        switch (c) {
        case u'"': r += QLatin1String("\\\""); break;
        case u'\\': r += QLatin1String("\\\\"); break;
        case u'\r':
            if (i + 1 < AValue.size() && AValue[i + 1] == u'\n')
                ++i; // CR LF is one line break
            r += QLatin1String("\\n");
            break;
        case u'\n': r += QLatin1String("\\n"); break;
        case u'\t': r += QLatin1String("\\t"); break;
        case u'/':
            // "</script>" must not end the page's script element
            r += (i > 0 && AValue[i - 1] == u'<') ? QLatin1String("\\/") : QLatin1String("/");
            break;
        default:
            if (c < 0x20 || c == 0x2028 || c == 0x2029 || c == 0x7F)
                r += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
            else
                r += QChar(c);
        }
    }
    r += QLatin1Char('"');
    return r;
}

QString TReportRationalesWriter::Content(TCRCustomRuleDefinitionCollection* ARules)
{
    // Every rule under its category, as the statistics group them at rule level.
    QMap<QString, QList<TCRCustomRuleDefinition*>> groups;
    if (ARules)
        for (const auto& r : ARules->Items())
            groups[r->Objective()].append(r.get());
    auto prop = [](const char* AName, const QString& AValue) {
        return QLatin1String(AName) + QStringLiteral(": ") + JSString(AValue);
    };
    QString out = QStringLiteral("var rationales=[");
    bool firstGroup = true;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        if (!firstGroup)
            out += QLatin1Char(',');
        firstGroup = false;
        out += QLatin1Char('{') + prop("title", ResolveRuleText(g.key())) + QStringLiteral(",items: [");
        bool firstRule = true;
        for (TCRCustomRuleDefinition* r : g.value()) {
            if (!firstRule)
                out += QLatin1Char(',');
            firstRule = false;
            const QString id = QString::number(r->ID());
            out += QLatin1Char('{') + prop("title", ResolveRuleText(r->Title())) + QLatin1Char(',') +
                   prop("severity", r->ReadSeverityDisplayName()) + QLatin1Char(',') +
                   prop("code_element", ResolveRuleText(r->CodeElement())) + QLatin1Char(',') +
                   prop("package", r->ReadPackageDisplayName()) + QLatin1Char(',') +
                   prop("descr", r->HTMLDetails()) + QLatin1Char(',') + prop("row_id", id) + QLatin1Char(',') +
                   prop("anchor", id) + QLatin1Char('}');
        }
        out += QStringLiteral("]}");
    }
    out += QLatin1Char(']');
    return out;
}

void TReportRationalesWriter::WriteJson(const QString& AFilename)
{
    QFile f(AFilename);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Cannot create %1: %2").arg(AFilename, f.errorString()).toStdString());
    const QByteArray data = Content(Rules).toUtf8();
    if (f.write(data) != data.size() || !f.flush())
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(AFilename, f.errorString()).toStdString());
}

void WriteReportRationales(const QString& AFileName, TCRCustomRuleDefinitionCollection* ARules)
{
    TReportRationalesWriter w;
    w.Rules = ARules;
    w.WriteJson(AFileName);
}

} // namespace tw
