#pragma once
// FormatFloat with the run-time library's picture: up to three sections
// "positive;negative;zero", "0" and "#" digit places, the first "." as the
// decimal point, "," anywhere for thousands grouping, "E+00"/"E-00" for
// scientific form, quoted text and other characters copied as they stand.
#include "platform/rtl/Format.h"

#include <QString>

namespace rtl {

// An empty format gives the general form (FloatToStr).
QString FormatFloat(const QString& format, double value, const FormatSettings& fs = formatSettings());

} // namespace rtl
