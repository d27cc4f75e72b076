#pragma once
// Where in an SQL statement the caret stands: the clause context for code
// insight, the FROM text of the statement, and the FROM clauses of the
// queries that enclose the caret.
#include "ui/editor/text/EditorText.h"

#include <QString>

namespace tw {

enum TCICursorContextAttr {
    cicPLSQL,
    cicAfterSelect,
    cicAfterFrom,
    cicAfterWhere,
    cicOnlyColumns,
    cicAfterUpdate,
    cicAfterSet,
    cicAfterEditBrowse,
    cicUnknown,
};
QString CursorContextName(TCICursorContextAttr c);

// The caret point is 1-based (column, line), as the editor gives it.
TCICursorContextAttr GetCursorContext(const IEditorText& AEditor, TEditorPoint ACaret, QString& AFromText);
// Column counted from 0, line from 1; (0, 0) when no start was found.
TEditorPoint GetQueryStart(const IEditorText& AEditor, TEditorPoint ACaret);
// Column counted from 1, line from 1.
TEditorPoint GetQueryEnd(const IEditorText& AEditor, TEditorPoint AStart);
// Items separated by ", "; ANestedColumns receives alias TAB column lines.
QString GetFromClauses(const IEditorText& AEditor, TEditorPoint ACaret, const QString& AFromText,
                       QString& ANestedColumns);

} // namespace tw
