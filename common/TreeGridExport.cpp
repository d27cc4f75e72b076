#include "common/TreeGridExport.h"

#include "common/Escaping.h"
#include "common/HtmlText.h"
#include "common/LangText.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace tw {

TGridRow* TGridRow::AddChild(const QString& text, const QStringList& columns)
{
    auto r = std::make_unique<TGridRow>();
    r->Text = text;
    r->ColumnTexts = columns;
    r->Parent = this;
    Children.push_back(std::move(r));
    return Children.back().get();
}

int TGridRow::Level() const
{
    int l = 0;
    for (const TGridRow* p = Parent; p; p = p->Parent)
        ++l;
    return l;
}

bool TGridRow::IsVisible() const
{
    for (const TGridRow* p = Parent; p; p = p->Parent)
        if (!p->Expanded)
            return false;
    return true;
}

QString TGridRow::CellText(int section) const
{
    if (section == 0)
        return Text;
    return section - 1 < ColumnTexts.size() ? ColumnTexts[section - 1] : QString();
}

TGridRow* TGridModel::AddRoot(const QString& text, const QStringList& columns)
{
    auto r = std::make_unique<TGridRow>();
    r->Text = text;
    r->ColumnTexts = columns;
    Roots.push_back(std::move(r));
    return Roots.back().get();
}

int TGridModel::SectionAt(int position) const
{
    return Positions.empty() ? position : Positions.at(size_t(position));
}

std::vector<const TGridRow*> TGridModel::AllRows() const
{
    std::vector<const TGridRow*> out;
    std::function<void(const TGridRow&)> walk = [&](const TGridRow& r) {
        out.push_back(&r);
        for (const auto& c : r.Children)
            walk(*c);
    };
    for (const auto& r : Roots)
        walk(*r);
    return out;
}

// ---- base ---------------------------------------------------------------------

void TElTreeTextExporter::ExportToStrings(QStringList& strings)
{
    FStringList = &strings;
    PrepareExport();
    BeginExport();
    ExportHeader();
    ExportItems();
    EndExport();
}

bool TElTreeTextExporter::ExportToFile(const QString& fileName)
{
    QStringList lines;
    ExportToStrings(lines);
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QString& l : lines)
        f.write((l + QStringLiteral("\r\n")).toUtf8());
    return f.error() == QFile::NoError;
}

void TElTreeTextExporter::PrepareExport() { FColIndexes.assign(ElTree->Sections.size(), 0); }

void TElTreeTextExporter::ExportHeader()
{
    int pos = 0;
    if (ElTree->ShowCheckBoxes)
        WriteHeaderCell(FormatCellText(QStringLiteral("Checked"), true), pos++, -1, 0, 0, 100);
    if (ScriptFullPathColIdx != -1)
        WriteHeaderCell(FormatCellText(QStringLiteral("Script Path"), true), pos++, ScriptFullPathColIdx, 1, 0, GetScriptPathWidth());
    for (int p = 0; p < int(ElTree->Sections.size()); ++p) {
        const int idx = ElTree->SectionAt(p);
        FColIndexes[size_t(p)] = idx;
        const TGridSection& s = ElTree->Sections[size_t(idx)];
        if (s.Visible)
            WriteHeaderCell(FormatCellText(s.Text, true), pos, idx, 2, alignmentOf(s), s.Width);
        ++pos;
    }
}

void TElTreeTextExporter::ExportItems()
{
    for (const TGridRow* r : ElTree->AllRows()) {
        if (ElTree->FilterHidden && r->Hidden)
            continue;
        ExportItem(*r);
    }
}

namespace {
// A first paragraph wrapper around a column text goes.
QString removeParagraph(QString t)
{
    const int p = int(t.indexOf(QLatin1String("<p ")));
    if (p < 0)
        return t;
    const int close = int(t.indexOf(QLatin1String("</p>"), p));
    const int gt = int(t.indexOf(QLatin1Char('>'), p));
    if (close < 0 || gt < 0 || gt >= close)
        return t;
    t.remove(close, 4);
    t.remove(p, gt - p + 1);
    return t;
}
} // namespace

