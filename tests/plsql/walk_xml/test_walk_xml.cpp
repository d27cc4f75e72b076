// The XML form of the tree, the structure entries and the flowchart calls the
// walk makes, and what an estimation dump must leave alone.
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/WalkRunner.h"
#include "plsql/walk/XmlForm.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

using namespace tw;

namespace {

// A node that writes one line and dumps its children; with measure set it
// first dumps them into a scratch list inside an estimation section, as the
// width estimates of the node classes do.
class Ttest_node : public TNonTerminalNode {
public:
    explicit Ttest_node(QString text) : FText(std::move(text)) {}
    const char* ClassName() const override { return "Ttest_node"; }
    void Dump(rtl::StringList& Dst, TContextRec& Ctx) override
    {
        if (Measure) {
            EstimationSection(essEnter);
            rtl::StringList scratch;
            TContextRec zero;
            DumpChildNodes(scratch, zero);
            EstimationSection(essExit);
        }
        AppendToLastLine(Dst, QString(Ctx.gIdent, u' ') + FText, true);
        XMLDumpEl(Dst, &Ctx, nullptr);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("identifier"), FText);
        XMLElAddChild(Dst, &Ctx, QStringLiteral("subprogram_name"), FText);
        SC_RegisterCodeStart(CurrentOutputPosition(Dst));
        Ctx.gIdent += 2;
        DumpChildNodes(Dst, Ctx);
        Ctx.gIdent -= 2;
    }
    bool Measure = false;
    QString FText;
};

// A tree of test nodes under a root with its own document.
struct TestTree {
    TParseTreeState state;
    TParseTreeStateScope scope{state};
    TStructureViewList structure;
    TStructureViewScope structureScope{&structure};
    Ttest_node root{QStringLiteral("root")};
    std::vector<std::unique_ptr<Ttest_node>> owned;
    rtl::StringList out;
    TContextRec ctx;

    TestTree()
    {
        root.setXMLElementTagNameOverride(QStringLiteral("code"));
        root.XMLCreateDoc();
        ctx.gDst = &out;
    }
    Ttest_node* add(TSTNode* parent, const QString& text)
    {
        owned.push_back(std::make_unique<Ttest_node>(text));
        parent->AddChildNode(owned.back().get());
        return owned.back().get();
    }
    void dump() { root.DumpChildNodes(out, ctx); }
    QString xml() const { return XMLDocumentText(root.XMLDoc()); }
};

int elementCount(_xmlNode* e)
{
    int n = 0;
    for (_xmlNode* c = e ? e->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            n += 1 + elementCount(c);
    return n;
}

} // namespace

TEST(WalkXml, EmptyScriptIsTheDeclarationAndAnEmptyCodeElement)
{
    for (const QString& text : {QString(), QStringLiteral("  \n-- nothing\n")}) {
        auto run = RunWalk(text);
        // Until the root's own dump exists the walk stops at once, with the document made.
        EXPECT_TRUE(run->Ok() || run->Error == QStringLiteral("Calling 'Dump' abstract method of Tcompilation"))
            << run->Error.toStdString();
        EXPECT_EQ(run->FormattedText(), QString());
        const QString xml = run->XmlText();
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << xml.toStdString();
        _xmlNode* root = xmlDocGetRootElement(run->XmlDoc());
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "code");
        EXPECT_EQ(root->children, nullptr) << xml.toStdString();
    }
}

TEST(WalkXml, SyntaxErrorComesBackAsAnError)
{
    auto run = RunWalk(QStringLiteral("BEGIN x := ; END;"));
    EXPECT_FALSE(run->Ok());
    EXPECT_TRUE(run->Error.startsWith(QStringLiteral("syntax error: line 1"))) << run->Error.toStdString();
}

TEST(WalkXml, AbstractDumpNamesTheClass)
{
    TParseTreeState state;
    TParseTreeStateScope scope(state);
    TNonTerminalNode n;
    rtl::StringList out;
    TContextRec ctx;
    ctx.gDst = &out;
    try {
        n.Dump(out, ctx);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Calling 'Dump' abstract method of TNonTerminalNode"));
    }
}

