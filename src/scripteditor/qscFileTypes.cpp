/*
 * Registers the script file type with its file endings and builds the chooser filter from it, so
 * _Initialize must run before chooserFilter is called.
 */
#include "scripteditor/qscFileTypes.h"

#include "framework/FileTypeRegistry.h"

namespace qscFileTypes {

void _Initialize()
{
    Text = FileType(QStringLiteral("vezozide"), QStringLiteral(".qsc;.qls;.asc;.ascii;.text;.txt"),
                    QStringLiteral("TEXT"), QStringLiteral("QLsE"));
    FileTypeRegistry::add(Text);
}

QString chooserFilter()
{
    return QStringLiteral("Scripts (") + Text.patterns().join(u' ') +
           QStringLiteral(");;All files (*)");
}

} // namespace qscFileTypes
