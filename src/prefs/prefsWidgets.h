#pragma once

#include <QFont>
#include <QStringList>

class HotHelpStrip;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Pieces the preference windows and the update window share.
namespace prefsWidgets {

// The platform's small system font, and controls that show their text in it.
QFont smallSystem();
QLabel* smallLabel(const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
// A small label that names its field to a screen reader and reaches it by
// the Alt key its caption marks.
QLabel* fieldLabel(const QString& caption, QWidget* field, Qt::Alignment alignment = Qt::AlignLeft);
QCheckBox* smallCheck(const QString& caption);
QRadioButton* smallRadio(const QString& caption);
// A few sentences in the small font, wrapped to lines of about that many
// characters. Their height is fixed by the text, so that a tab holding them
// is as tall as the other tabs.
QLabel* explanation(const QString& text, int charactersWide);

// The width of a field that shows that many digits whole.
int fieldWidth(const QLineEdit* field, int digits);

// The window in front, over which a new modal window opens centred.
QWidget* frontWindow();
// A modal window with a title and a close button, without minimise and
// maximise buttons, sized to its contents.
void settle(QDialog* window);
// "Don't Save" (the Escape key) and "Save" (the Return key), in the
// platform's order.
QDialogButtonBox* saveButtons(QWidget* parent, QPushButton*& dontSave, QPushButton*& save);
// The tabs over the help area, with the buttons to the right of its foot.
void arrange(QDialog* window, QWidget* tabs, QWidget* helpArea, QDialogButtonBox* buttons);
// The captionless frame of the help area, holding a strip large enough for
// the longest of the sentences it shows.
QGroupBox* helpArea(HotHelpStrip* strip, const QStringList& sentences);
// Fills the pop-up with the system's font families and chooses the one named
// like the stored name or, for a name the system lacks, the family it is
// drawn with.
void fillFontFamilies(QComboBox* popup, const QString& stored);

} // namespace prefsWidgets
