#pragma once
// Small readers the passes share with the diagram lists, and the tree-store
// scripts of the CRUD2 pages.
#include "diagrams/lists/ValidityMark.h"

#include <QString>
#include <QStringList>

namespace tw {

// Writes the tree-store script the CRUD2 and report pages use into the folder;
// with links, their targets are listed in it as the pages' link table.
void ExtractTreeStoreFiles(const QString& AFolder, const QStringList* ALinks = nullptr);

} // namespace tw
