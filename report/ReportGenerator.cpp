#include "report/ReportGenerator.h"

#include "app/AppFileRoutines.h"
#include "app/FreeDiskSpaceHandler.h"
#include "common/DisplayFormats.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "common/TextFields.h"
#include "jobs/JobRunner.h"
#include "platform/files/TextFiles.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "report/CRUDReportPages.h"
#include "report/ReportBrowser.h"
#include "report/ReportIndex.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"
#include "report/ScriptPages.h"
#include "report/SummaryPages.h"
#include "report/ReportTree.h"
#include "report/Observations.h"
#include "review/display/EntryTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace tw {

namespace {

TCRCustomRuleDefinitionCollection* g_rules = nullptr;

QString errorText(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

[[noreturn]] void fail(const QString& literal, const QVariantList& args)
{
    throw rtl::Exception(PickLangTextFmt(literal, args));
}

// The page-folder marker's text: what made the folder.
QByteArray markerText(const QString& entryPage)
{
    return QStringLiteral("Page folder of the Tarnwell report %1\n").arg(entryPage).toUtf8();
}

} // namespace

TReportStepWriters DefaultReportStepWriters()
{
    TReportStepWriters w;
    InstallReportTreeWriters(w);
    InstallScriptPageWriters(w);
    InstallCRUDPageWriters(w);
    InstallObservationWriters(w);
    InstallSummaryPageWriters(w);
    return w;
}

TReportStepWriters& ReportStepWriters()
{
    static TReportStepWriters writers = DefaultReportStepWriters();
    return writers;
}

void SetReportReviewRules(TCRCustomRuleDefinitionCollection* rules) { g_rules = rules; }

TCRCustomRuleDefinitionCollection* ReportReviewRules() { return g_rules; }

TProjectReportGenerator::TProjectReportGenerator() : FObservations(std::make_unique<TObservationModel>()) {}

void TProjectReportGenerator::ClearObservationGroups() { FObservations->ClearObservationGroups(); }

TProjectReportGenerator::~TProjectReportGenerator() = default;

void TProjectReportGenerator::SplitReportFile(const QString& reportFile, QString& outputFolder, QString& baseName,
                                              QString& pageFolder, QString& entryPageName)
{
    const QFileInfo fi(reportFile);
    outputFolder = withSlash(fi.absolutePath());
    const QString name = fi.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    baseName = dot > 0 ? name.left(dot) : name;
    pageFolder = outputFolder + baseName + QLatin1Char('/');
    entryPageName = baseName + QStringLiteral(".html");
}

void TProjectReportGenerator::SetProgressMax(int max)
{
    if (FHost)
        FHost->SetProgressMax(max);
}

void TProjectReportGenerator::StepProgress()
{
    if (FHost)
        FHost->StepProgress();
}

bool TProjectReportGenerator::IsAborted() { return FHost && FHost->IsAborted(); }

void TProjectReportGenerator::LogLine(const QString& text, TLineType type)
{
    if (FHost)
        FHost->LogLine(text, type);
}

void TProjectReportGenerator::ProcessMessagesThrottled()
{
    if (!FLastProcessMessages.isValid() || FLastProcessMessages.elapsed() > 100) {
        if (FHost)
            FHost->ProcessEvents();
        FLastProcessMessages.start();
    }
}

rtl::TDateTime TProjectReportGenerator::ReadLastAnalysisDate()
{
    TAnalysisDatabase* db = FMySQLTree ? FMySQLTree->AnalysisDatabase() : nullptr;
    if (!db)
        return 0;
    TASQLite3Query q(db->_DB, QStringLiteral("SELECT FINISHED \r\nFROM  AnalysisStat \r\nORDER BY FINISHED DESC LIMIT 1"));
    q.Open();
    const rtl::TDateTime value = q.Eof() || q.FieldIsNull(0) ? 0 : q.FieldFloat(0);
    q.Close();
    return value;
}

QString TProjectReportGenerator::FormatRunDate(rtl::TDateTime value)
{
    return rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), value).trimmed();
}

