#include "report/ReportDashboard.h"

#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/Workspaces.h"
#include "common/Escaping.h"
#include "common/HtmlText.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "plsql/format/FormatState.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFiles.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "report/ExportPage.h"
#include "report/ReportOptions.h"
#include "report/ReportToolkit.h"
#include "summary/SummaryEngine.h"
#include "summary/SummaryLists.h"
#include "summary/SummaryRegistry.h"
#include "summary/WidgetHTML.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tw {

namespace {

constexpr int kTabClientWidth = 900;

// The labels (with their tag), charts and grids of each widget, in child order.
struct TWidgetParts {
    QList<std::pair<QString, int>> Labels;
    QStringList Charts;
    QStringList Grids;
};

const QHash<QString, TWidgetParts>& widgetParts()
{
    static const QHash<QString, TWidgetParts> parts = [] {
        QHash<QString, TWidgetParts> p;
        auto L = [](const char* n, int tag = 0) { return std::pair<QString, int>{QLatin1String(n), tag}; };
        p[QStringLiteral("wgProjectTreeSelection")] = {{L("wglProjectTreeSelection")}, {}, {}};
        p[QStringLiteral("wgFilesFolders")] = {{L("wglFilesFolders")}, {}, {}};
        p[QStringLiteral("wgErrorsAutofixes")] = {{}, {}, {QStringLiteral("eltErrorsAutofixes")}};
        p[QStringLiteral("wgDiagrams")] = {{L("wglCRUD1"), L("wglCRUD2"), L("wglFlowcharts"), L("wglCallTrees")}, {}, {}};
        p[QStringLiteral("wgCodeLines")] = {{L("wglLOC")}, {QStringLiteral("wgcCodeLines")}, {}};
        p[QStringLiteral("wgDuplicates")] = {{L("wglDuplicates")}, {QStringLiteral("wgcDuplicates")}, {}};
        p[QStringLiteral("wgCycloComp")] = {{L("wglCycloComp")}, {QStringLiteral("wgcCycloCompPerMethod")}, {}};
        p[QStringLiteral("wgMI")] = {{L("wglMI")}, {QStringLiteral("wgcMiPerMethodPie")}, {}};
        p[QStringLiteral("wgHVolume")] = {{L("wglHVolume")}, {QStringLiteral("wgcHVolumePerMethodPie")}, {}};
        p[QStringLiteral("wgIntfCmp")] = {{L("wglIntfCmp")}, {QStringLiteral("wgcIntfCmpPerMethodPie")}, {}};
        p[QStringLiteral("wgSync")] = {{L("wglLinkType", 1), L("wglSyncStatus", 2)},
                                       {QStringLiteral("wgcSync2"), QStringLiteral("wgcSync3")}, {}};
        p[QStringLiteral("wgQTrend")] = {{L("wglQTrend"), L("wglQTrendBegin"), L("wglQTrendEnd")},
                                         {QStringLiteral("wgcQTrend")}, {}};
        p[QStringLiteral("wgParserErrors")] = {{}, {}, {QStringLiteral("eltParserErrors")}};
        p[QStringLiteral("wgTopViolatedRules")] = {{}, {}, {QStringLiteral("eltTopViolatedRules")}};
        p[QStringLiteral("wgCodeMetricsByMethod")] = {{}, {}, {QStringLiteral("eltCodeMetricsByMethod")}};
        for (const char* top : {"TopComplexPkgsByVg", "TopComplexPkgsByMI", "TopComplexPkgsByHVolume",
                                "TopComplexPkgsByIntfCmp", "TopAvgMethodComplexity", "TopAvgMethodMI",
                                "TopAvgMethodHVolume", "TopAvgMethodIntfCmp"})
            p[QStringLiteral("wg") + QLatin1String(top)] = {{}, {}, {QStringLiteral("elt") + QLatin1String(top)}};
        return p;
    }();
    return parts;
}

bool isTopList(const QString& w)
{
    return w.startsWith(QLatin1String("wgTopComplexPkgsBy")) || w.startsWith(QLatin1String("wgTopAvgMethod"));
}

// The chart sizes of the page (the dashboard's own chart controls' sizes);
// the quality trend fills its widget inside fixed margins (left 200, top 31,
// right 6, bottom 16).
QSize chartSize(const QString& name, const QRect& widget)
{
    if (name == QLatin1String("wgcQTrend"))
        return widget.width() > 206 + 20 && widget.height() > 47 + 20 ? QSize(widget.width() - 206, widget.height() - 47)
                                                                      : QSize(820, 110);
    if (name == QLatin1String("wgcCycloCompPerMethod"))
        return {380, 170};
    return {200, 150};
}

QString removeLabelWrapper(QString text)
{
    static const QRegularExpression wrapper(QStringLiteral("<html( auto_margins=\"no\")?>"),
                                            QRegularExpression::CaseInsensitiveOption);
    return text.remove(wrapper);
}

// Default placements: the tab of each widget and the anchor its place derives from.
struct TPlacement {
    const char* Widget;
    int Tab;
    bool Visible;
    const char* Anchor; // nullptr: (4, 4)
    char Mode;          // 'b' under the anchor at x 4, 'r' right of it at its top, 'l' its left under it
};

const TPlacement kDefaultPlacements[] = {
    {"wgQTrend", 0, true, nullptr, 0},
    {"wgFilesFolders", 0, true, "wgQTrend", 'b'},
    {"wgCodeLines", 0, true, "wgFilesFolders", 'b'},
    {"wgDuplicates", 0, true, "wgCodeLines", 'b'},
    {"wgErrorsAutofixes", 0, true, "wgFilesFolders", 'r'},
    {"wgDiagrams", 0, true, "wgErrorsAutofixes", 'l'},
    {"wgParserErrors", 0, false, "wgDuplicates", 'b'},
    {"wgSync", 0, false, "wgParserErrors", 'b'},
    {"wgTopViolatedRules", 1, true, nullptr, 0},
    {"wgCodeMetricsByMethod", 2, true, nullptr, 0},
    {"wgTopComplexPkgsByVg", 2, true, "wgCodeMetricsByMethod", 'b'},
    {"wgTopComplexPkgsByMI", 2, true, "wgTopComplexPkgsByVg", 'b'},
    {"wgTopComplexPkgsByHVolume", 2, true, "wgTopComplexPkgsByMI", 'b'},
    {"wgTopComplexPkgsByIntfCmp", 2, true, "wgTopComplexPkgsByHVolume", 'b'},
    {"wgTopAvgMethodComplexity", 2, true, "wgTopComplexPkgsByVg", 'r'},
    {"wgTopAvgMethodMI", 2, true, "wgTopAvgMethodComplexity", 'l'},
    {"wgTopAvgMethodHVolume", 2, true, "wgTopAvgMethodMI", 'l'},
    {"wgTopAvgMethodIntfCmp", 2, true, "wgTopAvgMethodHVolume", 'l'},
    {"wgCycloComp", 3, true, nullptr, 0},
    {"wgMI", 3, true, "wgCycloComp", 'b'},
    {"wgHVolume", 3, true, "wgMI", 'b'},
    {"wgIntfCmp", 3, true, "wgHVolume", 'b'},
};

} // namespace

