#pragma once

#include "framework/MenuBar.h"

// The one menu bar of all script windows: File, Edit (with Find) and Settings.
class ScriptMenuBar : public MenuBar
{
    Q_OBJECT
public:
    // The shared instance, made on first use and kept until the program quits.
    static ScriptMenuBar* instance();

private:
    explicit ScriptMenuBar(QObject* parent);
    void Untitled0();
    void Untitled1();
    void Untitled2();
};
