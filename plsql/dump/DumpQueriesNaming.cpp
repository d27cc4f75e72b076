// The naming-convention check and the case exceptions of dotted names.
#include "plsql/dump/DumpQueriesSupport.h"
#include "plsql/dump/NamingCheck.h"
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace tw {

bool TNamingPatternItem::LegacyValidate(const QString& AName) const
{
    // Compiled expressions are kept per text and case mode: the same few
    // patterns are tried on every name of a script.
    static QMutex lock;
    static QHash<QString, QRegularExpression> cache;
    const QString key = (CaseIns ? QStringLiteral("i:") : QStringLiteral("c:")) + RegExpr;
    QRegularExpression re;
    {
        QMutexLocker l(&lock);
        auto it = cache.constFind(key);
        if (it == cache.constEnd()) {
            re = QRegularExpression(RegExpr, CaseIns ? QRegularExpression::CaseInsensitiveOption
                                                     : QRegularExpression::NoPatternOption);
            if (cache.size() > 512)
                cache.clear();
            cache.insert(key, re);
        } else {
            re = *it;
        }
    }
    const bool found = re.isValid() && re.match(AName).hasMatch();
    return found != Excluding;
}

TNamingPatternSet ParseNamingPatternSet(const QString& AText, bool ADefaultCaseIns)
{
    TNamingPatternSet r;
    if (AText.isEmpty())
        return r;
    for (const QString& piece : AText.split(u';')) {
        TNamingPatternItem i;
        // At most 20 fields; the last keeps the rest of the text.
        QStringList p = piece.split(u',');
        while (p.size() > 20) {
            p[19] += u',' + p[20];
            p.removeAt(20);
        }
        auto field = [&](int n) { return n < p.size() ? p[n] : QString(); };
        i.RegExpr = field(0);
        i.FilterType = field(2);
        i.FilterMode = field(3);
        i.FilterScope = field(6);
        i.CaseIns = p.size() < 8 ? ADefaultCaseIns : p[7] == u"1";
        i.Enabled = p.size() < 9 ? true : p[8] == u"1";
        if (p.size() >= 10) {
            QString rel = p[9];
            for (QChar& c : rel)
                c = c.toUpper();
            i.PRelation = rel == u"AND" ? TNamingPatternItem::rAnd : TNamingPatternItem::rOr;
        }
        i.Excluding = p.size() >= 11 && p[10] == u"1";
        i.SeqNmb = p.size() >= 12 ? p[11].toInt() : 0;
        r.push_back(i);
    }
    return r;
}

TNamingPatternSet NamingPatternsOf(TNamingTemplateKind AKind, const TOptionRec& O)
{
    const QString* text = nullptr;
    switch (AKind) {
    case ntIdentifier: text = &O.NT_Identifier; break;
    case ntPackageNames: text = &O.NT_PackageNames; break;
    case ntParameter: text = &O.NT_Parameter; break;
    case ntSubprogramName: text = &O.NT_SubprogramName; break;
    case ntCursorname: text = &O.NT_Cursorname; break;
    case ntPLSQLTypeName: text = &O.NT_PLSQLTypeName; break;
    case ntObjectTypeName: text = &O.NT_ObjectTypeName; break;
    case ntDataset: text = &O.NT_Dataset; break;
    case ntSequence: text = &O.NT_Sequence; break;
    }
    return text ? ParseNamingPatternSet(*text, O.NT_CaseInsensitive) : TNamingPatternSet();
}

bool ValidateNameAgainstPatterns(const QString& AName, const QString& ADataType, const QString& AMode,
                                 const QString& AScope, const TNamingPatternSet& APatterns, QString& ASourceText,
                                 QString& APatternText)
{
    if (APatterns.empty())
        return true;
    QString name = AName;
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);

    bool specific = false;
    if (!ADataType.isEmpty() || !AMode.isEmpty() || !AScope.isEmpty())
        for (const TNamingPatternItem& p : APatterns)
            if (p.Enabled && ((!p.FilterType.isEmpty() && p.FilterType == ADataType) ||
                              (!p.FilterMode.isEmpty() && p.FilterMode == AMode) ||
                              (!p.FilterScope.isEmpty() && p.FilterScope == AScope))) {
                specific = true;
                break;
            }

    bool result = true;
    int applied = 0;
    QString text;
    for (const TNamingPatternItem& p : APatterns) {
        if (!p.Enabled)
            continue;
        const bool generic = p.FilterType.isEmpty() && p.FilterMode.isEmpty() && p.FilterScope.isEmpty();
        if (generic) {
            if (specific)
                continue;
        } else if ((!p.FilterType.isEmpty() && p.FilterType != ADataType) ||
                   (!p.FilterMode.isEmpty() && p.FilterMode != AMode) ||
                   (!p.FilterScope.isEmpty() && p.FilterScope != AScope)) {
            continue;
        }
        if (applied > 0)
            text += p.PRelation == TNamingPatternItem::rAnd ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        if (p.Excluding)
            text += QStringLiteral("NOT ");
        QString shown = p.RegExpr;
        shown.replace(u' ', QStringLiteral("\\s"));
        text += u'/' + shown + u'/';
        if (p.CaseIns)
            text += u'i';
        const bool ok = p.LegacyValidate(name);
        ASourceText = name;
        if (applied == 0)
            result = ok;
        else if (p.PRelation == TNamingPatternItem::rAnd)
            result = ok && result;
        else
            result = ok || result;
        ++applied;
    }
    if (applied == 1)
        APatternText += QStringLiteral(": \t") + text;
    else if (applied > 1)
        APatternText += QStringLiteral("s (") + QString::number(APatterns.size()) + QStringLiteral("): \t") + text;
    return result;
}

