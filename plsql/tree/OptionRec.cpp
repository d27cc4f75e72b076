#include "plsql/tree/OptionRec.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <mutex>

namespace tw {

namespace {

// Whether a profile gives the field its default (every kind but N).
constexpr bool kStored_S = true;
constexpr bool kStored_W = true;
constexpr bool kStored_R = true;
constexpr bool kStored_P = true;
constexpr bool kStored_N = false;

template <class T, class V>
void setDefault(T& field, V value)
{
    field = static_cast<T>(value);
}
void setDefault(QString& field, const char16_t* value)
{
    field = QString::fromUtf16(value);
}

struct FieldRow {
    TOptionFieldInfo info;
    void* (*address)(TOptionRec&);
};

std::vector<FieldRow> buildFieldRows()
{
    std::vector<FieldRow> rows;
    auto add = [&rows](const char* name, TOptionFieldKind kind, bool stored, bool enumerated, int64_t mn, int64_t mx,
                       void* (*address)(TOptionRec&)) {
        rows.push_back({TOptionFieldInfo{QString::fromLatin1(name), kind, stored, enumerated, mn, mx}, address});
    };
    constexpr auto K_I64 = TOptionFieldKind::Int64;
    constexpr auto K_I32 = TOptionFieldKind::Int32;
    constexpr auto K_BOOL = TOptionFieldKind::Bool;
    constexpr auto K_STR = TOptionFieldKind::String;
    constexpr auto K_DT = TOptionFieldKind::DateTime;
    constexpr auto K_FONT = TOptionFieldKind::FontStyles;
    constexpr auto K_WRAP = TOptionFieldKind::WrapStyle;
    constexpr auto K_OPALIGN = TOptionFieldKind::OperatorAlignment;
#define TW_OPTION(kind, name, def, stored, ...) \
    add(#name, K_##kind, kStored_##stored, false, 0, 0, [](TOptionRec& r) -> void* { return &r.name; });
#define TW_OPTION_ENUM(kind, name, def, stored, mn, mx, fb, ...) \
    add(#name, K_##kind, kStored_##stored, true, mn, mx, [](TOptionRec& r) -> void* { return &r.name; });
#define TW_OPTION_NESTED(type, name)
#define TW_OPTION_MEMBER(kind, member, label, def, stored, ...) \
    add(label, K_##kind, kStored_##stored, false, 0, 0, [](TOptionRec& r) -> void* { return &r.member; });
#include "plsql/tree/OptionRec.def"
    return rows;
}

const std::vector<FieldRow>& fieldRows()
{
    static const std::vector<FieldRow> rows = buildFieldRows();
    return rows;
}

const FieldRow* findRow(const QString& name)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& rows = fieldRows();
        for (int i = 0; i < int(rows.size()); ++i)
            h.insert(rows[size_t(i)].info.Name, i);
        return h;
    }();
    const auto it = index.constFind(name);
    return it == index.constEnd() ? nullptr : &fieldRows()[size_t(*it)];
}

bool parseInteger(const QString& text, int64_t& value)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive))
        value = -t.mid(3).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    return ok;
}

bool parseBool(const QString& text, bool& value)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes")) {
        value = true;
        return true;
    }
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("no")) {
        value = false;
        return true;
    }
    return false;
}

bool parseEnumName(const QString& text, const char* const* names, int count, int64_t& value)
{
    for (int i = 0; i < count; ++i)
        if (text.trimmed() == QLatin1String(names[i])) {
            value = i;
            return true;
        }
    return parseInteger(text, value);
}

const char* const kWrapStyleNames[] = {"wsWrapped", "wsStacked", "wsStackedOnLineOverflow"};
const char* const kOperatorAlignmentNames[] = {"caLeft", "caLeftExprAligned", "caRight"};

std::mutex& sinkMutex()
{
    static std::mutex m;
    return m;
}
TSeverityNameSink& severitySink()
{
    static TSeverityNameSink sink;
    return sink;
}

} // namespace

TOptionRec DefaultOptionRec()
{
    TOptionRec r;
    r.RightMargin = 90;
    r.CommentsRightJustify = true;
    r.OperSpaceBetween = true;
    return r;
}

