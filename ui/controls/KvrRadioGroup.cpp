#include "ui/controls/KvrRadioGroup.h"
#include "ui/controls/KvrStyles.h"

#include "platform/rtl/Exception.h"

#include <QPainter>
#include <QStyleOption>

namespace tw::ui {

using RG = TKvrCustomRadioGroup;

// ---- items

RG::TRadioButton::TRadioButton(TButtonCollection* c) : TButtonCollectionItem(c, QStringLiteral("TRadioButton")) {}

bool RG::TRadioButton::Click()
{
    if (Checked())
        return false;
    TButtonCollection* c = Collection();
    c->BeginUpdate();
    struct End {
        TButtonCollection* c;
        ~End() { c->EndUpdate(); }
    } end{c};
    setChecked(true);
    return TButtonCollectionItem::Click();
}

void RG::TRadioButton::PropertyChanged(int Code)
{
    auto* items = static_cast<TRadioButtons*>(Collection());
    if (!items)
        return;
    if (Code == 5) {
        if (Rects.Caption.Width() > 0)
            FHTMLRenderer.prepare(Caption(), items->FGroup->font(), Rects.Caption.Width(), true);
        ++items->FItemsCaptionChangeCount;
    } else if (Code == 6) {
        ++items->FItemsCheckedCount;
        if (Checked()) {
            for (int i = 0; i < items->Count(); ++i)
                if (items->ItemAt(i) != this)
                    items->ItemAt(i)->setChecked(false);
            items->FGroup->FItemChecked = this;
        } else if (items->FGroup->FItemChecked == this) {
            items->FGroup->FItemChecked = nullptr;
        }
    }
}

RG::TRadioButtons::TRadioButtons(TKvrCustomRadioGroup* owner)
    : TButtonCollection(owner), FGroup(owner), FMargins(owner),
      FOptions(ibit(ItemsOption::ItemIndexSetSilenced) | ibit(ItemsOption::RowVisibilityBottom) |
               ibit(ItemsOption::FullControl))
{
    FMargins.SetDefault(0, 10);
    FMargins.SetDefault(1, 10);
    FMargins.OnChange = [this](TKvrCustomMargins*) { FGroup->ItemsChanged(); };
}

void RG::TRadioButtons::Add(const QStringList& AValues, Scope AScope)
{
    BeginUpdate();
    for (const QString& v : AValues) {
        TRadioButton* item = Add();
        if (AScope == Scope::Caption)
            item->setCaption(v);
        else
            item->setAlias(v);
    }
    EndUpdate();
}

void RG::TRadioButtons::Remove(const QStringList& AValues, Scope AScope)
{
    BeginUpdate();
    for (int i = Count() - 1; i >= 0; --i) {
        const auto* item = ItemAt(i);
        const QString key = AScope == Scope::Caption ? item->Caption() : item->Alias();
        if (AValues.contains(key))
            Delete(i);
    }
    EndUpdate();
}

int RG::TRadioButtons::IndexOf(const QString& AValue, Scope AScope) const
{
    for (int i = 0; i < Count(); ++i) {
        const auto* item = ItemAt(i);
        if ((AScope == Scope::Caption ? item->Caption() : item->Alias()) == AValue)
            return i;
    }
    return -1;
}

bool RG::TRadioButtons::IndexOf(const QString& AValue, Scope AScope, int& AIndex) const
{
    AIndex = IndexOf(AValue, AScope);
    return AIndex >= 0;
}

void RG::TRadioButtons::SetCaptions(const QStringList& Captions)
{
    if (Captions.size() != Count())
        return;
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        ItemAt(i)->setCaption(Captions[i]);
    EndUpdate();
}

RG::TRadioButton* RG::TRadioButtons::GetItemByAlias(const QString& AAlias) const
{
    if (!AAlias.isEmpty())
        for (int i = 0; i < Count(); ++i)
            if (ItemAt(i)->Alias() == AAlias)
                return GetItemByIndex(i);
    throw rtl::Exception(
        QStringLiteral("There is no such button with alias: \"%1\" in \"%2\"!").arg(AAlias, FGroup->objectName()));
}

void RG::TRadioButtons::setVAlign(VAlignment v)
{
    if (v == FVAlign)
        return;
    FVAlign = v;
    FGroup->ItemsChanged();
}

void RG::TRadioButtons::setCaptionIdent(int v)
{
    if (v == FCaptionIdent)
        return;
    FCaptionIdent = v;
    FGroup->ItemsChanged();
}

void RG::TRadioButtons::setOptions(TItemsOptions v)
{
    if (v == FOptions)
        return;
    FOptions = v;
    FGroup->ItemsChanged();
}

void RG::TRadioButtons::Added(TButtonCollectionItem* item)
{
    auto* r = static_cast<TRadioButton*>(item);
    r->Renderer().prepare(r->Caption(), FGroup->font());
}

void RG::TRadioButtons::Update(TButtonCollectionItem* item)
{
    FGroup->ItemsChanged();
    if (item || FGroup->isLoading())
        return;
    FItemsCaptionChangeCount = 0;
    if (FItemsCheckedCount <= 0)
        return;
    struct Reset {
        int& n;
        ~Reset() { n = 0; }
    } reset{FItemsCheckedCount};
    if (!FSilenced && OnChange)
        OnChange(FGroup, ItemsChangeEvent::Checked);
}

// ---- group

TKvrCustomRadioGroup::TKvrCustomRadioGroup(QWidget* parent) : TKvrCustomGroupBox(parent)
{
    FAcceptsControls = false;
    FItems = std::make_unique<TRadioButtons>(this);
    FItemsArea = GroupBoxClientArea(width(), height(), Layout().HeaderH, Ctl3D());
}

TKvrCustomRadioGroup::~TKvrCustomRadioGroup() { FItems.reset(); }

int TKvrCustomRadioGroup::ItemIndex() const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->ItemAt(i)->Checked())
            return i;
    return -1;
}

