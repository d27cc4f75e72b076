#include "analysis/InstrumentedCode.h"
#include "analysis/CodeArray.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/lexer/YaccLib.h"
#include "plsql/tree/Node.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"

namespace tw {

namespace {

QString prefix(int AIndent)
{
    return QString(qMax(0, AIndent), u' ') + QStringLiteral("--") + kInstrMarker;
}

QString quoted(const QString& s)
{
    return QString(s).replace(u'\'', QStringLiteral("''"));
}

void newLine(rtl::StringList& Dst, const QString& AText)
{
    AppendToLastLine(Dst, AText, true);
}

template <class L> void strip(L& ALines, int AMaxBlankLines)
{
    const QString mark = QStringLiteral("--") + kInstrMarker;
    int blanks = 0;
    int i = 0;
    while (i < ALines.count()) {
        const QString line = ALines[i];
        if (!line.trimmed().isEmpty()) {
            blanks = 0;
            const int p = line.indexOf(mark);
            if (p >= 0)
                ALines.setStrings(i, line.left(p) + line.mid(p + mark.size()));
            ++i;
            continue;
        }
        if (++blanks > AMaxBlankLines) {
            if constexpr (std::is_same_v<L, TOwnerStringList>) {
                if (ALines.OwnsObjects())
                    delete ALines.listObject(i);
                ALines.setObjects(i, nullptr);
            }
            ALines.remove(i);
            continue;
        }
        ++i;
    }
}

const struct {
    const char* caption;
    const char* type;
} kCategories[] = {{"Procedures", "PROCEDURE"}, {"Functions", "FUNCTION"}, {"Triggers", "TRIGGER"},
                   {"Package Bodies", "PACKAGE"}};

} // namespace

void AddInstrIfdefDebugLine(rtl::StringList& Dst, const TContextRec& Ctx)
{
    newLine(Dst, prefix(Ctx.gIdent) + QStringLiteral("{$IFDEF DEBUG}"));
}

void AddInstrEndifLine(rtl::StringList& Dst, const TContextRec& Ctx)
{
    newLine(Dst, prefix(Ctx.gIdent) + QStringLiteral("{$ENDIF}"));
    newLine(Dst, QString(qMax(0, Ctx.gIdent), u' '));
}

void AddInstrShowParamLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AName, const QString& AValue)
{
    newLine(Dst, prefix(Ctx.gIdent) + QStringLiteral("ET_DEBUG.show_value( '") + quoted(AName) + QStringLiteral("', ") +
                     AValue + QStringLiteral(" );"));
}

void AddInstrShowValueLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AText1, const QString& AText2,
                           const QString& ACaption)
{
    newLine(Dst, prefix(Ctx.gIdent) + QStringLiteral("ET_DEBUG.show_value( '%1: %2 = ', %3 );")
                                          .arg(ACaption, AText1, AText2));
}

void AddInstrTraceCall(rtl::StringList& Dst, int AIndent, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap)
{
    if (AWrap) {
        const QString ifdef = prefix(AIndent) + QStringLiteral("{$IFDEF DEBUG}");
        if (Dst.count() > 0 && Dst[Dst.count() - 1].trimmed().isEmpty())
            Dst.setStrings(Dst.count() - 1, ifdef);
        else
            newLine(Dst, ifdef);
    }
    // Apostrophes are doubled so that the call stays valid PL/SQL.
    QString call = prefix(AIndent) + QStringLiteral("ET_DEBUG.") + AProc + QStringLiteral("( '") + quoted(AText) + u'\'';
    if (!AValue.isEmpty()) {
        QString p = AProc;
        for (QChar& c : p)
            c = c.toUpper();
        call += p == QLatin1String("PRINT") ? QStringLiteral("||TO_CHAR(") + AValue + u')' : QStringLiteral(", ") + AValue;
    }
    if (!AExtra.isEmpty())
        call += QStringLiteral(", '") + quoted(AExtra) + u'\'';
    call += QStringLiteral(" );");
    newLine(Dst, call);
    if (AWrap) {
        newLine(Dst, prefix(AIndent) + QStringLiteral("{$ENDIF}"));
        newLine(Dst, QString(qMax(0, AIndent), u' '));
    }
}

