#pragma once
// Display names of the tagged object names the analysis stores in the
// call-graph table ("SCHEMA:<OWNER>.NAME", "NO_PACKAGE.NAME" ...), the name
// columns of a call-graph row, and small text routines used next to them.
#include <QString>

namespace tw {

// "SCHEMA:<SCOTT>.EMP" -> "SCOTT.EMP", "SCHEMA:<DEFAULT>.EMP" -> "EMP",
// "SCHEMA:EMP" -> "EMP". Throws rtl::Exception when the owner's ">" is missing.
QString RemoveSchemaName2(const QString& name);
// Without a leading "SCHEMA:<DEFAULT>." or "SCHEMA:" (case ignored).
QString StripSchemaTag(const QString& name);
// Without the prefix when the text starts with it (case-sensitive).
QString StripPrefix(const QString& text, const QString& prefix);
// Without a leading "NO_PACKAGE." or "NO_PACKAGE->".
QString StripNoPackagePrefix(const QString& name);
// "PACKAGE.NAME" for members of a real package, else the name alone.
QString DiagramObjectCaption(const QString& package, const QString& name, const QString& objectType);
// The part after the first "."; the whole text without one.
QString TextAfterFirstDot(const QString& text);
// The text without the last occurrence of `part` (with onlyAtEnd only when it ends the text).
QString DeleteLastOccurrence(const QString& text, const QString& part, bool onlyAtEnd);
// Diagram font options pass through unchanged.
QString DiagramFontOption(const QString& option);
inline int RangeSpan(int a, int b) { return b - a; }

// The name columns of a call-graph row: any query with FieldText(name), which
// raises for a missing column; empty without a query.
template <class Query>
QString ReadPackage1Field(const Query* query)
{
    return query ? query->FieldText(QStringLiteral("Package1")) : QString();
}
template <class Query>
QString ReadNode1Field(const Query* query)
{
    return query ? query->FieldText(QStringLiteral("Node1")) : QString();
}
template <class Query>
QString ReadNode2Field(const Query* query)
{
    return query ? query->FieldText(QStringLiteral("Node2")) : QString();
}

} // namespace tw
