#include "options/OptionsUpgrade.h"
#include "options/OptionsFile.h"

#include "app/GlobalsBase.h"
#include "app/ProductInfo.h"
#include "common/AppHooks.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "plsql/format/FormatState.h"

#include <atomic>

namespace tw {

namespace {

std::atomic<IOptionsNoticePresenter*> g_presenter{nullptr};

QString productName(const QString& given)
{
    if (!given.isEmpty())
        return given;
    ComPtr<IProductInfo> info = base::Project::GetProductInfo();
    if (!info)
        info = ComPtr<IProductInfo>(new TProductInfo());
    return info->GetProductName();
}

const QString kCaption = QStringLiteral("Code Analyzer Options Notification/Информация настроек Анализатора Кода/");
const QString kDontAsk = QStringLiteral("Don't ask me again/Больше не спрашивать/");
const QString kModelClosing =
    QStringLiteral("You can select your preferred model in Code Analyzer Options on the Code Metrics Options page.");

QString sampleHtml()
{
    auto pane = [](const QString& title, const QString& code) {
        return QStringLiteral("<p><b>%1</b></p><pre style=\"font-family: 'Courier New'; font-size: 16px\">%2</pre>")
            .arg(title, code);
    };
    return pane(QStringLiteral("Stacked:"), QStringLiteral("SELECT DEPTNO,\n       DNAME,\n       LOC\n  FROM DEPT")) +
           pane(QStringLiteral("Wrapped:"), QStringLiteral("SELECT DEPTNO, DNAME, LOC\n  FROM DEPT"));
}

} // namespace

// ---- presenters -------------------------------------------------------------

TNoticeAnswer THeadlessNoticePresenter::Ask(const TOptionsNotice& notice, bool&)
{
    appLogSink().log(QStringLiteral("Notice (%1): %2 -> closed (no user present)").arg(notice.Caption, notice.Html),
                     loglevel::Info);
    return TNoticeAnswer::Close;
}

TNoticeAnswer TMessageBoxNoticePresenter::Ask(const TOptionsNotice& notice, bool& dontAskAgain)
{
    // The custom box of AppMessageDlgButtons, shown here so that the check
    // box's state comes back.
    MessageBoxRequest request;
    request.text = notice.Html;
    request.type = mtCustom;
    request.customCaptions = {notice.YesCaption, notice.NoCaption};
    request.buttons = btnSet(mbYes) | btnSet(mbNo);
    request.showCheckBox = true;
    request.checked = dontAskAgain;
    request.checkBoxCaption = notice.CheckBoxCaption;
    request.caption = notice.Caption;
    request.details1 = notice.Details;
    request.detailsHint = notice.DetailsHint;
    const int result = messagePresenter().present(request);
    dontAskAgain = request.checked;
    return result == mrYes ? TNoticeAnswer::Yes : result == mrNo ? TNoticeAnswer::No : TNoticeAnswer::Close;
}

void SetOptionsNoticePresenter(IOptionsNoticePresenter* presenter)
{
    g_presenter = presenter;
}

IOptionsNoticePresenter& OptionsNoticePresenter()
{
    static THeadlessNoticePresenter headless;
    IOptionsNoticePresenter* p = g_presenter.load();
    return p ? *p : headless;
}

// ---- markers ------------------------------------------------------------------

bool UpgradeMarkerSet(const QString& marker)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (!r.OpenKeyReadOnly(kUpgradesDoneKey) || !r.ValueExists(marker))
        return false;
    try {
        return r.ReadBool(marker);
    } catch (const rtl::Exception&) {
        return false; // a value of another kind counts as not set
    }
}

void WriteUpgradeMarker(const QString& marker, bool value)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    r.OpenKey(kUpgradesDoneKey, true);
    r.WriteBool(marker, value);
}

// ---- the offers -----------------------------------------------------------------

QString MaintainabilityModelExplanation()
{
    return QStringLiteral(
               "<p>The maintainability index takes the share of comment lines (the COM parameter) into account. "
               "In <b>Model 1</b> COM is read as a percentage of comment lines from 1 to 100; its influence on the "
               "index then alternates between positive and negative as the share grows.</p>"
               "<p>In <b>Model 2</b> COM is read as a proportion from 0 to 1, so the index grows monotonously with "
               "the share of comments, at a decreasing rate.</p><p>") +
           kModelClosing + QStringLiteral("</p>");
}

