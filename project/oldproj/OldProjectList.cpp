#include "project/oldproj/OldProjectList.h"

#include "common/DisplayFormats.h"
#include "common/LangText.h"
#include "common/TextUtils.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/DateTime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tw {

const QString kOldVerProjectConvKey = QStringLiteral("\\Software\\Tarnwell\\Old Ver Project Conv");

TConversionState GetConversionStateOf(const QString& r)
{
    if (r.isEmpty())
        return csNotConverted;
    if (r.left(7) == QLatin1String("Aborted") || r.left(6) == QLatin1String("Broken"))
        return csAborted;
    if (r.left(2) == QLatin1String("OK"))
        return csConverted;
    return csFailed;
}

TRowColour ColourOfState(TConversionState s)
{
    return s == csFailed ? TRowColour::Red : s == csConverted ? TRowColour::Blue : TRowColour::Default;
}

void TOldProjectListModel::ensureHooks()
{
    if (!Confirm)
        Confirm = [](const QString&) { return false; };
    if (!FinishedBox)
        FinishedBox = [](const QString&) { return false; };
    if (!SelectRow)
        SelectRow = [](int) {};
    if (!RunStart)
        RunStart = [](int) {};
    if (!RunStepOne)
        RunStepOne = [] {};
    ConvertHooks = CompleteOldConvertHooks(ConvertHooks);
}

void TOldProjectListModel::BuildProjectList()
{
    ListEnabled = false;
    struct Enable {
        bool& e;
        ~Enable() { e = true; }
    } enable{ListEnabled};
    ScanOldProjects(QStringLiteral("twp"));
    ScanOldProjects(QStringLiteral("kst"));
    Sort(0, true);
}

void TOldProjectListModel::SumFolderFiles(const QString& folder, qint64& size, int& files)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink())
            SumFolderFiles(e.filePath(), size, files);
        else if (e.isFile()) {
            size += e.size();
            ++files;
        }
    }
}

void TOldProjectListModel::ScanOldProjects(const QString& extension)
{
    const QFileInfoList found =
        QDir(FOldPath).entryInfoList({QStringLiteral("*.") + extension}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : found) {
        if (f.suffix().compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        const QString base = f.completeBaseName();
        if (FindProjectRow(base) >= 0)
            continue;
        qint64 size = f.size();
        int files = 0;
        SumFolderFiles(QDir(FOldPath).filePath(base), size, files);
        const quint32 count = CountOldProjectItems(FOldPath, f.fileName());
        if (count > 0)
            AddOldProjectRow(f.fileName(), count, size, files);
    }
}

int TOldProjectListModel::FindProjectRow(const QString& baseName) const
{
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].Caption.toUpper() == baseName.toUpper())
            return i;
    return -1;
}

void TOldProjectListModel::AddOldProjectRow(const QString& fileName, quint32 itemCount, qint64 size, int fileCount)
{
    TOldProjectRow row;
    row.Caption = QFileInfo(fileName).completeBaseName();
    row.Columns = {QString::number(itemCount),
                   FormatByteSize(quint64(size), 2,
                                  {QStringLiteral("Bytes"), QStringLiteral("KB"), QStringLiteral("MB"),
                                   QStringLiteral("GB")}),
                   QString(),
                   fileName,
                   QString::number(size),
                   QString::number(fileCount)};
    // A stored result counts only while the new project exists.
    if (QFileInfo::exists(QDir(FNewPath).filePath(row.Caption + QStringLiteral(".tpj"))))
        row.Columns[2] = ReadConversionResult(row.Caption);
    const TConversionState s = row.State();
    row.Checked = s == csNotConverted || s == csAborted;
    Rows << row;
}

void TOldProjectListModel::ApplyProjectFilter(int index)
{
    for (TOldProjectRow& r : Rows) {
        r.Hidden = false;
        const TConversionState s = r.State();
        if (index == 1)
            r.Hidden = s != csFailed && s != csConverted;
        else if (index == 2)
            r.Hidden = s != csNotConverted && s != csAborted;
    }
}

int TOldProjectListModel::GetCheckedProjectCount() const
{
    if (!ListEnabled)
        return 0;
    return int(std::count_if(Rows.begin(), Rows.end(), [](const TOldProjectRow& r) { return r.Checked && !r.Hidden; }));
}

void TOldProjectListModel::CheckAll(bool checked)
{
    for (TOldProjectRow& r : Rows)
        r.Checked = checked;
}

