#include "analysis/FormatChecker.h"
#include "analysis/LexerInput.h"
#include "common/TextFields.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/Node.h"

namespace tw {

namespace {

int CountCrLf(const QString& s)
{
    return int(s.count(QLatin1String("\r\n")));
}

bool IsBlankLine(const QStringList& lines, int index)
{
    return index >= 0 && index < lines.size() && lines.at(index).trimmed().isEmpty();
}

QString MultiLineForm(QString s)
{
    if (s.contains(u'\n') && !s.contains(QLatin1String("\r\n")))
        s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s;
}

} // namespace

// ---- TCheckerLexer -----------------------------------------------------------------

TCheckerLexer::Snapshot TCheckerLexer::Save() const
{
    Snapshot s;
    s.buf = buf;
    s.bufptr = bufptr;
    s.yyline = yyline;
    s.yytext = yytext;
    s.yycomments = yycomments;
    s.savedText = saved_text;
    s.yylineno = yylineno;
    s.yycolno = yycolno;
    s.startCondition = start_condition;
    s.lineStartFlag = line_start_flag;
    s.errorCount = _error_count;
    s.yylastchar = yylastchar;
    s.streamPos = yyinput ? yyinput->pos() : 0;
    s.inComments = _in_comments;
    s.keepState = _flag_keep_state;
    return s;
}

void TCheckerLexer::Restore(const Snapshot& s)
{
    buf = s.buf;
    bufptr = s.bufptr;
    yyline = s.yyline;
    yytext = s.yytext;
    yycomments = s.yycomments;
    saved_text = s.savedText;
    yylineno = s.yylineno;
    yycolno = s.yycolno;
    start_condition = s.startCondition;
    line_start_flag = s.lineStartFlag;
    _error_count = s.errorCount;
    yylastchar = s.yylastchar;
    if (yyinput)
        yyinput->seek(s.streamPos);
    _in_comments = s.inComments;
    _flag_keep_state = s.keepState;
}

bool TCheckerLexer::AtEnd() const
{
    return bufptr <= 0 && StreamAtEnd(yyinput);
}

std::function<void()>& OnFormatCheckStep()
{
    static std::function<void()> slot;
    return slot;
}

// ---- TFormatChecker -------------------------------------------------------------------

TFormatChecker::TFormatChecker()
{
    for (QBuffer* b : {&FInputStream_1, &FOutputStream_1, &FErrorStream_1, &FInputStream_2, &FOutputStream_2,
                       &FErrorStream_2})
        b->open(QIODevice::ReadWrite);
    SQLLexer1.yyinput = &FInputStream_1;
    SQLLexer1.yyoutput = &FOutputStream_1;
    SQLLexer1.yyerrorfile = &FErrorStream_1;
    SQLLexer2.yyinput = &FInputStream_2;
    SQLLexer2.yyoutput = &FOutputStream_2;
    SQLLexer2.yyerrorfile = &FErrorStream_2;
}

TFormatChecker::~TFormatChecker() = default;

void TFormatChecker::ClearStreams()
{
    for (QBuffer* b : {&FInputStream_1, &FOutputStream_1, &FErrorStream_1, &FInputStream_2, &FOutputStream_2,
                       &FErrorStream_2}) {
        b->close();
        b->setData(QByteArray());
        b->open(QIODevice::ReadWrite);
    }
    for (TCheckerLexer* lx : {&SQLLexer1, &SQLLexer2}) {
        lx->yylineno = 0;
        lx->yyclear();
        lx->ReleaseInput();
        lx->yycomments.clear();
    }
}

void TFormatChecker::ClearInternals()
{
    ClearStreams();
    CheckResults.Clear();
    LinesCorrespondence.clear();
    TokensCorrespondence.Clear();
}

void TFormatChecker::SetCommentStorageMode(TCommentStorageMode AMode)
{
    SQLLexer1.yyStoreComments = AMode == csmOn;
    SQLLexer2.yyStoreComments = AMode == csmOn;
}

bool TFormatChecker::AutofixesValid() const
{
    for (int i = 0; i < CheckResults.Count(); ++i)
        if (!CheckResults.Item(i)->Valid())
            return false;
    return true;
}

void TFormatChecker::CheckBreak(const QString& AStep)
{
    // Called at every token: the break and the progress, a clock read each,
    // are asked at the first and then at every 64th.
    if (FAnalyser && (FBreakChecks++ & 63) == 0)
        FAnalyser->CheckAnalysisBroken(AStep);
}

void TFormatChecker::LoadSide(TCheckerLexer& ALexer, QBuffer& AStream, const rtl::StringList& ALines,
                              bool APreprocess, TPreprocessor* APre, QStringList& AKeep)
{
    if (!APreprocess) {
        LoadLexerInput(ALexer, AStream, ALines);
        AKeep = ALines.toQStringList();
        return;
    }
    TSourceLines src(true);
    for (int i = 0; i < ALines.count(); ++i)
        src.AddLine(ALines[i], i);
    APre->Preprocess(src);
    TSourceLines out(true);
    APre->GetResult(out);
    LoadLexerInput(ALexer, AStream, out);
    AKeep = out.toQStringList();
}

void TFormatChecker::SetSources(const rtl::StringList& SList1, const rtl::StringList& SList2, bool pPreproc_On)
{
    std::unique_ptr<TPreprocessor> pre;
    if (pPreproc_On) {
        pre = std::make_unique<TPreprocessor>();
        pre->VarTable().AssignFrom(FPreprocVarTable);
    }
    LoadSide(SQLLexer1, FInputStream_1, SList1, pPreproc_On, pre.get(), FSourceLines);
    LoadSide(SQLLexer2, FInputStream_2, SList2, pPreproc_On, pre.get(), FFormattedLines);
    LinesCorrespondence = TLinesCorrespondence(FSourceLines.size(), -1);
}

bool TFormatChecker::TokensDiffer(const QString& AUpper1, const QString& AUpper2)
{
    const QString a = MultiLineForm(AUpper1);
    const QString b = MultiLineForm(AUpper2);
    if (a.contains(u'\n') || b.contains(u'\n') || a.contains(u'\r') || b.contains(u'\r')) {
        auto form = [](const QString& s) {
            QStringList lines = s.split(QLatin1String("\r\n"));
            for (QString& l : lines)
                l = l.trimmed();
            return lines.join(QLatin1String("#13#10")).trimmed();
        };
        return form(a) != form(b);
    }
    return a != b;
}

bool TFormatChecker::NextTokensMatch()
{
    if (SQLLexer1.yytext == QLatin1String(";"))
        return false;
    // Looks ahead on both sides and puts every reading state back, line breaks included.
    const TCheckerLexer::Snapshot s1 = SQLLexer1.Save();
    const TCheckerLexer::Snapshot s2 = SQLLexer2.Save();
    SQLLexer1.yylex();
    SQLLexer2.yylex();
    const bool same = SQLLexer1.yytext == SQLLexer2.yytext;
    SQLLexer1.Restore(s1);
    SQLLexer2.Restore(s2);
    return same;
}

bool TFormatChecker::Check()
{
    FErr_cnt = 0;
    CheckResults.Clear();
    TokensCorrespondence.Clear();
    SQLLexer1._recognize_pseudocode = FGeneratePseudocode;
    SQLLexer2._recognize_pseudocode = FGeneratePseudocode;
    try {
        for (;;) {
            const int t1 = SQLLexer1.yylex();
            const int t2 = SQLLexer2.yylex();
            if (t1 == TK_EOF || t2 == TK_EOF)
                break;
            if (OnFormatCheckStep())
                OnFormatCheckStep()();
            CheckBreak(QStringLiteral("Phase 4 TFormatChecker.Check"));

            const TTokenPosition srcPos{SQLLexer1.yycolno - int(SQLLexer1.yytext.size()), SQLLexer1.yylineno};
            const TTokenPosition fmtPos{SQLLexer2.yycolno - int(SQLLexer2.yytext.size()), SQLLexer2.yylineno};
            TokensCorrespondence.Add(PackTokenPosition(srcPos), PackTokenPosition(fmtPos));
            if (srcPos.y >= 1 && srcPos.y <= LinesCorrespondence.size())
                LinesCorrespondence[srcPos.y - 1] = fmtPos.y;

            // Tokens that differ in case alone agree, as their upper-case forms would.
            if (SameUpperCodeUnits(SQLLexer1.yytext, SQLLexer2.yytext))
                continue;
            const QString srcUpper = UpperCodeUnits(SQLLexer1.yytext);
            if (!TokensDiffer(srcUpper, UpperCodeUnits(SQLLexer2.yytext)))
                continue;
            ++FErr_cnt;
            TCheckItem* item = CheckResults.Add();
            item->yyNonFmt.Pos = srcPos;
            item->yyNonFmt.CodeLine = SQLLexer1.yyline;
            item->yyNonFmt.NotMatchingToken = SQLLexer1.yytext;
            item->yyFmt.Pos = fmtPos;
            item->yyFmt.CodeLine = SQLLexer2.yyline;
            item->yyFmt.NotMatchingToken = SQLLexer2.yytext;
            item->setAutofixedLabelTypo(NextTokensMatch());
            if (!item->AutofixedLabelTypo()) {
                // Tokens the formatter inserted: read on along the line until one agrees again.
                while (SQLLexer2.yylineno == fmtPos.y && !SQLLexer2.AtEnd()) {
                    if (SQLLexer2.yylex() == TK_EOF)
                        break;
                    if (!TokensDiffer(srcUpper, UpperCodeUnits(SQLLexer2.yytext)))
                        break;
                    item->yyFmt.NotMatchingToken += SQLLexer2.yytext;
                }
            }
            item->ParseData();
        }
    } catch (const EAnalysisBroken&) {
        throw;
    } catch (...) {
        return false;
    }

    // Gaps of the line map are filled where the formatted gap has the size of the source gap.
    const int n = int(LinesCorrespondence.size());
    int i = 0;
    while (i < n) {
        if (LinesCorrespondence[i] != -1) {
            ++i;
            continue;
        }
        const int r = i;
        while (i < n && LinesCorrespondence[i] == -1)
            ++i;
        if (i >= n)
            break;
        const int v = LinesCorrespondence[i];
        // A leading run is filled only when every value stays a real line (from 1).
        const bool fill = r == 0 ? v - i + r >= 1 : v - (i - r) == LinesCorrespondence[r - 1] + 1;
        if (fill)
            for (int j = r; j < i; ++j)
                LinesCorrespondence[j] = v - i + j;
    }
    return FErr_cnt == 0;
}

TTokenPosition TFormatChecker::FindNextCommentStart(TTokenPosition APos, const QStringList& ALines)
{
    const int line = std::max(1, APos.y);
    int col = std::max(1, APos.x);
    for (int l = line; l <= ALines.size(); ++l) {
        const QString& s = ALines.at(l - 1);
        int p = int(s.indexOf(QLatin1String("/*"), col - 1));
        if (p < 0)
            p = int(s.indexOf(QLatin1String("--"), col - 1));
        if (p >= 0)
            return TTokenPosition{p + 1, l};
        col = 1;
    }
    return APos;
}

QString TFormatChecker::LineCommentsToBlock(const QString& AText)
{
    enum { sNormal, sConverted, sBlock } state = sNormal;
    QString s = AText;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
        switch (state) {
        case sNormal:
            if (c == u'-' && next == u'-') {
                s.insert(i, QLatin1String("/*"));
                i += 4;
                state = sConverted;
                continue;
            }
            if (c == u'/' && next == u'*') {
                i += 2;
                state = sBlock;
                continue;
            }
            break;
        case sBlock:
            if (c == u'*' && next == u'/') {
                i += 2;
                state = sNormal;
                continue;
            }
            break;
        case sConverted:
            if (c == u'\r') {
                int j = i;
                while (j < s.size() && (s.at(j) == u' ' || s.at(j) == u'\t' || s.at(j) == u'\r' || s.at(j) == u'\n'))
                    ++j;
                if (j + 1 < s.size() && s.at(j) == u'-' && s.at(j + 1) == u'-') {
                    s[j] = u' ';
                    s[j + 1] = u' ';
                    i = j + 2;
                    continue;
                }
                s.insert(i, QLatin1String(" */"));
                i += 3;
                state = sNormal;
                continue;
            }
            if ((c == u'*' && next == u'/') || (c == u'/' && next == u'*')) {
                s[i] = u' ';
                s[i + 1] = u' ';
                i += 2;
                continue;
            }
            break;
        }
        ++i;
    }
    if (state == sConverted)
        s += QLatin1String(" */");
    return s;
}

