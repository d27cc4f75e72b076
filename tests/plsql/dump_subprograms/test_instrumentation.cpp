// Trace lines of instrumented code: procedure calls and input parameters.
#include "SubprogramsTestSupport.h"

#include "plsql/dump/DumpSubprogramsSupport.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"

using namespace tw;
using namespace subprogtest;

namespace {

const QString M = subprogdump::kInstrMarker;

class InstrumentationTest : public SubprogramsTest {
protected:
    InstrumentationTest() { TInstrCodeTraceSubprograms::Instance().Clear(); }
    ~InstrumentationTest() override { TInstrCodeTraceSubprograms::Instance().Clear(); }

    // Analyses the text once, so its subprogram registers for tracing, then
    // turns call tracing on for it and writes the instrumented text.
    QStringList Instrumented(const QString& text)
    {
        {
            auto first = Run(text);
            const auto bounds = doubles.Statistics.Entries(wcProcsBounds);
            EXPECT_EQ(bounds.size(), 1u);
            if (bounds.size() != 1)
                return {};
            auto* params = findFirst<Tparam_s>(first->Root());
            TInstrCodeSubprogramData* d = TInstrCodeTraceSubprograms::Instance().GetSubprogram(
                bounds[0]->F_obj_type, TSTNode::GetQualifiedPackageSubprogramName(bounds[0]),
                params ? params->Serialized() : QString());
            EXPECT_NE(d, nullptr);
            if (!d)
                return {};
            d->FTraceProcedureCalls = true;
            d->FTraceInputParameters = true;
        }
        doubles.Statistics.Stats.clear();
        walk.InstrumentedCodeMode = true;
        walk.AnalysisEnabled = false;
        last = Run(text);
        QStringList lines;
        for (const QString& l : Lines(*last))
            lines << l.trimmed();
        return lines;
    }
    std::unique_ptr<TWalkRun> last;
};

} // namespace

TEST_F(InstrumentationTest, CallTraceWithParameterValues)
{
    const QStringList lines = Instrumented(QStringLiteral("PROCEDURE outer(a NUMBER, b NUMBER) IS "
                                                          "BEGIN p(a, b + 1); q; END outer;"));
    const QStringList expected{
        "--" + M + "{$IFDEF DEBUG}",
        "--" + M + "ET_DEBUG.procedure_call( 'p' );",
        "--" + M + "{$ENDIF}",
        "--" + M + "{$IFDEF DEBUG}",
        "--" + M + "ET_DEBUG.show_value( 'a', a );",
        "--" + M + "ET_DEBUG.show_value( 'b + 1', b + 1 );",
        "--" + M + "{$ENDIF}",
        "p(a, b + 1);",
        "--" + M + "{$IFDEF DEBUG}",
        "--" + M + "ET_DEBUG.procedure_call( 'q' );",
        "--" + M + "{$ENDIF}",
        "q;",
    };
    const int start = lines.indexOf(expected.at(1)) - 1;
    ASSERT_GE(start, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(start, expected.size()), expected) << lines.join(u'\n').toStdString();
    // The input parameters are traced on entry, right after BEGIN.
    const int begin = lines.indexOf(QStringLiteral("BEGIN"));
    ASSERT_GE(begin, 0);
    EXPECT_EQ(lines.mid(begin + 1, 4), (QStringList{"--" + M + "{$IFDEF DEBUG}", "--" + M + "ET_DEBUG.show_value( 'a', a );",
                                                   "--" + M + "ET_DEBUG.show_value( 'b', b );", "--" + M + "{$ENDIF}"}))
        << lines.join(u'\n').toStdString();
}

TEST_F(InstrumentationTest, QuotesOfATracedNameAreDoubled)
{
    const QStringList lines =
        Instrumented(QStringLiteral("PROCEDURE outer IS BEGIN \"o'k\".run('it''s'); END outer;"));
    EXPECT_TRUE(lines.contains("--" + M + "ET_DEBUG.procedure_call( '\"o''k\".run' );"))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains("--" + M + "ET_DEBUG.show_value( '''it''''s''', 'it''s' );"))
        << lines.join(u'\n').toStdString();
}

TEST(InstrumentationLines, ParameterTraceSkipsOutOnlyParameters)
{
    auto run = RunWalk(QStringLiteral("PROCEDURE p(a NUMBER, b OUT NUMBER, c IN OUT NUMBER) IS BEGIN b := a; END p;"));
    ASSERT_TRUE(run->Ok()) << run->Error.toStdString();
    auto* params = findFirst<Tparam_s>(run->Root());
    ASSERT_NE(params, nullptr);
    TParseTreeStateScope scope(run->Root()->Analyser()->State());
    run->Root()->Analyser()->State().InstrumentedCodeMode = true;
    rtl::StringList out;
    TContextRec ctx;
    ctx.gIdent = 2;
    params->DumpDebug(out, ctx);
    QStringList lines;
    for (int i = 0; i < out.count(); ++i)
        lines << out[i];
    const QString lead = QStringLiteral("  --") + subprogdump::kInstrMarker;
    EXPECT_EQ(lines, (QStringList{lead + "{$IFDEF DEBUG}", lead + "ET_DEBUG.show_value( 'a', a );",
                                  lead + "ET_DEBUG.show_value( 'c', c );", lead + "{$ENDIF}", "  "}));
}
