#pragma once

#include "framework/SeamsCore.h"

#include <QStringList>

// Records the texts of the message boxes shown while it lives; each is
// answered with its first button.
class ShownMessages
{
public:
    ShownMessages() : m_scope(recording(m_texts)) {}
    const QStringList& texts() const { return m_texts; }

private:
    static Seams::Hooks recording(QStringList& texts)
    {
        Seams::Hooks hooks;
        hooks.message = [&texts](QWidget*, const Seams::MessageSpec& spec) {
            texts.append(spec.text);
            return 0;
        };
        return hooks;
    }

    QStringList m_texts;
    Seams::ScopedHooks m_scope;
};
