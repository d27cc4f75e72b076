#include "report/ReportOptionsTree.h"

#include "common/LangText.h"
#include "project/model/ItemStatus.h"
#include "project/tree/TreeFilter.h"
#include "report/ReportToolkit.h"
#include "report/ReportTree.h"
#include "review/display/CRStats.h"
#include "review/rules/CustomRules.h"
#include "review/rules/RuleTypes.h"

namespace tw {

namespace {

QString indentOf(int level) { return QString(4 * qMax(level, 0), QLatin1Char(0x20)); }

QString grey(const QString& text)
{
    return QStringLiteral("<no_typography><font name=\"Tahoma\" color=\"#A0A0A0\">") + text + QStringLiteral("</font>");
}

QString bold(const QString& text) { return QStringLiteral("<b>") + text + QStringLiteral("</b>"); }

QString L(const char* literal) { return PickLangText(QString::fromUtf8(literal)); }

// The first comma of the last line goes: the last element of an array.
void dropLastComma(rtl::StringList& list)
{
    if (list.count() == 0)
        return;
    QString last = list[list.count() - 1];
    const qsizetype comma = last.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        last.remove(comma, 1);
        list.setStrings(list.count() - 1, last);
    }
}

void leaf(rtl::StringList& l, int level, bool on, const QString& caption)
{
    AddOptionsLeafNode(l, level, OptionCaptionHtml(on, caption), OptionEnabledHtml(on));
}

void folder(rtl::StringList& l, int level, bool on, const QString& caption)
{
    AddOptionsFolderNode(l, level, OptionCaptionHtml(on, caption), OptionEnabledHtml(on));
}

QString rowLimit(int i)
{
    static const char* const t[] = {"Show Top 5", "Show Top 10", "Show Top 50", "Show Top 100", "Show All"};
    return i >= 0 && i < 5 ? QString::fromLatin1(t[i]) : QString();
}

} // namespace

QString& CurrentReportTemplateFile()
{
    static QString file;
    return file;
}

QString OptionCaptionHtml(bool on, const QString& text) { return on ? text : grey(text); }

QString OptionEnabledHtml(bool on) { return on ? QStringLiteral("Enabled") : grey(QStringLiteral("Disabled")); }

QString OptionValueHtml(const QString& text) { return text.isEmpty() ? grey(QStringLiteral("None")) : text; }

bool IsOptionFlagOn(const QString& text) { return text != QLatin1String("0"); }

QString SyncSourceFilterCaption(int value)
{
    switch (value) {
    case 0: return L("File source/Источник - файл/");
    case 1: return L("Database source/Источник - база данных/");
    default: return L("No filter/Без фильтра/");
    }
}

QString SyncStatusFilterCaption(int value)
{
    static const char* const t[] = {"No filter/Без фильтра/",
                                    "Linked items/Связанные элементы/",
                                    "Non-linked items/Несвязанные элементы/",
                                    "Added scripts/Добавленные скрипты/",
                                    "Broken scripts/Испорченные скрипты/",
                                    "Updated scripts/Обновленные скрипты/",
                                    "Up-to-date scripts/Не требующие обновления скрипты/",
                                    "Folder link validated scripts/Скрипты с проверенным источником/",
                                    "Written back scripts/Записанные назад скрипты/",
                                    "Write failure scripts/Скрипты со сбоем записи/",
                                    "Written (up-to-date) scripts/Записанные (нет необходимости) скрипты/",
                                    "Written back (compile error) scripts/Записанные назад (с предупреждением) скрипты/"};
    return value >= 0 && value < 12 ? L(t[value]) : QString::number(value);
}

// Texts between the quotes are escaped for a script, not only their apostrophes.
void AddOptionsFolderNode(rtl::StringList& list, int level, const QString& caption, const QString& value)
{
    const QString I = indentOf(level);
    list.add(I + QStringLiteral("{"));
    list.add(I + QStringLiteral("    leaf: false,"));
    list.add(I + QStringLiteral("    node_type: \"folder\","));
    list.add(I + QStringLiteral("    text: '") + JsStringText(caption) + QStringLiteral("',"));
    list.add(I + QStringLiteral("    iconCls: \"no-icon-item\","));
    list.add(I + QStringLiteral("    column_1: '") + JsStringText(value) + QStringLiteral("',"));
    list.add(I + QStringLiteral("    children: ["));
}

