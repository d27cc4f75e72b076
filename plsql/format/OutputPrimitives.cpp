#include "plsql/format/OutputPrimitives.h"
#include "platform/rtl/DateTime.h"

#include <limits>

namespace tw {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

bool isBlank(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 32)
            return false;
    return true;
}

// How a routine that deletes lines disposes of their objects.
enum class ObjectPolicy { Free, Keep };

void disposeObject(void* obj, ObjectPolicy policy)
{
    if (!obj || policy == ObjectPolicy::Keep)
        return;
    delete static_cast<TListObject*>(obj);
}

ObjectPolicy policyOf(const TOwnerStringList& l)
{
    return l.OwnsObjects() ? ObjectPolicy::Free : ObjectPolicy::Keep;
}

void setLastLine(rtl::StringList& dst, const QString& s)
{
    dst.setStrings(dst.count() - 1, s);
}

// Appends in place: the list lets go of the line first, so the append does not
// copy it (a long line grows in amortised constant time per piece).
void appendLastLine(rtl::StringList& dst, const QString& piece)
{
    const int i = dst.count() - 1;
    QString line = dst[i];
    dst.setStrings(i, QString());
    line += piece;
    dst.setStrings(i, line);
}

void limitBlankLines(rtl::StringList& lines, int n, ObjectPolicy policy)
{
    // The blank lines of a multi-line literal or comment are its text.
    const std::vector<bool> inside = LinesContinuingLiteral(lines);
    int blanks = 0;
    int i = 0;
    qsizetype original = -1;   // the line's index before any removal
    while (i < lines.count()) {
        ++original;
        try {
            const QString& line = lines[i];
            if (original < qsizetype(inside.size()) && inside[size_t(original)]) {
                blanks = 0;
                ++i;
                continue;
            }
            if (!line.contains(kNoFormatMarker) && isBlank(line))
                ++blanks;
            else
                blanks = 0;
            if (blanks <= n) {
                if (line.contains(kNoFormatMarker))
                    lines.setStrings(i, RemoveNoFormatMarker(line));
                ++i;
                continue;
            }
            // The line goes; its mark moves to the next line when that has none.
            void* obj = lines.objects(i);
            lines.setObjects(i, nullptr);
            if (obj && i + 1 < lines.count() && !lines.objects(i + 1))
                lines.setObjects(i + 1, obj);
            else
                disposeObject(obj, policy);
            lines.remove(i);
        } catch (...) {
            ++i;
        }
    }
}

void removeInstrumentationLines(rtl::StringList& lines, ObjectPolicy policy)
{
    static const QString kStart = QStringLiteral("   ET_DEBUG.");
    static const QString kEnd = QStringLiteral(");");
    try {
        int i = 0;
        while (i < lines.count()) {
            if (!lines[i].contains(kStart)) {
                ++i;
                continue;
            }
            int last = i;
            if (!lines[i].contains(kEnd)) {
                last = i + 1;
                while (last < lines.count() && !lines[last].contains(kEnd))
                    ++last;
                if (last >= lines.count())
                    last = lines.count() - 1;
            }
            for (int k = last; k >= i; --k) {
                void* obj = lines.objects(k);
                lines.setObjects(k, nullptr);
                lines.remove(k);
                disposeObject(obj, policy);
            }
        }
    } catch (...) {
        // the walk stops at the first failure
    }
}

void freeListObjects(rtl::StringList& list, ObjectPolicy policy)
{
    for (int i = 0; i < list.count(); ++i) {
        void* obj = list.objects(i);
        list.setObjects(i, nullptr);
        try {
            disposeObject(obj, policy);
        } catch (...) {
            // a failing destructor leaves the slot cleared and the rest go on
        }
    }
}

} // namespace

// --- trimming

QString TrimText(const QString& Text)
{
    return TrimLeftText(TrimRightText(Text));
}

QString TrimLeftText(const QString& Text)
{
    qsizetype i = 0;
    while (i < Text.size() && Text.at(i).unicode() <= 32)
        ++i;
    return i == 0 ? Text : Text.mid(i);
}

QString TrimRightText(const QString& Text)
{
    qsizetype n = Text.size();
    while (n > 0 && Text.at(n - 1).unicode() <= 32)
        --n;
    return n == Text.size() ? Text : Text.left(n);
}

// --- line building

