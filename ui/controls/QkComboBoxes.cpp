#include "ui/controls/QkComboBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStylePainter>

namespace tw::ui {

// ---- TQkCheckedComboBox -----------------------------------------------------

TQkCheckedComboBox::TQkCheckedComboBox(QWidget* parent) : QComboBox(parent), FModel(new QStandardItemModel(this))
{
    setModel(FModel);
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
}

int TQkCheckedComboBox::AddChecked(const QString& value, bool checked)
{
    auto* item = new QStandardItem(value);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    FModel->appendRow(item);
    InvalidateText();
    return FModel->rowCount() - 1;
}

void TQkCheckedComboBox::SetCheck(int nIndex, bool checked)
{
    if (nIndex < 0 || nIndex >= FModel->rowCount())
        return;
    FModel->item(nIndex)->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    InvalidateText();
    if (OnCheckClick)
        OnCheckClick(this, nIndex, checked);
}

bool TQkCheckedComboBox::IsChecked(int nIndex) const
{
    if (nIndex < 0 || nIndex >= FModel->rowCount())
        return false;
    return FModel->item(nIndex)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TQkCheckedComboBox::CheckAll(bool checked)
{
    for (int i = 0; i < FModel->rowCount(); ++i)
        FModel->item(i)->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    InvalidateText();
}

void TQkCheckedComboBox::InvalidateText()
{
    m_bTextUpdated = false;
    update();
}

bool TQkCheckedComboBox::ItemEnabled(int index)
{
    bool enabled = true;
    if (OnIsEnabledItem)
        OnIsEnabledItem(this, index, enabled);
    return enabled;
}

QString TQkCheckedComboBox::JoinedText()
{
    if (m_bTextUpdated)
        return m_strText;
    FCheckedCount = 0;
    QString result;
    for (int i = 0; i < FModel->rowCount(); ++i) {
        if (!IsChecked(i) || !ItemEnabled(i))
            continue;
        ++FCheckedCount;
        QString t = FModel->item(i)->text();
        if (OnIsNeedItemText)
            OnIsNeedItemText(this, i, t);
        if (!result.isEmpty())
            result += QStringLiteral("; ");
        result += t;
    }
    if (result.isEmpty())
        result = NotCheckedText;
    if (ShowTextAsHint) {
        QString hint = result;
        if (!HintSeparator.isEmpty())
            hint.replace(QStringLiteral("; "), HintSeparator, Qt::CaseInsensitive);
        setToolTip(hint);
    }
    m_strText = result;
    m_bTextUpdated = true;
    return result;
}

QString TQkCheckedComboBox::Text()
{
    QString t = JoinedText();
    if (t.isEmpty())
        return NotCheckedText;
    if (QuoteStyle != TATCBQuoteStyle::qsNone) {
        const QString q = QuoteStyle == TATCBQuoteStyle::qsSingle ? QStringLiteral("'") : QStringLiteral("\"");
        t = q + t.replace(QLatin1Char(','), q + QLatin1Char(',') + q) + q;
    }
    return t;
}

int TQkCheckedComboBox::CheckedCount()
{
    JoinedText();
    return FCheckedCount;
}

void TQkCheckedComboBox::hidePopup()
{
    // Releasing the mouse on an item must not close the list.
    if (FAllowClose)
        QComboBox::hidePopup();
}

void TQkCheckedComboBox::ClosePopup()
{
    FAllowClose = true;
    QComboBox::hidePopup();
    FAllowClose = false;
}

bool TQkCheckedComboBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == view()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton) {
                const QModelIndex idx = view()->indexAt(me->position().toPoint());
                if (idx.isValid() && ItemEnabled(idx.row()))
                    SetCheck(idx.row(), !IsChecked(idx.row()));
                return true;
            }
        }
        if (e->type() == QEvent::MouseButtonRelease)
            return true; // swallowed: the list stays open
    }
    if (o == view() && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Space) {
            const int row = view()->currentIndex().row();
            if (row >= 0 && ItemEnabled(row))
                SetCheck(row, !IsChecked(row));
            return true;
        }
        if (ke->key() == Qt::Key_Escape || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            ClosePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(o, e);
}

void TQkCheckedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = JoinedText();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

// ---- TTooltipComboBox -------------------------------------------------------

TTooltipComboBox::TTooltipComboBox(QWidget* parent) : QComboBox(parent)
{
    setMouseTracking(true);
    UpdateCmbWidth();
}

void TTooltipComboBox::UpdateCmbWidth()
{
    FCmbWidth = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
}

QString TTooltipComboBox::HintFor(int index)
{
    if (index < 0 || index >= count())
        return QString();
    QString text = itemText(index);
    if (OnGetHintValue)
        OnGetHintValue(this, text);
    if (QFontMetrics(font()).horizontalAdvance(text) + HintXOffset > FCmbWidth)
        return text;
    return QString();
}

