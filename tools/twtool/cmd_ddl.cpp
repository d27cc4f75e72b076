// ddl, ddl-compare, ddl-prefs, ddl-text: the DDL extraction engines against
// the dictionary double's JSON fixtures.
#include "tools/twtool/twtool.h"

#include "app/QkIniFile.h"
#include "common/LangText.h"
#include "ddl/DDLHelpers.h"
#include "ddl/DDLPreferences.h"
#include "ddl/MetadataExtractor.h"
#include "ddl/MigrateModel.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/SessionHost.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <memory>

namespace {

int g_lang = 0;
int language() { return g_lang; }

struct ObjectArg {
    tw::TObjectType kind = tw::ttUnknown;
    QString owner;
    QString name;
    QString link;
    QString policyObject; // the protected object of a policy
    QString policyGroup;  // its group (a redaction policy: the object's owner)
};

struct DDLOptions {
    QList<ObjectArg> objects;
    QString prefix;
    QString engine = QStringLiteral("builtin");
    QString ini;
    QString section = QStringLiteral("DDL");
    QStringList prefs;
    bool slash = false;
    bool combine = false;
    bool defaultExtract = false;
    bool group = false;
    bool migrate = false;
    QString targetOwner;
    QString minVersion;
    QString out = QStringLiteral("text");
    bool withDDL = false; // nodes with their DDL texts
    QStringList options;  // TObjectDDL options by name
};

tw::TObjectType kindOf(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        return tw::IsValidObjectType(n) ? tw::TObjectType(n) : tw::ttUnknown;
    tw::TObjectType k = tw::ObjectTypeFromValueName(text);
    if (k == tw::ttUnknown && !text.startsWith(QLatin1String("tt")))
        k = tw::ObjectTypeFromValueName(QStringLiteral("tt") + text);
    return k;
}

// Throws std::runtime_error for bad usage.
DDLOptions parseOptions(QStringList args, QStringList* rest = nullptr)
{
    DDLOptions o;
    auto value = [&args](int& i) {
        if (i + 1 >= args.size())
            throw std::runtime_error("missing value after " + args.at(i).toStdString());
        return args.at(++i);
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == u"--kind") {
            ObjectArg obj;
            obj.kind = kindOf(value(i));
            if (obj.kind == tw::ttUnknown)
                throw std::runtime_error("unknown kind " + args.at(i).toStdString());
            o.objects << obj;
        } else if (a == u"--owner" || a == u"--name" || a == u"--link") {
            if (o.objects.isEmpty())
                throw std::runtime_error(a.toStdString() + " needs --kind before it");
            QString& field = a == u"--owner" ? o.objects.last().owner
                             : a == u"--name" ? o.objects.last().name
                                              : o.objects.last().link;
            field = value(i);
        } else if (a == u"--policy-object" || a == u"--policy-group") {
            if (o.objects.isEmpty())
                throw std::runtime_error(a.toStdString() + " needs --kind before it");
            (a == u"--policy-object" ? o.objects.last().policyObject : o.objects.last().policyGroup) = value(i);
        } else if (a == u"--prefix")
            o.prefix = value(i).toUpper();
        else if (a == u"--engine")
            o.engine = value(i).toLower();
        else if (a == u"--ini")
            o.ini = value(i);
        else if (a == u"--section")
            o.section = value(i);
        else if (a == u"--pref")
            o.prefs << value(i);
        else if (a == u"--slash")
            o.slash = true;
        else if (a == u"--combine")
            o.combine = true;
        else if (a == u"--default-extract")
            o.defaultExtract = true;
        else if (a == u"--group")
            o.group = true;
        else if (a == u"--migrate")
            o.migrate = true;
        else if (a == u"--target-owner")
            o.targetOwner = value(i);
        else if (a == u"--min-version")
            o.minVersion = value(i);
        else if (a == u"--lang")
            g_lang = value(i) == u"ru" ? 1 : 0;
        else if (a == u"--out")
            o.out = value(i);
        else if (a == u"--with-ddl")
            o.withDDL = true;
        else if (a == u"--option") {
            o.options << value(i);
            if (o.options.last() != u"DisableUnifiedAuditPolicyOnly")
                throw std::runtime_error("unknown option " + o.options.last().toStdString());
        }
        else if (rest)
            *rest << a;
        else
            throw std::runtime_error("unknown option " + a.toStdString());
    }
    tw::setLanguageIndexHook(&language);
    return o;
}

