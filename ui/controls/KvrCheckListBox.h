#pragma once
// A check list with adjustable room around the check box, items in the
// program's HTML subset (shortened with "..." when too wide), header items
// without check box, and a hint with the full text of a cut item.
#include <QColor>
#include <QListWidget>

namespace tw::ui {

class HtmlLabelRenderer;

class TKvrCheckListBox : public QListWidget {
public:
    explicit TKvrCheckListBox(QWidget* parent = nullptr);
    ~TKvrCheckListBox() override;

    int CheckboxLeftOffset() const { return FCheckboxLeftOffset; }
    int CheckboxRightOffset() const { return FCheckboxRightOffset; }
    void setCheckboxLeftOffset(int v);
    void setCheckboxRightOffset(int v);
    QString DefaultHint;
    QColor HeaderColor;
    QColor HeaderBackgroundColor;

    QListWidgetItem* addCheckItem(const QString& text, bool checked = false);
    QListWidgetItem* addHeader(const QString& text);
    bool isHeader(int row) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool on);

    // Geometry of one row, in viewport coordinates.
    QRect checkBoxCell(int row) const; // empty for a header
    QRect textRect(int row) const;
    QRect hitRect(int row) const;
    // The text as drawn: HTML items shortened with their closing tags.
    QString displayText(int row) const;
    // The hint for the mouse at a viewport position.
    QString hintAt(const QPoint& pos) const;
    // The room an item's text may take before it is cut.
    int textRoom() const;
    int itemTextWidth(int row) const;
    static QSize checkBoxSize();

    void paintRow(QPainter& painter, const QRect& itemRect, int row) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int m5() const { return 1; } // style services are always on here
    int m6() const { return FCheckboxRightOffset / 2 - m5() - 2; }
    int m7() const { return FCheckboxRightOffset - m6(); }
    int checkWidth() const { return checkBoxSize().width(); }
    HtmlLabelRenderer& renderer() const;
    void setHint(const QString& hint);

    int FCheckboxLeftOffset = 11;
    int FCheckboxRightOffset = 5;
    mutable HtmlLabelRenderer* FRender = nullptr;
    QString FCurrentHint;
};

} // namespace tw::ui
