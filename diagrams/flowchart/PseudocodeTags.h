#pragma once
// The "--##" comments that give flowchart blocks their pseudocode texts.
#include "plsql/tree/PseudocodeTag.h"

#include <QString>

namespace tw {

class TPseudocodeAnalyzer {
public:
    // AClearPseudocode gets the text without markers; ATag changes only when
    // the comment names a tag word followed by a blank.
    static void ParseComment(const QString& AComments, QString& AClearPseudocode, TPseudocodeTag& ATag);
    static QString TagToPragma(TPseudocodeTag ATag);
    static TPseudocodeTag PragmaToTag(const QString& AWord);
};

} // namespace tw
