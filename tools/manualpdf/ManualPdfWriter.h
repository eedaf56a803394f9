#pragma once

#include <QString>
#include <QStringList>

// Lays out a folder of HTML manual pages as one PDF: a title page with the
// contents, then every page in the order the help browser lists them, each
// starting on a new sheet. Links between pages are kept as plain text, since
// the pages are no longer separate files.
class ManualPdfWriter
{
public:
    ManualPdfWriter(const QString& folder, const QString& title);

    // The pages of the folder and its sub-folders, in the help browser's order.
    QStringList pages() const;
    // The whole manual as one HTML text.
    QString html() const;
    // Writes the PDF; on failure answers false and sets errorString().
    bool write(const QString& pdfPath);
    QString errorString() const { return m_error; }

private:
    void collect(const QString& folder, QStringList& into, int depth) const;

    QString m_folder;
    QString m_title;
    QString m_error;
};
