/*
 * Checks requests and replies byte for byte in their wire format, and the way replies are taken
 * out of a receive buffer. Rows with literal hex bytes fix the format independently of the code
 * under test, while framed builds deviating frames whose BCC is still right, so a rejection has to
 * come from what the row changes. The tests share no state: each gets its rows from the data
 * function of the same name and calls the LineFrame functions on plain byte arrays.
 */
#include "link/lineframe.h"

#include <QtTest>

namespace {

QByteArray bytes(const char *hexText)
{
    return QByteArray::fromHex(QByteArray(hexText));   // blanks are skipped
}

// A frame with a correct BCC: first byte, body, ETX, BCC of body and ETX.
QByteArray framed(char first, const QByteArray &body)
{
    const QByteArray covered = body + LineFrame::Etx;
    return first + covered + LineFrame::bcc(covered);
}

} // namespace

class TestLineFrame : public QObject
{
    Q_OBJECT

private slots:
    void requestExamples_data();
    void requestExamples();
    void replyExamples_data();
    void replyExamples();
    void replyText_data();
    void replyText();
    void badRequest_data();
    void badRequest();
    void bcc_data();
    void bcc();
    void hex4_data();
    void hex4();
    void frameLength_data();
    void frameLength();
    void takeReply_data();
    void takeReply();
};

void TestLineFrame::requestExamples_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<char>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");

    // A read takes 12 bytes: start byte, address, sub-address, command, mode, four code digits,
    // ETX and two BCC digits. A write has four data digits more, 16 in all.
    QTest::newRow("read PV ch 0") << 0 << ' ' << 3 << QByteArray("0080") << QByteArray()
                                  << bytes("02 20 20 20 33 30 30 38 30 03 35 45");
    QTest::newRow("write SV -200 ch 5") << 5 << 'P' << 3 << QByteArray("0001") << LineFrame::hex4(-200)
                                        << bytes("02 25 20 50 33 30 30 30 31 46 46 33 38 03 38 33");
    // Channel 79 gives address 79 + 32 = 111, which is 6F on the wire.
    QTest::newRow("identification ch 79") << 79 << ' ' << 1 << QByteArray("0000") << QByteArray()
                                          << bytes("02 6F 20 20 31 30 30 30 30 03 41 33");
    QTest::newRow("re-read preparation ch 3") << 3 << 'P' << 3 << QByteArray("0070") << QByteArray("0001")
                                              << bytes("02 23 20 50 33 30 30 37 30 30 30 30 31 03 35 31");
}

void TestLineFrame::requestExamples()
{
    QFETCH(int, channel);
    QFETCH(char, command);
    QFETCH(int, mode);
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);

    // subAddr is left at its default, which must be a blank: the wire rows have 20 in that place
    // and the decoded request is checked for it.
    LineFrame::Request request;
    request.addr = char(channel + 32);
    request.command = command;
    request.mode = mode;
    request.code = code;
    request.data = data;
    QCOMPARE(LineFrame::encodeRequest(request), wire);

    // Decoding the literal bytes instead of the encoder's result keeps an error made alike in both
    // directions from cancelling out.
    LineFrame::Request decoded;
    QVERIFY(LineFrame::decodeRequest(wire, &decoded));
    QCOMPARE(decoded.addr, char(channel + 32));
    QCOMPARE(decoded.subAddr, ' ');
    QCOMPARE(decoded.command, command);
    QCOMPARE(decoded.mode, mode);
    QCOMPARE(decoded.code, code);
    QCOMPARE(decoded.data, data);
}

void TestLineFrame::replyExamples_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QByteArray>("text");

    // The text is the frame without its last three bytes, ETX and BCC. The leading control byte
    // stays and tells the kinds of reply apart.
    QTest::newRow("ack read PV 00FA") << LineFrame::ackRead(' ', ' ', "0080", "00FA")
                                      << bytes("06 20 20 30 30 38 30 30 30 46 41 03 46 32")
                                      << QByteArray("\x06  008000FA");
    QTest::newRow("ack write ch 5") << LineFrame::ackWrite('%', ' ', "0001")
                                    << bytes("06 25 20 30 30 30 31 03 30 39") << QByteArray("\x06% 0001");
    QTest::newRow("refusal keys ch 5") << LineFrame::refusal('%', '5') << bytes("15 25 35 03 35 44")
                                       << QByteArray("\x15%5");
    QTest::newRow("checksum error ch 3") << LineFrame::checksumError('#') << bytes("1B 23 03 32 36")
                                         << QByteArray("\x1B#");
}

void TestLineFrame::replyExamples()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, text);

    QCOMPARE(built, wire);
    // The whole frame must be counted, both BCC digits included.
    QCOMPARE(LineFrame::frameLength(wire, 0), wire.size());
    QCOMPARE(LineFrame::replyText(wire), text);
}

