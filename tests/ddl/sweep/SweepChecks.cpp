#include "SweepChecks.h"

#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"

#include <QRegularExpression>

namespace sweep {

namespace {

bool isSqlPlusCommand(const QString& trimmedUpper)
{
    static const char* const commands[] = {"PROMPT", "SPOOL", "SHOW", "SET", "ACCEPT", "UNDEFINE", "DEFINE", "REM",
                                           "PAUSE"};
    const QString word = trimmedUpper.section(QLatin1Char(' '), 0, 0);
    for (const char* c : commands)
        if (word == QLatin1String(c))
            return true;
    return false;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// The words of the statement head, comments left out, upper case.
QStringList headWords(const QString& statement, int count)
{
    QString text = statement;
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    QStringList words;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("[\\s(]+")), Qt::SkipEmptyParts)) {
        words << w.toUpper();
        if (words.size() == count)
            break;
    }
    return words;
}

} // namespace

QStringList ScriptStatements(const QString& script)
{
    QString text = script;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList statements;
    QStringList current;
    auto flush = [&] {
        const QString s = current.join(QLatin1Char('\n')).trimmed();
        if (!s.isEmpty())
            statements << s;
        current.clear();
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed == QLatin1String("/")) {
            flush();
            continue;
        }
        if (current.isEmpty() &&
            (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")) || isSqlPlusCommand(trimmed.toUpper())))
            continue;
        current << line;
    }
    flush();
    return statements;
}

bool ParserCovers(const QString& statement)
{
    const QStringList words = headWords(statement, 8);
    if (words.isEmpty())
        return false;
    if (words.first() == QLatin1String("BEGIN") || words.first() == QLatin1String("DECLARE"))
        return true;
    if (words.first() != QLatin1String("CREATE"))
        return false;
    // The grammar's CREATE statements are those of stored code.
    static const QStringList skipped{"OR", "REPLACE", "EDITIONABLE", "NONEDITIONABLE"};
    static const QStringList covered{"PROCEDURE", "FUNCTION", "PACKAGE", "TYPE", "TRIGGER"};
    for (int i = 1; i < words.size(); ++i) {
        if (skipped.contains(words.at(i)))
            continue;
        return covered.contains(words.at(i));
    }
    return false;
}

QString ParseError(const QString& statement)
{
    tw::TOracle7Lexer lexer;
    tw::TOracle7Parser parser;
    parser.yyLexer = &lexer;
    lexer._parser = &parser;
    parser.setSyntaxOnly(true);
    parser.yyErrorList->Clear();
    parser.yyForgottenErrors->Clear();
    lexer._recognize_pseudocode = false;
    // One SQL*Plus command: the statement ended by its "/" line.
    lexer.SetInputText(statement + QStringLiteral("\n/\n"));
    lexer.start(tw::TOracle7Lexer::SC_COMMAND_START);
    lexer._flag_keep_state = false;
    const int result = parser.yyparse();
    if (result == 0 && parser.yynerrs == 0 && parser.yyErrorList->count() == 0)
        return {};
    for (int i = 0; i < parser.yyErrorList->count(); ++i)
        if (const tw::TErrorDescr* d = parser.yyErrorList->Entry(i))
            return QStringLiteral("line %1 col %2: %3 near \"%4\"")
                .arg(d->LineNo())
                .arg(d->ColNo())
                .arg(d->ErrMsg(), d->NearText());
    return QStringLiteral("result %1, %2 error(s)").arg(result).arg(parser.yynerrs);
}

qsizetype UndoubledQuote(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == u'"') {
            const qsizetype e = sql.indexOf(u'"', i + 1);
            if (e < 0)
                return i;
            i = e + 1;
        } else if ((c == u'q' || c == u'Q') && next == u'\'' && (i == 0 || !isNameChar(sql.at(i - 1))) && i + 2 < n) {
            // q'[...]': ends at the closing delimiter and a quote.
            QChar close = sql.at(i + 2);
            if (close == u'[') close = u']';
            else if (close == u'(') close = u')';
            else if (close == u'{') close = u'}';
            else if (close == u'<') close = u'>';
            const qsizetype e = sql.indexOf(QString(close) + QLatin1Char('\''), i + 3);
            if (e < 0)
                return i;
            i = e + 2;
        } else if (c == u'\'') {
            const qsizetype start = i;
            ++i;
            for (;;) {
                if (i >= n)
                    return start;
                if (sql.at(i) == u'\'') {
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            // A word right after the closing quote: the value's own quote ended it.
            if (i < n && isNameChar(sql.at(i)))
                return start;
        } else {
            ++i;
        }
    }
    return -1;
}

QStringList TraceStatements(const QString& trace)
{
    QStringList out;
    for (const QString& line : trace.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("SQL: ")))
            out << line.mid(5);
        else if (line.startsWith(QLatin1String("     ")) && !out.isEmpty())
            out.last() += QLatin1Char('\n') + line.mid(5);
    }
    return out;
}

} // namespace sweep
