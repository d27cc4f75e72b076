#include "ddl/objects/Readers.h"

namespace tw::ddlreaders {

void ReadColumns(TObjectDDL&, const ReaderArgs&)
{
    // A single column has no script of its own.
}

} // namespace tw::ddlreaders
