// The XML profile file: defaults, the written layout, round trips that keep
// the rest of the file, the reader's coercions, sealed profiles and the
// failures that must not cost the user a profile.
#include "ProfileTestSupport.h"

#include "app/XMLRegistryFile.h"
#include "options/OptionsFile.h"
#include "options/OptionsStorage.h"
#include "platform/rtl/Format.h"
#include "plsql/tree/ParserObjectType.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <clocale>

using namespace tw;
using namespace profiletest;

namespace {

// Every field of the record as text, by name.
QStringList fieldTexts(const TOptionRec& r, const QStringList& skip = {})
{
    QStringList out;
    for (const TOptionFieldInfo& f : OptionFields())
        if (!skip.contains(f.Name))
            out << f.Name + QLatin1Char('=') + GetOptionFieldText(r, f.Name);
    return out;
}

const char* const kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<options type=\"code_analyzer\">";

QByteArray profile(const QByteArray& body)
{
    return QByteArray(kHead) + body + "</options>\n";
}

} // namespace

using ProfileFile = ProfileTest;

TEST_F(ProfileFile, DefaultsAreWhatAMissingOrEmptyFileReads)
{
    const QString dir = freshDir(QStringLiteral("defaults"));
    const QStringList expected = fieldTexts(ProfileDefaultOptionRec());
    for (const QString& file : {dir + QStringLiteral("/missing.xml"),
                                writeFile(dir + QStringLiteral("/empty.xml"), profile(""))}) {
        TOptionRec r = DefaultOptionRec();
        ASSERT_TRUE(ReadOptionsFile(file, r));
        EXPECT_EQ(fieldTexts(r), expected) << file.toStdString();
        EXPECT_EQ(r.M_Halstead_Count_Model, 1);
    }
    EXPECT_TRUE(messages.texts.isEmpty());
    // The table's extensions are the object kinds' own.
    const TOptionRec d = ProfileDefaultOptionRec();
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(d.FileExtensions[size_t(k)],
                  TParserObjectType::GetDefaultFileExtension(static_cast<TParserObjectType::Types>(k)));
    // The package rule accepts names that merely end in one of D, E, M, O.
    const QRegularExpression rule(d.NT_PackageNames);
    ASSERT_TRUE(rule.isValid());
    for (const char* name : {"EMPLOYEE", "PKG_CORE", "HR_API", "ORDERS$2"})
        EXPECT_TRUE(rule.match(QString::fromLatin1(name)).hasMatch()) << name;
    for (const char* name : {"PKG_DEMO", "ORDERS_DEMO", ""})
        EXPECT_FALSE(rule.match(QString::fromLatin1(name)).hasMatch()) << name;
}

TEST_F(ProfileFile, WrittenDefaultsHaveTheFileLayout)
{
    const QString file = freshDir(QStringLiteral("layout")) + QStringLiteral("/p.xml");
    ASSERT_EQ(twtool({"options", "write-defaults", file}), 0);
    EXPECT_EQ(xpath(file, "/options/@type"), "code_analyzer");
    EXPECT_EQ(xpath(file, "/options/formatter/layout/margins/Opt1"), "78");
    EXPECT_EQ(xpath(file, "/options/formatter/lists/concatenation/ConcatStyle"), "1");
    EXPECT_EQ(xpath(file, "/options/diagram_options/flowchart/NoLineFG_v2"), "4226815");
    EXPECT_EQ(xpath(file, "/options/file_extensions/Others"), "sql");
    EXPECT_EQ(xpath(file, "count(//NoLineFG|//Opt937)"), "0");
    EXPECT_EQ(xpath(file, "/options/code_review/severity/Severity_1/@type"), "string");
    EXPECT_EQ(xpath(file, "/options/code_metrics/TD_CostToFix/@type"), "dbl");
    EXPECT_EQ(xpath(file, "/options/formatter/owner/information/OptProtectTimestamp"), "0");
    EXPECT_EQ(xpath(file, "count(/options/code_review/CallAnalysisMaxNodes)"), "0");
    // Every written value once, in the table's order.
    EXPECT_EQ(xpath(file, "count(/options//*[@type])"), QString::number(OptionWriteOrder().size()));
    EXPECT_EQ(xpath(file, "name((/options//*[@type])[1])"), "OptProfileLabel");
    EXPECT_EQ(xpath(file, "name(/options/diagram_options/flowchart/*[1])"), "Opt907");
    EXPECT_EQ(xpath(file, "name((/options//*[@type])[last()])"), "Others");
}