// A missing data file or template would give pages without heads or style:
// every record the run and its page writers read must be there.
void TProjectReportGenerator::checkDataFile()
{
    const QString name = DataFileName();
    if (!QFileInfo::exists(name))
        fail(QStringLiteral("The data file %s is missing; the report can not be written./"
                            "Файл данных %s не найден; отчет не может быть создан./"),
             {name});
    std::unique_ptr<IDataFileRecords> df = OpenDataFile();
    QList<std::pair<QString, QString>> needed = {{kReportSection, QStringLiteral("trnw_custom")},
                                                 {QStringLiteral("MAIN"), QStringLiteral("ListFiles")},
                                                 {kTreeStoreSection, kTreeStoreList}};
    for (const QString& t : ReportPageTemplateNames())
        needed.append({kReportSection, t});
    QByteArray list;
    if (df->ReadRecord(QStringLiteral("MAIN"), QStringLiteral("ListFiles"), list)) {
        rtl::StringList entries;
        entries.setText(DecodeSystemText(list));
        for (int i = 0; i < entries.count(); ++i) {
            const QString line = entries[i].trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char(';'));
            if (f.value(0).trimmed().compare(kReportSection, Qt::CaseInsensitive) == 0 && !f.value(1).trimmed().isEmpty())
                needed.append({kReportSection, f.value(1).trimmed()});
        }
    }
    for (const auto& [section, ident] : needed)
        if (!df->ValueExists(section, ident))
            fail(QStringLiteral("The data file %s has no template %s in its section %s; the report can not be written./"
                                "Файл данных %s не содержит шаблон %s в разделе %s; отчет не может быть создан./"),
                 {name, ident, section});
}

// Empties the page folder, but only one that a report made (or an empty one):
// a report named like another folder must not delete that folder's files.
void TProjectReportGenerator::preparePageFolder()
{
    const QDir dir(FPageFolder);
    const bool empty = dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!empty && !QFileInfo::exists(FPageFolder + kReportFolderMarker))
        fail(QStringLiteral("The folder %s holds files that no report wrote; it is not emptied and the report is not "
                            "written. Choose another report name or folder./"
                            "Папка %s содержит файлы, записанные не отчетом; она не очищается и отчет не создается. "
                            "Выберите другое имя отчета или папку./"),
             {QDir::toNativeSeparators(dir.absolutePath())});
    if (!empty)
        DeleteFolderTree(FPageFolder);
    QFile marker(FPageFolder + kReportFolderMarker);
    const QByteArray text = markerText(FEntryPageName);
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write(text) != text.size() || !marker.flush())
        throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(marker.fileName(), marker.errorString()));
}

void TProjectReportGenerator::visitNodes(TProjectTreeItem* start)
{
    const QList<TProjectTreeItem*> all = FTree->AllItems();
    for (qsizetype i = all.indexOf(start); i >= 0 && i < all.size(); ++i) {
        ProcessMessagesThrottled();
        if (IsAborted())
            return;
        TProjectTreeItem* node = all[i];
        if (const TSQLItem* item = node->Data())
            FReportFileNameList.insert(item->CodeID(), TreeItemFileKey(node));
        StepProgress();
    }
}

