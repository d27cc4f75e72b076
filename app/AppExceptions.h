#pragma once
// Exceptions of the application services.
#include "platform/rtl/Exception.h"

namespace tw {

// A value or object that is not of the kind asked for; message "Invalid class typecast".
class EInvalidCast : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* className() const noexcept override { return "EInvalidCast"; }
};

inline const QString kInvalidClassTypecast = QStringLiteral("Invalid class typecast");

} // namespace tw
