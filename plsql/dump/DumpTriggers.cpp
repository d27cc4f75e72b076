// CREATE TRIGGER: the heading, DML and DDL events, the WHEN condition, the
// trigger code and the CALL statement; compound triggers with their sections.
#include "plsql/dump/DumpObjectTypesSupport.h"
#include "plsql/lexer/TokenCodes.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Halstead.h"
#include "plsql/walk/Registrations.h"

namespace tw {

using namespace objdump;

namespace {

const QString kSectionKind = QStringLiteral("COMPOUND TRIGGER TIMING POINT SECTION");

enum : int { kRowTrigger = 4, kStatementTrigger = 5 };

// The trigger that owns a node; nil outside one.
Tcreate_trigger* OwningTrigger(TSTNode* ANode)
{
    for (TSTNode* n = ANode ? ANode->FParent : nullptr; n; n = n->FParent)
        if (auto* t = node_cast<Tcreate_trigger>(n))
            return t;
    return nullptr;
}

QString TriggerSimpleName(TSTNode* ANode)
{
    Tcreate_trigger* t = OwningTrigger(ANode);
    return t && t->fcompound_name ? t->fcompound_name->GetLastWord() : QString();
}

// A BLOCK_level raise that is undone however the dump ends.
struct TBlockLevel {
    TContextRec& Ctx;
    int Levels;
    explicit TBlockLevel(TContextRec& ACtx) : Ctx(ACtx), Levels(ACtx.BODY_level > 0 ? 2 : 1)
    {
        Ctx.BLOCK_level += Levels;
    }
    ~TBlockLevel() { Ctx.BLOCK_level -= Levels; }
};

} // namespace

// --- Tcreate_trigger

QString Tcreate_trigger::TriggerName()
{
    return NameText(fcompound_name);
}

QString Tcreate_trigger::GetTriggerTiming()
{
    return ftrigger_clause ? ftrigger_clause->AsString() : QString();
}

QString Tcreate_trigger::GetTriggerLevel()
{
    return ftrigger_event_clause ? ftrigger_event_clause->GetLevel() : QString();
}

void Tcreate_trigger::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TParseTreeState& st = St();
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fcreate_replace) {
        fcreate_replace->Dump(Dst, Ctx);
        if (main)
            f_Dst_Pos = fcreate_replace->f_Dst_Pos;
    }
    D(feditionable_opt, Dst, Ctx);
    if (f_RW_TRIGGER)
        App(Dst, KW("TRIGGER") + u' ');
    const QString name = TriggerName();
    if (fcompound_name) {
        fcompound_name->Dump(Dst, Ctx);
        Attr(this, Dst, Ctx, QStringLiteral("identifier"), name);
    }
    const QString kind = fcompound_dml_trigger ? QStringLiteral("COMPOUND TRIGGER") : QStringLiteral("TRIGGER");
    st.GroupObjectName = name;
    st.GroupObjectType = kind;
    if (main)
        TCRGenerator::ObjTypeFileExtConsistence(Dst, &Ctx, this, f_Dst_Pos, TParserObjectType::otTrigger, name);
    LineAt(Dst, Ctx, Step());

    TCodeObj* stat = RegisterSubprogramBounds(Dst, &Ctx, kind, name);
    if (stat) {
        stat->F_AuxCount3 = 0;
        stat->F_AuxCount4 = 0;
        stat->FNameTableAssoc = LocalNameTable.get();
        stat->FLabelTableAssoc = LocalLabels.get();
        stat->F_AuxStr2 = GetTriggerTiming();
        stat->F_AuxStr3 = GetTriggerLevel();
    }
    EnterSubprogram(this, name, stat);
    RegisterForTracing(this, Dst, Ctx, kind, stat, nullptr, false);
    // The declaration-stack entry leaves however the dump ends.
    struct Leave {
        ~Leave() { LeaveSubprogram(); }
    } leave;

    D(ftrigger_clause, Dst, Ctx);
    D(ftrigger_event_clause, Dst, Ctx);
    D(ftrigger_when_condition, Dst, Ctx);
    const bool flow = StartFlowchart(this, Dst, Ctx, name, Dst.count() - 1, name, kind);
    // The WHEN condition does not count for the trigger.
    if (main)
        THalstead::ClearLists();
    if (fcompound_dml_trigger) {
        NewLine(Dst, IndentSpaces(Ctx.gIdent + Step()) + KW("FOR") + u' ');
        fcompound_dml_trigger->Dump(Dst, Ctx);
    }
    D(ftrigger_code, Dst, Ctx);
    if (flow)
        FinishFlowchart(this, Dst, Ctx, QString(), CurrentOutputPosition(Dst));
    if (stat && main)
        THalstead::CountPrimitives(stat, CurrentOutputPosition(Dst));
    ReportUnreferencedLocals(Dst, &Ctx, LocalNameTable.get());
    Epilogue();
}

