// The intrusive list, the stacks of the walk and the Halstead counting lists.
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/DoubleList.h"
#include "plsql/tree/FlowStacks.h"
#include "plsql/tree/Stacks.h"
#include "support/TestSupport.h"
#include <QFile>
#include <algorithm>
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {
int gFreed = 0;
struct CountedNode : TDoubleListNode {
    ~CountedNode() override { ++gFreed; }
};
struct Named : TBaseStackElement {
    explicit Named(const char* n) : name(n) {}
    const char* name;
};
} // namespace

TEST(DoubleList, AppendLinksBothWaysAndClearFreesEverything)
{
    TDoubleList list;
    list.Append(nullptr);
    EXPECT_EQ(list.Size(), 0);
    auto *a = new CountedNode, *b = new CountedNode, *c = new CountedNode;
    list.Append(a);
    list.Append(b);
    list.Append(c);
    EXPECT_EQ(list.dlHead, a);
    EXPECT_EQ(list.dlTail, c);
    EXPECT_EQ(a->f_dlNext, b);
    EXPECT_EQ(c->f_dlPrev, b);
    EXPECT_EQ(a->f_dlPrev, nullptr);
    EXPECT_EQ(c->f_dlNext, nullptr);
    EXPECT_EQ(list.Size(), 3);
    gFreed = 0;
    list.Clear();
    EXPECT_EQ(gFreed, 3);
    EXPECT_EQ(list.dlHead, nullptr);
    EXPECT_EQ(list.dlTail, nullptr);
    EXPECT_EQ(list.Size(), 0);
    list.Clear();  // empty: stays empty
    EXPECT_EQ(list.Size(), 0);
    {
        TDoubleList owner;
        owner.Append(new CountedNode);
        owner.Append(new CountedNode);
    }
    EXPECT_EQ(gFreed, 5);
}

TEST(Stack, HundredRecordsThenFull)
{
    TStack s;
    StackElement e;
    EXPECT_TRUE(s.Empty());
    EXPECT_FALSE(s.Pop(e));
    EXPECT_FALSE(s.Top(e));
    EXPECT_FALSE(s.Drop());
    for (int i = 1; i <= 100; ++i) {
        e.LineID = i;
        e.Token = QString::number(i);
        ASSERT_TRUE(s.Push(e));
    }
    EXPECT_TRUE(s.Full());
    EXPECT_FALSE(s.Push(e));
    EXPECT_EQ(s.StackPtr, 100);
    StackElement out;
    ASSERT_TRUE(s.Top(out));
    EXPECT_EQ(out.LineID, 100);
    ASSERT_TRUE(s.Pop(out));
    EXPECT_EQ(out.Token, QStringLiteral("100"));
    EXPECT_TRUE(s.Drop());
    EXPECT_EQ(s.StackPtr, 98);
    s.Clear();
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.StackData[1].Token, QString());
}

TEST(BaseStack, PushPopTopN)
{
    TBaseStack s;
    auto *a = new Named("A"), *b = new Named("B"), *c = new Named("C");
    s.Push(a);
    s.Push(b);
    s.Push(c);
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(s.TopN(1), c);
    EXPECT_EQ(s.TopN(3), a);
    EXPECT_EQ(s.TopN(4), nullptr);
    TBaseStackElement* popped = s.Pop();
    EXPECT_EQ(popped, c);
    EXPECT_EQ(popped->Next, nullptr);
    EXPECT_EQ(b->Prev, nullptr);
    EXPECT_EQ(s.Top(), b);
    delete popped;
    s.Clear();
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Pop(), nullptr);
    EXPECT_EQ(s.Count(), 0);
}

