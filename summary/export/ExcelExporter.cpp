#include "summary/export/ExcelExporter.h"

#include "app/Preferences.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "diagrams/crud/CRUDGenerator.h"
#include "summary/SummaryRegistry.h"

#include <stdexcept>

namespace tw {

namespace {

constexpr TColor clWindow = TColor(0xFF000005);

int toRGB(TColor c)
{
    c = ColorToRGB(c);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

} // namespace

std::function<void()>& TExcelExporter::StartHook()
{
    static std::function<void()> hook;
    return hook;
}

TExcelExporter::TExcelExporter() : Options(ProfileDefaultOptionRec())
{
    if (StartHook())
        StartHook()();
    const TDateFormat& f = GlobalPreferencesRec().DateFormat;
    FExcelDateFormat = SetExcelDateFormat(f.Date + QLatin1Char(' ') + f.Time);
}

TExcelExporter::~TExcelExporter()
{
    Disconnect();
}

QString TExcelExporter::SetExcelDateFormat(const QString& AFormat)
{
    QString f = AFormat.toLower();
    bool ampm = false;
    if (f.endsWith(QLatin1String("am/pm"))) {
        f = f.left(f.size() - 5).trimmed();
        ampm = true;
    }
    // The writer's codes: day d, month m, year y, hour h, minute m, second s.
    static const char* const codes[][2] = {{"d", "d"}, {"m", "m"}, {"y", "y"}, {"h", "h"}, {"n", "m"}, {"s", "s"}};
    for (const auto& c : codes)
        f.replace(QLatin1String(c[0]), QLatin1String(c[1]), Qt::CaseSensitive);
    if (ampm)
        f += QStringLiteral(" AM/PM");
    return f;
}

void TExcelExporter::CreateFile()
{
    if (FWorkbook)
        Disconnect();
    FWorkbook = std::make_unique<TWorkbookModel>();
    FWorkbook->AddSheet(QStringLiteral("Sheet1"));
    FSheet = 0;
    FWExportedIdx = 0;
    FWCurRow = 1;
}

void TExcelExporter::Disconnect()
{
    FWorkbook.reset();
}

QString TExcelExporter::UniqueSheetName(const QString& ATitle) const
{
    QString name;
    for (QChar ch : ATitle.left(31))
        if (!QStringLiteral("\n\r*/:;?[\\]").contains(ch))
            name += ch;
    // The writer refuses an apostrophe at either end.
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Sheet");
    auto exists = [&](const QString& n) {
        if (!FWorkbook)
            return false;
        for (int i = 0; i < FWorkbook->Sheets.size(); ++i)
            if ((FWExportedIdx > 0 || i != FSheet) && FWorkbook->Sheets[i].Name.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (int i = 1; exists(name); ++i) {
        const QString n = QString::number(i);
        name = name.left(30 - int(n.size())) + QLatin1Char(' ') + n;
    }
    return name;
}

void TExcelExporter::StartWorksheet(const QString& ATitle)
{
    if (!FWorkbook)
        CreateFile();
    if (ATitle.isEmpty()) {
        ++FWCurRow;
        return;
    }
    const QString name = UniqueSheetName(ATitle);
    if (FWExportedIdx > 0)
        FSheet = FWorkbook->AddSheet(name);
    else
        Sheet().Name = name;
    ++FWExportedIdx;
    FWCurRow = 1;
}

int TExcelExporter::CellFormat(const TExcelFont& AFont, const TExcelCellBorder& ABorder, const QString& ANumFormat)
{
    TCellFormat f;
    f.FontColor = AFont.Color;
    f.Bold = AFont.Bold;
    f.Italic = AFont.Italic;
    f.Underline = AFont.Underline;
    if (ABorder.BackColor != 0xFFFFFF)
        f.Fill = ABorder.BackColor;
    if (ABorder.LineStyle != blNone) {
        f.BorderColor = ABorder.BorderColor;
        if (ABorder.LineStyle == blDash)
            f.Border = ABorder.Weight == bwThick ? 8 : 3;
        else
            f.Border = ABorder.Weight == bwThick ? 5 : 1;
    }
    f.NumFormat = ANumFormat;
    return FWorkbook->FormatIndex(f);
}

void TExcelExporter::WriteRow(const QStringList& AValues, const TExcelFont& AFont, const TExcelCellBorder& ABorder,
                              const TGridRow* AItem, const TExportGrid* AGrid)
{
    Q_UNUSED(AGrid);
    const int row = FWCurRow - 1;
    FCellFill.clear();
    if (AItem)
        ColorCodeMetricsCells(*AItem, row);
    TWorkbookSheet& s = Sheet();
    for (int c = 0; c < AValues.size(); ++c) {
        // The row's number formats: text "@", dates the date format, numbers none.
        const TExportFieldType type = AItem && c < FColFormats.size() ? FColFormats[c] : eftText;
        QString numFormat;
        bool number = false;
        if (AItem) {
            if (type == eftNumber || type == eftFloat || type == eftTime)
                number = true;
            else if (type == eftDate || type == eftDateTime)
                numFormat = FExcelDateFormat;
            else if (GetExcelVersion() > 13)
                numFormat = QStringLiteral("@");
        }
        TWorkbookCell& cell = s.Cell(row, c);
        bool ok = false;
        const double v = number ? AValues[c].toDouble(&ok) : 0;
        if (ok) {
            cell.IsNumber = true;
            cell.Number = v;
        } else {
            cell.Text = AValues[c];
        }
        TExcelCellBorder border = ABorder;
        if (FCellFill.contains(c))
            border.BackColor = FCellFill.value(c);
        cell.Format = CellFormat(AFont, border, numFormat);
    }
    ++FWCurRow;
}

void TExcelExporter::ColorCodeMetricsCells(const TGridRow& AItem, int ARow)
{
    Q_UNUSED(ARow);
    if (InfoType != eitCodeMetrics || !AccordionConductor)
        return;
    const QList<TAccordionFieldsAssoc>& fields = CodeMetricsByMethodFields();
    const int red = toRGB(AverageColor(clWindow, RGBColor(255, 0, 0)));
    for (int p = 0; p < FColIndexes.size(); ++p) {
        const int f = FColIndexes[p];
        if (f < 0 || f >= fields.size())
            continue;
        const QString name = fields[f].FieldName, parent = fields[f].ParentFieldName;
        const int value = int(TExportGrid::Cell(AItem, f).toDouble());
        if ((name == QLatin1String("Vg") && value > Options.M_Max_V_G)
            || (name == QLatin1String("Interface_comp") && value > Options.M_Max_Interface_Cmplx)
            || (name == QLatin1String("MI") && value < Options.M_Min_MI)
            || (name == QLatin1String("Volume") && value > Options.M_Max_HVolume)) {
            FCellFill.insert(p, red);
            continue;
        }
        int fill = -1;
        if (name == QLatin1String("MI"))
            fill = 0xC7EEFD;
        else if (parent == QLatin1String("MI"))
            fill = 0xE6F7FE;
        else if (name == QLatin1String("Vg"))
            fill = 0xFFEFEF;
        else if (name == QLatin1String("Volume"))
            fill = 0xFEECB8;
        else if (parent == QLatin1String("Volume"))
            fill = 0xFFFFC9;
        else if (name == QLatin1String("Interface_comp"))
            fill = 0xCAFACF;
        else if (parent == QLatin1String("Interface_comp"))
            fill = 0xE9FDEB;
        if (fill >= 0)
            FCellFill.insert(p, fill);
    }
}

void TExcelExporter::AutoFit(int ACol, double AMin)
{
    TWorkbookSheet& s = Sheet();
    int longest = 0;
    for (const auto& r : s.Rows)
        if (ACol < r.size() && r[ACol].Used) {
            const TWorkbookCell& c = r[ACol];
            longest = std::max(longest, int(c.IsNumber ? QString::number(c.Number, 'g', 15).size() : c.Text.size()));
        }
    if (longest == 0 && AMin == 0)
        return;
    s.ColWidth[ACol] = std::min(255.0, std::max(AMin, longest * 1.1 + 2));
}

void TExcelExporter::ApplyColumnWidth(int ACol)
{
    if (ColumnWidthStyle == cwAutoFit)
        AutoFit(ACol);
}

void TExcelExporter::WriteExportHeaderSheet(const TarExportHeaderInfo& AHeader)
{
    StartWorksheet(PickLangText(QStringLiteral("Export header/Протокол экспорта/")));
    TWorkbookSheet& s = Sheet();
    auto put = [&](int row, int col, const QString& text, TCellFormat f) {
        if (col == 0) {
            f.HAlign = 3;
            f.Indent = 1;
        }
        TWorkbookCell& c = s.Cell(row, col);
        c.Text = text;
        c.Format = FWorkbook->FormatIndex(f);
    };
    for (int i = 0; i < AHeader.size(); ++i) {
        const TExportHeaderInfo& b = AHeader[i];
        const TSectionTypes& t = b.eiSectionType;
        TCellFormat bold;
        bold.Bold = true;
        if (t == TSectionTypes{stTitle}) {
            put(i, 0, b.eiName, bold);
        } else if (t.Has(stTable1) || t.Has(stTable1Title)) {
            put(i, 0, b.eiName, bold);
            TCellFormat v;
            v.HAlign = 1;
            if (t.Has(stTable1Title))
                v.NumFormat = QStringLiteral("@");
            put(i, 1, b.eiValues.value(0).eiValue, v);
        } else if (t.Has(stTable2) || t.Has(stTable2Title)) {
            const bool row = t == TSectionTypes{stTable2};
            TCellFormat a;
            if (row) {
                a.Italic = true;
                if (b.eiEnabledRow)
                    a.Bold = true;
                else
                    a.FontColor = 0x808080;
            }
            put(i, 0, b.eiName, a);
            for (int v = 1; v < b.eiValues.size(); ++v) {
                TCellFormat f;
                if (row) {
                    f.FontSize = 9;
                    f.Italic = true;
                } else {
                    f.Bold = true;
                }
                if (b.eiValues[v].eiValue == QLatin1String("--"))
                    f.HAlign = 2;
                put(i, v, b.eiValues[v].eiValue, f);
            }
        } else if (t.Has(stRemarkTitle)) {
            put(i, 1, b.eiName, bold);
        } else if (t.Has(stRemark)) {
            TCellFormat f;
            f.FontSize = 9;
            put(i, 1, b.eiName, f);
        }
    }
    TCellFormat right;
    right.HAlign = 3;
    right.Indent = 1;
    s.ColFormat[0] = FWorkbook->FormatIndex(right);
    AutoFit(0);
    s.ColWidth[1] = 23;
    AutoFit(2);
    AutoFit(3);
    FWCurRow = int(AHeader.size()) + 1;
}

void TExcelExporter::ExportElTree(const TExportGrid& AGrid, bool AUseFieldTypes, const QString& ATitle,
                                  int AScriptPathCol, const TarExportHeaderInfo& AHeader)
{
    if (!FWorkbook)
        CreateFile();
    if (!AHeader.isEmpty())
        WriteExportHeaderSheet(AHeader);
    StartWorksheet(ATitle);
    FWorkbook->ActiveSheet = 0;

    FColIndexes.clear();
    if (AScriptPathCol != -1)
        FColIndexes << -2;
    if (AGrid.ShowCheckBoxes)
        FColIndexes << -1;
    QList<int> order = AGrid.DisplayOrder;
    if (order.isEmpty())
        for (int i = 0; i < AGrid.Columns.size(); ++i)
            order << i;
    FColIndexes << order;

    QStringList head;
    FColFormats.clear();
    for (int c : FColIndexes) {
        if (c == -2)
            head << QStringLiteral("Script Path");
        else if (c == -1)
            head << QStringLiteral("Checked");
        else
            head << QString(AGrid.Columns[c].Caption).replace(QLatin1String("\r\n"), QLatin1String(" "));
        FColFormats << (c < 0 || !AUseFieldTypes ? eftText : AGrid.Columns[c].Type);
    }
    WriteRow(head, TitleFont, TitleBorder, nullptr, &AGrid);

    // Row outline by tree level, summary rows above their detail.
    TWorkbookSheet* sheet = &Sheet();
    auto group = [&](int from, int to) { // 1-based sheet rows
        if (to - from + 1 < 2)
            return;
        for (int r = from; r <= to; ++r)
            ++sheet->RowOutline[r - 1].Level;
    };
    QList<int> starts{FWCurRow};
    int prevLevel = 0;
    bool grouped = false;
    const QString yes = PickLangText(QStringLiteral("Yes/Да/")), no = PickLangText(QStringLiteral("No/Нет/"));
    std::function<void(const QList<TGridRow>&, int)> rows = [&](const QList<TGridRow>& list, int level) {
        for (const TGridRow& r : list) {
            if (level > prevLevel) {
                starts << FWCurRow;
                grouped = true;
            } else if (level < prevLevel) {
                for (int i = int(starts.size()) - 1; i >= level + 1; --i)
                    group(starts[i], FWCurRow - 1);
                while (starts.size() > level + 1)
                    starts.removeLast();
            }
            QStringList values;
            for (int c : FColIndexes) {
                if (c == -1) {
                    values << (r.Checked ? yes : no);
                    continue;
                }
                if (c == -2) {
                    values << TExportGrid::Cell(r, AScriptPathCol);
                    continue;
                }
                QString prefix = c == 0 ? QString(level * 2, QLatin1Char(' ')) : QString();
                QString value = TExportGrid::Cell(r, c);
                if (OnProcessValue)
                    OnProcessValue(prefix, value, r, level, c, eefExcel);
                if (r.IsHTML)
                    value = HTMLUnescape(RemoveHTMLTags(value));
                values << prefix + value;
            }
            WriteRow(values, DataFont, DataBorder, &r, &AGrid);
            prevLevel = level;
            rows(r.Children, level + 1);
        }
    };
    rows(AGrid.Rows, 0);
    if (grouped) {
        for (int i = int(starts.size()) - 1; i >= 0; --i)
            group(starts[i], FWCurRow - 1);
        sheet->SummaryBelow = false;
    }

    // Column pass: widths; metric families grouped and collapsed to their first column.
    const bool conductor = AccordionConductor && InfoType == eitCodeMetrics;
    const QList<TAccordionFieldsAssoc>& fields = CodeMetricsByMethodFields();
    if (conductor)
        sheet->SummaryRight = false;
    QList<int> groupStarts;
    QString lastGroup;
    int groupStart = -1;
    auto closeGroup = [&](int end) { // sheet columns groupStart+1 .. end-1 (0-based)
        if (groupStart < 0 || end - groupStart <= 1)
            return;
        for (int c = groupStart + 1; c < end; ++c) {
            TOutline& o = sheet->ColOutline[c];
            o.Level = 1;
            o.Hidden = true;
        }
        sheet->ColOutline[groupStart].Collapsed = true;
        groupStarts << groupStart;
    };
    for (int p = 0; p < FColIndexes.size(); ++p) {
        ApplyColumnWidth(p);
        const int c = FColIndexes[p];
        if (c < 0)
            continue;
        if (conductor && c < fields.size()) {
            const QString g = fields[c].ParentFieldName.isEmpty() ? fields[c].FieldName : fields[c].ParentFieldName;
            if (g != lastGroup) {
                closeGroup(p);
                groupStart = p;
                lastGroup = g;
            }
        } else if (!conductor && !AGrid.Columns[c].Visible) {
            sheet->ColOutline[p].Hidden = true;
        }
    }
    if (conductor)
        closeGroup(int(FColIndexes.size()));
}

void TExcelExporter::WriteCRUDRow(const TCRUDRow& ARow, int ASheetRow)
{
    TWorkbookSheet& s = Sheet();
    for (int i = 0; i < ARow.CellsCount(); ++i) {
        const TCRUDCell& c = ARow.CRUDCell(i);
        TCellFormat f;
        if (c.WithBorders) {
            f.Border = 1;
            f.BorderColor = 0x000000;
        }
        f.FontName = c.Font.Name;
        f.FontSize = c.Font.Size;
        f.FontColor = toRGB(c.Font.Color);
        f.Bold = c.Font.Bold;
        f.HAlign = c.Alignment == 1 ? 3 : c.Alignment == 2 ? 2 : 1;
        if (toRGB(c.Color) != 0xFFFFFF)
            f.Fill = toRGB(c.Color);
        TWorkbookCell& cell = s.Cell(ASheetRow - 1, i);
        cell.Text = c.Value;
        cell.Format = FWorkbook->FormatIndex(f);
        AutoFit(i);
    }
}

void TExcelExporter::ExportCRUD(const TCRUDDataForExport& AData, const QString& ASheetTitle)
{
    if (!FWorkbook)
        CreateFile();
    // A sheet of its own, so "Export header" stays the header blocks' name.
    StartWorksheet(ASheetTitle.trimmed().isEmpty() ? QStringLiteral("CRUD") : ASheetTitle);
    int row = 1;
    for (int i = 0; i < AData.HeaderRowsCount(); ++i)
        WriteCRUDRow(AData.CRUDHeaderRow(i), row++);
    FWorkbook->ActiveSheet = 0;
    for (int t = 0; t < AData.TablesCount(); ++t) {
        const TCRUDTable& table = AData.CRUDTable(t);
        for (int i = 0; i < table.ExtHeaderRowsCount(); ++i)
            WriteCRUDRow(table.ExtHeaderRow(i), row++);
        for (int i = 0; i < table.HeaderRowsCount(); ++i)
            WriteCRUDRow(table.CRUDHeaderRow(i), row++);
        for (int i = 0; i < table.RowsCount(); ++i)
            WriteCRUDRow(table.CRUDRow(i), row++);
    }
}

bool TExcelExporter::SaveFile(const QString& AFileName)
{
    if (!FWorkbook)
        return false;
    try {
        FWorkbook->SaveFile(AFileName);
        return true;
    } catch (const std::exception& e) {
        const QString msg = QString::fromLocal8Bit(e.what());
        const QString text = PickLangText(QStringLiteral("Cannot create output file \"%1\". Error: \"%2\"/Не удается "
                                                         "создать файл вывода \"%1\". Ошибка \"%2\"/"))
                                 .arg(AFileName, msg);
        ReportExportFailure(Job, text, msg);
        return false;
    }
}

} // namespace tw