void AddOptionsLeafNode(rtl::StringList& list, int level, const QString& caption, const QString& value)
{
    const QString I = indentOf(level);
    list.add(I + QStringLiteral("{"));
    list.add(I + QStringLiteral("    leaf: true,"));
    list.add(I + QStringLiteral("    node_type: \"leaf\","));
    list.add(I + QStringLiteral("    text: '") + JsStringText(caption) + QStringLiteral("',"));
    list.add(I + QStringLiteral("    iconCls: \"no-icon-item\","));
    list.add(I + QStringLiteral("    column_1: '") + JsStringText(value) + QStringLiteral("'"));
    list.add(I + QStringLiteral("},"));
}

void CloseOptionsFolderNode(rtl::StringList& list, int level)
{
    const QString I = indentOf(level);
    if (list.count() > 0 && list[list.count() - 1].trimmed() != QLatin1String("children: ["))
        dropLastComma(list);
    list.add(I + QStringLiteral("    ]"));
    list.add(I + QStringLiteral("},"));
}

void WriteOptionsTreePageHead(rtl::StringList& page, const rtl::StringList& extraHead, const QString& title,
                              bool collapsed)
{
    QString charset = CurrentReportPrefs().HTML_MetaCharset;
    if (charset.isEmpty())
        charset = QStringLiteral("utf-8");
    page.add(QStringLiteral("<html>"));
    page.add(QString());
    page.add(QStringLiteral("<head>"));
    page.add(QStringLiteral("<title>") + title + QStringLiteral("</title>"));
    page.add(QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + charset +
             QStringLiteral("\">"));
    page.add(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">"));
    for (int i = 0; i < extraHead.count(); ++i)
        page.add(extraHead[i]);
    static const char* const head[] = {
        "<script type=\"text/javascript\" src=\"tree-store-options.js\"></script>",
        "<script language=\"JavaScript\" src=\"common.js\" type=\"text/javascript\"></script>",
        "<script language=\"JavaScript\" src=\"OptionsTree.js\" type=\"text/javascript\"></script>",
        "<link href=\"trnw.css\" rel=\"stylesheet\">", "</head>", "",
        "<body style=\"border-left: 0; border-top: 0; margin: 15px 10px 15px 10px;\">", "",
        "<style type=\"text/css\">", ".x-column-tree .x-tree-node-el {", "    cursor: default;", "}",
        ".x-column-tree .x-tree-node-el a{", "    cursor: default;", "}", "</style>", "", "<script>",
        "  Ext.onReady(function(){", "    Ext.BLANK_IMAGE_URL = \"libs/ExtJS/resources/images/default/tree/s.gif\"",
        "    createObjectTree({", "      renderElementId: \"options_tree\",", "      title: \"Options Tree\",",
        "      columns: [{", "        header: \"Option\", ", "        width: 71,", "        dataIndex: \"registr_id\"",
        "      },{", "        header: \"Value\",", "        width: 28.9,", "        dataIndex: \"column_1\"", "      }]",
        "    }, null, null);", "    var tree = Ext.getCmp(\"tree-panel\");"};
    for (const char* l : head)
        page.add(QString::fromUtf8(l));
    if (!collapsed)
        page.add(QStringLiteral("    tree.expandAll();"));
    static const char* const tail[] = {
        "    tree.getSelectionModel().select(tree.root.firstChild);", "    Ext.QuickTips.init();",
        "    new Ext.Toolbar({", "      renderTo: 'options_tree_toolbar',", "      items:[", "        {",
        "          iconCls: 'icon-expand-all',", "          tooltip: 'Expand All',", "          handler: function(){",
        "            tree.expandAll();", "          }", "        },", "        {",
        "          iconCls: 'icon-collapse-all',", "          tooltip: 'Collapse All',", "          handler: function(){",
        "            tree.collapseAll();", "          }", "        }", "      ]", "    });", "  });", "</script>", "",
        "<noscript>JavaScript support required!</noscript>"};
    for (const char* l : tail)
        page.add(QString::fromUtf8(l));
}

