#include "options/FileExtAssocSync.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "options/OptionsFile.h"

namespace tw {

namespace {

const char* const kKindNames[7] = {"PROCEDURE", "FUNCTION", "PACKAGE", "PACKAGE BODY", "TYPE", "TYPE BODY", "TRIGGER"};

QString prefValueName(int kind) { return QStringLiteral("eExt%1.Text").arg(ObjectKindKeyNames().at(kind)); }

} // namespace

QList<QString> TFileExtAssocSync::PreferencesExts()
{
    QList<QString> exts;
    for (int k = 0; k < 8; ++k)
        exts << AppRegistryOption(prefValueName(k));
    return exts;
}

QString TFileExtAssocSync::GetDifferentExts(const TOptionRec& options, const QList<QString>& prefsExts)
{
    QString r;
    for (int k = 0; k < 7; ++k) {
        const QString a = options.FileExtensions[k].toLower();
        const QString b = k < prefsExts.size() ? prefsExts[k].toLower() : QString();
        if (a != b)
            r += QStringLiteral("<li>%1: .%2 &lt;&gt; .%3</li>").arg(QLatin1String(kKindNames[k]), a.toHtmlEscaped(), b.toHtmlEscaped());
    }
    return r;
}

QString TFileExtAssocSync::GetDifferentExts(const TOptionRec& options) { return GetDifferentExts(options, PreferencesExts()); }

void TFileExtAssocSync::CopyToPrefs(const TOptionRec& options)
{
    for (int k = 0; k < 8; ++k)
        SetAppRegistryOption(prefValueName(k), options.FileExtensions[k]);
    WriteAppRegistryOptions();
}

bool TFileExtAssocSync::CopyToCAO(TOptionRec& options, QString* error)
{
    const QList<QString> exts = PreferencesExts();
    for (int k = 0; k < 8; ++k)
        options.FileExtensions[k] = exts[k];
    return WriteOptionsProc(CodeAnalyzerOptionsFile, options, error);
}

bool TFileExtAssocSync::Sync(TOptionRec& options, TSyncFrom from, const TQuestion& question)
{
    const QString diff = GetDifferentExts(options);
    if (diff.isEmpty())
        return false;
    const QString prefs = PickLangText(QStringLiteral("Preferences/Настройки/"));
    const QString cao = PickLangText(QStringLiteral("Code Analyzer Options/Опции анализатора кода/"));
    const bool fromPrefs = from == asFromPreferences;
    const QString place = fromPrefs
                              ? QStringLiteral("Options (main menu) | Code Analyzer Options | Code Review Options | File Extensions")
                              : QStringLiteral("Options (main menu) | Preferences | New Project, Import & Link Manager");
    const QString html =
        QStringLiteral("<html><p>The following file extensions are different from the extensions defined at \"%1\":</p><ul>%2</ul>"
                       "<p>Do you want to copy the file extensions from %3 to %4?</p>")
            .arg(place, diff, fromPrefs ? prefs : cao, fromPrefs ? cao : prefs);
    bool yes = false;
    if (question) {
        yes = question(html);
    } else {
        MessageBoxRequest req;
        req.text = html;
        req.type = mtConfirmation;
        req.buttons = mbYesNo;
        yes = messagePresenter().present(req) == mrYes;
    }
    if (!yes)
        return false;
    if (fromPrefs)
        return CopyToCAO(options);
    CopyToPrefs(options);
    return true;
}

} // namespace tw
