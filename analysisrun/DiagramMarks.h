#pragma once
// Small readers the passes share with the diagram lists, and the tree-store
// scripts of the CRUD2 pages.
#include <QString>
#include <QStringList>

namespace tw {

// "F" when the page is missing, "I" when it carries the invalid banner, else "V".
QString ReadDiagramValidityMark(const QString& APageFile);
// The node without a leading "<package>." / "<package>->" / "<package> \ " (case ignored).
QString StripPackagePrefix(const QString& APackage, const QString& ANode);
// Writes the tree-store script the CRUD2 and report pages use into the folder;
// with links, their targets are listed in it as the pages' link table.
void ExtractTreeStoreFiles(const QString& AFolder, const QStringList* ALinks = nullptr);

} // namespace tw
