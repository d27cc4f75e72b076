#include "ui/controls/KvrCheckListBox.h"

#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/controls/KvrStyles.h"
#include "ui/text/KvrShrink.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace tw::ui {

namespace {

constexpr int HeaderRole = Qt::UserRole + 63;

class RowDelegate final : public QStyledItemDelegate {
public:
    explicit RowDelegate(TKvrCheckListBox* box) : QStyledItemDelegate(box), FBox(box) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        FBox->paintRow(*p, option.rect, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        return QSize(s.width(), qMax(s.height(), TKvrCheckListBox::checkBoxSize().height() + 2));
    }

private:
    TKvrCheckListBox* FBox;
};

} // namespace

TKvrCheckListBox::TKvrCheckListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new RowDelegate(this));
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    HeaderColor = palette().color(QPalette::ToolTipText);
    HeaderBackgroundColor = palette().color(QPalette::ToolTipBase);
}

TKvrCheckListBox::~TKvrCheckListBox() { delete FRender; }

QSize TKvrCheckListBox::checkBoxSize()
{
    static const QSize s = [] {
        QStyle* st = QApplication::style();
        const int w = st->pixelMetric(QStyle::PM_IndicatorWidth);
        const int h = st->pixelMetric(QStyle::PM_IndicatorHeight);
        return QSize(w + 2, h + 2);
    }();
    return s;
}

void TKvrCheckListBox::setCheckboxLeftOffset(int v)
{
    if (v != FCheckboxLeftOffset) {
        FCheckboxLeftOffset = v;
        viewport()->update();
    }
}

void TKvrCheckListBox::setCheckboxRightOffset(int v)
{
    if (v != FCheckboxRightOffset) {
        FCheckboxRightOffset = v;
        viewport()->update();
    }
}

QListWidgetItem* TKvrCheckListBox::addCheckItem(const QString& text, bool checked)
{
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QListWidgetItem* TKvrCheckListBox::addHeader(const QString& text)
{
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled);
    item->setData(HeaderRole, true);
    return item;
}

bool TKvrCheckListBox::isHeader(int row) const
{
    const QListWidgetItem* i = item(row);
    return i && i->data(HeaderRole).toBool();
}

bool TKvrCheckListBox::isChecked(int row) const
{
    const QListWidgetItem* i = item(row);
    return i && !isHeader(row) && i->checkState() == Qt::Checked;
}

