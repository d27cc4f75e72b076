// Exception declarations, exception sections, handlers, their choices and
// RAISE: the exception statistics, the flowchart's exception boxes and the
// handler and RAISE checks.
#include "plsql/dump/DumpPackagesSupport.h"
#include "plsql/format/DeclLists.h"
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/BuiltinChecks.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include <algorithm>
#include <iterator>

namespace tw {

using namespace pkgdump;

namespace {

const char* const kMaskedByNull = "{C11159E0-724E-4BC1-BEB4-4B508884CB2C}";
const char* const kFunctionHandlerWithoutReturn = "{6E8E4CE8-5857-4928-A32D-770CE399B793}";
const char* const kRaisePredefined = "{6819F580-07C1-4426-AC3B-64371518C8D4}";
const char* const kRaiseUserDefined = "{B389A37A-D656-452A-8A47-29D1F492450D}";

// The predefined exceptions in the order of their statistics topics (from 6).
const char* const kPredefined[] = {
    "ACCESS_INTO_NULL",    "CASE_NOT_FOUND",         "COLLECTION_IS_NULL",      "CURSOR_ALREADY_OPEN",
    "DUP_VAL_ON_INDEX",    "INVALID_CURSOR",         "INVALID_NUMBER",          "LOGIN_DENIED",
    "NO_DATA_FOUND",       "NOT_LOGGED_ON",          "ROWTYPE_MISMATCH",        "SELF_IS_NULL",
    "STORAGE_ERROR",       "SUBSCRIPT_BEYOND_COUNT", "SUBSCRIPT_OUTSIDE_LIMIT", "SYS_INVALID_ROWID",
    "TIMEOUT_ON_RESOURCE", "TOO_MANY_ROWS",          "VALUE_ERROR",             "ZERO_DIVIDE",
};

int PredefinedTopic(const QString& AUpper)
{
    for (int i = 0; i < int(std::size(kPredefined)); ++i)
        if (AUpper == QLatin1String(kPredefined[i]))
            return 6 + i;
    return 0;
}

// One step up when the node is a T.
template <class T>
bool StepUp(const TSTNode*& ANode)
{
    if (!dynamic_cast<const T*>(ANode))
        return false;
    ANode = ANode->FParent;
    return true;
}

// The label of the block whose exception section holds the handler.
QString HandledBlockLabel(const Texception_handler* AHandler)
{
    const TSTNode* n = AHandler->FParent;
    if (!(StepUp<Texcept_handler_part>(n) && StepUp<Texcept_handler_part_opt>(n) && StepUp<Thandled_stmt_s>(n)
          && StepUp<Tblock_body>(n) && StepUp<Tblock_statement>(n) && StepUp<Tcompound_statement>(n)))
        return {};
    auto* stmt = node_cast<const Tstatement>(n);
    if (!stmt || !stmt->fopt_label || stmt->fopt_label->FEmpty || !stmt->fopt_label->fsimple_name)
        return {};
    return stmt->fopt_label->fsimple_name->f__IDENTIFIER;
}

// The choices' names in source order: simple names, or a selected component's text.
void ChoiceNames(const Texcept_choice_s* AList, QStringList& ANames)
{
    if (!AList)
        return;
    ChoiceNames(AList->fexcept_choice_s, ANames);
    Tname* name = AList->fexcept_choice ? AList->fexcept_choice->fname : nullptr;
    if (!name)
        return;
    if (name->fsimple_name)
        ANames << name->fsimple_name->f__IDENTIFIER;
    else if (name->fselected_comp)
        ANames << name->fselected_comp->AsString();
}

} // namespace

// --- Texception_decl

void Texception_decl::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    // The declaration list makes the element when it writes the item.
    XMLInheritParentEl(Dst, &Ctx);
    auto* item = new Tx_exception_decl;
    item->s_IDENTIFIER = ApplyIdentifierCase(f__IDENTIFIER);
    item->s1 = KW("EXCEPTION");
    item->s2 = QStringLiteral(";");
    ExceptionDeclList().Append(item);
    Epilogue();
}

// --- Texcept_handler_part

