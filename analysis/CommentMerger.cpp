#include "analysis/CommentMerger.h"
#include "analysis/FormatChecker.h"
#include "app/GlobalsBase.h"
#include "app/ProductInfo.h"
#include "common/DisplayFormats.h"
#include "common/TextFields.h"
#include "plsql/lexer/LexLib.h"
#include "plsql/tree/OptionRec.h"
#include "platform/rtl/DateTime.h"

#include <QBuffer>

namespace tw {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

int LeadingBlanks(const QString& s)
{
    int i = 0;
    while (i < s.size() && IsBlank(s.at(i)))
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

QString TrimRight(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString Spaces(int n)
{
    return n > 0 ? QString(n, u' ') : QString();
}

QStringList SplitLines(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(u'\n');
}

bool HoldsText(const QString& s)
{
    return !s.trimmed().isEmpty();
}

QString LastLine(const TOwnerStringList& D)
{
    return D.count() ? D[D.count() - 1] : QString();
}

void SetLastLine(TOwnerStringList& D, const QString& s)
{
    if (D.count() == 0)
        D.add(s);
    else
        D.setStrings(D.count() - 1, s);
}

// Moves line i of S with its line object into D.
void CopyLine(TOwnerStringList& S, int i, TOwnerStringList& D)
{
    TListObject* obj = S.listObject(i);
    D.addObject(S[i], obj);
    if (S.OwnsObjects())
        S.setObjects(i, nullptr);
}

// Drops blank line i of S, which the blank line last written to D replaces.
// Code objects keep pointers to line marks, so the line's object is handed on,
// never freed: to D's last line, else to the next line of S, else kept by D.
void DropLine(TOwnerStringList& S, int i, TOwnerStringList& D)
{
    if (!S.OwnsObjects())
        return;
    TListObject* obj = S.listObject(i);
    if (!obj)
        return;
    S.setObjects(i, nullptr);
    if (D.OwnsObjects() && D.count() && !D.listObject(D.count() - 1))
        D.setObjects(D.count() - 1, obj);
    else if (i + 1 < S.count() && !S.listObject(i + 1))
        S.setObjects(i + 1, obj);
    else if (D.OwnsObjects())
        D.KeepDetached(obj);
    else
        S.KeepDetached(obj);
}

} // namespace

void TCommentMergerOptions::TakeLayoutFrom(const TOptionRec& AOpt)
{
    RightMargin = AOpt.RightMargin;
    CommentsRightJustify = AOpt.CommentsRightJustify;
}

QString GetExeFullVersion()
{
    TVersionValue v = ExeVersion();
    if (base::Project::IsInitialized())
        if (ComPtr<IProductInfo> info = base::Project::GetProductInfo())
            v = info->GetVersion();
    QString s = QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build);
    if (!v.Stage.isEmpty())
        s += QLatin1Char(' ') + v.Stage;
    return s;
}

TCommentMerger::TCommentMerger(TCustomLexer* pLexer, const TCommentMergerOptions& aPOpt)
    : SQLLexer(pLexer), POpt(aPOpt), FCRSuppressedViolationRanges(std::make_unique<TCommentDirectiveLog>())
{
}

TCommentMerger::~TCommentMerger() = default;

void TCommentMerger::ClearBuffers()
{
    SourceTokens.Clear();
    OutTokens.Clear();
}

void TCommentMerger::ClearInternals()
{
    if (SQLLexer) {
        if (auto* b = qobject_cast<QBuffer*>(SQLLexer->yyinput)) {
            b->close();
            b->setData(QByteArray());
            b->open(QIODevice::ReadWrite);
        }
        SQLLexer->yyclear();
        SQLLexer->ReleaseInput();
    }
    ClearBuffers();
}

QString TCommentMerger::MakeHeaderLine() const
{
    const QString when = DateTimeText
                             ? DateTimeText()
                             : rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), rtl::Now());
    return QStringLiteral("/*  Formatted on ") + when + QStringLiteral(" (") + QStringLiteral("Tarnwell") +
           QStringLiteral(" ver. ") + (VersionText ? VersionText() : QString()) + QStringLiteral(" / c") +
           QStringLiteral("5.11.718") + QStringLiteral(" p") + QStringLiteral("1.5.551") + QStringLiteral(") ") +
           POpt.TagLineText + QStringLiteral("  */");
}

