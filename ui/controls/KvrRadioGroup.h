#pragma once
// A group box whose body is a list of radio items drawn by the control, in
// one or more columns; OnChange reports checked changes at the end of an
// update batch of the items.
#include "ui/controls/KvrGroupBox.h"

#include <QStringList>

namespace tw::ui {

class TKvrCustomRadioGroup : public TKvrCustomGroupBox {
public:
    enum class ItemsChangeEvent { Checked, Caption, Hint, Enabled };
    enum class ItemsOption : std::uint8_t { ItemIndexSetSilenced, RowVisibilityTop, RowVisibilityBottom, DebugRects,
                                            DrawHotFocusRect, FullControl };
    using TItemsOptions = std::uint8_t;
    static constexpr TItemsOptions ibit(ItemsOption o) { return TItemsOptions(1u << unsigned(o)); }
    enum class Scope { Caption, Alias };

    class TRadioButtons;

    class TRadioButton : public TButtonCollectionItem {
    public:
        explicit TRadioButton(TButtonCollection* c);
        bool Click() override;
        HtmlLabelRenderer& Renderer() { return FHTMLRenderer; }
        TRadioItemRects Rects;

    protected:
        void PropertyChanged(int Code) override;

    private:
        HtmlLabelRenderer FHTMLRenderer;
    };

    class TRadioButtons : public TButtonCollection {
    public:
        explicit TRadioButtons(TKvrCustomRadioGroup* owner);
        TRadioButton* Add() { return TButtonCollection::Add<TRadioButton>(); }
        void Add(const QStringList& AValues, Scope AScope);
        void Remove(const QStringList& AValues, Scope AScope);
        int IndexOf(const QString& AValue, Scope AScope) const;
        bool IndexOf(const QString& AValue, Scope AScope, int& AIndex) const;
        void SetCaptions(const QStringList& Captions);
        TRadioButton* GetItemByIndex(int Index) const { return static_cast<TRadioButton*>(ItemAt(Index)); }
        // Throws rtl::Exception when no item has the alias (or it is empty).
        TRadioButton* GetItemByAlias(const QString& AAlias) const;

        TKvrCustomMargins& Margins() { return FMargins; }
        VAlignment VAlign() const { return FVAlign; }
        void setVAlign(VAlignment v);
        int CaptionIdent() const { return FCaptionIdent; }
        void setCaptionIdent(int v);
        TItemsOptions Options() const { return FOptions; }
        void setOptions(TItemsOptions v);
        bool hasOption(ItemsOption o) const { return FOptions & ibit(o); }
        std::function<void(TKvrCustomRadioGroup*, ItemsChangeEvent)> OnChange;

        TKvrCustomRadioGroup* Group() const { return FGroup; }

    protected:
        void Update(TButtonCollectionItem* item) override;
        void Added(TButtonCollectionItem* item) override;

    private:
        friend class TKvrCustomRadioGroup;
        friend class TRadioButton;
        TKvrCustomRadioGroup* FGroup;
        bool FSilenced = false;
        TKvrCustomMargins FMargins;
        int FCaptionIdent = 4;
        VAlignment FVAlign = VAlignment::Top;
        TItemsOptions FOptions;
        int FItemsCheckedCount = 0;
        int FItemsCaptionChangeCount = 0;
    };

    explicit TKvrCustomRadioGroup(QWidget* parent = nullptr);
    ~TKvrCustomRadioGroup() override;

    TRadioButtons& Items() { return *FItems; }
    int ItemIndex() const;
    // Throws rtl::Exception for an index that is no item's (other than -1).
    void setItemIndex(int v);
    TRadioButton* ItemChecked() const { return FItemChecked; }
    int Columns() const { return FColumns; }
    void setColumns(int v);
    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool v);
    int ItemOver() const { return FItemOver; }
    KRect ItemsArea() const { return FItemsArea; }
    const TRadioLayout& ItemsLayout() const { return FItemsLayout; }
    // The wished height, -1 without auto size.
    int WishedHeight() const;

    void Loaded() override;
    void Invalidate() override;
    void Changed(int Kind, bool Invalidate) override;
    void HandleMouseMove(const QPoint& P) override;
    void HandleClick() override;

    void ItemsChanged();

protected:
    void Paint(QPainter& Canvas) override;
    void leaveEvent(QEvent*) override;

private:
    bool itemMayHover(const TRadioButton* item) const;
    void layoutItems();

    std::unique_ptr<TRadioButtons> FItems;
    KRect FItemsArea;
    int FItemOver = -1;
    int FColumns = 1;
    TRadioLayout FItemsLayout;
    TRadioButton* FItemChecked = nullptr;
    bool FAutoSize = false;
    int FLaidOutHeaderH = -1;
};

using TKvrRadioGroup = TKvrCustomRadioGroup;

} // namespace tw::ui
