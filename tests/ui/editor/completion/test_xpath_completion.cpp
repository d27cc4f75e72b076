// XPath completion without a window: splitting the start value, the kinds of
// entries each boundary asks for, and names found in a small document.
#include "ui/editor/completion/CompletionFilter.h"
#include "ui/editor/completion/XPathCompletion.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

const char* const kSample = R"(<root ver="1">
  <a b="x" c="2" UID="7"><b k="1"/><c/></a>
  <a d="q"><e/></a>
  <f><a b="z"/></f>
</root>)";

struct Doc {
    Doc()
    {
        QString error;
        d = XPathParseDocument(QByteArray(kSample), error);
    }
    ~Doc() { XPathFreeDocument(d); }
    _xmlDoc* d = nullptr;
};

QList<TCodeInsightData> fill(_xmlDoc* doc, const QString& start)
{
    QList<TCodeInsightData> l;
    TXPathCompletionRun(doc).Fill(start, l);
    return l;
}

QStringList values(const QList<TCodeInsightData>& l, const QString& topic)
{
    QStringList v;
    for (const TCodeInsightData& d : l)
        if (d.Topic == topic)
            v << d.Value;
    return v;
}

int count(const QList<TCodeInsightData>& l, const QString& topic) { return int(values(l, topic).size()); }

} // namespace

TEST(XPathCompletion, SplitStartValue)
{
    struct Case {
        const char* value;
        bool ok;
        const char* leading;
        char16_t boundary;
        const char* filter;
    } cases[] = {
        {"//a[@b", true, "//a[", u'@', "b"},
        {"//a[@b ", true, "//a[", u'@', ""},
        {"//a[@b!=", true, "//a[@b", u'!', "!="},
        {"//a[@b=", true, "//a[@b", u'=', "="},
        {"//a[@b='1' and ", true, "//a[@b='1' and ", u'[', ""},
        {"//a[@b='1' or x", true, "//a[@b='1' or x", u'[', "x"},
        {"//a[@b='x]y", false, "", 0, "//a[@b='x]y"},
        {"abc", false, "", 0, "abc"},
        {"   ", false, "", 0, ""},
        {"count(//a)", true, "count(//a", u')', ""},
    };
    for (const Case& c : cases) {
        QString leading, filter;
        QChar b;
        SCOPED_TRACE(c.value);
        EXPECT_EQ(XPathSplitStartValue(QString::fromUtf8(c.value), leading, b, filter), c.ok);
        EXPECT_EQ(leading, QString::fromUtf8(c.leading));
        EXPECT_EQ(b, QChar(c.boundary));
        EXPECT_EQ(filter, QString::fromUtf8(c.filter));
    }
    EXPECT_EQ(XPathPrepareFilterValue(QStringLiteral("//a[@b")), QStringLiteral("B"));
}

TEST(XPathCompletion, PathHelpers)
{
    EXPECT_EQ(TXPathCompletionRun::ChildPath(QStringLiteral("//")), QStringLiteral("//*"));
    EXPECT_EQ(TXPathCompletionRun::ChildPath(QStringLiteral("/")), QStringLiteral("/*"));
    EXPECT_EQ(TXPathCompletionRun::ChildPath(QStringLiteral("ancestor::")), QStringLiteral("ancestor::*"));
    EXPECT_EQ(TXPathCompletionRun::ChildPath(QStringLiteral("//a")), QStringLiteral("//a/*"));
    EXPECT_EQ(TXPathCompletionRun::CutOpenPredicate(QStringLiteral("//a[@b='[' and c")), QStringLiteral("//a"));
    EXPECT_EQ(TXPathCompletionRun::CutOpenPredicate(QStringLiteral("//a[1]/b[c[d]")), QStringLiteral("//a[1]/b"));
    EXPECT_EQ(TXPathCompletionRun::CutOpenPredicate(QStringLiteral("//a[1]")), QStringLiteral("//a[1]"));
    EXPECT_EQ(TXPathCompletionRun::FunctionNameBefore(QStringLiteral("x + -Local-Name")), QStringLiteral("local-name"));
    EXPECT_EQ(TXPathCompletionRun::AxisNameBefore(QStringLiteral("//ancestor:")), QStringLiteral("ancestor"));
    TXPathCompletionRun r(nullptr);
    EXPECT_EQ(r.CallNameBefore(QStringLiteral("count(//a")), QStringLiteral("count"));
    EXPECT_EQ(r.CallNameBefore(QStringLiteral("//a")), QString());
    EXPECT_EQ(r.ParameterIndexAtEnd(QStringLiteral("substring(@a, 'x,y', ")), 3);
    EXPECT_EQ(r.ParameterIndexAtEnd(QStringLiteral("//a")), 0);
}

