#include "summary/SummaryRegistry.h"

#include "app/Preferences.h"

namespace tw {

const QList<TWidgetRecord>& SummaryWidgets()
{
    static const QList<TWidgetRecord> widgets = {
        {QStringLiteral("wgProjectTreeSelection"), QStringLiteral("Project Tree Selection/Выбор в дереве проекта/"), wggErrorsAutofixesCodeAudit, QStringLiteral("pts"), false, false, -1, QString(), false, false, false, {6, 6, 866, 38}},
        {QStringLiteral("wgFilesFolders"), QStringLiteral("Folders, Scripts, Script Statuses/Папки, скрипты, статусы скриптов/"), wggErrorsAutofixesCodeAudit, QStringLiteral("ff"), false, true, -1, QString(), false, false, false, {6, 49, 430, 200}},
        {QStringLiteral("wgErrorsAutofixes"), QStringLiteral("Errors and Alerts/Ошибка и предупреждения/"), wggErrorsAutofixesCodeAudit, QStringLiteral("eaf"), false, true, -1, QString(), false, false, true, {444, 49, 430, 300}},
        {QStringLiteral("wgDiagrams"), QStringLiteral("Diagrams/Диаграммы/"), wggDiagrams, QString(), false, true, -1, QString(), false, false, false, {6, 427, 430, 100}},
        {QStringLiteral("wgCodeLines"), QStringLiteral("Code/Код/"), wggCodeLines, QStringLiteral("cl"), false, true, -1, QString(), false, false, false, {422, 427, 430, 180}},
        {QStringLiteral("wgDuplicates"), QStringLiteral("Duplicates/Дубликаты/"), wggCodeLines, QStringLiteral("dup"), false, true, -1, QString(), false, false, false, {461, 133, 430, 180}},
        {QStringLiteral("wgCycloComp"), QStringLiteral("Cyclomatic Complexity/Цикломатическая сложность/"), wggCodeLines, QStringLiteral("cc"), false, true, 0xEFEFFF, QString(), false, false, false, {6, 555, 542, 240}},
        {QStringLiteral("wgCodeMetricsByMethod"), QStringLiteral("Code Metrics/Метрики кода/"), wggCodeMetricsByMethod, QStringLiteral("cmm"), true, true, -1, QStringLiteral("FCodeMetricsByMethodOpts"), false, false, true, {3, 1346, 892, 198}},
        {QStringLiteral("wgTopComplexPkgsByVg"), QStringLiteral("Object Cyclomatic Complexity/Цикломатическая сложность объектов/"), wggTopComplexPkgsByVg, QStringLiteral("tcpvg"), false, true, 0xEFEFFF, QStringLiteral("FTopComplexPkgsByVgOpts"), true, true, true, {6, 803, 408, 174}},
        {QStringLiteral("wgTopAvgMethodComplexity"), QStringLiteral("Average Subprogram Cyclomatic Complexity/Средняя цикломатическая сложность подпрограмм/"), wggTopAvgMethodComplexity, QStringLiteral("tamc"), false, true, 0xEFEFFF, QStringLiteral("FTopAvgMethodComplexityOpts"), true, true, true, {420, 803, 480, 174}},
        {QStringLiteral("wgTopViolatedRules"), QStringLiteral("Top Violated Code Review Rules/Самые нарушаемые правила \"Обзора кода\"/"), wggTopViolatedRules, QStringLiteral("tvlr"), false, true, -1, QStringLiteral("FTopViolatedRulesOpts"), true, false, true, {6, 1176, 866, 166}},
        {QStringLiteral("wgParserErrors"), QStringLiteral("Parser Errors/Ошибки парсера/"), wggParserErrors, QStringLiteral("pe"), false, true, -1, QStringLiteral("FParserErrorsOpts"), false, false, true, {6, 255, 864, 140}},
        {QStringLiteral("wgMI"), QStringLiteral("Maintainability Index/Индекс обслуживаемости/"), wggCodeLines, QStringLiteral("mi"), false, true, 0xFDEEC7, QString(), false, false, false, {6, 1550, 434, 200}},
        {QStringLiteral("wgHVolume"), QStringLiteral("Halstead Volume/Объем по Холстеду/"), wggCodeLines, QStringLiteral("v"), false, true, 0xB8ECFE, QString(), false, false, false, {447, 1550, 434, 200}},
        {QStringLiteral("wgTopComplexPkgsByMI"), QStringLiteral("Object Maintainability Index/Индекс обслуживаемости объектов/"), wggTopComplexPkgsByMI, QStringLiteral("tcpm"), false, true, 0xFDEEC7, QStringLiteral("FTopComplexPkgsByMIOpts"), true, true, true, {6, 1961, 408, 174}},
        {QStringLiteral("wgTopComplexPkgsByHVolume"), QStringLiteral("Object Halstead Volume/Объем объектов по Холстеду/"), wggTopComplexPkgsByHVolume, QStringLiteral("tcpvl"), false, true, 0xB8ECFE, QStringLiteral("FTopComplexPkgsByHVolumeOpts"), true, true, true, {6, 2141, 408, 174}},
        {QStringLiteral("wgTopAvgMethodMI"), QStringLiteral("Average Subprogram Maintainability Index/Средний индекс обслуживаемости подпрограмм/"), wggTopAvgMethodMI, QStringLiteral("tamm"), false, true, 0xFDEEC7, QStringLiteral("FTopAvgMethodMIOpts"), true, true, true, {420, 1961, 480, 174}},
        {QStringLiteral("wgTopAvgMethodHVolume"), QStringLiteral("Average Subprogram Halstead Volume/Средний объем подпрограмм по Холстеду/"), wggTopAvgMethodHVolume, QStringLiteral("tamv"), false, true, 0xB8ECFE, QStringLiteral("FTopAvgMethodHVolumeOpts"), true, true, true, {422, 2141, 480, 174}},
        {QStringLiteral("wgTopComplexPkgsByIntfCmp"), QStringLiteral("Object Interface Complexity/Интерфейсная сложность объектов/"), wggTopComplexPkgsByIntfCmp, QStringLiteral("tcpi"), false, true, 0xCFFACA, QStringLiteral("FTopComplexPkgsByIntfCmpOpts"), true, true, true, {6, 2321, 408, 174}},
        {QStringLiteral("wgTopAvgMethodIntfCmp"), QStringLiteral("Average Subprogram Interface Complexity/Cредняя интерфейсная сложность/"), wggTopAvgMethodIntfCmp, QStringLiteral("tami"), false, true, 0xCFFACA, QStringLiteral("FTopAvgMethodIntfCmpOpts"), true, true, true, {422, 2321, 480, 174}},
        {QStringLiteral("wgIntfCmp"), QStringLiteral("Interface Complexity/Интерфейсная сложность/"), wggCodeLines, QStringLiteral("ic"), false, true, 0xCFFACA, QString(), false, false, false, {6, 1755, 434, 200}},
        {QStringLiteral("wgSync"), QStringLiteral("Synchronization/Синхронизация/"), wggSync, QStringLiteral("sync"), false, true, -1, QString(), false, false, false, {6, 983, 864, 180}},
        {QStringLiteral("wgQTrend"), QStringLiteral("Quality Trend/Тренд Качества/"), wggQTrend, QStringLiteral("trend"), false, true, -1, QString(), false, false, false, {63, 1782, 864, 150}},
    };
    return widgets;
}

const TWidgetRecord* GetWidgetStruct(const QString& AContainerName)
{
    for (const TWidgetRecord& w : SummaryWidgets())
        if (w.Container == AContainerName)
            return &w;
    return nullptr;
}

QList<TSummarySort> DefaultSummarySorts()
{
    struct Row {
        QString name, grid;
        int maxRows;
        QString sort;
        QList<int> types;
    };
    static const Row rows[] = {
        {QStringLiteral("FCodeMetricsByMethodOpts"), QStringLiteral("eltCodeMetricsByMethod"), 10, QStringLiteral("9-DESC~"), {1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {QStringLiteral("FTopComplexPkgsByVgOpts"), QStringLiteral("eltTopComplexPkgsByVg"), 10, QString(), {}},
        {QStringLiteral("FTopComplexPkgsByMIOpts"), QStringLiteral("eltTopComplexPkgsByMI"), 10, QString(), {}},
        {QStringLiteral("FTopComplexPkgsByHVolumeOpts"), QStringLiteral("eltTopComplexPkgsByHVolume"), 10, QString(), {}},
        {QStringLiteral("FTopComplexPkgsByIntfCmpOpts"), QStringLiteral("eltTopComplexPkgsByIntfCmp"), 10, QString(), {}},
        {QStringLiteral("FTopViolatedRulesOpts"), QStringLiteral("eltTopViolatedRules"), 10, QStringLiteral("1-DESC~"), {}},
        {QStringLiteral("FTopAvgMethodComplexityOpts"), QStringLiteral("eltTopAvgMethodComplexity"), 10, QString(), {}},
        {QStringLiteral("FTopAvgMethodMIOpts"), QStringLiteral("eltTopAvgMethodMI"), 10, QString(), {}},
        {QStringLiteral("FTopAvgMethodHVolumeOpts"), QStringLiteral("eltTopAvgMethodHVolume"), 10, QString(), {}},
        {QStringLiteral("FTopAvgMethodIntfCmpOpts"), QStringLiteral("eltTopAvgMethodIntfCmp"), 10, QString(), {}},
        {QStringLiteral("FParserErrorsOpts"), QStringLiteral("eltParserErrors"), -1, QStringLiteral("0-ASC~1-ASC~"), {1, 2, 2, 1, 1}},
    };
    QList<TSummarySort> l;
    for (const Row& r : rows) {
        TSummarySort s;
        s.Name = r.name;
        s.Grid = r.grid;
        s.MaxRows = r.maxRows;
        s.SortList = r.sort;
        s.ColumnTypeList = r.types;
        l << s;
    }
    return l;
}

const QList<TAccordionFieldsAssoc>& CodeMetricsByMethodFields()
{
    static const QList<TAccordionFieldsAssoc> fields = {
        {QStringLiteral("Subprogram/Подпрограмма/"), QStringLiteral("SUB_NAME"), 0, QString(), false, false, false, 200},
        {QStringLiteral("Script/Скрипт/"), QStringLiteral("NAME"), 0, QString(), false, false, true, 0},
        {QStringLiteral("Technical Debt/Технический долг/"), QStringLiteral("TechDebt"), 0, QString(), true, false, false, 82},
        {QStringLiteral("Cyclomatic Complexity/Цикл. сложность/"), QStringLiteral("Vg"), 0, QString(), true, true, false, 108},
        {QStringLiteral("Maintainability Index/Индекс обсл./"), QStringLiteral("MI"), 0, QString(), true, true, false, 114},
        {QStringLiteral("LOC/LOC/"), QStringLiteral("LOC"), 1, QStringLiteral("MI"), false, false, false, 43},
        {QStringLiteral("Comment Pct./% комментариев/"), QStringLiteral("Comments_prc"), 1, QStringLiteral("MI"), false, false, false, 71},
        {QStringLiteral("Halstead Volume/Объем по Холстеду/"), QStringLiteral("Volume"), 0, QString(), true, true, false, 114},
        {QStringLiteral("Program Length/Длина программы/"), QStringLiteral("Program_len"), 1, QStringLiteral("Volume"), false, false, false, 66},
        {QStringLiteral("Program Vocabulary/Словарь программы/"), QStringLiteral("Program_voc"), 1, QStringLiteral("Volume"), false, false, false, 78},
        {QStringLiteral("Difficulty/Сложность/"), QStringLiteral("Difficulty"), 1, QStringLiteral("Volume"), false, false, false, 62},
        {QStringLiteral("Effort/Усилия/"), QStringLiteral("Effort"), 1, QStringLiteral("Volume"), false, false, false, 50},
        {QStringLiteral("Interface Complexity/Интерф. сложность/"), QStringLiteral("Interface_comp"), 0, QString(), true, true, false, 114},
        {QStringLiteral("Input Parameters/Вх. параметры/"), QStringLiteral("Input_params"), 1, QStringLiteral("Interface_comp"), false, false, false, 81},
        {QStringLiteral("Req. Input Parameters/Обяз. вх. параметры/"), QStringLiteral("Req_input_params"), 1, QStringLiteral("Interface_comp"), false, false, false, 87},
        {QStringLiteral("Return Points/Точки возврата/"), QStringLiteral("ReturnPoints"), 1, QStringLiteral("Interface_comp"), false, false, false, 54},
        {QStringLiteral("Funct. Complexity/Функ. сложность/"), QStringLiteral("Functional_comp"), 1, QStringLiteral("Interface_comp"), false, false, false, 82},
        {QStringLiteral("Violations/Нарушения/"), QStringLiteral("VIOLATIONS"), 0, QString(), false, false, false, 62},
        {QStringLiteral("Severity-1/Severity-1/"), QStringLiteral("VIOLATIONS_SEVERITY_1"), 1, QStringLiteral("VIOLATIONS"), false, false, false, 50},
        {QStringLiteral("Severity-2/Severity-2/"), QStringLiteral("VIOLATIONS_SEVERITY_2"), 1, QStringLiteral("VIOLATIONS"), false, false, false, 50},
        {QStringLiteral("Severity-3/Severity-3/"), QStringLiteral("VIOLATIONS_SEVERITY_3"), 1, QStringLiteral("VIOLATIONS"), false, false, false, 50},
        {QStringLiteral("Severity-4/Severity-4/"), QStringLiteral("VIOLATIONS_SEVERITY_4"), 1, QStringLiteral("VIOLATIONS"), false, false, false, 50},
        {QStringLiteral("Misc./Прочие/"), QStringLiteral("Other"), 0, QString(), false, false, false, 40},
        {QStringLiteral("Blank Lines/Пустые строким/"), QStringLiteral("Blanks"), 1, QStringLiteral("Other"), false, false, false, 50},
        {QStringLiteral("Comment Lines/Строки комментариев/"), QStringLiteral("Comments"), 1, QStringLiteral("Other"), false, false, false, 70},
        {QStringLiteral("eLOC/eLOC/"), QStringLiteral("eLOC"), 1, QStringLiteral("Other"), false, false, false, 47},
        {QStringLiteral("lsLOC/lsLOC/"), QStringLiteral("lLOC"), 1, QStringLiteral("Other"), false, false, false, 46},
        {QStringLiteral("Pseudocode Lines/Строки псевдокода/"), QStringLiteral("Ps"), 1, QStringLiteral("Other"), false, false, false, 88},
    };
    return fields;
}

QList<TRowLimitPreference> SummaryRowLimitPreferences(const TPreferencesRec& p)
{
    return {{"FCodeMetricsByMethodOpts", p.SummaryTopCodeMetricsByMethodRows},
            {"FTopComplexPkgsByVgOpts", p.SummaryTopComplexPkgsByVgRows},
            {"FTopComplexPkgsByMIOpts", p.SummaryTopComplexPkgsByMIRows},
            {"FTopComplexPkgsByHVolumeOpts", p.SummaryTopComplexPkgsByHVolumeRows},
            {"FTopComplexPkgsByIntfCmpOpts", p.SummaryTopComplexPkgsByIntfCmpRows},
            {"FTopAvgMethodComplexityOpts", p.SummaryTopAvgMethodComplexityRows},
            {"FTopAvgMethodMIOpts", p.SummaryTopAvgMethodMIRows},
            {"FTopAvgMethodHVolumeOpts", p.SummaryTopAvgMethodHVolumeRows},
            {"FTopAvgMethodIntfCmpOpts", p.SummaryTopAvgMethodIntfCmpRows},
            {"FTopViolatedRulesOpts", p.SummaryTopViolatedRulesRows}};
}

int SummaryMaxRowsOfCode(int code) { return code == 2 ? 50 : code == 3 ? 100 : code == 4 ? -1 : 10; }

} // namespace tw
