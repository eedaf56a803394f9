#pragma once

#include "document/HTMLPrefsClass.h"
#include "document/docPrintingClass.h"
#include "document/pSnippetClass.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ResourceFork;

// A classic document as its resource fork holds it: one text resource per
// section and named resources of settings, each a short line of TAB-separated
// fields. Names and texts are Mac Roman and become Unicode with CR line ends;
// carets, selections and the window's values are clamped to the document.
class ClassicDocument
{
public:
    struct Section
    {
        QString name;
        QString text;
        int selStart = 0;
        int selLength = 0;
    };

    struct WindowPosition
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int column = 0; // width of the section list
        int row = 0;    // selected section, counted from 0
    };

    // Reads the fork; sectionRead is told the name of each section as it is read.
    void read(const ResourceFork& fork,
              const std::function<void(const QString&)>& sectionRead = nullptr);

    QList<Section> sections;
    std::optional<WindowPosition> windowPosition; // none: the window keeps its place
    bool toolbar = true;
    std::optional<pSnippetClass> header; // none: a copy of the application's
    std::optional<pSnippetClass> footer;
    QString sectionRange;                     // section names separated by TAB
    std::optional<docPrintingClass> printing; // none: the application's print defaults
    HTMLPrefsClass htmlPrefs;
    std::optional<QColor> background; // none: the editing pane keeps its colour
    QString defaultStyle = QStringLiteral("Normal");

    // The field rules of the settings resources.
    static QString field(const QString& data, int index); // 1-based, TAB-separated
    static double numberField(const QString& field);      // the number at its start, else 0
    static int wholeField(const QString& field);          // fraction dropped
    static bool flagField(const QString& field);          // "T", in either case
    static QColor colorField(const QString& field);       // three components, "," or blank
    static QString macRoman(const QByteArray& bytes);
};
