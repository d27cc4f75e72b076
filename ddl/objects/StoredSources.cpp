#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

QString withoutLineBreak(const QString& text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        return text.chopped(2);
    if (text.endsWith(QLatin1Char('\n')))
        return text.chopped(1);
    return text;
}

// The line with every comment character blanked, so positions stay those of
// the line; a block comment may run on into the next lines.
QString blankComments(const QString& line, bool& inComment)
{
    QString r = line;
    qsizetype i = 0;
    while (i < r.size()) {
        if (inComment) {
            if (r.at(i) == u'*' && i + 1 < r.size() && r.at(i + 1) == u'/') {
                r[i] = r[i + 1] = u' ';
                inComment = false;
                i += 2;
            } else {
                r[i++] = u' ';
            }
        } else if (r.at(i) == u'-' && i + 1 < r.size() && r.at(i + 1) == u'-') {
            for (qsizetype k = i; k < r.size(); ++k)
                r[k] = u' ';
            break;
        } else if (r.at(i) == u'/' && i + 1 < r.size() && r.at(i + 1) == u'*') {
            r[i] = r[i + 1] = u' ';
            inComment = true;
            i += 2;
        } else {
            ++i;
        }
    }
    return r;
}

struct Token {
    QString text;
    qsizetype pos; // 0-based position in the line
};

// Tokens at the separators . blank tab ( ) , / CR LF, double-quoted parts
// whole, separators kept as tokens of their own.
QList<Token> headerTokens(const QString& line)
{
    static const QString seps = QStringLiteral(". \t(),/\r\n");
    QList<Token> out;
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (seps.contains(c)) {
            out.append({QString(c), i});
            ++i;
            continue;
        }
        qsizetype e = i;
        while (e < line.size() && !seps.contains(line.at(e))) {
            if (line.at(e) == u'"') {
                const qsizetype close = line.indexOf(u'"', e + 1);
                e = close < 0 ? line.size() : close + 1;
            } else {
                ++e;
            }
        }
        out.append({line.mid(i, e - i), i});
        i = e;
    }
    return out;
}

bool namesUnit(const QString& token, const QString& name)
{
    const QString q = QuoteOracleName(name);
    if (q != name && IsQuotedName(q))
        return token == q || token == name;
    return token.compare(q, Qt::CaseInsensitive) == 0 ||
           token.compare(QLatin1Char('"') + q + QLatin1Char('"'), Qt::CaseInsensitive) == 0;
}

bool containsSemicolon(const QString& s)
{
    return s.contains(QLatin1Char(';'));
}

void applySemicolonRule(QStringList& lines)
{
    if (lines.size() > 1 && !containsSemicolon(lines.last()) && !containsSemicolon(lines.at(lines.size() - 2)))
        lines.last() += QLatin1Char(';');
}

} // namespace

