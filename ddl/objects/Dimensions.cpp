#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

struct LevelRecord {
    QString name;
    QString detailOwner;
    QString detailName;
};

class DimensionReader {
public:
    explicit DimensionReader(TObjectDDL& o)
        : m_o(o), m_prefs(o.LocalExtractDDLPreferencesRec()), m_own(o.OwnerIsLogonSchema(o.SourceObjectOwner()))
    {
    }

    // A query on one dimension view: the owner condition (bound) for another
    // schema, else the USER_ view; alias and the first condition follow.
    std::unique_ptr<OracleQuery> query(const QStringList& select, const QString& view, const QString& alias,
                                       const QStringList& conditions, const QStringList& tail = {}) const
    {
        auto q = m_o.NewQuery();
        q->SQL() << select;
        if (!m_own) {
            q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(view) + QLatin1Char(' ') + alias
                     << QStringLiteral("WHERE ") + alias + QStringLiteral(".OWNER = :OWNER AND");
            bind(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER_") + view + QLatin1Char(' ') + alias << QStringLiteral("WHERE");
        }
        q->SQL() << conditions << tail;
        bind(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
        return q;
    }
    static void bind(OracleQuery& q, const QString& name, const QString& value)
    {
        q.DeclareVariable(name, OracleVarType::String);
        q.SetVariable(name, value);
    }

    // Owner "." (when schema names are written) and the quoted detail object.
    QString tableText(const QString& detailOwner, const QString& detailName) const
    {
        const QString owner = QuoteOracleName(detailOwner) == m_o.SourceObjectOwner() ? m_o.ObjectOwner()
                                                                                      : QuoteOracleName(detailOwner);
        return (m_prefs.ExtractDDLSchemaName ? owner + QLatin1Char('.') : QString()) + QuoteOracleName(detailName);
    }

    void read(const ReaderArgs& args);

private:
    TObjectDDL& m_o;
    const TExtractDDLPreferencesRec& m_prefs;
    bool m_own;
};

void DimensionReader::read(const ReaderArgs& args)
{
    if (!m_prefs.ExtractDDLCreate)
        return;
    QStringList* lines = args.lines;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    {
        auto q = query({QStringLiteral("SELECT 1")}, QStringLiteral("DIMENSIONS"), QStringLiteral("AD"),
                       {QStringLiteral("AD.DIMENSION_NAME = :OBJECT_NAME")});
        q->Execute();
        if (q->Eof())
            return;
    }
    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_o.ObjectName(), QString(), QString(), lines,
                  TDDLAction::daCreateObject);
    lines->append(args.head +
                  (m_prefs.ExtractDDLSchemaName ? QuoteOracleName(m_o.ObjectOwner()) + QLatin1Char('.') : QString()) +
                  QuoteOracleName(m_o.ObjectName()));

    // Levels.
    QList<LevelRecord> levels;
    QStringList levelTexts;
    {
        auto q = query({QStringLiteral("SELECT AL.LEVEL_NAME, AL.NUM_COLUMNS, AL.DETAILOBJ_OWNER, AL.DETAILOBJ_NAME")},
                       QStringLiteral("DIM_LEVELS"), QStringLiteral("AL"),
                       {QStringLiteral("AL.DIMENSION_NAME = :OBJECT_NAME")});
        q->Execute();
        for (; !q->Eof(); q->Next()) {
            const LevelRecord level{q->FieldAsString(QStringLiteral("LEVEL_NAME")),
                                    q->FieldAsString(QStringLiteral("DETAILOBJ_OWNER")),
                                    q->FieldAsString(QStringLiteral("DETAILOBJ_NAME"))};
            auto k = query({QStringLiteral("SELECT COLUMN_NAME")}, QStringLiteral("DIM_LEVEL_KEY"), QStringLiteral("AK"),
                           {QStringLiteral("AK.DIMENSION_NAME = :OBJECT_NAME AND"),
                            QStringLiteral("AK.LEVEL_NAME = :LEVEL_NAME")},
                           {QStringLiteral("ORDER BY AK.KEY_POSITION")});
            bind(*k, QStringLiteral("LEVEL_NAME"), level.name);
            k->Execute();
            QStringList names;
            for (; !k->Eof(); k->Next())
                names << k->FieldAsString(QStringLiteral("COLUMN_NAME"));
            QString key = TObjectDDL::QuotedNameList(tableText(level.detailOwner, level.detailName),
                                                     names.join(QStringLiteral(", ")));
            if (key.contains(QLatin1Char(',')))
                key = QStringLiteral("( ") + key + QStringLiteral(" )");
            const QString text = QStringLiteral("LEVEL ") + QuoteOracleName(level.name) + QStringLiteral(" IS ") + key;
            lines->append(QStringLiteral("  ") + text);
            levelTexts << text;
            levels << level;
        }
    }
    m_o.AddMigrateNode(nullptr, QStringLiteral("LEVELS"), levelTexts.join(QStringLiteral(", ")),
                       QStringLiteral("levels"), QString(), false, false);

    // Hierarchies with their CHILD OF chain and JOIN KEY clauses.
    QStringList hierarchyNames, chains, joins;
    {
        auto h = query({QStringLiteral("SELECT HIERARCHY_NAME")}, QStringLiteral("DIM_HIERARCHIES"), QStringLiteral("AH"),
                       {QStringLiteral("AH.DIMENSION_NAME = :OBJECT_NAME")});
        h->Execute();
        for (; !h->Eof(); h->Next()) {
            const QString hierarchy = h->FieldAsString(QStringLiteral("HIERARCHY_NAME"));
            lines->append(QStringLiteral("  HIERARCHY ") + QuoteOracleName(hierarchy) + QStringLiteral(" ("));
            hierarchyNames << hierarchy;

            QStringList chain;
            auto c = query({QStringLiteral("SELECT POSITION, CHILD_LEVEL_NAME, PARENT_LEVEL_NAME, JOIN_KEY_ID")},
                           QStringLiteral("DIM_CHILD_OF"), QStringLiteral("AH"),
                           {QStringLiteral("AH.DIMENSION_NAME = :OBJECT_NAME AND"),
                            QStringLiteral("AH.HIERARCHY_NAME = :HIERARCHY_NAME")},
                           {QStringLiteral("ORDER BY POSITION")});
            bind(*c, QStringLiteral("HIERARCHY_NAME"), hierarchy);
            c->Execute();
            while (!c->Eof()) {
                if (c->FieldAsInteger(QStringLiteral("POSITION")) == 1) {
                    lines->append(QStringLiteral("    ") + c->FieldAsString(QStringLiteral("CHILD_LEVEL_NAME")) +
                                  QStringLiteral(" CHILD OF"));
                    chain << c->FieldAsString(QStringLiteral("CHILD_LEVEL_NAME")) + QStringLiteral(" CHILD OF");
                }
                const QString parent = c->FieldAsString(QStringLiteral("PARENT_LEVEL_NAME"));
                lines->append(QStringLiteral("    ") + parent);
                chain << parent;
                c->Next();
                if (!c->Eof())
                    lines->last() += QStringLiteral(" CHILD OF");
            }

            QStringList hierarchyJoins;
            auto j = m_o.NewQuery();
            j->SQL() << QStringLiteral("SELECT DJ.DIM_KEY_ID, DJ.HIERARCHY_NAME, DJ.LEVEL_NAME, DL.DETAILOBJ_OWNER, ")
                     << QStringLiteral("DL.DETAILOBJ_NAME, DJ.CHILD_JOIN_COLUMN");
            if (!m_own) {
                j->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("DIM_JOIN_KEY")) +
                                QStringLiteral(" DJ, ") + m_o.DictionaryView(QStringLiteral("DIM_LEVELS")) +
                                QStringLiteral(" DL, ") + m_o.DictionaryView(QStringLiteral("DIM_CHILD_OF")) +
                                QStringLiteral(" DC")
                         << QStringLiteral("WHERE DJ.OWNER = :OBJECT_OWNER AND")
                         << QStringLiteral("DJ.OWNER = DL.OWNER AND") << QStringLiteral("DJ.OWNER = DC.OWNER AND");
                bind(*j, QStringLiteral("OBJECT_OWNER"), m_o.SourceObjectOwner());
            } else {
                j->SQL() << QStringLiteral("FROM SYS.USER_DIM_JOIN_KEY DJ, SYS.USER_DIM_LEVELS DL, SYS.USER_DIM_CHILD_OF DC")
                         << QStringLiteral("WHERE");
            }
            j->SQL() << QStringLiteral("DJ.DIMENSION_NAME = :OBJECT_NAME AND")
                     << QStringLiteral("DJ.HIERARCHY_NAME = :HIERARCHY_NAME AND")
                     << QStringLiteral("DJ.DIMENSION_NAME = DL.DIMENSION_NAME AND")
                     << QStringLiteral("DJ.DIMENSION_NAME = DC.DIMENSION_NAME AND")
                     << QStringLiteral("DJ.LEVEL_NAME = DC.PARENT_LEVEL_NAME AND")
                     << QStringLiteral("DC.CHILD_LEVEL_NAME = DL.LEVEL_NAME AND")
                     << QStringLiteral("DJ.DIM_KEY_ID = DC.JOIN_KEY_ID")
                     << QStringLiteral("ORDER BY DJ.DIM_KEY_ID, DJ.KEY_POSITION");
            bind(*j, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
            bind(*j, QStringLiteral("HIERARCHY_NAME"), hierarchy);
            j->Execute();
            while (!j->Eof()) {
                const QString keyId = j->FieldAsString(QStringLiteral("DIM_KEY_ID"));
                const QString referenced = j->FieldAsString(QStringLiteral("LEVEL_NAME"));
                const QString table = tableText(j->FieldAsString(QStringLiteral("DETAILOBJ_OWNER")),
                                                j->FieldAsString(QStringLiteral("DETAILOBJ_NAME")));
                QStringList columns;
                for (; !j->Eof() && j->FieldAsString(QStringLiteral("DIM_KEY_ID")) == keyId; j->Next())
                    columns << j->FieldAsString(QStringLiteral("CHILD_JOIN_COLUMN"));
                const QString text = QStringLiteral("JOIN KEY ( ") +
                                     TObjectDDL::QuotedNameList(table, columns.join(QStringLiteral(", "))) +
                                     QStringLiteral(" ) REFERENCES ") + QuoteOracleName(referenced);
                lines->append(QStringLiteral("    ") + text);
                hierarchyJoins << text;
            }
            lines->last() += QStringLiteral(" )");
            if (!chain.isEmpty())
                chains << chain.join(QStringLiteral(", "));
            if (!hierarchyJoins.isEmpty())
                joins << hierarchyJoins.join(QStringLiteral(", "));
        }
    }
    m_o.AddMigrateNode(nullptr, QStringLiteral("HIERARCHYS"), hierarchyNames.join(QStringLiteral(", ")),
                       QStringLiteral("hierarchys"), QString(), false, false);
    m_o.AddMigrateNode(nullptr, QStringLiteral("HIERARCHY_LEVELS"), chains.join(QStringLiteral(", ")),
                       QStringLiteral("hierarchy levels"), QString(), false, false);
    m_o.AddMigrateNode(nullptr, QStringLiteral("HIERARCHY_JOINS"), joins.join(QStringLiteral(", ")),
                       QStringLiteral("hierarchy joins"), QString(), false, false);

    // Attributes, their columns qualified by the detail object of their level.
    QStringList attributes;
    {
        auto a = query({QStringLiteral("SELECT AH.LEVEL_NAME, AH.COLUMN_NAME")}, QStringLiteral("DIM_ATTRIBUTES"),
                       QStringLiteral("AH"), {QStringLiteral("AH.DIMENSION_NAME = :OBJECT_NAME")},
                       {QStringLiteral("ORDER BY AH.LEVEL_NAME")});
        a->Execute();
        while (!a->Eof()) {
            const QString level = a->FieldAsString(QStringLiteral("LEVEL_NAME"));
            QString qualifier;
            for (const LevelRecord& r : levels)
                if (r.name == level) {
                    qualifier = (m_prefs.ExtractDDLSchemaName ? QuoteOracleName(r.detailOwner) + QLatin1Char('.')
                                                              : QString()) +
                                QuoteOracleName(r.detailName) + QLatin1Char('.');
                    break;
                }
            QStringList columns;
            for (; !a->Eof() && a->FieldAsString(QStringLiteral("LEVEL_NAME")) == level; a->Next())
                columns << qualifier + QuoteOracleName(a->FieldAsString(QStringLiteral("COLUMN_NAME")));
            const QString text = QStringLiteral("ATTRIBUTE ") + QuoteOracleName(level) + QStringLiteral(" DETERMINES ( ") +
                                 columns.join(QStringLiteral(", ")) + QStringLiteral(" )");
            lines->append(QStringLiteral("  ") + text);
            attributes << text;
        }
    }
    m_o.AddMigrateNode(nullptr, QStringLiteral("ATTRIBUTES"), attributes.join(QStringLiteral(", ")),
                       QStringLiteral("attributes"), QString(), false, false);
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

} // namespace

void ReadDimensionDDL(TObjectDDL& object, const ReaderArgs& args)
{
    DimensionReader(object).read(args);
}

} // namespace tw::ddlreaders
