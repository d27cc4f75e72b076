#pragma once
// What the formatter reads of the running analysis: its options profile, the
// indentation steps derived from it, and the services that receive what the
// formatter produces besides text (XML attributes and elements, statistics,
// references). The walk installs those services for its thread; without them
// the formatter writes text only.
#include "plsql/lexer/TokenPosition.h"
#include "plsql/tree/OptionRec.h"
#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace tw {

class TSTNode;

// The profile of the analysis running on this thread.
TOptionRec& CurrentOptions();

inline int IndentStep() { return CurrentOptions().IndentSteps.IndentStep; }
inline int DeclListIndentStep() { return CurrentOptions().IndentSteps.DeclListIndentStep; }
inline int CompListIndentStep() { return CurrentOptions().IndentSteps.CompListIndentStep; }
inline int BodyIndentStep() { return CurrentOptions().IndentSteps.BodyIndentStep; }

// Statistics clusters the declaration lists report to.
enum class TDeclStatCluster { Declarations, PackageSpecification, PackageBody, Exceptions };

// Receivers of the formatter's effects outside the output list. The
// formatter calls them only in the main dump.
class TFormatterServices {
public:
    virtual ~TFormatterServices() = default;
    // The "line" and "pos" attributes of a node's element from its f_Dst_Pos.
    virtual void XMLElRememberPosition(TSTNode* ANode) {}
    // A child element under a parent of the XML form; nil when none is made.
    virtual _xmlNode* XMLAddChildElement(_xmlDoc* ADoc, _xmlNode* AParent, const QString& AName) { return nullptr; }
    virtual void XMLSetAttribute(_xmlNode* AElement, const QString& AName, const QString& AValue) {}
    virtual void AddAnalysisStat(TDeclStatCluster ACluster, int AKind, TTokenPosition APos, const QString& AName,
                                 const QString& AText) {}
    // The script's structure statistics: the count under a topic such as
    // "Package specifications".
    virtual int StructureTopicCount(const QString& ATopic) { return 0; }
    // Built-in packages and functions named in a text, as references at a position.
    virtual void RegisterBuiltinReferences(const QString& AText, TTokenPosition APos) {}
};

// The services of this thread's walk; a do-nothing instance without one.
TFormatterServices& FormatterServices();

// Makes services current on this thread for the scope's lifetime.
class TFormatterServicesScope {
public:
    explicit TFormatterServicesScope(TFormatterServices& AServices);
    ~TFormatterServicesScope();
    TFormatterServicesScope(const TFormatterServicesScope&) = delete;
    TFormatterServicesScope& operator=(const TFormatterServicesScope&) = delete;

private:
    TFormatterServices* FPrevious;
};

} // namespace tw
