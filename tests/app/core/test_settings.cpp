#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/AppExceptions.h"
#include "app/DebugLog.h"
#include "app/Preferences.h"
#include "app/SettingsInterfaces.h"
#include "app/TarnwellSettingsStub.h"
#include "common/LangText.h"

using namespace tw;

namespace {

ComPtr<IStorage> storage()
{
    apptest::ensureStarted();
    return Project::GetStorage();
}

QString valueText(const QString& key) { return storage()->Item({key})->Value().AsString(); }

} // namespace

TEST(SettingsFacade, KeysIgnoreCaseAndReadThePreferencesLive)
{
    apptest::ensureStarted(); // start-up clears the record
    TPreferencesRec& p = GlobalPreferencesRec();
    p.SQLFontName = QStringLiteral("DejaVu Sans Mono");
    p.SQLFontSize = 11;
    p.PrintWrap = true;
    p.ColorSchema = ssNavy;
    EXPECT_EQ(valueText(QStringLiteral("sqlFontName")), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(valueText(QStringLiteral("SQLFONTNAME")), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(storage()->Item({QStringLiteral("SqlFontSize")})->Value().AsInteger(), 11);
    EXPECT_TRUE(storage()->Item({QStringLiteral("PRINTWRAP")})->Value().AsBoolean());
    EXPECT_EQ(valueText(QStringLiteral("PrintWrap")), QStringLiteral("True"));
    EXPECT_EQ(storage()->Item({QStringLiteral("COLORSCHEMA")})->Value().AsInteger(), 2);

    // Constants and extensions.
    const struct {
        const char* key;
        const char* value;
    } constants[] = {{"FILEEXTSEQUENCE", "PRC"}, {"fileExtPackageBody", "PKB"}, {"SESSIONDUALOWNER", "SYS"},
                     {"EXTRACTDDLINCLUDECHARSEMANTICS", "True"}, {"SHORTCUTSCHEMA", "0"},
                     // The bare name of the file the main debug log writes.
                     {"LOGFILENAME", "Tw.log"}};
    for (const auto& c : constants)
        EXPECT_EQ(valueText(QString::fromLatin1(c.key)), QString::fromLatin1(c.value)) << c.key;

    EXPECT_EQ(storage()->Language(), 0);
    EXPECT_EQ(PickLangText(QStringLiteral("Continue?/Продолжить?/")), QStringLiteral("Continue?"));
}

TEST(SettingsFacade, WritingOnlyThroughTheEighteenUpperCaseNames)
{
    storage()->Item({QStringLiteral("PRINTWRAP")})->setValue(TDataValue(false));
    EXPECT_FALSE(GlobalPreferencesRec().PrintWrap);
    EXPECT_FALSE(storage()->Item({QStringLiteral("printwrap")})->Value().AsBoolean());

    storage()->Item({QStringLiteral("PRINTLEFT")})->setValue(TDataValue(QStringLiteral("0.75")));
    EXPECT_EQ(GlobalPreferencesRec().PrintLeft, QStringLiteral("0.75"));
    // A value read from the facade is text and converts on the way back in.
    storage()->Item({QStringLiteral("PRINTNUMBEROFCOPIES")})
        ->setValue(storage()->Item({QStringLiteral("CODEGUTTERDIGITCOUNT")})->Value());
    EXPECT_EQ(GlobalPreferencesRec().PrintNumberOfCopies, GlobalPreferencesRec().CodeGutterDigitCount);
    storage()->Item({QStringLiteral("PRINTNUMBEROFCOPIES")})->setValue(TDataValue(3));
    EXPECT_EQ(GlobalPreferencesRec().PrintNumberOfCopies, 3);

    try {
        storage()->Item({QStringLiteral("PrintLeft")})->setValue(TDataValue(QStringLiteral("1")));
        FAIL() << "mixed-case name accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Value setter for \"PrintLeft\" is not implemented!"));
    }
}

TEST(SettingsFacade, ChildNamesAndValueConversions)
{
    ComPtr<ISettings> child = storage()->Item({QStringLiteral("X")})->Item({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(child->Name(), QStringLiteral("A.B")); // the receiver's name is not prefixed
    EXPECT_EQ(storage()->ItemByPath(TUiPath{QStringLiteral("P"), QStringLiteral("Q")})->Name(), QStringLiteral("P.Q"));
    EXPECT_EQ(storage()->Name(), QString());

    // Text values convert by the wanted type.
    apptest::ensureStarted();
    TPreferencesRec& p = GlobalPreferencesRec();
    p.PrintLeft = QString();
    EXPECT_EQ(storage()->Item({QStringLiteral("PRINTLEFT")})->Value().AsInteger(), 0); // empty counts as 0
    p.PrintLeft = QStringLiteral("1");
    EXPECT_TRUE(storage()->Item({QStringLiteral("PRINTLEFT")})->Value().AsBoolean()); // "1" is true
    p.PrintLeft = QStringLiteral("abc");
    EXPECT_THROW(storage()->Item({QStringLiteral("PRINTLEFT")})->Value().AsInteger(), rtl::EConvertError);
    p.PrintLeft = QString();
    EXPECT_EQ(storage()->Item({QStringLiteral("PRINTLEFT")})->ValueDef(TDataValue(QStringLiteral("0,5"))).AsString(),
              QStringLiteral("0,5"));

    // Values made by the caller are extracted, not converted.
    EXPECT_EQ(TDataValue(5).AsString(), QStringLiteral("5"));
    EXPECT_EQ(TDataValue(5).AsInteger(), 5);
    EXPECT_THROW(TDataValue(QStringLiteral("5")).AsInteger(), EInvalidCast);
    EXPECT_THROW(TDataValue(5).AsBoolean(), EInvalidCast);
    EXPECT_TRUE(TDataValue(5) == TDataValue(QStringLiteral("5")));

    EXPECT_EQ(TUiPath({QStringLiteral("a"), QStringLiteral("b")}).ToString(QStringLiteral("\\")), QStringLiteral("a\\b"));
    EXPECT_EQ(TUiPath().ToString(QStringLiteral("\\")), QString());
    EXPECT_EQ(TUiPath(QStringLiteral("a")).Join(QString()).Value.size(), 1);
}

TEST(SettingsFacade, UnknownKeyIsLoggedAndRaised)
{
    const QString expected = QStringLiteral("Preferences parameter \"FOO\" not found\r\nIgnored.");
    try {
        storage()->Item({QStringLiteral("foo")})->Value();
        FAIL() << "unknown key accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), expected);
    }
    Project::GetDebugLog()->Flush();
    const QString log = twtest::readText(globals::Project::MainDebugLogPath(*Project::GetProductInfo()));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n Error: Preferences parameter \"FOO\" not found\r\n Ignored.\r\n")))
        << log.toStdString();
}
