#include "scripteditor/scriptEditorModule.h"
#include "scripting/qlsClass.h"

#include <QApplication>
#include <QTest>

// The script editor's hover help and completion read the command list; every
// command a script can call must have its line there.
class CommandListTest : public QObject
{
    Q_OBJECT

private slots:
    void everyScriptCommandIsDescribed()
    {
        scriptModule::loadQLCommands();
        QVERIFY(scriptModule::qlCommandsList);
        qlsClass context;
        const QStringList names = context.scriptMethods().names();
        QVERIFY(names.size() > 30);
        for (const QString& name : names)
            QVERIFY2(!scriptModule::qlCommandsList->Lookup(name).isEmpty(), qPrintable(name));
    }
};

QTEST_MAIN(CommandListTest)
#include "CommandListTest.moc"
