#pragma once
// Text routines of the view reader (Views.cpp), open to its tests.
#include <QString>

namespace tw::ddlreaders {

// Where a view's query closes with WITH CHECK OPTION: from the start of
// WITH to the end of OPTION (0-based, end exclusive). The phrase counts only
// as the query's last words outside literals, quoted names and comments;
// start is -1 otherwise.
struct ViewCheckOption {
    qsizetype start = -1;
    qsizetype end = -1;
};
ViewCheckOption FindClosingCheckOption(const QString& text);

// The compare node name of a column: an attribute path without leading empty parts.
QString ViewColumnNodeName(const QString& columnName);

} // namespace tw::ddlreaders
