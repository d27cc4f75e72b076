#pragma once
// A schema tree over the dictionary double, logged on as a given user.
#include "oracle/OracleSessionDouble.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "support/TestSupport.h"

#include <memory>

namespace schematreetest {

struct TreeFixture {
    tw::OracleSessionDouble session;
    std::unique_ptr<tw::TSchemaObjectTree> tree;

    explicit TreeFixture(const QString& user = QStringLiteral("APP"), const QString& db = QStringLiteral("SALESDB"))
    {
        session.setLogonUsername(user);
        session.setLogonUserSchemaName(user);
        session.SetLogonDatabase(db);
        session.setStrict(true);
        tree = std::make_unique<tw::TSchemaObjectTree>();
        tree->Connection.session = &session;
        tree->Connection.connectionString = user + QLatin1Char('@') + db;
        tree->HideSystemSchemasAction = true;
        tree->HideSampleSchemasAction = false;
    }
    void load(const QString& relative) { session.loadFixture(twtest::fixture(QStringLiteral("oracle/schematree/fixtures/") + relative)); }
    void loadText(const QString& text) { session.loadFixtureText(text); }

    tw::TCheckTreeNode* child(tw::TCheckTreeNode* n, const QString& caption)
    {
        n->Expand(false);
        for (int i = 0; i < n->Count(); ++i)
            if (tw::StripBracketSuffix(n->Child(i)->Text()) == caption)
                return n->Child(i);
        return nullptr;
    }
    // Captions below "Schemas" joined by "/".
    tw::TCheckTreeNode* node(const QString& path)
    {
        tw::TCheckTreeNode* n = tree->gnode_AllSchemas;
        for (const QString& p : path.split(QLatin1Char('/')))
            n = n ? child(n, p) : nullptr;
        return n;
    }
};

} // namespace schematreetest
