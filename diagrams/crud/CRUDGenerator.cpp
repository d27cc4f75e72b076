// The CRUD generator: queries, rows, export data.
#include "diagrams/crud/CRUDGenerator.h"

#include "common/DiagramObjectNames.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/rtl/DateTime.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace tw {

namespace {

const QString kCRUDCols = QStringLiteral(
    "CASE WHEN Flag = 1 THEN 'X' ELSE '' END C, CASE WHEN Flag = 0 THEN 'X' ELSE '' END R, "
    "CASE WHEN Flag = 2 THEN 'X' ELSE '' END U, CASE WHEN Flag = 3 THEN 'X' ELSE '' END D");

QString scriptNameCol()
{
    return QStringLiteral("(SELECT f.NAME FROM FileTree f WHERE f.ROWID = g.CodeId AND IFNULL(f.DELETED, 0) = 0) ScriptName");
}

QString mark(const QString& column, const QString& letter)
{
    return column.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : letter;
}

QString noNbsp(const QString& s)
{
    return s == QLatin1String("&nbsp;") ? QString() : s;
}

QString L(const char* bilingual)
{
    return PickLangText(QString::fromUtf8(bilingual));
}

} // namespace

void PrepareQueryCRUD(TAnalysisDatabase& ADatabase, int AProjectID, int ACodeID, TASQLite3Query* AQuery)
{
    (void)ADatabase;
    if (!AQuery)
        return;
    AQuery->SetSQL(QStringLiteral("SELECT Node2, Flag, ") + kCRUDCols +
                   QStringLiteral(", Node1, Node2_Display, Node1_Display FROM Graph WHERE ProjectID = :ProjectID AND "
                                  "CodeID = :CodeID AND Flag >= 0 AND Flag <= 3 GROUP BY Node2, Flag, Node1 ORDER BY "
                                  "Node2, Node1"));
    AQuery->ParamInt(QStringLiteral("ProjectID"), AProjectID);
    AQuery->ParamInt(QStringLiteral("CodeID"), ACodeID);
}

namespace {

QString byDataPart(bool standalone, int rootNode, int n)
{
    const QString name = standalone || rootNode == 1 ? QStringLiteral("g.Node1") : QStringLiteral("g.Package1");
    const QString nameDisp =
        standalone || rootNode == 1 ? QStringLiteral("g.Node1_Display") : QStringLiteral("g.Package1_Display");
    QString s = QStringLiteral("SELECT g.CodeId, ") + name + QStringLiteral(" Package1, g.Node2, g.Flag, ") + nameDisp +
                QStringLiteral(" Package1_Display, g.Node2_Display, g.Package1_Owner, g.Package1_ObjType, ") +
                kCRUDCols + QStringLiteral(", ") + scriptNameCol();
    if (rootNode >= 0)
        s += QStringLiteral(", %1 Root_Node").arg(rootNode);
    s += QStringLiteral(" FROM Graph g WHERE g.ProjectID = :ProjectID%1 AND g.Package2 = '<table>' AND g.Node2 = "
                        ":Table%1 AND g.Flag >= 0 AND g.Flag <= 3 AND g.Package1 ")
             .arg(n);
    s += standalone ? QStringLiteral("= 'NO_PACKAGE'") : QStringLiteral("<> 'NO_PACKAGE'");
    s += QStringLiteral(" GROUP BY ") + name + QStringLiteral(", g.Node2, g.Flag");
    return s;
}

void bindByData(TASQLite3Query* q, int projectId, const QString& table, int parts)
{
    for (int i = 1; i <= parts; ++i) {
        q->ParamInt(QStringLiteral("ProjectID%1").arg(i), projectId);
        q->ParamText(QStringLiteral("Table%1").arg(i), table);
    }
}

} // namespace

void PrepareQueryCRUDByData(TAnalysisDatabase&, int AProjectID, const QString& ADataObject, TASQLite3Query* AQuery)
{
    if (!AQuery)
        return;
    AQuery->SetSQL(byDataPart(false, -1, 1) + QStringLiteral(" UNION ") + byDataPart(true, -1, 2) +
                   QStringLiteral(" ORDER BY Package1, Node2"));
    bindByData(AQuery, AProjectID, ADataObject, 2);
}

