#include "ui/compare/model/DifferencesModel.h"

#include "common/LangText.h"
#include "platform/rtl/DateTime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMetaObject>

#include <cmath>

namespace tw::ui {

namespace {

qint64 TickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

const QString kInserted = QStringLiteral("Inserted/Вставлена/");
const QString kDeleted = QStringLiteral("Deleted/Удалена/");
const QString kChanged = QStringLiteral("Changed/Изменена/");

} // namespace

// ---- the worker ---------------------------------------------------------------

TComparisonThread::TComparisonThread(TDifferencesModel* AOwner, const QString& ASource1, const QString& ASource2,
                                     bool ACaseSensitive, bool AIgnoreWhitespaces, int AScreenLines)
    : FOwner(AOwner), FSource1(ASource1), FSource2(ASource2), FCaseSensitive(ACaseSensitive),
      FIgnoreWhitespaces(AIgnoreWhitespaces), FScreenLines(AScreenLines)
{
    // The thread frees itself; the frame's end handler runs on the main thread first.
    connect(this, &QThread::finished, AOwner, [AOwner] { AOwner->ComparisonFinished(); });
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
    setPriority(QThread::HighPriority);
}

void TComparisonThread::run()
{
    FLastOutputLine = -1;
    FCount1 = FCount2 = 1;
    try {
        TTextComparator comparator;
        comparator.CaseSensitive = FCaseSensitive;
        comparator.IgnoreWhitespaces = FIgnoreWhitespaces;
        comparator.MaxForwardLookupLines = 1000;
        comparator.OnBlockCompared = [this](const TCompareList& l1, const TCompareList& l2, int last, bool finished,
                                            bool& terminated) { OnBlockCompared(l1, l2, last, finished, terminated); };
        FComparator = &comparator;
        FUpdateTicks = TickCount();
        comparator.Compare(FSource1, FSource2);
        FComparator = nullptr;
    } catch (...) {
        // The thread ends; the end handler still runs.
        FComparator = nullptr;
    }
}

bool TComparisonThread::IsUpdateDue() const { return TickCount() - FUpdateTicks > 1000; }

bool TComparisonThread::IsFirstScreenDue(int ALastComparedLine) const
{
    return FLastOutputLine < FScreenLines && FScreenLines < ALastComparedLine;
}

void TComparisonThread::OnBlockCompared(const TCompareList& l1, const TCompareList& l2, int ALastComparedLine,
                                        bool AFinished, bool& ATerminated)
{
    if (FOwner->OnWorkerEvent)
        FOwner->OnWorkerEvent(ALastComparedLine);
    ATerminated = isInterruptionRequested();
    if (!AFinished) {
        if (ATerminated)
            return;
        if (!IsUpdateDue() && !IsFirstScreenDue(ALastComparedLine))
            return;
    }
    MaxWidth1 = FComparator ? FComparator->MaxWidth1() : 1;
    MaxWidth2 = FComparator ? FComparator->MaxWidth2() : 1;
    // The comparator waits here, so the main thread may read its lists.
    QMetaObject::invokeMethod(
        FOwner, [&] { FOwner->DoOutput(*this, l1, l2, ALastComparedLine, MaxWidth1, MaxWidth2); },
        Qt::BlockingQueuedConnection);
    FUpdateTicks = TickCount();
}

// ---- the model ------------------------------------------------------------------

TDifferencesModel::TDifferencesModel(QObject* parent) : QObject(parent)
{
    FStatus[0] = PickLangText(kInserted);
    FStatus[1] = PickLangText(kDeleted);
    FStatus[2] = PickLangText(kChanged);
}

TDifferencesModel::~TDifferencesModel() { StopComparison(); }

const QList<TDifferencesModel::TActionText>& TDifferencesModel::ActionTexts()
{
    static const QList<TActionText> texts = {
        {"SearchFindAction", "Find.../Найти.../", "Find text/Поиск текста/"},
        {"SearchNextAction", "Find Next/Искать следущее/", "Find next/Искать вперёд/"},
        {"SearchPreviousAction", "Find Previous/Искать предыдущее/", "Find previous/Искать назад/"},
        {"GotoNextDiffAction", "Next difference/Следующее различие/",
         "Go to next difference/Перейти к следующему различию/"},
        {"GotoPrevDiffAction", "Previous difference/Предыдущее различие/",
         "Back to previous difference/Вернуться к предущему различию/"},
        {"ShowLineNumbersAction", "Show Line Numbers/Показывать номера строк/",
         "Show line numbers/Показывать номера строк/"},
        {"AutoResizeAction", "Columns Auto-size/Автоподбор ширины колонок/",
         "Columns auto-size/Автоподбор ширины колонок/"},
        {"CaseSensitiveAction", "Case Sensitive/Чувствительный к регистру/",
         "Char case sensitive comparison/Сравнение с учетом регистра символов/"},
        {"IgnoreWhitespacesAction", "Ignore Whitespaces/Игнорировать начальные и конечные пробелы/",
         "Ignore leading and trailing whitespaces/Игнорировать начальные и конечные пробелы/"},
        {"chRestoreResult", "Restore last compare result/Восстанавливать результат последнего сравнения/", ""},
    };
    return texts;
}

QString TDifferencesModel::Caption(const char* AActionName)
{
    for (const TActionText& t : ActionTexts())
        if (qstrcmp(t.Name, AActionName) == 0)
            return PickLangText(QString::fromUtf8(t.Caption));
    return QString();
}

QString TDifferencesModel::Hint(const char* AActionName)
{
    for (const TActionText& t : ActionTexts())
        if (qstrcmp(t.Name, AActionName) == 0)
            return PickLangText(QString::fromUtf8(t.Hint));
    return QString();
}

QString TDifferencesModel::StatusHint(int APanel)
{
    switch (APanel) {
    case 0: return PickLangText(QStringLiteral("Inserted Lines Total/"));
    case 1: return PickLangText(QStringLiteral("Deleted Lines Total/"));
    case 2: return PickLangText(QStringLiteral("Changed Lines Total/"));
    case 3: return PickLangText(QStringLiteral("Date-Time of Comparison Results/"));
    default: return QStringLiteral(" ");
    }
}

void TDifferencesModel::statusChanged()
{
    if (OnStatusChanged)
        OnStatusChanged();
}

void TDifferencesModel::ShowObjectDifferences(const QString& AObjectTitle1, const QString& AObjectName1,
                                              const QString& ASource1, const QString& AObjectTitle2,
                                              const QString& AObjectName2, const QString& ASource2)
{
    FObjectTitle1 = AObjectTitle1;
    FObjectName1 = AObjectName1;
    FSource1 = ASource1;
    FObjectTitle2 = AObjectTitle2;
    FObjectName2 = AObjectName2;
    FSource2 = ASource2;
    CompareTexts();
    if (RestoreResultVisible) {
        const double now = Now ? Now() : rtl::Now();
        FStatus[3] = rtl::FormatDateTime(DateFormat_Date + QLatin1Char(' ') + DateFormat_Time, now);
        statusChanged();
    }
}

void TDifferencesModel::CompareTexts()
{
    StopComparison();
    FSide1.Clear();
    FSide2.Clear();
    FTotalInserted = FTotalDeleted = FTotalChanged = 0;
    if (OnCleared)
        OnCleared();
    FProgressVisible = true;
    FProgressPosition = 0;
    statusChanged();
    FComparisonThread = new TComparisonThread(this, FSource1, FSource2, CaseSensitive, IgnoreWhitespaces, ScreenLines);
}

void TDifferencesModel::StopComparison()
{
    if (!FComparisonThread)
        return;
    FComparisonThread->requestInterruption();
    // Never a blocking wait: the worker's pending calls need this thread.
    while (FComparisonThread) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }
}

