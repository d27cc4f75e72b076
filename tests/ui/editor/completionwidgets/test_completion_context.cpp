// The completion framework on a real editor (offscreen): shortcuts, the
// delay and its limits, the popup's filter and layout, choosing an entry,
// the arguments hint, the owner's refusal and threads that outlive the context.
#include "ui/controls/ShareProcsWidgets.h"
#include "ui/editor/completion/XPathCompletion.h"
#include "ui/editor/completion/widgets/CodeInsightWindow.h"
#include "ui/editor/completion/widgets/XPathCodeInsight.h"
#include "ui/editor/widget/CodeEditor.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>

using namespace tw;

namespace {

const char* const kSample = R"(<root ver="1">
  <a b="x" c="2" UID="7"><b k="1"/><c/></a>
  <a d="q"><e/></a>
</root>)";

// Fixed entries for the framework's own cases; optionally slow.
std::atomic<int> g_sleepMs{0};
QList<TCodeInsightData> g_entries;

class TFixedThread : public TCustomCodeInsightThread {
public:
    using TCustomCodeInsightThread::TCustomCodeInsightThread;
    static TCustomCodeInsightThread* Create(const TCodeInsightThreadParams& p) { return new TFixedThread(p); }

protected:
    QString GetArgumentsText(const QString&) override { return QStringLiteral("proc(a NUMBER, b VARCHAR2)\r"); }
    bool FillDataList(const QString&) override
    {
        // Deaf to a break on purpose: such a thread outlives its context.
        QThread::msleep(g_sleepMs);
        for (const TCodeInsightData& d : g_entries)
            DataList() << d;
        return !DataList().isEmpty();
    }
};

class TFixedContext : public TXPathCodeInsightModuleContext {
public:
    using TXPathCodeInsightModuleContext::TXPathCodeInsightModuleContext;
    TCodeInsightThreadClass GetThreadClass() const override { return &TFixedThread::Create; }
};

class Completion : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        doc = XPathParseDocument(QByteArray(kSample), error);
        form = new QWidget();
        form->resize(500, 300);
        editor = new QsciScintilla(form);
        auto* l = new QVBoxLayout(form);
        l->addWidget(editor);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        editor->setFocus();
        g_sleepMs = 0;
        g_entries.clear();
    }
    void TearDown() override
    {
        ui::HideExtHint();
        ctx.reset();
        delete form;
        XPathFreeDocument(doc);
        QCoreApplication::processEvents();
    }
    template <class C = TXPathCodeInsightModuleContext>
    C* make()
    {
        auto* c = new C(form);
        ctx.reset(c);
        c->ForwardEventsOf(editor);
        c->SetCodeInsightInterval(40);
        c->BeforeThreadStart = [this](bool& allow, void** data) {
            ++starts;
            if (refusals > 0) {
                --refusals;
                allow = false;
                return;
            }
            *data = doc;
        };
        return c;
    }
    void type(const QString& text, TEditorPoint caret = {0, 0})
    {
        editor->setText(text);
        TQsciEditorText t(editor);
        t.SetCaret(caret.Column ? caret : TEditorPoint{int(t.Line(t.LineCount()).size()) + 1, t.LineCount()});
    }
    QString text() const { return editor->text(); }
    bool waitShown() { return QTest::qWaitFor([&] { return ctx->IsCompletionWindowVisible(); }, 3000); }
    // Long enough for the delay and a thread to have opened a window had they done so.
    void settle()
    {
        QTest::qWait(150);
        (void)QTest::qWaitFor([&] { return !ctx->IsBusy(); }, 2000);
    }

    _xmlDoc* doc = nullptr;
    QWidget* form = nullptr;
    QsciScintilla* editor = nullptr;
    std::unique_ptr<TCustomCodeInsightModuleContext> ctx;
    int starts = 0;
    int refusals = 0;
};

TEST_F(Completion, CtrlSpaceForcesAndTheListComesFromTheDocument)
{
    make();
    type(QStringLiteral("//a["));
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(text(), QStringLiteral("//a[")); // the shortcut inserts nothing
    const QStringList v = ctx->CodeInsightWindow()->ShownValues();
    EXPECT_TRUE(v.contains(QStringLiteral("b")) && v.contains(QStringLiteral("@b")) && v.contains(QStringLiteral("attribute::")));
    EXPECT_EQ(ctx->Data(), nullptr); // the delivery cleared the owner's data
    // Esc closes; the window is then gone for the owner.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(ctx->CodeInsightWindow(), nullptr);
}

