#include <gtest/gtest.h>

#include "common/AppErrors.h"
#include "common/Encodings.h"
#include "common/TextFileInfo.h"
#include "platform/files/TextFiles.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

using namespace tw;
using TCodePage = TKvrEncoding::TCodePage;
using TKind = TCodePage::TKind;

namespace {

QString fresh(const QString& name)
{
    const QString d = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d + QLatin1Char('/');
}

QString write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

struct AnsiPage {
    explicit AnsiPage(const char* name) : old(AnsiCodePageName()) { SetAnsiCodePage(QString::fromLatin1(name)); }
    ~AnsiPage() { SetAnsiCodePage(old); }
    QString old;
};

} // namespace

TEST(CodePageTable, IdentsKindsAndLists)
{
    EXPECT_EQ(TKvrEncoding::TUnixFormat::GetLineBreakText(true), QStringLiteral("\n"));
    EXPECT_EQ(TKvrEncoding::TUnixFormat::GetLineBreakText(false), QStringLiteral("\r\n"));
    EXPECT_TRUE(TKvrEncoding::TUnixFormat::IsUnixFormatText(QStringLiteral("a\nb\n"), false));
    EXPECT_FALSE(TKvrEncoding::TUnixFormat::IsUnixFormatText(QStringLiteral("a\nb\r\nc\n"), true));
    EXPECT_TRUE(TKvrEncoding::TUnixFormat::IsUnixFormatText(QStringLiteral("one line"), true));

    EXPECT_EQ(TCodePage::GetValidIdent(11, 10, 0), 10);
    EXPECT_EQ(TCodePage::GetValidIdent(11, 10, TCodePage::Kinds({TKind::ASCII})), 11);
    EXPECT_EQ(TCodePage::GetValidIdent(0, 65001, 0), 65001);
    EXPECT_EQ(TCodePage::GetValidIdent(0, 65001, TCodePage::Kinds({TKind::Autodetect})), 0);
    EXPECT_EQ(TCodePage::GetValidIdent(1201, 10, 0), 1201);
    EXPECT_EQ(TCodePage::GetValidIdent(437, 10, 0), 10);

    EXPECT_EQ(TCodePage::EncodingToIdent(&TEncoding::ASCII()), 10);
    EXPECT_EQ(TCodePage::EncodingToIdent(&TEncoding::UTF7()), 10);
    EXPECT_EQ(TCodePage::EncodingToIdent(&TEncoding::BigEndianUnicode()), 1201);
    EXPECT_EQ(TCodePage::IdentToStandardEncoding(0, &TEncoding::UTF8()), &TEncoding::UTF8());
    EXPECT_EQ(TCodePage::IdentToStandardEncoding(12345, nullptr), nullptr);
    EXPECT_EQ(TCodePage::IdentPtrToStandardEncoding(11), &TEncoding::ASCII());

    rtl::StringList items;
    items.add(QStringLiteral("old"));
    TCodePage::FillItems(items, 0);
    EXPECT_EQ(items.toQStringList(), (QStringList{"ANSI", "UTF-8", "UTF-16 (Little endian)", "UTF-16 (Big endian)"}));
    TCodePage::FillItems(items, TCodePage::Kinds({TKind::Autodetect}));
    ASSERT_EQ(items.count(), 5);
    EXPECT_EQ(items[0], QStringLiteral("Autodetect"));
    EXPECT_EQ(TCodePage::ItemIdent(items, 0), 0);
    EXPECT_EQ(TCodePage::ItemIdent(items, 4), 1201);
}