TDashboardImageWriters& DashboardImageWriters()
{
    static TDashboardImageWriters w;
    return w;
}

TDashboardLayoutSource& ReportDashboardLayoutSource()
{
    static TDashboardLayoutSource s;
    return s;
}

TReportDashboard::TReportDashboard()
{
    for (const TWidgetRecord& r : SummaryWidgets()) {
        TLayoutWidget w;
        w.Container = r.Container;
        w.Bounds = r.InitialRect;
        w.Fixed = r.Container == QLatin1String("wgProjectTreeSelection");
        FState.Widgets.append(w);
    }
}

TReportDashboard::~TReportDashboard() = default;

void TReportDashboard::Init() { FContent.Init(); }

void TReportDashboard::Uninitialize()
{
    FContent.Labels.clear();
    FContent.Charts.clear();
    FContent.Grids.clear();
}

TLayoutWidget* TReportDashboard::Widget(const QString& container)
{
    for (TLayoutWidget& w : FState.Widgets)
        if (w.Container == container)
            return &w;
    return nullptr;
}

void TReportDashboard::RestoreDefaultLayout()
{
    FState.Tabs = {PickLangText(QStringLiteral("General/Основные/")), PickLangText(QStringLiteral("Code Review/Обзор кода/")),
                   PickLangText(QStringLiteral("Code Metrics - Details/Метрики кода - детали/")),
                   PickLangText(QStringLiteral("Code Metrics - Totals/Метрики кода - итоги/"))};
    FState.UserAdded = {false, false, false, false};
    for (TLayoutWidget& w : FState.Widgets) {
        w.Dashboard = -1;
        w.Visible = w.Fixed;
        w.Maximized = false;
        if (const TWidgetRecord* r = GetWidgetStruct(w.Container))
            w.Bounds = r->InitialRect;
    }
    for (const TPlacement& p : kDefaultPlacements) {
        TLayoutWidget* w = Widget(QLatin1String(p.Widget));
        const TWidgetRecord* r = GetWidgetStruct(w->Container);
        QPoint at(4, 4);
        if (p.Anchor) {
            const QRect a = Widget(QLatin1String(p.Anchor))->Bounds;
            if (p.Mode == 'b')
                at = {4, a.top() + a.height() + 4};
            else if (p.Mode == 'r')
                at = {a.left() + a.width() + 4, a.top()};
            else
                at = {a.left(), a.top() + a.height() + 4};
        }
        w->Dashboard = p.Tab;
        w->Visible = p.Visible;
        w->Bounds = QRect(at, r->InitialRect.size());
    }
    // The violated rules fill their tab.
    TLayoutWidget* rules = Widget(QStringLiteral("wgTopViolatedRules"));
    rules->Maximized = true;
    rules->Bounds = QRect(0, 0, kTabClientWidth, 600);
    FState.Sorts = DefaultSummarySorts();
}

void TReportDashboard::CopyState(const TDashboardLayoutState& source)
{
    FState.Tabs = source.Tabs;
    FState.UserAdded = source.UserAdded;
    for (TLayoutWidget& w : FState.Widgets) {
        for (const TLayoutWidget& s : source.Widgets) {
            if (s.Container != w.Container)
                continue;
            w.Dashboard = s.Dashboard >= 0 && s.Dashboard < source.Tabs.size()
                              ? int(FState.Tabs.indexOf(source.Tabs[s.Dashboard]))
                              : -1;
            w.Visible = s.Visible;
            if (s.Visible)
                w.Bounds = s.Bounds;
            w.Maximized = s.Maximized;
            break;
        }
    }
    for (TSummarySort& mine : FState.Sorts)
        for (const TSummarySort& theirs : source.Sorts)
            if (theirs.Name == mine.Name) {
                if (!mine.SortList.isEmpty() && !theirs.SortList.isEmpty())
                    mine.SortList = theirs.SortList;
                mine.ColumnTypeList = theirs.ColumnTypeList;
            }
}

namespace {

const QString kDashboardsKey = QStringLiteral("\\Software\\Tarnwell\\Summary\\Dashboards80");
const QString kHiddenWidgetsKey = QStringLiteral("\\Software\\Tarnwell\\Summary\\Hidden Widgets");

int tabByCaption(const QStringList& tabs, const QString& caption)
{
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i].toUpper() == caption.toUpper())
            return i;
    return -1;
}

} // namespace

void TReportDashboard::DashboardsStateSave(TQkIniFile& ini) const
{
    ini.OpenKey(kDashboardsKey, true);
    ini.WriteInteger(QStringLiteral("Count"), int(FState.Tabs.size()));
    for (int j = 0; j < FState.Tabs.size(); ++j) {
        const QString tabKey = kDashboardsKey + QLatin1Char('\\') + QString::number(j + 1);
        int count = 0;
        QString maximized;
        for (const TLayoutWidget& w : FState.Widgets)
            if (w.Dashboard == j) {
                ++count;
                if (w.Maximized && maximized.isEmpty())
                    maximized = w.Container;
            }
        ini.OpenKey(tabKey, true);
        ini.WriteString(QStringLiteral("Caption"), FState.Tabs[j]);
        ini.WriteBool(QStringLiteral("UserAdded"), j < FState.UserAdded.size() && FState.UserAdded[j]);
        ini.WriteInteger(QStringLiteral("WidgetCount"), count);
        ini.WriteString(QStringLiteral("Maximized Widget"), maximized);
        int i = 0;
        for (const TLayoutWidget& w : FState.Widgets) {
            if (w.Dashboard != j || !w.Visible)
                continue;
            ini.OpenKey(tabKey + QLatin1Char('\\') + QString::number(++i), true);
            ini.WriteString(QStringLiteral("Name"), w.Container.mid(2));
            // A layout-only dashboard places every widget itself, so every
            // widget counts as moved.
            ini.WriteInteger(QStringLiteral("Top"), w.Bounds.top());
            ini.WriteInteger(QStringLiteral("Left"), w.Bounds.left());
            ini.WriteInteger(QStringLiteral("Height"), w.Bounds.height());
            ini.WriteInteger(QStringLiteral("Width"), w.Bounds.width());
            ini.WriteBool(QStringLiteral("Visible"), true);
            ini.WriteBool(QStringLiteral("Collapsed"), false);
        }
    }
    ini.OpenKey(kHiddenWidgetsKey, true);
    int k = 0;
    for (const TLayoutWidget& w : FState.Widgets)
        if (!w.Fixed && !w.Visible)
            ini.WriteString(QString::number(++k), w.Container.mid(2));
    ini.WriteInteger(QStringLiteral("Count"), k);
    ini.CloseKey();
}

