#include "review/suppression/PatternSet.h"

#include "common/LangText.h"

#include <QMutex>
#include <QStringList>

#include <algorithm>

namespace tw {

namespace {

QMutex g_defaultCaseLock;
std::function<bool()> g_defaultCaseIns;

bool defaultCaseInsensitive()
{
    QMutexLocker lock(&g_defaultCaseLock);
    return g_defaultCaseIns ? g_defaultCaseIns() : false;
}

// At most `limit` pieces; the last one keeps the rest of the text.
QStringList splitLimited(const QString& text, QChar sep, int limit)
{
    QStringList pieces = text.split(sep);
    if (pieces.size() > limit) {
        const QStringList rest = pieces.mid(limit - 1);
        pieces = pieces.mid(0, limit - 1);
        pieces << rest.join(sep);
    }
    return pieces;
}

int compareAsciiNoCase(const QString& a, const QString& b)
{
    const int n = int(std::min(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'a' && x <= 'z')
            x = char16_t(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char16_t(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString upperUnits(const QString& s)
{
    QString u = s;
    for (QChar& c : u)
        c = c.toUpper();
    return u;
}

const QString kOperColor = QStringLiteral("#3333FF");

} // namespace

// ---- one pattern ---------------------------------------------------------------

void TScopedPatternItem::SetDefaultCaseInsensitiveProvider(std::function<bool()> AProvider)
{
    QMutexLocker lock(&g_defaultCaseLock);
    g_defaultCaseIns = std::move(AProvider);
}

TScopedPatternItem::TScopedPatternItem(TScopedPatternCollection* ACollection) : Collection(ACollection) {}

TScopedPatternItem::TScopedPatternItem(TScopedPatternCollection* ACollection, const QString& ASerialized)
    : Collection(ACollection)
{
    SetAsString(ASerialized);
}

TScopedPatternItem::~TScopedPatternItem() = default;

void TScopedPatternItem::SetRegExpr(const QString& AValue)
{
    if (AValue == FRegExpr)
        return;
    FRegExpr = AValue;
    FValidator.reset();
}

QString TScopedPatternItem::AsString() const
{
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    return QStringList{FRegExpr,
                       Comments,
                       FilterType,
                       FilterMode,
                       Prefix,
                       Suffix,
                       FilterScope,
                       CaseIns ? one : zero,
                       Enabled ? one : zero,
                       GetRelationOperationString(),
                       Excluding ? one : zero}
        .join(QLatin1Char(','));
}

void TScopedPatternItem::SetAsString(const QString& AValue)
{
    const QStringList p = AValue.isEmpty() ? QStringList() : splitLimited(AValue, QLatin1Char(','), 20);
    if (p.isEmpty()) {
        SetRegExpr(AValue);
    } else {
        auto piece = [&](int i) { return i < p.size() ? p[i] : QString(); };
        SetRegExpr(p[0]);
        Comments = piece(1);
        FilterType = piece(2);
        FilterMode = piece(3);
        Prefix = piece(4);
        Suffix = piece(5);
        FilterScope = piece(6);
        CaseIns = p.size() < 8 ? defaultCaseInsensitive() : p[7] == QLatin1String("1");
        Enabled = p.size() < 9 ? true : p[8] == QLatin1String("1");
        PRelation = p.size() < 10 ? TRelationOperation::Or : OperationFromString(p[9]);
        Excluding = p.size() < 11 ? false : p[10] == QLatin1String("1");
        if (p.size() >= 12) {
            bool ok = false;
            const int n = p[11].toInt(&ok);
            if (ok)
                SeqNmb = n;
        }
    }
    if (p.size() < 12 || p[11].isEmpty() || SeqNmb == 0)
        GenerateSeqNmb();
}

QString TScopedPatternItem::FilterKey() const
{
    return FilterType + QLatin1Char('\t') + FilterMode + QLatin1Char('\t') + FilterScope;
}

bool TScopedPatternItem::ItemsOfSameGroup(const TScopedPatternItem& AItem1, const TScopedPatternItem& AItem2)
{
    return AItem1.FilterScope == AItem2.FilterScope && AItem1.FilterMode == AItem2.FilterMode &&
           AItem1.FilterType == AItem2.FilterType;
}

void TScopedPatternItem::GenerateSeqNmb()
{
    int highest = 0;
    if (Collection)
        for (const TScopedPatternItem* other : Collection->Items())
            if (other != this && SameGroupWith(*other))
                highest = std::max(highest, other->SeqNmb);
    SeqNmb = highest + 1;
}

QString TScopedPatternItem::GetRelationOperationString() const
{
    return PRelation == TRelationOperation::And ? QStringLiteral("AND") : QStringLiteral("OR");
}

TScopedPatternItem::TRelationOperation TScopedPatternItem::OperationFromString(const QString& AOperation)
{
    return upperUnits(AOperation) == QLatin1String("AND") ? TRelationOperation::And : TRelationOperation::Or;
}

const TRegExpr& TScopedPatternItem::LegacyValidator() const
{
    if (!FValidator || FValidator->Pattern() != FRegExpr || FValidator->CaseInsensitive() != CaseIns)
        FValidator = std::make_unique<TRegExpr>(FRegExpr, CaseIns);
    return *FValidator;
}

bool TScopedPatternItem::ValueFitsPattern(const QString& AValue) const
{
    return LegacyValidator().Search(AValue) != Excluding;
}

bool TScopedPatternItem::LegacyValidate(const QString& AValue) const
{
    return LegacyValidator().Search(AValue) != Excluding;
}

bool TScopedPatternItem::active() const
{
    return Enabled && (!Collection || Collection->Enabled);
}

QString TScopedPatternItem::FormatColorFontTag(bool AEnabled, const QString& AEnabledColor, const QString& AValue,
                                               THTMLStyle AStyle) const
{
    if (AStyle == THTMLStyle::ForceBW)
        return AValue;
    return QStringLiteral("<font color=\"%1\">").arg(AEnabled ? AEnabledColor : QStringLiteral("#777777")) + AValue +
           QStringLiteral("</font>");
}

QString TScopedPatternItem::GetHTMLText(THTMLStyle AStyle) const
{
    const bool on = active();
    QStringList labels;
    for (const QString* v : {&FilterScope, &FilterMode, &FilterType})
        if (!v->isEmpty())
            labels << *v;
    QString t;
    if (!labels.isEmpty())
        t = QStringLiteral("<b>") + labels.join(QStringLiteral(", ")) + QStringLiteral(":  </b>");
    if (Excluding)
        t += FormatColorFontTag(on, kOperColor, PickLangText(QStringLiteral("NOT/НЕ/")), AStyle) + QLatin1Char(' ');
    t += Prefix.isEmpty() && Suffix.isEmpty() ? FRegExpr : Prefix + QStringLiteral("...") + Suffix;
    if (Collection && Collection->ContainsPriorTo(this))
        t = FormatColorFontTag(on, kOperColor, GetRelationOperationString(), AStyle) + QLatin1Char(' ') + t;
    if (!CaseIns)
        t += QStringLiteral("&nbsp;&nbsp;&nbsp;") +
             FormatColorFontTag(on, QStringLiteral("#555555"),
                                QStringLiteral("[%1]").arg(PickLangText(
                                    QStringLiteral("Case sensitive/Чувствительный к регистру/"))),
                                AStyle);
    return QStringLiteral("<html>") + FormatColorFontTag(on, QStringLiteral("#000000"), t, AStyle) +
           QStringLiteral("</html>");
}

QString TScopedPatternItem::GetHTMLHint() const
{
    QStringList lines;
    lines << PickLangTextFmt(QStringLiteral("Pattern Activity: %s/Активность маски: %s/"),
                             {PickLangText(active() ? QStringLiteral("Enabled/Включена/")
                                                    : QStringLiteral("Disabled/Выключена/"))});
    lines << PickLangText(QStringLiteral("Relation with Previous Pattern/Связь с предыдущей маской/")) +
                 QStringLiteral(": ") + GetRelationOperationString();
    lines << QString();
    const QString pattern = PickLangText(QStringLiteral("Pattern:/Маска:/")) + QLatin1Char(' ');
    if (Prefix.isEmpty() && Suffix.isEmpty())
        lines << pattern + FRegExpr + QStringLiteral("  (") +
                     PickLangText(QStringLiteral("Regular expression mode/Режим регулярных выражений/")) +
                     QLatin1Char(')');
    else
        lines << pattern + Prefix + QStringLiteral("...") + Suffix + QStringLiteral("  (") +
                     PickLangText(QStringLiteral("Simple mode/Простой режим/")) + QLatin1Char(')');
    if (Excluding)
        lines << PickLangText(QStringLiteral("NOT (negative pattern)/НЕ (отрицающая маска)/"));
    lines << PickLangText(CaseIns ? QStringLiteral("Case insensitive/Нечувствительный к регистру/")
                                  : QStringLiteral("Case sensitive/Чувствительный к регистру/"));

    struct Field {
        const char* label;
        const QString* value;
    };
    std::vector<Field> fields;
    switch (Collection ? Collection->Mode : 0) {
    case 3:
        fields = {{"Parameter Mode/Режим параметра/", &FilterMode},
                  {"Parameter Data Type/Тип данных параметра/", &FilterType}};
        break;
    case 4: fields = {{"Subprogram Type/Тип подпрограммы/", &FilterScope}}; break;
    case 5:
        fields = {{"Identifier Scope/Область идентификатора/", &FilterScope},
                  {"Identifier Data Type/Тип данных идентификатора/", &FilterType}};
        break;
    case 7: fields = {{"Collection, Record or Subtype\tКоллекция, запись или подтип\t", &FilterType}}; break;
    case 8: fields = {{"DML Statement/Выражение DML/", &FilterScope}}; break;
    case 10:
        fields = {{"Object Type, Varray or Nested Table\tОбъектный тип, Varray или вложенная таблица\t", &FilterType}};
        break;
    default: break;
    }
    QStringList extra;
    for (const Field& f : fields)
        if (!f.value->isEmpty())
            extra << PickLangText(QString::fromUtf8(f.label)) + QStringLiteral(": ") + *f.value;
    if (!extra.isEmpty())
        lines << QString() << extra;
    return lines.join(QStringLiteral("\r\n"));
}

// ---- the set -------------------------------------------------------------------

TScopedPatternCollection::TScopedPatternCollection(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}

TScopedPatternCollection::TScopedPatternCollection(bool AOwnsObjects, const QString& ASerialized)
    : FOwnsObjects(AOwnsObjects)
{
    SetAsString(ASerialized);
}

TScopedPatternCollection::~TScopedPatternCollection()
{
    Clear();
}

TScopedPatternItem* TScopedPatternCollection::Add(TScopedPatternItem* AItem)
{
    AItem->Collection = this;
    FItems.push_back(AItem);
    return AItem;
}

TScopedPatternItem* TScopedPatternCollection::AddNew()
{
    return Add(new TScopedPatternItem(this));
}

void TScopedPatternCollection::Remove(int AIndex)
{
    TScopedPatternItem* item = FItems[size_t(AIndex)];
    FItems.erase(FItems.begin() + AIndex);
    if (FOwnsObjects)
        delete item;
}

void TScopedPatternCollection::Move(int AFrom, int ATo)
{
    TScopedPatternItem* item = FItems[size_t(AFrom)];
    FItems.erase(FItems.begin() + AFrom);
    FItems.insert(FItems.begin() + ATo, item);
}

void TScopedPatternCollection::Clear()
{
    if (FOwnsObjects)
        for (TScopedPatternItem* i : FItems)
            delete i;
    FItems.clear();
}

QString TScopedPatternCollection::AsString() const
{
    QStringList parts;
    for (const TScopedPatternItem* i : FItems)
        parts << i->AsString();
    return parts.join(QLatin1Char(';'));
}

void TScopedPatternCollection::SetAsString(const QString& AValue)
{
    Clear();
    if (!AValue.isEmpty())
        for (const QString& piece : AValue.split(QLatin1Char(';')))
            Add(new TScopedPatternItem(this, piece));
    ReorderSequence();
}

bool TScopedPatternCollection::ValueFitsPatterns(const QString& AValue) const
{
    bool result = false;
    bool first = true;
    for (const TScopedPatternItem* i : FItems) {
        if (!i->Enabled)
            continue;
        const bool fit = i->ValueFitsPattern(AValue);
        if (first)
            result = fit;
        else if (i->PRelation == TScopedPatternItem::TRelationOperation::Or)
            result = result || fit;
        else
            result = result && fit;
        first = false;
    }
    return result;
}

int TScopedPatternCollection::TPatternSeqNmbComparer::Compare(const TScopedPatternItem& Left,
                                                             const TScopedPatternItem& Right)
{
    const int c = compareAsciiNoCase(Left.FilterKey(), Right.FilterKey());
    return c != 0 ? c : Left.SeqNmb - Right.SeqNmb;
}

void TScopedPatternCollection::ReorderSequence()
{
    if (FItems.size() < 2)
        return;
    std::vector<TScopedPatternItem*> sorted = FItems;
    std::sort(sorted.begin(), sorted.end(), [](const TScopedPatternItem* a, const TScopedPatternItem* b) {
        return TPatternSeqNmbComparer::Compare(*a, *b) < 0;
    });
    int n = 1;
    for (TScopedPatternItem* i : sorted)
        i->SeqNmb = n++;
}

TScopedPatternItem* TScopedPatternCollection::GetPriorTo(const TScopedPatternItem* APattern) const
{
    TScopedPatternItem* best = nullptr;
    for (TScopedPatternItem* i : FItems) {
        if (i == APattern || !i->SameGroupWith(*APattern) || i->SeqNmb >= APattern->SeqNmb)
            continue;
        if (!best || APattern->SeqNmb - i->SeqNmb < APattern->SeqNmb - best->SeqNmb)
            best = i;
    }
    return best;
}

TScopedPatternItem* TScopedPatternCollection::GetNextTo(const TScopedPatternItem* APattern) const
{
    TScopedPatternItem* best = nullptr;
    for (TScopedPatternItem* i : FItems) {
        if (i == APattern || !i->SameGroupWith(*APattern) || i->SeqNmb <= APattern->SeqNmb)
            continue;
        if (!best || i->SeqNmb - APattern->SeqNmb < best->SeqNmb - APattern->SeqNmb)
            best = i;
    }
    return best;
}

QString TScopedPatternCollection::GetHTMLText(const QString& ASeparator, TScopedPatternItem::THTMLStyle AStyle) const
{
    QStringList parts;
    for (const TScopedPatternItem* i : FItems)
        parts << i->GetHTMLText(AStyle);
    return parts.join(ASeparator);
}

} // namespace tw
