#include "jobs/JobFiles.h"

#include "app/AppFileRoutines.h"
#include "app/AppFolders.h"
#include "app/ProgramSettings.h"
#include "app/XMLRegistryFile_p.h"
#include "common/LangText.h"
#include "platform/files/Folders.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "project/model/ProjectHost.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tw {

namespace {

constexpr int kProgressThreshold = 10000;

bool copyCurrentProfile(const QString& fileName)
{
    return !CodeAnalyzerOptionsFile.isEmpty() && QFileInfo(CodeAnalyzerOptionsFile).isFile()
           && CopyFileNoThrow(CodeAnalyzerOptionsFile, fileName);
}

TCurrentOptionsWriter& optionsWriter()
{
    static TCurrentOptionsWriter w;
    return w;
}

bool writeCurrentOptions(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    if (optionsWriter())
        return optionsWriter()(fileName);
    return copyCurrentProfile(fileName);
}

// Trim as the run-time library does: every code up to 32 at both ends.
QString trimCtl(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString nodeXml(xmlDocPtr doc, xmlNodePtr node)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, node, 0, 0);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return s;
}

// The settings text of an entry: the content of its first child, which is
// the element "source_refresh_pref"; any other child gives its own XML text.
QString entrySettings(xmlDocPtr doc, xmlNodePtr item)
{
    xmlNodePtr first = nullptr;
    for (xmlNodePtr c = item->children; c && !first; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            first = c;
    if (!first)
        return {};
    if (xmlStrcmp(first->name, BAD_CAST "source_refresh_pref") != 0)
        return trimCtl(nodeXml(doc, first));
    QString text;
    for (xmlNodePtr c = first->children; c; c = c->next)
        text += nodeXml(doc, c);
    return trimCtl(text);
}

QString fileText(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.mid(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(b);
    return utf8.hasError() ? xmlfile::AnsiDecode(b) : text;
}

void setCheck(TProjectTreeItem* n, bool checked, bool grayed)
{
    n->Checked = checked;
    n->Grayed = grayed;
}

// A copy onto the file itself would empty it: then the file only has to exist.
bool copyOver(const QString& source, const QString& target)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return QFileInfo(source).isFile();
    return CopyFileNoThrow(source, target);
}

struct UpdateGuard {
    TProjectTreeView* view;
    IProjectHost* host;
    UpdateGuard(TProjectTreeView* v, IProjectHost* h) : view(v), host(h)
    {
        host->SetBusyCursor(true);
        view->BeginUpdate();
    }
    ~UpdateGuard()
    {
        view->EndUpdate();
        host->SetBusyCursor(false);
    }
};

} // namespace

void SetCurrentOptionsWriter(TCurrentOptionsWriter writer)
{
    optionsWriter() = std::move(writer);
}

QString CurrentJobOptionsSource()
{
    return CodeAnalyzerOptionsFile;
}

QString CurrentJobPreferencesSource()
{
    return ScrPreferencesFile;
}

// ---- the job folder -------------------------------------------------------------

bool PrepareJobFolder(TCommandScript& job, const QString& idText)
{
    const QString folder = JobFolderPath(idText);
    const QString temp = folder + QStringLiteral("Temp/");
    QDir().mkpath(temp);

    QString optionsSource;
    if (!job.csAnalyzeOptionsFile.isEmpty()) {
        optionsSource = job.csAnalyzeOptionsFile;
    } else {
        job.csAnalyzeOptionsFile = folder + kJobOptionsFileName;
        optionsSource = CurrentJobOptionsSource();
    }
    if (optionsSource.isEmpty() || !QFileInfo::exists(optionsSource)) {
        // Nothing to copy from: the job's own file gets the current options
        // (never the program's profile, which is not the job's to create).
        if (QFileInfo::exists(job.csAnalyzeOptionsFile) || writeCurrentOptions(job.csAnalyzeOptionsFile))
            optionsSource = job.csAnalyzeOptionsFile;
    }

    QString prefsSource;
    if (!job.csPreferencesFile.isEmpty()) {
        prefsSource = job.csPreferencesFile;
    } else {
        job.csPreferencesFile = folder + kScrPreferencesFileName;
        prefsSource = CurrentJobPreferencesSource();
    }

    const QString tempOptions = temp + kJobOptionsFileName;
    const QString tempPrefs = temp + kScrPreferencesFileName;
    const bool copied = copyOver(optionsSource, tempOptions) && copyOver(prefsSource, tempPrefs);
    if (copied) {
        job.csTempAnalyzeOptionsFile = tempOptions;
        job.csTempPreferencesFile = tempPrefs;
    } else {
        job.csTempAnalyzeOptionsFile = job.csAnalyzeOptionsFile;
        job.csTempPreferencesFile = job.csPreferencesFile;
    }

    if (job.csRefreshPrefStorageFile.isEmpty())
        job.csRefreshPrefStorageFile = folder + kRefreshPrefFileName;
    const QString tempRefresh = temp + kRefreshPrefFileName;
    job.csTempRefreshPrefStorageFile =
        copyOver(job.csRefreshPrefStorageFile, tempRefresh) ? tempRefresh : job.csRefreshPrefStorageFile;
    return copied;
}

