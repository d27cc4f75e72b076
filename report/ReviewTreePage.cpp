// The code review and structure view pages: a result tree as a foldable list.
#include "report/ScriptPages.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "project/database/AnalysisDatabase.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportToolkit.h"
#include "review/rules/CustomRules.h"

namespace tw {

namespace {

const char* const kStructureGroups[] = {
    "Declaration Analysis",   "DML Analysis",          "Cursor Analysis",
    "Flow of control Analysis", "Procedure/Function Analysis", "Exception Analysis",
    "Module Analysis",        "Package Specification Contents", "Package Body Contents",
    "Built-In Funcs/Procs.",  "Built-In Packages"};

QString withCount(const QString& name)
{
    return name.isEmpty() ? QString() : QLatin1Char('(') + name + QLatin1Char(')');
}

QString levelTwoCaption(const QString& caption)
{
    return caption.startsWith(QStringLiteral("<html>")) ? caption.mid(6) : HTMLEscape(caption);
}

} // namespace

QStringList CollectCollapsedGroups(const QString& pageCode)
{
    const TObjectOptionsRec& opt = ReportOptions();
    QStringList out;
    if (pageCode == QLatin1String("cr")) {
        const QStringList flags = opt.CodeAudit_CR_Details.split(QLatin1Char('~'));
        const QStringList names = opt.CodeAudit_CR_Names.split(QLatin1Char('\t'));
        for (int i = 0; i < names.size() && i < flags.size(); ++i)
            if (flags[i] == QLatin1String("0"))
                out << names[i];
    } else if (pageCode == QLatin1String("sv")) {
        // Flags past the last group have no group and are passed over.
        const QStringList flags = opt.CodeAudit_SV_Details.split(QLatin1Char('~'));
        for (int i = 0; i < flags.size() && i < int(std::size(kStructureGroups)); ++i)
            if (flags[i] == QLatin1String("0"))
                out << QLatin1String(kStructureGroups[i]);
    }
    return out;
}

QString RuleRationaleLinkHtml(TTree* node)
{
    auto* info = node ? static_cast<TObjAuxInfo*>(node->Data()) : nullptr;
    TCRCustomRuleDefinitionCollection* rules = ReportReviewRules();
    if (!info || !rules)
        return QString();
    TCRCustomRuleDefinition* rule = rules->GetById(info->_ID);
    if (!rule)
        return QString();
    QString objective = rule->Objective();
    if (objective.trimmed().isEmpty())
        objective = PickLangText(QStringLiteral("(Not specified)/(Не указан)/"));
    return QStringLiteral(" - <a href=\"rationales.html#") + QString::number(info->_ID) +
           QStringLiteral("\">Rationale:&nbsp;") + objective + QStringLiteral("</a>");
}

void WriteTreeNodeHtml(rtl::StringList& page, TTree* node, bool last, const QString& sourcePage, TResultTreeData kind)
{
    QString text;
    if (kind == TResultTreeData::StatisticsItem && node->Data()) {
        const auto* aux = static_cast<const TTreeAuxRec*>(node->Data());
        text = TAnalysisDatabase::MakeCRIssueItemHTMLText(aux->_ClusterID, aux->_ID, aux->_line1_current,
                                                          HTMLEscape(node->Text()), QString(), aux->_NumInfo,
                                                          sourcePage + QStringLiteral("#line_%d"));
        if (text.startsWith(QStringLiteral("<html>")))
            text.remove(0, 6);
    } else if (kind == TResultTreeData::ReviewInfo && node->Data()) {
        text = node->Text();
    } else {
        text = HTMLEscape(node->Text());
    }
    page.add(QStringLiteral("        <ul class=\"Container\">"));
    page.add(QStringLiteral("          <li class=\"Node") +
             (node->Count() > 0 ? QStringLiteral(" ExpandClosed") : QStringLiteral(" ExpandLeaf")) +
             (last ? QStringLiteral(" IsLast") : QString()) + QStringLiteral("\">"));
    page.add(QStringLiteral("            <div class=\"Expand\"></div>"));
    page.add(QStringLiteral("            <div class=\"Content\">") + text + QStringLiteral("</div>"));
    for (int i = 0; i < node->Count(); ++i) {
        TTree* child = node->Items(i);
        if (child->Data())
            WriteTreeNodeHtml(page, child, i == node->Count() - 1, sourcePage, kind);
    }
    page.add(QStringLiteral("          </li>"));
    page.add(QStringLiteral("        </ul>"));
}

void WriteReviewTreePage(TAnalysisDatabase* db, TTree* tree, rtl::StringList& page, const QString& key,
                         const QString& title, const QString& rightText, const QString& subtitle,
                         const QString& linkSource)
{
    (void)db;
    const QString code = title == kCodeReviewPageTitle     ? QStringLiteral("cr")
                         : title == kStructureViewPageTitle ? QStringLiteral("sv")
                                                            : QString();
    const TResultTreeData kind = code == QLatin1String("cr") ? TResultTreeData::ReviewInfo
                                                             : TResultTreeData::StatisticsItem;
    rtl::StringList values;
    values.add(QStringLiteral("meta_charset=") + ReportMetaCharset());
    AppendReportTemplate(QStringLiteral("head1"), page, values);
    values.clear();
    values.add(QStringLiteral("page_subtitle=") + subtitle);
    values.add(QStringLiteral("page_links=") +
               (code.isEmpty() ? QString() : ReportHeaderTableHtml(ScriptPageLinksHtml(key, code), rightText)));
    if (!linkSource.isEmpty())
        values.add(QStringLiteral("link_source=") + linkSource);
    AppendReportTemplate(QStringLiteral("body1"), page, values);

    QStringList collapsed;
    for (const QString& n : CollectCollapsedGroups(code))
        collapsed << n.trimmed().toLower();
    const QString sourcePage = key + QStringLiteral("_sc.html");
    const int roots = tree ? tree->Count() : 0;
    for (int r = 0; r < roots; ++r) {
        TTree* root = tree->Items(r);
        const bool open = !collapsed.contains(root->Text().trimmed().toLower()) && root->Count() > 0;
        page.add(QString());
        page.add(QStringLiteral("  <li class=\"Node IsRoot") +
                 (open ? QStringLiteral(" ExpandOpen") : QStringLiteral(" ExpandLeaf")) +
                 (r == roots - 1 ? QStringLiteral(" IsLast\">") : QStringLiteral("\">")));
        page.add(QStringLiteral("    <div class=\"Expand\"></div>"));
        page.add(QStringLiteral("    <div class=\"Content\"><span class=\"") +
                 (open ? QStringLiteral("tree_level_1") : QStringLiteral("silver_bold")) + QStringLiteral("\">") +
                 root->Text() + QLatin1Char(' ') + withCount(root->Name()) + QStringLiteral("</span></div>"));
        if (open) {
            for (int c = 0; c < root->Count(); ++c) {
                TTree* rule = root->Items(c);
                if (rule->Name() == QLatin1String("0"))
                    continue;
                page.add(QStringLiteral("    <ul class=\"Container\">"));
                page.add(QStringLiteral("      <li class=\"Node") +
                         (rule->Count() == 0 ? QStringLiteral(" ExpandLeaf") : QStringLiteral(" ExpandClosed")) +
                         (c == root->Count() - 1 ? QStringLiteral(" IsLast\">") : QStringLiteral("\">")));
                page.add(QStringLiteral("        <div class=\"Expand\"></div>"));
                page.add(QStringLiteral("        <div class=\"Content\"><span class=\"tree_level_2\">") +
                         levelTwoCaption(rule->Text()) + QLatin1Char(' ') + withCount(rule->Name()) +
                         (rule->Count() > 0 && kind == TResultTreeData::ReviewInfo ? RuleRationaleLinkHtml(rule)
                                                                                  : QString()) +
                         QStringLiteral("</span></div>"));
                for (int i = 0; i < rule->Count(); ++i) {
                    TTree* item = rule->Items(i);
                    if (item->Data())
                        WriteTreeNodeHtml(page, item, i == rule->Count() - 1, sourcePage, kind);
                }
                page.add(QStringLiteral("      </li>"));
                page.add(QStringLiteral("    </ul>"));
            }
        }
        page.add(QStringLiteral("  </li>"));
    }
    for (const QString& l : {QString(), QStringLiteral("</ul>"), QString(), QStringLiteral("</div>"), kBeforeFooterLine})
        page.add(l);
    AppendReportPageEnd(page, true);
}

} // namespace tw
