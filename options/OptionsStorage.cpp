#include "options/OptionsStorage.h"

#include <QHash>
#include <algorithm>

namespace tw {

namespace {

std::vector<TOptionStorageField> buildFields()
{
    std::vector<TOptionStorageField> rows;
    constexpr auto K_I64 = TOptionFieldKind::Int64;
    constexpr auto K_I32 = TOptionFieldKind::Int32;
    constexpr auto K_BOOL = TOptionFieldKind::Bool;
    constexpr auto K_STR = TOptionFieldKind::String;
    constexpr auto K_DT = TOptionFieldKind::DateTime;
    constexpr auto K_FONT = TOptionFieldKind::FontStyles;
    constexpr auto K_WRAP = TOptionFieldKind::WrapStyle;
    constexpr auto K_OPALIGN = TOptionFieldKind::OperatorAlignment;
    auto add = [&rows](const char* name, TOptionFieldKind kind, char mode, const char* key, const char* value,
                       char xml, int order, void* (*address)(TOptionRec&)) {
        rows.push_back({QString::fromLatin1(name), kind, static_cast<TOptionStoreMode>(mode), QString::fromLatin1(key),
                        QString::fromLatin1(value), static_cast<TOptionXmlType>(xml), order, address});
    };
#define TW_OPTION(kind, name, def, stored, key, value, xml, order) \
    add(#name, K_##kind, #stored[0], key, value, #xml[0], order, [](TOptionRec& r) -> void* { return &r.name; });
#define TW_OPTION_ENUM(kind, name, def, stored, mn, mx, fb, key, value, xml, order) \
    add(#name, K_##kind, #stored[0], key, value, #xml[0], order, [](TOptionRec& r) -> void* { return &r.name; });
#define TW_OPTION_NESTED(type, name)
#define TW_OPTION_MEMBER(kind, member, label, def, stored, key, value, xml, order) \
    add(label, K_##kind, #stored[0], key, value, #xml[0], order, [](TOptionRec& r) -> void* { return &r.member; });
#include "plsql/tree/OptionRec.def"
    return rows;
}

} // namespace

QString TOptionStorageField::ReaderKey() const
{
    static const QString prefix = QStringLiteral("/formatter/");
    return Key.startsWith(prefix) ? Key.mid(prefix.size() - 1) : Key;
}

const std::vector<TOptionStorageField>& OptionStorageFields()
{
    static const std::vector<TOptionStorageField> rows = buildFields();
    return rows;
}

const std::vector<const TOptionStorageField*>& OptionWriteOrder()
{
    static const std::vector<const TOptionStorageField*> order = [] {
        std::vector<const TOptionStorageField*> v;
        for (const TOptionStorageField& f : OptionStorageFields())
            if (f.IsWritten())
                v.push_back(&f);
        std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->WriteOrder < b->WriteOrder; });
        return v;
    }();
    return order;
}

const TOptionStorageField* FindOptionStorageField(const QString& name)
{
    static const QHash<QString, const TOptionStorageField*> index = [] {
        QHash<QString, const TOptionStorageField*> h;
        for (const TOptionStorageField& f : OptionStorageFields())
            h.insert(f.Name, &f);
        return h;
    }();
    return index.value(name, nullptr);
}

QString OlderValueName(const QString& valueName)
{
    if (valueName == QLatin1String("NoLineFG_v2"))
        return QStringLiteral("NoLineFG");
    if (valueName == QLatin1String("NoLineBorder_v2"))
        return QStringLiteral("NoLineBorder");
    if (valueName == QLatin1String("Opt937_v1"))
        return QStringLiteral("Opt937");
    return {};
}

} // namespace tw
