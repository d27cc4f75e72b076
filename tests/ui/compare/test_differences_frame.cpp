#include "ui/compare/Differences.h"

#include "support/TestSupport.h"

#include <Qsci/qsciscintilla.h>
#include "ui/controls/AdvancedSplitter.h"
#include "ui/dialogs/SyntaxFindDialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;

namespace {

// Two inserted lines, one deleted, one changed (rows: see the alignment below).
const QString kLeft = QStringLiteral("create or replace procedure p is\nbegin\n  x := 1;\n  old_call(x);\n  y := 2;\n"
                                     "  log_it(x, y);\nend;\n");
const QString kRight = QStringLiteral("create or replace procedure p is\nbegin\n  x := 1;\n  y := 2;\n  first_new(y);\n"
                                      "  second_new(y);\n  log_it(x, y, z);\nend;\n");

QString marginText(QsciScintilla* e, int line)
{
    const long n = e->SendScintilla(QsciScintilla::SCI_MARGINGETTEXT, (unsigned long)line, (void*)nullptr);
    QByteArray buf(int(n) + 1, '\0');
    e->SendScintilla(QsciScintilla::SCI_MARGINGETTEXT, (unsigned long)line, (void*)buf.data());
    return QString::fromUtf8(buf.constData()).trimmed();
}

struct Frame {
    TFDifferences f;
    Frame()
    {
        f.resize(900, 500);
        f.Model().DateFormat_Date = QStringLiteral("dd.mm.yyyy");
        f.Model().DateFormat_Time = QStringLiteral("hh:nn:ss");
        f.ApplyPreferences();
        f.show();
        QTest::qWaitForWindowExposed(&f);
    }
    void compare(const QString& a, const QString& b)
    {
        f.ShowObjectDifferences(QStringLiteral("Left"), QStringLiteral("/tmp/a.sql"), a, QStringLiteral("Right"),
                                QStringLiteral("/tmp/b.sql"), b);
        waitIdle();
    }
    // Until the comparison has ended, then the window's idle action update.
    void waitIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!f.Model().Comparing(), 20000);
        f.UpdateActions(true);
    }
    // The left editor with the caret on a row, then the action update.
    void caretAt(int row)
    {
        f.SynEdit1->setFocus();
        f.SynEdit1->setCursorPosition(row, 0);
        f.UpdateActions(true);
    }
};

// A long pair: every 20th line differs.
QString longText(int lines, bool changed)
{
    QString t;
    for (int i = 0; i < lines; ++i)
        t += (changed && i % 20 == 7) ? QStringLiteral("  v_changed_%1 := %1 + 1;\n").arg(i)
                                      : QStringLiteral("  v_%1 := f(%1);\n").arg(i);
    return t;
}

} // namespace

TEST(DifferencesFrame, FixturePairTotalsNumbersAndColours)
{
    Frame fr;
    fr.compare(kLeft, kRight);
    EXPECT_EQ(fr.f.sbMain->panelText(0), QStringLiteral("Inserted: 2"));
    EXPECT_EQ(fr.f.sbMain->panelText(1), QStringLiteral("Deleted: 1"));
    EXPECT_EQ(fr.f.sbMain->panelText(2), QStringLiteral("Changed: 1"));
    EXPECT_EQ(fr.f.ProgressBar(), nullptr);
    ASSERT_EQ(fr.f.SynEdit1->lines(), 9);
    ASSERT_EQ(fr.f.SynEdit2->lines(), 9);

    // Filler rows carry no number; the numbers count the real lines of each text.
    const QStringList left = {"1", "2", "3", "4", "5", "", "", "6", "7"};
    const QStringList right = {"1", "2", "3", "", "4", "5", "6", "7", "8"};
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(marginText(fr.f.SynEdit1, row), left[row]) << row;
        EXPECT_EQ(marginText(fr.f.SynEdit2, row), right[row]) << row;
    }
    EXPECT_EQ(fr.f.SynEdit1->text(5), QStringLiteral("\n"));

    // State marks and line backgrounds: deleted row 3 on the left, inserted rows 5, 6 on the right,
    // the changed pair on row 7; equal rows have none.
    EXPECT_EQ(fr.f.SynEdit1->markersAtLine(3), (1u << 1) | (1u << (3 + lsDeleted - 1)));
    EXPECT_EQ(fr.f.SynEdit2->markersAtLine(3), 1u << (3 + lsFiller - 1));
    EXPECT_EQ(fr.f.SynEdit2->markersAtLine(5), (1u << 0) | (1u << (3 + lsInserted - 1)));
    EXPECT_EQ(fr.f.SynEdit1->markersAtLine(7), (1u << 2) | (1u << (3 + lsChanged - 1)));
    EXPECT_EQ(fr.f.SynEdit1->markersAtLine(0), 0u);
    // The comparison time in panel 3 (the check box is visible here).
    EXPECT_FALSE(fr.f.sbMain->panelText(3).trimmed().isEmpty());

    // Hidden line numbers: the marks stay, the numbers go.
    fr.f.ShowLineNumbersAction->trigger();
    EXPECT_EQ(marginText(fr.f.SynEdit1, 0), QString());
    EXPECT_EQ(fr.f.SynEdit1->markersAtLine(3) & 0x7u, 1u << 1);
    EXPECT_EQ(fr.f.SynEdit1->marginWidth(1), 0);
    fr.f.ShowLineNumbersAction->trigger();
    EXPECT_EQ(marginText(fr.f.SynEdit1, 8), QStringLiteral("7"));
}