tw::TExtractDDLPreferencesRec loadPreferences(const DDLOptions& o)
{
    tw::TExtractDDLPreferencesRec prefs;
    if (!o.ini.isEmpty()) {
        tw::TQkIniFile ini(o.ini);
        ini.SetNotNeedUpdate(true);
        prefs.LoadFromIniFile(ini, o.section);
        ini.Close();
    }
    for (const QString& p : o.prefs) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq < 0 || !prefs.SetField(p.left(eq).trimmed(), p.mid(eq + 1)))
            throw std::runtime_error("bad preference " + p.toStdString());
    }
    return prefs;
}

void installEnvironment(const tw::OracleSessionDouble& session)
{
    const QVariantMap settings = session.settings();
    const QDateTime clock = session.clock();
    auto& env = tw::ddlEnvironment();
    env.userSetting = [settings](const QString& name) { return settings.value(name.toUpper()).toString(); };
    if (clock.isValid())
        env.now = [clock] { return clock; };
    env.productNameWithVersion = [] { return tw::SessionHost().ProductNameWithVersion(); };
}

QString sessionStringOf(const tw::OracleSessionDouble& session)
{
    const QString db = session.settings().value(QStringLiteral("DATABASE")).toString();
    return session.LogonUserSchemaName() + (db.isEmpty() ? QString() : QLatin1Char('@') + db);
}

void printLines(const QStringList& lines, const QString& mode)
{
    if (mode == u"entries") {
        for (const QString& l : lines)
            twtool::out() << QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{l}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) << "\n";
    } else {
        for (const QString& l : lines)
            twtool::out() << l << "\n";
    }
}

void printTrace(const tw::OracleSessionDouble& session)
{
    for (const auto& e : session.executions()) {
        twtool::out() << "SQL: " << QString(e.sql).replace(QLatin1Char('\n'), QLatin1String("\n     ")) << "\n";
        for (auto it = e.binds.constBegin(); it != e.binds.constEnd(); ++it)
            twtool::out() << "  :" << it.key() << " = "
                          << (it.value().isNull() ? QStringLiteral("NULL") : it.value().toString()) << "\n";
        twtool::out() << "  -> " << e.answer << "\n";
    }
}

// Reads every object of the options into one script. Result: lines were written.
bool extract(tw::OracleSessionDouble& session, const DDLOptions& o, const tw::TExtractDDLPreferencesRec& prefs,
             QStringList& lines, std::vector<std::unique_ptr<tw::TRootMigrateNodes>>& roots)
{
    const QString prefix =
        !o.prefix.isEmpty() ? o.prefix : (session.hasDBARole() ? QStringLiteral("DBA") : QStringLiteral("ALL"));
    const QString sessionString = sessionStringOf(session);
    tw::TExternalParams params;
    params.Init();
    bool written = false;
    if (o.engine == u"metadata") {
        std::unique_ptr<tw::TCustomDDLExtractor> engine;
        if (!tw::TCustomDDLExtractor::CreateInstance(engine, tw::TExtractDDLEngineKind::Metadata, prefs, &session,
                                                     sessionString, prefix))
            throw std::runtime_error("no metadata engine");
        engine->SetExternalParams(&params);
        engine->SetGroupExtraction(o.group);
        for (const ObjectArg& obj : o.objects)
            written = engine->ReadDDL(lines, obj.kind, obj.name, obj.owner, obj.link) || written;
        return written;
    }
    if (o.engine != u"builtin")
        throw std::runtime_error("unknown engine " + o.engine.toStdString());
    tw::TObjectDDL::TExtractedObjectList extracted;
    for (const ObjectArg& obj : o.objects) {
        tw::TRootMigrateNodes* root = nullptr;
        if (o.migrate) {
            roots.push_back(std::make_unique<tw::TRootMigrateNodes>());
            root = roots.back().get();
            root->SourceObjectOwner = obj.owner;
            root->TargetObjectOwner = o.targetOwner.isEmpty() ? obj.owner : o.targetOwner;
            root->MinOracleVersion = o.minVersion;
        }
        tw::TObjectDDL object(prefs, &session, session.hasDBARole(), session.ServerVersionChar(), prefix, obj.owner,
                              obj.name, obj.link, obj.kind, root);
        object.SetExternalParams(&params);
        object.SetExtractedObjects(&extracted);
        object.SetDefaultExtract(o.defaultExtract);
        if (o.options.contains(QStringLiteral("DisableUnifiedAuditPolicyOnly")))
            object.Options().insert(tw::TObjectDDL::TOption::DisableUnifiedAuditPolicyOnly);
        written = object.ReadDDL(lines, nullptr, sessionString, o.slash, o.combine, false, true, obj.policyObject,
                                 obj.policyGroup, o.group, true, false) ||
                  written;
    }
    return written;
}

