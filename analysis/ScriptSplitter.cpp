#include "analysis/ScriptSplitter.h"
#include "common/TextFields.h"

namespace tw {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString TrimRight(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString TrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

bool IsCommandWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'$' || u == u'#' || u == u'@' || u == u'.' || u == u'"' || u >= 128;
}

bool IsCommandEndLine(const QString& ABlankedLine, const QString& ATerminator)
{
    const QString s = TrimRight(ABlankedLine);
    if (s.isEmpty())
        return false;
    if (s == QLatin1String("/"))
        return true;
    return ATerminator == QLatin1String(";") && s.endsWith(QLatin1Char(';'));
}

// Cuts a statement after the first ";" that a comment follows, so that a
// trailing comment does not become part of the statement.
QString CutAfterTerminatorComment(const QString& AText)
{
    const QString blanked = BlankOutCommentsAndStrings(AText);
    for (int p = int(blanked.indexOf(QLatin1Char(';'))); p >= 0; p = int(blanked.indexOf(QLatin1Char(';'), p + 1))) {
        const QString after = TrimLeft(AText.mid(p + 1));
        if (after.startsWith(QLatin1String("--")) || after.startsWith(QLatin1String("/*")))
            return AText.left(p + 1);
    }
    return AText;
}

// A SQL*Plus command line that ends in " -" goes on on the next line.
bool IsContinuedLine(const QString& ABlankedLine)
{
    const QString s = TrimRight(ABlankedLine);
    return s == QLatin1String("-") || s.endsWith(QLatin1String(" -")) || s.endsWith(QLatin1String("\t-"));
}

bool OneOf(const QString& w, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (w == QLatin1String(s))
            return true;
    return false;
}

} // namespace

QString BlankOutCommentsAndStrings(const QString& AText)
{
    enum { sNormal, sBlock, sLine, sString } state = sNormal;
    QString r = AText;
    const int n = int(r.size());
    auto blank = [&](int i) {
        if (r.at(i) != u'\r' && r.at(i) != u'\n')
            r[i] = QLatin1Char(' ');
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = AText.at(i);
        const QChar next = i + 1 < n ? AText.at(i + 1) : QChar();
        switch (state) {
        case sNormal:
            if (c == u'/' && next == u'*') {
                state = sBlock;
                blank(i);
                blank(++i);
            } else if (c == u'-' && next == u'-') {
                state = sLine;
                blank(i);
                blank(++i);
            } else if (c == u'\'') {
                state = sString;
                blank(i);
            }
            break;
        case sBlock:
            if (c == u'*' && next == u'/') {
                blank(i);
                blank(++i);
                state = sNormal;
            } else {
                blank(i);
            }
            break;
        case sLine:
            if (c == u'\r' || c == u'\n')
                state = sNormal;
            else
                blank(i);
            break;
        case sString:
            blank(i);
            if (c == u'\'')
                state = sNormal;
            break;
        }
    }
    return r;
}

QString RemoveComments(const QString& AText)
{
    QString r;
    r.reserve(AText.size());
    const QChar* s = AText.constData();
    const int n = int(AText.size());
    int i = 0;
    int run = 0;   // the text from here to i is kept as it is, copied in one piece
    auto flush = [&](int to) {
        if (to > run)
            r.append(s + run, to - run);
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == u'/' && next == u'*') {
            flush(i);
            const int e = int(AText.indexOf(QLatin1String("*/"), i + 2));
            r += QLatin1Char(' ');
            i = e < 0 ? n : e + 2;
            run = i;
        } else if (c == u'-' && next == u'-') {
            flush(i);
            while (i < n && s[i] != u'\r' && s[i] != u'\n')
                ++i;
            run = i;
        } else if (c == u'\'') {
            const int e = int(AText.indexOf(QLatin1Char('\''), i + 1));
            i = e < 0 ? n : e + 1;   // a literal is kept whole
        } else {
            ++i;
        }
    }
    flush(n);
    return r.trimmed();
}

QStringList SplitCommandWords(const QString& AText)
{
    const QString s = UpperCodeUnits(AText.trimmed());
    QStringList words;
    int start = -1;
    for (int i = 0; i <= s.size(); ++i) {
        const bool wordChar = i < s.size() && IsCommandWordChar(s.at(i));
        if (wordChar && start < 0)
            start = i;
        else if (!wordChar && start >= 0) {
            words << s.mid(start, i - start);
            start = -1;
        }
    }
    return words;
}

