#include "ui/controls/KvrForms.h"

#include "ui/text/KvrAux.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tw::ui::KvrAux {

namespace {

bool marked(const QObject* o, const char* property) { return o->property(property).toBool(); }

bool isQtInner(const QObject* o) { return o->objectName().startsWith(QLatin1String("qt_")); }

} // namespace

int EnableChildControls(QWidget* AControl, bool AEnabled, bool ARecursive)
{
    if (!AControl)
        return 0;
    int count = 0;
    for (QObject* o : AControl->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow() || marked(child, KvrGraphicControlProperty))
            continue;
        if (isQtInner(child)) {
            count += EnableChildControls(child, AEnabled, ARecursive);
            continue;
        }
        child->setEnabled(AEnabled);
        ++count;
        if (ARecursive && !marked(child, KvrWinControlProperty))
            count += EnableChildControls(child, AEnabled, ARecursive);
    }
    return count;
}

bool ExcludeRegion(QPainter& ADC, const QRect& ARect)
{
    if (!ADC.isActive() || !ADC.device())
        return false;
    QPainterPath all;
    if (ADC.hasClipping()) {
        all = ADC.clipPath();
    } else {
        // Device coordinates, taken back through the painter's transform.
        all.addRect(ADC.deviceTransform().inverted().mapRect(QRectF(0, 0, ADC.device()->width(), ADC.device()->height())));
    }
    QPainterPath hole;
    hole.addRect(ARect);
    ADC.setClipPath(all.subtracted(hole));
    return true;
}

void ExcludeRegion(QPainter& ADC, const QRect& ARect, const std::function<void()>& AProc)
{
    ExcludeRegion(ADC, ARect);
    struct Unclip {
        QPainter& p;
        ~Unclip() { p.setClipping(false); }
    } unclip{ADC};
    if (AProc)
        AProc();
}

QPoint TranslateForeignMouseMsg(const QWidget* Client, const QPoint& Pos)
{
    const std::int16_t left = std::int16_t(Client ? Client->x() : 0);
    const std::int16_t top = std::int16_t(Client ? Client->y() : 0);
    return QPoint(std::int16_t(std::int16_t(Pos.x()) - left), std::int16_t(std::int16_t(Pos.y()) - top));
}

} // namespace tw::ui::KvrAux

namespace tw::ui::KvrAux::Icons {

QIcon LoadMainIcon(const QString& ResourceRoot)
{
    const QString root = ResourceRoot.isEmpty() ? QStringLiteral(":") : ResourceRoot;
    for (const char* ext : {".png", ".svg", ".ico"}) {
        const QString file = root + QStringLiteral("/MAINICON") + QLatin1String(ext);
        if (QFile::exists(file)) {
            QIcon icon(file);
            if (!icon.isNull())
                return icon;
        }
    }
    QStyle* style = QApplication::style();
    return style ? style->standardIcon(QStyle::SP_DesktopIcon) : QIcon();
}

} // namespace tw::ui::KvrAux::Icons

namespace tw::ui::KvrAux::Forms {

namespace {

constexpr const char* kStandalone = "kvrStandaloneForm";

QPointer<QWidget>& mainForm()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

void SetMainForm(QWidget* form) { mainForm() = form; }

QWidget* MainForm() { return mainForm().data(); }

void SetStandalone(QWidget* form, bool standalone)
{
    if (form)
        form->setProperty(kStandalone, standalone);
}

FormKind GetOwnerFormKind(const QWidget* AControl)
{
    if (!AControl)
        return FormKind::Unknown;
    const QWidget* owner = AControl->parentWidget();
    while (owner && !owner->isWindow() && !marked(owner, KvrFrameProperty))
        owner = owner->parentWidget();
    if (!owner)
        return FormKind::Unknown;
    if (marked(owner, KvrFrameProperty))
        return FormKind::Frame;
    if (owner->property(kStandalone).toBool())
        return owner->parentWidget() ? FormKind::Unknown : FormKind::StandaloneForm;
    if (owner->parentWidget())
        return FormKind::Unknown;
    const QWidget* main = MainForm();
    return main && main != owner ? FormKind::SecondaryForm : FormKind::MainForm;
}

QRect DesktopRect()
{
    QRect r;
    for (const QScreen* s : QGuiApplication::screens())
        r = r.united(s->geometry());
    return r;
}

void ShowOnWorkArea(QWidget* AForm, bool Always) { ShowOnWorkArea(AForm, Always, DesktopRect()); }

void ShowOnWorkArea(QWidget* AForm, bool Always, const QRect& Desktop)
{
    if (!AForm)
        return;
    const QRect b = AForm->frameGeometry();
    // Right and bottom edges are outside, as for a rectangle's own corners.
    auto inside = [&](int x, int y) {
        return x >= Desktop.left() && x < Desktop.left() + Desktop.width() && y >= Desktop.top() &&
               y < Desktop.top() + Desktop.height();
    };
    if (!Always && inside(b.left(), b.top()) && inside(b.left() + b.width(), b.top() + b.height()))
        return;
    const int top = Desktop.top() + GetCenterPos(std::uint32_t(Desktop.height()), std::uint32_t(b.height()), 1, 1);
    const int left = Desktop.left() + GetCenterPos(std::uint32_t(Desktop.width()), std::uint32_t(b.width()), 1, 1);
    AForm->move(left, top);
}

} // namespace tw::ui::KvrAux::Forms
