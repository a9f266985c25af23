// The chart settings files TKCHART1.DAT and TKCHART2.DAT: what the start-up
// creates and reads, what the pen commands write, and how one missing or a
// damaged file is taken.

#include "chart/chartcanvas.h"
#include "chart/chartfile.h"
#include "chart/chartstartup.h"
#include "chart/chartvalues.h"
#include "chart/dorvikchartctl.h"
#include "display/bgrcolour.h"
#include "frame/datamodel.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "support/chartfixture.h"
#include "support/fulldisk.h"
#include "support/refusedinputs.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

using Kind = ChartFile::Kind;

namespace {

// Prepares a folder with no, one or two settings files, creates a chart, runs
// ChartStartup::system_init() on it and compares the files, the shared values and the pen colours
// with expectations. The order matters: files have to be in place before the start-up, and the
// chart has to exist because the start-up fills it. Both files use four-byte records counted from
// 1, so record n starts at byte (n - 1) x 4 and a full file of 170 records has 680 bytes. Shared
// settings are folded into one line of text, so a file, a chart and an expected state can be
// compared directly.
QColor buttonColour(const Dorvik_ChartCtl &chart, const QString &name)
{
    return chart.findChild<QPushButton *>(name)->palette().color(QPalette::Button);
}

QColor textColour(const Dorvik_ChartCtl &chart, const QString &name)
{
    return chart.findChild<QLabel *>(name)->palette().color(QPalette::WindowText);
}

// The click is handled before this returns, so callers can look at the files on their next line.
// The name has to exist, as the lookup is not checked.
void click(const Dorvik_ChartCtl &chart, const QString &name)
{
    chart.findChild<QPushButton *>(name)->click();
}

// The shared records as one line, for comparing files and expectations.
QString sharedRecords(const ChartFixture &fx, Kind kind)
{
    // The wording has to stay the same as in sharedValues() and Defaults, because the results are
    // compared as text. Run flag, spares and divisions are read as 16-bit values, the first four
    // records as 32-bit ones.
    return QStringLiteral("axis %1 period %2 high %3 low %4 run %5 spares %6 %7 %8 div %9")
        .arg(fx.record32(kind, ChartFile::XLongRecord))
        .arg(fx.record32(kind, ChartFile::PeriodRecord))
        .arg(fx.record32(kind, ChartFile::HighRecord))
        .arg(fx.record32(kind, ChartFile::LowRecord))
        .arg(fx.record16(kind, ChartFile::RunRecord))
        .arg(fx.record16(kind, ChartFile::Spare1Record))
        .arg(fx.record16(kind, ChartFile::Spare2Record))
        .arg(fx.record16(kind, ChartFile::Spare3Record))
        .arg(fx.record16(kind, ChartFile::DivisionRecord));
}

// What the chart took at start-up, in the same form.
QString sharedValues(const Dorvik_ChartCtl &chart)
{
    const ChartValues &v = chartValues();
    // The values come from three places: the control's getters, the run flag in shared() and the
    // spares in chartValues(). The three texts are passed in one arg() call, so a percent sign
    // inside one of them is not taken as a placeholder.
    return QStringLiteral("axis %1 period %2 high %3 low %4 run %5 spares %6 %7 %8 div %9")
        .arg(chart.XScaleLong() ? 1 : 0)
        .arg(chart.XScaleTime(), chart.YScaleHigh(), chart.YScaleLow())
        .arg(shared().ChartRunFlag)
        .arg(v.ChartSpare1)
        .arg(v.ChartSpare2)
        .arg(v.ChartSpare3)
        .arg(chart.YScaleDivision());
}

// The state expected when no usable record is found; it has to agree with the bytes checked in
// freshFolderGetsDefaultFiles().
const QString Defaults = QStringLiteral("axis 1 period 5 high 400 low 0 run 0 spares 0 0 1 div 4");

// The shared records of a file that holds them all.
QMap<int, qint32> sharedSet(qint32 axis, qint32 period, qint32 high, qint32 low, qint32 run, qint32 division)
{
    // The spares are fixed at 7, 8 and 9, unlike the defaults 0, 0 and 1, so a result shows
    // whether they were read from the file. Pen records are left to the caller.
    return { { ChartFile::XLongRecord, axis }, { ChartFile::PeriodRecord, period },
             { ChartFile::HighRecord, high },  { ChartFile::LowRecord, low },
             { ChartFile::RunRecord, run },    { ChartFile::Spare1Record, 7 },
             { ChartFile::Spare2Record, 8 },   { ChartFile::Spare3Record, 9 },
             { ChartFile::DivisionRecord, division } };
}

} // namespace