tw::OracleSessionDouble* openFixture(const QString& file, std::unique_ptr<tw::OracleSessionDouble>& holder)
{
    if (file.isEmpty())
        throw std::runtime_error("missing --fixture");
    holder = std::make_unique<tw::OracleSessionDouble>();
    holder->loadJsonFixture(file);
    return holder.get();
}

int strictResult(const tw::OracleSessionDouble& session, int result)
{
    if (session.unexpected().isEmpty())
        return result;
    for (const QString& sql : session.unexpected())
        twtool::err() << "unexpected: " << QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
    return 3;
}

int cmdDDL(const QStringList& argsIn)
{
    try {
        QStringList args = argsIn;
        const QString fixture = twtool::takeOption(args, QStringLiteral("--fixture"));
        const DDLOptions o = parseOptions(args);
        if (o.objects.isEmpty())
            throw std::runtime_error("missing --kind");
        std::unique_ptr<tw::OracleSessionDouble> holder;
        tw::OracleSessionDouble& session = *openFixture(fixture, holder);
        installEnvironment(session);
        const tw::TExtractDDLPreferencesRec prefs = loadPreferences(o);
        QStringList lines;
        std::vector<std::unique_ptr<tw::TRootMigrateNodes>> roots;
        const bool written = extract(session, o, prefs, lines, roots);
        if (o.out == u"trace")
            printTrace(session);
        else if (o.out == u"nodes") {
            for (const auto& r : roots)
                for (const QString& l : r->DumpNodes(o.withDDL))
                    twtool::out() << l << "\n";
        } else if (o.out == u"grants") {
            // The grants script of each object, as one JSON string.
            for (const auto& r : roots)
                printLines({r->GrantsScript}, QStringLiteral("entries"));
        } else
            printLines(lines, o.out);
        return strictResult(session, written ? 0 : 1);
    } catch (const std::exception& e) {
        twtool::err() << "error: " << QString::fromUtf8(e.what()) << "\n";
        return 2;
    }
}

