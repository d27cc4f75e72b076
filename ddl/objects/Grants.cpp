#include "ddl/ObjectDDL.h"

namespace tw {

void TObjectDDL::AddGrants(TObjectType objectType, const QString& owner, const QString& name, QStringList& lines,
                           bool forceRaiseError)
{
    if (!m_prefs.ExtractDDLGrants)
        return;
    // The GRANT statements of an object come with the grants reader.
}

} // namespace tw
