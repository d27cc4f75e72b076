#include "review/rules/Booklet.h"

#include "project/database/SQLiteDB.h"

namespace tw {

TCRBookletDBHelper::TCRBookletDBHelper() : FGUID(NewGUIDText()) {}

TASQLite3DB& TCRBookletDBHelper::db() const
{
    if (!DB)
        throw EASQLite3Error(QStringLiteral("The rule booklet has no project database"));
    return *DB;
}

void TCRBookletDBHelper::AssignFromDefinitions(const TCRCustomRuleDefinitionCollection& ARuleDefinitions)
{
    TASQLite3DB& conn = db();
    const int hash = ARuleDefinitions.Hash();
    TASQLite3Query find(conn, QStringLiteral("SELECT ROWID AS ID FROM CR_Booklet WHERE GUID = :GUID AND HASH = :HASH "));
    find.ParamText(QStringLiteral("GUID"), ARuleDefinitions.CollectionGUID());
    find.ParamInt(QStringLiteral("HASH"), hash);
    find.Open();
    if (!find.Eof()) {
        const int id = int(find.FieldInt(QStringLiteral("ID")));
        find.Close();
        TASQLite3Query guid(conn, QStringLiteral("SELECT GUID FROM CR_Booklet WHERE ROWID = :ID "));
        guid.ParamInt(QStringLiteral("ID"), id);
        guid.Open();
        if (!guid.Eof())
            FGUID = guid.FieldText(QStringLiteral("GUID"));
        ID = id;
        return;
    }
    find.Close();

    TASQLite3Query ins(conn, QStringLiteral("INSERT INTO CR_Booklet (REGISTERED, GUID, HASH, FILE_NAME, RULE_COUNT, "
                                            "ENABLED_RULE_COUNT) VALUES (:REGISTERED, :GUID, :HASH, :FILE_NAME, "
                                            ":RULE_COUNT, :ENABLED_RULE_COUNT)"));
    ins.ParamFloat(QStringLiteral("REGISTERED"), rtl::Now());
    ins.ParamText(QStringLiteral("GUID"), ARuleDefinitions.CollectionGUID());
    ins.ParamInt(QStringLiteral("HASH"), hash);
    ins.ParamText(QStringLiteral("FILE_NAME"), ARuleDefinitions.FileName());
    ins.ParamInt(QStringLiteral("RULE_COUNT"), ARuleDefinitions.Count());
    ins.ParamInt(QStringLiteral("ENABLED_RULE_COUNT"), ARuleDefinitions.EnabledCount());
    ins.ExecSQL();
    const int id = int(conn.LastInsertRowId());

    TASQLite3Query rule(conn, QStringLiteral("INSERT INTO CR_BookletRules (BOOKLET_ID, RULE_GUID, ENABLED, TITLE, "
                                             "OBJECTIVE, CODE_ELEMENT, SEVERITY, PACKAGE, HASH) VALUES (:BOOKLET_ID, "
                                             ":RULE_GUID, :ENABLED, :TITLE, :OBJECTIVE, :CODE_ELEMENT, :SEVERITY, "
                                             ":PACKAGE, :HASH)"));
    for (const auto& r : ARuleDefinitions.Items()) {
        rule.ParamInt(QStringLiteral("BOOKLET_ID"), id);
        rule.ParamText(QStringLiteral("RULE_GUID"), r->GUID());
        rule.ParamInt(QStringLiteral("ENABLED"), r->Enabled() ? 1 : 0);
        rule.ParamText(QStringLiteral("TITLE"), r->Title());
        rule.ParamText(QStringLiteral("OBJECTIVE"), r->Objective());
        rule.ParamText(QStringLiteral("CODE_ELEMENT"), r->CodeElement());
        rule.ParamInt(QStringLiteral("SEVERITY"), r->Severity());
        rule.ParamText(QStringLiteral("PACKAGE"), TCRPackage::Name(r->Package()));
        rule.ParamInt(QStringLiteral("HASH"), r->Hash(0));
        rule.ExecSQL();
    }
    ID = id;
}

void TCRBookletDBHelper::CopyToDefinitions(TCRCustomRuleDefinitionCollection& ARuleDefinitions)
{
    ARuleDefinitions.Clear();
    TASQLite3Query q(db(), QStringLiteral("SELECT RULE_GUID, ENABLED, TITLE, OBJECTIVE, CODE_ELEMENT, SEVERITY, "
                                          "PACKAGE, HASH FROM CR_BookletRules WHERE BOOKLET_ID = :ID "));
    q.ParamInt(QStringLiteral("ID"), ID);
    for (q.Open(); !q.Eof(); q.Next()) {
        TCRCustomRuleDefinition* r = ARuleDefinitions.AddRule();
        r->SetGUID(q.FieldText(QStringLiteral("RULE_GUID")));
        r->SetEnabled(q.FieldInt(QStringLiteral("ENABLED")) == 1);
        r->SetTitle(q.FieldText(QStringLiteral("TITLE")));
        r->SetObjective(q.FieldText(QStringLiteral("OBJECTIVE")));
        r->SetCodeElement(q.FieldText(QStringLiteral("CODE_ELEMENT")));
        r->SetSeverity(int(q.FieldInt(QStringLiteral("SEVERITY"))));
        r->SetPackage(TCRPackage::ByName(q.FieldText(QStringLiteral("PACKAGE"))));
    }
    ARuleDefinitions.NotifyChange();
}

} // namespace tw