TEST(WalkXml, NamedAttributesUpperCasedOutsideQuotes)
{
    struct Case { const char* name; const char* value; const char* stored; };
    const Case cases[] = {
        {"identifier", "emp_Id", "EMP_ID"},
        {"token", "a.\"MixEd\".b", "A.\"MixEd\".B"},
        {"type", "varchar2", "VARCHAR2"},
        {"label", "<<l1>>", "<<L1>>"},
        {"identifier", "\"unclosed x", "\"unclosed x"},
        {"name", "keep Case", "keep Case"},
        {"Identifier", "other", "other"},
    };
    TestTree t;
    for (const Case& c : cases) {
        t.root.XMLElSetAttr(t.out, &t.ctx, QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_EQ(t.root.XMLElGetAttr(QString::fromUtf8(c.name)), QString::fromUtf8(c.stored)) << c.name << " " << c.value;
    }
    // Cyrillic is upper-cased per code unit too.
    t.root.XMLElSetAttr(t.out, &t.ctx, QStringLiteral("identifier"), QStringLiteral("счёт"));
    EXPECT_EQ(t.root.XMLElGetAttr(QStringLiteral("identifier")), QStringLiteral("СЧЁТ"));
}

TEST(WalkXml, ElementsNestWithPositionsOfTheOutput)
{
    TestTree t;
    Ttest_node* a = t.add(&t.root, QStringLiteral("alpha"));
    Ttest_node* b = t.add(a, QStringLiteral("beta"));
    t.dump();
    ASSERT_NE(a->FXMLElement, nullptr);
    ASSERT_NE(b->FXMLElement, nullptr);
    EXPECT_EQ(b->FXMLElement->parent, a->FXMLElement);
    EXPECT_EQ(a->FXMLElement->parent, t.root.FXMLElement);
    // Each element records the end of the line its node wrote before it.
    EXPECT_EQ(TSTNode::XMLElGetAttr(b->FXMLElement, QStringLiteral("line")), QStringLiteral("2"));
    EXPECT_EQ(TSTNode::XMLElGetAttr(b->FXMLElement, QStringLiteral("pos")), QStringLiteral("7"));
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("identifier")), QStringLiteral("ALPHA"));
    // The extra element carries the text and a position; the case rule is for attributes only.
    const QString xml = t.xml();
    EXPECT_TRUE(xml.contains(QStringLiteral("<subprogram_name line=\"2\" pos=\"7\">beta</subprogram_name>")))
        << xml.toStdString();
    EXPECT_EQ(t.structure.Entries.size(), 2u);

    // A second dump keeps the element and only rewrites the position.
    _xmlNode* first = a->FXMLElement;
    t.out.add(QStringLiteral("shifted"));
    a->XMLDumpEl(t.out, &t.ctx, nullptr);
    EXPECT_EQ(a->FXMLElement, first);
    a->XMLElRememberPosition(t.out, &t.ctx, true);
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("line")), QStringLiteral("3"));
    a->XMLElRememberFirstChildPosition(t.out, &t.ctx);
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("line")), QStringLiteral("1"));  // from its subprogram_name
    EXPECT_EQ(a->f_Dst_Pos, (TTokenPosition{6, 1}));
}

TEST(WalkXml, APositionsOnlyFormKeepsElementsAndPositionsWithoutAttributes)
{
    TestTree t;
    XMLKeepPositionsOnly(t.root.XMLDoc());
    EXPECT_TRUE(XMLKeepsPositionsOnly(t.root.XMLDoc()));
    Ttest_node* a = t.add(&t.root, QStringLiteral("alpha"));
    Ttest_node* b = t.add(a, QStringLiteral("beta"));
    t.dump();
    ASSERT_NE(b->FXMLElement, nullptr);
    EXPECT_EQ(b->FXMLElement->parent, a->FXMLElement);
    // The positions read back as from attributes; every other value is gone.
    EXPECT_EQ(TSTNode::XMLElGetAttr(b->FXMLElement, QStringLiteral("line")), QStringLiteral("2"));
    EXPECT_EQ(TSTNode::XMLElGetAttr(b->FXMLElement, QStringLiteral("pos")), QStringLiteral("7"));
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("identifier")), QString());
    std::vector<_xmlNode*> todo{xmlDocGetRootElement(t.root.XMLDoc())};
    int elements = 0;
    while (!todo.empty()) {
        _xmlNode* e = todo.back();
        todo.pop_back();
        ++elements;
        EXPECT_EQ(e->properties, nullptr) << e->name;
        for (_xmlNode* c = e->children; c; c = c->next) {
            EXPECT_EQ(c->type, XML_ELEMENT_NODE);
            todo.push_back(c);
        }
    }
    EXPECT_EQ(elements, 5);  // code, and each node with its subprogram_name

    // The first child's position moves to its parent as in the whole form.
    t.out.add(QStringLiteral("shifted"));
    a->XMLElRememberPosition(t.out, &t.ctx, true);
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("line")), QStringLiteral("3"));
    a->XMLElRememberFirstChildPosition(t.out, &t.ctx);
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("line")), QStringLiteral("1"));
    EXPECT_EQ(a->f_Dst_Pos, (TTokenPosition{6, 1}));
    // Values set as text read back as numbers, as the whole form's do.
    XMLSetAttribute(a->FXMLElement, QStringLiteral("pos"), QStringLiteral("12"));
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("pos")), QStringLiteral("12"));
    EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("line")), QStringLiteral("1"));
}