std::unique_ptr<OracleQuery> TObjectDDL::OpenSourceQuery(const QString& sourceType, bool orderByLine) const
{
    auto q = NewQuery();
    q->SQL() << QStringLiteral("SELECT TEXT, TYPE, LINE");
    if (!OwnerIsLogonSchema(m_objectOwner)) {
        q->SQL() << QStringLiteral("FROM ") + DictionaryView(QStringLiteral("SOURCE"))
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("NAME = :NAME AND");
        q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OWNER"), m_objectOwner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SOURCE") << QStringLiteral("WHERE NAME = :NAME AND");
    }
    q->SQL() << QStringLiteral("TYPE = :TYPE");
    if (orderByLine)
        q->SQL() << QStringLiteral("ORDER BY LINE");
    q->DeclareVariable(QStringLiteral("NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("NAME"), m_objectName);
    q->DeclareVariable(QStringLiteral("TYPE"), OracleVarType::String);
    q->SetVariable(QStringLiteral("TYPE"), sourceType);
    q->Execute();
    return q;
}

void TObjectDDL::ReadSources(const QString& createStr, QStringList& lines, const QString& objectTypeName,
                             bool extract, bool appendSlash)
{
    if (!m_prefs.ExtractDDLCreate && extract)
        return;
    DDLWaitCursor cursor(m_changeCursor);
    auto q = OpenSourceQuery(objectTypeName, true);
    if (q->Eof())
        return;
    QString currentType = q->FieldAsString(QStringLiteral("TYPE"));
    bool inComment = false;
    bool headerPending = true;
    qsizetype mark = lines.size();
    QStringList nodeSource;
    const bool withOwner = (extract && m_prefs.ExtractDDLSchemaName) || (!extract && m_prefs.CodeStoredEditorShemaName);
    for (; !q->Eof(); q->Next()) {
        const QString line = withoutLineBreak(q->FieldAsString(QStringLiteral("TEXT")));
        const QString type = q->FieldAsString(QStringLiteral("TYPE"));
        if (type != currentType) {
            currentType = type;
            AppendSlash(&lines, true);
            headerPending = true;
        }
        if (!headerPending) {
            lines << line;
            nodeSource << line;
            continue;
        }
        if (extract) {
            AddPrompt(m_objectType, ObjectOwner(), m_objectName, QString(), QString(), &lines,
                      TDDLAction::daCreateObject);
            mark = lines.size();
        }
        const QString copy = blankComments(line, inComment);
        qsizetype found = -1;
        for (const Token& t : headerTokens(copy))
            if (namesUnit(t.text, m_objectName)) {
                found = t.pos;
                break;
            }
        if (found < 0) {
            lines << line;
            nodeSource << line;
            continue;
        }
        while (lines.size() > mark)
            lines.removeLast();
        QString rest = line.mid(found);
        if (m_objectType == ttCollectionType || (m_objectType == ttType && m_groupExtraction)) {
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                qsizetype e = blank + 1;
                while (e < rest.size() && (rest.at(e) == u' ' || rest.at(e) == u'\r' || rest.at(e) == u'\n'))
                    ++e;
                rest = rest.left(blank + 1) + rest.mid(e);
            }
        }
        // The owner is a dictionary name: quoted when it needs quotes.
        const QString prefix = withOwner ? QuoteOracleName(ObjectOwner()) + QLatin1Char('.') : QString();
        const QString header = currentType + QLatin1Char(' ') + prefix + rest;
        lines << createStr + header;
        nodeSource << header;
        headerPending = false;
    }
    applySemicolonRule(lines);
    if (appendSlash)
        AppendSlash(&lines, true);
    AddShowErrors(&lines);
    applySemicolonRule(nodeSource);
    AddMigrateNode(nullptr, QStringLiteral("BODY"), nodeSource.join(QStringLiteral("\r\n")), QStringLiteral("body"),
                   QString(), true, false);
}

namespace ddlreaders {

namespace {

QString typeWordOf(TObjectType kind)
{
    return ObjectTypeToOracleType(kind, QStringLiteral("7.3"));
}

void readUnit(TObjectDDL& object, const ReaderArgs& args)
{
    QString written;
    object.AddReferencedTypes(*args.lines, true, args.appendSlash, object.SourceObjectOwner(), object.ObjectName(),
                              typeWordOf(object.ObjectType()), written, args.migrate);
    object.ReadSources(args.head, *args.lines, typeWordOf(object.ObjectType()), args.extract, args.appendSlash);
}

// The body into a list of its own: AppendSlash looks at the whole list it gets.
void readBody(TObjectDDL& object, const ReaderArgs& args)
{
    QStringList body;
    object.ReadSources(args.head, body, typeWordOf(object.ObjectType()), args.extract, args.appendSlash);
    *args.lines << body;
}

bool combined(TObjectDDL& object, const ReaderArgs& args)
{
    return args.combine && object.LocalExtractDDLPreferencesRec().ExtractDDLStoredPackageWithBody;
}

} // namespace

void ReadStoredUnit(TObjectDDL& object, const ReaderArgs& args)
{
    readUnit(object, args);
}

void ReadStoredSpecification(TObjectDDL& object, const ReaderArgs& args)
{
    readUnit(object, args);
    if (!combined(object, args))
        return;
    TObjectDDL::ObjectSwitch sw(object, object.ObjectType() == ttPackage ? ttPackageBody : ttObjectTypeBody);
    readBody(object, args);
}

void ReadStoredBody(TObjectDDL& object, const ReaderArgs& args)
{
    if (combined(object, args)) {
        TObjectDDL::ObjectSwitch sw(object, object.ObjectType() == ttPackageBody ? ttPackage : ttObjectType);
        readUnit(object, args);
    }
    readBody(object, args);
}

} // namespace ddlreaders
} // namespace tw
