#pragma once
// A list of same-sized images; disabled images are drawn greyed. Controls
// that show its images register a change handler.
#include <QPixmap>
#include <QVector>

#include <functional>
#include <map>

class QPainter;

namespace tw::ui {

class TKvrImageList {
public:
    explicit TKvrImageList(int width = 16, int height = 16) : FWidth(width), FHeight(height) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    // Scaled to the list's size when it differs; returns the new index.
    int Add(const QPixmap& image);
    void Replace(int index, const QPixmap& image);
    QPixmap Image(int index, bool enabled = true) const;
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

    void AddChangeLink(const void* key, std::function<void()> handler) { FLinks[key] = std::move(handler); }
    void RemoveChangeLink(const void* key) { FLinks.erase(key); }

private:
    void changed();

    int FWidth, FHeight;
    QVector<QPixmap> FImages;
    std::map<const void*, std::function<void()>> FLinks;
};

// The saturate-state drawing of a disabled image: grey, its alpha kept.
QPixmap GrayedImage(const QPixmap& image);

} // namespace tw::ui
