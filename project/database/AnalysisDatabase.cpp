#include "project/database/AnalysisDatabase.h"

#include "common/LangText.h"
#include "project/database/DBText.h"
#include "project/database/DBUpdater.h"
#include "project/database/ProjectDBServices.h"

#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

QString withDelimiter(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

void configureConnection(TASQLite3DB& db, const QString& pathToDB)
{
    const QFileInfo fi(pathToDB);
    db.DefaultDir = withDelimiter(fi.absolutePath());
    db.DefaultExt = QStringLiteral("db");
    db.Database = fi.fileName();
    db.CharacterEncoding = QStringLiteral("STANDARD");
}

} // namespace

QString TAnalysisDatabase::BusyText()
{
    return PickLangText(QStringLiteral("Another process has locked the project file/Другой процесс занял файл проекта/"));
}

TAnalysisDatabase::TAnalysisDatabase(const QString& pPath2Driver, const QString& pPathToDB)
    : FProjectTreeWrapper(std::make_unique<TProjectTreeWrapper>(this))
{
    const QString driver = withDelimiter(pPath2Driver);
    configureConnection(_DB, pPathToDB);
    PrepareProjectFileFromTemplate(driver, _DB.FileName());
    _DB.OnBusy = [](TASQLite3DB*) { ProjectDBServices().Warning(BusyText()); };
    _DB.BusyMessage = [] { return BusyText(); };
    _DB.BusyTimeout = BusyTimeoutMs;
    _DB.Open();
    const bool fast = ProjectDBServices().FastDBAccess();
    _DB.ExecSQL(QStringLiteral("PRAGMA synchronous = ") + (fast ? QStringLiteral("OFF") : QStringLiteral("FULL")));
    _DB.ExecSQL(QStringLiteral("PRAGMA journal_mode=WAL"));
    _DB.ExecSQL(QStringLiteral("PRAGMA temp_store = ") + (fast ? QStringLiteral("MEMORY") : QStringLiteral("FILE")));
    if (!_DB.InTransaction())
        _DB.StartTransaction();
}

TAnalysisDatabase::~TAnalysisDatabase()
{
    m_queries.clear();
    _DB.Close();
}

bool TAnalysisDatabase::PrepareProjectFileFromTemplate(const QString& templateFolder, const QString& dbFile)
{
    const QFileInfo target(dbFile);
    if (target.exists() && target.size() > 0)
        return false;
    const QString tpl = withDelimiter(templateFolder) + QStringLiteral("trnw.db");
    if (!QFileInfo::exists(tpl))
        return false;
    if (target.exists() && !QFile::remove(dbFile))
        return false;
    if (!QFile::copy(tpl, dbFile))
        return false;
    QFile copy(dbFile);
    copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner);
    return true;
}

TASQLite3Query& TAnalysisDatabase::Query(const QString& sql)
{
    auto it = m_queries.find(sql);
    if (it == m_queries.end())
        it = m_queries.insert(sql, std::make_shared<TASQLite3Query>(_DB, sql));
    TASQLite3Query& q = **it;
    q.SetSQL(sql);
    return q;
}

