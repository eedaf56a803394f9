#pragma once

#include <QString>

// Installs the support files from the installation package, the support tree
// shipped in the program's resources, into the support folder. A full install
// enters every folder; a partial one only fills what is missing. An entry
// whose name begins with "#" replaces what stands under its name without the
// "#"; hidden entries are never installed.
namespace installModule {

inline bool isFullinstall = false;

// The package shipped with the program.
inline const QString defaultPackage = QStringLiteral(":/res/support");

// An empty package means the shipped one, an empty appName the program's name.
void runInstaller(const QString& package, const QString& appName, bool fullInstall);
void installFolder(const QString& source, const QString& target);
void installFile(const QString& source, const QString& target);

} // namespace installModule
