// Linked sources from the command line: the tagged text of sync settings,
// linking an item to a file or folder, the refresh run with its report and
// the validation of links, on the same code as the program.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"

#include "app/ProgramSettings.h"
#include "common/AppHooks.h"
#include "common/ObjectKindVocabulary.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleErrors.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/SessionHost.h"
#include "platform/rtl/Exception.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/model/SyncSettingsText.h"
#include "project/sync/DictionaryCache.h"
#include "project/sync/ItemRefresh.h"
#include "project/sync/RefreshRun.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

namespace {

using twtool::findPath;
using twtool::openProject;

QString flag(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

int cmdSyncSettings(const QStringList& args)
{
    tw::TCustomSyncSettings s;
    if (args.size() == 1 && args[0] == QLatin1String("--defaults")) {
        twtool::out() << tw::SyncSettingsToTaggedText(s) << "\n";
        return 0;
    }
    if (args.size() != 1) {
        twtool::err() << "usage: twtool sync-settings [--defaults | TEXT]\n";
        return 2;
    }
    try {
        tw::SyncSettingsFromTaggedText(s, args[0]);
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    auto& o = twtool::out();
    o << "CreateObject=" << flag(s.CreateObject) << "\n"
      << "Recursively=" << flag(s.Recursively) << "\n"
      << "AddEmptyFolder=" << flag(s.AddEmptyFolder) << "\n"
      << "UpdateContent=" << flag(s.UpdateContent) << "\n"
      << "ObjectFilter=" << QString(s.ObjectFilter).replace(QLatin1String("\r\n"), QLatin1String("\\r\\n")) << "\n"
      << "WriteBackContent=" << flag(s.WriteBackContent) << "\n"
      << "WriteBackChildObject=" << flag(s.WriteBackChildObject) << "\n"
      << "CreateFolderIfNotExists=" << flag(s.CreateFolderIfNotExists) << "\n"
      << "Inheritance=" << tw::InheritanceToText(s.Inheritance) << "\n"
      << "ScriptDeleteFromProjectIfBroken=" << flag(s.ScriptDeleteFromProjectIfBroken) << "\n"
      << "EncodingIdent=" << s.EncodingIdent << "\n"
      << "WriteBOM=" << flag(s.WriteBOM) << "\n"
      << "UnixFormat=" << flag(s.UnixFormat) << "\n"
      << "ParsedVersion=" << int(s.ParsedVersion) << "\n";
    return 0;
}

int cmdProjectLink(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString settings = twtool::takeOption(args, QStringLiteral("--settings"), QStringLiteral("\x01"));
    const QString db = twtool::takeOption(args, QStringLiteral("--db"));
    if (args.size() != 3) {
        twtool::err() << "usage: twtool project-link [--settings TEXT] [--db USER/PASSWORD@DB] FILE.tpj PATH "
                         "SOURCE\n  SOURCE: a file or folder, or with --db OWNER[.KIND[.NAME]] (KIND an object "
                         "keyword, PACKAGE_BODY for PACKAGE BODY)\n";
        return 2;
    }
    auto t = openProject(args[0]);
    if (!t)
        return 1;
    tw::TProjectTreeItem* node = findPath(*t, args[1]);
    if (!node || !node->Data()) {
        twtool::err() << "no item " << args[1] << "\n";
        return 1;
    }
    tw::TSQLItem* item = node->Data();
    tw::TRefreshStatus& st = item->RefreshStatus();
    if (db.isEmpty()) {
        st.SourceType = tw::stFile;
        st.SourcePath = QFileInfo(args[2]).absoluteFilePath();
        if (!item->IsFileType() && !st.SourcePath.endsWith(QLatin1Char('/')))
            st.SourcePath += QLatin1Char('/');
    } else {
        const qsizetype at = db.lastIndexOf(QLatin1Char('@'));
        const QString account = at < 0 ? db : db.left(at);
        st.SourceType = tw::stDB;
        st.SourceConnection.ocUserName = account.section(QLatin1Char('/'), 0, 0);
        st.SourceConnection.ocPassword = account.section(QLatin1Char('/'), 1);
        st.SourceConnection.ocDatabase = at < 0 ? QString() : db.mid(at + 1);
        st.SourceConnection.ocShortDatabase = st.SourceConnection.ocDatabase;
        st.SourceConnection.ocConnectAs = tw::ConnectAsText(tw::TConnectAs::Normal);
        const QStringList parts = args[2].split(QLatin1Char('.'));
        const QString kind = parts.value(1).replace(QLatin1Char('_'), QLatin1Char(' '));
        const tw::TOraObjectType type = kind.isEmpty() ? tw::otSchema : tw::KeywordToOraObjectType(kind);
        if (type == tw::otUnknown) {
            twtool::err() << "unknown object kind " << kind << "\n";
            return 2;
        }
        // A schema is stored by its name.
        st.SetOraObject(parts.value(0), type == tw::otSchema ? parts.value(0) : parts.value(2), type, parts.size() < 3);
    }
    st.Refresh_Type = tw::rtImport;
    if (settings != QLatin1String("\x01"))
        item->RefreshPref().SetAsString(settings);
    tw::SetItemRefreshResult(*item, tw::rsAdd, tw::rrtRefreshOk, QString(), rtl::Now(), t.get());
    t->SetProjectModifiedFlag(true);
    t->Save();
    t->CloseProject();
    return 0;
}

// The program's Oracle session for the run: the dictionary double of a fixture.
struct FixtureSession {
    std::unique_ptr<tw::OracleSessionDouble> session;
    tw::OracleClient client;
    std::unique_ptr<tw::TDM> dm;
    explicit FixtureSession(const QString& fixture)
    {
        if (fixture.isEmpty())
            return;
        session = std::make_unique<tw::OracleSessionDouble>();
        session->setConnected(false);
        session->loadFixture(fixture);
        client.setDiscovery(tw::ClientDiscovery{QString(), QString(), {}, QString()});
        dm = std::make_unique<tw::TDM>(*session, nullptr, &client);
        tw::SetSyncDataModule(dm.get());
    }
    ~FixtureSession() { tw::SetSyncDataModule(nullptr); }
};

int cmdRefresh(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString fixture = twtool::takeOption(args, QStringLiteral("--session-fixture"));
    const bool all = twtool::takeFlag(args, QStringLiteral("--all"));
    if (args.isEmpty() || (!all && args.size() < 2)) {
        twtool::err() << "usage: twtool refresh PROJECT.tpj [--all | PATH...] [--session-fixture F]\n";
        return 2;
    }
    tw::unattendedRunState().DialogsSuppressed = true;
    std::unique_ptr<FixtureSession> session;
    try {
        session = std::make_unique<FixtureSession>(fixture);
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 2;
    }
    auto t = openProject(args[0]);
    if (!t)
        return 1;
    for (int i = 1; i < args.size(); ++i) {
        tw::TProjectTreeItem* n = findPath(*t, args[i]);
        if (!n) {
            twtool::err() << "no item " << args[i] << "\n";
            return 1;
        }
        n->Selected = true;
    }
    int rc = 0;
    try {
        twtool::out() << tw::RefreshLinkedItems(*t, all, true) << "\n";
    } catch (const tw::EOracleError& e) {
        twtool::err() << "error: " << e.message() << "\n";
        rc = 1;
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        rc = 1;
    }
    // What was recorded before an error stays.
    t->SetProjectModifiedFlag(true);
    t->Save();
    t->CloseProject();
    return rc;
}

int cmdValidateLinks(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString fixture = twtool::takeOption(args, QStringLiteral("--session-fixture"));
    if (args.size() < 2) {
        twtool::err() << "usage: twtool validate-links PROJECT.tpj PATH... [--session-fixture F]\n";
        return 2;
    }
    std::unique_ptr<FixtureSession> session;
    try {
        session = std::make_unique<FixtureSession>(fixture);
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 2;
    }
    auto t = openProject(args[0]);
    if (!t)
        return 1;
    tw::TDictionaryCache cache;
    tw::TRefreshEnv env{t.get(), &cache, nullptr};
    int broken = 0, restored = 0;
    int rc = 0;
    try {
        for (int i = 1; i < args.size(); ++i) {
            tw::TProjectTreeItem* n = findPath(*t, args[i]);
            if (!n) {
                twtool::err() << "no item " << args[i] << "\n";
                return 1;
            }
            int b = 0, r = 0;
            tw::ValidateLinksOfSubtree(env, n, b, r);
            broken += b;
            restored += r;
        }
        twtool::out() << "broken=" << broken << " restored=" << restored << "\n"
                      << tw::LinkValidationReportText(broken, restored, false) << "\n";
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
        rc = 1;
    }
    t->SetProjectModifiedFlag(true);
    t->Save();
    t->CloseProject();
    return rc;
}

} // namespace

TW_COMMAND("sync-settings", "[--defaults | TEXT]   the tagged text of sync settings, or the fields of one",
           cmdSyncSettings);
TW_COMMAND("project-link", "[--settings TEXT] [--db USER/PASSWORD@DB] FILE.tpj PATH SOURCE   link an item and save",
           cmdProjectLink);
TW_COMMAND("refresh", "PROJECT.tpj [--all | PATH...] [--session-fixture F]   refresh linked items, print the report",
           cmdRefresh);
TW_COMMAND("validate-links", "PROJECT.tpj PATH... [--session-fixture F]   validate the links below the items",
           cmdValidateLinks);