TEST(WalkXml, TheRootFreesItsDocumentOnlyWhenNoNodeHoldsAnElement)
{
    TestTree t;
    Ttest_node* a = t.add(&t.root, QStringLiteral("alpha"));
    t.add(a, QStringLiteral("beta"));
    t.dump();
    {
        // A node the dump makes for a moment and that hangs from no list.
        Ttest_node stray(QStringLiteral("stray"));
        stray.FParent = &t.root;
        stray.XMLElSetDirectly(t.out, &t.ctx, a->FXMLElement);
        ASSERT_NE(stray.FXMLElement, nullptr);
        EXPECT_FALSE(t.root.ReleaseXMLForm());
        EXPECT_EQ(a->FXMLElement, nullptr);
        ASSERT_NE(t.root.XMLDoc(), nullptr);  // the stray node still points into it
        EXPECT_NE(xmlDocGetRootElement(t.root.XMLDoc()), nullptr);
    }
    EXPECT_TRUE(t.root.ReleaseXMLForm());
    EXPECT_EQ(t.root.XMLDoc(), nullptr);
    EXPECT_EQ(t.root.FXMLElement, nullptr);
    // Later walks find no document and write none.
    rtl::StringList again;
    TContextRec ctx;
    ctx.gDst = &again;
    ASSERT_NO_THROW(t.root.DumpChildNodes(again, ctx));
    EXPECT_EQ(a->FXMLElement, nullptr);
}

TEST(WalkXml, InvalidElementNameLeavesTheSubtreeWithoutElements)
{
    for (const QString& bad : {QStringLiteral("bad name"), QStringLiteral("1st"), QStringLiteral("a<b")}) {
        TestTree t;
        Ttest_node* a = t.add(&t.root, QStringLiteral("alpha"));
        a->setXMLElementTagNameOverride(bad);
        Ttest_node* b = t.add(a, QStringLiteral("beta"));
        Ttest_node* c = t.add(&t.root, QStringLiteral("gamma"));
        ASSERT_NO_THROW(t.dump());
        EXPECT_EQ(a->FXMLElement, nullptr);
        EXPECT_EQ(b->FXMLElement, nullptr);
        EXPECT_EQ(a->XMLElGetAttr(QStringLiteral("identifier")), QString());
        ASSERT_NE(c->FXMLElement, nullptr);  // the walk goes on
        EXPECT_EQ(elementCount(t.root.FXMLElement), 2) << t.xml().toStdString();  // gamma and its child
        EXPECT_EQ(t.out.count(), 3);  // the text is written all the same
    }
}

TEST(WalkXml, EstimationDumpLeavesNoTrace)
{
    TestTree t;
    Ttest_node* a = t.add(&t.root, QStringLiteral("alpha"));
    Ttest_node* b = t.add(a, QStringLiteral("beta"));
    a->Measure = true;

    // Measuring before the parent has an element, and measuring inside the
    // main dump after it has one.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            a->XMLDumpEl(t.out, &t.ctx, nullptr);
            ASSERT_NE(a->FXMLElement, nullptr);
        }
        TSTNode::EstimationSection(essEnter);
        rtl::StringList scratch;
        TContextRec zero;
        b->Dump(scratch, zero);
        b->XMLInheritParentEl(scratch, &zero);
        TSTNode::EstimationSection(essExit);
        EXPECT_EQ(scratch.count(), 1);
        EXPECT_EQ(b->FXMLElement, nullptr);
        EXPECT_TRUE(IsEmptyTokenPosition(b->f_Dst_Pos));
        EXPECT_TRUE(t.structure.Entries.empty());
        EXPECT_EQ(b->PseudocodeStartObj(), nullptr);
    }
    // A list other than the main output is no main dump either, section or not.
    rtl::StringList other;
    b->Dump(other, t.ctx);
    EXPECT_EQ(b->FXMLElement, nullptr);
    EXPECT_EQ(b->XMLElAddChild(other, &t.ctx, QStringLiteral("x")), nullptr);
    t.structure.Entries.clear();  // structure entries are the caller's to guard outside sections

    // The main dump, which measures its children first, then makes each element once.
    t.out.clear();
    t.dump();
    EXPECT_EQ(elementCount(t.root.FXMLElement), 4) << t.xml().toStdString();
    EXPECT_EQ(t.structure.Entries.size(), 2u);
    EXPECT_EQ(TreeState().EstimationDepth, 0);
}

