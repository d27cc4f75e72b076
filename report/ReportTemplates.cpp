#include "report/ReportTemplates.h"

#include "app/QkIniFile.h"
#include "common/LangText.h"
#include "platform/rtl/DateTime.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tw {

namespace {

bool iniBool(const QString& file, const char* name)
{
    TQkIniFile ini(file);
    ini.SetNotNeedUpdate(true);
    return ini.OpenKey(kProjectReporterKey, false) && ini.ReadBool(QLatin1String(name));
}

bool includedIn(const QString& file)
{
    return iniBool(file, "IncludeReportDescription") || iniBool(file, "IncludeReportOutput");
}

QString entryText(const TReportTemplateEntry& e)
{
    return e.Path + QLatin1Char(';') + e.Created + QLatin1Char(';') + e.Modified + QLatin1Char(';') + e.UsedCount +
           QLatin1Char(';');
}

} // namespace

QString TemplateStampNow()
{
    QString s = QString::number(rtl::Now(), 'g', 15);
    return s.replace(QLatin1Char('.'), QLatin1Char('~'));
}

void TReportTemplates::LoadTemplateList()
{
    TQkIniFile ini(FPrefsFile);
    ini.SetNotNeedUpdate(true);
    if (!ini.OpenKey(kTemplatesKey, false))
        return;
    Entries.clear();
    rtl::StringList names;
    ini.ReadSection(kTemplatesKey, &names);
    for (int i = 0; i < names.count(); ++i) {
        const QString name = QString::number(i);
        if (!ini.ValueExists(name))
            continue;
        const QStringList f = ini.ReadString(name).split(QLatin1Char(';'));
        const QString path = f.value(0);
        // A template whose file is gone leaves the list.
        if (path.isEmpty() || !QFileInfo::exists(path) || Find(path) >= 0)
            continue;
        TReportTemplateEntry e;
        e.Path = path;
        e.Created = f.value(1);
        e.Modified = f.value(2);
        e.UsedCount = f.value(3);
        e.Included = includedIn(path);
        Entries << e;
    }
}

void TReportTemplates::SaveTemplateList()
{
    TQkIniFile ini(FPrefsFile);
    ini.OpenKey(kTemplatesKey, true);
    for (int i = 0; i < Entries.size(); ++i)
        if (QFileInfo::exists(Entries[i].Path))
            ini.WriteString(QString::number(i), entryText(Entries[i]));
    ini.Close();
}

int TReportTemplates::Find(const QString& path) const
{
    for (int i = 0; i < Entries.size(); ++i)
        if (Entries[i].Path == path)
            return i;
    return -1;
}

int TReportTemplates::Add(const QString& path)
{
    const int at = Find(path);
    if (at >= 0)
        return at;
    TReportTemplateEntry e;
    e.Path = path;
    e.Created = TemplateStampNow();
    e.Included = QFileInfo::exists(path) && includedIn(path);
    Entries << e;
    return int(Entries.size()) - 1;
}

bool TReportTemplates::changed() const
{
    return Settings && !Settings->TemplateCurrentFileName.isEmpty() &&
           ReportSettingsChanged(*Settings, Context, ReportOptions());
}

bool TReportTemplates::Load(int index)
{
    if (!Settings || index < 0 || index >= Entries.size())
        return false;
    const QString path = Entries[index].Path;
    if (!Settings->TemplateCurrentFileName.isEmpty() && Settings->TemplateCurrentFileName != path && !CloseCurrent())
        return false;
    LoadReportSettings(*Settings, Context, true, path);
    GetReportOptions(*Settings, Context, ReportOptions());
    return true;
}

void TReportTemplates::SaveAs(const QString& path)
{
    if (!Settings)
        return;
    const int at = Add(path);
    SaveReportSettings(*Settings, Context, true, path);
    Entries[at].Included = Settings->IncludeReportDescription || Settings->IncludeReportOutput;
    Settings->TemplateCurrentFileName = path;
    GetReportOptions(*Settings, Context, ReportOptions());
    SaveTemplateList();
}

void TReportTemplates::SaveCurrent()
{
    if (!Settings || Settings->TemplateCurrentFileName.isEmpty())
        return;
    SaveReportSettings(*Settings, Context, true, Settings->TemplateCurrentFileName);
    for (TReportTemplateEntry& e : Entries)
        if (e.Path == Settings->TemplateCurrentFileName) {
            e.Modified = TemplateStampNow();
            e.Included = Settings->IncludeReportDescription || Settings->IncludeReportOutput;
        }
    GetReportOptions(*Settings, Context, ReportOptions());
}

bool TReportTemplates::CloseCurrent()
{
    if (!Settings)
        return true;
    if (changed() && Questions) {
        const TReportAnswer a = Questions->Ask(
            PickLangText(QStringLiteral("The loaded template has been changed. Do you want to save changes?/Текущий "
                                        "шаблон был изменён. Вы хотите сохранить изменения?/")),
            true);
        if (a == TReportAnswer::Cancel)
            return false;
        if (a == TReportAnswer::Yes)
            SaveCurrent();
    }
    Settings->TemplateCurrentFileName.clear();
    Settings->DocTitleText.clear();
    Settings->DocAuthorText.clear();
    Settings->DocCommentsText.clear();
    return true;
}