// ---- TOracleCommand --------------------------------------------------------------

const QStringList& TOracleCommand::Words() const
{
    if (FWords)
        return *FWords;
    const QString text = RemoveComments(Text);
    QString s;
    s.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            int k = i + 1;
            if (k < text.size() && text.at(k) == u'&')
                ++k;
            while (k < text.size() && (text.at(k).isLetterOrNumber() || text.at(k) == u'_'))
                ++k;
            i = k - 1;
            continue;
        }
        s += text.at(i);
    }
    QStringList words;
    int start = -1;
    for (int i = 0; i <= s.size(); ++i) {
        const bool sep = i == s.size() || s.at(i) == u' ' || s.at(i) == u'\t' || s.at(i) == u'\r' || s.at(i) == u'\n';
        if (!sep && start < 0)
            start = i;
        else if (sep && start >= 0) {
            words << s.mid(start, i - start);
            start = -1;
        }
    }
    FWords = words;
    return *FWords;
}

// ---- TWithClauseWithPlsqlTermFinder ----------------------------------------------

uint32_t TWithClauseWithPlsqlTermFinder::WordHash(QStringView AWord)
{
    uint32_t h = 0;
    for (QChar c : AWord)
        h = ((h << 2) | (h >> 30)) ^ c.unicode();
    return h;
}

TWithClauseWithPlsqlTermFinder::TWithClauseWithPlsqlTermFinder()
    : FRW_FUNCTION(WordHash(u"FUNCTION")), FRW_PROCEDURE(WordHash(u"PROCEDURE")), FRW_BEGIN(WordHash(u"BEGIN")),
      FRW_END(WordHash(u"END")), FRW_SEMICOLON(WordHash(u";")), FRW_SLASH(WordHash(u"/")), FRW_IF(WordHash(u"IF")),
      FRW_LOOP(WordHash(u"LOOP")), FRW_CASE(WordHash(u"CASE")), FRW_CR(WordHash(u"\r")), FRW_LF(WordHash(u"\n"))
{
}

void TWithClauseWithPlsqlTermFinder::Clear()
{
    FWords.clear();
    FState = stSQL;
    FStartLine = 0;
    FCommand.clear();
    FInQuote = false;
}

void TWithClauseWithPlsqlTermFinder::AddLine(const QString& ALine)
{
    const QString text = UpperCodeUnits(TrimRight(ALine)) + kCrLf;
    int start = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'')
            FInQuote = !FInQuote;
        const bool sep = !FInQuote && (c == u' ' || c == u'(' || c == u')' || c == u'\r' || c == u'\n' || c == u';');
        if (!sep) {
            if (start < 0)
                start = i;
            continue;
        }
        if (start >= 0) {
            FWords.push_back(WordHash(QStringView(text).mid(start, i - start)));
            start = -1;
        }
        if (c != u' ')
            FWords.push_back(WordHash(QStringView(text).mid(i, 1)));
    }
    if (start >= 0)
        FWords.push_back(WordHash(QStringView(text).mid(start)));
}

void TWithClauseWithPlsqlTermFinder::AddLines(const QStringList& AStrings, int AFromLine, int AToLine)
{
    for (int i = AFromLine; i <= AToLine; ++i)
        if (i >= 0 && i < AStrings.size())
            AddLine(AStrings.at(i));
}

bool TWithClauseWithPlsqlTermFinder::WithClauseWithPLSQL(const QString& AFirstWord, const QString& ASecondWord)
{
    return AFirstWord == QLatin1String("WITH") &&
           (ASecondWord == QLatin1String("PROCEDURE") || ASecondWord == QLatin1String("FUNCTION"));
}

