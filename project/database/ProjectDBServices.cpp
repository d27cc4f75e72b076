#include "project/database/ProjectDBServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace tw {

namespace {

QString defaultProgramFolder()
{
    const QString app = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QDir::currentPath();
    const QString beside = app + QStringLiteral("/");
    const QString share = QDir::cleanPath(app + QStringLiteral("/../share/tarnwell")) + QStringLiteral("/");
    if (QFileInfo::exists(beside + QStringLiteral("trnw.db")))
        return beside;
    return share;
}

TProjectDBServices& current()
{
    static TProjectDBServices s = DefaultProjectDBServices();
    return s;
}

} // namespace

TProjectDBServices DefaultProjectDBServices()
{
    TProjectDBServices s;
    s.LogInfo = [](const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); };
    s.Warning = [](const QString& text) { std::fprintf(stderr, "Warning: %s\n", text.toUtf8().constData()); };
    s.AskRetry = [](const QString& text) {
        std::fprintf(stderr, "Warning: %s\n", text.toUtf8().constData());
        return false; // headless: Cancel
    };
    s.ProcessMessages = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    };
    s.FastDBAccess = [] { return true; };
    s.ProductId = [] { return 1; };
    s.ProgramFolder = defaultProgramFolder;
    return s;
}

const TProjectDBServices& ProjectDBServices()
{
    return current();
}

void SetProjectDBServices(const TProjectDBServices& services)
{
    TProjectDBServices d = DefaultProjectDBServices();
    TProjectDBServices& s = current();
    s.LogInfo = services.LogInfo ? services.LogInfo : d.LogInfo;
    s.Warning = services.Warning ? services.Warning : d.Warning;
    s.AskRetry = services.AskRetry ? services.AskRetry : d.AskRetry;
    s.ProcessMessages = services.ProcessMessages ? services.ProcessMessages : d.ProcessMessages;
    s.FastDBAccess = services.FastDBAccess ? services.FastDBAccess : d.FastDBAccess;
    s.ProductId = services.ProductId ? services.ProductId : d.ProductId;
    s.ProgramFolder = services.ProgramFolder ? services.ProgramFolder : d.ProgramFolder;
}

} // namespace tw
