#include "ui/controls/KvrGrouping.h"
#include "ui/controls/KvrForms.h"

#include "platform/rtl/Exception.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace tw::ui {

namespace {

constexpr const char* OwnerProperty = "kvrOwner";

[[noreturn]] void fail(const char* text) { throw rtl::Exception(QString::fromLatin1(text)); }

void walk(QWidget* container, QWidget* sender, TKvrGroupIndex gi, int code, std::intptr_t p1, std::intptr_t* p2)
{
    const QObjectList children = container->children();
    for (QObject* o : children) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child == sender)
            continue;
        if (auto* member = dynamic_cast<IKvrGroup*>(child); member && member->GetGroupIndex() == gi) {
            if (member->GroupNotify(sender, code, p1, p2) == 1)
                return;
        }
        if (gi != GI_OLD_BEHAVIOR && IsWindowedControl(child))
            walk(child, sender, gi, code, p1, p2);
    }
}

} // namespace

void SetKvrOwner(QWidget* control, QObject* owner)
{
    if (control)
        control->setProperty(OwnerProperty, QVariant::fromValue(QPointer<QObject>(owner)));
}

QObject* KvrOwner(const QWidget* control)
{
    if (!control)
        return nullptr;
    const QVariant v = control->property(OwnerProperty);
    if (v.isValid())
        return v.value<QPointer<QObject>>().data();
    return control->parentWidget() ? control->window() : nullptr;
}

bool IsWindowedControl(const QObject* o)
{
    return o && o->isWidgetType() && !o->property(KvrAux::KvrGraphicControlProperty).toBool();
}

void TKvrGroup::Notify(QWidget* ASender, TKvrGroupIndex GroupIndex, int Code, std::intptr_t p1, std::intptr_t* p2)
{
    QWidget* container = nullptr;
    const bool setOrGet = Code == GNM_SET_CHECKED || Code == GNM_GET_CHECKED;
    if (GroupIndex != GI_OLD_BEHAVIOR) {
        QObject* owner = KvrOwner(ASender);
        if (!owner)
            fail("TKvrGroup.Notify: ASender should have be owned!");
        if (!IsWindowedControl(owner))
            fail("TKvrGroup.Notify: ASender should have be owned by a TWinControl!");
        container = static_cast<QWidget*>(owner);
    } else if (setOrGet) {
        if (!IsWindowedControl(ASender))
            fail("TKvrGroup.Notify: ASender should be a TWinControl parent for a control you want set/get check!");
        container = ASender;
    } else {
        container = ASender ? ASender->parentWidget() : nullptr;
        if (!container)
            fail("TKvrGroup.Notify: ASender should have a parent!");
    }
    if (Code == GNM_SET_CHECKED) {
        if (GroupIndex != GI_OLD_BEHAVIOR)
            fail("TKvrGroup.Notify: GNM_SET_CHECKED should be used with GI_OLD_BEHAVIOR only!");
        if (p1 < 0)
            fail("TKvrGroup.Notify: p1 should be >= 0 when used with GNM_SET_CHECKED.");
    } else if (Code == GNM_GET_CHECKED) {
        if (GroupIndex != GI_OLD_BEHAVIOR)
            fail("TKvrGroup.Notify: GNM_GET_CHECKED should be used with GI_OLD_BEHAVIOR only!");
        if (!p2)
            fail("TKvrGroup.Notify: p2: PNativeInt expected to be assigned!");
        *p2 = -1;
    }
    walk(container, ASender, GroupIndex, Code, p1, p2);
}

} // namespace tw::ui