void Texcept_handler_part::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    TParseTreeState& st = St();
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        if (TCodeObj* top = st.ProcDeclStack.GetTopCodeObj())
            ++top->F_AuxCount2;
    XMLDumpEl(Dst, &Ctx, nullptr);
    ++st.ExceptHandlerLevel;
    struct Level {
        TParseTreeState& st;
        ~Level() { --st.ExceptHandlerLevel; }
    } level{st};
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_EXCEPTION) {
        NewLine(Dst, IndentSpaces(std::max(0, Ctx.gIdent - IndentSize())));
        if (main) {
            f_Dst_Pos = CurrentOutputPosition(Dst);
            XMLElRememberPosition(Dst, &Ctx, f_Dst_Pos);
        }
        Append(Dst, KW("EXCEPTION"));
    }
    if (main)
        SC_RegisterCodeStart(f_Dst_Pos);
    AddStat(this, Dst, Ctx, wcException, 2, f_Dst_Pos, QStringLiteral("Exception handler"), GetLastLineTrimmed(Dst));
    if (TFlowchartCollection* fc = stmtdump::Flowchart(this, Dst, &Ctx))
        fc->EXCEPTION_HANDLER_A1(stmtdump::CodeLineMark(f_Dst_Pos, QStringLiteral("EXCEPTION")));
    _return_count = 0;
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        auto* handler = node_cast<Texception_handler>(n);
        if (!handler) {
            n->Dump(Dst, Ctx);
            continue;
        }
        handler->is_Last = NextItem(n) == nullptr;
        handler->Dump(Dst, Ctx);
        const int returns = handler->fstatements ? handler->fstatements->_return_count : 0;
        handler->XMLElSetAttr(Dst, &Ctx, QStringLiteral("returns"), returns);
        _return_count += returns;
    }
    if (TFlowchartCollection* fc = stmtdump::Flowchart(this, Dst, &Ctx))
        fc->EXCEPTION_HANDLER_A2();
    Epilogue();
}

void Texcept_handler_part::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    TParseTreeState& st = St();
    ++st.PseudocodeExceptHandlerLevel;
    if (f_RW_EXCEPTION) {
        NewLine(Dst, IndentText(Ctx, 1, IndentSize()) + KW("EXCEPTION"));
        const int line = Dst.count() - 1;
        SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
        SC_LinkPsStartLine(line);
    }
    for (TSTNode* n = FirstItem(); n; n = NextItem(n)) {
        if (auto* handler = node_cast<Texception_handler>(n))
            handler->is_Last = NextItem(n) == nullptr;
        n->SC_Dump(Dst, Ctx);
    }
    if (f_RW_EXCEPTION)
        Ctx.gIdent = std::max(0, Ctx.gIdent - IndentSize());
    --st.PseudocodeExceptHandlerLevel;
}

// --- Texception_handler

void Texception_handler::WriteHandledTrace(rtl::StringList& Dst, TContextRec& Ctx)
{
    TInstrCodeSubprogramData* data = nullptr;
    if (!St().InstrumentedCodeMode || !IsMainDump(&Dst, &Ctx) || !TryGetInstrCodeSubprogramData(data) || !data
        || !data->FTraceExitPoints)
        return;
    QStringList names;
    ChoiceNames(fexcept_choice_s, names);
    TContextRec c = Ctx;
    c.gIdent += IndentSize();
    AddInstrTraceCall(Dst, c, QStringLiteral("procedure_end"), QString(), QStringLiteral("FALSE"),
                      QStringLiteral(" ** Handled block <") + HandledBlockLabel(this) + QStringLiteral(">: <")
                          + names.join(QStringLiteral(" OR ")) + QStringLiteral("> exception catched"),
                      true);
}

