/*
 * Reads one stylesheet entry up to its closing brace, collecting its numbers, its label and the
 * remaining control words. The caller has already consumed the opening brace, so the depth starts
 * at 1.
 */
#include "foreign/RtfStylesheet.h"

#include "foreign/RtfInput.h"
#include "foreign/RtfModule.h"

void RtfStylesheet::Parse(RtfInput& input)
{
    int depth = 1;
    while (!input.atEnd()) {
        const int c = input.read();
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            int parameter = 0;
            const QByteArray word = RtfModule::RtfReadCommand(input, parameter);
            if (word == "s") {
                id = parameter;
            } else if (word == "sbasedon") {
                sbasedon = parameter;
            } else if (word == "snext") {
                snext = parameter;
            } else if (word == "*") {
                // The skipped group's closing brace is consumed with it and never reaches this
                // loop, so the depth is lowered here.
                RtfModule::RtfIgnoreGroup(input);
                --depth;
            } else {
                // Both lists grow together, so a word and its parameter share an index.
                commands.append(word);
                parameters.append(parameter);
            }
        } else if (c != ' ' && c != '\r' && c != '\n') {
            // The character just read is the label's first, so it is put back for the label
            // reader.
            input.back();
            label = QString::fromLatin1(RtfModule::RtfParseLabel(input));
        }
        if (depth == 0)
            return;
    }
}
