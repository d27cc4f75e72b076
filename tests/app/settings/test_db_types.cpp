#include <gtest/gtest.h>

#include "SettingsTestUtil.h"
#include "app/DBTypes.h"
#include "app/QkIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tw;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct CloseAtEnd {
    ~CloseAtEnd() { CloseDBTypesFile(); }
};

} // namespace

TEST(DBTypes, EmptyFileGetsTheThreeDefaults)
{
    CloseAtEnd closer;
    for (bool exists : {false, true}) {
        const QString file = settingstest::freshDir("dbt") + QStringLiteral("/sub/") + kDBTypesFileName;
        if (exists) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            writeFile(file, "");
        }
        OpenDBTypesFile(file);
        CloseDBTypesFile();
        EXPECT_EQ(twtest::readFile(file), QByteArray("[Development]\r\n"
                                                     "Name=Development\r\n"
                                                     "TextColor=-16777208\r\n"
                                                     "BGColor=13172680\r\n"
                                                     "ConfirmDML=0\r\n"
                                                     "ConfirmDDL=0\r\n"
                                                     "\r\n"
                                                     "[Production]\r\n"
                                                     "Name=Production\r\n"
                                                     "TextColor=-16777208\r\n"
                                                     "BGColor=16763135\r\n"
                                                     "ConfirmDML=1\r\n"
                                                     "ConfirmDDL=1\r\n"
                                                     "\r\n"
                                                     "[Test]\r\n"
                                                     "Name=Test\r\n"
                                                     "TextColor=6553610\r\n"
                                                     "BGColor=13172735\r\n"
                                                     "ConfirmDML=0\r\n"
                                                     "ConfirmDDL=1\r\n"
                                                     "\r\n"))
            << exists;
    }
}

TEST(DBTypes, FileWithAnySectionIsLeftAlone)
{
    CloseAtEnd closer;
    const QString file = settingstest::freshDir("dbt") + QLatin1Char('/') + kDBTypesFileName;
    const QByteArray mine = "; my own types\r\n[QA]\r\nName = QA\r\nBGColor=255\r\nConfirmDML=1\n";
    writeFile(file, mine);
    OpenDBTypesFile(file);
    TDBType qa(QStringLiteral("qa"));
    EXPECT_TRUE(LoadDBTypeFromIni(qa));
    EXPECT_EQ(qa.BGColor(), 255);
    EXPECT_EQ(qa.TextColor(), clWindowText);
    EXPECT_TRUE(qa.ConfirmDML());
    EXPECT_FALSE(qa.ConfirmDDL()); // no key: no confirmation
    TDBType prod(QStringLiteral("Production"));
    EXPECT_FALSE(LoadDBTypeFromIni(prod));
    CloseDBTypesFile();
    EXPECT_EQ(twtest::readFile(file), mine);

    // Saving writes at once, into the section of the type's name.
    OpenDBTypesFile(file);
    qa.SetConfirmDDL(true);
    SaveDBTypeToIni(qa);
    TQkIniFile check(file);
    EXPECT_TRUE(check.ReadBool(QStringLiteral("qa"), QStringLiteral("ConfirmDDL"), false));
    EXPECT_EQ(check.ReadString(QStringLiteral("QA"), QStringLiteral("Name"), QString()), QStringLiteral("QA"));
}

TEST(DBTypes, NamesAndModifiedFlag)
{
    TDBType t(QStringLiteral("Development"));
    EXPECT_EQ(t.BGColor(), clWindow);
    t.SetName(QStringLiteral("Development"));
    EXPECT_FALSE(t.Renamed());
    EXPECT_TRUE(t.OldName().isEmpty());
    t.SetName(QStringLiteral("Dev"));
    t.SetName(QStringLiteral("Dev2"));
    EXPECT_TRUE(t.Renamed());
    EXPECT_EQ(t.OldName(), QStringLiteral("Dev"));
    EXPECT_FALSE(t.Modified);

    t.SetTextColor(clWindowText);
    t.SetConfirmDML(false);
    EXPECT_FALSE(t.Modified);
    t.SetBGColor(1);
    EXPECT_TRUE(t.Modified);

    TDBType other(QStringLiteral("Test"));
    other.SetTextColor(6553610);
    other.SetConfirmDDL(true);
    t.Copy(other);
    EXPECT_FALSE(t.Modified);
    EXPECT_EQ(t.Name(), QStringLiteral("Test"));
    EXPECT_EQ(t.TextColor(), 6553610);
    EXPECT_TRUE(t.ConfirmDDL());
    EXPECT_EQ(t.OldName(), QStringLiteral("Dev"));
    EXPECT_TRUE(t.Renamed());
}
