// The pseudocode walk through type bodies and triggers: only the methods and
// sections that hold pseudo comments are written, with their headings.
#include "ObjectTypesTestSupport.h"

using namespace tw;
using namespace objtest;

TEST_F(ObjectTypesTest, PseudocodeOfMethodsAndTimingPointSections)
{
    walk.Pseudocode = true;
    auto run = Run(QStringLiteral("CREATE OR REPLACE TYPE BODY person_t AS\n"
                                  "  MEMBER FUNCTION get_name RETURN VARCHAR2 IS\n"
                                  "  BEGIN\n"
                                  "    --## give the name\n"
                                  "    RETURN name;\n"
                                  "  END;\n"
                                  "  MEMBER PROCEDURE p(x NUMBER) IS BEGIN NULL; END;\n"
                                  "END;\n/\n"
                                  "CREATE OR REPLACE TRIGGER trg3\n"
                                  "FOR INSERT ON emp\n"
                                  "COMPOUND TRIGGER\n"
                                  "  BEFORE STATEMENT IS\n"
                                  "  BEGIN\n"
                                  "    --## reset\n"
                                  "    v := 0;\n"
                                  "  END BEFORE STATEMENT;\n"
                                  "  AFTER STATEMENT IS BEGIN v := 1; END AFTER STATEMENT;\n"
                                  "END trg3;\n/\n"));
    ASSERT_TRUE(run->PseudocodeError.isEmpty()) << run->PseudocodeError.toStdString();
    const QStringList lines = PseudocodeLines(*run);
    const QString text = lines.join(u'\n');
    for (const char* line : {"TYPE BODY person_t AS", "MEMBER FUNCTION get_name RETURN VARCHAR2", "-- give the name",
                             "TRIGGER trg3", "COMPOUND TRIGGER", "BEFORE STATEMENT", "-- reset", "END BEFORE STATEMENT;"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << " in\n" << text.toStdString();
    // Without pseudo comments a method or section stays out.
    EXPECT_FALSE(text.contains(QStringLiteral("PROCEDURE p"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("AFTER STATEMENT"))) << text.toStdString();
}
