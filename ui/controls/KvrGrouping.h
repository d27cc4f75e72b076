#pragma once
// Radio groups across containers: members (the radio button and a group box
// with a radio-button header) answer three messages sent by TKvrGroup::Notify.
#include <QObject>
#include <cstdint>

class QWidget;

namespace tw::ui {

using TKvrGroupIndex = std::uint32_t;
inline constexpr TKvrGroupIndex GI_OLD_BEHAVIOR = 0;

inline constexpr int GNM_CHECKED = 1;     // the sender became checked: uncheck yourself
inline constexpr int GNM_SET_CHECKED = 2; // check yourself when your Tag equals p1
inline constexpr int GNM_GET_CHECKED = 3; // when checked with Tag >= 0, store it into p2

class IKvrGroup {
public:
    virtual ~IKvrGroup() = default;
    virtual TKvrGroupIndex GetGroupIndex() const = 0;
    // 1 means handled and ends the walk of the current container.
    virtual std::intptr_t GroupNotify(QWidget* ASender, int Code, std::intptr_t p1, std::intptr_t* p2) = 0;
};

struct TKvrGroup {
    // Throws rtl::Exception with the protocol's texts on a bad call.
    static void Notify(QWidget* ASender, TKvrGroupIndex GroupIndex, int Code, std::intptr_t p1, std::intptr_t* p2);
};

// The owner of a control: the one set here, else the control's window (none
// for a control without parent). A non-zero group spans the owner.
void SetKvrOwner(QWidget* control, QObject* owner);
QObject* KvrOwner(const QWidget* control);
// A windowed control: a widget that is not one of the program's painted controls.
bool IsWindowedControl(const QObject* o);

} // namespace tw::ui
