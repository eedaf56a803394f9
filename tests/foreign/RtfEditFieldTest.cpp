#include "RtfRecorder.h"

#include "foreign/RtfEditField.h"
#include "foreign/RtfImport.h"

#include <QtTest>

class RtfEditFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void importsIntoTheField();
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

QTEST_MAIN(RtfEditFieldTest)
#include "RtfEditFieldTest.moc"
