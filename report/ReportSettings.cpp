#include "report/ReportSettings.h"

#include "app/ErrorLog.h"
#include "app/QkIniFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tw {

namespace {

QStringList linesOf(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList l = t.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString linesText(const QStringList& lines)
{
    QString t;
    for (const QString& l : lines)
        t += l + QStringLiteral("\r\n");
    return t;
}

// More than one empty entry: empty entries go from the end until one is left.
void removeExtraEmptyItems(QStringList& list)
{
    if (list.count(QString()) <= 1)
        return;
    for (qsizetype i = list.size() - 1; i >= 0 && list.count(QString()) > 1; --i)
        if (list[i].isEmpty())
            list.removeAt(i);
}

bool jobOrSettings(const TReportSettingsContext& c) { return c.JobRun || c.SettingsMode; }

struct Flag {
    const char* Name;
    bool TReportSettings::*Field;
};

const Flag kFilterFlags[] = {
    {"FilterUse", &TReportSettings::FilterUse},
    {"FilterModified", &TReportSettings::FilterModified},
    {"FilterNew", &TReportSettings::FilterNew},
    {"FilterError", &TReportSettings::FilterError},
    {"FilterSkipped", &TReportSettings::FilterSkipped},
    {"FilterOKAlert", &TReportSettings::FilterOKAlert},
    {"FilterOKNoAlert", &TReportSettings::FilterOKNoAlert},
    {"FilterAutofix", &TReportSettings::FilterAutofix},
    {"FilterCodeReview", &TReportSettings::FilterCodeReview},
    {"FilterCodeMetrics", &TReportSettings::FilterCodeMetrics},
    {"FilterPseudocode", &TReportSettings::FilterPseudocode},
    {"FilterCRUD", &TReportSettings::FilterCRUD},
    {"FilterFlowchart", &TReportSettings::FilterFlowchart},
    {"FilterCallTree", &TReportSettings::FilterCallTree},
    {"FilterOnlyInvalidDiagram", &TReportSettings::FilterOnlyInvalidDiagram},
    {"FilterOnlySuppressedCodeReview", &TReportSettings::FilterOnlySuppressedCodeReview},
};

const Flag kAuditFlags[] = {
    {"CodeAudit_Enable", &TReportSettings::CodeAudit_Enable},
    {"CodeAudit_CodeMetrics", &TReportSettings::CodeAudit_CodeMetrics},
    {"CodeAudit_Flowchart", &TReportSettings::CodeAudit_Flowchart},
    {"CodeAudit_CallTree", &TReportSettings::CodeAudit_CallTree},
    {"CodeAudit_CRUD", &TReportSettings::CodeAudit_CRUD},
    {"CodeAudit_CRUD2", &TReportSettings::CodeAudit_CRUD2},
    {"CodeAudit_AutoFix", &TReportSettings::CodeAudit_AutoFix},
    {"CodeAudit_CodeReview", &TReportSettings::CodeAudit_CodeReview},
    {"CodeAudit_StructureView", &TReportSettings::CodeAudit_StructureView},
};

// The filter values from FilterUse to FilterRefreshStatus_2, in the table's order.
void readFilter(TReportSettings& s, const TQkIniFile& ini)
{
    for (const Flag& f : kFilterFlags)
        if (ini.ValueExists(QLatin1String(f.Name)))
            s.*f.Field = ini.ReadBool(QLatin1String(f.Name));
    if (ini.ValueExists(QStringLiteral("FilterCodeReviewCat")))
        CheckCodeReviewCategories(s, ini.ReadString(QStringLiteral("FilterCodeReviewCat")));
    if (ini.ValueExists(QStringLiteral("FilterFileNameMask")))
        s.FilterFileNameMask = ini.ReadString(QStringLiteral("FilterFileNameMask"));
    if (ini.ValueExists(QStringLiteral("FilterContentMask")))
        s.FilterContentMask = ini.ReadString(QStringLiteral("FilterContentMask"));
    if (ini.ValueExists(QStringLiteral("FilterHideEmptyFolders")))
        s.FilterHideEmptyFolders = ini.ReadBool(QStringLiteral("FilterHideEmptyFolders"));
    for (const auto& [name, field] : {std::pair{"SortBy", &TReportSettings::SortBy}, {"SortDir", &TReportSettings::SortDir},
                                      {"FilterRefreshStatus_1", &TReportSettings::FilterRefreshStatus_1},
                                      {"FilterRefreshStatus_2", &TReportSettings::FilterRefreshStatus_2}})
        if (ini.ValueExists(QLatin1String(name)))
            s.*field = ini.ReadInteger(QLatin1String(name));
}

void writeFilter(const TReportSettings& s, TQkIniFile& ini)
{
    for (const Flag& f : kFilterFlags)
        ini.WriteBool(QLatin1String(f.Name), s.*f.Field);
    ini.WriteString(QStringLiteral("FilterCodeReviewCat"), s.FilterCodeReviewCat);
    ini.WriteString(QStringLiteral("FilterFileNameMask"), s.FilterFileNameMask);
    ini.WriteString(QStringLiteral("FilterContentMask"), s.FilterContentMask);
    ini.WriteBool(QStringLiteral("FilterHideEmptyFolders"), s.FilterHideEmptyFolders);
    ini.WriteInteger(QStringLiteral("SortBy"), s.SortBy);
    ini.WriteInteger(QStringLiteral("SortDir"), s.SortDir);
    ini.WriteInteger(QStringLiteral("FilterRefreshStatus_1"), s.FilterRefreshStatus_1);
    ini.WriteInteger(QStringLiteral("FilterRefreshStatus_2"), s.FilterRefreshStatus_2);
}

// CodeAudit_Enable to SummaryWidgets.
void readAudit(TReportSettings& s, const TQkIniFile& ini)
{
    for (const Flag& f : kAuditFlags)
        if (ini.ValueExists(QLatin1String(f.Name)))
            s.*f.Field = ini.ReadBool(QLatin1String(f.Name));
    if (ini.ValueExists(QStringLiteral("CodeAudit_CR_Details"))) {
        TReportSettings::SetItemChecksFromText(s.CRChecks, ini.ReadString(QStringLiteral("CodeAudit_CR_Details")));
        s.NeedSetCR = false;
    }
    if (ini.ValueExists(QStringLiteral("CodeAudit_SV_Details"))) {
        TReportSettings::SetItemChecksFromText(s.SVChecks, ini.ReadString(QStringLiteral("CodeAudit_SV_Details")));
        s.NeedSetSV = false;
    }
    if (ini.ValueExists(QStringLiteral("CodeAudit_CodeReviewSort")))
        s.CodeReviewSortIndex = ini.ReadInteger(QStringLiteral("CodeAudit_CodeReviewSort")) != 0 ? 1 : 0;
    if (ini.ValueExists(QStringLiteral("ShowMainTreeLegend")))
        s.ShowMainTreeLegend = ini.ReadBool(QStringLiteral("ShowMainTreeLegend"));
    if (ini.ValueExists(QStringLiteral("ExpandMainTree")))
        s.ExpandCollapsed = ini.ReadInteger(QStringLiteral("ExpandMainTree")) == 0;
    if (ini.ValueExists(QStringLiteral("IncludeObservations")))
        s.IncludeObservations = ini.ReadBool(QStringLiteral("IncludeObservations"));
    if (ini.ValueExists(QStringLiteral("Project Summary")))
        s.GenerateSummary = ini.ReadBool(QStringLiteral("Project Summary"));
    if (ini.ValueExists(QStringLiteral("Project Summary Layout")))
        s.SummaryLayoutIndex = ini.ReadInteger(QStringLiteral("Project Summary Layout"));
    if (ini.ValueExists(QStringLiteral("Summary for Project")))
        s.SummaryProject = ini.ReadBool(QStringLiteral("Summary for Project"));
    if (ini.ValueExists(QStringLiteral("Summary for Folder")))
        s.SummaryFolder = ini.ReadBool(QStringLiteral("Summary for Folder"));
    if (ini.ValueExists(QStringLiteral("Summary for Script")))
        s.SummaryScript = ini.ReadBool(QStringLiteral("Summary for Script"));
    if (ini.ValueExists(QStringLiteral("SummaryWidgets")))
        s.ApplySummaryWidgets(ini.ReadString(QStringLiteral("SummaryWidgets")));
}

// The row limits, the top-violated-rules group and the method filter and grouping.
void readLimits(TReportSettings& s, const TQkIniFile& ini)
{
    for (int i = 0; i < kRowLimitCount; ++i)
        s.RowLimitIndex[size_t(i)] = ClampRowLimit(ini.ReadInteger(RowLimitValueNames()[i])) - 1;
    s.TopViolatedRulesFilterGroupID = ini.ReadInteger(QStringLiteral("TopViolatedRulesFilterGroupID"));
    s.TopViolatedRulesFilterGroupName = ini.ReadString(QStringLiteral("TopViolatedRulesFilterGroupName"));
    s.CodeMetricsByMethodFilter = ini.ValueExists(QStringLiteral("CodeMetricsByMethodFilter"))
                                      ? ini.ReadInteger(QStringLiteral("CodeMetricsByMethodFilter"))
                                      : -1;
    s.CodeMetricsByMethodGrouping = ini.ValueExists(QStringLiteral("CodeMetricsByMethodGrouping"))
                                        ? ini.ReadInteger(QStringLiteral("CodeMetricsByMethodGrouping"))
                                        : -1;
}

void writeAudit(const TReportSettings& s, TQkIniFile& ini)
{
    for (const Flag& f : kAuditFlags)
        ini.WriteBool(QLatin1String(f.Name), s.*f.Field);
    ini.WriteString(QStringLiteral("CodeAudit_CR_Details"), TReportSettings::CheckStatesText(s.CRChecks));
    ini.WriteString(QStringLiteral("CodeAudit_SV_Details"), TReportSettings::CheckStatesText(s.SVChecks));
    ini.WriteInteger(QStringLiteral("CodeAudit_CodeReviewSort"), s.CodeReviewSortIndex < 0 ? 2 : s.CodeReviewSortIndex);
    ini.WriteBool(QStringLiteral("ShowMainTreeLegend"), s.ShowMainTreeLegend);
    ini.WriteInteger(QStringLiteral("ExpandMainTree"), s.ExpandCollapsed ? 0 : 2);
    ini.WriteBool(QStringLiteral("IncludeObservations"), s.IncludeObservations);
    ini.WriteBool(QStringLiteral("Project Summary"), s.GenerateSummary);
    ini.WriteInteger(QStringLiteral("Project Summary Layout"), s.SummaryLayoutIndex);
    ini.WriteBool(QStringLiteral("Summary for Project"), s.SummaryProject);
    ini.WriteBool(QStringLiteral("Summary for Folder"), s.SummaryFolder);
    ini.WriteBool(QStringLiteral("Summary for Script"), s.SummaryScript);
    ini.WriteString(QStringLiteral("SummaryWidgets"), s.SummaryWidgetsText());
    for (int i = 0; i < kRowLimitCount; ++i)
        ini.WriteInteger(RowLimitValueNames()[i], s.RowLimitIndex[size_t(i)] + 1);
    ini.WriteInteger(QStringLiteral("TopViolatedRulesFilterGroupID"), s.TopViolatedRulesFilterGroupID);
    ini.WriteString(QStringLiteral("TopViolatedRulesFilterGroupName"), s.TopViolatedRulesFilterGroupName);
    ini.WriteInteger(QStringLiteral("CodeMetricsByMethodFilter"), s.CodeMetricsByMethodFilter);
    ini.WriteInteger(QStringLiteral("CodeMetricsByMethodGrouping"), s.CodeMetricsByMethodGrouping);
}

void readTitleText(TReportSettings& s, const TReportSettingsContext& c, const TQkIniFile& ini)
{
    if (ini.ValueExists(QStringLiteral("DocTitleText"))) {
        s.DocTitleText = ini.ReadString(QStringLiteral("DocTitleText"));
        s.RecentTitles = {s.DocTitleText};
        s.UseProjectNameAsTitle = false;
    }
    if (c.JobRun && s.DocTitleText.isEmpty())
        s.DocTitleText = c.JobName;
    if (ini.ValueExists(QStringLiteral("DocAuthorText")))
        s.DocAuthorText = ini.ReadString(QStringLiteral("DocAuthorText"));
    if (ini.ValueExists(QStringLiteral("DocCommentsText")))
        s.DocCommentsText = ini.ReadString(QStringLiteral("DocCommentsText"));
}

QString versionText()
{
    return GetExeReleaseText(false);
}

} // namespace

const QStringList& RowLimitEntries()
{
    static const QStringList l = {QStringLiteral("Show Top 10"), QStringLiteral("Show Top 50"),
                                  QStringLiteral("Show Top 100"), QStringLiteral("Show All")};
    return l;
}

const QStringList& RowLimitValueNames()
{
    static const QStringList l = {
        QStringLiteral("TopComplexPkgsByVgRows_v1"),      QStringLiteral("TopComplexPkgsByMIRows_v1"),
        QStringLiteral("TopComplexPkgsByHVolumeRows_v1"), QStringLiteral("TopComplexPkgsByIntfCmpRows_v1"),
        QStringLiteral("TopAvgMethodComplexityRows_v1"),  QStringLiteral("TopAvgMethodMIRows_v1"),
        QStringLiteral("TopAvgMethodHVolumeRows_v1"),     QStringLiteral("TopAvgMethodIntfCmpRows_v1"),
        QStringLiteral("TopViolatedRulesRows_v1"),        QStringLiteral("CodeMetricsByMethodRows_v1")};
    return l;
}

int ClampRowLimit(int value) { return value >= 1 && value <= 4 ? value : 1; }

QString TReportSettings::SummaryWidgetsText() const
{
    QStringList entries;
    for (const TSummaryPanelEntry& e : SummaryPanels) {
        QString caption = e.Caption;
        caption.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        entries << (e.Checked ? QStringLiteral("1") : QStringLiteral("0")) + QLatin1Char('\t') + e.Widget +
                       QLatin1Char('\t') + caption;
    }
    return entries.join(QLatin1Char('~'));
}

void TReportSettings::ApplySummaryWidgets(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('~'));
    for (int i = 0; i < parts.size() && i < SummaryPanels.size(); ++i)
        SummaryPanels[i].Checked = parts[i].section(QLatin1Char('\t'), 0, 0) == QLatin1String("1");
}