bool TReportDashboard::DashboardsStateRestore(TQkIniFile& ini)
{
    bool stored = false;
    if (ini.OpenKeyReadOnly(kDashboardsKey) && ini.ValueExists(QStringLiteral("Count"))
        && ini.ReadInteger(QStringLiteral("Count")) > 0) {
        stored = true;
        const int count = ini.ReadInteger(QStringLiteral("Count"));
        while (FState.UserAdded.size() < FState.Tabs.size())
            FState.UserAdded.append(false);
        for (int j = 1; j <= count; ++j) {
            const QString tabKey = kDashboardsKey + QLatin1Char('\\') + QString::number(j);
            if (!ini.OpenKeyReadOnly(tabKey))
                continue;
            const QString caption = ini.ReadString(QStringLiteral("Caption"));
            int d = tabByCaption(FState.Tabs, caption);
            if (d < 0) {
                FState.Tabs.append(caption);
                FState.UserAdded.append(true);
                d = int(FState.Tabs.size()) - 1;
            }
            if (ini.ValueExists(QStringLiteral("UserAdded")))
                FState.UserAdded[d] = ini.ReadBool(QStringLiteral("UserAdded"));
            const int widgets = ini.ValueExists(QStringLiteral("WidgetCount"))
                                    ? ini.ReadInteger(QStringLiteral("WidgetCount")) : 0;
            const QString maximized = ini.ReadString(QStringLiteral("Maximized Widget"));
            for (int i = 1; i <= widgets; ++i) {
                if (!ini.OpenKeyReadOnly(tabKey + QLatin1Char('\\') + QString::number(i)))
                    continue;
                TLayoutWidget* w = Widget(QStringLiteral("wg") + ini.ReadString(QStringLiteral("Name")));
                if (!w || w->Fixed)
                    continue;
                w->Dashboard = d;
                w->Visible = true;
                w->Maximized = false;
                if (ini.ValueExists(QStringLiteral("Visible")))
                    w->Visible = ini.ReadBool(QStringLiteral("Visible"));
                if (ini.ValueExists(QStringLiteral("Top")) && ini.ValueExists(QStringLiteral("Left"))) {
                    const bool sized = ini.ValueExists(QStringLiteral("Width")) && ini.ValueExists(QStringLiteral("Height"));
                    w->Bounds = QRect(ini.ReadInteger(QStringLiteral("Left")), ini.ReadInteger(QStringLiteral("Top")),
                                      sized ? ini.ReadInteger(QStringLiteral("Width")) : w->Bounds.width(),
                                      sized ? ini.ReadInteger(QStringLiteral("Height")) : w->Bounds.height());
                }
            }
            if (!maximized.isEmpty())
                if (TLayoutWidget* w = Widget(maximized); w && w->Dashboard == d) {
                    for (TLayoutWidget& other : FState.Widgets)
                        if (other.Dashboard == d)
                            other.Maximized = false;
                    w->Maximized = true;
                }
        }
    }
    if (ini.OpenKeyReadOnly(kHiddenWidgetsKey) && ini.ValueExists(QStringLiteral("Count"))) {
        const int count = ini.ReadInteger(QStringLiteral("Count"));
        for (int k = 1; k <= count; ++k) {
            const QString name = QString::number(k);
            if (!ini.ValueExists(name))
                continue;
            if (TLayoutWidget* w = Widget(QStringLiteral("wg") + ini.ReadString(name)); w && !w->Fixed) {
                w->Visible = false;
                w->Maximized = false;
                w->Dashboard = -1;
            }
        }
    }
    ini.CloseKey();
    // Tabs the program made that show nothing are dropped (user tabs stay).
    for (int d = int(FState.Tabs.size()) - 1; d >= 0; --d) {
        if (d < FState.UserAdded.size() && FState.UserAdded[d])
            continue;
        bool shows = false;
        for (const TLayoutWidget& w : FState.Widgets)
            shows = shows || (w.Dashboard == d && w.Visible);
        if (shows)
            continue;
        FState.Tabs.removeAt(d);
        if (d < FState.UserAdded.size())
            FState.UserAdded.removeAt(d);
        for (TLayoutWidget& w : FState.Widgets)
            if (w.Dashboard == d)
                w.Dashboard = -1;
            else if (w.Dashboard > d)
                --w.Dashboard;
    }
    return stored;
}

bool StoredWorkspaceLayout(TDashboardLayoutState& layout, const QString& iniFile)
{
    if (iniFile.isEmpty() && WorkspacesFolder.isEmpty())
        return false; // no workspace (a diagnostic run)
    const QString file = iniFile.isEmpty() ? CurrentWorkspaceTempFolder() + kWorkspaceIni : iniFile;
    if (!QFileInfo::exists(file))
        return false;
    TQkIniFile ini(file);
    ini.SetNotNeedUpdate(true);
    TReportDashboard d;
    d.RestoreDefaultLayout();
    if (!d.DashboardsStateRestore(ini))
        return false;
    layout = d.State();
    return true;
}

