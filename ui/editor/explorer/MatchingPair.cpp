#include "ui/editor/explorer/MatchingPair.h"
#include "ui/editor/text/EditorText.h"

#include <QHash>

namespace tw {

namespace {

struct Tok {
    int start = 0; // 0-based
    int len = 0;
    QString text;
    TSqlLineTokenizer::TokenKind kind = TSqlLineTokenizer::tkSpace;
};

// The scan context: each line tokenized once, from the range state the editor stored.
class Scan {
public:
    explicit Scan(const IEditorText& e) : m_e(e) {}
    int lines() const { return m_e.LineCount(); }
    int length(int l) const { return int(m_e.Line(l + 1).size()); } // 0-based line
    // The token covering 1-based column X of 1-based line L.
    bool at(int L, int X, Tok& t)
    {
        if (L < 1 || L > lines() || X < 1 || X > length(L - 1))
            return false;
        const QList<Tok>& ts = toks(L - 1);
        for (const Tok& k : ts)
            if (X >= k.start + 1 && X <= k.start + k.len) {
                t = k;
                return true;
            }
        return false;
    }
    static bool significant(const Tok& t)
    {
        using K = TSqlLineTokenizer;
        return t.kind != K::tkComment && t.kind != K::tkString && t.kind != K::tkNumber && t.kind != K::tkSpace;
    }
    // The n-th counted token forward from (line L 0-based, column X 1-based), literals skipped.
    QString peek(int L, int X, int n)
    {
        QString last;
        while (n > 0 && L < lines()) {
            Tok t;
            const bool have = at(L + 1, X, t);
            if (have) {
                X = t.start + t.len + 1;
                last = t.text.trimmed().toUpper();
                if (!last.isEmpty() && significant(t) && --n == 0)
                    return last;
            }
            if (!have || X > length(L)) {
                ++L;
                X = 1;
            }
        }
        return last;
    }

private:
    const QList<Tok>& toks(int l)
    {
        auto it = m_cache.find(l);
        if (it != m_cache.end())
            return *it;
        QList<Tok> ts;
        TSqlLineTokenizer t;
        t.setRange(m_e.LineStartRange(l + 1));
        for (t.setLine(m_e.Line(l + 1)); !t.eol(); t.next())
            ts.append({t.tokenPos(), t.tokenEnd() - t.tokenPos(), t.token(), t.kind()});
        return *m_cache.insert(l, ts);
    }
    const IEditorText& m_e;
    QHash<int, QList<Tok>> m_cache;
};

bool isStopWord(const QString& t)
{
    return t == QLatin1String("PRAGMA") || t == QLatin1String("PROCEDURE") || t == QLatin1String("FUNCTION") ||
           t == QLatin1String("STATIC");
}

} // namespace

TSynEditStructRange FindEnclosingBlock(const IEditorText& AEditor)
{
    TSynEditStructRange R;
    Scan s(AEditor);
    const int C = AEditor.Caret().Line - 1;
    int D = 0;
    bool found = false;
    // Backward: the opener.
    for (int L = C; L >= 0 && !found; --L) {
        int X = s.length(L);
        while (X > 0) {
            Tok t;
            if (!s.at(L + 1, X, t))
                break;
            X -= (X - t.start); // column just before the token
            const QString T = t.text.trimmed().toUpper();
            if (T.isEmpty() || !Scan::significant(t))
                continue;
            // The previous significant token.
            QString P;
            {
                int pl = L, px = X;
                while (pl >= 0) {
                    Tok pt;
                    if (px > 0 && s.at(pl + 1, px, pt)) {
                        px = pt.start;
                        const QString pu = pt.text.trimmed().toUpper();
                        if (!pu.isEmpty() && Scan::significant(pt)) {
                            P = pu;
                            break;
                        }
                        continue;
                    }
                    --pl;
                    if (pl >= 0)
                        px = s.length(pl);
                }
            }
            bool opener = false;
            if (T == QLatin1String("BEGIN")) {
                opener = true;
            } else if (T == QLatin1String("LOOP")) {
                opener = P != QLatin1String("END") ||
                         (s.peek(L, X, 2) != QLatin1String(";") && s.peek(L, X, 3) != QLatin1String(";"));
            } else if ((T == QLatin1String("IF") || T == QLatin1String("CASE")) && P != QLatin1String("END")) {
                opener = true;
            } else if (T == QLatin1String("END")) {
                if (L != C)
                    --D;
            } else if (isStopWord(T)) {
                return R;
            }
            if (opener && ++D > 0) {
                R.LinesFrom = L;
                R.PosFrom = X + 1;
                R.PosFromWordEnd = X + int(T.size());
                found = true;
                break;
            }
        }
    }
    if (!found)
        return R;
    // Forward: the END that closes it.
    D = 1;
    QString P;
    bool closed = false;
    for (int L = C; L < s.lines() && !closed; ++L) {
        for (int X = 1; X <= s.length(L);) {
            Tok t;
            if (!s.at(L + 1, X, t))
                break;
            X = t.start + t.len + 1;
            const QString T = t.text.trimmed().toUpper();
            if (!Scan::significant(t))
                continue;
            bool opener = false;
            if (T == QLatin1String("BEGIN")) {
                opener = true;
            } else if (T == QLatin1String("LOOP")) {
                opener = P != QLatin1String("END") ||
                         (s.peek(L, X, 1) != QLatin1String(";") && s.peek(L, X, 2) != QLatin1String(";"));
            } else if ((T == QLatin1String("IF") || T == QLatin1String("CASE")) && P != QLatin1String("END")) {
                opener = true;
            } else if (T == QLatin1String("END")) {
                if (--D == 0) {
                    R.LinesTo = L;
                    R.PosTo = X;
                    R.PosToWordStart = X - int(T.size());
                    closed = true;
                    break;
                }
            } else if (isStopWord(T)) {
                return TSynEditStructRange();
            }
            if (opener && L != C)
                ++D;
            if (!T.isEmpty())
                P = T;
        }
    }
    if (R.LinesFrom >= 0 && R.LinesTo >= 0 && C >= R.LinesFrom && C <= R.LinesTo) {
        R.StructureType = stStructure;
        return R;
    }
    return TSynEditStructRange();
}

void GotoMatchingPair(IEditorText* AEditor)
{
    if (!AEditor)
        return;
    const TSynEditStructRange R = FindEnclosingBlock(*AEditor);
    const TEditorPoint caret = AEditor->Caret();
    const int C1 = caret.Line;
    int line = -1, col = 0;
    if (R.StructureType == stStructure) {
        if (R.LinesFrom == R.LinesTo && C1 == R.LinesFrom + 1) {
            if (caret.Column >= R.PosFrom && caret.Column <= R.PosFromWordEnd) {
                line = R.LinesFrom;
                col = R.PosToWordStart;
            } else if (caret.Column >= R.PosToWordStart && caret.Column <= R.PosTo) {
                line = R.LinesFrom;
                col = R.PosFrom;
            }
        } else if (C1 == R.LinesFrom + 1) {
            line = R.LinesTo;
            col = R.PosTo;
        } else if (C1 == R.LinesTo + 1) {
            line = R.LinesFrom;
            col = R.PosFrom;
        }
    }
    if (col > 0 && line >= 0)
        AEditor->SetCaret({col, line + 1});
    else
        AEditor->MatchBracket();
}

} // namespace tw
