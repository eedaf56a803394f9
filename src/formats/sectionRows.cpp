#include "formats/sectionRows.h"

#include "app/GlobalsModule.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "formats/formatFields.h"
#include "framework/EditField.h"
#include "lifecycle/fileModule.h"

#include <QDomElement>

namespace sectionRows {

std::shared_ptr<TextClass> newSection(docWindow& window, const QDomElement& element)
{
    auto section = std::make_shared<TextClass>();
    const QString name = element.attribute(QStringLiteral("name"));
    section->name = formatFields::isBase64Flag(element.attribute(QStringLiteral("b64")))
                        ? formatFields::fromBase64(name)
                        : name;
    section->selStart = formatFields::readInt(element.attribute(QStringLiteral("cursorStart")));
    section->selLength = formatFields::readInt(element.attribute(QStringLiteral("cursorEnd")));
    section->scrollPosition =
        formatFields::readInt(element.attribute(QStringLiteral("cursorScroll")));
    section->bgColor =
        GlobalsModule::convertColorString(element.attribute(QStringLiteral("bgColor")));
    if (window.theText.isEmpty())
        window.theText.append(nullptr);
    window.theText.append(section);
    return section;
}

void addRow(docWindow& window, const QString& name)
{
    window.topicsList->AddRow(name);
}

QColor paneColor(const docWindow& window)
{
    return window.wpText->BackColor();
}

void setPaneColor(docWindow& window, const QColor& color)
{
    window.wpText->setBackColor(color);
}

QStringList windowInfo(const docWindow& window)
{
    const QRect frame = window.geometry();
    return {QString::number(frame.x()),        QString::number(frame.y()),
            QString::number(frame.width()),    QString::number(frame.height()),
            QString::number(window.oldColumn), QString::number(window.selectedRow())};
}

void applyWindowInfo(docWindow& window, const QStringList& fields, bool asCopy)
{
    auto number = [&fields](int n) { return formatFields::readInt(fields.value(n - 1)); };
    // A missing field reads as 0; a zero size or column would hide the
    // window or the list, so those keep their values.
    QRect frame = window.geometry();
    if (!asCopy)
        frame.moveTopLeft(QPoint(number(1), number(2)));
    if (number(3) > 0 && number(4) > 0)
        frame.setSize(QSize(number(3), number(4)));
    window.setGeometry(frame);
    if (number(5) > 0)
        window.oldColumn = number(5);
    fileModule::defaultListIndex = number(6);
}

} // namespace sectionRows