void Texception_handler::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    TParseTreeState& st = St();
    const bool main = IsMainDump(&Dst, &Ctx);
    if (f_RW_WHEN) {
        NewLine(Dst, IndentText(Ctx, 4, 0));
        if (main) {
            f_Dst_Pos = CurrentOutputPosition(Dst);
            XMLElRememberPosition(Dst, &Ctx, f_Dst_Pos);
            SC_RegisterCodeStart(f_Dst_Pos);
        }
        Append(Dst, KW("WHEN") + u' ');
    }
    if (fexcept_choice_s) {
        if (TFlowchartCollection* fc = stmtdump::Flowchart(this, Dst, &Ctx)) {
            const QString text = fexcept_choice_s->AsString();
            fc->EXCEPTION_HANDLER_A3(text, is_Last, stmtdump::CodeLineMark(f_Dst_Pos, text.left(12)));
        }
        fexcept_choice_s->Dump(Dst, Ctx);
    }
    AddStat(this, Dst, Ctx, wcException, 3, f_Dst_Pos, QStringLiteral("Exception handler"),
            OutputLine(Dst, f_Dst_Pos, true));
    if (f_RW_THEN) {
        Append(Dst, u' ' + KW("THEN"));
        WriteHandledTrace(Dst, Ctx);
        Ctx.gIdent += IndentSize();
        if (fstatements) {
            TCodeObj* code = st.ProcDeclStack.GetTopCodeObj();
            TRuntimeGlobals* g = RuntimeGlobals();
            // The RETURNs counted before the handler still count for the
            // code around it (a package's initialisation section).
            const int returnsBefore = g ? g->ReturnCount : 0;
            if (main) {
                if (code)
                    code->FExcHandlerRaiseCount = 0;
                if (g)
                    g->ReturnCount = 0;
            }
            const TTokenPosition nullPos{Ctx.gIdent + 1, Dst.count() + 1};
            if (fstatements->OnlyStatementIsNULL())
                stmtdump::Finding(this, Dst, &Ctx, kMaskedByNull, nullPos, QStringLiteral("NULL;"));
            fstatements->Dump(Dst, Ctx);
            if (TFlowchartCollection* fc = stmtdump::Flowchart(this, Dst, &Ctx))
                fc->EXCEPTION_HANDLER_A4();
            if (main && code) {
                QString descr = code->F_obj_name;
                if (fexcept_choice_s)
                    descr += QStringLiteral(", exception name: ") + fexcept_choice_s->AsString();
                if (code->F_obj_type == QStringLiteral("FUNCTION") && g && g->ReturnCount == 0
                    && code->FExcHandlerRaiseCount == 0 && g->BlockBodyLevel < 2)
                    stmtdump::Finding(this, Dst, &Ctx, kFunctionHandlerWithoutReturn, f_Dst_Pos, descr);
            }
            if (main && g)
                g->ReturnCount += returnsBefore;
        }
        Ctx.gIdent -= IndentSize();
    }
    Epilogue();
}

void Texception_handler::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (f_RW_WHEN) {
        NewLine(Dst, IndentText(Ctx, 4, 0) + KW("WHEN") + u' ');
        const int line = Dst.count() - 1;
        SC_DumpStatementPseudocodeByType(Dst, Ctx, sfInline);
        SC_LinkPsStartLine(line);
    }
    stmtdump::DumpOpt(fexcept_choice_s, Dst, Ctx);
    if (f_RW_THEN) {
        const bool marked = fstatements && fstatements->SC_Flag != sfNone;
        Append(Dst, u' ' + KW(marked ? "THEN" : "THEN..."));
        if (fstatements) {
            TContextRec c = Ctx;
            c.gIdent += IndentSize();
            fstatements->SC_Dump(Dst, c);
        }
    }
}

// --- Texcept_choice_s

void Texcept_choice_s::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    if (fexcept_choice_s) {
        fexcept_choice_s->Dump(Dst, Ctx);
        if (f_RW_OR)
            Append(Dst, u' ' + KW("OR") + u' ');
    }
    stmtdump::DumpOpt(fexcept_choice, Dst, Ctx);
    Epilogue();
}

void Texcept_choice_s::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (fexcept_choice_s) {
        fexcept_choice_s->SC_Dump(Dst, Ctx);
        if (f_RW_OR)
            Append(Dst, u' ' + KW("OR") + u' ');
    }
    if (fexcept_choice)
        fexcept_choice->SC_Dump(Dst, Ctx);
}

QString Texcept_choice_s::AsString()
{
    // Making the text registers nothing.
    const bool estimate = !HalsteadModel_1();
    if (estimate)
        EstimationSection(essEnter);
    struct Leave {
        bool on;
        ~Leave()
        {
            if (on)
                TSTNode::EstimationSection(essExit);
        }
    } leave{estimate};
    QString s = fexcept_choice_s ? fexcept_choice_s->AsString() : QString();
    if (fexcept_choice_s && f_RW_OR)
        s += u' ' + KW("OR") + QStringLiteral("\r\n");
    if (fexcept_choice)
        s += fexcept_choice->AsString();
    return s;
}

// --- Texcept_choice

QString Texcept_choice::AsString()
{
    return fname ? fname->AsString2() : QString();
}