QString TReportSettings::CheckStatesText(const QList<bool>& checks)
{
    QString t;
    for (bool c : checks)
        t += c ? QStringLiteral("1~") : QStringLiteral("0~");
    return t;
}

void TReportSettings::SetItemChecksFromText(QList<bool>& checks, const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('~'));
    for (int i = 0; i < checks.size(); ++i)
        checks[i] = parts.value(i) != QLatin1String("0");
}

QString TReportSettings::ReportTitle() const
{
    return UseProjectNameAsTitle ? ProjectDisplayName : DocTitleText.trimmed();
}

bool ApplyOutputFolderName(TReportSettings& s, const TReportSettingsContext& c, const QString& value)
{
    // Only absolute paths: a relative one would land wherever the program was started.
    if (!value.startsWith(QLatin1Char('/')) || QFileInfo(value).isRelative())
        return false;
    if (c.DatabaseOpen)
        s.OutputFolderName = value;
    return true;
}

bool ApplyOutputFileName(TReportSettings& s, const TReportSettingsContext& c, const QString& value)
{
    const QStringList parts = value.trimmed().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.first().isEmpty())
        return false;
    if (c.DatabaseOpen)
        s.OutputFileName = value.contains(QLatin1Char('.')) ? value : value + QStringLiteral(".html");
    return true;
}

