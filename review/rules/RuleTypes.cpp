#include "review/rules/RuleTypes.h"

#include "app/GlobalsBase.h"
#include "common/DateMask.h"
#include "common/LangText.h"
#include "platform/rtl/StringList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <array>

namespace tw {

namespace {

struct NamedValue {
    const char* name;
    const char* display; // bilingual literal
};

// Table order is the enumeration order.
constexpr std::array<NamedValue, 4> kFireTypes{{
    {"XPathExpression", "XPath Expression/Выражение XPath/"},
    {"plugin", "Plug-in/Подключаемый модуль/"},
    {"hardcoded", "Hardcoded/Запрограммированное/"},
    {"", ""},
}};

constexpr std::array<NamedValue, 4> kPackages{{
    {"builtin", "Built-in/Встроенное/"},
    {"user_defined", "User/Пользовательское/"},
    {"builtin_pkg1", "Package 1/Пакет 1/"},
    {"", ""},
}};

constexpr std::array<const char*, 4> kSeverityNames{{"Trivial", "Minor", "Major", "Critical"}};
constexpr std::array<TCRColor, 4> kSeverityColors{{0xFFFF4C, 0x4CFFFF, 0x45A0FF, 0x6767FF}};
constexpr TCRColor kWhite = 0xFFFFFF;

QMutex g_userNamesLock;
std::array<QString, 4> g_userNames;

bool validSeverity(int s) { return s >= 1 && s <= 4; }

const QString kDateMask = QStringLiteral("yyyy-mm-dd hh:nn:ss");

} // namespace

// ---- fire types ------------------------------------------------------------

QString TCRFireType::Name(TCRRuleFireType AFireType)
{
    return QString::fromLatin1(kFireTypes[size_t(AFireType)].name);
}

QString TCRFireType::DisplayName(TCRRuleFireType AFireType)
{
    return PickLangText(QString::fromUtf8(kFireTypes[size_t(AFireType)].display));
}

TCRRuleFireType TCRFireType::ByName(const QString& AName)
{
    if (AName.isEmpty())
        return TCRRuleFireType::Undefined;
    for (size_t i = 0; i < kFireTypes.size(); ++i)
        if (AName == QLatin1String(kFireTypes[i].name))
            return TCRRuleFireType(i);
    return TCRRuleFireType::Undefined;
}

// ---- packages ----------------------------------------------------------------

QString TCRPackage::Name(TCRRulePackage APackage)
{
    return QString::fromLatin1(kPackages[size_t(APackage)].name);
}

QString TCRPackage::DisplayName(TCRRulePackage APackage)
{
    return PickLangText(QString::fromUtf8(kPackages[size_t(APackage)].display));
}

TCRRulePackage TCRPackage::ByName(const QString& AName)
{
    if (AName.isEmpty())
        return TCRRulePackage::Undefined;
    for (size_t i = 0; i < kPackages.size(); ++i)
        if (AName == QLatin1String(kPackages[i].name))
            return TCRRulePackage(i);
    return TCRRulePackage::Undefined;
}

TCRRulePackage TCRPackage::ByDisplayName(const QString& ADisplayName)
{
    if (ADisplayName.isEmpty())
        return TCRRulePackage::Undefined;
    for (size_t i = 0; i < kPackages.size(); ++i)
        if (ADisplayName == DisplayName(TCRRulePackage(i)))
            return TCRRulePackage(i);
    return TCRRulePackage::Undefined;
}

// ---- severities --------------------------------------------------------------

QString TIssueSeverity::DisplayName(int ASeverity, bool ABuiltIn)
{
    if (!validSeverity(ASeverity))
        return QStringLiteral("Unexpected severity (%1)").arg(ASeverity);
    if (!ABuiltIn) {
        QMutexLocker lock(&g_userNamesLock);
        const QString& user = g_userNames[size_t(ASeverity - 1)];
        if (!user.isEmpty())
            return user;
    }
    return QString::fromLatin1(kSeverityNames[size_t(ASeverity - 1)]);
}

int TIssueSeverity::ByName(const QString& ADisplayName)
{
    for (int s = 1; s <= 4; ++s)
        if (DisplayName(s) == ADisplayName)
            return s;
    return 0;
}

TCRColor TIssueSeverity::DisplayColor(int ASeverity)
{
    return validSeverity(ASeverity) ? kSeverityColors[size_t(ASeverity - 1)] : kWhite;
}

void TIssueSeverity::GetDisplayNamesList(rtl::StringList& AStrings)
{
    AStrings.clear();
    for (int s = 4; s >= 1; --s)
        AStrings.addObject(DisplayName(s), reinterpret_cast<void*>(quintptr(s)));
}

void TIssueSeverity::SetUserDefinedName(int ASeverity, const QString& AUserName)
{
    if (!validSeverity(ASeverity))
        return;
    QMutexLocker lock(&g_userNamesLock);
    g_userNames[size_t(ASeverity - 1)] = AUserName;
}

// ---- shared routines -----------------------------------------------------------

QString TRulesCommon::BuiltinRulesFullFilename()
{
    const QString custom = Project::GetCustomSettings()->GetOption(QStringLiteral("BuiltinRulesFile"), QString());
    if (!custom.isEmpty() && QFileInfo(custom).isFile())
        return custom;
    const QString name = QString::fromLatin1(BuiltinRulesFileName);
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString beside = app + QLatin1Char('/') + name;
    if (QFileInfo(beside).isFile())
        return beside;
    // Installed and build trees keep program data in share/tarnwell beside bin/.
    return QDir::cleanPath(app + QStringLiteral("/../share/tarnwell")) + QLatin1Char('/') + name;
}

rtl::TDateTime TRulesCommon::ConvertToDate(const QString& AValue)
{
    if (AValue.isEmpty())
        return 0;
    try {
        // Files travel between machines: the colon is fixed, whatever the locale says.
        return ParseDateByMask(kDateMask, AValue, rtl::invariantFormatSettings());
    } catch (...) {
        return 0;
    }
}

QString TRulesCommon::ConvertToString(rtl::TDateTime AValue)
{
    return rtl::FormatDateTime(kDateMask, AValue, rtl::invariantFormatSettings());
}

bool TRulesCommon::IsPackageAvailable(TCRCollectionFileMode AFileMode, TCRRulePackage APackage)
{
    if (AFileMode == TCRCollectionFileMode::EditBuiltins)
        return APackage == TCRRulePackage::Builtin;
    return APackage == TCRRulePackage::Builtin || APackage == TCRRulePackage::User;
}

QString ResolveRuleText(const QString& AText)
{
    if (AText.isEmpty() || AText.back() != QLatin1Char('\t'))
        return AText;
    return PickLangText(AText);
}

} // namespace tw