void Tcreate_trigger::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    D(fcreate_replace, Dst, Ctx);
    if (f_RW_TRIGGER)
        App(Dst, KW("TRIGGER") + u' ');
    D(fcompound_name, Dst, Ctx);
    if (ftrigger_code)
        ftrigger_code->SC_Dump(Dst, Ctx);
    if (fcompound_dml_trigger)
        fcompound_dml_trigger->SC_Dump(Dst, Ctx);
}

// --- timing and events

QString Ttrigger_clause::AsString() const
{
    if (f_RW_AFTER)
        return KW("AFTER");
    if (f_RW_BEFORE)
        return KW("BEFORE");
    if (f_RW_INSTEAD && f_RW_OF)
        return KW("INSTEAD") + u' ' + KW("OF");
    return {};
}

void Ttrigger_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const QString text = AsString();
    if (!text.isEmpty()) {
        App(Dst, text + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("fire"), text.toLower());
    }
    Epilogue();
}

QString Ttrigger_event_clause::GetLevel() const
{
    if (fdml_event_clause) {
        Tdml_event_clause_tail2* t = fdml_event_clause->fdml_event_clause_tail2;
        return t && !t->FEmpty && t->ForEachRow() ? QStringLiteral("ROW") : QStringLiteral("STATEMENT");
    }
    if (f_RW_DATABASE)
        return QStringLiteral("DATABASE");
    if (f_RW_SCHEMA)
        return QStringLiteral("SCHEMA");
    return {};
}

void Ttrigger_event_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (fdml_event_clause) {
        fdml_event_clause->Dump(Dst, Ctx);
        Epilogue();
        return;
    }
    D(fdll_event_list, Dst, Ctx);
    LineAt(Dst, Ctx, Step());
    Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("DML"));
    if (f_RW_ON)
        App(Dst, KW("ON") + u' ');
    if (f_RW_DATABASE) {
        App(Dst, KW("DATABASE") + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("database"));
    }
    D(fsimple_name, Dst, Ctx);
    if (!f_lit0.isEmpty())
        App(Dst, f_lit0);
    if (f_RW_SCHEMA) {
        App(Dst, KW("SCHEMA"));
        Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("schema"));
        if (fsimple_name)
            Attr(this, Dst, Ctx, QStringLiteral("schema_name"), fsimple_name->f__IDENTIFIER);
    }
    Epilogue();
}

void Tdml_event_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    D(fdml_event_list, Dst, Ctx);
    D(fdml_event_clause_tail, Dst, Ctx);
    D(fdml_event_clause_tail2, Dst, Ctx);
    D(ftrigger_edition_clause_opt, Dst, Ctx);
    D(ftrigger_ordering_clause_opt, Dst, Ctx);
    D(ftrigger_state_clause_opt, Dst, Ctx);
    RegisterTriggerTable(Dst);
    Epilogue();
}

void Tdml_event_clause::RegisterTriggerTable(rtl::StringList& Dst)
{
    Tdml_event_clause_tail* on = fdml_event_clause_tail;
    Tdml_event_clause_tail2* each = fdml_event_clause_tail2;
    if (!on || !each || on->OnNestedTable() || !on->fcompound_name || IsEstimating())
        return;
    const int flag = !each->FEmpty && each->ForEachRow() ? kRowTrigger : kStatementTrigger;
    RegisterTableReference(on->fcompound_name->AsString(), nullptr, flag, on->fcompound_name->f_Dst_Pos, &Dst, this);
}

void Tdml_event_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    DumpItemsJoined(this, QStringLiteral(" OR "), Dst, Ctx);
    Epilogue();
}