void AddInstrTraceCall(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap)
{
    AddInstrTraceCall(Dst, Ctx.gIdent, AProc, AText, AValue, AExtra, AWrap);
}

void StripInstrMarkers(TOwnerStringList& ALines, int AMaxBlankLines)
{
    strip(ALines, AMaxBlankLines);
}

void StripInstrMarkers(rtl::StringList& ALines, int AMaxBlankLines)
{
    strip(ALines, AMaxBlankLines);
}

// --- the DML sink

bool TInstrumentedCodeTraceSink::TraceDML(TSTNode* ANode)
{
    TInstrCodeSubprogramData* d = nullptr;
    return ANode && ANode->TryGetInstrCodeSubprogramData(d) && d && d->FTraceDML;
}

int TInstrumentedCodeTraceSink::indent(const rtl::StringList& ADst)
{
    if (FIndent >= 0)
        return FIndent;
    for (int i = ADst.count() - 1; i >= 0; --i) {
        const QString& l = ADst[i];
        if (l.trimmed().isEmpty())
            continue;
        int n = 0;
        while (n < l.size() && l[n] == u' ')
            ++n;
        return n;
    }
    return 0;
}

void TInstrumentedCodeTraceSink::AddInstrIfdefDebugLine(rtl::StringList&)
{
    // Written with the call: its indentation depends on which side of the statement it is.
    FPendingIfdef = true;
}

void TInstrumentedCodeTraceSink::AddInstrTraceCall(rtl::StringList& ADst, const QString& AKind, const QString& AMessage)
{
    // The trace after a statement takes the indentation of the one before it,
    // not that of the statement's last line.
    if (AMessage.startsWith(QLatin1String("AFTER")) && !FBeforeIndents.isEmpty())
        FIndent = FBeforeIndents.takeLast();
    else {
        FIndent = indent(ADst);
        if (AMessage.startsWith(QLatin1String("BEFORE")))
            FBeforeIndents.append(FIndent);
    }
    if (FPendingIfdef)
        newLine(ADst, prefix(FIndent) + QStringLiteral("{$IFDEF DEBUG}"));
    FPendingIfdef = false;
    tw::AddInstrTraceCall(ADst, FIndent, AKind, AMessage, QString(), QString(), false);
}

void TInstrumentedCodeTraceSink::AddInstrShowValueLine(rtl::StringList& ADst, const QString& ACaption,
                                                       const QString& AName, const QString& AValue)
{
    newLine(ADst, prefix(indent(ADst)) +
                      QStringLiteral("ET_DEBUG.show_value( '%1: %2 = ', %3 );").arg(ACaption, AName, AValue));
}

void TInstrumentedCodeTraceSink::AddInstrEndifLine(rtl::StringList& ADst)
{
    const int n = indent(ADst);
    if (FPendingIfdef)
        newLine(ADst, prefix(n) + QStringLiteral("{$IFDEF DEBUG}"));
    FPendingIfdef = false;
    newLine(ADst, prefix(n) + QStringLiteral("{$ENDIF}"));
    newLine(ADst, QString(n, u' '));
    FIndent = -1;
}

// --- storage

void TInstrCodeTraceSubprogramsUI::UpdateLineNumbers(bool AFormattingDone)
{
    if (!Subprograms)
        return;
    for (TInstrCodeSubprogramData* d : Subprograms->Items()) {
        const auto* o = dynamic_cast<const TAnalysisCodeObj*>(d->Data);
        if (!o)
            d->LineNo = 0;
        else if (AFormattingDone)
            d->LineNo = o->_line_mark ? o->_line_mark->FCurrLN : 0;
        else
            d->LineNo = o->_line_no;
    }
}

