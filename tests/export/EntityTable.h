#pragma once

#include "export/HTMLSpecialCharClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QList>
#include <QPair>
#include <QString>

// The character table of the escaping steps, as small as a test needs.
inline void useEntityTable(const QList<QPair<QString, QString>>& rows = {
                               {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\u2022", "&bull;"}})
{
    GlobalsModule::gHTMLSpecialCharTable = {nullptr};
    for (const auto& [c, entity] : rows) {
        auto row = std::make_shared<HTMLSpecialCharClass>();
        row->macChar = c;
        row->HTMLChar = entity;
        GlobalsModule::gHTMLSpecialCharTable << row;
    }
}