class TestChartFiles : public QObject
{
    Q_OBJECT
private slots:
    void freshFolderGetsDefaultFiles();
    void fixturePairReadBack();
    void colourAndSelectionWriteTheirRecords();
    void oneFileOrDamagedFile_data();
    void oneFileOrDamagedFile();
    void unwritableFolderReportedOnceChartGoesOn();
    void fullFolderKeepsBothFilesWhole();
    void noRegularFileIsNeverOpened_data();
    void noRegularFileIsNeverOpened();
};

void TestChartFiles::freshFolderGetsDefaultFiles()
{
    ChartFixture fx;
    Dorvik_ChartCtl chart;
    ChartStartup::system_init(chart);

    const QByteArray head = QByteArray::fromHex("ff000000" "ff800000" "ffff0000" "00ff0000");
    const QByteArray scales = QByteArray::fromHex("01000000" "05000000" "90010000" "00000000");
    const QByteArray tail = QByteArray::fromHex("00000000" "00000000" "00000000" "01000000" "04000000");
    for (Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        const QByteArray bytes = fx.fileBytes(kind);
        QCOMPARE(bytes.size(), 680);
        QCOMPARE(bytes.mid(0, 16).toHex(), head.toHex());
        QCOMPARE(bytes.mid(320, 16).toHex(), scales.toHex());
        QCOMPARE(bytes.mid(660, 20).toHex(), tail.toHex());
        // Channel 40 starts the palette again; no pen is on; record 165 is empty.
        QCOMPARE(bytes.mid(160, 4).toHex(), QByteArray("ff000000"));
        QCOMPARE(bytes.mid(156, 4).toHex(), QByteArray("c0c0c000"));
        QCOMPARE(bytes.mid(336, 324), QByteArray(324, '\0'));
    }
    QCOMPARE(sharedValues(chart), Defaults);
    QCOMPARE(chartValues().ChartHighLast, qint16(400));
    QCOMPARE(chartValues().ChartLowLast, qint16(0));
    QCOMPARE(chartValues().ChartSvColor[79], 0xC0C0C0u);
    for (int c = 0; c < ChannelCount; ++c)
        QVERIFY(chart.PvSel(c) == 0 && chart.SvSel(c) == 0);
    QCoreApplication::processEvents();   // a report would open once the writer has returned
    QVERIFY(fx.messages.isEmpty());
}

