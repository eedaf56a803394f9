#pragma once

#include "document/docPrintingClass.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TextClass;
class pSnippetClass;

// What a save or load takes from the program around it, and what a load
// hands back. A default one holds the program's values at first start and
// recounts nothing.
class FileSettings
{
public:
    // The print settings an empty PrintPrefs element gives; their spacing
    // also replaces a stored one that cannot print.
    docPrintingClass printDefaults{.lineSpacing = 1.2,
                                   .leftMargin = 72,
                                   .rightMargin = 72,
                                   .topMargin = 72,
                                   .bottomMargin = 72};
    // The program's header (0) and footer (1), for a Header or Footer element
    // whose first child is no text.
    QList<std::shared_ptr<pSnippetClass>> headFootDefaults{nullptr, nullptr};
    // The program's page setup: a save stores it in the file, and a load that
    // finds one in the file puts that one here.
    QString pageSetup;
    // A save first copies the file it replaces beside it.
    bool saveCopyFirst = false;
    // The save runs by itself: no progress window unless it turns out slow.
    bool autoSave = false;
    // Counts a section that the file holds no counts for; without it such a
    // section is left uncounted.
    std::function<void(TextClass&)> recount;
    // Set by a load that refused the file as of no known product or version.
    bool unknownFormat = false;
};
