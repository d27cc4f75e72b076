#include "analysis/CheckItems.h"
#include "common/AppErrors.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include "PrintQt.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

QString Scratch(const QString& name)
{
    return QDir(twtest::scratchDir()).filePath(name);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

rtl::StringList Lines(const QString& text)
{
    return rtl::StringList(text.split('\n'));
}

} // namespace

TEST(CheckItemsFile, TextsSurviveWritingAndReading)
{
    const QString tricky = "a < b && c > \"d\" 'e' ]]> <![CDATA[ &amp;";
    TCheckCollection col;
    TCheckItem* it = col.Add();
    it->yyFmt.Pos = TTokenPosition{5, 2};
    it->setValid(true);
    it->yyNonFmt.CodeLine = tricky + " 1";
    it->yyFmt.CodeLine = tricky + " 2";
    it->yyFmt.BeforeToken = tricky + " 3";
    it->yyFmt.AfterToken = tricky + " 4";
    it->yyFmt.NotMatchingToken = tricky + " 5";
    TCheckItem* applied = col.Add();
    applied->setApplied(true);

    const QString file = Scratch("roundtrip.afx");
    const rtl::StringList source = Lines("line one\nEND;\nline three");
    col.SaveToXMLFile(file, source, true);
    const QString xml = QString::fromUtf8(twtest::readFile(file));
    EXPECT_TRUE(xml.contains("<autofix_data")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("version=\"1\""));
    EXPECT_FALSE(xml.contains("formatted_text"));

    TCheckCollection back;
    back.setSourceCode(source.toQStringList());
    ASSERT_TRUE(back.loadXMLFile(file)) << back.XMLError().toStdString();
    EXPECT_TRUE(back.Loaded());
    EXPECT_FALSE(back.Outdated());
    EXPECT_TRUE(back.Valid());
    ASSERT_EQ(back.Count(), 1);
    const TCheckItem* r = back.Item(0);
    EXPECT_EQ(r->yyFmt.Pos, (TTokenPosition{5, 2}));
    EXPECT_TRUE(r->Valid());
    EXPECT_FALSE(r->Applied());
    EXPECT_EQ(r->yyNonFmt.CodeLine, tricky + " 1");
    EXPECT_EQ(r->yyFmt.CodeLine, tricky + " 2");
    EXPECT_EQ(r->yyFmt.BeforeToken, tricky + " 3");
    EXPECT_EQ(r->yyFmt.AfterToken, tricky + " 4");
    EXPECT_EQ(r->yyFmt.NotMatchingToken, tricky + " 5");
}

TEST(CheckItemsFile, ChecksumGuardsTheUntouchedLines)
{
    TCheckCollection col;
    TCheckItem* it = col.Add();
    it->yyFmt.Pos = TTokenPosition{4, 2};
    it->setValid(true);
    const QString file = Scratch("crc.afx");
    col.SaveToXMLFile(file, Lines("BEGIN\nEND;\nx"), true);

    TCheckCollection sameText;
    sameText.setSourceCode(QStringList({"  BEGIN  ", "END p;", "x"}));   // trimmed lines, item line left out
    EXPECT_TRUE(sameText.loadXMLFile(file));
    TCheckCollection changed;
    changed.setSourceCode(QStringList({"BEGIN", "END;", "y"}));
    EXPECT_FALSE(changed.loadXMLFile(file));
    EXPECT_EQ(changed.XMLErrorCode(), 0);
    EXPECT_TRUE(changed.XMLError().isEmpty());
    EXPECT_EQ(TCheckItem::CRC8Str(QString::fromUtf8("Aé"), 0x0F), quint8(0x0F ^ 0x41 ^ 0xE9));
}

TEST(CheckItemsFile, EmptyCollection)
{
    TCheckCollection col;
    const QString file = Scratch("empty.afx");
    col.SaveToXMLFile(file, Lines("a\nb"), false);
    const QString xml = QString::fromUtf8(twtest::readFile(file));
    EXPECT_TRUE(xml.contains(QStringLiteral("CRC=\"%1\"").arg(int(TCheckCollection::LinesCRC({"a", "b"}, {})))));
    EXPECT_TRUE(xml.contains("valid=\"True\""));
    EXPECT_FALSE(xml.contains("checker_item"));
    TCheckCollection back;
    EXPECT_TRUE(back.loadXMLFile(file));
    EXPECT_EQ(back.Count(), 0);
}

TEST(CheckItemsFile, InvalidItemsCarryTheWholeText)
{
    TCheckCollection col;
    TCheckItem* it = col.Add();
    it->yyFmt.Pos = TTokenPosition{1, 1};
    it->setValid(false);
    const QString file = Scratch("invalid.afx");
    const rtl::StringList fixed = Lines("IF a < b THEN\n  x := '&';\nEND IF;");
    col.SaveToXMLFile(file, fixed, true);

    TCheckCollection back;
    ASSERT_TRUE(back.loadXMLFile(file));
    EXPECT_FALSE(back.Valid());
    EXPECT_EQ(back.FullFormattedText(), fixed.text());
    rtl::StringList target = Lines("old");
    EXPECT_TRUE(back.ApplyAutofixes(target));
    EXPECT_EQ(target.toQStringList(), fixed.toQStringList());

    WriteFile(file, "<autofix_data valid=\"0\" CRC=\"0\" version=\"1\"/>");
    TCheckCollection noText;
    ASSERT_TRUE(noText.loadXMLFile(file));
    EXPECT_THROW(noText.ApplyAutofixes(target), EIgnoreDebugLogError);
}

