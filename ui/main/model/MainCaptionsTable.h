#pragma once
// The table of the main window's texts: one row per control and property,
// assigned in this order (a later row for the same control stands).
namespace tw::ui {

struct TCaptionRow {
    const char* Control;
    char Property; // 'C' caption, 'H' hint
    char Way;      // 'P' resolved, 'K' resolved with only its first letter upper case, 'E' English only
    const char* Text; // UTF-8
};

extern const TCaptionRow kMainCaptionRows[];
extern const int kMainCaptionRowCount;

} // namespace tw::ui
