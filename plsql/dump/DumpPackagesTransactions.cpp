// COMMIT, ROLLBACK, SAVEPOINT, SET TRANSACTION and LOCK TABLE: keywords with
// their options mirrored as attributes, one flowchart box and one statistic
// each, and the transaction-control check for COMMIT and ROLLBACK.
#include "plsql/dump/DumpPackagesSupport.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/Registrations.h"

namespace tw {

using namespace pkgdump;

namespace {

void Attr(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const char* AName, const QString& AValue)
{
    ANode->XMLElSetAttr(Dst, &Ctx, QString::fromLatin1(AName), AValue);
}

void Yes(TSTNode* ANode, rtl::StringList& Dst, TContextRec& Ctx, const char* AName)
{
    Attr(ANode, Dst, Ctx, AName, QStringLiteral("yes"));
}

} // namespace

// --- COMMIT

void Tcommit_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(nullptr);
    if (stmtdump::Flowchart(this, Dst, &Ctx)) {
        QString tail;
        if (f_RW_WORK || (fwork_opt && !fwork_opt->FEmpty && fwork_opt->f_RW_WORK))
            tail = QStringLiteral(" WORK");
        if (fcomment_opt && !fcomment_opt->FEmpty && !fcomment_opt->f_char_string2.isEmpty())
            tail = u' ' + fcomment_opt->f_char_string2;
        const QString code = QStringLiteral("COMMIT") + tail;
        FlowchartCodeBox(this, Dst, Ctx, code + u';', code.left(10));
    }
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_COMMIT)
        Append(Dst, KW("COMMIT"));
    AddStat(this, Dst, Ctx, wcDML, 5, f_Dst_Pos, QStringLiteral("COMMIT"), GetLastLineTrimmed(Dst));
    stmtdump::DumpOpt(fwork_opt, Dst, Ctx);
    if (f_RW_WORK) {
        Append(Dst, KWs("WORK"));
        Yes(this, Dst, Ctx, "work");
    }
    stmtdump::DumpOpt(fcomment_opt, Dst, Ctx);
    if (fcommit_force_tail)
        fcommit_force_tail->Dump_box(Dst, Ctx);
    CheckCommitInAutonomousTransaction(f_Dst_Pos, Dst, &Ctx);
    Epilogue();
}

void Tcomment_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_COMMENT)
        Append(Dst, KWs("COMMENT"));
    if (!f_char_string2.isEmpty()) {
        Append(Dst, u' ' + f_char_string2);
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("comment"), f_char_string2);
    }
    if (fcommit_tail1)
        fcommit_tail1->Dump_box(Dst, Ctx);
}

void Tcommit_tail1::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_WRITE) {
        Append(Dst, KWs("WRITE"));
        Yes(this, Dst, Ctx, "write");
    }
    auto wait = [&] {
        if (fwait_nowait)
            fwait_nowait->Dump_box(Dst, Ctx);
    };
    auto batch = [&] {
        if (fbatch_immediate)
            fbatch_immediate->Dump_box(Dst, Ctx);
    };
    if (fRuleNo == 2 || fRuleNo == 4) {
        wait();
        batch();
    } else if (fRuleNo == 3 || fRuleNo == 5) {
        batch();
        wait();
    }
}

void Twait_nowait::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_WAIT) {
        Append(Dst, KWs("WAIT"));
        Yes(this, Dst, Ctx, "wait");
    }
    if (f_RW_NOWAIT) {
        Append(Dst, KWs("NOWAIT"));
        Yes(this, Dst, Ctx, "nowait");
    }
}

void Tbatch_immediate::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_BATCH) {
        Append(Dst, KWs("BATCH"));
        Yes(this, Dst, Ctx, "batch");
    }
    if (f_RW_IMMEDIATE) {
        Append(Dst, KWs("IMMEDIATE"));
        Yes(this, Dst, Ctx, "immediate");
    }
}