void Ttrg_dml_event::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_DELETE) {
        App(Dst, KW("DELETE"));
        Attr(this, Dst, Ctx, QStringLiteral("event"), QStringLiteral("delete"));
    } else if (f_RW_INSERT) {
        App(Dst, KW("INSERT"));
        Attr(this, Dst, Ctx, QStringLiteral("event"), QStringLiteral("insert"));
    } else if (f_RW_UPDATE) {
        App(Dst, KW("UPDATE"));
        Attr(this, Dst, Ctx, QStringLiteral("event"), QStringLiteral("update"));
    }
    if (f_RW_OF)
        App(Dst, u' ' + KW("OF"));
    if (fc_name_list) {
        AppendSpaceToLastLine(Dst);
        _xmlNode* of = XMLElAddChild(Dst, &Ctx, QStringLiteral("of"));
        if (of)
            static_cast<TSTNode*>(fc_name_list)->Dump_box(Dst, Ctx, of);
        else
            fc_name_list->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

void Tdml_event_clause_tail::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    LineAt(Dst, Ctx, Step());
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_ON)
        App(Dst, KW("ON") + u' ');
    if (f_RW_NESTED)
        App(Dst, KW("NESTED") + u' ');
    if (f_RW_TABLE)
        App(Dst, KW("TABLE") + u' ');
    if (fcompound_name) {
        if (IsMainDump(&Dst, &Ctx))
            fcompound_name->f_Dst_Pos = CurrentOutputPosition(Dst);
        _xmlNode* el =
            XMLElAddChild(Dst, &Ctx, f_RW_NESTED ? QStringLiteral("nested_table_column") : QStringLiteral("object"));
        DumpUnder(fcompound_name, Dst, Ctx, el);
    }
    if (f_RW_OF)
        App(Dst, u' ' + KW("OF") + u' ');
    if (fcompound_name2) {
        _xmlNode* el = XMLElAddChild(Dst, &Ctx, QStringLiteral("noneditioning_view"));
        DumpUnder(fcompound_name2, Dst, Ctx, el);
    }
    Epilogue();
}

void Tdml_event_clause_tail2::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        if (ftrg_referencing_clause) {
            LineAt(Dst, Ctx, Step());
            ftrg_referencing_clause->Dump(Dst, Ctx);
        }
        if (f_RW_FOR) {
            NewLine(Dst, IndentSpaces(Ctx.gIdent + Step()) + KW("FOR") + u' ');
            Yes(this, Dst, Ctx, "for_each_row");
        }
        if (f_RW_EACH)
            App(Dst, KW("EACH") + u' ');
        if (f_RW_ROW)
            App(Dst, KW("ROW"));
    }
    Epilogue();
}

void Ttrg_referencing_clause::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_REFERENCING)
        App(Dst, KW("REFERENCING") + u' ');
    else if (f_RW_REFERENCES)
        App(Dst, KW("REFERENCES") + u' ');
    D(freferencing_list, Dst, Ctx);
    Epilogue();
}

void Treferencing_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    // The items stand in one column.
    const int column = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (n != FirstItem())
            NewLine(Dst, IndentSpaces(column));
        n->Dump(Dst, Ctx);
    }
    Epilogue();
}

void Treferencing_item::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const char* which = f_RW_OLD ? "OLD" : f_RW_NEW ? "NEW" : f_RW_PARENT ? "PARENT" : nullptr;
    if (which) {
        App(Dst, KW(which) + u' ');
        Attr(this, Dst, Ctx, QStringLiteral("correllation_name"), QString::fromLatin1(which));
    }
    if (f_RW_AS)
        App(Dst, KW("AS") + u' ');
    if (fsimple_name) {
        fsimple_name->Dump(Dst, Ctx);
        Attr(this, Dst, Ctx, QStringLiteral("as"), fsimple_name->f__IDENTIFIER);
    }
    Epilogue();
}

void Ttrigger_edition_clause_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        LineAt(Dst, Ctx, Step());
        if (f_RW_FORWARD) {
            App(Dst, KW("FORWARD") + u' ');
            Attr(this, Dst, Ctx, QStringLiteral("crossedition"), QStringLiteral("forward"));
        } else if (f_RW_REVERSE) {
            App(Dst, KW("REVERSE") + u' ');
            Attr(this, Dst, Ctx, QStringLiteral("crossedition"), QStringLiteral("reverse"));
        }
        if (f_RW_CROSSEDITION)
            App(Dst, KW("CROSSEDITION") + u' ');
    }
    Epilogue();
}

