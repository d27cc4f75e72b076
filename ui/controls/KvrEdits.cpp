#include "ui/controls/KvrEdits.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOption>
#include <QToolTip>

namespace tw::ui {

namespace {

constexpr int Border = 4; // the framed look

// Answers the value of a password edit: nothing while it shows the password in clear.
class PasswordAccessible : public QAccessibleWidget {
public:
    explicit PasswordAccessible(TKvrCustomPasswordEdit* e) : QAccessibleWidget(e, QAccessible::EditableText) {}
    QString text(QAccessible::Text t) const override
    {
        auto* e = static_cast<TKvrCustomPasswordEdit*>(widget());
        if (t == QAccessible::Value)
            return e->Peeking() ? QString() : e->displayText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.passwordEdit = true;
        s.editable = true;
        return s;
    }
};

} // namespace

// ---- glyphs

TEditButtonGlyph::TEditButtonGlyph(TKvrCustomEdit* edit, bool left) : QWidget(edit), FEdit(edit), FLeft(left)
{
    setObjectName(left ? QStringLiteral("LeftButton") : QStringLiteral("RightButton"));
    hide();
}

void TEditButtonGlyph::setImageIndex(int v)
{
    FImageIndex = v;
    update();
}

void TEditButtonGlyph::paintEvent(QPaintEvent*)
{
    if (!FEdit->Images())
        return;
    QPainter p(this);
    const TKvrImageList* il = FEdit->Images();
    FEdit->Images()->Draw(p, (width() - il->Width()) / 2, (height() - il->Height()) / 2, FImageIndex, isEnabled());
}

void TEditButtonGlyph::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
        return;
    auto& handler = FLeft ? FEdit->OnLeftButtonClick : FEdit->OnRightButtonClick;
    if (handler)
        handler(FEdit);
}

// ---- edit

TKvrCustomEdit::TKvrCustomEdit(QWidget* parent)
    : QLineEdit(parent), FLeftButton(new TEditButtonGlyph(this, true)), FRightButton(new TEditButtonGlyph(this, false))
{
    setMouseTracking(true);
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateAutoHint(); });
}

TKvrCustomEdit::~TKvrCustomEdit()
{
    if (FImages)
        FImages->RemoveChangeLink(this);
}

void TKvrCustomEdit::setImages(TKvrImageList* v)
{
    if (v == FImages)
        return;
    if (FImages)
        FImages->RemoveChangeLink(this);
    FImages = v;
    if (FImages)
        FImages->AddChangeLink(this, [this] { UpdateButtons(); });
    UpdateButtons();
}

void TKvrCustomEdit::setAutoHint(bool v)
{
    FAutoHint = v;
    UpdateAutoHint();
}

void TKvrCustomEdit::UpdateButtons()
{
    const int iw = FImages ? FImages->Width() : 0;
    const bool rightVis = FRightButton->isVisibleTo(this);
    const bool leftVis = FLeftButton->isVisibleTo(this);
    FRightButton->setGeometry(width() - Border - iw, 0, iw, height());
    FLeftButton->setGeometry(width() - Border - (rightVis ? iw : 0) - (leftVis ? iw : 0), 0, iw, height());
    FRightButton->FRect = FRightButton->geometry();
    FLeftButton->FRect = FLeftButton->geometry();
    UpdateEditMargins();
}

void TKvrCustomEdit::UpdateEditMargins()
{
    int right = 0;
    if (FImages) {
        const QRect r = FRightButton->FRect;
        right = width() - (r.left() + r.width());
        for (const TEditButtonGlyph* b : {FLeftButton, FRightButton})
            if (b->isVisibleTo(this))
                right += FImages->Width();
    }
    setTextMargins(0, 0, right, 0);
    update();
}

void TKvrCustomEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    UpdateButtons();
}

void TKvrCustomEdit::enterEvent(QEnterEvent* e)
{
    QLineEdit::enterEvent(e);
    FCanShowHint = true;
    UpdateAutoHint();
}

void TKvrCustomEdit::leaveEvent(QEvent* e)
{
    QLineEdit::leaveEvent(e);
    FCanShowHint = false;
    UpdateAutoHint();
}

void TKvrCustomEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        UpdateAutoHint();
}

void TKvrCustomEdit::freeHint()
{
    if (!FHintText.isEmpty())
        QToolTip::hideText();
    FHintText.clear();
    FHintRect = QRect();
}

void TKvrCustomEdit::UpdateAutoHint()
{
    if (!FAutoHint || !FCanShowHint) {
        freeHint();
        return;
    }
    QString t = text();
    if (echoMode() != QLineEdit::Normal && !t.isEmpty())
        t = QStringLiteral("*");
    if (t.isEmpty())
        t = placeholderText();
    if (t.isEmpty()) {
        freeHint();
        return;
    }
    const QFontMetrics fm(font());
    const QRect client = contentsRect();
    if (fm.horizontalAdvance(t) < client.width()) {
        freeHint();
        return;
    }
    QRect screen = FHintScreen;
    if (screen.isNull())
        screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QRect textRect = fm.boundingRect(QRect(0, 0, screen.width() - 10, 10000), Qt::TextWordWrap, t);
    const QSize hint(textRect.width() + 8, textRect.height() + 4);
    const QRect editOnScreen(mapToGlobal(QPoint(0, 0)), size());
    FHintRect = PlaceHintBelow(editOnScreen, hint, screen);
    FHintText = t;
    QToolTip::showText(FHintRect.topLeft(), t, this);
}