void Texcept_choice::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLInheritParentEl(Dst, &Ctx);
    const bool main = IsMainDump(&Dst, &Ctx);
    if (fname) {
        if (main)
            f_Dst_Pos = CurrentOutputPosition(Dst);
        fname->setXMLElementTagNameOverride(QStringLiteral("exception"));
        fname->Dump(Dst, Ctx);
    }
    const QString N = fname && fname->fsimple_name ? fname->fsimple_name->f__IDENTIFIER : QString();
    if (fname && fname->fsimple_name) {
        // The first choice starts the list, so a second dump of the tree writes it anew.
        auto* list = node_cast<Texcept_choice_s>(FParent);
        const bool first = !list || !list->fexcept_choice_s;
        const QString old = first ? QString() : XMLElGetAttr(QStringLiteral("exception_name"));
        XMLElSetAttr(Dst, &Ctx, QStringLiteral("exception_name"),
                     old.isEmpty() ? fname->fsimple_name->AsString()
                                   : old + QStringLiteral(" OR ") + fname->fsimple_name->AsString());
    }
    if (St().AnalysisEnabled && !N.isEmpty()) {
        const QString U = UpperCaseInvariant(N);
        const QString line = OutputLine(Dst, f_Dst_Pos, true);
        if (U == QStringLiteral("OTHERS"))
            AddStat(this, Dst, Ctx, wcException, 4, f_Dst_Pos, QStringLiteral("WHEN ") + N + QStringLiteral(" handler"),
                    line);
        else if (const int topic = PredefinedTopic(U))
            AddStat(this, Dst, Ctx, wcException, topic, f_Dst_Pos, N, line);
    }
    Epilogue();
}

void Texcept_choice::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    stmtdump::DumpOpt(fname, Dst, Ctx);
}

// --- Traise_statement

void Traise_statement::Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    Prologue(nullptr);
    XMLDumpEl(Dst, &Ctx, nullptr);
    const bool main = IsMainDump(&Dst, &Ctx);
    if (main)
        f_Dst_Pos = CurrentOutputPosition(Dst);
    if (f_RW_RAISE)
        Append(Dst, KW("RAISE"));
    QString N;
    if (fcompound_name) {
        Append(Dst, QStringLiteral(" "));
        _xmlNode* el = XMLElAddChild(Dst, &Ctx, QStringLiteral("exception_name"));
        static_cast<TSTNode*>(fcompound_name)->Dump(Dst, Ctx, el);
        N = fcompound_name->AsString();
    }
    if (TFlowchartCollection* fc = stmtdump::Flowchart(this, Dst, &Ctx)) {
        fc->RAISE_A1(N, stmtdump::CodeLineMark(f_Dst_Pos, QStringLiteral("RAISE")));
        SC_SetFlowchartPseudocode();
    }
    AddStat(this, Dst, Ctx, wcException, 5, f_Dst_Pos, QStringLiteral("RAISE statement"), GetLastLineTrimmed(Dst));
    // A RAISE that stands directly in the statements of a block with handlers.
    if (auto* simple = node_cast<Tsimple_statement>(FParent))
        if (auto* stmt = node_cast<Tstatement>(simple->FParent))
            if (auto* list = node_cast<Tstatements>(stmt->FParent))
                if (auto* handled = node_cast<Thandled_stmt_s>(list->FParent))
                    if (handled->fexcept_handler_part_opt && !handled->fexcept_handler_part_opt->FEmpty)
                        CheckRaiseOfHandledException(handled->fexcept_handler_part_opt->fexcept_handler_part, Dst,
                                                     &Ctx, fcompound_name, f_Dst_Pos);
    if (fcompound_name) {
        const QString U = UpperCaseInvariant(N);
        stmtdump::Finding(this, Dst, &Ctx, TBuiltinIdentifiers::IsException(U) ? kRaisePredefined : kRaiseUserDefined,
                          f_Dst_Pos, U);
    }
    if (main)
        if (TCodeObj* code = St().ProcDeclStack.GetTopCodeObj())
            ++code->FExcHandlerRaiseCount;
    Append(Dst, f_lit0);
    Epilogue();
}

void Traise_statement::SC_Dump(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (SC_Flag == sfNone)
        return;
    if (f_RW_RAISE)
        Append(Dst, KW("RAISE"));
    if (fcompound_name) {
        Append(Dst, QStringLiteral(" "));
        fcompound_name->Dump(Dst, Ctx);
    }
    Append(Dst, f_lit0);
}

} // namespace tw
