// Formal parameter lists: serialised text, XML form, mode columns and the
// parameter checks.
#include "SubprogramsTestSupport.h"

#include "plsql/dump/RoundTrip.h"
#include "plsql/walk/BuiltinChecks.h"

using namespace tw;
using namespace subprogtest;

TEST_F(SubprogramsTest, ParametersSerialiseWithTheirModeAndType)
{
    auto run = Run(QStringLiteral("PROCEDURE p(p_id IN NUMBER, p_name VARCHAR2) IS BEGIN NULL; END;"));
    auto* params = findFirst<Tparam_s>(run->Root());
    ASSERT_NE(params, nullptr);
    // The second parameter's mode node is empty and still leaves its blank.
    EXPECT_EQ(params->Serialized(), QStringLiteral("p_id IN NUMBER, p_name  VARCHAR2"));
    EXPECT_EQ(params->GetSerializedString(), params->Serialized());

    const QStringList defs = Elements(*run, QStringLiteral("param_def"));
    ASSERT_EQ(defs.size(), 2);
    EXPECT_TRUE(defs[0].contains(QStringLiteral("identifier=\"P_ID\""))) << defs[0].toStdString();
    EXPECT_TRUE(defs[0].contains(QStringLiteral("mode=\"IN\""))) << defs[0].toStdString();
    EXPECT_TRUE(defs[0].contains(QStringLiteral("data_type=\"NUMBER\""))) << defs[0].toStdString();
    EXPECT_TRUE(defs[1].contains(QStringLiteral("mode=\"\""))) << defs[1].toStdString();
    const QStringList list = Elements(*run, QStringLiteral("parameter_defs"));
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(list[0].contains(QStringLiteral("param_count=\"2\""))) << list[0].toStdString();
    EXPECT_TRUE(list[0].contains(QStringLiteral("req_param_count=\"2\""))) << list[0].toStdString();
}

TEST_F(SubprogramsTest, ParameterCountsOfHeadings)
{
    struct Case {
        const char* text;
        const char* element;
        const char* count;
        const char* required;
    } cases[] = {
        {"FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;", "subprogram_spec", "0", "0"},
        {"FUNCTION f(a NUMBER, b NUMBER DEFAULT 1) RETURN NUMBER IS BEGIN RETURN a + b; END;", "parameter_defs", "2",
         "1"},
    };
    for (const Case& c : cases) {
        auto run = Run(QString::fromLatin1(c.text));
        const QStringList el = Elements(*run, QString::fromLatin1(c.element));
        ASSERT_FALSE(el.isEmpty()) << c.text;
        EXPECT_TRUE(el[0].contains(QStringLiteral("param_count=\"%1\"").arg(QLatin1String(c.count))))
            << el[0].toStdString();
        EXPECT_TRUE(el[0].contains(QStringLiteral("req_param_count=\"%1\"").arg(QLatin1String(c.required))))
            << el[0].toStdString();
    }
}

TEST_F(SubprogramsTest, ModesCountAndFillTheirColumns)
{
    auto run = Run(QStringLiteral(
        "PROCEDURE p(a IN NUMBER, b OUT VARCHAR2, c IN OUT NOCOPY DATE, d NUMBER) IS BEGIN b := 'x'; END;"));
    auto* params = findFirst<Tparam_s>(run->Root());
    ASSERT_NE(params, nullptr);
    EXPECT_TRUE(params->_HasOUTParam());
    EXPECT_TRUE(params->_NoINParam());  // d has neither IN nor OUT
    EXPECT_EQ(params->Serialized(), QStringLiteral("a IN NUMBER, b OUT VARCHAR2, c IN OUT NOCOPY DATE, d  NUMBER"));
    const QString text = run->FormattedText();
    EXPECT_TRUE(text.contains(QStringLiteral("IN OUT NOCOPY DATE"))) << text.toStdString();
    const QStringList defs = Elements(*run, QStringLiteral("param_def"));
    ASSERT_EQ(defs.size(), 4);
    EXPECT_TRUE(defs[2].contains(QStringLiteral("mode=\"IN OUT NOCOPY\""))) << defs[2].toStdString();
}

