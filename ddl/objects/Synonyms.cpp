#include "ddl/ObjectDDL.h"

namespace tw {

void TObjectDDL::AddSynonyms(TObjectType nativeObjectType, const QString& owner, const QString& name,
                             QStringList& lines, TMigrateNodes* parentMigrateNodes)
{
    if (!m_prefs.ExtractDDLSynonyms)
        return;
    // The CREATE SYNONYM statements of an object come with the synonyms reader.
}

} // namespace tw
