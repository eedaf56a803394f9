#pragma once

#include "sections/SectionQuestions.h"

#include <functional>

class Document;
class QWidget;

// A document window answering the section commands' questions with its
// dialogs; and the questions its own list and drags ask.
class WindowSectionQuestions : public SectionQuestions
{
public:
    // The dialogs serve window and show the sections in the list's font;
    // addDraggedSelection adds a pending drag's selection as a section.
    WindowSectionQuestions(Document& doc, QWidget& window, const QWidget& list,
                           std::function<bool()> addDraggedSelection);

    QString askSectionName(const QString& baseName) override;
    QString askNewName(const QString& name, const QStringList& others) override;
    bool confirm(const QString& question) override;
    std::optional<QString> askOrder(const QStringList& names,
                                    const CIDictionary<QColor>& colours) override;
    bool addDraggedSelection() override;

    // Shows the section-name dialog with a name proposed, refusing the names
    // given; answers the trimmed name, or empty after Cancel.
    static QString runNameDialog(const QString& proposal, const QStringList& refused,
                                 const QString& title = QString(),
                                 const QString& prompt = QString());
    // Asks for the name of a new section, proposing a free one made from
    // baseName; empty after Cancel or for a name in use.
    static QString askSectionName(const Document& doc, const QString& baseName);
    // Asks for the sections a range command works on, offering the range
    // chosen last; the names joined by TAB, or none after Cancel. The answer
    // is kept as the range chosen last.
    static std::optional<QString> loadSelectionRange(Document& doc);

private:
    Document& m_doc;
    QWidget& m_window;
    const QWidget& m_list;
    std::function<bool()> m_addDraggedSelection;
};
