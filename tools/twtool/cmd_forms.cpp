// twtool forms: the Forms reader library loaded as the Forms import loads it,
// and its value-name table.
#include "tools/twtool/twtool.h"

#if defined(HAVE_TW_FORMSNAMES) && defined(HAVE_TW_FORMSFIXTURE_MODEL)
#include "formsbridge/ValueNames.h"
#include "formsbridge/fixture/FixtureModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

using Init = int32_t (*)();
using Version = int32_t (*)(const char*);
using Process = int32_t (*)(const char*, const char*);

QString bridgePath(const QString& arg)
{
    if (arg == QLatin1String("11") || arg == QLatin1String("12"))
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libformsbridge%1.so").arg(arg));
    return arg;
}

// The provider: TARNWELL_FORMS_API, else the fixture provider beside twtool.
void chooseProvider()
{
    if (qEnvironmentVariableIsEmpty("TARNWELL_FORMS_API"))
        qputenv("TARNWELL_FORMS_API",
                QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libformsfixture.so"))));
}

int usage()
{
    twtool::err() << "usage: twtool forms BRIDGE (version|fprocess|lprocess) MODULE [OUT.xml]\n"
                     "       twtool forms value-name PROP VALUE\n"
                     "       twtool forms generate SEED COUNT OUT.twf\n"
                     "       twtool forms bench BRIDGE COUNT [RUNS]\n";
    return 2;
}

struct Loaded {
    QLibrary lib;
    Init init = nullptr;
    Version version = nullptr;
    Process fprocess = nullptr;
    Process lprocess = nullptr;
    bool open(const QString& arg)
    {
        lib.setFileName(bridgePath(arg));
        if (!lib.load()) {
            twtool::err() << lib.errorString() << "\n";
            return false;
        }
        init = reinterpret_cast<Init>(lib.resolve("initCtx"));
        version = reinterpret_cast<Version>(lib.resolve("get_form_version"));
        fprocess = reinterpret_cast<Process>(lib.resolve("fprocess"));
        lprocess = reinterpret_cast<Process>(lib.resolve("lprocess"));
        if (!init || !version || !fprocess || !lprocess) {
            twtool::err() << "not a Forms reader library: " << lib.fileName() << "\n";
            return false;
        }
        return true;
    }
};

int cmdForms(const QStringList& args)
{
    if (args.size() == 3 && args.at(0) == QLatin1String("value-name")) {
        bool ok1 = false, ok2 = false;
        const int prop = args.at(1).toInt(&ok1);
        const int value = args.at(2).toInt(&ok2);
        if (!ok1 || !ok2)
            return usage();
        const char* name = nullptr;
        if (formsbridge::enumValueName(prop, value, &name))
            twtool::out() << name << "\n";
        return 0;
    }
    if (args.size() == 4 && args.at(0) == QLatin1String("generate")) {
        const auto m = formsfixture::Module::generate(args.at(1).toUInt(), args.at(2).toInt());
        return m.save(QFile::encodeName(args.at(3)).toStdString()) ? 0 : 1;
    }
    chooseProvider();
    if ((args.size() == 3 || args.size() == 4) && args.at(0) == QLatin1String("bench")) {
        Loaded b;
        if (!b.open(args.at(1)) || b.init() != 0)
            return 1;
        const int count = args.at(2).toInt();
        const int runs = args.size() == 4 ? args.at(3).toInt() : 5;
        const QString dir = QDir::tempPath() + QStringLiteral("/twforms-bench-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(dir);
        const QByteArray in = QFile::encodeName(dir + QStringLiteral("/m.twf"));
        const QByteArray out = QFile::encodeName(dir + QStringLiteral("/m.xml"));
        formsfixture::Module::generate(1, count).save(in.toStdString());
        qint64 best = -1;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            const int32_t st = b.fprocess(in.constData(), out.constData());
            const qint64 ms = t.elapsed();
            if (st != 0) {
                twtool::err() << "status " << st << "\n";
                return 1;
            }
            best = best < 0 ? ms : qMin(best, ms);
        }
        twtool::out() << count << " objects: best of " << runs << " runs " << best << " ms, "
                      << QFileInfo(QString::fromLocal8Bit(out)).size() << " bytes\n";
        QDir(dir).removeRecursively();
        return 0;
    }
    if (args.size() < 3 || args.size() > 4)
        return usage();
    const QString op = args.at(1);
    if (op != QLatin1String("version") && op != QLatin1String("fprocess") && op != QLatin1String("lprocess"))
        return usage();
    if (op != QLatin1String("version") && args.size() != 4)
        return usage();
    Loaded b;
    if (!b.open(args.at(0)))
        return 1;
    const int32_t ctx = b.init();
    if (ctx != 0) {
        twtool::out() << ctx << "\n";
        return 1;
    }
    const QByteArray module = QFile::encodeName(args.at(2));
    int32_t st = 0;
    if (op == QLatin1String("version"))
        st = b.version(module.constData());
    else
        st = (op == QLatin1String("fprocess") ? b.fprocess : b.lprocess)(module.constData(),
                                                                         QFile::encodeName(args.at(3)).constData());
    twtool::out() << st << "\n";
    return 0;
}

} // namespace

TW_COMMAND("forms", "BRIDGE (version|fprocess|lprocess) MODULE [OUT.xml] | value-name PROP VALUE   the Forms reader",
           cmdForms);
#endif
