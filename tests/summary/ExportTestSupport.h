#pragma once
// A three-script project for the export tests, and reading back written files.
#include "SummaryTestSupport.h"

#include "app/Preferences.h"
#include "common/ReportPieces.h"
#include "summary/DashboardModel.h"

#include <QFile>

namespace stest {

// Folder A\B with a.sql, c.sql in A, b.sql under the root; each with two
// subprograms of package PKG_<name>; a.sql's second one has V(g) 25.
struct ExportProject {
    Project p;
    tw::TProjectTreeItem *a = nullptr, *b = nullptr, *c = nullptr, *folderA = nullptr, *folderB = nullptr;
    ExportProject()
    {
        folderA = p.add(p.root(), "A", tw::itFolder);
        folderB = p.add(folderA, "B", tw::itFolder);
        a = p.add(folderB, "a.sql", tw::itSQLFile);
        c = p.add(folderA, "c.sql", tw::itSQLFile);
        b = p.add(p.root(), "b.sql", tw::itSQLFile);
        int n = 0;
        for (auto* s : {a, b, c}) {
            ++n;
            p.exec(QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, Comments, "
                                  "Blanks, Vg, MI, Volume, Interface_comp, TechDebt) VALUES "
                                  "(0, %1, 'P1', 'PKG_%2###PACKAGE', '', 10, 2, 1, %3, 90, 100, 2, 0.5), "
                                  "(0, %1, 'P2', 'PKG_%2###PACKAGE', '', 20, 0, 0, %4, 60, 2000, 9, 1)")
                       .arg(Project::id(s))
                       .arg(n)
                       .arg(n)
                       .arg(n == 1 ? 25 : 4));
        }
    }
    void fill(tw::TDashboardModel& m)
    {
        m.Fill(&p.db(), 0, {p.item(p.root())}, QStringLiteral("demo"), tw::ProfileDefaultOptionRec());
    }
};

// A file name in the test's own scratch folder, the folder made.
inline QString scratchFile(const QString& folder, const QString& name)
{
    const QString dir = twtest::scratchDir() + QLatin1Char('/') + folder;
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

inline QByteArray readFile(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString unzipText(const QString& xlsx, const QString& member)
{
    QByteArray out, err;
    twtest::runProgram(QStringLiteral("/usr/bin/unzip"), {"-p", xlsx, member}, &out, &err);
    return QString::fromUtf8(out);
}

// The export preferences a test changes, put back afterwards.
struct PrefsGuard {
    tw::TPreferencesRec& r = tw::GlobalPreferencesRec();
    bool header = r.ExportIncludeHeader, path = r.IncludeScriptPath;
    int open = r.SummaryOpenExportedFile;
    tw::TDateFormat date = r.DateFormat;
    PrefsGuard()
    {
        r.ExportIncludeHeader = true;
        r.IncludeScriptPath = false;
        r.DateFormat = {QStringLiteral("dd.mm.yyyy"), QStringLiteral("hh:nn:ss")};
    }
    ~PrefsGuard()
    {
        r.ExportIncludeHeader = header;
        r.IncludeScriptPath = path;
        r.SummaryOpenExportedFile = open;
        r.DateFormat = date;
    }
};

// A data file with only the style sheet, for pages that extract assets.
struct DataFileGuard {
    DataFileGuard()
    {
        const QString dir = twtest::scratchDir() + QStringLiteral("/exportdata");
        QDir().mkpath(dir + QStringLiteral("/MAIN"));
        QDir().mkpath(dir + QStringLiteral("/HTMLREPORT"));
        QFile list(dir + QStringLiteral("/MAIN/ListFiles"));
        if (list.open(QIODevice::WriteOnly))
            list.write("HTMLREPORT;trnw_custom;trnw_custom.css\r\n");
        QFile css(dir + QStringLiteral("/HTMLREPORT/trnw_custom"));
        if (css.open(QIODevice::WriteOnly))
            css.write("body {}\n");
        tw::setDataFileOpener(nullptr);
        tw::setDataFileName(dir);
    }
    ~DataFileGuard() { tw::setDataFileName(QString()); }
};

} // namespace stest