void CheckCodeReviewCategories(TReportSettings& s, const QString& value)
{
    if (value.isEmpty())
        return;
    // Without the category tree the checked entries are the stored ones,
    // added to those already checked (none is unchecked).
    QStringList have = s.FilterCodeReviewCat.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (const QString& part : value.split(QLatin1Char('.')))
        if (!part.isEmpty() && !have.contains(part))
            have << part;
    s.FilterCodeReviewCat = have.isEmpty() ? QString() : have.join(QLatin1Char('.')) + QLatin1Char('.');
}

bool LoadReportSettings(TReportSettings& s, const TReportSettingsContext& c, bool asTemplate, const QString& file)
{
    TQkIniFile ini(file);
    ini.SetNotNeedUpdate(true);
    if (!ini.OpenKey(kProjectReporterKey, false)) {
        if (asTemplate)
            s.TemplateCurrentFileName = file;
        return true;
    }
    if (jobOrSettings(c) && ini.ValueExists(QStringLiteral("ScopeSelectOnly")))
        s.ScopeSelectOnly = ini.ReadBool(QStringLiteral("ScopeSelectOnly"));
    for (const auto& [name, field] :
         {std::pair{"FolderForEachChm", &TReportSettings::FolderForEachChm},
          {"ViewChmAfterCreation", &TReportSettings::ViewChmAfterCreation},
          {"IncludeReportDescription", &TReportSettings::IncludeReportDescription}})
        if (ini.ValueExists(QLatin1String(name)))
            s.*field = ini.ReadBool(QLatin1String(name));

    if (asTemplate) {
        if (s.IncludeReportDescription || c.JobEdit)
            readTitleText(s, c, ini);
        s.IncludeReportOutput = ini.ReadBool(QStringLiteral("IncludeReportOutput"));
        if (s.IncludeReportOutput || c.JobEdit) {
            if (ini.ValueExists(QStringLiteral("OutputFolderName")))
                ApplyOutputFolderName(s, c, ini.ReadString(QStringLiteral("OutputFolderName")));
            if (ini.ValueExists(QStringLiteral("OutputFileName")))
                ApplyOutputFileName(s, c, ini.ReadString(QStringLiteral("OutputFileName")));
        }
        readFilter(s, ini);
        readAudit(s, ini);
        readLimits(s, ini);
        s.TemplateCurrentFileName = file;
        return true;
    }

    if (ini.ValueExists(QStringLiteral("DocTitle"))) {
        s.RecentTitles = linesOf(ini.ReadString(QStringLiteral("DocTitle")));
        s.DocTitleText = s.RecentTitles.value(0);
    }
    if (ini.ValueExists(QStringLiteral("DocAuthor")))
        s.Authors = linesOf(ini.ReadString(QStringLiteral("DocAuthor")));
    removeExtraEmptyItems(s.Authors);
    if (ini.ValueExists(QStringLiteral("DocComments")))
        s.Comments = linesOf(ini.ReadString(QStringLiteral("DocComments")));
    removeExtraEmptyItems(s.Comments);
    s.IncludeReportOutput = ini.ReadBool(QStringLiteral("IncludeReportOutput"));
    if (c.JobEdit || c.JobRun)
        readTitleText(s, c, ini);
    if (jobOrSettings(c)) {
        if (ini.ValueExists(QStringLiteral("OutputFolderName")))
            ApplyOutputFolderName(s, c, ini.ReadString(QStringLiteral("OutputFolderName")));
        if (ini.ValueExists(QStringLiteral("OutputFileName")))
            ApplyOutputFileName(s, c, ini.ReadString(QStringLiteral("OutputFileName")));
        if (c.JobRun && c.DatabaseOpen) {
            // A job's reports do not overwrite each other: the start time goes into the name.
            const QFileInfo fi(s.OutputFileName);
            const QString name = fi.completeBaseName(), ext = fi.suffix();
            if (!name.isEmpty()) {
                const QDateTime now = c.Now.isValid() ? c.Now : QDateTime::currentDateTime();
                const QString folder = s.OutputFileName.left(s.OutputFileName.size() - fi.fileName().size());
                s.OutputFileName = folder + name + now.toString(QStringLiteral("_yyyyMMdd_HHmm")) +
                                   (ext.isEmpty() ? QString() : QLatin1Char('.') + ext);
            }
        }
        if (ini.ValueExists(QStringLiteral("AddReportToHistory")))
            s.AddReportToHistory = ini.ReadBool(QStringLiteral("AddReportToHistory"));
        readFilter(s, ini);
    }
    readAudit(s, ini);
    if (jobOrSettings(c))
        readLimits(s, ini);
    const QString current = ini.ReadString(QStringLiteral("TemplateCurrentFileName"));
    if (!current.isEmpty() && QFileInfo::exists(current))
        return LoadReportSettings(s, c, true, current);
    return true;
}

