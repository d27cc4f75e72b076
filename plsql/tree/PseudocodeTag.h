#pragma once
// The kinds of pseudocode text a flowchart block carries; shared by the tree
// walk and the flowchart builder.

namespace tw {

enum TPseudocodeTag : unsigned char { sfNone, sfNormal, sfInline, sfTrue, sfFalse };

} // namespace tw
