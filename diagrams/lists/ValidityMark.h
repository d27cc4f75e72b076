#pragma once
// Small readers the analysis passes share with the diagram lists.
#include <QString>

namespace tw {

// "F" when the page is missing, "I" when it carries the invalid banner, else "V".
QString ReadDiagramValidityMark(const QString& APageFile);
// The node without a leading "<package>." / "<package>->" / "<package> \ " (case ignored).
QString StripPackagePrefix(const QString& APackage, const QString& ANode);

} // namespace tw