void TProjectReportGenerator::runSteps(TProjectTreeItem* start)
{
    TReportStepWriters& w = ReportStepWriters();
    TProjectTreeItem* first = FTree->Top(0);
    const TObjectOptionsRec& opt = ReportOptions();
    const TReportPrefRec& prefs = CurrentReportPrefs();

    checkDataFile();
    preparePageFolder();                                                          // 10
    WriteReportStyleSheet(FPageFolder, prefs);                                    // 11
    ExtractHTMLReportFiles(FPageFolder);                                          // 12
    WriteReportRationales(FPageFolder + QStringLiteral("rationales_data.js"), g_rules); // 13
    ExtractTreeStoreFiles(FPageFolder, &LinkLines);                               // 14
    if (w.ObjectTreePage)                                                         // 15
        w.ObjectTreePage(*this);

    MainTreeLines.add(QStringLiteral("var mainTree = ["));                        // 16
    MainTreeLines.add(QStringLiteral("<!-- TreeRootNodes -->"));
    if (w.WriteTreeLevel)
        w.WriteTreeLevel(*this, start);
    else
        visitNodes(start);
    MainTreeLines.add(QStringLiteral("];"));

    if (w.CRUD2Page)                                                              // 17
        w.CRUD2Page(*this);
    if (w.ReportSummaryPage)                                                      // 18
        w.ReportSummaryPage(*this);
    if (opt.SummaryForProject && w.ProjectSummaryPage)                            // 19
        w.ProjectSummaryPage(*this, first);
    if (opt.IncludeObservations && w.ObservationPages)                            // 20
        w.ObservationPages(*this);

    QString text = MainTreeLines.text();                                          // 21
    const QString topTag = QStringLiteral("<!-- TreeRootNodes -->");
    const qsizetype at = text.indexOf(topTag, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, topTag.size(), w.TreeTopEntries ? w.TreeTopEntries(*this, start) : QString());
    MainTreeLines.setText(text);
    for (int i = 1; i < MainTreeLines.count(); ++i)
        if (MainTreeLines[i].contains(QLatin1Char(']')) && MainTreeLines[i - 1].trimmed() == QLatin1String("},")) {
            QString prev = MainTreeLines[i - 1];
            prev.remove(prev.indexOf(QLatin1Char(',')), 1);
            MainTreeLines.setStrings(i - 1, prev);
        }
    if (w.ResolveCRUD2NodeLinks) {                                                // 22
        QString tree = MainTreeLines.text();
        w.ResolveCRUD2NodeLinks(*this, tree);
        MainTreeLines.setText(tree);
    }
    SaveReportPage(MainTreeLines, FPageFolder + QStringLiteral("MainTree.js"));

    auto label = [&](int code, const char* fallback) {                           // 23
        return w.StatusLabel ? w.StatusLabel(code) : QLatin1String(fallback);
    };
    const TReportStatusLabels labels{label(0, "<span class=\"ps_ok\">OK</span>"),
                                     label(2, "<span class=\"ps_error\">Error</span>"),
                                     label(4, "<span class=\"ps_new\">New</span>"),
                                     label(5, "<span class=\"ps_modified\">Modified</span>"),
                                     label(3, "<span class=\"ps_skipped\">Skipped</span>")};
    WriteReportIndex(FOutputFolder, FBaseName, FEntryPageName, QString(), QStringLiteral("Top_Frame.html"),
                     QStringLiteral("Left_Frame.html"), QStringLiteral("Object_Tree.html"),
                     QStringLiteral("Legend_Tree.html"), labels, FProjectName, FormatRunDate(rtl::Now()), FReportName,
                     opt.DocAuthor, opt.DocComments, opt.ShowMainTreeLegend, IsAborted());
    if (w.FilterMenu)                                                             // 24
        w.FilterMenu(*this);
}