void AppendToLastLine(rtl::StringList& Dst, const QString& Text, bool NewLine)
{
    if (NewLine)
        Dst.add(QString());
    if (Text.isEmpty())
        return;
    // Nearly every text is one piece of a line: no break, nothing to split.
    if (!Text.contains(u'\n')) {
        if (Dst.count() > 0)
            appendLastLine(Dst, Text);
        else
            Dst.add(Text);
        return;
    }
    QString text = Text;
    if (!text.contains(kCRLF))
        text.replace(QStringLiteral("\n"), kCRLF);
    qsizetype start = 0;
    bool first = true;
    for (;;) {
        const qsizetype br = text.indexOf(kCRLF, start);
        const QString piece = text.mid(start, br < 0 ? -1 : br - start);
        if (first && Dst.count() > 0)
            appendLastLine(Dst, piece);
        else
            Dst.add(piece);
        first = false;
        if (br < 0)
            break;
        start = br + 2;
    }
}

void AddMultilineText(rtl::StringList& Dst, const QString& Text)
{
    if (Text.count(u'\n') < 2) {
        AppendToLastLine(Dst, Text, false);
        return;
    }
    const QStringList pieces = Text.split(u'\n');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString piece = pieces[i];
        // A CR LF break is one break: no CR stays at the end of a line.
        if (piece.endsWith(u'\r'))
            piece.chop(1);
        AppendToLastLine(Dst, piece, i > 0);
    }
}

void AddIndentedLine(rtl::StringList& Dst, int N)
{
    Dst.add(IndentSpaces(N));
}

void AppendSpaceToLastLine(rtl::StringList& Dst)
{
    if (Dst.count() == 0)
        return;
    const QString t = TrimRightText(Dst[Dst.count() - 1]);
    if (!t.isEmpty())
        setLastLine(Dst, t + u' ');
}

QString TrimLastLineForSpace(rtl::StringList& Dst)
{
    if (Dst.count() > 0)
        setLastLine(Dst, TrimRightText(Dst[Dst.count() - 1]));
    return QStringLiteral(" ");
}

void DropBlankLastLine(rtl::StringList& Dst)
{
    if (Dst.count() > 0 && isBlank(Dst[Dst.count() - 1])) {
        void* obj = Dst.objects(Dst.count() - 1);
        Dst.remove(Dst.count() - 1);
        disposeObject(obj, ObjectPolicy::Free);
    }
}

void AddLineAfterNonEmpty(rtl::StringList& Dst)
{
    if (Dst.count() > 0 && !TrimRightText(Dst[Dst.count() - 1]).isEmpty())
        Dst.add(QString());
}

void AddEmptyLineIfNeeded(rtl::StringList& Dst)
{
    const int n = Dst.count();
    if (n < 2 || !TrimRightText(Dst[n - 1]).isEmpty()) {
        Dst.add(QString());
        return;
    }
    if (!isBlank(Dst[n - 2]))
        Dst.add(IndentSpaces(int(Dst[n - 1].size())));
}

void AddBlankLinesBeforeBody(rtl::StringList& Dst, TContextRec& Ctx, bool Separate, bool UseGap,
                             const TOptionRec& Options)
{
    if (UseGap) {
        for (int i = 0; i < Options.LF_SubprogramGap; ++i)
            AppendToLastLine(Dst, QString(), true);
    } else if (Separate && Dst.count() > 0 && !Dst[Dst.count() - 1].isEmpty()) {
        AppendToLastLine(Dst, QString(), true);
    }
    AppendToLastLine(Dst, IndentText(Ctx, 0, Options.IndentSteps.IndentStep), !UseGap);
}

void LimitBlankLines(rtl::StringList& Lines, int N)
{
    limitBlankLines(Lines, N, ObjectPolicy::Free);
}

void LimitBlankLines(TOwnerStringList& Lines, int N)
{
    limitBlankLines(Lines, N, policyOf(Lines));
}

void RemoveInstrumentationLines(rtl::StringList& Lines)
{
    removeInstrumentationLines(Lines, ObjectPolicy::Free);
}

void RemoveInstrumentationLines(TOwnerStringList& Lines)
{
    removeInstrumentationLines(Lines, policyOf(Lines));
}

// --- reading the output

QString GetLastLine(const rtl::StringList& Dst)
{
    return Dst.count() > 0 ? Dst[Dst.count() - 1] : QString();
}

QString GetLastLineTrimmed(const rtl::StringList& Dst)
{
    return TrimText(GetLastLine(Dst));
}

TTokenPosition CurrentOutputPosition(const rtl::StringList& Dst)
{
    if (Dst.count() == 0)
        return TTokenPosition{1, 1};
    return TTokenPosition{int(Dst[Dst.count() - 1].size()) + 1, Dst.count()};
}

