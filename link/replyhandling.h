#pragma once

// The treatment every transaction gives its reply, right after Transact:
// the panel's communication-error text, CommErr and Text_readmsg, the class
// of the reply by its first character, "OK" or "NG" in panel 1, the alarm
// history entries of refusals and checksum errors, and for an acknowledged
// read the decoding of its data field into the data model (ReadDataSet).
//
// The identification read of the start-up read and the connection probe and
// scan look only at whether a reply came; they do not call this.

#include <QString>
#include <QtGlobal>

class LinkView;

class ReplyHandling
{
public:
    enum class Form {
        Full,          // every step (polling, writes, read-back, re-read)
        WithoutPanel   // without the panel indicator (settings reads of the start-up read)
    };
    // A refusal whose third character is "5": the controller is being
    // operated with its keys.
    enum class KeyRefusal {
        Record,   // the "NAK" history entry as for every refusal
        Caller    // no history entry: the caller treats it itself
    };
    enum class Outcome {
        Acknowledged,
        Refused,
        RefusedByKeys,   // refused with "5" as third character
        ChecksumError,
        NoReply          // empty, any other first character, or an acknowledged
                         // read whose data field is not up to four hexadecimal digits
    };

    explicit ReplyHandling(LinkView &view);

    // The reply R of a transaction with channel ch; for a read (isRead) of item.
    Outcome handleReply(const QString &reply, int ch, int item, bool isRead, Form form = Form::Full,
                        KeyRefusal keys = KeyRefusal::Record);

    // Decodes data field 1 of an acknowledged read and stores it by item
    // number (a status word also runs the alarm edge check). False, and
    // nothing stored, when the field is not up to four hexadecimal digits.
    static bool ReadDataSet(const QString &reply, int ch, int item);

    // Up to four hexadecimal digits as a 16-bit two's-complement value:
    // FFFF -1, 8000 -32768, FF 255, the empty field 0. False for a longer
    // field or one that holds any other character.
    static bool fieldValue(const QString &field, qint16 *value);

private:
    LinkView &m_view;
};
