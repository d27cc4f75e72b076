#pragma once
// The completion framework on one editor of a form: the context receives the
// editor's key, focus and mouse events, decides when a completion starts (a
// shortcut, or a trigger after the delay), runs a worker thread that gathers
// the entries, shows and filters the popup and inserts the chosen entry; it
// also shows the arguments hint of the call around the caret. A language
// supplies the start value, the thread and the filter.
#include "common/FormatRoutines.h"
#include "ui/editor/completion/CallParameterScanner.h"
#include "ui/editor/completion/widgets/CodeInsightWindow.h"

#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class QsciScintilla;
class QWidget;

namespace tw {

class TFCodeInsightWindow;
class TCustomCodeInsightModuleContext;
class TCustomCodeInsightThread;

enum TChoiceCharCase { ccDefault, ccUpper, ccLower, ccInitCaps };

// What a context and its threads share. A thread may outlive the context: it
// then finds Context cleared and delivers nothing. Threads is changed under Lock.
struct TCodeInsightShared {
    QMutex Lock;
    TCustomCodeInsightModuleContext* Context = nullptr; // main thread only
    QList<TCustomCodeInsightThread*> Threads;            // oldest first; not owned
};

// What one thread's delivery checks in the main thread after the thread is gone.
struct TCodeInsightThreadState {
    std::atomic<bool> Terminated{false};
    QPointer<TFCodeInsightWindow> Window; // main thread only; cleared by a break
};

struct TCodeInsightThreadParams {
    TFCodeInsightWindow* Window = nullptr; // none for an arguments hint
    QWidget* Owner = nullptr;
    QsciScintilla* Editor = nullptr;
    QString StartValue;
    TCustomCodeInsightModuleContext* ModuleContext = nullptr;
    bool ByInforceKey = false;
    int CurrentParamNo = 0;
    QPoint HintCaretPos;
};

class TCustomCodeInsightThread : public QThread {
public:
    explicit TCustomCodeInsightThread(const TCodeInsightThreadParams& AParams);
    ~TCustomCodeInsightThread() override;

    TFCodeInsightWindow* ThreadCodeInsightWindow() const { return FState->Window; } // main thread
    QList<TCodeInsightData>& DataList() { return FDataList; }
    int CurrentParamNo() const { return FCurrentParamNo; }
    // The context while it lives (main thread only; a worker keeps to its copies).
    TCustomCodeInsightModuleContext* ModuleContext() const { return FShared->Context; }
    bool IsTerminated() const { return FState->Terminated.load(); }
    // A break: no window any more, and nothing is delivered (main thread).
    void Break();

    TCodeInsightData& AddItem(const QString& ATopic, const QString& ACaption, const QString& AValue, const QString& AComments);
    TCodeInsightData& AddSimpleItem(const QString& ATopic, const QString& AText, const QString& AComments);

protected:
    void run() override; // Execute, then the delivery and the removal from the list
    virtual QString GetArgumentsText(const QString& AStartValue) = 0;
    virtual bool FillDataList(const QString& AStartValue) = 0;

    // Copies made at creation in the main thread, for the worker to read.
    void* FData = nullptr;
    TSimpleCallParameterParser FSyntax;
    QString FStartValue;
    bool FByInforceKey = false;

private:
    void DoTerminate();

    std::shared_ptr<TCodeInsightShared> FShared;
    std::shared_ptr<TCodeInsightThreadState> FState;
    bool FHasWindow;
    QPointer<QsciScintilla> FMemo;
    QPointer<QWidget> FOwner;
    QList<TCodeInsightData> FDataList;
    int FCurrentParamNo = 0;
    QPoint FHintCaretPos;
    QString FArgStr;
    QPointer<QObject> FStepReceiver; // runs the delivery and the hint on the main thread
};

using TCodeInsightThreadClass = TCustomCodeInsightThread* (*)(const TCodeInsightThreadParams&);
// AAllow in/out; AData: the context's data slot.
using TCodeInsightBeforeThreadStartEvent = std::function<void(bool& AAllow, void** AData)>;

class TCustomCodeInsightModuleContext : public QObject {
public:
    // The context's call scanner reads the lines of its editor.
    class TParameterParser : public TSimpleCallParameterParser {
    public:
        explicit TParameterParser(TCustomCodeInsightModuleContext* AOwner) : Owner(AOwner) {}
        TCustomCodeInsightModuleContext* Owner;

    protected:
        QString GetLine(int ALine) override;
    };

    explicit TCustomCodeInsightModuleContext(QWidget* AOwnerForm);
    ~TCustomCodeInsightModuleContext() override;