TEST_F(Completion, InforceKeyIsASecondShortcut)
{
    auto* c = make();
    type(QStringLiteral("//a["));
    c->InforceKey = QKeyCombination(Qt::ControlModifier, Qt::Key_J).toCombined();
    QTest::keyClick(editor, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_FALSE(c->IsCompletionWindowVisible());
    type(QStringLiteral("//a[")); // the editor's own handling of the key may have typed it
    QTest::keyClick(editor, Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(text(), QStringLiteral("//a[")); // consumed
    c->CancelCodeInsight();
    // Without an InforceKey only Ctrl+Space forces.
    c->InforceKey = 0;
    QTest::keyClick(editor, Qt::Key_J, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(c->IsCompletionWindowVisible());
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(waitShown());
}

TEST_F(Completion, AutomaticStartNeedsEnoughCharactersAndAnActiveOwner)
{
    auto* c = make();
    // Two characters: the delay runs out and nothing opens.
    type(QStringLiteral("a"));
    QTest::keyClicks(editor, QStringLiteral("b"));
    EXPECT_EQ(text(), QStringLiteral("ab"));
    EXPECT_TRUE(c->IsTimerActive());
    settle();
    EXPECT_FALSE(c->IsCompletionWindowVisible());
    // A third one opens after the delay.
    QTest::keyClicks(editor, QStringLiteral("c"));
    EXPECT_TRUE(waitShown());
    c->CancelCodeInsight();
    // DescribeContext off: never automatically, still when forced.
    c->DescribeContext = false;
    QTest::keyClicks(editor, QStringLiteral("d"));
    settle();
    EXPECT_FALSE(c->IsCompletionWindowVisible());
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(waitShown());
    c->CancelCodeInsight();
    // An enforce character after a word schedules a forced start.
    type(QStringLiteral("//a"));
    QTest::keyClicks(editor, QStringLiteral("/"));
    EXPECT_TRUE(waitShown());
    EXPECT_EQ(c->CodeInsightWindow()->ShownValues().first(), QStringLiteral("b"));
    c->CancelCodeInsight();

    // Another window active: nothing opens, not even when forced.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    c->StartCompletion(true);
    settle();
    EXPECT_EQ(c->CodeInsightWindow(), nullptr);
}

TEST_F(Completion, TypingFiltersAndBackspaceRules)
{
    auto* c = make();
    type(QStringLiteral("//a"));
    // "[" and an "@" with no word before it do not trigger.
    QTest::keyClicks(editor, QStringLiteral("[@"));
    settle();
    EXPECT_FALSE(c->IsCompletionWindowVisible());
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(c->CodeInsightWindow()->ShownValues(), (QStringList{"b", "c", "d"}));
    QTest::keyClicks(editor, QStringLiteral("c"));
    EXPECT_EQ(c->CodeInsightWindow()->ShownValues(), QStringList{"c"});
    // Nothing matches: the list is empty and stays open.
    QTest::keyClicks(editor, QStringLiteral("z"));
    EXPECT_TRUE(c->IsCompletionWindowVisible());
    EXPECT_TRUE(c->CodeInsightWindow()->ShownValues().isEmpty());
    // Backspace after a letter deletes it and refilters.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(text(), QStringLiteral("//a[@c"));
    EXPECT_EQ(c->CodeInsightWindow()->ShownValues(), QStringList{"c"});
    // Enter takes the selected entry.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("//a[@c"));
    EXPECT_EQ(c->CodeInsightWindow(), nullptr);
    // Backspace right after an enforce character closes the list.
    type(QStringLiteral("//a[@"));
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(waitShown());
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(c->CodeInsightWindow(), nullptr);
    // Space without Ctrl closes a completion.
    type(QStringLiteral("//a["));
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(waitShown());
    QTest::keyClick(editor, Qt::Key_Space);
    EXPECT_EQ(c->CodeInsightWindow(), nullptr);
}

TEST_F(Completion, ChoosingAFunctionPutsTheCaretInsideAndShowsTheHint)
{
    auto* c = make();
    type(QStringLiteral("//a[cont"));
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(waitShown());
    ASSERT_EQ(c->CodeInsightWindow()->SelectedRow(), 0);
    EXPECT_EQ(c->CodeInsightWindow()->EntryAt(0)->Value, QStringLiteral("contains(!)"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(text(), QStringLiteral("//a[contains()"));
    EXPECT_EQ(TQsciEditorText(editor).Caret(), (TEditorPoint{14, 1}));
    // Shown even though the XPath context starts with the hint switched off.
    EXPECT_FALSE(c->ArgumentsHintEnabled);
    ASSERT_TRUE(QTest::qWaitFor([] { return ui::ExtHintWindow().Shown; }, 3000));
    EXPECT_EQ(ui::ExtHintWindow().Caption, QStringLiteral("contains(~string str~, string substring) boolean\r"));
    // Esc hides the hint.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(ui::ExtHintWindow().Shown);
}

TEST_F(Completion, CommentEntriesTakeTheCaretLineIndentation)
{
    auto* c = make<TFixedContext>();
    TCodeInsightData d;
    d.Topic = QStringLiteral("Template");
    d.Value = QStringLiteral("loop");
    d.Comments = QStringLiteral("for x in y\r\nloop\r\n  a!b;\r\n");
    d.InsertComments = true;
    g_entries = {d};
    type(QStringLiteral("    lo"));
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(waitShown());
    ASSERT_TRUE(c->ChooseSelectedEntry(false));
    EXPECT_EQ(text(), QStringLiteral("    for x in y\n    loop\n      ab;"));
    EXPECT_EQ(TQsciEditorText(editor).Caret(), (TEditorPoint{8, 3})); // where the "!" stood
}

TEST_F(Completion, NamedNotationFromTheHint)
{
    auto* c = make<TFixedContext>();
    type(QStringLiteral("x := proc("));
    c->ArgumentsHintEnabled = true;
    c->ShowArgumentsHint();
    ASSERT_TRUE(QTest::qWaitFor([] { return ui::ExtHintWindow().Shown; }, 3000));
    EXPECT_EQ(ui::ExtHintWindow().Caption, QStringLiteral("proc(~a NUMBER~, b VARCHAR2)\r"));
    // Typing the separator re-marks in place.
    QTest::keyClicks(editor, QStringLiteral("1,"));
    EXPECT_EQ(ui::ExtHintWindow().Caption, QStringLiteral("proc(a NUMBER,~ b VARCHAR2~)\r"));
    // No highlighted line: nothing is inserted and the hint goes.
    EXPECT_FALSE(c->ChooseFromExtHint(editor));
    EXPECT_FALSE(ui::ExtHintWindow().Shown);
    EXPECT_EQ(text(), QStringLiteral("x := proc(1,"));

    type(QStringLiteral("x := proc("));
    c->ShowArgumentsHint();
    ASSERT_TRUE(QTest::qWaitFor([] { return ui::ExtHintWindow().Shown; }, 3000));
    ui::ExtHintWindow().setHighlightedLine(1);
    EXPECT_TRUE(c->ChooseFromExtHint(editor));
    EXPECT_EQ(text(), QStringLiteral("x := proc(a => ,b => )"));
    EXPECT_EQ(TQsciEditorText(editor).Caret(), (TEditorPoint{16, 1}));
}

TEST_F(Completion, RefusedStartsAreRetriedAfterTheInterval)
{
    auto* c = make();
    refusals = 2; // the owner is refreshing its document
    type(QStringLiteral("//roo"));
    QTest::keyClicks(editor, QStringLiteral("t"));
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(c->CodeInsightWindow()->ShownValues().first(), QStringLiteral("root"));
}

// A list thread that keeps reading the owner's document for a while, also
// after it was broken.
class TSlowXPathThread : public TXPathCodeInsightThread {
public:
    using TXPathCodeInsightThread::TXPathCodeInsightThread;
    static TCustomCodeInsightThread* Create(const TCodeInsightThreadParams& p) { return new TSlowXPathThread(p); }

protected:
    bool FillDataList(const QString& AStartValue) override
    {
        for (int i = 0; i < 6; ++i) {
            DataList().clear();
            TXPathCodeInsightThread::FillDataList(AStartValue);
            QThread::msleep(25);
        }
        return !DataList().isEmpty();
    }
};

class TSlowContext : public TXPathCodeInsightModuleContext {
public:
    using TXPathCodeInsightModuleContext::TXPathCodeInsightModuleContext;
    TCodeInsightThreadClass GetThreadClass() const override { return &TSlowXPathThread::Create; }
};

// The owner replaces its document only when no list thread reads it any more
// (a broken one still may), and refuses starts while it does; a start refused
// so is retried after the interval and reads the new document.
TEST_F(Completion, OwnerRefreshesTheDocumentOnlyWhenNoThreadReadsIt)
{
    auto* c = make<TSlowContext>();
    bool refreshing = false;
    c->BeforeThreadStart = [&](bool& allow, void** data) {
        ++starts;
        if (refreshing) {
            allow = false;
            return;
        }
        *data = doc;
    };
    type(QStringLiteral("/"));
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->ThreadCount() == 1; }, 1000));
    QTest::keyClick(editor, Qt::Key_Right); // broken, but still reading
    EXPECT_FALSE(c->IsBusy());
    EXPECT_EQ(c->ThreadCount(), 1);

    refreshing = true;
    const int before = starts;
    type(QStringLiteral("//r"));
    QTest::keyClicks(editor, QStringLiteral("u")); // an automatic start while the owner refreshes
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->ThreadCount() == 0; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts > before; }, 1000));
    EXPECT_EQ(c->CodeInsightWindow(), nullptr);
    EXPECT_EQ(c->Data(), nullptr);
    QString error;
    _xmlDoc* fresh = XPathParseDocument(QByteArrayLiteral("<rule><r/></rule>"), error);
    ASSERT_NE(fresh, nullptr) << error.toStdString();
    XPathFreeDocument(doc);
    doc = fresh;
    refreshing = false;
    // The next retry of the interval gets the new document.
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(c->CodeInsightWindow()->ShownValues(), QStringList{QStringLiteral("rule")});
}