void TestChartFiles::fixturePairReadBack()
{
    ChartFixture fx;
    QMap<int, qint32> pv = sharedSet(0, 10, 600, -100, 0, 8);
    pv[ChartFile::colourRecord(0)] = 0x123456;
    pv[ChartFile::colourRecord(41)] = 0x00AA00;
    pv[ChartFile::flagRecord(0)] = 1;
    pv[ChartFile::flagRecord(41)] = 1;
    // Period, limits, run flag and divisions differ from the PV file, so the check after start-up
    // shows which file they came from. Axis and spares are the same in both.
    QMap<int, qint32> sv = sharedSet(0, 12, 800, -200, 1, 6);
    sv[ChartFile::colourRecord(1)] = 0xFF8000;
    sv[ChartFile::flagRecord(1)] = 1;
    sv[ChartFile::colourRecord(2)] = 0x00C0C0;
    sv[ChartFile::flagRecord(2)] = 5;   // edited outside: any value but 0 is on
    fx.writeFile(ChartFile::Pv, ChartFixture::fileBytes(pv));
    fx.writeFile(ChartFile::Sv, ChartFixture::fileBytes(sv));
    // Taken before the start-up, which selects the short axis and writes record 81 again. That
    // record is already 0 here, so the bytes can be compared without any allowance.
    const QByteArray pvBefore = fx.fileBytes(ChartFile::Pv);

    Dorvik_ChartCtl chart;
    ChartStartup::system_init(chart);

    // Shared values from the second file; the first keeps its own.
    QCOMPARE(sharedValues(chart), QStringLiteral("axis 0 period 12 high 800 low -200 run 1 spares 7 8 9 div 6"));
    QVERIFY(chart.findChild<QRadioButton *>(QStringLiteral("optShort"))->isChecked());
    QVERIFY(!chart.findChild<QRadioButton *>(QStringLiteral("optLong"))->isChecked());
    QCOMPARE(chart.findChild<QLabel *>(QStringLiteral("lblChartitv"))->text(), QStringLiteral("12"));
    QCOMPARE(chart.findChild<QLabel *>(QStringLiteral("Lbl_Y"))->text(), QStringLiteral("6"));
    QCOMPARE(chartValues().ChartHighLast, qint16(800));
    QCOMPARE(chartValues().ChartLowLast, qint16(-200));
    QCOMPARE(fx.fileBytes(ChartFile::Pv), pvBefore);

    // Pens of page "1 to 40": on in their colours, off in the button face.
    const QColor face = QPalette().color(QPalette::Button);
    // Stored colours have blue in the high byte and red in the low one, so 0x123456 is red 0x56,
    // green 0x34, blue 0x12.
    QCOMPARE(buttonColour(chart, "cmdDev_0"), QColor(rgbFromBgr(0x123456)));
    QCOMPARE(buttonColour(chart, "cmdDev_1"), face);
    QCOMPARE(buttonColour(chart, "cmdDev1_1"), QColor(rgbFromBgr(0xFF8000)));
    QCOMPARE(buttonColour(chart, "cmdDev1_2"), QColor(rgbFromBgr(0x00C0C0)));
    QCOMPARE(buttonColour(chart, "cmdDev1_0"), face);
    QCOMPARE(chart.PvSel(41), qint16(1));
    // The file holds 5 for this flag, but the chart reports it as 1.
    QCOMPARE(chart.SvSel(2), qint16(1));
    // The legend's texts of those pens take their colours.
    QCOMPARE(textColour(chart, "lblPv_0"), QColor(rgbFromBgr(0x123456)));
    // The start-up colours the legend by itself; no completed selection is needed first.
    QCOMPARE(textColour(chart, "lblSv_1"), QColor(rgbFromBgr(0xFF8000)));
    // Page "41 to 80" shows channel 41's pen in its colour.
    chart.findChild<QTabBar *>(QStringLiteral("TabStrip2"))->setCurrentIndex(1);
    QCOMPARE(buttonColour(chart, "cmdDev_1"), QColor(rgbFromBgr(0x00AA00)));
    QCOMPARE(buttonColour(chart, "cmdDev_0"), face);
}