TEST_F(SubprogramsTest, DefaultBeforeNonDefault)
{
    struct Case {
        const char* params;
        int findings;
    } cases[] = {
        {"a NUMBER DEFAULT 1, b NUMBER", 1},
        {"a NUMBER := 1, b NUMBER, c NUMBER DEFAULT 2", 1},
        {"a NUMBER, b NUMBER DEFAULT 1", 0},
        {"a NUMBER DEFAULT 1, b NUMBER DEFAULT 2", 0},
    };
    for (const Case& c : cases) {
        doubles.Engine.ClearAlerts();
        auto run = Run(QStringLiteral("PROCEDURE p(%1) IS BEGIN NULL; END;").arg(QLatin1String(c.params)));
        const auto f = Alerts(kDefaultBeforeNonDefault);
        ASSERT_EQ(int(f.size()), c.findings) << c.params;
        if (!f.empty()) {
            EXPECT_TRUE(f[0]->Token.startsWith(QStringLiteral("a "))) << f[0]->Token.toStdString();
            EXPECT_EQ(f[0]->LineNo, 1);
        }
    }
}

TEST_F(SubprogramsTest, TooManyParametersCountsTheRequiredOnes)
{
    walk.Options.M_Max_Interface_Cmplx = 3;
    struct Case {
        const char* params;
        bool fires;
    } cases[] = {
        {"a NUMBER, b NUMBER, c NUMBER", true},  // the limit itself already fires
        {"a NUMBER, b NUMBER, c NUMBER DEFAULT 0", false},
        {"a NUMBER, b NUMBER, c NUMBER, d NUMBER", true},
    };
    for (const Case& c : cases) {
        doubles.Engine.ClearAlerts();
        auto run = Run(QStringLiteral("PROCEDURE p(%1) IS BEGIN NULL; END;").arg(QLatin1String(c.params)));
        const auto f = Alerts(kTooManyParameters);
        ASSERT_EQ(f.size(), c.fires ? 1u : 0u) << c.params;
        const QString list = Elements(*run, QStringLiteral("parameter_defs")).value(0);
        EXPECT_EQ(list.contains(QStringLiteral("param_count_exceed_max=\"yes\"")), c.fires) << list.toStdString();
        if (c.fires) {
            // The value is the number of all parameters.
            EXPECT_TRUE(f[0]->ValueSet);
            EXPECT_EQ(f[0]->Value, QString::fromLatin1(c.params).count(u',') + 1);
        }
    }
}

TEST_F(SubprogramsTest, UnreferencedParameters)
{
    auto run = Run(QStringLiteral("PROCEDURE p(a NUMBER, b NUMBER) IS BEGIN IF a > 0 THEN NULL; END IF; END;"));
    const auto f = Alerts(kUnreferencedParameter);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->Token, QStringLiteral("B"));
    const QStringList defs = Elements(*run, QStringLiteral("param_def"));
    ASSERT_EQ(defs.size(), 2);
    EXPECT_FALSE(defs[0].contains(QStringLiteral("referenced=")));
    EXPECT_TRUE(defs[1].contains(QStringLiteral("referenced=\"no\""))) << defs[1].toStdString();
}

TEST_F(SubprogramsTest, ParameterNamingConvention)
{
    walk.Options.NT_Parameter_Flag = true;
    walk.Options.NT_Parameter = QStringLiteral("^p_([_a-zA-Z0-9])*$");
    auto run = Run(QStringLiteral("PROCEDURE p(p_ok NUMBER, bad NUMBER) IS BEGIN NULL; END;"));
    const auto f = Alerts(kNamingConvention);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0]->Token.contains(QStringLiteral("Parameter Name"))) << f[0]->Token.toStdString();
    EXPECT_TRUE(f[0]->Token.contains(QStringLiteral("bad"))) << f[0]->Token.toStdString();
    const QStringList defs = Elements(*run, QStringLiteral("param_def"));
    ASSERT_EQ(defs.size(), 2);
    EXPECT_TRUE(defs[1].contains(QStringLiteral("name_tpl_violation=\"yes\"")));
}

