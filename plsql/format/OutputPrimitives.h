#pragma once
// The output steps of the formatter. The formatted text is a list of lines; the
// line being written is the last one, and an empty list has none. Every node
// dump writes through these routines, so spacing, blank lines, brackets,
// operator wrapping and indentation follow one set of rules driven by the
// options profile and the context handed down the walk. They change nothing
// outside the list and the context they are given.
//
// Objects in the lines of an output list are TListObject (line marks); the
// routines that delete lines free them, except in a TOwnerStringList that does
// not own its objects.
#include "plsql/format/FormatState.h"
#include "plsql/lexer/TokenPosition.h"
#include "plsql/lexer/YaccLib.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/OptionRec.h"
#include "platform/rtl/StringList.h"
#include <QString>
#include <vector>

namespace tw {

// Appended to names the formatter inserts by itself; a line holding it is never
// blank, and LimitBlankLines removes it before the user sees the text.
inline const QString kNoFormatMarker = QStringLiteral("$$$1073870409");
// Word operators and operator characters, each between blanks.
inline const QString kWordOperatorList = QStringLiteral(" AND OR NOT MOD IF RETURN FROM PARALLEL_ENABLE IN NULLS OVER OF ");
inline const QString kOperatorCharList = QStringLiteral(" + - * / < > = | ");

// --- line building

// The basic output step: a new line first when NewLine is set; the text's CR LF
// pairs (or, without any, its bare LFs) start further lines.
void AppendToLastLine(rtl::StringList& Dst, const QString& Text, bool NewLine);
// A text of several lines cut at each LF: the first piece goes onto the last
// line, every later one onto a line of its own.
void AddMultilineText(rtl::StringList& Dst, const QString& Text);
void AddIndentedLine(rtl::StringList& Dst, int N);
void AppendSpaceToLastLine(rtl::StringList& Dst);
// Right-trims the last line and returns one blank for the caller to append.
QString TrimLastLineForSpace(rtl::StringList& Dst);
void DropBlankLastLine(rtl::StringList& Dst);
void AddLineAfterNonEmpty(rtl::StringList& Dst);
// One separating line before a construct, never two blank lines.
void AddEmptyLineIfNeeded(rtl::StringList& Dst);
// Opens an indented body: a subprogram gap or one separating line, then the
// indentation one level deeper.
void AddBlankLinesBeforeBody(rtl::StringList& Dst, TContextRec& Ctx, bool Separate, bool UseGap,
                             const TOptionRec& Options = CurrentOptions());
// Keeps at most N consecutive blank lines and removes the no-format marker.
// For each line: whether it begins inside a string literal or a comment that
// an earlier line opened; such a line is the literal's text, never layout.
std::vector<bool> LinesContinuingLiteral(const rtl::StringList& Lines);
void LimitBlankLines(rtl::StringList& Lines, int N);
void LimitBlankLines(TOwnerStringList& Lines, int N);
// Removes the instrumentation calls ("   ET_DEBUG." up to the line with ");").
void RemoveInstrumentationLines(rtl::StringList& Lines);
void RemoveInstrumentationLines(TOwnerStringList& Lines);

// --- reading the output

QString GetLastLine(const rtl::StringList& Dst);
QString GetLastLineTrimmed(const rtl::StringList& Dst);
// Line = number of lines, column = length of the last line + 1; (1, 1) when empty.
TTokenPosition CurrentOutputPosition(const rtl::StringList& Dst);
// Lines From..To (0-based), each trimmed, joined with single blanks.
QString JoinLinesRange(const rtl::StringList& Dst, int From, int To);
// The output from position From up to, not including, position To, pieces
// trimmed and joined with single blanks.
QString TextBetweenPositions(const rtl::StringList& Dst, TTokenPosition From, TTokenPosition To);

// --- indentation and blank lines

QString IndentSpaces(int N);
QString IndentSpacesIf(bool Flag, int N);
// Mode 0/1: gIdent += Amount (new / old indentation returned); 2/3: gIdent -=
// Amount, never below 0 (new / old returned); 4: gIdent + Amount, unchanged.
QString IndentText(TContextRec& Ctx, int Mode, int Amount);
// Construct 0 DML, 1 type declaration, 2 cursor body, 3 program-unit
// declaration, 4 program-unit body, 5 IF, 6 LOOP, 7 PL/SQL block, 8 label.
bool NeedBlankLineFor(int Construct, const TContextRec& Ctx, const TOptionRec& Options = CurrentOptions());

// --- brackets and operators

// The text to append for an opening bracket; the last line may get a blank.
QString AddOpeningBracketText(rtl::StringList& Dst, const QString& Bracket,
                              const TOptionRec& Options = CurrentOptions());
QString AddClosingBracketText(rtl::StringList& Dst, const QString& Bracket,
                              const TOptionRec& Options = CurrentOptions());
QString AddOpenParenthesis(rtl::StringList& Dst, const TOptionRec& Options = CurrentOptions());
QString AddCloseParenthesis(rtl::StringList& Dst, const TOptionRec& Options = CurrentOptions());
// After a word operator (AND, IN ...) or an operator character.
bool NeedsSpaceBeforeBracket(const QString& Line);
// The operator with its blanks; right-trims the last line.
QString SurroundOperator(rtl::StringList& Dst, const QString& Operator, const TOptionRec& Options = CurrentOptions());
bool IsWordOperator(const QString& Operator);
// A binary operator that wraps at the right margin: trailing (caRight) or
// leading the next line.
void AddOperatorWithWrap(rtl::StringList& Dst, TContextRec& Ctx, const QString& Operator, bool ForceWrap,
                         TOperatorAlignment Alignment, int NextLength, const TOptionRec& Options = CurrentOptions());

// --- text utilities

QString SpaceIfNonBlank(const QString& Text);
QString JoinWithSpace(const QString& A, const QString& B);
QString PadText(const QString& Text, int Width, bool OnRight);
QString StripEnclosingDoubleQuotes(const QString& Text);
QString RemoveNoFormatMarker(const QString& Text);
int CountLineBreaks(const QString& Text);
int CountLineFeeds(const QString& Text);
int FirstLineLength(const QString& Text);
QString JoinLinesCRLF(const rtl::StringList& List);
QString JoinTrimmedLines(const rtl::StringList& List, const QString& Suffix);
void FreeListObjects(rtl::StringList& List);
void FreeListObjects(TOwnerStringList& List);
QString AssignTextAndLength(const QString& Text, int& Length);
void AdjustCounter(int& Counter, bool Flag, int Amount, bool Add);
void AdjustCounterIfText(int& Counter, const QString& Text, int Amount, bool Add);
QString TrimFirstItem(const QString& Text, TContextRec& Ctx);
// The current moment in the preferences' date picture, then a blank and the
// time picture when that is not blank.
QString FormatCurrentDateTime(const QString& DatePicture, const QString& TimePicture);
QString FormatCallCountSuffix(int N);
QString FormatCallCountTag(int N);
void SplitCallCountSuffix(QString& Text, int& N);

// Trimming of blanks and control characters (code units up to 32).
QString TrimText(const QString& Text);
QString TrimLeftText(const QString& Text);
QString TrimRightText(const QString& Text);

} // namespace tw
