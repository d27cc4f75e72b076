#include "common/ClusterTopics.h"

#include <QHash>

namespace tw {

QString ClusterAreaName(int clusterId)
{
    switch (clusterId) {
    case 0: return QStringLiteral("Declaration Analysis");
    case 1: return QStringLiteral("DML Analysis");
    case 2: return QStringLiteral("Cursor Analysis");
    case 3: return QStringLiteral("Flow of control Analysis");
    case 4: return QStringLiteral("Procedure/Function Analysis");
    case 5: return QStringLiteral("Exception Analysis");
    case 6: return QStringLiteral("Module Analysis");
    case 7: return QStringLiteral("Built-In Funcs/Procs.");
    case 8: return QStringLiteral("Built-In Packages");
    case 9: return QStringLiteral("Package Specification Contents");
    case 10: return QStringLiteral("Package Body Contents");
    case 11: return QStringLiteral("Procedure/Function Boundaries");
    case 12: return QStringLiteral("Program Structure");
    case 13: return QStringLiteral("Readability");
    case 14: return QStringLiteral("Maintainability");
    case 1000: return QStringLiteral("Pseudocode");
    case 1001: return QStringLiteral("GraphCalls");
    default: return {};
    }
}

const QStringList& ClusterTopicTitles(int clusterId)
{
    static const QHash<int, QStringList> titles = {
        {0,
         {"Variables with default value", "Variables without default value", "Constants",
          "Function Declarations", "Procedure Declarations", "Cursor Declarations", "Exceptions", "Types",
          "%TYPE", "%ROWTYPE"}},
        {1,
         {"INSERT", "DELETE", "UPDATE", "SELECT INTO...", "LOCK", "COMMIT", "ROLLBACK", "SAVEPOINT",
          "SET TRANSACTION", "FOR ALL", "EXECUTE IMMEDIATE", "MERGE"}},
        {2,
         {"Explicit Cursor FOR LOOP", "Implicit Cursor FOR LOOP", "OPEN", "OPEN FOR", "OPEN FOR USING", "FETCH",
          "CLOSE", "Cursor references to external variable(s)", "Implicitly defined cursors",
          "Explicitly defined cursors"}},
        {3, {"Max LOOP Nesting", "For EXIT", "While EXIT", "For RETURN", "While RETURN", "Max IF Nesting", "GOTO"}},
        {4,
         {"Max number of RETURN statements", "RETURN statements", "Parameter modes",
          "Procedures declared without parameters", "Functions declared without parameters",
          "Max. parameters in proc/func/cursor", "Local Modules"}},
        {5,
         {"Defined exceptions", "EXCEPTION_INIT Pragma", "Exception blocks", "Exception handlers",
          "WHEN OTHERS handlers", "RAISE", "ACCESS_INTO_NULL", "CASE_NOT_FOUND", "COLLECTION_IS_NULL",
          "CURSOR_ALLREADY_OPEN", "DUP_VAL_ON_INDEX", "INVALID_CURSOR", "INVALID_NUMBER", "LOGIN_DENIED",
          "NO_DATA_FOUND", "NOT_LOGGED_ON", "ROWTYPE_MISMATCH", "SELF_IS_NULL", "STORAGE_ERROR",
          "SUBSCRIPT_BEYOND_COUNT", "SUBSCRIPT_OUTSIDE_LIMIT", "SYS_INVALID_ROWID", "TIMEOUT_ON_RESOURCE",
          "TOO_MANY_ROWS", "VALUE_ERROR", "ZERO_DIVIDE"}},
        {6,
         {"Declarations", "Statements", "DML", "Procedures", "Functions", "Package specifications",
          "Package bodies", "Type specifications", "Type bodies", "Pragmas", "Code lines",
          "Blank or comment lines", "Anonymous blocks"}},
        {9,
         {"Functions", "Procedures", "Constants", "Variables", "Exceptions", "Types",
          "RESTRICT_REFERENCES pragmas", "SERIALLY_REUSABLE pragmas"}},
        {10, {"Functions", "Procedures", "Constants", "Variables", "Exceptions", "Types"}},
        {11, {"ProcBounds"}},
        {12,
         {"Use of the NULL statement",
          "Use of GOTO",
          "Use of a backward GOTO",
          "GOTO used in a loop",
          "An EXIT statement is used in a FOR loop",
          "An EXIT statement is used in a WHILE loop",
          "A RETURN statement is used in a FOR loop",
          "A RETURN statement is used in a WHILE loop",
          "A RETURN statement is used in a PROCEDURE",
          "FUNCTION does not contain a RETURN statement",
          "FUNCTION with more than one RETURN statement in the executable section",
          "Presence of more than one exit point from a loop",
          "FUNCTION has no parameter",
          "PROCEDURE has no parameter",
          "FUNCTION has OUT parameter",
          "Mode of parameter is not specified with IN parameter",
          "This definition hides another one",
          "Unreferenced parameter",
          "Unreferenced local subprogram",
          "Unreferenced loop index",
          "Loop index redeclared",
          "Stored program calls itself recursively",
          "CASE without ELSE (default) section",
          "Last statement in FUNCTION must be a RETURN",
          "FUNCTION exception handler does not contain a RETURN statement",
          "Exception masked by a NULL statement",
          "Global public variables defined in package specification",
          "Exception is not handled inside the unit",
          "A predefined exception is raised",
          "An exception is raised and handled in the same scope",
          "DELETE or UPDATE without WHERE clause",
          "Place default parameters at the end of the formal parameter list",
          "The initialization section of the package body contains a RETURN statement",
          "The Interface Complexity metric of a stored program exceeds the specified maximum",
          "The Parameter Complexity metric of a stored program exceeds the specified maximum",
          "The Functional Complexity metric of a stored program exceeds the specified maximum",
          "The Cyclomatic Complexity [v(G), McCabe] metric of a stored program exceeds the specified maximum",
          "Dynamic SQL is used",
          "COMMIT and ROLLBACK are allowed if pragma is used",
          "DROP statement is used",
          "RULE optimizer hint is used",
          "PARALLEL optimizer hint is used",
          "Exception is not handled in the BEGIN/END block",
          "An opened cursor must be closed",
          "Avoid use of an explicit cursor",
          "Unreferenced local variable",
          "Unreferenced package/type method or standalone subprogram",
          "Identifier redeclared",
          "Trigger may potentially cause mutating table error",
          "Raise of a user-defined exception with the RAISE statement"}},
        {13,
         {"Initialization to NULL is superfluous",
          "END of program unit or package is not labeled",
          "END of labeled block should also be labeled",
          "END of labeled LOOP should also be labeled",
          "The label near the END of the block doesn't match the block label, or a block label is missing",
          "The label near the END of the loop doesn't match the loop label, or a loop label is missing",
          "An EXIT statement in a labeled loop should have the loop's label",
          "Nested loops should all be labeled",
          "IF..THEN..EXIT should be replaced by EXIT WHEN",
          "END of CASE statement should also be labeled",
          "Elements in the SELECT list (columns/expressions) are not qualified by a table/view name",
          "Complex expression is not fully parenthesized",
          "Naming Rule Template violation",
          "The script contains more than one CREATE statement",
          "The column alias name is not specified after the AS keyword",
          "The alias is missing for a table reference in a multi-source query"}},
        {14,
         {"Local program unit reference to an external variable",
          "Cursor reference to an external variable (use a parameter)",
          "Positional parameters are used instead of named parameters",
          "Specify a full column list (as opposed to using ''*'') in each DML statement and cursor",
          "The comment percentage of a stored program is less than specified minimum",
          "The eLOC within a stored program exceeds the specified maximum",
          "The Maintainability Index metric of a stored program is lower than the specified minimum",
          "The Halstead Volume metric of a stored program exceeds the specified maximum",
          "SQL*Plus command SHOW ERRORS is missing in the script",
          "Mandatory comment header is missing or incorrect in the script",
          "\"Magic\" hard-coded literal numeric value is used in the WHERE clause of the SQL statement",
          "\"Magic\" hard-coded literal string value is used in the WHERE clause of the SQL statement",
          "The object type doesn't correspond to the file extension",
          "\"Magic\" hard-coded literal numeric value is used in PL/SQL code",
          "\"Magic\" hard-coded literal string value is used in PL/SQL code"}},
        {1000, {"Pseudocode lines correspondence"}},
        {1001, {"Graph calls lines correspondence"}},
    };
    static const QStringList none;
    const auto it = titles.constFind(clusterId);
    return it == titles.constEnd() ? none : *it;
}

bool IsLimitValueApplicable(int AProductID, int AClusterID, int AGroupID)
{
    const bool special = (AClusterID == 12 && AGroupID == 46) || (AClusterID == 14 && AGroupID == 12);
    return !(special && (AProductID == 0 || AProductID == 2));
}

} // namespace tw
