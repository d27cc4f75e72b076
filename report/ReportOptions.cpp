#include "report/ReportOptions.h"

namespace tw {

namespace {

enum class Kind { B, I, S, SORT, EXPAND };

struct Field {
    const char* name;
    Kind kind;
    void* (*ref)(TObjectOptionsRec&);
};

const QList<Field>& fields()
{
    static const QList<Field> list = {
#define TW_ROPT(type, name, reset) \
    Field{#name, Kind::type, [](TObjectOptionsRec& r) -> void* { return &r.name; }},
#include "report/ReportOptionsFields.def"
#undef TW_ROPT
    };
    return list;
}

const Field* findField(const QString& name)
{
    for (const Field& f : fields())
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const char* const kSortNames[] = {"crsoName", "crsoIssuesName", "crsoUndefined"};
const char* const kExpandNames[] = {"teCollapse", "teExpandAll", "teExpandTopmost"};

// A name of the list or its number.
bool enumValue(const QString& text, const char* const* names, int count, int& value)
{
    for (int i = 0; i < count; ++i)
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
            value = i;
            return true;
        }
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0 && value <= 255;
}

} // namespace

TObjectOptionsRec& ReportOptions()
{
    static TObjectOptionsRec rec;
    return rec;
}

void ResetReportOptionsDefaults(TObjectOptionsRec& rec)
{
    // KEPT assigns nothing; every other reset value is assigned.
#define TW_ROPT(type, name, reset) TW_ROPT_RESET_##reset(name)
#define TW_ROPT_RESET_KEPT(name)
#define TW_ROPT_RESET_true(name) rec.name = true;
#define TW_ROPT_RESET_false(name) rec.name = false;
#define TW_ROPT_RESET_0(name) rec.name = 0;
#define TW_ROPT_RESET_1(name) rec.name = 1;
#define TW_ROPT_RESET_EMPTY(name) rec.name = QString();
#define TW_ROPT_RESET_crsoName(name) rec.name = TClusterSortOption::crsoName;
#define TW_ROPT_RESET_teExpandTopmost(name) rec.name = teExpandTopmost;
#include "report/ReportOptionsFields.def"
#undef TW_ROPT
}

void ResetReportOptionsDefaults() { ResetReportOptionsDefaults(ReportOptions()); }

QStringList ReportOptionFieldNames()
{
    QStringList names;
    for (const Field& f : fields())
        names << QLatin1String(f.name);
    return names;
}

bool SetReportOptionField(TObjectOptionsRec& rec, const QString& name, const QString& value, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const Field* f = findField(name);
    if (!f)
        return fail(QStringLiteral("unknown report option %1").arg(name));
    void* p = f->ref(rec);
    const QString v = value.trimmed();
    bool ok = true;
    int n = 0;
    switch (f->kind) {
    case Kind::B:
        if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1"))
            *static_cast<bool*>(p) = true;
        else if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
            *static_cast<bool*>(p) = false;
        else
            ok = false;
        break;
    case Kind::I:
        n = v.toInt(&ok);
        if (ok)
            *static_cast<std::int32_t*>(p) = n;
        break;
    case Kind::S:
        *static_cast<QString*>(p) = value;
        break;
    case Kind::SORT:
        ok = enumValue(v, kSortNames, 3, n);
        if (ok)
            *static_cast<TClusterSortOption*>(p) = TClusterSortOption(n);
        break;
    case Kind::EXPAND:
        ok = enumValue(v, kExpandNames, 3, n);
        if (ok)
            *static_cast<TTreeExpand*>(p) = TTreeExpand(n);
        break;
    }
    return ok ? true : fail(QStringLiteral("invalid value \"%1\" for the report option %2").arg(value, QLatin1String(f->name)));
}

QString ReportOptionFieldText(const TObjectOptionsRec& rec, const QString& name, bool* found)
{
    const Field* f = findField(name);
    if (found)
        *found = f != nullptr;
    if (!f)
        return QString();
    void* p = f->ref(const_cast<TObjectOptionsRec&>(rec));
    switch (f->kind) {
    case Kind::B: return *static_cast<bool*>(p) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::I: return QString::number(*static_cast<std::int32_t*>(p));
    case Kind::S: return *static_cast<QString*>(p);
    case Kind::SORT: {
        const int n = int(*static_cast<TClusterSortOption*>(p));
        return n >= 0 && n < 3 ? QLatin1String(kSortNames[n]) : QString::number(n);
    }
    case Kind::EXPAND: {
        const int n = int(*static_cast<TTreeExpand*>(p));
        return n >= 0 && n < 3 ? QLatin1String(kExpandNames[n]) : QString::number(n);
    }
    }
    return QString();
}

} // namespace tw