void TKvrCustomRadioGroup::setItemIndex(int v)
{
    if (v == -1) {
        for (int i = 0; i < FItems->Count(); ++i)
            FItems->ItemAt(i)->setChecked(false);
        return;
    }
    if (v < 0 || v >= FItems->Count())
        throw rtl::Exception(QStringLiteral("Index (%1) is out of bounds").arg(v));
    FItems->FSilenced = FItems->hasOption(ItemsOption::ItemIndexSetSilenced);
    struct Unsilence {
        bool& f;
        ~Unsilence() { f = false; }
    } unsilence{FItems->FSilenced};
    FItems->BeginUpdate();
    FItems->ItemAt(v)->setChecked(true);
    FItems->EndUpdate();
}

void TKvrCustomRadioGroup::setColumns(int v)
{
    if (v == 0 || v == FColumns)
        return;
    FColumns = std::clamp(v, 1, 32);
    ItemsChanged();
}

void TKvrCustomRadioGroup::setAutoSize(bool v)
{
    FAutoSize = v;
    ItemsChanged();
}

int TKvrCustomRadioGroup::WishedHeight() const
{
    if (isLoading())
        return -1;
    TRadioLayoutInput in;
    in.Area = FItemsArea;
    in.Count = FItems->Count();
    in.MarginTop = FItems->FMargins.Top();
    return RadioGroupAutoHeight(FItemsLayout, in, Ctl3D());
}

void TKvrCustomRadioGroup::layoutItems()
{
    // The header may have changed height since the last size change.
    FItemsArea = GroupBoxClientArea(width(), height(), Layout().HeaderH, Ctl3D());
    FLaidOutHeaderH = Layout().HeaderH;
    TRadioLayoutInput in;
    in.Area = FItemsArea;
    in.Count = FItems->Count();
    in.Columns = FColumns;
    in.MarginLeft = FItems->FMargins.Left();
    in.MarginTop = FItems->FMargins.Top();
    in.CaptionIdent = FItems->FCaptionIdent;
    in.VAlign = FItems->FVAlign;
    in.RowVisibilityTop = FItems->hasOption(ItemsOption::RowVisibilityTop);
    in.RowVisibilityBottom = FItems->hasOption(ItemsOption::RowVisibilityBottom);
    in.CaptionHeight = [this](int i, int w) {
        TRadioButton* item = FItems->GetItemByIndex(i);
        item->Renderer().prepare(item->Caption(), font(), w, true);
        return item->Caption().isEmpty() ? 0 : item->Renderer().size().height();
    };
    FItemsLayout = LayoutRadioItems(in);
    for (int i = 0; i < FItems->Count(); ++i)
        FItems->GetItemByIndex(i)->Rects = FItemsLayout.Items[size_t(i)];
}

void TKvrCustomRadioGroup::ItemsChanged()
{
    if (isLoading() || !FItems)
        return;
    layoutItems();
    if (FAutoSize) {
        const int h = WishedHeight();
        if (h > 0 && h != height())
            resize(width(), h);
    }
    update();
}

void TKvrCustomRadioGroup::Invalidate()
{
    TKvrCustomGroupBox::Invalidate();
    if (FItems && !isLoading() && Layout().HeaderH != FLaidOutHeaderH)
        ItemsChanged();
}

