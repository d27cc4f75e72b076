// The version block that the version readers look for (common/FileVersion.cpp
// writes the same bytes into the other programs).
#include "TarnwellVersion.h"

#define TW_STR2(x) #x
#define TW_STR(x) TW_STR2(x)

extern "C" {
__attribute__((used)) extern const char tw_version_info_block[] =
    "\0TWVERSIONINFO\0"
    "FileVersion=" TW_STR(TW_VERSION_MAJOR) "." TW_STR(TW_VERSION_MINOR) "." TW_STR(TW_VERSION_RELEASE) "." TW_STR(
        TW_VERSION_BUILD) "\0"
    "Stage=" TW_VERSION_STAGE "\0"
    "ProductVersion=" TW_STR(TW_VERSION_MAJOR) "." TW_STR(TW_VERSION_MINOR) "\0";
}
