#pragma once
// A small image button that keeps itself beside another control (its
// associate) and follows it when the associate moves or is resized.
#include "ui/text/KvrControlsCore.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tw::ui {

class TKvrImageList;

class TKvrLinkedButton : public QWidget {
public:
    enum class TImageLayout { ImageTop, ImageCenter, ImageBottom };

    explicit TKvrLinkedButton(QWidget* parent = nullptr);
    ~TKvrLinkedButton() override;

    QWidget* Associate() const { return FAssociate; }
    // Throws rtl::Exception for the button itself.
    void setAssociate(QWidget* a);
    TAssociateAlign AssociateAlign() const { return FAssociateAlign; }
    void setAssociateAlign(TAssociateAlign v);
    TAssociateSide AssociateSide() const { return FAssociateSide; }
    void setAssociateSide(TAssociateSide v);
    int Spacing() const { return FSpacing; }
    void setSpacing(int v);
    bool Flat() const { return FFlat; }
    void setFlat(bool v);
    int ImageIndex() const { return FImageIndex; }
    void setImageIndex(int v);
    TImageLayout Layout() const { return FLayout; }
    void setLayout(TImageLayout v);
    int Margin() const { return FMargin; }
    void setMargin(int v); // below -1 ignored
    bool Transparent() const { return FTransparent; }
    void setTransparent(bool v);
    TKvrImageList* Images() const { return FImages; }
    void setImages(TKvrImageList* v);
    std::function<void(TKvrLinkedButton*)> OnClick;

    bool isHot() const { return FMouseInControl; }
    bool isPressed() const { return FDragging && FPressedLook; }
    void Reposition();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void release();

    bool FDragging = false;
    bool FPressedLook = false;
    bool FTransparent = true;
    int FMargin = -1;
    bool FFlat = true;
    bool FMouseInControl = false;
    TKvrImageList* FImages = nullptr;
    int FImageIndex = -1;
    QPointer<QWidget> FAssociate;
    int FSpacing = 4;
    TImageLayout FLayout = TImageLayout::ImageCenter;
    TAssociateAlign FAssociateAlign = TAssociateAlign::aaCenter;
    TAssociateSide FAssociateSide = TAssociateSide::asRight;
};

} // namespace tw::ui
