#pragma once
// A painted radio button with an HTML caption that joins radio groups
// through the group protocol; a checked button cannot be unchecked by the mouse.
#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/controls/KvrClasses.h"
#include "ui/controls/KvrGrouping.h"

namespace tw::ui {

class TKvrCustomRadioButton : public TKvrGraphicControl, public IKvrGroup {
public:
    enum class ControlType { Control, RadioButton, Caption };
    // Raised before a click checks the button; may veto or change the new state.
    using TNotifyEvent = std::function<void(TKvrCustomRadioButton* ASender, bool& ANewState)>;

    explicit TKvrCustomRadioButton(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void setCaption(const QString& v);
    bool Checked() const { return FChecked; }
    void setChecked(bool v);
    TKvrGroupIndex GroupIndex() const { return FGroupIndex; }
    void setGroupIndex(TKvrGroupIndex v);
    int CaptionIdent() const { return FCaptionIdent; }
    void setCaptionIdent(int v);
    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool v);
    TNotifyEvent OnClick;

    HtmlLabelRenderer& HTMLRender() { return FHTMLRender; }
    KRect RectOf(ControlType t) const { return FControlRects[int(t)]; }
    ControlType ControlOver() const { return FControlOver; }
    // The auto-size wish: the caption's right edge and the taller of glyph and caption.
    QSize WishedSize() const;

    void Loaded() override;
    void Invalidate() override;
    void Changed(int Kind, bool Invalidate) override;
    TKvrGroupIndex GetGroupIndex() const override { return FGroupIndex; }
    std::intptr_t GroupNotify(QWidget* ASender, int Code, std::intptr_t p1, std::intptr_t* p2) override;
    QSize sizeHint() const override { return WishedSize(); }

protected:
    void Paint(QPainter& Canvas) override;
    void UpdateRects(bool takeFont);
    void applyAutoSize();
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void setControlOver(ControlType t);
    void click();

    QString FCaption;
    int FCaptionIdent = 4;
    TKvrGroupIndex FGroupIndex = 0;
    bool FChecked = false;
    HtmlLabelRenderer FHTMLRender;
    KRect FControlRects[3];
    ControlType FControlOver = ControlType::Control;
    bool FAutoSize = false;
    bool FPressed = false;
};

using TKvrRadioButton = TKvrCustomRadioButton;

} // namespace tw::ui
