#include "ui/splitrename/core/SplitRenameCore.h"

#include "analysis/ScriptSplitter.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ScriptHeader.h"
#include "platform/files/Folders.h"
#include "plsql/format/FormatState.h"
#include "plsql/tree/OptionRec.h"
#include "plsql/tree/ParserObjectType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tw {

QString TSplitterFileItem::AsString(const QString& separator) const
{
    return ObjectName + separator + ObjectType + separator + FileName;
}

TSplitterFileItem TSplitterFileItem::CreateFromString(const QString& text, const QString& separator)
{
    TSplitterFileItem r;
    if (!text.contains(separator)) {
        r.FileName = text;
        return r;
    }
    const QStringList f = text.split(separator);
    r.ObjectName = f.value(0);
    r.ObjectType = f.value(1);
    r.FileName = f.value(2);
    return r;
}

QString TSplitterFileCollection::RecordsAsString() const
{
    QString s;
    for (const auto& r : *this)
        s += r.AsString(QStringLiteral("*")) + QLatin1Char('\t');
    return s;
}

QString TSplitterFileCollection::FilesAsString() const
{
    QString s;
    for (const auto& r : *this)
        s += r.FileName + QLatin1Char('\t');
    return s;
}

void TSplitterFileCollection::FromString(const QString& text)
{
    clear();
    for (const QString& piece : text.split(QLatin1Char('\t'), Qt::SkipEmptyParts))
        append(TSplitterFileItem::CreateFromString(piece, QStringLiteral("*")));
}

QString TScriptSplitRenameCore::FileNameFor(const TSplitterFileItem& item, int n)
{
    const TParserObjectType::Types kind = TParserObjectType::FromString(item.ObjectType);
    QString ext;
    if (kind != TParserObjectType::otNotSupported) {
        ext = CurrentOptions().FileExtensions[std::size_t(kind)];
        if (ext.isEmpty())
            ext = TParserObjectType::GetDefaultFileExtension(kind);
    }
    if (ext.isEmpty())
        ext = QStringLiteral("sql");
    return item.ObjectName + (n > 0 ? QStringLiteral(" (%1)").arg(n) : QString()) + QLatin1Char('.') + ext;
}

QString TScriptSplitRenameCore::UniqueFileName(const TSplitterFileItem& item, int self) const
{
    for (int n = 0;; ++n) {
        const QString name = FileNameFor(item, n);
        if (fileTestApplies() && QFileInfo::exists(QDir(WorkFolder).filePath(name)))
            continue;
        if (ProjectScriptMode && FileExistenceCheckCallback && FileExistenceCheckCallback(name))
            continue;
        bool taken = false;
        for (int i = 0; i < FFileCollection.size(); ++i)
            if (i != self && FFileCollection[i].FileName.compare(name, Qt::CaseInsensitive) == 0)
                taken = true;
        if (!taken)
            return name;
    }
}

