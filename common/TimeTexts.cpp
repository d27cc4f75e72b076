#include "common/TimeTexts.h"

#include "common/AppMessages.h"
#include "common/DisplayFormats.h"
#include "common/LangText.h"

#include <cmath>

namespace tw {

QString FormatElapsedTime(rtl::TDateTime days)
{
    const double whole = std::trunc(days);
    QString prefix;
    if (whole == 1)
        prefix = QStringLiteral("1 day ");
    else if (whole >= 2)
        prefix = QString::number(qint64(whole)) + QStringLiteral(" days ");
    QString format = QStringLiteral("hh:nn:ss");
    if (whole < 1 && days < 1.0 / rtl::SecsPerDay)
        format += QStringLiteral(".zzz");
    return prefix + rtl::FormatDateTime(format, days);
}

QString FormatDateTimeOrDash(rtl::TDateTime value)
{
    if (value == 0)
        return PickLangText(QStringLiteral("---/---/"));
    return rtl::FormatDateTime(GetSettingsDateTimeFormat(true, false, false), value);
}

QString ProjectFilesFilterName()
{
    // The version text starts with "major.minor".
    const QString major = GetExeVersionText().section(QLatin1Char('.'), 0, 0);
    return PickLangTextFmt(QStringLiteral("Tarnwell %s project files/Файлы проектов Tarnwell %s/"), {major});
}

} // namespace tw