int TOldProjectListModel::CompareRows(const TOldProjectRow& a, const TOldProjectRow& b, int column)
{
    auto cmp = [](qint64 x, qint64 y) { return x < y ? -1 : x > y ? 1 : 0; };
    if (column == 1)
        return cmp(a.Columns.value(0).toLongLong(), b.Columns.value(0).toLongLong());
    if (column == 2)
        return cmp(a.Columns.value(4).toLongLong(), b.Columns.value(4).toLongLong());
    const QString x = column == 0 ? a.Caption : a.Columns.value(column - 1);
    const QString y = column == 0 ? b.Caption : b.Columns.value(column - 1);
    return x.compare(y, Qt::CaseInsensitive);
}

void TOldProjectListModel::Sort(int column, bool ascending)
{
    std::stable_sort(Rows.begin(), Rows.end(), [&](const TOldProjectRow& a, const TOldProjectRow& b) {
        const int c = CompareRows(a, b, column);
        return ascending ? c < 0 : c > 0;
    });
}

void TOldProjectListModel::StoreConversionResult(int row, const QString& outcome)
{
    TOldProjectRow& r = Rows[row];
    r.Columns[2] = outcome + QStringLiteral(" - ") +
                   rtl::FormatDateTime(GetSettingsDateTimeFormat(true, false, false), rtl::Now());
    reg::Registry reg;
    if (reg.OpenKey(kOldVerProjectConvKey, true))
        reg.WriteString(r.Caption, r.Columns[2]);
}

QString TOldProjectListModel::ReadConversionResult(const QString& caption) const
{
    reg::Registry reg;
    if (!reg.OpenKeyReadOnly(kOldVerProjectConvKey) || !reg.ValueExists(caption))
        return {};
    return reg.ReadString(caption);
}

void TOldProjectListModel::ReadAddToRecent()
{
    reg::Registry reg;
    if (reg.OpenKey(kOldVerProjectConvKey, false) && reg.ValueExists(QStringLiteral("Add To Recent")))
        AddToRecent = reg.ReadBool(QStringLiteral("Add To Recent"));
}

void TOldProjectListModel::WriteAddToRecent() const
{
    reg::Registry reg;
    if (reg.OpenKey(kOldVerProjectConvKey, true))
        reg.WriteBool(QStringLiteral("Add To Recent"), AddToRecent);
}

void TOldProjectListModel::AddToRecentProjects(const QStringList& filesIn)
{
    QStringList files = filesIn;
    reg::Registry reg;
    if (reg.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Projects"), true)) {
        int last = -1;
        for (const QString& name : reg.GetValueNames()) {
            bool ok = false;
            const int n = name.mid(7).toInt(&ok);
            if (ok)
                last = qMax(last, n);
            if (reg.GetDataType(name) == reg::DataType::String || reg.GetDataType(name) == reg::DataType::ExpandString)
                files.removeAll(reg.ReadString(name));
        }
        for (const QString& f : files) {
            reg.WriteString(QStringLiteral("Project") + QString::number(++last), f);
            if (AddRecentToMainWindow)
                AddRecentToMainWindow(f);
        }
    }
}

void TOldProjectListModel::ShowFinishedMessage(const QString& text)
{
    ensureHooks();
    reg::Registry reg;
    if (!reg.OpenKey(kOldVerProjectConvKey, false))
        return;
    const QString name = QStringLiteral("Do not show finished msg");
    if (reg.ValueExists(name) && reg.ReadBool(name))
        return;
    if (FinishedBox(PickLangText(text)))
        reg.WriteBool(name, true);
}

