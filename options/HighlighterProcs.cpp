#include "options/HighlighterProcs.h"

#include "analysis/SqlTokenizer.h"
#include "app/ProgramSettings.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "options/PreferencesStorage.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/StringList.h"

namespace tw {

namespace {

const TColorElement kElements[ColorElementCount] = {
    {QStringLiteral("Comment"), QStringLiteral("Comment"), QStringLiteral("Comment")},
    {QStringLiteral("Data type"), QStringLiteral("DataType"), QStringLiteral("DataType")},
    {QStringLiteral("Default package"), QStringLiteral("DefaultPackage"), QStringLiteral("DefaultPackages")},
    {QStringLiteral("Exception"), QStringLiteral("Exception"), QStringLiteral("Exception")},
    {QStringLiteral("Function"), QStringLiteral("Function"), QStringLiteral("Function")},
    {QStringLiteral("Identifier"), QStringLiteral("Identifier"), QStringLiteral("Identifier")},
    {QStringLiteral("Keywords"), QStringLiteral("KeyAttri"), QStringLiteral("Key")},
    {QStringLiteral("Number"), QStringLiteral("Number"), QStringLiteral("Number")},
    {QStringLiteral("PL/SQL"), QStringLiteral("PLSQL"), QStringLiteral("PLSQL-ReservedWord")},
    {QStringLiteral("Space"), QStringLiteral("SpaceAttri"), QStringLiteral("Space")},
    {QStringLiteral("SQL Plus"), QStringLiteral("SQLPlus"), QStringLiteral("SQLPlus-Command")},
    {QStringLiteral("String"), QStringLiteral("String"), QStringLiteral("String")},
    {QStringLiteral("Symbol"), QStringLiteral("Symbol"), QStringLiteral("Symbol")},
    {QStringLiteral("Variable"), QStringLiteral("Variable"), QStringLiteral("Variable")},
    {QStringLiteral("Selection"), QStringLiteral("Selection"), QString()},
    {QStringLiteral("Search match"), QStringLiteral("SearchMatch"), QString()},
    {QStringLiteral("Error Line"), QStringLiteral("Error"), QString()},
    {QStringLiteral("Highlight Line"), QStringLiteral("Highlight"), QString()},
};

// Foreground and style of elements 0 to 13 per scheme (background clNone);
// foreground on background of 14 to 17 (style "0000").
struct DefaultRow {
    const char* Fg[4];
    const char* BgOrStyle[4];
};
const DefaultRow kDefaults[ColorElementCount] = {
    {{"clGray", "clGreen", "clRed", "clGreen"}, {"0100", "0100", "0100", "0100"}},
    {{"clNone", "clRed", "clNavy", "clPurple"}, {"1000", "0000", "1000", "1000"}},
    {{"clMaroon", "clBlue", "clNavy", "clBlack"}, {"1000", "0000", "0000", "1000"}},
    {{"clPurple", "clRed", "clNavy", "clBlack"}, {"0100", "0000", "1000", "0100"}},
    {{"clBlack", "clBlue", "clNavy", "clBlack"}, {"1000", "0000", "1000", "1000"}},
    {{"clNone", "clBlack", "clNavy", "clBlack"}, {"0000", "0000", "0000", "0000"}},
    {{"clNone", "clBlue", "clNavy", "clBlue"}, {"1000", "0000", "1000", "1000"}},
    {{"clBlue", "clMaroon", "clBlue", "clBlack"}, {"0000", "0000", "0000", "0000"}},
    {{"clNone", "clBlue", "clNavy", "clBlue"}, {"1000", "0000", "1000", "1000"}},
    {{"clNone", "clNone", "clNone", "clNone"}, {"0000", "0000", "0000", "0000"}},
    {{"clNone", "clBlack", "clNavy", "clPurple"}, {"1000", "0000", "0000", "1000"}},
    {{"clRed", "clRed", "clBlue", "clTeal"}, {"0000", "0000", "0000", "0000"}},
    {{"clNone", "clBlue", "clNavy", "clRed"}, {"0000", "0000", "0000", "0000"}},
    {{"clNone", "clBlue", "clNavy", "clBlack"}, {"0000", "0000", "0000", "0000"}},
    {{"clHighLightText", "clHighLightText", "clHighLightText", "clAqua"}, {"clHighLight", "clHighLight", "clHighLight", "clGray"}},
    {{"clHighLightText", "clHighLightText", "clHighLightText", "clHighLightText"}, {"clGrayText", "clGrayText", "clGrayText", "clGrayText"}},
    {{"clHighLightText", "clHighLightText", "clHighLightText", "clHighLightText"}, {"clRed", "clRed", "clRed", "clRed"}},
    {{"clHighLightText", "clHighLightText", "clHighLightText", "clHighLightText"}, {"clGrayText", "clGrayText", "clGrayText", "clGrayText"}},
};

const QList<QList<TColorDescription>>& defaultTable()
{
    static const QList<QList<TColorDescription>> table = [] {
        QList<QList<TColorDescription>> t;
        for (int i = 0; i < ColorElementCount; ++i) {
            QList<TColorDescription> row;
            for (int k = 0; k < 4; ++k) {
                const bool line = i >= ColorAttributeElementCount;
                row.append({QString::fromLatin1(kDefaults[i].Fg[k]),
                            line ? QString::fromLatin1(kDefaults[i].BgOrStyle[k]) : QStringLiteral("clNone"),
                            line ? QStringLiteral("0000") : QString::fromLatin1(kDefaults[i].BgOrStyle[k])});
            }
            t.append(row);
        }
        return t;
    }();
    return table;
}

[[noreturn]] void unexpected() { throw rtl::Exception(PickLangText(QStringLiteral("Unexpected error./Неожидаемая ошибка./"))); }

// The stored colour text of a value; an integer value is taken as the colour.
std::int32_t storedColor(const reg::Registry& r, const QString& name)
{
    if (r.GetDataType(name) == reg::DataType::Integer)
        return r.ReadInteger(name);
    return StringToColor(r.ReadString(name));
}

TSQLHighlighterAttribute styledAttribute(const TColorDescription& d)
{
    TSQLHighlighterAttribute a;
    a.Foreground = StringToColor(d.cdForeground);
    a.Background = StringToColor(d.cdBackground);
    StyleTextToAttribute(d.cdStyle, a);
    return a;
}

std::int32_t* lineColorSlot(THighlighterLineColors& c, int index, bool background)
{
    switch (index) {
    case 14: return background ? &c.SelectionBG : &c.SelectionFG;
    case 15: return background ? &c.SearchMatchBG : &c.SearchMatchFG;
    case 16: return background ? &c.ErrorBG : &c.ErrorFG;
    default: return background ? &c.HighlightBG : &c.HighlightFG;
    }
}

QString elementKey(TShortCutSchema kind, int index)
{
    return ColorSchemaKeyName(ColorSchemaBaseKeyName(), kind) + QStringLiteral("\\Attributes\\") + ColorElement(index).KeyName;
}

} // namespace

const TColorElement& ColorElement(int index)
{
    if (index < 0 || index >= ColorElementCount)
        unexpected();
    return kElements[index];
}

QString StoredAttributeName(TSqlLineTokenizer::TokenKind kind)
{
    switch (kind) {
    case TSqlLineTokenizer::tkReservedWord: return QStringLiteral("Key");
    case TSqlLineTokenizer::tkDelimitedIdentifier: return QStringLiteral("Identifier");
    case TSqlLineTokenizer::tkConditionalComment: return QStringLiteral("PLSQL-ReservedWord");
    default: return TSqlLineTokenizer::AttributeName(kind);
    }
}

const TColorDescription& DefaultColorDescription(int index, TShortCutSchema kind)
{
    if (index < 0 || index >= ColorElementCount || int(kind) > 3)
        unexpected();
    return defaultTable().at(index).at(int(kind));
}

QString CodeEditorsKeyName() { return QStringLiteral("\\Software\\Tarnwell\\Preferences\\Code Editors"); }

QString ColorSchemaBaseKeyName() { return CodeEditorsKeyName() + QStringLiteral("\\Color"); }

QString ColorSchemaKeyName(const QString& baseKey, int kind)
{
    switch (kind) {
    case ssClassic: return baseKey + QStringLiteral("Classic");
    case ssNavy: return baseKey + QStringLiteral("Navy");
    case ssSlate: return baseKey + QStringLiteral("Slate");
    default: return baseKey;
    }
}

TShortCutSchema ColorSchemaIndexToKind(int index)
{
    switch (index) {
    case 0: return ssQk;
    case 1: return ssClassic;
    case 2: return ssSlate;
    case 3: return ssNavy;
    default: unexpected();
    }
}

int ColorSchemaKindToIndex(int kind)
{
    switch (kind) {
    case ssQk: return 0;
    case ssClassic: return 1;
    case ssSlate: return 2;
    case ssNavy: return 3;
    default: unexpected();
    }
}

std::int32_t StringToColor(const QString& text)
{
    std::int32_t c = 0;
    if (!PrefTextToColor(text, c))
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return c;
}

QString ColorToString(std::int32_t color) { return PrefColorToText(color); }

bool StyleTextToAttribute(const QString& style, TSQLHighlighterAttribute& attr)
{
    if (style.size() != 4)
        return false;
    attr.Bold = style.at(0) == u'1';
    attr.Italic = style.at(1) == u'1';
    attr.Underline = style.at(2) == u'1';
    attr.StrikeOut = style.at(3) == u'1';
    return true;
}

QString AttributeToStyleText(const TSQLHighlighterAttribute& attr)
{
    QString s;
    for (bool b : {attr.Bold, attr.Italic, attr.Underline, attr.StrikeOut})
        s += b ? u'1' : u'0';
    return s;
}

void LoadHighlighterColors(TSQLHighlighterSettings* target, TSQLHighlighterSettings* defaults, TShortCutSchema kind,
                           THighlighterLineColors& lineColors, bool defaultsOnly)
{
    if (!target || !defaults)
        return;
    reg::UpdateBatch batch; // creating the keys writes the file once
    reg::Registry r(reg::HKEY_CURRENT_USER);
    const QString schemeKey = ColorSchemaKeyName(ColorSchemaBaseKeyName(), kind);
    if (!r.OpenKey(schemeKey, true) || !r.OpenKey(schemeKey + QStringLiteral("\\Attributes"), true))
        return;
    for (int i = 0; i < ColorAttributeElementCount; ++i) {
        if (!r.OpenKey(elementKey(kind, i), true))
            continue;
        const TColorDescription& d = DefaultColorDescription(i, kind);
        const QString& name = ColorElement(i).AttributeName;
        TSQLHighlighterAttribute def = styledAttribute(d);
        defaults->Attributes[name] = def;

        TSQLHighlighterAttribute a = target->Attributes.value(name);
        const QString fg = QStringLiteral("Foreground");
        const QString bg = QStringLiteral("Background");
        const QString style = QStringLiteral("Style");
        const QString tcc = QStringLiteral("Text Case Conversion");
        a.Foreground = !defaultsOnly && r.ValueExists(fg) ? storedColor(r, fg) : def.Foreground;
        a.Background = !defaultsOnly && r.ValueExists(bg) ? storedColor(r, bg) : def.Background;
        bool styled = false;
        if (!defaultsOnly && r.ValueExists(style) && r.GetDataType(style) != reg::DataType::Integer)
            styled = StyleTextToAttribute(r.ReadString(style), a);
        if (!styled) {
            a.Bold = def.Bold;
            a.Italic = def.Italic;
            a.Underline = def.Underline;
            a.StrikeOut = def.StrikeOut;
        }
        a.TextCaseConversion = 0;
        if (!defaultsOnly && r.ValueExists(tcc) && r.GetDataType(tcc) == reg::DataType::Integer)
            a.TextCaseConversion = r.ReadInteger(tcc);
        target->Attributes[name] = a;
    }
    for (int i = ColorAttributeElementCount; i < ColorElementCount; ++i) {
        if (!r.OpenKey(elementKey(kind, i), true))
            continue;
        const TColorDescription& d = DefaultColorDescription(i, kind);
        const QString fg = QStringLiteral("Foreground");
        const QString bg = QStringLiteral("Background");
        *lineColorSlot(lineColors, i, false) = !defaultsOnly && r.ValueExists(fg) ? storedColor(r, fg) : StringToColor(d.cdForeground);
        *lineColorSlot(lineColors, i, true) = !defaultsOnly && r.ValueExists(bg) ? storedColor(r, bg) : StringToColor(d.cdBackground);
    }
    r.CloseKey();
}

void SaveHighlighterColors(const TSQLHighlighterSettings& source, TShortCutSchema kind, const THighlighterLineColors& lineColors)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    reg::UpdateBatch batch;
    for (int i = 0; i < ColorElementCount; ++i) {
        if (!r.OpenKey(elementKey(kind, i), true))
            continue;
        if (i < ColorAttributeElementCount) {
            const TSQLHighlighterAttribute a = source.Attributes.value(ColorElement(i).AttributeName);
            r.WriteString(QStringLiteral("Foreground"), ColorToString(a.Foreground));
            r.WriteString(QStringLiteral("Background"), ColorToString(a.Background));
            r.WriteString(QStringLiteral("Style"), AttributeToStyleText(a));
            r.WriteInteger(QStringLiteral("Text Case Conversion"), a.TextCaseConversion);
        } else {
            THighlighterLineColors c = lineColors;
            r.WriteInteger(QStringLiteral("Foreground"), *lineColorSlot(c, i, false));
            r.WriteInteger(QStringLiteral("Background"), *lineColorSlot(c, i, true));
        }
    }
    r.CloseKey();
}

