#include "common/DDLText.h"
#include "common/OracleNames.h"
#include "common/TextFields.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/clauses/Constraint.h"
#include "ddl/clauses/CustomClause.h"
#include "ddl/objects/TableParts.h"
#include "ddl/objects/Views.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

using ddlreaders::FindClosingCheckOption;
using ddlreaders::ViewCheckOption;
using ddlreaders::ViewColumnNodeName;

QString trimTrailingControlChars(const QString& text)
{
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1).unicode() <= 32)
        --e;
    return text.left(e);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// The closing character of a q'<d>...<d>' literal.
QChar alternativeQuoteEnd(QChar open)
{
    switch (open.unicode()) {
    case u'(':
        return u')';
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

class ViewReader {
public:
    ViewReader(TObjectDDL& o, QStringList& lines, const QString& head, bool forceRaiseError)
        : m_o(o), m_lines(lines), m_head(head), m_forceRaiseError(forceRaiseError),
          m_prefs(o.LocalExtractDDLPreferencesRec())
    {
    }
    void read();

private:
    // The owner's dictionary view, or the USER_ view for the logon schema without a link.
    bool ownViews() const { return m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner()); }
    void addConstraints(bool isInline, bool parenthesis, TMigrateNodes* group);
    bool isXMLView();
    void addXMLSchemaClause();
    QString readCheckOptionConstraint();
    void writeColumns(TMigrateNodes* columnsGroup, TMigrateNodes* constraintsGroup);
    void writeObjectViewClauses(const OracleQuery& q, bool xmlView, TMigrateNodes* constraintsGroup);
    void writeQueryText(const QString& text);

    TObjectDDL& m_o;
    QStringList& m_lines;
    QString m_head;
    bool m_forceRaiseError;
    const TExtractDDLPreferencesRec& m_prefs;
    QStringList m_writtenConstraints; // CONSTRAINT_TYPE~CONSTRAINT_NAME
};

void ViewReader::read()
{
    if (!m_prefs.ExtractDDLCreate)
        return;
    const QString name = m_o.ObjectName();
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT AV.TEXT, AV.TEXT_LENGTH, AV.TYPE_TEXT_LENGTH, AV.TYPE_TEXT, AV.OID_TEXT_LENGTH, "
                               "AV.OID_TEXT, AV.VIEW_TYPE_OWNER, AV.VIEW_TYPE, AV.SUPERVIEW_NAME");
    if (!ownViews()) {
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("VIEWS")) + QStringLiteral(" AV")
                 << QStringLiteral("WHERE AV.OWNER = :OWNER AND");
        clause::BindString(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_VIEWS AV") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("AV.VIEW_NAME = :VIEW_NAME");
    clause::BindString(*q, QStringLiteral("VIEW_NAME"), name);
    q->Execute();
    if (q->Eof())
        return;
    m_writtenConstraints.clear();

    const auto group = [this](const char* n) {
        return m_o.AddMigrateNodes(nullptr, QString::fromLatin1(n), QString(), QString(), QString(), false, false);
    };
    TMigrateNodes* mainComments = group("MAIN_COMMENTS");
    TMigrateNodes* columnComments = group("COLUMN_COMMENTS");
    TMigrateNodes* constraints = group("CONSTRAINTS_CONSTRAINTS");
    TMigrateNodes* triggers = group("TRIGGERS_TRIGGERS");
    TMigrateNodes* columns = group("COLUMNS");

    const QString viewType = q->FieldAsString(QStringLiteral("VIEW_TYPE"));
    const bool objectView = !q->FieldIsNull(QStringLiteral("VIEW_TYPE")) && !viewType.isEmpty();
    if (objectView)
        ddlreaders::AddObjectViewType(m_o, m_lines, true, true, q->FieldAsString(QStringLiteral("VIEW_TYPE_OWNER")),
                                      viewType, m_forceRaiseError);
    const bool xmlView = viewType == u"XMLTYPE" && isXMLView();

    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), name, QString(), QString(), &m_lines,
                  TDDLAction::daCreateObject, -1);
    // The owner goes through the quoting like the name: an owner that needs
    // quotes would otherwise make the statement name another schema.
    m_lines << m_head + (m_prefs.ExtractDDLViewForce ? QStringLiteral("FORCE VIEW ") : QStringLiteral("VIEW ")) +
                   (m_prefs.ExtractDDLSchemaName ? QuoteOracleName(m_o.ObjectOwner()) + QLatin1Char('.') : QString()) +
                   QuoteOracleName(name);
    if (!objectView)
        writeColumns(columns, constraints);
    else
        writeObjectViewClauses(*q, xmlView, constraints);
    m_lines << QStringLiteral("  AS");
    writeQueryText(q->Field(QStringLiteral("TEXT")).toString());
    TObjectDDL::AppendSlash(&m_lines, false);
    m_o.AddShowErrors(&m_lines);
    if (!objectView)
        addConstraints(false, false, constraints);
    ddlreaders::AddObjectTriggers(m_o, m_o.CreateStatementHead(ttTrigger, true), m_lines, true, true, triggers);
    ddlreaders::AddObjectComments(m_o, m_lines, mainComments);
    ddlreaders::AddColumnComments(m_o, m_lines, columnComments);
}