TEST(CheckItemsFile, OtherVersionIsOutdated)
{
    const QString file = Scratch("old.afx");
    WriteFile(file, "<?xml version=\"1.0\"?>\n<autofix_data valid=\"-1\" CRC=\"0\">"
                    "<checker_item lineNo=\"2\" charPos=\"9\" valid=\"false\" applied=\"true\">"
                    "<line1><![CDATA[ old  ]]></line1><line2><![CDATA[ NEW &lt;x&gt;]]></line2>"
                    "<token><![CDATA[zz]]></token></checker_item>"
                    "<checker_item lineNo=\"3\"/></autofix_data>");
    TCheckCollection col;
    ASSERT_TRUE(col.loadXMLFile(file)) << col.XMLError().toStdString();
    EXPECT_TRUE(col.Outdated());
    EXPECT_TRUE(col.Valid());
    ASSERT_EQ(col.Count(), 1);   // an item without texts is passed over
    TCheckItem* it = col.Item(0);
    EXPECT_TRUE(it->Outdated());
    EXPECT_TRUE(it->Valid());
    EXPECT_FALSE(it->Applied());
    EXPECT_EQ(it->yyFmt.Pos, (TTokenPosition{0, 2}));
    EXPECT_TRUE(it->yyFmt.NotMatchingToken.isEmpty());
    EXPECT_EQ(it->yyFmt.CodeLine, " NEW <x>");

    rtl::StringList text = Lines("a\n    old\nc");
    col.ProcessOutdatedAutofixes(text);
    EXPECT_EQ(it->yyFmt.Pos.x, 4);
    EXPECT_TRUE(col.ApplyAutofixes(text));
    EXPECT_EQ(text[1], "     NEW <x>");
    EXPECT_EQ(it->InsertedTokenLength(), 0);
}

TEST(CheckItemsFile, ReadFailures)
{
    TCheckCollection col;
    EXPECT_FALSE(col.loadXMLFile(Scratch("x.afx")));
    EXPECT_EQ(col.XMLError(), "File x.afx not found");
    EXPECT_EQ(col.XMLErrorCode(), 1);

    const QString broken = Scratch("broken.afx");
    WriteFile(broken, "<autofix_data valid=\"1\"><checker_item></autofix_data>");
    EXPECT_FALSE(col.loadXMLFile(broken));
    EXPECT_FALSE(col.XMLError().isEmpty());
    EXPECT_NE(col.XMLErrorCode(), 0);

    const QString badNumber = Scratch("badnumber.afx");
    WriteFile(badNumber, "<autofix_data valid=\"1\" version=\"1\"><checker_item lineNo=\"two\" charPos=\"1\" "
                         "valid=\"1\" applied=\"0\"><line1/><line2/></checker_item></autofix_data>");
    EXPECT_THROW(col.loadXMLFile(badNumber), rtl::EConvertError);

    // UTF-16 with a byte-order mark reads too.
    const QString utf16 = Scratch("utf16.afx");
    const QString doc = QString::fromUtf8("<autofix_data valid=\"True\" version=\"1\"/>");
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QByteArray(reinterpret_cast<const char*>(doc.utf16()), doc.size() * 2);
    WriteFile(utf16, bytes);
    EXPECT_TRUE(col.loadXMLFile(utf16)) << col.XMLError().toStdString();
}

TEST(CheckItemsFile, FormatCheckListRowsAndTexts)
{
    TCheckCollection col;
    for (int line : {2, 3}) {
        TCheckItem* it = col.Add();
        it->yyFmt.Pos = TTokenPosition{4, line};
        it->yyNonFmt.CodeLine = "  x:=1;";
        it->yyFmt.CodeLine = "  x := 1;";
    }
    const QString file = Scratch("list.afx");
    col.SaveToXMLFile(file, Lines("a\nb\nc"), false);

    QList<TFormatCheckListRow> rows{TFormatCheckListRow{}};
    QList<QStringList> texts{QStringList{"old"}};
    ASSERT_TRUE(FillFormatCheckList(file, true, &rows, &texts));
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], (QStringList{"  0002", "Different tokens", "3", "4", "x:=1;", "x := 1;"}));
    EXPECT_EQ(rows[0].SubItems, texts[0] + QStringList{file});
    EXPECT_TRUE(rows[0].Caption.isEmpty());
    EXPECT_EQ(rows[0].ImageIndex, 2);
    EXPECT_TRUE(rows[1].Checked);
    // Only the texts, and a file that cannot be read: lists cleared, false.
    EXPECT_TRUE(FillFormatCheckList(file, false, nullptr, &texts));
    EXPECT_FALSE(FillFormatCheckList(Scratch("missing.afx"), false, &rows, &texts));
    EXPECT_TRUE(rows.isEmpty() && texts.isEmpty());
}