QString JoinLinesRange(const rtl::StringList& Dst, int From, int To)
{
    QStringList parts;
    for (int i = From; i <= To; ++i)
        if (i >= 0 && i < Dst.count())
            parts << TrimText(Dst[i]);
    return parts.join(u' ');
}

QString TextBetweenPositions(const rtl::StringList& Dst, TTokenPosition From, TTokenPosition To)
{
    auto line = [&Dst](int y) { return y >= 1 && y <= Dst.count() ? Dst[y - 1] : QString(); };
    if (From.y == To.y)
        return TrimText(line(From.y).mid(From.x - 1, qMax(0, To.x - From.x)));
    if (From.y > To.y)
        return QString();
    QStringList parts;
    parts << TrimText(line(From.y).mid(qMax(0, From.x - 1)));
    for (int y = From.y + 1; y < To.y; ++y)
        parts << TrimText(line(y));
    parts << TrimText(line(To.y).left(qMax(0, To.x - 1)));
    return parts.join(u' ');
}

// --- indentation and blank lines

QString IndentSpaces(int N)
{
    return N > 0 ? QString(N, u' ') : QString();
}

QString IndentSpacesIf(bool Flag, int N)
{
    return Flag ? IndentSpaces(qMin(N, 255)) : QString();
}

QString IndentText(TContextRec& Ctx, int Mode, int Amount)
{
    const int old = Ctx.gIdent;
    switch (Mode) {
    case 0:
        Ctx.gIdent += Amount;
        return IndentSpaces(Ctx.gIdent);
    case 1:
        Ctx.gIdent += Amount;
        return IndentSpaces(old);
    case 2:
        Ctx.gIdent = qMax(0, Ctx.gIdent - Amount);
        return IndentSpaces(Ctx.gIdent);
    case 3:
        Ctx.gIdent = qMax(0, Ctx.gIdent - Amount);
        return IndentSpaces(old);
    case 4:
        return IndentSpaces(Ctx.gIdent + Amount);
    default:
        return QString();
    }
}

bool NeedBlankLineFor(int Construct, const TContextRec& Ctx, const TOptionRec& o)
{
    switch (Construct) {
    case 0:
        return o.LF_DMLStmts;
    case 1:
        return o.LF_TypeDecl;
    case 2:
        return o.LF_CursorBody;
    case 3:
        return o.LF_PUDecl;
    case 4:
        return o.LF_PUBody && Ctx.BODY_level < 2;
    case 5:
        return o.LF_IF_1st_level ? o.LF_IF && Ctx.IF_level < 2 : o.LF_IF;
    case 6:
        return o.LF_LOOP_1st_level ? o.LF_LOOP && Ctx.LOOP_level < 2 : o.LF_LOOP;
    case 7:
        return o.LF_PLSQLBlock_1st_level ? o.LF_PLSQLBlock && Ctx.BLOCK_level < 2 : o.LF_PLSQLBlock;
    case 8:
        return o.LF_Label;
    default:
        return false;
    }
}

// --- brackets and operators

QString AddOpeningBracketText(rtl::StringList& Dst, const QString& Bracket, const TOptionRec& Options)
{
    bool spaced = false;
    if (Dst.count() > 0) {
        const QString t = TrimRightText(Dst[Dst.count() - 1]);
        if (!t.isEmpty()) {
            setLastLine(Dst, t);
            spaced = t.endsWith(Bracket);
            if ((spaced && Options.BracketsSpaceBetween) || NeedsSpaceBeforeBracket(t)) {
                setLastLine(Dst, t + u' ');
                spaced = true;
            }
        }
    }
    // An unknown style is the compact one: a bracket is never dropped.
    switch (Options.BracketsStyle) {
    case 1:
        return spaced ? Bracket : u' ' + Bracket;
    case 2:
        return Bracket + u' ';
    case 3:
        return spaced ? Bracket + u' ' : u' ' + Bracket + u' ';
    default:
        return Bracket;
    }
}

QString AddClosingBracketText(rtl::StringList& Dst, const QString& Bracket, const TOptionRec& Options)
{
    bool spaced = false;
    if (Dst.count() > 0) {
        const QString t = TrimRightText(Dst[Dst.count() - 1]);
        setLastLine(Dst, t);
        if (!t.isEmpty()) {
            spaced = t.endsWith(Bracket);
            if (spaced && Options.BracketsSpaceBetween)
                setLastLine(Dst, t + u' ');
        }
    }
    switch (Options.BracketsStyle) {
    case 2:
    case 3:
        return spaced ? Bracket : u' ' + Bracket;
    default:
        return Bracket;
    }
}