// ---- code as coloured HTML ----------------------------------------------------

namespace {

bool hasColor(std::int32_t c) { return c != -1 && c != 0x1FFFFFFF && c != 0x20000000; }

QString spanStyle(const TSQLHighlighterAttribute& a)
{
    QString s;
    if (hasColor(a.Foreground))
        s += QStringLiteral("color: %1; ").arg(ColorToHex(a.Foreground));
    if (hasColor(a.Background))
        s += QStringLiteral("background-color: %1; ").arg(ColorToHex(a.Background));
    if (a.Bold)
        s += QStringLiteral("font-weight: bold; ");
    if (a.Italic)
        s += QStringLiteral("font-style: italic; ");
    if (a.Underline || a.StrikeOut) {
        s += QStringLiteral("text-decoration:");
        if (a.Underline)
            s += QStringLiteral(" underline");
        if (a.StrikeOut)
            s += QStringLiteral(" line-through");
        s += QStringLiteral("; ");
    }
    return s.trimmed();
}

const TSQLHighlighterSettings& fallbackHighlighter()
{
    static const TSQLHighlighterSettings h = [] {
        TSQLHighlighterSettings s;
        for (int i = 0; i < ColorAttributeElementCount; ++i)
            s.Attributes[ColorElement(i).AttributeName] = styledAttribute(DefaultColorDescription(i, ssQk));
        return s;
    }();
    return h;
}

} // namespace