void TReportDashboard::ApplyPreferences(const TPreferencesRec& p)
{
    const QList<TRowLimitPreference> limits = SummaryRowLimitPreferences(p);
    for (TSummarySort& s : FState.Sorts) {
        for (const TRowLimitPreference& l : limits)
            if (s.Name == QLatin1String(l.Options) && l.Code >= 0 && l.Code <= 4) // 5 and more keep the limit
                s.MaxRows = SummaryMaxRowsOfCode(l.Code);
        if (s.Name == QLatin1String("FCodeMetricsByMethodOpts")) {
            s.FilterType = p.SummaryCodeMetricsByMethodFilter;
            s.GroupingMode = p.SummaryCodeMetricsByMethodGrouping;
            s.SortList = p.SummaryCodeMetricsByMethodSorting.isEmpty() ? QStringLiteral("2-DESC~")
                                                                        : p.SummaryCodeMetricsByMethodSorting;
        } else if (s.Name == QLatin1String("FTopViolatedRulesOpts")) {
            s.FilterType = p.SummaryTopViolatedRulesFilterGroupID;
            s.FilterOptString = p.SummaryTopViolatedRulesFilterGroupName;
        }
    }
}

QString TReportDashboard::GetWidgetOptionsCaption(const QString& container) const
{
    const TWidgetRecord* rec = GetWidgetStruct(container);
    if (!rec || rec->POptions.isEmpty())
        return QString();
    const TSummarySort* sort = nullptr;
    for (const TSummarySort& s : FState.Sorts)
        if (s.Name == rec->POptions)
            sort = &s;
    QStringList parts;
    if (sort && sort->MaxRows > 0)
        parts << FContent.Pick(QStringLiteral("Top %1/Первых %1/")).arg(sort->MaxRows);
    const QString grid = widgetParts().value(container).Grids.value(0);
    if (sort && !grid.isEmpty()) {
        QStringList headers = FContent.Grids.value(grid).Headers;
        // The code-metrics grid's sections beyond those the fill writes
        // carry the captions of their fields.
        if (grid == QLatin1String("eltCodeMetricsByMethod"))
            for (int i = 0; i < CodeMetricsByMethodFields().size(); ++i) {
                if (i >= headers.size())
                    headers.append(QString());
                if (headers[i].isEmpty())
                    headers[i] = FContent.Pick(CodeMetricsByMethodFields()[i].Caption);
            }
        QStringList sorted;
        for (const TSortEntry& e : ParseSortList(sort->SortList, int(headers.size()) - 1)) {
            QString caption = headers.value(e.Column);
            caption.replace(QLatin1String("\r\n"), QLatin1String(" "));
            caption = StripInvalidFileNameChars(caption);
            if (e.Direction.toUpper() == QLatin1String("DESC"))
                caption += QStringLiteral(" (desc)");
            sorted << caption;
        }
        if (!sorted.isEmpty())
            parts << FContent.Pick(QStringLiteral("Sorted by %1/Сортировка по %1/")).arg(sorted.join(QStringLiteral(", ")));
    }
    // The boxes show the options' filter and grouping (the dashboard sets
    // them from the same preferences).
    auto selected = [&](const QString& combo, int number) {
        const auto it = FContent.Combos.constFind(combo);
        if (it == FContent.Combos.cend())
            return QString();
        for (const TComboItem& item : it->Items)
            if (item.Number == number)
                return item.Text;
        return it->ItemIndex >= 0 && it->ItemIndex < it->Items.size() ? it->Items[it->ItemIndex].Text : QString();
    };
    const bool metrics = container == QLatin1String("wgCodeMetricsByMethod");
    const QString filterBox = metrics ? QStringLiteral("cbCMByMethodFilter")
                              : container == QLatin1String("wgTopViolatedRules") ? QStringLiteral("cbTopViolatedRulesFilter")
                                                                                 : QString();
    if (!filterBox.isEmpty())
        if (const QString f = selected(filterBox, sort ? sort->FilterType : -1); !f.isEmpty())
            parts << FContent.Pick(QStringLiteral("Filter:/Фильтр:/")) + QLatin1Char(' ') + f;
    if (metrics)
        if (const QString g = selected(QStringLiteral("cbCMByMethodGrouping"), sort ? sort->GroupingMode : -1); !g.isEmpty())
            parts << FContent.Pick(QStringLiteral("Grouped %1/Группировка %1/")).arg(g);
    return parts.join(QStringLiteral("; "));
}

QRect TReportDashboard::GetWidgetBoundsRect() const
{
    QRect r;
    for (const TLayoutWidget& w : FState.Widgets)
        if (w.Visible)
            r = r.isNull() ? w.Bounds : r.united(w.Bounds);
    return r.isNull() ? QRect(0, 0, 0, 0) : r;
}

// ---- the page ---------------------------------------------------------------

QString TReportDashboard::LabelHtmlToWebHtml(const QString& textIn)
{
    QString text = textIn;
    static const QRegularExpression f1(
        QStringLiteral("<font name=\"([a-zA-Z]+)\" size=([0-9]+) color=\"([#0-9a-fA-F]+)\">"));
    static const QRegularExpression f2(QStringLiteral("<font name=\"([a-zA-Z]+)\" color=\"([#0-9a-fA-F]+)\">"));
    static const QRegularExpression f3(QStringLiteral("<font name=\"([a-zA-Z]+)\" size=([0-9]+)>"));
    text.replace(f1, QStringLiteral("<span style=\"font-face: \\1; font-size:\\2px; color:\\3\">"));
    text.replace(f2, QStringLiteral("<span style=\"font-face: \\1; color:\\2\">"));
    text.replace(f3, QStringLiteral("<span style=\"font-face: \\1; font-size:\\2px; \">"));
    text.replace(QStringLiteral("</font>"), QStringLiteral("</span>"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("<p>"), QStringLiteral("<div>"));
    text.replace(QStringLiteral("<P class=\"like-div\">"), QStringLiteral("<div>"));
    text.replace(QStringLiteral("</p>"), QStringLiteral("</div>"), Qt::CaseInsensitive);
    const QString key = QStringLiteral("font-size:");
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + key.size())) {
        const qsizetype from = at + key.size();
        const qsizetype end = text.indexOf(QStringLiteral("px;"), from);
        if (end < 0)
            break;
        bool ok = false;
        const int size = text.mid(from, end - from).trimmed().toInt(&ok);
        if (ok)
            text.replace(from, end - from, QString::number(size - 2));
    }
    return text;
}

