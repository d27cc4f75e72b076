#pragma once
// One dump walk over a PL/SQL text, as the script analyser runs it: parse with
// an options profile, then the root's main Dump with a fresh context, which
// writes the formatted text and builds the XML form; optionally the second
// walk (pseudocode). For tools and tests; the analysis engine has its own.
#include "plsql/tree/OptionRec.h"
#include "plsql/walk/Pseudocode.h"
#include "platform/rtl/StringList.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct _xmlDoc;

namespace tw {

class TCCollectionStack;
class TCustomCodeReviewEngine;
class TAnalysisDatabase;
class TFormatterServices;
class Tcompilation;
class TWalkAnalyser;
class TWalkStatistics;
class TWalkAnalysisDatabase;

struct TWalkOptions {
    TOptionRec Options = ProfileDefaultOptionRec();
    bool AnalysisEnabled = true;
    bool InstrumentedCodeMode = false;
    bool Pseudocode = false;           // recognise "--##" and run the pseudocode walk
    bool RecognizePseudocode = false;  // "--##" comments as pseudo-comments, without the second walk
    QString ScriptName;
    // The group object the script belongs to, copied into the root before the walk.
    QString GroupObjectName;
    QString GroupObjectType;
    // Receivers the walk hands its results to; all optional, not owned.
    TFormatterServices* Services = nullptr;   // statistics and references besides the XML form
    TCustomCodeReviewEngine* ReviewEngine = nullptr;
    TAnalysisDatabase* AnalysisDatabase = nullptr;
    TStructureViewSink* StructureView = nullptr;  // default: the run's own list
    // The walk's statistics and call-graph receivers, attached to the run's analyser.
    TWalkStatistics* Statistics = nullptr;
    TWalkAnalysisDatabase* WalkDatabase = nullptr;
    // Makes the root's flowchart builder; default: the one the tree makes.
    std::function<TCCollectionStack*()> MakeFlowchartBuilder;
    // Called inside the walk's state before the main dump (tests set globals of the walk).
    std::function<void(Tcompilation*)> BeforeDump;
};

// The outcome of one run. The tree, its analyser and the document stay alive
// as long as the run.
class TWalkRun {
public:
    TWalkRun();
    ~TWalkRun();
    TWalkRun(const TWalkRun&) = delete;
    TWalkRun& operator=(const TWalkRun&) = delete;

    bool Ok() const { return Error.isEmpty(); }
    QString Error;               // syntax errors, or what ended the walk ("Calling 'Dump' abstract method of ...")
    int ParseResult = 0;
    QStringList SyntaxErrors;    // "line L, column C: message"
    rtl::StringList Output;      // the formatted text, one line per entry
    QString FormattedText() const;  // lines joined by LF, with a final LF when not empty
    QString XmlText() const;        // the XML form with its declaration
    _xmlDoc* XmlDoc() const;        // the root's document; nil before a walk
    rtl::StringList Pseudocode;
    QString PseudocodeError;
    TStructureViewList Structure;   // the entries when no other sink was given
    Tcompilation* Root() const { return FRoot; }

private:
    friend std::unique_ptr<TWalkRun> RunWalk(const QString&, const TWalkOptions&);
    std::unique_ptr<TWalkAnalyser> FAnalyser;
    TOptionRec FOptions;
    Tcompilation* FRoot = nullptr;
    _xmlDoc* FEmptyDoc = nullptr;   // the document of a text without a tree
};

std::unique_ptr<TWalkRun> RunWalk(const QString& AText, const TWalkOptions& AOptions = TWalkOptions());

} // namespace tw
