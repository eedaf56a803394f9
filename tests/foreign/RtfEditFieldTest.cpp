/*
 * Fills an RtfEditField through the RTF reader, once from a fixture file and once from bytes in
 * memory, and checks the text and styling it holds. The field is then exported into an
 * RtfRecorder, whose states are looked up by text position, to show that the stored styling can be
 * replayed to another receiver.
 */
#include "RtfRecorder.h"

#include "foreign/RtfEditField.h"
#include "foreign/RtfImport.h"
#include "foreign/RtfParser.h"

#include <QtTest>

class RtfEditFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void importsIntoTheField();
    void keepsOutlineShadowAndSpacing();
};

void RtfEditFieldTest::importsIntoTheField()
{
    QWidget window;
    window.resize(400, 300);
    RtfEditField field(&window);
    QCOMPARE(field.objectName(), QString("hiddenRTFEdit"));
    field.setText("old text");
    const QString message =
        RtfImport::importFile(QStringLiteral(QUILLET_FIXTURES "/foreign/pandoc.rtf"), field)
            .message;
    QCOMPARE(message, QString());
    // Nothing of "old text" is left, so an import replaces the content. Paragraphs end in CR.
    QCOMPARE(field.Text(),
             QString("Title\rSome emphasis and strong text with “quotes” and a link.\r"));
    QVERIFY(!field.isVisible());
    const StyledText styled = field.styledText();
    QVERIFY(styled.styleAt(int(styled.Text().indexOf("strong"))).bold);
    QVERIFY(styled.styleAt(int(styled.Text().indexOf("emphasis"))).italic);

    // The field's styled text replays into another receiver.
    RtfRecorder recorder;
    field.Export(recorder);
    QCOMPARE(recorder.text, field.Text());
    QVERIFY(recorder.states.at(recorder.text.indexOf("strong")).bold);
}

void RtfEditFieldTest::keepsOutlineShadowAndSpacing()
{
    RtfEditField field;
    const QByteArray rtf = "{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}"
                           "plain {\\outl\\cf1 hollow} {\\shad shadow} {\\expnd6 wide}"
                           " {\\expnd-2 narrow}}";
    QCOMPARE(RtfParser().Parse(rtf, field), RtfParser::Outcome::Complete);
    const StyledText styled = field.styledText();
    // Finds the first occurrence, so a word asked for must occur in the text and not earlier as
    // part of another.
    const auto at = [&](const char* word) {
        return styled.styleAt(int(styled.Text().indexOf(word)));
    };
    QVERIFY(!at("plain").outline && !at("plain").shadow && at("plain").spacing == 0);
    QVERIFY(at("hollow").outline);
    QCOMPARE(at("hollow").color, QColor(0, 0, 255));
    QVERIFY(at("shadow").shadow && !at("shadow").outline);
    // The unit of \expnd is a quarter point: 6 asks for 1.5 points and -2 for minus 0.5. The field
    // holds them as 1 and -1, so the exact amounts do not survive into the export below.
    QCOMPARE(at("wide").spacing, 1);
    QCOMPARE(at("narrow").spacing, -1);

    // Export hands the attributes on as a state: spacing as 3 or -3 points.
    RtfRecorder recorder;
    field.Export(recorder);
    const auto state = [&](const char* word) {
        return recorder.states.at(recorder.text.indexOf(word));
    };
    QVERIFY(state("hollow").outline);
    QVERIFY(state("shadow").shadow);
    QCOMPARE(state("wide").expanded, 3.0);
    QCOMPARE(state("narrow").expanded, -3.0);
    QCOMPARE(state("plain").expanded, 0.0);
}

// Supplies main() with the application object that must exist before a widget is made. The include
// after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(RtfEditFieldTest)
#include "RtfEditFieldTest.moc"
