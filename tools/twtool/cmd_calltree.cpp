// twtool calltree-dot, calltree-xml, crud: call trees and CRUD matrices of a project file.
#include "tools/twtool/twtool.h"

#if defined(HAVE_TW_DIAGRAMS) && defined(HAVE_TW_PROJECT)
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/calltree/CallTreeXml.h"
#include "common/LangText.h"
#include "diagrams/crud/CRUDGenerator.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/ProjectDBServices.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace {

struct TreeArgs {
    QString project, node;
    int level = 3;
    tw::TCallTreeRelations relations = tw::ctrBoth;
    bool table = false, data = true;
};

// Shared options; false with a usage message.
bool parseTreeArgs(QStringList args, TreeArgs& a, const char* usage)
{
    a.level = twtool::takeOption(args, QStringLiteral("--level"), QStringLiteral("3")).toInt();
    if (twtool::takeFlag(args, QStringLiteral("--in")))
        a.relations = tw::ctrIncomingCallsOnly;
    if (twtool::takeFlag(args, QStringLiteral("--out")))
        a.relations = tw::ctrOutgoingCallsOnly;
    a.table = twtool::takeFlag(args, QStringLiteral("--table"));
    a.data = !twtool::takeFlag(args, QStringLiteral("--no-data"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool " << usage << "\n";
        return false;
    }
    a.project = args.at(0);
    a.node = args.at(1);
    return true;
}

// The project file must exist: opening a missing name would make a new project.
std::unique_ptr<tw::TAnalysisDatabase> openProject(const QString& path)
{
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        throw std::runtime_error("no project file: " + path.toStdString());
    auto db = std::make_unique<tw::TAnalysisDatabase>(tw::ProjectDBServices().ProgramFolder(), path);
    db->Open();
    return db;
}

int run(const std::function<int()>& fn)
{
    // No profile is read here: the profile defaults (fonts, colours, limits).
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    try {
        return fn();
    } catch (const std::exception& e) {
        twtool::err() << "error: " << e.what() << "\n";
    }
    return 1;
}

const char* const kDotUsage = "calltree-dot [--level N] [--in|--out] [--table] [--no-data] PROJECT NODE";
const char* const kXmlUsage = "calltree-xml [--level N] [--in|--out] [--table] [--no-data] PROJECT NODE";
const char* const kCrudUsage = "crud [--html] PROJECT CODEID | crud [--html] --table DATAOBJECT PROJECT";

int cmdCallTreeDot(const QStringList& argsIn)
{
    TreeArgs a;
    if (!parseTreeArgs(argsIn, a, kDotUsage))
        return 2;
    return run([&] {
        auto db = openProject(a.project);
        tw::InstallCallTreeServices();
        QTemporaryDir dir; // private (0700) folder
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString file = dir.filePath(QStringLiteral("tree.dot"));
        bool contains = false;
        db->MakeFanInDOTFile(file, a.node, a.data, 0, 0, a.table, a.level, QString(), tw::CallTreeCommentText(),
                             int(a.relations), {}, 1, contains);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("no DOT file written");
        twtool::out() << QString::fromUtf8(f.readAll());
        return 0;
    });
}

int cmdCallTreeXml(const QStringList& argsIn)
{
    TreeArgs a;
    if (!parseTreeArgs(argsIn, a, kXmlUsage))
        return 2;
    return run([&] {
        auto db = openProject(a.project);
        tw::TCallTreeXmlFileGenerator x;
        x.AnalysisDatabase = db.get();
        x.IncludeCodeId = true;
        x.IncludeDatasets = a.data;
        x.MaxNestingLevel = a.level;
        x.Relations = a.relations;
        if (!x.Generate((a.table ? QStringLiteral("<table>\t") : QStringLiteral("\t")) + a.node)) {
            twtool::err() << "no calls\n";
            return 1;
        }
        twtool::out() << QString::fromUtf8(x.XmlDoc());
        return 0;
    });
}

int cmdCrud(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString table = twtool::takeOption(args, QStringLiteral("--table"));
    const bool html = twtool::takeFlag(args, QStringLiteral("--html"));
    if (args.size() != (table.isEmpty() ? 2 : 1)) {
        twtool::err() << "usage: twtool " << kCrudUsage << "\n";
        return 2;
    }
    return run([&] {
        auto db = openProject(args.at(0));
        tw::TCRUDGenerator g(db.get());
        g.FProjectID = 0;
        g.SetOptions(tw::CurrentOptions());
        if (html) {
            rtl::StringList page;
            tw::TCRUDLocalOptions opts;
            opts.ShowHeader = opts.ShowLegend = true;
            int groups = 0;
            if (table.isEmpty())
                tw::GenerateCRUDMatrixHTML(0, args.at(1).toInt(), &page, QFileInfo(args.at(0)).fileName(), false, 0,
                                           QString(), false, true, false, true, true, QString(), false, nullptr,
                                           tw::CurrentOptions(), QString(), opts, db.get());
            else
                tw::GenerateDataCRUDMatrixHTML(0, table, &page, QFileInfo(args.at(0)).fileName(), false, true, false,
                                               true, true, false, false, false, 0, nullptr, tw::CurrentOptions(),
                                               QString(), opts, db.get(), true, nullptr, groups, nullptr, false);
            twtool::out() << page.text();
            return 0;
        }
        tw::TCRUDDataForExport data(true);
        bool ok = false;
        if (table.isEmpty()) {
            bool num = false;
            g.FCodeID = args.at(1).toInt(&num);
            if (!num)
                throw std::runtime_error("CODEID must be a number");
            ok = g.GenCRUDExportData(&data, tw::etCRUD1);
        } else {
            g.FTable = table;
            ok = g.GenCRUDExportData(&data, tw::etCRUD2);
        }
        if (!ok) {
            twtool::out() << tw::PickLangText(QStringLiteral(
                                 "No CRUD1 type matrix possible, script does not contain data access statements!/Не "
                                 "возможно получить CRUD матрицу, скрипт не содержит запросов данных!/"))
                          << "\n";
            return 1;
        }
        auto row = [](const tw::TCRUDRow& r) {
            QStringList v;
            for (int i = 0; i < r.CellsCount(); ++i)
                v << (r.CRUDCell(i).Value.isEmpty() ? QStringLiteral("-") : r.CRUDCell(i).Value);
            return v.join(QLatin1Char('\t'));
        };
        for (int t = 0; t < data.TablesCount(); ++t) {
            const tw::TCRUDTable& tb = data.CRUDTable(t);
            for (int i = 0; i < tb.ExtHeaderRowsCount(); ++i)
                if (tb.ExtHeaderRow(i).CellsCount())
                    twtool::out() << row(tb.ExtHeaderRow(i)) << "\n";
            for (int i = 0; i < tb.HeaderRowsCount(); ++i)
                twtool::out() << row(tb.CRUDHeaderRow(i)) << "\n";
            for (int i = 0; i < tb.RowsCount(); ++i)
                twtool::out() << row(tb.CRUDRow(i)) << "\n";
        }
        return 0;
    });
}

} // namespace

TW_COMMAND("calltree-dot", "[--level N] [--in|--out] [--table] [--no-data] PROJECT NODE   call tree as DOT", cmdCallTreeDot);
TW_COMMAND("calltree-xml", "[--level N] [--in|--out] [--table] [--no-data] PROJECT NODE   call tree as XML", cmdCallTreeXml);
TW_COMMAND("crud", "[--html] PROJECT CODEID | [--html] --table DATAOBJECT PROJECT   CRUD matrix (rows or page)", cmdCrud);
#endif
