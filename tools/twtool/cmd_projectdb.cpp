// Project database commands: upgrade or inspect a project file, and the
// statement-cache benchmark.
#include "tools/twtool/twtool.h"

#include "project/database/AnalysisDatabase.h"
#include "project/database/DBUpdater.h"
#include "project/database/ProjectDBServices.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/resource.h>

using namespace tw;

namespace {

qint64 cpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return qint64(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000;
}

void quietLog(QStringList* sink)
{
    TProjectDBServices s;
    s.LogInfo = [sink](const QString& t) {
        if (sink)
            *sink << t;
    };
    SetProjectDBServices(s);
}

int cmdUpgrade(const QStringList& argsIn)
{
    if (argsIn.size() != 1) {
        twtool::err() << "usage: twtool projectdb-upgrade FILE.tpj\n";
        return 2;
    }
    QStringList log;
    quietLog(&log);
    try {
        TAnalysisDatabase db(ProjectDBServices().ProgramFolder(), argsIn.first());
        db.CheckProjectVersion();
        int last = -1;
        TAnalysisDBUpdater::UpdateDatabaseStructureWithProgress(db, [&last](int p) { last = p; });
        db.SaveProject();
        for (const QString& l : log)
            twtool::out() << l << "\n";
        twtool::out() << "progress: " << last << "\n";
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int cmdInfo(const QStringList& argsIn)
{
    if (argsIn.size() != 1) {
        twtool::err() << "usage: twtool projectdb-info FILE.tpj\n";
        return 2;
    }
    try {
        TASQLite3DB db;
        db.Database = QFileInfo(argsIn.first()).absoluteFilePath();
        if (!QFileInfo::exists(db.Database))
            throw EASQLite3Error(QStringLiteral("no such file: ") + db.Database);
        db.Open();
        TASQLite3Query v(db, QStringLiteral("SELECT SCHEMA_VERSION FROM info"));
        v.Open();
        twtool::out() << "schema version: " << (v.Eof() ? -1 : v.FieldInt(0)) << "\n";
        v.Close();
        TASQLite3Query t(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList tables;
        for (t.Open(); !t.Eof(); t.Next())
            tables << t.FieldText(0);
        t.Close();
        for (const QString& name : tables) {
            TASQLite3Query c(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name));
            c.Open();
            twtool::out() << name << ": " << c.FieldInt(0) << "\n";
        }
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Rows per second of the statement cache writing CAItems2 rows (items of one
// script, as an analysis writes them), the commit timed apart.
int cmdBench(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const qint64 rows = twtool::takeOption(args, QStringLiteral("--rows"), QStringLiteral("1000000")).toLongLong();
    const bool safe = twtool::takeFlag(args, QStringLiteral("--safe"));
    if (rows <= 0 || args.size() > 1) {
        twtool::err() << "usage: twtool projectdb-bench [--rows N] [--safe] [FILE.tpj]\n";
        return 2;
    }
    quietLog(nullptr);
    TProjectDBServices s;
    s.LogInfo = [](const QString&) {};
    s.FastDBAccess = [safe] { return !safe; };
    SetProjectDBServices(s);
    QTemporaryDir tmp;
    const QString path = args.isEmpty() ? tmp.path() + QStringLiteral("/bench.tpj") : args.first();
    try {
        TAnalysisDatabase db(ProjectDBServices().ProgramFolder(), path);
        db.Open();
        TCAItem2Rec r;
        r.CodeID = 1;
        r.ClusterID = 0;
        r.obj_type = QStringLiteral("VARIABLE");
        r.ParentObjectName = QStringLiteral("PKG_ORDERS.PROCESS_ORDER");
        r.ParentObjectType = QStringLiteral("PROCEDURE");
        r.RootObjectName = QStringLiteral("PKG_ORDERS");
        r.RootObjectType = QStringLiteral("PACKAGE BODY");
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = cpuMs();
        for (qint64 i = 0; i < rows; ++i) {
            r.GroupID = int(i % 10);
            r.line_no = r.line_no2 = r.LineMark_OrigLN = r.LineMark_CurrLN = int(i % 5000) + 1;
            r.obj_name = QStringLiteral("l_value_%1").arg(i);
            r.descr = QStringLiteral("l_value_%1 NUMBER := 0; -- O'Brien's counter").arg(i);
            db.SaveItem2(r);
        }
        db.StmtsCacheFlush();
        const qint64 writeMs = std::max<qint64>(1, t.elapsed());
        const qint64 writeCpuMs = std::max<qint64>(1, cpuMs() - cpu0);
        t.restart();
        db.SaveProject();
        const qint64 commitMs = t.elapsed();
        TASQLite3Query c(db._DB, QStringLiteral("SELECT COUNT(*) FROM CAItems2"));
        c.Open();
        const qint64 stored = c.FieldInt(0);
        c.Close();
        twtool::out() << "rows: " << stored << "\n";
        twtool::out() << "write: " << writeMs << " ms, " << (rows * 1000 / writeMs) << " rows/s (cpu " << writeCpuMs
                      << " ms, " << (rows * 1000 / writeCpuMs) << " rows/s)\n";
        twtool::out() << "commit: " << commitMs << " ms\n";
        twtool::out() << "total: " << (rows * 1000 / std::max<qint64>(1, writeMs + commitMs)) << " rows/s\n";
        twtool::out() << "file: " << QFileInfo(path).size() / 1024 << " KiB\n";
        if (stored != rows)
            return 1;
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace

TW_COMMAND("projectdb-upgrade", "FILE.tpj   upgrade a project file to the current schema and save it", cmdUpgrade);
TW_COMMAND("projectdb-info", "FILE.tpj   schema version and row count of every table", cmdInfo);
TW_COMMAND("projectdb-bench", "[--rows N] [--safe] [FILE]   rows/s of the statement cache writing CAItems2 rows",
           cmdBench);