void TestLineFrame::replyText_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("text");

    // A lone ESC stands for any frame that cannot be accepted. A genuine checksum error reply has
    // the address behind the ESC, so the two remain distinguishable.
    const QByteArray bad(1, LineFrame::Esc);
    QByteArray wrongBcc = bytes("06 20 20 30 30 38 30 30 30 46 41 03 46 32");
    // Changes the BCC from F2 to F3 and nothing else.
    wrongBcc[wrongBcc.size() - 1] = '3';

    QTest::newRow("ack read, negative") << framed(LineFrame::Ack, "! 0080FF38") << QByteArray("\x06! 0080FF38");
    // Lower-case data digits are accepted and passed on as received, not converted.
    QTest::newRow("ack read, lower-case hex") << framed(LineFrame::Ack, "! 008000fa")
                                              << QByteArray("\x06! 008000fa");
    QTest::newRow("ack write") << framed(LineFrame::Ack, "! 0001") << QByteArray("\x06! 0001");
    QTest::newRow("refusal 1") << framed(LineFrame::Nak, "!1") << QByteArray("\x15!1");
    QTest::newRow("checksum error") << framed(LineFrame::Esc, "!") << QByteArray("\x1B!");

    QTest::newRow("bad BCC") << wrongBcc << bad;
    QTest::newRow("ack data not hex") << framed(LineFrame::Ack, "! 008000G0") << bad;
    QTest::newRow("ack data with blank") << framed(LineFrame::Ack, "! 0080 0FA") << bad;
    // An acknowledgement has either no data or exactly four digits, so both two and five are
    // turned down despite a correct BCC.
    QTest::newRow("ack 2 data digits") << framed(LineFrame::Ack, "! 008000") << bad;
    QTest::newRow("ack 5 data digits") << framed(LineFrame::Ack, "! 008000FA0") << bad;
    QTest::newRow("ack no code") << framed(LineFrame::Ack, "! ") << bad;
    QTest::newRow("refusal without code") << framed(LineFrame::Nak, "!") << bad;
    QTest::newRow("refusal 2 codes") << framed(LineFrame::Nak, "!12") << bad;
    QTest::newRow("checksum error long") << framed(LineFrame::Esc, "!!") << bad;
    // STX opens a request, not a reply.
    QTest::newRow("starts with STX") << framed(LineFrame::Stx, "! 0080") << bad;
    QTest::newRow("too short") << QByteArray("\x06\x03") << bad;
    // ETX must be the third byte from the end; here one byte too many follows it and that place
    // holds '5'. The literal is split because a hex escape takes in every hex digit that follows,
    // so \x035D0 would be read as one character.
    QTest::newRow("ETX misplaced") << QByteArray("\x15!5\x03" "5D0") << bad;
}

void TestLineFrame::replyText()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, text);
    QCOMPARE(LineFrame::replyText(frame), text);
}

void TestLineFrame::badRequest_data()
{
    QTest::addColumn<QByteArray>("frame");

    QByteArray wrongBcc = bytes("02 20 20 20 33 30 30 38 30 03 35 45");
    wrongBcc[wrongBcc.size() - 1] = 'F';
    QTest::newRow("bad BCC") << wrongBcc;
    QTest::newRow("no STX") << framed(LineFrame::Ack, "  30080");
    // Whether data is present must fit the command: P needs four digits, a blank command allows
    // none.
    QTest::newRow("write without data") << framed(LineFrame::Stx, "  P30001");
    QTest::newRow("read with data") << framed(LineFrame::Stx, "   30001FF38");
    QTest::newRow("data not hex") << framed(LineFrame::Stx, "  P30001FFX8");
    QTest::newRow("unknown command") << framed(LineFrame::Stx, "  R30080");
    // 0 and 5 are values just outside the accepted modes; the examples above use 1 and 3.
    QTest::newRow("mode 0") << framed(LineFrame::Stx, "   00080");
    QTest::newRow("mode 5") << framed(LineFrame::Stx, "   50080");
    // A single data digit gives a length between the 12 bytes of a read and the 16 of a write.
    QTest::newRow("13 bytes") << framed(LineFrame::Stx, "   300800");
}

void TestLineFrame::badRequest()
{
    QFETCH(QByteArray, frame);
    LineFrame::Request request;
    QVERIFY(!LineFrame::decodeRequest(frame, &request));
}