void TElTreeTextExporter::ExportItem(const TGridRow& row)
{
    int pos = 0;
    if (ElTree->ShowCheckBoxes)
        WriteCell(row, FormatCellText(row.Checked ? QStringLiteral("Yes") : QStringLiteral("No"), false), pos++, -1, 0, 0, 100);
    if (ScriptFullPathColIdx != -1) {
        const QString t = ScriptFullPathColIdx - 1 < row.ColumnTexts.size() ? row.ColumnTexts[ScriptFullPathColIdx - 1] : QString();
        WriteCell(row, FormatCellText(t, false), pos++, ScriptFullPathColIdx, 1, 0, GetScriptPathWidth());
    }
    for (int p = 0; p < int(FColIndexes.size()); ++p) {
        const int idx = FColIndexes[size_t(p)];
        const TGridSection& s = ElTree->Sections[size_t(idx)];
        if (!s.Visible)
            continue;
        QString text;
        if (ElTree->VirtualText)
            text = ElTree->VirtualText(row, p);
        else
            text = idx == 0 ? row.Text : removeParagraph(row.CellText(idx));
        if (row.IsHTML) {
            if (text.startsWith(QLatin1String("<html>"), Qt::CaseInsensitive))
                text = text.mid(6);
        } else {
            text = FormatCellText(text, false);
        }
        WriteCell(row, text, pos++, idx, 2, alignmentOf(s), s.Width);
    }
}

// ---- delimited -----------------------------------------------------------------

