#pragma once
// Tree grids exported without their widget: a row model (the header sections
// and a tree of rows) and the exporters that write it as delimited text, as
// CSV a spreadsheet reads back unchanged, as an HTML table with fold buttons,
// and as XML. The windows fill the model from their trees; reports and jobs
// fill it themselves.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

enum class TElTreeExportFormat { eefHTML = 0, eefCSV = 1, eefExcel = 2, eefXML = 3 };

struct TGridSection {
    QString Text;
    QString Hint;
    int Width = 100;
    bool Visible = true;
    int Alignment = 0; // 0 left, 1 centre, 2 right
    bool Numeric = false; // number and floating field types align right
};

struct TGridRow {
    QString Text;            // column 0
    QStringList ColumnTexts; // columns 1, 2, ... are entries 0, 1, ...
    bool IsHTML = false;
    bool Checked = false;
    bool Hidden = false;
    bool Expanded = true;
    std::vector<std::unique_ptr<TGridRow>> Children;
    TGridRow* Parent = nullptr;

    TGridRow* AddChild(const QString& text, const QStringList& columns = {});
    int Level() const;
    // All ancestors expanded.
    bool IsVisible() const;
    QString CellText(int section) const;
};

struct TGridModel {
    std::vector<TGridSection> Sections;
    std::vector<int> Positions; // section index at each header position; empty: in index order
    std::vector<std::unique_ptr<TGridRow>> Roots;
    bool ShowCheckBoxes = false;
    bool ShowButtons = true;
    bool FilterHidden = false;
    int MainTreeColumn = 0;
    int ItemIndent = 16;
    int LineHeight = 18;
    int HeaderHeight = 20;
    // A virtual-text handler (row, header position) -> text, when the grid has one.
    std::function<QString(const TGridRow&, int)> VirtualText;

    TGridRow* AddRoot(const QString& text, const QStringList& columns = {});
    int SectionAt(int position) const;
    // Every row, a parent before its children.
    std::vector<const TGridRow*> AllRows() const;
};

using TProcessElTreeItemValueEvent =
    std::function<void(QString& cellOpenTag, QString& value, const TGridRow& row, int column, TElTreeExportFormat mode)>;

class TElTreeTextExporter {
public:
    virtual ~TElTreeTextExporter() = default;
    const TGridModel* ElTree = nullptr;
    TProcessElTreeItemValueEvent OnProcessValue;
    int ScriptFullPathColIdx = -1;

    void ExportToStrings(QStringList& strings);
    // Written as UTF-8 with CR LF after every line; false when the file cannot be written.
    bool ExportToFile(const QString& fileName);

protected:
    virtual int GetScriptPathWidth() { return 100; }
    virtual void PrepareExport();
    virtual QString FormatCellText(const QString& text, bool header) = 0;
    virtual void BeginExport() = 0;
    virtual void EndExport() = 0;
    virtual void WriteHeaderCell(const QString& text, int position, int column, int kind, int alignment, int width) = 0;
    virtual void ExportItems();
    virtual void WriteCell(const TGridRow& row, const QString& text, int position, int column, int kind, int alignment,
                           int width) = 0;
    virtual void ExportItem(const TGridRow& row);
    virtual void ExportHeader();
    int alignmentOf(const TGridSection& s) const { return s.Numeric ? 2 : s.Alignment; }

    QStringList* FStringList = nullptr;
    std::vector<int> FColIndexes;
};

// Delimited text. With Rfc4180 (the CSV form) a field holding the delimiter, a
// quote or a line break is quoted with its quotes doubled and keeps its line
// break; without it the text form of the grid: line breaks become blanks.
class TElTreeDelimitedTextExporter : public TElTreeTextExporter {
public:
    QString CellDelimiter = QStringLiteral(";");
    bool Rfc4180 = true;

protected:
    QString FormatCellText(const QString& text, bool header) override;
    void BeginExport() override {}
    void EndExport() override {}
    void WriteHeaderCell(const QString& text, int position, int column, int kind, int alignment, int width) override;
    void WriteCell(const TGridRow& row, const QString& text, int position, int column, int kind, int alignment,
                   int width) override;
    void ExportItem(const TGridRow& row) override;
    void ExportHeader() override;

private:
    void append(const QString& text);
    int FCellsInRow = 0;
};

class TElTreeHTMLExporter : public TElTreeTextExporter {
public:
    QString TableClass;
    bool IncludeTableSize = false;
    bool IncludeColumnWidths = false;
    int CellPaddingX = 0;
    int CellPaddingY = 0;
    bool TableBorder = false;
    QString TableStyle;
    bool Buttons = true;
    QString ButtonElementPlus, ButtonElementMinus, ButtonElementEmpty;
    QString MainColHeaderTail;
    // Width of a script-path text (the widget side measures with a font).
    std::function<int(const QString&)> MeasureText;

protected:
    int GetScriptPathWidth() override { return FScriptPathMaxWidth; }
    void PrepareExport() override;
    QString FormatCellText(const QString& text, bool header) override;
    void BeginExport() override;
    void EndExport() override;
    void WriteHeaderCell(const QString& text, int position, int column, int kind, int alignment, int width) override;
    void ExportItems() override;
    void WriteCell(const TGridRow& row, const QString& text, int position, int column, int kind, int alignment,
                   int width) override;
    void ExportItem(const TGridRow& row) override;
    void ExportHeader() override;

private:
    int FScriptPathMaxWidth = 0;
    int FColWidthsSum = 0;
};

// The one entry point of the grids' exports: HTML (with fold buttons) or CSV;
// Excel and XML leave the list unchanged.
void ExportElTreeToStrings(QStringList& target, const TGridModel& grid, TElTreeExportFormat format, const QString& tableClass,
                           bool includeTableSize, bool includeColumnWidths, const TProcessElTreeItemValueEvent& hook,
                           int cellPaddingX, int cellPaddingY, const QString& tableStyle, int scriptPathColumn,
                           const QString& imageFolder);

// The tag of a section in the XML export.
QString GridColumnXmlTag(const TGridSection& s, int number);
// The rows as nested "row" elements under a parent element of the given name.
QString ExportGridToXML(const TGridModel& grid, const QString& rootElement, const TProcessElTreeItemValueEvent& hook = {},
                        int scriptPathColumn = -1);

} // namespace tw
