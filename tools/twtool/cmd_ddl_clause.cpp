// ddl-clause: one clause writer of the builtin DDL engine on a fixture's row
// (or on values given directly), its lines, compare nodes or migration text.
#include "tools/twtool/twtool.h"

#include "common/LangText.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/ColumnClauses.h"
#include "ddl/clauses/Compression.h"
#include "ddl/clauses/Constraint.h"
#include "ddl/clauses/LOBStorage.h"
#include "ddl/clauses/PhysicalAttributes.h"
#include "ddl/clauses/Storage.h"
#include "ddl/clauses/TableClauses.h"
#include "oracle/OracleSessionDouble.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <memory>

namespace {

int g_lang = 0;
int language() { return g_lang; }

struct Options {
    QString writer;
    QString fixture;
    QString compare;
    std::map<QString, QStringList> values; // --option value, repeatable
    QSet<QString> flags;
    QString get(const char* name, const QString& def = {}) const
    {
        auto it = values.find(QString::fromLatin1(name));
        return it == values.end() || it->second.isEmpty() ? def : it->second.last();
    }
    QStringList all(const char* name) const
    {
        auto it = values.find(QString::fromLatin1(name));
        return it == values.end() ? QStringList() : it->second;
    }
    bool flag(const char* name) const { return flags.contains(QString::fromLatin1(name)); }
};

Options parse(const QStringList& args)
{
    static const QSet<QString> flagNames{"--inline", "--iot", "--verify-not-null", "--slash", "--forced-recreate",
                                         "--exadata"};
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            if (!o.writer.isEmpty())
                throw std::runtime_error("unexpected argument " + a.toStdString());
            o.writer = a;
        } else if (flagNames.contains(a)) {
            o.flags.insert(a.mid(2));
        } else {
            if (i + 1 >= args.size())
                throw std::runtime_error("missing value after " + a.toStdString());
            o.values[a.mid(2)] << args.at(++i);
        }
    }
    o.fixture = o.get("fixture");
    o.compare = o.get("compare");
    g_lang = o.get("lang") == u"ru" ? 1 : 0;
    tw::setLanguageIndexHook(&language);
    return o;
}

tw::TObjectType kindOf(const QString& text, tw::TObjectType def)
{
    if (text.isEmpty())
        return def;
    tw::TObjectType k = tw::ObjectTypeFromValueName(text);
    if (k == tw::ttUnknown && !text.startsWith(QLatin1String("tt")))
        k = tw::ObjectTypeFromValueName(QStringLiteral("tt") + text);
    if (k == tw::ttUnknown)
        throw std::runtime_error("unknown kind " + text.toStdString());
    return k;
}

// The query of the fixture's rule for the view RULE, positioned on its first row.
std::unique_ptr<tw::OracleQuery> openRow(tw::OracleSessionDouble& session, const QString& fixture, const QString& rule)
{
    QFile f(fixture);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + fixture.toStdString());
    const QJsonArray rules = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("rules")).toArray();
    for (const QJsonValue& r : rules) {
        const QJsonObject ro = r.toObject();
        if (ro.value(QStringLiteral("view")).toString().compare(rule, Qt::CaseInsensitive) != 0)
            continue;
        const QJsonObject first = ro.value(QStringLiteral("rows")).toArray().at(0).toObject();
        if (first.isEmpty())
            throw std::runtime_error("rule " + rule.toStdString() + " needs a row given by column names");
        auto q = session.NewQuery();
        q->SQL() << QStringLiteral("SELECT ") + first.keys().join(QStringLiteral(", "))
                 << QStringLiteral("FROM ") + ro.value(QStringLiteral("view")).toString() << QStringLiteral("WHERE 1=1");
        const QJsonObject binds = ro.value(QStringLiteral("binds")).toObject();
        for (auto it = binds.begin(); it != binds.end(); ++it) {
            q->SQL() << QStringLiteral("  AND %1 = :%1").arg(it.key());
            q->DeclareVariable(it.key(), tw::OracleVarType::String);
            q->SetVariable(it.key(), it.value().toVariant().toString());
        }
        q->Execute();
        return q;
    }
    throw std::runtime_error("no rule for view " + rule.toStdString());
}

struct Side {
    std::unique_ptr<tw::OracleSessionDouble> session;
    std::unique_ptr<tw::TRootMigrateNodes> root;
    std::unique_ptr<tw::TObjectDDL> object;
    tw::TExternalParams params;
    QStringList lines;
    bool written = false;
};

tw::TExtractDDLPreferencesRec preferences(const Options& o)
{
    tw::TExtractDDLPreferencesRec prefs;
    for (const QString& p : o.all("pref")) {
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        if (eq < 0 || !prefs.SetField(p.left(eq).trimmed(), p.mid(eq + 1)))
            throw std::runtime_error("bad preference " + p.toStdString());
    }
    return prefs;
}

