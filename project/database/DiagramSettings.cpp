// Diagram generation settings in generated pages.
#include "project/database/DiagramSettings.h"

#include "common/Escaping.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/StringList.h"
#include "plsql/tree/OptionRec.h"

#include <QFileInfo>
#include <functional>

namespace tw {

namespace {

QString Line(const char* key, const QString& value)
{
    return QStringLiteral("<!--%1=%2-->\r\n").arg(QLatin1String(key), value);
}

QString YesNo(bool v) { return v ? QStringLiteral("yes") : QStringLiteral("no"); }

// Calls AOnSetting(key, value) for every setting line of the page.
bool ReadSettings(const QString& AFileName, const std::function<void(const QString&, const QString&)>& AOnSetting)
{
    if (!QFileInfo::exists(AFileName))
        return false;
    rtl::StringList lines;
    LoadStringsRetrying(lines, AFileName);
    for (int i = 0; i < lines.count(); ++i) {
        const QString& l = lines[i];
        if (l == GenerationSettingsStart())
            continue;
        if (l == GenerationSettingsEnd())
            break;
        if (!l.startsWith(QStringLiteral("<!--")))
            continue;
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = l.mid(4, eq - 4);
        QString value = l.mid(eq + 1);
        value.chop(3);
        AOnSetting(key, value);
    }
    return true;
}

// The exact inverse of the writer's escaping, in one pass, so a name that
// itself holds an entity text comes back unchanged.
QString UnescapeSetting(const QString& v)
{
    static const std::pair<const char*, QChar> entities[] = {
        {"&amp;", QLatin1Char('&')}, {"&lt;", QLatin1Char('<')}, {"&gt;", QLatin1Char('>')}, {"&quot;", QLatin1Char('"')}};
    QString out;
    for (int i = 0; i < v.size();) {
        bool done = false;
        if (v[i] == QLatin1Char('&'))
            for (const auto& [entity, ch] : entities) {
                const QLatin1String e(entity);
                if (QStringView(v).mid(i).startsWith(e)) {
                    out += ch;
                    i += int(e.size());
                    done = true;
                    break;
                }
            }
        if (!done)
            out += v[i++];
    }
    return out;
}

void TakeInt(const QString& value, int& field)
{
    bool ok = false;
    const int v = value.toInt(&ok, 10);
    if (ok)
        field = v;
}

} // namespace

void TFlowchartLocalOptions::InitFromPreferences(const TOptionRec& o)
{
    ShowHeader = o.FLOW_ShowHeader;
    ShowLegend = o.FLOW_Legend;
    CodeAbbr = int(o.FLOW_Code_Abbr);
    LinearOnly = o.FLOW_LinearOnly;
    LayoutType = int(o.FLOW_LayoutType);
}

QString TFlowchartLocalOptions::ToSettingsText() const
{
    return Line("ShowHeader", YesNo(ShowHeader)) + Line("ShowLegend", YesNo(ShowLegend)) +
           Line("CodeAbbr", QString::number(CodeAbbr)) + Line("LinearOnly", YesNo(LinearOnly)) +
           Line("LayoutType", QString::number(LayoutType));
}

void TFlowchartLocalOptions::LoadFromFile(const QString& AFileName, const TOptionRec& o)
{
    InitFromPreferences(o);
    ReadSettings(AFileName, [this](const QString& k, const QString& v) {
        if (k == QLatin1String("CodeAbbr"))
            TakeInt(v, CodeAbbr);
        else if (k == QLatin1String("LayoutType"))
            TakeInt(v, LayoutType);
        else if (k == QLatin1String("ShowLegend"))
            ShowLegend = v == QLatin1String("yes");
        else if (k == QLatin1String("ShowHeader"))
            ShowHeader = v == QLatin1String("yes");
        else if (k == QLatin1String("LinearOnly"))
            LinearOnly = v == QLatin1String("yes");
    });
}

void TCallTreeLocalOptions::InitFromPreferences(const TOptionRec& o)
{
    CallLevel = int(o.CALLTREE_Level);
    DataFlow = o.CALLTREE_DataFlow;
    IncludeSystemObjects = o.CALLTREE_IncludeSystemObjects;
    ShowLegend = o.CALLTREE_Legend;
    ShowHeader = o.CALLTREE_ShowHeader;
    LayoutType = int(o.CALLTREE_DiagramType);
    const int r = int(o.CALLTREE_Relations);
    Relations = r >= 0 && r <= 2 ? TCallTreeRelations(r) : ctrBoth;
    ExcludedObjects.clear();
}

QString TCallTreeLocalOptions::ToSettingsText() const
{
    return Line("ShowHeader", YesNo(ShowHeader)) + Line("DataFlow", YesNo(DataFlow)) +
           Line("IncludeSystemObjects", YesNo(IncludeSystemObjects)) + Line("ShowLegend", YesNo(ShowLegend)) +
           Line("CallLevel", QString::number(CallLevel)) + Line("Relations", QString::number(int(Relations))) +
           Line("ExcludedObjects", HTMLEscape(ExcludedObjects)) + Line("LayoutType", QString::number(LayoutType));
}

void TCallTreeLocalOptions::LoadFromFile(const QString& AFileName, const TOptionRec& o)
{
    InitFromPreferences(o);
    const TCallTreeRelations defaultRelations = Relations;
    ReadSettings(AFileName, [this, defaultRelations](const QString& k, const QString& v) {
        if (k == QLatin1String("CallLevel"))
            TakeInt(v, CallLevel);
        else if (k == QLatin1String("LayoutType"))
            TakeInt(v, LayoutType);
        else if (k == QLatin1String("DataFlow"))
            DataFlow = v == QLatin1String("yes");
        else if (k == QLatin1String("IncludeSystemObjects"))
            IncludeSystemObjects = v == QLatin1String("yes");
        else if (k == QLatin1String("ShowLegend"))
            ShowLegend = v == QLatin1String("yes");
        else if (k == QLatin1String("ShowHeader"))
            ShowHeader = v == QLatin1String("yes");
        else if (k == QLatin1String("Relations"))
            Relations = v == QLatin1String("0")   ? ctrBoth
                        : v == QLatin1String("1") ? ctrIncomingCallsOnly
                        : v == QLatin1String("2") ? ctrOutgoingCallsOnly
                                                  : defaultRelations;
        else if (k == QLatin1String("ExcludedObjects"))
            // The writer escapes the value: undo it, or every rebuild escapes it again.
            ExcludedObjects = UnescapeSetting(v.trimmed());
    });
}

} // namespace tw
