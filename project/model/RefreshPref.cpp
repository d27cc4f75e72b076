// Where an item's effective synchronisation settings come from, the XML
// storage a job gives for them, and their caption and hint in the tree.
#include "app/Preferences.h"
#include "common/LangText.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Format.h"
#include "project/model/MySQLTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tw {

namespace {

constexpr auto kLazy = QRegularExpression::CaseInsensitiveOption | QRegularExpression::InvertedGreedinessOption |
                       QRegularExpression::DotMatchesEverythingOption;

QString trimControls(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && s[b] <= QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] <= QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QRegularExpression entryExpression(int codeId)
{
    return QRegularExpression(QStringLiteral("<\\s*item\\s+codeid\\s*=\\s*\"\\s*") + QString::number(codeId) +
                                  QStringLiteral("\\s*\"\\s*>.*<source_refresh_pref>(.*)</source_refresh_pref>.*</item>"),
                              kLazy);
}

QString entryText(int codeId, const QString& xml)
{
    return QStringLiteral("  <item codeid=\"%1\">\r\n    <source_refresh_pref>\r\n       %2\r\n    </source_refresh_pref>\r\n  </item>")
        .arg(QString::number(codeId), xml);
}

QString indentTag(int width)
{
    return QStringLiteral("<ind width=\"%1\" pos=\"abs\">").arg(width);
}

QString inheritanceLetter(TRefreshPrefInheritance i)
{
    switch (i) {
    case rpiInheritGlobal: return QStringLiteral("G");
    case rpiInheritParent: return QStringLiteral("P");
    case rpiUseLocal: return QStringLiteral("I");
    default: return {};
    }
}

QString flagFont(const QString& letter, bool on)
{
    return QStringLiteral("<font color=%1>%2%3</font>")
        .arg(on ? QStringLiteral("#000000") : QStringLiteral("#D4D4D4"), letter,
             on ? QStringLiteral("+") : QStringLiteral("-"));
}

QString onOff(bool v)
{
    return v ? QStringLiteral("ON") : QStringLiteral("OFF");
}

} // namespace

TCustomSyncSettings& TSQLItem::SyncSettingsWithInheritance()
{
    TRefreshPref& own = *FRefreshPref;
    switch (own.Inheritance) {
    case rpiInheritGlobal:
        if (FTree && FTree->WorkPreferencesRec()) {
            TPreferencesRec& p = *FTree->WorkPreferencesRec();
            auto& s = RefreshStatus().SourceType == stFile ? p.GlobalSyncSettingsFilesystem : p.GlobalSyncSettingsDB;
            if (s)
                return *s;
        }
        return own;
    case rpiInheritParent:
        if (TSQLItem* parent = ParentSQLItem())
            return parent->SyncSettingsWithInheritance();
        return own;
    default: return own;
    }
}

QString TSQLItem::ConvertRefreshPrefStrToXML(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("<(.+)>(.*)</>"), kLazy);
    QString s = text;
    return s.replace(re, QStringLiteral("<\\1>\\2</\\1>"));
}

QString TSQLItem::ConvertRefreshPrefXMLToStr(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("<(.+)>(.*)</(.+)>"), kLazy);
    QString s = text;
    return s.replace(re, QStringLiteral("<\\1>\\2</>"));
}

QString TSQLItem::LoadRefreshPrefFromXML(int codeId) const
{
    if (!FTree || FTree->RefreshPrefStoragePath.isEmpty() || !QFileInfo::exists(FTree->RefreshPrefStoragePath))
        return {};
    rtl::StringList lines;
    // UTF-8 as declared; files of older versions in the legacy code page still read.
    LoadStringsRetryingEnc(lines, FTree->RefreshPrefStoragePath, nullptr);
    const QRegularExpressionMatch m = entryExpression(codeId).match(lines.text());
    if (!m.hasMatch() || m.captured(1).isEmpty())
        return {};
    return trimControls(ConvertRefreshPrefXMLToStr(m.captured(1)));
}

bool TSQLItem::linkedForXML()
{
    const TSourceType t = RefreshStatus().SourceType;
    return t == stFile || t == stDB;
}

