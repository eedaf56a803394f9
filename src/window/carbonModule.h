#pragma once

class QWidget;

// The window's modified mark.
namespace carbonModule {

void SetWindowModified(QWidget* window, bool modified);

} // namespace carbonModule
