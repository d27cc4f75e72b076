#pragma once
// Internal errors raised by kind, with the kind's bilingual message, and the
// Oracle errors that mean "no privilege on the dictionary".
#include "platform/rtl/Exception.h"

#include <QString>

namespace tw {

// Errors the debug log does not record.
RTL_DECLARE_EXCEPTION(EIgnoreDebugLogError, rtl::Exception);

enum TAppErrorKind : quint8 {
    aekDBAPrivileges = 0,
    aekInsufficientPrivileges,
    aekQueryInProgress,
    aekProcessInProgress,
    aekDebuggingInProgress,
    aekUndefinedSession,
    aekUndefinedSelectorItem,
    aekUndefinedSelectorItemData,
    aekUndefinedObjectType,
    aekInvalidMemoReference,
    aekCannotCreateElementData,
    aekCannotAllocateFolderElement,
    aekInvalidWorkplaceReference,
    aekInvalidToolButtonReference,
    aekInvalidChildFormReference,
    aekInvalidElementReference,
    aekInvalidPropertyValue,
    aekUndefinedQueryObject,
    aekUndefinedObjectReference,
    aekUnexpectedObjectType,
    aekInvalidObjectTypeReference,
    aekUnexpectedDataset,
    aekUnexpectedModuleType,
    aekUnexpectedError,
};

// The bilingual literal of a kind ("Undefined error type." for 24 to 255).
QString AppErrorLiteral(int kind);
// Always throws: EIgnoreDebugLogError when ignoreDebugLog, else rtl::Exception.
[[noreturn]] void RaiseAppError(int kind, bool ignoreDebugLog = false);
// Kinds 0, 1 and 16 show an error box (Yes/No with an extra text, else OK)
// and return its result; other kinds throw "Undefined error type.".
int ShowPrivilegeError(int kind, const QString& extraText = QString());
// 942 and 1031 are dictionary privilege errors: shown when asked, then true.
bool HandleDictionaryPrivilegeError(int oracleErrorCode, bool show);

} // namespace tw
