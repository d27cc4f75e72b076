#pragma once
// Both bridge builds and the fixture provider, loaded into the test process.
#include "formsbridge/fixture/FixtureLedger.h"
#include "formsbridge/fixture/FixtureModule.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace formstest {

struct Bridge {
    int version = 0;
    void* handle = nullptr;
    int32_t (*initCtx)() = nullptr;
    int32_t (*uniCtx)() = nullptr;
    int32_t (*getFormVersion)(const char*) = nullptr;
    int32_t (*fprocess)(const char*, const char*) = nullptr;
    int32_t (*lprocess)(const char*, const char*) = nullptr;
};

// The bridge of API generation 11 or 12, its context created on the fixture.
Bridge& bridge(int version);
formsfixture::Ledger& ledger(bool reset = false);
void setContextStatus(int32_t status);

// A clean folder for one test.
QString testDir(const QString& name);
QByteArray path8(const QString& p);

// Writes the module to DIR/module.twf, runs fprocess (or lprocess for a
// library) into DIR/out.xml; returns the status and fills *xml when a file exists.
int32_t process(int version, const formsfixture::Module& m, const QString& dir, QByteArray* xml);

} // namespace formstest
