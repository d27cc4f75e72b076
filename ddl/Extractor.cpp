#include "ddl/Extractor.h"

#include "common/DDLText.h"
#include "common/DisplayFormats.h"
#include "common/LangText.h"
#include "ddl/DDLHelpers.h"
#include "ddl/MetadataExtractor.h"
#include "ddl/PromptsAndDrops.h"
#include "oracle/OracleSession.h"
#include "platform/rtl/DateTime.h"

#include <QMap>

namespace tw {

// ---- constraint look-up -------------------------------------------------------

bool TConstraintInfo::Read(ISimpleDDLExtractor& extractor, const QString& owner, const QString& name)
{
    Init();
    OracleSession* session = extractor.GetOracleSession();
    if (!session)
        return false;
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT TABLE_NAME, CONSTRAINT_TYPE, VIEW_RELATED");
    if (owner != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.") + extractor.GetSysViewPrefix() + QStringLiteral("_CONSTRAINTS")
                 << QStringLiteral("WHERE OWNER = :OWNER AND");
        q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OWNER"), owner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_CONSTRAINTS") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("CONSTRAINT_NAME = :CONSTRAINT_NAME");
    q->DeclareVariable(QStringLiteral("CONSTRAINT_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("CONSTRAINT_NAME"), name);
    q->Execute();
    if (q->Eof())
        return false;
    TableOwner = owner;
    TableName = q->FieldAsString(QStringLiteral("TABLE_NAME"));
    TableType = q->FieldAsString(QStringLiteral("VIEW_RELATED")) == QLatin1String("DEPEND ON VIEW") ? ttView
                                                                                                  : ttTable;
    ConstraintType = GetNativeObjectType(ConstraintTypeKeyword(q->FieldAsString(QStringLiteral("CONSTRAINT_TYPE"))));
    return true;
}

void TConstraintInfo::SmartRead(ISimpleDDLExtractor& extractor, const QString& owner, const QString& name)
{
    if (Valid && ObjectOwner == owner && ObjectName == name)
        return;
    Read(extractor, owner, name);
    Valid = true;
    ObjectOwner = owner;
    ObjectName = name;
}

// ---- extractor base and registry ---------------------------------------------

namespace {

QMap<int, TCustomDDLExtractorClass>& registry()
{
    static QMap<int, TCustomDDLExtractorClass> r = [] {
        QMap<int, TCustomDDLExtractorClass> m;
        const TCustomDDLExtractorClass meta = TMetadataDDLExtractor::Class();
        m.insert(int(meta.kind), meta);
        return m;
    }();
    return r;
}

const TClassParams& emptyParams()
{
    static const TClassParams p;
    return p;
}

} // namespace

TCustomDDLExtractor::TCustomDDLExtractor(const TExtractDDLPreferencesRec& preferences, OracleSession* session,
                                         const QString& sessionString, const QString& sysViewPrefix)
    : m_preferences(preferences), m_session(session), m_sessionString(sessionString),
      m_sysViewPrefix(sysViewPrefix)
{
    m_oracleVersion = session ? session->ServerVersionChar() : QString();
}

bool TCustomDDLExtractor::CreateInstance(std::unique_ptr<TCustomDDLExtractor>& instance, TExtractDDLEngineKind kind,
                                         const TExtractDDLPreferencesRec& preferences, OracleSession* session,
                                         const QString& sessionString, const QString& sysViewPrefix)
{
    instance.reset();
    const TCustomDDLExtractorClass* cls = GetRegisteredClass(kind);
    if (!cls || !cls->create)
        return false;
    instance = cls->create(preferences, session, sessionString, sysViewPrefix);
    return instance != nullptr;
}

void TCustomDDLExtractor::RegisterClass(const TCustomDDLExtractorClass& cls)
{
    if (!cls.create)
        return;
    registry().insert(int(cls.kind), cls);
}

const TCustomDDLExtractorClass* TCustomDDLExtractor::GetRegisteredClass(TExtractDDLEngineKind kind)
{
    auto& r = registry();
    const auto it = r.constFind(int(kind));
    return it == r.constEnd() ? nullptr : &it.value();
}

TObjectTypeArray TCustomDDLExtractor::GetValidObjectTypes(TExtractDDLEngineKind kind)
{
    const TCustomDDLExtractorClass* cls = GetRegisteredClass(kind);
    return cls && cls->params ? cls->params->ValidObjectTypes : TObjectTypeArray();
}

bool TCustomDDLExtractor::CanReadDDL(TExtractDDLEngineKind kind, TObjectType nativeObjectType)
{
    if (kind == TExtractDDLEngineKind::Builtin)
        return true;
    if (nativeObjectType == ttPackageProc || nativeObjectType == ttPackageFunc)
        return false;
    return GetValidObjectTypes(kind).contains(ObjectTypeFromNative(nativeObjectType));
}

const TClassParams& TCustomDDLExtractor::ClassParams() const
{
    return emptyParams();
}

bool TCustomDDLExtractor::ReadDDL(QStringList& lines, const ISimpleOracleObject& object)
{
    return ReadDDL(lines, object.GetObjectType(), object.GetObjectName(), object.GetObjectOwner(),
                   object.GetDBLink());
}

bool TCustomDDLExtractor::ReadDDL(QStringList& lines, TObjectType nativeObjectType, const QString& objectName,
                                  const QString& objectOwner, const QString& dbLink)
{
    StartReading(&lines, *this, m_externalParams, m_sessionString, m_groupExtraction);
    const TObjectType kind = ObjectTypeFromNative(nativeObjectType);
    if (ClassParams().ValidObjectTypes.contains(kind))
        return DoReadDDL(lines, nativeObjectType, kind, objectName, objectOwner, dbLink);
    TMakeup::TComment::AddUnsupported(lines, GetEngineKind(), nativeObjectType);
    return false;
}

void TCustomDDLExtractor::ReplaceOwner(QStringList& lines, const QString& sourceOwner,
                                       const QString& targetOwner) const
{
    const QString text = ReplaceSchemaInDDLText(lines.join(QStringLiteral("\r\n")), sourceOwner, targetOwner,
                                                ClassParams().OwnerInDoubleQuotes);
    lines = SplitTextLines(text);
}

TConstraintInfo* TCustomDDLExtractor::GetConstraintInfo(const QString& owner, const QString& name)
{
    m_constraintInfo.SmartRead(*this, owner, name);
    return &m_constraintInfo;
}

// ---- make-up -------------------------------------------------------------------

QString EngineKindText(TExtractDDLEngineKind kind, int index)
{
    static const char* const metadata[] = {
        "Oracle's DBMS_METADATA package\t", "Oracle's DBMS_METADATA package\t",
        "Oracle's DBMS_METADATA package used\t",
        "Oracle's DBMS_METADATA package is used as the priority engine\t", "Oracle's DBMS_METADATA package\t"};
    static const char* const builtin[] = {"Built-in\t", "Built-in engine\t", "Built-in Engine used\t",
                                          "Built-in Engine is used as the priority engine\t",
                                          "built-in engine\t"};
    if (index < 0 || index > 4)
        return {};
    if (kind == TExtractDDLEngineKind::Metadata)
        return PickLangText(QString::fromUtf8(metadata[index]));
    if (kind == TExtractDDLEngineKind::Builtin)
        return PickLangText(QString::fromUtf8(builtin[index]));
    return {};
}

bool IsShowErrorsKind(TObjectType kind)
{
    return ObjectTypeInList(kind, {ttView, ttProcedure, ttFunction, ttPackage, ttPackageBody, ttType, ttObjectType,
                                   ttObjectTypeBody, ttCollectionType, ttJavaSource, ttTrigger});
}

void TMakeup::AddSlash(QStringList* lines)
{
    if (lines && !lines->isEmpty() && lines->last().trimmed() != u"/")
        lines->append(QStringLiteral("/"));
}

void TMakeup::AddSeparatorLineIfNeeded(QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const QString last = lines.last().trimmed();
    if (!last.isEmpty() && last != u"/")
        lines.append(QString());
}

namespace {

// A file name that stays in the spool folder: no quotes, path separators or "..".
QString safeSpoolName(const QString& name)
{
    QString r = name;
    r.remove(QLatin1Char('\''));
    r.remove(QLatin1Char('/'));
    r.remove(QLatin1Char('\\'));
    while (r.contains(QLatin1String("..")))
        r.replace(QLatin1String(".."), QLatin1String("."));
    return r;
}

} // namespace

void TMakeup::AddSpool(QStringList* lines, const TExtractDDLPreferencesRec& preferences, bool open,
                       const QString& spoolName, bool groupExtraction)
{
    if (groupExtraction || !lines || !preferences.ExtractDDLSpool)
        return;
    if (open) {
        QString folder = DDLUserSetting(QStringLiteral("CODESQLPATH"));
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        AddSeparatorLineIfNeeded(*lines);
        lines->append(QStringLiteral("SPOOL ") + folder + safeSpoolName(spoolName) + QStringLiteral(".lst"));
        AddSeparatorLineIfNeeded(*lines);
    } else {
        AddSeparatorLineIfNeeded(*lines);
        lines->append(QStringLiteral("SPOOL OFF"));
    }
}

void TMakeup::AddShowErrors(QStringList* lines, const TExtractDDLPreferencesRec& preferences,
                            TObjectType objectType)
{
    if (!lines || !preferences.ExtractDDLShowErrors || !IsShowErrorsKind(objectType))
        return;
    AddSlash(lines);
    lines->append(QStringLiteral("SHOW ERRORS"));
}

void TMakeup::AddScriptComments(QStringList* lines, const TExtractDDLPreferencesRec& preferences,
                                OracleSession* session, const QString& sessionString,
                                TExtractDDLEngineKind engineKind, TExternalParams* params)
{
    if (!lines || !preferences.ExtractDDLScriptComments || !session)
        return;
    TExternalParams local;
    TExternalParams& p = params ? *params : local;
    QString note = EngineKindText(engineKind, p.UsedPriorityEngine ? 3 : 2);
    if (!note.isEmpty())
        note = QStringLiteral(" (") + note + QLatin1Char(')');
    const QString when = rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false),
                                             rtl::QDateTimeToDateTime(DDLNow()));
    lines->append(QStringLiteral("-- ") + PickLangText(QStringLiteral("Generated/Сгенерирован/")) +
                  QLatin1Char(' ') + PickLangText(QStringLiteral("on/в/")) + QLatin1Char(' ') + when +
                  QLatin1Char(' ') + PickLangText(QStringLiteral("by/ /")) + QLatin1Char(' ') +
                  DDLProductNameWithVersion() + note);
    lines->append(QStringLiteral("-- ") + PickLangText(QStringLiteral("Session/Сеанс/")) + QLatin1Char(' ') +
                  sessionString);
    lines->append(QString());
}

void TMakeup::AddPrompt(QStringList* lines, ISimpleDDLExtractor& extractor, TObjectType objectType,
                        const QString& owner, const QString& name, const QString& tableOwner,
                        const QString& tableName, TDDLAction action, const QString& targetOracleVersion)
{
    TDeprecated::AddPrompt(lines, *extractor.GetPreferences(), objectType, owner, name, tableOwner, tableName,
                           action, targetOracleVersion);
}

void TMakeup::AddDropClause(QStringList* lines, ISimpleDDLExtractor& extractor, TObjectType objectType,
                            const QString& owner, const QString& name, const QString& dbLink)
{
    TDeprecated::AddDropClause(lines, extractor, objectType, owner, name, dbLink);
}

void TMakeup::TComment::AddText(QStringList& lines, const QString& text)
{
    lines.append(QStringLiteral("-- ") + text);
}

void TMakeup::TComment::AddException(QStringList& lines, TExtractDDLEngineKind engineKind, const QString& message)
{
    AddSeparatorLineIfNeeded(lines);
    AddText(lines, EngineKindText(engineKind, 4));
    if (message.isEmpty())
        AddText(lines, QStringLiteral("Unknown error"));
    else
        for (const QString& l : SplitTextLines(message))
            AddText(lines, l);
    AddSeparatorLineIfNeeded(lines);
}

void TMakeup::TComment::AddUnsupported(QStringList& lines, TExtractDDLEngineKind engineKind,
                                       TObjectType objectType)
{
    AddSeparatorLineIfNeeded(lines);
    AddText(lines, EngineKindText(engineKind, 4));
    AddText(lines, PickLangTextFmt(QStringLiteral("%s object type is not supported\t"),
                                   {ObjectTypeToName(objectType, QStringLiteral("7.3"))}));
    AddSeparatorLineIfNeeded(lines);
}

void StartReading(QStringList* lines, ISimpleDDLExtractor& extractor, TExternalParams* params,
                  const QString& sessionString, bool groupExtraction)
{
    TExternalParams local;
    TExternalParams& p = params ? *params : local;
    ++p.ReadCount;
    p.LastErrorMessage.clear();
    const TExtractDDLPreferencesRec& prefs = *extractor.GetPreferences();
    if ((groupExtraction || p.ScripCommentsAdded) && p.UsedPriorityEngine &&
        extractor.GetEngineKind() != prefs.PriorityEngineKind) {
        if (!lines)
            return;
        TMakeup::AddSeparatorLineIfNeeded(*lines);
        TMakeup::TComment::AddText(*lines, EngineKindText(extractor.GetEngineKind(), 2));
        TMakeup::AddSeparatorLineIfNeeded(*lines);
        return;
    }
    if (!groupExtraction && !p.ScripCommentsAdded) {
        p.ScripCommentsAdded = true;
        TMakeup::AddScriptComments(lines, prefs, extractor.GetOracleSession(), sessionString,
                                   extractor.GetEngineKind(), &p);
    }
}

} // namespace tw
