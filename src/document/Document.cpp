/*
 * Keeps the section list, the changed flag and the revision count in step. An editing call first
 * checks the section number, then changes the list or the record, emits the signal for that change
 * and calls setModified last. Listeners therefore find the sections in their new state, and hear
 * of the particular change before modifiedChanged.
 */
#include "document/Document.h"

#include "document/TextClass.h"

namespace {

// Section names match ignoring case, as everywhere in the program.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Document::Document(QObject* parent) : QObject(parent)
{
    // The empty element makes index and section number agree, so ubound() is 0 for a document
    // without sections.
    theText.append(nullptr);
    docHeadFoot = {nullptr, nullptr};
    namedBookmarks.append(QString());
}

Document::~Document() = default;

void Document::setModified(bool changed)
{
    // Two edits in a row give two revisions but a single modifiedChanged, since the flag differs
    // only the first time.
    if (changed)
        ++m_revision;
    if (changed == theTextHasChanged)
        return;
    theTextHasChanged = changed;
    emit modifiedChanged(changed);
}

void Document::insertSection(int n, std::shared_ptr<TextClass> section)
{
    // With three sections, 4 is accepted and appends, while 5 is refused.
    if (!section || n < 1 || n > ubound() + 1)
        return;
    section->name = TextClass::validName(section->name);
    theText.insert(n, std::move(section));
    emit sectionInserted(n);
    setModified(true);
}

void Document::removeSection(int n)
{
    if (!isSection(n))
        return;
    theText.removeAt(n);
    emit sectionRemoved(n);
    setModified(true);
}

void Document::renameSection(int n, const QString& name)
{
    if (!isSection(n))
        return;
    theText[n]->name = TextClass::validName(name);
    emit sectionRenamed(n);
    setModified(true);
}

void Document::setSectionText(int n, const QString& text)
{
    if (!isSection(n))
        return;
    theText[n]->text = text;
    emit sectionTextChanged(n);
    setModified(true);
}

void Document::setSectionColor(int n, const QColor& color)
{
    if (!isSection(n) || theText[n]->bgColor == color)
        return;
    theText[n]->bgColor = color;
    emit sectionChanged(n);
    setModified(true);
}

void Document::moveSection(int from, int to)
{
    if (!isSection(from) || !isSection(to) || from == to)
        return;
    theText.move(from, to);
    emit sectionsReordered();
    setModified(true);
}

bool Document::arrangeSections(const QString& order)
{
    const QStringList names = order.split(QChar('\t'));
    bool moved = false;
    // With sections A, B, C and the order C, A, B, row 1 swaps to C, B, A, row 2 swaps to C, A, B,
    // and row 3 already fits.
    for (int i = 1; i <= ubound(); ++i) {
        const QString target = i <= names.size() ? names[i - 1] : QString();
        if (sameName(theText[i]->name, target))
            continue;
        for (int j = 1; j <= ubound(); ++j) {
            if (!sameName(theText[j]->name, target))
                continue;
            // The records move, so whatever holds a section (its view windows,
            // the pane's cache) keeps holding the same one.
            std::swap(theText[i], theText[j]);
            moved = true;
            break;
        }
    }
    if (moved) {
        emit sectionsReordered();
        setModified(true);
    }
    return moved;
}

void Document::settingsWereChanged()
{
    emit settingsChanged();
    setModified(true);
}