QString HalsteadModelExplanation(const QString& productTitle)
{
    return rtl::Format(
        QStringLiteral(
            "<p>Halstead complexity measurement derives the volume, difficulty and effort of a program from the "
            "numbers of its distinct and total operators and operands.</p>"
            "<p>The formula %0:s used followed one industry standard; since then a more precise method of "
            "computing the Halstead volume has been implemented in %0:s.</p>"
            "<p><b>Model 1</b> was an earlier default; <b>Model 2</b> is the current default.</p><p>%1:s</p>"),
        {productTitle, kModelClosing});
}

bool AskModelUpgrade(const QString& firstMarker, const QString& secondMarker, const QString& firstItem,
                     const QString& secondItem, const QString& firstExplanation, const QString& secondExplanation,
                     const QString& productTitle)
{
    if (UpgradeMarkerSet(firstMarker))
        return false;
    const bool both = !secondMarker.isEmpty() && !UpgradeMarkerSet(secondMarker);
    QString items = QStringLiteral("<li>%1</li>").arg(PickLangText(firstItem));
    QString details = firstExplanation;
    if (both) {
        items += QStringLiteral("<li>%1</li>").arg(PickLangText(secondItem));
        details.remove(kModelClosing);
        details += secondExplanation;
    }
    const QString list =
        QStringLiteral("%1:<ul>%2</ul>").arg(PickLangText(QStringLiteral("Code Metrics Options/Code Metrics Options/")),
                                               items);
    TOptionsNotice notice;
    notice.Caption = PickLangText(kCaption);
    notice.Html = rtl::Format(
        PickLangText(QStringLiteral("<html>%s has detected that the following Code Analyzer Options are set to "
                                   "<b>Model 1</b>:<br><br>%s<br>Do you agree if %s changes it to <b>Model 2</b>?"
                                   "<br><br><a href=\"msg %d\">Open Code Analyzer Options</a>&nbsp;&nbsp;&nbsp;"
                                   "<a href=\"ExpandCollapse\" expanded=\"Hide Information\" collapsed=\"Show "
                                   "Information\">Show Information</a>\t")),
        {productTitle, list, productTitle, kOpenCodeAnalyzerOptionsMessage});
    notice.YesCaption = PickLangText(QStringLiteral("Yes, change to \"Model 2\"/Да, изменить на \"Model 2\"/"));
    notice.NoCaption = PickLangText(QStringLiteral("No, keep \"Model 1\"/Нет, оставить \"Model 1\"/"));
    notice.CheckBoxCaption = PickLangText(kDontAsk);
    notice.Details = details;
    bool tick = false;
    const TNoticeAnswer answer = OptionsNoticePresenter().Ask(notice, tick);
    if (answer == TNoticeAnswer::Close)
        return false;
    WriteUpgradeMarker(firstMarker, tick);
    if (both)
        WriteUpgradeMarker(secondMarker, tick);
    return answer == TNoticeAnswer::Yes;
}