// ---- password edit

QPixmap PasswordEditImage(int which)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (which == 0) {
        QPainterPath eye;
        eye.moveTo(1, 8);
        eye.quadTo(8, 1, 15, 8);
        eye.quadTo(8, 15, 1, 8);
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(QColor(40, 90, 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(8, 8), 3, 3);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(8, 8), 1.3, 1.3);
    } else {
        QStyleOptionButton opt;
        opt.rect = QRect(1, 1, 14, 14);
        opt.state = QStyle::State_Enabled | (which == 1 ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, nullptr);
    }
    return pm;
}

TKvrCustomPasswordEdit::TKvrCustomPasswordEdit(QWidget* parent)
    : TKvrCustomEdit(parent), FOwnImages(std::make_unique<TKvrImageList>(16, 16))
{
    setAutoHint(false);
    for (int i = 0; i < 3; ++i)
        FImageIdx[i] = FOwnImages->Add(PasswordEditImage(i));
    setImages(FOwnImages.get());
    setEchoMode(QLineEdit::Password);
    LeftButton()->setImageIndex(FImageIdx[0]);
    LeftButton()->setCursor(Qt::PointingHandCursor);
    RightButton()->setImageIndex(FImageIdx[2]);
    RightButton()->setCursor(Qt::ArrowCursor);

    auto watch = [this](TEditButtonGlyph* glyph, bool left) {
        auto* proxy = new TKvrWndProcProxy(this);
        proxy->setProxyControl(glyph);
        proxy->FilterMode = TKvrWndProcProxy::TFilterMode::Whitelist;
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::Leave, QEvent::Enter,
                               QEvent::ShowToParent})
            proxy->FilterAdd(int(t));
        proxy->OnMessage = [this, left](TKvrWndProcProxy*, QEvent* e) {
            if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                GlyphMouseDown(left);
            else if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                GlyphMouseUp(left);
            else if (e->type() == QEvent::Leave)
                GlyphMouseLeave(left);
        };
        return proxy;
    };
    FEyeProxy = watch(LeftButton(), true);
    FCheckProxy = watch(RightButton(), false);

    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!FInUserEdit)
            FSource.TextSetByProgram();
        updateEye();
    });
    QAccessible::registerAccessibleInterface(new PasswordAccessible(this));
    updateEye();
}

TKvrCustomPasswordEdit::~TKvrCustomPasswordEdit() { setImages(nullptr); }

void TKvrCustomPasswordEdit::setChecked(bool v)
{
    FRightButtonChecked = v;
    RightButton()->setImageIndex(FImageIdx[v ? 1 : 2]);
}

void TKvrCustomPasswordEdit::setShowCheckbox(bool v)
{
    RightButton()->setVisible(v);
    UpdateButtons();
}

void TKvrCustomPasswordEdit::updateEye()
{
    const bool vis = FSource.EyeVisible(hasFocus(), text().isEmpty());
    if (vis != LeftButton()->isVisibleTo(this)) {
        LeftButton()->setVisible(vis);
        UpdateButtons();
    }
}

void TKvrCustomPasswordEdit::endPeeking()
{
    if (!FPeeking)
        return;
    FPeeking = false;
    setEchoMode(QLineEdit::Password);
}

void TKvrCustomPasswordEdit::GlyphMouseDown(bool leftGlyph)
{
    if (!leftGlyph)
        return;
    FPeeking = true;
    setEchoMode(QLineEdit::Normal);
}

void TKvrCustomPasswordEdit::GlyphMouseUp(bool leftGlyph)
{
    if (leftGlyph) {
        endPeeking();
        return;
    }
    setChecked(!FRightButtonChecked);
    if (OnCheckboxClick)
        OnCheckboxClick(this);
}

void TKvrCustomPasswordEdit::GlyphMouseLeave(bool leftGlyph)
{
    if (leftGlyph)
        endPeeking();
}

void TKvrCustomPasswordEdit::keyPressEvent(QKeyEvent* e)
{
    endPeeking();
    const bool whole = !text().isEmpty() && selectedText().size() == text().size();
    FSource.KeyDown(e->key() == Qt::Key_V, e->modifiers() & Qt::ControlModifier, whole);
    FInUserEdit = true;
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{FInUserEdit};
    TKvrCustomEdit::keyPressEvent(e);
    updateEye();
}

void TKvrCustomPasswordEdit::keyReleaseEvent(QKeyEvent* e)
{
    TKvrCustomEdit::keyReleaseEvent(e);
    FSource.KeyUp(e->key() == Qt::Key_Backspace && text().isEmpty());
    updateEye();
}

void TKvrCustomPasswordEdit::focusInEvent(QFocusEvent* e)
{
    endPeeking();
    TKvrCustomEdit::focusInEvent(e);
    updateEye();
}

void TKvrCustomPasswordEdit::focusOutEvent(QFocusEvent* e)
{
    endPeeking();
    TKvrCustomEdit::focusOutEvent(e);
    updateEye();
}

} // namespace tw::ui
