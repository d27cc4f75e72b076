#include "review/rules/BuiltinRules.h"

#include <QHash>

namespace tw {

TCRRulePropertyType TCRRuleDetailGroups::GetGroupTypeByID(int AID)
{
    switch (AID) {
    case 0: return TCRRulePropertyType::Objective;
    case 1: return TCRRulePropertyType::CodeElement;
    case 2: return TCRRulePropertyType::Severity;
    case 3: return TCRRulePropertyType::Package;
    default: return TCRRulePropertyType::Undefined;
    }
}

QString TCRRuleDetailGroups::ConvertInternalGroupTitle(TCRRulePropertyType ADetailType, const QString& ATitle)
{
    if (ADetailType == TCRRulePropertyType::Severity) {
        bool ok = false;
        const int s = ATitle.toInt(&ok);
        return ok ? TIssueSeverity::DisplayName(s) : ATitle;
    }
    if (ADetailType == TCRRulePropertyType::Package)
        return TCRPackage::DisplayName(TCRPackage::ByName(ATitle));
    return ATitle;
}

namespace {

const QHash<QString, TBuiltinRuleGUID::TBasis>& basisTable()
{
    using B = TBuiltinRuleGUID::TBasis;
    static const QHash<QString, B> table{
        {QStringLiteral("{C633776B-A11C-4C53-AAE0-5244F30A1201}"), B::FlaggedMetric},
        {QStringLiteral("{B34215D1-5D75-4D1E-B1C2-C756D4C95888}"), B::FlaggedMetric},
        {QStringLiteral("{8884CE7E-9A21-47A1-BD0E-22582B97A8F5}"), B::FlaggedMetric},
        {QStringLiteral("{498A8F7D-E710-4291-A936-963C71B896B4}"), B::FlaggedMetric},
        {QStringLiteral("{D5344B60-77A5-489D-96DD-3268C3F456BB}"), B::NonFlaggedMetric},
        {QStringLiteral("{E2949ECC-0432-4630-933E-41996F2164BF}"), B::NonFlaggedMetric},
        {QStringLiteral("{72226CAA-1888-4131-86F5-A042DF1D255B}"), B::NonFlaggedMetric},
        {QStringLiteral("{17AB5041-7067-483E-8444-951FA0957BB7}"), B::NonFlaggedMetric},
        {QString::fromLatin1(TBuiltinRuleGUID::NestedComment), B::Comments},
    };
    return table;
}

} // namespace

TBuiltinRuleGUID::TBasis TBuiltinRuleGUID::GetBasis(const QString& ARuleGUID)
{
    QString key = ARuleGUID;
    for (QChar& c : key)
        c = c.toUpper();
    return basisTable().value(key, TBasis::CodeReview);
}

bool TBuiltinRuleGUID::IsDisplayedInTheList(const QString& ARuleGUID)
{
    return ARuleGUID.compare(QLatin1String(NamingTemplate), Qt::CaseInsensitive) != 0;
}

} // namespace tw
