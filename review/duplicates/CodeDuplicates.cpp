#include "review/duplicates/CodeDuplicates.h"

#include <algorithm>

#include "common/LangText.h"
#include "platform/rtl/StringList.h"
#include "project/database/SQLiteDB.h"

#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tw {

namespace {

bool inOperatorSet(char16_t c)
{
    switch (c) {
    case u' ': case u'(': case u'*': case u'+': case u',': case u'-': case u'.': case u'/': case u'<': case u'=':
    case u'>':
        return true;
    default:
        return false;
    }
}
bool inDigitSet(char16_t c) { return c == u' ' || (c >= u'0' && c <= u'9'); }

// Rows of whole numbers go out as INSERT statements of at most 100 tuples with
// their values bound: one prepared statement serves every full batch, where a
// text of literals had to be parsed anew for each.
class TBatchInsert {
public:
    TBatchInsert(TASQLite3DB& ADB, const QString& AHead, int AColumns)
        : FHead(AHead), FColumns(AColumns), FStatements(ADB, kRows, [this](int ARows) { return text(ARows); })
    {
    }
    TBatchInsert(const TBatchInsert&) = delete;
    TBatchInsert& operator=(const TBatchInsert&) = delete;
    void Add(std::initializer_list<qint64> AValues)
    {
        Q_ASSERT(int(AValues.size()) == FColumns);
        FValues.insert(FValues.end(), AValues.begin(), AValues.end());
        if (++FCount == kRows)
            Flush();
    }
    void Flush()
    {
        if (!FCount)
            return;
        TASQLite3Query& q = FStatements.For(FCount);
        for (size_t i = 0; i < FValues.size(); ++i)
            q.ParamIntAt(int(i) + 1, FValues[i]);
        q.ExecSQL();
        FValues.clear();
        FCount = 0;
    }

private:
    static constexpr int kRows = 100;
    QString text(int ARows) const
    {
        QString tuple = QStringLiteral("(");
        for (int c = 0; c < FColumns; ++c)
            tuple += c ? QStringLiteral(", ?") : QStringLiteral("?");
        tuple += QLatin1Char(')');
        QString sql = FHead;
        for (int r = 0; r < ARows; ++r)
            sql += r ? QStringLiteral(", ") + tuple : tuple;
        return sql;
    }

    QString FHead;
    int FColumns;
    std::vector<qint64> FValues;
    int FCount = 0;
    TBatchStatements FStatements;
};

int maxID(TASQLite3DB& ADB, const QString& ASQL)
{
    TASQLite3Query q(ADB, ASQL);
    q.Open();
    const int r = q.Eof() ? 0 : int(q.FieldInt(0));
    q.Close();
    return r;
}

} // namespace

// ---------------------------------------------------------------------------

bool TCDScriptHash::Compare(const TCDScriptHash& AHash) const
{
    if (size() != AHash.size())
        return false;
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i].first != AHash[i].first)
            return false;
    return true;
}

TCDScriptHash* TCDScriptHash::GetRange(int AFrom, int ACount) const
{
    auto* r = new TCDScriptHash();
    r->assign(begin() + AFrom, begin() + AFrom + ACount);
    return r;
}

void TCDAddressList::AddChecked(TCDAddressItem* AItem)
{
    std::unique_ptr<TCDAddressItem> item(AItem);
    for (const auto& a : *this)
        if (a->Wrapper == AItem->Wrapper && a->Index == AItem->Index)
            return;
    push_back(std::move(item));
}

int TCDAddressList::GetMaxSavedID(TASQLite3DB& ADB)
{
    return maxID(ADB, QStringLiteral("select IfNull(max(A.ID), 0) as ID from CRDupAddresses as A "));
}

// ---------------------------------------------------------------------------

TCDScriptWrapper::TCDScriptWrapper(int ACodeID) : CodeID(ACodeID) {}
TCDScriptWrapper::~TCDScriptWrapper() = default;