TEST(XPathCompletion, TypesByBoundary)
{
    TXPathCompletionRun r(nullptr);
    auto types = [&](const char* v) { return ExpressionTypeNames(r.TypesFor(QString::fromUtf8(v))).join(u' '); };
    EXPECT_EQ(types("/"), QStringLiteral("RootNodeNames"));
    EXPECT_EQ(types("//"), QStringLiteral("NodeNames NodeAxes"));
    EXPECT_EQ(types("//a/"), QStringLiteral("NodeNames NodeAxes NodeSetFunctions"));
    EXPECT_EQ(types("//a["), QStringLiteral("NodeNames AttributesWithAxis AttributeAxes StringFunctions NumericFunctions BooleanFunctions"));
    EXPECT_EQ(types("//a[@b='1' and "), types("//a["));
    EXPECT_EQ(types("//a[@"), QStringLiteral("Attributes"));
    EXPECT_EQ(types("//a[@b!="), QStringLiteral("AttributesWithAxis StringFunctions NumericFunctions ComparisonOperators"));
    EXPECT_EQ(types("contains("), QStringLiteral("AttributesWithAxis NodeAxes StringFunctions"));
    EXPECT_EQ(types("substring(@a, "), QStringLiteral("AttributesWithAxis NodeAxes NumericFunctions"));
    EXPECT_EQ(types("count(//a)"), QStringLiteral("ComparisonOperators NumericOperators"));
    EXPECT_EQ(types("ancestor::"), QStringLiteral("NodeNames NodeSetFunctions"));
    EXPECT_EQ(types("attribute::"), QStringLiteral("NodeNames Attributes NodeSetFunctions"));
    EXPECT_EQ(types("nothing::"), QString());
    EXPECT_EQ(types("//a[@b='x]y"), QStringLiteral("RootNodeNames NodeAxes"));
    EXPECT_EQ(types("//a | "), QStringLiteral("NodeNames"));
    EXPECT_EQ(types("1 + "), QStringLiteral("AttributesWithAxis NumericFunctions"));
}

