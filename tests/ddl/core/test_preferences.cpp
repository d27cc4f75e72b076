#include "Printers.h"
#include "app/QkIniFile.h"
#include "ddl/DDLPreferences.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tw;
using TKind = TMetadataPreferences::TTransform::TKind;

namespace {

QString iniWith(const QString& name, const QStringList& lines)
{
    const QString path = QDir(twtest::scratchDir()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
    return path;
}

TExtractDDLPreferencesRec loaded(const QStringList& lines)
{
    TQkIniFile ini(iniWith(QStringLiteral("prefs.ini"), lines));
    ini.SetNotNeedUpdate(true);
    TExtractDDLPreferencesRec p;
    p.ExtractDDLCase = 2; // loading starts from the defaults
    p.LoadFromIniFile(ini, QStringLiteral("DDL"));
    ini.Close();
    return p;
}

} // namespace

TEST(DDLPreferences, LoadingCoercesOrKeepsValues)
{
    struct Case {
        QStringList ini;
        TExtractDDLEngineKind engine;
        int caseValue;
        QString semantics;
    };
    const Case cases[] = {
        {{}, TExtractDDLEngineKind::Builtin, 0, QStringLiteral("STOP_ON_FIRST_ERROR")},
        {{"[DDL]", "Engine=metadata"}, TExtractDDLEngineKind::Metadata, 0, QStringLiteral("STOP_ON_FIRST_ERROR")},
        {{"[DDL]", "Engine=Unknown", "Case=4"}, TExtractDDLEngineKind::Builtin, 0,
         QStringLiteral("STOP_ON_FIRST_ERROR")},
        {{"[DDL]", "Case=-1"}, TExtractDDLEngineKind::Builtin, 0, QStringLiteral("STOP_ON_FIRST_ERROR")},
        {{"[DDL]", "Case=3", "[DDL\\Scheduler]", "CommitSemantics=absorb_errors"}, TExtractDDLEngineKind::Builtin, 3,
         QStringLiteral("absorb_errors")},
        {{"[DDL]", "Case=x", "[DDL\\Scheduler]", "CommitSemantics=ALL_OR_NOTHING"}, TExtractDDLEngineKind::Builtin, 0,
         QStringLiteral("STOP_ON_FIRST_ERROR")},
    };
    for (const Case& c : cases) {
        const TExtractDDLPreferencesRec p = loaded(c.ini);
        const QString at = c.ini.join(QLatin1Char(' '));
        EXPECT_EQ(p.PriorityEngineKind, c.engine) << at.toStdString();
        EXPECT_EQ(p.ExtractDDLCase, c.caseValue) << at.toStdString();
        EXPECT_EQ(p.ExtractDDLSchedulerCommitSemantics, c.semantics) << at.toStdString();
    }
}

TEST(DDLPreferences, SaveAndLoadRoundTripInSectionOrder)
{
    TExtractDDLPreferencesRec p;
    p.PriorityEngineKind = TExtractDDLEngineKind::Metadata;
    p.ExtractDDLCase = 2;
    p.ExtractDDLDrop = true;
    p.ExtractDDLTableColComments = true;
    p.ExtractDDLViewForce = false;
    p.ExtractDDLSystemPrivs = false;
    p.ExtractDDLDeleteRule = true;
    p.ExtractDDLSchedulerCommitSemantics = QStringLiteral("TRANSACTIONAL");
    p.Metadata.Transform.SetSelected(TKind::PRETTY, true);
    p.Metadata.Transform.SetValue(TKind::PCTSPACE, QStringLiteral("200"));
    const QString path = QDir(twtest::scratchDir()).filePath(QStringLiteral("round.ini"));
    QFile::remove(path);
    {
        TQkIniFile ini(path);
        p.SaveToIniFile(ini, QStringLiteral("DDL"));
        ini.Close();
    }
    TQkIniFile ini(path);
    ini.SetNotNeedUpdate(true);
    TExtractDDLPreferencesRec back;
    back.LoadFromIniFile(ini, QStringLiteral("DDL"));
    EXPECT_EQ(back.Describe(), p.Describe());
    QStringList sections;
    for (const QString& l : ini.GetStrings())
        if (l.startsWith(QLatin1Char('[')))
            sections << l;
    EXPECT_EQ(sections, (QStringList{"[DDL]", "[DDL\\Metadata\\Selected]", "[DDL\\Metadata\\Values]",
                                     "[DDL\\Table]", "[DDL\\View]", "[DDL\\Stored]", "[DDL\\Scheduler]",
                                     "[DDL\\RuleObjects]", "[DDL\\Privs]"}));
}

TEST(DDLPreferences, TransformBlockFollowsSelectionValuesAndVersion)
{
    TMetadataPreferences::TTransform::TPreferences t;
    t.ResetToDefault();
    QStringList sql;
    ASSERT_TRUE(t.GetSQL(sql, QStringLiteral("C.1")));
    EXPECT_EQ(sql, (QStringList{"begin",
                                "  SYS.DBMS_METADATA.SET_TRANSFORM_PARAM(SYS.DBMS_METADATA.SESSION_TRANSFORM, "
                                "'DEFAULT', TRUE);",
                                "end;"}));

    t.ExecuteAction(TMetadataPreferences::TTransform::TAction::SELECT_NONE);
    EXPECT_FALSE(t.GetSQL(sql, QStringLiteral("C.1")));
    EXPECT_TRUE(sql.isEmpty());

    t.SetSelected(TKind::LOB_STORAGE, true);
    EXPECT_TRUE(t.SetValue(TKind::LOB_STORAGE, QStringLiteral("securefile")));
    ASSERT_TRUE(t.GetSQL(sql, QStringLiteral("C.1")));
    EXPECT_TRUE(sql.at(1).endsWith(QStringLiteral("'LOB_STORAGE', 'SECUREFILE');")));
    EXPECT_FALSE(t.GetSQL(sql, QStringLiteral("B.2")));

    // Values that would change the executed block are refused or quoted.
    EXPECT_FALSE(t.SetValue(TKind::LOB_STORAGE, QStringLiteral("SECUREFILE'); DROP TABLE X; --")));
    EXPECT_EQ(t.Value(TKind::LOB_STORAGE), QStringLiteral("SECUREFILE"));
    EXPECT_FALSE(t.SetValue(TKind::COLLATION_CLAUSE, QStringLiteral("SOMETIMES")));
    t.SetSelected(TKind::REVOKE_FROM, true);
    EXPECT_TRUE(t.SetValue(TKind::REVOKE_FROM, QStringLiteral("O'HARA")));
    ASSERT_TRUE(t.GetSQL(sql, QStringLiteral("C.1")));
    EXPECT_TRUE(sql.join(QLatin1Char('\n')).contains(QStringLiteral("'REVOKE_FROM', 'O''HARA');")));

    EXPECT_TRUE(t.SetValue(TKind::PCTSPACE, QStringLiteral("200")));
    EXPECT_TRUE(t.SetValue(TKind::PCTSPACE, QString()));
    EXPECT_FALSE(t.SetValue(TKind::PCTSPACE, QStringLiteral("2x")));
    EXPECT_TRUE(t.SetValue(TKind::PRETTY, QStringLiteral("true")));
    EXPECT_FALSE(t.SetValue(TKind::PRETTY, QStringLiteral("YES")));
    // A selected kind with an empty value is left out.
    t.SetSelected(TKind::PCTSPACE, true);
    ASSERT_TRUE(t.GetSQL(sql, QStringLiteral("C.1")));
    EXPECT_FALSE(sql.join(QLatin1Char('\n')).contains(QStringLiteral("PCTSPACE")));
}

TEST(DDLPreferences, LetterCaseLeavesQuotedNamesAndLiteralsAlone)
{
    TExtractDDLPreferencesRec p;
    const QString line =
        QStringLiteral("create table \"Mixed\" (c varchar2(3) default 'abc', d varchar2(9) default q'[it's]')");
    p.ExtractDDLCase = 1;
    EXPECT_EQ(p.ChangeWordsCase(line),
              QStringLiteral("CREATE TABLE \"Mixed\" (C VARCHAR2(3) DEFAULT 'abc', D VARCHAR2(9) DEFAULT Q'[it's]')"));
    p.ExtractDDLCase = 3;
    EXPECT_EQ(p.ChangeWordsCase(QStringLiteral("CREATE TABLE emp_x ('Ab')")),
              QStringLiteral("Create Table Emp_X ('Ab')"));
    p.ExtractDDLCase = 0;
    EXPECT_EQ(p.ChangeWordsCase(line), line);

    QStringList lines{"a", "b", "c"};
    p.ExtractDDLCase = 1;
    p.ChangeWordsCase(&lines, -5, 1000);
    EXPECT_EQ(lines, (QStringList{"A", "B", "C"}));
}

TEST(DDLPreferences, FullNamesFollowTheSchemaSwitch)
{
    TExtractDDLPreferencesRec p;
    EXPECT_EQ(p.GetFullNativeObjectName(QStringLiteral("SCOTT"), QStringLiteral("EMP")), QStringLiteral("SCOTT.EMP"));
    EXPECT_EQ(p.GetFullNativeObjectName(QStringLiteral("SCOTT"), QStringLiteral("emp")),
              QStringLiteral("SCOTT.\"emp\""));
    p.ExtractDDLSchemaName = false;
    EXPECT_EQ(p.GetFullNativeObjectName(QStringLiteral("SCOTT"), QStringLiteral("EMP")), QStringLiteral("EMP"));
    EXPECT_EQ(p.GetFullNativeObjectNameOr(QStringLiteral("SCOTT"), QStringLiteral("EMP"), true),
              QStringLiteral("SCOTT.EMP"));
    EXPECT_EQ(p.GetEngineOrder(),
              (QList<TExtractDDLEngineKind>{TExtractDDLEngineKind::Builtin, TExtractDDLEngineKind::Metadata}));
}
