#pragma once
// Single-line edits with up to two image buttons at the right end, a text
// hint and a tool tip with the whole text when it does not fit; and the
// password edit with an eye that shows the password while it is held and a
// check box image inside the edit.
#include "ui/controls/KvrClasses.h"
#include "ui/controls/KvrImageList.h"

#include <QLineEdit>

#include <memory>

namespace tw::ui {

class TKvrCustomEdit;

// The glyph of one edit button: a small widget at the edit's right end.
class TEditButtonGlyph : public QWidget {
public:
    TEditButtonGlyph(TKvrCustomEdit* edit, bool left);
    int ImageIndex() const { return FImageIndex; }
    void setImageIndex(int v);
    QRect FRect; // the glyph's bounds after the last layout

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    TKvrCustomEdit* FEdit;
    bool FLeft;
    int FImageIndex = -1;
};

class TKvrCustomEdit : public QLineEdit {
public:
    explicit TKvrCustomEdit(QWidget* parent = nullptr);
    ~TKvrCustomEdit() override;

    TKvrImageList* Images() const { return FImages; }
    void setImages(TKvrImageList* v);
    TEditButtonGlyph* LeftButton() const { return FLeftButton; }
    TEditButtonGlyph* RightButton() const { return FRightButton; }
    QString TextHint() const { return placeholderText(); }
    void setTextHint(const QString& v) { setPlaceholderText(v); }
    bool AutoHint() const { return FAutoHint; }
    void setAutoHint(bool v);
    std::function<void(TKvrCustomEdit*)> OnLeftButtonClick;
    std::function<void(TKvrCustomEdit*)> OnRightButtonClick;

    // The tool tip the edit shows now (empty: none) and where, on the screen.
    QString AutoHintText() const { return FHintText; }
    QRect AutoHintRect() const { return FHintRect; }
    // The screen the tool tip stays on (the edit's screen unless set).
    void setHintScreen(const QRect& r) { FHintScreen = r; }

    void UpdateEditMargins();
    void UpdateButtons();

protected:
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;
    void UpdateAutoHint();
    void freeHint();

    bool FCanShowHint = false;

private:
    TKvrImageList* FImages = nullptr;
    TEditButtonGlyph* FLeftButton;
    TEditButtonGlyph* FRightButton;
    bool FAutoHint = true;
    QString FHintText;
    QRect FHintRect;
    QRect FHintScreen;
};

using TKvrEdit = TKvrCustomEdit;

class TKvrCustomPasswordEdit : public TKvrCustomEdit {
public:
    explicit TKvrCustomPasswordEdit(QWidget* parent = nullptr);
    ~TKvrCustomPasswordEdit() override;

    bool Checked() const { return FRightButtonChecked; }
    void setChecked(bool v);
    bool ShowCheckbox() const { return RightButton()->isVisibleTo(this); }
    void setShowCheckbox(bool v);
    std::function<void(TKvrCustomPasswordEdit*)> OnCheckboxClick;

    TPasswordSource::State InitialState() const { return FSource.state(); }
    bool Peeking() const { return FPeeking; }
    bool EyeVisible() const { return LeftButton()->isVisibleTo(this); }
    // What other code reads as the edit's text: nothing while the password shows in clear.
    QString WindowText() const { return FPeeking ? QString() : text(); }

    // The eye and check box glyphs' mouse, as their watchers report it.
    void GlyphMouseDown(bool leftGlyph);
    void GlyphMouseUp(bool leftGlyph);
    void GlyphMouseLeave(bool leftGlyph);

protected:
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void updateEye();
    void endPeeking();

    std::unique_ptr<TKvrImageList> FOwnImages;
    TPasswordSource FSource;
    bool FPeeking = false;
    int FImageIdx[3] = {-1, -1, -1}; // eye, check box on, check box off
    bool FRightButtonChecked = false;
    bool FInUserEdit = false;
    TKvrWndProcProxy* FEyeProxy;
    TKvrWndProcProxy* FCheckProxy;
};

using TKvrPasswordEdit = TKvrCustomPasswordEdit;

// The password edit's pictures: eye, check box on, check box off (16 x 16).
QPixmap PasswordEditImage(int which);

} // namespace tw::ui
