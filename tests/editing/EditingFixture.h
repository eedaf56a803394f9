#pragma once

#include "../document/SectionsWindow.h"
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QStringList>

#include <memory>

// "|" stands for a carriage return in the texts of the editing tests.
inline QString cr(QString text)
{
    return text.replace(QLatin1Char('|'), QChar(13));
}

// Puts the pane's selection.
inline void select(docWindow& doc, int start, int length = 0)
{
    doc.wpText->setSelStart(start);
    doc.wpText->setSelLength(length);
}

inline QString paneText(const docWindow& doc)
{
    return doc.wpText->Text();
}

// A document window with the named sections, the first row shown and the
// pane's events wired as in the program.
inline std::unique_ptr<docWindow>
makeEditingWindow(const QList<std::pair<QString, QString>>& sections, int selected = 0)
{
    return windowWithSections(sections, selected, true);
}

// The seams every editing test runs under: messages and beeps recorded,
// modifier keys and the clock set by the test, modal dialogs answered.
struct EditingSeams
{
    QStringList messages;
    int beeps = 0;
    bool option = false;
    bool command = false;
    bool shift = false;
    qint64 now = 100000;
    QStringList opened;
    bool speech = true;
    QStringList spoken; // each text, marked "!" when it interrupts
    std::function<int(QDialog*)> modal = [](QDialog*) { return 0; };
    std::function<int(const Seams::MessageSpec&)> answer = [](const Seams::MessageSpec&) {
        return 0;
    };
    std::unique_ptr<Seams::ScopedHooks> scope;

    EditingSeams()
    {
        Seams::Hooks hooks;
        hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            messages.append(spec.text);
            return answer(spec);
        };
        hooks.beep = [this] { ++beeps; };
        hooks.runModal = [this](QDialog* dialog) { return modal(dialog); };
        hooks.optionKey = [this] { return option; };
        hooks.commandKey = [this] { return command; };
        hooks.shiftKey = [this] { return shift; };
        hooks.ticks = [this] { return now; };
        hooks.openUrl = [this](const QUrl& url) {
            opened.append(url.toString());
            return true;
        };
        hooks.speechAvailable = [this] { return speech; };
        hooks.speak = [this](const QString& text, bool interrupt) {
            spoken.append(interrupt ? QLatin1Char('!') + text : text);
        };
        scope = std::make_unique<Seams::ScopedHooks>(hooks);
    }
};
