#pragma once

#include "framework/ProgressSink.h"

#include <QPointer>

class progressWindow;

// Reports shown in the shared progress window, one operation at a time.
class ProgressWindowSink : public ProgressSink
{
public:
    void startProgress(const QString& title, const QString& label, int maximum) override;
    void updateProgress(const QString& label, int step) override;
    void stopProgress() override;
    bool running() const override;
    bool stopRequested() const override;

private:
    QPointer<progressWindow> m_shown;
};