void PrepareQueryCRUDByDataWithSubprograms(TAnalysisDatabase&, int AProjectID, const QString& ADataObject,
                                           TASQLite3Query* AQuery)
{
    if (!AQuery)
        return;
    AQuery->SetSQL(byDataPart(false, 0, 1) + QStringLiteral(" UNION ") + byDataPart(false, 1, 2) +
                   QStringLiteral(" UNION ") + byDataPart(true, 1, 3) +
                   QStringLiteral(" ORDER BY Package1, Node2, Root_Node"));
    bindByData(AQuery, AProjectID, ADataObject, 3);
}

QString MergeCRUDLetters(const QString& A, const QString& B)
{
    QString r;
    for (QChar c : {QLatin1Char('C'), QLatin1Char('R'), QLatin1Char('U'), QLatin1Char('D')})
        if (A.contains(c) || B.contains(c))
            r += c;
    return r;
}

QString JSValue(const QString& AText)
{
    QString s = QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{AText}).toJson(QJsonDocument::Compact));
    s = s.mid(1, s.size() - 2); // the string of the one-element array
    s.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    s.replace(QLatin1Char('>'), QLatin1String("\\u003e"));
    s.replace(QLatin1Char('&'), QLatin1String("\\u0026"));
    s.replace(QLatin1Char('\''), QLatin1String("\\u0027"));
    return s;
}

TCRUDRow& TCRUDDataForExport::AddHeaderRow()
{
    FHeaderRows.push_back(std::make_unique<TCRUDRow>());
    return *FHeaderRows.back();
}

int TCRUDDataForExport::AddTable()
{
    FTables.push_back(std::make_unique<TCRUDTable>());
    return int(FTables.size()) - 1;
}

TCRUDCell& TCRUDRow::AddCell(const QString& AValue)
{
    FCells.push_back(std::make_unique<TCRUDCell>(AValue));
    return *FCells.back();
}

TCRUDGenerator::TCRUDGenerator(TAnalysisDatabase* AAnalysisDatabase)
    : FAnalysisDatabase(AAnalysisDatabase), FQuery(std::make_unique<TASQLite3Query>(AAnalysisDatabase->_DB))
{
    FOpts.ShowLegend = CurrentOptions().CRUD_ShowLegend;
    FOpts.ShowHeader = CurrentOptions().CRUD_ShowHeader;
}

TCRUDGenerator::~TCRUDGenerator() = default;

void TCRUDGenerator::SetOptions(const TOptionRec& AOptions)
{
    FOptions = AOptions;
    switch (AOptions.CRUD_TypeCaptionSecondTable) {
    case 0: FCRUDTableCaptionMode = tcmHorizontal; break;
    case 1: FCRUDTableCaptionMode = tcmHorWrap; break;
    case 2: FCRUDTableCaptionMode = tcmVertical; break;
    case 3: FCRUDTableCaptionMode = tcmHorVer; break;
    case 4: FCRUDTableCaptionMode = tcmHorVerBottom; break;
    default: FCRUDTableCaptionMode = tcmHorVer; break;
    }
    FDataTop = AOptions.CRUD_SecondTableOrientation == 1;
}

void TCRUDGenerator::SetOfVars(QString& AC, QString& AR, QString& AU, QString& AD, bool A4HtmlSpace)
{
    struct V {
        QString* var;
        const char* col;
        const char* letter;
    } vs[] = {{&AC, "C", "C"}, {&AR, "R", "R"}, {&AU, "U", "U"}, {&AD, "D", "D"}};
    for (const V& v : vs)
        if (!A4HtmlSpace || *v.var == QLatin1String("&nbsp;"))
            *v.var = mark(FQuery->FieldText(QString::fromLatin1(v.col)), QString::fromLatin1(v.letter));
}