bool TWithClauseWithPlsqlTermFinder::StatementTerminated() const
{
    const size_t n = FWords.size();
    if (n <= 1)
        return false;
    TWithClauseParserState state = stSQL;
    int depth = 0;
    auto isBreak = [&](size_t k) { return FWords[k] == FRW_CR || FWords[k] == FRW_LF; };
    for (size_t i = 0; i < n; ++i) {
        const uint32_t w = FWords[i];
        switch (state) {
        case stSQL:
            if (w == FRW_FUNCTION || w == FRW_PROCEDURE)
                state = stDecl;
            else if (w == FRW_SEMICOLON)
                return true;
            else if (w == FRW_SLASH && i > 0 && isBreak(i - 1) && (i + 1 == n || isBreak(i + 1)))
                return true;
            break;
        case stDecl:
            if (w == FRW_BEGIN) {
                state = stBody;
                ++depth;
            }
            break;
        case stBody:
            if (w == FRW_BEGIN) {
                ++depth;
            } else if (w == FRW_END) {
                size_t semi = 0;
                if (i + 1 < n && FWords[i + 1] == FRW_SEMICOLON)
                    semi = i + 1;
                else if (i + 2 < n && FWords[i + 2] == FRW_SEMICOLON && FWords[i + 1] != FRW_IF &&
                         FWords[i + 1] != FRW_LOOP && FWords[i + 1] != FRW_CASE)
                    semi = i + 2;
                if (semi) {
                    if (depth == 1)
                        state = stSQL;
                    --depth;
                    i = semi;
                }
            }
            break;
        }
    }
    return false;
}

// ---- TOracleScript ------------------------------------------------------------------

void TOracleScript::setLines(const QStringList& ALines)
{
    FLines = ALines;
    FStale = true;
}

int TOracleScript::CommandCount() const
{
    if (FStale)
        BuildCommands();
    return int(FCommands.size());
}

const TOracleCommand& TOracleScript::Command(int i) const
{
    if (FStale)
        BuildCommands();
    return FCommands.at(i);
}

const QList<TOracleCommand>& TOracleScript::Commands() const
{
    if (FStale)
        BuildCommands();
    return FCommands;
}

