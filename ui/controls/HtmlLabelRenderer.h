#pragma once
// Lays out, measures and draws captions of the program's HTML subset (texts
// that begin with "<html>"); every text passes the typography first.
#include "ui/text/HtmlTypograph.h"
#include "ui/text/KvrShrink.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QSize>
#include <QTextDocument>

class QPainter;

namespace tw::ui {

class HtmlLabelRenderer {
public:
    HtmlLabelRenderer();

    static bool IsHtml(const QString& text) { return text.startsWith(QStringLiteral("<html>"), Qt::CaseInsensitive); }

    // Width is used when wrap is set; otherwise the text lays out on its own lines.
    void prepare(const QString& text, const QFont& defaultFont, int width = 0, bool wrap = false);
    QSize size() const;
    // Draws at topLeft; a valid colorOverride paints every glyph in that colour,
    // disabled paints in the palette's disabled text colour.
    void draw(QPainter& painter, const QPoint& topLeft, const QColor& colorOverride = QColor(), bool disabled = false,
              const QPalette& palette = QPalette()) const;
    QString plainText() const;
    // The link target under a point relative to the text's top left; empty off a link.
    QString anchorAt(const QPoint& pos) const;

    THTMLTypograph& typograph() { return FTypograph; }

private:
    THTMLTypograph FTypograph;
    QTextDocument FDoc;
};

// Measures plain text with a font.
class TFontTextMeasurer final : public ITextMeasurer {
public:
    explicit TFontTextMeasurer(const QFont& font) : FFont(font) {}
    int width(const QString& text) const override;

private:
    QFont FFont;
};

// Measures HTML captions through the renderer with a default font.
class THtmlTextMeasurer final : public ITextMeasurer {
public:
    explicit THtmlTextMeasurer(const QFont& font) : FFont(font) {}
    int width(const QString& text) const override;

private:
    QFont FFont;
    mutable HtmlLabelRenderer FRenderer;
};

} // namespace tw::ui