void TCRUDGenerator::OpenCRUDLineQuery(TASQLite3Query* AQuery, const QString& AFirstName, const QString& ASecondName,
                                       const QString& AOperation, int ACodeId)
{
    if (!AQuery)
        return;
    AQuery->SetSQL(QStringLiteral("SELECT GL.LINE_NO, GL.CODE_LINE\r\nFROM GraphLines AS GL\r\nWHERE GL.GRAPH_ROWID = "
                                  "(\r\nSELECT rowid FROM graph indexed by Graph_IDX_Full\r\nWHERE node1 = "
                                  ":ADataObject\r\n and node2 = :AStoredObject\r\n and ProjectID = :ProjectID\r\n and "
                                  "CodeID = :CodeID\r\n and  flag = :AFlag);"));
    const int flag = AOperation == QLatin1String("C")   ? 1
                     : AOperation == QLatin1String("R") ? 0
                     : AOperation == QLatin1String("U") ? 2
                     : AOperation == QLatin1String("D") ? 3
                                                        : -1;
    AQuery->ParamText(QStringLiteral("ADataObject"), AFirstName);
    AQuery->ParamText(QStringLiteral("AStoredObject"), ASecondName);
    AQuery->ParamInt(QStringLiteral("AFlag"), flag);
    AQuery->ParamInt(QStringLiteral("ProjectID"), FProjectID);
    AQuery->ParamInt(QStringLiteral("CodeID"), ACodeId);
    AQuery->Open();
}

// ---- export data -------------------------------------------------------------------

namespace {

constexpr int32_t clGreen = 0x008000, clRed = 0x0000FF, clFuchsia = 0xFF00FF, clBlue = 0xFF0000;

TCRUDCell& cell(TCRUDRow& r, const QString& v, const char* tag = "", bool bold = false, int align = 0,
                bool borders = false, int32_t fontColor = 0)
{
    TCRUDCell& c = r.AddCell(v);
    c.Tag = QString::fromLatin1(tag);
    c.Font.Bold = bold;
    c.Font.Color = fontColor;
    c.Alignment = align;
    c.WithBorders = borders;
    return c;
}

void fillCRUDCells(TCRUDRow& r, const QString& AC, const QString& AR, const QString& AU, const QString& AD)
{
    const struct {
        const QString* v;
        const char* tag;
        int32_t color;
    } cs[] = {{&AC, "c", clGreen}, {&AR, "r", clRed}, {&AU, "u", clFuchsia}, {&AD, "d", clBlue}};
    for (const auto& c : cs) {
        const QString v = noNbsp(*c.v);
        TCRUDCell& x = cell(r, v, c.tag, false, 2, true);
        if (!v.isEmpty())
            x.Color = c.color;
    }
}

} // namespace

void TCRUDGenerator::OutputRowToCRUD1ExportData(const QString& AObjectName, const QString& AC, const QString& AR,
                                                const QString& AU, const QString& AD, TCRUDTable& ATable)
{
    TCRUDRow& r = ATable.AddRow();
    cell(r, StripSchemaTag(AObjectName), "object_name", false, 0, true, clBlue);
    fillCRUDCells(r, AC, AR, AU, AD);
}

void TCRUDGenerator::OutputRowToCRUD1ExportData2(const QString& AObjectName, const QStringList& AProcess,
                                                 const QStringList& AOperations, TCRUDTable& ATable)
{
    TCRUDRow& r = ATable.AddRow();
    cell(r, StripSchemaTag(AObjectName), "object_name", false, 0, true, clBlue);
    for (int i = 0; i < AProcess.size(); ++i) {
        TCRUDCell& c = cell(r, AOperations.value(i), "", false, 2, true);
        c.AddDsRecord(QStringLiteral("object_name"), AProcess.at(i));
        c.AddDsRecord(QStringLiteral("operations"), AOperations.value(i));
    }
}

void TCRUDGenerator::OutputRowToCRUD2ExportData(const QString& ADataObjectName, const QString& AObjectName,
                                                const QString& AScriptName, const QString& AC, const QString& AR,
                                                const QString& AU, const QString& AD, const TRowParams& P,
                                                TCRUDTable& ATable, bool AMultiSelect, bool AIsTransportFormat)
{
    TCRUDRow& r = ATable.AddRow();
    if (AMultiSelect)
        cell(r, AIsTransportFormat || !P.IsPackageSubprogram() ? ADataObjectName : QString(), "data_object_name",
             false, 0, true, clBlue);
    if (P.IsHeader || P.IsNoPakage || AIsTransportFormat) {
        cell(r, AObjectName, "object_name", false, 0, true, clBlue);
        cell(r, AScriptName, "script_name", false, 0, true);
    } else {
        QString name = AObjectName;
        if (name.contains(QLatin1Char('.')))
            name = QStringLiteral("    ") + name.mid(P.RootObjName.size() + 1);
        cell(r, name, "object_name", false, 0, true, clBlue);
        cell(r, QString(), "script_name", false, 0, true);
    }
    fillCRUDCells(r, AC, AR, AU, AD);
}