bool TReportTemplates::Delete(int index)
{
    if (index < 0 || index >= Entries.size())
        return false;
    const QString path = Entries[index].Path;
    if (Questions && Questions->Ask(PickLangTextFmt(QStringLiteral("Do you really want to delete the \"%s\" template?/"
                                                                   "Вы действительно хотите удалить шаблон \"%s\"?/"),
                                                    {path}),
                                    false) != TReportAnswer::Yes)
        return false;
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        if (Questions)
            Questions->Tell(PickLangTextFmt(QStringLiteral("Template \"%s\" has not been deleted./Шаблон \"%s\" не удалён./"),
                                            {path}),
                            true);
        return false;
    }
    // The deleted file was current: it is unloaded without a question.
    if (Settings && Settings->TemplateCurrentFileName == path) {
        Settings->TemplateCurrentFileName.clear();
        CloseCurrent();
    }
    Entries.removeAt(index);
    SaveTemplateList();
    LoadTemplateList();
    if (Questions)
        Questions->Tell(PickLangTextFmt(QStringLiteral("Template \"%s\" has been deleted./Шаблон \"%s\" удалён./"), {path}),
                        false);
    return true;
}

bool TReportTemplates::Rename(int index, const QString& newNameIn)
{
    if (index < 0 || index >= Entries.size())
        return false;
    const QString old = Entries[index].Path;
    const QFileInfo fi(old);
    if (newNameIn == fi.completeBaseName())
        return false;
    const QString name = newNameIn.trimmed();
    auto fail = [&](const QString& text) {
        if (Questions)
            Questions->Tell(text, true);
        return false;
    };
    if (name.isEmpty())
        return fail(PickLangText(QStringLiteral("Cannot rename the template. The new template name must be specified/Не "
                                                "удалось переименовать шаблон. Новое имя шаблона должно быть указано/")));
    static const QString invalid = QStringLiteral("\r\n\"%*/:<=>?\\|");
    const QString file = name + QStringLiteral(".stf");
    if (std::any_of(file.begin(), file.end(), [](QChar c) { return invalid.contains(c); }))
        return fail(PickLangTextFmt(
            QStringLiteral("Cannot rename the template to \"%s\". The template file name must not contain the following "
                           "characters: / \\ ? %% * : | = \" < >\tНе удалось переименовать шаблон в \"%s\". Наименование "
                           "файла шаблона не должно содержать следующих символов: / \\ ? %% * : | = \" < >\t"),
            {name}));
    const QString folder = fi.absolutePath() + QLatin1Char('/');
    const QString target = folder + file;
    if (QFileInfo::exists(target))
        return fail(PickLangTextFmt(QStringLiteral("Cannot rename template to \"%s\". Template already exists in the folder "
                                                   "\"%s\"/Не удалось переименовать шаблон в \"%s\". Шаблон уже существует в "
                                                   "папке \"%s\"/"),
                                    {name, folder}));
    if (!QFile::rename(old, target))
        return fail(PickLangTextFmt(QStringLiteral("Cannot rename the template \"%s\"/Не удалось переименовать шаблон \"%s\"/"),
                                    {fi.completeBaseName()}));
    {
        TQkIniFile ini(FPrefsFile);
        if (ini.OpenKey(kTemplatesKey, false)) {
            rtl::StringList names;
            ini.ReadSection(kTemplatesKey, &names);
            for (int i = 0; i < names.count(); ++i) {
                const QString n = QString::number(i);
                QStringList f = ini.ReadString(n).split(QLatin1Char(';'));
                if (ini.ValueExists(n) && f.value(0) == old) {
                    f[0] = target;
                    while (f.size() < 4)
                        f << QString();
                    ini.WriteString(n, f.mid(0, 4).join(QLatin1Char(';')) + QLatin1Char(';'));
                }
            }
        }
        ini.Close();
    }
    if (Settings && Settings->TemplateCurrentFileName == old)
        Settings->TemplateCurrentFileName = target;
    Entries[index].Path = target;
    if (Questions)
        Questions->Tell(PickLangText(QStringLiteral("The template has been renamed successfully/Шаблон был успешно "
                                                    "переименован/")),
                        false);
    return true;
}

void TReportTemplates::CountUse()
{
    if (!Settings)
        return;
    for (TReportTemplateEntry& e : Entries)
        if (e.Path == Settings->TemplateCurrentFileName)
            e.UsedCount = QString::number(e.UsedCount.toInt() + 1);
}

QStringList TReportTemplates::MostUsed() const
{
    QList<std::pair<int, QString>> pairs;
    for (const TReportTemplateEntry& e : Entries)
        pairs.append({e.UsedCount.toInt(), e.Path});
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList out;
    for (int i = 0; i < pairs.size() && i < 10; ++i)
        out << pairs[i].second;
    return out;
}

} // namespace tw
