#pragma once
// The formatting services of nodes that are plain routines; the node methods
// (AddSRW, AddStartKeywordAtOffset, the parentheses, AssignPosition) are
// declared with TSTNode and defined in NodeFormatting.cpp.
#include "plsql/lexer/TokenPosition.h"
#include "plsql/tree/Node.h"
#include "platform/rtl/StringList.h"
#include <QString>

namespace tw {

// One blank after the last line when the node exists and is not empty.
void AppendSpaceIfNodePresent(rtl::StringList& ADst, const TSTNode* ANode);

// "#" column "#" code id "#LINE_" line "#" and the first 12 characters of the
// text (trailing backslashes dropped, CR LF written as \n), numbers in eight
// digits. Ties a flowchart box to its code line; the project id is no part of it.
QString FormatCodeLineMark(int AProjectID, int ACodeID, TTokenPosition APos, const QString& AText);

} // namespace tw