bool TOracleScript::IsSQLCommandStart(const QString& AFirstWord, const QString& ASecondWord) const
{
    if (AllSQLCommands)
        return true;
    if (OneOf(AFirstWord, {"ALTER",    "ANALYZE",  "AUDIT",    "COMMIT",   "COMMENT",   "CREATE",       "DELETE",
                           "DROP",     "GRANT",    "INSERT",   "LOCK",     "RENAME",    "SAVEPOINT",    "SELECT",
                           "ROLLBACK", "TRUNCATE", "NOAUDIT",  "REVOKE",   "UPDATE",    "BEGIN",        "DECLARE",
                           "EXPLAIN",  "ASSOCIATE", "DISASSOCIATE", "CALL", "FLASHBACK", "PURGE",       "MERGE",
                           "EDIT",     "BROWSE",   "WITH"}))
        return true;
    if (OmitCreateAllowed && OneOf(AFirstWord, {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE"}))
        return true;
    return AFirstWord == QLatin1String("SET") &&
           OneOf(ASecondWord, {"ROLE", "TRANSACTION", "CONSTRAINT", "CONSTRAINTS"});
}

bool TOracleScript::IsPLSQLBlockStart(const QString& AFirstWord, const QString& AText) const
{
    if (AFirstWord == QLatin1String("BEGIN") || AFirstWord == QLatin1String("DECLARE"))
        return true;
    static const std::initializer_list<const char*> units = {"FUNCTION", "PROCEDURE", "PACKAGE", "TRIGGER", "TYPE"};
    if (OmitCreateAllowed && OneOf(AFirstWord, units))
        return true;
    if (AFirstWord != QLatin1String("CREATE"))
        return false;
    const QStringList w = SplitCommandWords(AText);
    auto at = [&](int k) { return k >= 0 && k < w.size() ? w.at(k) : QString(); };
    int k = at(1) == QLatin1String("OR") && at(2) == QLatin1String("REPLACE") ? 3 : 1;
    if (at(3) == QLatin1String("AND") && (at(4) == QLatin1String("RESOLVE") || at(4) == QLatin1String("COMPILE")))
        k += 2;
    if (at(k) == QLatin1String("EDITIONABLE") || at(k) == QLatin1String("NONEDITIONABLE"))
        ++k;
    return OneOf(at(k), units) || (at(k) == QLatin1String("JAVA") && at(k + 1) == QLatin1String("SOURCE"));
}

void TOracleScript::AddCommand(QString AText, bool AStartedLikeSQL, const QString& ATerminator, int AScriptLine,
                               int AScriptPos) const
{
    TCommandType type = ctNonSQL;
    if (AStartedLikeSQL)
        type = ATerminator == QLatin1String("/") ? ctPLSQL : ctSQL;
    if (type != ctNonSQL) {
        if (AText.size() > 1 && AText.endsWith(QLatin1String("\n/"))) {
            AText.chop(1);
            AText = TrimRight(AText);
        } else if (RemoveSQLSemicolon && type == ctSQL && AText.endsWith(QLatin1Char(';'))) {
            AText.chop(1);
            AText = TrimRight(AText);
        }
    }
    if (AText.isEmpty())
        return;
    TOracleCommand c;
    c.Text = AText;
    c.CommandType = type;
    c.ScriptLine = AScriptLine;
    c.ScriptPos = AScriptPos;
    FCommands.append(c);
}

void TOracleScript::BuildCommands() const
{
    FCommands.clear();
    FStale = false;
    QString terminator = QStringLiteral(";");
    QString text;
    QStringList words;
    bool wordsKnown = false;
    std::optional<TWithClauseWithPlsqlTermFinder> finder;
    QString w1, w2, d;
    bool isSQL = false;
    bool contentSeen = false;
    int scriptLine = 0;
    int scriptPos = 0;

    const QStringList blanked = BlankOutCommentsAndStrings(FLines.join(kCrLf)).split(kCrLf);
    int offset = 0;
    for (int i = 0; i < FLines.size(); offset += int(FLines.at(i).size()) + 2, ++i) {
        QString line = TrimRight(FLines.at(i));
        if (line.startsWith(QLatin1Char('/')) && RemoveComments(line) == QLatin1String("/"))
            line = QStringLiteral("/");
        if (!text.isEmpty()) {
            text += kCrLf + line;
        } else {
            scriptPos = offset;
            scriptLine = i;
            contentSeen = false;
            text = line;
        }
        if (!wordsKnown || words.size() < 4) {
            d = TrimRight(BlankOutCommentsAndStrings(text));
            if (!d.isEmpty() && !contentSeen) {
                scriptLine = i;
                contentSeen = true;
            }
            words = SplitCommandWords(d);
            wordsKnown = true;
            w1 = words.value(0);
            w2 = words.value(1);
            isSQL = IsSQLCommandStart(w1, w2);
            if (TWithClauseWithPlsqlTermFinder::WithClauseWithPLSQL(w1, w2)) {
                if (finder)
                    finder->Clear();
                else
                    finder.emplace();
                finder->AddLines(FLines, scriptLine, i);
            } else if (finder) {
                finder->Clear();
            }
        } else if (finder && TWithClauseWithPlsqlTermFinder::WithClauseWithPLSQL(w1, w2)) {
            finder->AddLine(FLines.at(i));
        }
        if (isSQL && terminator == QLatin1String(";") && IsPLSQLBlockStart(w1, d))
            terminator = QStringLiteral("/");
        if (d.isEmpty())   // trimmed at its right end, so blank only when empty
            continue;   // blank and comment lines join the command that follows them

        const QString& b = i < blanked.size() ? blanked.at(i) : QString();
        bool end;
        if (!TWithClauseWithPlsqlTermFinder::WithClauseWithPLSQL(w1, w2))
            end = IsCommandEndLine(b, terminator);
        else
            end = IsCommandEndLine(b, terminator) && finder && finder->StatementTerminated();
        if (!end && isSQL)
            continue;
        if (!isSQL && IsContinuedLine(b) && i + 1 < FLines.size())
            continue;

        text = text.trimmed();
        if (terminator == QLatin1String(";"))
            text = CutAfterTerminatorComment(text);
        AddCommand(text, isSQL, terminator, scriptLine, scriptPos);
        terminator = QStringLiteral(";");
        text.clear();
        words.clear();
        wordsKnown = false;
        if (finder)
            finder->Clear();
    }
    text = text.trimmed();
    if (!text.isEmpty())
        AddCommand(text, isSQL, terminator, scriptLine, scriptPos);
}

} // namespace tw
