// The value-name table.
#include "formsbridge/ValueNames.h"

#include <gtest/gtest.h>
#include <string>

TEST(FormsValueNames, TableCases)
{
    const struct {
        int32_t prop, value;
        const char* name; // nullptr: no name
    } cases[] = {{19, 3, "NSET"},  {106, 3, "HIERARCHCAL_TREE"}, {194, 2, "INCH"}, {194, 0, "PIXEL"},
                 {194, 5, nullptr}, {532, 0, "45"},               {532, 1, "50"},   {5, 0, nullptr},
                 {4, 4, "END"},     {4, 5, nullptr},              {4, -1, nullptr}, {536, 8, "ULTRAEXPAND"},
                 {321, 2, "CENTER"}, {373, 19, "CFILE"},          {375, 20, nullptr}, {281, 5, "ROUNDED RECTANGLE"},
                 {255, 0, nullptr}, {573, 2, "CHAR"}};
    for (const auto& c : cases) {
        const char* name = "untouched";
        const bool found = formsbridge::enumValueName(c.prop, c.value, &name);
        EXPECT_EQ(found, c.name != nullptr) << c.prop << "/" << c.value;
        EXPECT_EQ(std::string(name), std::string(c.name ? c.name : "untouched")) << c.prop << "/" << c.value;
    }
}

TEST(FormsValueNames, HundredAndFivePropertiesHaveNames)
{
    int props = 0;
    for (int32_t p = 0; p < 2000; ++p) {
        const char* name = nullptr;
        props += formsbridge::enumValueName(p, 0, &name) ? 1 : 0;
    }
    EXPECT_EQ(props, 105);
}
