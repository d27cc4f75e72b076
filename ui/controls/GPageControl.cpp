#include "ui/controls/GPageControl.h"
#include "ui/controls/GSurface.h"
#include "ui/controls/QkHintWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tw::ui {

namespace {
const char* kCaptionProperty = "twPageCaption";
constexpr int kHintDelay = 500;

QColor average(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}
} // namespace

int TTabButton::ImageWidth() const
{
    int w = 0;
    for (const QPixmap* p : {&ImageNormal, &ImageNormalHot, &ImageDown, &ImageDownHot, &ImageNormalDisable, &ImageDownDisable})
        w = GsMax(w, p->width());
    return w;
}

const QPixmap* TTabButton::ImageFor(const TTabButtonState& s, bool hot, bool held) const
{
    const QPixmap* p;
    if (s.Enabled) {
        if (s.Down)
            p = hot ? &ImageDownHot : &ImageDown;
        else if (s.Grayed)
            p = hot ? &ImageGrayedHot : &ImageGrayed;
        else if (hot && held)
            p = &ImageDownHot;
        else
            p = hot ? &ImageNormalHot : &ImageNormal;
    } else {
        p = s.Down ? &ImageDownDisable : s.Grayed ? &ImageGrayedDisable : &ImageNormalDisable;
    }
    return p->isNull() ? nullptr : p;
}

// ---- the tab bar --------------------------------------------------------------

TGTabBar::TGTabBar(TGPageControl* owner) : QTabBar(owner), FOwner(owner)
{
    setMouseTracking(true);
    setDrawBase(false);
}

void TGTabBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FOwner->PaintTabs(p);
}

void TGTabBar::mousePressEvent(QMouseEvent* e)
{
    if (!FOwner->HandlePress(e))
        QTabBar::mousePressEvent(e);
}

void TGTabBar::mouseMoveEvent(QMouseEvent* e)
{
    FOwner->HandleMove(e);
}

void TGTabBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (!FOwner->HandleRelease(e))
        QTabBar::mouseReleaseEvent(e);
}

void TGTabBar::leaveEvent(QEvent* e)
{
    FOwner->HandleLeave();
    QTabBar::leaveEvent(e);
}

// ---- the page control ---------------------------------------------------------

TGPageControl::TGPageControl(QWidget* parent) : QTabWidget(parent), FBar(new TGTabBar(this))
{
    setTabBar(FBar);
    FBackgroundTabColor = palette().color(QPalette::Button);
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        ValidateButtons();
        FBar->update();
    });
}

TGPageControl::~TGPageControl() = default;

