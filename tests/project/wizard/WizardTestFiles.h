#pragma once
#include "oracle/OracleSessionDouble.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace wizardtest {

// Writes a source file for the wizard to pick up, making its folders first.
inline void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The schema tree of the sales database on the strict dictionary double,
// logged on as APP, with the wizard's check handler and its top built.
struct TSalesSchema {
    tw::OracleSessionDouble session;
    tw::TSchemaObjectTree schema;
    TSalesSchema()
    {
        session.setLogonUsername(QStringLiteral("APP"));
        session.SetLogonDatabase(QStringLiteral("SALESDB"));
        session.setStrict(true);
        session.loadFixture(twtest::fixture(QStringLiteral("oracle/schematree/fixtures/salesdb.fixture")));
        schema.Connection.session = &session;
        schema.Connection.connectionString = QStringLiteral("APP@SALESDB");
        schema.UseWizardCheckHandler();
        schema.BuildTreeTop();
    }
};

} // namespace wizardtest