void Ttrigger_ordering_clause_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        LineAt(Dst, Ctx, Step());
        XMLDumpEl(Dst, &Ctx, nullptr);
        if (f_RW_FOLLOWS) {
            App(Dst, KW("FOLLOWS") + u' ');
            Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("follows"));
        } else if (f_RW_PRECEDES) {
            App(Dst, KW("PRECEDES") + u' ');
            Attr(this, Dst, Ctx, QStringLiteral("type"), QStringLiteral("precedes"));
        }
        if (fc_name_list)
            fc_name_list->Dump_box(Dst, Ctx);
    }
    Epilogue();
}

void Ttrigger_state_clause_opt::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    if (!FEmpty) {
        XMLInheritParentEl(Dst, &Ctx);
        LineAt(Dst, Ctx, Step());
        if (f_RW_ENABLE) {
            App(Dst, KW("ENABLE") + u' ');
            Attr(this, Dst, Ctx, QStringLiteral("status"), QStringLiteral("enable"));
        } else if (f_RW_DISABLE) {
            App(Dst, KW("DISABLE") + u' ');
            Attr(this, Dst, Ctx, QStringLiteral("status"), QStringLiteral("disable"));
        }
    }
    Epilogue();
}

void Tdll_event_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const int column = Dst.count() > 0 ? int(Dst[Dst.count() - 1].size()) : 0;
    if (ItemCount() > 0)
        XMLDumpEl(Dst, &Ctx, nullptr);
    // At most three words of events on one line; a two-word event counts twice.
    int width = 0;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        n->Dump(Dst, Ctx);
        if (auto* e = node_cast<Tdll_event>(n))
            width += e->GetWidthSize();
        if (!NextItem(n))
            break;
        if (width < 3) {
            App(Dst, QStringLiteral(" OR "));
        } else {
            App(Dst, QStringLiteral(" OR"));
            NewLine(Dst, IndentSpaces(column));
            width = 0;
        }
    }
    Epilogue();
}

void Tdll_event::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fsimple_name1) {
        fsimple_name1->Dump(Dst, Ctx);
        QString event = fsimple_name1->f__IDENTIFIER;
        if (fsimple_name2)
            event += u' ' + fsimple_name2->f__IDENTIFIER;
        Attr(this, Dst, Ctx, QStringLiteral("event"), event);
    }
    if (fsimple_name2 && !fsimple_name2->FEmpty)
        App(Dst, QStringLiteral(" "));
    D(fsimple_name2, Dst, Ctx);
    // The reserved-word events name themselves in the element as the others do.
    if (f_RW_KEYWORD_0 == KW_CREATE || f_RW_KEYWORD_0 == KW_GRANT) {
        const char* word = f_RW_KEYWORD_0 == KW_CREATE ? "CREATE" : "GRANT";
        App(Dst, KW(word));
        if (!fsimple_name1)
            Attr(this, Dst, Ctx, QStringLiteral("event"), QString::fromLatin1(word));
    }
    Epilogue();
}

void Ttrigger_when_condition::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    LineAt(Dst, Ctx, Step());
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (f_RW_WHEN)
        App(Dst, KW("WHEN"));
    App(Dst, AddOpenParenthesis(Dst));
    D(fcondition, Dst, Ctx);
    App(Dst, AddCloseParenthesis(Dst));
    Epilogue();
}

void Ttrigger_code::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (fblock_statement) {
        if (fblock_statement->fblock_body)
            fblock_statement->fblock_body->Writetrigger_header(OwningTrigger(this));
        fblock_statement->Dump(Dst, Ctx);
        AssignPosition(fblock_statement, Dst, &Ctx);
    }
    if (fcall_statement) {
        fcall_statement->Dump(Dst, Ctx);
        AssignPosition(fcall_statement, Dst, &Ctx);
    }
    if (!f_lit0.isEmpty())
        App(Dst, f_lit0);
    Epilogue();
}

void Ttrigger_code::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag != sfNone && fblock_statement)
        fblock_statement->SC_Dump(Dst, Ctx);
}

