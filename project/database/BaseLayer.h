#pragma once
// The base layer of a project file: the tables, columns and two indexes that
// the oldest template held. The template database is made from it by running
// the real upgrade, and tests start old-layout fixtures from it.
#include <QStringList>

namespace tw {

class TASQLite3DB;

// The statements that make the base layer in an empty file.
QStringList BaseLayerStatements();
// Runs them on an open connection (in its current transaction, if any).
void CreateBaseLayer(TASQLite3DB& db);

} // namespace tw
