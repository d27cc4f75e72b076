// twtool forms-items: the project items a Forms module XML gives;
// twtool forms-import: one module or library imported through the Forms reader.
#include "tools/twtool/twtool.h"

#if defined(HAVE_TW_UI_WIZARD_FORMS)
#include "tools/twtool/shared_helpers.h"

#include "app/Preferences.h"
#include "common/AppHooks.h"
#include "oracle/OracleClient.h"
#include "platform/rtl/Exception.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "ui/wizard/forms/FormXmlItems.h"
#include "ui/wizard/forms/FormsAgent.h"
#include "ui/wizard/forms/FormsImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const char* kindName(tw::TSQLItemType t)
{
    static const char* const names[] = {"folder", "script", "form", "program-units", "canvases", "blocks", "triggers",
                                        "program-unit", "canvas", "block", "trigger", "library", "items", "item",
                                        "project", "recycle-bin", "unknown"};
    return names[int(t)];
}

QString firstLine(tw::TSQLItem* item)
{
    QFile f(item->GetFileFullName() + (item->UseTmpScriptFile() ? QStringLiteral(".tmp") : QString()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromUtf8(f.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// One line per item below the module: path, kind, first line of its file.
void printItems(tw::TProjectTreeItem* n, const QString& path)
{
    for (int i = 0; i < n->Count(); ++i) {
        tw::TProjectTreeItem* c = n->Child(i);
        const QString p = path.isEmpty() ? c->Text : path + QLatin1Char('/') + c->Text;
        twtool::out() << p << "\t" << kindName(c->Data() ? c->Data()->ItemType() : tw::itUnknown) << "\t"
                      << (c->Data() ? firstLine(c->Data()) : QString()) << "\n";
        printItems(c, p);
    }
}

struct Quiet : tw::IMessagePresenter {
    QStringList texts;
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        return tw::HeadlessMessagePresenter::safeResult(r);
    }
};

int cmdFormsItems(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool forms-items MODULE.xml\n";
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    tw::CommandLineJobState().Active = true;
    try {
        tw::TMySQLTree t(dir.path() + QLatin1Char('/'), &twtool::prefs());
        if (!t.CreateNew(dir.path() + QStringLiteral("/items.tpj"))) {
            twtool::err() << "twtool forms-items: cannot create a scratch project\n";
            return 1;
        }
        tw::TProjectTreeItem* top = t.TreeView()->Top(0);
        tw::TProjectTreeItem* module = top->AddChild(QFileInfo(args.at(0)).fileName());
        new tw::TSQLItem(module, &t, tw::itOFForm);
        module->Data()->UpdateItemInProjectDB();
        const bool ok = tw::LoadFormXMLDocument(QFileInfo(args.at(0)).absoluteFilePath(), module, t);
        if (ok)
            printItems(module, QString());
        t.CloseProject();
        if (!ok) {
            twtool::err() << "twtool forms-items: not a Forms module or library XML: " << args.at(0) << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        twtool::err() << "twtool forms-items: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}

int cmdFormsImport(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString home = twtool::takeOption(args, QStringLiteral("--home"));
    const bool debugLog = twtool::takeFlag(args, QStringLiteral("--debug-log"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool forms-import PROJECT.tpj MODULE.fmb|LIBRARY.pll [--home DIR] [--debug-log]\n";
        return 2;
    }
    const QFileInfo module(args.at(1));
    const QString ext = module.suffix().toLower();
    if (!module.isFile() || (ext != QLatin1String("fmb") && ext != QLatin1String("pll"))) {
        twtool::err() << "twtool forms-import: not a .fmb or .pll file: " << args.at(1) << "\n";
        return 1;
    }
    if (!home.isEmpty()) {
        // The folder given becomes the one Oracle home and the Forms home preference.
        tw::ClientDiscovery d;
        d.oracleHome = QFileInfo(home).absoluteFilePath();
        d.oratab.clear();
        tw::OracleClient::instance().setDiscovery(d);
        tw::OracleClient::instance().resetFileCache();
        const auto& homes = tw::OracleClient::instance().homes();
        if (homes.isEmpty()) {
            twtool::err() << "twtool forms-import: no folder " << home << "\n";
            return 1;
        }
        tw::GlobalPreferencesRec().OracleFormsHome = homes.first().name;
    }
    Quiet quiet;
    tw::setMessagePresenter(&quiet);
    struct Restore {
        ~Restore() { tw::setMessagePresenter(nullptr); }
    } restore;
    auto t = twtool::openProject(args.at(0));
    if (!t)
        return 1;
    int rc = 0;
    try {
        tw::TFormsImport forms;
        forms.BeginRun(*t, debugLog);
        tw::TPrjItem record;
        record.FDir = module.absoluteFilePath();
        record.ImportSource = tw::isFileSystem;
        record.CodeStatus = ext == QLatin1String("fmb") ? tw::csForm : tw::csPlsqlLib;
        tw::TProjectTreeItem* node = forms.ImportPrjItem(module.fileName(), record, t->TreeView()->Top(0), *t);
        forms.EndRun();
        for (const QString& s : quiet.texts)
            twtool::err() << s << "\n";
        if (!node) {
            twtool::err() << "twtool forms-import: nothing was imported\n";
            rc = 1;
        } else {
            twtool::out() << node->Text << "\t" << (node->ColumnText.isEmpty() ? QString() : node->ColumnText.first()) << "\n";
            printItems(node, node->Text);
            t->SetProjectModifiedFlag(true);
            t->Save();
        }
    } catch (const std::exception& e) {
        twtool::err() << "twtool forms-import: " << QString::fromUtf8(e.what()) << "\n";
        rc = 1;
    }
    t->CloseProject();
    return rc;
}

} // namespace

TW_COMMAND("forms-items", "MODULE.xml   the project items a Forms module XML gives (path, kind, first line)", cmdFormsItems);
TW_COMMAND("forms-import", "PROJECT.tpj MODULE.fmb [--home DIR] [--debug-log]   imports one Forms module through the reader",
           cmdFormsImport);
#endif
