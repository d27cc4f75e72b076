#pragma once
// The click handlers of menu items kept by component name while the help
// mode replaces them, so that they can be put back when it ends.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tw::ui {

using TNotifyEvent = std::function<void(void* sender)>;

class TControlClick {
public:
    TControlClick(const QString& name, TNotifyEvent click) : FName(name), FClick(std::move(click)) {}
    QString FName;
    TNotifyEvent FClick;
};

class TControlClickList {
public:
    void Add(const QString& name, TNotifyEvent click)
    {
        FList.push_back(std::make_unique<TControlClick>(name, std::move(click)));
        FControlClick = FList.back().get();
    }
    void Clear()
    {
        FList.clear();
        FControlClick = nullptr;
    }
    // The handler of the first entry of that name (case-sensitive); empty when none.
    TNotifyEvent GetClickByName(const QString& name) const
    {
        for (const auto& c : FList)
            if (c->FName == name)
                return c->FClick;
        return {};
    }
    TControlClick* FControlClick = nullptr; // the entry added last
    int Count() const { return int(FList.size()); }

private:
    std::vector<std::unique_ptr<TControlClick>> FList;
};

} // namespace tw::ui
