#include "report/ReportTree.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/tree/TreeStatus.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "report/Observations.h"
#include "report/ReportToolkit.h"
#include "report/ScriptPages.h"
#include "review/display/CRStats.h"
#include "review/findings/ScriptAlerts.h"
#include "review/rules/CustomRules.h"
#include "review/rules/RuleTypes.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace tw {

namespace {

QString indentOf(int level) { return QString(4 * qMax(level, 0), QLatin1Char(' ')); }

QString keyText(const QString& key) { return key.toLower().remove(QLatin1Char(' ')); }

const char* const kAreaKeys[] = {"Program Structure", "Readability", "Maintainability"};

// The refresh status of an item; one never stored is not read from the database.
const TRefreshStatus* refreshStatusOf(const TProjectTreeItem* node)
{
    TSQLItem* item = node ? node->Data() : nullptr;
    if (!item)
        return nullptr;
    return item->RefreshStatusID() != 0 ? &item->RefreshStatus() : &item->RefreshStatusNoLoad();
}

QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// The review findings of an OK script as the observations take them: every
// rule and alert of the groups the run's options leave on.
std::unique_ptr<TCRStats> loadScriptReview(TProjectReportGenerator& g, const TSQLItem* item)
{
    TAnalysisDatabase* db = g.Project() ? g.Project()->AnalysisDatabase() : nullptr;
    TCRCustomRuleDefinitionCollection* rules = ReportReviewRules();
    if (!db || !rules)
        return nullptr;
    ComPtr<TCRScriptAlerts> alerts(new TCRScriptAlerts());
    alerts->DB = &db->_DB;
    alerts->CodeId = item->CodeID();
    alerts->Load();
    if (alerts->ItemCount() == 0)
        return nullptr;
    auto stats = std::make_unique<TCRStats>();
    stats->Rules = ComPtr<ICRRuleDefinitionCollection>(rules);
    stats->Alerts = ComPtr<ICRAlertCollection>(alerts.get());
    stats->StatLevel = TCRStats::slGroupsRulesAlerts;
    stats->GatherStats();
    if (const TScriptPageState* s = g.FScriptPageState.get()) {
        auto& groups = stats->DisplayRuleGroupsStat;
        groups.erase(std::remove_if(groups.begin(), groups.end(),
                                    [s](TCRStats::TRuleGroupStat* grp) {
                                        return s->IsCategorySwitchedOff(
                                            TCRStats::EmptyDisplayValuePlaceholder(ResolveRuleText(grp->DisplayName)));
                                    }),
                     groups.end());
    }
    return stats;
}

bool flagOf(const TNodeFilter& f, const QString& key)
{
    const TSQLItemStatus s = f.nfParserStatus;
    const bool ok = s == isOK || s == isWarning;
    const TSourceType src = f.nfSynchSourceType;
    const TRefresh_Status rs = f.nfSynchRefresh_Status;
    const TRefreshResultType rr = f.nfSynchRefresh_ResultType;
    const bool wb = rs == rsWriteBack;
    if (key == u"stoks") return ok;
    if (key == u"stoknalrt") return s == isOK && f.nfErrorCount == 0 && f.nfCodeReviewCount == 0;
    if (key == u"stokalrt") return ok && (f.nfErrorCount > 0 || f.nfCodeReviewCount > 0);
    if (key == u"sterr") return f.nfErrorCount > 0;
    if (key == u"stskpd") return s == isSkipped;
    if (key == u"stupd") return s == isModified;
    if (key == u"stnew") return s == isNew;
    if (key == u"alrtcdmet") return f.nfCodeMetricsFlagsCount > 0;
    if (key == u"alrtcdrvw") return f.nfCodeReviewCount > 0;
    if (key == u"scdrr") return f.nfSuppressedCodeReviewCount > 0;
    if (key == u"autofix") return f.nfAutofixCount > 0;
    if (key == u"diagcrud") return f.nfCrudCount > 0;
    if (key == u"diagflchrt") return f.nfFlowchartCount > 0;
    if (key == u"diagcltr") return f.nfCalltreeCount > 0;
    if (key == u"totallnk") return src == stFile || src == stDB;
    if (key == u"lnfls") return src == stFile;
    if (key == u"lnflval") return src == stFile && rs != rsDel;
    if (key == u"lnflbrk") return src == stFile && rs == rsDel;
    if (key == u"lnkdb") return src == stDB;
    if (key == u"lndbval") return src == stDB && rs != rsDel;
    if (key == u"lndbbrk") return src == stDB && rs == rsDel;
    if (key == u"nlnk") return src == stNone || src == stDelete;
    if (key == u"rsadd") return rs == rsAdd;
    if (key == u"rsdel") return rs == rsDel;
    if (key == u"rsupd") return rs == rsUpdate;
    if (key == u"rsuptdt") return rs == rsUpToDate;
    if (key == u"rsencoderr") return IsRefreshedStatus(rs) && rr == rrtRefreshEncodingError;
    if (key == u"rsutdsp") return rs == rsUpToDateSourcePath;
    if (key == u"rswb") return wb;
    if (key == u"rswbok") return wb && rr == rrtWriteBackOk;
    if (key == u"rswbfe") return wb && (rr == rrtWriteBackStatementError || rr == rrtWriteBackFileError);
    if (key == u"rswbutd") return wb && rr == rrtWriteBackUpToDate;
    if (key == u"rswbce") return wb && rr == rrtWriteBackCompileError;
    return false;
}

const QStringList& statusKeys()
{
    static const QStringList k = {QStringLiteral("stoks"), QStringLiteral("stoknalrt"), QStringLiteral("stokalrt"),
                                  QStringLiteral("sterr"), QStringLiteral("stskpd"),    QStringLiteral("stupd"),
                                  QStringLiteral("stnew")};
    return k;
}

const QStringList& linkKeys()
{
    static const QStringList k = {
        QStringLiteral("diagcrud"), QStringLiteral("diagflchrt"), QStringLiteral("diagcltr"),
        QStringLiteral("totallnk"), QStringLiteral("lnfls"),      QStringLiteral("lnflval"),
        QStringLiteral("lnflbrk"),  QStringLiteral("lnkdb"),      QStringLiteral("lndbval"),
        QStringLiteral("lndbbrk"),  QStringLiteral("nlnk"),       QStringLiteral("rsadd"),
        QStringLiteral("rsdel"),    QStringLiteral("rsupd"),      QStringLiteral("rsuptdt"),
        QStringLiteral("rsencoderr"), QStringLiteral("rsutdsp"),  QStringLiteral("rswb"),
        QStringLiteral("rswbok"),   QStringLiteral("rswbfe"),     QStringLiteral("rswbutd"),
        QStringLiteral("rswbce")};
    return k;
}

} // namespace

