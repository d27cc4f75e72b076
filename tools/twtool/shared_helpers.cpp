#include "tools/twtool/shared_helpers.h"

#include "tools/twtool/twtool.h"

#include "app/DataFile.h"
#include "app/Preferences.h"
#include "common/ReportPieces.h"
#include "project/model/ProjectHost.h"
#include "plsql/tree/OptionRec.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "summary/SummaryEngine.h"

#include <QDirIterator>
#include <QFileInfo>

namespace twtool {

namespace {

// The report pieces of the pages read the program's packed data file.
class TPackedDataFile : public tw::IDataFileRecords {
public:
    explicit TPackedDataFile(const QString& fileName) : FFile(fileName, false) {}
    bool ValueExists(const QString& section, const QString& ident) override { return FFile.ValueExists(section, ident); }
    bool ReadRecord(const QString& section, const QString& ident, QByteArray& bytes) override
    {
        bool found = false;
        QByteArray data = FFile.ReadBytes(section, ident, &found);
        if (found)
            bytes = std::move(data);
        return found;
    }

private:
    tw::TDataFile FFile;
};

} // namespace

void useProgramDataFile()
{
    if (!QFileInfo::exists(tw::ProgramDataFileName()))
        return;
    tw::setDataFileName(tw::ProgramDataFileName());
    tw::setDataFileOpener([](const QString& f) -> std::unique_ptr<tw::IDataFileRecords> {
        return std::make_unique<TPackedDataFile>(f);
    });
}

tw::TPreferencesRec& prefs()
{
    static tw::TPreferencesRec* p = [] {
        auto* r = new tw::TPreferencesRec();
        tw::TPreferencesRec::Init(*r);
        return r;
    }();
    return *p;
}

std::unique_ptr<tw::TMySQLTree> openProject(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        err() << "no such project: " << path << "\n";
        return nullptr;
    }
    auto t = std::make_unique<tw::TMySQLTree>(QFileInfo(path).absolutePath(), &prefs());
    tw::CommandLineJobState().Active = true;
    try {
        if (!t->Open(QFileInfo(path).absoluteFilePath())) {
            err() << "cannot open the project " << path << "\n";
            return nullptr;
        }
    } catch (const rtl::Exception& e) {
        err() << e.message() << "\n";
        return nullptr;
    }
    return t;
}

tw::TProjectTreeItem* findPath(tw::TMySQLTree& t, const QString& path)
{
    tw::TProjectTreeItem* n = t.TreeView()->TopCount() ? t.TreeView()->Top(0) : nullptr;
    if (!n)
        return nullptr;
    for (const QString& part :
         QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        tw::TProjectTreeItem* next = nullptr;
        for (int i = 0; i < n->Count() && !next; ++i)
            if (n->Child(i)->Text.compare(part, Qt::CaseInsensitive) == 0)
                next = n->Child(i);
        if (!next)
            return nullptr;
        n = next;
    }
    return n;
}

int printOptionFields(const tw::TOptionRec& opt, QStringList names)
{
    if (names.isEmpty())
        for (const tw::TOptionFieldInfo& f : tw::OptionFields())
            names << f.Name;
    int rc = 0;
    for (const QString& name : names) {
        bool found = false;
        QString value = tw::GetOptionFieldText(opt, name, &found);
        if (!found) {
            err() << "unknown option field \"" << name << "\"\n";
            rc = 1;
            continue;
        }
        value.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
        out() << name << "=" << value << "\n";
    }
    return rc;
}

QStringList filesOf(const QStringList& args)
{
    QStringList files;
    for (const QString& a : args) {
        if (QFileInfo(a).isDir()) {
            QDirIterator it(a, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << a;
        }
    }
    files.sort();
    return files;
}

QString quoted(const QString& text)
{
    QString r;
    r.reserve(text.size() + 2);
    r += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\n': r += QLatin1String("\\n"); break;
        case u'\r': r += QLatin1String("\\r"); break;
        case u'\t': r += QLatin1String("\\t"); break;
        case u'\\': r += QLatin1String("\\\\"); break;
        case u'"': r += QLatin1String("\\\""); break;
        default: r += c;
        }
    }
    r += QLatin1Char('"');
    return r;
}


} // namespace twtool

bool twtool::selectSummaryItems(tw::TMySQLTree& t, tw::TProjectTreeSummaryItems& items, QStringList paths,
                                QList<tw::ISummaryItem*>* selection)
{
    if (paths.isEmpty())
        paths << QString();
    for (const QString& path : std::as_const(paths)) {
        tw::TProjectTreeItem* node = findPath(t, path);
        if (!node) {
            err() << "no item " << path << "\n";
            return false;
        }
        *selection << items.Item(node);
    }
    return true;
}
