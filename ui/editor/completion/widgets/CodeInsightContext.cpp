#include "ui/editor/completion/widgets/CodeInsightContext.h"

#include "common/LangText.h"
#include "common/OracleNames.h"
#include "common/TextFields.h"
#include "ui/controls/ShareProcsWidgets.h"
#include "ui/editor/codeinsight/QueuedHandOff.h"
#include "ui/editor/completion/widgets/CodeInsightWindow.h"
#include "ui/editor/widget/CodeEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QScreen>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

namespace tw {

namespace {

bool g_busyCursor = false;

// A thread's step for the main thread, as an event the main thread alone
// delivers and deletes: the worker builds it and lets go of it when it posts.
constexpr QEvent::Type kThreadStepEvent = QEvent::Type(QEvent::User + 403);

class TThreadStepEvent : public QEvent {
public:
    explicit TThreadStepEvent(std::function<void()> AStep) : QEvent(kThreadStepEvent), Step(std::move(AStep)) {}
    void Run() const { Step(); }
    std::function<void()> Step;
};

using TThreadStepReceiver = THandOffReceiver<TThreadStepEvent, kThreadStepEvent>;

// Main thread only.
QObject* threadStepReceiver()
{
    static QPointer<QObject> receiver;
    if (!receiver)
        receiver = new TThreadStepReceiver(qApp);
    return receiver.data();
}

void postThreadStep(QObject* AReceiver, std::function<void()> AStep)
{
    if (!AReceiver)
        return; // no application any more
    auto* e = new TThreadStepEvent(std::move(AStep));
    HandOffPosted(AReceiver);
    QCoreApplication::postEvent(AReceiver, e);
}

const QString kNoParameters = QStringLiteral("Stored object has no parameters/Хранимый объект не имеет параметров/");

bool isNavigationOrEditKey(int k)
{
    switch (k) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete: return true;
    default: return false;
    }
}

// The characters that may start or refilter a completion when typed.
bool isTriggerChar(QChar c)
{
    const ushort u = c.unicode();
    return u == 8 || u == 26 || u == ' ' || u == '$' || u == '-' || u == '.' || (u >= '0' && u <= '9') ||
           (u >= 'A' && u <= 'Z') || u == '_' || (u >= 'a' && u <= 'z') || (u >= 192 && u <= 255);
}

} // namespace

void SetCodeInsightBusyCursor()
{
    if (!g_busyCursor) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        g_busyCursor = true;
    }
}

void ResetCodeInsightCursor()
{
    if (g_busyCursor) {
        QApplication::restoreOverrideCursor();
        g_busyCursor = false;
    }
}

bool PadLineToCaret(IEditorText& AText, TBufferCoord APos)
{
    if (APos.Line < 1 || APos.Line > AText.LineCount())
        return false;
    const QString line = AText.Line(APos.Line);
    if (line.size() >= APos.Char - 1)
        return false;
    const int len = int(line.size());
    AText.ReplaceRange({len + 1, APos.Line}, {len + 1, APos.Line}, QString(APos.Char - 1 - len, u' '));
    return true;
}

// ---- the thread ----------------------------------------------------------------

TCustomCodeInsightThread::TCustomCodeInsightThread(const TCodeInsightThreadParams& p)
    : FStartValue(p.StartValue),
      FByInforceKey(p.ByInforceKey),
      FState(std::make_shared<TCodeInsightThreadState>()),
      FHasWindow(p.Window != nullptr),
      FMemo(p.Editor),
      FOwner(p.Owner),
      FCurrentParamNo(p.CurrentParamNo),
      FHintCaretPos(p.HintCaretPos),
      FStepReceiver(threadStepReceiver())
{
    FState->Window = p.Window;
    if (p.Window)
        p.Window->SetProcessing(true);
    if (p.ModuleContext) {
        FShared = p.ModuleContext->FSharedForThreads();
        FData = p.ModuleContext->Data();
        FSyntax.Assign(p.ModuleContext->ParameterParser());
    } else {
        FShared = std::make_shared<TCodeInsightShared>();
    }
}

TCustomCodeInsightThread::~TCustomCodeInsightThread()
{
    wait();
}

void TCustomCodeInsightThread::Break()
{
    FState->Window = nullptr;
    FState->Terminated = true;
    requestInterruption();
}