void TestChartFiles::colourAndSelectionWriteTheirRecords()
{
    ChartFixture fx;
    {
        Dorvik_ChartCtl chart;
        ChartStartup::system_init(chart);
        const QByteArray pvBefore = fx.fileBytes(ChartFile::Pv);
        click(chart, "cmdChartsel");
        click(chart, "cmdDev1_2");   // SV pen of channel 2 on

        // A colour chosen: its record (0x00BBGGRR) of the SV file only.
        fx.colours = { QColor(0x11, 0x22, 0x33) };
        click(chart, "cmdColor");
        QCOMPARE(fx.dialogOpenedOn.value(0), QColor(rgbFromBgr(ChartValues::defaultColour(2))));
        QCOMPARE(fx.fileBytes(ChartFile::Sv).mid(8, 4).toHex(), QByteArray("11223300"));
        QCOMPARE(fx.record32(ChartFile::Sv, ChartFile::colourRecord(2)), 0x332211);
        QCOMPARE(fx.record16(ChartFile::Sv, ChartFile::flagRecord(2)), qint16(0));   // flags wait for completion
        QCOMPARE(fx.fileBytes(ChartFile::Pv), pvBefore);
        QCOMPARE(buttonColour(chart, "cmdDev1_2"), QColor(0x11, 0x22, 0x33));

        // A cancelled dialog changes nothing.
        const QByteArray svBefore = fx.fileBytes(ChartFile::Sv);
        click(chart, "cmdColor");
        QCOMPARE(fx.dialogOpenedOn.size(), 2);
        QCOMPARE(fx.fileBytes(ChartFile::Sv), svBefore);
        QCOMPARE(chartValues().ChartSvColor[2], 0x332211u);
        QCOMPARE(buttonColour(chart, "cmdDev1_2"), QColor(0x11, 0x22, 0x33));

        // A pen of the other page: its record changes, no button shown does.
        auto *tabs = chart.findChild<QTabBar *>(QStringLiteral("TabStrip2"));
        tabs->setCurrentIndex(1);
        click(chart, "cmdDev_5");    // PV pen of channel 45 on
        tabs->setCurrentIndex(0);
        fx.colours = { QColor(0xA0, 0xB0, 0xC0) };
        click(chart, "cmdColor");
        QCOMPARE(fx.record32(ChartFile::Pv, ChartFile::colourRecord(45)), 0xC0B0A0);
        QCOMPARE(buttonColour(chart, "cmdDev_5"), QPalette().color(QPalette::Button));
        tabs->setCurrentIndex(1);
        QCOMPARE(buttonColour(chart, "cmdDev_5"), QColor(0xA0, 0xB0, 0xC0));

        // Selection completed: every colour and flag of both files.
        click(chart, "cmdSelend");
        QCOMPARE(fx.record16(ChartFile::Sv, ChartFile::flagRecord(2)), qint16(1));
        QCOMPARE(fx.fileBytes(ChartFile::Sv).mid((ChartFile::flagRecord(2) - 1) * 4, 4).toHex(),
                 QByteArray("01000000"));
        QCOMPARE(fx.record16(ChartFile::Pv, ChartFile::flagRecord(45)), qint16(1));
        QCOMPARE(fx.record16(ChartFile::Pv, ChartFile::flagRecord(2)), qint16(0));
        QCOMPARE(fx.fileBytes(ChartFile::Pv).size(), 680);
    }

    // After a restart the pens and colours are as they were.
    resetChartValues();
    Dorvik_ChartCtl chart;
    ChartStartup::system_init(chart);
    QCOMPARE(chart.SvSel(2), qint16(1));
    QCOMPARE(chart.PvSel(45), qint16(1));
    QCOMPARE(chart.PvSel(2), qint16(0));
    QCOMPARE(chartValues().ChartSvColor[2], 0x332211u);
    QCOMPARE(chartValues().ChartPvColor[45], 0xC0B0A0u);
    QCOMPARE(buttonColour(chart, "cmdDev1_2"), QColor(0x11, 0x22, 0x33));
    QCoreApplication::processEvents();   // a report would open once the writer has returned
    QVERIFY(fx.messages.isEmpty());
}

