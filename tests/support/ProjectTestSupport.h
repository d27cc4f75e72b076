#pragma once
// Projects for tests: the project database services point at the template the
// build makes, message boxes are captured, and new projects open in scratch folders.
#include "common/AppHooks.h"
#include "project/database/ProjectDBServices.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QStringList>
#include <memory>

namespace twtest {

inline QString projectTemplateFolder()
{
    return QStringLiteral(TW_BINARY_DIR "/share/tarnwell/");
}

// While the object lives the services use the built template and every message
// box shown is kept and answered with the safe button (or the test's answer).
struct ProjectServices : tw::IMessagePresenter {
    QStringList texts;
    int answer = -1;  // -1: the safe button
    ProjectServices()
    {
        tw::setMessagePresenter(this);
        tw::TProjectDBServices s;
        s.ProgramFolder = [] { return projectTemplateFolder(); };
        s.LogInfo = [](const QString&) {};
        tw::SetProjectDBServices(s);
    }
    ~ProjectServices() override
    {
        tw::setMessagePresenter(nullptr);
        tw::SetProjectDBServices(tw::TProjectDBServices{});
    }
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        return answer >= 0 ? answer : tw::HeadlessMessagePresenter::safeResult(r);
    }
};

// Preferences with their defaults, one set for the whole program.
inline tw::TPreferencesRec& projectPrefs()
{
    static tw::TPreferencesRec* p = [] {
        auto* r = new tw::TPreferencesRec();
        tw::TPreferencesRec::Init(*r);
        return r;
    }();
    return *p;
}

// A new project open in a container; null when it cannot be made.
inline std::unique_ptr<tw::TMySQLTree> newProject(const QString& path)
{
    auto t = std::make_unique<tw::TMySQLTree>(QFileInfo(path).path(), &projectPrefs());
    if (!t->CreateNew(path))
        return nullptr;
    return t;
}

} // namespace twtest
