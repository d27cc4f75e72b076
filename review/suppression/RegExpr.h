#pragma once
// Regular expressions over QString with the 16-bit PCRE2 library: compiled
// once, searched with match and depth limits so that a runaway user pattern
// ends as an error instead of hanging the analysis.
#include "platform/rtl/Exception.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace tw {

// A pattern PCRE2 refuses, or a search that hit a limit.
RTL_DECLARE_EXCEPTION(ERegExprError, rtl::Exception);

class TRegExpr {
public:
    struct TGroup {
        int start = -1; // offset in the subject; -1 when the group took no part
        int length = 0;
    };
    struct TMatch {
        // Groups 0 .. count-1: PCRE2's return count, so the list ends with the
        // highest group that took part.
        QVector<TGroup> groups;
        QStringList texts; // the groups' texts, empty for a group that took no part
        QString text(int group) const { return group < texts.size() ? texts[group] : QString(); }
        bool present(int group) const { return group < groups.size() && groups[group].start >= 0; }
    };

    // Throws ERegExprError with PCRE2's message for a pattern it refuses.
    TRegExpr(const QString& APattern, bool ACaseInsensitive);
    ~TRegExpr();
    TRegExpr(const TRegExpr&) = delete;
    TRegExpr& operator=(const TRegExpr&) = delete;

    const QString& Pattern() const { return FPattern; }
    bool CaseInsensitive() const { return FCaseInsensitive; }

    // The pattern anywhere in the subject.
    bool Search(const QString& ASubject) const;
    // Every non-overlapping match from AStartOffset on, in order.
    QVector<TMatch> MatchAll(const QString& ASubject, int AStartOffset = 0) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString FPattern;
    bool FCaseInsensitive;
};

} // namespace tw
