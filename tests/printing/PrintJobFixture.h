/*
 * Puts the global print state into a known shape, so that a print job runs unattended and its PDF
 * can be checked. A test class calls setUpJob() before each test, changes the fields or globals it
 * cares about, then runs its job. The dialog hook reads the fields only when the dialog is asked
 * for, so values set after setUpJob() still count.
 */
#pragma once

#include "TextStyles.h"

#include "document/MarginClass.h"
#include "document/pSnippetClass.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A print text of `lines` paragraphs: 46 of 12-point lines fill a letter page.
inline void setPrintText(int lines)
{
    // The joined text has no carriage return at its end; the styled text gets one more, so it is
    // one character longer than gTheText.
    QStringList paragraphs;
    for (int i = 1; i <= lines; ++i)
        paragraphs << QStringLiteral("paragraph %1").arg(i);
    PrintGlobals::gTheText = paragraphs.join(QChar(13));
    PrintGlobals::gTheStyledText = std::make_shared<StyledText>(
        PrintGlobals::gTheText + QChar(13), plainStyle(QStringLiteral("DejaVu Sans"), 12));
}

inline std::shared_ptr<pSnippetClass> record(const QString& text)
{
    auto snippet = std::make_shared<pSnippetClass>();
    snippet->fontName[0] = QStringLiteral("DejaVu Sans");
    snippet->fontSize[0] = 10;
    snippet->s[0] = text;
    return snippet;
}

// Counts page objects in the raw bytes; the word boundary keeps the page tree's "/Type /Pages"
// out. Returns -1 when the file can't be opened.
inline int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type /Page\\b"))));
}

// Print jobs into a PDF file of each test's own on a letter page with
// one-inch margins, the print dialog answered with the page range and
// copies a test sets, or cancelled; the footer shows the page count.
class PrintJobFixture : public QObject
{
protected:
    QTemporaryDir m_dir;
    QString m_pdf;
    int m_dialogs = 0;
    bool m_accept = true;
    int m_from = 0, m_to = 0, m_copies = 1;
    // Declared last, so the hook that captures this is destroyed before the fields it reads.
    std::unique_ptr<Seams::ScopedHooks> m_hooks;

    void setUpJob()
    {
        m_pdf = m_dir.filePath(QStringLiteral("out%1.pdf").arg(QTest::currentTestFunction()));
        m_dialogs = 0;
        m_accept = true;
        m_from = m_to = 0;
        m_copies = 1;
        Seams::Hooks hooks;
        hooks.printDialog = [this](QPrinter* printer, QWidget*) {
            ++m_dialogs;
            // From 0 to 0, the default here, means the whole document to QPrinter.
            printer->setFromTo(m_from, m_to);
            printer->setCopyCount(m_copies);
            return m_accept;
        };
        hooks.message = [](QWidget*, const Seams::MessageSpec&) { return 0; };
        m_hooks = std::make_unique<Seams::ScopedHooks>(hooks);
        GlobalsModule::printer = std::make_shared<QPrinter>();
        GlobalsModule::printer->setOutputFormat(QPrinter::PdfFormat);
        GlobalsModule::printer->setOutputFileName(m_pdf);
        GlobalsModule::printer->setPageSize(QPageSize(QPageSize::Letter));
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
        GlobalsModule::gUseHeader = GlobalsModule::gUseFooter = true;
        PrintGlobals::gTheLeading = 1.2;
        // Header first, then footer, where #p prints as the page number and ## as the total: "Page
        // 348 of 348".
        PrintGlobals::gPrintHeadFoot = {record(QString()),
                                        record(QStringLiteral("\t\tPage #p of ##"))};
    }
};
