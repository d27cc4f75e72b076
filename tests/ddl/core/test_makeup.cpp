#include "Printers.h"
#include "ddl/DDLHelpers.h"
#include "ddl/Extractor.h"
#include "ddl/MetadataExtractor.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(DDLMakeup, SpoolSeparatorsAndComments)
{
    TExtractDDLPreferencesRec p;
    p.ExtractDDLSpool = true;
    QString folder = QStringLiteral("/tmp/Out");
    ddlEnvironment().userSetting = [&folder](const QString& name) {
        return name == u"CODESQLPATH" ? folder : QString();
    };
    QStringList l{"x"};
    TMakeup::AddSpool(&l, p, true, QStringLiteral("O'HARA"), false);
    EXPECT_EQ(l, (QStringList{"x", "", "SPOOL /tmp/Out/OHARA.lst", ""}));
    folder.clear();
    l.clear();
    // Path separators and ".." cannot move the spool file elsewhere.
    TMakeup::AddSpool(&l, p, true, QStringLiteral("../../etc/x"), false);
    TMakeup::AddSpool(&l, p, true, QStringLiteral("A"), true);
    TMakeup::AddSpool(&l, p, false, QStringLiteral("A"), false);
    EXPECT_EQ(l, (QStringList{"SPOOL .etcx.lst", "", "SPOOL OFF"}));
    ddlEnvironment().userSetting = nullptr;

    QStringList s{"END;", " / "};
    TMakeup::AddSlash(&s);
    TMakeup::AddSeparatorLineIfNeeded(s);
    EXPECT_EQ(s, (QStringList{"END;", " / "}));
    p.ExtractDDLShowErrors = true;
    TMakeup::AddShowErrors(&s, p, ttTable);
    TMakeup::AddShowErrors(&s, p, ttPackageBody);
    EXPECT_EQ(s, (QStringList{"END;", " / ", "SHOW ERRORS"}));

    QStringList e{"x"};
    TMakeup::TComment::AddException(e, TExtractDDLEngineKind::Builtin, QStringLiteral("ORA-1\nline two"));
    EXPECT_EQ(e, (QStringList{"x", "", "-- built-in engine", "-- ORA-1", "-- line two", ""}));
    QStringList u;
    TMakeup::TComment::AddUnsupported(u, TExtractDDLEngineKind::Metadata, ttJob);
    ASSERT_EQ(u.size(), 3);
    EXPECT_TRUE(u.at(1).endsWith(QStringLiteral("object type is not supported"))) << u.at(1).toStdString();
}

TEST(DDLMakeup, HeaderOncePerScriptAndTheFallbackNote)
{
    OracleSessionDouble session;
    TExtractDDLPreferencesRec prefs;
    TObjectDDL builtin(prefs, &session, true, QStringLiteral("C.1"), QStringLiteral("DBA"), QStringLiteral("SCOTT"),
                       QStringLiteral("EMP"), QString(), ttColumn);
    TExternalParams params;
    QStringList l;
    StartReading(&l, builtin, &params, QStringLiteral("S"), false);
    EXPECT_EQ(l.size(), 3);
    StartReading(&l, builtin, &params, QStringLiteral("S"), false);
    EXPECT_EQ(l.size(), 3);
    EXPECT_EQ(params.ReadCount, 2);

    // Priority mode with the metadata engine first: a builtin read is the fallback.
    builtin.GetPreferences()->PriorityEngineKind = TExtractDDLEngineKind::Metadata;
    params.InitAndSetUsedPriority();
    QStringList g;
    StartReading(&g, builtin, &params, QStringLiteral("S"), true);
    EXPECT_EQ(g, (QStringList{"-- Built-in Engine used", ""}));
}

