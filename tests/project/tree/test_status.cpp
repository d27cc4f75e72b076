// The status code: its parts, words, colours and HTML.
#include "TreeTestSupport.h"

#include "project/tree/TreeStatus.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(TreeStatus, CodesReadWriteAndShow)
{
    EXPECT_EQ(MakeItemStatusCode(isUndefined, true), "04Y");
    EXPECT_EQ(MakeItemStatusCode(isPreprocessorError, false), "06N");
    EXPECT_EQ(MakeItemStatusCode(isWarningNoWarning, true), "");

    TProjectTreeView view;
    TProjectTreeItem* n = view.AddItem(nullptr, QStringLiteral("a.sql"));
    EXPECT_EQ(GetItemCodeStatus(n), isUndefined);
    EXPECT_EQ(GetItemPreModifiedStatus(n), isUndefined);
    EXPECT_FALSE(GetItemStatusFlag(n));

    struct {
        const char* code;
        TSQLItemStatus status, effective;
        bool flag;
    } reads[] = {
        {"05Y01Y", isModified, isWarning, true},
        {"05Y", isModified, isUndefined, true},
        {"08Y", isUndefined, isUndefined, true},
        {"09N", isUndefined, isUndefined, false},
        {"0", isUndefined, isUndefined, false},
        {"00N", isOK, isOK, false},
    };
    for (const auto& r : reads) {
        n->ColumnText = QStringList{QString::fromLatin1(r.code)};
        EXPECT_EQ(GetItemCodeStatus(n), r.status) << r.code;
        EXPECT_EQ(GetItemEffectiveStatus(n), r.effective) << r.code;
        EXPECT_EQ(GetItemStatusFlag(n), r.flag) << r.code;
    }
    EXPECT_EQ(ParseItemStatusCode(QStringLiteral("xOKx"), true), isOK);
    EXPECT_EQ(ParseItemStatusCode(QStringLiteral("xOKx"), false), isUndefined);
    const QString longForm = QString(31, QLatin1Char('x')) + QStringLiteral("Skipped</b>");
    EXPECT_EQ(ParseItemStatusCode(longForm, false), isSkipped);
    EXPECT_EQ(ParseItemStatusCode(QString(40, QLatin1Char('x')) + QStringLiteral("Failed"), true), isError);

    n->ColumnText = QStringList{QStringLiteral("01Y")};
    SetItemCodeStatus(n, isModified, true);
    EXPECT_EQ(n->ColumnText.first(), "05Y01Y");
    SetItemCodeStatus(n, isModified, true);
    EXPECT_EQ(n->ColumnText.first(), "05Y01Y");
    SetItemCodeStatus(n, isModified, false);
    EXPECT_EQ(n->ColumnText.first(), "05N");

    EXPECT_EQ(CodeStatusHtml(isError, true),
              "<html><no_typography><font name=\"Tahoma\" color=\"#FF0000\"><b>Error</b></font>");
    EXPECT_EQ(CodeStatusHtml(isError, false),
              "<html><no_typography><font name=\"Tahoma\" color=\"#A0A0A0\"><b>Error</b></font>");
    EXPECT_EQ(CodeStatusColor(isNotAvail, true), "#D0D0D0");
    EXPECT_EQ(CodeStatusColor(isNotAvail, false), "#D0D0D0");
    EXPECT_EQ(CodeStatusColor(isWarningNoWarning, true), "");
    EXPECT_EQ(CodeStatusFontTag(isPreprocessorError, true), "<font name=\"Tahoma\" color=\"#FF8900\">");
    EXPECT_EQ(CodeStatusFontTag(isPreprocessorError, false), "<font name=\"Tahoma\" color=\"#A0A0A0\">");
    EXPECT_EQ(CodeStatusTColor(isModified), TColor(0 | (153 << 8) | (51 << 16)));

    const char* words[] = {"OK", "OK", "Error", "Skipped", "New", "Modified", "Error", "N/A", "New", ""};
    for (int s = 0; s <= isWarningNoWarning; ++s)
        EXPECT_EQ(CodeStatusText(TSQLItemStatus(s)), QString::fromLatin1(words[s])) << s;

    EXPECT_EQ(ArtefactAvailState(false, true), 2);
    EXPECT_EQ(ArtefactAvailState(true, true), 3);
    EXPECT_EQ(ArtefactAvailState(true, false), 1);
}

TEST(TreeStatus, UnanalyzedScriptsAreFoundOnlyAmongScripts)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    p.add(p.root(), QStringLiteral("a.sql"), itSQLFile, QStringLiteral("00Y"));
    TProjectTreeItem* unit = p.add(p.root(), QStringLiteral("u"), itOFProgUnit, QStringLiteral("04Y"));
    EXPECT_FALSE(ProjectHasUnanalyzedScripts(p.view()));
    // A four-character text without a status word reads as undefined without fallback.
    TProjectTreeItem* b = p.add(p.root(), QStringLiteral("b.sql"), itSQLFile, QStringLiteral("OK!!"));
    EXPECT_TRUE(ProjectHasUnanalyzedScripts(p.view()));
    b->ColumnText = QStringList{QStringLiteral("02Y")};
    unit->ColumnText = QStringList{QStringLiteral("??")};
    EXPECT_FALSE(ProjectHasUnanalyzedScripts(p.view()));
}
