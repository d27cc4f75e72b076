#include "ddl/ObjectDDL.h"
#include "ddl/clauses/Constraint.h"
#include "ddl/objects/Readers.h"

namespace tw::ddlreaders {

// One constraint as ALTER ... ADD, its table first when parent objects are
// asked for; the clause skips a constraint that table script already holds.
void ReadConstraints(TObjectDDL& o, const ReaderArgs& args)
{
    const TConstraintInfo& info = o.ConstraintInfo();
    o.AddParentTable(o.SourceObjectOwner(), info.TableName, *args.lines, true, args.appendSlash, true);
    TConstraintOracleClause::AddClauseTo(*args.lines, 0, o, info.TableName, info.TableType, o.ObjectName(),
                                         info.ConstraintType, false, false, false, args.appendSlash, nullptr, nullptr);
}

} // namespace tw::ddlreaders
