#include "ui/text/KvrAux.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tw::ui::KvrAux {

namespace {
int corrected(long long m, std::uint8_t mod, AlignmentCoeff c)
{
    const int M = mod == 0 ? 1 : mod;
    return int(m + (m % M) * c);
}
} // namespace

int MaxOf(const std::vector<int>& Values, std::uint8_t AlignUpByMod, AlignmentCoeff AlignCoeff)
{
    const int m = Values.empty() ? INT_MIN : *std::max_element(Values.begin(), Values.end());
    return corrected(m, AlignUpByMod, AlignCoeff);
}

int MinOf(const std::vector<int>& Values, std::uint8_t AlignUpByMod, AlignmentCoeff AlignCoeff)
{
    const int m = Values.empty() ? INT_MAX : *std::min_element(Values.begin(), Values.end());
    return corrected(m, AlignUpByMod, AlignCoeff);
}

int GetCenterPos(std::uint32_t A, std::uint32_t B, std::uint8_t AlignByMod, AlignmentCoeff AlignCoeff)
{
    const long long h = (A > B ? A - B : B - A) / 2;
    return corrected(h, AlignByMod, AlignCoeff);
}

void VCenterRectsAgainst(const std::vector<QRect*>& Rects, int AlignAgainstIndex, std::uint8_t AlignByMod,
                         AlignmentCoeff AlignCoeff)
{
    if (AlignAgainstIndex < 0 || AlignAgainstIndex > int(Rects.size()) - 1 || Rects.size() < 2)
        throw rtl::Exception(QStringLiteral(
            "VCenterRectsAgainst: AlignAgainstIndex can't be negative, greater than High(Rects) or Length(Rects) < 2!"));
    const int top = Rects[AlignAgainstIndex]->top();
    const int height = Rects[AlignAgainstIndex]->height();
    for (int i = 0; i < int(Rects.size()); ++i) {
        if (i == AlignAgainstIndex)
            continue;
        QRect* r = Rects[i];
        r->moveTop(top + GetCenterPos(std::uint32_t(height), std::uint32_t(r->height()), AlignByMod, AlignCoeff));
    }
}

void VCenterRectsAgainst(const QRect& BaseRect, const std::vector<QRect*>& Rects, std::uint8_t AlignByMod,
                         AlignmentCoeff AlignCoeff)
{
    QRect base = BaseRect;
    std::vector<QRect*> all{&base};
    all.insert(all.end(), Rects.begin(), Rects.end());
    VCenterRectsAgainst(all, 0, AlignByMod, AlignCoeff);
}

QStringList DequoteStrings(const QStringList& Values, QChar QuoteChar)
{
    QStringList out;
    for (const QString& v : Values) {
        if (v.size() >= 2 && v.front() == QuoteChar && v.back() == QuoteChar) {
            QString r;
            const QString inner = v.mid(1, v.size() - 2);
            for (qsizetype i = 0; i < inner.size(); ++i) {
                if (inner.at(i) == QuoteChar) {
                    if (++i < inner.size())
                        r += inner.at(i);
                } else {
                    r += inner.at(i);
                }
            }
            out << r;
        } else {
            out << v;
        }
    }
    return out;
}

int MillimetersToPixels(int Millimetres, int PixelsPerInch)
{
    const double exact = double(Millimetres) * PixelsPerInch / 25.4;
    const double four = std::round(exact * 10000.0) / 10000.0;
    const double whole = std::trunc(four);
    return int(whole) + (four - whole > 0.5 ? 1 : 0);
}

} // namespace tw::ui::KvrAux