// The case table of loading a user's text file.
TEST(TextFileInfo, LoadingCases)
{
    AnsiPage page("windows-1251");
    const QString dir = fresh(QStringLiteral("load"));
    struct Case {
        const char* name;
        QByteArray bytes;
        std::int32_t ident;
        bool bom;
        bool unixIn;
        bool tryAnsi;
        // expected
        QStringList lines;
        std::int32_t identOut;
        bool bomOut;
        bool unixOut;
        bool encodingError;
    };
    const QByteArray cyr = QStringLiteral("Привет").toUtf8();
    const Case cases[] = {
        {"utf8-bom-as-ansi", "\xEF\xBB\xBF" + cyr + "\r\n", 10, false, false, false, {"Привет"}, 65001, true, false, false},
        {"utf8-no-bom", cyr + "\r\n", 65001, true, false, false, {"Привет"}, 65001, false, false, false},
        {"ansi-keeps-bom-flag", "\xCF\xF0\xE8\r\n", 10, true, false, false, {"При"}, 10, true, false, false},
        {"invalid-utf8-retried", "\xCF\xF0\xE8\r\n", 65001, true, false, true, {"При"}, 10, true, false, true},
        {"lf-only", "a\nb\n", 10, true, false, false, {"a", "b"}, 10, true, true, false},
        {"one-crlf-among-lf", "a\nb\r\nc\n", 10, true, true, false, {"a", "b", "c"}, 10, true, false, false},
        {"one-line-keeps-unix", "abc", 10, true, true, false, {"abc"}, 10, true, true, false},
        {"utf16be-bom", QByteArray("\xFE\xFF\x00x\x00\n", 6), 10, false, false, false, {"x"}, 1201, true, true, false},
    };
    for (const Case& c : cases) {
        const QString file = write(dir + QString::fromLatin1(c.name), c.bytes);
        ITextFileInfoPtr info = TTextFileInfo::CreateInstanceForOpen(file);
        info->SetEncodingIdent(c.ident);
        info->SetWriteBOM(c.bom);
        info->SetUnixFormat(c.unixIn);
        rtl::StringList lines;
        TLoadTextFileParams p;
        InitLoadTextFileParams(p);
        p.Strings = &lines;
        p.TryAnsiOnEncodingError = c.tryAnsi;
        ASSERT_NO_THROW(info->TryLoadFile(p)) << c.name;
        EXPECT_EQ(lines.toQStringList(), c.lines) << c.name;
        EXPECT_EQ(info->GetEncodingIdent(), c.identOut) << c.name;
        EXPECT_EQ(info->GetWriteBOM(), c.bomOut) << c.name;
        EXPECT_EQ(info->GetUnixFormat(), c.unixOut) << c.name;
        EXPECT_EQ(p.ResultParams.EncodingError, c.encodingError) << c.name;
    }

    // Without the retry the friendly error names the file.
    const QString bad = write(dir + QStringLiteral("bad.txt"), "\xCF\xF0\xE8");
    ITextFileInfoPtr info = TTextFileInfo::CreateInstanceForOpen(bad);
    info->SetEncodingIdent(65001);
    TLoadTextFileParams p;
    InitLoadTextFileParams(p);
    p.FriendlyEncodingError = true;
    try {
        info->TryLoadFile(p);
        ADD_FAILURE();
    } catch (const EIgnoreDebugLogError& e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(".\rFile: ") + bad)) << e.what();
        EXPECT_TRUE(p.ResultParams.EncodingError);
    }
    p.FriendlyEncodingError = false;
    EXPECT_THROW(info->TryLoadFile(p), EEncodingError);
    EXPECT_EQ(info->GetEncodingIdent(), 65001); // nothing changes on failure

    // Examined only: the values change, no lines are needed.
    ITextFileInfoPtr examine = TTextFileInfo::CreateInstanceForOpen(dir + QStringLiteral("utf8-bom-as-ansi"));
    examine->SetWriteBOM(false);
    TLoadTextFileParams q;
    InitLoadTextFileParams(q);
    examine->TryLoadFile(q);
    EXPECT_EQ(examine->GetEncodingIdent(), 65001);
    EXPECT_TRUE(examine->GetWriteBOM());

    // A missing file: the file system's error, the values stay.
    ITextFileInfoPtr missing = TTextFileInfo::CreateInstanceForOpen(dir + QStringLiteral("nope"));
    missing->SetEncodingIdent(1200);
    EXPECT_THROW(missing->TryLoadFile(q), EFOpenError);
    EXPECT_EQ(missing->GetEncodingIdent(), 1200);
}

TEST(TextFileInfo, SavingWritesMarkEncodingAndLineBreak)
{
    AnsiPage page("windows-1252");
    const QString dir = fresh(QStringLiteral("save"));
    rtl::StringList lines;
    lines.add(QStringLiteral("é"));
    lines.add(QStringLiteral("x"));
    const struct {
        std::int32_t ident;
        bool bom;
        bool unixLF;
        QByteArray bytes;
    } cases[] = {
        {65001, true, false, QByteArray("\xEF\xBB\xBF\xC3\xA9\r\nx\r\n")},
        {65001, false, true, QByteArray("\xC3\xA9\nx\n")},
        {10, true, false, QByteArray("\xE9\r\nx\r\n")}, // ANSI has no mark
        {1200, true, true, QByteArray("\xFF\xFE\xE9\x00\n\x00x\x00\n\x00", 10)},
        {0, true, false, QByteArray("\xE9\r\nx\r\n")}, // Autodetect saves in ANSI
    };
    for (const auto& c : cases) {
        const QString file = dir + QStringLiteral("out%1.txt").arg(c.ident);
        ITextFileInfoPtr info = TTextFileInfo::CreateInstance(file, false)->NewEncodingIdent(c.ident)->NewWriteBOM(c.bom)->NewUnixFormat(c.unixLF);
        info->SaveStringsToFile(lines);
        EXPECT_EQ(twtest::readFile(file), c.bytes) << c.ident;
        rtl::StringList back;
        ITextFileInfoPtr reader = TTextFileInfo::CreateInstanceForOpen(file)->NewEncodingIdent(c.ident == 0 ? 10 : c.ident);
        reader->LoadStringsFromFile(back, true);
        EXPECT_EQ(back.toQStringList(), lines.toQStringList()) << c.ident;
    }
}

