#include "plsql/tree/OptionRec.h"

namespace tw {

TOptionRec DefaultOptionRec()
{
    TOptionRec r;
    r.RightMargin = 90;
    r.CommentsRightJustify = true;
    r.OperSpaceBetween = true;
    return r;
}

} // namespace tw
