#pragma once
// The opening parenthesis of a parenthesised expression: unlike the bracket
// of a parameter list it keeps the blank that separates it from a keyword or
// a comma before it ("SELECT (a + b), (c)", "WHEN (x > 1)").
#include "plsql/format/FormatState.h"
#include "plsql/format/OutputPrimitives.h"
#include "platform/rtl/StringList.h"

namespace tw {

inline void AddGroupingOpenParenthesis(rtl::StringList& Dst)
{
    const bool separated = Dst.count() > 0 && Dst[Dst.count() - 1].endsWith(u' ')
        && !TrimRightText(Dst[Dst.count() - 1]).isEmpty();
    QString text = AddOpenParenthesis(Dst);
    if (separated && !Dst[Dst.count() - 1].endsWith(u' ') && !text.startsWith(u' '))
        text.prepend(u' ');
    AppendToLastLine(Dst, text, false);
}

} // namespace tw