void TAnalysisDatabase::CheckProjectVersion()
{
    auto tableExists = [this](const QString& name) {
        TASQLite3Query q(_DB, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name"));
        q.ParamText(QStringLiteral("name"), name);
        q.Open();
        return !q.Eof();
    };
    const QString file = QFileInfo(FileName()).fileName();
    if (tableExists(QStringLiteral("ProjectInfo"))) {
        TASQLite3Query q(_DB, QStringLiteral("SELECT MAX(PROJECT_VERSION) FROM ProjectInfo"));
        q.Open();
        if (!q.Eof() && !q.FieldIsNull(0) && q.FieldInt(0) > ProjectFormatVersion)
            throw EProjectVersionError(PickLangTextFmt(
                QStringLiteral("The project \"%s\" was made by a newer version of the program (project format %d) "
                               "and cannot be opened/Проект \"%s\" создан более новой версией программы "
                               "(формат проекта %d) и не может быть открыт/"),
                {file, q.FieldInt(0)}));
    }
    if (tableExists(QStringLiteral("info"))) {
        TASQLite3Query q(_DB, QStringLiteral("SELECT MAX(SCHEMA_VERSION) FROM info"));
        q.Open();
        if (!q.Eof() && !q.FieldIsNull(0) && q.FieldInt(0) > CurrentSchemaVersion)
            throw EProjectVersionError(PickLangTextFmt(
                QStringLiteral("The project \"%s\" was made by a newer version of the program (structure version %d) "
                               "and cannot be opened/Проект \"%s\" создан более новой версией программы "
                               "(версия структуры %d) и не может быть открыт/"),
                {file, q.FieldInt(0)}));
    }
}

void TAnalysisDatabase::Open()
{
    _DB.Open();
    if (!_DB.InTransaction())
        _DB.StartTransaction();
    CheckProjectVersion();
    TAnalysisDBUpdater::UpdateDatabaseStructure(*this);
}

void TAnalysisDatabase::SaveProject()
{
    if (_DB.InTransaction()) {
        try {
            _DB.Commit();
        } catch (const EASQLite3Error& e) {
            // SQLite keeps the transaction after some failures (a retry may then
            // succeed) and rolls it back after others; either way the caller
            // learns that nothing was saved.
            const bool kept = _DB.InTransaction();
            if (!kept)
                _DB.StartTransaction();
            const QString file = QFileInfo(FileName()).fileName();
            if (kept)
                throw EProjectSaveError(PickLangTextFmt(
                    QStringLiteral("The project \"%s\" has not been saved: %s/Проект \"%s\" не сохранён: %s/"),
                    {file, e.message()}));
            throw EProjectSaveError(PickLangTextFmt(
                QStringLiteral("The project \"%s\" has not been saved, the changes since the last save are lost: "
                               "%s/Проект \"%s\" не сохранён, изменения после последнего сохранения потеряны: %s/"),
                {file, e.message()}));
        }
    }
    _DB.Close();
    Open();
}

void TAnalysisDatabase::CommitProgress()
{
    StmtsCacheFlush();
    FlushMetricItems();
    try {
        if (_DB.InTransaction())
            _DB.Commit();
    } catch (const EASQLite3Error& e) {
        const bool kept = _DB.InTransaction();
        if (!kept)
            _DB.StartTransaction();
        const QString file = QFileInfo(FileName()).fileName();
        throw EProjectSaveError(PickLangTextFmt(
            QStringLiteral("The project \"%s\" has not been saved: %s/Проект \"%s\" не сохранён: %s/"),
            {file, e.message()}));
    }
    _DB.StartTransaction();
}

void TAnalysisDatabase::RollbackProject()
{
    StmtsCacheClear();
    FSQLMetricItems.clear();
    _DB.Rollback();
    _DB.StartTransaction();
}

void TAnalysisDatabase::StmtsCacheAddLine(const QString& AQuery, const QString& ARow)
{
    if (AQuery != FStmtsCacheLastQuery) {
        FStmtsCache.append(AQuery + QLatin1Char(' ') + ARow + QLatin1Char(';'));
        FStmtsCacheLastQuery = AQuery;
    } else {
        if (!FStmtsCache.isEmpty()) {
            QString& last = FStmtsCache.last();
            last[last.size() - 1] = QLatin1Char(' ');
        }
        FStmtsCache.append(QLatin1Char(',') + ARow + QLatin1Char(';'));
    }
}

void TAnalysisDatabase::StmtsCacheAddSQL(const QString& AQuery, const QString& AInsertValues)
{
    StmtsCacheAddLine(AQuery, AInsertValues);
    FStmtsCacheValues.append(std::vector<TStmtsCacheValue>());
    if (FStmtsCache.size() > StmtsCacheMaxLines)
        StmtsCacheFlush();
}

void TAnalysisDatabase::StmtsCacheAddRow(const QString& AQuery, const QString& APlaceholders,
                                         std::vector<TStmtsCacheValue>&& AValues)
{
    StmtsCacheAddLine(AQuery, APlaceholders);
    FStmtsCacheValues.append(std::move(AValues));
    if (FStmtsCache.size() > StmtsCacheMaxLines)
        StmtsCacheFlush();
}

// Runs the statement of the lines [AFirst, AEnd): a head line and its rows.
void TAnalysisDatabase::StmtsCacheRun(int AFirst, int AEnd)
{
    QString text = FStmtsCache[AFirst];
    bool bound = !FStmtsCacheValues[AFirst].empty();
    for (int i = AFirst + 1; i < AEnd; ++i) {
        text += QLatin1Char('\n');
        text += FStmtsCache[i];
        bound = bound || !FStmtsCacheValues[i].empty();
    }
    if (!bound) {
        // Literal values make every text new: nothing to keep prepared.
        _DB.ExecSQL(text);
        return;
    }
    TASQLite3Query& q = Query(text);
    int n = 0;
    for (int i = AFirst; i < AEnd; ++i)
        for (const TStmtsCacheValue& v : FStmtsCacheValues[i]) {
            if (v.IsText)
                q.ParamTextAt(++n, v.Text);
            else
                q.ParamIntAt(++n, v.Int);
        }
    q.ExecSQL();
}

void TAnalysisDatabase::StmtsCacheFlush()
{
    if (FStmtsCache.isEmpty())
        return;
    // One statement per head line, with the row lines that follow it.
    QList<int> heads;
    for (int i = 0; i < FStmtsCache.size(); ++i)
        if (i == 0 || !FStmtsCache[i].startsWith(QLatin1Char(',')))
            heads.append(i);
    heads.append(int(FStmtsCache.size()));
    // A flush with several statements runs as a whole or not at all, so that
    // the lines kept after a failure are not written twice by the next flush.
    const bool atomic = heads.size() > 2;
    if (atomic)
        _DB.Savepoint();
    try {
        for (int h = 0; h + 1 < heads.size(); ++h)
            StmtsCacheRun(heads[h], heads[h + 1]);
    } catch (...) {
        if (atomic)
            _DB.RollbackToSavepoint();
        throw;
    }
    if (atomic)
        _DB.ReleaseSavepoint();
    StmtsCacheClear();
}

void TAnalysisDatabase::StmtsCacheClear()
{
    FStmtsCache.clear();
    FStmtsCacheValues.clear();
    FStmtsCacheLastQuery.clear();
}

void TAnalysisDatabase::DropCachedRows()
{
    StmtsCacheClear();
    FSQLMetricItems.clear();
}

void TAnalysisDatabase::UpdateProjectCreationDate(TASQLite3DB& AProjectDB)
{
    TASQLite3Query q(AProjectDB, QStringLiteral("SELECT 1 FROM ProjectInfo"));
    q.Open();
    const bool empty = q.Eof();
    q.Close();
    TASQLite3Query w(AProjectDB,
                     empty ? QStringLiteral("INSERT INTO ProjectInfo (PROJECT_VERSION, CREATED) VALUES "
                                            "(:PROJECT_VERSION, :CREATED)")
                           : QStringLiteral("UPDATE ProjectInfo SET PROJECT_VERSION = :PROJECT_VERSION, "
                                            "CREATED = :CREATED"));
    w.ParamInt(QStringLiteral("PROJECT_VERSION"), ProjectFormatVersion);
    w.ParamFloat(QStringLiteral("CREATED"), NowAsOleDate());
    w.ExecSQL();
}

void TAnalysisDatabase::PrepareNewProjectFile(const QString& ADBFileName)
{
    TASQLite3DB db;
    configureConnection(db, ADBFileName);
    PrepareProjectFileFromTemplate(ProjectDBServices().ProgramFolder(), db.FileName());
    db.Open();
    UpdateProjectCreationDate(db);
    db.Close();
}

} // namespace tw