TEST_F(ProfileFile, RandomRecordRoundTripsAndTheRestOfTheFileStays)
{
    QRandomGenerator rnd(36);
    TOptionRec r = ProfileDefaultOptionRec();
    const QString alphabet = QStringLiteral("aZ09 &<>\"'\r\n;$#é€ж");
    for (const TOptionStorageField& f : OptionStorageFields()) {
        if (f.Mode != TOptionStoreMode::Stored)
            continue;
        const TOptionFieldInfo* info = FindOptionField(f.Name);
        QString v;
        switch (f.Kind) {
        case TOptionFieldKind::Bool: v = rnd.bounded(2) ? "true" : "false"; break;
        case TOptionFieldKind::String:
            for (int i = int(rnd.bounded(12)); i > 0; --i) {
                const QChar c = alphabet.at(int(rnd.bounded(alphabet.size())));
                v += c == u'\r' ? QStringLiteral("\r\n") : c == u'\n' ? QStringLiteral("x") : QString(c);
            }
            v = v.trimmed(); // the currency symbol is read trimmed
            break;
        case TOptionFieldKind::DateTime: v = QString::number(rnd.bounded(100000) / 4.0, 'g', 17); break;
        case TOptionFieldKind::FontStyles: v = QString::number(rnd.bounded(16)); break;
        default:
            v = info->Enumerated ? QString::number(info->Min + rnd.bounded(int(info->Max - info->Min + 1)))
                                 : QString::number(rnd.bounded(1000000));
        }
        // A colour the reader takes for an older value's is no random one.
        if (f.Name == QLatin1String("CALLTREE_SelectArrowColor") || f.Name.startsWith(QLatin1String("FLOW_NoLine")))
            v = QStringLiteral("1234");
        ASSERT_TRUE(SetOptionFieldText(r, f.Name, v)) << f.Name.toStdString();
    }
    r.FlushToRightMargin = true;
    r.CALLTREE_DoMake = false;
    r.ApplyIndentSteps();

    // A profile the options dialog saved: rules, templates and a review limit.
    const QString dir = freshDir(QStringLiteral("roundtrip"));
    const QString file = dir + QStringLiteral("/p.xml");
    {
        TXMLRegistryFile x;
        ASSERT_TRUE(x.LoadFromString(QString::fromUtf8(profile(
                                         "<code_review><CallAnalysisMaxNodes type=\"int\">77</CallAnalysisMaxNodes>"
                                         "</code_review><code_review_rule_builder><rule id=\"R1\" active=\"1\">"
                                         "<xpath type=\"string\"><![CDATA[//a[@b &amp;lt; 2]]]></xpath></rule>"
                                         "</code_review_rule_builder><suppression_templates><t name=\"x y\">"
                                         "<text type=\"chars\">keep  me</text></t></suppression_templates>")),
                                     kCodeAnalyzerKind));
        x.SaveToFile(file); // in the file object's own layout
    }
    const QByteArray rules = canonical(file, "/options/code_review_rule_builder");
    const QByteArray templates = canonical(file, "/options/suppression_templates");
    ASSERT_FALSE(rules.isEmpty());
    ASSERT_FALSE(templates.isEmpty());

    ASSERT_TRUE(WriteOptionsProc(file, r));
    TOptionRec back = DefaultOptionRec();
    ASSERT_TRUE(ReadOptionsFile(file, back));
    EXPECT_FALSE(back.FlushToRightMargin);
    EXPECT_TRUE(back.CALLTREE_DoMake);
    EXPECT_EQ(back.CR_CallAnalysisMaxNodes, 77);
    QStringList skip = {"FlushToRightMargin", "CALLTREE_DoMake", "CR_CallAnalysisMaxNodes"};
    for (const TOptionStorageField& f : OptionStorageFields())
        if (f.Mode == TOptionStoreMode::NotStored)
            skip << f.Name;
    EXPECT_EQ(fieldTexts(back, skip), fieldTexts(r, skip));
    EXPECT_EQ(canonical(file, "/options/code_review_rule_builder"), rules);
    EXPECT_EQ(canonical(file, "/options/suppression_templates"), templates);
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".bak")));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

