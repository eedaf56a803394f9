#pragma once

#include <QList>
#include <QString>

class QAction;

// Menu captions carry the toolkit's mnemonic markers: "&" before the letter
// that Alt reaches, "&&" for an ampersand that shows.
namespace Mnemonics {

// The caption as the user reads it: "Save &As..." is "Save As...".
QString plain(const QString& caption);
// A caption that shows the text as it stands, every "&" doubled.
QString escaped(const QString& text);
// The letter a caption marks, in lower case; a null character for none.
QChar marked(const QString& caption);

// Gives each visible item of one menu that marks no letter of its own a
// letter of its caption that no other item there uses, word starts first.
// Items given one by an earlier pass are given one afresh, so captions that
// come and go (recent files, open windows) never keep a stale letter.
void assign(const QList<QAction*>& items);

} // namespace Mnemonics