TCommType TFormatChecker::ClassifyComment(TTokenItem& AItem, QString& AComment, int ABreaksInComments) const
{
    if (AItem.TokenNoAfter == 0)
        return ctBeforeCode;
    if (AComment.startsWith(QLatin1String("/*+")))
        return ctInside;
    const int L = SQLLexer1.yylineno - ABreaksInComments - 1;
    TCommType t = ctNewLine;
    if (L >= 0 && L < FCommentSource.size()) {
        const QString& line = FCommentSource.at(L);
        const int p = int(line.indexOf(AComment.left(2)));
        if (p > 0 && !line.left(p).trimmed().isEmpty())
            t = ctLineTail;
    }
    const int f = AItem.LineNo;
    if (f >= 1 && f <= FCommentOutput.size() &&
        !FCommentOutput.at(f - 1).mid(std::max(0, AItem.LinePosB - 1)).trimmed().isEmpty()) {
        t = ctInside;
        if (AComment.contains(QLatin1String("--")))
            AComment = LineCommentsToBlock(AComment);
    }
    return t;
}

namespace {
// Every comment the lexer reads starts with "--" or "/*" on one line: no
// comment starts after the last line holding either, whatever its literals
// are. The number of that line (from 1), 0 for a text without comments.
int lastCommentLine(const rtl::StringList& ALines)
{
    for (int i = ALines.count() - 1; i >= 0; --i) {
        const QString& line = ALines[i];
        if (line.contains(QLatin1String("--")) || line.contains(QLatin1String("/*")))
            return i + 1;
    }
    return 0;
}
} // namespace