void SaveReportSettings(const TReportSettings& s, const TReportSettingsContext& c, bool asTemplate, const QString& file)
{
    if (asTemplate && file.isEmpty())
        return;
    TQkIniFile ini(file);
    ini.OpenKey(kProjectReporterKey, true);
    if (jobOrSettings(c))
        ini.WriteBool(QStringLiteral("ScopeSelectOnly"), s.ScopeSelectOnly);
    ini.WriteBool(QStringLiteral("IncludeReportDescription"), s.IncludeReportDescription);
    ini.WriteBool(QStringLiteral("ViewChmAfterCreation"), s.ViewChmAfterCreation);
    ini.WriteBool(QStringLiteral("FolderForEachChm"), s.FolderForEachChm);
    ini.WriteBool(QStringLiteral("IncludeReportOutput"), s.IncludeReportOutput);
    auto texts = [&] {
        ini.WriteString(QStringLiteral("DocTitleText"), s.ReportTitle());
        ini.WriteString(QStringLiteral("DocAuthorText"), s.DocAuthorText);
        ini.WriteString(QStringLiteral("DocCommentsText"), s.DocCommentsText);
    };
    auto output = [&] {
        ini.WriteString(QStringLiteral("OutputFolderName"), s.OutputFolderName);
        ini.WriteString(QStringLiteral("OutputFileName"), s.OutputFileName);
    };
    if (asTemplate) {
        ini.WriteString(QStringLiteral("Version"), versionText());
        if (s.IncludeReportDescription)
            texts();
        if (s.IncludeReportOutput)
            output();
    } else {
        ini.WriteString(QStringLiteral("DocTitle"), linesText(s.RecentTitles));
        ini.WriteString(QStringLiteral("DocAuthor"), linesText(s.Authors));
        ini.WriteString(QStringLiteral("DocComments"), linesText(s.Comments));
        if (c.JobEdit)
            texts();
        ini.WriteString(QStringLiteral("TemplateCurrentFileName"), s.TemplateCurrentFileName);
        if (c.SettingsMode)
            output();
        ini.WriteBool(QStringLiteral("AddReportToHistory"), s.AddReportToHistory);
    }
    if (asTemplate || jobOrSettings(c))
        writeFilter(s, ini);
    writeAudit(s, ini);
    ini.Close();
}