void Tcommit_force_tail::Dump_box(rtl::StringList& Dst, TContextRec Ctx)
{
    if (!f_RW_FORCE)
        return;
    XMLInheritParentEl(Dst, &Ctx);
    Append(Dst, KWs("FORCE"));
    QString t;
    if (f_RW_CORRUPT_XID)
        t += KWs("CORRUPT_XID");
    if (f_RW_CORRUPT_XID_ALL)
        t += KWs("CORRUPT_XID_ALL");
    if (!f_char_string2.isEmpty())
        t += u' ' + f_char_string2;
    if (!f_lit0.isEmpty())
        t += f_lit0 + u' ';
    t += f_numeric_lit;
    Append(Dst, t);
    Attr(this, Dst, Ctx, "force", t);
}

// --- ROLLBACK and SAVEPOINT

void Trollback_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    MeasuredFlowchartBox(this, Dst, Ctx, false);
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ROLLBACK)
        Append(Dst, KW("ROLLBACK"));
    AddStat(this, Dst, Ctx, wcDML, 6, f_Dst_Pos, QStringLiteral("ROLLBACK"), GetLastLineTrimmed(Dst));
    stmtdump::DumpOpt(fwork_opt, Dst, Ctx);
    if (fsavepoint_opt) {
        if (fsavepoint_opt->fsavepoint_statement)
            fsavepoint_opt->fsavepoint_statement->_stat_flag = false;
        fsavepoint_opt->Dump(Dst, Ctx);
    }
    CheckCommitInAutonomousTransaction(f_Dst_Pos, Dst, &Ctx);
    Epilogue();
}

void Twork_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty || !f_RW_WORK)
        return;
    XMLInheritParentEl(Dst, &Ctx);
    XMLElSetAttr(Dst, &Ctx, QStringLiteral("work"), QStringLiteral("yes"));
    Append(Dst, KWs("WORK"));
}

void Tsavepoint_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_TO)
        Append(Dst, u' ' + KW("TO") + u' ');
    stmtdump::DumpOpt(fsavepoint_statement, Dst, Ctx);
    // TO name: the name's element stands directly under the statement's.
    stmtdump::DumpOpt(fsimple_name, Dst, Ctx);
}

void Tsavepoint_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(nullptr);
    // The savepoint named by ROLLBACK TO is part of the ROLLBACK's box.
    if (_stat_flag && stmtdump::Flowchart(this, Dst, &Ctx))
        FlowchartCodeBox(this, Dst, Ctx,
                         QStringLiteral("SAVEPOINT ") + (fsimple_name ? fsimple_name->AsString() : QString()) + u';',
                         QStringLiteral("SAVEPOINT"));
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_SAVEPOINT)
        Append(Dst, KW("SAVEPOINT") + u' ');
    if (St().AnalysisEnabled && _stat_flag)
        AddStat(this, Dst, Ctx, wcDML, 7, f_Dst_Pos, QStringLiteral("SAVEPOINT"), GetLastLineTrimmed(Dst));
    if (fsimple_name) {
        fsimple_name->XMLInheritParentEl(Dst, &Ctx);
        fsimple_name->Dump(Dst, Ctx);
    }
    Epilogue();
}

// --- SET TRANSACTION

void Tset_transaction_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    MeasuredFlowchartBox(this, Dst, Ctx, false);
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_SET)
        Append(Dst, KW("SET") + u' ');
    if (f_RW_TRANSACTION)
        Append(Dst, KW("TRANSACTION"));
    AddStat(this, Dst, Ctx, wcDML, 8, f_Dst_Pos, QStringLiteral("SET TRANSACTION"), GetLastLineTrimmed(Dst));
    if (f_RW_READ)
        Append(Dst, KWs("READ"));
    if (f_RW_ONLY) {
        Append(Dst, KWs("ONLY"));
        Attr(this, Dst, Ctx, "type", QStringLiteral("READ ONLY"));
    }
    if (f_RW_WRITE) {
        Append(Dst, KWs("WRITE"));
        Attr(this, Dst, Ctx, "type", QStringLiteral("READ WRITE"));
    }
    if (f_RW_ISOLATION)
        Append(Dst, KWs("ISOLATION"));
    if (f_RW_LEVEL)
        Append(Dst, KWs("LEVEL"));
    stmtdump::DumpOpt(fisol_level, Dst, Ctx);
    if (f_RW_USE)
        Append(Dst, KWs("USE"));
    if (f_RW_ROLLBACK)
        Append(Dst, KWs("ROLLBACK"));
    if (f_RW_SEGMENT)
        Append(Dst, KWs("SEGMENT"));
    if (fsimple_name) {
        Append(Dst, QStringLiteral(" "));
        fsimple_name->Dump(Dst, Ctx);
    }
    stmtdump::DumpOpt(f_name_string_opt, Dst, Ctx);
    Epilogue();
}

