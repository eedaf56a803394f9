#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// Writes a small manual folder: each entry is a relative path and its title.
inline void writePage(const QString& root, const QString& path, const QString& title,
                      const QString& body = QString())
{
    const QString full = root + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>")
                       .arg(title, body)
                       .toUtf8());
}

// The folder of the worked example: a page, a style sheet, a sub-folder of
// three pages, a sub-folder of one and a last page.
inline void writeExampleFolder(const QString& root)
{
    writePage(root, QStringLiteral("a-intro.html"), QStringLiteral("Welcome"), "Hello");
    writePage(root, QStringLiteral("b-style.css"), QStringLiteral("Sheet"));
    writePage(root, QStringLiteral("c-guide/a.html"), QStringLiteral("Editing"), "Typing");
    writePage(root, QStringLiteral("c-guide/b.html"), QStringLiteral("Sections"), "a margin here");
    writePage(root, QStringLiteral("c-guide/c.html"), QStringLiteral("Styles"), "Bold");
    writePage(root, QStringLiteral("d-single/x.html"), QStringLiteral("Printing"), "Pages");
    writePage(root, QStringLiteral("z.html"), QStringLiteral("Index"), "the Margin list");
}