TEST(NameStack, ScopesSearchAndReferenceCounts)
{
    TNameStack names;
    names.AddNameElement(QStringLiteral("v_Total"), dtVar, {3, 4}, true, QStringLiteral("NUMBER"));
    EXPECT_EQ(static_cast<TNameElement*>(names.Top())->_name, QStringLiteral("V_TOTAL"));
    EXPECT_NE(names.SearchName(QStringLiteral("V_TOTAL"), true), nullptr);
    EXPECT_NE(names.SearchName(QStringLiteral("V_TOTAL"), false), nullptr);
    EXPECT_EQ(names.SearchName(QStringLiteral("v_total"), true), nullptr);
    EXPECT_NE(names.SearchName(QStringLiteral("v_total"), false), nullptr);

    TNameElement* outerX = names.AddNameElement(QStringLiteral("x"), dtVar, {}, false, {});
    TBaseStackElement* scopeStart = names.Top();
    names._block_level = 1;
    TNameElement* innerX = names.AddNameElement(QStringLiteral("X"), dtType, {}, false, {});
    names.AddNameElement(QStringLiteral("y"), dtVar, {}, false, {});
    EXPECT_EQ(innerX->_block_level, 1);
    EXPECT_EQ(names.SearchName(QStringLiteral("x"), false), innerX);
    EXPECT_EQ(names.SearchName(QStringLiteral("x"), false, true, DeclTypeBit(dtVar)), outerX);
    EXPECT_EQ(names.SearchName(QStringLiteral("y"), false, true, DeclTypeBit(dtType) | DeclTypeBit(dtUndefined)),
              nullptr);
    names.IncrementRefCount(QStringLiteral("X"));
    EXPECT_EQ(innerX->_ref_count, 1);
    EXPECT_EQ(outerX->_ref_count, 1);

    names.DropElements(scopeStart);
    EXPECT_EQ(names.Top(), scopeStart);
    EXPECT_EQ(names.Count(), 2);
    EXPECT_TRUE(names.ContainsName(QStringLiteral("X"), true));
    names.DropElements(nullptr);
    EXPECT_TRUE(names.Empty());
}

TEST(SemStack, TraceLinesAndLevels)
{
    const QString file = twtest::scratchDir() + QStringLiteral("/semstack.txt");
    TSemStack s;
    s.InitStream(file);
    s.Push(new TSemElement(QStringLiteral("Tunit")));
    s.Push(new TSemElement(QStringLiteral("Tblock_statement")));
    EXPECT_EQ(s.Level(), 2);
    EXPECT_EQ(s._maxdepth, 2);
    delete s.Pop();
    delete s.Pop();
    delete s.Pop();  // empty
    s.CloseStream();
    EXPECT_FALSE(s._debug);
    EXPECT_EQ(twtest::readFile(file),
              QByteArray(" + push( Tunit )\r\n  + push( Tblock_statement )\r\n  - pop ( Tblock_statement )\r\n"
                         " - pop ( Tunit )\r\n! NIL stack pointer !!!\r\n"));
}

TEST(FOCStack, NestingMaximaAndAncestorLoops)
{
    TFOC_Stack foc;
    auto enter = [&](TLoopType t, int line) {
        auto* e = new TFOCInfo;
        e->_loop_type = t;
        e->_line_no = line;
        foc.Push(e);
        foc.IncLevel(e);
        return e;
    };
    auto leave = [&] {
        auto* e = static_cast<TFOCInfo*>(foc.Pop());
        foc.DecLevel(e);
        delete e;
    };
    enter(IF_loop, 1);
    enter(IF_loop, 2);
    enter(FOR_loop, 3);
    leave();
    leave();
    leave();
    EXPECT_EQ(foc._max_IF(), 2);
    EXPECT_EQ(foc.IF_level_ln, 2);
    EXPECT_EQ(foc._max_FOR(), 1);
    EXPECT_EQ(foc.IF_level, 0);
    EXPECT_EQ(foc.FOR_level, 0);
    enter(IF_loop, 10);
    enter(IF_loop, 11);
    leave();
    leave();
    EXPECT_EQ(foc.IF_level_ln, 2);  // an equally deep nest later keeps the first line

    TFOCInfo* loop = enter(WHILE_loop, 20);
    enter(IF_loop, 21);
    EXPECT_EQ(foc.GetAncestorLoop(LoopTypeBit(Base_loop) | LoopTypeBit(FOR_loop) | LoopTypeBit(WHILE_loop)), loop);
    foc.Clear();
    EXPECT_EQ(foc._max_IF(), 0);
    EXPECT_EQ(foc.WHILE_level, 0);
    foc.IncLevel(nullptr);
    foc.DecLevel(nullptr);
}

