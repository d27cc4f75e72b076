#include "report/ReportRoutines.h"

#include "common/DiagramKeys.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "report/ReportToolkit.h"

#include <QRegularExpression>

namespace tw {

QString MakeItemFileKey(const QString& name, int codeId)
{
    return DiagramFileKey(name) + rtl::Format(QStringLiteral("%8.8d"), {codeId});
}

QString TreeItemFileKey(const TProjectTreeItem* node)
{
    if (!node)
        return QString();
    if (const TSQLItem* item = node->Data())
        return MakeItemFileKey(node->Text, item->CodeID());
    return DiagramFileKey(node->Text);
}

void AddFormatted(rtl::StringList& list, const QString& format, const QVariantList& args)
{
    list.add(rtl::Format(format, args));
}

QString MarkupProductName(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("Tarnwell"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString found = m.captured();
        out += text.mid(from, m.capturedStart() - from);
        out += QStringLiteral("<font nowrap=\"yes\"><i>") + found.left(4) + QStringLiteral("</i>") + found.mid(4) +
               QStringLiteral("</font>");
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

QString ReportFooterHtml(bool show)
{
    if (!show)
        return QString();
    return QStringLiteral("\r\n<p style=\"font-size: 7pt; text-align: center;\">") +
           MarkupProductName(CurrentReportPrefs().Doc_FooterText) + QStringLiteral("</p>\r\n");
}

QString FormatIssueScriptCount(int issues, int scripts, const QString& oneOne, const QString& oneMany,
                               const QString& manyOne, const QString& manyMany)
{
    const QString& text = issues < 2 ? (scripts < 2 ? oneOne : oneMany) : (scripts < 2 ? manyOne : manyMany);
    return PickLangTextFmt(text, {issues, scripts});
}

} // namespace tw
