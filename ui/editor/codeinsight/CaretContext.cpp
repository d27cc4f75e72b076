#include "ui/editor/codeinsight/CaretContext.h"
#include "analysis/ScriptSplitter.h"
#include "common/AppMessages.h"
#include "ui/editor/sqltree/SqlParserTree.h"

#include <QHash>

#include <exception>

namespace tw {

namespace {

using TK = TSqlLineTokenizer;

struct Tok {
    int start; // 0-based column
    int end;   // 0-based, past the last character
    QString up;
    QString attr;
    TK::TokenKind kind;
};

// Each line tokenized once from the range state the editor stored.
class Lines {
public:
    explicit Lines(const IEditorText& e) : m_e(e) {}
    int count() const { return m_e.LineCount(); }
    QString text(int line) const { return m_e.Line(line); } // 1-based
    const QList<Tok>& toks(int line)
    {
        auto it = m_cache.find(line);
        if (it != m_cache.end())
            return *it;
        QList<Tok> l;
        TK t;
        t.setRange(m_e.LineStartRange(line));
        for (t.setLine(m_e.Line(line)); !t.eol(); t.next())
            l.append({t.tokenPos(), t.tokenEnd(), t.token().toUpper(), t.attribute(), t.kind()});
        return *m_cache.insert(line, l);
    }

private:
    const IEditorText& m_e;
    QHash<int, QList<Tok>> m_cache;
};

bool noise(const Tok& t)
{
    return t.kind == TK::tkComment || t.kind == TK::tkString || t.kind == TK::tkNumber || t.kind == TK::tkSpace ||
           t.up.trimmed().isEmpty();
}

// The nearest token before (line, index) that is neither comment nor blank.
QString precedingToken(Lines& ls, int line, int index)
{
    for (int l = line; l >= 1; --l) {
        const QList<Tok>& ts = ls.toks(l);
        for (int i = (l == line ? index : int(ts.size())) - 1; i >= 0; --i)
            if (ts[i].kind != TK::tkComment && ts[i].kind != TK::tkSpace && !ts[i].up.trimmed().isEmpty())
                return ts[i].up;
    }
    return {};
}

struct Pt {
    int line = 0;
    int col = 0; // 0-based
    bool found = false;
};

} // namespace

QString CursorContextName(TCICursorContextAttr c)
{
    static const char* const names[] = {"cicPLSQL",      "cicAfterSelect", "cicAfterFrom",
                                        "cicAfterWhere", "cicOnlyColumns", "cicAfterUpdate",
                                        "cicAfterSet",   "cicAfterEditBrowse", "cicUnknown"};
    return QLatin1String(names[c]);
}

TCICursorContextAttr GetCursorContext(const IEditorText& AEditor, TEditorPoint ACaret, QString& AFromText)
{
    AFromText.clear();
    if (AEditor.LineCount() == 0 || (AEditor.LineCount() == 1 && AEditor.Line(1).isEmpty()))
        return cicUnknown;
    Lines ls(AEditor);
    TCICursorContextAttr ctx = cicUnknown;
    int depth = 0, selectDepth = 0;
    bool semicolon = false, setSeen = false, finished = false;
    Pt fromStart, fromEnd;
    QString next;
    const int caretLine = qBound(1, ACaret.Line, AEditor.LineCount());
    for (int l = caretLine; l >= 1 && !finished; --l) {
        const QList<Tok>& ts = ls.toks(l);
        for (int i = int(ts.size()) - 1; i >= 0 && !finished; --i) {
            const Tok& t = ts[i];
            if (l == caretLine && t.start >= ACaret.Column - 1)
                continue;
            if (noise(t))
                continue;
            const QString& u = t.up;
            const QString nx = next;
            next = u;
            if (u == QLatin1String(")")) {
                ++depth;
                continue;
            }
            if (u == QLatin1String("(")) {
                --depth;
                continue;
            }
            if (depth > 0)
                continue;
            if (u == QLatin1String(";")) {
                semicolon = true;
                continue;
            }
            if (t.kind == TK::tkPLSQLReservedWord && ctx == cicUnknown &&
                (u == QLatin1String("BEGIN") || u == QLatin1String("IF") || u == QLatin1String("DECLARE") ||
                 u == QLatin1String("END") || u == QLatin1String("CALL")))
                return cicPLSQL;
            if (semicolon)
                continue;
            if (t.kind != TK::tkIdentifier && t.kind != TK::tkReservedWord && t.kind != TK::tkSQLPlusCommand)
                continue;
            auto setCtx = [&](TCICursorContextAttr c) {
                if (ctx == cicUnknown)
                    ctx = c;
            };
            auto endHere = [&] { fromEnd = {l, t.start, true}; };
            if ((u == QLatin1String("ORDER") || u == QLatin1String("GROUP") || u == QLatin1String("CONNECT")) &&
                nx == QLatin1String("BY")) {
                setCtx(cicOnlyColumns);
                endHere();
            } else if (u == QLatin1String("START") && nx == QLatin1String("WITH")) {
                setCtx(cicOnlyColumns);
                endHere();
            } else if (u == QLatin1String("WHERE")) {
                setCtx(cicAfterWhere);
                endHere();
            } else if (u == QLatin1String("FROM")) {
                setCtx(cicAfterFrom);
                fromStart = {l, t.end, true};
                finished = true;
            } else if (u == QLatin1String("SELECT")) {
                setCtx(cicAfterSelect);
                selectDepth = depth;
                finished = true;
            } else if (u == QLatin1String("BROWSE") || u == QLatin1String("EDIT")) {
                setCtx(cicAfterEditBrowse);
                selectDepth = depth;
                finished = true;
            } else if (u == QLatin1String("SET")) {
                setSeen = true;
                endHere();
            } else if (u == QLatin1String("UPDATE") && precedingToken(ls, l, i) != QLatin1String("FOR")) {
                fromStart = {l, t.end, true};
                setCtx(setSeen ? cicAfterSet : cicAfterUpdate);
                finished = true;
            } else if (u == QLatin1String("INTO")) {
                setCtx(cicAfterUpdate);
                finished = true;
            } else if ((u == QLatin1String("PARTITION") && nx == QLatin1String("BY")) ||
                       (u == QLatin1String("AS") && nx == QLatin1String("OF")) || u == QLatin1String("MODEL")) {
                endHere();
                setCtx(cicOnlyColumns);
            }
        }
    }
    if (ctx == cicPLSQL || ctx == cicAfterEditBrowse || ctx == cicUnknown)
        return ctx;
    if (!fromEnd.found) {
        // Forward: where the FROM clause ends.
        int d = 0;
        QString prev;
        int prevLine = 0, prevCol = 0;
        int startLine = fromStart.found ? fromStart.line : caretLine;
        bool done = false;
        for (int l = startLine; l <= ls.count() && !done; ++l) {
            const int from = fromStart.found ? (l == fromStart.line ? fromStart.col : 0)
                                             : (l == caretLine ? ACaret.Column - 1 : 0);
            for (const Tok& t : ls.toks(l)) {
                if (t.start < from || noise(t))
                    continue;
                const QString& u = t.up;
                if (u == QLatin1String("(")) {
                    ++d;
                } else if (u == QLatin1String(")")) {
                    if (--d < selectDepth) {
                        fromEnd = {l, t.start, true};
                        done = true;
                        break;
                    }
                } else if (d > selectDepth) {
                    // inside a nested group
                } else if (ctx == cicAfterSelect && !fromStart.found) {
                    if (u == QLatin1String("FROM"))
                        fromStart = {l, t.end, true};
                } else if (u == QLatin1String("ORDER") || u == QLatin1String("GROUP") || u == QLatin1String("WHERE") ||
                           u == QLatin1String("SELECT") || u == QLatin1String("SET") || u == QLatin1String("MODEL") ||
                           u == QLatin1String("JOIN") || u == QLatin1String(";") ||
                           (u == QLatin1String("/") && ls.text(l).trimmed().startsWith(u'/') &&
                            t.start == ls.text(l).indexOf(u'/'))) {
                    fromEnd = {l, t.start, true};
                    done = true;
                    break;
                } else if ((u == QLatin1String("BY") && prev == QLatin1String("PARTITION")) ||
                           (u == QLatin1String("WITH") && prev == QLatin1String("START")) ||
                           (u == QLatin1String("OF") && prev == QLatin1String("AS"))) {
                    fromEnd = {prevLine, prevCol, true};
                    done = true;
                    break;
                }
                prev = u;
                prevLine = l;
                prevCol = t.start;
            }
        }
        if (!fromEnd.found)
            fromEnd = {ls.count(), int(ls.text(ls.count()).size()), true};
    }
    if (fromStart.found && fromEnd.found &&
        (fromEnd.line > fromStart.line || (fromEnd.line == fromStart.line && fromEnd.col >= fromStart.col))) {
        QString text;
        for (int l = fromStart.line; l <= fromEnd.line; ++l) {
            QString piece = ls.text(l);
            if (l == fromEnd.line)
                piece = piece.left(fromEnd.col);
            if (l == fromStart.line)
                piece = piece.mid(fromStart.col);
            text += piece.trimmed() + u' ';
        }
        AFromText = RemoveComments(text.trimmed()).trimmed();
    }
    return ctx;
}

TEditorPoint GetQueryStart(const IEditorText& AEditor, TEditorPoint ACaret)
{
    Lines ls(AEditor);
    QString next;
    int nextLine = 0, nextCol = 0;
    const int caretLine = qBound(1, ACaret.Line, qMax(1, AEditor.LineCount()));
    for (int l = caretLine; l >= 1; --l) {
        const QList<Tok>& ts = ls.toks(l);
        for (int i = int(ts.size()) - 1; i >= 0; --i) {
            const Tok& t = ts[i];
            if ((l == caretLine && t.start >= ACaret.Column - 1) || noise(t))
                continue;
            if (next == QLatin1String("SELECT") &&
                (t.up != QLatin1String("(") || precedingToken(ls, l, i) == QLatin1String("IN")))
                return {nextCol, nextLine};
            // FOR UPDATE of a query starts no statement.
            if (t.up == QLatin1String("INSERT") || t.up == QLatin1String("DELETE") ||
                (t.up == QLatin1String("UPDATE") && precedingToken(ls, l, i) != QLatin1String("FOR")))
                return {t.start, l};
            next = t.up;
            nextLine = l;
            nextCol = t.start;
        }
    }
    // A SELECT that begins the text.
    if (next == QLatin1String("SELECT"))
        return {nextCol, nextLine};
    return {0, 0};
}

TEditorPoint GetQueryEnd(const IEditorText& AEditor, TEditorPoint AStart)
{
    Lines ls(AEditor);
    int depth = 0;
    const int first = qMax(1, AStart.Line);
    for (int l = first; l <= ls.count(); ++l) {
        for (const Tok& t : ls.toks(l)) {
            if ((l == first && t.start < AStart.Column) || noise(t))
                continue;
            if (t.up == QLatin1String("(")) {
                ++depth;
            } else if (t.up == QLatin1String(")")) {
                if (depth == 0)
                    return {t.start + 1, l};
                --depth;
            } else if (depth == 0 && (t.up == QLatin1String(";") ||
                                      (t.up == QLatin1String("/") && ls.text(l).trimmed() .startsWith(u'/') &&
                                       ls.text(l).indexOf(u'/') == t.start))) {
                return {t.start + 2, l};
            }
        }
    }
    const int last = qMax(1, ls.count());
    return {int(ls.text(last).size()) + 1, last};
}

QString GetFromClauses(const IEditorText& AEditor, TEditorPoint ACaret, const QString& AFromText,
                       QString& ANestedColumns)
{
    ANestedColumns.clear();
    auto guarded = [](const char* what, const auto& f) {
        try {
            f();
        } catch (const std::exception& e) {
            WriteAppLogClass(QStringLiteral("CodeInsight"),
                             QStringLiteral("CodeInsight.%1 error: %2").arg(QLatin1String(what), QString::fromUtf8(e.what())),
                             true);
        }
    };
    TEditorPoint start{0, 0}, end{1, 1};
    guarded("GetQueryStart", [&] { start = GetQueryStart(AEditor, ACaret); });
    if (start.Line == 0)
        start = {0, 1};
    guarded("GetQueryEnd", [&] { end = GetQueryEnd(AEditor, start); });
    QString text;
    int caretOffset = 0;
    for (int l = start.Line; l <= end.Line && l <= AEditor.LineCount(); ++l) {
        QString line = AEditor.Line(l);
        int from = 0;
        if (l == end.Line)
            line = line.left(end.Column - 1);
        if (l == start.Line) {
            from = start.Column;
            line = line.mid(from);
        }
        if (l == ACaret.Line)
            caretOffset = int(text.size()) + ACaret.Column - 1 - from;
        text += line + QStringLiteral("\r\n");
    }
    int k = int(text.size()) - 1;
    while (k >= 0 && (text.at(k) == u' ' || text.at(k) == u'\t' || text.at(k) == u'\r' || text.at(k) == u'\n'))
        --k;
    text = k >= 0 && text.at(k) == u'/' ? text.left(k) : text.left(k + 1);
    QString result;
    std::unique_ptr<TFSQLParserTree> tree;
    guarded("MakeSQLTree", [&] { tree = CreateSQLParserTree(text); });
    if (!tree)
        return result;
    TTreeNode* node = nullptr;
    guarded("FindNodeByCharPosition", [&] { node = tree->FindNodeByCharPosition(caretOffset); });
    if (node)
        guarded("GetFromClauseForNode", [&] { result = tree->GetFromClauseForNode(node, AFromText, ANestedColumns); });
    return result;
}

} // namespace tw
