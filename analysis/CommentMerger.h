#pragma once
// The comment merger: puts the source comments back into the formatted text
// (before the first code, at the end of a code line, on lines of their own or
// inside a line), writes the formatter's header line, raises the review
// alerts about comments and records the suppression directives found in them.
#include "analysis/CommentTokens.h"
#include "plsql/lexer/YaccLib.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tw {

class TCustomLexer;
struct TOptionRec;

// The layout options the merger reads from the options profile.
struct TCommentMergerOptions {
    int TagLine = 0;              // 1: write the header line
    QString TagLineText;
    int RightMargin = 90;
    bool CommentsRightJustify = false;
    bool LF_Before_CommentBlock = false;
    bool LF_After_CommentBlock = false;

    // RightMargin and CommentsRightJustify from a profile; the rest stays.
    void TakeLayoutFrom(const TOptionRec& AOpt);
};

// Rules whose alerts the merger raises.
namespace CommentRules {
inline const QString EndOfLineComment = QStringLiteral("{ED0BA856-D802-4C8F-892F-2136F1107F3D}");
inline const QString NestedComment = QStringLiteral("{72DC0E82-D693-45B7-9065-F12F97B39623}");
inline const QString RuleHint = QStringLiteral("{D9891892-9097-453E-AF09-BB5688E4F506}");
inline const QString ParallelHint = QStringLiteral("{5B0E83B2-D7E9-48F2-92E1-A3A7386793F5}");
inline const QString ChooseHint = QStringLiteral("{E938C4DE-4418-4171-9CAE-389298460874}");
} // namespace CommentRules

// What the merger needs of the code-review engine of the run.
class ICommentReviewSink {
public:
    virtual ~ICommentReviewSink() = default;
    // The rule exists in the run's rule collection and is enabled.
    virtual bool RuleEnabled(const QString& ARuleGUID) = 0;
    // A new alert of the rule; the engine trims the token text as its alerts do.
    virtual void RaiseAlert(const QString& ARuleGUID, int ALine, int AColumn, const QString& AToken) = 0;
};

// The suppression line ranges that directives in comments describe.
class ICommentDirectiveRanges {
public:
    virtual ~ICommentDirectiveRanges() = default;
    virtual void Clear() = 0;
    virtual void ParseComment(const QString& AText, int ALineNo) = 0;
};

// Keeps the comments handed to it with their line; the review engine's
// parser takes its place once it exists.
class TCommentDirectiveLog : public ICommentDirectiveRanges {
public:
    struct Entry {
        QString Text;
        int LineNo;
    };
    void Clear() override { Entries.clear(); }
    void ParseComment(const QString& AText, int ALineNo) override { Entries.append({AText, ALineNo}); }
    QList<Entry> Entries;
};

// "major.minor.release.build" of the running program, with its stage text.
QString GetExeFullVersion();

class TCommentMerger {
public:
    TCommentMerger(TCustomLexer* pLexer, const TCommentMergerOptions& aPOpt);
    ~TCommentMerger();
    TCommentMerger(const TCommentMerger&) = delete;
    TCommentMerger& operator=(const TCommentMerger&) = delete;

    void SetOptions(const TCommentMergerOptions& APOpt) { POpt = APOpt; }
    const TCommentMergerOptions& Options() const { return POpt; }

    // S: the formatted output (its line objects move to Dest); Dest gets the text with the comments.
    void Merge_v2(TOwnerStringList& S, TOwnerStringList& Dest);
    void GenerateCRAlertsFromComments(const rtl::StringList& ACodeLines);
    void ClearBuffers();
    void ClearInternals();

    QString MakeHeaderLine() const;

    ICommentReviewSink* CodeReviewEngine() const { return FCodeReviewEngine; }
    void setCodeReviewEngine(ICommentReviewSink* e) { FCodeReviewEngine = e; }
    ICommentDirectiveRanges& CRSuppressedViolationRanges() { return *FCRSuppressedViolationRanges; }
    void setCRSuppressedViolationRanges(std::unique_ptr<ICommentDirectiveRanges> r)
    {
        FCRSuppressedViolationRanges = std::move(r);
    }

    TTokenCollection SourceTokens;
    TTokenCollection OutTokens;
    TCustomLexer* SQLLexer = nullptr;

    // Sources of the header's texts; tests set fixed ones.
    std::function<QString()> VersionText = GetExeFullVersion;
    std::function<QString()> DateTimeText;

    // Parts of the merge, for tests.
    static int IndentOfLineFrom(const rtl::StringList& ALines, int AIndex);
    static int GetCommentEndIndent(const QString& AText);
    static void RemoveOldHeader(QStringList& ALines);
    void FormatCommentLines(const QString& AText, QStringList& ATarget, const TTokenItem& AItem,
                            const rtl::StringList& S) const;

private:
    bool RuleOn(const QString& AGUID) const;
    void Alert(const QString& AGUID, int ALine, int ACol, const QString& AToken);
    void CheckHintComment(int ALine, int ACol, const QString& AHint);
    void CheckNestedComments(TTokenPosition APos, const QString& AText, const QStringList& ALines);
    bool MoveHintAfterDMLKeyword(int ALineNo, TOwnerStringList& D);

    TCommentMergerOptions POpt;
    ICommentReviewSink* FCodeReviewEngine = nullptr;
    std::unique_ptr<ICommentDirectiveRanges> FCRSuppressedViolationRanges;
};

} // namespace tw