// --- CALL

void Tcall_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    LineAt(Dst, Ctx, Step());
    XMLDumpEl(Dst, &Ctx, nullptr);
    if (CanDoAnalysis(&Dst, &Ctx))
        f_Dst_Pos = CurrentOutputPosition(Dst);
    AddToFlowchart(Ctx);
    if (f_RW_CALL)
        App(Dst, KW("CALL") + u' ');
    D(fname, Dst, Ctx);
    if (f_RW_INTO)
        App(Dst, u' ' + KW("INTO") + u' ');
    if (fsimple_name) {
        _xmlNode* into = XMLElAddChild(Dst, &Ctx, QStringLiteral("into"));
        DumpUnder(fsimple_name, Dst, Ctx, into);
    }
    if (f_RW_INDICATOR)
        App(Dst, u' ' + KW("INDICATOR") + u' ');
    if (fsimple_name2)
        DumpUnder(fsimple_name2, Dst, Ctx, fsimple_name ? fsimple_name->XMLElement() : nullptr);
    Epilogue();
}

void Tcall_statement::AddToFlowchart(TContextRec& Ctx)
{
    if (_dump_done || IsEstimating())
        return;
    TFlowchartCollection* fc = RootFlowchart(this);
    if (!fc)
        return;
    TContextRec copy = Ctx;
    _dump_done = true;
    QString text;
    {
        rtl::StringList scratch;
        EstimationSection(essEnter);
        struct Exit {
            ~Exit() { EstimationSection(essExit); }
        } exit;
        // The nested dump comes back here and returns at once.
        Dump(scratch, copy);
        text = JoinTrimmedLines(scratch, QStringLiteral(";"));
    }
    fc->AddCode(text, GetStatementLabel(2), true, 0, CodeLineMark(f_Dst_Pos, text.left(10)));
    SC_SetFlowchartPseudocode();
}

// --- compound triggers

void Tcompound_dml_trigger::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    D(Fdml_event_clause, Dst, Ctx);
    D(Ftrigger_when_condition, Dst, Ctx);
    D(Fcompound_trigger_block, Dst, Ctx);
    Epilogue();
}

void Tcompound_dml_trigger::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag != sfNone && Fcompound_trigger_block)
        Fcompound_trigger_block->SC_Dump(Dst, Ctx);
}

void Tcompound_trigger_block::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    LineAt(Dst, Ctx, Step());
    XMLDumpEl(Dst, &Ctx, nullptr);
    App(Dst, KW("COMPOUND") + u' ' + KW("TRIGGER"));
    D(Fdecl_part, Dst, Ctx);
    D(Ftrigger_timing_point_section_list, Dst, Ctx);
    Unindent(Ctx, Step());
    LineAt(Dst, Ctx, 0);
    const TTokenPosition endPos = CurrentOutputPosition(Dst);
    if (IsMainDump(&Dst, &Ctx))
        SC_RegisterCodeEnd(endPos);
    App(Dst, KW("END"));
    DumpUnitEndLabel(this, Fid_opt, TriggerSimpleName(this), Dst, Ctx, endPos);
    App(Dst, QStringLiteral(";"));
    Epilogue();
}

void Tcompound_trigger_block::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    NewLine(Dst, IndentSpaces(Ctx.gIdent + Step()) + KW("COMPOUND") + u' ' + KW("TRIGGER"));
    if (Fdecl_part)
        Fdecl_part->SC_Dump(Dst, Ctx);
    if (Ftrigger_timing_point_section_list)
        Ftrigger_timing_point_section_list->SC_Dump(Dst, Ctx);
}

void Ttrigger_timing_point_section_list::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    LineAt(Dst, Ctx, 0);
    Ctx.gIdent += Step();
    struct Back {
        rtl::StringList& Dst;
        TContextRec& Ctx;
        ~Back()
        {
            Unindent(Ctx, Step());
            LineAt(Dst, Ctx, 0);
        }
    } back{Dst, Ctx};
    if (ChildCount() > 0) {
        XMLInheritParentEl(Dst, &Ctx);
        TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx);
        if (fc)
            fc->CASE_A1(QString(), QStringLiteral("timing_point"),
                        CodeLineMark(f_Dst_Pos, QStringLiteral("timing_point")));
        for (TSTNode* section : *ChildNodes())
            section->Dump(Dst, Ctx);
        if (TFlowchartCollection* after = objdump::Flowchart(this, Dst, &Ctx))
            after->CASE_A5();
    }
    Epilogue();
}