void TDifferencesModel::DoOutput(TComparisonThread& AThread, const TCompareList& l1, const TCompareList& l2,
                                 int ALastComparedLine, int AMaxWidth1, int AMaxWidth2)
{
    if (FProgressVisible && !l2.isEmpty())
        FProgressPosition = int(std::nearbyint(double(ALastComparedLine) * 100.0 / double(l2.size())));
    const int first = AThread.FLastOutputLine + 1;
    for (int k = first; k <= ALastComparedLine; ++k) {
        const TCompareLine& a = l1.at(k);
        const TCompareLine& b = l2.at(k);
        FSide1.LineNums << (a.State == lsFiller ? 0 : AThread.FCount1++);
        FSide2.LineNums << (b.State == lsFiller ? 0 : AThread.FCount2++);
        FSide1.Lines << a.Text;
        FSide1.States << a.State;
        FSide2.Lines << b.Text;
        FSide2.States << b.State;
        if (a.State == lsInserted || b.State == lsInserted)
            ++FTotalInserted;
        if (a.State == lsDeleted || b.State == lsDeleted)
            ++FTotalDeleted;
        if (a.State == lsChanged)
            ++FTotalChanged;
    }
    FMaxWidth1 = AMaxWidth1;
    FMaxWidth2 = AMaxWidth2;
    AThread.FLastOutputLine = ALastComparedLine;
    if (OnRowsAppended && first <= ALastComparedLine)
        OnRowsAppended(first, ALastComparedLine);
    statusChanged();
}