TEST(DDLExtractorRegistry, KindsAndConstraintCache)
{
    EXPECT_FALSE(TCustomDDLExtractor::CanReadDDL(TExtractDDLEngineKind::Metadata, ttPackageProc));
    EXPECT_TRUE(TCustomDDLExtractor::CanReadDDL(TExtractDDLEngineKind::Metadata, ttTable));
    EXPECT_TRUE(TCustomDDLExtractor::CanReadDDL(TExtractDDLEngineKind::Builtin, ttPackageProc));
    EXPECT_FALSE(TCustomDDLExtractor::CanReadDDL(TExtractDDLEngineKind::Unknown, ttTable));
    std::unique_ptr<TCustomDDLExtractor> none;
    OracleSessionDouble session;
    session.setStrict(true);
    EXPECT_FALSE(TCustomDDLExtractor::CreateInstance(none, TExtractDDLEngineKind::Builtin, {}, &session, {}, "DBA"));
    std::unique_ptr<TCustomDDLExtractor> meta;
    ASSERT_TRUE(TCustomDDLExtractor::CreateInstance(meta, TExtractDDLEngineKind::Metadata, {}, &session, {}, "DBA"));
    EXPECT_EQ(meta->GetEngineKind(), TExtractDDLEngineKind::Metadata);
    EXPECT_EQ(TMetadataDDLExtractor::MetadataObjectType(ttForeignKey, ttConstraint), QStringLiteral("REF_CONSTRAINT"));
    EXPECT_EQ(TMetadataDDLExtractor::MetadataObjectType(ttPackageBody, ttPackageBody), QStringLiteral("PACKAGE_BODY"));

    session.addResult(QStringLiteral("FROM SYS.DBA_CONSTRAINTS"), {"TABLE_NAME", "CONSTRAINT_TYPE", "VIEW_RELATED"},
                      {{QStringLiteral("V1"), QStringLiteral("C"), QStringLiteral("DEPEND ON VIEW")}});
    const TConstraintInfo* info = meta->GetConstraintInfo(QStringLiteral("HR"), QStringLiteral("CK1"));
    meta->GetConstraintInfo(QStringLiteral("HR"), QStringLiteral("CK1"));
    EXPECT_EQ(session.executions().size(), 1);
    EXPECT_EQ(info->TableName, QStringLiteral("V1"));
    EXPECT_EQ(info->TableType, ttView);
    EXPECT_EQ(info->ConstraintType, ttCheck);
    EXPECT_EQ(session.executions().first().binds.value(QStringLiteral("CONSTRAINT_NAME")).toString(),
              QStringLiteral("CK1"));
}

TEST(DDLLibraryAgent, TakenFromTheLibrarySpecification)
{
    const struct {
        const char* source;
        const char* agent;
    } cases[] = {{"'/u01/lib/x.so' AGENT 'EXTPROC_LINK'", "EXTPROC_LINK"}, {"'/u01/lib/x.so'", ""}};
    for (const auto& c : cases) {
        OracleSessionDouble s;
        s.setStrict(true);
        s.addResult(QStringLiteral("FROM SYS.DBA_OBJECTS"), {QStringLiteral("OBJECT_ID")}, {{QStringLiteral("77")}},
                    {{QStringLiteral("OWNER"), QStringLiteral("HR")}});
        s.addResult(QStringLiteral("FROM SYS.EXU8SPS"), {QStringLiteral("SOURCE")}, {{QString::fromLatin1(c.source)}},
                    {{QStringLiteral("OBJECT_ID"), 77}});
        EXPECT_EQ(ReadLibraryAgentName(&s, true, QStringLiteral("C.1"), QStringLiteral("DBA"), QStringLiteral("HR"),
                                       QStringLiteral("LIB1")),
                  QString::fromLatin1(c.agent));
        EXPECT_TRUE(s.unexpected().isEmpty()) << s.unexpected().join(QLatin1Char('\n')).toStdString();
    }
    OracleSessionDouble none;
    EXPECT_EQ(ReadLibraryAgentName(&none, false, QStringLiteral("C.1"), QStringLiteral("ALL"), QStringLiteral("HR"),
                                   QStringLiteral("LIB1")),
              QString());
    EXPECT_TRUE(none.executions().isEmpty());
}
