#include "diagrams/flowchart/PseudocodeTags.h"

namespace tw {

void TPseudocodeAnalyzer::ParseComment(const QString& AComments, QString& AClearPseudocode, TPseudocodeTag& ATag)
{
    QString rest = AComments.trimmed();
    if (rest.startsWith(QLatin1String("--##")))
        rest = rest.mid(4).trimmed();
    if (!rest.isEmpty() && rest.at(0) == QLatin1Char('@')) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            // Lower case per code unit, never through the locale.
            QString word = rest.mid(1, blank - 1);
            for (QChar& c : word)
                c = c.toLower();
            AClearPseudocode = rest.mid(blank + 1).trimmed();
            ATag = PragmaToTag(word);
            return;
        }
    }
    AClearPseudocode = rest;
}

QString TPseudocodeAnalyzer::TagToPragma(TPseudocodeTag ATag)
{
    switch (ATag) {
    case sfInline: return QStringLiteral("inline");
    case sfTrue: return QStringLiteral("true");
    case sfFalse: return QStringLiteral("false");
    default: return QString();
    }
}

TPseudocodeTag TPseudocodeAnalyzer::PragmaToTag(const QString& AWord)
{
    if (AWord == QLatin1String("inline"))
        return sfInline;
    if (AWord == QLatin1String("true"))
        return sfTrue;
    if (AWord == QLatin1String("false"))
        return sfFalse;
    return sfNone;
}

} // namespace tw