void TCDScriptWrapper::GenerateScripHash(const QStringList& AStrings)
{
    ScriptHash.clear();
    TParserState state = TParserState::Normal;
    for (int i = 0; i < AStrings.size(); ++i) {
        const QString& line = AStrings[i];
        int b = 0, e = line.size();
        while (b < e && line[b].unicode() <= 32)
            ++b;
        while (e > b && line[e - 1].unicode() <= 32)
            --e;
        const QStringView t = QStringView(line).mid(b, e - b);
        if (t.isEmpty() || t == u"/" || t == u";")
            continue;
        const qint32 h = ProcessString(RemoveLiterals(line, state));
        if (h != 0)
            ScriptHash.emplace_back(h, i);
    }
}

void TCDScriptWrapper::GenerateScripHash(const rtl::StringList& AStrings)
{
    QStringList l;
    l.reserve(AStrings.count());
    for (int i = 0; i < AStrings.count(); ++i)
        l.append(AStrings[i]);
    GenerateScripHash(l);
}

QString TCDScriptWrapper::RemoveLiterals(const QString& AString, TParserState& S)
{
    using P = TParserState;
    if (S == P::SingleLineComment || S == P::DatabaseLink || S == P::Minus || S == P::Slash)
        S = P::Normal;
    QString r;
    r.reserve(AString.size());
    auto delBoth = [&r] {
        if (!r.isEmpty())
            r.chop(1);
    };
    for (QChar qc : AString) {
        const char16_t c = qc.unicode();
        bool keep = true;
        switch (S) {
        case P::Normal:
        case P::CanDigitLiteral:
            if (c == u'\'') {
                S = P::StringListeral;
                keep = false;
            } else if (c == u'"')
                S = P::Qualifier;
            else if (c == u'-')
                S = P::Minus;
            else if (c == u'/')
                S = P::Slash;
            else if (c == u'@')
                S = P::DatabaseLink;
            else if (inOperatorSet(c))
                S = P::CanDigitLiteral;
            else if (S == P::CanDigitLiteral && inDigitSet(c))
                keep = false;
            else
                S = P::Normal;
            break;
        case P::StringListeral:
            if (c == u'\'')
                S = P::Normal;
            keep = false;
            break;
        case P::Qualifier:
            if (c == u'"')
                S = P::Normal;
            break;
        case P::DatabaseLink:
            if (c == u'.')
                S = P::Normal;
            break;
        case P::Minus:
            if (c == u'-') {
                S = P::SingleLineComment;
                delBoth();
                keep = false;
            } else if (inDigitSet(c))
                keep = false;
            else
                S = P::Normal;
            break;
        case P::Slash:
            if (c == u'*') {
                S = P::BlockComment;
                delBoth();
                keep = false;
            } else if (c != u'/')
                S = P::Normal;
            break;
        case P::BlockComment:
            if (c == u'*')
                S = P::Asterisk;
            keep = false;
            break;
        case P::Asterisk:
            if (c == u'/')
                S = P::Normal;
            else if (c != u'*')
                S = P::BlockComment;
            keep = false;
            break;
        case P::SingleLineComment:
            if (c == 13)
                S = P::Char13;
            else
                keep = false;
            break;
        case P::Char13:
            if (c == 10)
                S = P::Normal;
            else if (c != 13)
                S = P::SingleLineComment;
            break;
        }
        if (keep)
            r.append(qc);
    }
    if (S == P::SingleLineComment)
        S = P::Normal;
    return r;
}

qint32 TCDScriptWrapper::ProcessString(const QString& AString)
{
    // Stored and compared across runs: a fixed per-code-unit case mapping, never the locale.
    quint32 h = 0;
    for (QChar c : AString) {
        if (c == u' ' || c == u'\t')
            continue;
        const char16_t u = c.toLower().toUpper().unicode();
        h = ((h << 5) | (h >> 27)) ^ quint32(u);
    }
    return qint32(h);
}

int TCDScriptWrapper::GetSimilarHashCount(const TCDScriptHash& H1, const TCDScriptHash& H2, int I1, int I2, int M)
{
    const int n1 = int(H1.size()) - I1, n2 = int(H2.size()) - I2;
    if (n1 < M || n2 < M)
        return 0;
    int k = 0;
    for (; k < M; ++k)
        if (H1[I1 + k].first != H2[I2 + k].first)
            return k;
    while (k < n1 && k < n2 && H1[I1 + k].first == H2[I2 + k].first)
        ++k;
    return k;
}

