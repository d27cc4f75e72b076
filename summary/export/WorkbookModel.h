#pragma once
// A workbook in memory: sheets of text and number cells with formats, row
// and column outline levels, widths and the active sheet. libxlsxwriter wants
// the file name when a workbook is made, so the model is built first and
// written at save, into a temporary file beside the target that is renamed
// when complete.
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

namespace tw {

struct TCellFormat {
    int FontColor = 0x000000; // RGB
    bool Bold = false, Italic = false, Underline = false;
    QString FontName;  // empty: the default
    double FontSize = 0; // 0: the default
    int Fill = -1;     // RGB; -1: none
    int Border = 0;    // 0 none, 1 thin, 2 dash, 5 thick (libxlsxwriter's numbers)
    int BorderColor = 0x000000;
    int HAlign = 0;    // 0 general, 1 left, 2 centre, 3 right
    int Indent = 0;
    QString NumFormat;
    bool operator==(const TCellFormat&) const = default;
};

struct TWorkbookCell {
    bool Used = false;
    bool IsNumber = false;
    double Number = 0;
    QString Text;
    int Format = -1;
};

struct TOutline {
    int Level = 0;
    bool Hidden = false;
    bool Collapsed = false;
};

struct TWorkbookSheet {
    QString Name;
    QVector<QVector<TWorkbookCell>> Rows; // 0-based
    QMap<int, TOutline> RowOutline, ColOutline;
    QMap<int, double> ColWidth;
    QMap<int, int> ColFormat; // a format for the entire column
    bool SummaryBelow = true, SummaryRight = true;
    TWorkbookCell& Cell(int ARow, int ACol);
    const TWorkbookCell* CellAt(int ARow, int ACol) const;
    int ColumnCount() const;
};

class TWorkbookModel {
public:
    QList<TWorkbookSheet> Sheets;
    QList<TCellFormat> Formats;
    int ActiveSheet = 0;

    int AddSheet(const QString& AName);
    int FormatIndex(const TCellFormat& AFormat);
    bool SheetExists(const QString& AName) const; // without regard to case
    // Throws std::runtime_error with the writer's message; a failed save
    // leaves no file behind.
    void SaveFile(const QString& AFileName) const;

private:
    QHash<QString, int> FFormatKeys;
};

} // namespace tw
