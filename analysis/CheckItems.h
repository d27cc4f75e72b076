#pragma once
// Check items: the places where the formatted text differs from the source
// token by token, each an automatic fix that inserts the formatter's token
// into a text; and the XML file that keeps them between analyses.
#include "platform/rtl/StringList.h"
#include "plsql/lexer/TokenPosition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tw {

struct TCheckItemSide {
    TTokenPosition Pos;   // x column, y line, both from 1
    QString CodeLine;
    QString BeforeToken;
    QString AfterToken;
    QString NotMatchingToken;
};

class TCheckCollection;

class TCheckItem {
public:
    TCheckItem() = default;

    bool Applied() const { return FApplied; }
    void setApplied(bool v) { FApplied = v; }
    bool Outdated() const { return FOutdated; }
    void setOutdated(bool v) { FOutdated = v; }
    bool Valid() const { return FValid; }
    void setValid(bool v) { FValid = v; }
    bool AutofixedLabelTypo() const { return FAutofixedLabelTypo; }
    void setAutofixedLabelTypo(bool v) { FAutofixedLabelTypo = v; }
    int InsertedTokenLength() const { return FInsertedTokenLength; }

    // Computes the before and after texts of both sides and whether the fix
    // can be applied by inserting the token.
    void ParseData();
    // Takes the inserted token out of the formatted line again.
    void RevertFmtString(rtl::StringList& ASourceCode);
    void ToStrings(QStringList& AStrings, bool AAddCharPosition, int AIndex) const;
    // Whether the line still holds the before and after texts around the column.
    bool MatchesCodeLine(const QString& ALine) const;
    // Inserts the token into its line of ALines (or, outdated, replaces the line).
    bool ApplyAutofix(rtl::StringList& ALines);

    static quint8 CRC8Str(const QString& Buf, quint8 APrevCRC);

    TCheckItemSide yyFmt;
    TCheckItemSide yyNonFmt;

private:
    friend class TCheckCollection;
    bool FApplied = false;
    int FInsertedTokenLength = -1;
    bool FOutdated = false;
    bool FValid = false;
    bool FAutofixedLabelTypo = false;
};

class TCheckCollection {
public:
    TCheckCollection() = default;
    TCheckCollection(const TCheckCollection&) = delete;
    TCheckCollection& operator=(const TCheckCollection&) = delete;

    int Count() const { return int(FItems.size()); }
    TCheckItem* Item(int i) const { return FItems.at(i).get(); }
    TCheckItem* Add();
    void Clear() { FItems.clear(); }
    int IndexOf(const TCheckItem* AItem) const;

    // Applies every item not applied yet, in collection order.
    bool ApplyAutofixes(rtl::StringList& ASourceCode);
    // Applies the given items in their order; later items on the same line
    // move right by what was inserted. A collection that is not Valid
    // replaces the whole text by the stored fixed text instead.
    bool ApplyAutofixes(rtl::StringList& ASourceCode, const QList<TCheckItem*>& AItems);
    void ProcessOutdatedAutofixes(const rtl::StringList& ACodeLines);

    // The check-items file.
    void SaveToXMLFile(const QString& AFileName, const rtl::StringList& ASource, bool AFormattingDone) const;
    bool loadXMLFile(const QString& AFileName);

    bool Loaded() const { return FLoaded; }
    bool Outdated() const { return FOutdated; }
    void setOutdated(bool v) { FOutdated = v; }
    bool Valid() const { return FValid; }
    void setValid(bool v) { FValid = v; }
    const QString& FullFormattedText() const { return FFullFormattedText; }
    const QString& XMLError() const { return FXMLError; }
    int XMLErrorCode() const { return FXMLErrorCode; }
    // Lines whose checksum a loaded file must carry; none: no check.
    void setSourceCode(const std::optional<QStringList>& ALines) { FSourceCode = ALines; }
    const std::optional<QStringList>& SourceCode() const { return FSourceCode; }

    // The checksum of the lines, each trimmed, leaving out the given zero-based indexes.
    static quint8 LinesCRC(const QStringList& ALines, const QList<int>& ASkipped);

private:
    QList<std::shared_ptr<TCheckItem>> FItems;
    bool FLoaded = false;
    bool FOutdated = false;
    bool FValid = true;
    QString FFullFormattedText;
    QString FXMLError;
    int FXMLErrorCode = 0;
    std::optional<QStringList> FSourceCode;
};

// One row of a format-check list: an empty caption, the item's texts and
// the file name as sub-items, image 2 and the check state.
struct TFormatCheckListRow {
    QString Caption;
    QStringList SubItems;
    int ImageIndex = 2;
    bool Checked = false;
};
// Lists the items of a format-check file: rows for a list view and, per
// item, its texts (each optional; both cleared first). False when the file
// cannot be loaded.
bool FillFormatCheckList(const QString& fileName, bool checkState, QList<TFormatCheckListRow>* rows,
                         QList<QStringList>* target);

} // namespace tw
