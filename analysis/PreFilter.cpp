#include "analysis/PreFilter.h"
#include "plsql/format/OutputPrimitives.h"
#include "analysis/CheckItems.h"
#include "analysis/ScriptSplitter.h"
#include "analysis/SqlTokenizer.h"
#include "common/LangText.h"
#include "common/TextFields.h"

#include <algorithm>

namespace tw {

namespace {

bool InList(const QString& w, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (w == QLatin1String(s))
            return true;
    return false;
}

const std::initializer_list<const char*> kUnitKeywords = {"PACKAGE", "PROCEDURE", "FUNCTION", "TRIGGER", "TYPE"};

const std::initializer_list<const char*> kCreateList = {
    "CLUSTER", "CONTEXT", "CONTROLFILE", "DATABASE", "DIMENSION", "DIRECTORY", "DISKGROUP", "FLASHBACK",
    "INDEX", "INDEXTYPE", "JAVA", "LIBRARY", "MATERIALIZED", "OPERATOR", "OUTLINE", "PFILE", "PROFILE",
    "RESTORE", "ROLE", "ROLLBACK", "SCHEMA", "SEQUENCE", "SPFILE", "SYNONYM", "TABLE", "TABLESPACE", "USER",
    "VIEW"};
const std::initializer_list<const char*> kAlterList = {
    "CLUSTER", "DATABASE", "DIMENSION", "DISKGROUP", "FLASHBACK", "FUNCTION", "INDEX", "INDEXTYPE", "JAVA",
    "MATERIALIZED", "OPERATOR", "OUTLINE", "PACKAGE", "PROCEDURE", "PROFILE", "RESOURCE", "ROLE", "ROLLBACK",
    "SEQUENCE", "SESSION", "SYSTEM", "TABLE", "TABLESPACE", "TRIGGER", "TYPE", "USER", "VIEW"};
const std::initializer_list<const char*> kDropList = {
    "CLUSTER", "CONTEXT", "DATABASE", "DIMENSION", "DIRECTORY", "DISKGROUP", "FLASHBACK", "FUNCTION", "INDEX",
    "INDEXTYPE", "JAVA", "LIBRARY", "MATERIALIZED", "OPERATOR", "OUTLINE", "PACKAGE", "PROCEDURE", "PROFILE",
    "RESTORE", "ROLE", "ROLLBACK", "SEQUENCE", "SYNONYM", "TABLE", "TABLESPACE", "TRIGGER", "TYPE", "USER",
    "VIEW"};
const std::initializer_list<const char*> kStatementList = {
    "ANALYZE", "ASSOCIATE", "AUDIT", "CALL", "COMMENT", "COMMIT", "DISASSOCIATE", "EXPLAIN", "FLASHBACK",
    "GRANT", "LOCK", "NOAUDIT", "PURGE", "RENAME", "REVOKE", "ROLLBACK", "SAVEPOINT", "TRUNCATE"};
const std::initializer_list<const char*> kSqlPlusWords = {
    "PROMPT", "ACCEPT", "ATTRIBUTE", "COLUMN", "CONNECT", "DEFINE", "DISCONNECT", "EXECUTE", "EXIT",
    "QUIT", "PAUSE", "REMARK", "RUN", "SET", "SPOOL", "START", "STORE"};

bool IsBlankChar(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

int LeadingBlanks(const QString& s)
{
    int i = 0;
    while (i < s.size() && (s.at(i) == u' ' || s.at(i) == u'\t'))
        ++i;
    return i;
}

QString TrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// A "$" inside a name (v$session, a$b) is no directive.
bool DollarStartsDirective(const QString& s, int p)
{
    if (p == 0)
        return true;
    const QChar c = s.at(p - 1);
    return !(c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#');
}

int DirectiveWordEnd(const QString& s, int p)
{
    int q = p + 1;
    while (q < s.size() && IsAsciiLetter(s.at(q)))
        ++q;
    return q;
}

bool HoldsCode(const QString& ATrimmed)
{
    return !ATrimmed.isEmpty() && !ATrimmed.startsWith(QLatin1String("--"));
}

bool IsCommentedMode(TOppParserMode m)
{
    return m == ppmExpression || m == ppmError || m == ppmIgnore || m == ppmFalseStatements;
}

} // namespace

QString UnsupportedStatementsNotice()
{
    return PickLangText(QStringLiteral("-- All non-supported statements have been ignored by the Parser/-- Все "
                                       "неподдерживаемые запросы были пропущен парсером/"));
}

// ---- support test ---------------------------------------------------------------

QStringList ParsableScriptWords(const QStringList& ALines)
{
    QStringList words;
    const QList<TSqlLineTokenizer::RangeState> states = TSqlLineTokenizer::LineStartStates(ALines);
    for (int i = 0; i < ALines.size(); ++i) {
        TSqlLineTokenizer::RangeState st = states.at(i);
        const QList<TSqlLineTokenizer::Token> tokens = TSqlLineTokenizer::TokenizeLine(ALines.at(i), st);
        bool first = true;
        for (const TSqlLineTokenizer::Token& t : tokens) {
            if (t.Kind == TSqlLineTokenizer::tkComment || t.Kind == TSqlLineTokenizer::tkString ||
                t.Kind == TSqlLineTokenizer::tkNumber || t.Kind == TSqlLineTokenizer::tkSpace)
                continue;
            const QString w = UpperCodeUnits(t.Text);
            if (w == QLatin1String("/") || (first && InList(w, kSqlPlusWords)))
                break;
            first = false;
            words << w;
            if (words.size() >= 100)
                return words;
        }
    }
    return words;
}

bool IsParsableScript(const rtl::StringList& ALines)
{
    const QStringList w = ParsableScriptWords(ALines.toQStringList());
    const int n = int(w.size());
    if (n < 2)
        return false;
    auto at = [&](int k) { return k >= 0 && k < n ? w.at(k) : QString(); };
    const bool dml = n >= 3 && InList(w[0], {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE"});
    const bool block = n >= 3 && InList(w[0], {"DECLARE", "BEGIN"});
    const bool unit = n >= 3 && InList(w[0], kUnitKeywords);
    bool created = false;
    if (n >= 3 && w[0] == QLatin1String("CREATE")) {
        int k = n >= 4 && at(1) == QLatin1String("OR") && at(2) == QLatin1String("REPLACE") ? 3 : 1;
        if (n >= 6 && InList(at(k), {"EDITIONABLE", "NONEDITIONABLE"}))
            ++k;
        created = InList(at(k), kUnitKeywords);
        if (created && at(k) == QLatin1String("TYPE") && k + 3 < n) {
            const int m = at(k + 2) == QLatin1String(".") ? k + 5 : k + 3;
            if (m < n - 1 && at(m) == QLatin1String("OPAQUE"))
                created = false;
        }
    }
    if (dml || block || unit || created) {
        const bool wrapped = (unit || created) && w.contains(QStringLiteral("WRAPPED"));
        return !wrapped;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const QString& wi = w.at(i);
        if (wi == QLatin1String("@"))
            return false;
        if (wi == QLatin1String("CREATE")) {
            for (int j = i + 1; j <= i + 7 && j < n; ++j)
                if (InList(w.at(j), kCreateList))
                    return false;
        } else if (wi == QLatin1String("ALTER")) {
            if (InList(w.at(i + 1), kAlterList))
                return false;
        } else if (wi == QLatin1String("DROP")) {
            for (int j = i + 1; j <= i + 2 && j < n; ++j)
                if (InList(w.at(j), kDropList))
                    return false;
        }
        if (InList(wi, kStatementList))
            return false;
    }
    bool hasUnit = false;
    for (const QString& x : w)
        if (InList(x, kUnitKeywords))
            hasUnit = true;
    return hasUnit && w.contains(QStringLiteral("BEGIN")) && w.contains(QStringLiteral("END"));
}

// ---- command kinds --------------------------------------------------------------

bool IsDMLCommandText(const QString& AText)
{
    const QString s = TrimLeft(RemoveComments(AText));
    int e = 0;
    while (e < s.size() && !IsBlankChar(s.at(e)))
        ++e;
    return InList(UpperCodeUnits(s.left(e)), {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "WITH"});
}

bool IsSupportedPLSQLCommand(const QStringList& AWords)
{
    const int c = int(AWords.size());
    if (c < 6 || AWords.at(0) != QLatin1String("CREATE"))
        return true;
    auto at = [&](int k) { return k >= 0 && k < c ? AWords.at(k) : QString(); };
    const int k = at(1) == QLatin1String("OR") && at(2) == QLatin1String("REPLACE") ? 3 : 1;
    int s = k;
    bool opaque = false;
    if (k + 1 < c && at(k) == QLatin1String("TYPE") && at(k + 1) != QLatin1String("BODY")) {
        s = k + 2;
        if (k + 3 < c && (at(k + 2) == QLatin1String("AS") || at(k + 2) == QLatin1String("IS")))
            opaque = at(k + 3) == QLatin1String("OPAQUE");
    }
    if (opaque)
        return false;
    for (int i = s; i < c; ++i) {
        if (AWords.at(i) == QLatin1String("AS") || AWords.at(i) == QLatin1String("IS"))
            break;
        if (AWords.at(i) == QLatin1String("WRAPPED"))
            return false;
    }
    return true;
}

bool IsPreprocessorDirectiveCommand(const QString& AText)
{
    const QString s = UpperCodeUnits(TrimLeft(AText));
    for (const char* d : {"{$IFDEF", "{$IFNDEF", "{$DEFINE", "{$VAR", "{$ELSE", "{$END"})
        if (s.startsWith(QLatin1String(d)))
            return true;
    return false;
}

bool IsLabelCommand(const QString& AText)
{
    const QString s = RemoveComments(AText).trimmed();
    return s.startsWith(QLatin1String("<<")) && s.endsWith(QLatin1String(">>")) && !s.contains(u'\r') &&
           !s.contains(u'\n');
}

bool IsLeadingHeaderLine(const QString& ATrimmedLine, const QString& ARemarkCode)
{
    const QString& s = ATrimmedLine;
    if (s.isEmpty())
        return true;
    if (s.startsWith(QLatin1String("--")))
        return ARemarkCode.isEmpty() || !s.mid(3).startsWith(ARemarkCode);
    return s.size() >= 5 && s.startsWith(QLatin1String("/*")) && s.endsWith(QLatin1String("*/")) &&
           (s.contains(QLatin1String("(Tarnwell ver")) || s.contains(QLatin1String("(Tarnwell core")));
}

// ---- conditional compilation ----------------------------------------------------------

bool CommentOutConditionalCompilation(rtl::StringList& ALines, int AFirst, int ALast, const QString& ARemarkCode)
{
    const QString open = QStringLiteral("/*") + ARemarkCode;
    const QString close = ARemarkCode + QStringLiteral("*/");
    TOppStateStack stack;
    stack.Reset();
    bool isOpen = false;
    bool content = false;
    QList<bool> outerContent;   // of the branches a nested $IF stands in
    int ignoredDepth = 0;       // $IF ... $END nested inside a commented-out branch
    QString condition;          // the text between $IF or $ELSIF and $THEN
    QChar quote;
    bool anyChange = false;
    for (int li = std::max(0, AFirst); li <= ALast && li < ALines.count(); ++li) {
        QString s = ALines[li];
        bool changed = false;
        auto insert = [&](int pos, const QString& mark) {
            s.insert(pos, mark);
            changed = true;
        };
        int p = 0;
        while (p < s.size()) {
            const TOppParserMode top = stack.Top();
            if (top == ppmPLSQLComments) {
                const int q = int(s.indexOf(QLatin1String("*/"), p));
                if (q < 0)
                    break;
                if (isOpen && IsCommentedMode(stack.BelowTop())) {
                    s[q + 1] = u'`';
                    changed = true;
                }
                stack.Pop();
                p = q + 2;
                continue;
            }
            if (top == ppmPLSQLString) {
                const int q = int(s.indexOf(quote, p));
                if (q < 0)
                    break;
                stack.Pop();
                p = q + 1;
                continue;
            }
            if (top == ppmUndefined)
                stack.Reset();
            const QChar c = s.at(p);
            const QChar next = p + 1 < s.size() ? s.at(p + 1) : QChar();
            if (c == u'\'' || c == u'"') {
                if (top == ppmThenStatements)
                    content = true;
                stack.Push(ppmPLSQLString);
                quote = c;
                ++p;
                continue;
            }
            if (c == u'-' && next == u'-')
                break;
            if (c == u'/' && next == u'*') {
                // Inside a comment of ours a block comment must not end it early.
                if (isOpen && IsCommentedMode(top)) {
                    s[p] = u'`';
                    changed = true;
                }
                stack.Push(ppmPLSQLComments);
                p += 2;
                continue;
            }
            if (c == u'$' && next == u'$') {
                p += 2;
                continue;
            }
            if (c == u'$' && DollarStartsDirective(s, p)) {
                const int d = p;
                const int q = DirectiveWordEnd(s, p);
                const QString W = UpperCodeUnits(s.mid(d + 1, q - d - 1));
                switch (top) {
                case ppmNeutral:
                    if (W == QLatin1String("IF") || W == QLatin1String("ERROR")) {
                        stack.Push(W == QLatin1String("IF") ? ppmExpression : ppmError);
                        insert(d, open);
                        isOpen = true;
                        if (W == QLatin1String("IF"))
                            content = false;
                        condition.clear();
                        p = q + int(open.size());
                    } else {
                        p = q;
                    }
                    break;
                case ppmExpression:
                    if (W == QLatin1String("THEN") && condition.trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                        // $IF FALSE $THEN: the comment goes on over the branch.
                        stack.Pop();
                        stack.Push(ppmFalseStatements);
                        p = q;
                        break;
                    } else if (W == QLatin1String("THEN")) {
                        insert(q, close);
                        stack.Pop();
                        stack.Push(ppmThenStatements);
                    } else {
                        insert(d, close);
                        stack.Pop();
                    }
                    isOpen = false;
                    p = q + int(close.size());
                    break;
                case ppmThenStatements:
                case ppmOtherStatements:
                    if (W == QLatin1String("END")) {
                        insert(d, open);
                        insert(q + int(open.size()), close);
                        stack.Pop();
                        isOpen = false;
                        // A nested construct is code of the branch around it.
                        if (!outerContent.isEmpty() &&
                            (stack.Top() == ppmThenStatements || stack.Top() == ppmOtherStatements)) {
                            outerContent.removeLast();
                            content = true;
                        }
                        p = q + int(open.size() + close.size());
                    } else if (W == QLatin1String("IF")) {
                        // A nested $IF opens a construct of its own inside the kept branch.
                        outerContent.append(content);
                        stack.Push(ppmExpression);
                        insert(d, open);
                        isOpen = true;
                        content = false;
                        condition.clear();
                        p = q + int(open.size());
                    } else if (W == QLatin1String("ERROR")) {
                        stack.Push(ppmError);
                        insert(d, open);
                        isOpen = true;
                        p = q + int(open.size());
                    } else if (W == QLatin1String("ELSE") && !content) {
                        insert(d, open);
                        insert(q + int(open.size()), close);
                        stack.Pop();
                        stack.Push(ppmOtherStatements);
                        p = q + int(open.size() + close.size());
                    } else if (W == QLatin1String("ELSIF") && !content) {
                        stack.Pop();
                        stack.Push(ppmExpression);
                        insert(d, open);
                        isOpen = true;
                        content = false;
                        condition.clear();
                        p = q + int(open.size());
                    } else {
                        insert(d, open);
                        stack.Pop();
                        stack.Push(ppmIgnore);
                        isOpen = true;
                        p = q + int(open.size());
                    }
                    break;
                case ppmFalseStatements:
                    if (W == QLatin1String("IF")) {
                        ++ignoredDepth;
                    } else if (ignoredDepth > 0) {
                        if (W == QLatin1String("END"))
                            --ignoredDepth;
                    } else if (W == QLatin1String("ELSE")) {
                        // the comment ends after $ELSE: its branch is the one compiled
                        insert(q, close);
                        stack.Pop();
                        stack.Push(ppmOtherStatements);
                        isOpen = false;
                        p = q + int(close.size());
                        break;
                    } else if (W == QLatin1String("ELSIF")) {
                        stack.Pop();
                        stack.Push(ppmExpression);
                        condition.clear();
                    } else if (W == QLatin1String("END")) {
                        insert(q, close);
                        stack.Pop();
                        isOpen = false;
                        if (!outerContent.isEmpty() &&
                            (stack.Top() == ppmThenStatements || stack.Top() == ppmOtherStatements)) {
                            outerContent.removeLast();
                            content = true;
                        }
                        p = q + int(close.size());
                        break;
                    }
                    p = q;
                    break;
                case ppmError:
                case ppmIgnore:
                    if (top == ppmIgnore && W == QLatin1String("IF")) {
                        // the inner construct ends at its own $END, not the branch's
                        ++ignoredDepth;
                        p = q;
                    } else if (W == QLatin1String("END") && ignoredDepth > 0 && top == ppmIgnore) {
                        --ignoredDepth;
                        p = q;
                    } else if (W == QLatin1String("END")) {
                        insert(q, close);
                        stack.Pop();
                        isOpen = false;
                        // An ignored branch ends its $IF; $ERROR ... $END stands inside one.
                        if (top == ppmIgnore && !outerContent.isEmpty() &&
                            (stack.Top() == ppmThenStatements || stack.Top() == ppmOtherStatements)) {
                            outerContent.removeLast();
                            content = true;
                        }
                        p = q + int(close.size());
                    } else {
                        p = q;
                    }
                    break;
                default:
                    p = q;
                    break;
                }
                continue;
            }
            if (!IsBlankChar(c) && top == ppmThenStatements)
                content = true;
            if (top == ppmExpression)
                condition += c;
            ++p;
        }
        if (stack.Top() == ppmExpression)
            condition += u' ';
        if (changed) {
            ALines.setStrings(li, s);
            anyChange = true;
        }
    }
    // A construct left open at the end is closed at the end of the script.
    if (isOpen && anyChange && ALines.count() > 0)
        ALines.setStrings(ALines.count() - 1, ALines[ALines.count() - 1] + close);
    return anyChange;
}

void ReindentConditionalCompilation(rtl::StringList& ALines, int AIndentSize,
                                    TLinesCorrespondence& ALinesCorrespondence, TCheckCollection* ACheckItems)
{
    TOppStateStack stack;
    stack.Reset();
    int depth = 0;
    int branchIndent = 0;
    QChar quote;
    auto insertOutputLine = [&](int index, const QString& text) {
        ALines.insert(index, text);
        for (int& v : ALinesCorrespondence)
            if (v >= index)
                ++v;
        if (ACheckItems)
            for (int k = 0; k < ACheckItems->Count(); ++k)
                if (ACheckItems->Item(k)->yyFmt.Pos.y >= index)
                    ++ACheckItems->Item(k)->yyFmt.Pos.y;
    };
    const QString indent(std::max(0, AIndentSize), u' ');

    for (int i = 0; i < ALines.count(); ++i) {
        QString s = ALines[i];
        bool changed = false;
        // A line that goes on with a literal begun above is the literal's text.
        if (depth > 0 && stack.Top() != ppmPLSQLString) {
            if (branchIndent > 0)
                s = QString(branchIndent, u' ') + TrimLeft(s);
            s = QString(depth * std::max(0, AIndentSize), u' ') + s;
            changed = true;
        }
        // Deletes one indent from the front; the reading position moves with the text.
        auto removeIndent = [&](int& pos) {
            if (AIndentSize > 0 && s.startsWith(indent)) {
                s.remove(0, AIndentSize);
                pos -= AIndentSize;
                changed = true;
            }
        };
        int p = 0;
        bool lineDone = false;
        while (p < s.size() && !lineDone) {
            const TOppParserMode top = stack.Top();
            if (top == ppmPLSQLComments) {
                const int q = int(s.indexOf(QLatin1String("*/"), p));
                if (q < 0)
                    break;
                stack.Pop();
                p = q + 2;
                continue;
            }
            if (top == ppmPLSQLString) {
                const int q = int(s.indexOf(quote, p));
                if (q < 0)
                    break;
                stack.Pop();
                p = q + 1;
                continue;
            }
            if (top == ppmUndefined)
                stack.Reset();
            const QChar c = s.at(p);
            const QChar next = p + 1 < s.size() ? s.at(p + 1) : QChar();
            if (c == u'\'' || c == u'"') {
                stack.Push(ppmPLSQLString);
                quote = c;
                ++p;
                continue;
            }
            if (c == u'-' && next == u'-')
                break;
            if (c == u'/' && next == u'*') {
                stack.Push(ppmPLSQLComments);
                p += 2;
                continue;
            }
            if (c == u'$' && next == u'$') {
                p += 2;
                continue;
            }
            if (!(c == u'$' && DollarStartsDirective(s, p))) {
                ++p;
                continue;
            }
            const int d = p;
            int q = DirectiveWordEnd(s, p);
            const QString W = UpperCodeUnits(s.mid(d + 1, q - d - 1));
            switch (top) {
            case ppmNeutral:
                if (W == QLatin1String("IF")) {
                    if (HoldsCode(s.left(d).trimmed())) {
                        const QString moved = QString(LeadingBlanks(s), u' ') + TrimLeft(s.mid(d));
                        s = s.left(d);
                        changed = true;
                        insertOutputLine(i + 1, moved);
                        lineDone = true;
                    } else {
                        ++depth;
                        stack.Push(ppmExpression);
                    }
                    branchIndent = LeadingBlanks(s);
                } else if (W == QLatin1String("ERROR")) {
                    stack.Push(ppmError);
                    branchIndent = LeadingBlanks(s);
                }
                break;
            case ppmExpression:
                if (W == QLatin1String("THEN")) {
                    const QString after = s.mid(q);
                    if (HoldsCode(after.trimmed())) {
                        s = s.left(q);
                        changed = true;
                        insertOutputLine(i + 1, TrimLeft(after));
                    }
                    stack.Pop();
                    stack.Push(ppmThenStatements);
                    branchIndent = LeadingBlanks(s);
                } else {
                    stack.Pop();
                }
                break;
            case ppmThenStatements:
            case ppmOtherStatements:
                if (W == QLatin1String("IF")) {
                    ++depth;
                    stack.Push(ppmExpression);
                    branchIndent = LeadingBlanks(s);
                } else if (W == QLatin1String("END")) {
                    --depth;
                    removeIndent(q);
                    stack.Pop();
                    branchIndent = 0;
                } else if (W == QLatin1String("ERROR")) {
                    stack.Push(ppmError);
                    branchIndent = LeadingBlanks(s);
                } else if (W == QLatin1String("ELSE") || W == QLatin1String("ELSIF")) {
                    removeIndent(q);
                    stack.Pop();
                    stack.Push(W == QLatin1String("ELSE") ? ppmOtherStatements : ppmExpression);
                    branchIndent = LeadingBlanks(s);
                }
                break;
            case ppmError:
                if (W == QLatin1String("END")) {
                    removeIndent(q);
                    stack.Pop();
                    branchIndent = 0;
                }
                break;
            default:
                break;
            }
            p = q;
        }
        if (changed)
            ALines.setStrings(i, s);
    }
}

// ---- the pre-filter -------------------------------------------------------------------

bool CommentOutUnsupportedStatements(rtl::StringList& ALines, const QString& ARemarkCode, bool AFormattingEnabled)
{
    TOracleScript script;
    script.OmitCreateAllowed = true;
    script.setLines(ALines.toQStringList());
    const QList<TOracleCommand> commands = script.Commands();

    bool result = false;
    QList<bool> supported;
    int nSupported = 0;
    for (int i = 0; i < commands.size(); ++i) {
        const TOracleCommand& c = commands.at(i);
        bool ok = false;
        switch (c.CommandType) {
        case ctSQL:
            ok = IsDMLCommandText(c.Text);
            break;
        case ctPLSQL: {
            QStringList words = c.Words();
            for (QString& w : words)
                w = UpperCodeUnits(w);
            ok = IsSupportedPLSQLCommand(words);
            break;
        }
        case ctNonSQL:
            ok = IsPreprocessorDirectiveCommand(c.Text) || IsLabelCommand(c.Text);
            break;
        }
        supported.append(ok);
        if (ok)
            ++nSupported;
    }
    auto lastLineOf = [&](int i) {
        return i + 1 < commands.size() ? commands.at(i + 1).ScriptLine - 1 : ALines.count() - 1;
    };
    for (int i = 0; i < commands.size(); ++i)
        if (supported.at(i) && commands.at(i).CommandType == ctPLSQL &&
            CommentOutConditionalCompilation(ALines, commands.at(i).ScriptLine, lastLineOf(i), ARemarkCode))
            result = true;

    const QString notice = UnsupportedStatementsNotice();
    if (nSupported > 0 && nSupported < commands.size()) {
        result = true;
        const QString mark = QStringLiteral("-- ") + ARemarkCode + QLatin1Char(' ');
        // A blank line inside a literal or comment is part of its text: it is
        // marked too, so that the blank-line limit cannot take it away.
        const std::vector<bool> inside = LinesContinuingLiteral(ALines);
        for (int i = int(commands.size()) - 1; i >= 0; --i) {
            if (supported.at(i))
                continue;
            for (int l = commands.at(i).ScriptLine; l <= lastLineOf(i) && l < ALines.count(); ++l)
                if (l >= 0 && (!ALines[l].trimmed().isEmpty() || (size_t(l) < inside.size() && inside[size_t(l)])))
                    ALines.setStrings(l, mark + ALines[l]);
        }
        if (AFormattingEnabled) {
            bool present = false;
            for (int l = 0; l < ALines.count() && !present; ++l)
                present = ALines[l].contains(notice);
            if (!present) {
                int l = 0;
                while (l < ALines.count() && IsLeadingHeaderLine(ALines[l].trimmed(), ARemarkCode))
                    ++l;
                if (l < ALines.count())
                    ALines.insert(l, notice);
                else
                    ALines.add(notice);
            }
        }
    } else if (nSupported > 0 && nSupported == commands.size() && AFormattingEnabled) {
        for (int l = ALines.count() - 1; l >= 0; --l)
            if (ALines[l].trimmed() == notice)
                ALines.remove(l);
    }
    return result;
}

void RestoreUnsupportedStatements(rtl::StringList& AFormattedLines, const QString& ARemarkCode,
                                  TLinesCorrespondence& ALinesCorrespondence, TCheckCollection* ACheckItems,
                                  int AIndentSize)
{
    const QString lineMark = QStringLiteral("-- ") + ARemarkCode;
    const QString open = QStringLiteral("/*") + ARemarkCode;
    const QString close = ARemarkCode + QStringLiteral("*/");
    bool inside = false;
    bool anyMark = false;
    for (int i = 0; i < AFormattedLines.count(); ++i) {
        QString s = AFormattedLines[i];
        bool changed = false;
        const QString lt = TrimLeft(s);
        if (!ARemarkCode.isEmpty() && lt.startsWith(lineMark)) {
            // A commented-out statement line comes back exactly as it was written.
            s = lt.mid(lineMark.size() + 1);
            changed = true;
        }
        int pos = 0;
        for (;;) {
            if (!inside) {
                const int o = int(s.indexOf(open, pos));
                if (o < 0)
                    break;
                s.remove(o, open.size());
                changed = true;
                inside = true;
                anyMark = true;
                pos = o;
            }
            const int q = int(s.indexOf(close, pos));
            const int end = q < 0 ? int(s.size()) : q;
            for (int k = pos; k + 1 < end; ++k) {
                if (s.at(k) == u'`' && s.at(k + 1) == u'*') {
                    s[k] = u'/';
                    changed = true;
                } else if (s.at(k) == u'*' && s.at(k + 1) == u'`') {
                    s[k + 1] = u'/';
                    changed = true;
                }
            }
            if (q < 0)
                break;
            s.remove(q, close.size());
            changed = true;
            inside = false;
            pos = q;
        }
        if (changed)
            AFormattedLines.setStrings(i, s);
    }
    if (anyMark)
        ReindentConditionalCompilation(AFormattedLines, AIndentSize, ALinesCorrespondence, ACheckItems);
}

} // namespace tw
