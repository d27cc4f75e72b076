#pragma once
// Window routines the dialogs, the main window and the report grids share:
// the tree-grid model taken from a tree, column layouts in an INI file,
// recent-file menus, the extended hint window, form, control and colour
// routines, the full-screen manager and the print margins of the editors.
#include "common/ReportPieces.h"
#include "common/TreeGridExport.h"

#include <QPointer>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QAction;
class QHeaderView;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace tw {
class TQkIniFile;
}

namespace tw::ui {

// ---- tree grids ------------------------------------------------------------------
// The model of a tree (header sections in their visual order, rows with their state).
void GridModelFromTree(const QTreeWidget* tree, TGridModel& model);
int FindHeaderSectionByText(const QTreeWidget* tree, const QString& text);

// Column order (movable headers only), widths and, when asked, visibility.
void SaveTreeColumnLayoutToIni(const QHeaderView* header, const QString& key, TQkIniFile& ini, bool withVisibility);
void LoadTreeColumnLayoutFromIni(QHeaderView* header, const QString& key, TQkIniFile& ini, bool withVisibility);
void SaveTreeColumnLayout(const QHeaderView* header, const QString& key, const QString& iniFileName, bool withVisibility);
void LoadTreeColumnLayout(QHeaderView* header, const QString& key, const QString& iniFileName, bool withVisibility);

// ---- recent-file menus --------------------------------------------------------------
using TRecentClick = std::function<void(QAction*)>;
QString EmptyRecentListCaption();
void AddToRecentMenu(QMenu* menu, QStringList& list, const QString& fileName, const TRecentClick& onClick, bool checked);
QAction* AddRecentMenuItem(QMenu* menu, const QString& fileName, const TRecentClick& onClick);
void RenumberRecentMenu(QMenu* menu, const QStringList& list);
QString RecentItemFileName(const QAction* item);
void SaveRecentList(const QString& key, const QStringList* list, bool existingFilesOnly);
void LoadRecentList(const QString& key, QMenu* menu, QStringList& list, const TRecentClick& onClick, bool existingFilesOnly);

// ---- the extended hint window --------------------------------------------------------
class TExtHintWindow : public QWidget {
public:
    explicit TExtHintWindow(QWidget* parent = nullptr);
    QString Caption;
    int HighlightedLine() const { return FHighlightedLine; }
    void setHighlightedLine(int v);
    QWidget* SynEdit = nullptr;
    bool CursorChanged = false;
    bool Shown = false;

