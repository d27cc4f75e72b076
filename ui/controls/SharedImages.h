#pragma once
// The image lists several forms share; the first picture of il11x11Buttons
// is the refresh button of a tab.
#include "ui/controls/KvrImageList.h"

namespace tw::ui {

class TSharedImages {
public:
    static TSharedImages& Instance();
    TKvrImageList il11x11Buttons{11, 11};
    TKvrImageList il16x16Buttons{16, 16};

    // Indexes of both lists.
    enum { Refresh = 0, Close = 1, Pin = 2 };

private:
    TSharedImages();
};

} // namespace tw::ui
