// One Forms module or PL/SQL library into the project.
#include "ui/wizard/forms/FormsImport.h"

#include "app/DebugLog.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/rtl/DateTime.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/wizard/NewProjectWizard.h"
#include "ui/wizard/forms/FormXmlItems.h"
#include "ui/wizard/forms/FormsAgent.h"
#include "ui/wizard/forms/OracleFormHandler.h"

#include <QDir>
#include <QFile>

namespace tw {

namespace {

ComPtr<IDebugLog> g_importLog;

const QString kCannotImport = QStringLiteral("Cannot import Oracle Form or PL/SQL Library file \"%s\"\tНе удалось импортировать "
                                             "файл формы или PL/SQL библиотеки Oracle \"%s\"\t");

QString cannotImportText(const QString& path) { return PickLangTextFmt(kCannotImport, {path, path}); }

} // namespace

QString OpenImportDebugLog(TMySQLTree& project)
{
    const QString folder = project.GetProjectLogsFolder();
    QDir().mkpath(folder);
    const QString name = folder + QStringLiteral("/Tarnwell Import Debug ") +
                         rtl::FormatDateTime(QStringLiteral("yyyymmdd hhnnss"), TDebugLogWriter::Now()) + QStringLiteral(".log");
    g_importLog = NewDebugLog(name, llInfo, TLogTypes{ltFile});
    return name;
}

void CloseImportDebugLog()
{
    if (g_importLog)
        g_importLog->Flush();
    g_importLog = nullptr;
}

bool ImportDebugLogOpen() { return bool(g_importLog); }

void WriteImportLog(const QString& text)
{
    if (g_importLog)
        g_importLog->Log(llInfo, text);
}

void TFormsImport::BeginRun(TMySQLTree& project, bool writeDebugLog)
{
    if (writeDebugLog && !ImportDebugLogOpen()) {
        OpenImportDebugLog(project);
        m_ownsLog = true;
    }
}

void TFormsImport::EndRun()
{
    UnloadFormsAgent();
    if (m_ownsLog)
        CloseImportDebugLog();
    m_ownsLog = false;
}

TProjectTreeItem* TFormsImport::addItem(const QString& caption, TPrjItem& record, TProjectTreeItem* parent, TMySQLTree& project)
{
    TProjectTreeItem* node = parent->AddChild(caption);
    const TSQLItemType type = record.CodeStatus == csForm ? itOFForm : record.CodeStatus == csPlsqlLib ? itPlsqlLibFile : itSQLFile;
    auto* item = new TSQLItem(node, &project, type);
    TMySQLTree::UpdateProjectTreeItemDisplay(node);
    // The row first: the link is stored under the item's code id.
    item->UpdateItemInProjectDB();
    if (m_wizard) {
        m_wizard->AssignSourceLink(*item, record, rtImport, rtl::Now(), false);
        if (record.ImportItem && IsLinkedSourceType(item->RefreshStatus().SourceType))
            item->RefreshPref().Assign(record.ImportItem->RefreshPref());
        item->UpdateItemInProjectDB();
    }
    project.RemoveFromDeletionList(item->CodeID());
    return node;
}

TProjectTreeItem* TFormsImport::ImportPrjItem(const QString& caption, TPrjItem& record, TProjectTreeItem* parent,
                                              TMySQLTree& project)
{
    if (record.CodeStatus != csForm && record.CodeStatus != csPlsqlLib)
        return nullptr;
    TProjectTreeItem* result = nullptr;
    const QByteArray source = QFile::encodeName(record.FDir);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            if (attempt > 1)
                WriteImportLog(QStringLiteral("  Repeat %1").arg(attempt));
            WriteImportLog(QStringLiteral("Oracle Forms Agent loading..."));
            LoadFormsAgent();
            WriteImportLog(QStringLiteral("done"));
            TOracleFormHandler& handler = OracleFormHandler();
            uint32_t code = 0;
            bool checked = true;
            auto workingCopy = [&] { return result->Data()->GetFileFullName() + QStringLiteral(".tmp"); };
            if (record.CodeStatus == csForm) {
                QString message;
                if (handler.CheckOracleFormVersion(source, code, message)) {
                    if (!result)
                        result = addItem(caption, record, parent, project);
                    WriteImportLog(QStringLiteral("Importing FORM \"%1\" into \"%2...\"").arg(record.FDir, workingCopy()));
                    WriteImportLog(QStringLiteral("  Form file version: %1").arg(message));
                    code = handler.GetOracleFormXML(source, QFile::encodeName(workingCopy()));
                } else {
                    checked = false;
                    WriteImportLog(QStringLiteral("Form file \"%1\" version check failed. Error: %2, code: %3")
                                       .arg(record.FDir, message).arg(code));
                    AppMessageDlg(cannotImportText(record.FDir) + QStringLiteral("\r\n") + message, mtWarning, mbOKOnly);
                }
            } else {
                if (!result)
                    result = addItem(caption, record, parent, project);
                WriteImportLog(QStringLiteral("Importing LIBRARY \"%1\" into \"%2\"...").arg(record.FDir, workingCopy()));
                code = handler.GetOracleLibXML(source, QFile::encodeName(workingCopy()));
            }
            const QString decoded = TOracleFormHandler::DecodeErrorCode(int32_t(code));
            if (checked && IsFormsSuccess(code)) {
                WriteImportLog(QStringLiteral("Done with success (result: %1, code: %2)").arg(decoded).arg(code));
                TSQLItem* item = result->Data();
                item->SetUseTmpScriptFile(true);
                SetItemCodeStatus(result, isNotAvail, true);
                WriteImportLog(QStringLiteral("Creating project tree items..."));
                if (LoadFormXMLDocument(workingCopy(), result, project)) {
                    item->UpdateItemInProjectDB();
                    WriteImportLog(QStringLiteral("Done with success"));
                } else {
                    if (ImportDebugLogOpen())
                        WriteImportLog(cannotImportText(record.FDir));
                    else
                        AppMessageDlg(cannotImportText(record.FDir), mtWarning, mbOKOnly);
                    const int codeId = item->CodeID();
                    project.AddFileToBeDeleted(item->GetFileFullName(), codeId, item->UseTmpScriptFile());
                    if (project.AnalysisDatabase())
                        project.AnalysisDatabase()->DeleteProjectItemByCodeId(codeId);
                    // The row is gone: a tree item left behind would write it back at the next save.
                    result->Delete();
                    result = nullptr;
                }
            } else {
                WriteImportLog(QStringLiteral("Failed (result: %1, code: %2)").arg(decoded).arg(code));
                WriteAppLog(nullptr,
                            cannotImportText(record.FDir) + QStringLiteral(" Error: ") + decoded + QStringLiteral(" (") +
                                QString::number(code) + QLatin1Char(')'),
                            false);
            }
            break;
        } catch (const std::exception& e) {
            WriteImportLog(QStringLiteral("Unhandled exception: %1").arg(QString::fromUtf8(e.what())));
            WriteImportLog(QStringLiteral("Oracle Forms Agent unloading..."));
            UnloadFormsAgent();
            WriteImportLog(QStringLiteral("done"));
        }
    }
    if (result && ApplyFilter && parent->TreeView() && parent->TreeView()->FilteredVisibility)
        ApplyFilter(result);
    return result;
}

} // namespace tw
