#include "summary/export/WorkbookModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <xlsxwriter.h>

namespace tw {

TWorkbookCell& TWorkbookSheet::Cell(int ARow, int ACol)
{
    if (Rows.size() <= ARow)
        Rows.resize(ARow + 1);
    QVector<TWorkbookCell>& r = Rows[ARow];
    if (r.size() <= ACol)
        r.resize(ACol + 1);
    r[ACol].Used = true;
    return r[ACol];
}

const TWorkbookCell* TWorkbookSheet::CellAt(int ARow, int ACol) const
{
    if (ARow < 0 || ARow >= Rows.size() || ACol < 0 || ACol >= Rows[ARow].size() || !Rows[ARow][ACol].Used)
        return nullptr;
    return &Rows[ARow][ACol];
}

int TWorkbookSheet::ColumnCount() const
{
    int n = 0;
    for (const auto& r : Rows)
        n = std::max(n, int(r.size()));
    return n;
}

int TWorkbookModel::AddSheet(const QString& AName)
{
    TWorkbookSheet s;
    s.Name = AName;
    Sheets.append(s);
    return int(Sheets.size()) - 1;
}

int TWorkbookModel::FormatIndex(const TCellFormat& f)
{
    const QString key = QStringLiteral("%1|%2%3%4|%5|%6|%7|%8|%9|%10|%11|")
                            .arg(f.FontColor)
                            .arg(int(f.Bold))
                            .arg(int(f.Italic))
                            .arg(int(f.Underline))
                            .arg(f.FontName)
                            .arg(f.FontSize)
                            .arg(f.Fill)
                            .arg(f.Border)
                            .arg(f.BorderColor)
                            .arg(f.HAlign)
                            .arg(f.Indent)
                        + f.NumFormat;
    auto it = FFormatKeys.constFind(key);
    if (it != FFormatKeys.cend())
        return *it;
    Formats.append(f);
    FFormatKeys.insert(key, int(Formats.size()) - 1);
    return int(Formats.size()) - 1;
}

bool TWorkbookModel::SheetExists(const QString& AName) const
{
    for (const TWorkbookSheet& s : Sheets)
        if (s.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

lxw_format* makeFormat(lxw_workbook* wb, const TCellFormat& f)
{
    lxw_format* x = workbook_add_format(wb);
    if (f.FontColor != 0)
        format_set_font_color(x, lxw_color_t(f.FontColor));
    if (f.Bold)
        format_set_bold(x);
    if (f.Italic)
        format_set_italic(x);
    if (f.Underline)
        format_set_underline(x, LXW_UNDERLINE_SINGLE);
    if (!f.FontName.isEmpty())
        format_set_font_name(x, f.FontName.toUtf8().constData());
    if (f.FontSize > 0)
        format_set_font_size(x, f.FontSize);
    if (f.Fill >= 0) {
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, lxw_color_t(f.Fill));
    }
    if (f.Border) {
        format_set_border(x, uint8_t(f.Border));
        format_set_border_color(x, lxw_color_t(f.BorderColor));
    }
    static const uint8_t aligns[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
    if (f.HAlign > 0 && f.HAlign < 4)
        format_set_align(x, aligns[f.HAlign]);
    if (f.Indent)
        format_set_indent(x, uint8_t(f.Indent));
    if (!f.NumFormat.isEmpty())
        format_set_num_format(x, f.NumFormat.toUtf8().constData());
    return x;
}

void check(lxw_error e, const char* what)
{
    if (e != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(e));
}

} // namespace

void TWorkbookModel::SaveFile(const QString& AFileName) const
{
    const QFileInfo target(AFileName);
    // A name of our own in the target folder, so the rename stays on one file system.
    QString temp;
    {
        QTemporaryFile t(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
        t.setAutoRemove(false);
        if (!t.open())
            throw std::runtime_error(t.errorString().toStdString());
        temp = t.fileName();
    }
    struct Cleanup {
        QString name;
        bool keep = false;
        ~Cleanup()
        {
            if (!keep)
                QFile::remove(name);
        }
    } cleanup{temp};

    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook_options options = {};
    const QByteArray tmpdir = QFile::encodeName(target.absolutePath());
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* wb = workbook_new_opt(tempName.constData(), &options);
    if (!wb)
        throw std::runtime_error("the workbook cannot be created");
    QVector<lxw_format*> formats;
    for (const TCellFormat& f : Formats)
        formats << makeFormat(wb, f);
    auto fmt = [&](int i) { return i >= 0 && i < formats.size() ? formats[i] : nullptr; };
    try {
        for (int si = 0; si < Sheets.size(); ++si) {
            const TWorkbookSheet& s = Sheets[si];
            const QByteArray name = s.Name.toUtf8();
            lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
            if (!ws)
                throw std::runtime_error("the sheet name \"" + name.toStdString() + "\" is refused");
            worksheet_outline_settings(ws, LXW_TRUE, s.SummaryBelow ? LXW_TRUE : LXW_FALSE,
                                       s.SummaryRight ? LXW_TRUE : LXW_FALSE, LXW_FALSE);
            const int cols = s.ColumnCount();
            for (int c = 0; c < cols; ++c) {
                const TOutline o = s.ColOutline.value(c);
                const bool hasWidth = s.ColWidth.contains(c);
                if (!hasWidth && !o.Level && !o.Hidden && !o.Collapsed && !s.ColFormat.contains(c))
                    continue;
                lxw_row_col_options opt = {uint8_t(o.Hidden), uint8_t(o.Level), uint8_t(o.Collapsed)};
                check(worksheet_set_column_opt(ws, lxw_col_t(c), lxw_col_t(c),
                                               hasWidth ? s.ColWidth.value(c) : LXW_DEF_COL_WIDTH,
                                               fmt(s.ColFormat.value(c, -1)), &opt),
                      "column");
            }
            for (auto it = s.RowOutline.cbegin(); it != s.RowOutline.cend(); ++it) {
                lxw_row_col_options opt = {uint8_t(it->Hidden), uint8_t(it->Level), uint8_t(it->Collapsed)};
                check(worksheet_set_row_opt(ws, lxw_row_t(it.key()), LXW_DEF_ROW_HEIGHT, nullptr, &opt), "row");
            }
            for (int r = 0; r < s.Rows.size(); ++r)
                for (int c = 0; c < s.Rows[r].size(); ++c) {
                    const TWorkbookCell& cell = s.Rows[r][c];
                    if (!cell.Used)
                        continue;
                    if (cell.IsNumber)
                        check(worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.Number, fmt(cell.Format)),
                              "cell");
                    else if (cell.Text.isEmpty())
                        check(worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), fmt(cell.Format)), "cell");
                    else
                        check(worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.Text.toUtf8().constData(),
                                                     fmt(cell.Format)),
                              "cell");
                }
            if (si == ActiveSheet)
                worksheet_activate(ws);
        }
    } catch (...) {
        workbook_close(wb);
        throw;
    }
    check(workbook_close(wb), "the workbook cannot be written");
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw std::runtime_error(std::strerror(errno));
    cleanup.keep = true;
}

} // namespace tw
