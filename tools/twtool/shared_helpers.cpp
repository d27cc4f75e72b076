#include "tools/twtool/shared_helpers.h"

#include "tools/twtool/twtool.h"

#include "app/Preferences.h"
#include "project/model/ProjectHost.h"
#include "plsql/tree/OptionRec.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"

#include <QFileInfo>

namespace twtool {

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

} // namespace twtool
