#include "diagrams/render/DiagramShareProcs.h"

#include "common/AppMessages.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/rtl/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace tw::diagsvc {

void LoadStringsRetrying(rtl::StringList& lines, const QString& fileName, bool* hadBom)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    QByteArray data = f.readAll();
    bool bom = false;
    QString text;
    if (data.startsWith("\xEF\xBB\xBF")) {
        bom = true;
        text = QString::fromUtf8(data.mid(3));
    } else if (auto enc = QStringConverter::encodingForData(data); enc && *enc != QStringConverter::Utf8) {
        QStringDecoder dec(*enc);
        text = dec(data);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = QString::fromUtf8(data);
    }
    if (hadBom)
        *hadBom = bom;
    lines.setText(text);
}

void SaveStringsChecked(const rtl::StringList& lines, const QString& fileName, bool withBom)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw rtl::EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    QByteArray data;
    if (withBom)
        data = QByteArray("\xEF\xBB\xBF");
    data += lines.text().toUtf8();
    if (f.write(data) != data.size() || !f.commit())
        throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()));
}

bool SaveStringsWithPromptOwnEnc(const rtl::StringList& lines, const QString& fileName, bool withBom)
{
    for (;;) {
        try {
            SaveStringsChecked(lines, fileName, withBom);
            return true;
        } catch (const rtl::Exception& e) {
            const int r = AppMessageDlg(e.message(), mtError, btnSet(mbRetry) | btnSet(mbIgnore));
            if (r != mrRetry) {
                WriteAppLog(nullptr, e.message(), false);
                return false;
            }
        }
    }
}

namespace {

QString YesNo(bool v) { return v ? QStringLiteral("yes") : QStringLiteral("no"); }
QString Setting(const char* key, const QString& value)
{
    return QStringLiteral("<!--%1=%2-->\r\n").arg(QLatin1String(key), value);
}

} // namespace

QString TFlowchartLocalOptions::ToSettingsText() const
{
    return Setting("ShowHeader", YesNo(ShowHeader)) + Setting("ShowLegend", YesNo(ShowLegend)) +
           Setting("CodeAbbr", QString::number(CodeAbbr)) + Setting("LinearOnly", YesNo(LinearOnly)) +
           Setting("LayoutType", QString::number(LayoutType));
}

QString TCallTreeLocalOptions::ToSettingsText() const
{
    return Setting("ShowHeader", YesNo(ShowHeader)) + Setting("DataFlow", YesNo(DataFlow)) +
           Setting("IncludeSystemObjects", YesNo(IncludeSystemObjects)) + Setting("ShowLegend", YesNo(ShowLegend)) +
           Setting("CallLevel", QString::number(CallLevel)) + Setting("Relations", QString::number(int(Relations))) +
           Setting("ExcludedObjects", HTMLEscape(ExcludedObjects, false)) +
           Setting("LayoutType", QString::number(LayoutType));
}

TDiagramOptionRec& DiagramOptionRec()
{
    static TDiagramOptionRec rec;
    return rec;
}

TDiagramPreferences& DiagramPreferences()
{
    static TDiagramPreferences prefs;
    return prefs;
}

QString& CallTreeFolder()
{
    static QString folder;
    return folder;
}

QString& CallTreeTempFolder()
{
    static QString folder;
    return folder;
}

} // namespace tw::diagsvc
