#pragma once

#include <QString>
#include <QStringList>

// One answer to a completion request.
class AutocompleteOptions
{
public:
    QString Prefix;
    QString LongestCommonPrefix;
    QStringList Options;
    // The last "."-separated component of Prefix.
    QString CurrentPathComponent;
};

#include <QMetaType>

#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<AutocompleteOptions>)