void TestChartFiles::oneFileOrDamagedFile_data()
{
    QTest::addColumn<QByteArray>("pv");   // null: no such file
    QTest::addColumn<QByteArray>("sv");
    QTest::addColumn<QString>("taken");   // the shared values the chart takes
    QTest::addColumn<QString>("seeded");  // shared records of the file created, if any

    // A null array stands for a missing file, while QByteArray("") is empty but not null and gives
    // a file of 0 bytes. The test tells them apart with isNull().
    const QByteArray none;
    const auto file = [](const QMap<int, qint32> &records) { return ChartFixture::fileBytes(records); };
    const QByteArray good = file(sharedSet(0, 10, 600, 100, 1, 8));
    const QString goodText = QStringLiteral("axis 0 period 10 high 600 low 100 run 1 spares 7 8 9 div 8");

    QTest::newRow("only the PV file: it seeds the SV file") << good << none << goodText << goodText;
    QTest::newRow("only the SV file: it seeds the PV file") << none << good << goodText << goodText;
    // Both files exist, so none is created and the last column stays empty.
    QTest::newRow("both: shared values from the SV file")
        << file(sharedSet(1, 30, 900, -50, 0, 3)) << good << goodText << QString();
    // An empty file counts as present: it supplies no values and stays empty, while the missing SV
    // file is created with the defaults.
    QTest::newRow("empty PV file, no SV file") << QByteArray("") << none << Defaults << Defaults;
    QTest::newRow("a partial record") << QByteArray(2, '\x7f') << none << Defaults << Defaults;
    QTest::newRow("PV file of 82 records: the rest defaults")
        << file({ { 81, 0 }, { 82, 20 } }) << none
        << QStringLiteral("axis 0 period 20 high 400 low 0 run 0 spares 0 0 1 div 4")
        << QStringLiteral("axis 0 period 20 high 400 low 0 run 0 spares 0 0 1 div 4");
    // 662 bytes are 165 whole records and two bytes of record 166. That is enough for its 16-bit
    // run flag, so 1 is taken, while the spares and divisions after it fall back to defaults.
    QTest::newRow("SV file ending in record 166's value")
        << none << file(sharedSet(0, 10, 600, 100, 1, 8)).left(662)
        << QStringLiteral("axis 0 period 10 high 600 low 100 run 1 spares 0 0 1 div 4")
        << QStringLiteral("axis 0 period 10 high 600 low 100 run 1 spares 0 0 1 div 4");

    // A damaged value does not affect the unrelated ones: axis, run flag and spares are the same
    // in every row below.
    const QString damaged = QStringLiteral("axis 0 period %1 high %2 low %3 run 1 spares 7 8 9 div %4");
    // Periods 0 and 61 become 5 while 60 is kept, and divisions 0, 1 and 11 become 4 while 2 is
    // kept. The limits are judged as a pair: high 600 with low -40000 gives 400 and 0, although
    // 600 alone would fit.
    const struct
    {
        const char *name;
        qint32 period, high, low, division;
        QString taken;
    } values[] = {
        { "period 0", 0, 600, 100, 8, damaged.arg(5).arg(600).arg(100).arg(8) },
        { "period 61", 61, 600, 100, 8, damaged.arg(5).arg(600).arg(100).arg(8) },
        { "period 60", 60, 600, 100, 8, damaged.arg(60).arg(600).arg(100).arg(8) },
        { "divisions 0", 10, 600, 100, 0, damaged.arg(10).arg(600).arg(100).arg(4) },
        { "divisions 1", 10, 600, 100, 1, damaged.arg(10).arg(600).arg(100).arg(4) },
        { "divisions 11", 10, 600, 100, 11, damaged.arg(10).arg(600).arg(100).arg(4) },
        { "divisions 2 and 10", 10, 600, 100, 2, damaged.arg(10).arg(600).arg(100).arg(2) },
        { "high equal to low", 10, 300, 300, 8, damaged.arg(10).arg(400).arg(0).arg(8) },
        { "high below low", 10, 100, 600, 8, damaged.arg(10).arg(400).arg(0).arg(8) },
        { "high beyond 16 bits", 10, 70000, 100, 8, damaged.arg(10).arg(400).arg(0).arg(8) },
        { "low beyond 16 bits", 10, 600, -40000, 8, damaged.arg(10).arg(400).arg(0).arg(8) },
    };
    for (const auto &v : values) {
        // The expected text is given twice because the PV file created beside the damaged SV file
        // receives the corrected values, not the damaged ones.
        QTest::newRow(v.name) << none << file(sharedSet(0, v.period, v.high, v.low, 1, v.division)) << v.taken
                              << v.taken;
    }
}

