#pragma once

#include <QWidget>

// A picture button's canvas: it only carries its enabled state; its events go to
// the row of buttons that holds it.
class canvasIconClass : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    bool disabled = false;
    bool previouslyDisabled = false;
};
