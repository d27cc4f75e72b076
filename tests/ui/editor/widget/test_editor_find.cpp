#include "ui/editor/widget/EditorFind.h"

#include "app/ProgramSettings.h"
#include "common/AppHooks.h"
#include "platform/registry/Registry.h"
#include "ui/dialogs/SyntaxFindDialog.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <iostream>

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;

namespace {

// Records every box and answers from a queue (then the safe button).
struct Boxes : IMessagePresenter {
    QStringList texts;
    QList<MessageBoxRequest> requests;
    QList<int> answers;
    Boxes() { setMessagePresenter(this); }
    ~Boxes() override { setMessagePresenter(nullptr); }
    int present(MessageBoxRequest& r) override
    {
        texts << r.text;
        requests << r;
        return answers.isEmpty() ? HeadlessMessagePresenter::safeResult(r) : answers.takeFirst();
    }
};

// The dialog answers with `result` after `fill` set its controls.
struct Answer {
    Answer(std::function<void(TSyntaxFindDialog&)> fill, int result)
    {
        TSyntaxFindDialog::ShowModalHook = [fill, result](TSyntaxFindDialog& d) {
            if (fill)
                fill(d);
            if (result != 2)
                d.AllButtonClick();
            ++calls();
            return result;
        };
    }
    ~Answer() { TSyntaxFindDialog::ShowModalHook = nullptr; }
    static int& calls()
    {
        static int n = 0;
        return n;
    }
};

struct Editor {
    QsciScintilla e;
    TQsciFindEditor f{&e};
    explicit Editor(const QString& text) { e.setText(text); }
    int caretLine() const
    {
        int l = 0, c = 0;
        e.getCursorPosition(&l, &c);
        return l;
    }
};

} // namespace

