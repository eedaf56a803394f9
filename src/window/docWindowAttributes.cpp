// Character formatting of the pane's selection: plain, bold, italic and
// underline, an other size, Set All Default, and copied attributes.
#include "window/docWindow.h"

#include "app/GlobalsModule.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/FontSizeDialog.h"
#include "editing/AttributesClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "stats/StatusLine.h"

#include <QTextCharFormat>

namespace {

void mergeFormat(EditField& pane, const QTextCharFormat& format)
{
    QTextCursor cursor = pane.textCursor();
    cursor.mergeCharFormat(format);
    pane.mergeCurrentCharFormat(format);
}

// The size in points of the text at the pane's selection: text without a
// size of its own shows in the pane's default font.
int selectionTextSize(const EditField& pane)
{
    const QTextCharFormat format = pane.textCursor().charFormat();
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return static_cast<int>(format.fontPointSize());
    return static_cast<int>(pane.document()->defaultFont().pointSizeF());
}

} // namespace

void docWindow::doStyleButton(int code)
{
    const QTextCharFormat current = wpText->textCursor().charFormat();
    QTextCharFormat format;
    switch (code) {
    case 0:
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        format.setForeground(QColor(Qt::black));
        break;
    case 1:
        format.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case 2:
        format.setFontItalic(!current.fontItalic());
        break;
    case 3:
        format.setFontUnderline(!current.fontUnderline());
        break;
    default:
        break;
    }
    if (code >= 0 && code <= 3)
        mergeFormat(*wpText, format);
    textHasChanged(true);
    statusLine().updateDisplay();
}

void docWindow::typeSizeOther()
{
    const std::optional<int> size = FontSizeDialog::ask(selectionTextSize(*wpText));
    if (!size)
        return;
    saveUndo();
    textHasChanged(true);
    QTextCharFormat format;
    format.setFontPointSize(*size);
    mergeFormat(*wpText, format);
}

bool docWindow::typeSetAllDefault()
{
    bool ok = Seams::optionKey();
    if (!ok) {
        GlobalsModule::hidePalettes();
        ok = ConfirmDialog::ask(
            this, QStringLiteral("This option will set ALL the text in ALL Sections of your "
                                 "document to the font and style settings within stylesheet '") +
                      defaultStyle +
                      QStringLiteral("'. There is no undo.  Is this what you really want to do?"));
        GlobalsModule::showPalettes();
    }
    if (!ok)
        return false;
    const int row = selectedRow();
    selectRow(row);
    selectRow(-1);
    // The window has no default style, so nothing is set.
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("You must have a Default Style specified to use this feature. "
                                 "Set the Default Style in the Stylesheet Palette when you edit a "
                                 "style."),
                  this);
    selectRow(row);
    return true;
}

void docWindow::menuDoCopyAttributes()
{
    if (!theAttributes)
        theAttributes = std::make_shared<AttributesClass>();
    const QTextCharFormat format = wpText->textCursor().charFormat();
    AttributesClass& a = *theAttributes;
    a.textColor = format.foreground().color();
    a.textfont = format.fontFamilies().toStringList().value(0);
    a.textsize = static_cast<int>(format.fontPointSize());
    a.bold = format.fontWeight() > QFont::Normal;
    a.italic = format.fontItalic();
    a.underline = format.fontUnderline();
}

void docWindow::menuDoPasteAttributes()
{
    if (!theAttributes)
        theAttributes = std::make_shared<AttributesClass>();
    const AttributesClass& a = *theAttributes;
    QTextCharFormat format;
    format.setForeground(a.textColor);
    // An empty font name or size 0 leaves the font or size as it is.
    if (!a.textfont.isEmpty())
        format.setFontFamilies({a.textfont});
    if (a.textsize > 0)
        format.setFontPointSize(a.textsize);
    format.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(a.italic);
    format.setFontUnderline(a.underline);
    mergeFormat(*wpText, format);
}