TReportNodeKind ReportNodeKind(const TProjectTreeItem* node)
{
    const TSQLItem* item = node ? node->Data() : nullptr;
    switch (item ? item->ItemType() : itUnknown) {
    case itFolder:
    case itOFForm:
    case itOFProgUnitsFolder:
    case itOFBlocksFolder:
    case itOFTriggersFolder:
    case itOFBlock:
    case itPlsqlLibFile:
    case itOFBlockItemsFolder:
    case itOFBlockItem:
    case itProject: return TReportNodeKind::Container;
    case itSQLFile:
    case itOFProgUnit:
    case itOFTrigger: return TReportNodeKind::Script;
    default: return TReportNodeKind::LeftOut;
    }
}

QString JsStringText(const QString& text)
{
    QString r;
    r.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '"': r += QLatin1String("\\\""); break;
        case '\'': r += QLatin1String("\\'"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        case '\t': r += QLatin1String("\\t"); break;
        case 0x2028: r += QLatin1String("\\u2028"); break;
        case 0x2029: r += QLatin1String("\\u2029"); break;
        case '/':
            r += i > 0 && text[i - 1] == QLatin1Char('<') ? QLatin1String("\\/") : QLatin1String("/");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                r += c;
        }
    }
    return r;
}

QString FilterFlagLine(const QString& indent, const QString& key, bool value)
{
    return indent + keyText(key) + QLatin1Char(':') + (value ? QLatin1String("true") : QLatin1String("false")) +
           QLatin1String(", \r\n");
}

void WriteTreeNodeRecord(rtl::StringList& list, int level, const QString& name, const QString& statusCell,
                         const QString& link, const QString& iconClass, const TNodeFilter* filter,
                         const QString& tooltip, quint32 maskImg, bool hasChildren, const QString& typeText,
                         const QString& groupFlags)
{
    const QString I = indentOf(level);
    const QString linkText = JsStringText(link);
    list.add(I + QLatin1Char('{'));
    list.add(I + QLatin1String("    leaf:") + (hasChildren ? QLatin1String("false") : QLatin1String("true")) +
             QLatin1String(", "));
    list.add(I + QLatin1String("    node_type:\"") + (hasChildren ? QLatin1String("folder") : QLatin1String("leaf")) +
             QLatin1String("\", "));
    list.add(I + QLatin1String("    text: \"") + JsStringText(HTMLEscapeText(name)) + QLatin1String("\", "));
    list.add(I + QLatin1String("    link: \"") + linkText + QLatin1String("\","));
    list.add(I + QLatin1String("    id: \"") + JsStringText(withoutExtension(link)) + QLatin1String("\","));
    list.add(I + QLatin1String("    iconCls: \"") + JsStringText(iconClass) + QLatin1String("\","));
    list.add(I + QLatin1String("    type: \"") + JsStringText(typeText) + QLatin1String("\","));
    list.add(I + QLatin1String("    tooltips: ["));
    list.add(I + QLatin1String("      ") +
             (tooltip.isEmpty() ? QStringLiteral("\"\"") : QLatin1Char('"') + JsStringText(tooltip) + QLatin1Char('"')));
    list.add(I + QLatin1String("    ],"));
    list.add(I + QLatin1String("    maskimg: ") + QString::number(maskImg) + QLatin1Char(','));
    const QString fi = I + QLatin1String("    ");
    QString flags;
    if (filter) {
        for (const QString& k : statusKeys())
            flags += FilterFlagLine(fi, k, flagOf(*filter, k));
        flags += groupFlags;
        for (const char* k : {"alrtcdmet", "alrtcdrvw", "scdrr", "autofix"})
            flags += FilterFlagLine(fi, QLatin1String(k), flagOf(*filter, QLatin1String(k)));
        for (const QString& k : linkKeys())
            flags += FilterFlagLine(fi, k, flagOf(*filter, k));
    } else {
        for (const QString& k : statusKeys())
            flags += FilterFlagLine(fi, k, true);
        for (const char* k : kAreaKeys)
            flags += FilterFlagLine(fi, QLatin1String(k), true);
        for (const char* k : {"alrtcdrvw", "scdrr", "alrtcdmet", "autofix"})
            flags += FilterFlagLine(fi, QLatin1String(k), true);
        for (const QString& k : linkKeys())
            flags += FilterFlagLine(fi, k, true);
    }
    flags.chop(2); // the entry is one list line; its last line break is the list's
    list.add(flags);
    const QString cell = JsStringText(statusCell);
    if (hasChildren) {
        list.add(I + QLatin1String("    column_1: '") + cell + QLatin1String("', "));
        list.add(I + QLatin1String("    children: ["));
    } else {
        list.add(I + QLatin1String("    column_1: '") + cell + QLatin1String("' "));
        list.add(I + QLatin1String("},"));
    }
}

