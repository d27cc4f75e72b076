// Module XML to project items: folders, numbered program units, the block's
// SELECT, canvases, and the wrapping of trigger texts.
#include "support/ProjectTestSupport.h"

#include "project/model/ItemStatus.h"
#include "ui/wizard/forms/FormXmlItems.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <libxml/parser.h>

using namespace tw;

namespace {

QString dataFile(const char* name) { return twtest::sourceDir() + QStringLiteral("/tests/ui/wizard/data/") + QLatin1String(name); }

TProjectTreeItem* childPath(TProjectTreeItem* n, const QStringList& path)
{
    for (const QString& part : path) {
        TProjectTreeItem* next = nullptr;
        for (int i = 0; n && i < n->Count() && !next; ++i)
            if (n->Child(i)->Text == part)
                next = n->Child(i);
        n = next;
    }
    return n;
}

QString workingCopy(TProjectTreeItem* n)
{
    return QString::fromUtf8(twtest::readFile(n->Data()->GetFileFullName() + QStringLiteral(".tmp")));
}

struct Built {
    twtest::ProjectServices services;
    std::unique_ptr<TMySQLTree> project;
    TProjectTreeItem* module = nullptr;
    bool ok = false;
    explicit Built(const QString& xml, const QString& name)
    {
        const QString dir = twtest::scratchDir() + QStringLiteral("/items/") + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        project = twtest::newProject(dir + QStringLiteral("/P.tpj"));
        module = project->TreeView()->Top(0)->AddChild(QStringLiteral("m.fmb"));
        new TSQLItem(module, project.get(), itOFForm);
        module->Data()->UpdateItemInProjectDB();
        ok = LoadFormXMLDocument(xml, module, *project);
    }
    ~Built() { project->CloseProject(); }
};

} // namespace

TEST(FormItems, TwtoolListsTheItemsOfAModule)
{
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("forms-items"), dataFile("emp_form.xml")}, &out, &err), 0)
        << err.toStdString();
    const QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected = {
        "Program Units\tprogram-units\t",
        "Program Units/pkg.sql\tprogram-unit\tPACKAGE pkg IS",
        "Program Units/pkg [1].sql\tprogram-unit\tPACKAGE BODY pkg IS",
        "Program Units/pkg [2].sql\tprogram-unit\tPROCEDURE pkg IS BEGIN NULL; END;",
        // EMPTY_UNIT has no text: left out
        "Canvases\tcanvases\t",
        "Canvases/C1.cnv\tcanvas\t<object name=\"C1\" type=\"CANVAS\">",
        "Blocks\tblocks\t",
        "Blocks/EMP\tblock\t",
        "Blocks/EMP/SQL Statement\tscript\tSELECT EMPNO, ENAME FROM EMP",
        "Blocks/EMP/Items\titems\t",
        "Blocks/EMP/Items/EMPNO\titem\t",
        "Blocks/EMP/Items/ENAME\titem\t",
        "Blocks/EMP/Items/TOTAL\titem\t",
        "Blocks/EMP/Items/TOTAL/Triggers\ttriggers\t",
        "Blocks/EMP/Items/TOTAL/Triggers/FORMULA-CALCULATION.sql\ttrigger\t-- PL/SQL block was added by Tarnwell",
        // two TRIGGERS groups of the form: one folder; a window's trigger carries its owner
        "Triggers\ttriggers\t",
        "Triggers/WHEN-NEW-FORM-INSTANCE.sql\ttrigger\t-- BEGIN/END keywords were added by Tarnwell",
        "Triggers/w1->WHEN-WINDOW-CLOSED.sql\ttrigger\tBEGIN exit_form; END;",
        "Triggers/KEY-EXIT.sql\ttrigger\tBEGIN exit_form; END;",
    };
    EXPECT_EQ(lines, expected);
}