void TKvrCheckListBox::setChecked(int row, bool on)
{
    if (QListWidgetItem* i = item(row); i && !isHeader(row))
        i->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

HtmlLabelRenderer& TKvrCheckListBox::renderer() const
{
    if (!FRender)
        FRender = new HtmlLabelRenderer;
    return *FRender;
}

QRect TKvrCheckListBox::checkBoxCell(int row) const
{
    if (row < 0 || row >= count() || isHeader(row))
        return {};
    const QRect r = visualItemRect(item(row));
    // the text's left edge after the offset and the base's check reservation
    const int left = r.left() + FCheckboxLeftOffset + m6() + checkWidth();
    return QRect(left - m6() - 2 - checkWidth(), r.top(), checkWidth(), r.height());
}

QRect TKvrCheckListBox::textRect(int row) const
{
    QRect r = visualItemRect(item(row));
    if (!isHeader(row))
        r.setLeft(r.left() + FCheckboxLeftOffset + m6() + checkWidth());
    r.setLeft(r.left() + m7() - m5() - 2);
    r.setRight(qMin(r.right(), viewport()->width() - 1));
    return r;
}

QRect TKvrCheckListBox::hitRect(int row) const
{
    QRect r = visualItemRect(item(row));
    r.setLeft(r.left() + FCheckboxLeftOffset - 2);
    return r;
}

int TKvrCheckListBox::textRoom() const
{
    return viewport()->width() - checkBoxSize().width() - FCheckboxLeftOffset - FCheckboxRightOffset;
}

int TKvrCheckListBox::itemTextWidth(int row) const
{
    const QString text = item(row)->text();
    if (text.toLower().startsWith(QStringLiteral("<html>")))
        return THtmlTextMeasurer(font()).width(text);
    return TFontTextMeasurer(font()).width(text);
}

QString TKvrCheckListBox::displayText(int row) const
{
    const QString text = item(row)->text();
    const QRect r = textRect(row);
    if (text.toLower().startsWith(QStringLiteral("<html>"))) {
        const THtmlTextMeasurer measurer(font());
        if (measurer.width(text) > textRoom())
            return TKvrShrink::HTMLTextToWidthClosingTags(text, measurer, textRoom());
        return text;
    }
    return fontMetrics().elidedText(text, Qt::ElideRight, r.width());
}

void TKvrCheckListBox::paintRow(QPainter& p, const QRect& itemRect, int row) const
{
    const QListWidgetItem* it = item(row);
    if (!it)
        return;
    const bool enabled = isEnabled() && (it->flags() & Qt::ItemIsEnabled);
    const bool header = isHeader(row);
    QColor fg = palette().color(QPalette::Text), bg = palette().color(QPalette::Base);
    if (it->isSelected() && !header) {
        fg = palette().color(QPalette::HighlightedText);
        bg = palette().color(QPalette::Highlight);
    }
    if (header) {
        fg = enabled ? HeaderColor : palette().color(QPalette::Disabled, QPalette::Text);
        bg = HeaderBackgroundColor;
    }
    p.fillRect(itemRect, bg);
    if (!header) {
        const QRect cell = checkBoxCell(row);
        p.fillRect(cell, palette().color(QPalette::Base));
        const QSize box(checkBoxSize().width() - 2, checkBoxSize().height() - 2);
        const QRect boxRect(cell.left() + (cell.width() - box.width()) / 2,
                            cell.top() + (cell.height() - box.height()) / 2, box.width(), box.height());
        const bool checked = it->checkState() == Qt::Checked;
        DrawCheckBoxState(p, boxRect, checked ? (enabled ? 0 : 2) : (enabled ? 1 : 3), this);
        if (!enabled)
            fg = palette().color(QPalette::Disabled, QPalette::Text);
    }
    QRect r = textRect(row);
    const QString text = displayText(row);
    if (text.toLower().startsWith(QStringLiteral("<html>"))) {
        HtmlLabelRenderer& rr = renderer();
        rr.prepare(text, font());
        const QSize s = rr.size();
        if (s.height() < r.height())
            r.setTop(r.top() + (r.height() - s.height()) / 2);
        if (!text.isEmpty() && r.width() > 0) {
            p.save();
            p.setClipRect(textRect(row));
            QPalette pal = palette();
            pal.setColor(QPalette::Disabled, QPalette::Text, fg);
            rr.draw(p, r.topLeft(), enabled && !it->isSelected() && !header ? QColor() : fg, false, pal);
            p.restore();
        }
    } else {
        p.setPen(fg);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    }
}

QString TKvrCheckListBox::hintAt(const QPoint& pos) const
{
    QListWidgetItem* it = itemAt(pos);
    if (!it)
        return {};
    const int row = this->row(it);
    const bool enabled = isEnabled() && (it->flags() & Qt::ItemIsEnabled);
    if (enabled && pos.x() >= checkBoxSize().width() + FCheckboxLeftOffset + FCheckboxRightOffset) {
        if (itemTextWidth(row) > textRoom()) {
            if (it->text().toLower().startsWith(QStringLiteral("<html>"))) {
                renderer().prepare(it->text(), font());
                return renderer().plainText();
            }
            return it->text();
        }
    }
    return DefaultHint;
}

void TKvrCheckListBox::setHint(const QString& hint)
{
    if (hint == FCurrentHint)
        return;
    FCurrentHint = hint;
    QToolTip::hideText();
    setToolTip(hint);
}

void TKvrCheckListBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (QListWidgetItem* it = itemAt(pos)) {
        const int row = this->row(it);
        const QRect hit = hitRect(row);
        if (!isHeader(row) && e->button() == Qt::LeftButton && (it->flags() & Qt::ItemIsEnabled)
            && pos.x() >= hit.left() && pos.x() < hit.left() + checkWidth()) {
            setChecked(row, !isChecked(row));
            e->accept();
            return;
        }
    }
    QListWidget::mousePressEvent(e);
}

void TKvrCheckListBox::mouseMoveEvent(QMouseEvent* e)
{
    setHint(hintAt(e->position().toPoint()));
    QListWidget::mouseMoveEvent(e);
}

void TKvrCheckListBox::leaveEvent(QEvent* e)
{
    setHint(QString());
    QListWidget::leaveEvent(e);
}

void TKvrCheckListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    viewport()->update();
}

void TKvrCheckListBox::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        viewport()->update();
    QListWidget::changeEvent(e);
}

} // namespace tw::ui
