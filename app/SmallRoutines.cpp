#include "app/SmallRoutines.h"

#include "app/Preferences.h"
#include "common/AppMessages.h"
#include "platform/files/TextFiles.h"
#include "platform/process/Processes.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <algorithm>

namespace tw {

void FitPanelControls(QList<TControlBox*> controls, int clientWidth, int margin)
{
    const TControlLeftComparer comparer;
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const TControlBox* a, const TControlBox* b) { return comparer.Compare(a, b) < 0; });
    if (controls.size() < 2)
        return;
    int right = 0, sumGaps = 0;
    QList<int> gaps(controls.size(), 0);
    for (int i = 0; i < controls.size(); ++i) {
        right = qMax(right, controls[i]->Left + controls[i]->Width);
        if (i > 0) {
            gaps[i] = controls[i]->Left - (controls[i - 1]->Left + controls[i - 1]->Width) + 1;
            sumGaps += gaps[i];
        }
    }
    if (clientWidth >= right || sumGaps == 0)
        return;
    const int excess = right - clientWidth;
    const int shrink = margin + excess + controls[0]->Left;
    const double factor = double(sumGaps - shrink) / sumGaps;
    for (int i = 1; i < controls.size(); ++i)
        controls[i]->Left = controls[i - 1]->Left + controls[i - 1]->Width + int(gaps[i] * factor);
}

void CreateEmptyTextFile(const QString& fileName) { SaveStringsChecked(rtl::StringList(), fileName); }

bool ParseProxyList(const QString& listIn, QString& server, QString& port)
{
    server.clear();
    port.clear();
    QString list = listIn;
    const int http = list.indexOf(QLatin1String("http="));
    if (http >= 0) {
        list = list.mid(http + 5);
        const int end = list.indexOf(QLatin1Char(';'));
        if (end >= 0)
            list = list.left(end);
    }
    const int colon = list.indexOf(QLatin1Char(':'));
    if (list.isEmpty() || colon < 0)
        return false;
    server = list.left(colon);
    for (int i = colon + 1; i < list.size() && list[i].isDigit(); ++i)
        port += list[i];
    return true;
}

bool ReadProxySettings(QString& server, QString& port)
{
    server.clear();
    port.clear();
    QString value = qEnvironmentVariable("http_proxy");
    if (value.isEmpty())
        value = qEnvironmentVariable("HTTP_PROXY");
    value = value.trimmed();
    if (value.isEmpty())
        return false;
    // A URL names its host and port; user and password are not the server's.
    if (value.contains(QLatin1String("://"))) {
        const QUrl url(value);
        if (!url.isValid() || url.host().isEmpty() || url.port() < 0)
            return false;
        value = url.host() + QLatin1Char(':') + QString::number(url.port());
    }
    return ParseProxyList(value, server, port);
}

void OpenInBrowser(const QString& fileName)
{
    const QString browser = GlobalPreferencesRec().Doc_ExternalBrowserExe;
    if (!browser.isEmpty() && QFileInfo(fileName).suffix().toUpper().contains(QLatin1String("HTM"))) {
        // The browser gets the file as its one argument; a bare program name is looked up on PATH.
        QProcess::startDetached(browser, {fileName});
        return;
    }
    // A file URL with its characters encoded: a "#" or "?" in the name stays part of it.
    platform::ShellExecuteQuiet(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

TSubstVarInStrMode AskSubstVarsInStrings(const QString& text)
{
    TPreferencesRec& prefs = GlobalPreferencesRec();
    const auto mode = static_cast<TSubstVarInStrMode>(prefs.SubstVarsInStrMode);
    if (mode != svPrompt)
        return mode;
    QString copy = text;
    bool lastDoubled = false;
    if (ExtractSubstVars(copy, lastDoubled, svOnly).isEmpty())
        return svAllow;
    bool dontAsk = false;
    const int answer = AppMessageDlgCheck(
        QStringLiteral("Statement contains token(s) with leading '&&' in a string literal. Do you want to treat them "
                       "as substitution variables?"),
        mtConfirmation, mbYesNo, 0, dontAsk, QStringLiteral("Don't show me again (Save in Preferences)"));
    const TSubstVarInStrMode result = answer == mrYes ? svAllow : svIgnore;
    if (dontAsk) {
        prefs.SubstVarsInStrMode = result;
        reg::Registry r(reg::HKEY_CURRENT_USER);
        try {
            if (r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Preprocessor"), true))
                r.WriteInteger(QStringLiteral("SubstVarsInStrMode"), result);
        } catch (const rtl::Exception&) {
            // Only the preference in memory changes.
        }
    }
    return result;
}

} // namespace tw
