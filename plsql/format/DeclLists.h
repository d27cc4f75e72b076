#pragma once
// Runs of simple declarations written as aligned columns: variables and
// constants, exceptions, record components and formal parameters. The
// declaration dumps turn their parts into final texts and append one item to
// the list of their kind; the owner then has the list measure its columns and
// write every item at once, with the items' XML elements and statistics.
#include "plsql/format/FormatState.h"
#include "plsql/tree/DoubleList.h"
#include "plsql/tree/Node.h"
#include "platform/rtl/StringList.h"
#include <QString>
#include <functional>

struct _xmlDoc;
struct _xmlNode;

namespace tw {

class TParseTreeState;

class Tx_object_decl_item : public TDoubleListNode {
public:
    explicit Tx_object_decl_item(TSTNode* ASourceObject = nullptr) : f_SourceObject(ASourceObject) {}

    QString s1;                      // terminator (";")
    QString s_IDENTIFIER;
    QString s_finit_opt;             // initial value with its ":=" or DEFAULT
    QString s_object_qualifier_opt;  // e.g. "CONSTANT"
    QString s_object_subtype_def;    // type
    QString s_character_set_clause;
    QString s_character_set_name;
    bool s_default_value = false;    // an initial value is given
    TSTNode* f_SourceObject = nullptr;
    std::function<void(TTokenPosition)> OnPlaced;  // run with the item's place in the main output
};

class Tx_exception_decl : public TDoubleListNode {
public:
    QString s_IDENTIFIER;
    QString s1;  // "EXCEPTION" in keyword case
    QString s2;  // ";"
};

class Tx_comp_decl_item : public TDoubleListNode {
public:
    explicit Tx_comp_decl_item(TSTNode* ASourceObject = nullptr) : f_SourceObject(ASourceObject) {}

    QString s_IDENTIFIER;
    QString s_component_subtype_def;  // type
    QString s_finit_opt;
    int s_REF = 0;                    // non-zero for a REF component
    TSTNode* f_SourceObject = nullptr;
};

class Tx_param : public TDoubleListNode {
public:
    QString s_IDENTIFIER;
    QString s_mode1;  // IN
    QString s_mode2;  // OUT
    QString s_mode3;  // NOCOPY
    QString s_mode4;  // REF
    QString s_component_subtype_def;  // type
    QString s_character_set;
    QString s_finit_opt;  // default
    TSTNode* f_param = nullptr;

    // The parameter on one line: name, modes (IN REF OUT NOCOPY in keyword
    // case), type, default and character set joined with single blanks.
    QString AsString() const;
};

class Tobject_decl_list : public TItemList {
public:
    int m1 = 0, m2 = 0, m3 = 0, m4 = 0;  // widest identifier, qualifier, type, initial value

    void CheckSizes();
    void ClearAux() override { m1 = m2 = m3 = m4 = 0; }
    // Writes the items and clears the list.
    void Dump(rtl::StringList& Dst, const TContextRec& Ctx, _xmlDoc* AXMLDoc, _xmlNode* AParentXMLElement);
};

class Texception_decl_list : public TItemList {
public:
    int m1 = 0;

    void CheckSizes();
    void ClearAux() override { m1 = 0; }
    void Dump(rtl::StringList& Dst, const TContextRec& Ctx, _xmlDoc* AXMLDoc, _xmlNode* AParentXMLElement);
};

class Tcomp_decl_list : public TItemList {
public:
    int m1 = 0, m2 = 0, m3 = 0, m4 = 0;  // widest identifier, type, initial value; REF column 0 or 3

    void CheckSizes();
    void ClearAux() override { m1 = m2 = m3 = m4 = 0; }
    void Dump(rtl::StringList& Dst, const TContextRec& Ctx, _xmlDoc* AXMLDoc, _xmlNode* AParentXMLElement);
};

class T_param_list : public TItemList {
public:
    int m1 = 0, m2 = 0, m3 = 0;  // widest name, type, default
    int EstLen = 0;              // estimated one-line length
    bool wasIN = false, wasOUT = false, wasNOCOPY = false, wasREF = false;

    void CheckSizes();
    void ClearAux() override { m1 = m2 = m3 = 0; }
    // Writes the parameters from LeftMargin on; the owner reads the items'
    // positions and clears the list itself.
    void Dump(rtl::StringList& Dst, const TContextRec& Ctx);
};

// The collectors of the analysis running on this thread.
Tobject_decl_list& ObjectDeclList();
Texception_decl_list& ExceptionDeclList();
Tcomp_decl_list& CompDeclList();
T_param_list& ParamList();

// IN, OUT and NOCOPY in fixed slots of an upper-case column: "IN" at 0, "OUT" at 3, "NOCOPY" at 7.
QString FormatParamModeColumn(const QString& AIN, const QString& AOUT, const QString& ANOCOPY, const QString& AREF,
                              bool AwasIN, bool AwasOUT, bool AwasNOCOPY);
// The comma of a stacked parameter by CommaStyle (an unknown style is trailing).
QString PlaceListComma(const QString& AText, const QString& AComma, const Tx_param* AParam);
int LeadingCommaWidth(const Tx_param* AParam);
// The value of an initial-value text, without ":=" or DEFAULT.
QString StripInitOperator(const QString& AText);

} // namespace tw
