// The application's entries into scripting.
#include "app/App.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "scripteditor/scriptPalette.h"
#include "scripting/qlsClass.h"
#include "scripting/scriptRunModule.h"
#include "settings/GlobalsModuleSettings.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

void App::runScript(const QString& name, const QString& scriptText)
{
    qlsClass engine;
    engine.executeScript(scriptText, name, false);
}

void App::showScriptPalette()
{
    scriptPalette* palette = scriptPalette::instance();
    if (GlobalsModule::gScriptPaletteLocation.isEmpty() || Seams::optionKey()) {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        GlobalsModule::gScriptPaletteLocation =
            QStringLiteral("%1 %2 200 300")
                .arg(available.height() - palette->height() - 25)
                .arg(available.width() - palette->width() - 5);
    }
    palette->init(scriptModule::scriptsLocation());
    const QString& location = GlobalsModule::gScriptPaletteLocation;
    const auto field = [&location](int n) {
        const double value = Val(NthField(location, QStringLiteral(" "), n));
        return std::abs(value) < 32000.0 ? static_cast<int>(value) : 0;
    };
    // Moving rewrites the location, so every field is read first.
    const int top = field(1);
    const int left = field(2);
    const int width = field(3);
    const int height = field(4);
    palette->move(left, top);
    palette->resize(width, height);
    adjustWindowSize(palette);
    palette->show();
    palette->raise();
    // At start-up the documents that open next keep the keyboard.
    if (!m_startingUp)
        palette->activateWindow();
}