void TScriptSplitRenameCore::CutScript(const QString& text)
{
    FFileCollection.clear();
    TOracleScript script;
    script.AllSQLCommands = true;
    script.RemoveSQLSemicolon = false;
    script.setLines(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    for (const TOracleCommand& c : script.Commands()) {
        QString owner, name, type;
        const bool object = c.CommandType == ctPLSQL && GetScriptObjectInfo(c.Text, owner, name, type) && !name.isEmpty() &&
                            type != QLatin1String("UNKNOWN");
        if (FFileCollection.isEmpty() || (!FFileCollection.last().ObjectType.isEmpty() && object))
            FFileCollection.append(TSplitterFileItem());
        TSplitterFileItem& r = FFileCollection.last();
        if (object && r.ObjectType.isEmpty()) {
            r.ObjectName = owner.isEmpty() ? name : owner + QLatin1Char('.') + name;
            r.ObjectType = type;
            r.FileName = UniqueFileName(r, int(FFileCollection.size()) - 1);
        }
        r.FileContent += c.Text + QStringLiteral("\r\n");
        r.FileContent += c.CommandType == ctPLSQL ? QStringLiteral("/\r\n\r\n") : QStringLiteral("\r\n");
    }
    // A script without any CREATE of an object gives no record: there is
    // nothing to split or to name after.
    bool any = false;
    for (const auto& r : FFileCollection)
        any = any || !r.ObjectType.isEmpty();
    if (!any)
        FFileCollection.clear();
}

bool TScriptSplitRenameCore::Init()
{
    if (WorkFolder.isEmpty())
        WorkFolder = QFileInfo(SourceFileName).absolutePath();
    QString text;
    QFile f(SourceFileName);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        QStringDecoder dec(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
        text = dec.decode(bytes);
        if (!text.isEmpty() && text.at(0) == QChar(0xFEFF))
            text.remove(0, 1);
    } else {
        WriteAppLogClass(QStringLiteral("TFScriptSplitRename"),
                         QStringLiteral("TFScriptSplitRename.LoadSourceFile: %1. Exception: %2.").arg(SourceFileName, f.errorString()),
                         false);
    }
    CutScript(text);
    if (FFileCollection.isEmpty()) {
        AppMessageDlg(PickLangText(QStringLiteral("Cannot perform splitting. Script does not contain any CREATE statements of "
                                                  "PL/SQL objects\tНевозможно выполнить разделение. Скрипт не содержит "
                                                  "выражений CREATE для PL/SQL объектов.\t")),
                      mtInformation, mbOKOnly);
        return false;
    }
    if (RenameMode() && FFileCollection[0].ObjectType.isEmpty()) {
        AppMessageDlg(PickLangText(QStringLiteral("Cannot perform renaming. Script does not contain any CREATE statements of "
                                                  "PL/SQL objects.\tНевозможно выполнить переименование. Скрипт не содержит "
                                                  "выражений CREATE для PL/SQL объектов.\t")),
                      mtInformation, mbOKOnly);
        return false;
    }
    if (RenameMode() && FileNameFor(FFileCollection[0], 0).compare(QFileInfo(SourceDisplayFileName).fileName(), Qt::CaseInsensitive) == 0) {
        AppMessageDlg(PickLangText(QStringLiteral("The file extension already corresponds to the object type. Please re-analyze "
                                                  "the script for the changes to take effect./Расширение файла уже соответствует "
                                                  "типу объекта. Переанализируйте скрипт для принятия изменений./")),
                      mtInformation, mbOKOnly);
        return false;
    }
    return true;
}

QString TScriptSplitRenameCore::ColumnCaption3() const
{
    if (ProjectScriptMode)
        return PickLangText(HasLinkedFile ? QStringLiteral("New Script and Linked File Name/Новое наименование скрипта и связанного файла/")
                                          : QStringLiteral("New Script Name/Новое наименование скрипта/"));
    return PickLangText(QStringLiteral("New File Name/Новое наименование файла/"));
}

QString TScriptSplitRenameCore::ValidateFileName(const QString& name, int record) const
{
    auto fmt = [](const QString& literal, const QString& v) { return PickLangText(literal).replace(QLatin1String("%s"), v); };
    if (name.isEmpty())
        return fmt(QStringLiteral("\"%s\" cannot be empty\t\"%s\" не может быть пустым\t"), ColumnCaption3());
    if (StripInvalidFileNameChars(name) != name)
        return fmt(QStringLiteral("Invalid file name \"%s\"/Некорректное имя файла \"%s\"/"), name);
    const QString full = QDir(WorkFolder).filePath(name);
    if (fileTestApplies() && QFileInfo::exists(full))
        return fmt(QStringLiteral("File \"%s\" already exists/Файл \"%s\" уже существует/"), full);
    if (ProjectScriptMode && FileExistenceCheckCallback && FileExistenceCheckCallback(name))
        return fmt(QStringLiteral("Script \"%s\" already exists in the same project folder/Скрипт \"%s\" уже существует в данной папке проекта/"), name);
    for (int i = 0; i < FFileCollection.size(); ++i)
        if (i != record && FFileCollection[i].FileName.compare(name, Qt::CaseInsensitive) == 0)
            return fmt(QStringLiteral("Duplicate file name \"%s\"/Имя файла дублируется \"%s\"/"), name);
    return {};
}

bool TScriptSplitRenameCore::EditFileName(int record, const QString& text)
{
    const QString name = text.trimmed();
    const QString error = ValidateFileName(name, record);
    if (!error.isEmpty()) {
        AppMessageDlg(PickLangText(QStringLiteral("<html>Cannot apply changed file name.<br>%s\t<html>Не возможно принять новое имя файла.<br>%s\t"))
                          .replace(QLatin1String("%s"), error),
                      mtError, mbOKOnly);
        return false;
    }
    FFileCollection[record].FileName = name;
    return true;
}

bool TScriptSplitRenameCore::writeRecord(const TSplitterFileItem& item)
{
    const QString full = QDir(WorkFolder).filePath(item.FileName);
    if (QFileInfo::exists(full) &&
        AppMessageDlg(PickLangText(QStringLiteral("File \"%s\" already exists. Overwrite it?/Файл \"%s\" уже существует. Заменить его?/"))
                          .replace(QLatin1String("%s"), full),
                      mtConfirmation, mbYesNo) != mrYes)
        return false;
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QString t = PickLangText(QStringLiteral("Cannot write file \"%s\". \nError: \"%s\"/Не удается записать в файл \"%s\". \nОшибка \"%s\"/"));
        t.replace(t.indexOf(QLatin1String("%s")), 2, full);
        t.replace(t.indexOf(QLatin1String("%s")), 2, f.errorString());
        AppMessageDlg(t, mtError, mbOKOnly);
        return false;
    }
    f.write("\xEF\xBB\xBF");
    f.write(item.FileContent.toUtf8());
    return true;
}

bool TScriptSplitRenameCore::Perform()
{
    for (int i = 0; i < FFileCollection.size(); ++i) {
        // The names were given before any file of this run was written.
        const QString error = ValidateFileName(FFileCollection[i].FileName, i);
        if (!error.isEmpty()) {
            AppMessageDlg(PickLangText(QStringLiteral("<html>Cannot perform.<br>%s\t<html>Не возможно выполнить.<br>%s\t"))
                              .replace(QLatin1String("%s"), error),
                          mtError, mbOKOnly);
            return false;
        }
    }
    for (const auto& r : FFileCollection)
        if (!writeRecord(r))
            return false;
    return true;
}

} // namespace tw
