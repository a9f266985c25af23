#pragma once

// Reads the fields of a settings file one after another, without regard
// to its lines: blanks before a field are skipped; a field that begins
// with a double quote runs to the next double quote (the quotes dropped);
// any other field runs to the next comma or line end; the comma or line
// end after a field is taken with it.
//
// Loaders parse the whole file first and store nothing unless every field
// they need is there and holds what they expect:
//
//     QuotedFieldReader reader(bytes);
//     if (reader.fieldCount() != 52) ...            // another kind of file
//     reader.readText(&header);
//     if (reader.readInt16(&value) != QuotedFieldReader::Ok) ...

#include <QByteArray>
#include <QString>

class QuotedFieldReader
{
public:
    enum Status {
        Ok,           // a decimal integer within -32768..32767
        NotInteger,   // something else; value holds what the text reads as
                      // (its leading number rounded, or 0 for no number)
        OutOfRange,   // a number outside -32768..32767
        Missing,      // no field left
    };

    explicit QuotedFieldReader(const QByteArray &bytes);

    // Whether a field is left to read.
    bool atEnd() const;
    // The number of fields in the whole text, from its start.
    int fieldCount() const;

    // The next field as text; false when none is left.
    bool readText(QString *text);
    // The next field as a 16-bit integer.
    Status readInt16(qint16 *value);

private:
    bool nextField(QByteArray *field);
    void skipBlanks(int &pos) const;

    QByteArray m_bytes;
    int m_pos = 0;
};
