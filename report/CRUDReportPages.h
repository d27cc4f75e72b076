#pragma once
// The CRUD matrices of the report: each script's CRUD.html taken from its
// work-folder page with the links rewritten into the report, the CRUD2 page
// assembled from the per-object pages of the work folder, and the node menus
// of those pages pointed at the report's pages.
#include "platform/rtl/StringList.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

namespace tw {

class TProjectReportGenerator;
struct TReportStepWriters;

// ---- the CRUD page of a script ----------------------------------------------------

// "<key>_sc.html#line_%d\" target=\"src_code": the caller closes the attribute.
QString ScriptSourceLinkTemplate(const QString& key);
// Writes the folder's "CRUD.html" from the script's page in the CRUD work
// folder; nothing when that page is missing, older than lastAnalyzed or has
// no matrix. `crudFolder` and `callTreeFolder` end with a path separator.
void WriteScriptCRUDPage(const QString& folder, const QString& key, const QString& linkTemplate, int codeId,
                         double lastAnalyzed, bool legend, const QString& crudFolder, const QString& callTreeFolder);
// The image map of a call tree page with its source links made from the
// template, saved as the map file; nothing without a map.
void RewriteImageMapLinks(const QString& pageFile, const QString& mapFile, const QString& linkTemplate);

// ---- the CRUD2 page -----------------------------------------------------------------

// Makes "CRUD2.html" when the flag is set and the report options ask for it;
// sets FCRUD2Count and HasCRUD2 of the page flags.
void MakeCRUD2Page(TProjectReportGenerator& g, const QString& folder, const QString& pageName, bool anyCRUD);
// The page body from the per-object pages of `crud2Folder`; true when at least
// one matrix was placed. A break leaves the output empty and gives false.
bool BuildCRUD2Matrices(TProjectReportGenerator& g, const QString& folder, int projectId, rtl::StringList* out,
                        const QString& crud2Folder);
void WriteCRUD2Page(const QString& fileName, const rtl::StringList& body);

// ---- node menus of the diagram pages -------------------------------------------------

QString ExtractLocateInSourceObjects(const QString& page);
QString CRUDNodeExtInfoScript(const QString& objects);
// The first row of the script's node menu array with "Locate in Project Tree"
// turned into "Locate in Report Tree" and items of scripts outside `included`
// removed; none without an array.
std::optional<QJsonArray> ReadPageNodeExtInfo(const QString& script, const QList<int>& included);
QString ReplacePageNodeExtInfo(const QString& script, const QJsonArray& rows);
void FilterNodeExtInfoArray(QJsonArray& row, const QList<int>& included);
void FilterObjectInfoLinks(QJsonArray& items, const QList<int>& included);
// The code id of a menu item's internal link; -1 without one.
int ObjectUrlCodeId(const QJsonValue& item);
// The cannot-locate text in the current language.
QString CannotLocateScriptText();
// Rewrites the node menu array of the report page: "Locate in Source Code"
// to the script's source page, "Locate in Report Tree" to its tree node,
// items of scripts without a page removed; copies the named images from
// `crud2Folder` beside the page.
void ResolveCRUD2NodeLinks(const QString& mainTree, const QString& pageFile, const QString& crud2Folder);

// Sets the CRUD2 steps of the run's writers.
void InstallCRUDPageWriters(TReportStepWriters& w);

} // namespace tw
