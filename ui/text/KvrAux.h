#pragma once
// Layout arithmetic and property helpers shared by the program's controls.
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tw::ui::KvrAux {

// Scales the modulus correction: 1 moves up to the next multiple, -1 down, 0 off.
using AlignmentCoeff = int;

int MaxOf(const std::vector<int>& Values, std::uint8_t AlignUpByMod, AlignmentCoeff AlignCoeff);
int MinOf(const std::vector<int>& Values, std::uint8_t AlignUpByMod, AlignmentCoeff AlignCoeff);
int GetCenterPos(std::uint32_t A, std::uint32_t B, std::uint8_t AlignByMod, AlignmentCoeff AlignCoeff);
// Centres every other rectangle vertically against Rects[AlignAgainstIndex];
// throws rtl::Exception for a bad index or fewer than two rectangles.
void VCenterRectsAgainst(const std::vector<QRect*>& Rects, int AlignAgainstIndex, std::uint8_t AlignByMod,
                         AlignmentCoeff AlignCoeff);
void VCenterRectsAgainst(const QRect& BaseRect, const std::vector<QRect*>& Rects, std::uint8_t AlignByMod,
                         AlignmentCoeff AlignCoeff);
QStringList DequoteStrings(const QStringList& Values, QChar QuoteChar);
int MillimetersToPixels(int Millimetres, int PixelsPerInch);

} // namespace tw::ui::KvrAux
