#pragma once
// Fits a text or a file path into a width (or a number of characters) by
// cutting it and inserting "..." where text was removed.
#include <QString>

namespace tw::ui {

// Measures a text in pixels (or any unit); plain and HTML measurers exist.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual int width(const QString& text) const = 0;
};

// One unit per character outside tags, an entity ("&...;") one unit: the
// fixed measurer of twtool and of the tests.
class TCharCountMeasurer final : public ITextMeasurer {
public:
    explicit TCharCountMeasurer(bool html) : FHtml(html) {}
    int width(const QString& text) const override;

private:
    bool FHtml;
};

class TKvrShrink {
public:
    enum TDirection : unsigned char { sdLeft, sdRight };

    static QString TextToWidth(const QString& AText, const ITextMeasurer& ACanvas, int AWidth);
    static QString FileNameToWidth(const QString& AFileName, const ITextMeasurer& ACanvas, int AWidth,
                                   TDirection AShrinkDirection);
    static QString FileNameToLength(const QString& AFileName, int ALength);
    static QString FirstPartToWidth(const QString& ATextPart1, const QString& ATextPart2,
                                    const ITextMeasurer& ACanvas, int AWidth);
    // AHtml measures texts of the program's HTML subset.
    static QString HTMLTextToWidth(const QString& AText, const ITextMeasurer& AHtml, int AMaxWidth,
                                   int& ATextWidth, TDirection AShrinkDirection);
    static QString HTMLTextToWidth(const QString& AText, const ITextMeasurer& AHtml, int AWidth,
                                   TDirection AShrinkDirection);
    static QString HTMLFileNameToWidth(const QString& AFileName, const ITextMeasurer& AHtml, int AMaxWidth,
                                       int& ATextWidth);
    static QString HTMLFileNameToWidth(const QString& AFileName, const ITextMeasurer& AHtml, int AWidth);
    // Cuts an HTML text until text + "..." is narrower than ARoom, re-adding the
    // closing tags of elements still open in front of the marker.
    static QString HTMLTextToWidthClosingTags(const QString& AText, const ITextMeasurer& AHtml, int ARoom);
    // The width of a status-bar panel that FileNameToPanel fits a path into.
    static int PanelWidth(const int* rightEdges, int partCount, int panelIndex, int clientWidth,
                          bool sizeGripValid, bool sizeGripShown);

    static const QString& Marker();
};

} // namespace tw::ui