void Tisol_level::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_SERIALIZABLE) {
        Append(Dst, KWs("SERIALIZABLE"));
        Attr(this, Dst, Ctx, "isolation_level", QStringLiteral("SERIALIZABLE"));
    }
    if (f_RW_READ) {
        Append(Dst, KWs("READ"));
        Attr(this, Dst, Ctx, "isolation_level", QStringLiteral("READ COMMITTED"));
        if (f_RW_COMMITTED)
            Append(Dst, KWs("COMMITTED"));
    }
}

void Tname_string_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (FEmpty)
        return;
    XMLInheritParentEl(Dst, &Ctx);
    if (f_RW_NAME) {
        Append(Dst, u' ' + KW("NAME") + u' ');
        Attr(this, Dst, Ctx, "name", f_char_string2);
    }
    Append(Dst, f_char_string2);
}

// --- LOCK TABLE

void Tlock_table_statement::AddToFlowchart(rtl::StringList& Dst, TContextRec& Ctx)
{
    MeasuredFlowchartBox(this, Dst, Ctx, false);
}

void Tlock_table_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    Prologue(nullptr);
    AddToFlowchart(Dst, Ctx);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_LOCK)
        Append(Dst, KW("LOCK") + u' ');
    AddStat(this, Dst, Ctx, wcDML, 4, f_Dst_Pos, QStringLiteral("LOCK"), GetLastLineTrimmed(Dst));
    if (f_RW_TABLE)
        Append(Dst, KW("TABLE") + u' ');
    stmtdump::DumpOpt(ftable_range, Dst, Ctx);
    if (f_RW_IN)
        Append(Dst, u' ' + KW("IN") + u' ');
    stmtdump::DumpOpt(flock_mode, Dst, Ctx);
    if (f_RW_MODE)
        Append(Dst, KWs("MODE"));
    stmtdump::DumpOpt(fnowait_opt, Dst, Ctx);
    Epilogue();
}

void Tlock_mode::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    XMLInheritParentEl(Dst, &Ctx);
    struct Word {
        int32_t Tlock_mode::*flag;
        const char* text;
    };
    static const std::vector<std::vector<Word>> kWords = {
        {{&Tlock_mode::f_RW_ROW, "ROW"}, {&Tlock_mode::f_RW_SHARE, "SHARE"}},
        {{&Tlock_mode::f_RW_ROW, "ROW"}, {&Tlock_mode::f_RW_EXCLUSIVE, "EXCLUSIVE"}},
        {{&Tlock_mode::f_RW_SHARE, "SHARE"}, {&Tlock_mode::f_RW_UPDATE, "UPDATE"}},
        {{&Tlock_mode::f_RW_SHARE, "SHARE"}},
        {{&Tlock_mode::f_RW_SHARE, "SHARE"}, {&Tlock_mode::f_RW_ROW, "ROW"}, {&Tlock_mode::f_RW_EXCLUSIVE, "EXCLUSIVE"}},
        {{&Tlock_mode::f_RW_EXCLUSIVE, "EXCLUSIVE"}},
    };
    if (rule_No < 1 || rule_No > int(kWords.size()))
        return;
    QStringList words;
    for (const Word& w : kWords[size_t(rule_No - 1)])
        if (this->*w.flag)
            words << KW(w.text);
    const QString text = words.join(u' ');
    if (!text.isEmpty()) {
        Append(Dst, text);
        Attr(this, Dst, Ctx, "lock_mode", text);
    }
}

} // namespace tw
