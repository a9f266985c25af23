/*
 * Builds and checks the byte frames of both line directions. The checksum covers what follows the
 * start byte, up to and including ETX, in encoders and decoders alike. takeReply cuts one reply
 * out of a receive buffer, and replyText checks such a frame and strips its tail. The length tests
 * rest on fixed field widths, so a changed width must be carried through both the builders and the
 * checks.
 */
#include "lineframe.h"

namespace {
constexpr char HexDigits[] = "0123456789ABCDEF";
} // namespace

QByteArray LineFrame::bcc(QByteArrayView bytes)
{
    // Only the low 8 bits are kept: a sum of 0x1A7 gives "A7".
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    const char digits[2] = { HexDigits[(sum >> 4) & 0xF], HexDigits[sum & 0xF] };
    return QByteArray(digits, 2);
}

QByteArray LineFrame::encodeRequest(const Request &r)
{
    QByteArray frame;
    frame.reserve(10 + r.code.size() + r.data.size());
    frame += Stx;
    frame += r.addr;
    frame += r.subAddr;
    frame += r.command;
    frame += char('0' + r.mode);
    frame += r.code;
    frame += r.data;
    frame += Etx;
    frame += bcc(QByteArrayView(frame).sliced(1));
    return frame;
}

bool LineFrame::decodeRequest(const QByteArray &frame, Request *r)
{
    // A read has STX, four header characters, a four-character code, ETX and two BCC digits, 12
    // bytes in all; the four data digits of a write make it 16.
    if (frame.size() != 12 && frame.size() != 16)
        return false;
    if (frame.at(0) != Stx || frame.at(frame.size() - 3) != Etx)
        return false;
    r->addr = frame.at(1);
    r->subAddr = frame.at(2);
    r->command = frame.at(3);
    r->mode = frame.at(4) - '0';
    r->code = frame.mid(5, 4);
    r->data = frame.mid(9, frame.size() - 12);
    // Leaving out the first byte and the last two keeps the ETX in the sum, as encodeRequest does.
    const QByteArray body = frame.mid(1, frame.size() - 3);
    if (bcc(body) != frame.right(2))
        return false;
    if (r->mode < 1 || r->mode > 4)
        return false;
    const bool write = r->command == 'P';
    if (!write && r->command != ' ')
        return false;
    // One comparison rejects both a write without data and a read that carries some.
    if (write != (r->data.size() == 4))
        return false;
    return r->data.isEmpty() || isHex(r->data);
}

static QByteArray withBcc(char first, const QByteArray &body)
{
    QByteArray b = body + LineFrame::Etx;
    return first + b + LineFrame::bcc(b);
}

QByteArray LineFrame::ackRead(char addr, char subAddr, const QByteArray &code, const QByteArray &data)
{
    return withBcc(Ack, QByteArray() + addr + subAddr + code + data);
}

QByteArray LineFrame::ackWrite(char addr, char subAddr, const QByteArray &code)
{
    return withBcc(Ack, QByteArray() + addr + subAddr + code);
}

QByteArray LineFrame::refusal(char addr, char errorCode)
{
    return withBcc(Nak, QByteArray() + addr + errorCode);
}

QByteArray LineFrame::checksumError(char addr)
{
    return withBcc(Esc, QByteArray(1, addr));
}

int LineFrame::frameLength(const QByteArray &buffer, int start)
{
    const int etx = buffer.indexOf(Etx, start + 1);
    // The second BCC digit stands at etx + 2 and must have arrived. With start 0 and the ETX at 2,
    // five bytes are needed and 5 is returned.
    if (etx < 0 || etx + 2 >= buffer.size())
        return 0;
    return etx + 3 - start;
}

bool LineFrame::isReplyStart(char c)
{
    return c == Ack || c == Nak || c == Esc;
}

QByteArray LineFrame::takeReply(QByteArray *buffer)
{
    int first = 0;
    while (first < buffer->size() && !isReplyStart(buffer->at(first)))
        ++first;
    buffer->remove(0, first);
    const int length = buffer->isEmpty() ? 0 : frameLength(*buffer, 0);
    if (length == 0)
        return QByteArray();
    int start = length - 3;   // the ETX
    // This backward scan needs no lower bound, because the buffer now begins with a start byte. If
    // a stray ACK precedes the real one, the scan stops at the later one and the stray is removed
    // with the frame.
    while (!isReplyStart(buffer->at(start)))
        --start;
    const QByteArray frame = buffer->mid(start, length - start);
    buffer->remove(0, length);
    return frame;
}

QByteArray LineFrame::replyText(const QByteArray &frame)
{
    const auto bad = [] { return QByteArray(1, Esc); };
    const int n = frame.size();
    // The shortest reply, ESC with an address, has 5 bytes; testing the length first also keeps
    // the index n - 3 in range.
    if (n < 5 || frame.at(n - 3) != Etx)
        return bad();
    // bcc() gives upper-case digits, so a reply with lower-case BCC digits fails here.
    if (!frame.endsWith(bcc(QByteArrayView(frame).sliced(1, n - 3))))
        return bad();
    const QByteArray text = frame.left(n - 3);
    switch (frame.at(0)) {
    case Ack:
        // ACK, address, sub-address, code, ETX and BCC make 10 bytes, the answer to a write; four
        // data digits at offset 7 make 14, the answer to a read.
        if (n == 10)
            return text;
        if (n == 14 && isHex(QByteArrayView(text).sliced(7, 4)))
            return text;
        return bad();
    case Nak:
        return n == 6 ? text : bad();
    case Esc:
        return n == 5 ? text : bad();
    default:
        return bad();
    }
}

bool LineFrame::isHex(QByteArrayView digits)
{
    // Empty input is not hexadecimal, which is why decodeRequest tests for empty data before it
    // calls this.
    if (digits.isEmpty())
        return false;
    for (char c : digits) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!digit && !letter)
            return false;
    }
    return true;
}

QByteArray LineFrame::hex4(int value)
{
    // The mask wraps larger values and keeps v >> 12 within the digit table: -1 gives FFFF, 70000
    // gives 1170.
    const unsigned v = unsigned(value) & 0xFFFF;
    const char digits[4] = { HexDigits[v >> 12], HexDigits[(v >> 8) & 0xF], HexDigits[(v >> 4) & 0xF],
                             HexDigits[v & 0xF] };
    return QByteArray(digits, 4);
}
