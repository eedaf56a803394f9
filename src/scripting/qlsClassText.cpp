// The scripting methods on text, the selection and small utilities.
#include "scripting/qlsClass.h"

#include "appvalues/AppServices.h"
#include "appvalues/gorvLibrary.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QRegularExpression>

#include <limits>

namespace {

// Eight characters with its closing blank; stripQLTags counts on that length when it cuts out the
// name.
const QString insertTag = QStringLiteral("<insert ");
// Bounds the replacing in stripQLTags, since a section that inserts itself would bring its own tag
// back for ever.
constexpr int maxInsertPasses = 10000;

} // namespace

QStringList qlsClass::splitString(const QString& text, const QString& separator)
{
    // QString::split with an empty separator would cut between the characters; here the text stays
    // whole. Otherwise empty parts are kept: "a,,b" at "," gives "a", "" and "b".
    if (separator.isEmpty())
        return {text};
    return text.split(separator);
}

// Other programs break plain text at line feeds; a script's text breaks at
// CR, as the program's own does.
void qlsClass::setClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(
        gorvLibrary::normalizeLineEnds(text, QStringLiteral("\n")));
}

QString qlsClass::getClipboard()
{
    return gorvLibrary::normalizeLineEnds(QGuiApplication::clipboard()->text(), returnChar());
}

QString qlsClass::today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

bool qlsClass::isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

void qlsClass::typeText(const QString& text)
{
    if (ScriptTarget* t = target())
        t->typeText(text);
}

void qlsClass::findAndReplace(const QString& sectionName, const QString& findText,
                              const QString& replaceText, bool caseSensitive)
{
    ScriptTarget* t = target();
    if (!t)
        return;
    const bool all = TextEquals(sectionName, QStringLiteral("#ALL#"));
    if (!all && returnSectionIndex(sectionName) == -1)
        return;
    t->replaceAll(findText, replaceText, caseSensitive, all);
}

QString qlsClass::getSelectedText()
{
    ScriptTarget* t = target();
    return t ? t->selectedText() : QString();
}

void qlsClass::appendText(const QString& text)
{
    if (ScriptTarget* t = target())
        t->appendText(text);
}

QString qlsClass::joinArray(const QStringList& parts, const QString& separator)
{
    return parts.join(separator);
}

bool qlsClass::contains(const QString& text, const QString& part)
{
    return gorvLibrary::contains(text, part);
}

QString qlsClass::returnChar()
{
    return QString(QChar(13));
}

QString qlsClass::tabChar()
{
    return QString(QChar(9));
}

// Testing count first keeps zero out of the division, and dividing instead of multiplying keeps
// the test itself from overflowing. With count 100 the longest text let through has 1073741823 /
// 100 = 10737418 characters.
QString qlsClass::pad(const QString& text, int count)
{
    // A result too long for a text stops the script instead of the program.
    if (count > 0 && text.size() > std::numeric_limits<int>::max() / 2 / count)
        throw QLScriptError(QStringLiteral("OutOfMemoryException"),
                            QStringLiteral("pad: the result would be too long"));
    return gorvLibrary::pad(text, count);
}

QString qlsClass::getVersion()
{
    AppServices* app = AppServices::current();
    return app ? app->version() : QString();
}

void qlsClass::updateStatus(const QString& text)
{
    if (target())
        ProgressSink::current().updateProgress(text, 0);
}

bool qlsClass::hasCurrentSection()
{
    // True also means that there is a target, as getSectionName is empty without one; the
    // selection methods rely on this and use target() without testing it.
    return !getSectionName().isEmpty();
}

int qlsClass::selStart()
{
    return hasCurrentSection() ? target()->selStart() : 0;
}

void qlsClass::selStart(int position)
{
    if (hasCurrentSection())
        target()->setSelStart(position);
}

void qlsClass::selLength(int length)
{
    if (hasCurrentSection())
        target()->setSelLength(length);
}

int qlsClass::selLength()
{
    return hasCurrentSection() ? target()->selLength() : 0;
}

QString qlsClass::appName()
{
    return gorvLibrary::returnAppName();
}

QString qlsClass::grepReplace(const QString& text, const QString& pattern,
                              const QString& replacement, bool caseSensitive)
{
    if (!target())
        return QString();
    const QRegularExpression expression(pattern, caseSensitive
                                                     ? QRegularExpression::NoPatternOption
                                                     : QRegularExpression::CaseInsensitiveOption);
    if (!expression.isValid())
        return text;
    // replace works in place, hence the copy. The replacement may use captures: "a1" with the
    // pattern "([a-z])([0-9])" and the replacement "\2\1" becomes "1a".
    return QString(text).replace(expression, replacement);
}

QString qlsClass::stripInsertTags(const QString& text)
{
    // The lazy match ends at the nearest closing bracket, so text between two tags stays; a greedy
    // one would take everything up to the last bracket.
    return QString(text).remove(QRegularExpression(QStringLiteral("<insert .+?>")));
}

QString qlsClass::stripQLTags(const QString& text)
{
    QString result = text;
    if (gorvLibrary::contains(result, insertTag)) {
        if (target()) {
            int passes = 0;
            // Each pass resolves the first tag and searches again from the start, so tags inside
            // an inserted text are resolved as well.
            while (gorvLibrary::contains(result, insertTag)) {
                const int p = InStr(result, insertTag);
                const int q = InStr(p, result, QStringLiteral(">"));
                // An unclosed tag has nothing to resolve; later tags are
                // unclosed too.
                if (q == 0)
                    break;
                // Positions count from 1. With "a", an insert tag naming B, and "c", p is 2 and q
                // is 11, so the name is 1 character at position 10 and the replaced tag is 10
                // long. A tag with an empty name brings in the section shown; an unknown name just
                // removes the tag.
                const QString name = Mid(result, p + 8, q - p - 8);
                result = gorvLibrary::replaceMiddle(result, p, q - p + 1, getSectionText(name));
                if (++passes > maxInsertPasses)
                    break;
                Seams::doEvents();
            }
        } else {
            result = stripInsertTags(result);
        }
    }
    // Done after the inserts, so codes that came in with an inserted text go too.
    for (const char* code : {"<N>", "<C>", "<H>", "</H>"})
        result.remove(QLatin1String(code), Qt::CaseInsensitive);
    result.remove(QRegularExpression(QStringLiteral("<bookmark .+?>")));
    result.remove(QRegularExpression(QStringLiteral("<link .+?>")));
    return result;
}