void TCRUDGenerator::AddTable1Header(TCRUDTable& ATable, TCRUDExportType AType, int ASelectedCount)
{
    ATable.AddExtHeaderRow();
    TCRUDRow* caption = nullptr;
    if (AType == etCRUD1) {
        cell(ATable.AddExtHeaderRow(), QStringLiteral("Matrix 1: ") + L("Data Object\t"), "title", true);
        caption = &ATable.AddHeaderRow();
        cell(*caption, QStringLiteral("Object Name"), "", true, 2, true);
    } else if (ASelectedCount == 1) {
        TCRUDRow& t = ATable.AddExtHeaderRow();
        cell(t, L("Data Object Name\t") + QLatin1Char(':'), "title_name", true);
        cell(t, XMLEscape(StripSchemaTag(FTable)), "title_value", true, 0, false, clBlue);
        caption = &ATable.AddHeaderRow();
        cell(*caption, L("Stored Object Name\t") + QLatin1Char(':'), "", true, 2, true);
        cell(*caption, L("Script Name\t") + QLatin1Char(':'), "", true, 2, true);
    } else {
        caption = &ATable.AddExtHeaderRow();
        cell(*caption, L("Data Object Name\t") + QLatin1Char(':'), "", true, 2, true);
        cell(*caption, L("Stored Object Name\t") + QLatin1Char(':'), "", true, 2, true);
        cell(*caption, L("Script Name\t") + QLatin1Char(':'), "", true, 2, true);
    }
    for (const char* l : {"C", "R", "U", "D"})
        cell(*caption, QString::fromLatin1(l), "", true, 2, true);
}

void TCRUDGenerator::AddTable2Header(TCRUDTable& ATable, const QStringList& AProcess, QStringList& AOperations)
{
    const QString both = L("Data Object\t") + QStringLiteral(" / ") + L("Stored Object\t");
    cell(ATable.AddExtHeaderRow(), QStringLiteral("Matrix 2: ") + both, "title", true);
    TCRUDRow& caption = ATable.AddHeaderRow();
    cell(caption, both, "", true, 2, true);
    for (const QString& p : AProcess) {
        cell(caption, p, "", true, 2, true, clBlue);
        AOperations.append(QString());
    }
}

void TCRUDGenerator::AddHeaderToExportData(TCRUDDataForExport& AData, TCRUDExportType AType, int ADataObjectsCount,
                                           int AStoredObjectsCount)
{
    const QChar nb(0x00A0);
    TCRUDCell& t = cell(AData.AddHeaderRow(),
                        QStringLiteral("Tarnwell") + nb + QLatin1Char('-') + nb + QStringLiteral("CRUD") +
                            (AType == etCRUD1 ? QStringLiteral("1") : QStringLiteral("2")) + QStringLiteral(" type") +
                            nb + QStringLiteral("MATRIX"),
                        "title", true);
    t.Font.Name = FOptions.DIAGRAMHeader_Font;
    t.Font.Size = int(FOptions.DIAGRAMHeader_FontSize);

    TCRUDRow& r2 = AData.AddHeaderRow();
    cell(r2, AType == etCRUD1 ? L("Project Script:\t") : L("Project:\t"), "proj_item_name", true);
    cell(r2, AType == etCRUD1 ? FProjectName + FFullScriptPath : FProjectName, "proj_item_value");
    cell(r2, L("Data Objects:\t"), "obj_cnt_item_name", true);
    cell(r2, QString::number(ADataObjectsCount), "obj_cnt_item_value");

    TCRUDRow& r3 = AData.AddHeaderRow();
    cell(r3, AType == etCRUD1 ? L("Analyzed:\t") : QString(), "date_item_name", true);
    cell(r3, AType == etCRUD1 ? rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), FLastAnalyzed) : QString(),
         "date_item_value");
    cell(r3, AType == etCRUD1 ? L("Subprograms:\t") : L("Stored Objects:\t"), "st_obj_cnt_item_name", true);
    cell(r3, QString::number(AStoredObjectsCount), "st_obj_cnt_item_value");

    if (FOpts.ShowLegend) {
        TCRUDRow& l = AData.AddHeaderRow();
        cell(l, QStringLiteral("Legend:"), "legend_item_name", true);
        const struct {
            const char *letter, *ltag, *text, *ttag;
            int32_t color;
        } ls[] = {{"C", "legend_c_item_value", "- Create", "legend_create_item_value", clGreen},
                  {"R", "legend_r_item_value", "- Read", "legend_read_item_value", clRed},
                  {"U", "legend_u_item_value", "- Update", "legend_update_item_value", clFuchsia},
                  {"D", "legend_d_item_value", "- Delete", "legend_delete_item_value", clBlue}};
        for (const auto& x : ls) {
            cell(l, QString::fromLatin1(x.letter), x.ltag, true, 1).Color = x.color;
            cell(l, QString::fromLatin1(x.text), x.ttag);
        }
    }
}

