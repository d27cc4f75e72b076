// What the DML statements answer instrumented code: the datasets they touch,
// the values traced before them and the targets traced after them.
#include "DmlTestSupport.h"

#include "plsql/tree/generated/Nodes.h"
#include <gtest/gtest.h>

using namespace tw;
using namespace dmltest;

namespace {
QStringList Items(const rtl::StringList& l)
{
    QStringList r;
    for (int i = 0; i < l.count(); ++i)
        r << l[i];
    return r;
}
} // namespace

TEST(DmlQueries, DatasetsValuesAndTargets)
{
    struct Case {
        const char* sql;
        const char* datasets;
        const char* beforeCaption;
        QStringList before;
        const char* afterCaption;
        QStringList after;
    } cases[] = {
        {"insert into t (a, b) values (1, 'y') returning id into v;", "t", "INSERT values", {"1", "'y'"},
         "RETURNING values", {"v"}},
        {"insert into t select * from u;", "t,u", "INSERT values", {}, "RETURNING values", {}},
        {"update t set a = 1;", "t", "", {}, "RETURNING values", {}},
        // DELETE names its target only, not the tables of its conditions.
        {"delete from t where a in (select b from u) returning a into v;", "t", "", {}, "RETURNING values", {"v"}},
        {"begin select a into v from t, u; end;", "t,u", "", {}, "INTO values", {"v"}},
        {"merge into t using s on (t.id = s.id) when matched then update set t.a = s.a;", "s,t", "", {}, "", {}},
    };
    for (const Case& c : cases) {
        bool seen = false;
        Walk how;
        how.before = [&](Tcompilation* root) {
            auto* dml = FindFirst<TDMLStatement>(root);
            ASSERT_NE(dml, nullptr) << c.sql;
            seen = true;
            EXPECT_EQ(dml->GetDatasetList(), QString::fromLatin1(c.datasets)) << c.sql;
            rtl::StringList values;
            QString caption = QStringLiteral("unset");
            dml->GetTraceValuesBefore(values, caption);
            EXPECT_EQ(caption, QString::fromLatin1(c.beforeCaption)) << c.sql;
            EXPECT_EQ(Items(values), c.before) << c.sql;
            rtl::StringList targets;
            caption = QStringLiteral("unset");
            dml->GetTraceValuesAfter(targets, caption);
            EXPECT_EQ(caption, QString::fromLatin1(c.afterCaption)) << c.sql;
            EXPECT_EQ(Items(targets), c.after) << c.sql;
        };
        auto r = Dump(QString::fromLatin1(c.sql), how);
        EXPECT_TRUE(seen) << c.sql << ": " << r->error().toStdString();
    }
}
