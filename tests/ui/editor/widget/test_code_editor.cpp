#include "../EditorTextContract.h"
#include "app/ProgramSettings.h"
#include "options/HighlighterProcs.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"
#include "ui/editor/widget/CodeEditor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>

using namespace tw;
using T = TSqlLineTokenizer;

INSTANTIATE_TEST_SUITE_P(QScintilla, EditorTextContract, ::testing::Values(EditorTextFactory([] {
                             return std::make_unique<TQsciEditorText>(std::make_unique<TCodeEditor>());
                         })),
                         [](const auto&) { return std::string("QScintilla"); });

namespace {

TEST(CodeEditor, StylesComeFromTheTokenizerAcrossLines)
{
    TCodeEditor ed;
    ed.setText(QStringLiteral("BEGIN /* a comment\nthat goes on\nand ends */ x := 'it''s';\nEND;"));
    EXPECT_EQ(ed.StyleAt({1, 1}), T::tkPLSQLReservedWord);
    EXPECT_EQ(ed.StyleAt({5, 2}), T::tkComment); // the middle line
    EXPECT_EQ(ed.StyleAt({1, 3}), T::tkComment);
    EXPECT_EQ(ed.StyleAt({13, 3}), T::tkIdentifier);
    EXPECT_EQ(ed.StyleAt({18, 3}), T::tkString);
    EXPECT_EQ(ed.SqlLexer()->description(T::tkPLSQLReservedWord), QStringLiteral("PLSQL-ReservedWord"));

    // Closing the comment early restyles the lines after it.
    TQsciEditorText text(&ed);
    text.ReplaceRange({19, 1}, {19, 1}, QStringLiteral(" */"));
    EXPECT_EQ(ed.StyleAt({1, 2}), T::tkIdentifier);
    EXPECT_EQ(text.AttributeAt({1, 2}), QStringLiteral("Identifier"));
    EXPECT_EQ(ed.StyleAt({1, 3}), T::tkReservedWord);
    EXPECT_EQ(ed.StyleAt({10, 3}), T::tkSymbol); // the "*" of the orphaned close

    // Multi-byte text before a token moves its bytes, not its style.
    ed.setText(QStringLiteral("-- Привет 😀\nSELECT сумма FROM dual"));
    EXPECT_EQ(ed.StyleAt({11, 1}), T::tkComment);
    EXPECT_EQ(ed.StyleAt({1, 2}), T::tkReservedWord);
    EXPECT_EQ(ed.StyleAt({8, 2}), T::tkIdentifier);
    EXPECT_EQ(ed.StyleAt({14, 2}), T::tkReservedWord);
}

TEST(CodeEditor, SchemeColoursReachTheStyles)
{
    reg::Registry(reg::HKEY_CURRENT_USER).DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
    TSQLHighlighterSettings h, d;
    THighlighterLineColors l;
    LoadHighlighterColors(&h, &d, ssClassic, l, true);
    TCodeEditor ed;
    ed.ApplyHighlighter(h);
    // Classic: keywords blue, strings red, comments green italic.
    EXPECT_EQ(ed.SqlLexer()->color(T::tkReservedWord), QColor(0, 0, 255));
    EXPECT_EQ(ed.SqlLexer()->color(T::tkString), QColor(255, 0, 0));
    EXPECT_EQ(ed.SqlLexer()->color(T::tkComment), QColor(0, 128, 0));
    EXPECT_TRUE(ed.SqlLexer()->font(T::tkComment).italic());
    EXPECT_FALSE(ed.SqlLexer()->font(T::tkString).italic());
}

// A look by eye: the editor with the program's scheme.
TEST(CodeEditor, GrabShowsTheColouredScript)
{
    TCodeEditor ed;
    ed.resize(640, 330);
    ed.setText(QStringLiteral(
        "-- Syntax Highlighting\n"
        "DECLARE\n"
        "  A IN VARCHAR2(10);\n"
        "BEGIN\n"
        "  SYS.DBMS_OUTPUT.PUT_LINE('Iterations: '||TO_CHAR(5));\n"
        "  FOR I IN 1..5 LOOP\n"
        "    HELLO_WORLD('Hello World', :bind, \"Quoted Name\"); /* a block\n"
        "       comment */\n"
        "  END LOOP;\n"
        "EXCEPTION\n"
        "  WHEN NO_DATA_FOUND THEN\n"
        "    RAISE;\n"
        "END;\n"
        "/\n"
        "PROMPT it's done\n"
        "SELECT SUBSTR(name, 1, 2), 12.5 FROM dual WHERE x <> 'Привет 😀';\n"));
    ed.StyleAll();
    ed.show();
    // Beside the test programs, so that the picture outlives the run.
    const QString dir = QStringLiteral(TW_BINARY_DIR "/tests/ui_editor_png");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/code_editor.png");
    const QImage img = ed.grab().toImage();
    ASSERT_TRUE(img.save(path));
    std::cout << "editor picture: " << path.toStdString() << std::endl;
    EXPECT_GT(img.width(), 600);
}

// The time to style a 20,000-line script, printed for the closing note.
TEST(CodeEditor, StylesALongScript)
{
    QStringList lines;
    const QStringList block = {
        "CREATE OR REPLACE PROCEDURE p_%1(p_id IN NUMBER) IS",
        "  v_name VARCHAR2(100) := 'name ''%1''';",
        "  /* a comment",
        "     over two lines */",
        "BEGIN",
        "  SELECT ename INTO v_name FROM emp WHERE empno = p_id AND deptno <> :dept;",
        "  DBMS_OUTPUT.PUT_LINE(SUBSTR(v_name, 1, 10) || TO_CHAR(SYSDATE)); -- trace",
        "EXCEPTION WHEN NO_DATA_FOUND THEN NULL;",
        "END;",
        "/",
    };
    for (int i = 0; lines.size() < 20000; ++i)
        for (const QString& l : block)
            lines << l.arg(i);
    TCodeEditor ed;
    ed.setText(lines.join(u'\n'));
    QElapsedTimer timer;
    timer.start();
    ed.StyleAll();
    const qint64 ms = timer.elapsed();
    std::cout << "styled " << ed.lines() << " lines in " << ms << " ms" << std::endl;
    EXPECT_EQ(ed.StyleAt({3, 19993}), T::tkComment);
    EXPECT_EQ(ed.StyleAt({1, 19994}), T::tkComment);
}

} // namespace
