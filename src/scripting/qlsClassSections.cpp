// The scripting methods on the target's document and its sections.
#include "scripting/qlsClass.h"

#include "appvalues/AppServices.h"
#include "appvalues/FileTypes.h"
#include "appvalues/gorvLibrary.h"
#include "document/Document.h"
#include "document/TextClass.h"
#include "framework/FileType.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The position of name among names, ignoring case; -1 when absent.
int positionOf(const QStringList& names, const QString& name)
{
    // The first match wins. The result counts from 0 and section numbers from 1, so callers that
    // want a section number add 1.
    for (int i = 0; i < names.size(); ++i) {
        if (TextEquals(names[i], name))
            return i;
    }
    return -1;
}

} // namespace

std::optional<QStringList> qlsClass::getSectionList()
{
    // No target gives nullopt, which differs from the empty list of a document without sections;
    // returnSectionIndex turns the first into 0 and the second into -1.
    ScriptTarget* t = target();
    if (!t)
        return std::nullopt;
    const Document& doc = t->document();
    QStringList names;
    for (int n = 1; n <= doc.ubound(); ++n) {
        names.append(doc.theText[n]->name);
        Seams::doEvents();
    }
    return names;
}

int qlsClass::returnSectionIndex(const QString& name)
{
    // Answers 0 without a target, -1 when no section bears the name, and otherwise the 1-based
    // number. With sections A, B and C, "b" is at position 1 and gives 2. Callers that test for -1
    // alone have checked the target before.
    const std::optional<QStringList> names = getSectionList();
    if (!names)
        return 0;
    const int position = positionOf(*names, name);
    return position < 0 ? -1 : position + 1;
}

void qlsClass::renameSection(const QString& oldName, const QString& newName)
{
    ScriptTarget* t = target();
    if (!t)
        return;
    const Document& doc = t->document();
    QStringList names;
    QStringList taken;
    for (int n = 1; n <= doc.ubound(); ++n) {
        const QString& name = doc.theText[n]->name;
        names.append(name);
        // Names equal to oldName stay out of taken, so a section may change the case of its own
        // name. With Intro and Body, "intro" to "INTRO" passes because taken holds just Body,
        // while "intro" to "body" is refused.
        if (!TextEquals(name, oldName))
            taken.append(name);
        Seams::doEvents();
    }
    const int n = positionOf(names, oldName) + 1;
    // No section bears oldName: there is nothing to rename.
    if (positionOf(taken, newName) >= 0 || n == 0)
        return;
    t->renameSection(n, newName);
}

bool qlsClass::newSection(const QString& name, const QString& text)
{
    ScriptTarget* t = target();
    // exists answers false without a target too, so t needs its own test.
    if (!t || exists(name))
        return false;
    t->insertSection(name, text);
    return true;
}

bool qlsClass::rearrangeSections(const QStringList& names)
{
    ScriptTarget* t = target();
    // A list of another length cannot name every section once, which the target's
    // rearrangeSections requires.
    if (!t || names.size() != t->document().ubound())
        return false;
    t->rearrangeSections(names);
    return true;
}

void qlsClass::duplicateSection(const QString&, const QString&)
{
    if (ScriptTarget* t = target())
        t->duplicateSection();
}

void qlsClass::deleteSection()
{
    if (ScriptTarget* t = target())
        t->deleteSection();
}

bool qlsClass::switchToSection(const QString& name)
{
    ScriptTarget* t = target();
    if (!t)
        return false;
    const int n = returnSectionIndex(name);
    if (n == -1)
        return false;
    t->showSection(n);
    return true;
}

QString qlsClass::joinSections(const QStringList& names, const QString& header)
{
    ScriptTarget* t = target();
    if (!t)
        return QString();
    const Document& doc = t->document();
    const QString lineEnd = returnChar();
    QString result;
    // The document's order decides, not that of names, and an entry of names that matches no
    // section is passed over.
    const QStringList sectionNames = *getSectionList();
    for (const QString& s : sectionNames) {
        if (positionOf(names, s) >= 0) {
            // With the header "#sectionname#:", section A holding "x" gives "A:", CR, "x", CR. An
            // empty header is replaced by a CR, so two CRs precede the text.
            const QString h =
                header.isEmpty() ? lineEnd : ReplaceAll(header, QStringLiteral("#sectionname#"), s);
            const int n = returnSectionIndex(s);
            if (n != -1)
                result += h + lineEnd + doc.theText[n]->text + lineEnd;
        }
        Seams::doEvents();
    }
    return result;
}

QString qlsClass::getSectionText(const QString& name)
{
    ScriptTarget* t = target();
    if (!t)
        return QString();
    // An empty name stands for the section shown. A name that is not found gives an empty text,
    // just as a section without text does.
    const int n = returnSectionIndex(name.isEmpty() ? getSectionName() : name);
    return n == -1 ? QString() : t->document().theText[n]->text;
}

void qlsClass::setSectionText(const QString& name, const QString& text)
{
    if (ScriptTarget* t = target())
        t->setSectionText(returnSectionIndex(name), text);
}

bool qlsClass::askSaveFile(const QString& defaultName, const QString& text)
{
    const QString file = Seams::getSaveFile(nullptr, QStringLiteral("Save"), defaultName,
                                            QStringLiteral("Text files (*.txt)"));
    if (file.isEmpty())
        return false;
    if (gorvLibrary::writeText(file, text))
        return true;
    // Both values go into one arg call, so a "%2" within the file name is not taken for a place to
    // fill.
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2")
                      .arg(QFileInfo(file).fileName(), gorvLibrary::lastErrorReason));
    return false;
}

void qlsClass::newDocument()
{
    if (AppServices* app = AppServices::current())
        app->newDoc();
}

void qlsClass::deleteAllSections()
{
    if (ScriptTarget* t = target())
        t->deleteAllSections();
}

bool qlsClass::exists(const QString& name)
{
    const std::optional<QStringList> names = getSectionList();
    return names && positionOf(*names, name) >= 0;
}

QString qlsClass::getSectionName()
{
    ScriptTarget* t = target();
    return t ? t->currentSectionName() : QString();
}

bool qlsClass::saveDoc()
{
    ScriptTarget* t = target();
    // The target's save needs a document that has its file, so one without is refused here.
    if (!t || t->document().document.isEmpty())
        return false;
    t->save();
    return true;
}

// Takes the arguments of joinSections and leaves the document alone.
void qlsClass::mergeSections(const std::optional<QStringList>&, const QString&) {}
