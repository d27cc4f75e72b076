// Seeded random modules, read back with libxml2: the structural rules hold
// whatever the shape.
#include "BridgeHarness.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>
#include <set>
#include <string>

using namespace formsfixture;
using namespace formstest;

namespace {

const std::map<std::string, std::string> kGroupOf = {
    {"ALERT", "ALERTS"}, {"BLOCK", "BLOCKS"},         {"CANVAS", "CANVASES"}, {"ITEM", "ITEMS"},
    {"PROG_UNIT", "PROG_UNITS"}, {"TRIGGER", "TRIGGERS"}, {"WINDOW", "WINDOWS"}};

std::string attr(xmlNode* n, const char* name)
{
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

std::string nameOf(xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// Checks one object element and its subtree; counts the objects seen.
void checkObject(xmlNode* obj, int* objects, const std::string& where)
{
    ++*objects;
    bool pastProperties = false;
    int lastProp = -1;
    std::set<std::string> groups;
    for (xmlNode* c = obj->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const std::string n = nameOf(c);
        if (n == "property") {
            ASSERT_FALSE(pastProperties) << where << ": property after an object";
            const std::string pn = attr(c, "name");
            const int num = pn == "NAME" ? 154 : std::stoi(pn.substr(1));
            ASSERT_GT(num, lastProp) << where;
            lastProp = num;
            continue;
        }
        pastProperties = true;
        if (n == "object") {
            ASSERT_EQ(kGroupOf.count(attr(c, "type")), 0u) << where << ": grouped type outside its group";
            checkObject(c, objects, where + "/" + attr(c, "name"));
            continue;
        }
        ASSERT_TRUE(groups.insert(n).second) << where << ": second " << n;
        ASSERT_EQ(attr(c, "synthetic"), "true");
        for (xmlNode* o = c->children; o; o = o->next) {
            if (o->type != XML_ELEMENT_NODE)
                continue;
            ASSERT_EQ(nameOf(o), "object");
            ASSERT_EQ(kGroupOf.at(attr(o, "type")), n) << where;
            checkObject(o, objects, where + "/" + attr(o, "name"));
        }
    }
}

} // namespace

TEST(FormsGenerated, StructuralRulesHold)
{
    for (uint32_t seed : {1u, 7u, 42u}) {
        const int count = 150;
        Module m = Module::generate(seed, count);
        QByteArray xml;
        ASSERT_EQ(process(seed % 2 ? 11 : 12, m, testDir(QStringLiteral("gen%1").arg(seed)), &xml), 0);
        xmlDoc* doc = xmlReadMemory(xml.constData(), int(xml.size()), "out.xml", nullptr, XML_PARSE_NONET);
        ASSERT_NE(doc, nullptr) << seed;
        xmlNode* form = xmlDocGetRootElement(doc)->children;
        while (form && form->type != XML_ELEMENT_NODE)
            form = form->next;
        ASSERT_NE(form, nullptr);
        xmlNode* module = form->children;
        while (module && module->type != XML_ELEMENT_NODE)
            module = module->next;
        int objects = 0;
        checkObject(module, &objects, "GENERATED");
        EXPECT_EQ(objects, count) << seed; // every object once
        xmlFreeDoc(doc);
    }
}
