#pragma once

#include <QHash>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QObject;

// What a window's pop-ups and fields showed when it opened. Save leaves a
// setting alone whose control the user did not touch, so that a value the
// control cannot show exactly (a font the system lacks, a period that is not
// in the list, a margin with a long fraction) survives an untouched window.
class ShownValues
{
public:
    void note(const QComboBox* popup);
    void note(const QLineEdit* field);
    bool untouched(const QComboBox* popup) const;
    bool untouched(const QLineEdit* field) const;

private:
    QHash<const QObject*, QVariant> m_shown;
};
