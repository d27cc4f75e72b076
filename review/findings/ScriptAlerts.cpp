#include "review/findings/ScriptAlerts.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "plsql/lexer/TokenPosition.h"
#include "project/database/SQLiteDB.h"
#include "review/rules/Booklet.h"
#include "review/rules/BuiltinRules.h"

namespace tw {

namespace {

const char* const kColumns[] = {"CODEID",           "BOOKLET_ID",         "ALERT_ID",         "RULE_GUID",
                                "FMT_LINE_NO",      "FMT_POS",            "NUMERIC_VALUE",    "MIN_LIMIT",
                                "MAX_LIMIT",        "TOKEN",              "CODE_LINE",        "OBJECT_NAME",
                                "OBJECT_TYPE",      "PARENT_OBJECT_NAME", "PARENT_OBJECT_TYPE", "ROOT_OBJECT_NAME",
                                "ROOT_OBJECT_TYPE", "PARAMETER_NAMES",    "PARAMETER_TYPES",  "OVERLOAD_IDX",
                                "SUPPRESS",         "COMMENTS",           "DUP_ADDRESS_ID"};
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));

// The multi-row statement of `rows` tuples; parameter number row * columns + column + 1.
QString insertText(int rows)
{
    QString sql = QStringLiteral("INSERT INTO CR_Alerts (");
    for (int c = 0; c < kColumnCount; ++c) {
        if (c)
            sql += QStringLiteral(", ");
        sql += QLatin1String(kColumns[c]);
    }
    sql += QStringLiteral(") VALUES ");
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += QStringLiteral(", ");
        sql += QLatin1Char('(');
        for (int c = 0; c < kColumnCount; ++c) {
            if (c)
                sql += QStringLiteral(", ");
            sql += QLatin1Char('?');
        }
        sql += QLatin1Char(')');
    }
    return sql;
}

int param(int row, int column) { return row * kColumnCount + column + 1; }

} // namespace

TASQLite3DB& TCRScriptAlerts::db() const
{
    if (!DB)
        throw EASQLite3Error(QStringLiteral("The findings of the script have no project database"));
    return *DB;
}

TCRAlert* TCRScriptAlerts::Add()
{
    TCRAlert* a = TCRAlertCollection::Add();
    if (a->CodeTreeItemUID == 0)
        a->CodeTreeItemUID = CodeId;
    return a;
}

int TCRScriptAlerts::GetMaxSavedAlertID()
{
    // The number has no index: the remembered row is checked instead (still
    // there, still holding it, nothing larger stored after it), and the table
    // is scanned only when that fails.
    TASQLite3DB& conn = db();
    TASQLite3DB::TMaxAlertId& c = conn.MaxAlertIdCache;
    if (c.Generation == conn.Generation() && c.RowId > 0) {
        TASQLite3Query q(conn, QStringLiteral("SELECT (SELECT ALERT_ID FROM CR_Alerts WHERE ROWID = :R), (SELECT "
                                              "IFNULL(MAX(ALERT_ID), 0) FROM CR_Alerts WHERE ROWID > :R)"));
        q.ParamInt(QStringLiteral("R"), c.RowId);
        q.Open();
        const bool held = !q.Eof() && !q.FieldIsNull(0) && q.FieldInt(0) == c.Value && q.FieldInt(1) <= c.Value;
        q.Close();
        if (held)
            return int(c.Value);
    }
    TASQLite3Query q(conn, QStringLiteral("SELECT ROWID, ALERT_ID FROM CR_Alerts WHERE ALERT_ID IS NOT NULL ORDER BY "
                                          "ALERT_ID DESC LIMIT 1"));
    q.Open();
    const bool any = !q.Eof();
    c = {conn.Generation(), any ? q.FieldInt(0) : 0, any ? q.FieldInt(1) : 0};
    q.Close();
    return int(c.Value);
}

