#include "common/ShortNumber.h"

#include "platform/rtl/FormatFloat.h"

namespace tw {

QString GetShortNumber(int value)
{
    if (value < 1000)
        return QString::number(value);
    if (value >= 1000000)
        return rtl::FormatFloat(QStringLiteral("#,0.#"), value / 1000000.0) + QLatin1Char('m');
    return rtl::FormatFloat(QStringLiteral("#,0.#"), value / 1000.0) + QLatin1Char('k');
}

} // namespace tw