void WriteTreeFolderRecord(rtl::StringList& list, int level, const QString& name, const QString& link,
                           const QString& iconClass, const QString& tooltip, quint32 maskImg, const QString& typeText)
{
    WriteTreeNodeRecord(list, level, name, QString(), link, iconClass, nullptr, tooltip, maskImg, true, typeText);
}

void CloseTreeNodeRecord(rtl::StringList& list, int level, bool hasChildren)
{
    const QString I = indentOf(level);
    auto lastHoldsBrace = [&] { return list.count() > 0 && list[list.count() - 1].contains(QLatin1Char('}')); };
    if (list.count() > 0 && !lastHoldsBrace()) {
        QString last = list[list.count() - 1];
        const qsizetype comma = last.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            last.remove(comma, 1);
            list.setStrings(list.count() - 1, last);
        }
    }
    if (hasChildren)
        list.add(I + QLatin1String("    ]"));
    if (!lastHoldsBrace())
        list.add(I + QLatin1String("},"));
}

QString FilterMenuEntry(const QString& key, const QString& caption, const QString& plainCaption, const QString& tab,
                        const QString& kind, bool enabled, bool selectFolder)
{
    auto q = [](const QString& s) { return JsStringText(s); };
    return QLatin1String(", \r\n    ['") + q(keyText(key)) + QLatin1String("', '") + q(caption) +
           QLatin1String("', '") + q(plainCaption) + QLatin1String("', '") + q(tab) + QLatin1String("', '") + q(kind) +
           QLatin1String("', '") + (enabled ? QLatin1String("false") : QLatin1String("true")) + QLatin1String("', '") +
           (selectFolder ? QLatin1String("true") : QLatin1String("false")) + QLatin1String("']");
}

QString FilterMenuCheckItem(const QString& key, const QString& caption, const QString& tab, int level, int count)
{
    QString display;
    for (int i = 0; i < 4 * level; ++i)
        display += QLatin1String("&nbsp;");
    display += caption;
    if (count > 0)
        display += QLatin1String("&nbsp;[") + QString::number(count) + QLatin1Char(']');
    return FilterMenuEntry(key, display, caption, tab, QStringLiteral("menucheckitem"), count > 0 || count == -1,
                           false);
}

QString FilterMenuSeparator()
{
    return FilterMenuEntry(QString(), QString(), QString(), QString(), QStringLiteral("menuseparator"), false, false);
}