TEST_F(ProfileFile, OlderValueNamesGoOnWriting)
{
    const QString file = writeFile(freshDir(QStringLiteral("older")) + QStringLiteral("/p.xml"),
                                   profile("<diagram_options><flowchart><NoLineFG type=\"int\">255</NoLineFG>"
                                           "<NoLineBorder type=\"int\">255</NoLineBorder></flowchart>"
                                           "<call_tree><Opt937 type=\"int\">1</Opt937></call_tree></diagram_options>"));
    const QByteArray before = twtest::readFile(file);
    ASSERT_TRUE(WriteOptionsProc(file, ProfileDefaultOptionRec()));
    EXPECT_EQ(xpath(file, "count(//NoLineFG|//NoLineBorder|//Opt937)"), "0");
    EXPECT_EQ(twtest::readFile(file + QStringLiteral(".bak")), before);
    EXPECT_EQ(xpath(file, "count(//NoLineBorder_v2)"), "1");
}

// One fixture per coercion of the reader, read through "twtool options dump".
TEST_F(ProfileFile, ReaderCoercions)
{
    struct Case {
        const char* body;
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"<formatter><case><keywords><Opt29 type=\"int\">0</Opt29></keywords></case></formatter>", "KeywordCase", "1"},
        {"<formatter><case><identifiers><Opt31 type=\"int\">0</Opt31></identifiers></case></formatter>", "VariableCase",
         "0"},
        {"<diagram_options><DIAGRAM_Output type=\"int\">7</DIAGRAM_Output></diagram_options>", "DIAGRAM_Output", "3"},
        {"<code_metrics><MICommentsModel type=\"int\">5</MICommentsModel></code_metrics>", "M_MI_Comments_model", "0"},
        {"<code_metrics><Opt608 type=\"int\">0</Opt608></code_metrics>", "M_MI_Comments_model", "0"},
        {"<code_metrics><HalsteadCountModel type=\"int\">2</HalsteadCountModel></code_metrics>",
         "M_Halstead_Count_Model", "0"},
        {"<code_metrics><OptMinMI type=\"int\">60</OptMinMI></code_metrics>", "M_Halstead_Count_Model", "0"},
        {"", "M_Halstead_Count_Model", "1"},
        {"<diagram_options><call_tree><Opt920 type=\"bool\">0</Opt920></call_tree></diagram_options>",
         "CALLTREE_DoMake", "true"},
        {"<formatter><layout><indenting><Opt5A type=\"bool\">1</Opt5A></indenting></layout></formatter>",
         "FlushToRightMargin", "false"},
        {"<diagram_options><flowchart><NoLineFG type=\"int\">255</NoLineFG></flowchart></diagram_options>",
         "FLOW_NoLineFG", "4226815"},
        // Only one of the newer pair: both come from the older names.
        {"<diagram_options><flowchart><NoLineFG_v2 type=\"int\">1</NoLineFG_v2><NoLineBorder type=\"int\">2"
         "</NoLineBorder></flowchart></diagram_options>",
         "FLOW_NoLineFG", "4226815"},
        {"<diagram_options><call_tree><Opt937 type=\"int\">9474303</Opt937></call_tree></diagram_options>",
         "CALLTREE_SelectArrowColor", "4226815"},
        {"<code_metrics><TD_CurrencySymbol type=\"string\"><![CDATA[  \xe2\x82\xac \t]]></TD_CurrencySymbol>"
         "</code_metrics>",
         "TechDebtMetric.CurrencySymbol", "\xe2\x82\xac"},
        {"<code_review><options><maintainability><OptCommentHeaderTemplate type=\"string\"><![CDATA[a###LINE$BREAK###b]]>"
         "</OptCommentHeaderTemplate></maintainability></options></code_review>",
         "MA_Comment_Header_Template", "a\\r\\nb"},
        // A raw line break in CDATA comes back as LF; the record keeps CR LF.
        {"<formatter><layout><header><Opt24 type=\"string\"><![CDATA[one\r\ntwo]]></Opt24></header></layout></formatter>",
         "TagLineText", "one\\r\\ntwo"},
        {"<formatter><owner><information><OptProtectTimestamp type=\"string\"><![CDATA[45292#25]]>"
         "</OptProtectTimestamp></information></owner></formatter>",
         "ProtectTimestamp", "45292.25"},
        // A file of another kind is read all the same.
        {"<formatter><layout><margins><Opt1 type=\"int\">100</Opt1></margins></layout></formatter>", "RightMargin",
         "100"},
    };
    const QString dir = freshDir(QStringLiteral("coercions"));
    int n = 0;
    for (const Case& c : cases) {
        QByteArray bytes = profile(c.body);
        if (++n == int(std::size(cases)))
            bytes.replace("code_analyzer", "something_else");
        const QString file = writeFile(dir + QStringLiteral("/c%1.xml").arg(n), bytes);
        QString out, err;
        ASSERT_EQ(twtool({"options", "dump", file, QString::fromLatin1(c.field)}, &out, &err), 0) << err.toStdString();
        EXPECT_EQ(out.trimmed(), QString::fromUtf8(c.field) + '=' + QString::fromUtf8(c.expected)) << c.body;
    }
    // No file at all: the current Halstead model.
    QString out;
    ASSERT_EQ(twtool({"options", "dump", dir + QStringLiteral("/none.xml"), "M_Halstead_Count_Model"}, &out), 0);
    EXPECT_EQ(out.trimmed(), "M_Halstead_Count_Model=1");
}

