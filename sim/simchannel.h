#pragma once

// One controller channel: its items by code, its plant, its control, its
// program, auto-tuning and alarms, and the status word that shows them.

#include "simalarm.h"
#include "simautotuning.h"
#include "simcontroller.h"
#include "simplant.h"
#include "simprogram.h"

#include <QByteArray>
#include <QHash>

class SimChannel
{
public:
    // Outcome of a read or write: Done, or the refusal's error code.
    static constexpr char Done = 0;
    static constexpr char UnknownCode = '1';
    static constexpr char OutOfRange = '2';
    static constexpr char ReadOnly = '3';
    static constexpr char NotNow = '4';

    // A K-input channel with heating only, no alarms, in fixed-value control.
    SimChannel();

    char read(const QByteArray &code, qint16 *value) const;
    char write(const QByteArray &code, qint16 value);
    // Sets an item as the controller's own keys would, without range
    // checks; the status word's state bits change the states they show and
    // its other bits are held as given until releaseStatus(). False for a
    // code the channel does not have.
    bool force(const QByteArray &code, qint16 value);
    void releaseStatus();

    // The value a read would answer, 0 for an unknown code.
    qint16 value(const QByteArray &code) const;
    qint16 status() const;
    // Settable range of a writable code; false when it takes any value.
    bool range(const QByteArray &code, int *min, int *max) const;

    // Input type with the scaling and plant that go with it.
    void setInputType(int type);
    void setProgramMode(bool on);
    bool programMode() const { return m_programMode; }
    // PV stays at its present value whatever the outputs do.
    void setPvHeld(bool held) { m_pvHeld = held; }
    void setAutoTuningMs(int ms) { m_autoTuningMs = ms; }

    void advance(qint64 ms);

private:
    int item(const char *code) const { return m_items.value(QByteArray(code)); }
    void setItem(const char *code, int value) { m_items[QByteArray(code)] = qint16(value); }
    int inputType() const { return item("0044"); }
    bool cooling() const;
    bool controlRuns() const;
    double toPvUnits(int tenths) const;
    int reportedPv() const;
    double controlSv() const;
    void setMeasured(double pv);
    void updatePlantSetup();
    void clampSetValues();
    void startAutoTuning();
    void finishAutoTuning();
    void setOutputOff(bool off);
    void runProgram(bool run);
    void programStopped();
    void stepOnce(qint64 ms);
    void stepTimes(SimProgram::Times &minutes) const;

    QHash<QByteArray, qint16> m_items;   // stored values by code
    SimPlant m_plant;
    SimController m_control;
    SimProgram m_program;
    SimAutoTuning m_autoTuning;
    SimAlarm m_alarm1;
    SimAlarm m_alarm2;
    double m_pv = 25;          // measured, after correction and filter
    bool m_pvHeld = false;
    bool m_programMode = false;
    bool m_reread = false;
    int m_autoTuningMs = SimAutoTuning::DefaultMs;
    qint64 m_timeMs = 0;       // for the proportional cycles of the lamps
    qint64 m_carryMs = 0;
    int m_heldMask = 0;        // status bits held by force()
    int m_heldBits = 0;
};
