// The DML statements: INSERT, DELETE, UPDATE and MERGE in the keyword-column
// layout, with their XML form, statistics entry, the finding on a missing
// WHERE, the flowchart item and the values that instrumented code traces.
#include "plsql/dump/DumpDmlSupport.h"
#include "plsql/format/NodeFormatting.h"
#include "plsql/walk/Registrations.h"

namespace tw {

namespace dumpdml {

void StorePositionMark(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int APadding)
{
    if (!TSTNode::CanDoAnalysis(&Dst, &Ctx))
        return;
    TTokenPosition p = CurrentOutputPosition(Dst);
    p.x += std::max(0, APadding);
    ANode->f_Dst_Pos = p;
}

void DmlStat(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, int ACluster, int ATopic,
             const QString& AObjectName)
{
    ANode->AddAnalysisStat(Dst, &Ctx, ACluster, ATopic, ANode->f_Dst_Pos, AObjectName, GetLastLineTrimmed(Dst), 0);
}

QString RenderApart(const std::function<void(rtl::StringList&)>& ARender, bool AClearFullDump)
{
    TParseTreeState& st = TreeState();
    const bool full = st.gFullDump;
    if (AClearFullDump)
        st.gFullDump = false;
    TSTNode::EstimationSection(essEnter);
    rtl::StringList scratch;
    struct Leave {
        TParseTreeState& st;
        bool full;
        bool restore;
        rtl::StringList& scratch;
        ~Leave()
        {
            FreeListObjects(scratch);
            TSTNode::EstimationSection(essExit);
            if (restore)
                st.gFullDump = full;
        }
    } leave{st, full, AClearFullDump, scratch};
    ARender(scratch);
    return JoinTrimmedLines(scratch, QStringLiteral(";"));
}

void AddCodeItem(TSTNode* ANode, TFlowchartCollection* AFlowchart, const QString& AText)
{
    const QString label = ANode->GetStatementLabel(3);
    AFlowchart->AddCode(AText, label, true, 0, stmtdump::CodeLineMark(ANode->f_Dst_Pos, AText.left(10)));
    ANode->SC_SetFlowchartPseudocode();
}

QString ModeText(Tmode* AMode)
{
    if (!AMode || AMode->FEmpty)
        return {};
    QStringList words;
    if (AMode->f_RW_IN)
        words << KW(QStringLiteral("IN"));
    if (AMode->f_RW_OUT)
        words << KW(QStringLiteral("OUT"));
    if (AMode->f_RW_NOCOPY)
        words << KW(QStringLiteral("NOCOPY"));
    if (AMode->f_RW_REF)
        words << KW(QStringLiteral("REF"));
    return words.join(u' ');
}

void HalsteadAssignment(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const QString& AOperator,
                        const QString& ATarget)
{
    HalsteadSQL(ANode, Dst, Ctx, TSTNode::hetSQLOperator, AOperator);
    if (!ATarget.isEmpty())
        HalsteadSQL(ANode, Dst, Ctx, TSTNode::hetSQLOperand, ATarget);
}

} // namespace dumpdml

using namespace dumpdml;

namespace {

int MaxLenOf(TSTNode* AClause)
{
    auto* n = dynamic_cast<TNonTerminalNode*>(AClause);
    return n ? n->GetMaxLen() : -1;
}

// Epilogue on every way out, so the semantic stack stays balanced.
struct EpilogueGuard {
    TSTNode* node;
    ~EpilogueGuard() { node->Epilogue(); }
};

// The RETURNING INTO targets of a statement.
void ReturningTargets(Treturning_opt* AReturning, rtl::StringList& AList)
{
    if (!Present(AReturning) || !AReturning->finto_list || !AReturning->finto_list->fexpr_s)
        return;
    AReturning->finto_list->fexpr_s->GetAsList(AList);
}

// The target of UPDATE and DELETE, and the THE clause and alias after the table of
// INSERT; "ONLY (t)" keeps its parentheses.
void DumpTarget(const QString& AOpen, const QString& AClose, Ttable_range* ARange,
                Tthe_clause* AThe, Tt_alias* AAlias, rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!AOpen.isEmpty())
        Append(Dst, AOpen);
    if (ARange) {
        TContextRec c = Ctx;
        c.gFirstItem = true;
        ARange->Dump(Dst, c);
    }
    if (AThe) {
        TContextRec c = Ctx;
        AThe->Dump(Dst, c);
    }
    if (!AClose.isEmpty())
        Append(Dst, AClose);
    if (Present(AAlias)) {
        AppendSpaceToLastLine(Dst);
        TContextRec c = Ctx;
        AAlias->Dump(Dst, c);
    }
}

// The keyword column: as wide as the statement's own keywords or the widest
// keyword of its WHERE and RETURNING clauses.
int TailColumnWidth(int AHead, Twhere_opt* AWhere, Treturning_opt* AReturning)
{
    int W = AHead;
    if (AWhere)
        W = std::max(W, AWhere->GetMaxLen());
    if (Present(AReturning))
        W = std::max(W, AReturning->GetMaxLen());
    return W;
}

// WHERE, RETURNING and error logging after the target and SET part.
void DumpTail(Twhere_opt* AWhere, Treturning_opt* AReturning, Terror_logging_opt* AErrors, int AIdent, int W,
              int64_t AReturningStyle, rtl::StringList& Dst, const TContextRec& Ctx)
{
    TContextRec c = Ctx;
    c.gOrigin = AIdent;
    c.gSRWWidth = W;
    if (Present(AWhere))
        AWhere->Dump_box(Dst, c);
    if (Present(AReturning)) {
        TContextRec r = c;
        r.gListStyle = int(AReturningStyle);
        DumpBoxWritten(AReturning, Dst, r);
    }
    if (Present(AErrors))
        AErrors->Dump_box(Dst, c);
}

} // namespace