TEST_F(ProfileFile, XmlIsTellsByTheFirstBytes)
{
    const QString dir = freshDir(QStringLiteral("isxml"));
    const struct {
        QByteArray bytes;
        bool xml;
    } cases[] = {
        {"<?XML version=\"1.0\"?><options/>", true},
        {"<?xml version=\"1.0\"?><options/>", true},
        {"\xef\xbb\xbf<?xml version=\"1.0\"?><options/>", false},
        {" <?xml version=\"1.0\"?><options/>", false},
        {"<?xml", false},
        {"[FormatOptions]\r\nOpt1=80\r\n", false},
    };
    int n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(IsXmlOptionsFile(writeFile(dir + QStringLiteral("/f%1").arg(++n), c.bytes)), c.xml) << c.bytes.data();
}

TEST_F(ProfileFile, TimestampReadsTheSameWhateverTheDecimalSeparator)
{
    const QString file = writeFile(freshDir(QStringLiteral("stamp")) + QStringLiteral("/p.xml"),
                                   profile("<formatter><owner><information><OptProtectTimestamp type=\"string\">"
                                           "<![CDATA[45292#25]]></OptProtectTimestamp></information></owner>"
                                           "</formatter>"));
    const rtl::FormatSettings saved = rtl::formatSettings();
    const std::string savedLocale = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        std::setlocale(LC_ALL, locale); // may be missing here; the separator below is what the program follows
        rtl::formatSettings().decimalSeparator = QLatin1Char(locale[0] == 'C' ? '.' : ',');
        TOptionRec r = DefaultOptionRec();
        ASSERT_TRUE(ReadOptionsFile(file, r));
        EXPECT_DOUBLE_EQ(r.ProtectTimestamp, 45292.25) << locale;
        // And it is written locale-free.
        ASSERT_TRUE(WriteOptionsProc(file, r));
        EXPECT_EQ(xpath(file, "//OptProtectTimestamp"), "45292#25") << locale;
    }
    std::setlocale(LC_ALL, savedLocale.c_str());
    rtl::formatSettings() = saved;
}