TCDScriptWrapper::THashPositions TCDScriptWrapper::HashPositions(const TCDScriptHash& H)
{
    THashPositions r;
    r.reserve(H.size());
    for (size_t i = 0; i < H.size(); ++i)
        r.emplace_back(H[i].first, int(i));
    std::sort(r.begin(), r.end());
    return r;
}

TCDCompareResult TCDScriptWrapper::CompareHash(TCDScriptWrapper* W1, TCDScriptWrapper* W2, int M)
{
    return CompareHash(W1, W2, M, HashPositions(W2->ScriptHash));
}

TCDCompareResult TCDScriptWrapper::CompareHash(TCDScriptWrapper* W1, TCDScriptWrapper* W2, int M,
                                               const THashPositions& AAt2)
{
    // The walk over the second script steps one line past every line whose hash
    // differs from the current line of the first (those give no match), so it
    // goes straight from one line of the same hash to the next: the same
    // matches, without comparing every pair of lines.
    TCDCompareResult result;
    const bool same = W1 == W2;
    const int n1 = int(W1->ScriptHash.size());
    int p1 = 0;
    while (p1 < n1) {
        int longest = 0;
        const qint32 h = W1->ScriptHash[p1].first;
        auto at = std::lower_bound(AAt2.begin(), AAt2.end(), std::make_pair(h, 0));
        int p2 = 0;
        while (at != AAt2.end() && at->first == h) {
            if (at->second < p2) {
                at = std::lower_bound(at, AAt2.end(), std::make_pair(h, p2));
                continue;
            }
            p2 = at->second;
            const int r = (same && p1 == p2) ? 0 : GetSimilarHashCount(W1->ScriptHash, W2->ScriptHash, p1, p2, M);
            if (r >= M && M > 0 && !(same && p1 < p2 && p1 + r - 1 >= p2)) {
                auto item = std::make_unique<TCDCompareResultItem>();
                item->Address1 = std::make_unique<TCDAddressItem>();
                item->Address1->Wrapper = W1;
                item->Address1->Index = p1;
                item->Address2 = std::make_unique<TCDAddressItem>();
                item->Address2->Wrapper = W2;
                item->Address2->Index = p2;
                item->SimilarLinesCount = r;
                result.push_back(std::move(item));
            }
            p2 += r > 0 ? r : 1;
            longest = std::max(longest, r);
            ++at;
        }
        p1 += longest > 0 ? longest : 1;
    }
    return result;
}

void TCDScriptWrapper::Save(int ACodeID, TASQLite3DB& ADB) const
{
    if (ScriptHash.empty())
        return;
    TBatchInsert ins(ADB, QStringLiteral("INSERT INTO CRScriptHashes (CODEID, LINE_ID, HASH, LINE_NO) VALUES "), 4);
    for (size_t i = 0; i < ScriptHash.size(); ++i)
        ins.Add({ACodeID, qint64(i), ScriptHash[i].first, ScriptHash[i].second});
    ins.Flush();
}

void TCDScriptWrapper::Load(int ACodeID, TASQLite3DB& ADB)
{
    ScriptHash.clear();
    TASQLite3Query q(ADB, QStringLiteral("SELECT HASH, LINE_NO FROM CRScriptHashes WHERE CODEID = :CODEID ORDER BY LINE_ID "));
    q.ParamInt(QStringLiteral("CODEID"), ACodeID);
    for (q.Open(); !q.Eof(); q.Next())
        ScriptHash.emplace_back(qint32(q.FieldInt(0)), qint32(q.FieldInt(1)));
    q.Close();
}

// ---------------------------------------------------------------------------

TWrapersList::~TWrapersList()
{
    if (FOwns)
        for (auto* w : *this)
            delete w;
}

TCDScriptWrapper* TWrapersList::GetByCodeID(int ACodeID) const
{
    for (auto* w : *this)
        if (w->CodeID == ACodeID)
            return w;
    return nullptr;
}

