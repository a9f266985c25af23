/*
 * Checks small helpers that convert between numbers and texts, round doubles to 16 or 32 bits, and
 * test or correct single numbers. Most tests take an input and its expected result from a data row
 * and make one or two calls. textValue() depends on the default locale, which is global, so init()
 * sets the C locale before each row; that also undoes the German one set in
 * textValueSystemSeparator().
 */
#include "frame/numbertexts.h"
#include "frame/textutil.h"

#include <QtTest>

#include <cmath>

class TestTextUtil : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void nonNeg_data();
    void nonNeg();
    void over300_data();
    void over300();
    void textValue_data();
    void textValue();
    void textValueSystemSeparator();
    void numberText_data();
    void numberText();
    void nearest_data();
    void nearest();
};

void TestTextUtil::nonNeg_data()
{
    QTest::addColumn<qint16>("v");
    QTest::addColumn<qint16>("result");
    QTest::newRow("nothing selected") << qint16(-1) << qint16(0);
    QTest::newRow("most negative") << qint16(-32768) << qint16(0);
    QTest::newRow("zero") << qint16(0) << qint16(0);
    QTest::newRow("five") << qint16(5) << qint16(5);
    QTest::newRow("79") << qint16(79) << qint16(79);
}

void TestTextUtil::nonNeg()
{
    QFETCH(qint16, v);
    QFETCH(qint16, result);
    // NonNeg() changes its argument, so it gets a copy and v keeps the row's input.
    qint16 variable = v;
    QCOMPARE(NonNeg(variable), result);
    QCOMPARE(variable, result);   // a negative position is set to 0 as well
}

void TestTextUtil::over300_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<qint16>("result");
    QTest::newRow("0") << qint64(0) << qint16(0);
    // The limit itself is not over: 300 gives 0, 301 gives 1.
    QTest::newRow("300") << qint64(300) << qint16(0);
    QTest::newRow("301") << qint64(301) << qint16(1);
    QTest::newRow("all channels") << qint64(80 * 300) << qint16(1);
    // The low 32 bits of this number are just 1, so a cut to 32 bits on the way would answer 0.
    QTest::newRow("beyond 32 bits") << qint64(0x100000000LL + 1) << qint16(1);
}

void TestTextUtil::over300()
{
    QFETCH(qint64, n);
    QFETCH(qint16, result);
    QCOMPARE(Over300(n), result);
}

void TestTextUtil::textValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("letter first") << "x12" << 0.0;
    QTest::newRow("buffer positive") << " 125" << 125.0;
    QTest::newRow("buffer negative") << "-40" << -40.0;
    QTest::newRow("buffer zero") << " 0" << 0.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    // Blanks are skipped wherever they stand, so the digits on both sides join into one number.
    // Tabs and line feeds are skipped too, but a carriage return ends the number.
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
    QTest::newRow("blank after sign") << "- 5" << -5.0;
    QTest::newRow("stops at letter") << "12ab3" << 12.0;
    QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    QTest::newRow("decimals") << "3.25" << 3.25;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("sign after digits stops") << "5-3" << 5.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("exponent capital, negative") << "25E-1" << 2.5;
    QTest::newRow("exponent with blanks") << "1 e 2" << 100.0;
    // An exponent counts only once it has a digit; otherwise the number ends before the e.
    QTest::newRow("exponent without digits") << "7e" << 7.0;
    QTest::newRow("exponent sign without digits") << "7e+x" << 7.0;
    // With the C locale the comma is an ordinary foreign character, so reading stops after the 1.
    QTest::newRow("comma is no decimal point in C") << "1,5" << 1.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("large") << "99999999" << 99999999.0;
}

void TestTextUtil::textValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // The leading :: is needed because the test function of the same name hides the helper inside
    // this class.
    QCOMPARE(::textValue(text), value);
}