TEST(FindDialog, PresetsFromTheEditorAndTheOptions)
{
    Boxes boxes;
    Editor ed(QStringLiteral("begin\n  x := 1;\nend;\n"));
    // With a selection: its text and the selected scope; the selection stays.
    ed.e.setSelection(1, 2, 1, 3);
    int options = sobMatchCase | sobWholeWord;
    bool checked = false;
    {
        Answer a([&](TSyntaxFindDialog& d) {
            EXPECT_EQ(d.FindTextComboBox->currentText(), QStringLiteral("x"));
            EXPECT_TRUE(d.SelectedRadioButton->isChecked());
            EXPECT_FALSE(d.CaseCheckBox->isChecked());
            EXPECT_TRUE(d.WholeWordCheckBox->isChecked());
            EXPECT_FALSE(d.gbOrigin->isEnabled());
            checked = true;
        }, 2);
        EXPECT_EQ(ShowFindReplaceDialog(&ed.f, options), 2);
    }
    EXPECT_TRUE(checked);
    EXPECT_EQ(ed.e.selectedText(), QStringLiteral("x"));
    EXPECT_EQ(options, sobMatchCase | sobWholeWord); // cancelled: unchanged

    // Without one: the word at the caret, global scope. A read-only editor cannot replace.
    ed.e.setCursorPosition(0, 2);
    ed.e.setReadOnly(true);
    options = sobReplace;
    {
        Answer a([&](TSyntaxFindDialog& d) {
            EXPECT_EQ(d.FindTextComboBox->currentText(), QStringLiteral("begin"));
            EXPECT_TRUE(d.GlobalRadioButton->isChecked());
            EXPECT_TRUE(d.SearchRadioButton->isChecked());
            EXPECT_FALSE(d.ReplaceRadioButton->isEnabled());
            EXPECT_FALSE(d.SearchRadioButton->isEnabled());
            d.FindTextComboBox->setEditText(QString());
            d.FindTextComboBoxChange();
            EXPECT_FALSE(d.OKButton->isEnabled());
            d.FindTextComboBox->setEditText(QStringLiteral("end"));
            d.FindTextComboBoxChange();
            EXPECT_TRUE(d.OKButton->isEnabled());
            EXPECT_FALSE(d.AllButton->isEnabled());
        }, 1);
        EXPECT_EQ(ShowFindReplaceDialog(&ed.f, options), 1);
    }
    // The search ran: "end" selected, found from the caret onwards.
    EXPECT_EQ(LastSearchText(), QStringLiteral("end"));
    EXPECT_EQ(ed.e.selectedText(), QStringLiteral("end"));
    EXPECT_EQ(ed.caretLine(), 2);
    EXPECT_FALSE(options & sobReplace);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST(FindDialog, ReplaceAllReportsAndFindNextWraps)
{
    Boxes boxes;
    Editor ed(QStringLiteral("x := x + 1;\ny := x;\n"));
    int options = 0;
    {
        Answer a([&](TSyntaxFindDialog& d) {
            d.FindTextComboBox->setEditText(QStringLiteral("x"));
            d.ReplaceRadioButton->setChecked(true);
            d.NewTextComboBox->setEditText(QStringLiteral("v_x"));
            d.HomeRadioButton->setChecked(true);
            d.FindTextComboBoxChange();
            EXPECT_TRUE(d.AllButton->isEnabled());
        }, 14);
        EXPECT_EQ(ShowFindReplaceDialog(&ed.f, options), 14);
    }
    EXPECT_TRUE(options & sobReplace);
    EXPECT_TRUE(options & sobReplaceAll);
    EXPECT_EQ(ed.e.text(), QStringLiteral("v_x := v_x + 1;\ny := v_x;\n"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Replacements done: 3"));

    // Find previous with nothing above the caret: the bottom question; Yes goes on from the end.
    Editor two(QStringLiteral("alpha\nbeta\nalpha\n"));
    LastSearchText() = QStringLiteral("alpha");
    LastReplaceText().clear();
    two.e.setCursorPosition(0, 0);
    boxes.answers = {mrYes};
    int o = 0;
    FindReplaceNext(&two.f, o, true);
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts[1], QStringLiteral("No further occurrence of 'alpha' found. Continue from the bottom?"));
    EXPECT_EQ(two.caretLine(), 2);
    EXPECT_EQ(two.e.selectedText(), QStringLiteral("alpha"));
    // Find next: the next one, no question.
    two.e.setCursorPosition(0, 0);
    FindReplaceNext(&two.f, o, false);
    EXPECT_EQ(two.caretLine(), 0);
    EXPECT_EQ(boxes.texts.size(), 2);

    // With the replace bit: asked first; Cancel replaces nothing.
    int r = sobReplace;
    LastReplaceText() = QStringLiteral("omega");
    two.e.setCursorPosition(1, 0);
    boxes.answers = {mrCancel};
    FindReplaceNext(&two.f, r, false);
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Replace next occurrence of \"alpha\"?"));
    EXPECT_EQ(two.e.text(), QStringLiteral("alpha\nbeta\nalpha\n"));

    // No last search text: the dialog opens instead.
    LastSearchText().clear();
    const int before = Answer::calls();
    {
        Answer a(nullptr, 2);
        FindReplaceNext(&two.f, o, false);
    }
    EXPECT_EQ(Answer::calls(), before + 1);
}

TEST(FindDialog, ReplaceQuestionAndPromptedReplacement)
{
    Boxes boxes;
    const struct {
        int answer;
        TSynReplaceAction action;
    } rows[] = {{6, raReplace}, {7, raSkip}, {1, raCancel}, {2, raReplaceAll}, {3, raSkip}, {0, raCancel}};
    for (const auto& row : rows) {
        boxes.answers = {row.answer};
        EXPECT_EQ(ConfirmReplaceText(nullptr, QStringLiteral("x"), QStringLiteral("y"), 0, 0, true), row.action);
    }
    const MessageBoxRequest& r = boxes.requests.last();
    EXPECT_EQ(r.text, QStringLiteral("Replace this occurrence of 'x'?"));
    EXPECT_EQ(r.customCaptions.size(), 5);
    EXPECT_EQ(r.escapeIndex, 2);
    EXPECT_EQ(r.defaultIndex, 2);
    boxes.answers = {6};
    ConfirmReplaceText(nullptr, QStringLiteral("x"), QStringLiteral("y"), 0, 0, false);
    EXPECT_EQ(boxes.requests.last().customCaptions.size(), 4);

    // A prompted replace-all: skip the first, replace the second, cancel at the third.
    Editor ed(QStringLiteral("a a a\n"));
    QList<TSynReplaceAction> answers{raSkip, raReplace, raCancel};
    ed.f.OnReplaceText = [&](const QString&, const QString&, int, int) { return answers.takeFirst(); };
    ed.e.setCursorPosition(0, 0);
    EXPECT_EQ(ed.f.SearchReplace(QStringLiteral("a"), QStringLiteral("b"),
                                 sobReplace | sobReplaceAll | sobPrompt | sobEntireScope),
              3);
    EXPECT_EQ(ed.f.ReplacementCount(), 1);
    EXPECT_EQ(ed.e.text(), QStringLiteral("a b a\n"));
    // Regular expressions with groups.
    EXPECT_EQ(ed.f.SearchReplace(QStringLiteral("([ab]) ([ab])"), QStringLiteral("\\2-\\1"),
                                 sobReplace | sobReplaceAll | sobRegularExpression | sobEntireScope),
              1);
    EXPECT_EQ(ed.e.text(), QStringLiteral("b-a a\n"));
}

