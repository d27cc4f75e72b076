#pragma once
// Duplicated code: normalised line hashes per script (stored in CRScriptHashes),
// a search for equal runs over pairs of scripts, and the duplicates it finds
// (CRDuplicates, CRDupAddresses).
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rtl {
class StringList;
}

namespace tw {

class TASQLite3DB;
class TCDDuplicateItem;
class TCDDuplicateList;

// (hash of a normalised line, 0-based line index)
class TCDScriptHash : public std::vector<std::pair<qint32, qint32>> {
public:
    bool Compare(const TCDScriptHash& AHash) const;
    TCDScriptHash* GetRange(int AFrom, int ACount) const; // owned by the caller
    int RealLinesDiff() const { return empty() ? 0 : back().second - front().second + 1; }
};

class TCDScriptWrapper;

class TCDAddressItem {
public:
    TCDScriptWrapper* Wrapper = nullptr; // not owned
    int Index = 0;
    int ID = 0;
    int RealLinesDiff = 0;
};

class TCDAddressList : public std::vector<std::unique_ptr<TCDAddressItem>> {
public:
    void AddChecked(TCDAddressItem* AItem); // takes ownership; frees a repeat
    static int GetMaxSavedID(TASQLite3DB& ADB);
};

class TCDCompareResultItem {
public:
    std::unique_ptr<TCDAddressItem> Address1, Address2;
    int SimilarLinesCount = 0;
};
using TCDCompareResult = std::vector<std::unique_ptr<TCDCompareResultItem>>;

class TCDScriptWrapper {
public:
    enum class TParserState {
        Normal, StringListeral, Qualifier, SingleLineComment, BlockComment, DatabaseLink,
        Minus, Slash, Asterisk, Char13, CanDigitLiteral
    };

    explicit TCDScriptWrapper(int ACodeID);
    ~TCDScriptWrapper();

    int CodeID = 0;
    TCDScriptHash ScriptHash;
    std::vector<TCDDuplicateItem*> DuplicatesList; // owns nothing; each duplicate once

    void GenerateScripHash(const rtl::StringList& AStrings);
    void GenerateScripHash(const QStringList& AStrings);
    void Save(int ACodeID, TASQLite3DB& ADB) const;
    void Load(int ACodeID, TASQLite3DB& ADB);

    static TCDCompareResult CompareHash(TCDScriptWrapper* AScript1Wrapper, TCDScriptWrapper* AScript2Wrapper,
                                        int AMinLineCount);
    // The line hashes of a script with their positions, ordered by hash and
    // then by position: where a line of another script may match.
    using THashPositions = std::vector<std::pair<qint32, int>>;
    static THashPositions HashPositions(const TCDScriptHash& AHash);
    static TCDCompareResult CompareHash(TCDScriptWrapper* AScript1Wrapper, TCDScriptWrapper* AScript2Wrapper,
                                        int AMinLineCount, const THashPositions& AScript2Positions);
    TCDCompareResult CompareHash(TCDScriptWrapper* AScriptWrapper, int AMinLineCount)
    {
        return CompareHash(this, AScriptWrapper, AMinLineCount);
    }
    static int GetSimilarHashCount(const TCDScriptHash& AScript1Hash, const TCDScriptHash& AScript2Hash, int AIndex1,
                                   int AIndex2, int AMinLinesCount);
    static QString RemoveLiterals(const QString& AString, TParserState& AParserState);
    static qint32 ProcessString(const QString& AString);
};

class TCDDuplicateItem {
public:
    std::unique_ptr<TCDScriptHash> DuplicateHash;
    TCDAddressList Addresses;
    int ID = 0;
};

class TWrapersList : public std::vector<TCDScriptWrapper*> {
public:
    explicit TWrapersList(bool AOwns) : FOwns(AOwns) {}
    ~TWrapersList();
    TCDScriptWrapper* GetByCodeID(int ACodeID) const;

private:
    bool FOwns;
};

class TCDDuplicateList : public std::vector<TCDDuplicateItem*> {
public:
    using TCallBackProc = std::function<void(const QString& AText, const QString& AProgressText)>;

    TCDDuplicateList(bool AOwnsDuplicates, bool AOwnsWrappers);
    ~TCDDuplicateList();

    std::unique_ptr<TWrapersList> WrapersList;
    std::unique_ptr<QList<int>> AnalizedScripts;
    TCallBackProc CallbackProc;

    void AddFromCompareResult(const TCDCompareResult& ACompareResult);
    void AddChecked(TCDScriptHash* AHash, TCDScriptWrapper* AWrapper, int AIndex); // takes AHash
    void ProcessWrappersList(int AMinLineCount);
    void Save(TASQLite3DB& ADB);
    static int GetMaxSavedID(TASQLite3DB& ADB);
    void ClearDuplicates();

private:
    bool FOwnsDuplicates;
};

} // namespace tw