TEST(DifferencesFrame, NavigationEnabledByBlock)
{
    Frame fr;
    fr.compare(kLeft, kRight);
    // Left blocks: row 3 (deleted), rows 5-6 (filler), row 7 (changed).
    fr.caretAt(0);
    EXPECT_TRUE(fr.f.GotoNextDiffAction->isEnabled());
    EXPECT_FALSE(fr.f.GotoPrevDiffAction->isEnabled());
    fr.caretAt(3); // on the first block
    EXPECT_TRUE(fr.f.GotoNextDiffAction->isEnabled());
    EXPECT_FALSE(fr.f.GotoPrevDiffAction->isEnabled());
    fr.caretAt(7); // on the last block
    EXPECT_FALSE(fr.f.GotoNextDiffAction->isEnabled());
    EXPECT_TRUE(fr.f.GotoPrevDiffAction->isEnabled());

    // A jump selects the block and carries the right editor along.
    fr.caretAt(0);
    fr.f.GotoNextDiffAction->trigger();
    int line = -1, col = -1;
    fr.f.SynEdit1->getCursorPosition(&line, &col);
    EXPECT_EQ(line, 3);
    fr.f.SynEdit2->getCursorPosition(&line, &col);
    EXPECT_EQ(line, 3);
    fr.f.GotoNextDiffAction->trigger();
    fr.f.SynEdit1->getCursorPosition(&line, &col);
    EXPECT_EQ(line, 5);
    int l1, c1, l2, c2;
    fr.f.SynEdit1->getSelection(&l1, &c1, &l2, &c2);
    EXPECT_EQ(l1, 5);
    EXPECT_EQ(l2, 6);
    fr.caretAt(8);
    fr.f.GotoPrevDiffAction->trigger();
    fr.f.SynEdit1->getCursorPosition(&line, &col);
    EXPECT_EQ(line, 7);

    // Search: the next hit of the last search text, forwards and backwards.
    fr.caretAt(0);
    LastSearchText() = QStringLiteral("log_it");
    fr.f.SearchNextAction->trigger();
    fr.f.SynEdit1->getCursorPosition(&line, &col);
    EXPECT_EQ(line, 7);
    EXPECT_EQ(fr.f.SynEdit1->selectedText(), QStringLiteral("log_it"));
}

TEST(DifferencesFrame, OptionChangeDuringALongComparisonStartsAgain)
{
    Frame fr;
    int clears = 0;
    // Slow the worker down so the comparison is still running when the option changes.
    fr.f.Model().OnWorkerEvent = [](int) { QThread::usleep(150); };
    const QString a = longText(6000, false), b = longText(6000, true);
    fr.f.ShowObjectDifferences(QString(), QStringLiteral("a"), a, QString(), QStringLiteral("b"), b);
    ASSERT_TRUE(fr.f.Model().Comparing());
    ASSERT_NE(fr.f.ProgressBar(), nullptr);
    // The first screen arrives before the end.
    QTRY_VERIFY_WITH_TIMEOUT(fr.f.SynEdit1->lines() > 1, 10000);
    ASSERT_TRUE(fr.f.Model().Comparing());
    EXPECT_LT(fr.f.RowCount(0), 6000);

    auto cleared = fr.f.Model().OnCleared;
    fr.f.Model().OnCleared = [&] {
        ++clears;
        cleared();
    };
    fr.f.UpdateActions(true);
    fr.f.IgnoreWhitespacesAction->trigger();
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(fr.f.Model().IgnoreWhitespaces);
    EXPECT_TRUE(fr.f.tbIngoreWhitespaces->isChecked() == false);
    // Stopped, emptied and started again.
    EXPECT_TRUE(fr.f.Model().Comparing());
    EXPECT_TRUE(fr.f.SynEdit1->text().isEmpty());
    EXPECT_TRUE(fr.f.SynEdit2->text().isEmpty());
    EXPECT_EQ(fr.f.RowCount(0), 0);
    fr.f.Model().OnWorkerEvent = nullptr;
    fr.waitIdle();
    EXPECT_EQ(fr.f.RowCount(0), 6000);
    EXPECT_EQ(fr.f.SynEdit1->lines(), 6000);
    EXPECT_EQ(fr.f.sbMain->panelText(0), QStringLiteral("Inserted: 300"));
    EXPECT_EQ(fr.f.sbMain->panelText(1), QStringLiteral("Deleted: 300"));
    EXPECT_EQ(fr.f.ProgressBar(), nullptr);
}

