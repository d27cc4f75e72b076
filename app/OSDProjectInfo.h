#pragma once
// What the support desk asks the application object about the open project.
#include "app/ComBase.h"

#include <QString>

namespace tw {

class IOSDProjectInfo : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{540606FC-23D8-465A-9164-93500C5BAEF4}");
    virtual QString GetProjectFileName() = 0;
};

// The file of the project the main window shows (empty with no project open).
// Set and read on the main thread.
QString& CurrentProjectFileName();

class TOSDProjectInfo : public TInterfacedObject<IOSDProjectInfo> {
public:
    QString GetProjectFileName() override { return CurrentProjectFileName(); }
};

} // namespace tw