TEST(ProcDeclStack, LocalDeclarationsFromTheInnermostSubprogram)
{
    TNameStack outerNames, innerNames;
    outerNames.AddNameElement(QStringLiteral("rec"), dtVar, {}, true, QStringLiteral("T_REC"));
    outerNames.AddNameElement(QStringLiteral("t_num"), dtType, {}, true, QStringLiteral("NUMBER"));
    innerNames.AddNameElement(QStringLiteral("v"), dtVar, {}, true, QStringLiteral("VARCHAR2(10)"));
    TCodeObj outer, inner, noTable;
    outer.FNameTableAssoc = &outerNames;
    inner.FNameTableAssoc = &innerNames;
    TProcDeclStack stack;
    for (TCodeObj* obj : {&outer, &noTable, &inner}) {
        auto* e = new TBaseStackElement;
        e->Data = obj;
        stack.Push(e);
    }
    EXPECT_EQ(stack.GetTopCodeObj(), &inner);
    TNameElement* rec = stack.GetLocalNameDeclaration(QStringLiteral(" rec .field"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->_data_type, QStringLiteral("T_REC"));
    EXPECT_EQ(stack.GetLocalTypeDeclaration(QStringLiteral("rec")), nullptr);
    EXPECT_NE(stack.GetLocalTypeDeclaration(QStringLiteral("T_NUM")), nullptr);
    EXPECT_EQ(stack.GetLocalNameDeclarationType(QStringLiteral("v")), dtVar);
    EXPECT_EQ(stack.GetLocalNameDeclarationType(QStringLiteral("nope")), dtUndefined);
}

TEST(OperatorList, CountsDistinctTexts)
{
    TOperatorList ops;
    EXPECT_EQ(ops.AddObject(QString()), 0);
    ops.AddObject(QStringLiteral("PUT_LINE"));
    ops.AddObject(QStringLiteral("PUT_LINE"));
    ops.AddObject(QStringLiteral("NEW_LINE"));
    ops.AddObject(QStringLiteral("PUT_LINE"));
    EXPECT_EQ(ops.AddObjectAux(false, QStringLiteral("X")), -1);
    EXPECT_EQ(ops.Get_Unique(), 2);
    EXPECT_EQ(ops.Get_Total(), 4);
    EXPECT_EQ(ops.Strings(0), QStringLiteral("NEW_LINE"));  // sorted
    ops.Clear();
    EXPECT_EQ(ops.Get_Total(), 0);
}

// The order and the merging of spellings are Qt's case-insensitive compare,
// for ASCII texts, punctuation around the letters and texts beyond ASCII.
TEST(OperatorList, OrderIsTheCaseInsensitiveCompare)
{
    const QStringList texts = {QStringLiteral("a_b"), QStringLiteral("A["), QStringLiteral("a^"), QStringLiteral("AB"),
                               QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("_x"),
                               QStringLiteral("`"), QStringLiteral("@1"), QStringLiteral("\u00e9t\u00e9"),
                               QStringLiteral("\u00c9T\u00c9"), QStringLiteral("ea"), QStringLiteral("\u0436"),
                               QStringLiteral("\u0416A"), QStringLiteral("x\u00df"), QStringLiteral("xs"),
                               QStringLiteral("12"), QStringLiteral("1A"), QStringLiteral("1a")};
    TOperatorList ops;
    for (const QString& t : texts)
        ops.AddObject(t);
    QStringList want;
    for (const QString& t : texts)
        if (std::none_of(want.begin(), want.end(),
                         [&](const QString& w) { return QString::compare(w, t, Qt::CaseInsensitive) == 0; }))
            want << t;
    std::sort(want.begin(), want.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QStringList got;
    for (int i = 0; i < ops.Count(); ++i)
        got << ops.Strings(i);
    EXPECT_EQ(got, want);
}

TEST(OperatorList, MergesSpellingsAndStaysSortedOverManyTexts)
{
    TOperatorList ops;
    ops.AddObject(QStringLiteral("v_b"));
    ops.AddObject(QStringLiteral("V_A"));
    ops.AddObject(QStringLiteral("V_B"));   // same text, other case: counted with the first spelling
    ops.AddObject(QStringLiteral("v_a"));
    ops.AddObject(QStringLiteral("v_b"));
    ASSERT_EQ(ops.Count(), 2);
    EXPECT_EQ(ops.Strings(0), QStringLiteral("V_A"));
    EXPECT_EQ(ops.Counter(0), 2);
    EXPECT_EQ(ops.Strings(1), QStringLiteral("v_b"));
    EXPECT_EQ(ops.Counter(1), 3);
    // A long IN list: every literal is its own operand; reading between additions sees the new ones.
    const int n = 200000;
    for (int i = n - 1; i >= 0; --i) {
        ops.AddObject(QString::number(i));
        if (i == n / 2)
            EXPECT_EQ(ops.Strings(0), QStringLiteral("100000"));
    }
    EXPECT_EQ(ops.Get_Unique(), n + 2);
    EXPECT_EQ(ops.Get_Total(), n + 5);
    EXPECT_EQ(ops.Strings(0), QStringLiteral("0"));
    EXPECT_EQ(ops.Strings(1), QStringLiteral("1"));
    EXPECT_EQ(ops.Strings(2), QStringLiteral("10"));
    EXPECT_EQ(ops.Strings(n + 1), QStringLiteral("v_b"));
    EXPECT_THROW(ops.Strings(n + 2), rtl::Exception);
}
