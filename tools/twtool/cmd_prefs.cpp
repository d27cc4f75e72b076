// twtool prefs: the preferences record as the program resets, loads, saves
// and exchanges it.
#include "twtool.h"

#include "app/GlobalsProject.h"
#include "app/ProgramSettings.h"
#include "options/PreferencesRec.h"
#include "options/FileExtAssocSync.h"
#include "options/OptionsFile.h"
#include "options/PreferencesFile.h"
#include "options/PreferencesStorage.h"
#include "options/PreferencesText.h"

namespace {

int usage()
{
    twtool::err() << "usage: twtool prefs reset [--page P] --dump [FIELD...]\n"
                     "       twtool prefs load [--prefs-file F] --dump [FIELD...]\n"
                     "       twtool prefs save [--prefs-file F] [FIELD=VALUE...]\n"
                     "       twtool prefs vars TEXT [--new]   (TEXT: the stored form, \\r for a carriage return)\n"
                     "       twtool prefs ext-diff PROFILE.xml\n"
                     "       twtool prefs export FILE.twpz\n"
                     "       twtool prefs import FILE [--save] --dump [FIELD...]\n";
    return 2;
}

int dump(const tw::TPreferencesRec& rec, QStringList names)
{
    if (names.isEmpty())
        names = tw::PreferenceDumpNames();
    int rc = 0;
    for (const QString& n : names) {
        bool found = false;
        QString v = tw::PreferenceFieldText(rec, n, &found);
        if (!found) {
            twtool::err() << "unknown preference field \"" << n << "\"\n";
            rc = 1;
            continue;
        }
        v.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
        twtool::out() << n << "=" << v << "\n";
    }
    return rc;
}

void freshRecord(tw::TPreferencesRec& rec) { tw::TPreferencesRec::Init(rec); }

// Sets a field from text ("true"/"false" for Booleans).
bool setField(tw::TPreferencesRec& rec, const QString& assignment)
{
    const QString name = assignment.section(QLatin1Char('='), 0, 0);
    const QString value = assignment.section(QLatin1Char('='), 1);
    const tw::TPrefField* f = tw::FindPreferenceField(name);
    if (!f) {
        twtool::err() << "unknown preference field \"" << name << "\"\n";
        return false;
    }
    void* p = f->Ref(rec);
    switch (f->Type) {
    case tw::TPrefFieldType::Bool: *static_cast<bool*>(p) = value == QLatin1String("true") || value == QLatin1String("1"); break;
    case tw::TPrefFieldType::Int: *static_cast<std::int32_t*>(p) = value.toInt(); break;
    case tw::TPrefFieldType::Byte: *static_cast<std::uint8_t*>(p) = std::uint8_t(value.toInt()); break;
    case tw::TPrefFieldType::Str: *static_cast<QString*>(p) = value; break;
    }
    return true;
}

int run(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty())
        return usage();
    const QString sub = args.takeFirst();
    const QString prefsFile = twtool::takeOption(args, QStringLiteral("--prefs-file"));
    if (!prefsFile.isEmpty())
        tw::ScrPreferencesFile = prefsFile;
    else if (tw::ScrPreferencesFile.isEmpty())
        tw::ScrPreferencesFile = tw::GetUserDataFolder() + QStringLiteral("ScrPreferences.ini");
    tw::TPreferencesRec rec;
    freshRecord(rec);
    if (sub == QLatin1String("reset")) {
        const QString page = twtool::takeOption(args, QStringLiteral("--page"));
        const bool doDump = twtool::takeFlag(args, QStringLiteral("--dump"));
        // The stored preferences, then the reset of the page (or all pages).
        tw::LoadPreferencesRec(rec);
        tw::ResetPreferencesRec(rec, page.isEmpty(), page);
        return doDump ? dump(rec, args) : 0;
    }
    if (sub == QLatin1String("load")) {
        const bool doDump = twtool::takeFlag(args, QStringLiteral("--dump"));
        tw::LoadPreferencesRec(rec);
        return doDump ? dump(rec, args) : 0;
    }
    if (sub == QLatin1String("save")) {
        tw::LoadPreferencesRec(rec);
        for (const QString& a : args)
            if (!setField(rec, a))
                return 1;
        tw::WritePreferencesRec(rec);
        return 0;
    }
    if (sub == QLatin1String("export") && args.size() == 1) {
        tw::LoadPreferencesRec(rec);
        tw::ReadAppRegistryOptions();
        QString error;
        if (!tw::SavePreferencesToFile(args[0], rec, &error)) {
            twtool::err() << error << "\n";
            return 1;
        }
        return 0;
    }
    if (sub == QLatin1String("import") && !args.isEmpty()) {
        const bool doDump = twtool::takeFlag(args, QStringLiteral("--dump"));
        const bool save = twtool::takeFlag(args, QStringLiteral("--save"));
        const QString file = args.takeFirst();
        tw::LoadPreferencesRec(rec);
        tw::TLoadedPreferences loaded = tw::LoadPreferencesFromFile(file, rec);
        if (!loaded.Loaded) {
            twtool::err() << (loaded.Error.isEmpty() ? QStringLiteral("nothing was imported") : loaded.Error) << "\n";
            tw::DiscardLoadedPreferences(loaded);
            return 1;
        }
        // Without --save this is the dialog's Cancel: nothing on disk changes.
        if (save) {
            tw::CommitLoadedPreferences(loaded);
            tw::WritePreferencesRec(rec);
        } else {
            tw::DiscardLoadedPreferences(loaded);
        }
        return doDump ? dump(rec, args) : 0;
    }
    if (sub == QLatin1String("vars") && !args.isEmpty()) {
        const bool newName = twtool::takeFlag(args, QStringLiteral("--new"));
        QString text = args.value(0);
        text.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
        const tw::TSQLPlusVariables vars = tw::TextToVariables(text);
        if (newName) {
            twtool::out() << tw::NewVariableName(vars) << "\n";
            return 0;
        }
        for (const tw::TSQLPlusVariable& v : vars)
            twtool::out() << v.first << "=" << v.second << "\n";
        return 0;
    }
    if (sub == QLatin1String("ext-diff") && args.size() == 1) {
        tw::TOptionRec opt = tw::DefaultOptionRec();
        QString error;
        if (!tw::ReadOptionsFile(args[0], opt, &error)) {
            twtool::err() << error << "\n";
            return 1;
        }
        tw::ReadAppRegistryOptions();
        twtool::out() << tw::TFileExtAssocSync::GetDifferentExts(opt) << "\n";
        return 0;
    }
    return usage();
}

} // namespace

TW_COMMAND("prefs", "prefs reset|load|save ... (the preferences record)", run);