int TCommentMerger::IndentOfLineFrom(const rtl::StringList& ALines, int AIndex)
{
    for (int i = std::max(0, AIndex); i < ALines.count(); ++i)
        if (HoldsText(ALines[i]))
            return LeadingBlanks(ALines[i]);
    return 0;
}

int TCommentMerger::GetCommentEndIndent(const QString& AText)
{
    const int e = int(AText.indexOf(QLatin1String("*/"), 1));
    if (e < 1 || e + 2 >= AText.size())
        return 0;
    QString t = AText.left(e - 1);
    const int lb = int(t.lastIndexOf(QLatin1String("\r\n")));
    if (lb >= 0)
        t = t.mid(lb + 2);
    return LeadingBlanks(t);
}

void TCommentMerger::RemoveOldHeader(QStringList& ALines)
{
    for (int i = 0; i < ALines.size(); ++i) {
        const QString& s = ALines.at(i);
        if (!s.contains(QLatin1String("(Tarnwell ver")) && !s.contains(QLatin1String("(Tarnwell core")))
            continue;
        ALines.removeAt(i);
        while (i < ALines.size() && !HoldsText(ALines.at(i)))
            ALines.removeAt(i);
        if (i > 0 && !HoldsText(ALines.at(i - 1)))
            ALines.removeAt(i - 1);
        return;
    }
}

void TCommentMerger::FormatCommentLines(const QString& AText, QStringList& ATarget, const TTokenItem& AItem,
                                        const rtl::StringList& S) const
{
    const QStringList lines = SplitLines(AText);
    const int a = IndentOfLineFrom(S, AItem.LineNoOut);
    const int b = GetCommentEndIndent(AText);
    if (lines.size() == 1) {
        ATarget << Spaces(a) + lines.first();
        return;
    }
    bool inBlock = false;
    for (int k = 0; k < lines.size(); ++k) {
        const QString& line = lines.at(k);
        const QString lt = TrimLeft(line);
        if (lt.startsWith(QLatin1String("/*"))) {
            if (!AItem.OraclePP && !lt.startsWith(QLatin1String("/*+")) && POpt.LF_Before_CommentBlock &&
                !ATarget.isEmpty() && HoldsText(ATarget.last()))
                ATarget << QString();
            ATarget << Spaces(a) + line;
            inBlock = true;
        } else {
            const int x = LeadingBlanks(line) - b;
            ATarget << Spaces(inBlock && x >= 1 ? a + x : a) + lt;
        }
        if (line.contains(QLatin1String("*/"))) {
            inBlock = false;
            if (POpt.LF_After_CommentBlock && !AItem.OraclePP &&
                (k + 1 == lines.size() || HoldsText(lines.at(k + 1))))
                ATarget << QString();
        }
    }
}

bool TCommentMerger::RuleOn(const QString& AGUID) const
{
    return FCodeReviewEngine && FCodeReviewEngine->RuleEnabled(AGUID);
}

void TCommentMerger::Alert(const QString& AGUID, int ALine, int ACol, const QString& AToken)
{
    if (RuleOn(AGUID))
        FCodeReviewEngine->RaiseAlert(AGUID, ALine, ACol, AToken);
}

