#pragma once
// Collapsible column groups over a tree's header: a field table ties each
// header section to a field and its group; toggle, info and red-flag buttons
// in the header cells; a columns menu; the visible and expanded state of
// every field kept in an INI file (written when the form closes). The
// code-metrics conductor adds the grid's colours, red flags, export cells
// and the total-row-aware comparison.
#include "ui/controls/ListViewSortProcs.h"
#include "plsql/tree/OptionRec.h"
#include "platform/rtl/Exception.h"

#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cstdint>
#include <array>
#include <memory>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace tw::ui {

enum class TAccordionExtraButton { aebToggle, aebInfo, aebRedFlag, aebUndefined };
using TAccordionExtraButtons = std::uint8_t;
constexpr TAccordionExtraButtons aeb(TAccordionExtraButton b) { return TAccordionExtraButtons(1u << unsigned(b)); }
enum class TAccordionColumnState { asUndefined, asCollapsed, asExpanded };

struct TAccordionFieldsAssoc {
    QString Caption;
    QString FieldName;
    int Level = 0;
    QString ParentFieldName;
    TAccordionExtraButtons ExtraButtons = 0;
    int DisplayIdx = 0;
    TElFieldType DataType = TElFieldType::sftText;
    int DefColumnWidth = 0;
};
using TAccordionFieldsAssocList = std::vector<TAccordionFieldsAssoc>;

RTL_DECLARE_EXCEPTION(ERangeError, rtl::Exception);

class TElTreeAccordionConductor;

class TAccordionHeaderView : public TSortHeaderView {
public:
    TAccordionHeaderView(TElTreeAccordionConductor* c, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    TElTreeAccordionConductor* FConductor;
    bool FButtonDown = false;
};

class TElTreeAccordionConductor {
public:
    TElTreeAccordionConductor(QTreeWidget* tree, TSortList* sortList, const QString& iniFileName, const QString& iniSection,
                              const TAccordionFieldsAssocList& fields);
    virtual ~TElTreeAccordionConductor();

    virtual void InitAccordion();
    // Writes the visible and expanded states to the INI file.
    void SaveState();

    bool CheckAccordionMouseDown(int x, int y);
    bool CheckAccordionMouseUp(int x, int y);
    void OnTreeHeaderColumnMouseMove(int x, int y);
    void FillAccordionColumnsPopup(QMenu* menu, const QString& parentFieldName = QString());
    void ToggleAccordionSectionChildren(int section, bool expand);
    void ToggleAccordionSectionVisibility(int section, bool visible);
    QRect GetAccordionButtonRect(int section, TAccordionExtraButton button) const;
    int GetAccordionButtonsWidth(int section) const;
    TAccordionColumnState GetAccordionColumnState(int section) const;
    bool IsAccordionItemField(const QString& fieldName) const;
    bool IsAccordionItemColumn(int section) const;
    bool IsAccordionItemExpanded(int section) const;
    int GetFieldIndex(const QString& fieldName) const;
    QString GetFieldName(int fieldIndex) const;
    QString GetParentFieldName(const QString& fieldName) const;
    TElFieldType GetFieldDataType(int section) const;
    static int SectionIndexToFieldIndex(const QStringList& fieldNames, int sectionIndex,
                                        const TElTreeAccordionConductor& c);
    int SectionIndexToFieldIndex(const QStringList& fieldNames, int sectionIndex) const
    {
        return SectionIndexToFieldIndex(fieldNames, sectionIndex, *this);
    }
    static void AddTitleAttribute(QString& tag, const QString& text);
    // The hint text of a button of a section.
    QString ButtonHint(int section, TAccordionExtraButton b) const;
    void DoHintTimer();

    std::function<void(QAction*)> OnColVisibleMIClick;
    std::function<void(QAction*)> OnColExpandedMIClick;
    std::function<void(TElTreeAccordionConductor*, int section, TAccordionExtraButton)> OnInfoButtonClickEvent;

    QTreeWidget* Tree() const { return FElTree; }
    TSortList* SortList() const { return FSortList; }
    const TAccordionFieldsAssocList& Fields() const { return FAssoc; }
    int ActiveColumn() const { return FGridActiveColumn; }
    TAccordionExtraButton FocusedButton() const { return FFocusedButton; }
    bool ButtonIsPushed() const { return FButtonIsPushed; }
    bool HintShowing() const;
    QString HintText() const;
    const QPixmap& Image(int index) const { return FImages[size_t(index)]; }
    void PaintHeaderSection(QPainter* p, const QRect& rect, int section) const;

    // The stored state (defaults when a value is missing).
    bool StoredVisible(const QString& field) const;
    bool StoredExpanded(const QString& field) const;

protected:
    TAccordionFieldsAssocList FAssoc;
    QTreeWidget* FElTree;

private:
    TAccordionExtraButton buttonAt(int section, const QPoint& p) const;
    void applySubColumns(int group, bool parentVisible, bool expand);
    void invalidateButtons(int section) const;
    bool shows(int section, TAccordionExtraButton b) const;

    TAccordionHeaderView* FHeader;
    TSortList* FSortList;
    QString FIniFileName;
    QString FIniFileSection;
    QHash<QString, bool> FState;
    bool FDirty = false;
    int FGridActiveColumn = -1;
    TAccordionExtraButton FFocusedButton = TAccordionExtraButton::aebUndefined;
    bool FButtonIsPushed = false;
    QDateTime FLastExtraButtonCheck;
    TAccordionExtraButton FLastCheckedExtraButton = TAccordionExtraButton::aebUndefined;
    int FLastCheckedSection = -1;
    QTimer FTimer;
    std::unique_ptr<QWidget> FHintWindow;
    int FCurrentSection = -1;
    QPoint FCurrentCursorPos;
    TAccordionExtraButton FCurrentExtraButton = TAccordionExtraButton::aebUndefined;
    std::array<QPixmap, 6> FImages;
};

enum class TExportFormat { HTML, CSV, Excel, XML };

// The code-metrics grid.
class TCodeMetricsAccordionConductor : public TElTreeAccordionConductor {
public:
    using TElTreeAccordionConductor::TElTreeAccordionConductor;
    ~TCodeMetricsAccordionConductor() override;
    int LevelColumnIndex = -1;
    TOptionRec Options = DefaultOptionRec();

    void InitAccordion() override;
    int GetCodeMetricsItemLevel(const TSortRow& row) const;
    bool IsTotalMetricsItem(const TSortRow& row) const;
    static bool IsTotalPctField(const QString& fieldName);
    int GetFieldValue(const TSortRow& row, int fieldIndex) const;
    int GetFieldValue(const TSortRow& row, const QString& fieldName) const;
    bool IsRedFlagged(const TSortRow& row, int fieldIndex) const;
    // The cell's colour on screen (invalid: the tree's background) and in exports.
    QColor CellColor(const TSortRow& row, int fieldIndex, const QColor& background, bool forExport) const;
    // The text a cell shows.
    QString CellText(const TSortRow& row, int fieldIndex) const;
    void OnCodeMetricsItemDraw(QPainter& p, const QRect& r, const QTreeWidgetItem* item, int section) const;
    void OnCodeMetricsExportProcessValue(QString& tag, QString& value, const TSortRow& row, int column, TExportFormat format,
                                         const QString& dataFolder) const;
    int OnElTreeCompareItems(const TSortRow& a, const TSortRow& b, const TElTreeTypeList& types) const;
    // Installs the cell delegate on the tree.
    void InstallDelegate();

private:
    QStyledItemDelegate* FDelegate = nullptr;
};

} // namespace tw::ui