TEST(DifferencesFrame, IdenticalTextsAndStatusHints)
{
    Frame fr;
    fr.compare(kLeft, kLeft);
    EXPECT_EQ(fr.f.sbMain->panelText(0), QStringLiteral("Inserted: 0"));
    EXPECT_EQ(fr.f.sbMain->panelText(1), QStringLiteral("Deleted: 0"));
    EXPECT_EQ(fr.f.sbMain->panelText(2), QStringLiteral("Changed: 0"));
    for (int row = 0; row < fr.f.SynEdit1->lines(); ++row) {
        EXPECT_EQ(fr.f.SynEdit1->markersAtLine(row), 0u);
        EXPECT_EQ(fr.f.SynEdit2->markersAtLine(row), 0u);
    }
    fr.caretAt(2);
    EXPECT_FALSE(fr.f.GotoNextDiffAction->isEnabled());
    EXPECT_FALSE(fr.f.GotoPrevDiffAction->isEnabled());
    EXPECT_TRUE(fr.f.SearchFindAction->isEnabled());

    EXPECT_EQ(TDifferencesModel::StatusHint(0), QStringLiteral("Inserted Lines Total"));
    EXPECT_EQ(TDifferencesModel::StatusHint(3), QStringLiteral("Date-Time of Comparison Results"));
    EXPECT_EQ(TDifferencesModel::StatusHint(5), QStringLiteral(" "));
    EXPECT_EQ(fr.f.sbMain->panelAt(4 + 99), 0);
    EXPECT_EQ(fr.f.sbMain->panelAt(4 + 100), 1);

    // Without the check box no comparison time is written.
    TFDifferences other;
    other.chRestoreResult->hide();
    other.ShowObjectDifferences(QString(), QString(), QStringLiteral("a"), QString(), QString(), QStringLiteral("a"));
    QTRY_VERIFY_WITH_TIMEOUT(!other.Model().Comparing(), 10000);
    EXPECT_TRUE(other.sbMain->panelText(3).isEmpty());
}

TEST(DifferencesFrame, LongNamesShortenAndWrap)
{
    Frame fr;
    const QString name = QStringLiteral("/home/reviewer/projects/payroll/packages/very/deep/folder/hr_payroll_body.pkb");
    fr.f.resize(500, 400);
    fr.f.ShowObjectDifferences(QString(), name, QStringLiteral("a"), QString(), QStringLiteral("b.sql"),
                               QStringLiteral("a"));
    fr.waitIdle();
    QTest::qWait(20);
    EXPECT_EQ(fr.f.lSynEdit1->toolTip(), name);
    EXPECT_TRUE(fr.f.lSynEdit1->text().contains(QStringLiteral("..."))) << fr.f.lSynEdit1->text().toStdString();
    EXPECT_TRUE(fr.f.lSynEdit1->text().endsWith(QStringLiteral("hr_payroll_body.pkb")));
    EXPECT_EQ(fr.f.stSynEdit1->height(), 30);
    fr.f.ShowObjectDifferences(QString(), QStringLiteral("a.sql"), QStringLiteral("a"), QString(),
                               QStringLiteral("b.sql"), QStringLiteral("a"));
    fr.waitIdle();
    fr.f.FormResize();
    EXPECT_EQ(fr.f.stSynEdit1->height(), 17);
    // Auto-size: both sides get half the width.
    const QList<int> sizes = fr.f.Splitter1->sizes();
    EXPECT_LE(std::abs(sizes.value(0) - sizes.value(1)), 1);
}

TEST(DifferencesModel, FirstScreenAtOnceThenAtMostOncePerSecond)
{
    QList<std::pair<int, qint64>> outputs; // last row of each output, and when
    QElapsedTimer clock;
    {
        TDifferencesModel m;
        m.ScreenLines = 10;
        m.OnWorkerEvent = [](int) { QThread::usleep(700); };
        m.OnRowsAppended = [&](int first, int last) {
            EXPECT_EQ(first, outputs.isEmpty() ? 0 : outputs.last().first + 1);
            outputs << std::make_pair(last, clock.elapsed());
        };
        clock.start();
        m.ShowObjectDifferences(QString(), QString(), longText(3000, false), QString(), QString(), longText(3000, true));
        QTRY_VERIFY_WITH_TIMEOUT(!m.Comparing(), 30000);
        EXPECT_EQ(m.Side(0).Count(), 3000);
        EXPECT_EQ(m.ProgressPosition(), 100);
    }
    ASSERT_GE(outputs.size(), 3);
    // The first screen as soon as its rows are classified.
    EXPECT_EQ(outputs.first().first, 11);
    // Then at most one output a second, and the rest at the end.
    for (int i = 2; i < outputs.size() - 1; ++i)
        EXPECT_GE(outputs[i].second - outputs[i - 1].second, 950) << i;
    EXPECT_EQ(outputs.last().first, 2999);

    // A model freed in the middle of a comparison stops it first.
    auto* m = new TDifferencesModel;
    m->OnWorkerEvent = [](int) { QThread::usleep(200); };
    m->ShowObjectDifferences(QString(), QString(), longText(3000, false), QString(), QString(), longText(3000, true));
    QTest::qWait(50);
    EXPECT_TRUE(m->Comparing());
    delete m;
}
