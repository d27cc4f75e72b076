#pragma once
// Text routines for the program's HTML output.
#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

// Keeps indentation (leading blanks as &nbsp;) and line breaks (<br>); TAB is eight blanks.
QString TextToHTML(const QString& text);
// Replaces every tag "<name>" or "<name ...>" (name compared ignoring case;
// pass "/a" for closing tags); a text holding one of the exceptions stays as it is.
QString ReplaceHTMLTag(const QString& text, const QString& tagName, const QString& replacement,
                       const QStringList& exceptions = {});
// Replaces every element from its opening tag to its closing tag.
QString ReplaceHTMLElement(const QString& text, const QString& tagName, const QString& replacement);
// The text without any tag (every match of "<[\/\!]*?[^<>]*?>").
QString RemoveHTMLTags(const QString& text);
// The spans that draw tree lines before the first cell of row `rowIndex` (levels start at 0).
QString TreeLevelIndentHTML(int rowIndex, const std::function<int()>& rowCount,
                            const std::function<int(int)>& levelOfRow);

} // namespace tw
