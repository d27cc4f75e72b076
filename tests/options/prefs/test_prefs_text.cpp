// SQL*Plus variables, code templates, the autosave interval and the
// file-extension comparison.
#include "app/ProgramSettings.h"
#include "options/FileExtAssocSync.h"
#include "options/OptionsFile.h"
#include "options/PreferencesText.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace tw;

TEST(PrefsText, NewVariableNames)
{
    EXPECT_EQ(NewVariableName({}), QStringLiteral("New_variable"));
    EXPECT_EQ(NewVariableName({{QStringLiteral("New_variable"), {}}, {QStringLiteral("New_variable_3"), {}}}),
              QStringLiteral("New_variable_4"));
    EXPECT_EQ(NewVariableName({{QStringLiteral("new_variable"), {}}}), QStringLiteral("New_variable"));
    EXPECT_EQ(NewVariableName({{QStringLiteral("New_variableX"), {}}}), QStringLiteral("New_variable_1"));
}

TEST(PrefsText, VariableTextForms)
{
    const TSQLPlusVariables vars = TextToVariables(QStringLiteral("A=1\rB=x=y\r\rC=3\r"));
    ASSERT_EQ(vars.size(), 2);
    EXPECT_EQ(vars[1].first, QStringLiteral("B"));
    EXPECT_EQ(vars[1].second, QStringLiteral("x=y"));
    EXPECT_EQ(VariablesToText(vars), QStringLiteral("A=1\rB=x=y\r"));
    EXPECT_EQ(FindVariableItem(vars, QStringLiteral("b")), 1);
    EXPECT_EQ(FindVariableItem(vars, QStringLiteral("C")), -1);
    EXPECT_TRUE(CheckVariable(QStringLiteral("DEPT"), QStringLiteral("10")).isEmpty());
    EXPECT_FALSE(CheckVariable(QStringLiteral("DEPT"), QStringLiteral("1\r0")).isEmpty());
    EXPECT_FALSE(CheckVariable(QStringLiteral("DEPT"), QStringLiteral("1\n0")).isEmpty());
    EXPECT_FALSE(CheckVariable(QStringLiteral("A=B"), QStringLiteral("1")).isEmpty());
}

TEST(PrefsText, TemplatesFile)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/tpl");
    QDir().mkpath(dir);
    SaveTemplates({{QStringLiteral("n"), QStringLiteral("d"), CodeTemplateText({QStringLiteral("a"), QStringLiteral("b")})}}, dir);
    const QByteArray bytes = twtest::readFile(dir + QStringLiteral("/Tarnwell.tpl"));
    EXPECT_TRUE(bytes.startsWith("n==d==a/nb/n")) << bytes.constData();
    SaveTemplates({}, dir);
    EXPECT_TRUE(twtest::readFile(dir + QStringLiteral("/Tarnwell.tpl")).trimmed().isEmpty());
}

TEST(PrefsText, AutoSaveInterval)
{
    const QList<QPair<QString, int>> cases = {{"", 5}, {"x", 5}, {"0", 5}, {"-3", 5}, {"1", 1}, {"60", 60}, {"75", 60}, {" 12 ", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseAutoSaveInterval(c.first), c.second) << c.first.toStdString();
}

class ExtSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        r.DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
        ResetAppRegistryOptions();
        for (int k = 0; k < 8; ++k)
            opt.FileExtensions[k] = ObjectKindFileExtension(k);
    }
    TOptionRec opt = DefaultOptionRec();
};

TEST_F(ExtSync, DifferencesIgnoreCaseAndOthers)
{
    QList<QString> prefs;
    for (int k = 0; k < 8; ++k)
        prefs << opt.FileExtensions[k];
    prefs[0] = prefs[0].toUpper();
    prefs[7] = QStringLiteral("zzz");
    EXPECT_EQ(TFileExtAssocSync::GetDifferentExts(opt, prefs), QString());
    prefs[0] = QStringLiteral("proc");
    EXPECT_EQ(TFileExtAssocSync::GetDifferentExts(opt, prefs), QStringLiteral("<li>PROCEDURE: .prc &lt;&gt; .proc</li>"));
}

TEST_F(ExtSync, SyncAsksAndCopiesEitherWay)
{
    SetAppRegistryOption(QStringLiteral("eExtProcedure.Text"), QStringLiteral("proc"));
    SetAppRegistryOption(QStringLiteral("eExtOthers.Text"), QStringLiteral("oth"));
    QString asked;
    EXPECT_FALSE(TFileExtAssocSync::Sync(opt, TFileExtAssocSync::asFromCAO, [&](const QString& h) { asked = h; return false; }));
    EXPECT_TRUE(asked.contains(QStringLiteral("<ul><li>PROCEDURE: .prc &lt;&gt; .proc</li></ul>")));
    EXPECT_TRUE(asked.contains(QStringLiteral("from Code Analyzer Options to Preferences?")));
    EXPECT_EQ(AppRegistryOption(QStringLiteral("eExtProcedure.Text")), QStringLiteral("proc"));

    const QString dir = twtest::scratchDir() + QStringLiteral("/extsync");
    QDir().mkpath(dir);
    CodeAnalyzerOptionsFile = dir + QStringLiteral("/CAO_default.xml");
    EXPECT_TRUE(TFileExtAssocSync::Sync(opt, TFileExtAssocSync::asFromPreferences, [](const QString&) { return true; }));
    EXPECT_EQ(opt.FileExtensions[0], QStringLiteral("proc"));
    EXPECT_EQ(opt.FileExtensions[7], QStringLiteral("oth"));
    TOptionRec back = DefaultOptionRec();
    ASSERT_TRUE(ReadOptionsFile(CodeAnalyzerOptionsFile, back));
    EXPECT_EQ(back.FileExtensions[0], QStringLiteral("proc"));

    opt.FileExtensions[1] = QStringLiteral("fun");
    EXPECT_TRUE(TFileExtAssocSync::Sync(opt, TFileExtAssocSync::asFromCAO, [](const QString&) { return true; }));
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Pref")));
    EXPECT_EQ(r.ReadString(QStringLiteral("eExtFunction.Text")), QStringLiteral("fun"));
    EXPECT_FALSE(TFileExtAssocSync::Sync(opt, TFileExtAssocSync::asFromCAO, [](const QString&) { ADD_FAILURE(); return true; }));
}

} // namespace
