#pragma once
// A fresh project database with call-graph rows written directly, as the
// analysis would leave them.
#include "project/database/AnalysisDatabase.h"
#include "project/db/DBTestSupport.h"
#include "plsql/format/FormatState.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

namespace ctfix {

struct Graph {
    std::unique_ptr<tw::TAnalysisDatabase> db = dbtest::openFresh();

    using Bind = std::pair<const char*, std::variant<qint64, QString>>;
    // Runs one statement with its named values; the new row's id.
    qint64 exec(const char* sql, std::initializer_list<Bind> binds)
    {
        tw::TASQLite3Query q(db->_DB, QString::fromLatin1(sql));
        for (const Bind& b : binds) {
            if (const qint64* i = std::get_if<qint64>(&b.second))
                q.ParamInt(QString::fromLatin1(b.first), *i);
            else
                q.ParamText(QString::fromLatin1(b.first), std::get<QString>(b.second));
        }
        q.ExecSQL();
        return db->_DB.LastInsertRowId();
    }

    // One edge with one call position; Node names as the analysis writes them.
    qint64 edge(int codeId, const QString& package1, const QString& node1, const QString& package2,
                const QString& node2, int flag, int line = 1, int overload = 0, const QString& codeLine = QString())
    {
        const qint64 id = exec(
            "INSERT INTO Graph (ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag, Package1_Display, "
            "Node1_Display, Package2_Display, Node2_Display, Package1_Owner, Package1_ObjType) VALUES (0, :c, :p1, "
            ":n1, :p2, :n2, :f, :p1, :n1, :p2, :n2, 'OWNER', 'PROCEDURE')",
            {{"c", codeId}, {"p1", package1}, {"n1", node1}, {"p2", package2}, {"n2", node2}, {"f", flag}});
        line_(id, codeId, line, overload, codeLine);
        return id;
    }
    void line_(qint64 graphRowid, int codeId, int line, int overload = 0, const QString& codeLine = QString())
    {
        exec("INSERT INTO GraphLines (GRAPH_ROWID, CODEID, LINE_NO, POS, OVERLOAD_IDX, CODE_LINE) VALUES (:g, :c, :l, "
             "1, :o, :t)",
             {{"g", graphRowid}, {"c", codeId}, {"l", line}, {"o", overload}, {"t", codeLine}});
    }
    // A call between two subprograms ("PKG.P" or "NO_PACKAGE.P").
    qint64 call(int codeId, const QString& from, const QString& to, int line = 1, int overload = 0)
    {
        return edge(codeId, from.section(QLatin1Char('.'), 0, 0), from, to.section(QLatin1Char('.'), 0, 0), to, -1,
                    line, overload);
    }
    qint64 access(int codeId, const QString& from, const QString& table, int flag, int line = 1)
    {
        return edge(codeId, from.section(QLatin1Char('.'), 0, 0), from, QStringLiteral("<table>"), table, flag, line);
    }
    // A statistics row (cluster 11: subprograms and triggers; 6/9: pragmas).
    void item(int codeId, int cluster, int group, const QString& objName, const QString& objType, int line, int line2,
              const QString& aux2 = QString(), const QString& aux3 = QString(), const QString& objectName = QString(),
              const QString& root = QString())
    {
        exec("INSERT INTO CAItems2 (ProjectID, CodeID, ClusterID, GroupID, line_no, line_no2, obj_name, descr, "
             "LM_CurrLN, obj_type, AuxStr2, AuxStr3, OBJECT_NAME, root_obj_name) VALUES (0, :c, :cl, :g, :l, :l2, :o, "
             ":o, :l, :t, :a2, :a3, :on, :r)",
             {{"c", codeId}, {"cl", cluster}, {"g", group}, {"l", line}, {"l2", line2}, {"o", objName},
              {"t", objType}, {"a2", aux2}, {"a3", aux3}, {"on", objectName.isEmpty() ? objName : objectName},
              {"r", root}});
    }
};

// Sets the options profile of this thread for the lifetime of the object.
struct ProfileScope {
    tw::TOptionRec saved = tw::CurrentOptions();
    ProfileScope() { tw::CurrentOptions() = tw::ProfileDefaultOptionRec(); }
    ~ProfileScope() { tw::CurrentOptions() = saved; }
    tw::TOptionRec& operator*() { return tw::CurrentOptions(); }
    tw::TOptionRec* operator->() { return &tw::CurrentOptions(); }
};

} // namespace ctfix
