#pragma once
// The engine that asks the database's DBMS_METADATA package for the DDL.
#include "ddl/Extractor.h"

namespace tw {

class TMetadataDDLExtractor : public TCustomDDLExtractor {
public:
    using TCustomDDLExtractor::TCustomDDLExtractor;

    static TCustomDDLExtractorClass Class();
    static const TClassParams& StaticClassParams();
    const TClassParams& ClassParams() const override { return StaticClassParams(); }
    TExtractDDLEngineKind GetEngineKind() const override { return TExtractDDLEngineKind::Metadata; }

    // The TYPE argument of GET_DDL for a kind.
    static QString MetadataObjectType(TObjectType nativeObjectType, TObjectType objectType);

protected:
    bool DoReadDDL(QStringList& lines, TObjectType nativeObjectType, TObjectType objectType,
                   const QString& objectName, const QString& objectOwner, const QString& dbLink) override;

private:
    bool m_transformExecuted = false;
};

} // namespace tw
