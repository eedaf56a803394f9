/*
 * Records a pop-up's row or a field's text under the control's address, then compares it with the
 * current one to tell whether it changed.
 */
#include "ShownValues.h"

#include <QComboBox>
#include <QLineEdit>

void ShownValues::note(const QComboBox* popup)
{
    m_shown.insert(popup, popup->currentIndex());
}

void ShownValues::note(const QLineEdit* field)
{
    m_shown.insert(field, field->text());
}

bool ShownValues::untouched(const QComboBox* popup) const
{
    return m_shown.value(popup) == QVariant(popup->currentIndex());
}

bool ShownValues::untouched(const QLineEdit* field) const
{
    return m_shown.value(field) == QVariant(field->text());
}