TEST(TextFileInfo, ObjectRegistryAndStream)
{
    ITextFileInfoPtr a = TTextFileInfo::CreateInstance(QStringLiteral("/x/a.sql"), false);
    EXPECT_TRUE(a->GetWriteBOM());
    EXPECT_FALSE(a->GetUnixFormat());
    EXPECT_EQ(a->GetEncodingIdent(), 10);
    ITextFileInfoPtr b = a->Clone();
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->SameAs(b));
    b->SetUnixFormat(true);
    EXPECT_FALSE(a->SameAs(b));
    EXPECT_FALSE(a->SameAs(nullptr));
    EXPECT_EQ(a->NewFileName(QStringLiteral("/x/A.sql")).get(), a.get());
    EXPECT_FALSE(a->SameAs(TTextFileInfo::CreateInstance(QStringLiteral("/x/a.sql"), false)));
    a->Assign(nullptr);
    EXPECT_EQ(a->GetFileName(), QStringLiteral("/x/A.sql"));

    // The binary form of a one-letter name: 30 bytes.
    ITextFileInfoPtr s = TTextFileInfo::CreateInstance(QStringLiteral("a"), false)->NewEncodingIdent(65001)->NewUnixFormat(true);
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    s->WriteToStream(buf);
    EXPECT_EQ(buf.data(), QByteArray("\x01\x00\x02\x00\x00\x00" "a\x00\x01\x01\xE9\xFD\x00\x00", 14) + QByteArray(16, '\0'));
    buf.seek(0);
    ITextFileInfoPtr r = TTextFileInfo::CreateInstance(QString(), false);
    r->ReadFromStream(buf);
    EXPECT_TRUE(r->SameAs(s));
    // A stream that ends early: what was read stays set.
    QBuffer shortBuf;
    shortBuf.setData(buf.data().left(9));
    shortBuf.open(QIODevice::ReadOnly);
    ITextFileInfoPtr partial = TTextFileInfo::CreateInstance(QString(), false);
    EXPECT_THROW(partial->ReadFromStream(shortBuf), EStreamError);
    EXPECT_EQ(partial->GetFileName(), QStringLiteral("a"));
    EXPECT_TRUE(partial->GetWriteBOM());

    // Registry values with prefix and suffix; only the name is required.
    reg::setHiveFile(reg::HKEY_CURRENT_USER, fresh(QStringLiteral("hive")) + QStringLiteral("registry.xml"));
    reg::Registry key;
    ASSERT_TRUE(key.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Viewer"), true));
    s->WriteToRegistry(key, QStringLiteral("Last"), QStringLiteral("1"));
    EXPECT_EQ(key.GetDataType(QStringLiteral("LastEncodingIdent1")), reg::DataType::Integer);
    ITextFileInfoPtr fromReg = TTextFileInfo::CreateInstance(QString(), false);
    EXPECT_TRUE(fromReg->ReadFromRegistry(key, QStringLiteral("Last"), QStringLiteral("1")));
    EXPECT_TRUE(fromReg->SameAs(s));
    EXPECT_FALSE(fromReg->ReadFromRegistry(key, QStringLiteral("Other"), QString()));
    key.WriteString(QStringLiteral("OnlyFileName"), QStringLiteral("/n.txt"));
    ITextFileInfoPtr only = TTextFileInfo::CreateInstance(QString(), false)->NewUnixFormat(true);
    EXPECT_TRUE(only->ReadFromRegistry(key, QStringLiteral("Only"), QString()));
    EXPECT_EQ(only->GetFileName(), QStringLiteral("/n.txt"));
    EXPECT_TRUE(only->GetUnixFormat());
    key.WriteString(QStringLiteral("EmptyFileName"), QString());
    EXPECT_FALSE(only->ReadFromRegistry(key, QStringLiteral("Empty"), QString()));
    reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
}

