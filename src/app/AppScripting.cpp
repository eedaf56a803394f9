// The application's entries into scripting.
#include "app/App.h"
#include "framework/FloatingPalette.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "framework/WindowPlacement.h"
#include "scripteditor/scriptPalette.h"
#include "scripting/qlsClass.h"
#include "scripting/scriptRunModule.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/docWindow.h"

#include <cmath>

void App::runScript(const QString& name, const QString& scriptText)
{
    qlsClass engine;
    engine.executeScript(scriptText, name, false);
}

void App::showScriptPalette()
{
    scriptPalette* palette = scriptPalette::instance();
    // By default beside the document it runs on, at the size it was made.
    if (GlobalsModule::gScriptPaletteLocation.isEmpty() || Seams::optionKey()) {
        palette->resize(200, 300);
        WindowPlacement::placeBeside(palette, returnFrontDoc());
        GlobalsModule::gScriptPaletteLocation =
            QStringLiteral("%1 %2 200 300").arg(palette->y()).arg(palette->x());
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
    FloatingPalette::present(palette);
    // At start-up the documents that open next keep the keyboard.
    if (!m_startingUp)
        palette->activateWindow();
}