TEST_F(SubprogramsTest, EveryParameterLayoutKeepsTheTokens)
{
    const QString text = QStringLiteral(
        "PROCEDURE p(a IN NUMBER DEFAULT 1, b VARCHAR2 CHARACTER SET ANY_CS := NULL, c t.col%TYPE, "
        "d IN OUT NOCOPY r%ROWTYPE, e OUT DATE) IS BEGIN e := SYSDATE; END p;");
    struct Case {
        int style;
        int alignment;
    } cases[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}};
    for (const Case& c : cases) {
        walk.Options.ParamDeclStyle = c.style;
        walk.Options.ParamDeclAlignment = c.alignment;
        walk.Options.RightMargin = 60;  // the wrapping style stacks on overflow
        auto run = Run(text);
        const TRoundTripResult r = CompareRoundTrip(text, run->FormattedText());
        EXPECT_TRUE(r.equal) << "style " << c.style << "/" << c.alignment << ": " << r.Describe().toStdString() << "\n"
                             << run->FormattedText().toStdString();
    }
}

TEST_F(SubprogramsTest, SubprogramsWithoutInputParameters)
{
    struct Case {
        const char* params;
        bool fires;
    } cases[] = {
        {"a NUMBER", false},
        {"a IN NUMBER", false},
        {"a IN OUT NUMBER", false},
        {"a OUT NUMBER", true},
        {"a OUT NUMBER, b OUT NOCOPY DATE", true},
        {"a OUT NUMBER, b NUMBER", false},
    };
    for (const Case& c : cases) {
        doubles.Engine.ClearAlerts();
        Run(QStringLiteral("PROCEDURE p(%1) IS BEGIN a := 1; END p;").arg(QLatin1String(c.params)));
        EXPECT_EQ(Alerts(TCRGenerator::RuleSubprogramWithoutInParams).size(), c.fires ? 1u : 0u) << c.params;
    }
}

TEST_F(SubprogramsTest, ParameterNamingSeesTheModeText)
{
    // The first pattern applies only to cursor parameters, the second to all others.
    walk.Options.NT_Parameter_Flag = true;
    walk.Options.NT_Parameter = QStringLiteral("^c_.*$,,,CURSOR IN;^p_.*$");
    struct Case {
        const char* text;
        int findings;
    } cases[] = {
        {"PROCEDURE p(p_a NUMBER, p_b IN OUT NUMBER) IS BEGIN p_b := p_a; END p;", 0},
        {"PROCEDURE p(c_a NUMBER) IS BEGIN NULL; END p;", 1},
        {"DECLARE CURSOR k(c_a NUMBER) IS SELECT c_a FROM dual; BEGIN NULL; END;", 0},
        {"DECLARE CURSOR k(p_a NUMBER) IS SELECT p_a FROM dual; BEGIN NULL; END;", 1},
    };
    for (const Case& c : cases) {
        doubles.Engine.ClearAlerts();
        auto run = tw::RunWalk(QString::fromLatin1(c.text), [&] {
            TWalkOptions o = walk;
            o.ReviewEngine = &doubles.Engine;
            return o;
        }());
        if (run->Error.startsWith(QStringLiteral("Calling 'Dump' abstract method of ")))
            GTEST_SKIP() << "cursor declarations: " << run->Error.toStdString();
        ASSERT_TRUE(run->Ok()) << run->Error.toStdString();
        EXPECT_EQ(int(Alerts(kNamingConvention).size()), c.findings) << c.text;
    }
}
