// The simulator knows every code that the program's item table sends, and
// its program step codes name the same steps.

#include "sim/simitemtable.h"

#include "frame/itemtable.h"

#include <QtTest>

// Compares two tables that are kept apart, the simulator's and the program's, so that a code added
// or changed on one side alone shows up here.
class TestSimItemTable : public QObject
{
    Q_OBJECT
private slots:
    void knowsEveryProgramCode();
    void stepCodes();
};

void TestSimItemTable::knowsEveryProgramCode()
{
    for (int item = 0; item < 77; ++item) {
        const QString code = ItemTable::code(item);
        // An item without a code has nothing to send and is passed over.
        if (!code.isEmpty())
            QVERIFY2(SimItemTable::isKnown(code.toLatin1()), qPrintable(code));
    }
    // These two codes are named constants and are checked besides the items of the loop.
    QVERIFY(SimItemTable::isKnown(QByteArray(CodeIdentify.data())));
    QVERIFY(SimItemTable::isKnown(QByteArray(CodeRereadPrepare.data())));
}

void TestSimItemTable::stepCodes()
{
    for (int step = 1; step <= StepCount; ++step) {
        const QByteArray sv = SimItemTable::stepSvCode(step);
        const QByteArray time = SimItemTable::stepTimeCode(step);
        QCOMPARE(QString::fromLatin1(sv), ItemTable::code(ItemStepSV(step)));
        QCOMPARE(QString::fromLatin1(time), ItemTable::code(ItemStepTime(step)));
        // The way back from code to step must give the same number. As steps count from 1, the
        // result 0 means that the code is not an SV code of a step, which holds for a time code
        // too.
        QCOMPARE(SimItemTable::stepOfSvCode(sv), step);
        QCOMPARE(SimItemTable::stepOfTimeCode(time), step);
        QCOMPARE(SimItemTable::stepOfSvCode(time), 0);
    }
    QCOMPARE(SimItemTable::stepOfSvCode("1210"), 0);
}

QTEST_APPLESS_MAIN(TestSimItemTable)
#include "tst_simitemtable.moc"