void TSQLItem::SaveRefreshPrefToXML(const QString& taggedText, int codeId)
{
    if (!FTree || FTree->RefreshPrefStoragePath.isEmpty())
        return;
    const QString path = FTree->RefreshPrefStoragePath;
    const QString x = ConvertRefreshPrefStrToXML(taggedText);
    const bool linked = linkedForXML();
    rtl::StringList lines;
    bool write = false;
    if (QFileInfo::exists(path)) {
        LoadStringsRetryingEnc(lines, path, nullptr);
        QString text = lines.text();
        const QRegularExpressionMatch m = entryExpression(codeId).match(text);
        if (m.hasMatch() && !m.captured(1).isEmpty()) {
            if (linked)
                text.replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("\r\n      ") + x + QStringLiteral("\r\n"));
            else
                text.remove(m.capturedStart(0), m.capturedLength(0));
            lines.setText(text);
            write = true;
        } else if (linked) {
            lines.add(entryText(codeId, x));
            write = true;
        }
    } else if (linked) {
        lines.setText(QStringLiteral("<?xml version=\"1.0\"?>\r\n<data>\r\n%1\r\n</data>").arg(entryText(codeId, x)));
        write = true;
    }
    if (write)
        SaveStringsCheckedEnc(lines, path, &TEncoding::UTF8());
}

QString TSQLItem::GetRefreshPrefCaption()
{
    if (!IsLinked())
        return {};
    const TCustomSyncSettings& e = SyncSettingsWithInheritance();
    const bool folder = FItemType == itFolder || FItemType == itProject;
    QString s = QStringLiteral("<html>") + indentTag(2) + inheritanceLetter(FRefreshPref->Inheritance);
    s += indentTag(16) + (folder ? flagFont(QStringLiteral("C"), e.CreateObject) : flagFont(QStringLiteral("S"), e.UpdateContent));
    s += indentTag(40) +
         (folder ? flagFont(QStringLiteral("R"), e.Recursively) : flagFont(QStringLiteral("W"), e.WriteBackContent));
    return s;
}

QString TSQLItem::GetRefreshPrefHint()
{
    if (!IsLinked())
        return {};
    const TRefreshPref& own = *FRefreshPref;
    const QString one = QStringLiteral("<b>%1</b><ind width=\"24\" pos=\"abs\">%2");
    const QString two = QStringLiteral("<b>%1</b><ind width=\"24\" pos=\"abs\">%2 = %3");
    QString inh;
    switch (own.Inheritance) {
    case rpiInheritGlobal:
        inh = PickLangText(QStringLiteral(
            "Global settings from Preferences defined/Наследовать глобальные установки из Настроек приложения/"));
        break;
    case rpiInheritParent:
        inh = PickLangText(QStringLiteral("Settings from parent folder defined/Наследовать установки родителя/"));
        break;
    case rpiUseLocal:
        inh = PickLangText(QStringLiteral("Individual settings defined/Использовать индивидуальные установки/"));
        break;
    default: break;
    }
    QStringList lines;
    lines << one.arg(inheritanceLetter(own.Inheritance), inh);
    if (FItemType == itFolder || FItemType == itProject) {
        const QString c = RefreshStatus().SourceType == stFile ? QStringLiteral("Import New child files\t")
                                                               : QStringLiteral("Import New child DB objects\t");
        lines << two.arg(QStringLiteral("C"), PickLangText(c), onOff(own.CreateObject));
        lines << two.arg(QStringLiteral("R"), PickLangText(QStringLiteral("Recursively/Рекурсивно/")), onOff(own.Recursively));
    } else {
        lines << two.arg(QStringLiteral("S"),
                         PickLangText(QStringLiteral("Update project script code with linked source code\t")),
                         onOff(own.UpdateContent));
        lines << two.arg(QStringLiteral("W"), PickLangText(QStringLiteral("Allow writing back to linked source\t")),
                         onOff(own.WriteBackContent));
    }
    return lines.join(QStringLiteral("<br>"));
}

} // namespace tw