TEST_F(Completion, ThreadsThatOutliveTheContextDeliverNothing)
{
    auto* c = make<TFixedContext>();
    TCodeInsightData d;
    d.Topic = QStringLiteral("T");
    d.Value = QStringLiteral("v");
    g_entries = {d};
    g_sleepMs = 600;
    type(QStringLiteral("//a["));
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->ThreadCount() == 1; }, 1000));
    // Any key but the shortcut cancels while it gathers.
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(c->CodeInsightWindow(), nullptr);
    EXPECT_EQ(c->FindRunningThread(), nullptr);
    // Another start, then the context goes while the thread still sleeps,
    // longer than the context waits for it.
    g_sleepMs = 300;
    QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
    ctx.reset();
    QTest::qWait(700);
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST_F(Completion, PopupLayoutAndPicture)
{
    make();
    TFCodeInsightWindow w(form, editor, nullptr, QString());
    TCodeInsightData wide;
    wide.Topic = QString(60, u'W');
    wide.Value = QStringLiteral("x");
    ASSERT_TRUE(w.LoadData({wide}));
    EXPECT_EQ(w.MaxTopicWidth(), 115);
    const auto L = w.RowLayout(QRect(0, 0, 400, 16));
    EXPECT_EQ(L.ColonX, 120);
    EXPECT_EQ(L.CaptionX, 125);
    EXPECT_EQ(TFCodeInsightWindow::StripFontTags(QStringLiteral("<b>count</b>(node-set) <font color=\"#000080\">number</font>")),
              QStringLiteral("<b>count</b>(node-set) number"));

    // Best match: a full value is a full match, a prefix selects the first.
    QList<TCodeInsightData> l;
    TXPathCompletionRun(doc).Fill(QStringLiteral("//a["), l);
    TFCodeInsightWindow w2(form, editor, nullptr, QString());
    w2.LoadData(l);
    w2.FilterList(QString());
    EXPECT_TRUE(w2.SelectBestMatch(QStringLiteral("@b")));
    EXPECT_FALSE(w2.SelectBestMatch(QStringLiteral("st")));
    EXPECT_EQ(w2.EntryAt(w2.SelectedRow())->Value, QStringLiteral("string(!)"));
    EXPECT_FALSE(w2.SelectBestMatch(QStringLiteral("zz")));
    EXPECT_EQ(w2.SelectedRow(), -1);

    // The picture: plain and HTML captions, the selected one without its font colour.
    w2.FilterList(QString());
    w2.SelectBestMatch(QStringLiteral("st"));
    w2.show();
    QTest::qWait(50);
    const QString dir = QStringLiteral(TW_BINARY_DIR "/tests/ui_editor_png");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/completion_popup.png");
    const QImage img = w2.grab().toImage();
    ASSERT_TRUE(img.save(path));
    std::cout << "popup picture: " << path.toStdString() << std::endl;
    EXPECT_EQ(img.width(), 427);
}

} // namespace