    // ---- what the owner form calls ----
    // Keys are Qt key codes; AKey becomes 0 when the context consumed it.
    void OnEditorKeyDown(QsciScintilla* AEditor, int& AKey, Qt::KeyboardModifiers AShift);
    // AKey becomes a null character when consumed; u'\x01' is the Delete key's refilter.
    void OnEditorKeyPress(QsciScintilla* AEditor, QChar& AKey);
    void OnEditorKillFocus(QsciScintilla* AEditor, QWidget* AFocused);
    void OnEditorMouseDown(QsciScintilla* AEditor);
    // Forwards the editor's events to the handlers above (an event filter), as
    // an owner form does for the editor it gives completion.
    void ForwardEventsOf(QsciScintilla* AEditor);
    void StopTimer();
    void BreakCodeInsightThreads(bool AForceKill, bool AWaitFor);
    bool ChooseFromExtHint(QsciScintilla* AEditor);
    virtual QString PrepareFilterValue(const QString& AValue) = 0;

    TFCodeInsightWindow* CodeInsightWindow() const { return FCodeInsightWindow; }
    TParameterParser& ParameterParser() { return FParameterParser; }
    void* Data() const { return FData; }
    QsciScintilla* Editor() const { return FEditor; }
    QWidget* OwnerForm() const { return FOwnerForm; }

    bool Enabled = true;
    bool ArgumentsHintEnabled = true;
    int CodeInsightInterval() const { return FCodeInsightInterval; }
    void SetCodeInsightInterval(int AMs);
    int InforceKey = 0; // a key combination (Qt::CTRL | Qt::Key_J), 0 for none
    bool DescribeContext = true;
    int DescribeContextChars = 3;
    TCodeInsightBeforeThreadStartEvent BeforeThreadStart;
    TChoiceCharCase ChoiceCharCase = ccDefault;

    void SetEnforceChars(const QString& AChars);
    const QString& EnforceChars() const { return FEnforceChars; }
    void SetOpenParentheses(QChar c);
    void SetCloseParentheses(QChar c);
    void SetParameterSeparator(QChar c);
    void SetQuoteChars(const QString& AChars);

    // ---- used by the window, the threads and subclasses ----
    void StartCompletion(bool AForced);
    void StartTimer(bool AForced);
    bool IsTimerActive() const;
    bool ChooseSelectedEntry(bool AKeepCaret);
    void CancelCodeInsight();
    void CloseCodeInsightWindow();
    void UpdateWindowFilter(const QString& AText);
    void ShowArgumentsHint();
    QString MarkParameter(const QString& ALine, int AN) const;
    QString MarkParameterInLines(const QString& AText, int AN) const;
    QString ApplyChoiceCharCase(const QString& AText) const;
    bool IsBusy();
    bool HasSelectedEntry() const;
    bool IsCompletionWindowVisible() const;
    TCustomCodeInsightThread* FindRunningThread();
    int ThreadCount();
    void ClearData() { FData = nullptr; }
    // What a new thread shares with the context.
    std::shared_ptr<TCodeInsightShared> FSharedForThreads() const;
    // The window tells the context that it is going away.
    void WindowDestroyed(TFCodeInsightWindow* AWindow);

    // ---- what a language supplies ----
    virtual QString GetStartValue(TBufferCoord ACaret, TBufferCoord* AStartPos = nullptr);
    virtual bool GetParameterPosition(TBufferCoord& APos, int& AParamNo, bool AHintShown);
    virtual bool CanDescribeContext(TBufferCoord APos) = 0;
    virtual QString GetTextBeforeCaret(bool AKeepTrailingEnforceChars) = 0;
    virtual TCodeInsightThreadClass GetThreadClass() const = 0;

    // The caret as a buffer coordinate, and a coordinate's pixel point in the editor's view.
    TBufferCoord CaretXY() const;
    QPoint RowColumnToPixels(TBufferCoord APos) const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    QString FEnforceChars;
    QString FOpenParentheses = QStringLiteral("(");
    QString FCloseParentheses = QStringLiteral(")");
    QString FParameterSeparator = QStringLiteral(",");
    QString FQuoteChars = QStringLiteral("\"'");

private:
    bool OpenCodeInsightWindow(QWidget* AOwner, QsciScintilla* AEditor, const QString& AText, bool AForced);
    bool DoBeforeThreadStart();
    void TimerTick();
    void RunEditorKey(int AKey, Qt::KeyboardModifiers AShift);
    void InsertChar(QChar c);
    void StartThread(TCustomCodeInsightThread* AThread);

    std::shared_ptr<TCodeInsightShared> FShared;
    TFCodeInsightWindow* FCodeInsightWindow = nullptr;
    QPointer<QWidget> FOwnerForm;
    int FCodeInsightInterval = 2000;
    QPointer<QTimer> FTimer;
    bool FTimerForced = false;
    QPointer<QsciScintilla> FEditor;
    TParameterParser FParameterParser;
    bool FChoiceIsInProgress = false;
    void* FData = nullptr;
    bool FCtrlDown = false;
    bool FPassKeys = false;
};

// The line padded with spaces up to one character before the caret column;
// false when the line does not exist.
class IEditorText;
bool PadLineToCaret(IEditorText& AText, TBufferCoord APos);

// The busy cursor while a completion gathers; reset sets no cursor of another's.
void SetCodeInsightBusyCursor();
void ResetCodeInsightCursor();

} // namespace tw