// ---- INSERT

void Tinsert_statement::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    Prologue(nullptr);
    EpilogueGuard guard{this};
    const TOptionRec& Op = Opt();
    const int a = Ctx.gIdent;
    Tcond_insert_clause* cond = fmulti_table_insert ? fmulti_table_insert->fcond_insert_clause : nullptr;
    const bool conditional = Present(cond);
    int W = 0;
    int d = 0;
    if (f_RW_INSERT) {
        if (!fmulti_table_insert) {
            W = 11;
            d = 4;
        } else if (!conditional) {
            W = 10;
            d = 3;
        } else {
            d = std::max(0, cond->GetMaxLen());
            W = d + 7;
        }
    }
    W = std::max(W, MaxLenOf(ftable_range));
    if (Present(fvalues_clause))
        W = std::max(W, 6);
    if (Present(freturning_opt))
        W = std::max(W, freturning_opt->GetMaxLen());
    Ctx.gSRWWidth = W;
    const bool left = Op.InsertLeftAligned != 0;

    XMLDumpEl(Dst, &Ctx, nullptr);
    StorePositionMark(this, Dst, Ctx, left ? 0 : W - d - 7);
    AddToFlowchart(Dst, Ctx);

    if (f_RW_INSERT) {
        Append(Dst, Pad(KW(QStringLiteral("INSERT")), W - d - 1, Op.InsertLeftAligned) + u' ');
        DmlStat(this, Dst, Ctx, kClusterDml, kDmlInsert, QStringLiteral("INSERT"));
    }
    if (f_RW_INTO)
        Append(Dst, KW(QStringLiteral("INTO")) + u' ');
    if (ftable_range) {
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        c.gFirstItem = true;
        _xmlNode* into = XMLElAddChild(Dst, &Ctx, QStringLiteral("into"));
        DumpUnder(ftable_range, into, Dst, c);
    }
    DumpTarget(QString(), QString(), nullptr, fthe_clause, ft_alias, Dst, Ctx);
    if (fident_list) {
        TContextRec c = Ctx;
        c.gListStyle = int(Op.InsertWrapListsCV);
        // The list's "(" stands under the target, in the column after the keywords.
        c.gOrigin = a + W + 1;
        fident_list->Dump_box(Dst, c);
    }
    if (Present(fvalues_clause)) {
        TContextRec c = Ctx;
        c.gListStyle = int(Op.InsertWrapListsCV);
        c.gOrigin = a;
        fvalues_clause->_Put_VALUES = fvalues_clause->f_RW_VALUES != 0;
        if (!fvalues_clause->_Put_VALUES) {
            NewLine(Dst, Sp(a + W + 1));
            c.gOrigin = LastLen(Dst);
        }
        fvalues_clause->Dump_box(Dst, c);
    }
    if (fquery_expr) {
        TContextRec c = Ctx;
        c.gListStyle = int(Op.InsertWrapListsCV);
        NewLine(Dst, Sp(a + W + 1));
        c.gOrigin = LastLen(Dst);
        fquery_expr->Dump_box(Dst, c);
    }
    if (Present(freturning_opt)) {
        TContextRec c = Ctx;
        c.gOrigin = a;
        c.gSRWWidth = W;
        c.gListStyle = int(Op.InsertWrapListsRI);
        DumpBoxWritten(freturning_opt, Dst, c);
    }
    if (Present(ferror_logging_opt)) {
        TContextRec c = Ctx;
        c.gOrigin = a;
        ferror_logging_opt->Dump_box(Dst, c);
    }
    if (fmulti_table_insert) {
        TContextRec c = Ctx;
        fmulti_table_insert->Dump(Dst, c);
    }
}

