#pragma once

#include "framework/CIDictionary.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

// What the section commands ask of the window whose list they change: the
// user's answers, which its dialogs give, and the selection a pending drag
// would add as a section.
class SectionQuestions
{
public:
    virtual ~SectionQuestions() = default;

    // A name for a new section, proposing a free one made from baseName;
    // empty after Cancel or for a name in use.
    virtual QString askSectionName(const QString& baseName) = 0;
    // A new name for a section, refusing the names of the others; empty
    // after Cancel.
    virtual QString askNewName(const QString& name, const QStringList& others) = 0;
    // Whether the user agrees to what the question says.
    virtual bool confirm(const QString& question) = 0;
    // The sections in the order the user puts them, their names joined by
    // TAB; none after Cancel.
    virtual std::optional<QString> askOrder(const QStringList& names,
                                            const CIDictionary<QColor>& colours) = 0;
    // Adds the selection of a pending drag from a document window as a new
    // section, as a drop on the list does; false when none is pending.
    virtual bool addDraggedSelection() = 0;
};
