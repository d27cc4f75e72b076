#include "project/wizard/WizardItems.h"

#include "common/AppMessages.h"
#include "common/LangText.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

QFileInfoList ShellFolderEntries(const QString& APath)
{
    QFileInfoList entries = QDir(APath).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                      QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    entries.removeIf([](const QFileInfo& fi) { return fi.isSymLink() && fi.isDir(); });
    return entries;
}

TCheckTreeNode* AddShellNode(TCheckTreeNode* ANode, const QFileInfo& AEntry)
{
    TCheckTreeNode* c = ANode->AddChild(AEntry.fileName());
    auto* s = new TShellItem;
    s->Path = AEntry.absoluteFilePath();
    s->IsFolder = AEntry.isDir();
    c->SetData(s);
    return c;
}

TPrjItem::TPrjItem() = default;
TPrjItem::~TPrjItem() = default;

void TPrjItem::ConnectLeftItem(TCheckTreeNode* left)
{
    LeftTreeItem = left;
    if (!left)
        return;
    if (auto* s = left->DataAs<TImportWizardSourceItem>())
        s->RightTreeItem = NewProjTreeItem;
    if (DictItem(left))
        DBTreeItem = left;
    left->Tree()->NotifyChanged(false);
}

void TPrjItem::DisconnectLeftItem()
{
    if (LeftTreeItem) {
        if (auto* s = LeftTreeItem->DataAs<TImportWizardSourceItem>())
            s->RightTreeItem = nullptr;
        LeftTreeItem->ParentColors = true;
        LeftTreeItem->Tree()->NotifyChanged(false);
    }
    LeftTreeItem = nullptr;
    DBTreeItem = nullptr;
    if (NewProjTreeItem)
        NewProjTreeItem->Tree()->NotifyChanged(false);
}

QString BuildChangeReport(const TWizardCounters& c, TTypeWizard type)
{
    QString lines;
    int sum = 0;
    auto add = [&](int n, const char* one, const char* many) {
        if (n <= 0)
            return;
        sum += n;
        lines += PickLangText(QString::fromUtf8(n == 1 ? one : many)).replace(QLatin1String("%d"), QString::number(n));
    };
    add(c.FoldersCreated, "<li>%d folder created</li>\t", "<li>%d folders created</li>\t");
    add(c.UpdatedAndLinked, "<li>1 item updated and linked to its source</li>\t",
        "<li>%d items updated and linked to their sources</li>\t");
    add(c.ImportedAndLinked, "<li>1 item imported and linked to its source</li>\t",
        "<li>%d items imported and linked to their sources</li>\t");
    if (type == twImport)
        add(c.ItemsAdded - c.ImportedAndLinked - c.FoldersCreated, "<li>1 item imported and not linked to its source</li>\t",
            "<li>%d items imported and not linked to their sources</li>\t");
    add(c.LinksRemoved, "<li>1 source link removed</li>\t", "<li>%d source links removed</li>\t");
    add(c.Relinked, "<li>1 item relinked</li>\t", "<li>%d items relinked</li>\t");
    if (sum <= 0)
        return {};
    return PickLangText(QStringLiteral("<html><p>Changes performed in the current project:</p>\t")) + QStringLiteral("<ul>") +
           lines + QStringLiteral("</ul>");
}

void RemoveTrailingBackslash(QString& path)
{
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
}

QString LastPathComponent(const QString& path)
{
    QString p = path;
    RemoveTrailingBackslash(p);
    const int cut = int(std::max(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\'))));
    return cut < 0 || p == QLatin1String("/") ? p : p.mid(cut + 1);
}

bool HasDriveLetter(const QString&) { return false; }

bool ValidateNewProjectName(const QString& name, const QString& targetFolder, const TNewProjectNameHost& host)
{
    QString folder = targetFolder.isEmpty() ? host.ProjectLocationFolder : targetFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        AppMessageDlg(QStringLiteral("Project Name cannot be empty"), mtError, mbOKOnly);
        return false;
    }
    for (const QChar c : name)
        if (kForbiddenNameChars.contains(c) || c.unicode() < 32) {
            AppMessageDlg(QStringLiteral("Project Name must not contain the following characters: /\\?%*:|=\"<>"), mtError, mbOKOnly);
            return false;
        }
    if ((folder + name + QLatin1Char('/')).size() >= kMaxProjectPathLength) {
        AppMessageDlg(QStringLiteral("The path of the project, its project name, including any of its project content "
                                     "(folder and file names), exceeds the limit of 260 characters. Please rename either "
                                     "the project or any part of the path. The default \"Project Location Folder\" can be "
                                     "defined on the General page at \"Options > Preferences (main menu)\"."),
                      mtWarning, mbOKOnly);
        return false;
    }
    const QString file = folder + trimmed + QStringLiteral(".tpj");
    if (!host.OpenProjectFile.isEmpty() && host.OpenProjectFile.compare(file, Qt::CaseInsensitive) == 0) {
        const QString q = PickLangText(QStringLiteral(
            "Project \"%s\" already exists and currently opened.\r\nThe opened project will be closed in order to "
            "replace it with a new one.\r\nDo you want to close the project and replace it with the new project?/Проект "
            "\"%s\" уже существует и сейчас открыт.\r\nОткрытый проект будет закрыт, чтобы заменить его новым.\r\nВы "
            "хотите закрыть текущий проект и заменить его новым?/"));
        if (AppMessageDlg(QString(q).replace(QLatin1String("%s"), trimmed), mtWarning, mbYesNo) != mrYes)
            return false;
        return host.CloseOpenProject && host.CloseOpenProject();
    }
    if (QFileInfo::exists(file)) {
        const QString q = PickLangText(QStringLiteral(
            "Project \"%s\" already exists. Do you want to replace the existing project with the new project?/Проект "
            "\"%s\" уже существует. Вы хотите существующий проект заменить новым?/"));
        return AppMessageDlg(QString(q).replace(QLatin1String("%s"), trimmed), mtWarning, mbYesNo) == mrYes;
    }
    return true;
}

IFormsImport& NullFormsImport()
{
    static IFormsImport none;
    return none;
}

} // namespace tw