void CodeTextToHTML(QStringList& lines, const TSQLHighlighterSettings& highlighter)
{
    QStringList out;
    out.reserve(lines.size());
    TSqlLineTokenizer t;
    for (const QString& line : lines) {
        QString html;
        QString runAttr;
        QString runText;
        auto flush = [&] {
            if (runText.isEmpty())
                return;
            const QString style = spanStyle(highlighter.Attributes.value(runAttr));
            const QString text = HTMLEscape(runText);
            html += style.isEmpty() ? text : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
            runText.clear();
        };
        for (t.setLine(line); !t.eol(); t.next()) {
            const QString attr = StoredAttributeName(t.kind());
            if (attr != runAttr)
                flush();
            runAttr = attr;
            runText += t.tokenView();
        }
        flush();
        out.append(html);
    }
    lines = out;
}

void CodeTextToHTML(QStringList& lines)
{
    const TPreferencesRec& rec = GlobalPreferencesRec();
    CodeTextToHTML(lines, rec.CodeSynSQLSyn && !rec.CodeSynSQLSyn->Attributes.isEmpty() ? *rec.CodeSynSQLSyn : fallbackHighlighter());
}

QString CodeStringToHTML(const QString& text)
{
    rtl::StringList list;
    list.setText(text);
    QStringList lines = list.toQStringList();
    CodeTextToHTML(lines);
    const QString joined = rtl::StringList(lines).text();
    return joined.endsWith(list.lineBreak()) ? joined.chopped(list.lineBreak().size()) : joined;
}

} // namespace tw
