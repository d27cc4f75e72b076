#include "app/Preferences.h"

#include "platform/rtl/Format.h"

namespace tw {

void TPreferencesRec::Init(TPreferencesRec& rec) { rec = TPreferencesRec(); }

void TPreferencesRec::Assign(TPreferencesRec& target, const TPreferencesRec& source)
{
    if (&target != &source)
        target = source;
}

void TPreferencesRec::Done(TPreferencesRec&) {}

TPreferencesRec& GlobalPreferencesRec()
{
    // Never destroyed: the exit procedure of the application object still reaches it.
    static TPreferencesRec* rec = new TPreferencesRec();
    return *rec;
}

QString GetPrefDateTimeFormat(bool withTime, bool useLocaleTime, const QString& separator)
{
    const TPreferencesRec& p = GlobalPreferencesRec();
    QString r = p.DateFormat.Date;
    if (!withTime)
        return r;
    r += separator;
    if (!p.DateFormat.Time.trimmed().isEmpty())
        r += p.DateFormat.Time;
    else if (useLocaleTime)
        r += QString(rtl::formatSettings().longTimeFormat).replace(QLatin1Char('m'), QLatin1Char('n'));
    return r;
}

} // namespace tw
