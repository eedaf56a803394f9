/*
 * Declares the save target that wraps a single document window and forwards each request to it.
 */
#pragma once

#include "lifecycle/SaveTarget.h"

class docWindow;

// A document window as the target of its saves.
class WindowSaveTarget : public SaveTarget
{
public:
    explicit WindowSaveTarget(docWindow& window) : m_window(window) {}

    SectionPane& sectionPane() override;
    bool autoSaving() const override;
    QString write(const QString& file) override;
    QString askSaveFile(const QString& proposed) override;
    bool shownElsewhere(const QString& file) const override;
    void setTitle(const QString& title) override;
    void resetAutobackTimer() override;

private:
    // Held by reference and not owned: the window must outlive this object.
    docWindow& m_window;
};
