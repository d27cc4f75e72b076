// The saved object list of database jobs: the schema object tree loaded
// from a dictionary fixture, checked as the job manager checks it, written
// as the saved list, rebuilt from one and reconciled with the dictionary.
#include "tools/twtool/twtool.h"

#include "common/AppHooks.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "platform/rtl/Exception.h"

#include <QFile>
#include <memory>

namespace {

struct Setup {
    std::unique_ptr<tw::OracleSessionDouble> session;
    std::unique_ptr<tw::TSchemaObjectTree> tree;
};

// The dictionary double of a fixture, logged on as USER to DATABASE.
bool makeTree(QStringList& args, Setup& s, bool needFixture)
{
    const QString fixture = twtool::takeOption(args, QStringLiteral("--fixture"));
    const QString user = twtool::takeOption(args, QStringLiteral("--user"), QStringLiteral("SCOTT"));
    const QString database = twtool::takeOption(args, QStringLiteral("--database"), QStringLiteral("ORCL"));
    const QString version = twtool::takeOption(args, QStringLiteral("--version"), QStringLiteral("C.2"));
    s.session = std::make_unique<tw::OracleSessionDouble>();
    s.session->setLogonUsername(user);
    s.session->setLogonUserSchemaName(user);
    s.session->SetLogonDatabase(database);
    if (!fixture.isEmpty()) {
        s.session->setStrict(true);
        s.session->loadFixture(fixture);
    } else if (needFixture) {
        twtool::err() << "twtool saved-list: --fixture is required\n";
        return false;
    } else {
        s.session->setConnected(false);
    }
    s.tree = std::make_unique<tw::TSchemaObjectTree>();
    s.tree->Connection.session = s.session.get();
    s.tree->Connection.version = version;
    s.tree->Connection.connectionString = user + QLatin1Char('@') + database;
    s.tree->HideSystemSchemasAction = !twtool::takeFlag(args, QStringLiteral("--show-system"));
    s.tree->HideSampleSchemasAction = false;
    s.tree->UseJobCheckHandler();
    return true;
}

// The node under "Schemas" whose stripped captions are the path ("APP/Packages/X").
tw::TCheckTreeNode* findNode(tw::TSchemaObjectTree& t, const QString& path)
{
    tw::TCheckTreeNode* n = t.gnode_AllSchemas;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!n)
            return nullptr;
        n->Expand(false);
        tw::TCheckTreeNode* found = nullptr;
        for (int i = 0; i < n->Count(); ++i)
            if (tw::StripBracketSuffix(n->Child(i)->Text()).compare(part, Qt::CaseInsensitive) == 0) {
                found = n->Child(i);
                break;
            }
        n = found;
    }
    return n;
}

QString stateWord(tw::TCheckBoxState s)
{
    return s == tw::cbChecked ? QStringLiteral("checked") : s == tw::cbGrayed ? QStringLiteral("grayed") : QStringLiteral("unchecked");
}

void dumpTree(const tw::TCheckTree& tree)
{
    for (auto* n : tree.AllItems()) {
        QString line = QString(2 * n->Level(), QLatin1Char(' ')) + n->Text() + QStringLiteral(" {") + stateWord(n->CheckState());
        if (auto* d = tw::DictItem(n)) {
            if (d->IsSaveFolder())
                line += QStringLiteral(", save folder");
            if (d->ExtNodeType() == tw::etSavedAbsent)
                line += QStringLiteral(", saved absent");
            else if (d->ExtNodeType() == tw::etNew)
                line += QStringLiteral(", new");
        }
        if (n->Color == tw::kSavedAbsentColor)
            line += QStringLiteral(", red");
        twtool::out() << line << "}\n";
    }
}

QString readText(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + file).toStdString());
    QString t = QString::fromUtf8(f.readAll());
    // A file written by hand may end with a line break the list never has.
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    if (!t.contains(QLatin1String("\r\n")))
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

int cmdSavedList(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString usage = QStringLiteral(
        "usage: twtool saved-list save --fixture F [--user U] [--database D] [--check PATH]... [--ctrl-check PATH]... "
        "[--expand]\n"
        "       twtool saved-list load --text FILE\n"
        "       twtool saved-list sync --fixture F [--user U] [--database D] --text FILE [--from-text [--need]] [--log]\n"
        "  PATH: captions below \"Schemas\" joined by \"/\" (APP/Packages/ORDERS_API)\n");
    if (args.isEmpty()) {
        twtool::err() << usage;
        return 2;
    }
    const QString mode = args.takeFirst();
    try {
        Setup s;
        if (mode == QLatin1String("save")) {
            const QStringList checks = twtool::takeOptions(args, QStringLiteral("--check"));
            const QStringList ctrlChecks = twtool::takeOptions(args, QStringLiteral("--ctrl-check"));
            const bool expand = twtool::takeFlag(args, QStringLiteral("--expand"));
            if (!makeTree(args, s, true) || !args.isEmpty()) {
                twtool::err() << usage;
                return 2;
            }
            s.tree->BuildTreeTop();
            bool ctrl = false;
            s.tree->CtrlDown = [&ctrl] { return ctrl; };
            for (const auto& [list, withCtrl] : {std::pair{checks, false}, std::pair{ctrlChecks, true}})
                for (const QString& p : list) {
                    auto* n = findNode(*s.tree, p);
                    if (!n) {
                        twtool::err() << "twtool saved-list: no node " << p << "\n";
                        return 1;
                    }
                    ctrl = withCtrl;
                    s.tree->tvObjectsTree.ClickCheckBox(n);
                }
            QString text;
            int objects = 0, folders = 0;
            s.tree->SaveTreeToText(text, objects, folders, expand, false, true);
            twtool::out() << text << "\n" << "objects " << objects << "\n" << "folders " << folders << "\n";
            return 0;
        }
        if (mode == QLatin1String("load")) {
            const QString file = twtool::takeOption(args, QStringLiteral("--text"));
            if (file.isEmpty() || !makeTree(args, s, false) || !args.isEmpty()) {
                twtool::err() << usage;
                return 2;
            }
            s.tree->LoadTreeFromText(readText(file));
            dumpTree(s.tree->tvObjectsTree);
            return 0;
        }
        if (mode == QLatin1String("sync")) {
            const QString file = twtool::takeOption(args, QStringLiteral("--text"));
            const bool fromText = twtool::takeFlag(args, QStringLiteral("--from-text"));
            const bool need = twtool::takeFlag(args, QStringLiteral("--need"));
            const bool withLog = twtool::takeFlag(args, QStringLiteral("--log"));
            if (file.isEmpty() || !makeTree(args, s, true) || !args.isEmpty()) {
                twtool::err() << usage;
                return 2;
            }
            const QString text = readText(file);
            int objects = 0, folders = 0;
            QStringList log;
            if (fromText) {
                s.tree->BuildTreeTop();
                s.tree->SynchronizationTreeFromText(text, objects, folders, need);
            } else {
                s.tree->LoadTreeFromText(text);
                s.tree->SynchronizationTreeFromTree(objects, folders, withLog ? &log : nullptr, nullptr);
            }
            dumpTree(s.tree->tvObjectsTree);
            for (const QString& l : log)
                twtool::out() << "log: " << l << "\n";
            twtool::out() << "objects " << objects << "\n" << "folders " << folders << "\n";
            return 0;
        }
        twtool::err() << usage;
        return 2;
    } catch (const rtl::Exception& e) {
        twtool::err() << "twtool saved-list: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        twtool::err() << "twtool saved-list: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

TW_COMMAND("saved-list", "saved-list save|load|sync --fixture F ...: the saved object list of database jobs", cmdSavedList);
