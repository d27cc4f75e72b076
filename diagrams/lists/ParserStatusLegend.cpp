#include "diagrams/lists/ParserStatusLegend.h"

#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

struct Flag {
    const char* label;
    const char* comment;
};

const Flag kFlags[7] = {
    {"Autofix available/Доступно автоисправление/", "</td> <!-- >Autofix available -->"},
    {"Code Review report available/Доступен отчёт о проверке кода/", "</td> <!-- Code Review report available  -->"},
    {"Code Metrics (flagged) available/Доступны метрики кода (с отметками)/",
     "</td> <!-- Code Metrics (flagged) available -->"},
    {"Pseudocode generated/Псевдокод создан/", "</td> <!-- Pseudocode generated -->"},
    {"CRUD matrix generated/Матрица CRUD создана/", "</td> <!-- CRUD1 matrix generated -->"},
    {"Flowchart(s) generated/Блок-схемы созданы/", "</td> <!-- Flowchart(s) generated -->"},
    {"Call Tree generated/Дерево вызовов создано/", "</td> <!-- Call Tree generated -->"},
};

const char* const kImages[6] = {"arrowtop", "corner", "linehor", "linever", "rbblack", "rbred"};

void extractLegendImages(const QString& folder)
{
    std::unique_ptr<IDataFileRecords> file;
    for (const char* name : kImages) {
        const QString target = QDir(folder).filePath(QString::fromLatin1(name).toLower() + QStringLiteral(".png"));
        if (QFileInfo::exists(target))
            continue;
        // The data file is opened only when an image is missing.
        if (!file)
            file = OpenDataFile();
        QByteArray bytes;
        if (!file || !file->ReadRecord(QStringLiteral("TRNWHELP"), QString::fromLatin1(name), bytes))
            continue;
        QFile f(target);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
}

} // namespace

QString MakeParserStatusLegendPage(const QString& AFileName, const QString& AText, int AArrowPosition)
{
    const QString folder = TmpFolder;
    QDir().mkpath(folder);
    extractLegendImages(folder);
    const QString t = PickLangText(AText);
    QString description = t;
    description.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("  <head>") << QStringLiteral("  <title>") + t + QStringLiteral("</title>")
      << QStringLiteral("  <meta name=\"GENERATOR\" content=\"Tarnwell\">")
      << QStringLiteral("  <meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">")
      << QStringLiteral("  <meta name=\"DESCRIPTION\" content=\"") + description + QStringLiteral("\">")
      << QStringLiteral("  <style type=\"text/css\">") << QStringLiteral("    p, .defaultstyle {")
      << QStringLiteral("      font-family: sans-serif;") << QStringLiteral("      font-size: 8pt;")
      << QStringLiteral("    }") << QStringLiteral("    .defaultstyle {") << QStringLiteral("      padding-left: 4px;")
      << QStringLiteral("    }") << QStringLiteral("    .linehor {")
      << QStringLiteral("      background-image: url(linehor.png);")
      << QStringLiteral("      background-position: left center;") << QStringLiteral("      background-repeat: repeat-x;")
      << QStringLiteral("    }") << QStringLiteral("    .linever {")
      << QStringLiteral("      background-image: url(linever.png);")
      << QStringLiteral("      background-position: center top;") << QStringLiteral("      background-repeat: repeat-y;")
      << QStringLiteral("    }") << QStringLiteral("    .corner {") << QStringLiteral("      background-image: url(corner.png);")
      << QStringLiteral("      background-position: center center;")
      << QStringLiteral("      background-repeat: no-repeat;") << QStringLiteral("    }")
      << QStringLiteral("    .flagbutton {") << QStringLiteral("      padding-top: 4px;")
      << QStringLiteral("      padding-bottom: 4px;") << QStringLiteral("      padding-right: 1px;")
      << QStringLiteral("      padding-left: 0px;") << QStringLiteral("    }") << QStringLiteral("    </style>")
      << QStringLiteral("  </head>") << QStringLiteral("<body>")
      << QStringLiteral("  <p class=\"defaultstyle\">") + t + QStringLiteral("</p>")
      << QStringLiteral("  <div class=\"defaultstyle\" style=\"padding-bottom: 8px;\"><b>") +
             PickLangText(QStringLiteral("Parser Status Legend:/Легенда состояния анализа:/")) +
             QStringLiteral("</b></div>")
      << QStringLiteral("  <table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">");
    for (int k = 0; k < 7; ++k) {
        l << QStringLiteral("  <tr>");
        for (int i = 0; i < k; ++i)
            l << QStringLiteral("    <td class=\"linever\"></td>");
        l << QStringLiteral("    <td class=\"corner\"></td>");
        l << (k < 6 ? QStringLiteral("    <td class=\"linehor\" colspan=\"%1\"></td>").arg(7 - k)
                    : QStringLiteral("    <td class=\"linehor\"></td>"));
        l << QStringLiteral("    <td class=\"defaultstyle\">") + PickLangText(QString::fromUtf8(kFlags[k].label)) +
                 QStringLiteral("</td>");
        l << QStringLiteral("  </tr>");
    }
    l << QStringLiteral("  <tr>");
    for (int i = 0; i < 7; ++i)
        l << QStringLiteral("    <td class=\"flagbutton\"><img height=\"7\" width=\"7\" border=\"0\" src=\"%1\"/></td>")
                 .arg(i < 3 ? QStringLiteral("rbred.png") : QStringLiteral("rbblack.png"));
    l << QStringLiteral("    <td></td>") << QStringLiteral("    <td></td>") << QStringLiteral("  </tr>");
    l << QStringLiteral("  <tr>");
    for (int k = 0; k < 7; ++k)
        l << QStringLiteral("    <td align=\"center\">") +
                 (k == AArrowPosition
                      ? QStringLiteral("<img height=\"10\" width=\"8\" border=\"0\" src=\"arrowtop.png\"/>")
                      : QString()) +
                 QString::fromLatin1(kFlags[k].comment);
    l << QStringLiteral("    <td></td>") << QStringLiteral("    <td></td>") << QStringLiteral("  </tr>");
    l << QStringLiteral("  </table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    TEncodedStringList page;
    page.setEncoding(&TEncoding::UTF8());
    page.setWriteBOM(false);
    for (const QString& line : std::as_const(l))
        page.add(line);
    // Only a bare name: the page stays in the temporary folder.
    const QString path = QDir(folder).filePath(QFileInfo(AFileName).fileName());
    SaveStringsWithPromptOwnEnc(page, path);
    return path;
}

} // namespace tw
