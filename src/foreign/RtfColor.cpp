/*
 * Keeps the colours of an RTF colour table in file order, so that a list position is the number
 * \cf uses. Position 0 is the reader's default colour, which is why lookups and output start at 1.
 */
#include "foreign/RtfColor.h"

#include "foreign/RtfInput.h"
#include "foreign/RtfModule.h"

bool RtfColor::parse(RtfInput& input)
{
    m_colors.clear();
    int red = 0, green = 0, blue = 0;
    const auto color = [&] {
        return QColor(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
    };
    while (!input.atEnd()) {
        const int c = input.read();
        if (c == '{') {
            RtfModule::RtfIgnoreGroup(input);
        } else if (c == '}') {
            // A last definition written without its semicolon still counts.
            m_colors.append(color());
            return true;
        } else if (c == ';') {
            // A leading semicolon therefore fills position 0, and the first real colour lands at
            // 1.
            m_colors.append(color());
        } else if (c == '\\') {
            int parameter = 0;
            const QByteArray word = RtfModule::RtfReadCommand(input, parameter);
            if (word == "red")
                red = parameter;
            else if (word == "green")
                green = parameter;
            else if (word == "blue")
                blue = parameter;
        }
    }
    // Input that ends without the closing brace is accepted with the colours completed so far.
    return true;
}

QColor RtfColor::getcolor(int index) const
{
    if (index >= 1 && index < m_colors.size())
        return m_colors.at(index);
    return QColor(0, 0, 0);
}

int RtfColor::getid(const QColor& color) const
{
    // The first match wins, and rgb() leaves transparency out of the comparison. 0 tells the
    // caller that the colour is missing.
    for (int index = 1; index < m_colors.size(); ++index) {
        if (m_colors.at(index).rgb() == color.rgb())
            return index;
    }
    return 0;
}

QString RtfColor::getstring() const
{
    // The bare semicolon is the empty entry 0; without it every colour would move down one number.
    QString out = QStringLiteral("{\\colortbl;");
    for (int index = 1; index < m_colors.size(); ++index) {
        const QColor& color = m_colors.at(index);
        out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                   .arg(color.red())
                   .arg(color.green())
                   .arg(color.blue());
    }
    return out + u'}';
}
