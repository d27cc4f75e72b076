#include "common/AppErrors.h"
#include "common/AppMessages.h"
#include "common/LangText.h"

#include <iterator>

namespace tw {

QString AppErrorLiteral(int kind)
{
    static const char* const texts[] = {
        "You must have DBA privileges./Вы должны иметь DBA привилегии./",
        "Insufficient privileges./Недостаточно привилегий./",
        "Query execution is still in progress./Запрос в процессе выполнения./",
        "Process is still in progress./Процесс выполнения не завершен./",
        "Debugging is still in progress./Идет процесс отладки./",
        "Undefined session./Неопределенный сеанс./",
        "Undefined ObjectSelector item./Неопределенный элемент в ObjectSelector./",
        "Undefined ObjectSelector item data./Неопределенный данные элемента в ObjectSelector./",
        "Undefined object type./Неопределенный тип объекта./",
        "Invalid memo reference./Неопределенная ссылка на редактор./",
        "Cannot create element data./Невозможно создать описание узла./",
        "Cannot allocate folder element./Невозможно найти папку./",
        "Invalid workplace reference./Неверная ссылка на рабочую область./",
        "Invalid toolbutton reference./Неверная ссылка на кнопку быстрого доступа./",
        "Invalid child form reference./Неверная ссылка на дочернее окно./",
        "Invalid element reference./Неверная ссылка на элемент дерева./",
        "Invalid property value for given type./Неверное значение свойства для заданного типа./",
        "Undefined oracle query object./Неопределенный объект oracle query./",
        "Undefined object reference./Неопределенный объект./",
        "Unexpected object type./Неожидаемый тип объекта./",
        "Invalid object type reference./Неверная ссылка на объект./",
        "Unexpected dataset./Неожидаемый набор данных./",
        "Unexpected module type./Неожидаемый тип модуля./",
        "Unexpected error./Неожидаемая ошибка./",
    };
    if (kind >= 0 && kind < static_cast<int>(std::size(texts)))
        return QString::fromUtf8(texts[kind]);
    return QStringLiteral("Undefined error type./Неопределенный тип ошибки./");
}

void RaiseAppError(int kind, bool ignoreDebugLog)
{
    const QString message = PickLangText(AppErrorLiteral(kind));
    if (ignoreDebugLog)
        throw EIgnoreDebugLogError(message);
    throw rtl::Exception(message);
}

int ShowPrivilegeError(int kind, const QString& extraText)
{
    if (kind != aekDBAPrivileges && kind != aekInsufficientPrivileges && kind != aekInvalidPropertyValue)
        throw rtl::Exception(PickLangText(QStringLiteral("Undefined error type./Неопределенный тип ошибки./")));
    const QString message = PickLangText(AppErrorLiteral(kind));
    if (!extraText.isEmpty())
        return AppMessageBox(message + extraText, mtError, mbYesNo, 0, false);
    return AppMessageBox(message, mtError, mbOKOnly, 0, false);
}

bool HandleDictionaryPrivilegeError(int oracleErrorCode, bool show)
{
    int kind;
    if (oracleErrorCode == 942)
        kind = aekDBAPrivileges;
    else if (oracleErrorCode == 1031)
        kind = aekInsufficientPrivileges;
    else
        return false;
    if (show)
        ShowPrivilegeError(kind);
    return true;
}

} // namespace tw
