#pragma once

#include "framework/FileSystem.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class HTMLPrefsClass;
class TextClass;
class docPrintingClass;
class pSnippetClass;

// A document without its window: the sections, the file it belongs to, the
// changed flag and the settings its file keeps. A section's text is the text as
// of the last store; while a window shows the section, its pane is the working
// copy.
class Document : public QObject
{
    Q_OBJECT
public:
    // What the file keeps of the window that shows the document, in pixels:
    // its frame, the section list's width and the selected row (-1 = none).
    struct WindowInfo
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int listWidth = 0;
        int selectedRow = -1;
    };

    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    QList<std::shared_ptr<TextClass>> theText; // 1-based: element 0 stays empty
    QString document;                          // full path of the file; empty when untitled
    // The file as last read or written here; another program's change to it
    // shows as a difference.
    std::optional<FileSystem::Stamp> fileStamp;
    // Where automatic saves go while another program's change to the file
    // stands, with that copy as last written there; empty while none do.
    QString autosaveAside;
    std::optional<FileSystem::Stamp> autosaveAsideStamp;
    // The backup failure last told, so that one that lasts is told once.
    QString backupFailure;
    // Questions about the document the user has yet to answer (see
    // DocumentQuestion); its automatic save waits while there are any.
    int openQuestions = 0;
    bool theTextHasChanged = false; // only through setModified
    std::shared_ptr<docPrintingClass> docPrint;
    std::shared_ptr<HTMLPrefsClass> HTMLPrefs;
    QList<std::shared_ptr<pSnippetClass>> docHeadFoot; // 0 header, 1 footer
    QString theSectionRange;
    QString defaultStyle;
    // The pane's colour and the window's place as last read from the file or
    // recorded by the window before a save; none while not known.
    QColor paneColor;
    std::optional<WindowInfo> windowInfo;
    QStringList namedBookmarks; // 1-based: element 0 stays empty; see DocumentBookmarks

    int ubound() const { return static_cast<int>(theText.size()) - 1; }

    // Every report of a change counts as a new revision, so a cache of what was
    // derived from the sections knows when to derive it again.
    void setModified(bool changed);
    bool isModified() const { return theTextHasChanged; }
    quint64 revision() const { return m_revision; }

    // Section operations: each reports what it changed and marks the document
    // changed. Numbers out of range change nothing.
    // Inserts the record as section n, 1 <= n <= ubound() + 1.
    void insertSection(int n, std::shared_ptr<TextClass> section);
    void removeSection(int n);
    void renameSection(int n, const QString& name);
    void setSectionText(int n, const QString& text);
    // Reported and marked only when the colour differs.
    void setSectionColor(int n, const QColor& color);
    // Moves section `from` to position `to` (both 1-based).
    void moveSection(int from, int to);
    // Brings the sections into the order of the TAB-separated names, by
    // swapping each row's section with the one its name asks for; whether any
    // moved.
    bool arrangeSections(const QString& order);
    // The settings the file keeps were edited.
    void settingsWereChanged();

    int bookmarkCount() const { return static_cast<int>(namedBookmarks.size()) - 1; }

signals:
    void sectionInserted(int n);
    void sectionRemoved(int n);
    void sectionRenamed(int n);
    void sectionChanged(int n);
    void sectionsReordered();
    void sectionTextChanged(int n);
    void modifiedChanged(bool changed);
    void settingsChanged();
    // Before the sections are written: a window stores its pane into them.
    void aboutToSave();

private:
    bool isSection(int n) const { return n >= 1 && n <= ubound(); }

    quint64 m_revision = 0;
};
