/*
 * Saves the script, guesses the encoding of a file's bytes and fills in the text of a new script.
 * save and saveAs both write through writeTo, which reports a failure itself; they update the
 * file, title and modified mark only after it succeeded. GuessEncoding goes by a byte order mark
 * first, then counts zero bytes, and finally tests for valid UTF-8. It sets swapped for UTF-16 and
 * UTF-32 alone, so the caller must give it a starting value.
 */
#include "scripteditor/ScriptWindow.h"

#include "codeeditor/control/CodeEditField.h"
#include "framework/FileNames.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "scripteditor/qscFileTypes.h"
#include "scripting/scriptRunModule.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringEncoder>
#include <QtEndian>

namespace {

// Written with this platform's line end, which Return then inserts too.
const char* const scriptTemplate = "// VEZozide API=\"1.0\"\n"
                                   "//\n"
                                   "// Script Name\n"
                                   "// Version 1.0 - *today*\n"
                                   "// Copyright *year* by *author*\n"
                                   "// \n"
                                   "// Description:\n"
                                   "// \n"
                                   "// \n"
                                   "// \n"
                                   "\n";

bool platformIsBigEndian()
{
    // The encoder writes U+FEFF in the platform's own order, so a first byte of FE means
    // big-endian.
    static const bool bigEndian = [] {
        QStringEncoder utf16(QStringEncoder::Utf16);
        const QByteArray mark = utf16.encode(QString(QChar(0xFEFF)));
        return !mark.isEmpty() && uchar(mark[0]) == 0xFE;
    }();
    return bigEndian;
}

bool inRange(uchar c, uchar low, uchar high)
{
    return c >= low && c <= high;
}

// Walks the bytes as UTF-8 by the lead-byte table; false at the first fault.
bool isValidUtf8(const QByteArray& bytes)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar lead = uchar(bytes[i]);
        int follow = 0;
        // Only the second byte's range depends on the lead byte: E0 and F0 raise its lower limit
        // to shut out overlong forms, F4 lowers the upper one to stay within U+10FFFF.
        uchar firstLow = 0x80, firstHigh = 0xBF;
        if (lead <= 0x7F) {
            follow = 0;
        } else if (inRange(lead, 0xC2, 0xDF)) {
            follow = 1;
        } else if (lead == 0xE0) {
            follow = 2;
            firstLow = 0xA0;
        } else if (inRange(lead, 0xE1, 0xEF)) {
            follow = 2;
        } else if (lead == 0xF0) {
            follow = 3;
            firstLow = 0x90;
        } else if (inRange(lead, 0xF1, 0xF3)) {
            follow = 3;
        } else if (lead == 0xF4) {
            follow = 3;
            firstHigh = 0x8F;
        } else {
            return false;
        }
        // A lead byte C3 at index 4 of 5 bytes needs index 5, so the cut-off sequence is refused
        // before it is read.
        if (i + follow > n - 1 && follow > 0)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const uchar c = uchar(bytes[i + k]);
            const bool first = k == 1;
            if (!inRange(c, first ? firstLow : 0x80, first ? firstHigh : 0xBF))
                return false;
        }
        i += 1 + follow;
    }
    return true;
}

} // namespace