namespace {
// RFC 4180: quoted when it holds the delimiter, a quote or a line break; quotes doubled.
QString csvField(const QString& v, const QString& delimiter)
{
    if (v.contains(delimiter) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r')))
        return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return v;
}
} // namespace

QString TElTreeDelimitedTextExporter::FormatCellText(const QString& text, bool)
{
    QString t = RemoveHTMLTags(text);
    if (!Rfc4180) {
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        if (!t.isEmpty() && t.contains(QLatin1Char(';')))
            t = QLatin1Char('"') + t + QLatin1Char('"');
        return t;
    }
    return t;
}

void TElTreeDelimitedTextExporter::append(const QString& text)
{
    QStringList& l = *FStringList;
    if (Rfc4180) {
        // Every field holds its place, an empty first one too.
        if (FCellsInRow++ > 0)
            l.last() += CellDelimiter;
        l.last() += csvField(text, CellDelimiter);
        return;
    }
    if (l.isEmpty())
        l << text;
    else if (l.last().isEmpty())
        l.last() = text;
    else
        l.last() += CellDelimiter + text;
}

void TElTreeDelimitedTextExporter::ExportHeader()
{
    *FStringList << QString();
    FCellsInRow = 0;
    TElTreeTextExporter::ExportHeader();
}

void TElTreeDelimitedTextExporter::ExportItem(const TGridRow& row)
{
    *FStringList << QString();
    FCellsInRow = 0;
    TElTreeTextExporter::ExportItem(row);
}


void TElTreeDelimitedTextExporter::WriteHeaderCell(const QString& text, int, int, int, int, int)
{
    append(text);
}

void TElTreeDelimitedTextExporter::WriteCell(const TGridRow& row, const QString& text, int, int column, int kind, int, int)
{
    QString indent(2 * row.Level(), QLatin1Char(' '));
    QString value = row.IsHTML ? FormatCellText(text, false) : text;
    if (kind == 2 && OnProcessValue)
        OnProcessValue(indent, value, row, column, TElTreeExportFormat::eefCSV);
    append(indent + value);
}

// ---- HTML ---------------------------------------------------------------------------

namespace {
QString attr(const QString& name, const QString& value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}
QString alignText(int a)
{
    return a == 1 ? QStringLiteral("text-align: center;") : a == 2 ? QStringLiteral("text-align: right; ") : QStringLiteral("text-align: left;");
}
} // namespace

void TElTreeHTMLExporter::PrepareExport()
{
    TElTreeTextExporter::PrepareExport();
    FScriptPathMaxWidth = 0;
    FColWidthsSum = 0;
    if (ScriptFullPathColIdx != -1) {
        for (const TGridRow* r : ElTree->AllRows()) {
            const QString t = ScriptFullPathColIdx - 1 < r->ColumnTexts.size() ? r->ColumnTexts[ScriptFullPathColIdx - 1] : QString();
            FScriptPathMaxWidth = std::max(FScriptPathMaxWidth, MeasureText ? MeasureText(t) : int(t.size()) * 7);
        }
        FScriptPathMaxWidth += 16;
        FColWidthsSum = FScriptPathMaxWidth;
    }
    for (const TGridSection& s : ElTree->Sections)
        if (s.Visible)
            FColWidthsSum += s.Width;
    if (ElTree->ShowCheckBoxes)
        FColWidthsSum += 100;
}

QString TElTreeHTMLExporter::FormatCellText(const QString& text, bool header)
{
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    return HTMLEscape(text, !header).replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}

void TElTreeHTMLExporter::BeginExport()
{
    QString l = QStringLiteral("<table") + attr(QStringLiteral("border"), TableBorder ? QStringLiteral("1") : QStringLiteral("0"));
    if (!TableClass.isEmpty())
        l += attr(QStringLiteral("class"), TableClass);
    if (IncludeTableSize)
        l += attr(QStringLiteral("width"), QString::number(FColWidthsSum));
    if (!TableStyle.isEmpty())
        l += attr(QStringLiteral("style"), TableStyle);
    *FStringList << l + QLatin1Char('>');
}

void TElTreeHTMLExporter::EndExport() { *FStringList << QStringLiteral("</table>"); }

void TElTreeHTMLExporter::ExportHeader()
{
    *FStringList << QStringLiteral("<thead>") << QStringLiteral("<tr") + attr(QStringLiteral("height"), QStringLiteral("20")) + QLatin1Char('>');
    TElTreeTextExporter::ExportHeader();
    *FStringList << QStringLiteral("</tr>") << QStringLiteral("</thead>");
}

void TElTreeHTMLExporter::WriteHeaderCell(const QString& text, int, int column, int kind, int alignment, int width)
{
    QString l = QStringLiteral("<th");
    if (IncludeColumnWidths)
        l += attr(QStringLiteral("width"), QString::number(width - 8));
    l += attr(QStringLiteral("style"), alignText(alignment));
    if (IncludeTableSize && ElTree->HeaderHeight + 1 > 0)
        l += attr(QStringLiteral("height"), QString::number(ElTree->HeaderHeight + 1));
    l += QLatin1Char('>') + text;
    if (kind == 2 && column == ElTree->MainTreeColumn)
        l += MainColHeaderTail;
    *FStringList << l + QStringLiteral("</th>");
}

void TElTreeHTMLExporter::ExportItems()
{
    *FStringList << QStringLiteral("<tbody>");
    TElTreeTextExporter::ExportItems();
    *FStringList << QStringLiteral("</tbody>");
}

void TElTreeHTMLExporter::ExportItem(const TGridRow& row)
{
    QString l = QStringLiteral("<tr") + attr(QStringLiteral("height"), QStringLiteral("20"));
    if (Buttons)
        l += attr(QStringLiteral("class"), QStringLiteral("level_%1 ").arg(row.Level()));
    if (Buttons && ElTree->ShowButtons && row.Level() > 0 && !row.IsVisible())
        l += attr(QStringLiteral("style"), QStringLiteral("display: none;"));
    *FStringList << l + QLatin1Char('>');
    TElTreeTextExporter::ExportItem(row);
    *FStringList << QStringLiteral("</tr>");
}

void TElTreeHTMLExporter::WriteCell(const TGridRow& row, const QString& text, int, int column, int kind, int alignment, int width)
{
    const bool main = kind == 2 && column == ElTree->MainTreeColumn;
    QString style = alignText(alignment) + QStringLiteral("min-width: %1px;").arg(width - 1);
    if (main && row.Level() > 0)
        style += QStringLiteral(" padding-left: %1px;").arg(row.Level() * ElTree->ItemIndent);
    QString open = QStringLiteral("<td") + attr(QStringLiteral("style"), style);
    if (IncludeTableSize)
        open += attr(QStringLiteral("height"), QString::number(ElTree->LineHeight + 1));
    if (kind == 1)
        open += QStringLiteral(" nowrap");
    open += QLatin1Char('>');
    QString close = QStringLiteral("</td>");
    if (IncludeColumnWidths && IncludeTableSize) {
        const int w = width - (main ? row.Level() * ElTree->ItemIndent : 0) - CellPaddingX;
        const int h = ElTree->LineHeight - CellPaddingY + 1;
        open += QStringLiteral("<div") +
                attr(QStringLiteral("style"), QStringLiteral("overflow: hidden; white-space: nowrap; width: %1px; height: %2px;").arg(w).arg(h)) +
                QLatin1Char('>');
        close = QStringLiteral("</div></td>");
    }
    if (main && Buttons && ElTree->ShowButtons)
        open += row.Children.empty() ? ButtonElementEmpty : row.Expanded ? ButtonElementMinus : ButtonElementPlus;
    QString value = text;
    if (kind == 2 && OnProcessValue)
        OnProcessValue(open, value, row, column, TElTreeExportFormat::eefHTML);
    *FStringList << open + value + close;
}

void ExportElTreeToStrings(QStringList& target, const TGridModel& grid, TElTreeExportFormat format, const QString& tableClass,
                           bool includeTableSize, bool includeColumnWidths, const TProcessElTreeItemValueEvent& hook,
                           int cellPaddingX, int cellPaddingY, const QString& tableStyle, int scriptPathColumn,
                           const QString& imageFolder)
{
    std::unique_ptr<TElTreeTextExporter> e;
    if (format == TElTreeExportFormat::eefHTML) {
        auto h = std::make_unique<TElTreeHTMLExporter>();
        h->TableBorder = true;
        h->TableClass = tableClass;
        h->IncludeTableSize = includeTableSize;
        h->IncludeColumnWidths = includeColumnWidths;
        h->CellPaddingX = cellPaddingX;
        h->CellPaddingY = cellPaddingY;
        h->TableStyle = tableStyle;
        const QString btn = QStringLiteral("<img src=\"%1pixel.gif\" class=\"sm_btn sm_btn_face%2\" onclick=\"table_btn_click(this); return false;\">");
        h->ButtonElementPlus = btn.arg(imageFolder, QStringLiteral("_plus"));
        h->ButtonElementMinus = btn.arg(imageFolder, QStringLiteral("_minus"));
        h->ButtonElementEmpty = btn.arg(imageFolder, QString());
        if (h->Buttons && grid.ShowButtons) {
            const QString t = QStringLiteral("<span class=\"table_toggle_collapse\"><a href=\"javascript: void(0)\" onclick=\"table_toggle_collapse(this, %1)\">%2</a></span>");
            h->MainColHeaderTail = t.arg(QStringLiteral("false"), PickLangText(QStringLiteral("Expand All/Раскрыть все/"))) +
                                   t.arg(QStringLiteral("true"), PickLangText(QStringLiteral("Collapse All/Свернуть все/")));
        }
        e = std::move(h);
    } else if (format == TElTreeExportFormat::eefCSV) {
        e = std::make_unique<TElTreeDelimitedTextExporter>();
    } else {
        return;
    }
    e->OnProcessValue = hook;
    e->ScriptFullPathColIdx = scriptPathColumn;
    e->ElTree = &grid;
    e->ExportToStrings(target);
}

// ---- XML ------------------------------------------------------------------------------

QString GridColumnXmlTag(const TGridSection& s, int number)
{
    QString tag;
    const int at = int(s.Hint.indexOf(QLatin1String("xml_tag=")));
    if (at >= 0) {
        tag = s.Hint.mid(at + 8);
        const int semi = int(tag.indexOf(QLatin1Char(';')));
        if (semi >= 0)
            tag = tag.left(semi);
    } else {
        QString t = s.Text;
        t.replace(QLatin1Char(' '), QLatin1Char('_'));
        static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_]"));
        t.remove(other);
        t.replace(QStringLiteral("__"), QStringLiteral("_"));
        tag = t.toLower();
    }
    if (tag.isEmpty())
        tag = QStringLiteral("column_") + QString::number(number);
    if (tag.at(0).isDigit())
        tag.prepend(QLatin1Char('_'));
    return tag;
}

