/*
 * Reads an RTF font table into parallel lists, answers questions by font number and writes a table
 * back as RTF. parse() fills the lists, indexOf() leads from a number to its first entry, and
 * getfont() turns that entry into a font name usable on this system, by way of installed() and the
 * family word. addfont() and getstring() are the writing side. The lists must grow together, since
 * one index is used for all of them.
 */
#include "foreign/RtfFont.h"

#include "foreign/RtfInput.h"
#include "foreign/RtfModule.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

// The braces matter: they make lists of one element, while m_id(0) would make an empty list and
// shift every index.
RtfFont::RtfFont() : m_name{QString()}, m_id{0}, m_family{QByteArray()}, m_charset{0}, m_codepage{0}
{
}

bool RtfFont::parse(RtfInput& input)
{
    static const QSet<QByteArray> families{"froman", "fswiss", "fmodern", "fscript",
                                           "fdecor", "ftech",  "fnil"};
    // Depth 1 is the table's own group and depth 2 an entry's group. An \f starts an entry at
    // either depth, so tables with and without entry groups are both read.
    int depth = 1;
    int current = 0;
    while (!input.atEnd()) {
        const int c = input.read();
        if (c == '{') {
            if (++depth > 2) {
                RtfModule::RtfIgnoreGroup(input);
                depth = 2;
            }
        } else if (c == '}') {
            // Text between entry groups belongs to no entry.
            if (--depth == 1)
                current = 0;
        } else if (c == '\\') {
            // Set anew for every word, because a control symbol leaves the parameter as it was.
            int parameter = 0;
            const QByteArray word = RtfModule::RtfReadCommand(input, parameter);
            if (word == "f") {
                m_name.append(QString());
                m_id.append(parameter);
                m_family.append(QByteArray());
                // -1 records that no \fcharset was given, which RtfParser::setFontEncoding() tells
                // apart from character set 0.
                m_charset.append(-1);
                m_codepage.append(0);
                current = count();
                if (!m_firstIndex.contains(parameter))
                    m_firstIndex.insert(parameter, current);
            } else if (word == "fcharset") {
                m_charset[current] = parameter;
            } else if (word == "cpg") {
                m_codepage[current] = parameter;
            } else if (families.contains(word)) {
                m_family[current] = word;
            } else if (word == "*") {
                // A marked destination, such as a panose or alternative
                // name, in a table written without entry groups.
                RtfModule::RtfIgnoreGroup(input);
                // RtfIgnoreGroup() has consumed the closing brace, so the depth is lowered here.
                // current stays as it is, and a name that follows still goes to the same entry.
                --depth;
            } else if (word == "'") {
                m_name[current] += QChar(parameter);
            }
        } else if (c != '\r' && c != '\n') {
            // The byte is part of the name or the ";" that ends it. RtfParseLabel() consumes at
            // least this one, so the loop moves on.
            input.back();
            // The pieces of a name around skipped groups and escapes join up.
            m_name[current] += QString::fromLatin1(RtfModule::RtfParseLabel(input));
        }
        if (depth == 0)
            return true;
    }
    return false;
}

int RtfFont::indexOf(int id) const
{
    return m_firstIndex.value(id, 0);
}

int RtfFont::getid(const QString& font) const
{
    for (int index = 1; index <= count(); ++index) {
        if (m_name.at(index).compare(font, Qt::CaseInsensitive) == 0)
            return m_id.at(index);
    }
    return 0;
}

void RtfFont::addfont(const QString& font)
{
    static const QHash<QString, QByteArray> families{{QStringLiteral("times"), "froman"},
                                                     {QStringLiteral("helvetica"), "fswiss"},
                                                     {QStringLiteral("courier"), "fmodern"}};
    // Taken before the lists grow: the first font added to an empty table gets number 1 and index
    // 1.
    const int id = count() + 1;
    m_name.append(font);
    m_id.append(id);
    m_family.append(families.value(font.toLower(), "fnil"));
    m_charset.append(0);
    m_codepage.append(0);
    if (!m_firstIndex.contains(id))
        m_firstIndex.insert(id, count());
}

QString RtfFont::getstring() const
{
    // "Times" added to an empty table comes out as {\fonttbl{\f1\froman Times;}}.
    QString out = QStringLiteral("{\\fonttbl");
    for (int index = 1; index <= count(); ++index) {
        out += QStringLiteral("{\\f") + QString::number(m_id.at(index));
        if (m_charset.at(index) > 0)
            out += QStringLiteral("\\fcharset") + QString::number(m_charset.at(index));
        if (!m_family.at(index).isEmpty())
            out += u'\\' + QString::fromLatin1(m_family.at(index));
        // A brace or backslash in a name would end the entry early.
        QString name = m_name.at(index);
        // Backslashes are doubled first; done later, this would also double those put before the
        // braces.
        name.replace(u'\\', QLatin1String("\\\\"))
            .replace(u'{', QLatin1String("\\{"))
            .replace(u'}', QLatin1String("\\}"));
        out += u' ' + name + QStringLiteral(";}");
    }
    return out + u'}';
}

int RtfFont::getcharset(int id) const
{
    const int index = indexOf(id);
    return index > 0 ? m_charset.at(index) : 0;
}

int RtfFont::getcodepage(int id) const
{
    return m_codepage.at(indexOf(id));
}

bool RtfFont::installed(const QString& font)
{
    // "System" stands for the default font; names the program maps to a font
    // of this system count as installed.
    if (font.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return true;
    // The families are read once, on first need. Without a QGuiApplication the set stays empty,
    // and only substitutes can make a font count as installed.
    if (!m_familiesRead) {
        m_familiesRead = true;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            for (const QString& family : QFontDatabase::families())
                m_families.insert(family.toLower());
    }
    return m_families.contains(font.toLower()) || !QFont::substitutes(font).isEmpty();
}

QString RtfFont::getfont(int id)
{
    // Answers are kept per number, even "System" for an unknown one, so the table should be
    // complete before the first call.
    const auto cached = m_resolved.constFind(id);
    if (cached != m_resolved.cend())
        return *cached;
    QString result = QStringLiteral("System");
    const int index = indexOf(id);
    if (index > 0) {
        const QString& name = m_name.at(index);
        if (!name.isEmpty() && installed(name)) {
            result = name;
        } else {
            // For \fswiss this tries Helvetica and falls back to "System" when that is not
            // installed either. An entry without a family word tries Geneva.
            const QByteArray& family = m_family.at(index);
            const QString substitute = family == "froman"    ? QStringLiteral("Times")
                                       : family == "fswiss"  ? QStringLiteral("Helvetica")
                                       : family == "fmodern" ? QStringLiteral("Courier")
                                       : family == "fscript" ? QStringLiteral("Script")
                                       : family == "fdecor"  ? QStringLiteral("Zapf Chancery")
                                       : family == "ftech"   ? QStringLiteral("Symbol")
                                                             : QStringLiteral("Geneva");
            if (installed(substitute))
                result = substitute;
        }
    }
    m_resolved.insert(id, result);
    return result;
}
