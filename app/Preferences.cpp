#include "app/Preferences.h"
#include "app/ProgramSettings.h"

#include "platform/rtl/Format.h"

namespace tw {

void TPreferencesRec::Init(TPreferencesRec& rec)
{
    rec = TPreferencesRec();
    rec.CodeSynSQLSyn = std::make_shared<TSQLHighlighterSettings>();
    rec.CodeSynSQLSyn->SQLDialect = TSQLHighlighterSettings::sqlOracle;
    rec.GlobalSyncSettingsFilesystem = std::make_shared<TGlobalSyncSettings>();
    rec.GlobalSyncSettingsDB = std::make_shared<TGlobalSyncSettings>();
}

void TPreferencesRec::Assign(TPreferencesRec& target, const TPreferencesRec& source)
{
    if (&target == &source)
        return;
    auto syn = target.CodeSynSQLSyn;
    auto fs = target.GlobalSyncSettingsFilesystem;
    auto db = target.GlobalSyncSettingsDB;
    target = source;
    target.CodeSynSQLSyn = syn;
    target.GlobalSyncSettingsFilesystem = fs;
    target.GlobalSyncSettingsDB = db;
    if (syn && source.CodeSynSQLSyn && syn != source.CodeSynSQLSyn)
        syn->Assign(*source.CodeSynSQLSyn);
    if (fs && source.GlobalSyncSettingsFilesystem && fs != source.GlobalSyncSettingsFilesystem)
        fs->Assign(*source.GlobalSyncSettingsFilesystem);
    if (db && source.GlobalSyncSettingsDB && db != source.GlobalSyncSettingsDB)
        db->Assign(*source.GlobalSyncSettingsDB);
}

void TPreferencesRec::Done(TPreferencesRec& rec)
{
    rec.GlobalSyncSettingsFilesystem.reset();
    rec.GlobalSyncSettingsDB.reset();
    rec.CodeSynSQLSyn.reset();
}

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
