#pragma once
// The tagged text of synchronisation settings: "<Tag>value</>" for each of
// the thirteen settings, the form kept in FileTree.SOURCE_REFRESH_PREF, in
// the preferences and (converted to XML) in job files.
#include "app/ProgramSettings.h"

#include <QString>

namespace tw {

QString SyncSettingsToTaggedText(const TCustomSyncSettings& s);
// An empty text changes nothing; a Boolean tag with a value that is no
// Boolean raises rtl::EConvertError ("'%s' is not a valid boolean value")
// with the elements before it applied.
void SyncSettingsFromTaggedText(TCustomSyncSettings& s, const QString& text);
QString InheritanceToText(TRefreshPrefInheritance v);
TRefreshPrefInheritance InheritanceFromText(const QString& text);

} // namespace tw
