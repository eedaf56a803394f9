#pragma once

#include <QList>
#include <QObject>

#include <memory>

class Document;
class EditField;
class PaneDocumentCache;
class TextClass;

// Moves the editing pane between sections: stores its text, caret and scroll
// into the section it showed and loads another's, taking a laid-out document
// from the cache where one still holds the section's text. The number of the
// section in the pane follows the document's inserts, deletes and reorders.
class PaneSwap : public QObject
{
    Q_OBJECT

public:
    // shownSection is the window's number of the section in the pane
    // (0 = none); the swap keeps it in step with the document.
    PaneSwap(Document& doc, EditField* pane, PaneDocumentCache* documents, int& shownSection,
             QObject* parent);

    // Stores the pane into section n; a number out of range stores nothing.
    void storePane(int n);
    // Shows section n as last stored, its caret and scroll position put back.
    void loadPane(int n);
    // Scrolls the pane to its caret after a change of its geometry.
    void reseatPane();

private:
    int ubound() const { return static_cast<int>(theText.size()) - 1; }
    void connectDocument();
    void storeForSaving();

    Document& m_doc;
    QList<std::shared_ptr<TextClass>>& theText; // the document's, 1-based
    EditField* wpText;
    PaneDocumentCache* m_paneDocuments;
    int& oldCategory;
};