QString MakeTemporaryCopy(const QString& preferredFile, const QString& fallbackFile)
{
    if (fallbackFile.isEmpty() || !QFileInfo(fallbackFile).isFile())
        return {};
    const QString folder = PrivateTempFolder();
    if (folder.isEmpty())
        return {};
    const QString source = QFileInfo(preferredFile).isFile() ? preferredFile : fallbackFile;
    // A fresh name taken with O_EXCL in our own 0700 folder and filled
    // through the descriptor that took it: no other user can slip a file
    // or a link in between.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QDir(folder).filePath(
            QStringLiteral("tw%1.tmp").arg(QRandomGenerator::global()->bounded(0x10000000u, 0xFFFFFFFFu), 0, 16));
        const QByteArray p = QFile::encodeName(name);
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        QFile in(source);
        if (in.open(QIODevice::ReadOnly)) {
            // A failed copy is not reported: the dialog then edits an empty file.
            const QByteArray bytes = in.readAll();
            qsizetype done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                done += n;
            }
        }
        ::close(fd);
        return name;
    }
    return {};
}

bool CommitJobFiles(const TCommandScript& job)
{
    const bool options = copyOver(job.csTempAnalyzeOptionsFile, job.csAnalyzeOptionsFile);
    const bool prefs = copyOver(job.csTempPreferencesFile, job.csPreferencesFile);
    copyOver(job.csTempRefreshPrefStorageFile, job.csRefreshPrefStorageFile);
    return options && prefs;
}

// ---- RefreshPref.xml ------------------------------------------------------------

QList<TRefreshPrefEntry> ReadRefreshPrefFile(const QString& fileName)
{
    QList<TRefreshPrefEntry> entries;
    QFile f(fileName);
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray utf8 = fileText(f.readAll()).toUtf8();
    xmlDocPtr doc = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return entries;
    if (xmlNodePtr root = xmlDocGetRootElement(doc)) {
        for (xmlNodePtr item = root->children; item; item = item->next) {
            if (item->type != XML_ELEMENT_NODE)
                continue;
            TRefreshPrefEntry e;
            if (xmlChar* id = xmlGetProp(item, BAD_CAST "codeid")) {
                qint64 v = -1;
                e.CodeID = rtl::TryStrToInt(QString::fromUtf8(reinterpret_cast<const char*>(id)), v)
                                   && v >= INT32_MIN && v <= INT32_MAX
                               ? int(v)
                               : -1;
                xmlFree(id);
            }
            e.Xml = entrySettings(doc, item);
            entries << e;
        }
    }
    xmlFreeDoc(doc);
    return entries;
}