void TCommentMerger::CheckHintComment(int ALine, int ACol, const QString& AHint)
{
    if (!RuleOn(CommentRules::RuleHint) && !RuleOn(CommentRules::ParallelHint) && !RuleOn(CommentRules::ChooseHint))
        return;
    const QString body = AHint.mid(3, std::max<qsizetype>(0, AHint.size() - 5)).trimmed();
    QStringList items;
    SplitQuoted(body, items, u" \t;()',@", false, true, 20);
    for (const QString& item : std::as_const(items)) {
        const QString u = UpperCodeUnits(item);
        if (u == QLatin1String("RULE"))
            Alert(CommentRules::RuleHint, ALine, ACol, u);
        else if (u == QLatin1String("PARALLEL"))
            Alert(CommentRules::ParallelHint, ALine, ACol, u);
        else if (u == QLatin1String("CHOOSE"))
            Alert(CommentRules::ChooseHint, ALine, ACol, u);
    }
}

void TCommentMerger::CheckNestedComments(TTokenPosition APos, const QString& AText, const QStringList& ALines)
{
    if (!RuleOn(CommentRules::NestedComment))
        return;
    TTokenPosition cur = APos;
    int p = int(AText.indexOf(QLatin1String("/*")));
    while (p >= 0) {
        const int e = int(AText.indexOf(QLatin1String("*/"), p + 2));
        const QString body = AText.mid(p + 2, (e < 0 ? AText.size() : e) - p - 2);
        const int nested = int(body.indexOf(QLatin1String("/*")));
        if (nested >= 0) {
            cur = TFormatChecker::FindNextCommentStart(TTokenPosition{cur.x + 2, cur.y}, ALines);
            const QString line = cur.y >= 1 && cur.y <= ALines.size() ? ALines.at(cur.y - 1) : QString();
            Alert(CommentRules::NestedComment, cur.y, cur.x, line);
            p += 2 + nested;
            continue;
        }
        if (e < 0)
            break;
        p = int(AText.indexOf(QLatin1String("/*"), e + 2));
        if (p >= 0)
            cur = TFormatChecker::FindNextCommentStart(TTokenPosition{cur.x + 2, cur.y}, ALines);
    }
}

bool TCommentMerger::MoveHintAfterDMLKeyword(int ALineNo, TOwnerStringList& D)
{
    const QString last = LastLine(D);
    const int h = int(last.indexOf(QLatin1String("/*+")));
    if (h < 0)
        return false;
    const int e = int(last.indexOf(QLatin1String("*/"), h + 3));
    const int hintEnd = e < 0 ? int(last.size()) : e + 2;
    const QString hint = last.mid(h, hintEnd - h);
    const QString rest = last.left(h) + last.mid(hintEnd);
    int p = -1;
    for (const char* kw : {"INSERT", "SELECT", "DELETE", "UPDATE"}) {
        p = int(rest.indexOf(QLatin1String(kw), 0, Qt::CaseInsensitive));
        if (p >= 0)
            break;
    }
    if (p < 0)
        return false;
    // The keyword and the character after it keep the line; the hint follows them.
    const int keep = p + 7;
    SetLastLine(D, rest.left(keep) + hint);
    D.add(Spaces(keep) + rest.mid(keep));
    CheckHintComment(ALineNo, keep, hint);
    return true;
}