int TGPageControl::AddPage(QWidget* page, const QString& caption)
{
    page->setProperty(kCaptionProperty, caption);
    QString shown = caption;
    const int i = addTab(page, shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    while (FHTMLCaption.size() <= i)
        FHTMLCaption << QString();
    while (FHTMLSource.size() <= i)
        FHTMLSource << QString();
    if (FIsHTML)
        FHTMLCaption[i] = FHTMLSource[i] = caption;
    return i;
}

QString TGPageControl::captionOf(int pageIndex) const
{
    QWidget* w = widget(pageIndex);
    return w ? w->property(kCaptionProperty).toString() : QString();
}

void TGPageControl::setButtonPosition(TButtonPosition v)
{
    if (v != FButtonPosition) {
        FButtonPosition = v;
        FBar->update();
    }
}

void TGPageControl::setBackgroundTabColor(const QColor& c)
{
    if (c != FBackgroundTabColor) {
        FBackgroundTabColor = c;
        FBar->update();
    }
}

void TGPageControl::setIsHTML(bool v)
{
    if (v == FIsHTML)
        return;
    FIsHTML = v;
    if (v)
        PrepareCaption();
    else
        FHTMLCaption.clear(), FHTMLSource.clear();
}

void TGPageControl::setHiddenTabMode(bool v)
{
    FHiddenTabMode = v;
    FBar->setVisible(!v);
}

void TGPageControl::setHiddenBorders(bool v)
{
    FHiddenBorders = v;
    setDocumentMode(v);
}

void TGPageControl::setHTMLCaption(int pageIndex, const QString& html)
{
    while (FHTMLCaption.size() <= pageIndex)
        FHTMLCaption << QString();
    while (FHTMLSource.size() <= pageIndex)
        FHTMLSource << QString();
    FHTMLCaption[pageIndex] = FHTMLSource[pageIndex] = html;
    FBar->update();
}

QString TGPageControl::HTMLCaption(int pageIndex) const
{
    return pageIndex >= 0 && pageIndex < FHTMLCaption.size() ? FHTMLCaption[pageIndex] : QString();
}

void TGPageControl::PrepareCaption()
{
    FHTMLCaption.clear();
    FHTMLSource.clear();
    for (int i = 0; i < count(); ++i)
        FHTMLCaption << captionOf(i), FHTMLSource << captionOf(i);
}

int TGPageControl::GetPageIndexForTab(int ATabIndex) const
{
    int tab = -1;
    for (int i = 0; i < count(); ++i) {
        if (FBar->isTabVisible(i))
            ++tab;
        if (tab == ATabIndex && FBar->isTabVisible(i))
            return i;
    }
    return -1;
}

std::vector<TTabButtonState> TGPageControl::freshArray() const
{
    TTabButtonState s;
    s.Visible = !FIsHTML;
    return std::vector<TTabButtonState>(FButtons.size(), s);
}

TGPageControl::TTabButtonInfo* TGPageControl::findRecord(int tab)
{
    QWidget* page = widget(GetPageIndexForTab(tab));
    if (!page)
        return nullptr;
    for (auto& r : FListTabButtonInfo)
        if (r.TabSheet == page)
            return &r;
    return nullptr;
}

TGPageControl::TTabButtonInfo* TGPageControl::findOrCreate(int tab, bool& created)
{
    created = false;
    if (TTabButtonInfo* r = findRecord(tab))
        return r;
    QWidget* page = widget(GetPageIndexForTab(tab));
    if (!page)
        return nullptr;
    FListTabButtonInfo.push_back({page, freshArray()});
    created = true;
    return &FListTabButtonInfo.back();
}

TTabButtonState TGPageControl::GetButtonState(int ATabIndex, int AButtonIndex)
{
    if (ATabIndex < 0 || ATabIndex >= FBar->count())
        return {};
    TTabButtonInfo* r = findRecord(ATabIndex);
    if (!r)
        return {};
    if (AButtonIndex < 0 || AButtonIndex >= int(r->ArrayTabButtons.size())) {
        // A bad index resets the tab's states.
        r->ArrayTabButtons = freshArray();
        return {};
    }
    return r->ArrayTabButtons[size_t(AButtonIndex)];
}

int TGPageControl::GetCountVisibleButtons(int ATabIndex)
{
    return GetCountVisibleButtons(ATabIndex, -1).Count;
}

TCountVisibleButtons TGPageControl::GetCountVisibleButtons(int ATabIndex, int ATestButtonIndex)
{
    TCountVisibleButtons c;
    c.Count = int(FButtons.size());
    if (ATabIndex < 0 || ATabIndex >= FBar->count())
        return c;
    TTabButtonInfo* r = findRecord(ATabIndex);
    if (!r)
        return c;
    for (size_t i = 0; i < r->ArrayTabButtons.size(); ++i) {
        if (!r->ArrayTabButtons[i].Visible)
            --c.Count;
        if (int(i) == ATestButtonIndex) {
            c.TestButtonEnabled = r->ArrayTabButtons[i].Enabled;
            c.TestButtonVisible = r->ArrayTabButtons[i].Visible;
        }
    }
    return c;
}

TTabButtonIndexes TGPageControl::FindFirstButtonDown()
{
    for (auto& r : FListTabButtonInfo)
        for (size_t b = 0; b < r.ArrayTabButtons.size(); ++b)
            if (r.ArrayTabButtons[b].Down)
                return {FBar->isTabVisible(indexOf(r.TabSheet)) ? indexOf(r.TabSheet) : -1, int(b)};
    return {};
}

TTabButtonIndexes TGPageControl::FindFirstButtonDisabled()
{
    for (auto& r : FListTabButtonInfo)
        for (size_t b = 0; b < r.ArrayTabButtons.size(); ++b)
            if (!r.ArrayTabButtons[b].Enabled)
                return {indexOf(r.TabSheet), int(b)};
    return {};
}

void TGPageControl::repaintTab(int tab)
{
    if (tab >= 0 && tab < FBar->count())
        FBar->update(FBar->tabRect(tab));
}

namespace {
template <class F>
void applySetter(TGPageControl* pc, int t, int b, F&& f, std::function<void(int)> repaint,
                 std::function<std::vector<TTabButtonState>*(int, bool&)> recordOf, size_t buttonCount)
{
    if (t == -1 || b == -1)
        return;
    bool created = false;
    std::vector<TTabButtonState>* arr = recordOf(t, created);
    if (!arr)
        return;
    if (b < 0 || b >= int(arr->size())) {
        *arr = std::vector<TTabButtonState>(buttonCount);
        if (b >= int(arr->size()))
            return;
    }
    TTabButtonState& s = (*arr)[size_t(b)];
    if (created)
        s = TTabButtonState{};
    const TTabButtonState before = s;
    f(s);
    if (created || !(before == s))
        repaint(t);
    (void)pc;
}
} // namespace

void TGPageControl::SetButtonDown(int t, int b, bool v)
{
    applySetter(
        this, t, b,
        [v](TTabButtonState& s) {
            s.Down = v;
            if (v)
                s.Grayed = false;
        },
        [this](int tab) { repaintTab(tab); },
        [this](int tab, bool& c) {
            auto* r = findOrCreate(tab, c);
            return r ? &r->ArrayTabButtons : nullptr;
        },
        FButtons.size());
}

void TGPageControl::SetButtonGrayed(int t, int b, bool v)
{
    applySetter(
        this, t, b,
        [v](TTabButtonState& s) {
            s.Grayed = v;
            if (v)
                s.Down = false;
        },
        [this](int tab) { repaintTab(tab); },
        [this](int tab, bool& c) {
            auto* r = findOrCreate(tab, c);
            return r ? &r->ArrayTabButtons : nullptr;
        },
        FButtons.size());
}

void TGPageControl::SetButtonEnabled(int t, int b, bool v)
{
    applySetter(
        this, t, b, [v](TTabButtonState& s) { s.Enabled = v; }, [this](int tab) { repaintTab(tab); },
        [this](int tab, bool& c) {
            auto* r = findOrCreate(tab, c);
            return r ? &r->ArrayTabButtons : nullptr;
        },
        FButtons.size());
}

void TGPageControl::SetButtonVisible(int t, int b, bool visible, bool down)
{
    if (t == -1 || b == -1)
        return;
    bool created = false;
    TTabButtonInfo* r = findOrCreate(t, created);
    if (!r)
        return;
    if (b < 0 || b >= int(r->ArrayTabButtons.size()))
        r->ArrayTabButtons = freshArray();
    if (!FButtons.empty() && b < int(r->ArrayTabButtons.size())) {
        TTabButtonState& s = r->ArrayTabButtons[size_t(b)];
        if (created) {
            s.Down = false;
            s.Enabled = true;
        }
        s.Visible = visible;
        s.Down = down;
    }
    // The caption makes room for the buttons with spaces.
    int total = 0;
    for (size_t i = 0; i < FButtons.size() && i < r->ArrayTabButtons.size(); ++i) {
        if (!r->ArrayTabButtons[i].Visible)
            continue;
        const int w = FButtons[i].ImageWidth();
        total += w + (w > 0 ? SpaceButtons : 0);
    }
    const QFontMetrics fm(FBar->font());
    const int spaceWidth = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')));
    const int room = total / spaceWidth;
    const int page = GetPageIndexForTab(t);
    QString caption = captionOf(page);
    // Laid out from the caller's caption each time, so repeated layouts do not pile up room.
    QString html = FIsHTML && page < FHTMLSource.size() ? FHTMLSource[page] : QString();
    const bool htmlMode = FIsHTML && !html.isEmpty();
    if (htmlMode) {
        QString plain = html;
        plain.remove(QStringLiteral("&nbsp;"));
        HtmlLabelRenderer rr;
        rr.prepare(plain, FBar->font());
        caption = rr.plainText();
        HtmlLabelRenderer rh;
        rh.prepare(html, FBar->font());
        const int diff = rh.size().width() - fm.horizontalAdvance(caption + QLatin1Char(' '));
        if (diff > 0)
            caption += QString(diff / spaceWidth, QLatin1Char(' '));
    }
    const QString spaces(room, QLatin1Char(' '));
    QString nbsp;
    for (int i = 0; i < room; ++i)
        nbsp += QStringLiteral("&nbsp;");
    if (FButtonPosition == TButtonPosition::bpRight) {
        while (caption.endsWith(QLatin1Char(' ')))
            caption.chop(1);
        caption += spaces;
        if (htmlMode)
            html += nbsp;
    } else {
        while (caption.startsWith(QLatin1Char(' ')))
            caption.remove(0, 1);
        caption = spaces + caption;
        if (htmlMode)
            html = nbsp + html;
    }
    const int extra = SpaceButtons / spaceWidth;
    caption += QString(extra, QLatin1Char(' '));
    if (htmlMode) {
        for (int i = 0; i < extra; ++i)
            html += QStringLiteral("&nbsp;");
    }
    if (htmlMode)
        FHTMLCaption[page] = html;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    setTabText(page, caption);
    repaintTab(t);
}

void TGPageControl::ValidateButtons()
{
    std::erase_if(FListTabButtonInfo, [this](const TTabButtonInfo& r) { return !r.TabSheet || indexOf(r.TabSheet) < 0; });
}

void TGPageControl::RefreshTabCaptions()
{
    for (int t = 0; t < FBar->count(); ++t)
        for (int b = 0; b < int(FButtons.size()); ++b) {
            const TTabButtonState s = GetButtonState(t, b);
            SetButtonVisible(t, b, s.Visible, s.Down);
        }
}

QString TGPageControl::TabButtonSpaces() const
{
    if (FBar->count() == 0)
        return QString();
    const int h = FBar->tabRect(0).height() - 2;
    int sw = QFontMetrics(FBar->font()).horizontalAdvance(QLatin1Char(' '));
    if (sw == 0)
        sw = 2;
    return QString((SpaceButtons + (h + SpaceButtons) * int(FButtons.size())) / sw, QLatin1Char(' '));
}

QRect TGPageControl::ComputeButtonRect(const QRect& tabRect, bool active, int button, int visibleCount, int spaceButtons,
                                       TButtonPosition pos, bool stretch, const QSize& imageSize)
{
    const int shrink = stretch ? 3 : 1;
    const QRect r = tabRect.adjusted(shrink, shrink, -shrink, -shrink);
    const int side = r.height();
    QRect sq;
    if (pos == TButtonPosition::bpRight)
        sq = QRect(r.right() + 1 - spaceButtons - side, r.top(), side, side);
    else
        sq = QRect(r.left() + spaceButtons, r.top(), side, side);
    sq.translate(0, active ? -1 : 1);
    const int shift = std::max(0, visibleCount - button - 1) * (side + spaceButtons);
    sq.translate(pos == TButtonPosition::bpRight ? -shift : shift, 0);
    if (!stretch && imageSize.width() <= sq.width() && imageSize.height() <= sq.height())
        sq = QRect(sq.left() + (sq.width() - imageSize.width()) / 2, sq.top() + (sq.height() - imageSize.height()) / 2,
                   imageSize.width(), imageSize.height());
    return sq;
}

QRect TGPageControl::ButtonRect(int tab, int button, int visibleCount, bool hot)
{
    if (tab < 0 || tab >= FBar->count() || button < 0 || button >= int(FButtons.size()))
        return {};
    const TTabButton& b = FButtons[size_t(button)];
    const QPixmap* img = b.ImageFor(GetButtonState(tab, button), hot, FLButtonDown);
    if (!img)
        return {};
    return ComputeButtonRect(FBar->tabRect(tab), tab == FBar->currentIndex(), button, visibleCount, SpaceButtons,
                             FButtonPosition, b.Stretch, img->size());
}

int TGPageControl::ButtonAt(const QPoint& p, int tab)
{
    if (tab < 0)
        return -1;
    if (DrawButtonsOnActiveTabOnly && GetPageIndexForTab(tab) != currentIndex())
        return -1;
    const int v = GetCountVisibleButtons(tab);
    for (int b = 0; b < int(FButtons.size()); ++b) {
        if (!GetButtonState(tab, b).Visible)
            continue;
        if (ButtonRect(tab, b, v, false).contains(p))
            return b;
    }
    return -1;
}

bool TGPageControl::IsButtonRect(int x, int y)
{
    if (FListTabButtonInfo.empty())
        return false;
    const int tab = FBar->tabAt(QPoint(x, y));
    if (tab < 0)
        return false;
    const int n = int(FListTabButtonInfo.back().ArrayTabButtons.size());
    const int v = GetCountVisibleButtons(tab);
    for (int b = 0; b < n; ++b)
        if (ButtonRect(tab, b, v, false).contains(QPoint(x, y)))
            return true;
    return false;
}

void TGPageControl::DropOnTab(int tab)
{
    const int old = currentIndex();
    const int target = GetPageIndexForTab(tab);
    if (!AutoDragDropPages || target < 0 || target == old)
        return;
    FBar->moveTab(old, target);
    setCurrentIndex(target);
    if (OnSwapPages)
        OnSwapPages(this, target, old);
}

void TGPageControl::requestButtonHint(int tab, int button)
{
    const TTabButtonState s = GetButtonState(tab, button);
    if (!s.Visible)
        return;
    const TTabButton& b = FButtons[size_t(button)];
    QString hint = !s.Enabled ? b.HintDisabled : s.Down ? b.HintDown : b.HintNormal;
    if (OnTabButtonOnHint)
        OnTabButtonOnHint(this, hint, tab, button);
    GlobalHintWindow().ShowHintAfterDelay(hint, kHintDelay);
}

bool TGPageControl::HandlePress(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int tab = FBar->tabAt(pos);
    const int button = ButtonAt(pos, tab);
    bool handled = false;
    if (e->button() == Qt::LeftButton) {
        FClickedInButtonRect = false;
        if (button >= 0) {
            FClickedInButtonRect = true;
            handled = true; // a press on a button never changes the page
            const TTabButtonState before = GetButtonState(tab, button);
            if (before.Enabled) {
                FLastTabIndexClick = tab;
                GlobalHintWindow().ReleaseHandle();
                FLButtonDown = true;
                repaintTab(tab);
                if (OnTabButtonMouseDown)
                    OnTabButtonMouseDown(this, Qt::LeftButton, tab, button);
                if (!(GetButtonState(tab, button) == before))
                    requestButtonHint(tab, button);
            }
        } else {
            FPressPos = pos;
            FPressTab = tab;
        }
        if (tab != FLastTabIndexClick) {
            FLastTabIndexClick = tab;
            repaintTab(tab);
        }
    } else if (e->button() == Qt::RightButton) {
        if (button >= 0 && GetButtonState(tab, button).Enabled) {
            GlobalHintWindow().ReleaseHandle();
            FLButtonDown = false;
            repaintTab(tab);
            if (OnTabButtonMouseDown)
                OnTabButtonMouseDown(this, Qt::RightButton, tab, button);
        }
        handled = tab != FBar->currentIndex();
    }
    return handled;
}

void TGPageControl::HandleMove(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int tab = FBar->tabAt(pos);
    if (tab == FBar->currentIndex()) {
        if (FLastTabIndex >= 0)
            repaintTab(FLastTabIndex);
        FLastTabIndex = -1;
    } else if (tab != FLastTabIndex) {
        repaintTab(FLastTabIndex);
        FLastTabIndex = tab;
        repaintTab(tab);
    }
    const int button = ButtonAt(pos, tab);
    if (button == FLastButtonIndex && (button < 0 || tab == FLastTabButton)) {
        if (FLastTabHintIndex != tab && button < 0) {
            FLastTabHintIndex = tab;
            if (tab >= 0) {
                QString hint;
                if (OnTabHint)
                    OnTabHint(this, hint, tab);
                if (!hint.isEmpty()) {
                    GlobalHintWindow().ReleaseHandle();
                    GlobalHintWindow().ShowHintAfterDelay(hint, kHintDelay);
                }
            } else {
                GlobalHintWindow().ReleaseHandle();
            }
        } else if (AutoDragDropPages) {
            const bool onlyLeft = e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier;
            if (onlyLeft && !FDragging && !FClickedInButtonRect && FPressTab >= 0 &&
                (pos - FPressPos).manhattanLength() >= QApplication::startDragDistance())
                FDragging = true;
            else if (!(e->buttons() & Qt::LeftButton) && FDragging)
                FDragging = false;
        }
        return;
    }
    FLButtonDown = false;
    const int oldTab = FLastTabButton;
    FLastTabButton = button >= 0 ? tab : -1;
    FLastButtonIndex = button;
    FLastTabHintIndex = -1;
    repaintTab(tab >= 0 ? tab : oldTab);
    if (button >= 0)
        requestButtonHint(tab, button);
    else
        GlobalHintWindow().ReleaseHandle();
}

bool TGPageControl::HandleRelease(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int tab = FBar->tabAt(pos);
    const int button = ButtonAt(pos, tab);
    if (FDragging && e->button() == Qt::LeftButton) {
        FDragging = false;
        FPressTab = -1;
        DropOnTab(tab);
        return true;
    }
    FPressTab = -1;
    if (button >= 0 && GetButtonState(tab, button).Enabled) {
        if (e->button() == Qt::LeftButton && FLButtonDown) {
            FLButtonDown = false;
            repaintTab(tab);
            if (OnTabButtonMouseUp)
                OnTabButtonMouseUp(this, Qt::LeftButton, tab, button);
        } else if (e->button() == Qt::RightButton) {
            FLButtonDown = false;
            repaintTab(tab);
            if (OnTabButtonMouseUp)
                OnTabButtonMouseUp(this, Qt::RightButton, tab, button);
            return true;
        }
    }
    FLButtonDown = false;
    return false;
}

void TGPageControl::HandleLeave()
{
    GlobalHintWindow().ReleaseHandle();
    const int oldTab = FLastTabIndex >= 0 ? FLastTabIndex : FLastTabButton;
    FLastTabIndex = FLastButtonIndex = FLastTabHintIndex = FLastTabButton = -1;
    FLButtonDown = false;
    repaintTab(oldTab);
}

void TGPageControl::PaintTabs(QPainter& p)
{
    const QColor face = palette().color(QPalette::Button);
    const int active = FBar->currentIndex();
    auto drawTab = [&](int i) {
        const QRect tr = FBar->tabRect(i);
        const bool isActive = i == active;
        const int page = GetPageIndexForTab(i) >= 0 ? i : i;
        QWidget* w = widget(page);
        const bool enabled = w ? w->isEnabled() : true;
        p.fillRect(tr, isActive ? palette().color(QPalette::Window) : face);
        const QRect inner = tr.adjusted(2, 2, -2, -2);
        if (!isActive && FBackgroundTabColor != face) {
            // Three quarters white at the top down to seven eighths of the colour.
            const QColor top = average(average(FBackgroundTabColor, Qt::white), Qt::white);
            const QColor bottom = average(average(average(FBackgroundTabColor, Qt::black), FBackgroundTabColor), FBackgroundTabColor);
            const int h = std::max(1, inner.height());
            for (int y = 0; y < h; ++y) {
                const double t = h > 1 ? double(y) / (h - 1) : 0.0;
                p.fillRect(QRect(inner.left(), inner.top() + y, inner.width(), 1),
                           QColor(int(top.red() + (bottom.red() - top.red()) * t), int(top.green() + (bottom.green() - top.green()) * t),
                                  int(top.blue() + (bottom.blue() - top.blue()) * t)));
            }
        } else if (i == FLastTabIndex) {
            p.fillRect(inner, face.lighter(106));
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(tr.adjusted(0, isActive ? 0 : 2, -1, isActive ? 0 : -1));
        QString text = FIsHTML && !HTMLCaption(page).isEmpty() ? HTMLCaption(page) : FBar->tabText(i);
        text.replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (!FRender)
            FRender = std::make_unique<HtmlLabelRenderer>();
        FRender->prepare(text, FBar->font());
        const QColor disabledColour = average(average(Qt::black, FBackgroundTabColor), FBackgroundTabColor);
        FRender->draw(p, QPoint(tr.left() + 6, tr.top() + 2 + (isActive ? 0 : 1)), enabled ? QColor() : disabledColour);
        const int v = GetCountVisibleButtons(i);
        if (v > 0 && (!DrawButtonsOnActiveTabOnly || isActive)) {
            for (int b = 0; b < int(FButtons.size()); ++b) {
                const TTabButtonState s = GetButtonState(i, b);
                if (!s.Visible)
                    continue;
                const bool hot = i == FLastTabButton && b == FLastButtonIndex;
                const QPixmap* img = FButtons[size_t(b)].ImageFor(s, hot, FLButtonDown);
                const QRect br = ButtonRect(i, b, v, hot);
                if (!img || br.isEmpty() || !tr.contains(br))
                    continue;
                p.drawPixmap(br, *img);
            }
        }
    };
    for (int i = 0; i < FBar->count(); ++i)
        if (i != active)
            drawTab(i);
    if (active >= 0)
        drawTab(active);
}

} // namespace tw::ui