ScriptWindow::Encoding ScriptWindow::GuessEncoding(const QByteArray& bytes, bool& swapped)
{
    const bool bigEndian = platformIsBigEndian();
    // Past the end this gives -1, which matches no byte, so short and empty input fails the mark
    // tests without a read out of range.
    auto at = [&bytes](qsizetype i) { return i < bytes.size() ? int(uchar(bytes[i])) : -1; };
    const int b0 = at(0), b1 = at(1), b2 = at(2), b3 = at(3);
    // UTF-32 comes before UTF-16, because FF FE 00 00 also starts with the UTF-16 mark FF FE.
    if (b0 == 0x00 && b1 == 0x00 && b2 == 0xFE && b3 == 0xFF) {
        swapped = !bigEndian;
        return Encoding::UTF32;
    }
    if (bytes.size() >= 4 && b0 == 0xFF && b1 == 0xFE && b2 == 0x00 && b3 == 0x00) {
        swapped = bigEndian;
        return Encoding::UTF32;
    }
    if (b0 == 0xFE && b1 == 0xFF) {
        swapped = !bigEndian;
        return Encoding::UTF16;
    }
    if (b0 == 0xFF && b1 == 0xFE) {
        swapped = bigEndian;
        return Encoding::UTF16;
    }
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF)
        return Encoding::UTF8;

    bool high = false;
    qsizetype z0 = 0, z1 = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c > 127)
            high = true;
        // Latin letters in UTF-16 have a zero high byte: at even offsets in big-endian text, at
        // odd ones in little-endian.
        if (c == 0)
            ++(i % 2 == 0 ? z0 : z1);
    }
    if (!high)
        return Encoding::ASCII;
    // Five Latin letters in big-endian order, one of them é, make 10 bytes with z0 = 5, z1 = 0 and
    // half = 4, which passes both tests for z0.
    const qsizetype half = (bytes.size() - 1) / 2;
    if (z0 > 2 * z1 && z0 > half) {
        swapped = !bigEndian;
        return Encoding::UTF16;
    }
    if (z1 > 2 * z0 && z1 > half) {
        swapped = bigEndian;
        return Encoding::UTF16;
    }
    return isValidUtf8(bytes) ? Encoding::UTF8 : Encoding::SystemDefault;
}

QString ScriptWindow::returnUserName()
{
    // Empty when USER is not set; the template's author is then blank.
    return qEnvironmentVariable("USER");
}

QString ScriptWindow::insertDefaultTemplate() const
{
    // The date is read once, so day and year agree even at midnight.
    const QDate today = QDate::currentDate();
    QString text = QString::fromLatin1(scriptTemplate);
    text = ReplaceAll(text, QStringLiteral("*author*"), returnUserName());
    text = ReplaceAll(text, QStringLiteral("*today*"),
                      QLocale::system().toString(today, QLocale::ShortFormat));
    text = ReplaceAll(text, QStringLiteral("*year*"), QString::number(today.year()));
    return text;
}

// A switch to UTF-8 stays in fileEncoding for later saves, even when this write fails.
bool ScriptWindow::writeTo(const QString& path)
{
    // Text the file's own encoding cannot hold is written as UTF-8, not lost.
    if (!scriptModule::canEncode(TestField->Text(), fileEncoding))
        fileEncoding = scriptModule::ScriptEncoding();
    if (TestField->Save(path, QStringLiteral("text"), fileEncoding.name,
                        fileEncoding.byteOrderMark))
        return true;
    Seams::MsgBox(QStringLiteral("The script \"%1\" could not be saved: %2")
                      .arg(FileNames::shown(QFileInfo(path).fileName()), TestField->SaveError()),
                  this);
    return false;
}

bool ScriptWindow::save()
{
    if (!document)
        return saveAs();
    // On failure the line icons and the modified mark stay as they were.
    if (!writeTo(document->absoluteFilePath()))
        return false;
    TestField->ClearLineIcons();
    SetWindowModified(TestField->IsDirty());
    return true;
}

// A new script is proposed in the Scripts folder, where the palette lists it.
QString ScriptWindow::proposedFile() const
{
    if (document)
        return document->absoluteFilePath();
    // Without a Scripts folder the title alone is proposed.
    const QString scripts = scriptModule::scriptsLocation();
    return QFileInfo(scripts).isDir() ? QDir(scripts).filePath(m_title) : m_title;
}

bool ScriptWindow::saveAs()
{
    const QString path = Seams::getSaveFile(this, QStringLiteral("Save Script"), proposedFile(),
                                            qscFileTypes::chooserFilter());
    // The window takes the new file and title only after the write, so a cancelled or failed save
    // leaves it with its former ones.
    if (path.isEmpty() || !writeTo(path))
        return false;
    SetWindowModified(TestField->IsDirty());
    document = std::make_shared<const QFileInfo>(path);
    setTitle(document->fileName());
    return true;
}
