#pragma once
// The data dictionary reads of code insight: schema objects, schemas, table
// columns, package specification declarations and subprograms, and the
// argument hints of stored subprograms. Each routine runs its own query on
// the session and adds completion entries; owners and names are bound.
#include "common/FormatRoutines.h"
#include "common/ObjectTypes.h"
#include "ui/editor/codeinsight/CaretContext.h"

#include <QList>
#include <QString>

#include <functional>

class QThread;

namespace tw {

class OracleSession;
class OracleQuery;

class TCodeInsightDictionary {
public:
    OracleSession* FOracleSession = nullptr;
    QString FOracleVersion;            // "8.1.7", "10.2" ...: compared as text
    QString FSysViewPrefix = QStringLiteral("ALL");
    bool FHasDBARole = false;
    QString FromClause;
    // The settings these routines read.
    QString IncludeDBObjects = QStringLiteral(";TABLE;VIEW;PROCEDURE;FUNCTION;PACKAGE;");
    bool ScanOracle = true;
    bool IncludeCharSemantics = false;
    QString SessionDualOwner = QStringLiteral("SYS");
    // The thread whose stop request ends the row loops.
    QThread* StopThread = nullptr;
    // Where "Loading ... error" lines go (the application log by default).
    std::function<void(const QString&)> Log;

    QList<TCodeInsightData> FDataList;

    void AddSchemaObjects(const QString& AOwner, TCICursorContextAttr AContext, bool AQualified);
    void AddSchemas();
    void AddTableColumns(const QString& AOwner, const QString& ATable, QString ALink, const QString& APrefix);
    void AddPackageSpecDeclarations(const QString& AOwner, const QString& APackage, const QString& AType);
    void AddPackageSubprograms(const QString& AOwner, const QString& APackage, int AObjectId);
    // Attributes of an object type as a front batch, then its methods appended.
    void AddTypeMembers(const QString& AOwner, const QString& AType);
    // "(A IN NUMBER, B IN VARCHAR2) RETURN NUMBER"; empty when the method has no parameter rows.
    QString GetTypeMethodSignature(const QString& AOwner, const QString& AType, const QString& AMethod, int AMethodNo);
    // The columns of a cursor's query (the source text after its IS), described
    // on the session without running it, as a front batch; a failure is one entry.
    void AddCursorColumns(const QString& ACursorSource);

    // ---- argument hints ----
    bool PackageHasSubprogram(const QString& AOwner, const QString& APackage, const QString& ASubprogram);
    QString GetTypeMethodArguments(const QString& AOwner, const QString& AType, const QString& AMethod,
                                   OracleQuery& AQuery, int AParamNo);
    QString GetPackageSubprogramArguments(const QString& AOwner, const QString& APackage,
                                          const QString& ASubprogram, OracleQuery& AQuery, int AParamNo);
    QString GetStoredSubprogramArguments(const QString& ASubprogram, OracleQuery& AQuery, int AObjectId,
                                         TObjectType AKind, int AParamNo);
    // The hint text for a call: owner and package may be empty. AEditedObject
    // is what the owner form edits (ttUnknown when it gives nothing).
    QString DescribeArguments(QString APackageOwner, QString APackageName, const QString& AProcedureName,
                              int AParamNo, TObjectType AEditedType = ttUnknown,
                              const QString& AEditedOwner = QString(), const QString& AEditedName = QString());

    bool Stopped() const;

private:
    QString userName() const;
    void insertFront(int& at, const TCodeInsightData& d) { FDataList.insert(at++, d); }
    void log(const QString& text) const;
};

// One group per overload of rows (argument name, IN_OUT, ..., DATA_LEVEL at
// 5, DATA_TYPE at 6, OVERLOAD at 7): the hint text with parameter AParamNo
// between "~"; the no-parameters text when there is no group.
QString BuildArgumentHint(const QList<QVariantList>& ARows, int AParamNo, const std::function<bool()>& AStopped = {});
// The hint text of method rows (PARAM_NAME, PARAM_MODE, PARAM_TYPE_NAME, METHOD_NO).
QString BuildMethodArgumentHint(const QList<QVariantList>& ARows, int AParamNo);
// The 111 Oracle SQL reserved words.
bool IsOracleSQLReservedWord(const QString& AWord);

} // namespace tw
