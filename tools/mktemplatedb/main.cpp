// mktemplatedb OUTPUT: writes the template project database. The file starts
// as the base layer and is brought to the current schema by the same upgrade
// that opening an old project runs.
#include "project/database/AnalysisDatabase.h"
#include "project/database/BaseLayer.h"
#include "project/database/DBUpdater.h"
#include "project/database/ProjectDBServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace tw;

static void removeDatabase(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mktemplatedb OUTPUT\n");
        return 2;
    }
    const QString out = QFileInfo(args.at(1)).absoluteFilePath();
    const QString work = out + QStringLiteral(".building");
    QDir().mkpath(QFileInfo(out).absolutePath());
    removeDatabase(work);

    TProjectDBServices services;
    int steps = 0;
    services.LogInfo = [&steps](const QString&) { ++steps; };
    SetProjectDBServices(services);
    try {
        {
            // The template's text encoding is that of every project made from it:
            // UTF-8 keeps files half the size of UTF-16 for the mostly ASCII texts.
            TASQLite3DB raw;
            raw.Database = work;
            raw.CharacterEncoding = QStringLiteral("UTF-8");
            raw.Open();
            raw.StartTransaction();
            CreateBaseLayer(raw);
            raw.Commit();
        }
        {
            // No template folder: the base layer must not be replaced by an older template.
            TAnalysisDatabase db(work + QStringLiteral(".none"), work);
            TAnalysisDBUpdater::UpdateDatabaseStructure(db);
            db._DB.Commit();
        }
        {
            // A plain rollback-journal file, compacted, so that copies need no -wal file.
            TASQLite3DB raw;
            raw.Database = work;
            raw.Open();
            raw.ExecSQL(QStringLiteral("PRAGMA journal_mode=DELETE"));
            raw.ExecSQL(QStringLiteral("VACUUM"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mktemplatedb: %s\n", e.what());
        removeDatabase(work);
        return 1;
    }
    removeDatabase(out);
    if (!QFile::rename(work, out)) {
        std::fprintf(stderr, "mktemplatedb: cannot write %s\n", out.toUtf8().constData());
        removeDatabase(work);
        return 1;
    }
    std::printf("trnw.db: %d upgrade steps, schema version %d\n", steps, TAnalysisDatabase::CurrentSchemaVersion);
    return 0;
}
