// What Prompt::later runs, and when, while holds live.

#include "frame/prompt.h"

#include <QtTest>

#include <memory>
#include <optional>

class TestPromptLater : public QObject
{
    Q_OBJECT
private slots:
    void asksWaitForEveryHold_data();
    void asksWaitForEveryHold();
};

void TestPromptLater::asksWaitForEveryHold_data()
{
    // Two holds, as a pump step inside the start-up's own: whichever ends
    // first, the asks wait for the other.
    QTest::addColumn<bool>("olderEndsFirst");
    QTest::newRow("older ends first") << true;
    QTest::newRow("newer ends first") << false;
}

void TestPromptLater::asksWaitForEveryHold()
{
    QFETCH(bool, olderEndsFirst);
    QStringList ran;
    auto context = std::make_unique<QObject>();
    std::optional<Prompt::LaterHold> older(std::in_place);
    std::optional<Prompt::LaterHold> newer(std::in_place);
    Prompt::later(nullptr, [&] { ran << QStringLiteral("first"); });
    Prompt::later(context.get(), [&] { ran << QStringLiteral("gone"); });
    Prompt::later(nullptr, [&] { ran << QStringLiteral("second"); });
    QCoreApplication::processEvents();
    (olderEndsFirst ? older : newer).reset();
    QCoreApplication::processEvents();
    QVERIFY(ran.isEmpty());

    // One whose context is gone meanwhile is not run; the others run in the
    // order they were made, once the event loop is reached.
    context.reset();
    (olderEndsFirst ? newer : older).reset();
    QVERIFY(ran.isEmpty());
    QTRY_COMPARE(ran, (QStringList{ "first", "second" }));
}

QTEST_MAIN(TestPromptLater)
#include "tst_promptlater.moc"
