#pragma once
// The report tests: the build's data file, the fixture project made with
// twtool, and the files of a report folder.
#include "app/DataFile.h"
#include "common/ReportPieces.h"
#include "support/ProjectTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace rtest {

inline QString twtool() { return QStringLiteral(TW_BINARY_DIR "/bin/twtool"); }
inline QString dataFile() { return QStringLiteral(TW_BINARY_DIR "/share/tarnwell/tarnwell.DTF"); }

// The pages read the packed data file of the build while the object lives.
struct UseBuildDataFile {
    struct Packed : tw::IDataFileRecords {
        explicit Packed(const QString& f) : file(f, false) {}
        bool ValueExists(const QString& s, const QString& i) override { return file.ValueExists(s, i); }
        bool ReadRecord(const QString& s, const QString& i, QByteArray& bytes) override
        {
            bool found = false;
            QByteArray data = file.ReadBytes(s, i, &found);
            if (found)
                bytes = data;
            return found;
        }
        tw::TDataFile file;
    };
    UseBuildDataFile()
    {
        tw::setDataFileName(dataFile());
        tw::setDataFileOpener([](const QString& f) -> std::unique_ptr<tw::IDataFileRecords> {
            return std::make_unique<Packed>(f);
        });
    }
    ~UseBuildDataFile()
    {
        tw::setDataFileOpener(nullptr);
        tw::setDataFileName(QString());
    }
};

inline QString freshDir(const QString& name)
{
    const QString dir = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

inline int tool(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
{
    QByteArray o, e;
    const int rc = twtest::runProgram(twtool(), args, &o, &e);
    if (out)
        *out = o;
    if (err)
        *err = e;
    return rc;
}

// fx.tpj: folder A with ok.sql, warn.sql and err.sql analysed, folder B with
// new.sql never analysed; made once per test program. `copy` is a copy of it
// taken before the analysis.
struct Fixture {
    QString dir, project, unanalysedCopy;
    static const Fixture& get()
    {
        static const Fixture f = make();
        return f;
    }

private:
    static Fixture make()
    {
        Fixture f;
        f.dir = freshDir(QStringLiteral("fixture"));
        f.project = f.dir + QStringLiteral("/fx.tpj");
        const QString src = twtest::fixture(QStringLiteral("report/fixture"));
        auto must = [](const QStringList& args) {
            QByteArray out, err;
            const int rc = tool(args, &out, &err);
            EXPECT_EQ(rc, 0) << args.join(' ').toStdString() << "\n" << err.toStdString();
        };
        must({"project-new", f.project});
        must({"project-add", f.project, "folder", "A"});
        must({"project-add", f.project, "folder", "B"});
        for (const char* s : {"ok.sql", "warn.sql", "err.sql"})
            must({"project-add", "--parent", "A", "--file", src + "/" + s, f.project, "script", s});
        must({"project-add", "--parent", "B", "--file", src + "/new.sql", f.project, "script", "new.sql"});
        // The copy keeps its own work folder name beside it.
        QDir().mkpath(f.dir + QStringLiteral("/copy"));
        f.unanalysedCopy = f.dir + QStringLiteral("/copy/fx.tpj");
        QFile::copy(f.project, f.unanalysedCopy);
        must({"analyze", "--quiet", "--only", "fx\\A\\ok.sql", "--only", "fx\\A\\warn.sql", "--only", "fx\\A\\err.sql",
              f.project});
        return f;
    }
};

inline QStringList lines(const QString& file)
{
    QString text = twtest::readText(file);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

// The names of the files below a folder, relative to it, sorted.
inline QStringList filesBelow(const QString& folder)
{
    QStringList out;
    const QDir root(folder);
    std::function<void(const QString&)> walk = [&](const QString& d) {
        for (const QFileInfo& fi : QDir(d).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (fi.isDir())
                walk(fi.absoluteFilePath());
            else
                out << root.relativeFilePath(fi.absoluteFilePath());
        }
    };
    walk(folder);
    out.sort();
    return out;
}

} // namespace rtest