TEST_F(ProfileFile, ProtectedProfileIsSealedAndReadsBack)
{
    QString out;
    ASSERT_EQ(twtool({"options", "hash", "abc"}, &out), 0);
    EXPECT_EQ(out.trimmed(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ProfilePasswordHash(QString()), "d41d8cd98f00b204e9800998ecf8427e");
    // Over the UTF-8 bytes ("é" is C3 A9), not the 8-bit code page.
    EXPECT_EQ(ProfilePasswordHash(QString::fromUtf8("\xc3\xa9")), "66ddcd97cfdeabb2f6fb8a999b4bc76f");

    const QString dir = freshDir(QStringLiteral("sealed"));
    const QString file = dir + QStringLiteral("/p.xml");
    TOptionRec r = ProfileDefaultOptionRec();
    r.UserPasswordHash = ProfilePasswordHash(QStringLiteral("abc"));
    r.PasswordResetCode = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    ASSERT_EQ(r.PasswordResetCode.size(), 30);
    r.RightMargin = 120;
    r.ProfileLabel = QStringLiteral("Team <A> & B");
    ASSERT_TRUE(WriteOptionsProc(file, r));
    EXPECT_EQ(xpath(file, "/options/@encrypted"), "yes");
    EXPECT_EQ(xpath(file, "count(//Opt1)"), "0"); // nothing in the clear

    TOptionRec back = DefaultOptionRec();
    ASSERT_TRUE(ReadOptionsFile(file, back));
    EXPECT_EQ(back.UserPasswordHash, r.UserPasswordHash);
    EXPECT_EQ(back.PasswordResetCode, r.PasswordResetCode);
    EXPECT_EQ(fieldTexts(back), fieldTexts(r));

    // A plain file clears both, whatever the record held.
    const QString plain = dir + QStringLiteral("/plain.xml");
    ASSERT_TRUE(WriteOptionsProc(plain, ProfileDefaultOptionRec()));
    ASSERT_TRUE(ReadOptionsFile(plain, back));
    EXPECT_TRUE(back.UserPasswordHash.isEmpty());
    EXPECT_TRUE(back.PasswordResetCode.isEmpty());
    // Unprotecting writes the plain form again.
    r.UserPasswordHash.clear();
    ASSERT_TRUE(WriteOptionsProc(file, r));
    EXPECT_EQ(xpath(file, "/options/formatter/layout/margins/Opt1"), "120");
}

TEST_F(ProfileFile, MalformedProfileIsReportedKeptAndNeverWrittenOver)
{
    const QString dir = freshDir(QStringLiteral("malformed"));
    const QByteArray bytes = "<?xml version=\"1.0\"?><options type=\"code_analyzer\"><code_review_rule_builder>";
    const QString file = writeFile(dir + QStringLiteral("/bad.xml"), bytes);
    TOptionRec r = ProfileDefaultOptionRec();
    r.RightMargin = 99;
    QString error;
    EXPECT_FALSE(ReadOptionsFile(file, r, &error));
    EXPECT_EQ(r.RightMargin, 99);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "Cannot open file: bad.xml");

    EXPECT_FALSE(WriteOptionsProc(file, r));
    EXPECT_EQ(twtest::readFile(file), bytes);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".bak")));
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[1].startsWith("Cannot save changes. Reason:\r")) << messages.texts[1].toStdString();
}

TEST_F(ProfileFile, TypeMismatchLeavesTheRecordUntouched)
{
    const QString file =
        writeFile(freshDir(QStringLiteral("mismatch")) + QStringLiteral("/p.xml"),
                  profile("<formatter><owner><information><OptProfileLabel type=\"string\"><![CDATA[new]]>"
                          "</OptProfileLabel></information></owner><layout><margins><Opt1 type=\"string\">"
                          "<![CDATA[80]]></Opt1></margins></layout></formatter>"));
    TOptionRec r = ProfileDefaultOptionRec();
    r.ProfileLabel = QStringLiteral("old");
    const QStringList before = fieldTexts(r);
    EXPECT_FALSE(ReadOptionsFile(file, r));
    EXPECT_EQ(fieldTexts(r), before);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "Cannot open file: p.xml");
    // Writing meets the same element: nothing is saved.
    const QByteArray bytes = twtest::readFile(file);
    EXPECT_FALSE(WriteOptionsProc(file, r));
    EXPECT_EQ(twtest::readFile(file), bytes);
}