namespace {

struct StackedOption {
    const char* caption;
    int64_t TOptionRec::*field;
};

const StackedOption kListsAndOperators[] = {
    {"Parameter Declarations Style", &TOptionRec::ParamDeclStyle},
    {"Parameters Style", &TOptionRec::PassedParmsStyle},
    {"AND / OR Style", &TOptionRec::AndOrStyle},
};
const StackedOption kSpecificStatements[] = {
    {"SELECT; Style of SELECT and INTO lists", &TOptionRec::SelectWrapListsSI},
    {"SELECT; Style of TABLE, ORDER BY and GROUP BY lists", &TOptionRec::SelectWrapListsTOG},
    {"INSERT; Style of COLUMN and VALUES lists", &TOptionRec::InsertWrapListsCV},
    {"INSERT; Style of RETURNING and INTO lists", &TOptionRec::InsertWrapListsRI},
    {"DELETE; Style of RETURNING and INTO lists", &TOptionRec::DeleteWrapListsRI},
    {"UPDATE; Style of RETURNING and INTO lists", &TOptionRec::UpdateWrapListsRI},
};

QString stackedGroup(const TOptionRec& r, const char* heading, const StackedOption* options, int count)
{
    QString items;
    for (int i = 0; i < count; ++i)
        if (r.*(options[i].field) != 0)
            items += QStringLiteral("<li>%1</li>").arg(QLatin1String(options[i].caption));
    return items.isEmpty() ? QString() : QStringLiteral("%1:<ul>%2</ul>").arg(QLatin1String(heading), items);
}

void offerWrapped(const QString& fileName, TOptionRec& r, const QString& title)
{
    if (UpgradeMarkerSet(kStackedToWrappedMarker))
        return;
    const QString lists = stackedGroup(r, "Lists and Operators", kListsAndOperators, 3);
    const QString statements = stackedGroup(r, "Specific Statements", kSpecificStatements, 6);
    QString list = lists;
    if (!lists.isEmpty() && !statements.isEmpty())
        list += QStringLiteral("<br>");
    list += statements;
    if (list.isEmpty())
        return;
    TOptionsNotice notice;
    notice.Caption = PickLangText(kCaption);
    notice.Html = rtl::Format(PickLangText(
        QStringLiteral("<html>%s has detected that the following <b>Code Analyzer Options</b> are set to "
                       "<b>Stacked</b>:<br><br>%s<br>Do you agree if %s changes it to <b>Wrapped</b>?<br><br><a "
                       "href=\"msg %d\">Open Code Analyzer Options</a>&nbsp;&nbsp;&nbsp;<a href=\"ExpandCollapse\" "
                       "expanded=\"Hide Sample\" collapsed=\"Show Sample\">Show Sample</a>\t")),
        {title, list, title, kOpenCodeAnalyzerOptionsMessage});
    notice.YesCaption = PickLangText(QStringLiteral("Yes, change to \"Wrapped\"/Да, изменить на \"Wrapped\"/"));
    notice.NoCaption = PickLangText(QStringLiteral("No, keep \"Stacked\"/Нет, оставить \"Stacked\"/"));
    notice.CheckBoxCaption = PickLangText(kDontAsk);
    notice.Details = sampleHtml();
    notice.DetailsHint = PickLangText(QStringLiteral("Show/hide examples\tСкрыть/показать примеры\t"));
    bool tick = false;
    switch (OptionsNoticePresenter().Ask(notice, tick)) {
    case TNoticeAnswer::Yes:
        for (const StackedOption& o : kListsAndOperators)
            r.*(o.field) = 0;
        for (const StackedOption& o : kSpecificStatements)
            r.*(o.field) = 0;
        WriteOptionsProc(fileName, r);
        WriteUpgradeMarker(kStackedToWrappedMarker, tick);
        break;
    case TNoticeAnswer::No:
        WriteUpgradeMarker(kStackedToWrappedMarker, tick);
        break;
    case TNoticeAnswer::Close:
        break;
    }
}

} // namespace

void UpgradeOptionDefaults(const QString& fileName, TOptionRec& r, const QString& productTitle)
{
    const QString title = productName(productTitle);
    offerWrapped(fileName, r, title);

    const QString miItem = QStringLiteral("Maintainability Index/Индекс обслуживаемости/");
    const QString hItem = QStringLiteral("Halstead Complexity Measurement/Измерение сложности по Холстеду/");
    if (r.M_MI_Comments_model != 1 && r.M_Halstead_Count_Model != 1) {
        if (AskModelUpgrade(kModel1ToModel2Marker, kHalsteadModel1ToModel2Marker, miItem, hItem,
                            MaintainabilityModelExplanation(), HalsteadModelExplanation(title), title)) {
            r.M_MI_Comments_model = 1;
            r.M_Halstead_Count_Model = 1;
            WriteOptionsProc(fileName, r);
        }
        return;
    }
    if (r.M_MI_Comments_model != 1 &&
        AskModelUpgrade(kModel1ToModel2Marker, QString(), miItem, QString(), MaintainabilityModelExplanation(),
                        QString(), title)) {
        r.M_MI_Comments_model = 1;
        WriteOptionsProc(fileName, r);
    }
    if (r.M_Halstead_Count_Model != 1 &&
        AskModelUpgrade(kHalsteadModel1ToModel2Marker, QString(), hItem, QString(), HalsteadModelExplanation(title),
                        QString(), title)) {
        r.M_Halstead_Count_Model = 1;
        WriteOptionsProc(fileName, r);
    }
}

void UpgradeOptionDefaults(const QString& fileName)
{
    UpgradeOptionDefaults(fileName, CurrentOptions());
}

} // namespace tw
