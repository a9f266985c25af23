/*
 * Tests the bar display: its start values, the fill's geometry in twips and pixels, the alarm
 * colour, the texts and the refusal of settings out of range. The tests set properties on a bar
 * and then read its twip rectangles, or find its labels by name to read text, font and colour.
 * Before each test init takes over the message boxes and sets a plain locale, and cleanup undoes
 * both. The decimals are set before the limits, because a scale text is written with the decimals
 * in force at that moment.
 */
#include "display/bargr.h"
#include "frame/prompt.h"
#include "support/decimallocale.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// QtTest calls init and cleanup around each test function, and for table tests around each row, so
// no message or locale carries over from one row to the next.
class TestBarGr : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startValues();
    void fillGeometry();
    void fillClamps_data();
    void fillClamps();
    void alarmColour_data();
    void alarmColour();
    void texts_data();
    void texts();
    void warnings();
    void resizeKeepsMinimum();
    void equalScaleShowsValueWithEmptyFill();
    void commaSeparatorGivesSameBar();
    void clickOnLabel();
    void textsLegibleAndWhole_data();
    void textsLegibleAndWhole();
    void valueFittedAgainAfterFontChange();
    void numberForm_data();
    void numberForm();

private:
    static QString text(const BarGr &bar, const char *label)
    {
        return bar.findChild<QLabel *>(QString::fromLatin1(label))->text();
    }
    // Messages the bar has raised since init, oldest first.
    QList<Prompt::Message> m_messages;
};

void TestBarGr::init()
{
    QLocale::setDefault(QLocale::c());
    m_messages.clear();
    // Messages are recorded and answered with Ok at once, so no modal box opens and waits for a
    // user.
    Prompt::answerMessages([this](const Prompt::Message &m) {
        m_messages.append(m);
        return QMessageBox::Ok;
    });
}

// This runs after a failed test as well, which matters for the tests that change the default
// locale and return early on a failed check.
void TestBarGr::cleanup()
{
    Prompt::answerMessages({});
    restoreDecimalLocale();
    QLocale::setDefault(QLocale::c());
}

void TestBarGr::startValues()
{
    BarGr bar;
    QCOMPARE(bar.Min(), 0.0f);
    QCOMPARE(bar.Max(), 100.0f);
    QCOMPARE(bar.Value(), 50.0f);
    QCOMPARE(bar.NumDecimals(), 1);
    QCOMPARE(bar.NrIntervals(), 10);
    QCOMPARE(bar.AlarmMin(), 10.0f);
    QCOMPARE(bar.AlarmMax(), 90.0f);
    // The scale texts were written before the decimals became 1.
    QCOMPARE(text(bar, "LMin"), QStringLiteral("0"));
    QCOMPARE(text(bar, "LMax"), QStringLiteral("100"));
    QCOMPARE(text(bar, "LIndex"), QStringLiteral("0"));
    QCOMPARE(text(bar, "LCrtVal"), QStringLiteral("50.0"));
    // Ten intervals have eleven ticks, since both ends of the scale carry one.
    QCOMPARE(bar.tickTwips().size(), 11);
    QCOMPARE(bar.Alarmstatas(), 0);
    QVERIFY(m_messages.isEmpty());

    // Loaded with the stored defaults, the scale texts carry the decimal.
    bar.load({});
    QCOMPARE(text(bar, "LMin"), QStringLiteral("0.0"));
    QCOMPARE(text(bar, "LMax"), QStringLiteral("100.0"));
    QCOMPARE(text(bar, "LCrtVal"), QStringLiteral("50.0"));
    QCOMPARE(bar.NumDecimals(), 1);
}

// One pixel is 15 twips, so the bar of 39 by 207 pixels measures 585 by 3105. The ticks keep 30
// twips clear at both ends of the scale area: 400 + 30 = 430 at the top and 400 + 2225 - 30 = 2595
// at the foot, which leaves a span of 2165.
void TestBarGr::fillGeometry()
{
    BarGr bar;
    bar.resize(585 / 15, 3105 / 15);
    // The bar is not shown, and Qt holds back the resize event of a hidden widget, so the layout
    // is asked for directly.
    bar.Redraw();
    const QRect area = bar.scaleAreaTwips();
    QCOMPARE(area.top(), 400);
    QCOMPARE(area.height(), 2225);
    QCOMPARE(area.width(), 390);
    const QVector<int> ticks = bar.tickTwips();
    QCOMPARE(ticks.first(), 430);
    QCOMPARE(ticks.last(), 430 + 2165);

    bar.setValue(25);
    const QRect fill = bar.fillTwips();
    QCOMPARE(fill.left(), 60);
    QCOMPARE(fill.width(), 330);
    QCOMPARE(fill.top() + fill.height(), 2595);   // the foot
    // A value of 25 on the scale 0 to 100 fills a quarter of 2165, which is 541. One twip either
    // way is allowed for rounding.
    QVERIFY(qAbs(fill.height() - 2165 / 4) <= 1);
    QVERIFY(bar.fillShown());
    // In pixels the fill stands on the same foot.
    const QLabel *lbar = bar.findChild<QLabel *>(QStringLiteral("LBar"));
    // QRect::bottom is the last row inside the rectangle, so 1 is added to get the edge: 2595 / 15
    // = 173.
    QCOMPARE(lbar->geometry().bottom() + 1, qRound(2595 / 15.0));
}

