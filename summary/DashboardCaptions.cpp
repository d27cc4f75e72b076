// The dashboard's vocabulary: every action, menu item, hint and combo box
// text, picked once at Init in the language current then.
#include "summary/DashboardContent.h"

#include "common/ClusterTopics.h"

namespace tw {

namespace {

struct TextRow {
    const char* Name; // component, or component.Hint
    const char* Text;
};

// Frame and widget texts after the filter hints, in their order.
const TextRow kFrameTexts[] = {
    {"aPageAdd", "Add New Tab.../Добавить новую вкладку.../"},
    {"aPageMoveLeft", "Move Tab to the Left/Пеместить левее/"},
    {"aPageMoveRight", "Move Tab to the Right/Пеместить правее/"},
    {"aPageRemove", "Remove Tab/Удалить вкладку/"},
    {"aPageRename", "Rename Tab/Переименовать вкладку/"},
    {"miMoveAllToAnotherDashboard", "Move All Panels to Another Tab/Переместить все панели на другую вкладку/"},
    {"tbrSummaryMain", "Summary/Сводка/"},
    {"miAddHiddenWidgets", "Add Hidden Panels/Добавить скрытые панели/"},
    {"aAddAllHiddenWidgets", "Add All Listed Above/Добавить все перечисленные/"},
    {"bCodeMetricsByMethodExport", "Export to/Экспорт/"},
    {"miCMByMethodVisibleColumns", "Column Configuration/Настройка столбцов/"},
    {"aCMByMethodCollapseAllGroups", "Collapse All/Свернуть все/"},
    {"aCMByMethodExpandAllGroups", "Expand All/Размернуть все/"},
    {"aCMByMethodFilterFlaggedVG",
     "Cyclomatic Complexity Exceeds Defined Maximum/Цикломатическая сложность превышает установленный максимум/"},
    {"aCMByMethodFilterFlaggedMI",
     "Maintainability Index Less than Defined Minimum/Индекс обслуживаемости ниже установленного минимума/"},
    {"aCMByMethodFilterFlaggedHVolume",
     "Halstead Volume Exceeds Defined Maximum/Объем по Холстеду превышает установленный максимум/"},
    {"aCMByMethodFilterFlaggedInterfaceCmplx",
     "Interface Complexity Exceeds Defined Maximum/Интерфейсная сложность превышает установленный максимум/"},
    {"aCMByMethodFilterFlaggedAny", "All Flagged/Все с флагами/"},
    {"aCMByMethodFilterNonFlagged", "Non-Flagged Only/Только без флагов/"},
    {"aCMByMethodFilterOff", "Filter Off/Без фильтра/"},
    {"aCMByMethodResetSorting", "Reset Sorting to Default/Сбросить сортировку/"},
    {"aCMByMethodGroupingOff", "By Subprogram/По подпрограмме/"},
    {"aCMByMethodGroupByObject", "By Object/По объекту/"},
    {"aCMByMethodGroupByScript", "By Script/По скрипту/"},
    {"miCMByMethodGrouping", "Grouping/Группировка/"},
    {"cbCMByMethodGrouping.Hint!", "Code Metrics grouping/Группировка метрик кода/"},
    {"miCMByMethodFilter", "Filter/Фильтр/"},
    {"cbCMByMethodFilter.Hint!", "Code Metrics list filter/Фильтр списка метрик кода/"},
    {"iCMByMethodGrouping.Hint!", "Code Metrics grouping/Группировка метрик кода/"},
    {"iCMByMethodFilter.Hint!", "Code Metrics filter/Фильтр метрик кода/"},
    {"miTopViolatedRulesFilter", "Filter/Фильтр/"},
    {"cbTopViolatedRulesFilter.Hint",
     "Top violated Code Review Rules filter/Фильтр самых нарушаемых правил \"Обзора кода\"/"},
    {"aTopViolatedRulesExpandAll", "Expand All/Размернуть все/"},
    {"aTopViolatedRulesCollapseAll", "Collapse All/Свернуть все/"},
    {"iTopViolatedRulesFilter.Hint!",
     "Top violated Code Review rules filter/Фильтр самых нарушаемых правил \"Обзора кода\"/"},
    {"aTopViolatedRulesFilterOff", "Filter Off/Без фильтра/"},
    {"aTopViolatedRulesFind", "Find.../Найти.../"},
    {"cbTopViolatedRulesLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbCMByMethodLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopComplexPkgsByVgLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopAvgMethodComplexityLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopComplexPkgsByMILimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopAvgMethodMILimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopComplexPkgsByHVolumeLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopAvgMethodHVolumeLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopComplexPkgsByIntfCmpLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"cbTopAvgMethodIntfCmpLimitFilter.Hint!", "No filter applied/Фильтр не применяется/"},
    {"miGraphPanelsExport1", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExport2", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExport3", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExport4", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExport5", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExport6", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExport7", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExport21", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miGraphPanelsExportDup", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"aExportAllGraphsHTML", "HTML...\t"},
    {"aExportAllGraphsXML", "XML...\t"},
    {"miVisibleWidgets", "Panels Visibility/Видимость панелей/"},
    {"aDefaultLayout", "Default Summary Page Layout/Сброс расположения/"},
    {"aDefaultLayout.Hint", "Reset page layout to default/Сброс расположения панелей страницы по умолчанию/"},
    {"tbLayout", "Layout/Расположение/"},
    {"tbExport", "Export/Экспорт/"},
    {"miGraphPanelsExportSubtitle", "Export All Summary Graphs to/Экспорт всех диаграмм сводки в/"},
    {"miTablePanelsExportSubtitle", "Export All Summary Tables to/Экспорт всех таблиц сводки в/"},
    {"miAllPanelsExportSubtitle", "Export All Visible Summary Panels to/Экспортировать все видимые панели в/"},
    {"aExportAllHTML", "HTML (Graphics and Tables combined).../HTML (графики и таблицы).../"},
    {"aExportAllXML", "XML (Data of Graphs and Tables combined).../XML (данные графиков и таблиц).../"},
    {"aExportAllTablesHTML", "HTML...\t"},
    {"aExportAllTablesExcel", "Excel...\t"},
    {"aExportAllTablesCSV", "CSV...\t"},
    {"aExportAllTablesXML", "XML...\t"},
    {"aPrint", "Print Summary Page/Напечатать страницу сводки/"},
    {"aPrint.Hint", "Print Summary Page/Напечатать страницу сводки/"},
    {"aWidgetsCollapseAll", "Collapse All Panels/Свернуть все панели/"},
    {"aWidgetsCollapseAll.Hint", "Collapse all panels/Свернуть все панели/"},
    {"aWidgetsExpandAll", "Expand All Panels/Развернуть все панели/"},
    {"aWidgetsExpandAll.Hint", "Expand all panels/Развернуть все панели/"},
    {"aPreferences", "Preferences/Настройки/"},
    {"aPreferences.Hint", "Preferences/Настройки/"},
    {"lblCodeReviewDescriptionHeader", "Code Review Rule Rationale/Описание правила обзора кода/"},
    {"miCodeReviewDescriptionCopy", "Copy/Копировать/"},
    {"miShowTopValuesTVR", "Show Top Values/Показать топовые значения/"},
    {"miPanelsTVR", "Panels/Панели/"},
    {"aLocateRuleInCodeAnalyzerOptions",
     "Locate Rule in Code Analyzer Options\tНайти правило в опциях анализатора кода\t"},
};

struct GridRow {
    const char* Grid;
    const char* Locate;
    const char* LocateCaption;
    const char* LocateHint; // none for the code metrics
    const char* TableName;
};

const char* const kLocateObject = "Locate Object/Перейти к объекту/";
const char* const kLocateObjectHint = "Locate object/Перейти к объекту/";
const char* const kLocatePackage = "Locate Package/Перейти к пакету/";
const char* const kLocatePackageHint = "Locate package/Перейти к пакету/";

const GridRow kGrids[] = {
    {"CodeMetricsByMethod", "aCodeMetricsByMethodLocateScript", "Locate Script/Перейти к скрипту/", nullptr,
     "Code Metrics/Метрики кода/"},
    {"TopComplexPkgsByVg", "aTopComplexPkgsByVgLocate", kLocateObject, kLocateObjectHint,
     "Object Cyclomatic Complexity/Цикломатическая сложность объектов/"},
    {"TopComplexPkgsByMI", "aTopComplexPkgsByMILocate", kLocateObject, kLocateObjectHint,
     "Object Maintainability Index/Индекс обслуживаемости объектов/"},
    {"TopComplexPkgsByHVolume", "aTopComplexPkgsByHVolumeLocate", kLocateObject, kLocateObjectHint,
     "Object Halstead Volume/Объем объектов по Холстеду/"},
    {"TopComplexPkgsByIntfCmp", "aTopComplexPkgsByIntfCmpLocate", kLocateObject, kLocateObjectHint,
     "Object Interface Complexity/Интерфейсная сложность объектов/"},
    {"TopAvgMethodComplexity", "aTopAvgMethodComplexityLocate", kLocatePackage, kLocatePackageHint,
     "Average Subprogram Cyclomatic Complexity/Средняя цикломатическая сложность подпрограмм/"},
    {"TopAvgMethodMI", "aTopAvgMethodMILocate", kLocatePackage, kLocatePackageHint,
     "Average Subprogram Maintainability Index/Средний индекс обслуживаемости подпрограмм/"},
    {"TopAvgMethodHVolume", "aTopAvgMethodHVolumeLocate", kLocatePackage, kLocatePackageHint,
     "Average Subprogram Halstead Volume/Средний объем подпрограмм по Холстеду/"},
    {"TopAvgMethodIntfCmp", "aTopAvgMethodIntfCmpLocate", kLocatePackage, kLocatePackageHint,
     "Average Subprogram Interface Complexity/Cредняя интерфейсная сложность/"},
    {"TopViolatedRules", "aTopViolatedRulesFilterPrjTree",
     "Filter the Project Scripts by the Selected Rule/Фильтровать скрипты проекта по выбранному правилу/",
     "Filter the project tree scripts by the selected Code Review Rule/Фильтровать скрипты дерева проекта по "
     "выбранному правилу обзора кода/",
     "Top Violated Code Review Rules/Самые нарушаемые правила \"Обзора кода\"/"},
    {"ParserErrors", "aParserErrorLocate", "Locate Error/Перейти к ошибке/", "Locate error/Перейти к ошибке/",
     "Parser Errors/Ошибки парсера/"},
};

const char* const kExportAllTables = "Export All Summary Tables to/Экспорт всех таблиц сводки в/";

struct ExportRow {
    const char* Item;
    const char* Format; // "Export Graph ..." or "Export ..."
    const char* What;
    const char* Prefix; // the actions: <Prefix>ExportToHTML ...
    bool Tables;        // CSV and Excel too
};

const char* const kExportGraph = "Export Graph \"%1\" to/Экспорт диаграммы \"%1\" в/";
const char* const kExportWhat = "Export \"%1\" to/Экспорт \"%1\" в/";

const ExportRow kExports[] = {
    {"miFilesFoldersExport", kExportGraph, "Folders, Scripts, Script Statuses/Папки, скрипты, статусы скриптов/",
     "aFilesFolders", false},
    {"miCodeLinesExport", kExportGraph, "Code/Код/", "aCodeLines", false},
    {"miDuplicatesExport", kExportGraph, "Duplicates/Дубликаты/", "aDuplicates", false},
    {"miSyncExport", kExportGraph, "Synchronization/Синхронизация/", "aSync", false},
    {"miCycloCompExport", kExportGraph, "Cyclomatic Complexity/Цикломатическая сложность/", "aCycloComp", false},
    {"miQtrendExport", kExportGraph, "Quality Trend/Тренд Качества/", "aQTrend", false},
    {"miMiExport", kExportGraph, "Maintainability Index/Индекс обслуживаемости/", "aMi", false},
    {"miHVolumeExport", kExportGraph, "Halstead Volume/Объем по Холстеду/", "aHVolume", false},
    {"miIntfCmpExport", kExportGraph, "Interface Complexity/Интерфейсная сложность/", "aIntfCmp", false},
    {"miDiagramsExport", kExportWhat, "Diagrams/Диаграммы/", "aDiagrams", false},
    {"miErrorsAutofixesExportTable", kExportWhat, "Errors and Alerts/Ошибка и предупреждения/",
     "aErrorsAutofixes", true},
};

const char* const kLimitCombos[] = {
    "cbTopViolatedRulesLimitFilter",       "cbCMByMethodLimitFilter",
    "cbTopComplexPkgsByVgLimitFilter",     "cbTopAvgMethodComplexityLimitFilter",
    "cbTopComplexPkgsByMILimitFilter",     "cbTopAvgMethodMILimitFilter",
    "cbTopComplexPkgsByHVolumeLimitFilter", "cbTopAvgMethodHVolumeLimitFilter",
    "cbTopComplexPkgsByIntfCmpLimitFilter", "cbTopAvgMethodIntfCmpLimitFilter",
};

const char* const kShowTopValuesCopies[] = {
    "miShowTopValuesCM",   "miShowTopValuesTCBV", "miShowTopValuesTAHV", "miShowTopValuesTAC",  "miShowTopValuesTCBC",
    "miShowTopValuesTCBM", "miShowTopValuesTAMC", "miShowTopValuesTAMI", "miShowTopValuesTCHV",
};

const char* const kPanelsCopies[] = {
    "miPanelsCL",   "miPanelsDup",  "miPanelsFF",   "miPanelsCC",   "miPanelsCM",     "miPanelsEA",
    "miPanelsMI",   "miPanelsTCBV", "miPanelsD",    "miPanelsTAHV", "miPanelsC",      "miPanelsS",
    "miPanelsTAC",  "miPanelsTCBC", "miPanelsHV",   "miPanelsTCBM", "miPanelsTAMC",   "miPanelsWA",
    "miPanelsPE",   "miPanelsTAMI", "miPanelsTCHV", "miPanelsQTrend",
};

// The drop-down items that run an action stand indented under the menu's subtitles.
const char* const kIndentedExportItems[][2] = {
    {"miExportAllGraphsHTMLMain", "aExportAllGraphsHTML"},   {"miExportAllGraphsXMLMain", "aExportAllGraphsXML"},
    {"miExportAllTablesHTMLMain", "aExportAllTablesHTML"},   {"miExportAllTablesExcelMain", "aExportAllTablesExcel"},
    {"miExportAllTablesCSVMain", "aExportAllTablesCSV"},     {"miExportAllTablesXMLMain", "aExportAllTablesXML"},
    {"miExportAllHTMLMain", "aExportAllHTML"},               {"miExportAllXMLMain", "aExportAllXML"},
};

} // namespace

void TDashboardContent::SetText(const QString& AName, const QString& AText)
{
    QString name = AName;
    if (name.endsWith(u'!')) { // a hint that is shown
        name.chop(1);
        ShownHints.insert(name.left(name.size() - 5));
    }
    Captions[name] = AText;
}

void TDashboardContent::InitCaptions()
{
    const QString filterHint = QStringLiteral(
        "Click to filter the Project Tree by the \"%1\"/Щелкните, чтобы отфильтровать скрипты, имеющие %1/");
    auto hintWith = [&](const QString& what) { return Pick(filterHint).arg(Pick(what)); };
    SetText(QStringLiteral("wglScriptStatuses.Hint"),
            Pick(QStringLiteral("Click for filtering out the project tree scripts by status/Щелкните, чтобы "
                                "отфильтровать скрипты по статусу/")));
    SetText(QStringLiteral("wglCallTrees.Hint"), hintWith(QStringLiteral("Call Trees/деревья вызовов/")));
    SetText(QStringLiteral("wglFlowcharts.Hint"), hintWith(QStringLiteral("Flowcharts/блок-схемы/")));
    SetText(QStringLiteral("wglCRUD1.Hint"), hintWith(QStringLiteral("CRUD matrices/CRUD матрицы/")));
    SetText(QStringLiteral("wglDuplicates.Hint"), hintWith(QStringLiteral("Duplicates/дубликаты/")));
    SetText(QStringLiteral("pbPopulating.UserText"),
            Pick(QStringLiteral("Loading summary information/Загрузка сводной информации/")));
    for (const TextRow& r : kFrameTexts)
        SetText(QString::fromUtf8(r.Name), Pick(QString::fromUtf8(r.Text)));

    // Every grid widget: its locate action, its export-table item, the export
    // actions and, but for the parser errors, the row-limit actions.
    const QString exportTable = QStringLiteral("Export Table \"%1\" to/Экспорт таблицы \"%1\" в/");
    const QString showTop = QStringLiteral("Show Top %1/Показать Топ %1/");
    for (const GridRow& g : kGrids) {
        const QString grid = QString::fromUtf8(g.Grid);
        const QString locate = QString::fromUtf8(g.Locate);
        SetText(locate, Pick(QString::fromUtf8(g.LocateCaption)));
        if (g.LocateHint)
            SetText(locate + QStringLiteral(".Hint"), Pick(QString::fromUtf8(g.LocateHint)));
        SetText(QStringLiteral("mi%1ExportTable").arg(grid), Pick(exportTable).arg(Pick(QString::fromUtf8(g.TableName))));
        if (grid != QLatin1String("ParserErrors")) {
            for (int n : {10, 50, 100})
                SetText(QStringLiteral("a%1ShowTop%2").arg(grid).arg(n), Pick(showTop).arg(n));
            SetText(QStringLiteral("a%1ShowAll").arg(grid), Pick(QStringLiteral("Show All/Показать Все/")));
        }
        for (const char* f : {"HTML", "CSV", "Excel", "XML"})
            SetText(QStringLiteral("a%1Export%2").arg(grid, QLatin1String(f)),
                    Pick(QLatin1String(f) + QStringLiteral("...\t")));
        SetText(QStringLiteral("mi%1ExportAllTables").arg(grid), Pick(QString::fromUtf8(kExportAllTables)));
    }

    // The export submenus of the chart and label widgets.
    for (const ExportRow& e : kExports) {
        SetText(QString::fromUtf8(e.Item), Pick(QString::fromUtf8(e.Format)).arg(Pick(QString::fromUtf8(e.What))));
        const QString prefix = QString::fromUtf8(e.Prefix);
        SetText(prefix + QStringLiteral("ExportToHTML"), Pick(QStringLiteral("HTML...\t")));
        if (e.Tables) {
            SetText(prefix + QStringLiteral("ExportToCSV"), Pick(QStringLiteral("CSV...\t")));
            SetText(prefix + QStringLiteral("ExportToExcel"), Pick(QStringLiteral("Excel...\t")));
        }
        SetText(prefix + QStringLiteral("ExportToXML"), Pick(QStringLiteral("XML...\t")));
    }
    SetText(QStringLiteral("miErrorsAutofixesExportAllTables"), Pick(QString::fromUtf8(kExportAllTables)));

    // The combo boxes: each starts on its item numbered -1.
    Combos.clear();
    auto fill = [&](const QString& combo, const QList<QPair<QString, int>>& items) {
        TComboContent& c = Combos[combo];
        c.Items.clear();
        for (const auto& [text, number] : items)
            c.Items.append({text, number});
        c.ItemIndex = -1;
        for (int i = 0; i < c.Items.size(); ++i)
            if (c.Items[i].Number == -1) {
                c.ItemIndex = i;
                break;
            }
    };
    fill(QStringLiteral("cbCMByMethodGrouping"), {{Pick(QStringLiteral("By Subprogram/По подпрограмме/")), -1},
                                                  {Pick(QStringLiteral("By Object/По объекту/")), 0},
                                                  {Pick(QStringLiteral("By Script/По скрипту/")), 1}});
    fill(QStringLiteral("cbCMByMethodFilter"),
         {{Pick(QStringLiteral("Filter Off/Без фильтра/")), -1},
          {Captions.value(QStringLiteral("aCMByMethodFilterFlaggedVG")), 0},
          {Captions.value(QStringLiteral("aCMByMethodFilterFlaggedMI")), 1},
          {Captions.value(QStringLiteral("aCMByMethodFilterFlaggedHVolume")), 2},
          {Captions.value(QStringLiteral("aCMByMethodFilterFlaggedInterfaceCmplx")), 3},
          {Captions.value(QStringLiteral("aCMByMethodFilterFlaggedAny")), 4},
          {Captions.value(QStringLiteral("aCMByMethodFilterNonFlagged")), 5}});
    const QString top = QStringLiteral("Top %1/Топ %1/");
    for (const char* combo : kLimitCombos)
        fill(QString::fromUtf8(combo), {{Pick(QStringLiteral("All/Все/")), -1},
                                        {Pick(top).arg(10), 10},
                                        {Pick(top).arg(50), 50},
                                        {Pick(top).arg(100), 100}});

    // The review-category filters take the statistics clusters' names, English only.
    SetText(QStringLiteral("aTopViolatedRulesFilterProgramStructure"), ClusterAreaName(ciProgramStructure));
    SetText(QStringLiteral("aTopViolatedRulesFilterReadability"), ClusterAreaName(ciReadability));
    SetText(QStringLiteral("aTopViolatedRulesFilterMaintainability"), ClusterAreaName(ciMaintainability));
    ShownHints.insert(QStringLiteral("cbTopViolatedRulesFilter"));

    for (const auto& [item, action] : kIndentedExportItems)
        SetText(QString::fromUtf8(item), QStringLiteral("     ") + Captions.value(QString::fromUtf8(action)));

    const QString showTopValues = Captions.value(QStringLiteral("miShowTopValuesTVR"));
    for (const char* item : kShowTopValuesCopies)
        SetText(QString::fromUtf8(item), showTopValues);
    const QString panels = Captions.value(QStringLiteral("miPanelsTVR"));
    for (const char* item : kPanelsCopies)
        SetText(QString::fromUtf8(item), panels);
}

} // namespace tw
