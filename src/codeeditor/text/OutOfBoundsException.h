#pragma once

#include <QString>

#include <stdexcept>

// A bad offset into the text storage.
class OutOfBoundsException : public std::out_of_range
{
public:
    explicit OutOfBoundsException(const QString& message)
        : std::out_of_range(message.toStdString()), Message(message)
    {
    }
    QString Message;
};