void GetReportOptions(const TReportSettings& s, const TReportSettingsContext& c, TObjectOptionsRec& r)
{
    if (jobOrSettings(c))
        r.ScopeSelectOnly = s.ScopeSelectOnly;
    r.IncludeReportDescription = s.IncludeReportDescription;
    r.ViewChmAfterCreation = s.ViewChmAfterCreation;
    r.FolderForEachChm = s.FolderForEachChm;
    r.IncludeReportOutput = s.IncludeReportOutput;
    r.DocTitle = s.ReportTitle();
    r.DocAuthor = s.DocAuthorText;
    r.DocComments = s.DocCommentsText;
    r.OutputFolderName = s.OutputFolderName;
    r.OutputFileName = s.OutputFileName;
    r.AddReportToHistory = s.AddReportToHistoryVisible ? s.AddReportToHistory : true;
    r.FilterUse = s.FilterUse;
    r.FilterModified = s.FilterModified;
    r.FilterNew = s.FilterNew;
    r.FilterError = s.FilterError;
    r.FilterSkipped = s.FilterSkipped;
    r.FilterOKAlert = s.FilterOKAlert;
    r.FilterOKNoAlert = s.FilterOKNoAlert;
    r.FilterAutofix = s.FilterAutofix;
    r.FilterCodeReview = s.FilterCodeReview;
    r.FilterCodeMetrics = s.FilterCodeMetrics;
    r.FilterPseudocode = s.FilterPseudocode;
    r.FilterCRUD = s.FilterCRUD;
    r.FilterFlowchart = s.FilterFlowchart;
    r.FilterCallTree = s.FilterCallTree;
    r.FilterOnlyInvalidDiagram = s.FilterOnlyInvalidDiagram;
    r.FilterOnlySuppressedCodeReview = s.FilterOnlySuppressedCodeReview;
    r.FilterCodeReviewCat = s.FilterCodeReviewCat;
    r.FilterFileNameMask = s.FilterFileNameMask;
    r.FilterContentMask = s.FilterContentMask;
    r.FilterHideEmptyFolders = s.FilterHideEmptyFolders;
    r.SortBy = s.SortBy;
    r.SortDir = s.SortDir;
    r.FilterRefreshStatus_1 = s.FilterRefreshStatus_1;
    r.FilterRefreshStatus_2 = s.FilterRefreshStatus_2;
    r.CodeAudit_Enable = s.CodeAudit_Enable;
    r.CodeAudit_CodeMetrics = s.CodeAudit_CodeMetrics;
    r.CodeAudit_Flowchart = s.CodeAudit_Flowchart;
    r.CodeAudit_CallTree = s.CodeAudit_CallTree;
    r.CodeAudit_CRUD = s.CodeAudit_CRUD;
    r.CodeAudit_CRUD2 = s.CodeAudit_CRUD2;
    r.CodeAudit_Autofix = s.CodeAudit_AutoFix;
    r.CodeAudit_CodeReview = s.CodeAudit_CodeReview;
    r.CodeAudit_StructureView = s.CodeAudit_StructureView;
    r.CodeAudit_CR_Details = TReportSettings::CheckStatesText(s.CRChecks);
    QString names;
    for (const QString& n : s.CRNames)
        names += n + QLatin1Char('\t');
    r.CodeAudit_CR_Names = names;
    r.CodeAudit_SV_Details = TReportSettings::CheckStatesText(s.SVChecks);
    r.CodeAudit_CodeReviewSort = TClusterSortOption(s.CodeReviewSortIndex < 0 ? 2 : s.CodeReviewSortIndex);
    r.ShowMainTreeLegend = s.ShowMainTreeLegend;
    r.ExpandMainTree = s.ExpandCollapsed ? teCollapse : teExpandTopmost;
    r.IncludeObservations = s.IncludeObservations;
    r.GenerateSummary = s.GenerateSummary;
    r.ProjectSummaryDefaultLayout = s.SummaryLayoutIndex == 1;
    r.SummaryForProject = s.GenerateSummary && s.SummaryProject;
    r.SummaryForFolder = s.GenerateSummary && s.SummaryFolder;
    r.SummaryForScript = s.GenerateSummary && s.SummaryScript;
    r.ProjectSummaryWidgets = s.SummaryWidgetsText();
    std::int32_t* limits[] = {&r.SummaryTopComplexPkgsByVgRows,      &r.SummaryTopComplexPkgsByMIRows,
                              &r.SummaryTopComplexPkgsByHVolumeRows, &r.SummaryTopComplexPkgsByIntfCmpRows,
                              &r.SummaryTopAvgMethodComplexityRows,  &r.SummaryTopAvgMethodMIRows,
                              &r.SummaryTopAvgMethodHVolumeRows,     &r.SummaryTopAvgMethodIntfCmpRows,
                              &r.SummaryTopViolatedRulesRows,        &r.SummaryTopCodeMetricsByMethodRows};
    for (int i = 0; i < kRowLimitCount; ++i)
        *limits[i] = s.RowLimitIndex[size_t(i)] + 1;
    r.SummaryTopViolatedRulesFilterGroupID = s.TopViolatedRulesFilterGroupID;
    r.SummaryTopViolatedRulesFilterGroupName = s.TopViolatedRulesFilterGroupName;
    r.SummaryCodeMetricsByMethodFilter = s.CodeMetricsByMethodFilter;
    r.SummaryCodeMetricsByMethodGrouping = s.CodeMetricsByMethodGrouping;
}

