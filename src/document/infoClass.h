#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

// A section's counts. Only the five quantities are kept up to date; the other
// fields travel with the document and are copied, never interpreted.
class infoClass
{
public:
    QString description;
    QString version;
    QString label;
    QColor theColor{0, 0, 0};
    QString author;
    std::optional<QDateTime> created;
    std::optional<QDateTime> modified;
    int keystrokes = 0;
    int timeEditing = 0;
    int wordQuantity = 0;
    int paragraphQuantity = 0;
    int TotalTimeEditing = 0;
    int wordAverage = 0;
    int sentenceQuantity = 0;
    int pageQuantity = 0;
    int characterQuantity = 0;

    std::shared_ptr<infoClass> duplicate() const;
};
