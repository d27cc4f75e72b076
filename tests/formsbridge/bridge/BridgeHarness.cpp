#include "BridgeHarness.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace formstest {

namespace {

void* fixtureHandle()
{
    static void* h = [] {
        ::setenv("TARNWELL_FORMS_API", TW_FORMSFIXTURE, 1);
        return ::dlopen(TW_FORMSFIXTURE, RTLD_NOW | RTLD_LOCAL);
    }();
    return h;
}

template <typename F> F sym(void* h, const char* name)
{
    return h ? reinterpret_cast<F>(::dlsym(h, name)) : nullptr;
}

} // namespace

formsfixture::Ledger& ledger(bool reset)
{
    auto fn = sym<formsfixture::Ledger* (*)(int)>(fixtureHandle(), "twFormsFixtureLedger");
    return *fn(reset ? 1 : 0);
}

void setContextStatus(int32_t status)
{
    sym<void (*)(int32_t)>(fixtureHandle(), "twFormsFixtureSetContextStatus")(status);
}

Bridge& bridge(int version)
{
    static Bridge b11, b12;
    Bridge& b = version == 12 ? b12 : b11;
    if (!b.handle) {
        fixtureHandle();
        b.version = version;
        b.handle = ::dlopen(version == 12 ? TW_FORMSBRIDGE12 : TW_FORMSBRIDGE11, RTLD_NOW | RTLD_LOCAL);
        b.initCtx = sym<int32_t (*)()>(b.handle, "initCtx");
        b.uniCtx = sym<int32_t (*)()>(b.handle, "uniCtx");
        b.getFormVersion = sym<int32_t (*)(const char*)>(b.handle, "get_form_version");
        b.fprocess = sym<int32_t (*)(const char*, const char*)>(b.handle, "fprocess");
        b.lprocess = sym<int32_t (*)(const char*, const char*)>(b.handle, "lprocess");
    }
    // The fixture serves one generation at a time: a fresh context per use.
    setContextStatus(0);
    EXPECT_EQ(b.initCtx(), 0);
    return b;
}

QString testDir(const QString& name)
{
    const QString d = twtest::scratchDir() + QStringLiteral("/forms/") + name;
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d;
}

QByteArray path8(const QString& p)
{
    return QFile::encodeName(p);
}

int32_t process(int version, const formsfixture::Module& m, const QString& dir, QByteArray* xml)
{
    Bridge& b = bridge(version);
    const QString in = dir + QStringLiteral("/module.twf");
    const QString out = dir + QStringLiteral("/out.xml");
    EXPECT_TRUE(m.save(path8(in).toStdString()));
    const int32_t st = m.library ? b.lprocess(path8(in).constData(), path8(out).constData())
                                 : b.fprocess(path8(in).constData(), path8(out).constData());
    if (xml) {
        QFile f(out);
        *xml = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    return st;
}

} // namespace formstest
