/*
 * Checks that resetShared returns the shared data to its start values after it has been changed,
 * and that a newly posted request takes the place of one still pending.
 */
#include "frame/datamodel.h"

#include <QtTest>

class TestDataModel : public QObject
{
    Q_OBJECT
private slots:
    void startsEmpty();
    void postReplacesPendingRequest();
};

void TestDataModel::startsEmpty()
{
    DataModel &w = shared();
    w.Para[79][76] = -1;
    w.UnitText[3] = QStringLiteral("%");
    w.HistRow = 57;
    w.ItemNo = 10;
    w.ReqBusy = true;
    resetShared();
    const DataModel &d = shared();
    QCOMPARE(d.ItemNo, qint16(0));   // the start routine makes it 10
    QVERIFY(!d.ReqBusy);
    QVERIFY(d.UnitText[3].isEmpty());
    QCOMPARE(d.ReqState, qint16(0));
    // The history row starts at 1, unlike the other numbers checked here, which start at 0.
    QCOMPARE(d.HistRow, qint16(1));
    for (int ch = 0; ch < ChannelCount; ++ch) {
        QCOMPARE(d.PvRaw[ch], qint16(0));
        QCOMPARE(d.Para[ch][76], qint16(0));
    }
}

void TestDataModel::postReplacesPendingRequest()
{
    resetShared();
    DataModel &d = shared();
    d.ItemCode[10] = QStringLiteral("0001");
    postReread(4);
    // The serial is kept before the second post; a changed serial marks a new request even when
    // the other fields might match. The code "0001" is looked up from ItemCode when the write is
    // posted.
    const quint32 serial = d.ReqSerial;
    postItemWrite(7, 10);
    QCOMPARE(d.ReqState, qint16(ReqItemWrite));
    QCOMPARE(d.ReqCh, qint16(7));
    QCOMPARE(d.ReqItem, qint16(10));
    QCOMPARE(d.ReqCode, QStringLiteral("0001"));
    QVERIFY(d.ReqSerial != serial);
}

QTEST_APPLESS_MAIN(TestDataModel)
#include "tst_datamodel.moc"
