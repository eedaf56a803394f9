#pragma once

#include "appvalues/GlobalsModuleAppValues.h"
#include "appvalues/GlobalsModulePictures.h"
#include "framework/CIDictionary.h"
#include "settings/GlobalsModuleSettings.h"

#include "framework/MenuItem.h"
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class docWindow;
class QWidget;
class windowItemClass;

// The state the application itself keeps: its windows, menus, palettes and
// pictures, on top of the shared values features read. Lists are 1-based:
// element 0 exists and stays empty.
namespace GlobalsModule {

// Glossary and bookmark menus
inline QList<QPointer<MenuItem>> gGlossaryMenuItems{nullptr};
inline QList<QPointer<MenuItem>> gBookmarkMenuItems{nullptr};

// Opening
inline QStringList gRememberPath{QString()};
inline QStringList gOpenLater{QString()};

// Recent documents and windows
inline QStringList gRecentDocs{QString()};
// How many documents the Open Recent menu lists.
inline constexpr int mostRecentDocs = 10;
inline QList<QPointer<MenuItem>> gRecentDocsMenuItem{nullptr};
inline QList<std::shared_ptr<windowItemClass>> gWindowMenuItems{nullptr};
// Document windows opened since start-up, counted from -1.
inline int gNumWindowsOpen = -1;

// Palettes
inline std::shared_ptr<CIDictionary<bool>> gOpenPaletteList;
inline bool gSpellingEnabled = false;
inline bool gStylePaletteOpen = false;
inline QString gStylePalettePosition;

// About box
inline QString creditString;

// Window menu, recent documents and palettes
void addWindowMenu(QWidget* window);
void removeWindowMenu(QWidget* window);
void updatePalettes(bool activated);
void addRecentFile(const QString& path);
void trimRecentFiles();
void hidePalettes();
void showPalettes();

// Starts reading the support folder's three dictionary files for the spell
// checker; its first use waits for them.
void initSpelling();

// Button icons
QImage MakeGrayIcon(const QImage& source);

} // namespace GlobalsModule