void TOldProjectListModel::ConvertActionExecute()
{
    ensureHooks();
    FBroken = false;
    FConversionProcess = true;
    FProjectsConverted = 0;
    ListEnabled = false;
    int total = 0;
    for (const TOldProjectRow& r : Rows)
        if (r.Checked && !r.Hidden)
            total += r.Columns.value(0).toInt();
    RunStart(total);
    QStringList newFiles;
    QDir().mkpath(FNewPath);
    TOldConvertHooks hooks = ConvertHooks;
    const auto userBroken = hooks.Broken;
    hooks.Broken = [this, userBroken] {
        if (!FBroken && userBroken())
            FBroken = true;
        return FBroken;
    };
    bool aborted = false;
    for (int i = 0; i < Rows.size(); ++i) {
        TOldProjectRow& r = Rows[i];
        if (!r.Checked || r.Hidden)
            continue;
        SelectRow(i);
        TOldConvertJob job{FOldPath, FOldDBPath, FNewPath, r.Columns.value(3), r.Columns.value(0).toInt()};
        try {
            TOldProjectConversion conv(job, hooks);
            const TOldConvertOutcome o = conv.Run(newFiles);
            if (o == TOldConvertOutcome::Broken || FBroken) {
                StoreConversionResult(i, QStringLiteral("Aborted"));
                r.Checked = false;
                aborted = true;
                break;
            }
            if (o == TOldConvertOutcome::Converted) {
                StoreConversionResult(i, QStringLiteral("OK"));
                ++FProjectsConverted;
            }
            // A skipped project keeps its stored result.
        } catch (const std::exception&) {
            StoreConversionResult(i, QStringLiteral("Failed"));
        }
        r.Checked = false;
    }
    if (AddToRecent)
        AddToRecentProjects(newFiles);
    ListEnabled = true;
    if (!aborted)
        ShowFinishedMessage(FProjectsConverted >= 1
                                ? QStringLiteral("Import and conversion finished/Импорт и преобразование проектов "
                                                 "завершено/")
                                : QStringLiteral("Import and conversion aborted/Импорт и преобразование проектов "
                                                 "было прервано/"));
}

void TOldProjectListModel::DeleteFolderWithProgress(const QString& folder)
{
    QElapsedTimer t;
    t.start();
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : entries) {
        if (e.isDir() && !e.isSymLink())
            DeleteFolderWithProgress(e.filePath());
        else if (QFile::remove(e.filePath())) {
            RunStepOne();
            ConvertHooks.StageStep();
        }
        if (t.elapsed() > 100) {
            ConvertHooks.ProcessMessages();
            t.restart();
        }
    }
    QDir().rmdir(folder);
}

void TOldProjectListModel::DeleteOldProjectsActionExecute()
{
    ensureHooks();
    const int n = GetCheckedProjectCount();
    if (!Confirm(PickLangTextFmt(QStringLiteral("<html>Confirm <b>deleting</b> %d selected <b>old</b> projects and "
                                                "all their files from the file system\t<html>Подтвердите "
                                                "<b>удаление</b> %d выбранных старых проектов и всех их файлов из "
                                                "файловой системы\t"),
                                 {n})))
        return;
    if (Confirm(PickLangTextFmt(QStringLiteral("<html>Do you want to <b>cancel deleting</b> %d selected <b>old</b> "
                                               "projects and all their files from the file system?\t<html>Вы хотите "
                                               "<b>отменить удаление</b> %d выбранных старых проектов и всех их "
                                               "файлов из файловой системы?\t"),
                                {n})))
        return;
    int total = 0;
    for (const TOldProjectRow& r : Rows)
        if (r.Checked && !r.Hidden)
            total += r.Columns.value(5).toInt();
    RunStart(total);
    FBroken = false;
    FConversionProcess = false;
    for (int i = 0; i < Rows.size();) {
        TOldProjectRow r = Rows[i];
        if (!r.Checked || r.Hidden) {
            ++i;
            continue;
        }
        SelectRow(i);
        ConvertHooks.StageText(QStringLiteral("<html><b>%1</b> - ").arg(r.Caption) +
                               PickLangText(QStringLiteral("Deleting old project/Удаление старого проекта/")));
        ConvertHooks.StageStart(r.Columns.value(5).toInt());
        // Only a converted project has its data elsewhere: ask for every other.
        if (r.State() != csConverted &&
            !Confirm(PickLangTextFmt(QStringLiteral("<html>Project <b><font size=\"+1\">%s</font></b> was not "
                                                    "converted to new Tarnwell 5.<br><br>Do you really want to "
                                                    "<b>delete</b> this old project?\t<html>Проект <b><font "
                                                    "size=\"+1\">%s</font></b> не был преобразован в Tarnwell "
                                                    "5.<br><br>Вы уверены что хотите <b>удалить</b> этот старый "
                                                    "проект?\t"),
                                     {r.Caption}))) {
            ++i;
        } else {
            DeleteFolderWithProgress(QDir(FOldPath).filePath(r.Caption));
            QFile::remove(QDir(FOldPath).filePath(r.Columns.value(3)));
            Rows.removeAt(i);
        }
        if (FBroken || ConvertHooks.Broken()) {
            FBroken = true;
            break;
        }
    }
    ShowFinishedMessage(FBroken ? QStringLiteral("Old projects deletion process aborted/Процесс удаления старых "
                                                 "проектов был прерван/")
                                : QStringLiteral("Old projects deletion process finished/Процесс удаления старых "
                                                 "проектов завершен/"));
}

} // namespace tw