TEST(FindDialog, HistoriesAndFindOnlyMode)
{
    Boxes boxes;
    {
        reg::Registry r;
        r.DeleteKey(kProductRootKey + QStringLiteral("\\Find Dialog\\Find"));
    }
    int options = 0;
    for (const char* text : {"Begin", "end", "BEGIN"}) {
        Answer a([text](TSyntaxFindDialog& d) { d.FindTextComboBox->setEditText(QString::fromLatin1(text)); }, 1);
        ShowFindReplaceDialog(nullptr, options);
    }
    {
        TSyntaxFindDialog d;
        ASSERT_EQ(d.FindTextComboBox->count(), 2);
        EXPECT_EQ(d.FindTextComboBox->itemText(0), QStringLiteral("BEGIN"));
        EXPECT_EQ(d.FindTextComboBox->itemText(1), QStringLiteral("end"));
        for (int i = 0; i < 15; ++i)
            d.FindTextComboBox->insertItem(0, QStringLiteral("t%1").arg(i));
    }
    {
        TSyntaxFindDialog d;
        EXPECT_EQ(d.FindTextComboBox->count(), 11);
        EXPECT_EQ(d.FindTextComboBox->itemText(0), QStringLiteral("t14"));
    }

    // Find-only: never a replacement or the selected scope; the regular-expression bit as passed.
    options = sobReplace | sobSelectedOnly | sobRegularExpression;
    QString search, replace = QStringLiteral("kept");
    {
        Answer a([](TSyntaxFindDialog& d) {
            EXPECT_FALSE(d.AllButton->isVisibleTo(&d));
            EXPECT_FALSE(d.ReplaceRadioButton->isEnabled());
            EXPECT_FALSE(d.RegularExpCheckBox->isEnabled());
            EXPECT_FALSE(d.gbOrigin->isEnabled());
            d.FindTextComboBox->setEditText(QStringLiteral("needle"));
        }, 1);
        EXPECT_EQ(ShowFindOnlyDialog(options, search, replace, 2), 1);
    }
    EXPECT_EQ(search, QStringLiteral("needle"));
    EXPECT_EQ(options & (sobReplace | sobSelectedOnly), 0);
    EXPECT_TRUE(options & sobRegularExpression);
}

TEST(FindDialog, Picture)
{
    TSyntaxFindDialog d;
    d.FindTextComboBox->setEditText(QStringLiteral("l_total"));
    d.ReplaceRadioButton->setChecked(true);
    d.ReplaceRadioButtonClick();
    d.FindTextComboBoxChange();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QString png = twtest::scratchDir() + QStringLiteral("/find_replace_dialog.png");
    ASSERT_TRUE(d.grab().save(png));
    std::cout << "dialog picture: " << png.toStdString() << std::endl;
    const QString keep = qEnvironmentVariable("TW_KEEP_PNG");
    if (!keep.isEmpty())
        QFile::copy(png, keep + QStringLiteral("/find_replace_dialog.png"));
    EXPECT_TRUE(d.AllButton->isEnabled());
    EXPECT_TRUE(d.NewTextComboBox->isEnabled());
}
