#pragma once
// Small HTML text routines of the support desk: tag stripping, links and
// anchors for message bodies, the layout of a body, marking search hits and
// the plain text of a server's HTML reply.
#include "common/ReportPieces.h"

#include <QList>
#include <QString>

namespace tw {

// Removes every "<...>"; a "<" without ">" after it stays, and so does the
// rest. With normalizeBlanks CR is dropped, LF becomes a blank and runs of
// blanks become one. Entities are left as they are.
QString StripHtmlTags(const QString& text, bool normalizeBlanks);

QString HtmlFileLink(const QString& caption, const QString& fileName, const QString& align = {});
QString HtmlAnchor(const QString& name);
void AppendHtmlElement(QString& html, const QString& tag, const QString& text);

// Puts tags that have a closing tag, upper-cased, on lines of their own,
// indented by nesting depth; tags without one stay inline as they are.
QString IndentHtmlTags(const QString& html);

// One token of an HTML text. "<" and ">" are Symbol tokens of their own.
struct THtmlToken {
    enum Kind { Text, Symbol, Identifier, String, Entity, Space };
    Kind kind = Text;
    QString text;
};
QList<THtmlToken> TokenizeHtml(const QString& html);

// Wraps the hits outside tags in a coloured span and puts the anchor
// "first_found_entry" before the first marked token. False, with html left
// alone, when nothing was marked.
bool HighlightTextInHtml(QString& html, const QString& searchText, TColor backColor,
                         TColor textColor, bool ignoreCase, bool wholeWord);

// A server reply for the user: the plain text of an HTML page (head, title
// and script dropped, entities decoded, blank lines dropped), else the reply
// with its entities decoded.
QString HtmlReplyToText(const QString& reply);

} // namespace tw