void TCommentMerger::Merge_v2(TOwnerStringList& S, TOwnerStringList& D)
{
    CRSuppressedViolationRanges().Clear();
    const QStringList noLines;
    if (POpt.TagLine == 1) {
        D.add(QString());
        D.add(MakeHeaderLine());
        D.add(QString());
    }
    if (SourceTokens.Count() > 0) {
        const TTokenItem& first = SourceTokens.Item(0);
        if (first.TokenNoAfter == 0 && !first.comment_line.isEmpty()) {
            QStringList lines;
            FormatCommentLines(first.comment_line, lines, first, S);
            RemoveOldHeader(lines);
            const int firstLine = D.count() + 1;
            for (const QString& l : std::as_const(lines))
                D.add(l);
            if (HoldsText(LastLine(D)))
                D.add(QString());
            if (!lines.isEmpty()) {
                const QString text = lines.join(QStringLiteral("\r\n"));
                CRSuppressedViolationRanges().ParseComment(text, firstLine);
                if (TrimLeft(lines.first()).startsWith(QLatin1String("/*")))
                    CheckNestedComments(TTokenPosition{1, firstLine}, text, D.toQStringList());
            }
        }
    }
    if (SourceTokens.Count() == 0) {
        for (int i = 0; i < S.count(); ++i)
            CopyLine(S, i, D);
        return;
    }

    int next = 1;    // next line of S to copy, from 1
    int shift = 0;   // columns the last line of D has moved against S
    for (int k = 0; k < SourceTokens.Count(); ++k) {
        TTokenItem& it = SourceTokens.Item(k);
        for (; next <= it.LineNoOut && next <= S.count(); ++next) {
            CopyLine(S, next - 1, D);
            shift = 0;
        }
        next = std::max(next, it.LineNoOut + 1);
        const QString T = it.comment_line.trimmed();
        const bool multi = T.contains(u'\n');
        TTokenPosition P{0, 0};
        bool havePos = false;

        switch (it.CType) {
        case ctInside: {
            if (D.count() == 0)
                D.add(QString());
            const QString last = LastLine(D);
            const int cut = std::clamp(it.LinePosB + shift - 1, 0, int(last.size()));
            const QString head = last.left(cut);
            QString rest = last.mid(cut);
            const int restBlanks = LeadingBlanks(rest);
            if (multi) {
                QStringList lines;
                FormatCommentLines(T, lines, it, S);
                while (!lines.isEmpty() && !HoldsText(lines.first()))
                    lines.removeFirst();
                while (!lines.isEmpty() && !HoldsText(lines.last()))
                    lines.removeLast();
                const int i = IndentOfLineFrom(S, it.LineNoOut);
                SetLastLine(D, head);
                for (int l = 0; l < lines.size(); ++l)
                    D.add(l == 0 ? Spaces(i) + TrimLeft(lines.at(l)) : lines.at(l));
                shift = i - it.LinePosB + 1 - restBlanks;
                D.add(Spaces(i) + rest.mid(restBlanks));
            } else if (T.startsWith(QLatin1String("/*+")) ||
                       head.size() + T.size() + rest.size() + 2 > POpt.RightMargin) {
                if (T.startsWith(QLatin1String("/*+")))
                    CheckHintComment(it.LineNoOut, it.LinePosB, T);
                const int i = IndentOfLineFrom(S, it.LineNoOut);
                SetLastLine(D, head + QLatin1Char(' ') + T);
                shift = i - it.LinePosB + 1 - restBlanks;
                D.add(Spaces(i) + rest.mid(restBlanks));
            } else {
                shift += int(T.size()) + 2;
                rest = rest.mid(restBlanks);
                shift -= restBlanks;
                const QString h = TrimRight(head);
                shift -= int(head.size() - h.size());
                SetLastLine(D, h + QLatin1Char(' ') + T + QLatin1Char(' ') + rest);
            }
            break;
        }
        case ctLineTail: {
            Alert(CommentRules::EndOfLineComment, it.LineNoOut, it.LinePosB, T);
            if (D.count() == 0)
                D.add(QString());
            if (!multi) {
                const QString last = LastLine(D);
                QString add;
                if (POpt.CommentsRightJustify) {
                    const int width = POpt.RightMargin - int(last.size());
                    add = width > T.size() ? Spaces(width - int(T.size())) + T : T;
                } else {
                    add = QStringLiteral("  ") + T;
                }
                SetLastLine(D, last + add);
                P = TTokenPosition{int(last.size() + add.size() - T.size()) + 1, D.count()};
                havePos = true;
                MoveHintAfterDMLKeyword(D.count(), D);
            } else {
                QStringList lines;
                FormatCommentLines(T, lines, it, S);
                const QString firstLine = lines.isEmpty() ? QString() : lines.first().trimmed();
                const QString last = LastLine(D);
                QString gap = QStringLiteral("  ");
                if (POpt.CommentsRightJustify) {
                    const int room = POpt.RightMargin - int(last.size()) - int(firstLine.size());
                    gap = Spaces(std::max(0, room));
                }
                SetLastLine(D, last + gap + firstLine);
                P = TTokenPosition{int(last.size() + gap.size()) + 1, D.count()};
                havePos = true;
                const int lineNo = D.count();
                if (MoveHintAfterDMLKeyword(lineNo, D)) {
                    for (int l = 1; l < lines.size(); ++l)
                        D.insert(D.count() - 1, lines.at(l));
                } else {
                    for (int l = 1; l < lines.size(); ++l)
                        D.add(lines.at(l));
                }
            }
            break;
        }
        case ctNewLine: {
            if (D.count() == 0)
                break;
            const bool lfBefore = it.BreakBefore || (!it.OraclePP && POpt.LF_Before_CommentBlock);
            const bool lfAfter = it.BreakAfter || (!it.OraclePP && POpt.LF_After_CommentBlock);
            if (!multi) {
                const int i = IndentOfLineFrom(S, it.LineNoOut);
                if (lfBefore && HoldsText(LastLine(D)))
                    D.add(QString());
                D.add(Spaces(i) + T);
                P = TTokenPosition{i + 1, D.count()};
                havePos = true;
            } else {
                QStringList lines;
                FormatCommentLines(T, lines, it, S);
                if (!lines.isEmpty() && HoldsText(lines.last()) && lfBefore && HoldsText(LastLine(D)))
                    D.add(QString());
                P = TTokenPosition{lines.isEmpty() ? 1 : LeadingBlanks(lines.first()) + 1, D.count() + 1};
                havePos = true;
                for (const QString& l : std::as_const(lines))
                    D.add(l);
            }
            if (lfAfter && HoldsText(LastLine(D)))
                D.add(QString());
            // Blank lines of the formatted text after the anchor would double the one just written.
            while (next <= S.count() && !HoldsText(S[next - 1])) {
                DropLine(S, next - 1, D);
                ++next;
            }
            break;
        }
        default:
            break;
        }

        if (havePos && (it.CType == ctBeforeCode || it.CType == ctLineTail || it.CType == ctNewLine)) {
            CRSuppressedViolationRanges().ParseComment(T, P.y);
            if (T.startsWith(QLatin1String("/*")))
                CheckNestedComments(P, T, D.toQStringList());
        }
    }
    for (; next <= S.count(); ++next)
        CopyLine(S, next - 1, D);
}

void TCommentMerger::GenerateCRAlertsFromComments(const rtl::StringList& ACodeLines)
{
    CRSuppressedViolationRanges().Clear();
    const QStringList lines = ACodeLines.toQStringList();
    for (int k = 0; k < SourceTokens.Count(); ++k) {
        const TTokenItem& it = SourceTokens.Item(k);
        QString T = it.comment_line;
        if (it.CType == ctInside && !T.contains(u'\n') && T.startsWith(QLatin1String("/*+")))
            CheckHintComment(it.LineNoOut, std::max(1, it.PosOut - 6), T);
        const int p = int(T.indexOf(QLatin1String("/*")));
        if (p > 0)
            T = T.mid(p);
        if (it.CType == ctBeforeCode || it.CType == ctLineTail || it.CType == ctNewLine)
            CRSuppressedViolationRanges().ParseComment(it.comment_line, it.NotFormattedPos.y);
        if (it.CType == ctLineTail)
            Alert(CommentRules::EndOfLineComment, it.LineNoOut, it.PosOut, T);
        CheckNestedComments(it.NotFormattedPos, T, lines);
    }
}

} // namespace tw