// The fill is held between nothing and the full span of 2165. At the minimum it counts as not
// shown, and 250 gives the same height as 100.
void TestBarGr::fillClamps_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("height");
    QTest::newRow("below min") << -5.0f << false << 0;
    QTest::newRow("at min") << 0.0f << false << 0;
    QTest::newRow("half") << 50.0f << true << 2165 / 2;
    QTest::newRow("at max") << 100.0f << true << 2165;
    QTest::newRow("above max") << 250.0f << true << 2165;
}

void TestBarGr::fillClamps()
{
    QFETCH(float, value);
    QFETCH(bool, shown);
    QFETCH(int, height);
    BarGr bar;
    bar.resize(39, 207);
    bar.Redraw();
    bar.setValue(value);
    QCOMPARE(bar.fillShown(), shown);
    QVERIFY(qAbs(bar.fillTwips().height() - height) <= 1);
}

void TestBarGr::alarmColour_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("red");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("output lamps only") << 0x0003 << false;
    QTest::newRow("0x0040 alone") << 0x0040 << true;
    QTest::newRow("alarm 1") << 0x0004 << true;
    QTest::newRow("underscale") << 0x0200 << true;
    QTest::newRow("program bits") << 0x1400 << false;
}

void TestBarGr::alarmColour()
{
    QFETCH(int, status);
    QFETCH(bool, red);
    BarGr bar;
    // The bar is put into alarm first, so the rows expecting blue also prove that the colour goes
    // back once the alarm bits are gone.
    bar.setAlarmstatas(0x0004);
    bar.setAlarmstatas(status);
    QCOMPARE(bar.alarmColour(), red);
    const QLabel *lbar = bar.findChild<QLabel *>(QStringLiteral("LBar"));
    QCOMPARE(lbar->palette().color(QPalette::Window), red ? QColor(255, 0, 0) : QColor(0, 0, 255));
}

void TestBarGr::texts_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<float>("maxRead");
    QTest::newRow("0 decimals") << 0 << -200.0f << 1370.0f << 49.6f << "-200" << "1370" << "50" << 1370.0f;
    // With 0 decimals a limit keeps its fraction, as 12.5 does here, while the current value is
    // rounded, as 49.6 becomes 50 in the row above.
    QTest::newRow("0 decimals, fraction") << 0 << 0.0f << 12.5f << 3.0f << "0" << "12.5" << "3" << 12.5f;
    QTest::newRow("tenths") << 1 << -199.9f << 400.0f << -0.5f << "-199.9" << "400.0" << "-0.5" << 400.0f;
    // The limit is read back as it is shown: 137.46 is written as 137.5, and Max() then returns
    // 137.5.
    QTest::newRow("kept as shown") << 1 << 0.0f << 137.46f << 1.0f << "0.0" << "137.5" << "1.0" << 137.5f;
    QTest::newRow("hundredths") << 2 << -19.99f << 99.99f << 12.5f << "-19.99" << "99.99" << "12.50" << 99.99f;
    QTest::newRow("thousandths") << 3 << -1.999f << 9.999f << -0.005f << "-1.999" << "9.999" << "-0.005" << 9.999f;
}

void TestBarGr::texts()
{
    QFETCH(int, decimals);
    QFETCH(float, min);
    QFETCH(float, max);
    QFETCH(float, value);
    QFETCH(float, maxRead);
    BarGr bar;
    bar.setNumDecimals(decimals);
    bar.setMax(max);
    bar.setMin(min);
    bar.setValue(value);
    // QTEST compares with the named column of the current row, so the expected texts need no
    // QFETCH.
    QTEST(text(bar, "LMin"), "minText");
    QTEST(text(bar, "LMax"), "maxText");
    QTEST(text(bar, "LCrtVal"), "valueText");
    QCOMPARE(bar.Max(), maxRead);
}