void TInstrCodeTraceSubprogramsUI::SaveToDB(int ACodeID)
{
    if (!AnalysisDatabase || !Subprograms)
        return;
    TASQLite3DB& db = AnalysisDatabase->_DB;
    TASQLite3Query q(db, QStringLiteral("INSERT INTO InstrCode (CODEID, PARENT_ROWID, SEQ_NMB, CAPTION, LINE_NO, "
                                        "SUBPROG_PARMS) VALUES (:CODEID, :PARENT_ROWID, :SEQ_NMB, :CAPTION, "
                                        ":LINE_NO, :SUBPROG_PARMS)"));
    auto insert = [&](qint64 parent, int seq, const QString& caption, int line, const QString& parms) {
        q.ParamInt(QStringLiteral("CODEID"), ACodeID)
            .ParamInt(QStringLiteral("PARENT_ROWID"), parent)
            .ParamInt(QStringLiteral("SEQ_NMB"), seq)
            .ParamText(QStringLiteral("CAPTION"), caption)
            .ParamInt(QStringLiteral("LINE_NO"), line)
            .ParamText(QStringLiteral("SUBPROG_PARMS"), parms);
        q.ExecSQL();
        return db.LastInsertRowId();
    };
    const auto items = Subprograms->Items();
    for (const auto& cat : kCategories) {
        const qint64 catRow = insert(0, 0, QString::fromLatin1(cat.caption), 0, QString());
        int seq = 0;
        for (TInstrCodeSubprogramData* d : items) {
            if (d->ObjectType != QLatin1String(cat.type))
                continue;
            const qint64 subRow = insert(catRow, seq++, d->ObjectName, d->LineNo, d->Parameters);
            const qint64 assigns = insert(subRow, 0, QStringLiteral("Assigns"), 0, QString());
            int v = 0;
            for (const QString& name : d->VariableNames())
                insert(assigns, v++, name, 0, QString());
        }
    }
}

void TInstrCodeTraceSubprogramsUI::LoadFromDB(int ACodeID)
{
    if (!AnalysisDatabase || !Subprograms)
        return;
    Subprograms->Clear();
    TASQLite3DB& db = AnalysisDatabase->_DB;
    auto firstRow = [&](qint64 parent, const QString& caption) -> qint64 {
        TASQLite3Query q(db, QStringLiteral("SELECT ROWID CUR_ROWID FROM InstrCode WHERE CODEID = :CODEID AND "
                                            "PARENT_ROWID = :PARENT_ROWID AND CAPTION = :CAPTION ORDER BY SEQ_NMB"));
        q.ParamInt(QStringLiteral("CODEID"), ACodeID)
            .ParamInt(QStringLiteral("PARENT_ROWID"), parent)
            .ParamText(QStringLiteral("CAPTION"), caption);
        q.Open();
        return q.Eof() ? -1 : q.FieldInt(0);
    };
    for (const auto& cat : kCategories) {
        const qint64 catRow = firstRow(0, QString::fromLatin1(cat.caption));
        if (catRow < 0)
            continue;
        TASQLite3Query subs(db, QStringLiteral("SELECT 1, ROWID CUR_ROWID, CAPTION, LINE_NO, SUBPROG_PARMS FROM "
                                               "InstrCode WHERE CODEID = :CODEID AND PARENT_ROWID = :PARENT_ROWID "
                                               "ORDER BY SEQ_NMB"));
        subs.ParamInt(QStringLiteral("CODEID"), ACodeID).ParamInt(QStringLiteral("PARENT_ROWID"), catRow);
        for (subs.Open(); !subs.Eof(); subs.Next()) {
            TInstrCodeSubprogramData* d = Subprograms->RegisterSubprogram(
                QString::fromLatin1(cat.type), subs.FieldText(2), subs.FieldText(4), nullptr);
            d->LineNo = int(subs.FieldInt(3));
            const qint64 assigns = firstRow(subs.FieldInt(1), QStringLiteral("Assigns"));
            if (assigns < 0)
                continue;
            TASQLite3Query vars(db, QStringLiteral("SELECT CAPTION FROM InstrCode WHERE CODEID = :CODEID AND "
                                                   "PARENT_ROWID = :PARENT_ROWID ORDER BY SEQ_NMB"));
            vars.ParamInt(QStringLiteral("CODEID"), ACodeID).ParamInt(QStringLiteral("PARENT_ROWID"), assigns);
            for (vars.Open(); !vars.Eof(); vars.Next())
                d->AddVariable(vars.FieldText(0), false);
        }
    }
}

void TInstrCodeCollector::SaveToDB(bool AFormattingPerformed)
{
    TInstrCodeTraceSubprogramsUI ui;
    ui.AnalysisDatabase = AnalysisDatabase;
    ui.Subprograms = &TInstrCodeTraceSubprograms::Instance();
    ui.UpdateLineNumbers(AFormattingPerformed);
    ui.SaveToDB(CodeId);
}

} // namespace tw
