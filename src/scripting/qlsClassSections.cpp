// The scripting methods on the front document and its sections.
#include "scripting/qlsClass.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/GlobalsModule.h"
#include "app/gorvLibrary.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "framework/FileType.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "lifecycle/docFileModule.h"

#include <QDir>

namespace {

// The position of name among names, ignoring case; -1 when absent.
int positionOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (TextEquals(names[i], name))
            return i;
    }
    return -1;
}

} // namespace

std::optional<QStringList> qlsClass::getSectionList()
{
    docWindow* doc = frontDoc();
    if (!doc)
        return std::nullopt;
    QStringList names;
    for (int n = 1; n <= doc->ubound(); ++n) {
        names.append(doc->theText[n]->name);
        Seams::doEvents();
    }
    return names;
}

int qlsClass::returnSectionIndex(const QString& name)
{
    const std::optional<QStringList> names = getSectionList();
    if (!names)
        return 0;
    const int position = positionOf(*names, name);
    return position < 0 ? -1 : position + 1;
}

void qlsClass::renameSection(const QString& oldName, const QString& newName)
{
    docWindow* doc = frontDoc();
    if (!doc)
        return;
    QStringList names;
    QStringList taken;
    for (int n = 1; n <= doc->ubound(); ++n) {
        const QString& name = doc->theText[n]->name;
        names.append(name);
        if (!TextEquals(name, oldName))
            taken.append(name);
        Seams::doEvents();
    }
    const int n = positionOf(names, oldName) + 1;
    // No section bears oldName: there is nothing to rename.
    if (positionOf(taken, newName) >= 0 || n == 0)
        return;
    doc->doRenameSection2(n, newName);
}

bool qlsClass::newSection(const QString& name, const QString& text)
{
    docWindow* doc = frontDoc();
    if (!doc || exists(name))
        return false;
    doc->addDroppedSection(name, text);
    return true;
}

bool qlsClass::rearrangeSections(const QStringList& names)
{
    docWindow* doc = frontDoc();
    if (!doc || names.size() != doc->ubound())
        return false;
    GlobalsModule::gMoveSectionList = names.join(QLatin1Char('\t'));
    doc->menuRearrangeSections2(doc->topicsList->Text());
    return true;
}

void qlsClass::duplicateSection(const QString&, const QString&)
{
    if (docWindow* doc = frontDoc())
        doc->menuDuplicateSection();
}

void qlsClass::deleteSection()
{
    if (docWindow* doc = frontDoc())
        doc->delTopic();
}

bool qlsClass::switchToSection(const QString& name)
{
    docWindow* doc = frontDoc();
    if (!doc)
        return false;
    const int n = returnSectionIndex(name);
    if (n == -1)
        return false;
    doc->selectRow(n - 1);
    return true;
}

QString qlsClass::joinSections(const QStringList& names, const QString& header)
{
    docWindow* doc = frontDoc();
    if (!doc)
        return QString();
    const QString lineEnd = returnChar();
    QString result;
    const QStringList sectionNames = *getSectionList();
    for (const QString& s : sectionNames) {
        if (positionOf(names, s) >= 0) {
            const QString h =
                header.isEmpty() ? lineEnd : ReplaceAll(header, QStringLiteral("#sectionname#"), s);
            const int n = returnSectionIndex(s);
            if (n != -1)
                result += h + lineEnd + doc->theText[n]->text + lineEnd;
        }
        Seams::doEvents();
    }
    return result;
}

QString qlsClass::getSectionText(const QString& name)
{
    docWindow* doc = frontDoc();
    if (!doc)
        return QString();
    const int n = returnSectionIndex(name.isEmpty() ? getSectionName() : name);
    return n == -1 ? QString() : doc->theText[n]->text;
}

void qlsClass::setSectionText(const QString& name, const QString& text)
{
    docWindow* doc = frontDoc();
    if (!doc)
        return;
    doc->replaceSectionText(returnSectionIndex(name), text);
}

bool qlsClass::askSaveFile(const QString& defaultName, const QString& text)
{
    const QString file =
        Seams::getSaveFile(nullptr, QStringLiteral("Save"), QDir::home().filePath(defaultName),
                           FileTypes::Simpletext().filterEntry());
    if (file.isEmpty())
        return false;
    gorvLibrary::writeText(file, text);
    return true;
}

void qlsClass::newDocument()
{
    App()->newDoc();
}

void qlsClass::deleteAllSections()
{
    docWindow* doc = frontDoc();
    if (!doc)
        return;
    for (int row = doc->topicsList->ListCount() - 1; row >= 0; --row) {
        doc->selectRow(row);
        doc->delTopic();
        Seams::doEvents();
    }
}

bool qlsClass::exists(const QString& name)
{
    const std::optional<QStringList> names = getSectionList();
    return names && positionOf(*names, name) >= 0;
}

QString qlsClass::getSectionName()
{
    docWindow* doc = frontDoc();
    return doc ? doc->topicsList->Text() : QString();
}

bool qlsClass::saveDoc()
{
    docWindow* doc = frontDoc();
    if (!doc || doc->document.isEmpty())
        return false;
    docFileModule::doFileSave(*doc, doc->document);
    return true;
}

// Takes the arguments of joinSections and leaves the document alone.
void qlsClass::mergeSections(const std::optional<QStringList>&, const QString&) {}
