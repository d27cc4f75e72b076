#pragma once
// The machine's operating system as one readable line, from the
// distribution's os-release file and the kernel's uname data.
#include <QString>

namespace tw::platform {

// name: the distribution's pretty name and the machine's word size
// ("Debian GNU/Linux 12 (bookworm) 64-bit"); version: the kernel
// ("Linux 6.1.0-18-amd64"); servicePack: the machine architecture
// ("x86_64"). False when neither file nor uname gives anything.
bool GetOSVersionInfo(QString& name, QString& version, QString& servicePack,
                      const QString& osReleaseFile = QStringLiteral("/etc/os-release"));
// "name (version servicePack)"; "OS version unknown" when nothing is known.
QString GetOSVersionText(const QString& osReleaseFile = QStringLiteral("/etc/os-release"));

} // namespace tw::platform
