#pragma once

#include "appvalues/colorText.h"
#include "framework/CIDictionary.h"

#include <QColor>
#include <QString>

#include <memory>

// The application-wide values built from the program's own resources and its
// support folder: the named colours, the support files and the built-in
// templates. Features, windows and the application read them alike.
namespace GlobalsModule {

// The version of the program that ran last, as the preferences keep it.
inline QString gLastRunVersion;

// Colours: the named colours, by name and by value. The value table is keyed
// by the colour's six hexadecimal digits. Both are absent until built.
inline std::shared_ptr<CIDictionary<QColor>> gColorByName;
inline std::shared_ptr<CIDictionary<QString>> gColorByValue;

// Support folder
QString returnSupportFileLocation(const QString& name);
bool isNewerVersion();
bool isNewerVersion(const QString& lastRun, int major, int minor, int bug);
bool isMissingSupport();

// Colours
using colorText::colorToHex;
using colorText::convertColorString;
using colorText::hexToColor;
using colorText::stringToColor;
QString returnColorName(const QColor& color);
QString returnColorName(int position);
void buildColorList(const QString& list);
QColor returnColor(const QString& name);

// The built-in text of a template ("TOC Template" or the default document).
QString returnDefaultTemplate(const QString& kind);

} // namespace GlobalsModule
