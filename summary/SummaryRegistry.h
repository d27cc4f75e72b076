#pragma once
// The dashboard's widget registry as data: the 23 widgets in registry order
// with their group, file-name suffix, colour, grid options and flags; the
// start options of the eleven widget grids; the columns of the code-metrics grid.
#include "summary/SummaryTypes.h"

#include <QList>
#include <QRect>
#include <QString>

namespace tw {

struct TPreferencesRec;

struct TWidgetRecord {
    QString Container;
    QString Title; // bilingual literal
    TWidgetGroup WidgetGroup;
    QString SufixFileName;
    bool HelpButton;    // the maximise button is on every widget
    bool CanCollapse;
    int FBgColor;       // blue-green-red from the high byte down; -1 for none
    QString POptions;   // the grid options record, empty for none
    bool MaxRowsSupported;
    bool PerProjectOnly;
    bool ForExportFromJob;
    QRect InitialRect;
};

// The registry in order.
const QList<TWidgetRecord>& SummaryWidgets();
// Exact, case-sensitive container name; nullptr when no widget has it.
const TWidgetRecord* GetWidgetStruct(const QString& AContainerName);

// The options of one widget grid.
struct TSummarySort {
    QString Name;  // the options record
    QString Grid;
    int MaxRows = 0; // -1: all rows
    int TotalRows = 0;
    int CountRows = 0;
    int FilterType = 0;
    int GroupingMode = 0;
    QString FilterOptString;
    QString SortList;          // text form: column, "-", ASC or DESC, "~"
    QList<int> ColumnTypeList; // 1 text, 2 number
};

// The eleven grid option records with their start values, in field order.
QList<TSummarySort> DefaultSummarySorts();

// The ten ranked grids' option records with their row-limit preference
// values (1 Top 10, 2 Top 50, 3 Top 100, 4 all).
struct TRowLimitPreference {
    const char* Options;
    int Code;
};
QList<TRowLimitPreference> SummaryRowLimitPreferences(const TPreferencesRec& preferences);
// MaxRows of a row-limit value: 2 gives 50, 3 100, 4 all (-1), any other 10.
int SummaryMaxRowsOfCode(int code);

struct TAccordionFieldsAssoc {
    QString Caption;
    QString FieldName;
    int Level;
    QString ParentFieldName;
    bool InfoButton;
    bool RedFlagButton;
    bool TextType; // else custom
    int DefColumnWidth;
    int DisplayIdx = -1;
};

// The 28 columns of the code-metrics grid.
const QList<TAccordionFieldsAssoc>& CodeMetricsByMethodFields();

} // namespace tw
