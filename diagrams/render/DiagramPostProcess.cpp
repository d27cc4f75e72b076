#include "diagrams/render/DiagramPostProcess.h"

#include "common/LangText.h"
#include "common/AppMessages.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "plotop/PlotoperatorIpc.h"
#include "plsql/lexer/TokenPosition.h"
#include "plsql/lexer/YaccLib.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <sqlite3.h>

namespace tw {

namespace {

// Saved back as it was read (encoding and mark); after the Retry/Ignore
// question an ignored failure is logged and gives False.
bool SaveInOwnEncoding(const TEncodedStringList& lines, const QString& fileName)
{
    try {
        SaveStringsWithPromptOwnEnc(lines, fileName);
        return true;
    } catch (const rtl::Exception& e) {
        WriteAppLog(nullptr, e.message(), false);
        return false;
    }
}

QString BannerHalf(const QString& large, const QString& small, const QString& pref)
{
    return QStringLiteral("<div id=\"inv-wrapper\"><h1 id=\"invalid-mark\" class=\"inv-title\"><span class=\"inv-title-large\">") +
           large + QStringLiteral("</span><span class=\"inv-title-small\">") + small +
           QStringLiteral("</span></h1><div class=\"inv-title-pref\">") + pref + QStringLiteral("</div></div>") +
           QStringLiteral(
               "<style type=\"text/css\">"
               "#inv-wrapper {background-color: #ffeeee; border: 1px solid #f00; padding: 12px; width: 100%; "
               "box-sizing: border-box; margin-bottom: 12px; display: none; }"
               "#inv-wrapper > h1, div {margin: 0; padding: 0; }"
               ".inv-title { color: #FF0000; font-family: Verdana, Geneva, Arial, Helvetica, sans-serif; margin-bottom: 4px; }"
               ".inv-title-large { font-size: 18px; }"
               ".inv-title-small { font-size: 12px; }"
               ".inv-title-pref { color: #000000; font-family: Verdana, Geneva, Arial, Helvetica, sans-serif; font-size: 12px; }"
               "</style>"
               "<script type=\"text/javascript\">"
               "function displayInvHeader() {"
               " var w = document.getElementById(\"inv-wrapper\");"
               " var t = document.getElementById(\"div_title\");"
               " if (t && t.parentNode) { t.parentNode.insertBefore(w, t); }"
               " w.style.display = \"block\";"
               " if (typeof bodyResize == \"function\") { bodyResize(); }"
               "}"
               "if (window.addEventListener) { window.addEventListener(\"load\", displayInvHeader, false); }"
               " else if (window.attachEvent) { window.attachEvent(\"onload\", displayInvHeader); }"
               "</script>");
}

} // namespace

QString DiagramInvalidMarkText()
{
    return BannerHalf(QStringLiteral("The diagram/matrix is invalid"),
                      QStringLiteral(" because code was modified after analysis"),
                      QStringLiteral("The option &quot;Mark invalid and keep valid&quot; was enabled in the last "
                                     "analysis.<br>To resolve the issue, enable the diagram/matrix at &quot;Preferences "
                                     "&gt; Project Analysis &gt; Chart, Diagram and Matrices&quot; and regenerate the "
                                     "diagram/matrix or restart the analysis.")) +
           QLatin1Char('\t') +
           BannerHalf(QStringLiteral("Не актуальна"), QStringLiteral(" так как код был модифицирован после анализа"),
                      QStringLiteral("Установка &quot;Проверка: помечать не актуальные и оставлять актуальные&quot; была "
                                     "ВКЛЮЧЕНА при последнем анализе<br>(Главное меню -&gt; Опции -&gt; Установки -&gt; "
                                     "Анализ проекта)")) +
           QLatin1Char('\t');
}

bool InsertDiagramInvalidMark(rtl::StringList& ALines, int AIndex)
{
    int index = AIndex;
    if (index == -1) {
        for (int i = 0; i < ALines.count(); ++i) {
            const QString t = ALines[i].trimmed();
            if (t.startsWith(QLatin1String("<body ")) || t == QLatin1String("<body>")) {
                index = i;
                break;
            }
        }
    }
    if (index + 1 >= ALines.count())
        return false;
    if (ALines[index + 1].contains(QLatin1String("id=\"invalid-mark\"")))
        return false;
    ALines.insert(index + 1, PickLangText(DiagramInvalidMarkText()));
    return true;
}

bool MarkDiagramFileInvalid(const QString& AFileName)
{
    if (!QFileInfo::exists(AFileName))
        return false;
    TEncodedStringList lines;
    LoadStringsRetrying(lines, AFileName);
    if (!InsertDiagramInvalidMark(lines, -1))
        return false;
    return SaveInOwnEncoding(lines, AFileName);
}

void MapFormattedPosition(int& ALine, int& AColumn, const TSourceLines* ASourceLines,
                          const TTokensCorrespondence* ACorrespondence)
{
    if (ASourceLines) {
        for (int i = 0; i < ASourceLines->count(); ++i) {
            const TSourceLineInfo* info = ASourceLines->Info(i);
            if (info && info->LineNo() >= ALine) {
                ALine = i + 1;
                return;
            }
        }
        return;
    }
    if (ACorrespondence) {
        const TTokenPosition p = ACorrespondence->FmtToNonFmt(MakeTokenPosition(AColumn, ALine));
        ALine = p.y;
        AColumn = p.x;
    }
}

void FixDotLineNumbers(const QString& AFileName, const TSourceLines* ASourceLines,
                       const TTokensCorrespondence* ACorrespondence)
{
    TEncodedStringList lines;
    LoadStringsRetrying(lines, AFileName);
    const QString marker = QStringLiteral(" (Line numbers processed)");
    if (lines.count() > 1) {
        for (int i = 0; i < lines.count(); ++i) {
            QString line = lines[i];
            if (line.startsWith(QLatin1String("comment=\""))) {
                if (line.contains(marker))
                    break;   // converted before: saved back unchanged
                line = line.trimmed();
                line.chop(2);
                lines.setStrings(i, line + marker + QStringLiteral("\";"));
                continue;
            }
            const qsizetype at = line.indexOf(QLatin1String("URL=\""));
            if (at < 0)
                continue;
            const qsizetype p = at;   // 0-based position of "URL="
            if (line.size() < p + 38)
                continue;
            bool okCol = false, okLine = false;
            int column = line.mid(p + 6, 8).toInt(&okCol);
            const QString codeId = line.mid(p + 15, 8);
            int lineNo = line.mid(p + 29, 8).toInt(&okLine);
            if (!okCol || !okLine)
                continue;
            const QString rest = line.mid(p + 38);
            MapFormattedPosition(lineNo, column, ASourceLines, ACorrespondence);
            lines.setStrings(i, line.left(p + 6) + QStringLiteral("%1").arg(column, 8, 10, QLatin1Char('0')) +
                                    QLatin1Char('#') + codeId + QStringLiteral("#LINE_") +
                                    QStringLiteral("%1").arg(lineNo, 8, 10, QLatin1Char('0')) + QLatin1Char('#') + rest);
        }
    }
    SaveInOwnEncoding(lines, AFileName);
}

void UpdateFlowchartLineNumbers(sqlite3* ADatabase, const QString& AFlowchartFolder, int ACodeID,
                                const TSourceLines* ASourceLines, const TTokensCorrespondence* ACorrespondence)
{
    if (!ADatabase)
        return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(ADatabase, "SELECT FILE_NAME FROM Flowcharts WHERE CODEID = :CODEID", -1, &stmt, nullptr) !=
        SQLITE_OK)
        throw rtl::Exception(QString::fromUtf8(sqlite3_errmsg(ADatabase)));
    sqlite3_bind_int(stmt, 1, ACodeID);
    QString folder = AFlowchartFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    uint32_t lastPump = 0;
    bool first = true;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        QString name = QString::fromUtf8(text ? text : "");
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > name.lastIndexOf(QLatin1Char('/')))
            name = name.left(dot);
        const QString file = folder + name + QStringLiteral(".dot");
        if (QFileInfo::exists(file))
            FixDotLineNumbers(file, ASourceLines, ACorrespondence);
        if (first || plotipc::TicksSince(lastPump) > 100) {
            first = false;
            lastPump = plotipc::TickCount();
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        }
    }
    sqlite3_finalize(stmt);
}

void AddFormattedLine(rtl::StringList& AList, const QString& APattern, const QVariantList& AArgs)
{
    AList.add(rtl::Format(APattern, AArgs));
}

} // namespace tw