void Tinsert_statement::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tinsert_statement::AddToFlowchart(rtl::StringList& Dst, TContextRec& Ctx)
{
    AddLinearFlowchartItem(this, _dump_done, Dst, Ctx, true, [&](rtl::StringList& S) { Dump_box(S, Ctx); });
}

void Tinsert_statement::GetTraceValuesBefore(rtl::StringList& AList, QString& ACaption)
{
    ACaption = QStringLiteral("INSERT values");
    if (Present(fvalues_clause) && fvalues_clause->fexpr_sp && fvalues_clause->fexpr_sp->fexpr_s)
        fvalues_clause->fexpr_sp->fexpr_s->GetAsList(AList);
}

void Tinsert_statement::GetTraceValuesAfter(rtl::StringList& AList, QString& ACaption)
{
    ACaption = QStringLiteral("RETURNING values");
    ReturningTargets(freturning_opt, AList);
}

// ---- DELETE

void Tdelete_statement::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLDumpEl(Dst, &Ctx, nullptr);
    Prologue(nullptr);
    EpilogueGuard guard{this};
    const TOptionRec& Op = Opt();
    const int a = Ctx.gIdent;
    const int W =
        TailColumnWidth((f_RW_DELETE ? 6 : 0) + (f_RW_FROM ? 5 : 0) + (f_RW_ONLY ? 5 : 0), fwhere_opt, freturning_opt);
    QString group;
    if (f_RW_DELETE)
        group = KW(QStringLiteral("DELETE"));
    if (f_RW_FROM)
        group += (group.isEmpty() ? QString() : QStringLiteral(" ")) + KW(QStringLiteral("FROM"));
    if (f_RW_ONLY) {
        group += (group.isEmpty() ? QString() : QStringLiteral(" ")) + KW(QStringLiteral("ONLY"));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("only"), QStringLiteral("yes"));
    }
    Ctx.gSRWWidth = W;
    StorePositionMark(this, Dst, Ctx, Op.DeleteLeftAligned ? 0 : W - int(group.size()));
    AddToFlowchart(Dst, Ctx);

    Append(Dst, Pad(group, W, Op.DeleteLeftAligned) + u' ');
    DmlStat(this, Dst, Ctx, kClusterDml, kDmlDelete, QStringLiteral("DELETE"));
    if (fwhere_opt && fwhere_opt->FEmpty)
        RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleDmlWithoutWhere, f_Dst_Pos, group);

    TContextRec t = Ctx;
    t.gOrigin = LastLen(Dst);
    DumpTarget(f_lit0, f_lit1, ftable_range, fthe_clause, ft_alias, Dst, t);
    DumpTail(fwhere_opt, freturning_opt, ferror_logging_opt, a, W, Op.DeleteWrapListsRI, Dst, Ctx);
}

void Tdelete_statement::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tdelete_statement::AddToFlowchart(rtl::StringList& Dst, TContextRec& Ctx)
{
    AddLinearFlowchartItem(this, _dump_done, Dst, Ctx, true, [&](rtl::StringList& S) { Dump_box(S, Ctx); });
}

QString Tdelete_statement::GetDatasetList()
{
    return BuildFromTableList(ftable_range);
}

void Tdelete_statement::GetTraceValuesAfter(rtl::StringList& AList, QString& ACaption)
{
    ACaption = QStringLiteral("RETURNING values");
    ReturningTargets(freturning_opt, AList);
}

// ---- UPDATE

void Tupdate_statement::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLDumpEl(Dst, &Ctx, nullptr);
    Prologue(nullptr);
    EpilogueGuard guard{this};
    const TOptionRec& Op = Opt();
    const int a = Ctx.gIdent;
    const int W = TailColumnWidth((f_RW_UPDATE ? 6 : 0) + (f_RW_ONLY ? 5 : 0), fwhere_opt, freturning_opt);
    Ctx.gSRWWidth = W;
    QString group;
    if (f_RW_UPDATE) {
        group = KW(QStringLiteral("UPDATE"));
        if (f_RW_ONLY) {
            group += u' ' + KW(QStringLiteral("ONLY"));
            XMLElSetAttr(Dst, &Ctx, QStringLiteral("only"), QStringLiteral("yes"));
        }
    }
    StorePositionMark(this, Dst, Ctx, Op.UpdateLeftAligned ? 0 : W - int(group.size()));
    AddToFlowchart(Dst, Ctx);
    if (f_RW_UPDATE) {
        Append(Dst, Pad(group, W, Op.UpdateLeftAligned) + u' ');
        DmlStat(this, Dst, Ctx, kClusterDml, kDmlUpdate, QStringLiteral("UPDATE"));
    }
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("where_present"), Present(fwhere_opt) ? QStringLiteral("yes") : QStringLiteral("no"));
    if (fwhere_opt && fwhere_opt->FEmpty)
        RegisterHardcodedRuleViolation(Dst, &Ctx, kRuleDmlWithoutWhere, f_Dst_Pos, GetLastLineTrimmed(Dst));

    DumpTarget(f_lit0, f_lit1, ftable_range, fthe_clause, ft_alias, Dst, Ctx);
    if (f_RW_SET) {
        NewLine(Dst, Sp(a) + Pad(KW(QStringLiteral("SET")), W, Op.UpdateLeftAligned) + u' ');
        TContextRec c = Ctx;
        if (fassignment_list)
            fassignment_list->Dump(Dst, c);
        if (fupd_value2)
            fupd_value2->Dump(Dst, c);
    }
    DumpTail(fwhere_opt, freturning_opt, ferror_logging_opt, a, W, Op.UpdateWrapListsRI, Dst, Ctx);
}