void TTooltipComboBox::ReleaseHintWindow()
{
    if (FHintWin) {
        FHintWin->hide();
        delete FHintWin;
        FHintWin = nullptr;
    }
}

void TTooltipComboBox::HoverEditPart(const QPoint& pos)
{
    const int editRight = width() - style()->pixelMetric(QStyle::PM_DefaultFrameWidth) -
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect edit(0, 0, editRight, height());
    if (!edit.contains(pos) || (currentIndex() < 0 && FHintWin)) {
        ReleaseHintWindow();
        return;
    }
    if (currentIndex() < 0)
        return;
    QString text = itemText(currentIndex());
    if (OnGetHintValue)
        OnGetHintValue(this, text);
    if (text == FCurHint && FHintWin)
        return;
    ReleaseHintWindow();
    if (QFontMetrics(font()).horizontalAdvance(text) + HintXOffset > FCmbWidth) {
        const QPoint at = mapToGlobal(QPoint(1, 1));
        showHint(text, QPoint(at.x() + HintXOffset, at.y() + height()));
    }
    FCurHint = text;
}

void TTooltipComboBox::showHint(const QString& text, const QPoint& at)
{
    auto* w = new QLabel(text, nullptr, Qt::ToolTip);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->setFont(font());
    const QFontMetrics fm(font());
    w->setGeometry(at.x(), at.y(), fm.horizontalAdvance(text) + 10, fm.height() + 2);
    w->show();
    FHintWin = w;
}

void TTooltipComboBox::HoverListItem(int index)
{
    if (index < 0) {
        ReleaseHintWindow();
        return;
    }
    QString text = itemText(index);
    if (OnGetHintValue)
        OnGetHintValue(this, text);
    if (text == FCurHint && FHintWin)
        return;
    ReleaseHintWindow();
    if (QFontMetrics(font()).horizontalAdvance(text) + HintXOffset > FCmbWidth) {
        // Beside the item under the mouse, below the box's own row.
        const QRect r = view()->visualRect(model()->index(index, modelColumn()));
        const QPoint at = view()->viewport()->mapToGlobal(r.topLeft());
        showHint(text, QPoint(at.x() + HintXOffset - 2, at.y() + r.height() + 7));
    }
    FCurHint = text;
}

void TTooltipComboBox::showPopup()
{
    view()->viewport()->setMouseTracking(true);
    view()->viewport()->installEventFilter(this);
    QComboBox::showPopup();
}

bool TTooltipComboBox::eventFilter(QObject* o, QEvent* e)
{
    if (o == view()->viewport()) {
        if (e->type() == QEvent::MouseMove)
            HoverListItem(view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).row());
        else if (e->type() == QEvent::Leave)
            ReleaseHintWindow();
    }
    return QComboBox::eventFilter(o, e);
}

void TTooltipComboBox::resizeEvent(QResizeEvent* e)
{
    ReleaseHintWindow();
    QComboBox::resizeEvent(e);
    UpdateCmbWidth();
}

void TTooltipComboBox::mouseMoveEvent(QMouseEvent* e)
{
    QComboBox::mouseMoveEvent(e);
    HoverEditPart(e->position().toPoint());
}

void TTooltipComboBox::wheelEvent(QWheelEvent* e)
{
    if (!MouseWheelAllowed) {
        e->accept();
        return;
    }
    QComboBox::wheelEvent(e);
    ReleaseHintWindow();
}

void TTooltipComboBox::leaveEvent(QEvent* e)
{
    ReleaseHintWindow();
    QComboBox::leaveEvent(e);
}

void TTooltipComboBox::focusOutEvent(QFocusEvent* e)
{
    ReleaseHintWindow();
    QComboBox::focusOutEvent(e);
}

void TTooltipComboBox::hidePopup()
{
    ReleaseHintWindow();
    QComboBox::hidePopup();
}

// ---- TGDateTimePicker -------------------------------------------------------

TGDateTimePicker::TGDateTimePicker(QWidget* parent) : QDateTimeEdit(parent)
{
    FValue = QDateTime::currentDateTime();
    setKind(TDateTimeKind::dtkDate);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& d) { userChanged(d); });
}

void TGDateTimePicker::setKind(TDateTimeKind k)
{
    FKind = k;
    FSetting = true;
    setDisplayFormat(k == TDateTimeKind::dtkDate ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("HH:mm:ss"));
    setDateTime(FValue);
    FSetting = false;
}

void TGDateTimePicker::setDateTimeValue(const QDateTime& v)
{
    FValue = v;
    FSetting = true;
    setDateTime(v);
    FSetting = false;
}

void TGDateTimePicker::userChanged(const QDateTime& shown)
{
    if (FSetting || !shown.isValid())
        return;
    // The shown part is what the user edited; the other part stays.
    FValue = FKind == TDateTimeKind::dtkDate ? QDateTime(shown.date(), FValue.time()) : QDateTime(FValue.date(), shown.time());
    if (OnChange)
        OnChange(this);
}

} // namespace tw::ui