    // The three parts of a line: plain, bold, plain.
    static QStringList SplitLine(const QString& line);
    void MeasureHintText(QRect& r, const QString& text) const;
    // Sizes the rectangle for the text and places it at the point inside the work area.
    void NormalizeRect(QPoint p, QRect& r, const QString& text, const QRect& workArea) const;
    void NormalizeRect(QPoint p, QRect& r, const QString& text) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int FHighlightedLine = 0;
};
TExtHintWindow& ExtHintWindow();
void ShowExtHintText(QWidget* control, const QString& text, const QPoint& screenPoint);
void HideExtHint();
void MoveExtHint(QWidget* control, const QPoint& screenPoint);

// ---- form, control and colour routines -------------------------------------------------
void AutoSizeCheckControl(QAbstractButton* control);
void AutoSizeCheckBoxes(QWidget* form);
int GetFormShowState(const QWidget* form);
class TFullScreenManager;
void SetFormShowState(QWidget* form, int code, TFullScreenManager* manager = nullptr);
void CenterFormOverWindow(const QWidget* window, QWidget* form);
bool PointOnAnyMonitor(int x);
void ExpandElTreeParents(QTreeWidgetItem* item);
TColor BlendColor(TColor a, TColor b, int alpha);
TColor LightenColorPct(TColor c, int redPct, int greenPct, int bluePct);
TColor EditBackColor(bool readOnly);

// ---- full screen --------------------------------------------------------------------------
class TFullScreenManager {
public:
    explicit TFullScreenManager(QWidget* mainForm);
    ~TFullScreenManager();
    bool GetFullScreen(QWidget* form) const;
    void SetFullScreen(QWidget* form, bool value);
    bool GetMaximize(QWidget* form) const;
    void SetMaximize(QWidget* form, bool value);
    bool MainFullScreen() const { return FMainFullScreen; }
    int ChildFormCount() const { return int(FForms.size()); }
    int FullScreenCount() const { return FFullScreenCount; }
    // The notice a form gets on entering (-1) and leaving (0) full screen.
    std::function<void(QWidget*, int)> OnFullScreenNotice;

private:
    struct TFullScreenForm {
        QPointer<QWidget> Form;
        QRect Geometry;
        Qt::WindowFlags Flags;
        Qt::WindowStates States;
        bool FullScreen = false;
        bool Maximize = false;
    };
    TFullScreenForm* find(const QWidget* form);
    const TFullScreenForm* find(const QWidget* form) const;
    QWidget* FMainForm;
    bool FMainFullScreen = false;
    std::vector<TFullScreenForm> FForms;
    int FFullScreenCount = 0;
};

// ---- print margins ---------------------------------------------------------------------------
enum class TUnitSystem { usMM, usCM, usInch, muThousandthsOfInches };
struct TPrintMargins {
    TUnitSystem UnitSystem = TUnitSystem::usMM;
    double Left = 0, Right = 0, Top = 0, Bottom = 0, Header = 0, Footer = 0;
};
// False when an edit holds no number (the box says which; that edit takes the focus).
bool ApplyPrintMargins(TPrintMargins& m, TUnitSystem unit, QLineEdit* top, QLineEdit* bottom, QLineEdit* left,
                       QLineEdit* right, bool keepUnit);
void ShowPrintMargins(TPrintMargins& m, TUnitSystem unit, QLineEdit* top, QLineEdit* bottom, QLineEdit* left, QLineEdit* right);

// ---- status panels, tree checks, menus and edits --------------------------------------------------
class TQkStatusBar;
int StatusPanelAtCursor(const TQkStatusBar* bar);
int StatusPanelAtCursor(const TQkStatusBar* bar, const QPoint& pos);
// Width = extra + text width + 8, at least 10; with growOnly a wider panel stays.
void FitStatusPanels(TQkStatusBar* bar, const QList<int>& indexes, bool growOnly, int extra);
int CountCheckedChildren(const QTreeWidgetItem* item);
int CountGrayedChildren(const QTreeWidgetItem* item);
// Only the top-most of the selected items stay.
void RemoveNestedTreeItems(QList<QTreeWidgetItem*>& items);
void UncheckMenuItems(QMenu* menu);
void InstallDecimalKeyFilter(QLineEdit* edit, bool allowMinus);
void InstallIntegerKeyFilter(QLineEdit* edit, bool noMinus, bool noZero);
// The page-setup dialog's close check: false keeps the dialog open.
bool ValidatePrintMargins(TUnitSystem unit, QLineEdit* top, QLineEdit* bottom, QLineEdit* left, QLineEdit* right);

// ---- small control routines -----------------------------------------------------------------
class TKvrCheckListBox;
class TKvrFindDialog;
// "1~" for every checked item and "0~" for every other, in item order.
QString CheckStatesText(const TKvrCheckListBox* box);
void InvalidateElTreeItem(QTreeWidgetItem* item);
// Expands or collapses every root with its descendants; collapsing with a
// selected non-root item selects its root and reports it.
void ExpandTreeViewRoots(QTreeWidget* tree, bool expand, const std::function<void(QTreeWidgetItem*)>& onChange = {});
// The typed key of a logon name: upper case unless the name is quoted.
QChar UpperLogonNameKey(const QString& editText, int selStart, int selLength, QChar key);
// One image on a fuchsia background (the caller's transparent colour).
QImage ImageListToBitmap(const QPixmap& image);
int HeaderSectionsWidth(const QHeaderView* header, int n);
void FixHeaderSectionWidth(QHeaderView* header, int index, int value);
bool ElTreeItemMatches(const QTreeWidgetItem* item, const QString& upperText, bool skipHidden, bool searchColumns);
// Moves the focus to the next item holding the dialog's text, or says there is none.
void ElTreeFindText(QTreeWidget* tree, bool skipHidden, bool searchColumns, const TKvrFindDialog& dialog, bool noStartWithoutFocus);

// ---- named click handlers, owner form, product title ------------------------------------------
class TMenuItemClickList {
public:
    using TClick = std::function<void(QObject*)>;
    TMenuItemClickList();
    ~TMenuItemClickList();
    void Add(const QString& name, TClick click);
    void Clear();
    // The handler of the first record of exactly that name, or an empty one.
    TClick GetClickByName(const QString& name) const;
    QMenu* PopupMenu() const { return FPopupMenu; }

private:
    std::vector<std::pair<QString, TClick>> FList;
    QMenu* FPopupMenu;
};
// The first window in the widget's chain of parents; none for none.
QWidget* GetOwnerForm(QWidget* w);

// ---- format checks and grid panels --------------------------------------------------------------
class TKvrImageList;
// Lists the items of a format-check (autofix) file: the view (when given) gets a
// row per item with an empty first column, the item's texts and the file name,
// image 2 of `images` and the check state; `target` (when given) one list of the
// item's texts per item. Both are emptied first; an unreadable file adds nothing.
void FillFormatCheckListView(QTreeWidget* view, QList<QStringList>* target, const QString& fileName,
                             Qt::CheckState checked, const TKvrImageList* images = nullptr);
// A grid panel's columns as absolute sizes: column 2 is widened so that the
// children named with "Validate" of the column-1 containers fit (right edge + 3),
// column 3 takes the rest of the width and its controls its size less 8. The
// sizes are the layout's column minimum widths.
void FitGridPanelValidateColumn(QWidget* gridPanel);
// The caption's product text from the display name and version: the first ".0"
// goes; with dropBeta every word holding "BETA" goes, each kept word after a blank.
QString ProductTitleText(const QString& productName, const QString& version, bool withoutVersion, bool dropBeta);

} // namespace tw::ui