void ApplyProfileDefaults(TOptionRec& r)
{
#define TW_OPTION(kind, name, def, stored, ...) \
    if (kStored_##stored)                       \
        setDefault(r.name, def);
#define TW_OPTION_ENUM(kind, name, def, stored, mn, mx, fb, ...) \
    if (kStored_##stored)                                        \
        setDefault(r.name, def);
#define TW_OPTION_NESTED(type, name)
#define TW_OPTION_MEMBER(kind, member, label, def, stored, ...) \
    if (kStored_##stored)                                       \
        setDefault(r.member, def);
#include "plsql/tree/OptionRec.def"
}

TOptionRec ProfileDefaultOptionRec()
{
    TOptionRec r = DefaultOptionRec();
    ApplyProfileDefaults(r);
    r.ApplyIndentSteps();
    return r;
}

QStringList ValidateEnumeratedOptions(TOptionRec& r)
{
    QStringList changed;
#define TW_OPTION(kind, name, def, stored, ...)
#define TW_OPTION_ENUM(kind, name, def, stored, mn, mx, fb, ...)    \
    if (int64_t(r.name) < int64_t(mn) || int64_t(r.name) > int64_t(mx)) { \
        r.name = static_cast<decltype(r.name)>(fb);                 \
        changed << QStringLiteral(#name);                           \
    }
#define TW_OPTION_NESTED(type, name)
#include "plsql/tree/OptionRec.def"
    return changed;
}

void NormalizeAfterRead(TOptionRec& r)
{
    ValidateEnumeratedOptions(r);
    r.FlushToRightMargin = false;
    r.CALLTREE_DoMake = true;
    r.ApplyIndentSteps();
}

void TOptionRec::ApplyIndentSteps()
{
    // IndentSpacesIf takes at most 255 columns; a wider step is no layout.
    const int step = int(std::clamp<int64_t>(IndentSize, 0, 255));
    IndentSteps.IndentStep = step;
    IndentSteps.DeclListIndentStep = FlushToRightMargin ? 0 : step;
    IndentSteps.CompListIndentStep = FlushToRightMargin ? 0 : step;
    IndentSteps.BodyIndentStep = FlushToRightMargin ? 0 : step;
}

void SetSeverityNameSink(TSeverityNameSink ASink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    severitySink() = std::move(ASink);
}

void TOptionRec::ApplySeverityNames() const
{
    TSeverityNameSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = severitySink();
    }
    if (!sink)
        return;
    for (int i = 0; i < 4; ++i)
        sink(i + 1, CR_Severity[size_t(i)]);
}

const std::vector<TOptionFieldInfo>& OptionFields()
{
    static const std::vector<TOptionFieldInfo> infos = [] {
        std::vector<TOptionFieldInfo> v;
        for (const FieldRow& r : fieldRows())
            v.push_back(r.info);
        return v;
    }();
    return infos;
}

const TOptionFieldInfo* FindOptionField(const QString& AName)
{
    const FieldRow* row = findRow(AName);
    return row ? &row->info : nullptr;
}

QString GetOptionFieldText(const TOptionRec& AOptions, const QString& AName, bool* AFound)
{
    const FieldRow* row = findRow(AName);
    if (AFound)
        *AFound = row != nullptr;
    if (!row)
        return {};
    void* p = row->address(const_cast<TOptionRec&>(AOptions));
    switch (row->info.Kind) {
    case TOptionFieldKind::Int64:
        return QString::number(*static_cast<int64_t*>(p));
    case TOptionFieldKind::Int32:
        return QString::number(*static_cast<int32_t*>(p));
    case TOptionFieldKind::Bool:
        return *static_cast<bool*>(p) ? QStringLiteral("true") : QStringLiteral("false");
    case TOptionFieldKind::String:
        return *static_cast<QString*>(p);
    case TOptionFieldKind::DateTime:
        return QString::number(*static_cast<double*>(p), 'g', 15);
    case TOptionFieldKind::FontStyles:
        return QString::number(*static_cast<TFontStyles*>(p));
    case TOptionFieldKind::WrapStyle:
        return QString::number(int(*static_cast<TWrapStyle*>(p)));
    case TOptionFieldKind::OperatorAlignment:
        return QString::number(int(*static_cast<TOperatorAlignment*>(p)));
    }
    return {};
}

bool SetOptionFieldText(TOptionRec& AOptions, const QString& AName, const QString& AValue, QString* AError)
{
    auto fail = [AError](const QString& message) {
        if (AError)
            *AError = message;
        return false;
    };
    const FieldRow* row = findRow(AName);
    if (!row)
        return fail(QStringLiteral("unknown option field \"%1\"").arg(AName));
    void* p = row->address(AOptions);
    const QString badValue = QStringLiteral("option field %1: \"%2\" is not a valid value").arg(AName, AValue);
    int64_t n = 0;
    switch (row->info.Kind) {
    case TOptionFieldKind::Int64:
        if (!parseInteger(AValue, n))
            return fail(badValue);
        *static_cast<int64_t*>(p) = n;
        return true;
    case TOptionFieldKind::Int32:
        if (!parseInteger(AValue, n) || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return fail(badValue);
        *static_cast<int32_t*>(p) = int32_t(n);
        return true;
    case TOptionFieldKind::Bool: {
        bool b = false;
        if (!parseBool(AValue, b))
            return fail(badValue);
        *static_cast<bool*>(p) = b;
        return true;
    }
    case TOptionFieldKind::String:
        *static_cast<QString*>(p) = AValue;
        return true;
    case TOptionFieldKind::DateTime: {
        bool ok = false;
        const double d = AValue.trimmed().toDouble(&ok);
        if (!ok)
            return fail(badValue);
        *static_cast<double*>(p) = d;
        return true;
    }
    case TOptionFieldKind::FontStyles:
        if (!parseInteger(AValue, n) || n < 0 || n > 15)
            return fail(badValue);
        *static_cast<TFontStyles*>(p) = TFontStyles(n);
        return true;
    case TOptionFieldKind::WrapStyle:
        if (!parseEnumName(AValue, kWrapStyleNames, 3, n) || n < 0 || n > 255)
            return fail(badValue);
        *static_cast<TWrapStyle*>(p) = static_cast<TWrapStyle>(n);
        return true;
    case TOptionFieldKind::OperatorAlignment:
        if (!parseEnumName(AValue, kOperatorAlignmentNames, 3, n) || n < 0 || n > 255)
            return fail(badValue);
        *static_cast<TOperatorAlignment*>(p) = static_cast<TOperatorAlignment>(n);
        return true;
    }
    return fail(badValue);
}

bool ApplyOptionAssignment(TOptionRec& AOptions, const QString& AAssignment, QString* AError)
{
    const qsizetype eq = AAssignment.indexOf(u'=');
    if (eq <= 0) {
        if (AError)
            *AError = QStringLiteral("\"%1\" is not of the form Field=Value").arg(AAssignment);
        return false;
    }
    return SetOptionFieldText(AOptions, AAssignment.left(eq).trimmed(), AAssignment.mid(eq + 1), AError);
}

} // namespace tw
