#pragma once
// The code analyzer options profile that steers every dump, the formatter, the
// review and the diagrams. The fields are those of OptionRec.def, in record
// order; a new record is zero everywhere (the state at program start). Beside
// the fields the record carries what is derived from them: the formatter's
// indentation steps and the case-exception dictionaries, so that a copy of a
// profile formats exactly as the original.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

enum TWrapStyle : uint8_t { wsWrapped, wsStacked, wsStackedOnLineOverflow };
enum TOperatorAlignment : uint8_t { caLeft, caLeftExprAligned, caRight };

// Font styles as one byte: fsBold, fsItalic, fsUnderline, fsStrikeOut in bits 0 to 3.
using TFontStyles = uint8_t;
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Technical-debt parameters of the code metrics.
struct TTechDebtMetric {
    std::array<int32_t, 4> SeverityReqFix{};  // percent to fix, review severities 1 to 4
    double CostToFix = 0;                     // per hour
    QString CurrencySymbol;
    double HoursToFix = 0;                    // per violation
};
// User-defined display names of the review severities 1 to 4 (index 0 is severity 1).
using TSeverityNames = std::array<QString, 4>;
// File extension without the dot per object kind, indexed by TParserObjectType::Types.
using TFileExtensions = std::array<QString, 8>;

// The formatter's indentation widths, set from IndentSize whenever a profile is
// read or applied (ApplyIndentSteps); 2 before that.
struct TIndentSteps {
    int IndentStep = 2;          // one nesting level
    int DeclListIndentStep = 2;  // object and exception declaration lines
    int CompListIndentStep = 2;  // record component lines
    int BodyIndentStep = 2;      // bodies of packaged routines
};

class TCaseDictionaries;

struct TOptionRec {
#define TW_OPT_TYPE_I64 int64_t
#define TW_OPT_TYPE_I32 int32_t
#define TW_OPT_TYPE_BOOL bool
#define TW_OPT_TYPE_STR QString
#define TW_OPT_TYPE_DT double
#define TW_OPT_TYPE_FONT TFontStyles
#define TW_OPT_TYPE_WRAP TWrapStyle
#define TW_OPT_TYPE_OPALIGN TOperatorAlignment
#define TW_OPTION(kind, name, def, stored, ...) TW_OPT_TYPE_##kind name{};
#define TW_OPTION_ENUM(kind, name, def, stored, mn, mx, fb, ...) TW_OPT_TYPE_##kind name{};
#define TW_OPTION_NESTED(type, name) type name{};
#include "plsql/tree/OptionRec.def"
#undef TW_OPT_TYPE_I64
#undef TW_OPT_TYPE_I32
#undef TW_OPT_TYPE_BOOL
#undef TW_OPT_TYPE_STR
#undef TW_OPT_TYPE_DT
#undef TW_OPT_TYPE_FONT
#undef TW_OPT_TYPE_WRAP
#undef TW_OPT_TYPE_OPALIGN

    // --- derived from the fields
    TIndentSteps IndentSteps;
    // Built by RebuildCaseDictionaries; nil until then (no exceptions apply).
    // Shared by copies and never changed in place, so a copy taken for another
    // analysis keeps a consistent set.
    std::shared_ptr<const TCaseDictionaries> CaseDictionaries;

    // What a read or an applied profile sets: the indentation steps from
    // IndentSize; the declaration, component and body steps are 0 while
    // FlushToRightMargin is set.
    void ApplyIndentSteps();
    // Rebuilds the four case-exception dictionaries from the pattern-list texts
    // and the nine naming-template pattern sets from the NT_ texts.
    void RebuildCaseDictionaries();
    // Hands the four CR_Severity names to the review engine's severity display
    // (through the sink the review layer installs; nothing without one).
    void ApplySeverityNames() const;
};

// The record at program start: zero everywhere except RightMargin 90,
// CommentsRightJustify and OperSpaceBetween.
TOptionRec DefaultOptionRec();
// The default profile: what reading a profile file that does not exist
// yields, i.e. the start-up record with every stored field at its profile
// default (RightMargin 78, KeywordCase 1 ...) and the indentation steps applied.
TOptionRec ProfileDefaultOptionRec();
// Sets every stored field to its profile default; fields no profile carries
// keep their value.
void ApplyProfileDefaults(TOptionRec& AOptions);

// Puts every enumerated field that lies outside its range to its fallback;
// returns the names of the fields it changed.
QStringList ValidateEnumeratedOptions(TOptionRec& AOptions);
// What holds after every profile read: enumerated fields valid,
// FlushToRightMargin false, CALLTREE_DoMake true; then the indentation steps.
void NormalizeAfterRead(TOptionRec& AOptions);

// The review layer shows the user's severity names; it installs this sink.
using TSeverityNameSink = std::function<void(int ASeverity, const QString& AName)>;
void SetSeverityNameSink(TSeverityNameSink ASink);

// --- fields by name (diagnostics and command-line overrides)

enum class TOptionFieldKind { Int64, Int32, Bool, String, DateTime, FontStyles, WrapStyle, OperatorAlignment };

struct TOptionFieldInfo {
    QString Name;  // the field name; nested members as "TechDebtMetric.CostToFix", "CR_Severity1",
                   // "FileExtensions.otProcedure"
    TOptionFieldKind Kind;
    bool Stored;   // carried by a profile file
    bool Enumerated;
    int64_t Min = 0, Max = 0;
};

// Every field in record order, nested members expanded.
const std::vector<TOptionFieldInfo>& OptionFields();
const TOptionFieldInfo* FindOptionField(const QString& AName);
// The value as text: integers in decimal, Booleans "true"/"false", date-times
// in the shortest decimal form, texts as they are.
QString GetOptionFieldText(const TOptionRec& AOptions, const QString& AName, bool* AFound = nullptr);
// Sets one field from text (Booleans accept 1/0/true/false/yes/no; integers
// decimal or 0x hex); false with a message for an unknown name or a value of
// the wrong form. The value is not range-checked: ValidateEnumeratedOptions is.
bool SetOptionFieldText(TOptionRec& AOptions, const QString& AName, const QString& AValue, QString* AError = nullptr);
// "Name=Value".
bool ApplyOptionAssignment(TOptionRec& AOptions, const QString& AAssignment, QString* AError = nullptr);

} // namespace tw
