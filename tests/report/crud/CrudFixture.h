#pragma once
// The CRUD fixture: folder A with ok.sql (inserts into T1 twice, reads T2)
// and writer.sql (updates T1, deletes from T3), analysed without formatting
// with CRUD, CRUD2 and call tree generation; and its report through twtool.
#include "report/ReportTestSupport.h"

#include <QRegularExpression>

namespace crudtest {

struct CrudFixture {
    QString project, work, report, pages;
    static const CrudFixture& get()
    {
        static const CrudFixture f = make();
        return f;
    }

private:
    static CrudFixture make()
    {
        CrudFixture f;
        const QString dir = rtest::freshDir(QStringLiteral("crud-fixture"));
        f.project = dir + QStringLiteral("/cx.tpj");
        f.work = dir + QStringLiteral("/cx/");
        const QString src = twtest::fixture(QStringLiteral("report/crud/fixture"));
        auto must = [](const QStringList& args) {
            QByteArray out, err;
            const int rc = rtest::tool(args, &out, &err);
            EXPECT_EQ(rc, 0) << args.join(' ').toStdString() << "\n" << err.toStdString();
        };
        must({"project-new", f.project});
        must({"project-add", f.project, "folder", "A"});
        for (const char* s : {"ok.sql", "writer.sql"})
            must({"project-add", "--parent", "A", "--file", src + "/" + s, f.project, "script", s});
        must({"analyze", "--quiet", "--no-format", "--crud", "--crud2", "--calltrees", f.project});
        const QString out = dir + QStringLiteral("/out");
        must({"report", f.project, out + "/R.html"});
        f.report = out + QStringLiteral("/R.html");
        f.pages = out + QStringLiteral("/R/");
        return f;
    }
};

// The page text without its byte-order mark, line breaks as "\n".
inline QString pageText(const QString& file) { return rtest::lines(file).join(QLatin1Char('\n')); }

// The page key of the script whose source page holds the text.
inline QString keyOf(const QString& folder, const QString& text)
{
    for (const QFileInfo& fi : QDir(folder).entryInfoList({QStringLiteral("*_sc.html")}, QDir::Files))
        if (pageText(fi.absoluteFilePath()).contains(text))
            return fi.fileName().chopped(8);
    return QString();
}

} // namespace crudtest