void WriteFilterMenu(TProjectReportGenerator& g, const QString& pageFolder)
{
    const QString file = pageFolder + QStringLiteral("common.js");
    if (!QFileInfo::exists(file))
        return;
    const TReportCounters& c = g.Counters;
    auto item = [](const char* key, const char* caption, int count, int level = 0, const char* tab = "") {
        return FilterMenuCheckItem(QLatin1String(key), PickLangText(QString::fromUtf8(caption)), QLatin1String(tab),
                                   level, count);
    };
    const TObservationModel& m = g.Observations();
    QString groups;
    for (int i = 0; i < m.FCodeReviewGroups.Count(); ++i) {
        const TObservationEpicItem& grp = *m.FCodeReviewGroups.Item(i);
        groups += FilterMenuCheckItem(QStringLiteral("cr_group_") + QString::number(grp.ObservationGroupID),
                                      grp.DisplayName, QStringLiteral("cr"), 1, grp.Scripts().Count());
    }
    const int reviewScripts = m.FCodeReviewTotalCount.Count();
    rtl::StringList content;
    LoadStringsRetryingEnc(content, file, &TEncoding::UTF8());
    QString text = content.text();
    const QString noFilter = JsStringText(PickLangText(QStringLiteral("No filter/Без фильтра/")));
    QString a = QLatin1String("    ['', '") + noFilter + QLatin1String("', '") + noFilter +
                QLatin1String("', '', 'menucheckitem', 'false', 'false']");
    a += FilterMenuSeparator();
    a += item("stoks", "Status OK >> All", c.FStatOk);
    a += item("stoknalrt", "Status OK >> No Alert", c.FStatOk - reviewScripts);
    a += item("stokalrt", "Status OK >> Alert", reviewScripts);
    a += item("sterr", "Status Error", c.FStatError);
    a += item("stskpd", "Status Skipped", c.FStatSkipped);
    a += item("stupd", "Status Modified", c.FStatModified);
    a += item("stnew", "Status New", c.FStatNew);
    a += FilterMenuSeparator();
    a += item("alrtcdmet", "Flagged Code Metrics/Метрики кода/", m.FMetricsScripts_Flagged.Count(), 0, "cm");
    a += item("autofix", "Autofixes/Автозамена/", m.FAutofixesScripts.Count(), 0, "ax");
    a += item("alrtcdrvw", "Code Review/Обзор Кода/", reviewScripts, 0, "cr");
    a += groups;
    a += item("scdrr", "Suppressed Rule Violations\tПодавленные нарушения правил\t",
              m.FSuppressedCRViolationsScripts.Count(), 0, "cr");
    a += FilterMenuSeparator();
    a += item("diagcrud", " CRUD1/", c.FCRUDAvail, 0, "rd");
    a += item("diagflchrt", " Flowchart/ Блок-схема/", c.FFlowchartAvail, 0, "fc");
    a += item("diagcltr", " Call Tree/ Дерево вызовов/", c.FCallTreeAvail, 0, "tr");
    a += FilterMenuSeparator();
    a += item("totallnk", "Total Links/Все связанные/", c.FStatTotalLinksValid + c.FStatTotalLinksBroked);
    a += item("lnfls", "Linked Files/Связанные файлы/", c.FStatLinkedFilesValid + c.FStatLinkedFilesBroken, 1);
    a += item("lnflval", "Valid/Ок/", c.FStatLinkedFilesValid, 2);
    a += item("lnflbrk", "Broken/Испорчено/", c.FStatLinkedFilesBroken, 2);
    a += item("lnkdb", "Linked DB Objects/Связанные объекты базы/", c.FStatLinkedDBValid + c.FStatLinkedDBBroken, 1);
    a += item("lndbval", "Valid/Ок/", c.FStatLinkedDBValid, 2);
    a += item("lndbbrk", "Broken/Испорчено/", c.FStatLinkedDBBroken, 2);
    a += item("nlnk", "Non-Linked/Все несвязанные/", c.FStatNonLinked);
    a += FilterMenuSeparator();
    a += item("rsadd", "Added/Добавлено/", c.FRefStatAdd);
    a += item("rsdel", "Broken/Испорчено/", c.FRefStatDel);
    a += item("rsupd", "Updated/Обновлено/", c.FRefStatUpdate);
    a += item("rsuptdt", "Up-to-date/Не требует обновления/", c.FRefStatUpToDate);
    a += item("rsencoderr", "Encoding error/Ошибка кодирования/", c.FRefStatEncodingError);
    a += item("rsutdsp", "Folder link validated/Источник проверен/", c.FRefStatUpToDateSourcePath);
    a += item("rswb", "Written back/Записано назад/", c.FRefStatWriteBack);
    a += item("rswbok", "Written back/Записано назад/", c.FRefStatWriteBackOk, 1);
    a += item("rswbfe", "Write failure/Сбой записи/", c.FRefStatWriteBackFileError, 1);
    a += item("rswbutd", "Written (up-to-date)/Записано (нет необходимости)/", c.FRefStatWriteBackUpToDate, 1);
    a += item("rswbce", "Written back (compile error)/Записано назад (с предупреждением)/",
              c.FRefStatWriteBackCompileError, 1);

    const QString fields = QStringLiteral("var filterFields = [\r\n") + a + QStringLiteral("\r\n];");
    const QRegularExpression fieldsRe(QStringLiteral("var filterFields = \\[(.+?)\\];"),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
    // Replaced by hand: the array text is taken literally.
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch m = fieldsRe.match(text, from);
        if (!m.hasMatch())
            break;
        text.replace(m.capturedStart(), m.capturedLength(), fields);
        from = m.capturedStart() + fields.size();
    }
    text.replace(QRegularExpression(QStringLiteral("nt_global_observations = '(.+?)';"),
                                    QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("nt_global_observations = 'global_observations';\r\n"
                                "nt_code_review_alert_ok = 'code_review_alert_ok';"));
    text.replace(QRegularExpression(QStringLiteral("filterComboboxWidth = (\\d+?);"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("filterComboboxWidth = 145;"));
    content.setText(text);
    // UTF-8: the captions are not all in one single-byte code page.
    SaveStringsCheckedEnc(content, file, &TEncoding::UTF8());
}

QString NodePathText(const TProjectTreeItem* node)
{
    QStringList parts;
    for (const TProjectTreeItem* n = node; n && n->Parent(); n = n->Parent())
        parts.prepend(n->Text);
    return parts.join(QStringLiteral(" -> "));
}

bool IsNodeLeftOutOfReport(const TProjectTreeItem* node)
{
    if (!node)
        return true;
    if (node->Hidden && node->TreeView() && node->TreeView()->FilteredVisibility)
        return true;
    const TSQLItem* item = node->Data();
    return item && item->IsDeleted();
}

bool AreAllChildrenHidden(const TProjectTreeItem* node)
{
    if (!node)
        return false;
    for (int i = 0; i < node->Count(); ++i)
        if (!IsNodeLeftOutOfReport(node->Child(i)))
            return false;
    return true;
}

QString ReportNodePathHtml(const TProjectTreeItem* node, bool targetPageView, bool asLinks)
{
    if (!node || !node->Data())
        return QString();
    QString r;
    bool anyText = false;
    for (const TProjectTreeItem* n = node; n && n->Data(); n = n->Parent()) {
        QString part;
        if (!asLinks) {
            part = n->Text;
        } else if (n == node) {
            part = QStringLiteral("<span style=\"color: #92241C;\">") + n->Text + QStringLiteral("</span>");
        } else {
            const QString key = TreeItemFileKey(n) + QStringLiteral("_sm");
            part = QStringLiteral("<a href=\"") + key + QStringLiteral(".html\"") +
                   (targetPageView ? QStringLiteral(" target=\"page_view\"") : QString()) +
                   QStringLiteral(" onClick=\"return !selectnode('") + key + QStringLiteral("');\">") + n->Text +
                   QStringLiteral("</a>");
        }
        anyText = anyText || !n->Text.isEmpty();
        r = r.isEmpty() ? part : part + QStringLiteral(" &gt; ") + r;
    }
    return anyText ? r : node->Text;
}

QString StatusFontOpenTag(TSQLItemStatus status, bool flag)
{
    QString html = CodeStatusHtml(status, flag);
    if (html.isEmpty())
        return QString();
    if (html.startsWith(QLatin1String("<html>")))
        html = html.mid(6);
    while (html.startsWith(QLatin1Char(' ')))
        html.remove(0, 1);
    const qsizetype b = html.indexOf(QLatin1String("<b>"));
    return b >= 0 ? html.left(b) : html;
}

QString CodeStatusWord(TSQLItemStatus status, bool flag)
{
    const QString html = CodeStatusHtml(status, flag);
    const qsizetype b = html.indexOf(QLatin1String("<b>"));
    const qsizetype e = html.indexOf(QLatin1String("</b>"));
    return b >= 0 && e > b ? html.mid(b + 3, e - b - 3) : QString();
}

QString CodeStatusLabelHtml(TSQLItemStatus status, bool flag, int count)
{
    QString html = CodeStatusHtml(status, flag).mid(6);
    if (count >= 0)
        html.replace(QLatin1String("</b></font>"),
                     QLatin1String("&nbsp;[") + QString::number(count) + QLatin1String("]</b></font>"));
    return html;
}

TRefresh_Status GetItemRefreshState(const TProjectTreeItem* node, TRefreshResultType& result)
{
    result = rrtNone;
    const TRefreshStatus* rs = refreshStatusOf(node);
    if (!rs)
        return rsNone;
    if (rs->Refresh_Status == rsWriteBack || IsRefreshedStatus(rs->Refresh_Status))
        result = rs->RefreshStatusResult.srResultType;
    return rs->Refresh_Status;
}

void CountLinkStatistics(TReportCounters& c, TSourceType source, TRefresh_Status status, TRefreshResultType result)
{
    switch (status) {
    case rsAdd: ++c.FRefStatAdd; break;
    case rsDel: ++c.FRefStatDel; break;
    case rsUpdate: ++c.FRefStatUpdate; break;
    case rsUpToDate: ++c.FRefStatUpToDate; break;
    case rsUpToDateSourcePath: ++c.FRefStatUpToDateSourcePath; break;
    case rsWriteBack:
        ++c.FRefStatWriteBack;
        switch (result) {
        case rrtWriteBackOk: ++c.FRefStatWriteBackOk; break;
        case rrtWriteBackStatementError:
        case rrtWriteBackFileError: ++c.FRefStatWriteBackFileError; break;
        case rrtWriteBackUpToDate: ++c.FRefStatWriteBackUpToDate; break;
        case rrtWriteBackCompileError: ++c.FRefStatWriteBackCompileError; break;
        default: break;
        }
        break;
    default: break;
    }
    if (IsRefreshedStatus(status) && result == rrtRefreshEncodingError)
        ++c.FRefStatEncodingError;
    const bool broken = status == rsDel;
    switch (source) {
    case stFile:
    case stDB:
        ++(broken ? c.FStatTotalLinksBroked : c.FStatTotalLinksValid);
        if (source == stFile)
            ++(broken ? c.FStatLinkedFilesBroken : c.FStatLinkedFilesValid);
        else
            ++(broken ? c.FStatLinkedDBBroken : c.FStatLinkedDBValid);
        break;
    default: ++c.FStatNonLinked; break;
    }
}

TSourceType CountItemLinkStatistics(TReportCounters& c, const TProjectTreeItem* node)
{
    const TRefreshStatus* rs = refreshStatusOf(node);
    if (!rs)
        return stNone;
    CountLinkStatistics(c, rs->SourceType, rs->Refresh_Status, rs->RefreshStatusResult.srResultType);
    return rs->SourceType;
}

int CollectIncludedScripts(TProjectReportGenerator& g, TProjectTreeView* tree)
{
    g.FIncludedCodeIdList.clear();
    int count = 0;
    QStringList ids;
    if (tree) {
        for (TProjectTreeItem* node : tree->AllItems()) {
            const TSQLItem* item = node->Data();
            if (!item || IsNodeLeftOutOfReport(node))
                continue;
            g.FIncludedCodeIdList.append(item->CodeID());
            g.FReportFileNameList.insert(item->CodeID(), TreeItemFileKey(node));
            ids << QString::number(item->CodeID());
            ++count;
        }
    }
    g.FIncludedCodeIDListSerialized = ids.join(QLatin1Char(','));
    return count;
}

int CountNodeStatus(TProjectReportGenerator& g, TSQLItemStatus status)
{
    TReportCounters& c = g.Counters;
    ++c.FStatTotal;
    switch (status) {
    case isOK: ++c.FStatOk; return 0;
    case isWarning: ++c.FStatOk; return 1;
    case isError: ++c.FStatError; return 2;
    case isSkipped: ++c.FStatSkipped; return 3;
    case isNew: ++c.FStatNew; return 4;
    case isModified: ++c.FStatModified; return 5;
    case isPreprocessorError: ++c.FStatError; return 2;
    default: ++c.FStatNew; return 6;
    }
}

void WriteObjectTreePage(TProjectReportGenerator& g)
{
    const TObjectOptionsRec& opt = ReportOptions();
    QString charset = CurrentReportPrefs().HTML_MetaCharset;
    if (charset.isEmpty())
        charset = QStringLiteral("utf-8");
    rtl::StringList& p = g.ObjectTreeLines;
    p.clear();
    for (const char* l : {"<html>", "<head>", "<title></title>"})
        p.add(QLatin1String(l));
    p.add(QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=") + charset +
          QStringLiteral("\">"));
    p.add(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9; IE=8; IE=7;\">"));
    for (int i = 0; i < g.LinkLines.count(); ++i)
        p.add(g.LinkLines[i]);
    static const char* const head[] = {
        "<script type=\"text/javascript\" src=\"tree-store.js\"></script>",
        "<script type=\"text/javascript\" src=\"main-tree-toolbar.js\"></script>",
        "<link href=\"TreeView_Icon.css\" rel=\"stylesheet\">",
        "<link href=\"trnw.css\" rel=\"stylesheet\">",
        "<script language=\"JavaScript\" src=\"common.js\" type=\"text/javascript\"></script>",
        "<script language=\"JavaScript\" src=\"MainTree.js\" type=\"text/javascript\"></script>",
        "<base target=\"page_view\">",
        "<style type=\"text/css\">",
        "</style>",
        "</head>",
        "<body style=\"border-bottom: none; border-right: none\">",
        "",
        "<script>",
        "  Ext.onReady(function(){",
        "    createObjectTree({",
        "      renderElementId: \"main_tree\",",
        "      title: \"Report Tree\",",
        "      columns: [{",
        "        header: \"Object\", ",
        "        width: 71,",
        "        dataIndex: \"registr_id\"",
        "      },{"};
    for (const char* l : head)
        p.add(QString::fromUtf8(l));
    p.add(QStringLiteral("        header: \"") + PickLangText(QStringLiteral("Parser Status/Статус парсера/")) +
          QStringLiteral("\","));
    for (const char* l : {"        width: 28.9,", "        dataIndex: \"column_1\"", "      }]",
                          "    }, selectionchange, null);", "      var tree = Ext.getCmp(\"tree-panel\");"})
        p.add(QLatin1String(l));
    p.add(opt.ExpandMainTree == teExpandAll  ? QStringLiteral("      tree._expandAll2();")
          : opt.ExpandMainTree == teCollapse ? QStringLiteral("      tree._collapseAll2();")
                                             : QStringLiteral("      tree._expandTopmost2();"));
    for (const char* l : {"      tree.filter = new QkTreeFilter(tree);",
                          "      tree.getSelectionModel().select(tree.root.firstChild);", "      Ext.onReady(function(){"})
        p.add(QLatin1String(l));
    p.add(QStringLiteral("        createMainTreeToolbar(tree, self, ") +
          (opt.ShowMainTreeLegend ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(");"));
    static const char* const tail[] = {
        "      });",
        "",
        "    setTimeout(function(){",
        "      var getNodeColsWidth = function(node){",
        "        var n = [];",
        "        for (var i = 0; i < node.ui.elNode.childNodes.length; i++){",
        "          var el = node.ui.elNode.childNodes[i];",
        "          n[i] = 0;",
        "          for (var j = 0; j < el.childNodes.length; j++){",
        "            if ((el.childNodes[j].tagName == \"A\") || (el.childNodes[j].tagName == \"SPAN\"))",
        "              n[i] += el.childNodes[j].getBoundingClientRect().right;",
        "          }",
        "        }",
        "        return n;",
        "      }",
        "      var NodeColsWidth = [];",
        "      for (var i = 0; i < tree.root.childNodes.length; i++){",
        "        var n = getNodeColsWidth(tree.root.childNodes[i])",
        "        if (NodeColsWidth.length == 0) NodeColsWidth = n",
        "        else",
        "        for (var k = 0; k < n.length; k++)",
        "          NodeColsWidth[k] = Math.max(NodeColsWidth[k], n[k]);",
        "        if (tree.root.childNodes[i].expanded)",
        "          for (var j=0; j < tree.root.childNodes[i].childNodes.length; j++) {",
        "            n = getNodeColsWidth(tree.root.childNodes[i].childNodes[j])",
        "            for (var k = 0; k < n.length; k++)",
        "              NodeColsWidth[k] = Math.max(NodeColsWidth[k], n[k]);",
        "        }",
        "      }",
        "      var maxWidth = 0;",
        "      for (var k = 0; k < NodeColsWidth.length; k++)",
        "        maxWidth += NodeColsWidth[k];",
        "      maxWidth += 32;",
        "      top.setObjectTreeFrameWidth(maxWidth);",
        "    }, 100);",
        "  });",
        "  function selectionchange(tree, node){",
        "    var frame = FindFrame(\"page_view\", top);",
        "    if ( ( frame != undefined ) && ( node != undefined ) && ( node.attributes.link != undefined ) ) {",
        "      top.doSelectNode = false;",
        "      frame.location.href = node.attributes.link;",
        "    }",
        "  }",
        "</script>",
        "",
        "<noscript>JavaScript support required!</noscript>",
        "",
        "<div id=\"main_tree_toolbar\"></div>",
        "<div id=\"main_tree\"></div>",
        "",
        "</body>",
        "</html>"};
    for (const char* l : tail)
        p.add(QString::fromUtf8(l));
    SaveReportPage(p, g.PageFolder() + QStringLiteral("Object_Tree.html"));
}

QString WriteNodePages(TProjectReportGenerator& g, TProjectTreeItem* node, const QString& caption,
                       const QString& statusCell, bool container, TSQLItemStatus status, bool effectivelyOk)
{
    if (g.IsAborted())
        return QString();
    g.LogLine(NodePathText(node), ltInformation);
    const QString key = TreeItemFileKey(node);
    TReportStepWriters& w = ReportStepWriters();
    if (container) {
        if (w.FolderSummaryPage)
            w.FolderSummaryPage(g, node, key, caption, ReportNodePathHtml(node, false, true));
        return key + QStringLiteral("_sm.html");
    }
    const int code = CountNodeStatus(g, status);
    if (!w.ScriptPages)
        return key + QStringLiteral(".html");
    return QFileInfo(w.ScriptPages(g, node, key, caption, statusCell, code, effectivelyOk,
                                   ReportNodePathHtml(node, true, true)))
        .fileName();
}

void WriteTreeLevel(TProjectReportGenerator& g, rtl::StringList& mainTree, TProjectTreeItem* start)
{
    if (!start)
        return;
    if (!start->Data()) {
        const QList<TProjectTreeItem*> all = start->TreeView()->AllItems();
        const qsizetype at = all.indexOf(start);
        start = at >= 0 && at + 1 < all.size() ? all[at + 1] : nullptr;
        if (!start)
            return;
    }
    const TProjectTreeItem* parent = start->Parent();
    const TProjectTreeView* view = start->TreeView();
    const int siblings = parent ? parent->Count() : view->TopCount();
    for (int i = start->Index(); i < siblings; ++i) {
        TProjectTreeItem* node = parent ? parent->Child(i) : view->Top(i);
        if (g.IsAborted())                                                    // 1
            return;
        g.ProcessMessagesThrottled();                                         // 2
        if (IsNodeLeftOutOfReport(node))                                      // 3
            continue;
        g.StepProgress();                                                     // 4
        g.Counters.FScriptCRUD1Count = 0;
        const int level = node->Level();
        const TReportNodeKind kind = ReportNodeKind(node);                    // 5
        if (kind == TReportNodeKind::LeftOut)
            continue;
        const bool container = kind == TReportNodeKind::Container;
        TSQLItem* item = node->Data();
        const TSQLItemStatus status = GetItemCodeStatus(node);               // 6
        const TSQLItemStatus effective = GetItemEffectiveStatus(node);
        const bool effectivelyOk = !container && (effective == isOK || effective == isWarning);
        TNodeFilter f;                                                        // 7
        f.nfSynchSourceType = CountItemLinkStatistics(g.Counters, node);
        f.nfSynchRefresh_Status = GetItemRefreshState(node, f.nfSynchRefresh_ResultType);
        const QString cell = ParserStatusCellHtml(g, node, container, status);              // 8
        const QString treeCell = FillStatusCell(cell, QString(), QStringLiteral(" style=\"padding-right: 10px;\""));
        const QString pageCell = container ? QString()
                                           : FillStatusCell(cell, QStringLiteral(" style=\"padding-left: 5pt;\""),
                                                            QStringLiteral(" style=\"padding-right: 10px;\""));
        QString display = node->Text;                                         // 9
        if (!ShowFileExtensions())
            display = withoutExtension(display);
        const QString link = WriteNodePages(g, node, node->Text, pageCell, container, status, effectivelyOk); // 10, 11
        TObservationNodeInput obs;                                            // 12
        obs.Caption = node->Text;
        obs.Path = ObservationNodePath(node);
        obs.Href = link;
        obs.Status = status;
        obs.Item = item;
        obs.IsFolder = container;
        const TScriptPageState* pages = g.FScriptPageState.get();
        // The lists are those of this node's pages; a folder's or a skipped script's are none.
        if (!container && pages && pages->DataKey == TreeItemFileKey(node)) {
            obs.Errors = &pages->Data.Errors;
            obs.Autofixes = &pages->Data.Autofixes;
            obs.Metrics = &pages->Data.Metrics;
            obs.FlaggedCount = &pages->FlaggedCount;
            obs.Flowcharts = pages->Flowcharts;
            obs.CallTrees = pages->CallTrees;
        }
        std::unique_ptr<TCRStats> review;
        if (!container && item && CodeStatusText(status) == QLatin1String("OK"))
            review = loadScriptReview(g, item);
        obs.Review = review.get();
        obs.HasLink = ReadObservationNodeLink(item, obs.Link);
        TObservationModel& model = g.Observations();
        const TObservationScript* seen = AddNodeObservations(model, obs);
        f.nfParserStatus = status;                                            // 13
        f.nfCodeMetricsFlagsCount = seen->CodeMetricsRedFlagCount;
        f.nfErrorCount = seen->ErrorCount;
        f.nfAutofixCount = seen->AutofixCount;
        f.nfFlowchartCount = seen->CountFlowChart;
        f.nfCalltreeCount = seen->CountCallTree;
        f.nfCodeReviewCount = seen->CountCodeReview;
        f.nfSuppressedCodeReviewCount = seen->CountSuppressedCodeReview;
        QString groupFlags;
        if (!container && item) {
            f.nfCrudCount = g.Counters.FScriptCRUD1Count;
            if (review && seen->CountCodeReview > 0) {
                const QString fi = indentOf(level) + QStringLiteral("    ");
                for (const TCRStats::TRuleGroupStat* grp : review->DisplayRuleGroupsStat) {
                    if (grp->AlertCount <= 0)
                        continue;
                    const QString name = TCRStats::EmptyDisplayValuePlaceholder(ResolveRuleText(grp->DisplayName));
                    f.nfCodeReviewGroups.append(
                        {name, model.FCodeReviewGroups.GetCategoryObservationGroupID(name), grp->AlertCount});
                    groupFlags += FilterFlagLine(fi, model.FCodeReviewGroups.GetFilterJsonID(name), true);
                }
            }
        }
        const bool allHidden = container && AreAllChildrenHidden(node);      // 14
        const bool hasChildren = container && !allHidden;
        const QString icon = allHidden ? QStringLiteral("empty_folder") : FormsItemIconClass(node); // 15
        const TRefreshStatus* rs = refreshStatusOf(node);                    // 16
        const QString tooltip = rs ? rs->GetNodeHintHTML() : QString();
        const quint32 mask = rs ? rs->GetNodeMaskImgHTML() : 0;
        WriteTreeNodeRecord(mainTree, level, display, treeCell, link, icon, &f, tooltip, mask, hasChildren, // 17
                            QStringLiteral("undefined"), groupFlags);
        if (container && node->Count() > 0)                                  // 18
            WriteTreeLevel(g, mainTree, node->Child(0));
        CloseTreeNodeRecord(mainTree, level, hasChildren);                   // 19
    }
}

void InstallReportTreeWriters(TReportStepWriters& w)
{
    w.CollectIncludedScripts = [](TProjectReportGenerator& g, TProjectTreeItem*) {
        return CollectIncludedScripts(g, g.Tree());
    };
    w.ObjectTreePage = [](TProjectReportGenerator& g) { WriteObjectTreePage(g); };
    w.WriteTreeLevel = [](TProjectReportGenerator& g, TProjectTreeItem* start) {
        WriteTreeLevel(g, g.MainTreeLines, start);
    };
    w.FilterMenu = [](TProjectReportGenerator& g) { WriteFilterMenu(g, g.PageFolder()); };
    w.StatusLabel = [](int code) { return CodeStatusLabelHtml(TSQLItemStatus(code), true, -1); };
}

} // namespace tw
