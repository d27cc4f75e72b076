#include "plsql/format/TokenCase.h"
#include "common/TextFields.h"

#include <QRegularExpression>
#include <mutex>

namespace tw {

namespace {

std::mutex& factoryMutex()
{
    static std::mutex m;
    return m;
}
TNamingTemplateSetFactory& namingFactory()
{
    static TNamingTemplateSetFactory f;
    return f;
}

QString initCaps(const QString& text)
{
    QString r = LowerCodeUnits(text);
    if (!r.isEmpty())
        r[0] = r.at(0).toUpper();
    return r;
}

} // namespace

bool TSimpleWildCard::ReplaceIn(const QString& S, QString& DestStr) const
{
    const QString& E = Expression;
    if (E.isEmpty())
        return false;
    const bool lead = E.startsWith(u'*');
    const bool trail = E.endsWith(u'*');
    const QString upperS = UpperCodeUnits(S);
    if (lead && trail && E.size() >= 2) {
        const QString x = E.mid(1, E.size() - 2);
        if (x.isEmpty())
            return false;
        const qsizetype at = upperS.indexOf(UpperCodeUnits(x));
        if (at < 0)
            return false;
        DestStr = S.left(at) + x + S.mid(at + x.size());
        return true;
    }
    if (lead && !trail) {
        const QString x = E.mid(1);
        if (x.size() > S.size() || !upperS.endsWith(UpperCodeUnits(x)))
            return false;
        DestStr = S.left(S.size() - x.size()) + x;
        return true;
    }
    if (trail && !lead) {
        const QString x = E.left(E.size() - 1);
        if (x.size() > S.size() || !upperS.startsWith(UpperCodeUnits(x)))
            return false;
        DestStr = x + S.mid(x.size());
        return true;
    }
    // A '*' only inside, or a lone "*": never a match.
    return false;
}

TCaseDictionaries::TCaseDictionaries()
{
    KeywordCaseTable.CreateTable(127);
    IdentifierCaseTable.CreateTable(997);
    BuiltInCaseTable.CreateTable(127);
    BuiltInPackageCaseTable.CreateTable(127);
}

const TCaseDictionaries& TCaseDictionaries::Empty()
{
    static const TCaseDictionaries empty;
    return empty;
}

const TCaseDictionaries& CaseDictionaries(const TOptionRec& Options)
{
    return Options.CaseDictionaries ? *Options.CaseDictionaries : TCaseDictionaries::Empty();
}

void SetNamingTemplateSetFactory(TNamingTemplateSetFactory AFactory)
{
    std::lock_guard<std::mutex> lock(factoryMutex());
    namingFactory() = std::move(AFactory);
}

QString ApplyTokenCase(const QString& Text, int TokenClass, const TOptionRec& Options)
{
    int64_t code = 0;
    switch (TokenClass) {
    case tcKeyword:
        code = Options.KeywordCase;
        break;
    case tcIdentifier:
        code = Options.VariableCase;
        break;
    case tcBuiltIn:
        code = Options.BuiltInCase;
        break;
    case tcBuiltInPackage:
        code = Options.BuiltInPackageCase;
        break;
    case tcDatatype:
        code = Options.DatatypesCase;
        break;
    default:
        break;
    }
    // A quoted identifier is case-sensitive: re-casing it would name another object.
    if (Text.startsWith(QLatin1Char('"')))
        return Text;
    QString text = Text;
    if (TokenClass == tcKeyword) {
        const TCaseDictionaries& d = CaseDictionaries(Options);
        bool hit = LookupCaseException(text, d.KeywordCaseTable);
        // The patterns also run on an exact spelling, so they may re-case part of it.
        if (!d.KeywordCasePatterns.IsEmpty())
            hit = MatchCaseExceptionPattern(text, d.KeywordCasePatterns) || hit;
        if (hit)
            return text;
    }
    switch (code) {
    case 1:
        return UpperCodeUnits(text);
    case 2:
        return LowerCodeUnits(text);
    case 3:
        return initCaps(text);
    default:
        return text;
    }
}

QString ApplyKeywordCase(const QString& Text, const TOptionRec& Options)
{
    return ApplyTokenCase(Text, tcKeyword, Options);
}

QString ApplyIdentifierCase(const QString& Text, const TOptionRec& Options)
{
    return ApplyTokenCase(Text, tcIdentifier, Options);
}

QString ApplyBuiltInCase(const QString& Text, const TOptionRec& Options)
{
    return ApplyTokenCase(Text, tcBuiltIn, Options);
}

QString ApplyBuiltInPackageCase(const QString& Text, const TOptionRec& Options)
{
    return ApplyTokenCase(Text, tcBuiltInPackage, Options);
}

QString ApplyDatatypeCase(const QString& Text, const TOptionRec& Options)
{
    return ApplyTokenCase(Text, tcDatatype, Options);
}

bool LookupCaseException(QString& Name, const TQuadraticHashTable& Table)
{
    if (Table.NumItems() == 0 || Name.isEmpty() || Name.startsWith(QLatin1Char('"')))
        return false;
    TTableData item;
    item.key = Name;
    int probes = 0;
    if (Table.LocateItem(item, probes) != qFound)
        return false;
    Name = item.key;
    return true;
}

bool MatchCaseExceptionPattern(QString& Name, const RegExprList& Patterns)
{
    if (Name.startsWith(QLatin1Char('"')))
        return false;
    for (const TDoubleListNode* n = Patterns.dlHead; n; n = n->f_dlNext) {
        QString replaced;
        if (static_cast<const TSimpleWildCard*>(n)->ReplaceIn(Name, replaced)) {
            Name = replaced;
            return true;
        }
    }
    return false;
}

void LoadCaseDictionary(const QString& Text, TQuadraticHashTable& Table, RegExprList& Patterns)
{
    // Words are separated by blanks; a profile file may also hold the memo's line breaks.
    static const QRegularExpression kSeparators(QStringLiteral("[ \\t\\r\\n]+"));
    const QStringList words = Text.trimmed().split(kSeparators, Qt::SkipEmptyParts);
    for (const QString& w : words) {
        if (w.contains(u'*')) {
            Patterns.Append(new TSimpleWildCard(w));
            continue;
        }
        TTableData item;
        item.key = w;
        int probes = 0;
        Table.InsertItem(item, probes);  // a full table drops the word
    }
}

void TOptionRec::RebuildCaseDictionaries()
{
    auto d = std::make_shared<TCaseDictionaries>();
    LoadCaseDictionary(KeywordPatternList, d->KeywordCaseTable, d->KeywordCasePatterns);
    LoadCaseDictionary(VariablePatternList, d->IdentifierCaseTable, d->IdentifierCasePatterns);
    LoadCaseDictionary(BuiltInPatternList, d->BuiltInCaseTable, d->BuiltInCasePatterns);
    LoadCaseDictionary(BuiltInPackagePatternList, d->BuiltInPackageCaseTable, d->BuiltInPackageCasePatterns);
    TNamingTemplateSetFactory factory;
    {
        std::lock_guard<std::mutex> lock(factoryMutex());
        factory = namingFactory();
    }
    if (factory) {
        const QString* texts[kNamingTemplateKinds] = {&NT_Identifier,     &NT_PackageNames,  &NT_Parameter,
                                                      &NT_SubprogramName, &NT_Cursorname,    &NT_PLSQLTypeName,
                                                      &NT_ObjectTypeName, &NT_Dataset,       &NT_Sequence};
        for (int i = 0; i < kNamingTemplateKinds; ++i)
            d->NamingTemplatePatterns[size_t(i)] = factory(*texts[i]);
    }
    CaseDictionaries = std::move(d);
}

} // namespace tw