TCDDuplicateList::TCDDuplicateList(bool AOwnsDuplicates, bool AOwnsWrappers)
    : WrapersList(std::make_unique<TWrapersList>(AOwnsWrappers)), AnalizedScripts(std::make_unique<QList<int>>()),
      FOwnsDuplicates(AOwnsDuplicates)
{
}

TCDDuplicateList::~TCDDuplicateList()
{
    WrapersList.reset();
    AnalizedScripts.reset();
    if (FOwnsDuplicates)
        for (auto* d : *this)
            delete d;
}

void TCDDuplicateList::ClearDuplicates()
{
    for (auto* w : *WrapersList)
        w->DuplicatesList.clear();
    if (FOwnsDuplicates)
        for (auto* d : *this)
            delete d;
    clear();
}

void TCDDuplicateList::AddChecked(TCDScriptHash* AHash, TCDScriptWrapper* AWrapper, int AIndex)
{
    std::unique_ptr<TCDScriptHash> hash(AHash);
    auto* addr = new TCDAddressItem();
    addr->Wrapper = AWrapper;
    addr->Index = AIndex;
    for (auto* d : *this) {
        if (d->DuplicateHash->Compare(*hash)) {
            d->Addresses.AddChecked(addr);
            if (std::find(AWrapper->DuplicatesList.begin(), AWrapper->DuplicatesList.end(), d) ==
                AWrapper->DuplicatesList.end())
                AWrapper->DuplicatesList.push_back(d);
            return;
        }
    }
    auto* d = new TCDDuplicateItem();
    d->DuplicateHash = std::move(hash);
    d->Addresses.AddChecked(addr);
    push_back(d);
    AWrapper->DuplicatesList.push_back(d);
}

void TCDDuplicateList::AddFromCompareResult(const TCDCompareResult& ACompareResult)
{
    for (const auto& r : ACompareResult)
        for (TCDAddressItem* a : {r->Address1.get(), r->Address2.get()})
            AddChecked(a->Wrapper->ScriptHash.GetRange(a->Index, r->SimilarLinesCount), a->Wrapper, a->Index);
}

namespace {

// The scripts in which each run of M line hashes occurs (a key per run; two
// runs of one key only make a pair that the comparison then finds empty).
// Without a minimum length nothing is a duplicate, and no run is kept.
class TRunIndex {
public:
    TRunIndex(const std::vector<TCDScriptWrapper*>& AWrappers, int M)
    {
        FKeys.resize(AWrappers.size());
        if (M <= 0)
            return;
        for (size_t w = 0; w < AWrappers.size(); ++w) {
            const TCDScriptHash& H = AWrappers[w]->ScriptHash;
            std::vector<quint64>& keys = FKeys[w];
            for (int p = 0; p + M <= int(H.size()); ++p) {
                quint64 key = 1469598103934665603ull;
                for (int j = 0; j < M; ++j)
                    key = (key ^ quint32(H[size_t(p + j)].first)) * 1099511628211ull;
                keys.push_back(key);
            }
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            for (quint64 key : keys)
                FScripts[key].push_back(int(w));
        }
    }
    // The scripts from AFrom on to compare with script AFrom, in order.
    std::vector<int> PartnersFrom(int AFrom) const
    {
        std::vector<int> r{AFrom};
        for (quint64 key : FKeys[size_t(AFrom)]) {
            const std::vector<int>& in = FScripts.at(key);
            for (auto it = std::upper_bound(in.begin(), in.end(), AFrom); it != in.end(); ++it)
                r.push_back(*it);
        }
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    }

private:
    std::vector<std::vector<quint64>> FKeys;
    std::unordered_map<quint64, std::vector<int>> FScripts;
};

} // namespace

