/*
 * Joins the HTML pages found under a folder into one document with a contents list and prints it
 * as an A4 PDF. write() drives the work: it makes sure there are pages, opens the target, lays out
 * what html() returns and commits. On failure it returns false and leaves the reason in m_error.
 * The folder is searched afresh by each call of pages().
 */
#include "ManualPdfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>

namespace {

// The manual's own folder is depth 0, so folders down to depth 16 are read and deeper ones are
// skipped.
constexpr int maxFolderDepth = 16;

// A file that can't be opened reads as empty, so a missing style sheet simply adds no rules.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first capture of a pattern over the whole page, ignoring case.
QString captured(const QString& text, const QString& pattern)
{
    const QRegularExpression expression(pattern,
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
    // Without a match the result is empty, which callers take as the sign to use their fallback.
    return expression.match(text).captured(1).trimmed();
}

// Links to other pages of the manual lead nowhere inside one PDF.
QString withoutPageLinks(QString body)
{
    // The lookahead spares web and mail links; a link to "two.html" around "Next" leaves just
    // "Next".
    static const QRegularExpression pageLink(
        QStringLiteral("<a\\s+href=\"(?!https?:|mailto:)[^\"]*\"[^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return body.replace(pageLink, QStringLiteral("\\1"));
}

} // namespace

ManualPdfWriter::ManualPdfWriter(const QString& folder, const QString& title)
    : m_folder(folder), m_title(title)
{
}

void ManualPdfWriter::collect(const QString& folder, QStringList& into, int depth) const
{
    // Files and folders are sorted together by name, so a subfolder's pages come in at the
    // folder's own place.
    const QFileInfoList items =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& item : items) {
        if (item.isHidden())
            continue;
        if (item.isDir()) {
            // Linked folders are not entered, as one pointing back up would repeat the same pages.
            if (!item.isSymLink() && depth < maxFolderDepth)
                collect(item.filePath(), into, depth + 1);
        } else if (item.suffix().compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0 ||
                   item.suffix().compare(QStringLiteral("htm"), Qt::CaseInsensitive) == 0) {
            into.append(item.filePath());
        }
    }
}

QStringList ManualPdfWriter::pages() const
{
    QStringList found;
    collect(m_folder, found, 0);
    return found;
}

QString ManualPdfWriter::html() const
{
    QString contents;
    QString body;
    for (const QString& page : pages()) {
        const QString text = readText(page);
        QString title = captured(text, QStringLiteral("<title[^>]*>(.*?)</title>"));
        if (title.isEmpty())
            title = QFileInfo(page).completeBaseName();
        contents += QStringLiteral("<p>") + title + QStringLiteral("</p>\n");
        QString pageBody = captured(text, QStringLiteral("<body[^>]*>(.*)</body>"));
        // A page without a body element is used whole.
        if (pageBody.isEmpty())
            pageBody = text;
        // The first page breaks too, which keeps the title and contents apart from it.
        body += QStringLiteral("<div style=\"page-break-before: always\">\n") +
                withoutPageLinks(pageBody) + QStringLiteral("\n</div>\n");
    }
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + m_title +
           QStringLiteral("</title></head><body>\n<h1 style=\"font-size: 200%\">") + m_title +
           QStringLiteral("</h1>\n<h2>Contents</h2>\n") + contents + body +
           QStringLiteral("</body></html>\n");
}

bool ManualPdfWriter::write(const QString& pdfPath)
{
    if (pages().isEmpty()) {
        m_error = QStringLiteral("No manual pages in \"%1\".").arg(m_folder);
        return false;
    }
    // The data goes to a temporary file, so an existing PDF stays as it was until commit()
    // succeeds.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Cannot write \"%1\": %2").arg(pdfPath, file.errorString());
        return false;
    }
    {
        // The block ends the writer's life before commit() closes the file under it.
        QPdfWriter pdf(&file);
        pdf.setTitle(m_title);
        pdf.setCreator(QStringLiteral("Quillet Light"));
        pdf.setResolution(300);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        // The style sheet affects only HTML set after it, so it must come before setHtml().
        document.setDefaultStyleSheet(
            readText(QDir(m_folder).filePath(QStringLiteral("manual.css"))));
        document.setHtml(html());
        document.print(&pdf);
    }
    // Write errors during printing also surface here.
    if (!file.commit()) {
        m_error = QStringLiteral("Cannot write \"%1\": %2").arg(pdfPath, file.errorString());
        return false;
    }
    return true;
}
