#pragma once
// Find Matching Pair: the caret moves between the keyword that opens a
// PL/SQL block (BEGIN, LOOP, IF, CASE) and the END that closes it.
#include "ui/editor/explorer/ExplorerNodeData.h"

namespace tw {

class IEditorText;

struct TSynEditStructRange {
    int LinesFrom = -1;      // 0-based line of the opening keyword
    int LinesTo = -1;        // 0-based line of the closing END
    int PosFrom = -1;        // 1-based column of the opener's first character
    int PosFromWordEnd = -1; // column of its last character
    int PosTo = -1;          // column just after END
    int PosToWordStart = -1; // column of END's first character
    int CaretX = 0, CaretY = 0;
    TExplorerStructureType StructureType = stOtherPrefs;
};

TSynEditStructRange FindEnclosingBlock(const IEditorText& AEditor);
// Falls back to the editor's bracket matching off both ends of a block.
void GotoMatchingPair(IEditorText* AEditor);

} // namespace tw
