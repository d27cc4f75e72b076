#include "ui/main/model/WindowSessionHost.h"

#include "ui/main/model/MainFormModel.h"

#include "platform/rtl/Exception.h"

namespace tw::ui {

void TWindowSessionHost::SetMainStatus(MainStatus panel, const QString& text)
{
    SessionHost::SetMainStatus(panel, text);
    if (FModel)
        FModel->SetMainStatus(panel, text);
}

void TWindowSessionHost::SetStatusBarConnectionType(const TDBType* type)
{
    SessionHost::SetStatusBarConnectionType(type);
    if (FModel)
        FModel->ConnectionType = type;
}

void TWindowSessionHost::ShowLogonDialog(TDM& dm)
{
    if (LogonDialog)
        LogonDialog(dm);
    else
        SessionHost::ShowLogonDialog(dm);
}

void TWindowSessionHost::HandleAppException(TDM& dm, const std::exception& e)
{
    if (!FModel) {
        SessionHost::HandleAppException(dm, e);
        return;
    }
    const auto* own = dynamic_cast<const rtl::Exception*>(&e);
    FModel->ApplicationException(QStringLiteral("TDM"), own ? own->message() : QString::fromUtf8(e.what()),
                                 QString::fromLatin1(own ? own->className() : "Exception"));
}

} // namespace tw::ui
