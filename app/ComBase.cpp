#include "app/ComBase.h"

namespace tw {

QString TGUID::ToString() const
{
    QString s = QStringLiteral("{%1-%2-%3-").arg(D1, 8, 16, QLatin1Char('0')).arg(D2, 4, 16, QLatin1Char('0'))
                    .arg(D3, 4, 16, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            s += QLatin1Char('-');
        s += QStringLiteral("%1").arg(D4[i], 2, 16, QLatin1Char('0'));
    }
    s += QLatin1Char('}');
    // Upper-case hex digits only; the braces and dashes are unaffected.
    for (QChar& c : s)
        c = c.toUpper();
    return s;
}

bool TGUID::TryParse(const QString& text, TGUID& out)
{
    if (text.size() != 38 || text.at(0) != QLatin1Char('{') || text.at(37) != QLatin1Char('}'))
        return false;
    for (int dash : {9, 14, 19, 24})
        if (text.at(dash) != QLatin1Char('-'))
            return false;
    auto hex = [&](int pos, int len, bool& ok) {
        std::uint32_t v = 0;
        for (int i = 0; i < len; ++i) {
            const ushort u = text.at(pos + i).unicode();
            std::uint32_t d;
            if (u >= '0' && u <= '9')
                d = u - '0';
            else if (u >= 'a' && u <= 'f')
                d = u - 'a' + 10;
            else if (u >= 'A' && u <= 'F')
                d = u - 'A' + 10;
            else {
                ok = false;
                return 0u;
            }
            v = (v << 4) | d;
        }
        return v;
    };
    bool ok = true;
    TGUID g;
    g.D1 = hex(1, 8, ok);
    g.D2 = std::uint16_t(hex(10, 4, ok));
    g.D3 = std::uint16_t(hex(15, 4, ok));
    g.D4[0] = std::uint8_t(hex(20, 2, ok));
    g.D4[1] = std::uint8_t(hex(22, 2, ok));
    for (int i = 0; i < 6; ++i)
        g.D4[2 + i] = std::uint8_t(hex(25 + 2 * i, 2, ok));
    if (!ok)
        return false;
    out = g;
    return true;
}

} // namespace tw
