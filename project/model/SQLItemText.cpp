// The text of an item and its working copies: the editor, imports and the
// analysis write "<file>.tmp" beside the file, and saving the project swaps it
// in through "<file>.bak".
#include "project/model/SQLItem.h"

#include "app/AppFileRoutines.h"
#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Format.h"
#include "project/model/MySQLTree.h"
#include "project/model/ScriptVersions.h"

#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

void showError(const QString& text)
{
    AppMessageDlg(text, mtError, mbOKOnly);
}

// S -> S.bak, S.tmp -> S, S.bak deleted; false when the working copy stays.
bool swapIn(const QString& target, const QString& tmp)
{
    const QString bak = target + QStringLiteral(".bak");
    if (QFileInfo::exists(target)) {
        QFile::remove(bak);
        if (!QFile::rename(target, bak))
            return false;
    }
    if (!QFile::rename(tmp, target)) {
        // Put the stored file back so that nothing is lost.
        if (QFileInfo::exists(bak) && !QFileInfo::exists(target))
            QFile::rename(bak, target);
        return false;
    }
    QFile::remove(bak);
    return true;
}

QString decode(const QByteArray& bytes, const TEncoding* enc)
{
    int skip = 0;
    const TEncoding* bom = TEncoding::DetectBOM(bytes, &skip);
    if (bom != enc)
        skip = 0;
    const QByteArray body = bytes.mid(skip);
    try {
        return enc->GetString(body);
    } catch (const EEncodingError&) {
        // Bytes that are not valid in the item's encoding: read as ANSI.
        return TEncoding::ANSI().GetString(body);
    }
}

} // namespace

QString TSQLItem::LoadTextFromFile(int versionNo) const
{
    if (!IsFileType())
        return {};
    const QString path = GetFileNameByVersionNo(versionNo);
    if (!QFileInfo(path).isFile())
        return {};
    return decode(ReadFileShared(path), InternalEncoding());
}

void TSQLItem::LoadTextFromFile(rtl::StringList& lines, int versionNo) const
{
    if (!IsFileType() || FileName().isEmpty())
        return;
    const QString path = GetFileNameByVersionNo(versionNo);
    if (!QFileInfo(path).isFile())
        return;
    LoadStringsRetrying(lines, path);
}

void TSQLItem::SaveTextToFile(const QString& text)
{
    if (FileName().isEmpty())
        return;
    try {
        // The text's own line breaks, so that multi-line literals stay as written.
        FLinesCount = SaveTextCheckedEnc(text, LineBreakOf(text), GetFileFullName() + QStringLiteral(".tmp"),
                                         InternalEncoding());
        SetUseTmpScriptFile(true);
    } catch (const rtl::Exception& e) {
        showError(e.message());
    }
}

void TSQLItem::ImportText(const QString& fileName, bool replace)
{
    if (!QFileInfo(fileName).isFile() || FItemType == itFolder || FItemType == itProject)
        return;
    rtl::StringList imported;
    LoadStringsRetrying(imported, fileName);
    rtl::StringList lines;
    if (!replace) {
        const QString current = GetFileFullName() + (UseTmpScriptFile() ? QStringLiteral(".tmp") : QString());
        if (QFileInfo(current).isFile())
            LoadStringsRetrying(lines, current);
    }
    if (IncludeImportHeader()) {
        lines.add(QString());
        // The header names the imported file (its first line was left blank before).
        rtl::StringList header;
        header.setText(PickLangTextFmt(
            QStringLiteral("-- Imported from text file %s\r\n-- File name: %s\r\n-- Import timestamp: %s/-- "
                           "Импортировано из файла %s\r\n-- Имя файла: %s\r\n-- Дата и время импорта: %s"),
            {QFileInfo(fileName).absoluteFilePath(), fileName,
             rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), rtl::Now())}));
        lines.addStrings(header);
        lines.add(QString());
    }
    lines.addStrings(imported);
    // The file's line breaks are kept: they are part of its multi-line literals.
    lines.setLineBreak(FileLineBreak(fileName));
    SaveStringsChecked(lines, GetFileFullName() + QStringLiteral(".tmp"));
    SetUseTmpScriptFile(true);
}

void TSQLItem::ExportText(const QString& fileName, bool all) const
{
    (void)all;
    if (FItemType == itFolder || FItemType == itProject)
        return;
    CopyFileByStreams(GetFileFullName(), fileName);
}