QString AddOpenParenthesis(rtl::StringList& Dst, const TOptionRec& Options)
{
    return AddOpeningBracketText(Dst, QStringLiteral("("), Options);
}

QString AddCloseParenthesis(rtl::StringList& Dst, const TOptionRec& Options)
{
    return AddClosingBracketText(Dst, QStringLiteral(")"), Options);
}

bool NeedsSpaceBeforeBracket(const QString& Line)
{
    qsizetype start = Line.size();
    while (start > 0) {
        const char16_t c = Line.at(start - 1).unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_')
            --start;
        else
            break;
    }
    if (start < Line.size()) {
        QString run = Line.mid(start);
        for (QChar& c : run)
            c = c.toUpper();
        if (kWordOperatorList.contains(u' ' + run + u' '))
            return true;
    }
    if (Line.isEmpty() || Line.back() == u' ')
        return false;
    return kOperatorCharList.contains(Line.back());
}

bool IsWordOperator(const QString& Operator)
{
    static const QString kSymbols = QStringLiteral("*/+-<>=!|^~");
    if (Operator.isEmpty())
        return false;
    for (QChar c : Operator)
        if (!kSymbols.contains(c))
            return true;
    return false;
}

QString SurroundOperator(rtl::StringList& Dst, const QString& Operator, const TOptionRec& Options)
{
    QString pad;
    if (Dst.count() > 0) {
        setLastLine(Dst, TrimRightText(Dst[Dst.count() - 1]));
        if (Options.OperSpaceBetween || IsWordOperator(Operator))
            pad = QStringLiteral(" ");
    }
    return pad + Operator + pad;
}

void AddOperatorWithWrap(rtl::StringList& Dst, TContextRec& Ctx, const QString& Operator, bool ForceWrap,
                         TOperatorAlignment Alignment, int NextLength, const TOptionRec& Options)
{
    const bool overflow = Dst.count() > 0 && NextLength >= 1 &&
                          Dst[Dst.count() - 1].size() + Operator.size() + (Options.OperSpaceBetween ? 2 : 0) +
                                  NextLength >
                              Options.RightMargin;
    if (!ForceWrap && !overflow) {
        AppendToLastLine(Dst, SurroundOperator(Dst, Operator, Options), false);
        return;
    }
    if (Alignment == caRight) {
        AppendToLastLine(Dst, SurroundOperator(Dst, Operator, Options), false);
        AppendToLastLine(Dst, IndentSpaces(Ctx.gOrigin), true);
        return;
    }
    const QString t = TrimLeftText(SurroundOperator(Dst, Operator, Options));
    int column = Ctx.gOrigin;
    if (Alignment == caLeftExprAligned) {
        column = Ctx.gOrigin - 2;
        if (t.endsWith(u' '))
            --column;
    }
    AppendToLastLine(Dst, IndentSpaces(column) + t, true);
}

// --- text utilities

QString SpaceIfNonBlank(const QString& Text)
{
    return isBlank(Text) ? QString() : QStringLiteral(" ");
}

QString JoinWithSpace(const QString& A, const QString& B)
{
    if (A.isEmpty() || B.isEmpty())
        return A + B;
    return A + u' ' + B;
}

QString PadText(const QString& Text, int Width, bool OnRight)
{
    if (Text.size() >= Width)
        return Text;
    const QString pad = IndentSpaces(Width - int(Text.size()));
    return OnRight ? Text + pad : pad + Text;
}

QString StripEnclosingDoubleQuotes(const QString& Text)
{
    if (Text.size() >= 2 && Text.startsWith(u'"') && Text.endsWith(u'"'))
        return Text.mid(1, Text.size() - 2);
    return Text;
}

QString RemoveNoFormatMarker(const QString& Text)
{
    if (!Text.contains(kNoFormatMarker))
        return Text;
    return QString(Text).remove(kNoFormatMarker);
}

int CountLineBreaks(const QString& Text)
{
    return int(Text.count(kCRLF));
}

int CountLineFeeds(const QString& Text)
{
    return int(Text.count(u'\n'));
}

int FirstLineLength(const QString& Text)
{
    const qsizetype cr = Text.indexOf(u'\r');
    return int(cr < 0 ? Text.size() : cr);
}

QString JoinLinesCRLF(const rtl::StringList& List)
{
    QString r;
    for (int i = 0; i < List.count(); ++i) {
        if (i > 0)
            r += kCRLF;
        r += List[i];
    }
    return r;
}

