#pragma once
// The field table of the options profile as data: for every field (nested
// members expanded) where a profile file keeps it. Built once from
// plsql/tree/OptionRec.def, which the record and its defaults come from too.
#include "plsql/tree/OptionRec.h"

#include <QString>
#include <vector>

namespace tw {

enum class TOptionStoreMode : char {
    Stored = 'S',      // read and written
    WrittenOnly = 'W', // written; a read gives the default
    ReadOnly = 'R',    // read; the writer leaves the file's value alone
    Password = 'P',    // the sealed part of a protected file
    NotStored = 'N',
};

enum class TOptionXmlType : char { String = 's', Int = 'i', Bool = 'b', Double = 'd', None = 'x' };

struct TOptionStorageField {
    QString Name; // as OptionFields() names it
    TOptionFieldKind Kind;
    TOptionStoreMode Mode;
    QString Key;       // the writer's key path, "/formatter/layout/margins"
    QString ValueName; // "Opt1"
    TOptionXmlType Xml;
    int WriteOrder; // 1.. in the written file; 0 when not written
    void* (*Address)(TOptionRec&);

    // The key as the reader opens it: without a leading "/formatter", which
    // the anywhere lookup finds all the same.
    QString ReaderKey() const;
    bool IsRead() const { return Mode == TOptionStoreMode::Stored || Mode == TOptionStoreMode::ReadOnly; }
    bool IsWritten() const { return WriteOrder > 0; }
};

// Every field in record order.
const std::vector<TOptionStorageField>& OptionStorageFields();
// The written fields in the writer's order.
const std::vector<const TOptionStorageField*>& OptionWriteOrder();
const TOptionStorageField* FindOptionStorageField(const QString& name);

// The older value names the writer deletes once it wrote the newer one.
QString OlderValueName(const QString& valueName);

} // namespace tw