void TestBarGr::warnings()
{
    BarGr bar;
    // 50 intervals and 5 decimals are still accepted without a message. The higher numbers below
    // raise one and leave the earlier setting in place.
    bar.setNrIntervals(50);
    bar.setNumDecimals(5);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(bar.NrIntervals(), 50);
    QCOMPARE(bar.NumDecimals(), 5);

    bar.setNrIntervals(60);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    QCOMPARE(m_messages[0].title, QStringLiteral("Warning"));
    QCOMPARE(m_messages[0].text, QStringLiteral("Number of X grids must be less than 50"));
    QCOMPARE(bar.NrIntervals(), 50);
    bar.Redraw();
    QCOMPARE(bar.tickTwips().size(), 51);

    bar.setNumDecimals(6);
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[1].text, QStringLiteral("Number of decimals must be less than 5"));
    QCOMPARE(bar.NumDecimals(), 5);
}

// The size asked for is 13 by 33 pixels, below the minimum of 300 by 1000 twips. The width becomes
// 20 pixels. The height has to round up, since 66 pixels are only 990 twips and 67 are 1005.
void TestBarGr::resizeKeepsMinimum()
{
    BarGr bar;
    bar.resize(200 / 15, 500 / 15);
    QCOMPARE(bar.width() * 15, 300);
    QVERIFY(bar.height() * 15 >= 1000 && bar.height() * 15 < 1015);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Laid out again for the new size.
    QCOMPARE(bar.scaleAreaTwips().height(), bar.height() * 15 - 880);
    QCOMPARE(bar.scaleAreaTwips().width(), 200);
}

// The scale's top equal to its bottom: the value is still shown as the
// current one, the fill stands empty, and nothing fails.
void TestBarGr::equalScaleShowsValueWithEmptyFill()
{
    BarGr bar;
    // The fill is made visible first, so that its absence later is due to the equal limits.
    bar.setValue(80);
    QVERIFY(bar.fillShown());
    bar.setMax(20);
    bar.setMin(20);
    // The value is above both limits of 20. On a normal scale that would fill the bar completely,
    // but with a span of 0 there is no proportion to work out and the fill stays empty.
    bar.setValue(33.3f);
    QCOMPARE(bar.Value(), 33.3f);
    QVERIFY(!bar.fillShown());
    QCOMPARE(text(bar, "LCrtVal"), QStringLiteral("33.3"));
    bar.Redraw();
    QVERIFY(!bar.fillShown());
    QCOMPARE(bar.tickTwips().size(), 11);
}

void TestBarGr::commaSeparatorGivesSameBar()
{
    auto make = [](BarGr &bar) {
        bar.setNumDecimals(2);
        bar.setMax(99.99f);
        bar.setMin(-19.99f);
        bar.setValue(12.34f);
    };
    BarGr point;
    make(point);
    // The first bar is finished under the plain locale before the default changes, so the two
    // differ only in the separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BarGr comma;
    make(comma);
    QCOMPARE(text(comma, "LMax"), QStringLiteral("99,99"));
    QCOMPARE(text(comma, "LCrtVal"), QStringLiteral("12,34"));
    // Limits are read back as shown, so "99,99" has to give the same number as "99.99". Reading it
    // wrongly would move the fill as well.
    QCOMPARE(comma.Max(), point.Max());
    QCOMPARE(comma.Min(), point.Min());
    QCOMPARE(comma.fillTwips(), point.fillTwips());
    QVERIFY(comma.fillShown());
    // No grouping in larger numbers.
    comma.setNumDecimals(0);
    comma.setMax(1370);
    // German grouping would write this as "1.370".
    QCOMPARE(text(comma, "LMax"), QStringLiteral("1370"));
}

void TestBarGr::clickOnLabel()
{
    BarGr bar;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy spy(&bar, &BarGr::Click);
    auto *value = bar.findChild<QLabel *>(QStringLiteral("LCrtVal"));
    QTest::mouseClick(value, Qt::LeftButton);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(2, 2));
    // One click goes to the label and one to the bar beside it. A label click that was signalled
    // twice would make the count 3.
    QCOMPARE(spy.count(), 2);
}

void TestBarGr::textsLegibleAndWhole_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<float>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("scale top, tenths") << "LMax" << 1 << 400.0f << "400.0";
    QTest::newRow("scale bottom, negative tenths") << "LMin" << 1 << -199.9f << "-199.9";
    QTest::newRow("scale top, whole") << "LMax" << 0 << 1370.0f << "1370";
    QTest::newRow("scale bottom, negative hundredths") << "LMin" << 2 << -19.99f << "-19.99";
    QTest::newRow("value, four digits") << "LCrtVal" << 0 << 2000.0f << "2000";
    QTest::newRow("value, hundredths") << "LCrtVal" << 2 << 24.37f << "24.37";
    QTest::newRow("value, negative tenths") << "LCrtVal" << 1 << -199.9f << "-199.9";
    QTest::newRow("value, tenths") << "LCrtVal" << 1 << 999.9f << "999.9";
    // Too long for any legible size: fewer decimals, never a cut text.
    QTest::newRow("scale, out of range") << "LMax" << 3 << -3276.8f << "-3277";
}

