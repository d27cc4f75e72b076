#pragma once
// The splitter of every resizable pane pair: buttons on its handle collapse
// one pane to MinSize and restore it (or one toggle button with a caption),
// a state machine with events, a bounds check, and the stored position and
// state by name.
#include <QSplitter>
#include <QSplitterHandle>

#include <functional>

namespace reg {
class Registry;
}
namespace tw {
class TQkIniFile;
class TStorageManager;
} // namespace tw

namespace tw::ui {

enum class TButtonKind { bkNone, bkTopMaximize, bkBottomMaximize, bkRestore };
enum class TSplitterAlign { alTop, alBottom, alLeft, alRight };

class TAdvancedSplitter;

class TAdvancedSplitterHandle : public QSplitterHandle {
public:
    TAdvancedSplitterHandle(Qt::Orientation o, TAdvancedSplitter* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    TAdvancedSplitter* FSplitter;
};

class TAdvancedSplitter : public QSplitter {
public:
    explicit TAdvancedSplitter(TSplitterAlign align = TSplitterAlign::alTop, QWidget* parent = nullptr);

    TSplitterAlign Align() const { return FAlign; }
    bool IsHorizontalBar() const { return FAlign == TSplitterAlign::alTop || FAlign == TSplitterAlign::alBottom; }
    int MinSize = 30;
    int ButtonWidth() const { return FButtonWidth; }
    void setButtonWidth(int v);
    int ButtonSpace = 2;
    bool ShowButton = true;
    bool SingleButton() const { return FSingleButton; }
    void SetSingleButton(bool v);
    QString CaptionText() const { return FCaptionText; }
    void setCaptionText(const QString& t);
    bool NeedCheckBounds = true;
    QString MaximizeFirstBtnHint, MaximizeSecondBtnHint, RestoreBtnHint, SplitterHint;
    QString CustomStorageKeyName, ForcedStorageAlignName, ForcedStoragePositionName;
    void SetForcedStorageValueName(const QString& alignName, const QString& positionName)
    {
        ForcedStorageAlignName = alignName;
        ForcedStoragePositionName = positionName;
    }
    QString StorageKeyName() const { return CustomStorageKeyName.isEmpty() ? objectName() : CustomStorageKeyName; }
    QString StoragePositionName() const;
    QString StorageAlignName() const;

    std::function<void(TAdvancedSplitter*)> OnMaximizeTop, OnMaximizeBottom, OnRestore;
    std::function<void(TAdvancedSplitter*)> BeforeMaximizeTop, BeforeMaximizeBottom, BeforeRestore;

    TButtonKind Maximized() const { return FMaximized; }
    void setMaximized(TButtonKind k) { applyState(k, false); }
    int RestorePosition() const { return FRestorePos; }
    void setRestorePosition(int v) { FRestorePos = v; }

    QWidget* TopControl() const;
    QWidget* BottomControl() const;
    int TopControlSize() const;
    void SetTopControlSize(int size);
    void ValidateButtons();
    void CheckBounds();
    QRect GetButtonRect(TButtonKind kind) const;
    TButtonKind ButtonAtPos(const QPoint& handlePos);
    // The handle's mouse: press, release (handle coordinates, global for the distance).
    void HandlePress(const QPoint& pos, const QPoint& global);
    void HandleRelease(const QPoint& pos, const QPoint& global);
    TButtonKind Hovered() const { return FHovered; }
    void setHovered(TButtonKind k);
    QString CurrentHint() const { return FCurrentHint; }
    bool IsCaptionDrawn() const;

    void GetStoredState(int& position, TButtonKind& state) const;
    void ApplySplitterState(int position, TButtonKind state);

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent*) override;

private:
    void applyState(TButtonKind k, bool force);
    int combinedSize() const;

    TSplitterAlign FAlign;
    int FButtonWidth = 50;
    bool FSingleButton = false;
    QString FCaptionText;
    TButtonKind FMaximized = TButtonKind::bkRestore;
    int FRestorePos = 0;
    TButtonKind FGotMouseDownButton = TButtonKind::bkNone;
    QPoint FDownPos;
    TButtonKind FHovered = TButtonKind::bkNone;
    QString FCurrentHint;
};

void SplitterStateToIni(const TAdvancedSplitter& s, TQkIniFile& ini);
bool SplitterStateFromIni(TAdvancedSplitter& s, TQkIniFile& ini);
void SplitterStateToIniSection(const TAdvancedSplitter& s, TQkIniFile& ini, const QString& section);
bool SplitterStateFromIniSection(TAdvancedSplitter& s, TQkIniFile& ini, const QString& section);
void SplitterStateToStorage(const TAdvancedSplitter& s, TStorageManager& storage);
bool SplitterStateFromStorage(TAdvancedSplitter& s, TStorageManager& storage);
void SplitterStateToRegistry(const TAdvancedSplitter& s, reg::Registry& registry);
bool SplitterStateFromRegistry(TAdvancedSplitter& s, reg::Registry& registry);

} // namespace tw::ui