QString ExportGridToXML(const TGridModel& grid, const QString& rootElement, const TProcessElTreeItemValueEvent& hook, int scriptPathColumn)
{
    QStringList tags;
    std::vector<int> indexes;
    const int k = scriptPathColumn != -1 ? 1 : 0;
    if (k) {
        tags << QStringLiteral("script_path");
        indexes.push_back(-1);
    }
    for (int p = 0; p < int(grid.Sections.size()); ++p) {
        const int idx = grid.SectionAt(p);
        tags << GridColumnXmlTag(grid.Sections[size_t(idx)], p + k);
        indexes.push_back(idx);
    }
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(rootElement);
    std::function<void(const TGridRow&)> item = [&](const TGridRow& r) {
        w.writeStartElement(QStringLiteral("row"));
        if (grid.ShowCheckBoxes)
            w.writeAttribute(QStringLiteral("checked"), PickLangText(r.Checked ? QStringLiteral("Yes/Да/") : QStringLiteral("No/Нет/")));
        if (k) {
            const QString t = scriptPathColumn >= 1 && scriptPathColumn <= r.ColumnTexts.size() ? r.ColumnTexts[scriptPathColumn - 1]
                                                                                             : QStringLiteral(" ");
            w.writeTextElement(QStringLiteral("script_path"), RemoveHTMLTags(t));
        }
        for (int i = 0; i < int(grid.Sections.size()); ++i) {
            const int section = indexes[size_t(i + k)];
            QString tag = tags[i + k];
            QString text = r.CellText(section);
            if (hook)
                hook(tag, text, r, section, TElTreeExportFormat::eefXML);
            if (tag.isEmpty())
                continue;
            w.writeTextElement(tag, RemoveHTMLTags(text));
        }
        for (const auto& c : r.Children)
            item(*c);
        w.writeEndElement();
    };
    for (const auto& r : grid.Roots)
        item(*r);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace tw
