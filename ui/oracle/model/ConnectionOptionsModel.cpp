#include "ui/oracle/model/ConnectionOptionsModel.h"

#include "app/QkIniFile.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/DMod.h"
#include "oracle/LDAPTools.h"
#include "oracle/OracleClient.h"
#include "platform/files/TextFiles.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"

#include <QFileInfo>

namespace tw {

namespace {

QString unassignedText()
{
    return QStringLiteral("(") + PickLangText(QStringLiteral("Unassigned/Неопределенный/")) + QStringLiteral(")");
}

void writeTypeSection(TQkIniFile& ini, const QString& section, const TDBType& t)
{
    ini.WriteString(section, QStringLiteral("Name"), t.Name());
    ini.WriteInteger(section, QStringLiteral("TextColor"), t.TextColor());
    ini.WriteInteger(section, QStringLiteral("BGColor"), t.BGColor());
    ini.WriteBool(section, QStringLiteral("ConfirmDML"), t.ConfirmDML());
    ini.WriteBool(section, QStringLiteral("ConfirmDDL"), t.ConfirmDDL());
}

std::unique_ptr<TDBType> copyOf(const TDBType& t)
{
    auto c = std::make_unique<TDBType>(t.Name());
    c->Copy(t);
    return c;
}

} // namespace

TShowConnectionOptions& ConnectionOptionsPresenter()
{
    static TShowConnectionOptions p;
    return p;
}

bool ShowConnectionOptions(TDM& dm, const QString& primaryHome, const QString& primaryLibrary)
{
    return ConnectionOptionsPresenter() && ConnectionOptionsPresenter()(dm, primaryHome, primaryLibrary);
}

TFConnectionOptionsModel::TFConnectionOptionsModel(TDM& dm) : m_dm(dm) {}

TFConnectionOptionsModel::~TFConnectionOptionsModel()
{
    try {
        Destroy();
    } catch (...) {
    }
}

QString TFConnectionOptionsModel::NotFoundText() { return PickLangText(QStringLiteral("(File not found)/(Файл не найден)/")); }

QString TFConnectionOptionsModel::Caption() { return ConnectionSettingsCaption(m_dm.client()); }

void TFConnectionOptionsModel::Create(const QString& primaryHome, const QString& primaryLibrary)
{
    const TLogonOptions& o = LogonOptions();
    BuildAliases = o.BuildAliases;
    SaveLastConnections = o.SaveLastConnections;
    LastConnectionCnt = o.LastConnectionCnt;
    LogonRetries = o.LogonRetries;
    ColorForText = false;
    m_types = ReadDBTypeItems();
    TypeIndex = m_types.empty() ? -1 : 0;
    if (TConnectFormModel* logon = TConnectFormModel::Current()) {
        const int sel = logon->Panel().DBType;
        if (sel >= 0 && sel < int(logon->DBTypes().size()))
            for (size_t i = 0; i < m_types.size(); ++i)
                if (m_types[i].Text == logon->DBTypes()[size_t(sel)].Text) {
                    TypeIndex = int(i);
                    break;
                }
    }
    PrimaryOracleHomeName = primaryHome;
    PrimaryOCIDLL = primaryLibrary;
    loadClientSelection();
    notify();
}

void TFConnectionOptionsModel::loadClientSelection()
{
    HomeChanged = OCIDLLChanged = FlagsChanged = false;
    OracleClient& c = m_dm.client();
    OldOracleHomeName = c.currentHomeName();
    OldOCIDLL = c.currentOCILibrary();
    DefaultOCIDLL = OldOCIDLL;
    fillClientLists(OldOracleHomeName.isEmpty() ? PrimaryOracleHomeName : OldOracleHomeName,
                    OldOCIDLL.isEmpty() ? PrimaryOCIDLL : OldOCIDLL, false);
}

void TFConnectionOptionsModel::fillClientLists(const QString& home, const QString& library, bool reset)
{
    OracleClient& c = m_dm.client();
    HomeNames = c.homeNames();
    HomeName = home;
    OCIDLLs = c.ociLibrariesFound();
    OCIDLL = library;
    OracleHomeDir = c.currentHomeFolder();
    if (reset)
        c.forgetTnsCache();
    const QString tns = c.tnsNamesPath();
    TNSNames = !tns.isEmpty() && QFileInfo::exists(tns) ? tns : NotFoundText();
    RefreshServiceNames();
    const QString folder = tns.isEmpty() ? QString() : QFileInfo(tns).absolutePath();
    const QString sqlnet = folder + QStringLiteral("/sqlnet.ora");
    SqlNet = !folder.isEmpty() && QFileInfo::exists(sqlnet) ? sqlnet : NotFoundText();
    const QString ldap = folder + QStringLiteral("/ldap.ora");
    if (!folder.isEmpty() && QFileInfo::exists(ldap)) {
        LDAP = ldap;
        RefreshLDAPServers();
    } else {
        LDAP = NotFoundText();
        LDAPServers.clear();
    }
}

void TFConnectionOptionsModel::RefreshServiceNames()
{
    Aliases.clear();
    if (TNSNames == NotFoundText())
        return;
    OracleClient& c = m_dm.client();
    c.rebuildServiceNames();
    Aliases = c.serviceNames();
}

void TFConnectionOptionsModel::RefreshLDAPServers()
{
    LDAPServers.clear();
    if (LDAP == NotFoundText() || !QFileInfo::exists(LDAP))
        return;
    rtl::StringList lines;
    LoadStringsRetrying(lines, LDAP);
    QStringList list = lines.toQStringList();
    if (LDAPTools::GetServerList(&list))
        LDAPServers = list;
}

void TFConnectionOptionsModel::switchHome(const QString& home)
{
    OracleClient& c = m_dm.client();
    c.forgetLibraryOnRelease = true;
    c.release();
    c.setCurrentHomeName(home);
    InitializeOracleClient(c);
    DefaultOCIDLL = c.currentOCILibrary();
    fillClientLists(home, DefaultOCIDLL, true);
}

void TFConnectionOptionsModel::HomeChosen(const QString& home)
{
    const bool changed = home != m_dm.client().currentHomeName();
    HomeChanged = OCIDLLChanged = changed;
    switchHome(home);
    if (changed)
        RefreshServiceNames();
    notify();
}

void TFConnectionOptionsModel::LibraryChosen(const QString& library)
{
    OCIDLLChanged = library != m_dm.client().currentOCILibrary();
    OCIDLL = library;
    if (OCIDLLChanged)
        SelectOracleClient(m_dm.client(), PrimaryOracleHomeName, DefaultOCIDLL, HomeName, library);
    notify();
}

void TFConnectionOptionsModel::RestoreHomeName()
{
    const QString home = HomeNames.contains(PrimaryOracleHomeName) ? PrimaryOracleHomeName : HomeNames.value(0);
    HomeChosen(home);
    m_dm.client().forgetLibraryOnRelease = true;
    m_dm.client().forgetHomeOnRelease = true;
}

void TFConnectionOptionsModel::ViewSqlNet()
{
    if (viewable(SqlNet) && ShowViewTextDialog)
        ShowViewTextDialog(SqlNet);
}

void TFConnectionOptionsModel::ViewTNSNames()
{
    if (!viewable(TNSNames) || !ShowViewTextDialog)
        return;
    if (ShowViewTextDialog(TNSNames)) {
        RefreshServiceNames();
        FlagsChanged = true;
    }
    notify();
}

void TFConnectionOptionsModel::ViewLDAP()
{
    if (!viewable(LDAP))
        return;
    if (!QFileInfo::exists(LDAP)) {
        AppMessageBox(PickLangTextFmt(QStringLiteral("File %s not found/Файл %s не найден/"), {LDAP}), mtError, mbOKOnly);
        return;
    }
    if (ShowViewTextDialog && ShowViewTextDialog(LDAP))
        RefreshLDAPServers();
    notify();
}

// ---- DB types -------------------------------------------------------------------------------

TDBType* TFConnectionOptionsModel::SelectedType() const
{
    return TypeIndex >= 0 && TypeIndex < int(m_types.size()) ? m_types[size_t(TypeIndex)].Type.get() : nullptr;
}

void TFConnectionOptionsModel::SelectType(int index)
{
    TypeIndex = index >= 0 && index < int(m_types.size()) ? index : -1;
    notify();
}

void TFConnectionOptionsModel::SetConfirmDML(bool v)
{
    if (TDBType* t = SelectedType()) {
        t->SetConfirmDML(v);
        FlagsChanged = true;
    }
    notify();
}

void TFConnectionOptionsModel::SetConfirmDDL(bool v)
{
    if (TDBType* t = SelectedType()) {
        t->SetConfirmDDL(v);
        FlagsChanged = true;
    }
    notify();
}

void TFConnectionOptionsModel::ChooseTypeColor()
{
    TDBType* t = SelectedType();
    if (!t || !ChooseColor)
        return;
    TColor colour = ColorForText ? t->TextColor() : t->BGColor();
    if (!ChooseColor(colour))
        return;
    if (ColorForText)
        t->SetTextColor(colour);
    else
        t->SetBGColor(colour);
    FlagsChanged = true;
    notify();
}

void TFConnectionOptionsModel::NewType()
{
    QString name;
    if (!InputQuery || !InputQuery(PickLangText(QStringLiteral("New DB type/Новый тип БД/")),
                                   PickLangText(QStringLiteral("Name:/Наименование:/")), name))
        return;
    name = name.trimmed();
    if (name.isEmpty())
        return;
    for (const TDBTypeItem& i : m_types)
        if (i.Text.compare(name, Qt::CaseInsensitive) == 0)
            throw rtl::Exception(PickLangTextFmt(
                QStringLiteral("DB type \"%s\" already exists./Тип БД с именем \"%s\" уже существует./"), {name}));
    auto t = std::make_unique<TDBType>(name);
    t->SetTextColor(clWindowText);
    t->SetBGColor(clWindow);
    const bool production = name.toLower().contains(QLatin1String("production"));
    t->SetConfirmDML(production);
    t->SetConfirmDDL(production);
    m_types.push_back({name, std::move(t)});
    TypeIndex = int(m_types.size()) - 1;
    FlagsChanged = true;
    notify();
}

void TFConnectionOptionsModel::RenameType()
{
    TDBType* t = SelectedType();
    if (!t)
        return;
    if (AppMessageBox(PickLangText(QStringLiteral("Are you sure you want to rename the selected DB type?/Вы уверены что "
                                                  "хотите переименовать выбранный тип БД?/")),
                      mtConfirmation, mbYesNo) != mrYes)
        return;
    QString name = m_types[size_t(TypeIndex)].Text;
    if (!InputQuery || !InputQuery(PickLangText(QStringLiteral("Rename DB type/Переименовать тип БД/")),
                                   PickLangText(QStringLiteral("Name:/Наименование:/")), name))
        return;
    if (name.trimmed().isEmpty() || name == m_types[size_t(TypeIndex)].Text)
        return;
    m_types[size_t(TypeIndex)].Text = name;
    t->SetName(name);
    FlagsChanged = true;
    notify();
}

void TFConnectionOptionsModel::DeleteType()
{
    if (!DeleteTypeEnabled())
        return;
    if (AppMessageBox(PickLangText(QStringLiteral("Are you sure you want to delete the selected DB type?/Вы уверены что "
                                                  "хотите удалить выбранный тип БД?/")),
                      mtConfirmation, mbYesNo) != mrYes)
        return;
    m_types.erase(m_types.begin() + TypeIndex);
    TypeIndex = std::max(0, TypeIndex - 1);
    if (m_types.empty())
        TypeIndex = -1;
    FlagsChanged = true;
    notify();
}

// ---- Apply ----------------------------------------------------------------------------------

void TFConnectionOptionsModel::applyTypeChange(const TDBType& type)
{
    TDBType& current = m_dm.DBType();
    const QString name = type.Renamed() ? type.OldName() : type.Name();
    if (current.Name() == name || current.Name() == type.Name())
        current.Copy(type);
    // The status bars show the new colours with their next repaint.
    m_dm.host().SetStatusBarConnectionType(m_dm.host().StatusBarConnectionType());
}

void TFConnectionOptionsModel::Apply(const QString& home, const QString& library)
{
    {
        reg::Registry r;
        if (r.OpenKey(kDBConnectKey, true))
            SelectOracleClient(m_dm.client(), PrimaryOracleHomeName, DefaultOCIDLL, home, library);
    }
    TLogonOptions& o = LogonOptions();
    o.BuildAliases = BuildAliases;
    o.SaveLastConnections = SaveLastConnections;
    o.LastConnectionCnt = LastConnectionCnt;
    o.LogonRetries = quint8(std::clamp(LogonRetries, 0, 255));

    TConnectFormModel* logon = TConnectFormModel::Current();
    TQkIniFile* ini = DBTypesIniFile();
    auto listed = [&](const QString& name) -> TDBTypeItem* {
        if (!logon)
            return nullptr;
        for (TDBTypeItem& i : logon->DBTypes())
            if (i.Text == name)
                return &i;
        return nullptr;
    };
    auto renameInRows = [&](const QString& from, const QString& to) {
        if (!logon)
            return;
        for (TLastConnectionRow& r : logon->List().Rows())
            if (r.Columns.size() > lcDBType && r.Columns[lcDBType] == from)
                r.Columns[lcDBType] = to;
    };
    for (TDBTypeItem& item : m_types) {
        const TDBType& t = *item.Type;
        if (ini)
            writeTypeSection(*ini, item.Text, t);
        if (t.Renamed()) {
            if (TDBTypeItem* old = listed(t.OldName())) {
                if (ini && t.OldName().compare(item.Text, Qt::CaseInsensitive) != 0)
                    ini->EraseSection(t.OldName());
                renameInRows(t.OldName(), t.Name());
                applyTypeChange(t);
                old->Type->Copy(t);
                old->Text = item.Text;
            }
        } else if (TDBTypeItem* same = listed(item.Text)) {
            if (t.Modified) {
                applyTypeChange(t);
                same->Type->Copy(t);
            }
        } else if (logon) {
            logon->DBTypes().push_back({item.Text, copyOf(t)});
        }
    }
    if (logon) {
        std::vector<TDBTypeItem>& theirs = logon->DBTypes();
        for (int i = int(theirs.size()) - 1; i >= 0; --i) {
            const QString name = theirs[size_t(i)].Text;
            const bool kept = std::any_of(m_types.begin(), m_types.end(), [&](const TDBTypeItem& m) { return m.Text == name; });
            if (kept)
                continue;
            if (ini)
                ini->EraseSection(name);
            renameInRows(name, unassignedText());
            theirs.erase(theirs.begin() + i);
            if (logon->Panel().DBType >= i)
                logon->Panel().DBType = std::max(-1, logon->Panel().DBType - 1);
        }
        if (logon->Panel().DBType < 0 || logon->Panel().DBType >= int(theirs.size()))
            logon->Panel().DBType = theirs.empty() ? -1 : 0;
        logon->notify();
    }
    SaveDBTypesFile();
    for (TDBTypeItem& item : m_types)
        item.Type->Modified = false;
    HomeChanged = OCIDLLChanged = FlagsChanged = false;
    Applied = true;
    notify();
}

void TFConnectionOptionsModel::OK() { Apply(HomeName, OCIDLL); }

bool TFConnectionOptionsModel::CloseQuery()
{
    if (!Modified())
        return true;
    const int r = AppMessageBox(PickLangText(QStringLiteral("Do you want to save changes?/Сохранить изменения?/")),
                                mtConfirmation, mbYesNoCancel);
    if (r == mrCancel)
        return false;
    if (r == mrYes) {
        Apply(HomeName, OCIDLL);
    } else if (HomeName != OldOracleHomeName || OCIDLL != OldOCIDLL) {
        Apply(OldOracleHomeName, OldOCIDLL);
        switchHome(OldOracleHomeName);
    }
    return true;
}

void TFConnectionOptionsModel::Destroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    reg::Registry r;
    if (!r.OpenKey(kDBConnectKey, true))
        return;
    OracleClient& c = m_dm.client();
    r.WriteString(QStringLiteral("ORACLE_HOME"), c.currentHomeName());
    r.WriteString(QStringLiteral("OCI_DLL"), c.currentOCILibrary());
    r.WriteBool(QStringLiteral("BuildAliases"), BuildAliases);
    r.WriteBool(QStringLiteral("SaveLastConnections"), SaveLastConnections);
    r.WriteInteger(QStringLiteral("LastConnectionCnt"), LastConnectionCnt);
    r.WriteInteger(QStringLiteral("LogonRetries"), LogonRetries);
}

// ---- action states --------------------------------------------------------------------------

bool TFConnectionOptionsModel::ClientBoxesEnabled() const { return !m_dm.osMain().Connected(); }

bool TFConnectionOptionsModel::RestoreHomeEnabled() const
{
    return ClientBoxesEnabled() && HomeName != PrimaryOracleHomeName;
}

bool TFConnectionOptionsModel::DeleteTypeEnabled() const { return SelectedType() && m_types.size() >= 2; }

} // namespace tw
