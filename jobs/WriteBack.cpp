#include "jobs/WriteBack.h"
#include "project/sync/ItemRefresh.h"
#include "project/sync/SyncTextFiles.h"

#include "common/LangText.h"
#include "common/ObjectKindVocabulary.h"
#include "common/TextFileInfo.h"
#include "oracle/OracleSession.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <exception>

namespace tw {

namespace {

QString errorText(const std::exception& e)
{
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

QString systemErrorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A count line: the count and "s" from two on.
QString countLine(const QString& literal, int n)
{
    return PickLangTextFmt(literal, QVariantList{QString::number(n), n >= 2 ? QStringLiteral("s") : QString()});
}

QString writtenLine(const QString& literal, int n)
{
    const QString s = n >= 2 ? QStringLiteral("s") : QString();
    return PickLangTextFmt(literal, QVariantList{QString::number(n), s, n >= 2 ? QStringLiteral("their") : QStringLiteral("its"), s});
}

QString actualText(const TSQLItem& item) { return item.LoadTextFromFile(item.VersionHolder().ActualVersionNo()); }

bool isScript(const TSQLItem& item) { return item.IsFileType(); }

// Equal texts up to the line breaks and a last line break.
bool sameLines(const QString& a, const QString& b)
{
    rtl::StringList x, y;
    x.setText(a);
    y.setText(b);
    return x.text() == y.text();
}

} // namespace

// ---- the compile-error check ----------------------------------------------------

QStringList CompileErrorQueryLines(const QString& serverVersion, bool otherOwner, const QString& viewPrefix)
{
    QStringList q;
    q << QStringLiteral("SELECT LINE, POSITION, TEXT, ")
             + (serverVersion.compare(QStringLiteral("A.0")) >= 0 ? QStringLiteral("ATTRIBUTE")
                                                                    : QStringLiteral("'ERROR' ATTRIBUTE"));
    if (otherOwner)
        q << QStringLiteral("FROM SYS.") + viewPrefix + QStringLiteral("_ERRORS") << QStringLiteral("WHERE OWNER = :OWNER AND")
          << QStringLiteral("NAME = :NAME AND");
    else
        q << QStringLiteral("FROM SYS.USER_ERRORS") << QStringLiteral("WHERE NAME = :NAME AND");
    q << QStringLiteral("TYPE = :TYPE") << QStringLiteral("ORDER BY ATTRIBUTE, SEQUENCE, LINE, POSITION");
    return q;
}

TCompileCheck CheckCompileErrors(OracleSession& session, const QString& owner, const QString& name,
                                 const QString& typeKeyword, const QString& viewPrefix)
{
    const bool otherOwner = owner != session.LogonUsername();
    std::unique_ptr<OracleQuery> q = session.NewQuery();
    q->SQL() = CompileErrorQueryLines(session.ServerVersionChar().left(3), otherOwner, viewPrefix);
    if (otherOwner) {
        q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OWNER"), owner);
    }
    q->DeclareVariable(QStringLiteral("NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("NAME"), name);
    q->DeclareVariable(QStringLiteral("TYPE"), OracleVarType::String);
    q->SetVariable(QStringLiteral("TYPE"), typeKeyword);
    q->Execute();
    TCompileCheck r;
    for (; !q->Eof(); q->Next()) {
        if (!r.Failed && q->FieldAsString(QStringLiteral("ATTRIBUTE")) != QLatin1String("ERROR"))
            continue; // warnings before the first error
        r.Failed = true;
        for (QString line : q->FieldAsString(QStringLiteral("TEXT")).split(QLatin1Char('\n'))) {
            line.replace(QLatin1Char('\r'), QLatin1Char(' '));
            if (!line.isEmpty())
                r.Lines << line;
        }
    }
    return r;
}

// ---- the write back ----------------------------------------------------------------

void TWriteBackRun::progress(const QString& text)
{
    if (Progress)
        Progress(text);
}

void TWriteBackRun::store(TSQLItem& item, TRefreshResultType type, const QString& text)
{
    TRefreshStatus& s = item.RefreshStatus();
    s.Refresh_Status = rsWriteBack;
    s.DateRefresh = StartTime;
    s.SetRefreshStatusResult(type, text);
    s.SetNeedSave(true);
}

void TWriteBackRun::EnsureFolder(TSQLItem& item)
{
    const QString path = item.RefreshStatus().SourcePath;
    try {
        if (QFileInfo(path).isDir())
            store(item, rrtWriteBackUpToDate, QString());
        else if (QDir().mkpath(path))
            store(item, rrtWriteBackOk, QString());
        else
            store(item, rrtWriteBackFileError, systemErrorText());
    } catch (const std::exception& e) {
        store(item, rrtWriteBackFileError, errorText(e));
    }
}

void TWriteBackRun::WriteToFile(TSQLItem& item)
{
    const QString path = item.RefreshStatus().SourcePath;
    // The effective settings, as the refresh reads the file with them.
    const TCustomSyncSettings& settings = item.SyncSettingsWithInheritance();
    try {
        progress(PickLangText(QStringLiteral("Comparing sources/Сравнение источников/")));
        rtl::StringList lines;
        lines.setText(actualText(item));
        if (QFileInfo(path).isFile() && RefreshItemFromSource(item, false)) {
            store(item, rrtWriteBackUpToDate, QString());
            return;
        }
        const QString folder = QFileInfo(path).absolutePath();
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            store(item, rrtWriteBackFileError, systemErrorText());
            return;
        }
        SaveStringsToExternalFile(settings, lines, path);
        store(item, rrtWriteBackOk, QString());
    } catch (const std::exception& e) {
        store(item, rrtWriteBackFileError, errorText(e));
    }
}

void TWriteBackRun::WriteToDatabase(TSQLItem& item)
{
    TRefreshStatus& rs = item.RefreshStatus();
    if (!Database) {
        store(item, rrtWriteBackFileError,
              PickLangText(QStringLiteral("No Oracle session is available./Сессия Oracle недоступна./")));
        return;
    }
    const TOraConnection& c = rs.SourceConnection;
    const bool same = HasCurrent && c.ocUserName == Current.ocUserName && c.ocDatabase == Current.ocDatabase
                      && c.ocConnectAs == Current.ocConnectAs && c.ocOracleHome == Current.ocOracleHome
                      && c.ocOCIDLL == Current.ocOCIDLL;
    if (!same) {
        try {
            progress(PickLangTextFmt(QStringLiteral("Connecting to Oracle %s as %s/Соединение с Oracle %s как %s/"),
                                     QVariantList{c.ocDatabase, c.ocUserName, c.ocDatabase, c.ocUserName}));
            Current.ocUserName = c.ocUserName;
            Current.ocDatabase = c.ocDatabase;
            Current.ocConnectAs = c.ocConnectAs;
            Current.ocOracleHome = c.ocOracleHome;
            Current.ocOCIDLL = c.ocOCIDLL;
            HasCurrent = true;
            Database->Connect(c);
        } catch (const std::exception& e) {
            store(item, rrtWriteBackFileError, errorText(e));
            return;
        }
    }
    const TOraObject& o = rs.OraObject;
    const QString type = OraObjectTypeToKeyword(o.ooOraObjectType);
    try {
        progress(PickLangText(QStringLiteral("Comparing sources/Сравнение источников/")));
        const QString text = actualText(item);
        const QString stored = Database->ReadStoredObjectSource(o.ooObjectOwner, type, o.ooObjectName);
        if (!stored.isEmpty() && sameLines(stored, text)) {
            store(item, rrtWriteBackUpToDate, QString());
            return;
        }
        QString match;
        int matches = 0;
        for (const TScriptCommand& cmd : Database->SplitCommands(text)) {
            if (!cmd.IsPLSQL)
                continue;
            QString owner, name, kind;
            if (!Database->GetObjectInfoFromSQL(cmd.Text, owner, name, kind))
                continue;
            if (owner == o.ooObjectOwner && name == o.ooObjectName && kind == type) {
                if (++matches > 1)
                    break;
                match = cmd.Text;
            }
        }
        if (matches == 0) {
            store(item, rrtWriteBackStatementError,
                  PickLangText(QStringLiteral("No stored database object found in the script, object owner is not "
                                              "specified. Cannot perform the operation.\tВ скрипте не найден хранимый "
                                              "объект базы данных, владелец объекта не указан. Операция не может "
                                              "быть выполнена.\t")));
            return;
        }
        if (matches > 1) {
            store(item, rrtWriteBackStatementError,
                  PickLangText(QStringLiteral("Multiple stored database objects found in the script. Cannot perform "
                                              "the operation.\tНесколько хранимых объектов базы данных найдено в "
                                              "скрипте. Операция не может быть выполнена.\t")));
            return;
        }
        const QString error = Database->ExecuteCommand(match);
        if (!error.isEmpty()) {
            store(item, rrtWriteBackStatementError, error);
            return;
        }
        if (Database->ReadStoredObjectSource(o.ooObjectOwner, type, o.ooObjectName).isEmpty()) {
            store(item, rrtWriteBackStatementError,
                  PickLangText(QStringLiteral("Unexpected error: object is not found in the database after writing "
                                              "it back./Не предвиденная ошибка: объект не найден в БД после записи "
                                              "обратно./")));
            return;
        }
        const TCompileCheck check =
            CheckCompileErrors(Database->Session(), o.ooObjectOwner, o.ooObjectName, type, Database->SysViewPrefix());
        if (check.Failed)
            store(item, rrtWriteBackCompileError, check.Lines.join(QLatin1Char('\n')));
        else
            store(item, rrtWriteBackOk, QString());
    } catch (const std::exception& e) {
        store(item, rrtWriteBackStatementError, errorText(e));
    }
}

void TWriteBackRun::walk(TProjectTreeItem* node, bool parentCounted)
{
    TSQLItem* item = node->Data();
    const bool counted = parentCounted || node->Selected;
    if (item && counted) {
        const TSourceType st = item->RefreshStatus().SourceType;
        const bool container = item->ItemType() == itFolder || item->ItemType() == itProject;
        if ((st == stFile || st == stDB) && (isScript(*item) || (container && st == stFile))) {
            ++FCounts.Considered;
            if (container) {
                if (item->RefreshPref().CreateFolderIfNotExists) {
                    progress(QStringLiteral("Write back: ") + node->Text);
                    EnsureFolder(*item);
                }
            } else if (item->RefreshPref().WriteBackContent) {
                if (st == stFile) {
                    progress(QStringLiteral("Write back: ") + node->Text);
                    WriteToFile(*item);
                } else {
                    const TOraObject& o = item->RefreshStatus().OraObject;
                    progress(QStringLiteral("Write back: ") + node->Text + QStringLiteral(" oracle object: ")
                             + o.ooObjectOwner + QLatin1Char('.')
                             + (o.ooObjectName.isEmpty() ? OraObjectTypeToCaption(o.ooOraObjectType) : o.ooObjectName));
                    WriteToDatabase(*item);
                }
                switch (item->RefreshStatus().RefreshStatusResult.srResultType) {
                case rrtWriteBackOk: ++FCounts.Written; break;
                case rrtWriteBackStatementError:
                case rrtWriteBackFileError: ++FCounts.WrittenWithError; break;
                case rrtWriteBackUpToDate: ++FCounts.UpToDate; break;
                case rrtWriteBackCompileError: ++FCounts.CompileError; break;
                default: break;
                }
            } else {
                ++FCounts.Excluded;
            }
        }
    }
    for (int i = 0; i < node->Count(); ++i) {
        if (BreakRequested && BreakRequested()) {
            Broken = true;
            return;
        }
        TProjectTreeItem* child = node->Child(i);
        walk(child, child->Data() ? counted : (parentCounted || child->Selected));
        if (Broken)
            return;
    }
}

void TWriteBackRun::Run(TProjectTreeView& view, bool all)
{
    FCounts = {};
    Broken = false;
    if (StartTime == 0)
        StartTime = rtl::Now();
    if (view.TopCount() == 0)
        return;
    TProjectTreeItem* first = view.Top(0);
    walk(first, all || first->Selected);
}

QString TWriteBackRun::SummaryText() const
{
    QStringList lines;
    const TWriteBackCounts& c = FCounts;
    if (c.Considered > 0) {
        lines << PickLangTextFmt(
            QStringLiteral("The \"Write Back\" operation for \"selected project item(s) > source\" is %s.\r\n\r\n%s "
                           "item%s selected/Операция \"Записи назад\" присоединённого источника %s.\r\n\r\n%s "
                           "элемент(ов)%s выбрано/"),
            QVariantList{PickLangText(Broken ? QStringLiteral("broken/прервана/") : QStringLiteral("completed/завершена/")),
                         QString::number(c.Considered), c.Considered >= 2 ? QStringLiteral("s") : QString()});
        if (c.Excluded > 0)
            lines << countLine(QStringLiteral("%s item%s excluded (individual settings)/%s элемент(ов)%s исключено "
                                              "(индивидуальные настройки)/"),
                               c.Excluded);
        lines << countLine(QStringLiteral("%s item%s processed/%s элемент(ов)%s обработано/"), c.Considered - c.Excluded);
        if (c.Written > 0)
            lines << writtenLine(QStringLiteral("%s item%s written back to %s linked source%s//"), c.Written);
        if (c.WrittenWithError > 0)
            lines << writtenLine(QStringLiteral("%s item%s written back to %s linked source%s with error//"),
                                 c.WrittenWithError);
        if (c.UpToDate > 0)
            lines << countLine(QStringLiteral("%s item%s up to date; no changes performed//"), c.UpToDate);
        if (c.CompileError > 0)
            lines << writtenLine(QStringLiteral("%s item%s written back to %s linked source%s with compile error//"),
                                 c.CompileError);
    } else if (Broken) {
        lines << PickLangText(QStringLiteral("The refresh process has been broken./Обновление было прервано./"));
    } else {
        lines << PickLangText(QStringLiteral("There are no folders and scripts in your selection that are linked to "
                                             "original source./В Вашем выборе нет связанных ни папок, ни скриптов/"));
    }
    return lines.join(QStringLiteral("\r\n"));
}

// ---- remove links ------------------------------------------------------------------

namespace {

void removeWalk(TProjectTreeItem* node, bool counted, int& considered, int& removed)
{
    for (int i = 0; i < node->Count(); ++i) {
        TProjectTreeItem* child = node->Child(i);
        const bool childCounted = counted || child->Selected;
        if (TSQLItem* item = child->Data(); item && childCounted) {
            ++considered;
            TRefreshStatus& s = item->RefreshStatus();
            if (IsLinkedSourceType(s.SourceType)) {
                s.SourceType = stDelete;
                s.Refresh_Type = rtManualDelete;
                s.SetNeedSave(true);
                ++removed;
            }
        }
        removeWalk(child, childCounted, considered, removed);
    }
}

} // namespace

int RemoveSourceLinks(TProjectTreeView& view, bool all, int* considered)
{
    int c = 0, removed = 0;
    if (view.TopCount() > 0) {
        TProjectTreeItem* first = view.Top(0);
        removeWalk(first, all || first->Selected, c, removed);
    }
    if (considered)
        *considered = c;
    return removed;
}

QString LinksRemovedSummary(int removed)
{
    if (removed <= 0)
        return {};
    const QString item = removed == 1 ? QStringLiteral("<li>1 source link removed</li>\t")
                                      : QStringLiteral("<li>%1 source links removed</li>\t").arg(removed);
    return QStringLiteral("<html><p>Changes performed in the current project:</p>\t<ul>") + item + QStringLiteral("</ul>");
}

} // namespace tw
