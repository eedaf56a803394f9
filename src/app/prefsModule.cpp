/*
 * Keeps settings as an ordered list of keys and texts in gPrefString. Loading fills it through
 * splitLines and parseLine, and saving writes it back whole. Keys are lowered both when stored and
 * when looked up, so plain equality is enough to match them. Slot 0 holds a null pointer, so loops
 * start at 1 or test for null. A file that exists but cannot be read goes through refuse, which
 * moves it aside or records it in gLeftUnread, and then tells the user.
 */
#include "app/prefsModule.h"

#include "framework/BoundedFile.h"
#include "framework/FileWriting.h"
#include "framework/SeamsCore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>

namespace prefsModule {

namespace {

const QChar lineBreakMark(7);

// The list index of the position-th directive of key, or 0 when there is none.
int indexOf(const QString& key, int position)
{
    if (position < 1)
        return 0;
    const QString wanted = key.toLower();
    int count = 0;
    // With the keys a, b, a in slots 1 to 3, position 2 of "A" gives 3. Starting at 0 would
    // dereference the null pointer.
    for (int i = 1; i < gPrefString.size(); ++i) {
        if (gPrefString[i]->name == wanted && ++count == position)
            return i;
    }
    return 0;
}

QString preferencesPath(const QString& fileName)
{
    return preferencesFolder() + QLatin1Char('/') + fileName;
}

// Moves an unreadable file to a free name that says what became of it; the
// name, or empty when it stays where it is.
QString moveAside(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // completeBaseName drops only the last suffix, so "a.b.txt" keeps "a.b" and the note goes in
    // front of ".txt".
    const QString base = info.suffix().isEmpty() ? fileName : info.completeBaseName();
    const QString marked = base + QStringLiteral(" (could not be read)");
    // "Prefs.txt" is tried as "Prefs (could not be read).txt", then as "Prefs (could not be read)
    // 2.txt", and so on up to 100. A rename that fails ends the search, and the empty answer tells
    // refuse that the file is still in its place.
    for (int n = 1; n <= 100; ++n) {
        const QString aside = (n == 1 ? marked : marked + QStringLiteral(" %1").arg(n)) + suffix;
        if (QFileInfo::exists(preferencesPath(aside)))
            continue;
        return QFile::rename(preferencesPath(fileName), preferencesPath(aside)) ? aside : QString();
    }
    return QString();
}

void refuse(const QString& fileName, const BoundedFile::Result& read)
{
    const QString aside = moveAside(fileName);
    QString told = BoundedFile::message(preferencesPath(fileName), read);
    if (aside.isEmpty()) {
        gLeftUnread.insert(fileName);
        told += QStringLiteral(" It is left as it is, and the program starts with its default "
                               "settings: settings changed now last until you quit.");
    } else {
        told += QStringLiteral(" It was kept as “%1” in “%2”, and the program starts with its "
                               "default settings.")
                    .arg(aside, QDir::toNativeSeparators(preferencesFolder()));
    }
    Seams::MsgBox(told);
}

} // namespace

QString preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString directiveText(const QByteArray& bytes)
{
    // Without a byte-order mark the bytes are taken as UTF-8.
    const auto marked = QStringConverter::encodingForData(bytes);
    // The decoder drops the byte-order mark.
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

QStringList splitLines(const QString& text)
{
    // The CR LF pair must come first in the pattern, or each such line end would split twice and
    // add an empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

std::shared_ptr<directiveClass> parseLine(const QString& line, bool keepPreserved)
{
    if (line.startsWith(QLatin1Char('#'))) {
        // The first blank ends the key: "#Font Geneva 12" gives the key "font" and the value
        // "Geneva 12". "#font" alone gives nothing, while "#font" with a blank after it gives an
        // empty value.
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank < 0)
            return nullptr;
        auto directive = std::make_shared<directiveClass>();
        directive->name = line.mid(1, blank - 1).toLower();
        directive->text = line.mid(blank + 1);
        return directive;
    }
    if (keepPreserved && line.startsWith(QLatin1Char('!'))) {
        auto directive = std::make_shared<directiveClass>();
        directive->name = QStringLiteral("!");
        directive->text = line.mid(1);
        return directive;
    }
    return nullptr;
}

bool pLoadThePreferencesFile(const QString& fileName)
{
    const QString path = preferencesPath(fileName);
    if (!QFileInfo::exists(path))
        return false;
    const BoundedFile::Result read = BoundedFile::read(path, BoundedFile::largestSettingsFile);
    if (!read.ok()) {
        refuse(fileName, read);
        return false;
    }
    const QStringList lines = splitLines(directiveText(read.bytes));
    for (const QString& line : lines) {
        // Directives are added to what the store already holds, so loading a file twice doubles
        // its entries. Lines that parseLine turns down are dropped and will not be in the file
        // after the next save.
        if (auto directive = parseLine(line, true))
            pAddDirective(directive->name, directive->text);
    }
    return true;
}

bool pIsLeftUnread(const QString& fileName)
{
    return gLeftUnread.contains(fileName);
}

bool pSaveThePreferencesFile(const QString& fileName, QString* reason)
{
    QDir().mkpath(preferencesFolder());
    QString out;
    for (int i = 1; i < gPrefString.size(); ++i) {
        const directiveClass& directive = *gPrefString[i];
        // Each directive must stay on one line, since loading splits at every line break. The key
        // "font" with the text "a", CR, "b" becomes "#font a", the mark, "b".
        const QString value = encodeLineBreaks(directive.text);
        if (directive.name == QStringLiteral("!"))
            out += QLatin1Char('!') + value;
        else
            out += QLatin1Char('#') + encodeLineBreaks(directive.name) + QLatin1Char(' ') + value;
        out += QLatin1Char('\n');
    }
    const QByteArray bytes = out.toUtf8();
    const QString failure = FileWriting::replaceFile(preferencesPath(fileName), bytes);
    // On success the reason is set to an empty text, so nothing from an earlier call remains in
    // it.
    if (reason)
        *reason = failure;
    return failure.isEmpty();
}

QString pGetDirective(const QString& key, int position)
{
    const int at = indexOf(key, position);
    // A missing directive and one with an empty value both read as empty; pDirectiveCount tells
    // them apart.
    return at == 0 ? QString() : gPrefString[at]->text;
}

QStringList pGetAll(const QString& key)
{
    const QString wanted = key.toLower();
    QStringList values;
    for (int i = 1; i < gPrefString.size(); ++i) {
        if (gPrefString[i]->name == wanted)
            values.append(gPrefString[i]->text);
    }
    return values;
}

int pDirectiveCount(const QString& key)
{
    const QString wanted = key.toLower();
    int count = 0;
    for (int i = 1; i < gPrefString.size(); ++i) {
        if (gPrefString[i]->name == wanted)
            ++count;
    }
    return count;
}

void pSetDirective(const QString& key, const QString& value, int position)
{
    const int at = indexOf(key, position);
    // A position that does not exist adds one entry at the end: setting position 5 of a key with
    // two entries makes a third, not a fifth.
    if (at == 0)
        pAddDirective(key, value);
    else
        gPrefString[at]->text = value;
}

void pSetAll(const QString& key, const QStringList& values)
{
    const QString wanted = key.toLower();
    qsizetype used = 0;
    // The test changes entries as it goes and relies on visiting them in store order. With the
    // entries a, b, c and the values x, y, the first two become x and y and the third is removed;
    // with four values, the fourth is appended below. The null slot 0 is always kept.
    gPrefString.removeIf([&](const std::shared_ptr<directiveClass>& directive) {
        if (!directive || directive->name != wanted)
            return false;
        if (used == values.size())
            return true;
        directive->text = values[used++];
        return false;
    });
    for (; used < values.size(); ++used)
        pAddDirective(key, values[used]);
}

void pAddDirective(const QString& key, const QString& value)
{
    auto directive = std::make_shared<directiveClass>();
    directive->name = key.toLower();
    directive->text = value;
    gPrefString.append(directive);
}

void pRemoveAll(const QString& key)
{
    const QString wanted = key.toLower();
    gPrefString.removeIf([&](const std::shared_ptr<directiveClass>& directive) {
        // The null test keeps slot 0 in place, on which the loops that start at 1 depend.
        return directive && directive->name == wanted;
    });
}

QString bstr(bool value)
{
    return value ? QStringLiteral("T") : QStringLiteral("F");
}

QString bFullString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString encodeLineBreaks(const QString& value)
{
    // CR LF is replaced first so that the pair becomes one mark; otherwise it would read back as
    // two line breaks.
    return QString(value)
        .replace(QStringLiteral("\r\n"), lineBreakMark)
        .replace(QLatin1Char('\r'), lineBreakMark)
        .replace(QLatin1Char('\n'), lineBreakMark);
}

QString decodeLineBreaks(const QString& value)
{
    // All kinds of line break come back as CR, so a value saved with LF or CR LF does not return
    // byte for byte. Loading does not call this; the values in the store hold the mark until it is
    // applied.
    return QString(value).replace(lineBreakMark, QLatin1Char('\r'));
}

} // namespace prefsModule
