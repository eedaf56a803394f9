#pragma once

#include "../document/SectionsWindow.h"
#include "app/App.h"
#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QStringList>

#include <memory>

// "|" stands for a carriage return in the texts of the scripting tests.
inline QString cr(QString text)
{
    return text.replace(QLatin1Char('|'), QChar(13));
}

// A shown document window, in front, with the named sections and one row
// selected (-1 for none).
inline std::unique_ptr<docWindow> makeDocument(const QList<std::pair<QString, QString>>& sections,
                                               int selected = 0)
{
    auto doc = windowWithSections(sections, selected, true);
    doc->show();
    return doc;
}

// Messages, beeps and the save dialog answered and recorded.
struct ScriptingSeams
{
    QStringList messages;
    int beeps = 0;
    QString saveAnswer;
    QStringList opened;
    bool option = false;
    std::function<void(const QString&)> onMessage;
    std::unique_ptr<Seams::ScopedHooks> scope;

    ScriptingSeams()
    {
        Seams::Hooks hooks;
        hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            messages.append(spec.text);
            if (onMessage)
                onMessage(spec.text);
            return 0;
        };
        hooks.beep = [this] { ++beeps; };
        hooks.runModal = [](QDialog*) { return 0; };
        hooks.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return saveAnswer;
        };
        hooks.openUrl = [this](const QUrl& url) {
            opened.append(url.toLocalFile());
            return true;
        };
        hooks.optionKey = [this] { return option; };
        scope = std::make_unique<Seams::ScopedHooks>(hooks);
    }
};