void TKvrCustomRadioGroup::Loaded()
{
    TKvrCustomGroupBox::Loaded();
    FItemsArea = GroupBoxClientArea(width(), height(), Layout().HeaderH, Ctl3D());
    ItemsChanged();
    if (FItems->Count() > 0 && ItemIndex() < 0)
        setItemIndex(0);
}

void TKvrCustomRadioGroup::Changed(int Kind, bool Inv)
{
    if (Kind == ChangeKind::Font && FItems)
        for (int i = 0; i < FItems->Count(); ++i)
            FItems->GetItemByIndex(i)->Renderer().prepare(FItems->ItemAt(i)->Caption(), font());
    TKvrCustomGroupBox::Changed(Kind, Inv);
    if ((Kind == ChangeKind::Bounds || Kind == ChangeKind::Font) && FItems) {
        FItemsArea = GroupBoxClientArea(width(), height(), Layout().HeaderH, Ctl3D());
        if (!isLoading())
            layoutItems();
    }
}

bool TKvrCustomRadioGroup::itemMayHover(const TRadioButton* item) const
{
    return item->Enabled() && (!ShowCheckbox() || Checked());
}

void TKvrCustomRadioGroup::HandleMouseMove(const QPoint& P)
{
    int over = -1;
    if (isEnabled() && P.y() >= FItemsArea.Top) {
        const bool full = FItems->hasOption(ItemsOption::FullControl);
        for (int i = 0; i < FItems->Count(); ++i) {
            const TRadioButton* item = FItems->GetItemByIndex(i);
            if (!item->Rects.Visible || !itemMayHover(item))
                continue;
            if ((full ? item->Rects.Control : item->Rects.Button).Contains(P)) {
                over = i;
                break;
            }
        }
    }
    if (over >= 0) {
        SetHintText(FItems->ItemAt(over)->Hint());
    } else {
        TKvrCustomGroupBox::HandleMouseMove(P);
    }
    if (over != FItemOver) {
        FItemOver = over;
        update();
    }
}

void TKvrCustomRadioGroup::HandleClick()
{
    if ((ShowCheckbox() && hasOption(Option::DisableChildControlsIfUnchecked) && !Checked()) || !isEnabled() ||
        FItemOver < 0) {
        TKvrCustomGroupBox::HandleClick();
        return;
    }
    TRadioButton* item = FItems->GetItemByIndex(FItemOver);
    if (item->Enabled() && !item->Checked())
        item->Click();
}

void TKvrCustomRadioGroup::leaveEvent(QEvent* e)
{
    TKvrCustomGroupBox::leaveEvent(e);
    if (FItemOver != -1) {
        FItemOver = -1;
        update();
    }
    SetHintText(QString());
}

void TKvrCustomRadioGroup::Paint(QPainter& p)
{
    TKvrCustomGroupBox::Paint(p);
    if (FItemsLayout.ColumnsWidth < 36)
        return;
    const bool boxGate = ShowCheckbox() && hasOption(Option::DisableChildControlsIfUnchecked);
    for (int i = 0; i < FItems->Count(); ++i) {
        TRadioButton* item = FItems->GetItemByIndex(i);
        if (!item->Rects.Visible)
            continue;
        const bool hot = i == FItemOver;
        const bool enabled = isEnabled() && item->Enabled() && (!boxGate || Checked());
        KvrElementStyle e;
        if (item->Checked())
            e = !enabled ? KvrElementStyle::RadioButtonCheckedDisabled
                         : hot ? KvrElementStyle::RadioButtonCheckedHot : KvrElementStyle::RadioButtonChecked;
        else
            e = !enabled ? KvrElementStyle::RadioButtonUncheckedDisabled
                         : hot ? KvrElementStyle::RadioButtonUncheckedHot : KvrElementStyle::RadioButtonUnchecked;
        if (isThemedPaint())
            ThemedElements::Draw(e, p, item->Rects.Button.toQRect(), nullptr, this);
        else
            NonThemedElements::Draw(e, p, item->Rects.Button.toQRect(), nullptr, this);
        const QRect cap = item->Rects.Caption.toQRect();
        if (cap.width() > 0)
            item->Renderer().draw(p, cap.topLeft(), QColor(), !enabled, palette());
        if (hot && enabled && FItems->hasOption(ItemsOption::FullControl) &&
            FItems->hasOption(ItemsOption::DrawHotFocusRect)) {
            QStyleOptionFocusRect fr;
            fr.initFrom(this);
            fr.rect = cap.adjusted(-2, -2, 2, 2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
        }
    }
}

} // namespace tw::ui