void Tupdate_statement::SC_Dump(rtl::StringList&, TContextRec&) {}

void Tupdate_statement::AddToFlowchart(rtl::StringList& Dst, TContextRec& Ctx)
{
    AddLinearFlowchartItem(this, _dump_done, Dst, Ctx, true, [&](rtl::StringList& S) { Dump_box(S, Ctx); });
}

void Tupdate_statement::GetTraceValuesAfter(rtl::StringList& AList, QString& ACaption)
{
    ACaption = QStringLiteral("RETURNING values");
    ReturningTargets(freturning_opt, AList);
}

// ---- MERGE

void Tmerge_statement::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    const int W = 10;
    const int a = Ctx.gIdent;
    Ctx.gSRWWidth = W;
    if (CanDoAnalysis(&Dst, &Ctx)) {
        StorePositionMark(this, Dst, Ctx, 0);
        AddLinearFlowchartItem(this, _dump_done, Dst, Ctx, true, [&](rtl::StringList& S) { Dump_box(S, Ctx); });
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    Prologue(nullptr);
    EpilogueGuard guard{this};
    const TOptionRec& Op = Opt();

    QString group = f_RW_MERGE ? KW(QStringLiteral("MERGE")) : QString();
    if (f_RW_INTO)
        group += (group.isEmpty() ? QString() : QStringLiteral(" ")) + KW(QStringLiteral("INTO"));
    Append(Dst, Pad(group, W, Op.SelectLeftAligned) + u' ');

    _xmlNode* into = XMLElAddChild(Dst, &Ctx, QStringLiteral("into"));
    if (ftable_range) {
        TContextRec c = Ctx;
        c.gOrigin = LastLen(Dst);
        c.gFirstItem = true;
        DumpUnder(ftable_range, into, Dst, c);
    }
    DmlStat(this, Dst, Ctx, kClusterDml, kDmlMerge, QStringLiteral("MERGE"));
    if (Present(ft_alias1)) {
        AppendSpaceToLastLine(Dst);
        TContextRec c = Ctx;
        DumpUnder(ft_alias1, into, Dst, c);
        AppendSpaceToLastLine(Dst);
    }
    if (f_RW_USING)
        NewLine(Dst, Sp(a + Step()) + KW(QStringLiteral("USING")) + u' ');
    {
        TContextRec c = Ctx;
        c.gOrigin = a + W;
        _xmlNode* using_ = XMLElAddChild(Dst, &Ctx, QStringLiteral("using"));
        if (fquery_expr)
            BoxUnder(fquery_expr, using_, Dst, c);
        if (fusing_table_range) {
            TContextRec t = c;
            t.gOrigin = LastLen(Dst);
            t.gFirstItem = true;
            DumpUnder(fusing_table_range, using_, Dst, t);
        }
        if (Present(ft_alias2)) {
            AppendSpaceToLastLine(Dst);
            TContextRec t = c;
            DumpUnder(ft_alias2, using_, Dst, t);
        }
    }
    if (fmerge_cond)
        fmerge_cond->Dump_box(Dst, Ctx);
    const bool insertFirst = f_rule_no == 2 || f_rule_no == 6;
    auto dumpMatched = [&] {
        if (fmerge_matched) {
            TContextRec c = Ctx;
            fmerge_matched->Dump(Dst, c);
        }
    };
    if (insertFirst) {
        if (fmerge_not_matched)
            fmerge_not_matched->Dump_box(Dst, Ctx);
        dumpMatched();
    } else {
        dumpMatched();
        if (fmerge_not_matched)
            fmerge_not_matched->Dump_box(Dst, Ctx);
    }
    if (Present(f_error_logging_opt)) {
        TContextRec c = Ctx;
        c.gOrigin = a;
        f_error_logging_opt->Dump_box(Dst, c);
    }
}

void Tmerge_statement::SC_Dump(rtl::StringList&, TContextRec&) {}

} // namespace tw
