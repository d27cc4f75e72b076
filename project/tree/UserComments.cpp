#include "project/tree/UserComments.h"

#include "app/AppFileRoutines.h"
#include "platform/files/TextFiles.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

TSQLItem* itemOf(const TProjectTreeItem* item)
{
    return item ? item->Data() : nullptr;
}

QString projectBase(const TMySQLTree& project)
{
    QString dir = project.WorkDirectory();
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("00000000");
}

} // namespace

QString UserCommentsBase(const TMySQLTree& project, const TProjectTreeItem* item)
{
    if (TSQLItem* data = itemOf(item))
        return data->GetFileFullName();
    return projectBase(project);
}

QString UserCommentsFile(const TMySQLTree& project, const TProjectTreeItem* item)
{
    const TSQLItem* data = itemOf(item);
    const bool pending = data ? data->UseTmpCommentsFile : project.UseTmpCommentsFile;
    return UserCommentsBase(project, item) + (pending ? QStringLiteral(".ucm.tmp") : QStringLiteral(".ucm"));
}

void SaveItemUserComments(TMySQLTree& project, TProjectTreeItem* item, TCommentMemo& memo)
{
    // An emptied memo still goes on: writing nothing would bring the old
    // comment back at the next load and lose the user's deletion.
    if (!memo.Modified)
        return;
    TSQLItem* data = itemOf(item);
    bool& flag = data ? data->UseTmpCommentsFile : project.UseTmpCommentsFile;
    const QString base = UserCommentsBase(project, item);
    const QString saved = base + QStringLiteral(".ucm");
    const QString pending = base + QStringLiteral(".ucm.tmp");
    if (!flag && QFileInfo::exists(saved)) {
        if (QFileInfo::exists(pending))
            QFile::remove(pending);
        CopyFileByStreams(saved, pending);
    } else if (!QFileInfo::exists(pending))
        WriteFileExclusive(pending, QByteArray());
    if (QFileInfo::exists(pending)) {
        flag = true;
        SaveStringsCheckedEnc(rtl::StringList(memo.Lines), pending, &TEncoding::ANSI());
        memo.Modified = false;
    }
    if (project.State() == tsSaved)
        project.SetState(tsDirty);
}

void LoadItemUserComments(const TMySQLTree& project, const TProjectTreeItem* item, TCommentMemo& memo)
{
    const QString file = UserCommentsFile(project, item);
    if (!QFileInfo::exists(file))
        return;
    memo.FontColor = clWindowText;
    rtl::StringList lines;
    LoadStringsRetryingEnc(lines, file, &TEncoding::ANSI());
    QStringList out;
    for (int i = 0; i < lines.count(); ++i)
        out << lines[i];
    memo.Lines = out;
}

} // namespace tw
