#pragma once
// The two diagram-file services the deletions need: the file key of an
// object's diagrams and the image a diagram page names.
#include <QString>

namespace tw::dbdetail {

// MD5 key of a name with its digits marked (ASCII names as the shared key;
// a name with any code unit above 127 hashes its UTF-8 bytes so that such
// names do not share one key).
QString DiagramFileKey(const QString& name);
// The image file (bare name) a page names between its image markers when that
// file exists beside the page; otherwise the page's name with ".gif".
QString ReadDiagramImageName(const QString& pagePath);

} // namespace tw::dbdetail
