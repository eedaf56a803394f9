#pragma once

class QBoxLayout;
class QDialog;
class QTreeWidget;
class QWidget;

// The layout the section-list dialogs share: the list at the left grows with
// the window, the column of buttons stands at its right, and the help strip,
// framed, runs along the bottom and grows in width.
namespace ListDialogLayout {

void build(QDialog* dialog, QWidget* list, QBoxLayout* buttons, QWidget* helpStrip);

// Widens the list, as far as half the screen, so that the longest name in
// its last column shows whole; called once the rows are in.
void fitNames(QTreeWidget* list);

// A row of buttons in the column, sharing its width.
QBoxLayout* pair(QWidget* left, QWidget* right);

} // namespace ListDialogLayout
