#pragma once

#include "export/PlatformTextFile.h"

#include <QString>

// An exported page written to its file as it is made, a piece at a time, so
// that a long document is never held whole as a page: the empty links taken
// out when asked (as HTMLBodyModule::HTMLstripBlankHREF does on a whole
// page), the character set declared as UTF-8 (exportModule::HTMLDeclareUTF8),
// CR line ends made the platform's, through a save file. The bytes written
// are those of the whole page treated at once.
class HTMLPageStream
{
public:
    HTMLPageStream(const QString& path, bool stripBlankLinks);

    void append(QStringView text);
    // Writes what is left and replaces the file; false with the reason when
    // it cannot be written, the file on disk then as it was.
    bool finish(QString& error);

    // The empty-link step alone, for a page held whole.
    static QString withoutBlankLinks(const QString& page);

private:
    // Takes out each empty link with the next closing tag after it, as far as
    // the text is final; the rest waits for more text.
    class BlankLinks
    {
    public:
        // What of the pending text can go on, once this is appended.
        QString take(QStringView text, bool last);

    private:
        QString m_pending;
    };

    void declare(QStringView text, bool last);

    PlatformTextFile m_file;
    bool m_strip;
    BlankLinks m_links;
    bool m_declared = false;
    QString m_head; // the page up to its head's end, until it is declared
};
