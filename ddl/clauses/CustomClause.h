#pragma once
// What the clause writers share: extra WHERE lines and key columns for their
// dictionary queries, the look-up of attribute columns in a caller's row,
// the combination builder of offered clause texts and two name helpers.
#include "common/ObjectTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tw {

class TObjectDDL;
class OracleQuery;
class TMigrateNodes;
class TMigrateDDL;
struct TMigrateInfo;

class TCustomOracleClause {
public:
    // One condition per line, with or without a leading "AND".
    class TWhereClauseList : public QStringList {
    public:
        // Values of placeholders the conditions use, bound as strings.
        void AddBind(const QString& name, const QString& value) { m_binds.append({name, value}); }
        void clear()
        {
            QStringList::clear();
            m_binds.clear();
        }
        void AppendClause(OracleQuery& query) const;

    private:
        QList<QPair<QString, QString>> m_binds;
    };

    struct TAttributeParams {
        QString FieldPrefix;
        bool ForcedRecreate = false;
        // The column FieldPrefix + name of the query's row; false when the query has no such column.
        bool GetValue(const OracleQuery& query, const QString& fieldName, QString& value) const;
        // The first of the names the query has gives the value.
        bool GetValueArr(const OracleQuery& query, const QStringList& fieldNames, QString& value) const;
    };

    class TSpecBuilder {
    public:
        using TVariants = QStringList;
        struct TSpecInfo {
            int Level = 0;
            TVariants Variants;
            bool Required = false;
        };
        void Add(int level, const TVariants& variants, bool required);
        void Clear() { m_specs.clear(); }
        const QList<TSpecInfo>& Specs() const { return m_specs; }
        // Every combination, the one without an optional part first; the specs are cleared.
        void Build(QStringList& items);

    private:
        void emitCombinations(int index, const QString& prefix, QStringList& items) const;
        QList<TSpecInfo> m_specs;
    };

    explicit TCustomOracleClause(TObjectDDL& objectDDL);
    virtual ~TCustomOracleClause() = default;
    TCustomOracleClause(const TCustomOracleClause&) = delete;
    TCustomOracleClause& operator=(const TCustomOracleClause&) = delete;

    TWhereClauseList& WhereClauses() { return m_whereClauses; }
    TObjectDDL& ObjectDDL() const { return m_objectDDL; }
    virtual void Clear();
    void Prepare();

    static QString FramingParentheses(const QString& params, TObjectType objectType);
    // Splits at dots outside double quotes; each part taken loses its quotes.
    static bool DecodeFullNativeObjectName(const QString& fullName, QString& owner, QString& name, bool canNameOnly);

protected:
    virtual void DoPrepare() {}
    TObjectDDL& m_objectDDL;
    bool m_prepared = false;
    TWhereClauseList m_whereClauses;
};

// Key columns bound by their own names. TKey needs a KeyName(TKey) overload.
template <typename TKey>
class TCustomKeyOracleClause : public TCustomOracleClause {
public:
    struct TWhereKeyFieldInfo {
        TKey Key;
        QString Value;
    };
    class TWhereKeyFieldList : public QList<TWhereKeyFieldInfo> {
    public:
        void Add(TKey key, const QString& value) { this->append({key, value}); }
        void AppendClause(OracleQuery& query) const;
    };

    using TCustomOracleClause::TCustomOracleClause;
    TWhereKeyFieldList& WhereKeyFields() { return m_whereKeyFields; }
    void Clear() override
    {
        m_whereKeyFields.clear();
        TCustomOracleClause::Clear();
    }

protected:
    TWhereKeyFieldList m_whereKeyFields;
};

// Shared steps of the writers.
namespace clause {
void BindString(OracleQuery& query, const QString& name, const QString& value);
// "  AND NAME = :NAME" with its bind.
void AppendKeyCondition(OracleQuery& query, const QString& name, const QString& value);
bool IsWholeNumberAtLeast(const QString& text, qint64 minimum);
// The line without its leading blanks.
QString TrimmedLeft(const QString& line);
// Like TMigrateDDL::AppendAttribute, but the line shows the attribute's
// name before the node's value.
void AppendNamedAttribute(TMigrateDDL& ddl, const QString& name, TMigrateNodes* left, TMigrateNodes* right,
                          TMigrateInfo* info, int indent);
} // namespace clause

template <typename TKey>
void TCustomKeyOracleClause<TKey>::TWhereKeyFieldList::AppendClause(OracleQuery& query) const
{
    for (const TWhereKeyFieldInfo& item : *this)
        clause::AppendKeyCondition(query, KeyName(item.Key), item.Value);
}

} // namespace tw