TCodeInsightData& TCustomCodeInsightThread::AddItem(const QString& ATopic, const QString& ACaption, const QString& AValue,
                                                   const QString& AComments)
{
    TCodeInsightData d;
    d.Topic = ATopic;
    d.CaptionText = ACaption;
    d.Value = AValue;
    d.Comments = AComments;
    FDataList << d;
    return FDataList.last();
}

TCodeInsightData& TCustomCodeInsightThread::AddSimpleItem(const QString& ATopic, const QString& AText, const QString& AComments)
{
    return AddItem(ATopic, AText, AText, AComments);
}

void TCustomCodeInsightThread::run()
{
    if (FHasWindow) {
        FillDataList(FStartValue);
    } else {
        FArgStr = GetArgumentsText(FStartValue);
        if (!FArgStr.isEmpty()) {
            FArgStr = tw::MarkParameterInLines(FArgStr, FCurrentParamNo, FSyntax.ParameterSeparator);
            // Shown in the main thread, unless the context is gone by then.
            auto shared = FShared;
            QPointer<QsciScintilla> memo = FMemo;
            const QPoint pos = FHintCaretPos;
            const QString text = FArgStr;
            postThreadStep(
                FStepReceiver.data(),
                [shared, memo, pos, text] {
                    TCustomCodeInsightModuleContext* ctx = shared->Context;
                    if (!ctx || !memo)
                        return;
                    QPoint p = pos;
                    if (p.y() == -1)
                        p = ctx->RowColumnToPixels(ctx->CaretXY());
                    if (p.x() >= 0 && p.y() >= 0)
                        ui::ShowExtHintText(memo, text, memo->viewport()->mapToGlobal(p));
                });
        }
    }
    DoTerminate();
}

void TCustomCodeInsightThread::DoTerminate()
{
    if (!FState->Terminated && FHasWindow) {
        auto shared = FShared;
        auto state = FState;
        QList<TCodeInsightData> entries = std::move(FDataList);
        postThreadStep(
            FStepReceiver.data(),
            [shared, state, entries] {
                TCustomCodeInsightModuleContext* ctx = shared->Context;
                if (!ctx)
                    return;
                ctx->ClearData();
                if (state->Terminated)
                    return;
                TFCodeInsightWindow* w = state->Window;
                if (!w)
                    return;
                w->LoadData(entries);
                QCoreApplication::postEvent(w, new QEvent(QEvent::Type(TFCodeInsightWindow::WM_ENTRIES_LOADED)));
                w->SetProcessing(false);
            });
    }
    FDataList.clear();
    QMutexLocker lock(&FShared->Lock);
    FShared->Threads.removeOne(this);
}

// ---- the context's scanner ---------------------------------------------------------

QString TCustomCodeInsightModuleContext::TParameterParser::GetLine(int ALine)
{
    QsciScintilla* e = Owner ? Owner->Editor() : nullptr;
    if (!e) {
        FEndOfText = true;
        return {};
    }
    TQsciEditorText t(e);
    if (ALine < 1 || ALine > t.LineCount() || (t.LineCount() == 1 && t.Line(1).isEmpty())) {
        FEndOfText = true;
        return {};
    }
    return t.Line(ALine);
}

// ---- the context ------------------------------------------------------------------