void ViewReader::writeColumns(TMigrateNodes* columnsGroup, TMigrateNodes* constraintsGroup)
{
    m_o.AddMigrateNode(nullptr, QStringLiteral("OBJECT_TYPE"), QStringLiteral("STANDART"), QStringLiteral("object type"),
                       QString(), true, true);
    QStringList descriptions;
    const QString list =
        TableColumnSelectList(m_o.OracleSessionPtr(), m_o.OracleVersion(), m_o.SysViewPrefix(), m_o.SourceObjectOwner(),
                              m_o.ObjectName(), false, m_o.SourceDBLink(), &descriptions);
    if (m_o.MigrateMode()) {
        if (descriptions.isEmpty())
            m_o.AddMigrateNode(columnsGroup, QStringLiteral("*"), QString(), QString(), QString(), false, false);
        for (const QString& line : descriptions) {
            const QStringList f = line.split(QLatin1Char('~'));
            TMigrateNode* node = m_o.AddMigrateNode(columnsGroup, ViewColumnNodeName(f.value(0)), QString(), QString(),
                                                    QString(), false, false);
            if (node)
                node->fvExFields = QStringList{f.value(5), f.value(1), f.value(2), f.value(3), f.value(4),
                                               QString(),  QString(),  f.value(7)};
        }
    }
    m_lines << QStringLiteral("  (") << QStringLiteral("    ") + list + QLatin1Char(',');
    if (m_prefs.ExtractDDLTableConstInline)
        addConstraints(true, false, constraintsGroup);
    if (m_lines.last().endsWith(QLatin1Char(',')))
        m_lines.last().chop(1);
    m_lines << QStringLiteral("  )");
}

void ViewReader::writeObjectViewClauses(const OracleQuery& q, bool xmlView, TMigrateNodes* constraintsGroup)
{
    m_o.AddMigrateNode(nullptr, QStringLiteral("OBJECT_TYPE"),
                       xmlView ? QStringLiteral("XMLTYPE") : QStringLiteral("OBJECT"), QStringLiteral("object type"),
                       QString(), true, true);
    QString typeText;
    if (xmlView) {
        m_lines << QStringLiteral("  OF XMLTYPE");
    } else {
        const QString typeOwner = QuoteOracleName(q.FieldAsString(QStringLiteral("VIEW_TYPE_OWNER")));
        const QString ownerText = typeOwner == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : typeOwner;
        typeText = (m_prefs.ExtractDDLSchemaName ? ownerText + QLatin1Char('.') : QString()) +
                   QuoteOracleName(q.FieldAsString(QStringLiteral("VIEW_TYPE")));
        m_lines << QStringLiteral("  OF ") + typeText;
    }
    m_o.AddMigrateNode(nullptr, QStringLiteral("OBJECT"), typeText, QStringLiteral("object"), QString(), true, true);
    if (xmlView)
        addXMLSchemaClause();
    if (q.FieldIsNull(QStringLiteral("SUPERVIEW_NAME")) || q.FieldAsString(QStringLiteral("SUPERVIEW_NAME")).isEmpty()) {
        const QString keyword = m_o.TargetOracleVersion() >= QLatin1String("8.1") ? QStringLiteral("IDENTIFIER ")
                                                                                   : QStringLiteral("OID ");
        const QString identifier = q.FieldAsInteger(QStringLiteral("OID_TEXT_LENGTH")) > 0
                                       ? QLatin1Char('(') + q.FieldAsString(QStringLiteral("OID_TEXT")).trimmed() +
                                             QLatin1Char(')')
                                       : QStringLiteral("DEFAULT");
        m_lines << QStringLiteral("  WITH OBJECT ") + keyword + identifier;
        m_o.AddMigrateNode(nullptr, QStringLiteral("SUPERVIEW"), keyword + identifier, QStringLiteral("superview"),
                           QString(), true, true);
    } else {
        const QString superview = q.FieldAsString(QStringLiteral("SUPERVIEW_NAME"));
        m_lines << QStringLiteral("  UNDER ") + superview;
        m_o.AddMigrateNode(nullptr, QStringLiteral("SUPERVIEW"), superview, QStringLiteral("superview"), QString(), true,
                           true);
    }
    addConstraints(true, true, constraintsGroup);
}

