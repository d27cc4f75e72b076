#include "review/suppression/Suppression.h"

#include "common/LangText.h"
#include "project/database/SQLiteDB.h"

#include <QStringList>

namespace tw {

namespace {

const QString kUnrecognised = QStringLiteral(
    "The Code Review Rule specification was not recognized. Expected notation: {CA-all} or {CA-N} or {CA-N,N...} "
    "where N is a Code Review rule ID/\tСпецификация правил обзора кода не распознана в директиве подавления "
    "нарушений. Ожидаемый синтаксис: {CA-all} или {CA-N} или {CA-N,N...}, где N это номер правила обзора кода\t");
const QString kListExpected = QStringLiteral(
    "A comma separated list of Code Review rule IDs or ALL keyword expected in the suppression directive "
    "{CA-...}\tОжидался список номеров правил обзора кода либо ключевое слово ALL в директиве подавления нарушений "
    "{CA-...}\t");
const QString kSpecNotExpected = QStringLiteral(
    "The Code Review Rule specification was not expected in the resume directive {CA+}\tСпецификация правил "
    "обзора кода не ожидалась в директиве возобновления анализа нарушений {CA+}\t");
const QString kNoSuppression = QStringLiteral(
    "No suppression directives {CA-...} found before the resume directive {CA+}\tДирективы подавления {CA-...} не "
    "были найдены до директивы возобновления анализа нарушений {CA+}\t");

constexpr int kMaxRowsPerInsert = 100;

bool blank(QChar c) { return c.unicode() <= ' '; }

QString trimmed(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString lowerUnits(const QString& s)
{
    QString l = s;
    for (QChar& c : l)
        c = c.toLower();
    return l;
}

// A decimal integer after optional leading blanks; nothing may follow it.
bool toRuleId(const QString& piece, int& out)
{
    int i = 0;
    while (i < piece.size() && (piece[i] == u' ' || piece[i] == u'\t'))
        ++i;
    const QString rest = piece.mid(i);
    if (rest.isEmpty())
        return false;
    int j = (rest[0] == u'-' || rest[0] == u'+') ? 1 : 0;
    if (j >= rest.size())
        return false;
    for (int k = j; k < rest.size(); ++k)
        if (rest[k] < u'0' || rest[k] > u'9')
            return false;
    bool ok = false;
    out = rest.toInt(&ok);
    return ok;
}

const TRegExpr& directiveRegExpr()
{
    static const TRegExpr re(QStringLiteral("\\{CA[\\s]*(\\+|-)[\\s]*(all|([0-9,\\s]+))*\\}"), true);
    return re;
}

} // namespace

// ---- rule-ID lists ---------------------------------------------------------------

QString TSuppressedRuleIds::AsString() const
{
    if (RangeType == TRangeType::All)
        return QStringLiteral("all");
    QStringList parts;
    for (int id : *this)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

void TSuppressedRuleIds::FromString(const QString& AValue)
{
    clear();
    if (AValue == QLatin1String("all")) {
        RangeType = TRangeType::All;
        return;
    }
    RangeType = TRangeType::List;
    QStringList pieces = AValue.split(QLatin1Char(','));
    if (pieces.size() > 1000) {
        const QString rest = pieces.mid(999).join(QLatin1Char(','));
        pieces = pieces.mid(0, 999);
        pieces << rest;
    }
    for (const QString& p : pieces) {
        int id = 0;
        if (!p.isEmpty() && toRuleId(p, id))
            append(id);
    }
}

// ---- items -------------------------------------------------------------------------

bool TCommentDirectiveItem::LineInRange(int ALineNo) const
{
    if (ItemType == TItemType::FullRange)
        return true;
    if (LineRangeFrom != 0 && ALineNo < LineRangeFrom)
        return false;
    return LineRangeTo == 0 || ALineNo <= LineRangeTo;
}

QString TCommentDirectiveItem::ReasonComment() const
{
    return QStringLiteral("Suppressed by the ") +
           (ItemType == TItemType::Template ? QStringLiteral("template ") : QStringLiteral("comment directive ")) +
           QLatin1Char('"') + Reason + QLatin1Char('"');
}

// ---- the list ------------------------------------------------------------------------

void TCommentDirectiveItemCollection::Clear()
{
    FItems.clear();
    FParseErrors.clear();
}

void TCommentDirectiveItemCollection::addParseError(int ALine, const QString& AText)
{
    const QString text = PickLangText(AText);
    auto it = FParseErrors.find(ALine);
    if (it == FParseErrors.end())
        FParseErrors.insert(ALine, text);
    else
        *it += QStringLiteral("; ") + text;
}

TCommentDirectiveItem* TCommentDirectiveItemCollection::AddItem(TCommentDirectiveItem::TItemType AItemType,
                                                                int ALineRangeFrom, int ALineRangeTo,
                                                                const QString& ARuleIDs, const QString& AReason)
{
    auto item = std::make_unique<TCommentDirectiveItem>();
    item->ItemType = AItemType;
    item->LineRangeFrom = ALineRangeFrom;
    item->LineRangeTo = ALineRangeTo;
    item->Reason = AReason;
    if (!ARuleIDs.isEmpty()) {
        item->RuleIds.FromString(ARuleIDs);
        if (item->RuleIds.RangeType == TSuppressedRuleIds::TRangeType::List && item->RuleIds.isEmpty())
            addParseError(ALineRangeFrom, kUnrecognised);
    } else {
        // No rule text is no rule: a directive that named none, or a template
        // whose condition chose none, must not come back as "all".
        item->RuleIds.RangeType = TSuppressedRuleIds::TRangeType::List;
    }
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

bool TCommentDirectiveItemCollection::ParseComment(const QString& AValue, int ALineNumber)
{
    bool found = false;
    const QStringList lines = AValue.split(QStringLiteral("\r\n"));
    for (int k = 0; k < lines.size(); ++k) {
        const QString& line = lines[k];
        const int lineNo = ALineNumber + k;
        for (const TRegExpr::TMatch& m : FindDirectives(line)) {
            if (!m.present(1))
                continue;
            const QString sign = trimmed(m.text(1));
            if (sign == QLatin1String("-")) {
                if (!m.present(2)) {
                    addParseError(lineNo, kListExpected);
                    continue;
                }
                for (auto& item : FItems)
                    if (item->LineRangeTo == 0)
                        // Closed on its first line: it holds no line (0 would mean open).
                        item->LineRangeTo = lineNo - 1 >= 1 ? lineNo - 1 : TCommentDirectiveItem::EmptyRangeTo;
                AddItem(TCommentDirectiveItem::TItemType::LineRange, lineNo, 0, lowerUnits(trimmed(m.text(2))), line);
                found = true;
            } else if (sign == QLatin1String("+")) {
                found = true;
                if (m.present(2))
                    addParseError(lineNo, kSpecNotExpected);
                for (auto& item : FItems)
                    if (item->LineRangeTo == 0)
                        item->LineRangeTo = lineNo;
                if (FItems.empty())
                    addParseError(lineNo, kNoSuppression);
            }
        }
    }
    return found;
}

bool TCommentDirectiveItemCollection::IsResumeLine(const QString& AValue) const
{
    for (const TRegExpr::TMatch& m : FindDirectives(AValue))
        if (m.present(1) && trimmed(m.text(1)) == QLatin1String("+"))
            return true;
    return false;
}

bool TCommentDirectiveItemCollection::IsLineInRange(int ALineNo) const
{
    for (const auto& item : FItems)
        if (item->LineInRange(ALineNo))
            return true;
    return false;
}

void TCommentDirectiveItemCollection::Load(int ACodeID, TASQLite3DB& ADB)
{
    Clear();
    TASQLite3Query q(ADB, QStringLiteral("SELECT ITEM_TYPE, LINE_RANGE_FROM, LINE_RANGE_TO, RULE_IDS, REASON FROM "
                                         "CRViolSuppRangeItems WHERE CODEID = :CODEID"));
    q.ParamInt(QStringLiteral("CODEID"), ACodeID);
    for (q.Open(); !q.Eof(); q.Next()) {
        const int type = int(q.FieldInt(0));
        if (type < 0 || type > 2)
            continue;
        AddItem(TCommentDirectiveItem::TItemType(type), int(q.FieldInt(1)), int(q.FieldInt(2)), q.FieldText(3),
                q.FieldText(4));
    }
}

void TCommentDirectiveItemCollection::Save(int ACodeID, TASQLite3DB& ADB) const
{
    size_t i = 0;
    while (i < FItems.size()) {
        const int rows = int(std::min<size_t>(kMaxRowsPerInsert, FItems.size() - i));
        QString sql = QStringLiteral(
            "INSERT INTO CRViolSuppRangeItems (CODEID, ITEM_TYPE, LINE_RANGE_FROM, LINE_RANGE_TO, RULE_IDS, REASON) "
            "VALUES ");
        for (int r = 0; r < rows; ++r)
            sql += (r ? QStringLiteral(", ") : QString()) +
                   QStringLiteral("(:C%1, :T%1, :F%1, :L%1, :R%1, :W%1)").arg(r);
        TASQLite3Query q(ADB, sql);
        for (int r = 0; r < rows; ++r, ++i) {
            const TCommentDirectiveItem& item = *FItems[i];
            const QString n = QString::number(r);
            q.ParamInt(QLatin1Char('C') + n, ACodeID);
            q.ParamInt(QLatin1Char('T') + n, int(item.ItemType));
            q.ParamInt(QLatin1Char('F') + n, item.LineRangeFrom);
            q.ParamInt(QLatin1Char('L') + n, item.LineRangeTo);
            q.ParamText(QLatin1Char('R') + n, item.RuleIds.AsString());
            q.ParamText(QLatin1Char('W') + n, item.Reason);
        }
        q.ExecSQL();
    }
}

// ---- the directive reader ---------------------------------------------------------------

QString TCRSuppressedViolationLineRanges::DirectiveSearchText(const QString& ALine, int* AOffset)
{
    int b = 0;
    while (b < ALine.size() && blank(ALine[b]))
        ++b;
    if (AOffset)
        *AOffset = b;
    return ALine.mid(b);
}

QVector<TRegExpr::TMatch> TCRSuppressedViolationLineRanges::FindDirectives(const QString& ALine) const
{
    const QString text = DirectiveSearchText(ALine);
    if (!text.startsWith(QLatin1String("--")))
        return {};
    return directiveRegExpr().MatchAll(text, 2);
}

TCommentDirectiveItem* TCRSuppressedViolationLineRanges::CheckViolationSuppressed(int ALineNo, int ARuleID) const
{
    for (const auto& item : FItems)
        if (item->LineInRange(ALineNo) && item->RuleIds.Covers(ARuleID))
            return item.get();
    return nullptr;
}

QString TCRSuppressedViolationLineRanges::ComposeSuppressComment(const QString& ARuleIDs)
{
    return ARuleIDs.isEmpty() ? QString() : QStringLiteral("-- {CA- %1}").arg(ARuleIDs);
}

QString TCRSuppressedViolationLineRanges::ComposeResumeComment()
{
    return QStringLiteral("-- {CA+}");
}

} // namespace tw