// Scale and value texts are shown whole, in a size an operator can read: a
// framed label keeps its indent clear on the right.
void TestBarGr::textsLegibleAndWhole()
{
    QFETCH(QString, label);
    QFETCH(int, decimals);
    QFETCH(float, number);
    QFETCH(QString, shown);
    BarGr bar;
    bar.resize(585 / 15, 3105 / 15);
    bar.setNumDecimals(decimals);
    if (label == QLatin1String("LCrtVal")) {
        // The scale is widened so that the values of the table lie inside it.
        bar.setMax(10000);
        bar.setMin(-10000);
        bar.setValue(number);
    } else if (label == QLatin1String("LMax")) {
        bar.setMax(number);
    } else {
        bar.setMin(number);
    }
    const auto *l = bar.findChild<QLabel *>(label);
    QCOMPARE(l->text(), shown);
    QVERIFY2(QFontInfo(l->font()).pixelSize() >= 10, qPrintable(QString::number(QFontInfo(l->font()).pixelSize())));
    const QFontMetrics metrics(l->font());
    // A QLabel with a negative indent uses half the width of an "x" if it has a frame, and none
    // otherwise. The same rule is applied here to find the room the text really has.
    const int indent = l->indent() >= 0 ? l->indent() : (l->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    QVERIFY2(metrics.horizontalAdvance(l->text()) + indent <= l->contentsRect().width(), qPrintable(l->text()));
}

// A value shown before in another font is fitted again in the bar's font now.
void TestBarGr::valueFittedAgainAfterFontChange()
{
    BarGr bar;
    bar.resize(585 / 15, 3105 / 15);
    bar.setNumDecimals(1);
    bar.setMax(10000);
    bar.setMin(-10000);
    QFont small = bar.font();
    small.setPixelSize(8);
    bar.setFont(small);
    bar.setValue(-19.9f);
    const auto *l = bar.findChild<QLabel *>(QStringLiteral("LCrtVal"));
    QCOMPARE(QFontInfo(l->font()).pixelSize(), 8);
    // Another value comes in between, so that setting -19.9 again is a real change and not a
    // repeat of the value already shown.
    bar.setValue(1);
    QFont large = small;
    large.setPixelSize(30);
    bar.setFont(large);
    bar.setValue(-19.9f);
    QCOMPARE(l->text(), QStringLiteral("-19.9"));
    // A size remembered for the text "-19.9" alone would still be 8 here. It has to be worked out
    // again from the font of 30 pixels and still fit the label.
    QVERIFY(QFontInfo(l->font()).pixelSize() > 8);
    const QFontMetrics metrics(l->font());
    QVERIFY(metrics.horizontalAdvance(l->text()) <= l->contentsRect().width());
}

void TestBarGr::numberForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("comma") << "de_DE";
    QTest::newRow("own minus sign") << "sv_SE";
    QTest::newRow("own digits and separator") << "ar_EG";
}

// Every text of a bar has the form of the other value texts: "-", ASCII
// digits and the system's decimal separator, whatever the locale's own
// minus sign and digits.
void TestBarGr::numberForm()
{
    QFETCH(QString, locale);
    useDecimalLocale(locale);
    BarGr bar;
    bar.setNumDecimals(1);
    bar.setMax(400);
    bar.setMin(-199.9f);
    bar.setValue(-12.5f);
    // The expected text is built with the separator of the row's locale, so the same checks serve
    // all three rows.
    QCOMPARE(text(bar, "LMax"), withDecimalSeparator(QStringLiteral("400.0")));
    QCOMPARE(text(bar, "LMin"), withDecimalSeparator(QStringLiteral("-199.9")));
    QCOMPARE(text(bar, "LCrtVal"), withDecimalSeparator(QStringLiteral("-12.5")));
    bar.setNumDecimals(0);
    bar.setMin(-1999);
    bar.setValue(-5);
    // Without a fraction there is no separator, so the plain text is expected in each locale, with
    // an ASCII minus sign and digits.
    QCOMPARE(text(bar, "LMin"), QStringLiteral("-1999"));
    QCOMPARE(text(bar, "LCrtVal"), QStringLiteral("-5"));
    // A limit with a fraction keeps it at 0 decimals, so the locale's separator has to appear here
    // too.
    bar.setMax(12.5f);
    QCOMPARE(text(bar, "LMax"), withDecimalSeparator(QStringLiteral("12.5")));
}

QTEST_MAIN(TestBarGr)
#include "tst_bargr.moc"
