#include "diagrams/lists/DiagramReanalysis.h"

#include "app/ProgramSettings.h"
#include "common/DiagramKeys.h"
#include "common/DiagramPages.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/lists/DiagramRows.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/DiagramSettings.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tw {

namespace {

// Deleted when Temp holds the name already, else moved; failures are ignored.
void moveOrDrop(const QString& folder, const QString& temp, const QString& name)
{
    const QString from = QDir(folder).filePath(name);
    if (name.isEmpty() || !QFileInfo::exists(from))
        return;
    const QString to = QDir(temp).filePath(name);
    if (QFileInfo::exists(to)) {
        QFile::remove(from);
        return;
    }
    QDir().mkpath(temp);
    QFile::rename(from, to);
}

} // namespace

void MoveCallTreePageToTemp(const QString& AObjectName)
{
    const QString key = DiagramFileKey(AObjectName);
    const QString page = key + QStringLiteral(".html");
    const QString full = QDir(CallTreeFolder).filePath(page);
    if (QFileInfo::exists(full)) {
        QString image;
        try {
            image = ReadDiagramImageName(full);
        } catch (const std::exception&) {
        }
        if (QFileInfo::exists(QDir(CallTreeTempFolder).filePath(page))) {
            QFile::remove(full);
            if (!image.isEmpty())
                QFile::remove(QDir(CallTreeFolder).filePath(image));
        } else {
            QDir().mkpath(CallTreeTempFolder);
            QFile::rename(full, QDir(CallTreeTempFolder).filePath(page));
            // A move onto an existing file fails and leaves the file in place.
            if (!image.isEmpty())
                QFile::rename(QDir(CallTreeFolder).filePath(image), QDir(CallTreeTempFolder).filePath(image));
        }
    }
    moveOrDrop(CallTreeFolder, CallTreeTempFolder, key + QStringLiteral("_l.png"));
}

void ResetCallTreesOfScript(TMySQLTree* AProject, int ACodeId)
{
    TAnalysisDatabase* db = AProject ? AProject->AnalysisDatabase() : nullptr;
    if (!db)
        return;
    InstallCallTreeServices();
    const TOptionRec& o = CurrentOptions();
    QSet<int> codeIds{ACodeId};
    struct Node {
        QString Package, Name;
    };
    QList<Node> nodes;
    {
        TASQLite3Query q(db->_DB, QStringLiteral("SELECT DISTINCT 1, Package1 as PACKAGE, Node1 as NODE FROM Graph WHERE "
                                                 "ProjectID = :PROJ_ID AND CodeId = :CODE_ID ORDER BY 2, 3"));
        q.ParamInt(QStringLiteral("PROJ_ID"), 0);
        q.ParamInt(QStringLiteral("CODE_ID"), ACodeId);
        for (q.Open(); !q.Eof(); q.Next())
            nodes.append({q.FieldText(1), q.FieldText(2)});
    }
    for (const Node& n : std::as_const(nodes)) {
        MoveCallTreePageToTemp(n.Name);
        rtl::StringList objects;
        db->FillCallTreeObjectList(objects, n.Name, o.CALLTREE_DataFlow, 0,
                                   n.Package.toUpper().contains(QLatin1String("<TABLE>")), int(o.CALLTREE_Level),
                                   int(ctrBoth), true, true);
        for (int i = 0; i < objects.count(); ++i) {
            const int code = int(reinterpret_cast<qintptr>(objects.objects(i)));
            if (code > 0)
                codeIds.insert(code);
            MoveCallTreePageToTemp(objects[i].section(QLatin1Char('\t'), 1, 1));
        }
    }
    if (TProjectTreeView* view = AProject->TreeView())
        for (TProjectTreeItem* item : view->AllItems()) {
            TSQLItem* data = item->Data();
            if (IsScriptItem(data) && codeIds.contains(data->CodeID())) {
                data->SetCallTreeHaveInvalid(false);
                data->SetCallTreeGenerated(false);
            }
        }
}

void MoveCRUD2PagesOfScriptToTemp(TAnalysisDatabase* ADatabase, int AProjectId, int ACodeId)
{
    if (!ADatabase)
        return;
    QStringList nodes;
    {
        TASQLite3Query q(ADatabase->_DB, QStringLiteral("SELECT DISTINCT c.Node2 as NODE\r\nFROM Graph c INDEXED BY "
                                                        "Graph_IDX1 \r\nWHERE ( c.ProjectID = :PROJ_ID2 ) AND ( "
                                                        "c.CodeId = :CodeId ) AND \r\n( c.Package2 = '<table>') "));
        q.ParamInt(QStringLiteral("PROJ_ID2"), AProjectId);
        q.ParamInt(QStringLiteral("CodeId"), ACodeId);
        for (q.Open(); !q.Eof(); q.Next())
            nodes << q.FieldText(0);
    }
    for (const QString& node : std::as_const(nodes))
        MoveCRUD2PageToTemp(DiagramFileKey(node) + QStringLiteral(".html"));
}

void MoveCRUD2PageToTemp(const QString& APage)
{
    const QString full = QDir(CRUD2Folder).filePath(APage);
    if (!QFileInfo::exists(full))
        return;
    MoveCRUD2PageFilesToTemp(full);
    moveOrDrop(CRUD2Folder, CRUD2TempFolder, APage);
}

void MoveCRUD2PageFilesToTemp(const QString& APageFile)
{
    rtl::StringList files;
    ListDiagramFiles(APageFile, files, false);
    QDir().mkpath(CRUD2TempFolder);
    for (int i = 0; i < files.count(); ++i) {
        const QString name = QFileInfo(files[i]).fileName();
        QFile::rename(QDir(CRUD2Folder).filePath(name), QDir(CRUD2TempFolder).filePath(name));
    }
}

} // namespace tw
