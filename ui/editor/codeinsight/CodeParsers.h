#pragma once
// Light parsers of code insight: the public declarations of a package or
// object type specification, and the table and correlation names of a DML
// trigger, read with the SQL tokenizer over the whole text as one line.
#include "analysis/SqlTokenizer.h"
#include "common/ObjectTypes.h"

#include <QStringList>

class QThread;

namespace tw {

class TCodeParser {
public:
    TCodeParser() = default;
    virtual ~TCodeParser() = default;
    virtual void ParseSource(const QString& ASource) = 0;

    // The thread the parser works for: its stop request ends every loop, and
    // lines are not counted.
    QThread* OwnerThread() const { return FOwnerThread; }
    void SetOwnerThread(QThread* t) { FOwnerThread = t; }

protected:
    void start(const QString& ASource);
    QString AdvanceToken();
    bool MayContinue() const;
    QString cur() const { return FSynSQLSyn.token(); }
    QString curU() const { return FSynSQLSyn.token().toUpper(); }
    bool atEnd() const { return FSynSQLSyn.eol(); }
    int pos() const { return FSynSQLSyn.tokenPos(); }

    int FLineNo = 0;
    TSqlLineTokenizer FSynSQLSyn;
    QThread* FOwnerThread = nullptr;
    QString FSource;

private:
    void countLines();
    bool m_lastWasCR = false;
};

class TSpecParser : public TCodeParser {
public:
    void ParseSource(const QString& ASource) override;
    // "Kind~Name~Type~Line~" plus "Declaration~" for package specifications.
    const QStringList& ParsedStructList() const { return FParsedStructList; }
    TObjectType DetectedObjectType() const { return FDetectedObjectType; }

private:
    bool ParsePackageHeader();
    bool ParseTypeHeader();
    void ParseDeclarations();
    bool skipHeader(const QStringList& stops);

    QStringList FParsedStructList;
    TObjectType FDetectedObjectType = ttUnknown;
};

struct TTriggerTableData {
    QString ObjectSource;
    QString TableOwner;
    QString TableName;
    QString OldAlias;
    QString NewAlias;
    bool Valid = false;
};

class TTriggerParser : public TCodeParser {
public:
    void ParseSource(const QString& ASource) override;
    const TTriggerTableData& ParsedTableData() const { return FParsedTableData; }
    void SetParsedTableData(const TTriggerTableData& d) { FParsedTableData = d; }

private:
    TTriggerTableData FParsedTableData;
};

// The part of a dotted name after its last "."; a quoted name loses its
// quotes and keeps its case, any other is upper-cased.
QString NormalizeNameTail(const QString& AName);

} // namespace tw