void TProjectReportGenerator::Make(TMySQLTree* project, TProjectTreeView* tree, const QString& reportFile,
                                   IReportRunHost* host, const QString& reportName, const QString& projectName,
                                   bool onlySelected)
{
    if (!tree)
        return;
    // 1.
    FMySQLTree = project;
    FTree = tree;
    FOutFileName = reportFile;
    FHost = host;
    FReportName = reportName;
    FProjectName = projectName;
    FOnlySelected = onlySelected;
    FStartTime = rtl::Now();
    // 2. The start node.
    if (tree->TopCount() == 0)
        return;
    TProjectTreeItem* start = tree->Top(0);
    if (!start->Data()) {
        const QList<TProjectTreeItem*> all = tree->AllItems();
        start = all.size() > 1 ? all[1] : nullptr;
        if (!start)
            return;
    }
    // 3. Folders.
    SplitReportFile(reportFile, FOutputFolder, FBaseName, FPageFolder, FEntryPageName);
    if (!QDir().mkpath(FPageFolder))
        fail(QStringLiteral("Cannot create the folder %s./Не удается создать папку %s./"),
             {QDir::toNativeSeparators(FPageFolder)});
    // 4. The per-run holders.
    LinkLines.clear();
    MainTreeLines.clear();
    ObjectTreeLines.clear();
    FReportFileNameList.clear();
    FIncludedCodeIdList.clear();
    const TReportPrefRec* prefs =
        project && project->WorkPreferencesRec() ? &project->WorkPreferencesRec()->ReportPrefRec : nullptr;
    SetCurrentReportPrefs(prefs);
    struct Restore {
        TProjectReportGenerator* g;
        ~Restore()
        {
            g->ClearObservationGroups();
            SetCurrentReportPrefs(nullptr);
        }
    } restore{this};

    // 6. The log header.
    const TObjectOptionsRec& opt = ReportOptions();
    LogLine(PickLangTextFmt(QStringLiteral("Generation started on: %s/Генерация начата: %s/"), {FormatRunDate(rtl::Now())}),
            ltNormal);
    LogLine(QString(), ltNormal);
    LogLine(QStringLiteral("Report name: ") + opt.DocTitle, ltNormal);
    LogLine(QStringLiteral("Project name: ") + (project ? project->ProjectDisplayName() : QString()), ltNormal);
    const rtl::TDateTime last = ReadLastAnalysisDate();
    LogLine(QStringLiteral("Last analysis: ") +
                (last == 0 ? PickLangText(QStringLiteral("Not available/Нет данных/")) : FormatRunDate(last)),
            ltNormal);
    LogLine(QStringLiteral("Author: ") + opt.DocAuthor, ltNormal);
    LogLine(QStringLiteral("Comments: ") + opt.DocComments, ltNormal);
    LogLine(QString(), ltNormal);
    // 7. Free space where the report goes.
    TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(FOutputFolder, 0);
    // 8. Progress.
    int count = 0;
    if (ReportStepWriters().CollectIncludedScripts) {
        count = ReportStepWriters().CollectIncludedScripts(*this, start);
    } else {
        const QList<TProjectTreeItem*> all = tree->AllItems();
        for (qsizetype i = all.indexOf(start); i >= 0 && i < all.size(); ++i) {
            ++count;
            if (const TSQLItem* item = all[i]->Data(); item && item->IsFileType())
                FIncludedCodeIdList.append(item->CodeID());
        }
    }
    QStringList ids;
    for (int id : std::as_const(FIncludedCodeIdList))
        ids << QString::number(id);
    FIncludedCodeIDListSerialized = ids.join(QLatin1Char(','));
    if (opt.CodeAudit_Enable && opt.CodeAudit_CRUD2 && ReportStepWriters().CountCRUD2Nodes)
        count += ReportStepWriters().CountCRUD2Nodes(*this) / 10;
    SetProgressMax(count);
    // 9. Steps 10 to 24; the closing line is written whatever happens.
    std::exception_ptr failure;
    QString failureText;
    try {
        runSteps(start);
    } catch (const std::exception& e) {
        failure = std::current_exception();
        failureText = errorText(e);
    } catch (...) {
        failure = std::current_exception();
        failureText = QStringLiteral("Unknown error");
    }
    // 25.
    LogLine(QString(), ltNormal);
    const QString now = FormatRunDate(rtl::Now());
    if (failure) {
        LogLine(failureText, ltError);
        LogLine(PickLangTextFmt(QStringLiteral("Generation failed on: %s/Генерация завершилась ошибкой: %s/"), {now}),
                ltError);
        if (FHost)
            FHost->ReportFailed(failureText);
        FFailureReported = true;
        std::rethrow_exception(failure);
    }
    if (IsAborted())
        LogLine(PickLangTextFmt(QStringLiteral("Generation has been aborted by user on: %s/"
                                               "Генерация была прервана пользователем: %s/"),
                                {now}),
                ltError);
    else
        LogLine(PickLangTextFmt(QStringLiteral("Generation finished on: %s/Генерация завершена: %s/"), {now}), ltNormal);
    LinkLines.clear();
    // 26.
    const QString entry = FOutputFolder + FEntryPageName;
    if (opt.ViewChmAfterCreation && QFileInfo::exists(entry)) {
        const int code = FHost ? FHost->OpenInBrowser(entry) : OpenFileInBrowser(entry, 1);
        if (code == 2)
            fail(QStringLiteral("File %s not found/Файл %s не найден/"), {entry});
        CheckShellExecuteResult(code);
    }
}

void MakeProjectReport(TMySQLTree* project, TProjectTreeView* tree, const QString& reportFile, IReportRunHost* host,
                       const QString& reportName, const QString& projectName, bool onlySelected)
{
    TProjectReportGenerator generator;
    generator.ResetCounters();
    generator.ClearObservationGroups();
    try {
        generator.Make(project, tree, reportFile, host, reportName, projectName, onlySelected);
    } catch (const std::exception& e) {
        // A failure before the closing line ends the log with its message.
        if (!generator.FailureReported()) {
            const QString text = errorText(e);
            generator.LogLine(text, ltError);
            if (host)
                host->ReportFailed(text);
        }
        throw;
    }
}

int MakeProjectReportForJob(TMySQLTree* project, TProjectTreeView* tree, const QString& reportFile,
                            IReportRunHost* host, const QString& reportName, const QString& projectName,
                            bool onlySelected)
{
    try {
        MakeProjectReport(project, tree, reportFile, host, reportName, projectName, onlySelected);
    } catch (const std::exception&) {
        // Logged by the run and told to the host; the job goes on with its result bits.
        return kJobReportError;
    }
    return 0;
}

} // namespace tw