void ViewReader::writeQueryText(const QString& text)
{
    const ViewCheckOption phrase = FindClosingCheckOption(text);
    const QString constraint =
        phrase.start >= 0 ? m_o.ReplaceSchemaNames(readCheckOptionConstraint()) : QString();
    if (constraint.isEmpty()) {
        // Without a check-option constraint the text is written as stored.
        const QString body = m_o.ReplaceSchemaNames(text);
        m_lines << body;
        m_o.AddMigrateNode(nullptr, QStringLiteral("BODY"), trimTrailingControlChars(body), QStringLiteral("body"),
                           QString(), true, true);
        return;
    }
    m_lines << m_o.ReplaceSchemaNames(text.left(phrase.end)) + QStringLiteral(" CONSTRAINT ") + constraint +
                   text.mid(phrase.end);
    m_o.AddMigrateNode(nullptr, QStringLiteral("BODY"),
                       trimTrailingControlChars(m_o.ReplaceSchemaNames(text.left(phrase.start))),
                       QStringLiteral("body"), QString(), true, true);
    m_o.AddMigrateNode(nullptr, QStringLiteral("CONSTRAINT"), constraint, QStringLiteral("constraint name"), QString(),
                       true, true);
}

void ViewReader::addConstraints(bool isInline, bool parenthesis, TMigrateNodes* group)
{
    if (!m_prefs.ExtractDDLTableConstInclude)
        return;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT CONSTRAINT_NAME, CONSTRAINT_TYPE, R_OWNER, DELETE_RULE, R_CONSTRAINT_NAME");
    if (!ownViews()) {
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("CONSTRAINTS"))
                 << QStringLiteral("WHERE OWNER = :OWNER AND");
        clause::BindString(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_CONSTRAINTS") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("TABLE_NAME = :TABLE_NAME AND")
             << (m_o.GroupExtraction() && !m_o.MigrateMode() ? QStringLiteral("CONSTRAINT_TYPE IN ('P','U', 'C')")
                                                             : QStringLiteral("CONSTRAINT_TYPE IN ('P','R','U', 'C')"))
             << QStringLiteral("ORDER BY CONSTRAINT_TYPE");
    clause::BindString(*q, QStringLiteral("TABLE_NAME"), m_o.ObjectName());
    q->Execute();
    bool added = false;
    for (; !q->Eof(); q->Next()) {
        const QString name = q->FieldAsString(QStringLiteral("CONSTRAINT_NAME"));
        const QString type = q->FieldAsString(QStringLiteral("CONSTRAINT_TYPE")).trimmed();
        const QString key = type + QLatin1Char('~') + name;
        if (m_writtenConstraints.contains(key))
            continue;
        TMigrateNodes* own =
            m_o.AddMigrateNodes(group, name, m_o.SourceObjectOwner(), m_o.ObjectName(), QString(), false, false);
        m_writtenConstraints << key;
        const auto before = [this, &added, parenthesis] {
            if (added)
                return;
            added = true;
            if (parenthesis)
                m_lines << QStringLiteral("  (");
        };
        TConstraintOracleClause::AddClauseTo(m_lines, 4, m_o, m_o.ObjectName(), ttView, name,
                                             GetNativeObjectType(ConstraintTypeKeyword(type)), isInline, false, true,
                                             true, own, before);
    }
    if (!added)
        return;
    // The separator the clause puts after an inline constraint.
    if ((parenthesis || isInline) && !m_lines.isEmpty() && !m_lines.last().isEmpty())
        m_lines.last().chop(1);
    if (parenthesis)
        m_lines << QStringLiteral("  )");
}

bool ViewReader::isXMLView()
{
    if (m_o.TargetOracleVersion() < QLatin1String("9.2"))
        return false;
    try {
        DDLWaitCursor cursor(m_o.ChangeCursor());
        auto q = m_o.NewQuery();
        q->SQL() << QStringLiteral("SELECT 1");
        if (!ownViews()) {
            q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("XML_VIEWS")) + QStringLiteral(" XV")
                     << QStringLiteral("WHERE XV.OWNER = :OWNER AND") << QStringLiteral("XV.VIEW_NAME = :OBJECT_NAME");
            clause::BindString(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER_XML_VIEWS XV") << QStringLiteral("WHERE XV.VIEW_NAME = :OBJECT_NAME");
        }
        clause::BindString(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
        q->Execute();
        return !q->Eof();
    } catch (const std::exception&) {
        // Without the XML views the view is written as an object view.
        return false;
    }
}

void ViewReader::addXMLSchemaClause()
{
    if (m_o.TargetOracleVersion() < QLatin1String("9.2"))
        return;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT XV.XMLSCHEMA, XV.SCHEMA_OWNER, XV.ELEMENT_NAME");
    if (!ownViews()) {
        q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("XML_VIEWS")) + QStringLiteral(" XV")
                 << QStringLiteral("WHERE XV.OWNER = :OWNER AND");
        clause::BindString(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM USER_XML_VIEWS XV") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("XV.VIEW_NAME = :VIEW_NAME");
    clause::BindString(*q, QStringLiteral("VIEW_NAME"), m_o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString schema = q->FieldAsString(QStringLiteral("XMLSCHEMA"));
    const QString element = q->FieldAsString(QStringLiteral("ELEMENT_NAME"));
    if (!schema.trimmed().isEmpty())
        m_lines << QStringLiteral("  XMLSCHEMA \"") + schema + QLatin1Char('"');
    if (!element.trimmed().isEmpty())
        m_lines << QStringLiteral("  ELEMENT \"") + element + QLatin1Char('"');
    m_o.AddMigrateNode(nullptr, QStringLiteral("XMLSCHEMA"), schema, QStringLiteral("xmlschema"), QString(), true, true);
    m_o.AddMigrateNode(nullptr, QStringLiteral("ELEMENT"), element, QStringLiteral("xmlelement"), QString(), true, true);
}

QString ViewReader::readCheckOptionConstraint()
{
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT CONSTRAINT_NAME") << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("CONSTRAINTS"))
             << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME AND")
             << QStringLiteral("CONSTRAINT_TYPE = 'V'");
    clause::BindString(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    clause::BindString(*q, QStringLiteral("TABLE_NAME"), m_o.ObjectName());
    q->Execute();
    return q->Eof() ? QString() : q->FieldAsString(QStringLiteral("CONSTRAINT_NAME"));
}

} // namespace

namespace ddlreaders {

ViewCheckOption FindClosingCheckOption(const QString& text)
{
    struct Token {
        qsizetype start;
        qsizetype end;
        bool word;
    };
    Token last[3] = {{-1, -1, false}, {-1, -1, false}, {-1, -1, false}};
    const auto push = [&last](qsizetype start, qsizetype end, bool word) {
        last[0] = last[1];
        last[1] = last[2];
        last[2] = Token{start, end, word};
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            const qsizetype eol = text.indexOf(QLatin1Char('\n'), i);
            const qsizetype cr = text.indexOf(QLatin1Char('\r'), i);
            qsizetype stop = eol < 0 ? cr : (cr < 0 ? eol : qMin(eol, cr));
            i = stop < 0 ? n : stop;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            continue;
        }
        // q'<d>...<d>' and Nq'...' literals.
        qsizetype q = i;
        if ((c == u'n' || c == u'N') && (next == u'q' || next == u'Q') && i + 2 < n && text.at(i + 2) == u'\'')
            q = i + 1;
        if ((text.at(q) == u'q' || text.at(q) == u'Q') && q + 2 < n && text.at(q + 1) == u'\'') {
            const QChar close = alternativeQuoteEnd(text.at(q + 2));
            qsizetype j = q + 3;
            while (j + 1 < n && !(text.at(j) == close && text.at(j + 1) == u'\''))
                ++j;
            const qsizetype end = j + 1 < n ? j + 2 : n;
            push(i, end, false);
            i = end;
            continue;
        }
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (text.at(j) == u'\'') {
                    if (j + 1 < n && text.at(j + 1) == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = j < n ? j + 1 : n;
            push(i, end, false);
            i = end;
            continue;
        }
        if (c == u'"') {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close + 1;
            push(i, end, false);
            i = end;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            push(i, j, true);
            i = j;
            continue;
        }
        if (c.unicode() > 32)
            push(i, i + 1, false);
        ++i;
    }
    const auto is = [&text](const Token& t, const char* word) {
        return t.word && text.mid(t.start, t.end - t.start).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (is(last[0], "WITH") && is(last[1], "CHECK") && is(last[2], "OPTION"))
        return {last[0].start, last[2].end};
    return {};
}

QString ViewColumnNodeName(const QString& columnName)
{
    if (!columnName.contains(QLatin1Char('.')))
        return columnName;
    QStringList parts = columnName.split(QLatin1Char('.'));
    while (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    return parts.join(QLatin1Char('.'));
}

void ReadViews(TObjectDDL& object, const ReaderArgs& args)
{
    ViewReader(object, *args.lines, args.head, args.migrate).read();
}

} // namespace ddlreaders
} // namespace tw