QString JoinTrimmedLines(const rtl::StringList& List, const QString& Suffix)
{
    QString r;
    for (int i = 0; i < List.count(); ++i) {
        if (i > 0)
            r += kCRLF;
        r += TrimText(List[i]);
    }
    if (!Suffix.isEmpty())
        r += Suffix;
    return r;
}

void FreeListObjects(rtl::StringList& List)
{
    freeListObjects(List, ObjectPolicy::Free);
}

void FreeListObjects(TOwnerStringList& List)
{
    freeListObjects(List, policyOf(List));
}

QString AssignTextAndLength(const QString& Text, int& Length)
{
    Length = int(Text.size());
    return Text;
}

void AdjustCounter(int& Counter, bool Flag, int Amount, bool Add)
{
    if (Flag)
        Counter += Add ? Amount : -Amount;
}

void AdjustCounterIfText(int& Counter, const QString& Text, int Amount, bool Add)
{
    AdjustCounter(Counter, !Text.isEmpty(), Amount, Add);
}

QString TrimFirstItem(const QString& Text, TContextRec& Ctx)
{
    if (!Ctx.gFirstItem)
        return Text;
    Ctx.gFirstItem = false;
    return TrimLeftText(Text);
}

QString FormatCurrentDateTime(const QString& DatePicture, const QString& TimePicture)
{
    const rtl::TDateTime now = rtl::Now();
    QString r = rtl::FormatDateTime(DatePicture, now);
    if (!isBlank(TimePicture))
        r += u' ' + rtl::FormatDateTime(TimePicture, now);
    return r;
}

QString FormatCallCountSuffix(int N)
{
    return N < 2 ? QString() : QStringLiteral(" (%1)").arg(N);
}

QString FormatCallCountTag(int N)
{
    return N < 2 ? QString() : QStringLiteral("#%1").arg(N);
}

void SplitCallCountSuffix(QString& Text, int& N)
{
    N = 0;
    const qsizetype open = Text.indexOf(u'(');
    if (open <= 0 || Text.count(u'(') != 1)
        return;
    qint64 value = 0;
    for (qsizetype i = open + 1; i < Text.size() && Text.at(i).isDigit() && Text.at(i).unicode() < 128; ++i) {
        value = value * 10 + (Text.at(i).unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return;  // no count a call tree could carry
    }
    N = int(value);
    if (N > 0)
        Text = TrimText(Text.left(open));
}


std::vector<bool> LinesContinuingLiteral(const rtl::StringList& Lines)
{
    enum { sCode, sString, sQuote, sComment } state = sCode;
    QChar closing;
    std::vector<bool> inside(size_t(Lines.count()), false);
    auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    for (int k = 0; k < Lines.count(); ++k) {
        inside[size_t(k)] = state != sCode;
        const QString& line = Lines[k];
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = line.at(i);
            switch (state) {
            case sString:
                if (c == u'\'') {
                    if (i + 1 < n && line.at(i + 1) == u'\'')
                        ++i;
                    else
                        state = sCode;
                }
                break;
            case sQuote:
                if (c == closing && i + 1 < n && line.at(i + 1) == u'\'') {
                    ++i;
                    state = sCode;
                }
                break;
            case sComment:
                if (c == u'*' && i + 1 < n && line.at(i + 1) == u'/') {
                    ++i;
                    state = sCode;
                }
                break;
            case sCode:
                if (c == u'-' && i + 1 < n && line.at(i + 1) == u'-') {
                    i = n;
                } else if (c == u'/' && i + 1 < n && line.at(i + 1) == u'*') {
                    ++i;
                    state = sComment;
                } else if (c == u'"') {
                    const qsizetype e = line.indexOf(u'"', i + 1);
                    i = e < 0 ? n : e;
                } else if (c == u'\'') {
                    state = sString;
                } else if (const qsizetype q = (c == u'n' || c == u'N') ? i + 1 : i;
                           (i == 0 || !identChar(line.at(i - 1))) && q + 2 < n
                           && (line.at(q) == u'q' || line.at(q) == u'Q') && line.at(q + 1) == u'\'') {
                    const QChar open = line.at(q + 2);
                    closing = open == u'[' ? QChar(u']') : open == u'(' ? QChar(u')') : open == u'{' ? QChar(u'}')
                              : open == u'<' ? QChar(u'>') : open;
                    i = q + 2;
                    state = sQuote;
                } else if (identChar(c)) {
                    while (i + 1 < n && identChar(line.at(i + 1)))
                        ++i;
                }
                break;
            }
        }
    }
    return inside;
}

} // namespace tw
