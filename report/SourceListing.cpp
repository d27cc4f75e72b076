// The numbered, highlighted source listing of a script's pages.
#include "report/ScriptPages.h"

#include "common/ReportPieces.h"
#include "options/HighlighterProcs.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"

namespace tw {

void BalanceLineTags(QStringList& lines)
{
    // Closing tags that open a line belong to the line above (the nearest one
    // that is not blank), since every line gets its own span.
    for (int i = 1; i < lines.size(); ++i) {
        int above = i - 1;
        for (int j = i - 1; j >= 0; --j)
            if (!lines[j].trimmed().isEmpty()) {
                above = j;
                break;
            }
        while (lines[i].trimmed().startsWith(QStringLiteral("</"))) {
            const qsizetype start = lines[i].indexOf(QStringLiteral("</"));
            const qsizetype end = lines[i].indexOf(QLatin1Char('>'), start);
            if (end < 0)
                break;
            const QString tag = lines[i].mid(start, end - start + 1);
            lines[i].remove(start, tag.size());
            const qsizetype first = lines[above].indexOf(tag);
            if (first < 0 || first + tag.size() != lines[above].size())
                lines[above] += tag;
        }
    }
    // Bold runs across lines are closed and reopened on every line.
    bool open = false;
    for (QString& line : lines) {
        if (!open) {
            const qsizetype lastOpen = line.lastIndexOf(QStringLiteral("<b>"));
            const qsizetype lastClose = line.lastIndexOf(QStringLiteral("</b>"));
            if (lastOpen >= 0 && lastOpen > lastClose) {
                line += QStringLiteral("</b>");
                open = true;
            }
        } else if (!line.contains(QStringLiteral("</b>"))) {
            if (!line.trimmed().isEmpty())
                line = QStringLiteral("<b>") + line + QStringLiteral("</b>");
        } else {
            line.prepend(QStringLiteral("<b>"));
            open = false;
        }
    }
}

void WriteSourceListing(rtl::StringList& source, rtl::StringList& page, bool withHead, bool withTable)
{
    QStringList lines = source.toQStringList();
    CodeTextToHTML(lines);
    BalanceLineTags(lines);
    source.clear();
    source.addStrings(lines);
    if (lines.isEmpty()) {
        page.add(QStringLiteral("No source code"));
        return;
    }
    if (withHead) {
        for (const char* l : {"<html>", "", "<head>", "<title></title>"})
            page.add(QLatin1String(l));
        page.add(QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + ReportMetaCharset() +
                 QStringLiteral("\">"));
        for (const char* l : {"<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">",
                              "<link href=\"trnw.css\" rel=\"stylesheet\">",
                              "<script language=\"JavaScript\" src=\"common.js\" type=\"text/javascript\"></script>",
                              "</head>", "", "<body style=\"border-left: 0; border-top: 0\">", "", "<script>",
                              "var oldHash = \"\";", "window.onload = function() {", "  setInterval(function() {",
                              "    var newHash = window.location.hash;", "    if (newHash != oldHash) {",
                              "      oldHash = newHash;", "      showCodeLine(window.location.href);", "    }",
                              "  }, 100);", "}", "</script>"})
            page.add(QLatin1String(l));
    }
    if (withTable)
        for (const char* l : {"<table class=\"rep_table\" width=\"100%\">", "  <tr>", "    <td>", ""})
            page.add(QLatin1String(l));
    page.add(QStringLiteral("<pre class=\"no_top_margin\" id=\"codeSource\">"));
    for (int i = 0; i < lines.size(); ++i) {
        const QString n = QString::number(i + 1);
        page.add(QStringLiteral("<a name=\"line_") + n + QStringLiteral("\" class=\"anchor_code_line\"></a>") +
                 QStringLiteral("<span id=\"src_line_") + n + QStringLiteral("\">") +
                 QStringLiteral("<span class=\"line_number\">") + n.rightJustified(8, QLatin1Char('0')) +
                 QStringLiteral("</span> ") + lines[i] + QStringLiteral("</span>"));
    }
    page.add(QStringLiteral("</pre>"));
    if (withTable)
        for (const char* l : {"", "    </td>", "  </tr>", "</table>"})
            page.add(QLatin1String(l));
    if (withHead) {
        page.add(ReportFooterHtml(true));
        AppendFixedBottomMenu(&page);
        for (const char* l : {"</body>", "", "</html>"})
            page.add(QLatin1String(l));
    }
}

} // namespace tw