TEST(XPathCompletion, NamesFromTheDocument)
{
    Doc doc;
    ASSERT_NE(doc.d, nullptr);
    EXPECT_EQ(values(fill(doc.d, QStringLiteral("/")), QStringLiteral("XML node")), QStringList{QStringLiteral("root")});
    EXPECT_EQ(fill(doc.d, QStringLiteral("/")).size(), 1);

    const auto all = fill(doc.d, QStringLiteral("//"));
    EXPECT_EQ(values(all, QStringLiteral("XML node")).join(u' '), QStringLiteral("root a b c e f"));
    EXPECT_EQ(count(all, QStringLiteral("Axis")), 15); // 12 node axes and 3 abbreviations

    const auto pred = fill(doc.d, QStringLiteral("//a["));
    EXPECT_EQ(values(pred, QStringLiteral("XML node")).join(u' '), QStringLiteral("b c e"));
    // UID is never offered; the example value is the first element's.
    EXPECT_EQ(values(pred, QStringLiteral("XML node attribute")).join(u' '), QStringLiteral("@b @c @d"));
    EXPECT_EQ(pred[3].Comments, QStringLiteral("XML node attribute\r\na.b=\"x\""));
    EXPECT_EQ(count(pred, QStringLiteral("Axis")), 17); // every axis with its abbreviation
    EXPECT_EQ(count(pred, QStringLiteral("Function")), 9 + 12 + 8); // string, number, boolean

    EXPECT_EQ(values(fill(doc.d, QStringLiteral("//a[@")), QStringLiteral("XML node attribute")).join(u' '),
              QStringLiteral("b c d"));
    EXPECT_EQ(fill(doc.d, QStringLiteral("ancestor::")).size(), 5); // no names; the node-set functions
    EXPECT_TRUE(fill(doc.d, QStringLiteral("nothing::")).isEmpty());
    EXPECT_EQ(values(fill(doc.d, QStringLiteral("count(//a)")), QStringLiteral("Comparison operator")).size(), 6);

    // An invalid path: one error entry with libxml2's message, and the run goes on.
    const auto bad = fill(doc.d, QStringLiteral("//a/@"));
    ASSERT_EQ(bad.size(), 1);
    EXPECT_EQ(bad[0].Topic, QStringLiteral("Error"));
    EXPECT_EQ(bad[0].Value, QStringLiteral("Invalid expression"));
    const auto afterError = fill(doc.d, QStringLiteral("substring(@a, "));
    EXPECT_EQ(afterError[0].Topic, QStringLiteral("Error"));
    EXPECT_GT(count(afterError, QStringLiteral("Function")), 0);

    // Without a document only the vocabulary is offered.
    EXPECT_EQ(count(fill(nullptr, QStringLiteral("//a[")), QStringLiteral("XML node")), 0);
    EXPECT_EQ(count(fill(nullptr, QStringLiteral("//a[")), QStringLiteral("Axis")), 17);
}

TEST(XPathCompletion, StartValueAndFilter)
{
    // Lines before the caret's are joined without a separator.
    EXPECT_EQ(XPathStartValue({QStringLiteral("//a"), QStringLiteral("/b")}, {3, 2}), QStringLiteral("//a/b"));
    int start = 0;
    EXPECT_EQ(XPathStartValue({QStringLiteral("//a[@bc")}, {7, 1}, &start), QStringLiteral("//a[@b"));
    EXPECT_EQ(start, 5);
    EXPECT_EQ(XPathStartValue({QStringLiteral("ab")}, {5, 1}), QStringLiteral("ab  "));
    EXPECT_EQ(XPathTextBeforeCaret(QStringLiteral("//a[@bc"), false), QStringLiteral("bc"));
    EXPECT_EQ(XPathTextBeforeCaret(QStringLiteral("//abc//"), false), QStringLiteral("abc"));
    EXPECT_EQ(XPathTextBeforeCaret(QStringLiteral("//abc//"), true), QString());
    EXPECT_FALSE(XPathCanDescribeContext(QStringLiteral("//a/")));
    EXPECT_TRUE(XPathCanDescribeContext(QStringLiteral("//abc")));

    Doc doc;
    const auto attrs = fill(doc.d, QStringLiteral("//a[@b"));
    // "B" keeps only b; a trailing blank does not filter; no match at opening shows all.
    EXPECT_EQ(OpeningCompletionEntries(attrs, XPathPrepareFilterValue(QStringLiteral("//a[@b"))), QList<int>{0});
    EXPECT_EQ(OpeningCompletionEntries(attrs, XPathPrepareFilterValue(QStringLiteral("//a[@b "))).size(), 3);
    EXPECT_EQ(OpeningCompletionEntries(attrs, QStringLiteral("ZZ")).size(), 3);
    EXPECT_TRUE(FilterCompletionEntries(attrs, QStringLiteral("ZZ")).isEmpty());

    // The arguments hint of a function: every definition of the name.
    EXPECT_EQ(TXPathCompletionRun::GetArgumentsText(QStringLiteral("//a[boolean")),
              QStringLiteral("boolean(string) boolean\rboolean(number) boolean\rboolean(node-set) boolean\r"));
    EXPECT_EQ(TXPathCompletionRun::GetArgumentsText(QStringLiteral("//a[nothing")), QString());
}
