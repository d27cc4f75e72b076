#pragma once
// Fixtures of the formatter tests: a node-module state of its own with a
// profile the test can change, output lists built from text, and readable
// QString failures.
#include "plsql/format/FormatState.h"
#include "plsql/tree/OptionRec.h"
#include "plsql/tree/TreeState.h"
#include "platform/rtl/StringList.h"
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace twformattest {

// Every test runs on its own state; the profile starts as the default profile.
class FormatFixture : public ::testing::Test {
protected:
    FormatFixture() : scope(state)
    {
        opt = tw::ProfileDefaultOptionRec();
        state.CurrentOptions = &opt;
    }
    tw::TParseTreeState state;
    tw::TParseTreeStateScope scope;
    tw::TOptionRec opt;
};

inline rtl::StringList Lines(const QStringList& lines)
{
    return rtl::StringList(lines);
}

inline QStringList Text(const rtl::StringList& l)
{
    return l.toQStringList();
}

} // namespace twformattest