namespace {

class FakeSave : public TKvrFileSaveDialog {
public:
    bool answer = true;
    QString chosen;
    QString seenFolder, seenName;
    bool seenBOM = false, seenUnix = true;
    std::int32_t seenIdent = -5;
    bool Execute() override
    {
        seenFolder = DefaultFolder;
        seenName = FileName;
        seenBOM = BOMChecked;
        seenUnix = UnixChecked;
        seenIdent = EncodingIdent;
        if (!answer)
            return false;
        FileName = chosen;
        UnixChecked = true;
        EncodingIdent = 1201;
        return true;
    }
};

class FakeOpen : public TKvrFileOpenDialog {
public:
    QString seenFolder;
    bool Execute() override
    {
        seenFolder = DefaultFolder;
        FileName = QStringLiteral("/docs/in.txt");
        EncodingIdent = 65001;
        return true;
    }
};

} // namespace

TEST(TextFileInfo, Dialogs)
{
    LastTextFileFolder().clear();
    ITextFileInfoPtr info = TTextFileInfo::CreateInstance(QString(), false)->NewEncodingIdent(65001)->NewWriteBOM(false);
    FakeSave save;
    save.answer = false;
    EXPECT_FALSE(info->ExecuteSaveDialog(save, true));
    // A new file starts from the defaults whatever the object held.
    EXPECT_EQ(save.seenIdent, 10);
    EXPECT_TRUE(save.seenBOM);
    EXPECT_FALSE(save.seenUnix);
    EXPECT_EQ(save.BOMCaption, QStringLiteral("Add signature (BOM)"));
    EXPECT_EQ(save.UnixCaption, QStringLiteral("Unix line breaks"));
    EXPECT_EQ(save.EncodingCaption, QStringLiteral("Encoding:"));

    save.answer = true;
    save.chosen = QStringLiteral("/work/out/report.txt");
    ASSERT_TRUE(info->ExecuteSaveDialog(save, true));
    EXPECT_EQ(info->GetFileName(), save.chosen);
    EXPECT_TRUE(info->GetUnixFormat());
    EXPECT_EQ(info->GetEncodingIdent(), 1201);
    EXPECT_EQ(LastTextFileFolder(), QStringLiteral("/work/out/"));

    // The next dialog starts in the file's folder, with its name.
    ASSERT_TRUE(info->ExecuteSaveDialog(save, false));
    EXPECT_EQ(save.seenFolder, QStringLiteral("/work/out/"));
    EXPECT_EQ(save.seenName, QStringLiteral("report.txt"));

    // Without a name of its own: the caller's folder, else the last folder.
    FakeOpen open;
    ITextFileInfoPtr in = TTextFileInfo::CreateInstanceForOpen(QString());
    ASSERT_TRUE(in->ExecuteOpenDialog(open, false));
    EXPECT_EQ(open.seenFolder, QStringLiteral("/work/out/"));
    EXPECT_FALSE(open.EncodingVisible);
    EXPECT_EQ(in->GetEncodingIdent(), 65001);
    EXPECT_EQ(LastTextFileFolder(), QStringLiteral("/docs/"));

    FakeOpen typed;
    TTextFileInfo::SetTextFileTypes(typed);
    EXPECT_EQ(typed.FileTypes, (QList<TFileTypeItem>{{"Text file", "*.txt"}, {"Any file", "*.*"}}));
}

TEST(StreamText, WithAndWithoutLength)
{
    AnsiPage page("windows-1251");
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    WriteStreamText(buf, QStringLiteral("Яx"), nullptr);
    WriteStreamTextWithLength(buf, QStringLiteral("Ж"), &TEncoding::UTF8());
    EXPECT_EQ(buf.data(), QByteArray("\xDFx\x02\x00\x00\x00\xD0\x96", 8));
    buf.seek(0);
    EXPECT_EQ(ReadStreamText(buf, 2, nullptr), QStringLiteral("Яx"));
    EXPECT_EQ(ReadStreamTextWithLength(buf, &TEncoding::UTF8()), QStringLiteral("Ж"));
    buf.seek(6);
    EXPECT_EQ(ReadStreamText(buf, 100, &TEncoding::UTF8()), QStringLiteral("Ж")); // fewer bytes at the end: no error
    QBuffer cut;
    cut.setData(QByteArray("\x05\x00\x00\x00" "ab", 6));
    cut.open(QIODevice::ReadOnly);
    EXPECT_THROW(ReadStreamTextWithLength(cut, nullptr), EStreamError);
}
