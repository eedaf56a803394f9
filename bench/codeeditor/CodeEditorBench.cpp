// Loads a 50,000-line script into the code editor and types at its middle.
// Goals on the reference machine: load under 100 ms, a keystroke with its
// repaint under 2 ms, in a Release build run with QT_QPA_PLATFORM=offscreen;
// an argument sets the number of keystrokes.

#include "codeeditor/control/CodeEditField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>

namespace {
QString script(int lineCount)
{
    QString text;
    text.reserve(lineCount * 40);
    for (int i = 0; i < lineCount; ++i) {
        text += (i % 7 == 0) ? QStringLiteral("Sub Routine%1()\r").arg(i)
                             : QStringLiteral("\tDim value%1 As Integer = %1 ' note\r").arg(i);
    }
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CodeEditField field;
    field.resize(800, 600);
    field.events.Open = [](CodeEditField* f) {
        f->setTextFont(QStringLiteral("DejaVu Sans Mono"));
        f->setTextSize(12);
        f->setBackColor(0xFFFFFF);
        f->setDisplayLineNumbers(true);
        f->setGutterBackgroundColor(0xEEEEEE);
    };
    field.Event_Open();
    field.Event_GotFocus();
    const QString text = script(50000);

    QElapsedTimer clock;
    clock.start();
    field.setText(text);
    const double loadMs = clock.nsecsElapsed() / 1e6;

    field.setSelStart(field.CharPosAtLineNum(25000) + 5);
    const int keys = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    clock.restart();
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&field, &press);
    }
    const double keyMs = clock.nsecsElapsed() / 1e6 / std::max(keys, 1);

    std::printf("load 50000 lines: %.2f ms (goal < 100)\n", loadMs);
    std::printf("keystroke with repaint: %.3f ms (goal < 2)\n", keyMs);
    return loadMs < 100 && keyMs < 2 ? 0 : 1;
}