void TSQLItem::ApplyTmpScriptChanges()
{
    if (FItemType == itRecycleBin || FItemType == itUnknown)
        return;
    // Called for every item after each analysed script: the name is built only
    // for an item with a pending file.
    const QString s = FUseTmpScriptFile || UseTmpAutofixFile || UseTmpCommentsFile ? GetFileFullName() : QString();
    if (FVersionHolder.HasVersions())
        FVersionHolder.ApplyTmpScriptChanges();
    else if (FUseTmpScriptFile) {
        FUseTmpScriptFile = false;
        ApplyTmpPseudocodeChanges();
        if (QFileInfo::exists(s + QStringLiteral(".tmp")) && !swapIn(s, s + QStringLiteral(".tmp")))
            showError(PickLangTextFmt(QStringLiteral("Cannot replace the file %s/Невозможно заменить файл %s/"), {s}));
    }
    if (UseTmpAutofixFile && QFileInfo::exists(s + QStringLiteral(".afx.tmp")))
        ApplyTmpFileChanges(UseTmpAutofixFile, s, QStringLiteral(".afx"), QStringLiteral(".afx.tmp"));
    ApplyTmpPseudocodeChanges();
    if (UseTmpCommentsFile && QFileInfo::exists(s + QStringLiteral(".ucm.tmp")))
        ApplyTmpFileChanges(UseTmpCommentsFile, s, QStringLiteral(".ucm"), QStringLiteral(".ucm.tmp"));
}

void TSQLItem::ApplyTmpFileChanges(bool& flag, const QString& name, const QString& ext, const QString& tmpExt)
{
    flag = false;
    if (!swapIn(name + ext, name + tmpExt))
        showError(PickLangTextFmt(QStringLiteral("Cannot replace the file %s/Невозможно заменить файл %s/"),
                                  {name + ext}));
}

void TSQLItem::ApplyTmpPseudocodeChanges()
{
    if (!UseTmpPseudocodeFile)
        return;
    const QString p = GetPseudocodeFileFullName();
    if (QFileInfo::exists(p + QStringLiteral(".tmp")))
        ApplyTmpFileChanges(UseTmpPseudocodeFile, p, QString(), QStringLiteral(".tmp"));
    else if (QFileInfo::exists(p))
        QFile::remove(p); // the pseudocode was dropped since the last save
}

void TSQLItem::CancelTmpScriptChanges()
{
    const QString s = GetFileFullName();
    if (FVersionHolder.HasVersions())
        FVersionHolder.CancelTmpScriptChanges();
    else if (FUseTmpScriptFile) {
        FUseTmpScriptFile = false;
        CancelTmpFileChanges(s, QStringLiteral(".tmp"));
    }
    if (UseTmpAutofixFile) {
        UseTmpAutofixFile = false;
        CancelTmpFileChanges(s, QStringLiteral(".afx.tmp"));
    }
    if (UseTmpPseudocodeFile) {
        UseTmpPseudocodeFile = false;
        CancelTmpFileChanges(GetPseudocodeFileFullName(), QStringLiteral(".tmp"));
    }
    if (UseTmpCommentsFile) {
        UseTmpCommentsFile = false;
        CancelTmpFileChanges(s, QStringLiteral(".ucm.tmp"));
    }
}

void TSQLItem::CancelTmpFileChanges(const QString& name, const QString& tmpExt)
{
    const QString f = name + tmpExt;
    if (QFileInfo::exists(f) && !QFile::remove(f))
        showError(PickLangTextFmt(QStringLiteral("Cannot delete the file %s/Невозможно удалить файл %s/"), {f}));
}

void TSQLItem::BackupCRUDMatrixToTemp(bool move)
{
    if (Temporary)
        return;
    const QString c = CRUDFolder + CRUDFileName();
    if (!QFileInfo::exists(c))
        return;
    const QString b = CRUDTempFolder + CRUDFileName();
    if (QFileInfo::exists(b)) {
        if (move)
            QFile::remove(c);
        return;
    }
    if (move)
        QFile::rename(c, b);
    else
        CopyFileByStreams(c, b);
}

int TSQLItem::LinesCount()
{
    if (FLinesCount == 0) {
        try {
            rtl::StringList l;
            const QString path = GetFileNameByVersionNo(FVersionHolder.ActualVersionNo());
            if (QFileInfo(path).isFile())
                LoadStringsRetrying(l, path);
            FLinesCount = l.count();
        } catch (const rtl::Exception&) {
            FLinesCount = 0;
        }
    }
    return FLinesCount;
}

} // namespace tw
