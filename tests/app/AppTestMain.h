#pragma once

#include "app/App.h"
#include "appvalues/FileTypes.h"
#include "framework/Seams.h"

#include <QTest>

// Runs a test on the program's application object, with every message
// answered by its default button so that nothing waits for a user.
template <typename Test> int runWithApplication(int argc, char** argv)
{
    FileTypes::_Initialize();
    class App application(argc, argv);
    Seams::Hooks hooks;
    hooks.message = [](QWidget*, const Seams::MessageSpec& spec) { return spec.defaultButton; };
    hooks.beep = [] {};
    Seams::ScopedHooks answering(hooks);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
