#pragma once

// Byte framing of the controller line, shared by the communication control
// and the controller simulator. Every frame ends with ETX and two BCC digits;
// control bytes never occur inside a frame.

#include <QByteArray>
#include <QByteArrayView>

class LineFrame
{
public:
    static constexpr char Stx = 0x02;
    static constexpr char Etx = 0x03;
    static constexpr char Ack = 0x06;
    static constexpr char Nak = 0x15;
    static constexpr char Esc = 0x1B;

    struct Request
    {
        char addr = ' ';
        char subAddr = ' ';
        char command = ' ';   // ' ' read, 'P' write
        int mode = 3;         // 1 to 4
        QByteArray code;      // four characters
        QByteArray data;      // empty for a read, four hexadecimal digits for a write
    };

    // Two upper-case hexadecimal digits of the low 8 bits of the byte sum.
    static QByteArray bcc(QByteArrayView bytes);

    static QByteArray encodeRequest(const Request &request);
    // A complete request frame (STX .. BCC). False when the layout or the
    // BCC is wrong; request is filled as far as it could be read.
    static bool decodeRequest(const QByteArray &frame, Request *request);

    static QByteArray ackRead(char addr, char subAddr, const QByteArray &code, const QByteArray &data);
    static QByteArray ackWrite(char addr, char subAddr, const QByteArray &code);
    static QByteArray refusal(char addr, char errorCode);
    static QByteArray checksumError(char addr);

    // Length of the complete frame that starts at buffer[start] (its first
    // byte), or 0 while its ETX and both BCC digits have not all arrived.
    static int frameLength(const QByteArray &buffer, int start);

    // ACK, NAK or ESC: the first byte of a reply.
    static bool isReplyStart(char c);

    // Takes the first complete reply frame out of buffer, with every byte
    // before it: the frame runs from the last start byte before its ETX, since
    // a start byte never occurs inside a frame and one before it is line
    // noise. Empty while no complete frame has arrived; bytes before the
    // first start byte are dropped then too.
    static QByteArray takeReply(QByteArray *buffer);

    // The text that Transact returns for a complete reply frame: the reply
    // without ETX and BCC, or "\x1B" alone when its BCC or layout is wrong.
    static QByteArray replyText(const QByteArray &frame);

    static bool isHex(QByteArrayView digits);
    // Four upper-case hexadecimal digits of the 16-bit two's complement.
    static QByteArray hex4(int value);
};
