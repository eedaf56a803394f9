#pragma once

#include <functional>

class QDialog;
class QPushButton;

// The OK and Cancel buttons of a small dialog, named PushButton1 and
// PushButton2 as its scripts and tests know them.
namespace OKCancelButtons {

// Makes OK, the default button, then Cancel, each running its handler when
// clicked.
void make(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
          const std::function<void()>& onOK, const std::function<void()>& onCancel);

} // namespace OKCancelButtons
