#pragma once

#include <QPageLayout>
#include <QString>

// The application's page setup as text, stored inside every saved document:
// "paper=A4;width=595.28;height=841.89;orientation=portrait;margins=72,72,72,72"
// (sizes and margins in points, margins left, top, right, bottom). The text
// arrives from document files, so reading it trusts nothing.
class PageSetupText
{
public:
    static QString toText(const QPageLayout& layout);
    // Answers false, leaving layout alone, when the text is empty or unusable.
    static bool fromText(const QString& text, QPageLayout& layout);
};