QString FormatNamingViolationText(const QString& AKind, const QString& AName, const QString& APatternText)
{
    return u'\t' + AKind + QStringLiteral("\t: \t") + AName + QStringLiteral("\t;   Pattern") + APatternText;
}

bool Tcompound_name::CheckOnPattern(const std::vector<TNamingPatternItem>& APatterns, const QString& ADataType,
                                    const QString& AScope, QString& ASourceText, QString& APatternText)
{
    auto* last = node_cast<Tsimple_name>(LastItem());
    if (!last)
        return true;
    return ValidateNameAgainstPatterns(last->f__IDENTIFIER, ADataType, QString(), AScope, APatterns, ASourceText,
                                       APatternText);
}

bool Tcompound_name::CheckNameTemplateViolation(const std::vector<TNamingPatternItem>& APatterns, TTokenPosition APos,
                                                const QString& ADataType, const QString& AMode,
                                                const QString& AScope, const QString& AKind)
{
    (void)AMode;
    (void)AScope;
    auto* last = node_cast<Tsimple_name>(LastItem());
    if (!last || IsEstimating())
        return true;
    QString src, pattern;
    if (ValidateNameAgainstPatterns(last->f__IDENTIFIER, UpperUnits(ADataType), QString(), QString(), APatterns, src,
                                    pattern))
        return true;
    // Reported without an output list: the finding does not depend on the output being written.
    rtl::StringList none;
    TContextRec ctx;
    ctx.gDst = &none;
    RegisterHardcodedRuleViolation(none, &ctx, kRuleNamingTemplate, APos, FormatNamingViolationText(AKind, src, pattern));
    return false;
}

bool Tcompound_name::CheckOnDictionary(const TQuadraticHashTable& ADictionary)
{
    for (TSTNode* n = FirstItem(); n; n = NextItem(n))
        if (auto* s = node_cast<Tsimple_name>(n)) {
            QString t = s->f__IDENTIFIER;
            if (LookupCaseException(t, ADictionary)) {
                s->f__IDENTIFIER = t;
                s->f_preserve_case = true;
            }
        }
    return true;
}

bool Tcompound_name::CheckWildCards(const RegExprList& APatterns)
{
    bool any = false;
    for (TDoubleListNode* w = APatterns.dlHead; w; w = w->f_dlNext) {
        auto* card = static_cast<TSimpleWildCard*>(w);
        for (TSTNode* n = FirstItem(); n; n = NextItem(n))
            if (auto* s = node_cast<Tsimple_name>(n)) {
                QString out;
                if (card->ReplaceIn(s->f__IDENTIFIER, out)) {
                    s->f__IDENTIFIER = out;
                    s->f_preserve_case = true;
                    any = true;
                }
            }
    }
    return any;
}

} // namespace tw
