#pragma once
// Before scripts are analysed again, the call-tree and CRUD2 pages drawn from
// their previous analysis move into the Temp folders (where the lists still
// look when they recompute the outdated flags), and the scripts reached
// through the call trees are marked as having none generated.
#include <QString>

namespace tw {

class TAnalysisDatabase;
class TMySQLTree;

// The page of the object in CallTree/ with its image and legend: deleted when
// Temp/ already holds that page (or legend), else moved there.
void MoveCallTreePageToTemp(const QString& AObjectName);
// The call-tree pages of the script's objects and of the objects around them
// go to Temp/; every script reached loses its call-tree flags.
void ResetCallTreesOfScript(TMySQLTree* AProject, int ACodeId);
void MoveCRUD2PagesOfScriptToTemp(TAnalysisDatabase* ADatabase, int AProjectId, int ACodeId);
// The page (relative to CRUD2/) and its files.
void MoveCRUD2PageToTemp(const QString& APage);
void MoveCRUD2PageFilesToTemp(const QString& APageFile);

} // namespace tw
