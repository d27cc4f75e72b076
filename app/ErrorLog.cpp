#include "app/ErrorLog.h"

#include "app/DebugLog.h"
#include "app/GlobalsBase.h"
#include "app/Preferences.h"
#include "app/ProductInfo.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"

#include <QMetaObject>
#include <QObject>

namespace tw {

namespace {
QString bareClassName(const QObject* o)
{
    QString n = QString::fromLatin1(o->metaObject()->className());
    const int colons = n.lastIndexOf(QLatin1String("::"));
    if (colons >= 0)
        n = n.mid(colons + 2);
    return n.trimmed();
}

bool isForm(const QObject* o) { return o->inherits("QDialog") || o->inherits("QMainWindow"); }
} // namespace

QString SenderClassName(const QObject* component)
{
    if (!component)
        return QString();
    if (component->isWidgetType() && !isForm(component)) {
        // The form that owns a control: the nearest window among its parents.
        const QObject* owner = nullptr;
        for (const QObject* p = component->parent(); p && p->isWidgetType(); p = p->parent()) {
            owner = p;
            if (isForm(p))
                break;
        }
        if (owner)
            return bareClassName(owner);
    }
    return bareClassName(component);
}

QString GetExeReleaseText(bool withReleaseAndBuild)
{
    const TVersionValue v = ExeVersion();
    QString r = QStringLiteral("%1.%2").arg(v.Major).arg(v.Minor);
    if (!v.Stage.isEmpty())
        r += QLatin1Char(' ') + v.Stage.toLower();
    if (withReleaseAndBuild)
        r += QStringLiteral(" [") + PickLangText(QStringLiteral("Release/Выпуск/")) + QLatin1Char(' ')
             + QString::number(v.Release) + QLatin1Char(' ') + PickLangText(QStringLiteral("Build/Сборка/"))
             + QLatin1Char(' ') + QString::number(v.Build) + QLatin1Char(']');
    return r;
}

QString ErrorEntryText(const QObject* component, const QString& message)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QString(90, QLatin1Char('-')) + crlf;
    text += QStringLiteral("Version: ") + GetExeReleaseText(true) + crlf;
    QString msg = message.trimmed();
    if (msg.isEmpty())
        msg = PickLangText(QStringLiteral("Unknown error./Неизвестная ошибка./"));
    text += QStringLiteral("Error: ") + msg + crlf;
    QString picture = GetPrefDateTimeFormat(true, false, QStringLiteral(" "));
    if (picture.trimmed().isEmpty()) {
        // Preferences not loaded yet: the program's short date and long time.
        const rtl::FormatSettings& fs = rtl::formatSettings();
        picture = fs.shortDateFormat + QLatin1Char(' ') + fs.longTimeFormat;
    }
    text += QStringLiteral("Time: ") + rtl::FormatDateTime(picture, TDebugLogWriter::Now()) + crlf;
    if (component)
        text += QStringLiteral("Object class name: ") + SenderClassName(component) + crlf;
    return text;
}

void LogErrorEntry(const QObject* component, const QString& message)
{
    try {
        if (!Project::IsInitialized())
            return;
        if (ComPtr<IDebugLog> log = Project::GetDebugLog())
            log->Log(llInfo, ErrorEntryText(component, message));
    } catch (...) {
        // The error entry never fails its caller.
    }
}

} // namespace tw
