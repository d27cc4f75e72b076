#include "project/oldproj/OldProjectConvert.h"

#include "app/AppFileRoutines.h"
#include "common/LangText.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFiles.h"
#include "platform/process/Processes.h"
#include "platform/rtl/StringList.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/ProjectDBServices.h"
#include "project/model/ProjectAux.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <stdexcept>

namespace tw {

namespace {

const QString kMetaPrefix = QStringLiteral("<meta name=\"DESCRIPTION\" content=\"");

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString eightDigits(qint64 id)
{
    return QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
}

// The first eight characters of a file name as a code id; false when they are no integer.
bool leadingCodeId(const QString& fileName, int& id)
{
    if (fileName.size() < 8)
        return false;
    bool ok = false;
    id = fileName.left(8).toInt(&ok, 10);
    return ok;
}

QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

[[noreturn]] void raiseSqlite(sqlite3* db, const QString& context)
{
    throw EProjectDBError(context + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
}

bool tableExists(sqlite3* db, const QString& table)
{
    Stmt st;
    const QString sql = QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &st.s, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text16(st.s, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_ROW;
}

void prepare(sqlite3* db, const QString& sql, Stmt& st)
{
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &st.s, nullptr) != SQLITE_OK)
        raiseSqlite(db, sql);
}

} // namespace

TOldConvertHooks CompleteOldConvertHooks(TOldConvertHooks h)
{
    if (!h.AskYesNo)
        h.AskYesNo = [](const QString&) { return false; };
    if (!h.InputQuery)
        h.InputQuery = [](const QString&, const QString&, QString&) { return false; };
    auto silent = [](const QString&) {};
    if (!h.Error)
        h.Error = silent;
    if (!h.Warning)
        h.Warning = silent;
    if (!h.PlainBox)
        h.PlainBox = silent;
    if (!h.StageText)
        h.StageText = silent;
    if (!h.StageStart)
        h.StageStart = [](int) {};
    if (!h.StageStep)
        h.StageStep = [] {};
    if (!h.RunStep)
        h.RunStep = [](int) {};
    if (!h.ProcessMessages)
        h.ProcessMessages = [] {};
    if (!h.Broken)
        h.Broken = [] { return false; };
    return h;
}

TOldProjectConversion::TOldProjectConversion(TOldConvertJob job, TOldConvertHooks hooks)
    : FJob(std::move(job)), FHooks(CompleteOldConvertHooks(std::move(hooks)))
{
    FJob.NewPath = withSlash(FJob.NewPath);
    FOldBase = QFileInfo(FJob.FileName).completeBaseName();
    FShare = FJob.ItemCount / 10;
    FBreath.start();
}

TOldProjectConversion::~TOldProjectConversion() = default;

void TOldProjectConversion::AttachNewDatabase(TAnalysisDatabase* db, const QString& newWorkFolder,
                                              const QString& oldBase, quint32 projectId)
{
    FDb = db;
    FNewWork = withSlash(newWorkFolder);
    FOldBase = oldBase;
    FProjectId = projectId;
}

void TOldProjectConversion::breathe()
{
    if (FBreath.elapsed() > 100) {
        FHooks.ProcessMessages();
        FBreath.restart();
    }
}

void TOldProjectConversion::stage(const QString& literal, int stageNo)
{
    QString text = PickLangText(literal);
    if (stageNo > 0)
        text.replace(QStringLiteral("%d"), QString::number(stageNo));
    FHooks.StageText(QStringLiteral("<html><b>%1</b> - ").arg(FOldBase) + text);
}

int TOldProjectConversion::MapCodeId(int oldCodeId) const
{
    const int i = FOldIds.indexOf(oldCodeId);
    return i < 0 ? 0 : FNewIds.at(i);
}

void TOldProjectConversion::AddMapping(int oldCodeId, int newRowId)
{
    FOldIds << oldCodeId;
    FNewIds << newRowId;
}

QString TOldProjectConversion::RemapCodeFileName(const QString& oldPath, const QString& targetFolder) const
{
    const QString name = QFileInfo(oldPath).fileName();
    int oldId = 0;
    if (!leadingCodeId(name, oldId))
        return {};
    const int newId = MapCodeId(oldId);
    if (newId <= 0)
        return {};
    return withSlash(targetFolder) + eightDigits(newId) + name.mid(8);
}

bool TOldProjectConversion::settleTargetName(QStringList& newFiles)
{
    QString base = FOldBase;
    if (QFileInfo::exists(FJob.NewPath + base + QStringLiteral(".tpj"))) {
        if (!FHooks.AskYesNo(PickLangTextFmt(
                QStringLiteral("The project \"%s\" already exists. Do you want to define a new name for this "
                               "project?/Проект \"%s\" уже существует. Вы хотите указать новое имя для этого "
                               "проекта?/"),
                {FOldBase})))
            return false;
        QString proposal = FOldBase + QStringLiteral(" copy");
        for (int n = 1; QFileInfo::exists(FJob.NewPath + proposal + QStringLiteral(".tpj")); ++n)
            proposal = FOldBase + QStringLiteral(" copy ") + QString::number(n);
        QString entered = proposal;
        if (!FHooks.InputQuery(
                PickLangTextFmt(QStringLiteral("New project name for \"%s\"/Новое имя проекта для \"%s\"/"),
                                {FOldBase}),
                QString(), entered))
            return false;
        entered = entered.trimmed();
        // The name becomes a file and a folder name: refuse what they may not hold.
        if (entered.isEmpty() || StripInvalidFileNameChars(entered) != entered) {
            FHooks.Error(PickLangTextFmt(
                QStringLiteral("The project name \"%s\" holds characters a file name may not hold/Имя проекта "
                               "\"%s\" содержит символы, недопустимые в имени файла/"),
                {entered}));
            return false;
        }
        if (QFileInfo::exists(FJob.NewPath + entered + QStringLiteral(".tpj"))) {
            FHooks.Error(PickLangTextFmt(
                QStringLiteral("The project \"%s\" already exists/Проект \"%s\" уже существует/"), {entered}));
            return false;
        }
        base = entered;
    }
    FNewBase = base;
    FNewFile = FJob.NewPath + base + QStringLiteral(".tpj");
    FNewWork = FJob.NewPath + base + QLatin1Char('/');
    newFiles << FNewFile;
    return true;
}

TOldConvertOutcome TOldProjectConversion::Run(QStringList& newFiles)
{
    if (!settleTargetName(newFiles))
        return TOldConvertOutcome::Skipped;
    FOldWork = withSlash(QDir(FJob.OldPath).filePath(FOldBase));
    QDir().mkpath(FJob.NewPath);

    bool dbMade = false;
    auto completion = [&] {
        if (dbMade && FOwnedDb) {
            try {
                if (FOwnedDb->_DB.InTransaction())
                    FOwnedDb->_DB.Commit();
            } catch (...) {
            }
            FOwnedDb.reset();
            FDb = nullptr;
        }
        FOldIds.clear();
        FNewIds.clear();
    };
    try {
        TAnalysisDatabase::PrepareNewProjectFile(FNewFile);
        FOwnedDb = std::make_unique<TAnalysisDatabase>(ProjectDBServices().ProgramFolder(), FNewFile);
        dbMade = true;
        FOwnedDb->Open();
        FDb = FOwnedDb.get();
        FHooks.StageStart(FJob.ItemCount);

        stage(QStringLiteral("Stage 1 of 10 - loading data/Стадия 1 из 10 - загрузка данных/"));
        TMySQLTreeOld project(FJob.OldPath, FJob.FileName);
        const bool loaded = LoadOldProject(project);
        FProjectId = project.FSpare2;
        if (loaded) {
            FHooks.RunStep(FShare);

            stage(QStringLiteral("Stage 2 of 10 - copying files/Стадия 2 из 10 - копирование файлов/"));
            copyProjectItems(project);
            FHooks.RunStep(FShare);

            if (!broken()) {
                copyAnalysisData();
                if (!broken()) {
                    stage(QStringLiteral(
                        "Stage 10 of 10 - copying flowcharts/Стадия 10 из 10 - копирование диаграмм/"));
                    if (!broken()) {
                        copyFlowcharts(FOldWork + QStringLiteral("Flowchart"),
                                       FNewWork + QStringLiteral("Flowchart"));
                        FHooks.RunStep(FShare);
                    }
                }
            }
        }
    } catch (...) {
        completion();
        throw;
    }
    completion();
    if (broken()) {
        DeletePartialProject();
        return TOldConvertOutcome::Broken;
    }
    return TOldConvertOutcome::Converted;
}

void TOldProjectConversion::copyProjectItems(TMySQLTreeOld& project)
{
    TASQLite3DB& db = FDb->_DB;
    if (!db.InTransaction())
        db.StartTransaction();
    struct CommitAtEnd {
        TASQLite3DB& db;
        ~CommitAtEnd()
        {
            try {
                if (db.InTransaction())
                    db.Commit();
            } catch (...) {
            }
        }
    } commitAtEnd{db};
    QDir().mkpath(FNewWork + QStringLiteral("Flowchart"));
    for (int i = 0; i < project.Items.size(); ++i)
        if (project.Items[i].Parent < 0) {
            copyProjectItem(project, i); // the first top-level item only
            break;
        }
    if (db.InTransaction())
        db.Commit();
}

void TOldProjectConversion::copyProjectItem(TMySQLTreeOld& project, int index)
{
    const TOldTreeItem& it = project.Items[index];
    if (it.HasData) {
        const TOldProjectItemData& d = it.Data;
        const TOldTreeItem* parent = it.Parent >= 0 ? &project.Items[it.Parent] : nullptr;
        const int parentRow = parent && parent->HasData ? MapCodeId(parent->Data.CodeID) : 0;
        const rtl::TDateTime created = d.Created != 0 ? d.Created : rtl::Now();
        TASQLite3Query ins(FDb->_DB,
                           QStringLiteral("INSERT INTO FileTree (PARENT_ROWID, NAME, EXPANDED, PARSER_STATUS, FILE_NAME, "
                                          "ITEM_TYPE, FILE_SEL_START, FILE_SEL_LENGTH, VER_INFO, FILE_COUNT, "
                                          "FOLDER_COUNT, LAST_ANALYZED, LAST_MODIFIED, CREATED) VALUES (:PARENT_ROWID, "
                                          ":NAME, :EXPANDED, :PARSER_STATUS, :FILE_NAME, :ITEM_TYPE, :FILE_SEL_START, "
                                          ":FILE_SEL_LENGTH, :VER_INFO, :FILE_COUNT, :FOLDER_COUNT, :LAST_ANALYZED, "
                                          ":LAST_MODIFIED, :CREATED)"));
        ins.ParamInt(QStringLiteral("PARENT_ROWID"), parentRow)
            .ParamText(QStringLiteral("NAME"), it.Caption)
            .ParamInt(QStringLiteral("EXPANDED"), it.Expanded ? 1 : 0)
            .ParamText(QStringLiteral("PARSER_STATUS"), it.Columns.value(0))
            .ParamText(QStringLiteral("FILE_NAME"), QString())
            .ParamInt(QStringLiteral("ITEM_TYPE"), d.ItemType == itSQLFile ? 2 : 1)
            .ParamInt(QStringLiteral("FILE_SEL_START"), 0)
            .ParamInt(QStringLiteral("FILE_SEL_LENGTH"), 0)
            .ParamInt(QStringLiteral("VER_INFO"), d.HasVersions() ? 1 : 0)
            .ParamInt(QStringLiteral("FILE_COUNT"), d.FileCount)
            .ParamInt(QStringLiteral("FOLDER_COUNT"), d.FolderCount)
            .ParamFloat(QStringLiteral("LAST_ANALYZED"), d.LastAnalyzed)
            .ParamFloat(QStringLiteral("LAST_MODIFIED"), d.LastModified)
            .ParamFloat(QStringLiteral("CREATED"), created);
        FOldIds << d.CodeID;
        ins.ExecSQL();
        const int id = int(FDb->_DB.LastInsertRowId());
        FNewIds << id;
        const QString idTxt = CodeIdToFileName(id);
        if (d.ItemType == itSQLFile) {
            const QString script = d.FileName;
            CopyFileByStreams(FOldWork + script, FNewWork + idTxt);
            if (d.HasVersions()) {
                TVerCounter counter;
                counter.GetVerInfo2(FOldWork, script);
                TASQLite3Query ver(FDb->_DB,
                                   QStringLiteral("INSERT INTO ScriptVersions (CODEID, VERSION_NO, ACTUAL, CREATED, "
                                                  "MODIFIED, ANALYZED, COMMENTS, FILENAME) VALUES (:CODEID, "
                                                  ":VERSION_NO, :ACTUAL, :CREATED, :MODIFIED, :ANALYZED, :COMMENTS, "
                                                  ":FILENAME)"));
                auto addVersion = [&](int no, bool actual, const QString& file) {
                    ver.ClearParams();
                    ver.ParamInt(QStringLiteral("CODEID"), id)
                        .ParamInt(QStringLiteral("VERSION_NO"), no)
                        .ParamInt(QStringLiteral("ACTUAL"), actual ? 1 : 0)
                        .ParamFloat(QStringLiteral("CREATED"), created)
                        .ParamFloat(QStringLiteral("MODIFIED"), 0)
                        .ParamFloat(QStringLiteral("ANALYZED"), 0)
                        .ParamText(QStringLiteral("COMMENTS"), QString())
                        .ParamText(QStringLiteral("FILENAME"), file);
                    ver.ExecSQL();
                };
                // The numbers found, in order; the last one is the actual version
                // (the original alone is actual when no numbered file exists).
                addVersion(1, counter.Count == 0, idTxt);
                const QString base = QFileInfo(script).completeBaseName();
                for (int i = 0; i < counter.Count; ++i) {
                    const int n = i + 2;
                    const QString oldVer =
                        FOldWork + base + QStringLiteral(".%1").arg(int(counter.Numbers[i]), 3, 10, QLatin1Char('0'));
                    const QString newVer = ChangeFileExtension(idTxt, QStringLiteral(".") + QString::number(n));
                    addVersion(n, i + 1 == counter.Count, newVer);
                    CopyFileByStreams(oldVer, FNewWork + newVer);
                }
            }
        }
        TASQLite3Query upd(FDb->_DB, QStringLiteral("UPDATE FileTree SET FILE_NAME = :FILE_NAME WHERE ROWID = :ROWID"));
        upd.ParamText(QStringLiteral("FILE_NAME"), idTxt).ParamInt(QStringLiteral("ROWID"), id);
        upd.ExecSQL();
        FHooks.StageStep();
        breathe();
    }
    for (int c : it.Children) {
        if (broken())
            break;
        copyProjectItem(project, c);
    }
}

void TOldProjectConversion::copyAnalysisData()
{
    TAnalysisDatabase oldDb(ProjectDBServices().ProgramFolder(), FJob.OldDBPath);
    FStageCounter = 3;
    static const char* const kTables[] = {"CAErrors", "CAItems2", "CALog", "CAMetrics", "CATotals2", "Graph"};
    for (const char* t : kTables) {
        CopyAnalysisTable(oldDb._DB, QString::fromLatin1(t), true);
        if (broken())
            return;
    }
    CopyAnalysisTable(oldDb._DB, QStringLiteral("GraphDomains"), false);
    if (broken())
        return;
    TASQLite3DB& db = FDb->_DB;
    if (!db.InTransaction())
        db.StartTransaction();
    db.ExecSQL(QStringLiteral("UPDATE Graph set Package1_Display = Package1, Node1_Display = Node1, "
                              "Package2_Display = Package2, Node2_Display = Node2"));
    db.Commit();
}

void TOldProjectConversion::CopyAnalysisTable(TASQLite3DB& oldDb, const QString& table, bool filtered)
{
    stage(QStringLiteral("Stage %d of 10 - copying analysis data/Стадия %d из 10 - копирование данных анализа/"),
          FStageCounter);
    ++FStageCounter;
    FHooks.StageStart(0);
    TASQLite3DB& db = FDb->_DB;
    struct NothingToCopy {};
    try {
        if (!db.InTransaction())
            db.StartTransaction();
        // An old database made from the template lacks tables: nothing to copy.
        if (!tableExists(oldDb.Handle(), table))
            throw NothingToCopy{};
        // The new schema keeps flowchart pages in Flowcharts only: CALog rows
        // give their Flowcharts row and are not inserted themselves.
        const bool insertRows = table != QLatin1String("CALog") || tableExists(db.Handle(), table);
        Stmt sel;
        prepare(oldDb.Handle(),
                QStringLiteral("SELECT * FROM ") + table + (filtered ? QStringLiteral(" WHERE ProjectID = ?1") : QString()),
                sel);
        if (filtered)
            sqlite3_bind_int64(sel.s, 1, FProjectId);
        int rc = sqlite3_step(sel.s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            raiseSqlite(oldDb.Handle(), table);
        if (rc == SQLITE_ROW) {
            // The row count for the stage bar.
            {
                Stmt cnt;
                prepare(oldDb.Handle(),
                        QStringLiteral("SELECT COUNT(*) FROM ") + table +
                            (filtered ? QStringLiteral(" WHERE ProjectID = ?1") : QString()),
                        cnt);
                if (filtered)
                    sqlite3_bind_int64(cnt.s, 1, FProjectId);
                if (sqlite3_step(cnt.s) == SQLITE_ROW)
                    FHooks.StageStart(sqlite3_column_int(cnt.s, 0));
            }
            const int n = sqlite3_column_count(sel.s);
            QStringList cols, params;
            enum Kind { Plain, CodeId, ProjectId, BaseName };
            QList<Kind> kinds;
            for (int i = 0; i < n; ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(sel.s, i));
                cols << quoteIdent(name);
                params << QStringLiteral(":PARM%1").arg(i);
                const QString low = name.toLower();
                kinds << (low == QLatin1String("codeid")      ? CodeId
                          : low == QLatin1String("projectid") ? ProjectId
                          : low == QLatin1String("basename") && table == QLatin1String("CALog") ? BaseName
                                                                                              : Plain);
            }
            Stmt ins;
            if (insertRows)
              prepare(db.Handle(),
                    QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    ins);
            const QString flowFolder = FNewWork;
            while (rc == SQLITE_ROW) {
                if (ins.s) {
                    sqlite3_reset(ins.s);
                    sqlite3_clear_bindings(ins.s);
                }
                bool drop = false;
                for (int i = 0; i < n && !drop; ++i) {
                    const int p = i + 1;
                    switch (kinds[i]) {
                    case CodeId: {
                        const int mapped = MapCodeId(int(sqlite3_column_int64(sel.s, i)));
                        if (mapped == 0)
                            drop = true;
                        else
                            sqlite3_bind_int64(ins.s, p, mapped);
                        break;
                    }
                    case ProjectId: sqlite3_bind_int64(ins.s, p, 0); break;
                    case BaseName: {
                        const auto* t = static_cast<const char16_t*>(sqlite3_column_text16(sel.s, i));
                        const QString oldValue =
                            t ? QString::fromUtf16(t, sqlite3_column_bytes16(sel.s, i) / 2) : QString();
                        const QString newValue = RemapCodeFileName(oldValue, flowFolder);
                        if (newValue.isEmpty()) {
                            drop = true;
                            break;
                        }
                        sqlite3_bind_text16(ins.s, p, newValue.utf16(), int(newValue.size() * 2), SQLITE_TRANSIENT);
                        AddFlowchartRecord(oldValue + QStringLiteral(".html"),
                                           QFileInfo(newValue).fileName() + QStringLiteral(".html"));
                        break;
                    }
                    case Plain:
                        switch (sqlite3_column_type(sel.s, i)) {
                        case SQLITE_INTEGER: sqlite3_bind_int64(ins.s, p, sqlite3_column_int64(sel.s, i)); break;
                        case SQLITE_FLOAT: sqlite3_bind_double(ins.s, p, sqlite3_column_double(sel.s, i)); break;
                        case SQLITE_TEXT:
                            sqlite3_bind_text16(ins.s, p, sqlite3_column_text16(sel.s, i),
                                                sqlite3_column_bytes16(sel.s, i), SQLITE_TRANSIENT);
                            break;
                        case SQLITE_BLOB:
                            sqlite3_bind_blob(ins.s, p, sqlite3_column_blob(sel.s, i), sqlite3_column_bytes(sel.s, i),
                                              SQLITE_TRANSIENT);
                            break;
                        default: sqlite3_bind_null(ins.s, p); break;
                        }
                        break;
                    }
                }
                if (!drop && ins.s && db.StepWrite(ins.s) != SQLITE_DONE)
                    raiseSqlite(db.Handle(), table);
                FHooks.StageStep();
                breathe();
                if (broken())
                    break;
                rc = sqlite3_step(sel.s);
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    raiseSqlite(oldDb.Handle(), table);
            }
        }
    } catch (const NothingToCopy&) {
    } catch (const std::exception&) {
        FHooks.Warning(QStringLiteral("Error while copying the database table \"%1\" of project \"%2\"")
                           .arg(table, FOldBase));
    }
    try {
        if (db.InTransaction())
            db.Commit();
    } catch (const std::exception&) {
        FHooks.Warning(QStringLiteral("Error while copying the database table \"%1\" of project \"%2\"")
                           .arg(table, FOldBase));
    }
    FHooks.RunStep(FShare);
}

void TOldProjectConversion::AddFlowchartRecord(const QString& oldPage, const QString& newPageFileName)
{
    int codeId = 0;
    if (!leadingCodeId(newPageFileName, codeId) || !QFileInfo::exists(oldPage))
        return;
    rtl::StringList lines;
    LoadStringsRetrying(lines, oldPage);
    QString line;
    bool found = false;
    for (int i = 0; i < lines.count() && !found; ++i)
        if (lines[i].left(kMetaPrefix.size()) == kMetaPrefix) {
            line = lines[i];
            found = true;
        }
    if (!found)
        return;
    line = line.mid(kMetaPrefix.size());
    line.chop(2);
    line = line.trimmed();
    const int semi = line.indexOf(QLatin1Char(';'));
    if (semi < 0)
        return;
    const QString sub = line.left(semi);
    const QString type = line.mid(semi + 1);
    const QString rest = newPageFileName.mid(9);
    QString package;
    const int at = sub.isEmpty() ? -1 : rest.indexOf(sub);
    if (at >= 0) {
        package = rest.left(at);
        package.chop(1);
        package = package.trimmed();
    }
    if (package.isEmpty())
        package = QStringLiteral("NO_PACKAGE");
    TASQLite3Query q(FDb->_DB,
                     QStringLiteral("INSERT INTO Flowcharts (CODEID, PARENT_ROWID, PACKAGE_NAME, SUBROUTINE_NAME, "
                                    "FILE_NAME, META_OBJ_NAME, META_OBJ_TYPE)") +
                         QStringLiteral(" VALUES (:CODEID, :PARENT_ROWID, :PACKAGE_NAME, :SUBROUTINE_NAME, :FILE_NAME, "
                                        ":META_OBJ_NAME, :META_OBJ_TYPE)"));
    q.ParamInt(QStringLiteral("CODEID"), codeId)
        .ParamInt(QStringLiteral("PARENT_ROWID"), 0)
        .ParamText(QStringLiteral("PACKAGE_NAME"), package)
        .ParamText(QStringLiteral("SUBROUTINE_NAME"), sub)
        .ParamText(QStringLiteral("FILE_NAME"), newPageFileName)
        .ParamText(QStringLiteral("META_OBJ_NAME"), sub)
        .ParamText(QStringLiteral("META_OBJ_TYPE"), type);
    q.ExecSQL();
}

void TOldProjectConversion::RewriteFlowchartPage(const QString& oldPage, const QString& newPage, quint32 projectId)
{
    const QString oldId = QFileInfo(oldPage).fileName().left(8);
    const QString newId = QFileInfo(newPage).fileName().left(8);
    rtl::StringList lines;
    LoadStringsRetrying(lines, oldPage);
    QString text = lines.text();
    text.replace(QLatin1Char('#') + eightDigits(projectId) + QLatin1Char('#') + oldId,
                 QStringLiteral("#00000000#") + newId);
    text.replace(oldId, newId);
    lines.setText(text);
    SaveStringsChecked(lines, newPage);
}

void TOldProjectConversion::copyFlowcharts(const QString& oldFolder, const QString& newFolder)
{
    if (!QDir().mkpath(newFolder)) {
        FHooks.Error(PickLangTextFmt(QStringLiteral("Cannot create folder:\r\n\"%s\"\r\n%s/Ошибка создания папки:\r\n"
                                                    "\"%s\"\r\n%s/"),
                                     {newFolder, platform::NetworkErrorText()}));
        return;
    }
    const QFileInfoList files =
        QDir(oldFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (files.isEmpty())
        return;
    FHooks.StageStart(int(files.size()));
    for (const QFileInfo& f : files) {
        const QString target = RemapCodeFileName(f.filePath(), newFolder);
        if (!target.isEmpty()) {
            if (QFileInfo(target).suffix().toLower() == QLatin1String("html"))
                RewriteFlowchartPage(f.filePath(), target, FProjectId);
            else
                CopyFileByStreams(f.filePath(), target);
        }
        FHooks.StageStep();
        breathe();
        if (broken())
            return;
    }
}

void TOldProjectConversion::DeletePartialProject()
{
    FHooks.StageText(QStringLiteral("<html><b>%1</b> - ").arg(FNewBase) +
                     PickLangText(QStringLiteral("Deleting/Удаление/")));
    QFile::remove(FNewFile);
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(FNewFile + suffix);
    const QString flow = FNewWork + QStringLiteral("Flowchart");
    if (QFileInfo(flow).isDir()) {
        DeleteFolderTree(flow);
        QDir().rmdir(flow);
    }
    if (QFileInfo(FNewWork).isDir()) {
        DeleteFolderTree(FNewWork);
        QDir().rmdir(FNewWork);
    }
}

} // namespace tw