void WriteRefreshPrefFile(const QString& fileName, const QList<TRefreshPrefEntry>& entries)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), QStringLiteral("<data>")};
    for (const TRefreshPrefEntry& e : entries) {
        lines << QStringLiteral("  <item codeid=\"%1\">").arg(e.CodeID) << QStringLiteral("    <source_refresh_pref>");
        for (const QString& l : e.Xml.split(QStringLiteral("\r\n")))
            lines << QStringLiteral("       ") + l;
        lines << QStringLiteral("    </source_refresh_pref>") << QStringLiteral("  </item>");
    }
    lines << QStringLiteral("</data>");
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    xmlfile::SaveFileBytes(fileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// ---- the selection ----------------------------------------------------------------

bool IsJobFolderKind(int t)
{
    switch (t) {
    case itFolder:
    case itOFProgUnitsFolder:
    case itOFCanvasesFolder:
    case itOFBlocksFolder:
    case itOFTriggersFolder:
    case itOFBlock:
    case itOFBlockItemsFolder:
    case itOFBlockItem:
    case itProject:
        return true;
    default:
        return false;
    }
}

void CheckableItemCheckedSet(TProjectTreeItem* item, bool checked)
{
    if (!item)
        return;
    setCheck(item, checked, false);
    for (int i = 0; i < item->Count(); ++i)
        CheckableItemCheckedSet(item->Child(i), checked);
}

void UpdateParentCheckStates(TProjectTreeItem* item)
{
    for (TProjectTreeItem* p = item ? item->Parent() : nullptr; p; p = p->Parent()) {
        if (!p->ShowCheckBox)
            continue;
        int marked = 0;
        for (int i = 0; i < p->Count(); ++i)
            if (p->Child(i)->Checked || p->Child(i)->Grayed)
                ++marked;
        if (marked == 0)
            setCheck(p, false, false);
        else if (marked == p->Count())
            setCheck(p, true, false);
        else
            setCheck(p, false, true);
    }
}

void ApplyJobSelection(const QString& refreshPrefFile, const QString& selectItems, bool allItemsSelected,
                       TProjectTreeView* view, bool select, int& scriptCount, int& folderCount, IProjectHost* host)
{
    scriptCount = 0;
    folderCount = 0;
    if (!view || view->TopCount() == 0)
        return;
    // The selection is converted first, so that a part that is no number
    // leaves the tree as it was.
    QSet<int> selected;
    if (!selectItems.isEmpty()) {
        for (const QString& part : selectItems.split(QLatin1Char('~'))) {
            qint64 v = 0;
            if (!rtl::TryStrToInt(part, v) || v < INT32_MIN || v > INT32_MAX)
                throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(part));
            selected.insert(int(v));
        }
    }
    if (!host)
        host = &HeadlessProjectHost();

    const QList<TProjectTreeItem*> items = view->AllItems();
    std::unique_ptr<IProjectProgress> progress;
    if (items.size() > kProgressThreshold)
        progress = host->ShowProgress(PickLangText(QStringLiteral("Please Wait.../Подождите пожалуйста.../")),
                                      QStringLiteral("Load project elements"), -1);
    UpdateGuard guard(view, host);

    if (select)
        for (TProjectTreeItem* n : items)
            n->Selected = false;
    if (allItemsSelected)
        setCheck(view->Top(0), true, false);

    QList<TRefreshPrefEntry> prefs;
    if (!refreshPrefFile.isEmpty() && QFileInfo(refreshPrefFile).isFile()) {
        prefs = ReadRefreshPrefFile(refreshPrefFile);
        if (progress) {
            progress->SetMax(int(prefs.size()));
            for (qsizetype i = 0; i < prefs.size(); ++i)
                progress->Step();
        }
        std::stable_sort(prefs.begin(), prefs.end(),
                         [](const TRefreshPrefEntry& a, const TRefreshPrefEntry& b) { return a.CodeID < b.CodeID; });
    }
    if (progress) {
        progress->SetMax(int(items.size()) - 1);
        progress->SetPosition(0);
        progress->SetLabel(QStringLiteral("Update project tree"));
    }

    for (TProjectTreeItem* n : items) {
        TSQLItem* item = n->Data();
        if (!item)
            continue;
        if (selected.contains(item->CodeID())) {
            setCheck(n, true, false);
            if (!n->HasChildren() && n->ShowCheckBox) {
                CheckableItemCheckedSet(n, true);
                UpdateParentCheckStates(n);
            }
            if (IsJobFolderKind(item->ItemType()))
                ++folderCount;
            else
                ++scriptCount;
        }
        if (select)
            n->Selected = n->Checked;
        const auto it = std::lower_bound(prefs.cbegin(), prefs.cend(), item->CodeID(),
                                         [](const TRefreshPrefEntry& e, int id) { return e.CodeID < id; });
        if (it != prefs.cend() && it->CodeID == item->CodeID())
            item->RefreshPref().SetAsString(TSQLItem::ConvertRefreshPrefXMLToStr(it->Xml));
        if (progress)
            progress->Step();
    }
}

} // namespace tw