void TestChartFiles::oneFileOrDamagedFile()
{
    QFETCH(QByteArray, pv);
    QFETCH(QByteArray, sv);
    QFETCH(QString, taken);
    QFETCH(QString, seeded);

    ChartFixture fx;
    if (!pv.isNull())
        fx.writeFile(ChartFile::Pv, pv);
    if (!sv.isNull())
        fx.writeFile(ChartFile::Sv, sv);

    Dorvik_ChartCtl chart;
    ChartStartup::system_init(chart);

    QCOMPARE(sharedValues(chart), taken);
    // A file that was there is left as it was, but for record 81, which
    // the short axis option writes again when the start-up selects it; a
    // missing one is created whole, with the shared values in use and the
    // default pens.
    auto kept = [&chart](QByteArray bytes) {
        if (chart.XScaleShort()) {
            const int at = (ChartFile::XLongRecord - 1) * ChartFile::RecordSize;
            if (bytes.size() < at + ChartFile::RecordSize)
                bytes.append(QByteArray(at + ChartFile::RecordSize - bytes.size(), '\0'));
            bytes.replace(at, ChartFile::RecordSize, QByteArray(ChartFile::RecordSize, '\0'));
        }
        return bytes;
    };
    if (!pv.isNull())
        QCOMPARE(fx.fileBytes(ChartFile::Pv), kept(pv));
    if (!sv.isNull())
        QCOMPARE(fx.fileBytes(ChartFile::Sv), kept(sv));
    for (Kind kind : { ChartFile::Pv, ChartFile::Sv }) {
        const bool created = (kind == ChartFile::Pv ? pv : sv).isNull();
        if (!created)
            continue;
        QCOMPARE(fx.fileBytes(kind).size(), 680);
        QCOMPARE(sharedRecords(fx, kind), seeded);
        QCOMPARE(fx.record32(kind, ChartFile::colourRecord(41)), qint32(ChartValues::defaultColour(1)));
        QCOMPARE(fx.record16(kind, ChartFile::flagRecord(0)), qint16(0));
    }
    // Records missing from a short file give the default pens.
    if (pv.size() < ChannelCount * ChartFile::RecordSize)
        QCOMPARE(chartValues().ChartPvColor[79], ChartValues::defaultColour(39));
    QCoreApplication::processEvents();   // a report would open once the writer has returned
    QVERIFY(fx.messages.isEmpty());
}

void TestChartFiles::unwritableFolderReportedOnceChartGoesOn()
{
    ChartFixture fx;
    const QString gone = QDir(fx.folder()).filePath(QStringLiteral("gone"));
    Program::setFolder(gone);

    Dorvik_ChartCtl chart;
    ChartStartup::system_init(chart);
    QTRY_COMPARE(fx.messages.size(), 1);
    QVERIFY(fx.messages.first().text.contains(QStringLiteral("TKCHART1.DAT")));
    QCOMPARE(sharedValues(chart), Defaults);
    QCOMPARE(buttonColour(chart, "cmdDev_0"), QPalette().color(QPalette::Button));

    // The pen commands go on without a further message.
    click(chart, "cmdChartsel");
    click(chart, "cmdDev_0");
    fx.colours = { QColor(Qt::blue) };
    click(chart, "cmdColor");
    QCOMPARE(chartValues().ChartPvColor[0], 0xFF0000u);
    click(chart, "cmdSelend");
    QCoreApplication::processEvents();
    QCOMPARE(fx.messages.size(), 1);
    QVERIFY(!QFileInfo::exists(gone));
}