void TCRScriptAlerts::Save()
{
    auto* booklet = dynamic_cast<TCRBookletDBHelper*>(LinkedBooklet);
    if (!booklet)
        throw EASQLite3Error(QStringLiteral("Findings can be saved only with a rule booklet of the project database"));
    if (FItems.empty())
        return;
    TASQLite3DB& conn = db();
    int next = GetMaxSavedAlertID() + 1;

    // Bound values: a text holding a NUL or a quote is stored as it is.
    TBatchStatements statements(conn, MaxRowsPerInsert, insertText);
    size_t i = 0;
    while (i < FItems.size()) {
        const int rows = int(std::min<size_t>(MaxRowsPerInsert, FItems.size() - i));
        TASQLite3Query* q = &statements.For(rows);
        for (int r = 0; r < rows; ++r, ++i) {
            TCRAlert& a = *FItems[i];
            a.AlertID = next++;
            const bool pp = a.PostprocessingUsed();
            TCRAlert::TPostprocessingData* d = pp ? &a.PostprocessingData() : nullptr;
            auto text = [&](int c, const QString& v) { q->ParamTextAt(param(r, c), v); };
            auto num = [&](int c, qint64 v) { q->ParamIntAt(param(r, c), v); };
            auto opt = [&](int c, bool set, int v) {
                if (set)
                    q->ParamIntAt(param(r, c), v);
                else
                    q->ParamNullAt(param(r, c));
            };
            num(0, a.CodeTreeItemUID);
            num(1, booklet->ID);
            num(2, a.AlertID);
            text(3, a.RuleGUID);
            num(4, a.FinalLineNo());
            num(5, a.CharPos);
            opt(6, a.ValueIsSet(), a.Value());
            opt(7, a.MinLimitIsSet(), a.MinLimit());
            opt(8, a.MaxLimitIsSet(), a.MaxLimit());
            text(9, a.Token);
            text(10, a.CodeLine());
            text(11, d ? d->CurObject().Name : QString());
            text(12, d ? d->CurObject().Type : QString());
            text(13, d ? d->ParentObject().Name : QString());
            text(14, d ? d->ParentObject().Type : QString());
            text(15, d ? d->RootObject().Name : QString());
            text(16, d ? d->RootObject().Type : QString());
            text(17, d ? d->Parameters().Name : QString());
            text(18, d ? d->Parameters().Type : QString());
            num(19, d ? d->OverloadIndex : 0);
            num(20, a.Suppressed ? 1 : 0);
            text(21, a.Comments());
            num(22, a.DupAdressID);
        }
        q->ExecSQL();
    }
    // The last row stored holds the largest number.
    conn.MaxAlertIdCache = {conn.Generation(), conn.LastInsertRowId(), next - 1};
}

void TCRScriptAlerts::LoadByRule(const QString& ARuleGUID)
{
    Clear();
    const QString sql = QStringLiteral(
        "SELECT BOOKLET_ID, ALERT_ID, RULE_GUID, FMT_LINE_NO, FMT_POS, NUMERIC_VALUE, MIN_LIMIT, MAX_LIMIT, TOKEN, "
        "CODE_LINE, OBJECT_NAME, OBJECT_TYPE, PARENT_OBJECT_NAME, PARENT_OBJECT_TYPE, ROOT_OBJECT_NAME, "
        "ROOT_OBJECT_TYPE, PARAMETER_NAMES, PARAMETER_TYPES, OVERLOAD_IDX, CASE WHEN NUMERIC_VALUE IS NULL THEN 0 "
        "ELSE 1 END NUM_VALUE_IS_SET, CASE WHEN OBJECT_NAME <> '' OR OBJECT_TYPE <> '' OR PARENT_OBJECT_NAME <> '' "
        "OR PARENT_OBJECT_TYPE <> '' OR ROOT_OBJECT_NAME <> '' OR ROOT_OBJECT_TYPE <> '' OR PARAMETER_NAMES <> '' "
        "OR PARAMETER_TYPES <> '' OR OVERLOAD_IDX <> 0 THEN 1 ELSE 0 END POSTPROCESSING_IS_USED, SUPPRESS, "
        "COMMENTS, DUP_ADDRESS_ID FROM CR_Alerts WHERE CODEID = :CODEID  %1 ORDER BY FMT_LINE_NO, FMT_POS")
                            .arg(ARuleGUID.isEmpty() ? QString() : QStringLiteral("AND RULE_GUID = :RULE_GUID"));
    TASQLite3Query q(db(), sql);
    q.ParamInt(QStringLiteral("CODEID"), CodeId);
    if (!ARuleGUID.isEmpty())
        q.ParamText(QStringLiteral("RULE_GUID"), ARuleGUID);
    const QString dupGUID = QString::fromLatin1(TBuiltinRuleGUID::DuplicateCode);
    for (q.Open(); !q.Eof(); q.Next()) {
        TCRAlert& a = *Add();
        a.CodeTreeItemUID = CodeId;
        a.RuleGUID = q.FieldText(QStringLiteral("RULE_GUID"));
        a.AlertID = int(q.FieldInt(QStringLiteral("ALERT_ID")));
        a.LineNo = int(q.FieldInt(QStringLiteral("FMT_LINE_NO")));
        a.CharPos = int(q.FieldInt(QStringLiteral("FMT_POS")));
        if (q.FieldInt(QStringLiteral("NUM_VALUE_IS_SET")) == 1) {
            a.SetValue(int(q.FieldInt(QStringLiteral("NUMERIC_VALUE"))));
            if (!q.FieldIsNull(QStringLiteral("MIN_LIMIT")))
                a.SetMinLimit(int(q.FieldInt(QStringLiteral("MIN_LIMIT"))));
            if (!q.FieldIsNull(QStringLiteral("MAX_LIMIT")))
                a.SetMaxLimit(int(q.FieldInt(QStringLiteral("MAX_LIMIT"))));
        }
        a.Token = q.FieldText(QStringLiteral("TOKEN"));
        a.SetCodeLine(q.FieldText(QStringLiteral("CODE_LINE")));
        auto descriptor = [&](const char* nameCol, const char* typeCol,
                              TCRAlert::TObjectDescriptor& (TCRAlert::TPostprocessingData::*get)()) {
            const QString n = q.FieldText(QLatin1String(nameCol));
            const QString t = q.FieldText(QLatin1String(typeCol));
            if (n.isEmpty() && t.isEmpty())
                return;
            TCRAlert::TObjectDescriptor& d = (a.PostprocessingData().*get)();
            d.Name = n;
            d.Type = t;
        };
        descriptor("OBJECT_NAME", "OBJECT_TYPE", &TCRAlert::TPostprocessingData::CurObject);
        descriptor("PARENT_OBJECT_NAME", "PARENT_OBJECT_TYPE", &TCRAlert::TPostprocessingData::ParentObject);
        descriptor("ROOT_OBJECT_NAME", "ROOT_OBJECT_TYPE", &TCRAlert::TPostprocessingData::RootObject);
        if (q.FieldInt(QStringLiteral("POSTPROCESSING_IS_USED")) == 1)
            a.PostprocessingData().OverloadIndex = int(q.FieldInt(QStringLiteral("OVERLOAD_IDX")));
        a.Suppressed = q.FieldInt(QStringLiteral("SUPPRESS")) == 1;
        a.SetComments(q.FieldText(QStringLiteral("COMMENTS")));
        a.DupAdressID = int(q.FieldInt(QStringLiteral("DUP_ADDRESS_ID")));
        if (a.RuleGUID == dupGUID && a.DupAdressID != 0)
            loadSubAlerts(a);
    }
}