void TestLineFrame::bcc_data()
{
    QTest::addColumn<QByteArray>("covered");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray() << QByteArray("00");
    // The sum of these bytes is 265, or 109 in hex. Only the low byte counts, and it keeps its
    // leading zero: 09.
    QTest::newRow("one digit, padded") << QByteArray("% 0001\x03") << QByteArray("09");
    QTest::newRow("read PV ch 0") << QByteArray("   30080\x03") << QByteArray("5E");
    // Three times 127 is 381, or 17D in hex, which leaves 7D.
    QTest::newRow("wraps at 256") << QByteArray("\x7F\x7F\x7F") << QByteArray("7D");
    QTest::newRow("upper case") << QByteArray("\x55\x56") << QByteArray("AB");
}

void TestLineFrame::bcc()
{
    QFETCH(QByteArray, covered);
    QFETCH(QByteArray, expected);
    QCOMPARE(LineFrame::bcc(covered), expected);
}

void TestLineFrame::hex4_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("0") << 0 << QByteArray("0000");
    QTest::newRow("250") << 250 << QByteArray("00FA");
    QTest::newRow("-1") << -1 << QByteArray("FFFF");
    // Negative values are written as 16-bit two's complement: 65536 - 200 = 65336 = FF38.
    QTest::newRow("-200") << -200 << QByteArray("FF38");
    QTest::newRow("32767") << 32767 << QByteArray("7FFF");
    QTest::newRow("-32768") << -32768 << QByteArray("8000");
}

void TestLineFrame::hex4()
{
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(LineFrame::hex4(value), expected);
}

void TestLineFrame::frameLength_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");

    // 0 means that the frame is not complete yet. ETX alone does not end it; both BCC digits must
    // have arrived.
    QTest::newRow("no ETX yet") << QByteArray("\x06% 0001") << 0 << 0;
    QTest::newRow("one BCC digit") << QByteArray("\x06% 0001\x03" "0") << 0 << 0;
    QTest::newRow("complete") << QByteArray("\x06% 0001\x03" "09") << 0 << 10;
    // Bytes behind the BCC belong to the next frame and are not counted.
    QTest::newRow("complete, more behind") << QByteArray("\x06% 0001\x03" "09\x15") << 0 << 10;
    // The result is a length counted from start, not an end position: 6 for the refusal, though it
    // ends at 8.
    QTest::newRow("from an offset") << QByteArray("xx\x15%5\x03" "5D") << 2 << 6;
}

void TestLineFrame::frameLength()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, start);
    QFETCH(int, length);
    QCOMPARE(LineFrame::frameLength(buffer, start), length);
}

void TestLineFrame::takeReply_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("left");   // the buffer afterwards

    const QByteArray ack = LineFrame::ackRead('%', ' ', "0080", "0123");
    const QByteArray refusal = LineFrame::refusal('%', '5');
    const QByteArray checksum = LineFrame::checksumError('%');
    QByteArray corrupt = ack;
    // Turns the code 0080 into 0090 while the BCC stays, so the frame is complete but its sum no
    // longer matches.
    corrupt[5] = '9';

    QTest::newRow("reply alone") << ack << ack << QByteArray();
    // Counting from the stray byte would give 15 bytes up to the same BCC. The reply must begin at
    // the later start byte, with 14.
    QTest::newRow("stray ACK before it") << "\x06" + ack << ack << QByteArray();
    QTest::newRow("stray NAK before it") << "\x15" + refusal << refusal << QByteArray();
    QTest::newRow("stray ESC before it") << "\x1B" + checksum << checksum << QByteArray();
    QTest::newRow("noise and start bytes before it") << "\x7F\x06z\x1B\x15" + ack << ack << QByteArray();
    // A bad BCC is no reason to drop the frame here; replyText is the one that reports it, as its
    // bad BCC row shows.
    QTest::newRow("corrupt reply kept whole") << corrupt << corrupt << QByteArray();
    // One call takes one reply, and the second stays in the buffer for the next call.
    QTest::newRow("first of two") << refusal + ack << refusal << ack;
    // The first 8 bytes contain no ETX. Nothing may be removed, not even the stray ACK, since the
    // rest can still arrive.
    QTest::newRow("not complete yet") << "\x06" + ack.left(8) << QByteArray() << "\x06" + ack.left(8);
    // Without a start byte nothing here can become a reply, so the buffer is emptied although it
    // contains an ETX with two bytes after it.
    QTest::newRow("only noise") << QByteArray("ab\x03" "cd") << QByteArray() << QByteArray();
}

void TestLineFrame::takeReply()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, left);
    // Works on the local copy made by QFETCH, which takeReply shortens in place; the line after it
    // therefore needs this call to come first.
    QCOMPARE(LineFrame::takeReply(&buffer), frame);
    QCOMPARE(buffer, left);
}

// These tests use no timers or event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestLineFrame)
#include "tst_lineframe.moc"