TEST_F(ProfileFile, EightBitProfileDeclaringUtf8IsReadFromTheCodePage)
{
    // "Café €" in windows-1252 bytes under a UTF-8 declaration.
    const QString file = writeFile(freshDir(QStringLiteral("ansi")) + QStringLiteral("/p.xml"),
                                   profile("<formatter><owner><information><OptProfileLabel type=\"string\">"
                                           "<![CDATA[Caf\xe9 \x80]]></OptProfileLabel></information></owner>"
                                           "</formatter>"));
    TOptionRec r = DefaultOptionRec();
    ASSERT_TRUE(ReadOptionsFile(file, r));
    EXPECT_EQ(r.ProfileLabel, QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"));
    // The rewrite is UTF-8.
    ASSERT_TRUE(WriteOptionsProc(file, r));
    EXPECT_EQ(xpath(file, "//OptProfileLabel"), QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"));
}

TEST_F(ProfileFile, NumbersBeyond32BitsAreNotWritten)
{
    const QString file = freshDir(QStringLiteral("range")) + QStringLiteral("/p.xml");
    ASSERT_TRUE(WriteOptionsProc(file, ProfileDefaultOptionRec()));
    const QByteArray bytes = twtest::readFile(file);
    TOptionRec r = ProfileDefaultOptionRec();
    r.M_Max_HVolume = int64_t(1) << 33;
    QString error;
    EXPECT_FALSE(WriteOptionsProc(file, r, &error));
    EXPECT_TRUE(error.contains("OptMaxHVolume")) << error.toStdString();
    EXPECT_EQ(twtest::readFile(file), bytes);
}

TEST_F(ProfileFile, MissingFolderIsAnnouncedAndCreated)
{
    const QString file = freshDir(QStringLiteral("folder")) + QStringLiteral("/a/b/p.xml");
    ASSERT_TRUE(WriteOptionsProc(file, ProfileDefaultOptionRec()));
    EXPECT_TRUE(QFile::exists(file));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], "The file \"p.xml\" cannot be found. A new file will be created with default Code "
                                 "Analyzer settings and same file name.");
}

TEST_F(ProfileFile, CurrentProfilePathIsStored)
{
    SaveCodeAnalyzerOptionsPath(QStringLiteral("/profiles/team.xml"));
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), false));
    EXPECT_EQ(r.ReadString(QStringLiteral("CodeAnalyzerOptions")), "/profiles/team.xml");
}

// Reading and writing the default profile, for the record of timings.
TEST_F(ProfileFile, DefaultProfileTimings)
{
    const QString file = freshDir(QStringLiteral("bench")) + QStringLiteral("/p.xml");
    const TOptionRec defaults = ProfileDefaultOptionRec();
    ASSERT_TRUE(WriteOptionsProc(file, defaults));
    constexpr int rounds = 50;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rounds; ++i)
        ASSERT_TRUE(WriteOptionsProc(file, defaults));
    const double writeMs = double(t.nsecsElapsed()) / 1e6 / rounds;
    t.restart();
    TOptionRec r = DefaultOptionRec();
    for (int i = 0; i < rounds; ++i)
        ASSERT_TRUE(ReadOptionsFile(file, r));
    const double readMs = double(t.nsecsElapsed()) / 1e6 / rounds;
    // The writer's own work, without the synchronised save to disk.
    t.restart();
    for (int i = 0; i < rounds; ++i) {
        TXMLRegistryFile x;
        x.LoadFromFile(file, kCodeAnalyzerKind);
        WriteOptionsToXml(x, defaults);
        ASSERT_FALSE(x.FormattedXML().isEmpty());
    }
    const double buildMs = double(t.nsecsElapsed()) / 1e6 / rounds;
    RecordProperty("read_ms", QString::number(readMs, 'f', 3).toStdString());
    RecordProperty("write_ms", QString::number(writeMs, 'f', 3).toStdString());
    std::printf("default profile: read %.3f ms, write %.3f ms (in memory %.3f ms)\n", readMs, writeMs, buildMs);
}
