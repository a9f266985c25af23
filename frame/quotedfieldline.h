#pragma once

// One line of the settings and logging files: fields separated by commas,
// a text field in double quotes, an integer field in plain decimal ("-"
// before a negative value, no blanks, no leading zeros), the line ended by
// CR LF, the text in the system's code page.
//
//     QuotedFieldLine().addText("TKV-500").bytes()          "TKV-500"\r\n
//     QuotedFieldLine().addInteger(-200).bytes()            -200\r\n
//     QuotedFieldLine(QuotedFieldLine::CommaAfterEach)
//         .addText("2025/01/31").addText("25.0").bytes()     "2025/01/31","25.0",\r\n
//
// A double quote inside a text (possible only in a channel name) is
// doubled, so that every line stays valid CSV; the settings files never
// hold one.

#include <QByteArray>
#include <QString>

class QuotedFieldLine
{
public:
    enum Ending {
        CommaBetween,     // a,b\r\n
        CommaAfterEach,   // a,b,\r\n (the logging file's rows)
    };

    explicit QuotedFieldLine(Ending ending = CommaBetween);

    QuotedFieldLine &addText(const QString &text);
    QuotedFieldLine &addInteger(qint32 value);

    // The line with its CR LF.
    QByteArray bytes() const;

private:
    void addField(const QByteArray &field);

    Ending m_ending;
    QByteArray m_line;
    bool m_empty = true;
};