void TestChartFiles::fullFolderKeepsBothFilesWhole()
{
    // The program's folder full: the start and the pen commands leave both
    // files byte for byte, the first failure is reported, and the next start
    // has its pens.
    ChartFixture fx;
    FullDisk disk;
    if (!disk.isMounted())
        QSKIP("cannot mount a small filesystem here (needs root)");
    Program::setFolder(disk.path());
    QMap<int, qint32> pv = sharedSet(0, 10, 600, -100, 0, 8);
    pv[ChartFile::colourRecord(0)] = 0x123456;
    pv[ChartFile::flagRecord(0)] = 1;
    QMap<int, qint32> sv = sharedSet(0, 10, 600, -100, 0, 8);
    sv[ChartFile::flagRecord(1)] = 1;
    fx.writeFile(ChartFile::Pv, ChartFixture::fileBytes(pv));
    fx.writeFile(ChartFile::Sv, ChartFixture::fileBytes(sv));
    const QByteArray before[2] = { fx.fileBytes(ChartFile::Pv), fx.fileBytes(ChartFile::Sv) };
    QCOMPARE(before[0].size(), 680);
    QVERIFY(disk.fill());
    {
        Dorvik_ChartCtl chart;
        ChartStartup::system_init(chart);
        for (Kind kind : { ChartFile::Pv, ChartFile::Sv })
            QCOMPARE(fx.fileBytes(kind), before[kind]);
        QTRY_COMPARE(fx.messages.size(), 1);
        QCOMPARE(fx.messages.first().text,
                 ResText(808).arg(QDir::toNativeSeparators(ChartFile::path(ChartFile::Pv))));
        QCOMPARE(fx.messages.first().icon, QMessageBox::Warning);

        // The pen commands leave them as they are too, without a further
        // message.
        click(chart, "cmdChartsel");
        click(chart, "cmdDev_1");
        click(chart, "cmdSelend");
        for (Kind kind : { ChartFile::Pv, ChartFile::Sv })
            QCOMPARE(fx.fileBytes(kind), before[kind]);
        QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, (QStringList{ QStringLiteral("TKCHART1.DAT"), QStringLiteral("TKCHART2.DAT"),
                                      QStringLiteral("filler") }));
        QCoreApplication::processEvents();   // a report would open once the writer has returned
        QCOMPARE(fx.messages.size(), 1);
    }

    disk.release();
    resetChartValues();
    Dorvik_ChartCtl chart;
    ChartStartup::system_init(chart);
    QCOMPARE(chart.PvSel(0), qint16(1));
    QCOMPARE(chart.SvSel(1), qint16(1));
    QCOMPARE(chartValues().ChartPvColor[0], 0x123456u);
}

void TestChartFiles::noRegularFileIsNeverOpened_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("pipe") << int(RefusedInputs::Fifo);
    QTest::newRow("device") << int(RefusedInputs::Device);
    QTest::newRow("folder") << int(RefusedInputs::Directory);
}

void TestChartFiles::noRegularFileIsNeverOpened()
{
    // A pipe would hold up the window, /dev/zero fill the memory: each is
    // unreadable, and the write that would replace it is refused.
    QFETCH(int, kind);
    ChartFixture fx;
    QVERIFY(RefusedInputs::make(RefusedInputs::Kind(kind), ChartFile::path(ChartFile::Pv)));
    ChartFile::Records records;
    QCOMPARE(ChartFile::read(ChartFile::Pv, &records), ChartFile::ReadResult::Unreadable);
    QVERIFY(records.bytes().isEmpty());
    QVERIFY(!ChartFile::write(ChartFile::Pv, { ChartFile::put16(ChartFile::RunRecord, 1) }));
    QTRY_COMPARE(fx.messages.size(), 1);
}

QTEST_MAIN(TestChartFiles)
#include "tst_chartfiles.moc"