int cmdDDLCompare(const QStringList& argsIn)
{
    try {
        QStringList args = argsIn;
        const QString left = twtool::takeOption(args, QStringLiteral("--left"));
        const QString right = twtool::takeOption(args, QStringLiteral("--right"));
        DDLOptions o = parseOptions(args);
        o.migrate = true;
        if (o.objects.isEmpty())
            throw std::runtime_error("missing --kind");
        std::unique_ptr<tw::OracleSessionDouble> lh, rh;
        tw::OracleSessionDouble& ls = *openFixture(left, lh);
        tw::OracleSessionDouble& rs = *openFixture(right, rh);
        const tw::TExtractDDLPreferencesRec prefs = loadPreferences(o);
        QStringList leftLines, rightLines;
        std::vector<std::unique_ptr<tw::TRootMigrateNodes>> leftRoots, rightRoots;
        installEnvironment(ls);
        extract(ls, o, prefs, leftLines, leftRoots);
        installEnvironment(rs);
        extract(rs, o, prefs, rightLines, rightRoots);
        QString text;
        tw::TMigrateParams params;
        for (size_t i = 0; i < leftRoots.size() && i < rightRoots.size(); ++i) {
            params.Init();
            params.ObjectOwner = o.objects.at(int(i)).owner;
            params.ObjectName = o.objects.at(int(i)).name;
            tw::TCustomMigrateHelper::AddMigrateDDL(leftRoots[i].get(), rightRoots[i].get(), text, params, prefs);
            if (!params.DiffersBy.isEmpty())
                twtool::out() << "-- differs by: " << params.DiffersBy << (params.NeedRecreate ? " (recreate)" : "")
                              << "\n";
        }
        if (!text.isEmpty())
            twtool::out() << text << "\n";
        const int r = strictResult(ls, 0);
        return r != 0 ? r : strictResult(rs, 0);
    } catch (const std::exception& e) {
        twtool::err() << "error: " << QString::fromUtf8(e.what()) << "\n";
        return 2;
    }
}

int cmdDDLPrefs(const QStringList& argsIn)
{
    try {
        QStringList args = argsIn;
        const QString save = twtool::takeOption(args, QStringLiteral("--save"));
        const DDLOptions o = parseOptions(args);
        tw::TExtractDDLPreferencesRec prefs = loadPreferences(o);
        if (o.defaultExtract)
            prefs.ApplyDefaultExtractPreset(o.combine);
        if (!save.isEmpty()) {
            tw::TQkIniFile ini(save);
            prefs.SaveToIniFile(ini, o.section);
            ini.Close();
        }
        for (const QString& l : prefs.Describe())
            twtool::out() << l << "\n";
        return 0;
    } catch (const std::exception& e) {
        twtool::err() << "error: " << QString::fromUtf8(e.what()) << "\n";
        return 2;
    }
}

int cmdDDLText(const QStringList& args)
{
    const QString what = args.value(0);
    if (what == u"short-number" && args.size() == 2) {
        twtool::out() << tw::TStrUtils::GetShortNumber(args.at(1).toLongLong()) << "\n";
        return 0;
    }
    if (what == u"storage-size" && args.size() == 3) {
        twtool::out() << tw::FormatStorageSize(args.at(2).toLongLong(), args.at(1)) << "\n";
        return 0;
    }
    if (what == u"encode" && args.size() == 3) {
        twtool::out() << tw::TRootMigrateNodes::TReplaceList::Encode(args.at(1), args.at(2)) << "\n";
        return 0;
    }
    twtool::err() << "usage: twtool ddl-text short-number N | storage-size VERSION BYTES | encode NAME MAGIC\n";
    return 2;
}

} // namespace

TW_COMMAND("ddl",
           "ddl --fixture F.json --kind KIND --owner O --name N [--link L] [--policy-object T --policy-group G] [--kind ...]... [--prefix DBA|ALL] "
           "[--engine builtin|metadata] [--ini F --section S] [--pref Field=Value]... [--slash] [--combine] "
           "[--default-extract] [--group] [--migrate [--target-owner T] [--min-version V]] [--lang en|ru] "
           "[--out entries|text|nodes|grants|trace] [--with-ddl] [--option DisableUnifiedAuditPolicyOnly]",
           cmdDDL);
TW_COMMAND("ddl-compare", "ddl-compare --left L.json --right R.json --kind KIND --owner O --name N [ddl options]",
           cmdDDLCompare);
TW_COMMAND("ddl-prefs", "ddl-prefs [--ini F --section S] [--pref Field=Value]... [--default-extract [--combine]] "
                        "[--save F]",
           cmdDDLPrefs);
TW_COMMAND("ddl-text", "ddl-text short-number N | storage-size VERSION BYTES | encode NAME MAGIC", cmdDDLText);
