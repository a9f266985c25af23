/*
 * Checks the bar's geometry and colour through its getters and through pixels of a grabbed image.
 * The width in twips is twice the value plus 100, and drawing clamps it to the background's 0 to
 * 2200. Every test builds its own bar, so no state passes between them.
 */
#include "display/mvbergraph.h"

#include <QtTest>

#include <QImage>

class TestMvBerGraph : public QObject
{
    Q_OBJECT
private slots:
    void designBarUntilSet();
    void widthFollowsValue_data();
    void widthFollowsValue();
    void colourIsBlueGreenRed();
    void keptValuesChangeNothingDrawn();
};

void TestMvBerGraph::designBarUntilSet()
{
    MV_BerGraph bar;
    QCOMPARE(bar.size(), QSize(173, 55));
    // The fresh bar is 15 wide although its value is 0: the formula, which would give 100, applies
    // once a value is set.
    QCOMPARE(bar.shapeWidth(), 15.0f);
    QCOMPARE(bar.shapeColour(), qRgb(0, 0, 255));
    QCOMPARE(bar.MvValue(), qint16(0));
    QCOMPARE(bar.MvColor(), quint32(0xFF0000));
    QCOMPARE(bar.MaxValue(), qint16(1050));
    QCOMPARE(bar.MinValue(), qint16(-50));
}

void TestMvBerGraph::widthFollowsValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("drawn");
    QTest::newRow("-5 %") << -50 << 0.0f << 0.0f;
    QTest::newRow("0 %, tick 0") << 0 << 100.0f << 100.0f;
    QTest::newRow("50 %, tick 5") << 500 << 1100.0f << 1100.0f;
    QTest::newRow("100 %, tick 10") << 1000 << 2100.0f << 2100.0f;
    QTest::newRow("105 %, the whole background") << 1050 << 2200.0f << 2200.0f;
    QTest::newRow("below the scale") << -51 << -2.0f << 0.0f;
    QTest::newRow("above the scale") << 1200 << 2500.0f << 2200.0f;
    // 2 * -32768 + 100 = -65436 does not fit 16 bits, so the width needs a wider type than the
    // value.
    QTest::newRow("lowest 16-bit value") << -32768 << -65436.0f << 0.0f;
    QTest::newRow("highest 16-bit value") << 32767 << 65634.0f << 2200.0f;
}

void TestMvBerGraph::widthFollowsValue()
{
    QFETCH(int, value);
    QFETCH(float, width);
    QFETCH(float, drawn);
    MV_BerGraph bar;
    bar.setMvValue(qint16(value));
    QCOMPARE(bar.MvValue(), qint16(value));
    QCOMPARE(bar.shapeWidth(), width);
    QCOMPARE(bar.drawnWidth(), drawn);
    bar.setMvValue(qint16(value));
    QCOMPARE(bar.shapeWidth(), width);
    // Drawing never fails, whatever the value.
    QVERIFY(!bar.grab().isNull());
}

void TestMvBerGraph::colourIsBlueGreenRed()
{
    MV_BerGraph bar;
    bar.setMvColor(0x00FFFF);
    QCOMPARE(bar.MvColor(), quint32(0x00FFFF));
    // The low byte is red, so 0x00FFFF is yellow, not cyan.
    QCOMPARE(bar.shapeColour(), qRgb(255, 255, 0));
    // 1000 gives a width of 2100, so the bar ends at 241 + 2100 = 2341 and 2400 lies past it.
    // Dividing by 15 turns twips into pixels.
    bar.setMvValue(1000);
    // Inside the bar (left 241 twips, top 121), at 50 %.
    const QImage image = bar.grab().toImage();
    QCOMPARE(image.pixel(1100 / 15, 300 / 15), qRgb(255, 255, 0));
    // Beyond its right end, the white background.
    QCOMPARE(image.pixel(2400 / 15, 300 / 15), qRgb(255, 255, 255));
}

void TestMvBerGraph::keptValuesChangeNothingDrawn()
{
    MV_BerGraph bar;
    bar.setMvValue(700);
    const QImage before = bar.grab().toImage();
    // The value 700 lies outside these limits, yet the width stays 2 * 700 + 100 = 1500.
    bar.setMaxValue(100);
    bar.setMinValue(0);
    bar.setBackColor(0x0000FF);
    bar.setForeColor(0x00FF00);
    bar.setBackStyle(1);
    bar.setBorderStyle(1);
    QCOMPARE(bar.shapeWidth(), 1500.0f);
    QCOMPARE(bar.grab().toImage(), before);
}

QTEST_MAIN(TestMvBerGraph)
#include "tst_mvbergraph.moc"