void Ttrigger_timing_point_section_list::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    LineAt(Dst, Ctx, 0);
    Ctx.gIdent += Step();
    if (ChildNodes())
        for (TSTNode* section : *ChildNodes())
            section->SC_Dump(Dst, Ctx);
    Unindent(Ctx, Step());
    LineAt(Dst, Ctx, 0);
}

void Ttrigger_timing_point_section::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    const bool main = IsMainDump(&Dst, &Ctx);
    LineAt(Dst, Ctx, 0);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const QString text = Ftrigger_timing_point ? Ftrigger_timing_point->AsString() : QString();
    if (TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx)) {
        const QString mark = CodeLineMark(f_Dst_Pos, text);
        fc->CASE_A3(text, mark);
        fc->AddCode(text + QStringLiteral(" tps_body"), QString(), true, 0, mark);
    }
    D(Ftrigger_timing_point, Dst, Ctx);
    Attr(this, Dst, Ctx, QStringLiteral("timing_point"), text);
    App(Dst, u' ' + KW("IS") + u' ');

    Tcreate_trigger* trigger = OwningTrigger(this);
    TCodeObj* stat = RegisterSubprogramBounds(Dst, &Ctx, kSectionKind, text);
    if (stat) {
        stat->F_RootObjectType = QStringLiteral("COMPOUND TRIGGER");
        if (trigger) {
            stat->FNameTableAssoc = trigger->LocalNameTable.get();
            stat->FLabelTableAssoc = trigger->LocalLabels.get();
        }
        auto* top = new TBaseStackElement;
        top->Data = stat;
        St().ProcDeclStack.Push(top);
    }
    struct Leave {
        TCodeObj*& stat;
        ~Leave()
        {
            if (stat)
                LeaveSubprogram();
        }
    } leave{stat};
    if (main)
        THalstead::ClearLists();
    const bool flow = StartFlowchart(this, Dst, Ctx, text, Dst.count(), text, kSectionKind);
    if (Fblock_body) {
        TBlockLevel level(Ctx);
        Fblock_body->Writetrigger_header(trigger);
        Fblock_body->Dump(Dst, Ctx);
    }
    Unindent(Ctx, Step());
    LineAt(Dst, Ctx, 0);
    const TTokenPosition endPos = CurrentOutputPosition(Dst);
    App(Dst, KW("END") + u' ');
    D(Fend_label, Dst, Ctx);
    App(Dst, QStringLiteral(";"));
    if (NeedBlankLineFor(7, Ctx) || NeedBlankLineFor(4, Ctx))
        AddEmptyLineIfNeeded(Dst);
    if (flow)
        FinishFlowchart(this, Dst, Ctx, TriggerSimpleName(this), endPos);
    if (TFlowchartCollection* fc = objdump::Flowchart(this, Dst, &Ctx))
        fc->CASE_A4();
    if (stat && main) {
        stat->F_line_no2 = endPos.y;
        stat->F_pos2 = endPos.x;
        THalstead::CountPrimitives(stat, endPos);
    }
    Epilogue();
}

void Ttrigger_timing_point_section::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    NewLine(Dst, IndentSpaces(Ctx.gIdent) + (Ftrigger_timing_point ? Ftrigger_timing_point->AsString() : QString()));
    if (Fblock_body) {
        TBlockLevel level(Ctx);
        Fblock_body->Writetrigger_header(OwningTrigger(this));
        Fblock_body->SC_Dump(Dst, Ctx);
    }
    Unindent(Ctx, Step());
    NewLine(Dst, IndentSpaces(Ctx.gIdent) + KW("END") + u' ');
    D(Fend_label, Dst, Ctx);
    App(Dst, QStringLiteral(";"));
    if (NeedBlankLineFor(7, Ctx) || NeedBlankLineFor(4, Ctx))
        AddEmptyLineIfNeeded(Dst);
}

void Ttrigger_timing_point::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    App(Dst, AsString());
    Epilogue();
}

} // namespace tw
