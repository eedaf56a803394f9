/*
 * Gathers an import in m_collected and fills the field in Postprocess(), which also moves it back
 * to the top saved by Preprocess(); the two calls therefore belong together, in that order.
 */
#include "foreign/RtfEditField.h"

RtfEditField::RtfEditField(QWidget* parent) : EditField(parent)
{
    setObjectName(QStringLiteral("hiddenRTFEdit"));
    hide();
}

bool RtfEditField::Preprocess()
{
    // Out of sight below the window's bottom edge for the import.
    m_oldtop = y();
    if (parentWidget())
        move(x(), parentWidget()->height() + 1);
    setText(QString());
    return m_collected.Preprocess();
}

bool RtfEditField::Postprocess()
{
    m_collected.Postprocess();
    setStyledText(m_collected.styledText());
    move(x(), m_oldtop);
    return true;
}

void RtfEditField::Export(RtfTarget& receiver)
{
    m_collected.setStyledText(styledText());
    m_collected.Export(receiver);
}
