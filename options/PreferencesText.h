#pragma once
// Text forms of the preferences dialog's lists: SQL*Plus substitution
// variables, code templates, the autosave interval.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tw {

using TSQLPlusVariable = QPair<QString, QString>; // name, value
using TSQLPlusVariables = QList<TSQLPlusVariable>;

// One "name=value" line per variable, each ended by a carriage return alone.
QString VariablesToText(const TSQLPlusVariables& vars);
// Lines up to the first empty one; the name ends at the first "=".
TSQLPlusVariables TextToVariables(const QString& text);
// Upper-cased comparison of the names.
int FindVariableItem(const TSQLPlusVariables& vars, const QString& name);
// "New_variable", or "New_variable_N" past the highest number in use.
QString NewVariableName(const TSQLPlusVariables& vars);
// Why a name or value cannot go into the stored text (empty: it can): a
// line break in either splits the text, an "=" in the name moves the split.
QString CheckVariable(const QString& name, const QString& value);

struct TCodeTemplateItem {
    QString Name;
    QString Description;
    QString Code; // each line followed by "/n"
};
// The code lines in the stored form ("a/nb/n").
QString CodeTemplateText(const QStringList& lines);
// One "name==description==code" line per template.
QStringList CodeTemplateLines(const QList<TCodeTemplateItem>& items);
// Writes the lines to "Tarnwell.tpl" in `folder` (the user data folder when
// empty) in the program's 8-bit code page, replacing the file; throws rtl::EFileError.
void SaveTemplates(const QList<TCodeTemplateItem>& items, const QString& folder = QString());

// The autosave interval in minutes: 5 for empty, non-numeric or below 1 text; at most 60.
int ParseAutoSaveInterval(const QString& text);

} // namespace tw