bool ReportSettingsChanged(const TReportSettings& s, const TReportSettingsContext& c, const TObjectOptionsRec& rec)
{
    TObjectOptionsRec now = rec;
    GetReportOptions(s, c, now);
    if (s.TemplateCurrentFileName.isEmpty()) {
        // Without a template only the content of the report counts.
        now.IncludeReportDescription = rec.IncludeReportDescription;
        now.DocTitle = rec.DocTitle;
        now.DocAuthor = rec.DocAuthor;
        now.DocComments = rec.DocComments;
        now.IncludeReportOutput = rec.IncludeReportOutput;
        now.OutputFolderName = rec.OutputFolderName;
        now.OutputFileName = rec.OutputFileName;
        now.FolderForEachChm = rec.FolderForEachChm;
        now.ViewChmAfterCreation = rec.ViewChmAfterCreation;
        now.ScopeSelectOnly = rec.ScopeSelectOnly;
    } else if (!s.IncludeReportDescription) {
        now.DocTitle = rec.DocTitle;
        now.DocAuthor = rec.DocAuthor;
        now.DocComments = rec.DocComments;
    }
    if (!s.AddReportToHistoryVisible)
        now.AddReportToHistory = rec.AddReportToHistory;
    return !(now == rec);
}

bool ReadTemplateOptions(const QString& file, const TReportSettingsContext& c, TObjectOptionsRec& r)
{
    TQkIniFile ini(file);
    ini.SetNotNeedUpdate(true);
    if (!ini.OpenKey(kProjectReporterKey, false))
        return true;
    auto b = [&](const char* name, bool& field) {
        if (ini.ValueExists(QLatin1String(name)))
            field = ini.ReadBool(QLatin1String(name));
    };
    auto str = [&](const char* name, QString& field) {
        if (ini.ValueExists(QLatin1String(name)))
            field = ini.ReadString(QLatin1String(name));
    };
    auto i = [&](const char* name, std::int32_t& field) {
        if (ini.ValueExists(QLatin1String(name)))
            field = ini.ReadInteger(QLatin1String(name));
    };
    if (jobOrSettings(c))
        b("ScopeSelectOnly", r.ScopeSelectOnly);
    r.IncludeReportDescription = ini.ReadBool(QStringLiteral("IncludeReportDescription"));
    if (r.IncludeReportDescription) {
        str("DocTitleText", r.DocTitle);
        str("DocAuthorText", r.DocAuthor);
        str("DocCommentsText", r.DocComments);
    }
    r.IncludeReportOutput = ini.ReadBool(QStringLiteral("IncludeReportOutput"));
    if (r.IncludeReportOutput) {
        str("OutputFolderName", r.OutputFolderName);
        str("OutputFileName", r.OutputFileName);
        b("FolderForEachChm", r.FolderForEachChm);
        b("ViewChmAfterCreation", r.ViewChmAfterCreation);
    }
    b("FilterUse", r.FilterUse);
    b("FilterModified", r.FilterModified);
    b("FilterNew", r.FilterNew);
    b("FilterError", r.FilterError);
    b("FilterSkipped", r.FilterSkipped);
    b("FilterOKAlert", r.FilterOKAlert);
    b("FilterOKNoAlert", r.FilterOKNoAlert);
    b("FilterAutofix", r.FilterAutofix);
    b("FilterCodeReview", r.FilterCodeReview);
    b("FilterCodeMetrics", r.FilterCodeMetrics);
    b("FilterPseudocode", r.FilterPseudocode);
    b("FilterCRUD", r.FilterCRUD);
    b("FilterFlowchart", r.FilterFlowchart);
    b("FilterCallTree", r.FilterCallTree);
    b("FilterOnlyInvalidDiagram", r.FilterOnlyInvalidDiagram);
    b("FilterOnlySuppressedCodeReview", r.FilterOnlySuppressedCodeReview);
    str("FilterCodeReviewCat", r.FilterCodeReviewCat);
    str("FilterFileNameMask", r.FilterFileNameMask);
    str("FilterContentMask", r.FilterContentMask);
    i("SortBy", r.SortBy);
    i("SortDir", r.SortDir);
    b("CodeAudit_Enable", r.CodeAudit_Enable);
    b("CodeAudit_CodeMetrics", r.CodeAudit_CodeMetrics);
    b("CodeAudit_Flowchart", r.CodeAudit_Flowchart);
    b("CodeAudit_CallTree", r.CodeAudit_CallTree);
    b("CodeAudit_CRUD", r.CodeAudit_CRUD);
    b("CodeAudit_CRUD2", r.CodeAudit_CRUD2);
    b("CodeAudit_AutoFix", r.CodeAudit_Autofix);
    b("CodeAudit_CodeReview", r.CodeAudit_CodeReview);
    b("CodeAudit_StructureView", r.CodeAudit_StructureView);
    str("CodeAudit_CR_Details", r.CodeAudit_CR_Details);
    str("CodeAudit_SV_Details", r.CodeAudit_SV_Details);
    if (ini.ValueExists(QStringLiteral("CodeAudit_CodeReviewSort")))
        r.CodeAudit_CodeReviewSort = TClusterSortOption(ini.ReadInteger(QStringLiteral("CodeAudit_CodeReviewSort")));
    b("ShowMainTreeLegend", r.ShowMainTreeLegend);
    if (ini.ValueExists(QStringLiteral("ExpandMainTree")))
        r.ExpandMainTree = ini.ReadInteger(QStringLiteral("ExpandMainTree")) == 0 ? teCollapse : teExpandTopmost;
    b("Project Summary", r.GenerateSummary);
    if (ini.ValueExists(QStringLiteral("Project Summary Layout")))
        r.ProjectSummaryDefaultLayout = ini.ReadInteger(QStringLiteral("Project Summary Layout")) == 1;
    b("Summary for Project", r.SummaryForProject);
    b("Summary for Folder", r.SummaryForFolder);
    b("Summary for Script", r.SummaryForScript);
    str("SummaryWidgets", r.ProjectSummaryWidgets);
    std::int32_t* limits[] = {&r.SummaryTopComplexPkgsByVgRows,      &r.SummaryTopComplexPkgsByMIRows,
                              &r.SummaryTopComplexPkgsByHVolumeRows, &r.SummaryTopComplexPkgsByIntfCmpRows,
                              &r.SummaryTopAvgMethodComplexityRows,  &r.SummaryTopAvgMethodMIRows,
                              &r.SummaryTopAvgMethodHVolumeRows,     &r.SummaryTopAvgMethodIntfCmpRows,
                              &r.SummaryTopViolatedRulesRows,        &r.SummaryTopCodeMetricsByMethodRows};
    for (int n = 0; n < kRowLimitCount; ++n)
        *limits[n] = ClampRowLimit(ini.ReadInteger(RowLimitValueNames()[n]));
    r.SummaryCodeMetricsByMethodFilter = ini.ValueExists(QStringLiteral("CodeMetricsByMethodFilter"))
                                             ? ini.ReadInteger(QStringLiteral("CodeMetricsByMethodFilter"))
                                             : -1;
    r.SummaryCodeMetricsByMethodGrouping = ini.ValueExists(QStringLiteral("CodeMetricsByMethodGrouping"))
                                               ? ini.ReadInteger(QStringLiteral("CodeMetricsByMethodGrouping"))
                                               : -1;
    return true;
}

void SetDefaultOutputLocation(TReportSettings& s, const TReportSettingsContext& c, const QString& workFolder,
                              const QString& projectFileName, bool templateCurrent)
{
    if (!c.DatabaseOpen)
        return;
    if (c.JobRun) {
        s.OutputFolderName = workFolder + QStringLiteral("Reports/");
        if (!templateCurrent)
            s.OutputFileName = projectFileName + QStringLiteral(".html");
        return;
    }
    if (templateCurrent)
        return;
    s.OutputFolderName = workFolder + QStringLiteral("Reports/");
    s.OutputFileName = c.JobEdit ? projectFileName + QStringLiteral(".html")
                                 : projectFileName +
                                       (c.Now.isValid() ? c.Now : QDateTime::currentDateTime())
                                           .toString(QStringLiteral("_yyyyMMdd_HHmm")) +
                                       QStringLiteral(".html");
}

} // namespace tw