TCustomCodeInsightModuleContext::TCustomCodeInsightModuleContext(QWidget* AOwnerForm)
    : QObject(AOwnerForm), FShared(std::make_shared<TCodeInsightShared>()), FOwnerForm(AOwnerForm), FParameterParser(this)
{
    FShared->Context = this;
    FTimer = new QTimer(AOwnerForm);
    FTimer->setSingleShot(false);
    FTimer->setInterval(FCodeInsightInterval);
    connect(FTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    SetEnforceChars(QStringLiteral("."));
    InforceKey = QKeyCombination(Qt::ControlModifier, Qt::Key_Space).toCombined();
}

TCustomCodeInsightModuleContext::~TCustomCodeInsightModuleContext()
{
    StopTimer();
    CloseCodeInsightWindow();
    {
        QMutexLocker lock(&FShared->Lock);
        FShared->Context = nullptr; // a thread that outlives us delivers nothing
    }
    BreakCodeInsightThreads(true, false);
    delete FTimer.data();
}

std::shared_ptr<TCodeInsightShared> TCustomCodeInsightModuleContext::FSharedForThreads() const
{
    return FShared;
}

void TCustomCodeInsightModuleContext::SetCodeInsightInterval(int AMs)
{
    FCodeInsightInterval = AMs;
    if (FTimer)
        FTimer->setInterval(AMs);
}

void TCustomCodeInsightModuleContext::SetEnforceChars(const QString& AChars)
{
    QString s;
    for (QChar c : AChars)
        if (c.unicode() <= 255 && !s.contains(c))
            s += c;
    std::sort(s.begin(), s.end());
    FEnforceChars = s;
}

void TCustomCodeInsightModuleContext::SetOpenParentheses(QChar c)
{
    FOpenParentheses = c;
    FParameterParser.OpenParentheses = c;
}

void TCustomCodeInsightModuleContext::SetCloseParentheses(QChar c)
{
    FCloseParentheses = c;
    FParameterParser.CloseParentheses = c;
}

void TCustomCodeInsightModuleContext::SetParameterSeparator(QChar c)
{
    FParameterSeparator = c;
    FParameterParser.ParameterSeparator = c;
}

void TCustomCodeInsightModuleContext::SetQuoteChars(const QString& AChars)
{
    QString s;
    for (QChar c : AChars)
        if (c.unicode() <= 255)
            s += c;
    FQuoteChars = s;
    FParameterParser.QuoteChars = s;
}

TBufferCoord TCustomCodeInsightModuleContext::CaretXY() const
{
    if (!FEditor)
        return {1, 1};
    const TEditorPoint p = TQsciEditorText(FEditor).Caret();
    return {p.Column, p.Line};
}

QPoint TCustomCodeInsightModuleContext::RowColumnToPixels(TBufferCoord APos) const
{
    if (!FEditor)
        return {-1, -1};
    TQsciEditorText t(FEditor);
    const long pos = t.BytePosition({APos.Char, APos.Line});
    const int x = int(FEditor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = int(FEditor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    return {x, y};
}

void TCustomCodeInsightModuleContext::StopTimer()
{
    if (FTimer && FTimer->isActive())
        FTimer->stop();
}

void TCustomCodeInsightModuleContext::StartTimer(bool AForced)
{
    if (!FTimer)
        return;
    FTimer->stop();
    FTimerForced = AForced;
    FTimer->start();
}

bool TCustomCodeInsightModuleContext::IsTimerActive() const
{
    return FTimer && FTimer->isActive();
}

void TCustomCodeInsightModuleContext::TimerTick()
{
    const bool forced = FTimerForced;
    if (FEditor)
        StartCompletion(forced);
    else
        StopTimer();
}

bool TCustomCodeInsightModuleContext::IsCompletionWindowVisible() const
{
    return FCodeInsightWindow && FCodeInsightWindow->isVisible();
}

bool TCustomCodeInsightModuleContext::HasSelectedEntry() const
{
    return FCodeInsightWindow && FCodeInsightWindow->SelectedRow() >= 0;
}

TCustomCodeInsightThread* TCustomCodeInsightModuleContext::FindRunningThread()
{
    QMutexLocker lock(&FShared->Lock);
    for (qsizetype i = FShared->Threads.size() - 1; i >= 0; --i)
        if (!FShared->Threads[i]->IsTerminated())
            return FShared->Threads[i];
    return nullptr;
}

int TCustomCodeInsightModuleContext::ThreadCount()
{
    QMutexLocker lock(&FShared->Lock);
    return int(FShared->Threads.size());
}

bool TCustomCodeInsightModuleContext::IsBusy()
{
    return (FCodeInsightWindow && FCodeInsightWindow->Processing()) || FindRunningThread() != nullptr;
}

void TCustomCodeInsightModuleContext::BreakCodeInsightThreads(bool AForceKill, bool AWaitFor)
{
    {
        QMutexLocker lock(&FShared->Lock);
        if (FShared->Threads.isEmpty())
            return;
        for (qsizetype i = FShared->Threads.size() - 1; i >= 0; --i)
            FShared->Threads[i]->Break();
    }
    ResetCodeInsightCursor();
    if (AForceKill) {
        // A thread still running after this never reaches us: it finds the
        // shared context cleared.
        QElapsedTimer t;
        t.start();
        while (ThreadCount() > 0 && t.elapsed() < 200)
            QThread::msleep(5);
    } else if (AWaitFor) {
        while (ThreadCount() > 0) {
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
    }
}

void TCustomCodeInsightModuleContext::StartThread(TCustomCodeInsightThread* AThread)
{
    {
        QMutexLocker lock(&FShared->Lock);
        FShared->Threads << AThread;
    }
    connect(AThread, &QThread::finished, AThread, &QObject::deleteLater);
    AThread->start(QThread::NormalPriority);
}

void TCustomCodeInsightModuleContext::WindowDestroyed(TFCodeInsightWindow* AWindow)
{
    if (FCodeInsightWindow == AWindow)
        FCodeInsightWindow = nullptr;
}

void TCustomCodeInsightModuleContext::CloseCodeInsightWindow()
{
    TFCodeInsightWindow* w = FCodeInsightWindow;
    if (!w)
        return;
    FCodeInsightWindow = nullptr;
    w->SetProcessing(false);
    w->ReleaseContext();
    w->close(); // frees itself
}

void TCustomCodeInsightModuleContext::CancelCodeInsight()
{
    if (FCodeInsightWindow) {
        BreakCodeInsightThreads(false, false);
        CloseCodeInsightWindow();
    } else if (FindRunningThread()) {
        BreakCodeInsightThreads(false, false);
    }
    ResetCodeInsightCursor();
}

bool TCustomCodeInsightModuleContext::DoBeforeThreadStart()
{
    bool allow = true;
    if (BeforeThreadStart)
        BeforeThreadStart(allow, &FData);
    if (!allow) {
        // Tried again after the interval.
        StartTimer(false);
        FData = nullptr;
    }
    return allow;
}

void TCustomCodeInsightModuleContext::StartCompletion(bool AForced)
{
    StopTimer();
    if (!QApplication::activeWindow() || !FEditor)
        return;
    if (FCodeInsightWindow && (FCodeInsightWindow->Processing() || FCodeInsightWindow->isVisible()))
        return;
    const TBufferCoord caret = CaretXY();
    if (caret.Char < 0 || caret.Line < 0)
        return;
    const QString text = GetStartValue(caret);
    if (!AForced &&
        !(DescribeContext && text.size() >= DescribeContextChars && CanDescribeContext({caret.Char - 1, caret.Line})))
        return;
    OpenCodeInsightWindow(FOwnerForm, FEditor, text, AForced);
}

bool TCustomCodeInsightModuleContext::OpenCodeInsightWindow(QWidget* AOwner, QsciScintilla* AEditor, const QString& AText,
                                                            bool AForced)
{
    if (!AOwner || QApplication::activeWindow() != AOwner->window() || !DoBeforeThreadStart())
        return false;
    CloseCodeInsightWindow(); // a delivered window that never showed
    auto* w = new TFCodeInsightWindow(AOwner, AEditor, this, AText);
    FCodeInsightWindow = w;
    SetCodeInsightBusyCursor();
    w->SetProcessing(true);

    // At the caret, inside the form where it fits.
    const TBufferCoord caret = CaretXY();
    const QPoint p = AEditor->viewport()->mapToGlobal(RowColumnToPixels(caret));
    const QRect form = AOwner->window()->frameGeometry();
    const int h = qAbs(int(AEditor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, caret.Line - 1)));
    const int left = p.x() + w->width() > form.left() + form.width() ? p.x() - w->width() : p.x();
    const int top = p.y() + w->height() + h > form.top() + form.height() ? p.y() - w->height() : p.y() + h;
    w->move(left, top);

    w->List()->clear();
    TCodeInsightThreadParams params;
    params.Window = w;
    params.Owner = AOwner;
    params.Editor = AEditor;
    params.StartValue = AText;
    params.ModuleContext = this;
    params.ByInforceKey = AForced;
    StartThread(GetThreadClass()(params));
    return true;
}

void TCustomCodeInsightModuleContext::UpdateWindowFilter(const QString& AText)
{
    if (!IsCompletionWindowVisible())
        return;
    qsizetype i = AText.size() - 1;
    while (i >= 0 && !FEnforceChars.contains(AText[i]))
        --i;
    const QString part = AText.mid(i + 1);
    FCodeInsightWindow->FilterList(PrepareFilterValue(part));
    FCodeInsightWindow->SelectBestMatch(part);
}

QString TCustomCodeInsightModuleContext::ApplyChoiceCharCase(const QString& AText) const
{
    switch (ChoiceCharCase) {
    case ccUpper: return ChangeCaseOutsideQuotes(AText, true, QStringLiteral("\""));
    case ccLower: return ChangeCaseOutsideQuotes(AText, false, QStringLiteral("\""));
    case ccInitCaps: return InitCapOutsideQuotes(AText, QStringLiteral("\""));
    case ccDefault: break;
    }
    return AText;
}

QString TCustomCodeInsightModuleContext::GetStartValue(TBufferCoord ACaret, TBufferCoord* AStartPos)
{
    if (AStartPos)
        *AStartPos = ACaret;
    if (!FEditor)
        return {};
    TQsciEditorText t(FEditor);
    if (ACaret.Line < 1 || ACaret.Line > t.LineCount())
        return {};
    const QString line = t.Line(ACaret.Line);
    if (ACaret.Char < 1 || ACaret.Char > line.size() + 1)
        return {};
    auto wordChar = [&](QChar c) { return FEnforceChars.contains(c) || t.IsIdentChar(c); };
    int end = ACaret.Char; // 1-based, exclusive
    while (end <= line.size() && wordChar(line[end - 1]))
        ++end;
    int start = ACaret.Char;
    while (start > 1 && wordChar(line[start - 2]))
        --start;
    QString text = line.mid(start - 1, end - start);
    for (int i = ACaret.Char - start; i < text.size(); ++i) {
        if (i < 0)
            continue;
        const QChar c = text[i];
        if (FEnforceChars.contains(c) || FOpenParentheses.contains(c) || FCloseParentheses.contains(c)) {
            text.truncate(i);
            break;
        }
    }
    if (AStartPos)
        *AStartPos = {start, ACaret.Line};
    return text;
}

bool TCustomCodeInsightModuleContext::GetParameterPosition(TBufferCoord& APos, int& AParamNo, bool)
{
    FParameterParser.ScanParameters(APos);
    if (!FParameterParser.ParametersFound())
        return false;
    AParamNo = FParameterParser.ParamIdx();
    APos = FParameterParser.CurParamStartPos();
    return true;
}

QString TCustomCodeInsightModuleContext::MarkParameter(const QString& ALine, int AN) const
{
    return tw::MarkParameter(ALine, AN, FParameterSeparator);
}

QString TCustomCodeInsightModuleContext::MarkParameterInLines(const QString& AText, int AN) const
{
    return tw::MarkParameterInLines(AText, AN, FParameterSeparator);
}

void TCustomCodeInsightModuleContext::ShowArgumentsHint()
{
    StopTimer();
    if (!FEditor)
        return;
    TBufferCoord pos = CaretXY();
    int n = 0;
    const bool shown = ui::ExtHintWindow().Shown;
    if (!GetParameterPosition(pos, n, shown)) {
        ui::HideExtHint();
        return;
    }
    const QString name = GetStartValue(pos);
    QPoint px(-1, -1);
    if (pos.Line >= 0)
        px = RowColumnToPixels(pos);
    if (!shown) {
        TCodeInsightThreadParams params;
        params.Owner = FOwnerForm;
        params.Editor = FEditor;
        params.StartValue = name;
        params.ModuleContext = this;
        params.CurrentParamNo = n;
        params.HintCaretPos = px;
        StartThread(GetThreadClass()(params));
        return;
    }
    if (px.x() == -1 || px.y() == -1) {
        ui::HideExtHint();
        return;
    }
    ui::TExtHintWindow& hint = ui::ExtHintWindow();
    if (hint.Caption != PickLangText(kNoParameters)) {
        hint.Caption = MarkParameterInLines(hint.Caption, n);
        hint.update();
    }
    ui::MoveExtHint(FEditor, FEditor->viewport()->mapToGlobal(px));
}

bool TCustomCodeInsightModuleContext::ChooseFromExtHint(QsciScintilla* AEditor)
{
    ui::TExtHintWindow& hint = ui::ExtHintWindow();
    if (!hint.Shown)
        return false;
    FEditor = AEditor;
    const TBufferCoord caret = CaretXY();
    QString rest;
    const int k = hint.HighlightedLine();
    const QStringList lines = (hint.Caption + u'\r').split(u'\r');
    if (k > 0 && k <= hint.Caption.count(u'\r') + 1 && k <= lines.size()) {
        rest = QString(lines[k - 1]).remove(u'~').trimmed();
        const qsizetype open = rest.indexOf(FOpenParentheses);
        if (open >= 0)
            rest = rest.mid(open + 1).trimmed();
        if (rest.endsWith(FCloseParentheses)) {
            rest.chop(FCloseParentheses.size());
            rest = rest.trimmed();
        }
    }
    const bool result = !rest.isEmpty();
    if (result) {
        QString named;
        int firstLength = 0;
        const int fields = GetFieldCount(rest, FParameterSeparator);
        for (int i = 1; i <= fields; ++i) {
            const QString field = GetNonEmptyField(i, rest, FParameterSeparator).trimmed();
            const QString w = field.section(u' ', 0, 0, QString::SectionSkipEmpty);
            if (i > 1)
                named += FParameterSeparator;
            named += w + QStringLiteral(" => ");
            if (i == 1)
                firstLength = int(named.size());
        }
        TQsciEditorText t(AEditor);
        const QString after = t.Line(caret.Line).mid(caret.Char - 1).trimmed();
        if (after.isEmpty() || !after.startsWith(FCloseParentheses))
            named += FCloseParentheses;
        t.ReplaceRange({caret.Char, caret.Line}, {caret.Char, caret.Line}, ApplyChoiceCharCase(named));
        t.SetCaret({caret.Char + firstLength, caret.Line});
        if (hint.CursorChanged) {
            QApplication::restoreOverrideCursor();
            hint.CursorChanged = false;
        }
        if (ArgumentsHintEnabled)
            ShowArgumentsHint();
    } else {
        ui::HideExtHint();
    }
    return result;
}

bool TCustomCodeInsightModuleContext::ChooseSelectedEntry(bool AKeepCaret)
{
    TFCodeInsightWindow* w = FCodeInsightWindow;
    if (!w || !FEditor)
        return false;
    const int row = w->SelectedRow();
    if (row < 0) {
        CancelCodeInsight();
        return false;
    }
    FChoiceIsInProgress = true;
    w->EnableEditor(false);
    bool result = false;
    if (const TCodeInsightData* d = w->EntryAt(row)) {
        TQsciEditorText t(FEditor);
        const TEditorPoint caretBefore = t.Caret();
        QString text;
        int x = 0, y = 0;
        if (d->InsertComments && !d->Comments.isEmpty()) {
            text = d->Comments;
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
            if (text.contains(u'\r') && caretBefore.Line >= 1 && caretBefore.Line <= t.LineCount()) {
                const QString line = t.Line(caretBefore.Line);
                int n = 0;
                while (n < line.size() && (line[n] == u' ' || line[n] == u'\t'))
                    ++n;
                const QString indent = line.left(n);
                QString out;
                for (qsizetype i = 0; i < text.size(); ++i) {
                    out += text[i];
                    if (text[i] == u'\n' && i + 1 < text.size())
                        out += indent;
                }
                text = out;
            }
            int col = 0;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                if (c == u'\r') {
                    ++y;
                    x = 0;
                    col = 0;
                } else if (c == u'\n') {
                    col = 0;
                } else if (c == u'!') {
                    x = col;
                    text.remove(i, 1);
                    break;
                } else {
                    ++col;
                }
            }
        } else {
            text = d->Value.isEmpty() ? d->CaptionText : d->Value;
            const qsizetype mark = text.indexOf(u'!');
            if (mark >= 0) {
                x = int(mark);
                text.remove(u'!');
            }
        }
        if (d->DatabaseObject && !IsPlainOracleName(text))
            text = QuoteDottedName(text);

        // The word at the caret is replaced as one undo step.
        t.BeginUndoGroup();
        PadLineToCaret(t, {caretBefore.Column, caretBefore.Line});
        const int L = caretBefore.Line;
        const QString line = t.Line(L);
        int s = qMin(caretBefore.Column, int(line.size()) + 1);
        while (s > 1 && t.IsIdentChar(line[s - 2]))
            --s;
        int e = qMin(caretBefore.Column, int(line.size()) + 1);
        while (e <= line.size() && t.IsIdentChar(line[e - 1]))
            ++e;
        t.ReplaceRange({s, L}, {e, L}, ApplyChoiceCharCase(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        t.EndUndoGroup();
        if (AKeepCaret)
            t.SetCaret(caretBefore);
        else if (x > 0 || y > 0)
            t.SetCaret(y == 0 ? TEditorPoint{s + x, L} : TEditorPoint{x + 1, L + y});
        if (GetStartValue(CaretXY()).endsWith(FOpenParentheses))
            ShowArgumentsHint();
        result = true;
    }
    FChoiceIsInProgress = false;
    if (FCodeInsightWindow)
        FCodeInsightWindow->EnableEditor(true);
    CancelCodeInsight();
    return result;
}

void TCustomCodeInsightModuleContext::RunEditorKey(int AKey, Qt::KeyboardModifiers AShift)
{
    if (!FEditor)
        return;
    // The editor's own binding for the key, past our filter.
    QKeyEvent ev(QEvent::KeyPress, AKey, AShift);
    FPassKeys = true;
    QCoreApplication::sendEvent(FEditor, &ev);
    FPassKeys = false;
}

void TCustomCodeInsightModuleContext::InsertChar(QChar c)
{
    if (!FEditor || c.unicode() == 1 || c.unicode() == 8)
        return;
    TQsciEditorText t(FEditor);
    const TEditorPoint p = t.Caret();
    t.ReplaceRange(p, p, QString(c));
}

void TCustomCodeInsightModuleContext::OnEditorKeyDown(QsciScintilla* AEditor, int& AKey, Qt::KeyboardModifiers AShift)
{
    if (!Enabled || AKey == Qt::Key_Shift || AKey == Qt::Key_Control)
        return;
    StopTimer();
    FEditor = AEditor;
    const bool ctrl = AShift & Qt::ControlModifier;
    const bool shift = AShift & Qt::ShiftModifier;
    FCtrlDown = ctrl;
    switch (AKey) {
    case Qt::Key_Backspace:
        if (IsCompletionWindowVisible()) {
            const TBufferCoord c = CaretXY();
            const QString line = TQsciEditorText(AEditor).Line(c.Line);
            const QChar before = c.Char > 1 && c.Char - 2 < line.size() ? line[c.Char - 2] : QChar();
            if (before.isNull() || before.unicode() == 8 || before == u' ' || FEnforceChars.contains(before)) {
                CancelCodeInsight();
            } else {
                AEditor->SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
                QChar k(8);
                OnEditorKeyPress(AEditor, k);
                AKey = 0;
            }
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (IsCompletionWindowVisible() && HasSelectedEntry()) {
            if (ChooseSelectedEntry(false))
                AKey = 0;
        } else {
            CancelCodeInsight();
        }
        break;
    case Qt::Key_Escape:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (IsBusy())
            CancelCodeInsight();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (IsCompletionWindowVisible()) {
            FCodeInsightWindow->SendKeyToList(AKey);
            AKey = 0;
        }
        break;
    case Qt::Key_Delete:
        if (IsCompletionWindowVisible()) {
            RunEditorKey(AKey, AShift);
            QChar k(1);
            OnEditorKeyPress(AEditor, k);
            AKey = 0;
            if (ui::ExtHintWindow().Shown)
                ShowArgumentsHint();
        }
        break;
    default:
        if (ctrl && shift) {
            if (AKey == Qt::Key_Space && ArgumentsHintEnabled)
                ShowArgumentsHint();
        } else if (ctrl) {
            bool force = AKey == Qt::Key_Space;
            if (!force && InforceKey != 0 && AKey > 32 && AKey < 127)
                force = QKeySequence(QStringLiteral("Ctrl+") + QChar(AKey))[0].toCombined() == InforceKey;
            if (force) {
                StartCompletion(true);
                AKey = 0;
            }
        }
        break;
    }
    const bool hintShown = ui::ExtHintWindow().Shown;
    if (isNavigationOrEditKey(AKey) && ArgumentsHintEnabled && hintShown) {
        RunEditorKey(AKey, AShift);
        AKey = 0;
        ShowArgumentsHint();
    } else if ((AKey == Qt::Key_Escape || AKey == Qt::Key_PageUp || AKey == Qt::Key_PageDown) && hintShown &&
               !FCodeInsightWindow) {
        ui::HideExtHint();
    } else if (!(AKey == Qt::Key_Space && ctrl) && AKey != 0 && IsBusy()) {
        CancelCodeInsight();
    }
}

void TCustomCodeInsightModuleContext::OnEditorKeyPress(QsciScintilla* AEditor, QChar& AKey)
{
    if (!Enabled)
        return;
    StopTimer();
    FEditor = AEditor;
    const bool ctrl = FCtrlDown;
    const QChar k = AKey;
    if (k.unicode() == 27) {
        if (IsBusy() || IsCompletionWindowVisible())
            CancelCodeInsight();
        return;
    }
    if (IsBusy()) {
        AKey = QChar();
        return;
    }
    if (k == u' ') {
        if (ctrl)
            AKey = QChar();
        else
            CancelCodeInsight();
        return;
    }
    if (FOpenParentheses.contains(k)) {
        if (ArgumentsHintEnabled) {
            InsertChar(k);
            AEditor->repaint();
            AKey = QChar();
            if (FCodeInsightInterval > 0)
                ShowArgumentsHint();
        }
        return;
    }
    if (FParameterSeparator.contains(k) || FCloseParentheses.contains(k)) {
        if (ArgumentsHintEnabled && ui::ExtHintWindow().Shown) {
            InsertChar(k);
            AKey = QChar();
            if (FCodeInsightInterval > 0 || ui::ExtHintWindow().Shown)
                ShowArgumentsHint();
        }
        return;
    }
    const bool enforce = FEnforceChars.contains(k);
    const bool trigger = k.unicode() == 1 ||
                         (!ctrl && (isTriggerChar(k) || enforce || FOpenParentheses.contains(k) || FCloseParentheses.contains(k)));
    if (!trigger)
        return;
    const QString before = GetTextBeforeCaret(true);
    if (enforce && !ctrl && IsCompletionWindowVisible() && HasSelectedEntry()) {
        ChooseSelectedEntry(false);
        StartTimer(true);
    }
    bool beforeHasEnforce = false;
    for (QChar c : before)
        beforeHasEnforce = beforeHasEnforce || FEnforceChars.contains(c);
    if (beforeHasEnforce && !enforce && !IsCompletionWindowVisible())
        return;
    InsertChar(k);
    const QString word = GetTextBeforeCaret(false);
    if (!IsCompletionWindowVisible() && !word.isEmpty() && k.unicode() != 8) {
        StartTimer(enforce);
        AKey = QChar();
        return;
    }
    UpdateWindowFilter(word);
    AKey = QChar();
}

void TCustomCodeInsightModuleContext::OnEditorKillFocus(QsciScintilla* AEditor, QWidget* AFocused)
{
    if (!Enabled || FChoiceIsInProgress)
        return;
    if (AFocused && (AFocused == AEditor || (FCodeInsightWindow && FCodeInsightWindow->isAncestorOf(AFocused))))
        return;
    // A window manager that activates the popup anyway: the popup hands the focus back.
    if (FCodeInsightWindow && QApplication::activeWindow() == FCodeInsightWindow)
        return;
    const bool hintShown = ui::ExtHintWindow().Shown;
    if (FCodeInsightWindow && !hintShown)
        CancelCodeInsight();
    else if (!FCodeInsightWindow && hintShown)
        ui::HideExtHint();
}

void TCustomCodeInsightModuleContext::OnEditorMouseDown(QsciScintilla* AEditor)
{
    OnEditorKillFocus(AEditor, nullptr);
}

void TCustomCodeInsightModuleContext::ForwardEventsOf(QsciScintilla* AEditor)
{
    AEditor->installEventFilter(this);
    AEditor->viewport()->installEventFilter(this);
    if (!FEditor)
        FEditor = AEditor;
}

bool TCustomCodeInsightModuleContext::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (FPassKeys)
        return false;
    QsciScintilla* editor = qobject_cast<QsciScintilla*>(AWatched);
    if (!editor && AWatched->parent())
        editor = qobject_cast<QsciScintilla*>(AWatched->parent());
    if (!editor)
        return false;
    switch (AEvent->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(AEvent);
        int key = ke->key();
        const Qt::KeyboardModifiers mods = ke->modifiers();
        OnEditorKeyDown(editor, key, mods);
        if (key == 0)
            return true;
        const QString text = ke->text();
        if (key == Qt::Key_Backspace) {
            // The editor deletes first, then the character refilters.
            RunEditorKey(key, mods);
            QChar c(8);
            OnEditorKeyPress(editor, c);
            return true;
        }
        if (key == Qt::Key_Escape) {
            QChar c(27);
            OnEditorKeyPress(editor, c);
            return false;
        }
        if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127) {
            QChar c = text[0];
            OnEditorKeyPress(editor, c);
            return c.isNull();
        }
        return false;
    }
    case QEvent::FocusOut:
        if (AWatched == editor)
            OnEditorKillFocus(editor, QApplication::focusWidget());
        return false;
    case QEvent::MouseButtonPress:
        OnEditorMouseDown(editor);
        return false;
    default: return false;
    }
}

} // namespace tw
