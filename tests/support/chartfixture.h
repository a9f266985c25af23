#pragma once

// A trend chart in a temporary program folder: fresh data model and chart
// values, English texts, the settings store in the folder, message boxes
// recorded (answered OK) and colour dialogs answered by the test. Helpers
// build and read chart settings files record by record.

#include "chart/chartfile.h"
#include "frame/prompt.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QTemporaryDir>

class ChartFixture
{
public:
    ChartFixture();
    ~ChartFixture();

    QString folder() const { return m_dir.path(); }

    // Colour dialog answers, taken in turn; an invalid colour (or none
    // left) is a cancel. The colours the dialog opened on are recorded.
    QList<QColor> colours;
    QList<QColor> dialogOpenedOn;
    QList<Prompt::Message> messages;

    // Bytes of a chart file: records (number to value) of 4 bytes each,
    // little-endian, up to the highest record given; a record not given is 0.
    static QByteArray fileBytes(const QMap<int, qint32> &records);
    void writeFile(ChartFile::Kind kind, const QByteArray &bytes) const;
    // The file's bytes; empty when it is absent.
    QByteArray fileBytes(ChartFile::Kind kind) const;
    // Record r of the file, little-endian, 32 or 16 bits (0 when absent).
    qint32 record32(ChartFile::Kind kind, int record) const;
    qint16 record16(ChartFile::Kind kind, int record) const;

private:
    QTemporaryDir m_dir;
};