void TCDDuplicateList::ProcessWrappersList(int AMinLineCount)
{
    ClearDuplicates();
    const int W = int(WrapersList->size());
    const int N = int(AnalizedScripts->size());
    qint64 total = 0;
    for (int i = std::max(1, W - N + 1); i <= W; ++i)
        total += i;
    std::atomic<qint64> progress{0};
    std::atomic<bool> cancel{false};
    QMutex lock;
    QSemaphore done;
    // Each script's line positions by hash and whether this run analysed it,
    // found once for all its comparisons.
    const QSet<int> analysedIds(AnalizedScripts->begin(), AnalizedScripts->end());
    std::vector<TCDScriptWrapper::THashPositions> positions(W);
    std::vector<char> analysedFlags(W);
    for (int i = 0; i < W; ++i) {
        positions[i] = TCDScriptWrapper::HashPositions((*WrapersList)[i]->ScriptHash);
        analysedFlags[i] = analysedIds.contains((*WrapersList)[i]->CodeID);
    }
    // A duplicate is a run of at least AMinLineCount equal line hashes, so two
    // scripts that share no such run have none in common: the scripts of each
    // run found once leave out those pairs instead of comparing every pair of a
    // large project. A script is always compared with itself.
    const TRunIndex runs(*WrapersList, AMinLineCount);
    for (int k = 0; k < W; ++k) {
        QThreadPool::globalInstance()->start([&, k] {
            try {
                qint64 eligible = 0;
                for (int i = k; i < W; ++i)
                    eligible += analysedFlags[k] || analysedFlags[i];
                for (int i : runs.PartnersFrom(k)) {
                    if (cancel)
                        break;
                    TCDScriptWrapper* wk = (*WrapersList)[k];
                    TCDScriptWrapper* wi = (*WrapersList)[i];
                    if (!analysedFlags[k] && !analysedFlags[i])
                        continue;
                    TCDCompareResult res = TCDScriptWrapper::CompareHash(wk, wi, AMinLineCount, positions[i]);
                    QMutexLocker guard(&lock);
                    AddFromCompareResult(res);
                    ++progress;
                    --eligible;
                }
                // The pairs left out count as done for the progress shown.
                progress += eligible;
            } catch (...) {
                cancel = true; // a failure ends the search silently
            }
            done.release();
        });
    }
    int finished = 0;
    while (finished < W) {
        if (done.tryAcquire(1, 50)) {
            ++finished;
            while (finished < W && done.tryAcquire(1))
                ++finished;
            continue;
        }
        if (CallbackProc && !cancel) {
            const int pct = total > 0 ? int(progress * 100 / total) : 0;
            try {
                CallbackProc(QStringLiteral("Phase 6 TCDDuplicateList.ProcessWrappersList"),
                             PickLangTextFmt(QStringLiteral("[Duplicated code...%d%%]/[Дублированный код...%d%%]/"), {pct}));
            } catch (...) {
                cancel = true;
            }
        }
    }
}

int TCDDuplicateList::GetMaxSavedID(TASQLite3DB& ADB)
{
    return maxID(ADB, QStringLiteral("select IfNull(max(A.ID), 0) as ID from CRDuplicates as A "));
}

void TCDDuplicateList::Save(TASQLite3DB& ADB)
{
    if (empty())
        return;
    int d = GetMaxSavedID(ADB);
    TBatchInsert dups(ADB, QStringLiteral("INSERT INTO CRDuplicates (ID, LINES_CNT) VALUES "), 2);
    for (auto* dup : *this) {
        dup->ID = ++d;
        dups.Add({dup->ID, qint64(dup->DuplicateHash->size())});
    }
    dups.Flush();
    int a = TCDAddressList::GetMaxSavedID(ADB);
    TBatchInsert addrs(ADB, QStringLiteral(
        "INSERT INTO CRDupAddresses (ID, DUPLICATE_ID, CODE_ID, LINE_NO, REAL_LINES_CNT) VALUES "), 5);
    for (auto* dup : *this) {
        const int len = int(dup->DuplicateHash->size());
        for (const auto& ad : dup->Addresses) {
            ad->ID = ++a;
            std::unique_ptr<TCDScriptHash> range(ad->Wrapper->ScriptHash.GetRange(ad->Index, len));
            ad->RealLinesDiff = range->RealLinesDiff();
            addrs.Add({ad->ID, dup->ID, ad->Wrapper->CodeID, ad->Wrapper->ScriptHash[ad->Index].second + 1,
                       ad->RealLinesDiff});
        }
    }
    addrs.Flush();
}

} // namespace tw