void WriteOptionsTree(rtl::StringList* list, const TObjectOptionsRec& o, TCRCustomRuleDefinitionCollection* rules,
                      const TFilterData* lastFilter)
{
    if (!list)
        return;
    rtl::StringList& l = *list;
    l.add(QStringLiteral("var optionsTree = ["));
    const QString ownFolder = L("Create and save report in its own folder/Сохранить отчет в своей папке/");
    const QString openAfter = L("Open report after generation/Показать отчет после создания/");
    // Template part.
    if (!CurrentReportTemplateFile().isEmpty()) {
        const QString descr = L("Include \"Report Description\" fields on template saving/"
                                "Включить описание отчёта в шаблон при сохранении/");
        const QString caption = bold(OptionCaptionHtml(o.IncludeReportDescription, descr));
        const QString value = bold(OptionEnabledHtml(o.IncludeReportDescription));
        if (o.IncludeReportDescription) {
            AddOptionsFolderNode(l, 1, caption, value);
            AddOptionsLeafNode(l, 2, OptionCaptionHtml(!o.DocTitle.isEmpty(), L("Report Name/Имя отчета/")),
                               OptionValueHtml(o.DocTitle));
            AddOptionsLeafNode(l, 2, OptionCaptionHtml(!o.DocAuthor.isEmpty(), L("Author/Автор/")),
                               OptionValueHtml(o.DocAuthor));
            AddOptionsLeafNode(l, 2, OptionCaptionHtml(!o.DocComments.isEmpty(), L("Comments/Комментарий/")),
                               OptionValueHtml(o.DocComments));
            CloseOptionsFolderNode(l, 1);
        } else {
            AddOptionsLeafNode(l, 1, caption, value);
        }
        const QString output = L("Include \"Report File Options\" fields on template saving/"
                                 "Включить опции файла отчета в шаблон при сохранении/");
        const QString oc = bold(OptionCaptionHtml(o.IncludeReportOutput, output));
        const QString ov = bold(OptionEnabledHtml(o.IncludeReportOutput));
        if (o.IncludeReportOutput) {
            AddOptionsFolderNode(l, 1, oc, ov);
            AddOptionsLeafNode(l, 2, OptionCaptionHtml(!o.OutputFolderName.isEmpty(), L("Location/Расположение/")),
                               OptionValueHtml(o.OutputFolderName));
            AddOptionsLeafNode(l, 2, OptionCaptionHtml(!o.OutputFileName.isEmpty(), L("Filename/Имя файла/")),
                               OptionValueHtml(o.OutputFileName));
            leaf(l, 2, o.FolderForEachChm, ownFolder);
            leaf(l, 2, o.ViewChmAfterCreation, openAfter);
            CloseOptionsFolderNode(l, 1);
        } else {
            AddOptionsLeafNode(l, 1, oc, ov);
        }
    } else {
        leaf(l, 1, o.FolderForEachChm, ownFolder);
        leaf(l, 1, o.ViewChmAfterCreation, openAfter);
    }
    // Code audit part.
    const bool E = o.CodeAudit_Enable;
    AddOptionsFolderNode(l, 1, bold(OptionCaptionHtml(E, L("Enable Code Audit/Включить Code Audit/"))),
                         bold(OptionEnabledHtml(E)));
    leaf(l, 2, E && o.CodeAudit_CodeMetrics, QStringLiteral("Code Metrics"));
    leaf(l, 2, E && o.CodeAudit_Flowchart, QStringLiteral("Flowchart"));
    leaf(l, 2, E && o.CodeAudit_CallTree, QStringLiteral("Call Tree"));
    leaf(l, 2, E && o.CodeAudit_CRUD, QStringLiteral("CRUD1"));
    leaf(l, 2, E && o.CodeAudit_CRUD2, QStringLiteral("CRUD2"));
    leaf(l, 2, E && o.CodeAudit_Autofix, QStringLiteral("Autofixes"));
    const bool cr = E && o.CodeAudit_CodeReview;
    folder(l, 2, cr, QStringLiteral("Code Review"));
    const QStringList names = o.CodeAudit_CR_Names.split(QLatin1Char('\t'));
    const QStringList details = o.CodeAudit_CR_Details.split(QLatin1Char('~'));
    for (int i = 0; i < names.size() && i < details.size(); ++i)
        leaf(l, 3, cr && IsOptionFlagOn(details[i]), names[i]);
    CloseOptionsFolderNode(l, 2);
    const bool sv = E && o.CodeAudit_StructureView;
    folder(l, 2, sv, QStringLiteral("Structure View"));
    static const char* const sections[] = {
        "Declaration Analysis",  "DML Analysis",         "Cursor Analysis",
        "Flow of control Analysis", "Procedure/Function Analysis", "Exception Analysis",
        "Module Analysis",       "Package Specification Contents", "Package Body Contents",
        "Built-In Funcs/Procs.", "Built-In Packages"};
    const QStringList svd = o.CodeAudit_SV_Details.split(QLatin1Char('~'));
    for (int i = 0; i <= 10 && i < svd.size(); ++i)
        leaf(l, 3, sv && IsOptionFlagOn(svd[i]), QString::fromLatin1(sections[i]));
    CloseOptionsFolderNode(l, 2);
    CloseOptionsFolderNode(l, 1);
    // Project summary part.
    const bool S = o.GenerateSummary;
    AddOptionsFolderNode(l, 1, bold(OptionCaptionHtml(S, L("Project Summary/Сводка проекта/"))),
                         bold(OptionEnabledHtml(S)));
    const QStringList widgets = o.ProjectSummaryWidgets.split(QLatin1Char('~'));
    QStringList filled;
    for (const QString& w : widgets)
        if (!w.isEmpty())
            filled << w;
    for (int i = 0; i < widgets.size(); ++i) {
        QStringList f;
        for (const QString& x : filled.value(i).split(QLatin1Char('\t')))
            if (!x.isEmpty())
                f << x;
        leaf(l, 2, S && f.value(0) == QLatin1String("1"), f.value(2));
    }
    const QString limit = L(" Limitation/ ограничение/");
    auto limitLeaf = [&](const char* caption, int rows) {
        AddOptionsLeafNode(l, 2, OptionCaptionHtml(S, L(caption) + limit), rowLimit(rows));
    };
    limitLeaf("Object Cyclomatic Complexity, with/Цикломатическая сложность объектов, with/",
              o.SummaryTopComplexPkgsByVgRows);
    limitLeaf("Average Subprogram Cyclomatic Complexity, with/Средняя цикломатическая сложность подпрограмм, with/",
              o.SummaryTopAvgMethodComplexityRows);
    limitLeaf("Top Violated Code Review Rules, with/Самые нарушаемые правила \"Обзора кода\", with/",
              o.SummaryTopViolatedRulesRows);
    limitLeaf("Code Metrics, with/Метрики кода, with/", o.SummaryTopCodeMetricsByMethodRows);
    CloseOptionsFolderNode(l, 1);
    // Filter part.
    const bool statuses = lastFilter && lastFilter->StatusesUsed;
    AddOptionsFolderNode(l, 1, bold(OptionCaptionHtml(o.FilterUse, L("Filter Options/Опции Фильтра/"))),
                         bold(OptionEnabledHtml(o.FilterUse)));
    folder(l, 2, statuses, L("By Parser Status/По статусу парсера/"));
    leaf(l, 3, o.FilterError, L("Error/Ошибки/"));
    leaf(l, 3, o.FilterNew, L("New/Новый/"));
    leaf(l, 3, o.FilterModified, L("Modified/Изменен/"));
    leaf(l, 3, o.FilterSkipped, L("Skipped/Пропущен/"));
    folder(l, 3, o.FilterOKAlert, QStringLiteral("OK >> Alert"));
    leaf(l, 4, o.FilterAutofix, L("Autofix/Автофикс/"));
    leaf(l, 4, o.FilterCodeReview, L("Code Review/Обзор кода/"));
    leaf(l, 4, o.FilterCodeMetrics, L("Flagged Code Metrics/Мкетрика кода с флагом/"));
    leaf(l, 4, o.FilterOnlyInvalidDiagram,
         L("Only scripts with invalid Diagram/Matrix status\tТолько скрипты с не актуальными диаграммами/матрицами\t"));
    folder(l, 4, !o.FilterCodeReviewCat.isEmpty(), L("By Code Review/По обзору кода/"));
    if (rules) {
        TCRStats stats;
        stats.Rules = ComPtr<ICRRuleDefinitionCollection>(rules);
        stats.StatLevel = TCRStats::slGroupsRules;
        stats.GatherStats();
        const QString cat = QLatin1Char('.') + o.FilterCodeReviewCat + QLatin1Char('.');
        for (const TCRStats::TRuleGroupStat* g : stats.DisplayRuleGroupsStat) {
            const QString name = TCRStats::EmptyDisplayValuePlaceholder(ResolveRuleText(g->DisplayName));
            const bool selected = cat.contains(QLatin1Char('.') + QString::number(int(stats.Grouping)) +
                                               QLatin1Char(';') + name + QLatin1Char('.'));
            folder(l, 5, selected, name);
            for (const auto& [guid, rs] : g->RulesStat) {
                const bool on = cat.contains(QLatin1Char('.') + name + QLatin1Char(';') + guid + QLatin1Char('.'));
                leaf(l, 6, on, rs->Rule ? rs->Rule->ReadTitle() : guid);
            }
            CloseOptionsFolderNode(l, 5);
        }
    }
    CloseOptionsFolderNode(l, 4);
    CloseOptionsFolderNode(l, 3);
    folder(l, 3, o.FilterOKNoAlert, QStringLiteral("OK >> No Alert"));
    leaf(l, 4, o.FilterPseudocode, L("Pseudocode/Псевдокод/"));
    leaf(l, 4, o.FilterCRUD, QStringLiteral("CRUD1"));
    leaf(l, 4, o.FilterFlowchart, L("Flowchart/Диаграма/"));
    leaf(l, 4, o.FilterCallTree, L("Call Tree/Дерево вызовов/"));
    CloseOptionsFolderNode(l, 3);
    CloseOptionsFolderNode(l, 2);
    AddOptionsLeafNode(l, 2, OptionCaptionHtml(!o.FilterFileNameMask.isEmpty(), L("By Script Name/По имени скрипта/")),
                       OptionValueHtml(o.FilterFileNameMask));
    AddOptionsLeafNode(l, 2,
                       OptionCaptionHtml(!o.FilterContentMask.isEmpty(), L("By Script Content/По содержимому скрипта/")),
                       OptionValueHtml(o.FilterContentMask));
    AddOptionsFolderNode(l, 2, L("By Synchronize Status/По статусу синхронизации/"), QStringLiteral(" "));
    AddOptionsLeafNode(l, 3, L("Link type/Тип связи/"),
                       SyncSourceFilterCaption(lastFilter ? lastFilter->SyncFilter_Source : 2));
    AddOptionsLeafNode(l, 3, L("Refresh and write back/Статус обновления/"),
                       SyncStatusFilterCaption(lastFilter ? lastFilter->SyncFilter_Status : 0));
    CloseOptionsFolderNode(l, 2);
    CloseOptionsFolderNode(l, 1);
    // Sorting part.
    static const char* const sortNames[] = {"Name", "Status and name", "Last modification date", "Last analysis date"};
    static const char* const dirNames[] = {"Ascending", "Descending"};
    AddOptionsFolderNode(l, 1, bold(L("Sorting Options/Опции сортировки/")), bold(QStringLiteral(" ")));
    AddOptionsLeafNode(l, 2, L("Sort By/Сортировать по/"),
                       o.SortBy >= 0 && o.SortBy < 4 ? QString::fromLatin1(sortNames[o.SortBy]) : QString());
    AddOptionsLeafNode(l, 2, L("Sort Direction/Направление сортировки/"),
                       o.SortDir >= 0 && o.SortDir < 2 ? QString::fromLatin1(dirNames[o.SortDir]) : QString());
    CloseOptionsFolderNode(l, 1);
    dropLastComma(l);
    l.add(QStringLiteral("];"));
}

} // namespace tw
