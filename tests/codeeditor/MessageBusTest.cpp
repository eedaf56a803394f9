/*
 * Exercises the message center's registration, direct send and timed queue through a receiver that
 * logs the value stored under key 1. The center's state is static and carries over from one test
 * slot to the next. Qt Test runs slots in the order they are declared, so the check for untouched
 * state has to stay first. The later tests take their stack-allocated receivers off the center
 * before they return.
 */
#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/bus/MessageReceiver.h"

#include <QtTest>

namespace {
struct Recorder : MessageReceiver
{
    QList<int> kinds;
    std::function<void(Message&)> answer;
    void receiveMessage(Message& message) override
    {
        // A message without key 1 is logged as 0, because its Info value is then an invalid
        // QVariant.
        kinds.append(message.Info(1).toInt());
        if (answer)
            answer(message);
    }
};

std::shared_ptr<Message> kindMessage(const void* sender, int kind)
{
    auto m = std::make_shared<Message>(sender, sender);
    m->addInfo(1, kind);
    return m;
}
} // namespace

class MessageBusTest : public QObject
{
    Q_OBJECT

private slots:
    void beforeAnyRegistrationNothingHappens()
    {
        int sender = 0;
        Message m(&sender, &sender);
        MessageCenter::sendMessage(m);
        MessageCenter::queueMessage(kindMessage(&sender, 1));
        QVERIFY(!MessageCenter::messages.has_value());
        QVERIFY(MessageCenter::queue.isNull());
    }

    void registrationIsHeldOnceAndTypesLeaveWhenEmpty()
    {
        int sender = 0;
        Recorder r;
        MessageCenter::registerForMessage(&r, &sender);
        // Registering the same pair twice must not deliver twice: kind 7 is logged as {7}, not {7,
        // 7}, and one unregister call is enough to undo both.
        MessageCenter::registerForMessage(&r, &sender);
        MessageCenter::sendMessage(*kindMessage(&sender, 7));
        QCOMPARE(r.kinds, QList<int>{7});
        MessageCenter::unregisterForMessage(&r, &sender);
        QVERIFY(!MessageCenter::messages->contains(&sender));
        MessageCenter::sendMessage(*kindMessage(&sender, 8));
        QCOMPARE(r.kinds, QList<int>{7});
    }

    void receiversHearOnlyTheirSender()
    {
        int a = 0;
        int b = 0;
        Recorder ra;
        Recorder rb;
        MessageCenter::registerForMessage(&ra, &a);
        MessageCenter::registerForMessage(&rb, &b);
        MessageCenter::sendMessage(*kindMessage(&a, 1));
        QCOMPARE(ra.kinds.size(), 1);
        QCOMPARE(rb.kinds.size(), 0);
        MessageCenter::unregisterReceiver(&ra);
        MessageCenter::unregisterReceiver(&rb);
        QVERIFY(!MessageCenter::messages->contains(&a) && !MessageCenter::messages->contains(&b));
    }

    void anAnswerAddedDuringSendReachesTheSender()
    {
        int sender = 0;
        Recorder r;
        // The message is passed by reference, so key 3 lands in the sender's own object and
        // InfoCount goes from 1 to 2.
        r.answer = [](Message& m) { m.addInfo(3, QStringLiteral("options")); };
        MessageCenter::registerForMessage(&r, &sender);
        Message question(&sender, &sender);
        question.addInfo(1, 2);
        QCOMPARE(question.Info(3), QVariant());
        MessageCenter::sendMessage(question);
        QCOMPARE(question.Info(3).toString(), QStringLiteral("options"));
        QCOMPARE(question.InfoCount(), 2);
        MessageCenter::unregisterReceiver(&r);
    }

    void queuedMessagesArriveInOrderOnePerTick()
    {
        int sender = 0;
        Recorder r;
        MessageCenter::registerForMessage(&r, &sender);
        for (int kind : {1, 2, 3})
            MessageCenter::queueMessage(kindMessage(&sender, kind));
        QVERIFY(MessageCenter::queue->isActive());
        QCOMPARE(MessageCenter::queue->interval(), 50);
        // No event loop runs here, so calling Event_Action by hand steps the queue one message at
        // a time. The third call empties it and stops the timer.
        MessageCenter::queue->Event_Action();
        QCOMPARE(r.kinds, QList<int>{1});
        MessageCenter::queue->Event_Action();
        MessageCenter::queue->Event_Action();
        QCOMPARE(r.kinds, (QList<int>{1, 2, 3}));
        QVERIFY(!MessageCenter::queue->isActive());
        MessageCenter::queueMessage(kindMessage(&sender, 4));
        QVERIFY(MessageCenter::queue->isActive());
        // This wait spins the event loop, so kind 4 arrives through the restarted timer itself.
        QTRY_COMPARE(r.kinds.size(), 4);
        MessageCenter::unregisterReceiver(&r);
    }
};

QTEST_GUILESS_MAIN(MessageBusTest)
#include "MessageBusTest.moc"
