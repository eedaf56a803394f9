#pragma once

#include <QString>

// The shared progress window as the driver and the imports use it: started,
// stepped and stopped by one operation at a time.
namespace progressSteps {

void startProgress(const QString& title, const QString& label, int maximum);
void updateProgress(const QString& label, int step);
void stopProgress();
bool running();

} // namespace progressSteps
