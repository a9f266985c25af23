// A status-bar panel repaints itself, and only itself, when the text it
// shows changes; a text that is back to what the panel shows by the next
// paint repaints nothing, and no text lays the status bar out again.

#include "display/statuspanel.h"
#include "support/paintcounter.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QtTest>

class TestStatusPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textsBetweenPaints_data();
    void textsBetweenPaints();
    void repaintedAtOnceIsNotPaintedAgain();
    void pollAfterAnEmptyPanelShowsItsText();

private:
    std::unique_ptr<QMainWindow> m_window;
    StatusPanel *m_first = nullptr;
    StatusPanel *m_second = nullptr;
};

void TestStatusPanel::init()
{
    m_window = std::make_unique<QMainWindow>();
    m_first = new StatusPanel;
    m_first->setObjectName(QStringLiteral("first"));
    m_second = new StatusPanel;
    m_second->setObjectName(QStringLiteral("second"));
    m_window->statusBar()->addWidget(m_first, 1);
    m_window->statusBar()->addWidget(m_second, 3);
    m_window->resize(600, 200);
    m_first->setText(QStringLiteral("OK"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    PaintCounter::settle();
}

void TestStatusPanel::cleanup()
{
    m_window.reset();
}

void TestStatusPanel::textsBetweenPaints_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("painted");
    QTest::newRow("same text") << QStringList{"OK"} << QStringList();
    QTest::newRow("cleared and set again, as a poll does") << QStringList{"", "OK"} << QStringList();
    QTest::newRow("changed") << QStringList{"NG"} << QStringList{"first"};
    QTest::newRow("cleared") << QStringList{""} << QStringList{"first"};
    QTest::newRow("a long text") << QStringList{QString(200, QLatin1Char('x'))} << QStringList{"first"};
}

void TestStatusPanel::textsBetweenPaints()
{
    QFETCH(QStringList, texts);
    const QRect place = m_first->geometry();
    PaintCounter paints;
    for (const QString &text : texts)
        m_first->setText(text);
    QCOMPARE(m_first->text(), texts.last());
    PaintCounter::settle();
    QTEST(paints.paintedNames(), "painted");
    QCOMPARE(m_first->geometry(), place);
}

void TestStatusPanel::repaintedAtOnceIsNotPaintedAgain()
{
    // The link repaints its transfer texts at once, as it blocks the thread.
    PaintCounter paints;
    m_second->setText(QStringLiteral("Data is being read now."));
    m_second->repaint();
    QCOMPARE(paints.paintedNames(), QStringList{"second"});
    PaintCounter::settle();
    QCOMPARE(paints.paintedNames(), QStringList{"second"});
}

// The link's step timer is due again whenever a step ends (a transaction
// blocks longer than its interval). A panel that showed the empty text
// while the line was down shows "OK" again once the polls clear and set it.
void TestStatusPanel::pollAfterAnEmptyPanelShowsItsText()
{
    m_first->setText(QString());
    PaintCounter::settle();
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    step.setInterval(1);
    connect(&step, &QTimer::timeout, this, [this] {
        m_first->setText(QString());
        QThread::msleep(3);   // the transaction
        m_first->setText(QStringLiteral("OK"));
    });
    PaintCounter paints;
    step.start();
    QTRY_VERIFY_WITH_TIMEOUT(paints.paintedNames().contains(QStringLiteral("first")), 2000);
}

QTEST_MAIN(TestStatusPanel)
#include "tst_statuspanel.moc"
