#pragma once
// A label that draws its caption through the HTML label renderer and reports
// clicks on links.
#include "ui/controls/HtmlLabelRenderer.h"

#include <QCheckBox>
#include <QWidget>
#include <functional>

namespace tw::ui {

class THtmlLabel : public QWidget {
public:
    explicit THtmlLabel(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    const QString& caption() const { return FCaption; }
    void setWordWrap(bool on);
    // The size of the caption laid out at the width (word wrap) or on its own lines.
    QSize measure(int width) const;
    QString plainText() const { return FRenderer.plainText(); }
    void setTextColor(const QColor& c);
    QSize sizeHint() const override;

    // Called with the target of a clicked link.
    std::function<void(const QString&)> onLinkClicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void relayout() const;
    QString FCaption;
    bool FWrap = true;
    QColor FColor;
    mutable HtmlLabelRenderer FRenderer;
    mutable int FLaidOutWidth = -2;
};

// A check box whose caption may be HTML ("<html>..."), drawn by the renderer.
class THtmlCheckBox : public QCheckBox {
public:
    explicit THtmlCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
    void setCaption(const QString& caption);
    const QString& caption() const { return FCaption; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString FCaption;
    HtmlLabelRenderer FRenderer;
};

} // namespace tw::ui