bool TCRUDGenerator::GenCRUDExportData(TCRUDDataForExport* AData, TCRUDExportType AType)
{
    return GenCRUDExportData(AData, AType, true, true, 1);
}

void AddCRUDEntry(QList<TTableRecord>& pairs, QStringList& columns, const QString& row, const QString& column,
                  const QString& letters)
{
    if (!columns.contains(column))
        columns.append(column);
    int first = -1, same = -1;
    for (int i = 0; i < pairs.size(); ++i) {
        if (pairs.at(i).trRow != row)
            continue;
        if (first < 0)
            first = i;
        if (pairs.at(i).trColumn == column) {
            same = i;
            break;
        }
    }
    if (same < 0) {
        const int at = first < 0 ? int(pairs.size()) : first + 1;
        pairs.insert(at, {row, column, QString()});
        same = at;
    }
    pairs[same].CRUD = MergeCRUDLetters(pairs.at(same).CRUD, letters);
}

bool TCRUDGenerator::GenCRUDExportData(TCRUDDataForExport* AData, TCRUDExportType AType, bool ANeedAddTableTitle,
                                       bool ANeedAddHeader, int ASelectedCount)
{
    if (!AData)
        return false;
    TCRUDTable& T = AData->CRUDTable(AData->AddTable());
    if (ANeedAddTableTitle)
        AddTable1Header(T, AType, ASelectedCount);
    if (AType == etCRUD1)
        PrepareQueryCRUD(*FAnalysisDatabase, FProjectID, FCodeID, FQuery.get());
    else
        PrepareQueryCRUDByDataWithSubprograms(*FAnalysisDatabase, FProjectID, FTable, FQuery.get());
    FQuery->Open();
    if (FQuery->Eof()) {
        FQuery->Close();
        return false;
    }
    QStringList columns;
    QList<TTableRecord> pairs;
    std::vector<std::unique_ptr<TRowParams>> params;
    auto storedName = [this] { return StripNoPackagePrefix(FQuery->FieldText(QStringLiteral("Package1"))); };
    auto scriptText = [this]() -> QString {
        if (FMode == 0 || FMode == 3)
            return FQuery->FieldText(QStringLiteral("ScriptName"));
        if (FMode == 1)
            return FQuery->FieldText(QStringLiteral("Package1_Owner")) + QLatin1Char('\t') +
                   FQuery->FieldText(QStringLiteral("Package1_ObjType"));
        return QString();
    };
    QString key = AType == etCRUD1 ? FQuery->FieldText(QStringLiteral("Node2")) : storedName();
    QString script = AType == etCRUD2 ? scriptText() : QString();
    QString c, r, u, d;
    SetOfVars(c, r, u, d, false);
    int rowCount = 0;
    TRowParams* rowFirst = nullptr;
    QString latestHeader;
    const QString dataText = ASelectedCount < 2 ? QString() : XMLEscape(StripSchemaTag(FTable));

    auto writeRow = [&](TRowParams* next) {
        if (AType == etCRUD1) {
            OutputRowToCRUD1ExportData(key, c, r, u, d, T);
            return;
        }
        if (rowFirst)
            rowFirst->CollapseOrExpand = next && rowFirst->IsHeader && next->IsPackageSubprogram();
        OutputRowToCRUD2ExportData(dataText, key, script, c, r, u, d, *rowFirst, T, ASelectedCount > 1,
                                   AData->IsTransportFormat);
        if (!StoredObjectNameList.contains(key))
            StoredObjectNameList.insert(key, true);
    };

    bool first = true;
    for (; !FQuery->Eof(); FQuery->Next()) {
        QString recKey;
        TRowParams* rp = nullptr;
        if (AType == etCRUD1) {
            recKey = FQuery->FieldText(QStringLiteral("Node2"));
            const QString node1 = FQuery->FieldText(QStringLiteral("Node1"));
            QString lc, lr, lu, ld;
            SetOfVars(lc, lr, lu, ld, false);
            const QString letters = noNbsp(lc) + noNbsp(lr) + noNbsp(lu) + noNbsp(ld);
            if (FDataTop)
                AddCRUDEntry(pairs, columns, node1, recKey, letters);
            else
                AddCRUDEntry(pairs, columns, recKey, node1, letters);
        } else {
            recKey = storedName();
            const QString stored = FQuery->FieldText(QStringLiteral("Package1"));
            const bool header = FQuery->FieldInt(QStringLiteral("Root_Node")) == 0;
            if (header)
                latestHeader = recKey;
            params.push_back(std::make_unique<TRowParams>(int(FQuery->FieldInt(QStringLiteral("CodeId"))), header,
                                                          false, stored.contains(QLatin1String("NO_PACKAGE")),
                                                          header ? recKey : latestHeader, stored,
                                                          FQuery->FieldText(QStringLiteral("Node2"))));
            rp = params.back().get();
            if (first)
                rowFirst = rp;
        }
        if (first) {
            first = false;
            continue;
        }
        if (recKey != key) {
            writeRow(rp);
            SetOfVars(c, r, u, d, false);
            key = recKey;
            rowFirst = rp;
            if (AType == etCRUD2)
                script = scriptText();
            ++rowCount;
        } else {
            SetOfVars(c, r, u, d, true);
        }
    }
    ++rowCount;
    writeRow(nullptr);
    FQuery->Close();

    if (AType == etCRUD1) {
        DataObjectsCount = rowCount;
        TCRUDTable& T2 = AData->CRUDTable(AData->AddTable());
        QStringList ops;
        AddTable2Header(T2, columns, ops);
        for (int i = 0; i < pairs.size();) {
            const QString row = pairs.at(i).trRow;
            for (QString& o : ops)
                o.clear();
            for (; i < pairs.size() && pairs.at(i).trRow == row; ++i) {
                const int col = int(columns.indexOf(pairs.at(i).trColumn));
                ops[col] = MergeCRUDLetters(ops.at(col), pairs.at(i).CRUD);
            }
            OutputRowToCRUD1ExportData2(row, columns, ops, T2);
        }
    }
    if (ANeedAddHeader) {
        // The stored-object count is the number of stored objects also when they
        // are the rows of matrix 2 (data objects on top).
        int stored = int(columns.size());
        if (AType == etCRUD1 && FDataTop) {
            QStringList rows;
            for (const TTableRecord& p : pairs)
                if (!rows.contains(p.trRow))
                    rows << p.trRow;
            stored = int(rows.size());
        }
        AddHeaderToExportData(*AData, AType, DataObjectsCount,
                              AType == etCRUD1 ? stored : int(StoredObjectNameList.size()));
    }
    return true;
}

void TCRUDGenerator::AddCRUDGenerationSettings(rtl::StringList& AOut) const
{
    AOut.add(GenerationSettingsStart());
    AOut.add(QStringLiteral("<!--ShowLegend=") + (FOpts.ShowLegend ? "yes" : "no") + QStringLiteral("-->"));
    AOut.add(QStringLiteral("<!--ShowHeader=") + (FOpts.ShowHeader ? "yes" : "no") + QStringLiteral("-->"));
    AOut.add(GenerationSettingsEnd());
}

} // namespace tw