void TDifferencesModel::ComparisonFinished()
{
    FStatus[0] = QStringLiteral("%1: %2").arg(PickLangText(kInserted)).arg(FTotalInserted);
    FStatus[1] = QStringLiteral("%1: %2").arg(PickLangText(kDeleted)).arg(FTotalDeleted);
    FStatus[2] = QStringLiteral("%1: %2").arg(PickLangText(kChanged)).arg(FTotalChanged);
    FProgressVisible = false;
    FComparisonThread = nullptr;
    statusChanged();
}

void TDifferencesModel::ToggleCaseSensitive()
{
    CaseSensitive = !CaseSensitive;
    CompareTexts();
}

void TDifferencesModel::ToggleIgnoreWhitespaces()
{
    IgnoreWhitespaces = !IgnoreWhitespaces;
    CompareTexts();
}

void TDifferencesModel::ToggleShowLineNumbers()
{
    ShowLineNumbers = !ShowLineNumbers;
    if (OnGutterChanged)
        OnGutterChanged();
}

void TDifferencesModel::ToggleAutoResize()
{
    AutoResize = !AutoResize;
    if (AutoResize && OnLayoutRequested)
        OnLayoutRequested();
}

// ---- navigation -------------------------------------------------------------------

int TDifferencesModel::FindNextDiff(int ASide, int ACaretLine) const
{
    const QList<TLineState>& s = Side(ASide).States;
    const int n = int(s.size());
    int i = ACaretLine;
    if (i < 0 || i >= n)
        return -1;
    if (s.at(i) != lsEqual) {
        const TLineState block = s.at(i);
        while (i < n && s.at(i) == block)
            ++i;
    }
    while (i < n && s.at(i) == lsEqual)
        ++i;
    return i < n ? i : -1;
}

int TDifferencesModel::FindPrevDiff(int ASide, int ACaretLine) const
{
    const QList<TLineState>& s = Side(ASide).States;
    int i = ACaretLine;
    if (i < 0 || i >= s.size())
        return -1;
    if (s.at(i) != lsEqual) {
        const TLineState block = s.at(i);
        while (i >= 0 && s.at(i) == block)
            --i;
    }
    while (i >= 0 && s.at(i) == lsEqual)
        --i;
    return i;
}

int TDifferencesModel::DiffBlockStart(int ASide, int ALine) const
{
    const QList<TLineState>& s = Side(ASide).States;
    if (ALine < 0 || ALine >= s.size())
        return ALine;
    int i = ALine;
    while (i > 0 && s.at(i - 1) == s.at(ALine))
        --i;
    return i;
}

int TDifferencesModel::DiffBlockEnd(int ASide, int ALine) const
{
    const QList<TLineState>& s = Side(ASide).States;
    if (ALine < 0 || ALine >= s.size())
        return ALine;
    int i = ALine;
    while (i + 1 < s.size() && s.at(i + 1) == s.at(ALine))
        ++i;
    return i;
}

TDiffActionStates TDifferencesModel::UpdateActions(bool AEnabled, int AFocusedSide, int ACaretLine) const
{
    TDiffActionStates a;
    const bool hasText = (AFocusedSide == 0 || AFocusedSide == 1) && Side(AFocusedSide).Count() > 0;
    a.Find = hasText;
    a.FindNext = a.FindPrevious = hasText && AEnabled;
    a.NextDiff = hasText && FindNextDiff(AFocusedSide, ACaretLine) >= 0;
    a.PrevDiff = hasText && FindPrevDiff(AFocusedSide, ACaretLine) >= 0;
    a.ShowLineNumbers = FSide1.Count() > 0 || FSide2.Count() > 0;
    a.AutoResize = true;
    a.CaseSensitive = a.IgnoreWhitespaces = a.ShowLineNumbers;
    return a;
}

int TDifferencesModel::GutterWidth(int ACharWidth, int AImageWidth) const
{
    return ShowLineNumbers ? ACharWidth * CodeGutterDigitCount + AImageWidth + 10 : AImageWidth + 6;
}

int TDifferencesModel::LeftPanelWidth(int AClientWidth, int ASplitterWidth) const
{
    return AutoResize ? (AClientWidth - ASplitterWidth) / 2 : -1;
}

} // namespace tw::ui