void TCRScriptAlerts::loadSubAlerts(TCRAlert& AAlert)
{
    AAlert.SubAlerts().Clear();
    TASQLite3Query q(db(), QStringLiteral("SELECT DA2.* FROM CRDupAddresses DA, CRDuplicates D, CRDupAddresses DA2 "
                                          "WHERE DA.ID = :ID AND DA.DUPLICATE_ID = D.ID AND DA2.DUPLICATE_ID = D.ID "));
    q.ParamInt(QStringLiteral("ID"), AAlert.DupAdressID);
    for (q.Open(); !q.Eof(); q.Next()) {
        auto* sub = new TCRAlert();
        sub->Assign(AAlert, false);
        const int codeId = int(q.FieldInt(QStringLiteral("CODE_ID")));
        sub->IsExternalScript = codeId != CodeId;
        sub->CodeTreeItemUID = codeId;
        sub->LineNo = int(q.FieldInt(QStringLiteral("LINE_NO")));
        sub->SetMaxLimit(int(q.FieldInt(QStringLiteral("REAL_LINES_CNT"))));
        sub->Token = rtl::Format(QStringLiteral("<html><b>%d</b> duplicated lines detected"), {sub->MaxLimit()}) +
                     rtl::Format(QStringLiteral(" (<b><font color=\"red\">%d</font></b> significant lines)"),
                                 {sub->Value()});
        AAlert.SubAlerts().Add(sub);
    }
}

void TCRScriptAlerts::Remove()
{
    TASQLite3Query q(db(), QStringLiteral("DELETE FROM CR_Alerts WHERE CODEID = :CODEID"));
    q.ParamInt(QStringLiteral("CODEID"), CodeId);
    q.ExecSQL();
}

void TCRScriptAlerts::RevertPositions(const TTokensCorrespondence& ATokensCorrespondence)
{
    for (const auto& a : FItems) {
        if (TBuiltinRuleGUID::GetBasis(a->RuleGUID) == TBuiltinRuleGUID::TBasis::Comments)
            continue;
        const TTokenPosition p = ATokensCorrespondence.FmtToNonFmt(MakeTokenPosition(a->CharPos, a->LineNo));
        a->CharPos = p.x;
        a->LineNo = p.y;
        a->LineMark = nullptr;
    }
}

void TCRScriptAlerts::SetLineMarks(rtl::StringList& ACodeLines)
{
    for (const auto& a : FItems)
        a->LineMark = TLineMark::SetStringMark(ACodeLines, a->LineNo);
}

} // namespace tw
