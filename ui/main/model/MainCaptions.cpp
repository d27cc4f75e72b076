// The main window's captions and hints: the table's rows, then the rows
// composed from other texts, the combo-box lists and the grid columns.
#include "ui/main/model/MainCaptionsTable.h"
#include "ui/main/model/MainFormModel.h"

#include "common/LangText.h"

namespace tw::ui {

namespace {

QString resolve(char way, const QString& text)
{
    switch (way) {
    case 'E':
        return text;
    case 'K':
        return PickLangTextCap(text);
    default:
        return PickLangText(text);
    }
}

} // namespace

void TMainFormModel::AssignCaptionsAndHints()
{
    QHash<QString, TControlTexts>& t = FControlTexts;
    auto caption = [&t](const QString& control, const QString& text, bool englishOnly = false) {
        TControlTexts& c = t[control];
        c.Caption = text;
        c.HasCaption = true;
        c.EnglishOnly = englishOnly;
    };
    auto hint = [&t](const QString& control, const QString& text) {
        TControlTexts& c = t[control];
        c.Hint = text;
        c.HasHint = true;
    };
    for (int i = 0; i < kMainCaptionRowCount; ++i) {
        const TCaptionRow& r = kMainCaptionRows[i];
        const QString control = QLatin1String(r.Control);
        const QString text = resolve(r.Way, QString::fromUtf8(r.Text));
        if (r.Property == 'C')
            caption(control, text, r.Way == 'E');
        else
            hint(control, text);
    }

    // The backslash stands for a slash that must not split the languages.
    caption(QStringLiteral("PrevVerProjectConverterAction"),
            PickLangText(QStringLiteral("Import\\Convert Projects - Tarnwell 4.3 and older.../Импорт\\преобразование "
                                        "проектов - Tarnwell 4.3 и старее.../"))
                .replace(QLatin1Char('\\'), QLatin1Char('/')));
    {
        const QString format = PickLangText(QStringLiteral("Delete %s\tУдалить %s\t"));
        const QString what = PickLangText(QStringLiteral("Selection/выбранные/"));
        caption(QStringLiteral("TreeNodeDeleteAction"), QString(format).replace(QLatin1String("%s"), what));
        hint(QStringLiteral("TreeNodeDeleteAction"), QString(format).replace(QLatin1String("%s"), what.toLower()));
    }
    caption(QStringLiteral("tsSummary"), QStringLiteral("     ") + PickLangText(QStringLiteral("Summary/Сводка/")));
    const char* colonLabels[][2] = {{"lCodeMetricsGrouping", "Grouping/Группировка/"},
                                    {"lRefreshHistoryLinkSource", "Source/Источник/"},
                                    {"lRefreshHistoryLinkedBy", "Linked by/Связано по средством/"},
                                    {"lRefreshHistoryCompileError", "Sync Error/Ошибка синхронизации/"},
                                    {"lRefreshHistoryFilter", "Filter/Фильтр/"},
                                    {"lByLinkType", "Link type/Тип связи/"},
                                    {"lByRefreshStatus", "Refresh and write back/Статус обновления/"}};
    for (const auto& l : colonLabels)
        caption(QLatin1String(l[0]), PickLangText(QString::fromUtf8(l[1])) + QLatin1Char(':'));
    caption(QStringLiteral("lSyncSettings"),
            QStringLiteral("<html><a href=\"help\">")
                + PickLangText(QStringLiteral("Selection Sync Settings/Настройки синхронизации выбранных элементов/"))
                + QStringLiteral("</a>"));
    caption(QStringLiteral("aProjectScriptDifferences"), t.value(QStringLiteral("aScriptDifferences")).Caption);
    hint(QStringLiteral("aProjectScriptDifferences"), t.value(QStringLiteral("aScriptDifferences")).Hint);
    {
        const QString levelHint = PickLangText(
            QStringLiteral("Show subroutine calls or data manipulation operations up to specified Call Level/Показывать "
                           "вызовы подпрограмм и операций над данными до указанного уровня/"));
        caption(QStringLiteral("miCRUDCTCallLevel"), PickLangText(QStringLiteral("Call Level/Уровень Вызова/")));
        hint(QStringLiteral("miCRUDCTCallLevel"), levelHint);
        // The sub-items show their tags, 1 to 10 as designed.
        for (int tag = 1; tag <= 10; ++tag) {
            const QString item = QStringLiteral("miCRUDCTCallLevel%1").arg(tag);
            caption(item, QString::number(tag), true);
            hint(item, levelHint);
        }
    }

    // Combo boxes: the items in order with their values, then the selection.
    auto combo = [&t](const QString& control, const QList<std::pair<const char*, int>>& items, int selectValue) {
        TControlTexts& c = t[control];
        c.Items.clear();
        c.ItemValues.clear();
        for (const auto& [text, value] : items) {
            c.Items << PickLangText(QString::fromUtf8(text));
            c.ItemValues << value;
        }
        c.ItemIndex = int(c.ItemValues.indexOf(selectValue));
    };
    hint(QStringLiteral("cbCMByMethodGrouping"), PickLangText(QStringLiteral("Code Metrics grouping/Группировка метрик кода/")));
    combo(QStringLiteral("cbCMByMethodGrouping"),
          {{"By Subprogram/По подпрограмме/", -1}, {"By Object/По объекту/", 0}, {"By Script/По скрипту/", 1}}, -1);
    // No entry carries -1: the box stays without a selection until the grouping is applied.
    combo(QStringLiteral("cbCodeReviewGrouping"),
          {{"Category/Категория/", 0},
           {"Severity/Серьезность/", 2},
           {"Code Element/Элемент кода/", 1},
           {"Rule Type/Пакет правил/", 3},
           {"Ungrouped/Без группировки/", 4}},
          -1);
    combo(QStringLiteral("cbScriptCodeMetricsFilter"),
          {{"Filter Off/Без фильтра/", -1},
           {"Cyclomatic Complexity Exceeds Defined Maximum/Цикломатическая сложность превышает установленный максимум/", 0},
           {"Maintainability Index Less than Defined Minimum/Индекс обслуживаемости ниже установленного минимума/", 1},
           {"Halstead Volume Exceeds Defined Maximum/Объем по Холстеду превышает установленный максимум/", 2},
           {"Interface Complexity Exceeds Defined Maximum/Интерфейсная сложность превышает установленный максимум/", 3},
           {"All Flagged/Все с флагами/", 4},
           {"Non-Flagged Only/Только без флагов/", 5}},
          -1);
    // The project-tree filters are read back by position; "No filter" is the first.
    combo(QStringLiteral("cbProjectTreeFilter_1"),
          {{"No filter/Без фильтра/", 0}, {"File source/Источник - файл/", 1}, {"Database source/Источник - база данных/", 2}},
          0);
    combo(QStringLiteral("cbProjectTreeFilter_2"),
          {{"No filter/Без фильтра/", 0},
           {"Linked items/Связанные элементы/", 1},
           {"Non-linked items/Не связанные элементы/", 2},
           {"Link changes/Изменённые связи/", 3},
           {"Valid links/Присутствующие связи/", 4},
           {"Broken links/Отсутствующие связи/", 5},
           {"Added links/Добавленные связи/", 6},
           {"Updated scripts/Обновленные скрипты", 7},
           {"Up-to-date scripts/Не требующие обновления скрипты/", 8},
           {"Written back scripts/Удачно записанные обратно скрипты/", 9},
           {"Write failure scripts/Неудачно записанные обратно скрипты/", 10},
           {"Written back (compile error) scripts/Записанные обратно скрипты с ошибками компиляции/", 11},
           {"Written back (up-to-date) scripts/Не нуждающиеся в обратной записи скрипты/", 12},
           {"Modified scripts/Измененные скрипты/", 13},
           {"Formatted scripts/Форматированные скрипты/", 14},
           {"Folder link validated/Папки с проверенным источником/", 15}},
          0);

    auto columns = [&t](const QString& grid, std::initializer_list<const char*> titles) {
        QStringList& c = t[grid].Columns;
        c.clear();
        for (const char* title : titles)
            c << PickLangText(QString::fromUtf8(title));
    };
    columns(QStringLiteral("eltErrors"), {"Error Num/Номер ошибки/", "Line Number/Номер строки/", "Position/Позиция/",
                                         "Actual/Настоящая/", "Expecting/Ожидается/"});
    columns(QStringLiteral("eltWarnings"),
            {"Select/Выбор/", "Autofix Num/Номер предупреждения/", "Autofix/Предупреждение/", "Line Number/Номер строки/",
             "Position/Позиция/", "Current/Текущая/", "Recommended/Рекомендуется/"});
    changed(QStringLiteral("Captions"));
}

// The legend pictures of the project manager page: the picture and its image of the refresh masks.
const QList<std::pair<QString, int>>& LegendPictureImages()
{
    static const QList<std::pair<QString, int>> images = {
        {QStringLiteral("imSourceTypeFile"), 1},
        {QStringLiteral("imSourceTypeDB"), 0},
        {QStringLiteral("imSourceTypeFileManual"), 13},
        {QStringLiteral("immSourceTypeDBManual"), 12},
        {QStringLiteral("imSourceTypeRemoved"), 3},
        {QStringLiteral("imRefreshStatusAdded"), 2},
        {QStringLiteral("imRefreshStatusBroken"), 3},
        {QStringLiteral("imRefreshStatusUpdated"), 5},
        {QStringLiteral("imRefreshStatusUpToDate"), 4},
        {QStringLiteral("imRefreshStatusWrittenBackOk"), 7},
        {QStringLiteral("imRefreshStatusWrittenBackError"), 9},
        {QStringLiteral("imRefreshStatusWrittenBackCompileError"), 10},
        {QStringLiteral("imRefreshStatusWrittenBackNoNeed"), 11},
        {QStringLiteral("imScriptStatusEdit"), 6},
        {QStringLiteral("imScriptStatusEditFormat"), 8}};
    return images;
}

TToolPanelLayout LayoutToolPanels(const TToolPanelWidths& w)
{
    TToolPanelLayout l;
    l.FilterOnlyInvDgrmLeft = w.FilterOnlyInvalidDiagramWidth + 8;
    l.InstrCodeHintWidth = 2 * w.InstrCodeInsertDefineLeft + w.InstrCodeInsertDefineWidth;
    l.AutofixGotoLeft = w.AutofixGotoLabelLeft + w.AutofixGotoLabelWidth + 8;
    l.AutofixSelectAllLeft = l.AutofixGotoLeft + w.AutofixGotoWidth + 8;
    l.ReanalyseAfterAutofixLeft = l.AutofixSelectAllLeft + w.AutofixSelectAllWidth + 8;
    l.AutofixToolbarWidth = l.ReanalyseAfterAutofixLeft + w.ReanalyseAfterAutofixWidth + 4;
    l.InstrCodeToolbarWidth = w.InstrCodeInsertDefineLeft + w.InstrCodeInsertDefineWidth + 4;
    l.CRUDToolbarWidth = w.CRUDOptionsLeft + w.CRUDOptionsWidth + 4;
    l.CRUD2ToolbarWidth = w.CRUD2OptionsLeft + w.CRUD2OptionsWidth + 4;
    return l;
}

} // namespace tw::ui