// Runs the writer on one fixture.
void run(const Options& o, const QString& fixture, bool migrate, Side& s)
{
    s.session = std::make_unique<tw::OracleSessionDouble>();
    if (!fixture.isEmpty())
        s.session->loadJsonFixture(fixture);
    tw::OracleSessionDouble& session = *s.session;
    const QString owner = o.get("owner", session.LogonUserSchemaName());
    const QString table = o.get("table", o.get("name"));
    if (migrate) {
        s.root = std::make_unique<tw::TRootMigrateNodes>();
        s.root->SourceObjectOwner = owner;
        s.root->TargetObjectOwner = o.get("target-owner", owner);
    }
    const QString prefix = o.get("prefix", session.hasDBARole() ? QStringLiteral("DBA") : QStringLiteral("ALL"));
    s.object = std::make_unique<tw::TObjectDDL>(preferences(o), &session, session.hasDBARole(),
                                                session.ServerVersionChar(), prefix, owner, table, o.get("link"),
                                                kindOf(o.get("kind"), tw::ttTable), s.root.get());
    tw::TObjectDDL& obj = *s.object;
    s.params.Init();
    obj.SetExternalParams(&s.params);
    if (!o.get("target").isEmpty())
        obj.SetTargetOracleVersion(o.get("target"));
    const int indent = o.get("indent", QStringLiteral("0")).toInt();
    QStringList& lines = s.lines;
    tw::TMigrateNodes* nodes = s.root.get();
    auto row = [&]() {
        auto q = openRow(session, fixture, o.get("row"));
        if (q->Eof())
            throw std::runtime_error("the row rule gave no row");
        return q;
    };
    auto addText = [&](const QString& text) {
        if (!text.isEmpty()) {
            lines << text;
            s.written = true;
        }
    };
    const QString w = o.writer;
    if (w == u"storage") {
        auto q = row();
        tw::TStorageOracleClause::TClauseParams p;
        p.AttributeParams.FieldPrefix = o.get("field-prefix");
        p.AttributeParams.ForcedRecreate = o.flag("forced-recreate");
        s.written = tw::TStorageOracleClause::AddClauseTo(lines, indent, obj, *q, nodes, &p);
    } else if (w == u"segment-storage") {
        tw::TStorageOracleClause c(obj);
        c.WhereKeyFields().Add(tw::TOracleStorageKey::SEGMENT_NAME, o.get("segment", table));
        if (!o.get("segment-type").isEmpty())
            c.WhereKeyFields().Add(tw::TOracleStorageKey::SEGMENT_TYPE, o.get("segment-type"));
        s.written = c.AppendSegmentClauseTo(lines, indent, nodes);
    } else if (w == u"physical") {
        auto q = row();
        tw::TPhysicalAttributesOracleClause::TClauseParams p;
        p.AttributeParams.FieldPrefix = o.get("field-prefix");
        p.AttributeParams.ForcedRecreate = o.flag("forced-recreate");
        tw::TPhysicalAttributesOracleClause::AddClauseTo(lines, indent, obj, *q, nodes, &p);
        s.written = !lines.isEmpty();
    } else if (w == u"using-index") {
        tw::TTableUsingIndexOracleClause::AddClauseTo(lines, indent, obj, o.get("index-owner", owner), table,
                                                      o.get("index"), o.flag("inline"), nodes);
        s.written = !lines.isEmpty();
    } else if (w == u"constraint") {
        for (const QString& name : o.all("constraint"))
            s.written = tw::TConstraintOracleClause::AddClauseTo(
                            lines, indent, obj, table, kindOf(o.get("parent"), tw::ttTable), name,
                            kindOf(o.get("type"), tw::ttPrimaryKey), o.flag("inline"), o.flag("iot"),
                            o.flag("verify-not-null"), o.flag("slash"), nodes, nullptr) ||
                        s.written;
    } else if (w == u"default") {
        auto q = row();
        addText(tw::TTableColumnOracleClause::GetDefaultClause(obj, *q, o.get("value")));
    } else if (w == u"identity") {
        auto q = row();
        addText(tw::TSequenceOracleClause::GetColumnIdentityClause(obj, *q, o.get("value")));
    } else if (w == u"encrypt") {
        tw::TTableEncryptOracleClause c(obj);
        c.WhereKeyFields().Add(tw::TTableEncryptOracleKey::TABLE_NAME, table);
        for (const QString& column : o.all("column"))
            addText(c.encryption_spec(column, nodes));
    } else if (w == u"lob") {
        using K = tw::TTableLOBStorageOracleClause::TClauseKind;
        static const std::map<QString, K> kinds{{"XMLType_storage_CLOB", K::XMLType_storage_CLOB},
                                                {"XMLType_storage_BINARY_XML", K::XMLType_storage_BINARY_XML},
                                                {"LOB_storage_clause", K::LOB_storage_clause},
                                                {"LOB_storage_parameters", K::LOB_storage_parameters},
                                                {"LOB_parameters", K::LOB_parameters}};
        auto k = kinds.find(o.get("lob-kind", QStringLiteral("LOB_storage_clause")));
        if (k == kinds.end())
            throw std::runtime_error("unknown --lob-kind");
        tw::TTableLOBStorageOracleClause c(obj);
        c.WhereKeyFields().Add(tw::TTableLOBStorageOracleKey::TABLE_NAME, table);
        if (!o.get("column").isEmpty())
            c.WhereKeyFields().Add(tw::TTableLOBStorageOracleKey::COLUMN_NAME, o.get("column"));
        if (!o.get("segment").isEmpty())
            c.WhereKeyFields().Add(tw::TTableLOBStorageOracleKey::SEGMENT_NAME, o.get("segment"));
        s.written = c.AddClauseTo(lines, indent, k->second, nodes);
    } else if (w == u"flashback") {
        tw::TTableFlashbackArchiveOracleClause::AddClauseTo(lines, indent, obj, table, nodes);
        s.written = !lines.isEmpty();
    } else if (w == u"nested") {
        const QString partition = o.get("partition");
        tw::TTableNestedOracleClause::nested_table_col_properties(
            lines, indent, obj, table, nodes,
            partition.isEmpty() ? tw::TTableNestedOracleClause::TParentKind::TABLE
                                : tw::TTableNestedOracleClause::TParentKind::PARTITION,
            partition);
        s.written = !lines.isEmpty();
    } else if (w == u"supplemental") {
        tw::TTableSupplementalLogOracleClause::supplemental_logging_props(lines, indent, obj, table, nodes);
        s.written = !lines.isEmpty();
    } else if (w == u"xmlschema") {
        tw::TTableXMLOracleClause::XMLSchema_spec(lines, indent, obj, o.get("schema"), o.get("element"),
                                                  o.get("anyschema"), o.get("nonschema"), nodes);
        s.written = !lines.isEmpty();
    } else {
        throw std::runtime_error("unknown clause writer " + w.toStdString());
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

void printLines(const QStringList& lines, bool entries)
{
    for (const QString& l : lines)
        twtool::out() << (entries ? QString::fromUtf8(QJsonDocument(QJsonArray{l}).toJson(QJsonDocument::Compact))
                                        .mid(1)
                                        .chopped(1)
                                  : l)
                      << "\n";
}

// The migration from the right side's nodes to the left side's.
QString migration(const Options& o, Side& left, Side& right)
{
    tw::TMigrateParams params;
    params.Init();
    params.ObjectOwner = left.root->TargetObjectOwner;
    params.ObjectName = o.get("table", o.get("name"));
    if (o.writer == u"constraint") {
        params.ObjectName = o.get("constraint");
        params.ParentObjectOwner = left.root->TargetObjectOwner;
        params.ParentObjectName = o.get("table");
        params.ParentObjectType = tw::ObjectTypeToOracleType(kindOf(o.get("parent"), tw::ttTable), QStringLiteral("7.3"));
    }
    params.TargetOracleVersion = left.object->TargetOracleVersion();
    const tw::TExtractDDLPreferencesRec& prefs = left.object->LocalExtractDDLPreferencesRec();
    QString text;
    const int indent = o.get("indent", QStringLiteral("0")).toInt();
    using MigrateFn = void (*)(tw::TMigrateNodes*, tw::TMigrateNodes*, tw::TMigrateDDL&, tw::TMigrateInfo*, int);
    MigrateFn fn = o.writer == u"storage" || o.writer == u"segment-storage" ? &tw::TStorageOracleClause::Migrate
                   : o.writer == u"physical"                                ? &tw::TPhysicalAttributesOracleClause::Migrate
                   : o.writer == u"using-index"                             ? &tw::TTableUsingIndexOracleClause::Migrate
                                                                            : nullptr;
    if (fn) {
        tw::TMigrateInfo info;
        info.MigrateParams = &params;
        info.PreferencesRec = &prefs;
        info.NodesSides[0] = left.root.get();
        info.NodesSides[1] = right.root.get();
        left.root->CompareNotCompared(right.root.get(), &info);
        right.root->CompareNotCompared(left.root.get(), &info);
        tw::TMigrateDDL ddl;
        fn(left.root.get(), right.root.get(), ddl, &info, indent);
        text = ddl.Text();
        while (text.startsWith(QLatin1String("\r\n")))
            text.remove(0, 2);
    } else {
        tw::TCustomMigrateHelper::AddMigrateDDL(left.root.get(), right.root.get(), text, params, prefs);
    }
    if (!params.DiffersBy.isEmpty())
        twtool::out() << "-- differs by: " << params.DiffersBy << (params.NeedRecreate ? " (recreate)" : "") << "\n";
    return text;
}

int cmdDDLClause(const QStringList& args)
{
    try {
        const QString writer = args.value(0);
        if (writer == u"compression" && args.size() == 4) {
            twtool::out() << tw::TTableCompressionOracleClause::GetClause(args.at(1), args.at(2), args.at(3)) << "\n";
            return 0;
        }
        if (writer == u"tablespace-compression" && args.size() == 6) {
            twtool::out() << tw::TTablespaceCompressionOracleClause::GetClause(args.at(1), args.at(2), args.at(3),
                                                                              args.at(4), args.at(5))
                          << "\n";
            return 0;
        }
        if (writer == u"specs" && args.size() >= 2) {
            QStringList items;
            tw::TTableCompressionOracleClause::AddSpecs(args.at(1), args.contains(QStringLiteral("--exadata")), items);
            printLines(items, false);
            return 0;
        }
        if (writer == u"partition-bound" && args.size() == 3) {
            using T = tw::TTablePartitionOracleClause::TPartitioningType;
            static const std::map<QString, T> types{{"NONE", T::NONE},   {"UNKNOWN", T::UNKNOWN},
                                                    {"RANGE", T::RANGE}, {"LIST", T::LIST},
                                                    {"HASH", T::HASH},   {"REFERENCE", T::REFERENCE},
                                                    {"SYSTEM", T::SYSTEM}};
            auto t = types.find(args.at(1).toUpper());
            if (t == types.end())
                throw std::runtime_error("unknown partitioning type");
            twtool::out() << tw::TTablePartitionOracleClause::GetHighValueSuffix(t->second, args.at(2)) << "\n";
            return 0;
        }
        if (writer == u"segment-creation" && args.size() == 2) {
            tw::OracleSessionDouble session;
            tw::TObjectDDL obj(tw::TExtractDDLPreferencesRec(), &session, false, QString(), QStringLiteral("ALL"),
                               QString(), QString(), QString(), tw::ttTable);
            twtool::out() << tw::TSegmentOracleClause::deferred_segment_creation(obj, args.at(1)) << "\n";
            return 0;
        }
        const Options o = parse(args);
        if (o.writer.isEmpty())
            throw std::runtime_error("missing clause writer");
        const QString out = o.get("out", QStringLiteral("entries"));
        const bool migrate = out == u"nodes" || !o.compare.isEmpty();
        Side left;
        run(o, o.fixture, migrate, left);
        if (!left.params.LastErrorMessage.isEmpty())
            twtool::err() << "last error: " << left.params.LastErrorMessage << "\n";
        if (!o.compare.isEmpty()) {
            Side right;
            run(o, o.compare, true, right);
            const QString text = migration(o, left, right);
            if (!text.isEmpty())
                printLines(tw::SplitTextLines(text), out == u"entries");
            return 0;
        }
        if (out == u"trace")
            printTrace(*left.session);
        else if (out == u"nodes") {
            for (const QString& l : left.root->DumpNodes())
                twtool::out() << l << "\n";
        } else
            printLines(left.lines, out == u"entries");
        if (!left.session->unexpected().isEmpty()) {
            for (const QString& sql : left.session->unexpected())
                twtool::err() << "unexpected: " << QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
            return 3;
        }
        return left.written ? 0 : 1;
    } catch (const std::exception& e) {
        twtool::err() << "error: " << QString::fromUtf8(e.what()) << "\n";
        return 2;
    }
}

} // namespace

TW_COMMAND("ddl-clause",
           "ddl-clause NAME --fixture F.json [--row RULE] [--indent N] [--pref Field=Value]... "
           "[--out entries|text|nodes|trace] [--compare R.json] [--owner O] [--table T] [--constraint C]... "
           "[--type KIND] [--parent KIND] [--column C]... [--segment S] [--index I] [--value V] [--target V] "
           "[--inline] [--iot] [--verify-not-null] [--slash]; NAME: storage segment-storage physical using-index "
           "constraint default identity encrypt lob flashback nested supplemental xmlschema | "
           "ddl-clause compression V COMPRESSION COMPRESS_FOR | ddl-clause tablespace-compression V C CF IC ICF | "
           "ddl-clause specs V [--exadata] | ddl-clause partition-bound TYPE HIGH | ddl-clause segment-creation VALUE",
           cmdDDLClause);