void TestTextUtil::textValueSystemSeparator()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(::textValue(QStringLiteral("12,5")), 12.5);
    // The point stays valid beside the locale's own comma.
    QCOMPARE(::textValue(QStringLiteral("12.5")), 12.5);
    // The second comma ends the number, just as a second point does.
    QCOMPARE(::textValue(QStringLiteral("1,2,3")), 1.2);
    // 1e400 is beyond the largest double, about 1.8e308, and has to become infinite instead of
    // failing or giving 0.
    QVERIFY(std::isinf(::textValue(QStringLiteral("1e400"))));
    QVERIFY(::textValue(QStringLiteral("-1e400")) < 0);
}

void TestTextUtil::numberText_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    // A number that is not negative gets a blank where the minus sign would stand.
    QTest::newRow("zero") << qint64(0) << " 0";
    QTest::newRow("positive") << qint64(125) << " 125";
    QTest::newRow("negative") << qint64(-40) << "-40";
    QTest::newRow("key index") << qint64(79) << " 79";
    QTest::newRow("16-bit low") << qint64(-32768) << "-32768";
    QTest::newRow("large") << qint64(99999999) << " 99999999";
}

void TestTextUtil::numberText()
{
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(::plainNumberText(n), text);
    // The leading blank does no harm on the way back, since textValue() skips it.
    QCOMPARE(::textValue(::plainNumberText(n)), double(n));
}

void TestTextUtil::nearest_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<bool>("ok16");
    QTest::addColumn<int>("r16");
    QTest::addColumn<bool>("ok32");
    QTest::addColumn<qint32>("r32");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
    QTest::newRow("2.5 to even") << 2.5 << true << 2 << true << 2;
    QTest::newRow("3.5 to even") << 3.5 << true << 4 << true << 4;
    QTest::newRow("-2.5 to even") << -2.5 << true << -2 << true << -2;
    QTest::newRow("0.5") << 0.5 << true << 0 << true << 0;
    QTest::newRow("2.4999") << 2.4999 << true << 2 << true << 2;
    QTest::newRow("2.5001") << 2.5001 << true << 3 << true << 3;
    QTest::newRow("-0.6") << -0.6 << true << -1 << true << -1;
    QTest::newRow("16-bit max") << 32767.0 << true << 32767 << true << 32767;
    QTest::newRow("32767.4") << 32767.4 << true << 32767 << true << 32767;
    // The range is checked after rounding. 32767.4 becomes 32767 and fits, while 32767.5 goes to
    // the even 32768, one too many for 16 bits but fine for 32.
    QTest::newRow("32767.5 overflows 16") << 32767.5 << false << 0 << true << 32768;
    // The tie goes to the even -32768, which still fits; -32768.6 below rounds to -32769 and does
    // not.
    QTest::newRow("-32768.5 rounds in") << -32768.5 << true << -32768 << true << -32768;
    QTest::newRow("-32768.6 overflows 16") << -32768.6 << false << 0 << true << -32769;
    QTest::newRow("32-bit max") << 2147483647.0 << false << 0 << true << 2147483647;
    QTest::newRow("32-bit overflow") << 2147483647.5 << false << 0 << false << 0;
    // Written as a subtraction because 2147483648 alone does not fit in an int, and the minus sign
    // is applied after the literal.
    QTest::newRow("32-bit low") << -2147483648.0 << false << 0 << true << qint32(-2147483647 - 1);
    QTest::newRow("chart period") << 5.0 * 1000 << true << 5000 << true << 5000;
    QTest::newRow("not a number") << nan << false << 0 << false << 0;
    QTest::newRow("infinite") << inf << false << 0 << false << 0;
}

void TestTextUtil::nearest()
{
    QFETCH(double, v);
    QFETCH(bool, ok16);
    QFETCH(int, r16);
    QFETCH(bool, ok32);
    QFETCH(qint32, r32);
    // Starts as the opposite of what is expected, so the function has to write the flag on success
    // as well as on failure.
    bool ok = !ok16;
    // When the number does not fit, the result is 0 and not the nearest limit.
    QCOMPARE(nearest16(v, &ok), qint16(r16));
    QCOMPARE(ok, ok16);
    ok = !ok32;
    QCOMPARE(nearest32(v, &ok), r32);
    QCOMPARE(ok, ok32);
    QCOMPARE(nearest16(v), qint16(r16));   // ok may be left out
}

QTEST_APPLESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