// The elements of a tree share one text per attribute value; setting a value
// on one element leaves every other element's value alone, XPath and the
// document text read them as plain attributes, and the document frees cleanly.
TEST(WalkXml, AttributeTextsAreSharedAndChangeAlone)
{
    TestTree t;
    std::vector<Ttest_node*> nodes;
    for (int i = 0; i < 6; ++i)
        nodes.push_back(t.add(&t.root, QStringLiteral("same")));
    t.dump();
    auto text = [](Ttest_node* n, const char* name) {
        xmlAttrPtr a = xmlHasProp(n->FXMLElement, reinterpret_cast<const xmlChar*>(name));
        return a ? a->children : nullptr;
    };
    ASSERT_NE(text(nodes[0], "identifier"), nullptr);
    EXPECT_EQ(text(nodes[0], "identifier"), text(nodes[5], "identifier"));
    EXPECT_EQ(text(nodes[1], "pos"), text(nodes[2], "pos"));

    // a number and a text changed on one element only, and changed back
    XMLSetNumberAttribute(nodes[1]->FXMLElement, "pos", 41);
    XMLSetAttribute(nodes[2]->FXMLElement, QStringLiteral("identifier"), QStringLiteral("other"));
    EXPECT_EQ(nodes[1]->XMLElGetAttr(QStringLiteral("pos")), QStringLiteral("41"));
    EXPECT_EQ(nodes[0]->XMLElGetAttr(QStringLiteral("pos")), nodes[3]->XMLElGetAttr(QStringLiteral("pos")));
    EXPECT_NE(nodes[0]->XMLElGetAttr(QStringLiteral("pos")), QStringLiteral("41"));
    EXPECT_EQ(nodes[2]->XMLElGetAttr(QStringLiteral("identifier")), QStringLiteral("OTHER"));
    EXPECT_EQ(nodes[3]->XMLElGetAttr(QStringLiteral("identifier")), QStringLiteral("SAME"));
    XMLSetAttribute(nodes[2]->FXMLElement, QStringLiteral("identifier"), QStringLiteral("same"));
    EXPECT_EQ(text(nodes[2], "identifier"), text(nodes[3], "identifier"));

    // an attribute set by libxml2 itself is taken over, and its own text freed
    xmlSetProp(nodes[4]->FXMLElement, reinterpret_cast<const xmlChar*>("kind"), reinterpret_cast<const xmlChar*>("x"));
    XMLSetAttribute(nodes[4]->FXMLElement, QStringLiteral("kind"), QStringLiteral("y"));
    XMLSetAttribute(nodes[5]->FXMLElement, QStringLiteral("kind"), QStringLiteral("y"));
    EXPECT_EQ(text(nodes[4], "kind"), text(nodes[5], "kind"));

    xmlXPathContextPtr c = xmlXPathNewContext(t.root.XMLDoc());
    xmlXPathObjectPtr r = xmlXPathEvalExpression(
        reinterpret_cast<const xmlChar*>("count(//*[@identifier='SAME' and @pos=41])"), c);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->floatval, 1.0);
    xmlXPathFreeObject(r);
    r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>("string(//*[@kind][1]/@kind)"), c);
    EXPECT_STREQ(reinterpret_cast<const char*>(r->stringval), "y");
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(c);
    const QString xml = t.xml();
    EXPECT_EQ(xml.count(QStringLiteral("identifier=\"SAME\"")), 6) << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("pos=\"41\"")), 1);
}