TEST(FormItems, ScriptTextsCanvasAndStatus)
{
    Built b(dataFile("emp_form.xml"), QStringLiteral("emp"));
    ASSERT_TRUE(b.ok);
    auto* select = childPath(b.module, {"Blocks", "EMP", "SQL Statement"});
    ASSERT_TRUE(select);
    EXPECT_EQ(workingCopy(select).trimmed(), QStringLiteral("SELECT EMPNO, ENAME FROM EMP\r\nWHERE deptno = 10\r\nORDER BY ename;"));
    EXPECT_TRUE(select->Data()->UseTmpScriptFile());
    EXPECT_EQ(select->Data()->StoredLinesCount(), 3);

    auto* canvas = childPath(b.module, {"Canvases", "C1.cnv"});
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->Count(), 0);
    EXPECT_EQ(canvas->ColumnText.value(0), QStringLiteral("07Y"));
    const QString cnv = workingCopy(canvas);
    EXPECT_TRUE(cnv.startsWith(QStringLiteral("<object name=\"C1\" type=\"CANVAS\">"))) << cnv.toStdString();
    EXPECT_TRUE(cnv.contains(QStringLiteral("<property name=\"WIDTH\" type=\"number\">400</property>")));

    auto* formula = childPath(b.module, {"Blocks", "EMP", "Items", "TOTAL", "Triggers", "FORMULA-CALCULATION.sql"});
    ASSERT_TRUE(formula);
    EXPECT_EQ(formula->Data()->LoadTextFromFile(0).trimmed(),
              QStringLiteral("-- PL/SQL block was added by Tarnwell\r\n\r\nDECLARE\r\n  RESULT VARCHAR2(32000);\r\nBEGIN\r\n  RESULT := "
                             ":a+:b;\r\nEND;"));
}

TEST(FormItems, NonAsciiTextsReadBackUnchanged)
{
    // Written in the script's own encoding: ANSI bytes under a UTF-8 item would come back garbled.
    const QString xml = twtest::scratchDir() + QStringLiteral("/items/ru.xml");
    twtest::writeFile(xml, QStringLiteral("<forms><form><object type=\"FORM_MODULE\" name=\"F\"><TRIGGERS><object name=\"T\" "
                                          "type=\"TRIGGER\"><property name=\"TRG_TXT\">BEGIN message('Привет'); END;</property>"
                                          "</object></TRIGGERS></object></form></forms>")
                               .toUtf8());
    Built b(xml, QStringLiteral("ru"));
    ASSERT_TRUE(b.ok);
    auto* t = childPath(b.module, {"Triggers", "T.sql"});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Data()->LoadTextFromFile(0).trimmed(), QStringLiteral("BEGIN message('Привет'); END;"));
}

TEST(FormItems, OtherFilesAreNoModule)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/items/");
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case c : {Case{"other.xml", "<forms><other/></forms>"}, Case{"broken.xml", "<forms><form>"},
                         Case{"text.xml", "<forms>text<form/></forms>"}}) {
        SCOPED_TRACE(c.name);
        twtest::writeFile(dir + QLatin1String(c.name), c.text);
        Built b(dir + QLatin1String(c.name), QStringLiteral("case-") + QLatin1String(c.name));
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(b.module->Count(), 0);
    }
}

TEST(FormItems, WrappingTriggerTexts)
{
    const QString added = QStringLiteral("-- BEGIN/END keywords were added by Tarnwell\r\n\r\nBEGIN\r\n");
    struct Case {
        const char* text;
        bool wrapped;
    };
    for (const Case c : {Case{"BEGIN null; END;", false}, Case{"begin null; end ;", false},
                         Case{"DECLARE x number; BEGIN x := 1; END;", false},
                         Case{"-- note\nBEGIN null; END;", false},
                         Case{"null;", true},
                         Case{"DECLARE x number; BEGIN BEGIN null; END; END;", true},
                         Case{"BEGIN null; END;\r\n", true},
                         Case{"BEGIN null; END; -- done", true},
                         Case{"IF :a THEN null; END IF;", true}}) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(WrapInBeginEnd(text), c.wrapped ? added + text + QStringLiteral("\r\nEND;") : text);
    }
    EXPECT_EQ(WrapInBeginEnd(QStringLiteral("null;")), QStringLiteral("-- BEGIN/END keywords were added by Tarnwell\r\n\r\nBEGIN\r\nnull;\r\nEND;"));
    EXPECT_EQ(WrapFormulaInBlock(QString()), QString());
}

TEST(FormItems, ClauseKeyword)
{
    EXPECT_EQ(ClauseWithKeyword(QStringLiteral("WHERE"), QStringLiteral("deptno = 10")), QStringLiteral("WHERE deptno = 10"));
    EXPECT_EQ(ClauseWithKeyword(QStringLiteral("WHERE"), QStringLiteral("\twhere  x = 1")), QStringLiteral("\twhere  x = 1"));
    EXPECT_EQ(ClauseWithKeyword(QStringLiteral("ORDER BY"), QStringLiteral("order  by ename")), QStringLiteral("order  by ename"));
    EXPECT_EQ(ClauseWithKeyword(QStringLiteral("ORDER BY"), QStringLiteral("  ")), QStringLiteral("  "));
}