bool TFormatChecker::GetComments(const rtl::StringList& AInputText, const rtl::StringList& AOutputText,
                                 TTokenCollection& ACommenterSourceTokens, bool ARemoveComments,
                                 const QString& AUnsupportedStmtsRemarkCode)
{
    // The walk below reads both texts in step only to place the source's
    // comments; a script of data statements often has none, and many have
    // only a heading.
    const int lastComment = lastCommentLine(AInputText);
    if (lastComment == 0)
        return false;
    FCommentSource = AInputText.toQStringList();
    FCommentOutput = AOutputText.toQStringList();
    LoadLexerInput(SQLLexer1, FInputStream_1, AInputText);
    LoadLexerInput(SQLLexer2, FInputStream_2, AOutputText);
    SQLLexer1.yyStoreComments = true;
    SQLLexer1._in_comments = false;
    SQLLexer1._recognize_pseudocode = FGeneratePseudocode;
    SQLLexer2._recognize_pseudocode = FGeneratePseudocode;
    const QString& R = AUnsupportedStmtsRemarkCode;

    bool gathered = false;
    int n = 1;
    TTokenPosition prevSrc{0, 0};
    TTokenPosition prevFmt{0, 0};
    bool end1 = false;
    bool end2 = false;
    try {
        while (!end1 || !end2) {
            CheckBreak(QStringLiteral("Phase 4 TFormatChecker.GetComments"));
            if (!end1)
                end1 = SQLLexer1.yylex() == TK_EOF;
            if (!end2)
                end2 = SQLLexer2.yylex() == TK_EOF;

            if (!SQLLexer1.yycomments.isEmpty()) {
                const QString collected = SQLLexer1.yycomments;
                QString C = collected.trimmed();
                const bool take = !ARemoveComments || C.startsWith(QStringLiteral("-- ") + R) ||
                                  C.startsWith(QStringLiteral("/*") + R);
                if (take && !C.isEmpty()) {
                    const int breaks = CountCrLf(collected);
                    TTokenItem& it = ACommenterSourceTokens.Add();
                    it.TokenNoBefore = n;
                    it.TokenNoAfter = n - 1;
                    it.NotFormattedPos = FindNextCommentStart(prevSrc, FCommentSource);
                    it.LineNo = prevFmt.y;
                    it.LinePosB = prevFmt.x;
                    it.FNLines = CountCrLf(C) + 1;
                    it.CType = ClassifyComment(it, C, breaks);
                    it.comment_line = C;
                    it.LineNoOut = it.LineNo;
                    it.PosOut = it.LinePosB;
                    if (it.LineNo >= 1 && it.LineNo <= FCommentOutput.size() &&
                        FCommentOutput.at(it.LineNo - 1).size() < it.LinePosB && it.LineNo < SQLLexer2.yylineno)
                        it.LinePosB = 1;
                    it.OraclePP = !R.isEmpty() && C.startsWith(QStringLiteral("/*") + R);
                    it.BreakAfter = IsBlankLine(FCommentSource, SQLLexer1.yylineno - 2);
                    it.BreakBefore = IsBlankLine(FCommentSource, SQLLexer1.yylineno - breaks - 2);
                    gathered = true;
                }
                SQLLexer1.yycomments.clear();
            }

            const bool same = SameUpperCodeUnits(SQLLexer1.yytext, SQLLexer2.yytext);
            const QString srcUpper = same ? QString() : UpperCodeUnits(SQLLexer1.yytext);
            if (!end1 && !end2 && !same && TokensDiffer(srcUpper, UpperCodeUnits(SQLLexer2.yytext)) &&
                !NextTokensMatch()) {
                const int line = SQLLexer2.yylineno;
                while (SQLLexer2.yylineno == line && !SQLLexer2.AtEnd()) {
                    if (SQLLexer2.yylex() == TK_EOF) {
                        end2 = true;
                        break;
                    }
                    if (!TokensDiffer(srcUpper, UpperCodeUnits(SQLLexer2.yytext)))
                        break;
                }
            }
            ++n;
            prevSrc = TTokenPosition{SQLLexer1.yycolno, SQLLexer1.yylineno};
            prevFmt = TTokenPosition{SQLLexer2.yycolno, SQLLexer2.yylineno};
            // The comments before this token are taken: with the source read
            // past the last line that may start one (and a line more, for a
            // line end read ahead), no comment is left to place.
            if (SQLLexer1.yylineno > lastComment + 1)
                break;
        }
    } catch (const EAnalysisBroken&) {
        throw;
    } catch (...) {
        return false;
    }
    return gathered;
}

} // namespace tw
