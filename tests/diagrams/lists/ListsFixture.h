#pragma once
// A new project with script items and rows written directly into its
// Flowcharts and Graph tables, and diagram pages made by hand in its work
// folders, as the analysis would leave them.
#include "app/ProgramSettings.h"
#include "common/ReportPieces.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/SQLItem.h"
#include "report/ReportTestSupport.h"
#include "support/ProjectTestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <variant>

namespace listfix {

struct Project {
    twtest::ProjectServices services;
    rtest::UseBuildDataFile data;
    // The options profile of this thread: its defaults (call-tree level, fonts).
    tw::TOptionRec savedOptions = tw::CurrentOptions();
    QString dir;
    std::unique_ptr<tw::TMySQLTree> t;

    explicit Project(const QString& name)
    {
        dir = twtest::scratchDir() + QStringLiteral("/lists/") + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
        t = twtest::newProject(dir + QStringLiteral("/P.tpj"));
        if (!t)
            ADD_FAILURE() << "no project";
        QDir().mkpath(tw::FlowchartFolder);
        QDir().mkpath(tw::CallTreeFolder);
    }

    ~Project() { tw::CurrentOptions() = savedOptions; }

    tw::TAnalysisDatabase* db() const { return t->AnalysisDatabase(); }

    // A script item under the project node; its code id.
    tw::TSQLItem* script(const QString& caption)
    {
        tw::TProjectTreeItem* node = t->TreeView()->Top(0)->AddChild(caption);
        auto* item = new tw::TSQLItem(node, t.get(), tw::itSQLFile);
        item->UpdateItemInProjectDB();
        return item;
    }
    tw::TProjectTreeItem* nodeOf(const tw::TSQLItem* item) const
    {
        for (tw::TProjectTreeItem* n : t->TreeView()->AllItems())
            if (n->Data() == item)
                return n;
        return nullptr;
    }

    using Bind = std::pair<const char*, std::variant<qint64, QString>>;
    qint64 exec(const char* sql, std::initializer_list<Bind> binds)
    {
        tw::TASQLite3Query q(db()->_DB, QString::fromLatin1(sql));
        for (const Bind& b : binds) {
            if (const qint64* i = std::get_if<qint64>(&b.second))
                q.ParamInt(QString::fromLatin1(b.first), *i);
            else
                q.ParamText(QString::fromLatin1(b.first), std::get<QString>(b.second));
        }
        q.ExecSQL();
        return db()->_DB.LastInsertRowId();
    }
    qint64 flowchart(int codeId, const QString& package, const QString& name, const QString& file, qint64 parent = 0,
                     int subType = 0, const QString& type = QStringLiteral("PROCEDURE"))
    {
        return exec("INSERT INTO Flowcharts (CODEID, PARENT_ROWID, PACKAGE_NAME, SUBROUTINE_NAME, FILE_NAME, "
                    "META_OBJ_NAME, META_OBJ_TYPE, SUBTYPE, EXCLUDED_CODE_LINES) VALUES (:c, :p, :pk, :n, :f, :n, :t, "
                    ":s, 0)",
                    {{"c", codeId}, {"p", parent}, {"pk", package}, {"n", name}, {"f", file}, {"t", type},
                     {"s", subType}});
    }
    // One call edge with one position (Node names as the analysis writes them).
    qint64 edge(int codeId, const QString& node1, const QString& node2, int targetCodeId = 0, int overload = 0,
                int flag = -1)
    {
        const QString p1 = node1.section(QLatin1Char('.'), 0, 0), p2 = node2.section(QLatin1Char('.'), 0, 0);
        const qint64 id = exec(
            "INSERT INTO Graph (ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag, Package1_Display, "
            "Node1_Display, Package2_Display, Node2_Display, Package1_Owner, Package1_ObjType) VALUES (0, :c, :p1, :n1, "
            ":p2, :n2, :f, :p1, :n1, :p2, :n2, 'OWNER', 'PROCEDURE')",
            {{"c", codeId}, {"p1", p1}, {"n1", node1}, {"p2", p2}, {"n2", node2}, {"f", flag}});
        exec("INSERT INTO GraphLines (GRAPH_ROWID, CODEID, LINE_NO, POS, OVERLOAD_IDX, TARGET_CODEID) VALUES (:g, :c, 1, "
             "1, :o, :t)",
             {{"g", id}, {"c", codeId}, {"o", overload}, {"t", targetCodeId}});
        return id;
    }
};

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A diagram page naming its image, with an image map and optionally the outdated marker.
inline void diagramPage(const QString& folder, const QString& page, const QString& image, bool outdated = false,
                        const QByteArray& map = "<area shape=\"rect\" href=\"#1#5#LINE_12#P\" coords=\"1,2,3,4\"/>")
{
    writeFile(QDir(folder).filePath(page),
              "<html><!--IMGFILE//" + image.toUtf8() + "//ENDIMGFILE-->\n<body>\n" +
                  (outdated ? QByteArray("<div id=\"invalid-mark\">outdated</div>\n") : QByteArray()) +
                  "<map name=\"map1\">\n" + map + "\n</map>\n</body></html>\n");
    writeFile(QDir(folder).filePath(image), image.endsWith(QLatin1String(".svg"))
                                                ? QByteArray("<svg>\n<!-- A -->\n<g id=\"node1\">\n</g>\n</svg>\n")
                                                : QByteArray("GIF89a-image"));
}

} // namespace listfix