QString TReportDashboard::ConvertStatusLinks(const QString& text, bool strip) const
{
    auto stripped = [&] { return ReplaceHTMLTag(ReplaceHTMLTag(text, QStringLiteral("a"), QString()), QStringLiteral("/a"), QString()); };
    if (strip && !MakeForReport)
        return stripped();
    if (!text.contains(QLatin1String("status-")) || FSummaryScope == ssScript)
        return strip ? stripped() : text;
    QString out = text;
    const std::pair<const char*, const char*> keys[] = {
        {"OK", "stoks"}, {"Error", "sterr"}, {"Skipped", "stskpd"}, {"Modified", "stupd"}, {"New", "stnew"}};
    for (const auto& [word, key] : keys)
        out.replace(QStringLiteral("\"status-") + QLatin1String(word) + QLatin1Char('"'),
                    QStringLiteral("\"javascript: void(0);\" onClick=\"filterMainTree('") + QLatin1String(key) +
                        QStringLiteral("'); return false;\""),
                    Qt::CaseInsensitive);
    return out;
}

bool TReportDashboard::ConvertReportLinks(const QString& labelName, QString& caption) const
{
    const TObjectOptionsRec& o = ReportOptions();
    const bool ca = o.CodeAudit_Enable;
    QString fileKey = QFileInfo(FFileName).fileName();
    fileKey.remove(QStringLiteral("_sm.html"));
    static const QRegularExpression link(QStringLiteral("<a (.*?(\".*?\").*?)>(.*?)</a>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    struct Key {
        const char* Name;
        const char* Suffix;
        bool Kept;
    };
    const Key first[] = {{"sterr", "", true},
                         {"autofix", "ax", ca && o.CodeAudit_Autofix},
                         {"alrtcdrvw", "cr", ca && o.CodeAudit_CodeReview},
                         {"alrtcdmet", "cm", ca && o.CodeAudit_CodeMetrics},
                         {"diagcrud", "rd", ca && o.CodeAudit_CRUD},
                         {"diagflchrt", "fc", ca && o.CodeAudit_Flowchart},
                         {"diagcltr", "tr", ca && o.CodeAudit_CallTree}};
    static const char* const second[] = {"rsadd",  "rsdel",   "rsupd",   "rsuptdt", "rsencoderr", "rsutdsp",
                                         "rswb",   "rswbok",  "rswbfe",  "rswbutd", "rswbce",     "lnflval",
                                         "lnflbrk", "lnfls",  "lndbval", "lndbbrk", "lnkdb",      "nlnk"};
    const QString notAvailable =
        QStringLiteral("<span style=\"font-weight: normal;\" title=\"This value has been disabled in the report options\">") +
        PickLangText(QStringLiteral("Not available/Нет данных/")) + QStringLiteral("</span>");
    const QString original = caption;
    bool decided = false, anyLink = false;
    for (auto it = link.globalMatch(original); it.hasNext();) {
        anyLink = true;
        const QRegularExpressionMatch m = it.next();
        const QString W = m.captured(0), H = m.captured(2), T = m.captured(3);
        const Key* found = nullptr;
        Key secondKey{nullptr, "", true};
        for (const Key& k : first)
            if (H.contains(QLatin1String(k.Name), Qt::CaseInsensitive)) {
                found = &k;
                break;
            }
        if (!found && H.contains(QLatin1String("status-"), Qt::CaseInsensitive)) {
            caption = ConvertStatusLinks(caption, FSummaryScope == ssFolder || FSummaryScope == ssScript);
            decided = true;
            continue;
        }
        if (!found)
            for (const char* k : second)
                if (H.contains(QLatin1String(k), Qt::CaseInsensitive)) {
                    secondKey.Name = k;
                    found = &secondKey;
                    break;
                }
        if (!found) {
            if (decided)
                caption.replace(W, T + QStringLiteral("</a>"));
            continue;
        }
        decided = true;
        QString with;
        if (!found->Kept)
            with = notAvailable;
        else if (FSummaryScope == ssScript)
            with = QStringLiteral("<a href=\"%1_%2.html\" target=\"tree_view\">%3</a>")
                       .arg(fileKey, QLatin1String(found->Suffix), T);
        else if (FSummaryScope == ssFolder)
            with = T;
        else
            with = QStringLiteral("<a href=\"javascript: void(0);\" onClick=\"filterMainTree('%1', '%2'); return "
                                  "false;\">%3</a>")
                       .arg(QString::fromLatin1(found->Name).toLower().remove(QLatin1Char(' ')),
                            QLatin1String(found->Suffix), T);
        caption.replace(W, with);
    }
    if (!anyLink && labelName == QLatin1String("wglCRUD2") && !(ca && o.CodeAudit_CRUD2))
        caption = WrapWidgetHTML(
            MakeWidgetRowHTML(PickLangText(QStringLiteral("CRUD2/CRUD2/")), notAvailable, QString(), {}, -1, 0, QString()));
    return !decided;
}

void TReportDashboard::filesFoldersLabel()
{
    // The folder and script counts with the script statuses as status links.
    const TWidgetsRawData& r = FRawData;
    QString body = MakeWidgetCountRowHTML(PickLangText(QStringLiteral("Folders/Папки/")), r.Project_FolderCount,
                                          QString(), {}, 110, 1, QString()) +
                   MakeWidgetCountRowHTML(PickLangText(QStringLiteral("Scripts/Скрипты/")), r.Project_ScriptCount,
                                          QString(), {}, 110, 1, QString());
    const std::pair<TSQLItemStatus, const char*> statuses[] = {
        {isOK, "OK"}, {isError, "Error"}, {isSkipped, "Skipped"}, {isModified, "Modified"}, {isNew, "New"}};
    for (const auto& [status, word] : statuses) {
        const int n = r.Project_ScriptStatuses.at(size_t(status));
        if (n > 0)
            body += MakeWidgetRowHTML(QStringLiteral("&nbsp;&nbsp;") + QLatin1String(word),
                                      MakeCountLinkHTML(QStringLiteral("status-") + QLatin1String(word), n, QString()),
                                      QString(), {}, 110, 1, QString());
    }
    FContent.Labels[QStringLiteral("wglFilesFolders")].Caption = WrapWidgetHTML(body);
    FContent.Labels[QStringLiteral("wglProjectTreeSelection")].Caption =
        WrapWidgetHTML(HTMLEscape(r.Project_TreeSelection));
}

void TReportDashboard::computeExportPositions()
{
    for (TLayoutWidget& w : FState.Widgets)
        if (w.Visible)
            w.ExportPosition = w.Fixed || w.Dashboard < 0 ? QPoint(4, 4) : w.Bounds.topLeft();
    for (bool changed = true; changed;) {
        changed = false;
        for (TLayoutWidget& w : FState.Widgets) {
            if (!w.Visible)
                continue;
            const QRect R = QRect(w.ExportPosition, w.Bounds.size()).adjusted(-3, -3, 3, 3);
            int L = 6;
            bool blocked = false;
            for (const TLayoutWidget& b : FState.Widgets) {
                if (&b == &w || !b.Visible || b.Dashboard != w.Dashboard)
                    continue;
                const QRect e(b.ExportPosition, b.Bounds.size());
                const bool overlapX = e.left() < R.left() + R.width() && R.left() < e.left() + e.width();
                if (overlapX && e.top() < R.top()) {
                    L = blocked ? std::max(L, e.top() + e.height() + 3) : e.top() + e.height() + 3;
                    blocked = true;
                }
            }
            if (L < w.ExportPosition.y()) {
                w.ExportPosition.setY(L);
                changed = true;
            }
        }
    }
}

void TReportDashboard::writeLabels(rtl::StringList& page, const TLayoutWidget& w, const QStringList& names,
                                   bool sideBySide)
{
    const TWidgetRecord* rec = GetWidgetStruct(w.Container);
    const int colors = GlobalPreferencesRec().SummaryCodeMetricsColors;
    if (sideBySide)
        page.add(QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>"));
    for (const QString& name : names) {
        auto it = FContent.Labels.find(name);
        if (it == FContent.Labels.end() || !it->Visible)
            continue;
        QString caption = it->Caption;
        for (int i = 0; i < LegendImageCount; ++i)
            caption.replace(LegendImageName(i), FReportDataSubdir + QLatin1Char('\\') + LegendImageName(i));
        bool strip = true;
        if (MakeForReport && (w.Container == QLatin1String("wgErrorsAutofixes") || w.Container == QLatin1String("wgDiagrams") ||
                              w.Container == QLatin1String("wgFilesFolders") || w.Container == QLatin1String("wgSync")))
            strip = ConvertReportLinks(name, caption);
        const bool hint = it->ShowHint && !it->Hint.isEmpty() && (name == QLatin1String("wglLOC") || MakeForReport);
        if (sideBySide)
            page.add(QStringLiteral("<td valign=\"top\" align=\"left\" style=\"background-color: %1\">")
                         .arg(colors == 2 && rec && rec->FBgColor != -1 ? ColorToHex(rec->FBgColor)
                                                                         : QStringLiteral("#ffffff")));
        if (hint)
            page.add(QStringLiteral("<div title=\"") + HTMLEscape(it->Hint) +
                     QStringLiteral("\" style=\"background-color: inherit;\">"));
        page.add(QStringLiteral("<div style=\"background-color: inherit;font-family=Tahoma; padding-left: 6px; "
                                "padding-right: %1px; padding-top: 4px; padding-bottom: 1px; float: none; "
                                "vertical-align: top;\">%2</div>")
                     .arg(sideBySide ? 20 : 0)
                     .arg(LabelHtmlToWebHtml(removeLabelWrapper(ConvertStatusLinks(caption, strip)))));
        if (hint)
            page.add(QStringLiteral("</div>"));
        if (sideBySide)
            page.add(QStringLiteral("</td>"));
    }
    if (sideBySide)
        page.add(QStringLiteral("</tr></table>"));
    if (w.Container == QLatin1String("wgParserErrors") && FContent.ParserNoErrorsVisible)
        page.add(QStringLiteral("<div style=\"padding-left: 6px;\">") + HTMLEscape(FContent.ParserNoErrorsText) +
                 QStringLiteral("</div>"));
}

void TReportDashboard::writeCharts(rtl::StringList& page, const TLayoutWidget& w, const QStringList& names, bool positioned)
{
    QStringList lines;
    const bool big = !positioned && GlobalPreferencesRec().SummaryLinearExportBigCharts;
    const QString folder = QFileInfo(FFileName).absolutePath() + QLatin1Char('/') + FReportDataSubdir + QLatin1Char('/');
    for (const QString& name : names) {
        auto it = FContent.Charts.constFind(name);
        if (it == FContent.Charts.constEnd() || !it->Visible)
            continue;
        bool points = false;
        for (const TChartSeries& s : it->Series)
            points = points || !s.Points.isEmpty();
        if (!points || !DashboardImageWriters().ChartImage)
            continue;
        const QSize size = chartSize(name, w.Bounds);
        const int width = big ? size.width() * 2 : size.width();
        const int height = big ? size.height() * 2 : size.height();
        DashboardImageWriters().ChartImage(*it, folder + name + QStringLiteral(".png"), width, height);
        lines << QStringLiteral("<img src=\"%1\" alt=\"graph\" style=\"margin-left: 10px; \"/>")
                     .arg(HTMLEscape(FReportDataSubdir + QLatin1Char('\\') + name + QStringLiteral(".png")));
    }
    if (lines.isEmpty())
        return;
    page.add(QString());
    for (const QString& l : lines)
        page.add(l);
    page.add(QString());
}

void TReportDashboard::writeGrid(rtl::StringList& page, const QString& widget, const QString& grid, bool positioned)
{
    auto it = FContent.Grids.constFind(grid);
    if (it == FContent.Grids.constEnd() || !it->Visible)
        return;
    const TWidgetRecord* rec = GetWidgetStruct(widget);
    const bool colors = GlobalPreferencesRec().SummaryCodeMetricsColors == 2 && rec && rec->FBgColor != -1 &&
                        widget != QLatin1String("wgParserErrors") && widget != QLatin1String("wgCodeMetricsByMethod");
    const bool keepLinks = MakeForReport && (widget == QLatin1String("wgParserErrors") ||
                                             widget == QLatin1String("wgCodeMetricsByMethod") || isTopList(widget));
    // Without header sections every column of the rows shows.
    int columns = int(it->Headers.size());
    if (columns == 0) {
        std::function<void(const QList<TGridRow>&)> widest = [&](const QList<TGridRow>& list) {
            for (const TGridRow& r : list) {
                columns = std::max(columns, int(r.ColumnTexts.size()) + 1);
                widest(r.Children);
            }
        };
        widest(it->Rows);
    }
    columns = std::max(columns, 1);
    auto cellText = [](const QString& text, bool html) {
        return html ? LabelHtmlToWebHtml(removeLabelWrapper(text)) : HTMLEscape(text);
    };
    rtl::StringList lines;
    lines.add(QStringLiteral("<table class=\"widget-table\"%1%2>")
                  .arg(positioned ? QStringLiteral(" width=\"100%\"") : QString(),
                       colors ? QStringLiteral(" style=\"background-color: ") + ColorToHex(rec->FBgColor) +
                                    QLatin1Char('"')
                              : QString()));
    if (!it->Headers.isEmpty()) {
        QString head = QStringLiteral("<thead><tr>");
        for (const QString& h : it->Headers)
            head += QStringLiteral("<th>") + cellText(h, h.contains(QLatin1Char('<'))) + QStringLiteral("</th>");
        lines.add(head + QStringLiteral("</tr></thead>"));
    }
    lines.add(QStringLiteral("<tbody>"));
    std::function<void(const QList<TGridRow>&, int)> rows = [&](const QList<TGridRow>& list, int level) {
        for (const TGridRow& r : list) {
            QString line = QStringLiteral("<tr><td style=\"padding-left: %1px\">").arg(8 + 12 * level) +
                           cellText(r.Text, r.IsHTML) + QStringLiteral("</td>");
            for (int c = 0; c + 1 < columns; ++c)
                line += QStringLiteral("<td>") + cellText(r.ColumnTexts.value(c), r.IsHTML) + QStringLiteral("</td>");
            lines.add(line + QStringLiteral("</tr>"));
            rows(r.Children, level + 1);
        }
    };
    rows(it->Rows, 0);
    lines.add(QStringLiteral("</tbody>"));
    lines.add(QStringLiteral("</table>"));
    bool afterBody = false;
    for (int i = 0; i < lines.count(); ++i) {
        page.add(afterBody ? ConvertStatusLinks(lines[i], !keepLinks) : lines[i]);
        afterBody = afterBody || lines[i] == QLatin1String("<tbody>");
    }
}

void TReportDashboard::writeWidget(rtl::StringList& page, const TLayoutWidget& w, bool positioned)
{
    const TWidgetRecord* rec = GetWidgetStruct(w.Container);
    const TWidgetParts parts = widgetParts().value(w.Container);
    const int colors = GlobalPreferencesRec().SummaryCodeMetricsColors;
    const bool borderShape = false; // no widget of the page draws a coloured border
    const QString bg = ((colors == 1 || colors == 2) && !borderShape) || (colors == 2 && borderShape)
                           ? ColorToHex(rec && rec->FBgColor != -1 ? rec->FBgColor : RGBColor(255, 255, 255))
                           : ColorToHex(RGBColor(255, 255, 255));
    const QString overflow = parts.Grids.isEmpty() ? QStringLiteral("hidden") : QStringLiteral("auto");
    const int titleHeight = 22;
    QString title = QStringLiteral("<font name=\"Tahoma\" size=15 color=\"#282d65\"><b>") +
                    PickLangText(rec ? rec->Title : w.Container) + QStringLiteral("</b></font>");
    title = LabelHtmlToWebHtml(title.replace(QStringLiteral("<ind width=\"10\">"), QStringLiteral("&nbsp;&nbsp;")));
    if (const QString options = GetWidgetOptionsCaption(w.Container); !options.isEmpty())
        title += QStringLiteral(" <span style=\"font-family=Tahoma; padding-left: 40px; font-weight: bold; \">[ %1 ]</span>")
                     .arg(HTMLEscape(options));
    const QString titleLine = QStringLiteral("<div style=\"font-family=Tahoma; background-color: #EFEFF7; padding: "
                                             "2px; margin: 2px; float: none; border: 1px solid #777777; \">%1</div>")
                                  .arg(title);
    const QString inner = QStringLiteral("<div style=\"float: none; left: %1px; top: %2px; width: %3px; height: %4px; "
                                         "border: 0px solid #FFFFFF; overflow: %5; background-color: %6; \">")
                              .arg(0)
                              .arg(titleHeight)
                              .arg(w.Bounds.width())
                              .arg(w.Bounds.height() - titleHeight - 8)
                              .arg(overflow, bg);
    const QString box = QStringLiteral("<div style=\"float: none; margin-bottom: 15px; position: absolute; left: %1px; "
                                       "top: %2px; width: %3px; height: %4px; border: %5px solid #777777; overflow: "
                                       "hidden; background-color: #FFFFFF; \">")
                            .arg(w.ExportPosition.x())
                            .arg(w.ExportPosition.y())
                            .arg(w.Bounds.width())
                            .arg(w.Bounds.height())
                            .arg(w.Fixed ? 0 : 1);
    if (w.Fixed) {
        if (positioned) {
            page.add(box);
            page.add(titleLine);
            page.add(inner);
            writeLabels(page, w, {parts.Labels.value(0).first}, false);
            page.add(QStringLiteral("</div>"));
            page.add(QStringLiteral("</div>"));
        } else {
            page.add(QStringLiteral("<table width=\"100%\" border=\"0\" cellpadding=\"1\" cellspacing=\"0\" "
                                    "style=\"background-color: %1; margin-bottom: 15px; \"><tr><td align=\"left\" "
                                    "valign=\"top\">")
                         .arg(bg));
            page.add(titleLine);
            writeLabels(page, w, {parts.Labels.value(0).first}, false);
            page.add(QStringLiteral("</tr></td></table>"));
        }
        return;
    }
    if (positioned) {
        page.add(box);
        page.add(titleLine);
        page.add(inner);
    } else {
        page.add(QStringLiteral("<table border=\"0\" cellpadding=\"1\" cellspacing=\"0\" style=\"border: 1px solid "
                                "#777777; background-color: %1; margin-bottom: 15px; \"><tr><td align=\"left\" "
                                "valign=\"top\">")
                     .arg(bg));
        page.add(titleLine);
    }
    page.add(QStringLiteral("<table border=\"0\" style=\"background-color: %1\">").arg(bg));
    page.add(QStringLiteral("<tr>"));
    const QString cell = QStringLiteral("<td align=\"left\" valign=\"top\" style=\"background-color: %1\">").arg(bg);
    auto labelsWithTag = [&](int tag) {
        QStringList l;
        for (const auto& [name, t] : parts.Labels)
            if (t == tag)
                l << name;
        return l;
    };
    if (w.Container == QLatin1String("wgSync")) {
        for (int tag : {1, 2}) {
            page.add(cell);
            writeLabels(page, w, labelsWithTag(tag), false);
            page.add(QStringLiteral("</td>"));
            page.add(cell);
            writeCharts(page, w, {parts.Charts.value(tag - 1)}, positioned);
            page.add(QStringLiteral("</td>"));
        }
    } else {
        page.add(cell);
        writeLabels(page, w, labelsWithTag(0), w.Container == QLatin1String("wgDiagrams"));
        for (const QString& g : parts.Grids)
            writeGrid(page, w.Container, g, positioned);
        page.add(QStringLiteral("</td>"));
        page.add(cell);
        writeCharts(page, w, parts.Charts, positioned);
        page.add(QStringLiteral("</td>"));
    }
    page.add(QStringLiteral("</tr>"));
    page.add(QStringLiteral("</table>"));
    if (positioned) {
        page.add(QStringLiteral("</div>"));
        page.add(QStringLiteral("</div>"));
    } else {
        page.add(QStringLiteral("</tr></td></table>"));
    }
}

void TReportDashboard::WriteDashboardPage(const QString& fileName, bool positioned, bool withBanner, TScope scope)
{
    FSummaryScope = scope;
    FFileName = fileName;
    const QFileInfo fi(fileName);
    FReportDataSubdir = fi.completeBaseName() + QStringLiteral("_files");
    const QString assets = fi.absolutePath() + QLatin1Char('/') + FReportDataSubdir + QLatin1Char('/');
    if (!QDir().mkpath(assets))
        throw rtl::EFileError(QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(assets)));
    WriteReportStyleSheet(assets, CurrentReportPrefs());
    ExtractHTMLReportFiles(assets, {QStringLiteral("tarnwell_logo_icon"), QStringLiteral("yellowflag"),
                                    QStringLiteral("redflag"), QStringLiteral("empty"), QStringLiteral("pixel"),
                                    QStringLiteral("btn_minus"), QStringLiteral("btn_plus"), QStringLiteral("common")});
    if (DashboardImageWriters().LegendImages)
        DashboardImageWriters().LegendImages(assets);

    rtl::StringList page;
    const QString title = FSelectedCount == 1
                              ? (FSelectedHasProjectItem ? QString() : PickLangText(QStringLiteral("Project Summary/Сводка проекта/")))
                              : PickLangText(QStringLiteral("Summary/Сводка/"));
    WriteExportPageHeader(title, FReportDataSubdir, page, withBanner, {}, FProject);
    computeExportPositions();

    const QString sized = QStringLiteral("<div id=\"widgets-place\" style=\"position: relative; background-color: "
                                         "#FFFFFF; height: %1px; width: %2px; margin-bottom: 15px; \">");
    if (TLayoutWidget* fixed = Widget(QStringLiteral("wgProjectTreeSelection")); fixed && fixed->Visible) {
        page.add(positioned ? sized.arg(fixed->Bounds.height() + 4).arg(fixed->Bounds.width() + 4)
                            : QStringLiteral("<div id=\"widgets-place\" style=\"position: relative; background-color: "
                                             "#FFFFFF; margin-bottom: 25px; width: 100%; \">"));
        writeWidget(page, *fixed, positioned);
        page.add(QStringLiteral("</div>"));
    }
    for (int tab = 0; tab < FState.Tabs.size(); ++tab) {
        const TLayoutWidget* maximized = nullptr;
        for (const TLayoutWidget& w : FState.Widgets)
            if (w.Dashboard == tab && w.Maximized && !w.Fixed)
                maximized = &w;
        QList<const TLayoutWidget*> shown;
        int height = 0;
        for (const TLayoutWidget& w : FState.Widgets)
            if (w.Dashboard == tab && w.Visible && !w.Fixed) {
                height = std::max(height, w.ExportPosition.y() + w.Bounds.height() + 4);
                if (!maximized || maximized == &w)
                    shown << &w;
            }
        if (shown.isEmpty())
            continue;
        page.add(QStringLiteral("<div class=\"dashboard-title\" style=\"margin-bottom: 5px;\"><span style=\"color: "
                                "#92241C\">") +
                 HTMLEscape(FState.Tabs[tab]) + QStringLiteral("</span></div>"));
        page.add(positioned ? sized.arg(height).arg(kTabClientWidth + 4)
                            : QStringLiteral("<div id=\"widgets-place\" style=\"position: relative; background-color: "
                                             "#FFFFFF; margin-bottom: 25px; \">"));
        for (const TLayoutWidget* w : shown)
            writeWidget(page, *w, positioned);
        page.add(QStringLiteral("</div>"));
    }
    WriteExportHeaderTables(page, {});
    WritePageEnd(page);
    SaveStringsChecked(page, fileName);
}

void TReportDashboard::MakeProjectSummaryReport(TMySQLTree* project, TProjectTreeView* tree, TProjectTreeItem* item,
                                                const QString& fileName, bool keepPanelsPositions)
{
    FProject = project;
    FSelectedCount = item ? 1 : 0;
    const TSQLItem* data = item ? item->Data() : nullptr;
    FSelectedHasProjectItem = data != nullptr;

    // One synchronous fill of the visible widgets' groups for the item.
    TProjectTreeSummaryItems items(tree);
    QList<ISummaryItem*> selection;
    if (item)
        selection << items.Item(item);
    TSummaryEngine e;
    e.Init();
    e.ProjectID = project ? int(project->ProjectID) : 0;
    e.Options = CurrentOptions();
    e.ShowFileExtensions = ShowFileExtensions();
    e.SummarySorts = FState.Sorts;
    e.Sink = &FContent;
    FContent.SetRawData(&e.RawData());
    TWidgetGroups groups;
    for (const TLayoutWidget& w : FState.Widgets)
        if (w.Visible)
            if (const TWidgetRecord* r = GetWidgetStruct(w.Container))
                groups.Include(r->WidgetGroup);
    groups.Include(wggErrorsAutofixesCodeAudit);
    e.RequestedGroups = groups;
    e.CurSelectedItems = selection;
    e.DoExternalFill(project ? project->AnalysisDatabase() : nullptr, selection);
    FRawData = e.RawData();
    FContent.SetRawData(&FRawData);
    e.Uninitialize();
    filesFoldersLabel();

    TScope scope = ssMixed;
    if (data && data->IsProjectType())
        scope = ssProject;
    else if (data && data->IsFolderType())
        scope = ssFolder;
    else if (data && data->IsFileType())
        scope = ssScript;
    WriteDashboardPage(fileName, keepPanelsPositions, false, scope);
}

} // namespace tw
