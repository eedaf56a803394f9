#pragma once

class QBoxLayout;
class QDialog;
class QWidget;

// The layout the section-list dialogs share: the list at the left grows with
// the window, the column of buttons stands at its right, and the help strip,
// framed, runs along the bottom and grows in width.
namespace ListDialogLayout {

void build(QDialog* dialog, QWidget* list, QBoxLayout* buttons, QWidget* helpStrip);

// A row of buttons in the column, sharing its width.
QBoxLayout* pair(QWidget* left, QWidget* right);

} // namespace ListDialogLayout
