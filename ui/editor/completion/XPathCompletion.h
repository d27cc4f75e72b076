#pragma once
// XPath completion without a window: how the text before the caret splits at
// its last boundary, which kinds of entries fit there, and the entries
// themselves, element and attribute names found by evaluating the typed path
// against a libxml2 document plus the fixed vocabulary. The completion
// thread runs this; so does `twtool xpath-complete`.
#include "ui/editor/completion/CallParameterScanner.h"
#include "ui/editor/completion/XPathVocabulary.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct _xmlDoc;

namespace tw {

// The characters at which an XPath expression can be split, and its blanks.
extern const QString cXPathBoundaryChars;
extern const QString cXPathSpaceChars;
// What typing one of these schedules: a forced completion.
extern const QString cXPathEnforceChars;

// Splits at the last boundary outside an apostrophe literal ("and"/"or" as
// the last or second-to-last word count as "["). False when there is none:
// the whole value is then the filter.
bool XPathSplitStartValue(const QString& AStartValue, QString& ALeadingStr, QChar& ABoundaryChar, QString& ADataFilter);
// The filter the typed text gives, upper-cased.
QString XPathPrepareFilterValue(const QString& AValue);
// The text completion works on: every line before the caret's, joined without
// a separator, then the caret line up to the caret (padded when the caret
// stands beyond its end). AStartChar: where completion begins on the caret line.
QString XPathStartValue(const QStringList& ALines, TBufferCoord ACaret, int* AStartChar = nullptr);
// The word before the caret: the caret line's text before it, trailing enforce
// characters dropped unless kept, after its last boundary or blank.
QString XPathTextBeforeCaret(const QString& ALineBeforeCaret, bool AKeepTrailingEnforceChars);
// Whether an unforced completion may open after this text.
bool XPathCanDescribeContext(const QString& ALineBeforeCaret);

// One run of gathering: builds its tables, scanner and name index, and frees
// them with itself. ADoc may be null (no names from the document then).
class TXPathCompletionRun {
public:
    explicit TXPathCompletionRun(_xmlDoc* ADoc, const TSimpleCallParameterParser* ASyntax = nullptr);

    // FillDataList: the entries for a start value; true when there are any.
    bool Fill(const QString& AStartValue, QList<TCodeInsightData>& AList);
    // The expression types the start value asks for (after splitting it).
    TExpressionTypes TypesFor(const QString& AStartValue, QString* APath = nullptr, QChar* ABoundary = nullptr);

    static QString ChildPath(const QString& APath);
    static QString CutOpenPredicate(const QString& APath);
    static QString FunctionNameBefore(const QString& AText);
    static QString AxisNameBefore(const QString& AText);
    QString CallNameBefore(const QString& AText);
    int ParameterIndexAtEnd(const QString& AText);
    const TAxis* FindAxis(const QString& AName) const;

    // The arguments hint: the plain definition of every function of the name
    // before the start value's end, each ended by a carriage return.
    static QString GetArgumentsText(const QString& AStartValue);

private:
    enum TNameMode { NodeNameMode, AttrNoPrefix, AttrWithAt };
    void FillByTypes(const QString& ALeading, QChar ABoundary, TExpressionTypes ATypes, QList<TCodeInsightData>& AList);
    void AddEntriesForPath(const QString& APath, TNameMode AMode, QList<TCodeInsightData>& AList);

    _xmlDoc* FDoc;
    TAxisList FAxisList;
    TFunctionList FFunctionList;
    TSimpleCallParameterParser FParameterParser;
    QSet<QString> FDistictIdx;
};

// Parses an XML file for completion (libxml2); null with AError set on failure.
_xmlDoc* XPathLoadDocument(const QString& AFileName, QString& AError);
_xmlDoc* XPathParseDocument(const QByteArray& AXml, QString& AError);
void XPathFreeDocument(_xmlDoc* ADoc);
// libxml2's global set-up; once, on the main thread, before any worker evaluates.
void XPathInitParserOnce();

} // namespace tw
