/*
 * Simulates one controller channel: a table of 16-bit items by code, with a plant, a controller, a
 * program, auto-tuning and two alarms that take their settings from it. write() checks a request
 * and hands it to force(), which stores the value or makes the change of state it stands for;
 * read() computes the live codes and takes the others from the table. advance() cuts time into 100
 * ms cycles, and stepOnce() runs each as program, tuning, measurement, control, plant, alarms.
 * status() feeds back into that cycle, since its scale bits, real or held, stop the control.
 */
#include "simchannel.h"

#include "siminputtype.h"
#include "simitemtable.h"

#include "frame/datamodel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 StepMs = 100;   // the control cycle
// Status bits that show a state of the channel; force() changes the state.
constexpr int StateBits = StProgRun | StATRun | StProgMode | StReread;

qint16 clamp16(double v)
{
    return qint16(std::clamp(std::lround(v), -32768L, 32767L));
}

} // namespace

SimChannel::SimChannel()
{
    for (const QByteArray &code : SimItemTable::codes())
        m_items.insert(code, 0);
    setItem("0000", 1);      // instrument fitted
    setItem("0004", 30);     // P 3.0 %
    setItem("0005", 10);     // cooling P 1.0 times
    setItem("0006", 120);    // I s
    setItem("0007", 10);     // D s
    setItem("0008", 20);     // proportional cycles, s
    setItem("0009", 20);
    setItem("001C", 100);    // output limits, %
    setItem("001D", 0);
    setItem("001E", 10);     // hystereses 1.0
    setItem("0022", 10);
    setItem("0025", 10);
    setItem("0026", 10);
    setItem("0048", 100);    // anti-reset windup, %
    setInputType(0);
    setItem("0001", 100);
}

void SimChannel::setInputType(int type)
{
    // Read before 0044 changes: going from one DC type to another keeps the scaling already set,
    // while coming from a sensor type, or with the high end not above the low one, starts again at
    // 0 to 1000.
    const bool wasDc = SimInputType::isDc(inputType()) && item("0018") > item("0019");
    setItem("0044", type);
    if (SimInputType::isDc(type)) {
        if (!wasDc) {
            setItem("0018", 1000);
            setItem("0019", 0);
            setItem("001A", 1);
        }
    } else {
        setItem("0018", SimInputType::rangeMax(type));
        setItem("0019", SimInputType::rangeMin(type));
    }
    clampSetValues();
    updatePlantSetup();
    m_plant.setValue(m_plant.setup().ambient);
    m_pv = m_plant.value();
    m_control.reset();
}

void SimChannel::setProgramMode(bool on)
{
    // Returns when nothing changes, so a status word forced with the present mode does not end a
    // running program here. A real change ends program and tuning; with 0037 at 0, fixed-value
    // control then runs at once, while program mode waits for a program to be started.
    if (on == m_programMode)
        return;
    m_programMode = on;
    m_program.stop();
    m_program.clearEnd();
    m_autoTuning.cancel();
    setItem("0003", 0);
    setItem("0037", 0);
}

bool SimChannel::cooling() const
{
    return item("00A1") & OptCool;
}

bool SimChannel::controlRuns() const
{
    // Item 0037 has opposite senses: 1 turns the output off in fixed-value mode but stands for a
    // running program in program mode.
    return m_programMode ? m_program.isRunning() : item("0037") == 0;
}

// Items in tenths of a degree on sensor inputs and in PV units on DC inputs.
double SimChannel::toPvUnits(int tenths) const
{
    const int type = inputType();
    if (SimInputType::isDc(type) || SimInputType::isTenths(type))
        return tenths;
    return tenths / 10.0;
}

int SimChannel::reportedPv() const
{
    return clamp16(m_pv);
}

double SimChannel::controlSv() const
{
    if (m_programMode && m_program.isRunning())
        return item(SimItemTable::stepSvCode(m_program.step()).constData());
    return item("0001");
}

void SimChannel::stepTimes(SimProgram::Times &minutes) const
{
    for (int step = 1; step <= SimProgram::Steps; ++step)
        minutes[step - 1] = m_items.value(SimItemTable::stepTimeCode(step));
}

void SimChannel::setMeasured(double pv)
{
    m_pv = pv;
    // Takes the sensor correction back out, because the next cycle adds it again: for a PV of 200
    // with 0015 at 50 on a whole-degree type the plant is put at 195.
    m_plant.setValue(pv - toPvUnits(item("0015")));
}

void SimChannel::updatePlantSetup()
{
    const int type = inputType();
    SimPlant::Setup s;
    if (SimInputType::isDc(type)) {
        const double low = item("0019");
        // A scaling of 0 to 1000 gives an ambient of 50 and a rise of 900. The floor of 1 keeps
        // the gains positive when high is not above low.
        const double span = std::max(item("0018") - item("0019"), 1);
        s.ambient = low + 0.05 * span;
        s.heatGain = 0.9 * span;
    } else {
        const double unit = SimInputType::isTenths(type) ? 10 : 1;
        const bool fahrenheit = SimInputType::isFahrenheit(type);
        s.ambient = (fahrenheit ? 77 : 25) * unit;
        s.heatGain = (fahrenheit ? 720 : 400) * unit;
    }
    s.coolGain = 0.6 * s.heatGain;
    s.tauSeconds = 40;
    m_plant.setSetup(s);
}

void SimChannel::clampSetValues()
{
    const int low = item("0019");
    const int high = item("0018");
    auto clampItem = [&](const QByteArray &code) {
        // std::clamp needs a low bound that is not above the high one; max() keeps to that when
        // forced limits are reversed, and the values then go to low.
        m_items[code] = qint16(std::clamp<int>(m_items.value(code), low, std::max(low, high)));
    };
    clampItem("0001");
    for (int step = 1; step <= SimProgram::Steps; ++step)
        clampItem(SimItemTable::stepSvCode(step));
}

qint16 SimChannel::status() const
{
    int s = 0;
    const double mv1 = m_control.mv1();
    const double mv2 = m_control.mv2();
    const double seconds = m_timeMs / 1000.0;
    // Time-proportional output: at 30 % with a 20 s cycle the lamp is lit for the first 6 s of
    // each cycle. A cycle of 0 or less lights it whenever there is output.
    auto lampOn = [seconds](double mv, int cycle) {
        if (mv <= 0)
            return false;
        if (cycle <= 0)
            return true;
        return std::fmod(seconds, cycle) < cycle * mv / 100.0;
    };
    const bool noCycle = item("00A2") & OutTypeNoCycle;
    if (lampOn(mv1, noCycle ? 0 : item("0008")))
        s |= StOut1;
    if (cooling() && lampOn(mv2, item("0009")))
        s |= StOut2;
    if (m_alarm1.isActive())
        s |= StAlarm1;
    if (m_alarm2.isActive())
        s |= StAlarm2;

    // Sensor types are checked against the limits of the type, DC types against the scaling
    // widened by a tenth of its span: 0 to 1000 is flagged above 1100 and below -100.
    const int type = inputType();
    const int pv = reportedPv();
    int high = SimInputType::rangeMax(type);
    int low = SimInputType::rangeMin(type);
    if (SimInputType::isDc(type)) {
        const int margin = std::max(item("0018") - item("0019"), 0) / 10;
        high = item("0018") + margin;
        low = item("0019") - margin;
    }
    if (pv > high)
        s |= StOverscale;
    if (pv < low)
        s |= StUnderscale;

    if (m_programMode ? m_program.isRunning() : item("0037") == 1)
        s |= StProgRun;
    if (m_autoTuning.isRunning())
        s |= StATRun;
    if (m_programMode)
        s |= StProgMode;
    if (m_reread)
        s |= StReread;
    // Held bits replace the computed ones in both directions, so a bit held at 0 hides an active
    // alarm. stepOnce() reads this word too, and a held overscale or underscale bit stops the
    // control.
    s = (s & ~m_heldMask) | (m_heldBits & m_heldMask);
    return qint16(s);
}

qint16 SimChannel::value(const QByteArray &code) const
{
    qint16 v = 0;
    read(code, &v);
    return v;
}

char SimChannel::read(const QByteArray &code, qint16 *value) const
{
    if (!SimItemTable::isKnown(code))
        return UnknownCode;
    if (code == "0080")
        *value = qint16(reportedPv());
    else if (code == "0081")
        *value = clamp16(m_control.mv1() * 10);
    else if (code == "0082")
        *value = cooling() ? clamp16(m_control.mv2() * 10) : 0;
    else if (code == "0084") {
        SimProgram::Times minutes;
        stepTimes(minutes);
        *value = qint16(m_programMode ? m_program.remainingMinutes(minutes) : 0);
    } else if (code == "0085")
        *value = status();
    else if (code == "0086")
        *value = qint16(m_programMode ? m_program.step() : 0);
    else if (code == "0037" && m_programMode)
        *value = m_program.isRunning() ? 1 : 0;
    else if (code == "0070")
        *value = 0;
    else
        *value = m_items.value(code);
    return Done;
}

bool SimChannel::range(const QByteArray &code, int *min, int *max) const
{
    const int type = inputType();
    const int scaleHigh = item("0018");
    const int scaleLow = item("0019");
    const bool wide = item("00A2") & OutTypeWide;
    auto set = [&](int lo, int hi) {
        *min = lo;
        *max = hi;
        return true;
    };
    if (code == "0001" || SimItemTable::stepOfSvCode(code))
        return set(scaleLow, scaleHigh);
    if (SimItemTable::stepOfTimeCode(code))
        return set(0, 99 * 60 + 59);
    if (code == "000B" || code == "000C") {
        const int action = item(code == "000B" ? "0023" : "0024");
        const int span = scaleHigh - scaleLow;
        int lo = scaleLow;
        int hi = scaleHigh;
        // With a scaling of 0 to 400, actions 1, 2, 7 and 8 take deviations from -400 to 400,
        // actions 3, 4 and 9 take 0 to 400, and the rest use the scaling itself. The outer limits
        // -1999 and 9999 then apply to them all.
        if (action == 1 || action == 2 || action == 7 || action == 8) {
            lo = -span;
            hi = span;
        } else if (action == 3 || action == 4 || action == 9) {
            lo = 0;
            hi = span;
        }
        return set(std::max(lo, -1999), std::min(hi, 9999));
    }
    if (code == "0018")
        return set(scaleLow, SimInputType::rangeMax(type));
    if (code == "0019")
        return set(SimInputType::rangeMin(type), scaleHigh);
    if (code == "001C")
        return set(item("001D"), wide ? 105 : 100);
    if (code == "001D")
        return set(wide ? -5 : 0, item("001C"));
    if (code == "0047") {
        int hi = 0;
        if (type >= 0 && type <= 14)
            hi = 50;
        else if (type >= 15 && type <= 29)
            hi = 100;
        return set(0, SimInputType::isTenths(type) ? hi * 10 : hi);
    }
    static const QHash<QByteArray, QPair<int, int>> fixed = {
        {"0003", {0, 1}},       {"0004", {0, 1100}},    {"0005", {0, 100}},
        {"0006", {0, 1000}},    {"0007", {0, 300}},     {"0008", {1, 120}},
        {"0009", {1, 120}},     {"0012", {0, 3}},       {"0015", {-1000, 1000}},
        {"0016", {-1000, 1000}}, {"001A", {0, 3}},      {"001B", {0, 100}},
        {"001E", {1, 1000}},    {"0022", {1, 1000}},    {"0023", {0, 11}},
        {"0024", {0, 11}},      {"0025", {1, 1000}},    {"0026", {1, 1000}},
        {"0029", {0, 9999}},    {"002A", {0, 9999}},    {"0037", {0, 1}},
        {"0042", {0, 1}},       {"0044", {0, SimInputType::Count - 1}},
        {"0045", {0, 1}},       {"0048", {0, 100}},     {"0070", {0, 1}}};
    const auto it = fixed.constFind(code);
    if (it == fixed.constEnd())
        return false;
    return set(it->first, it->second);
}

char SimChannel::write(const QByteArray &code, qint16 value)
{
    if (!SimItemTable::isKnown(code))
        return UnknownCode;
    if (!SimItemTable::isWritable(code))
        return ReadOnly;
    int min = 0;
    int max = 0;
    if (range(code, &min, &max) && (value < min || value > max))
        return OutOfRange;
    // Tuning can be started only while the control runs; a repeated 1 during tuning passes and
    // changes nothing.
    if (code == "0003" && value == 1 && !m_autoTuning.isRunning() && !controlRuns())
        return NotNow;
    if (code == "0037" && m_autoTuning.isRunning())
        return NotNow;
    force(code, value);
    return Done;
}

bool SimChannel::force(const QByteArray &code, qint16 value)
{
    if (!SimItemTable::isKnown(code))
        return false;
    if (code == "0080") {
        setMeasured(value);
    } else if (code == "0081" || code == "0082") {
        // Computed by the control on its next cycle.
    } else if (code == "0084") {
        SimProgram::Times minutes;
        stepTimes(minutes);
        m_program.setRemainingMinutes(value, minutes);
    } else if (code == "0085") {
        // The mode comes first, because the run bit means a running program in one mode and output
        // off in the other. Tuning comes after both, since a mode change or a stopped program
        // cancels it.
        setProgramMode(value & StProgMode);
        if (m_programMode)
            runProgram(value & StProgRun);
        else
            setOutputOff(value & StProgRun);
        if (value & StATRun)
            startAutoTuning();
        else if (m_autoTuning.isRunning()) {
            m_autoTuning.cancel();
            setItem("0003", 0);
        }
        m_reread = value & StReread;
        // Marks the bits that are not states as held, zeros included; the alarms and outputs
        // behind them go on as computed.
        m_heldMask = 0xFFFF & ~StateBits;
        m_heldBits = value;
    } else if (code == "0086") {
        m_program.setStep(value);
    } else if (code == "0003") {
        if (value == 1)
            startAutoTuning();
        else {
            m_autoTuning.cancel();
            setItem("0003", 0);
        }
    } else if (code == "0037") {
        if (m_programMode)
            runProgram(value == 1);
        else
            setOutputOff(value == 1);
    } else if (code == "0044") {
        setInputType(value);
        m_reread = true;
    } else if (code == "0070") {
        if (value == 1)
            m_reread = false;
    } else {
        m_items[code] = value;
        if (code == "0018" || code == "0019") {
            clampSetValues();
            updatePlantSetup();
        } else if (code == "0001") {
            // A new SV starts both alarms afresh: one with standby stays quiet until PV has once
            // been in the good range of the new SV.
            m_alarm1.reset();
            m_alarm2.reset();
        } else if (code == "000B" || code == "0023" || code == "0025") {
            m_alarm1.reset();
        } else if (code == "000C" || code == "0024" || code == "0026") {
            m_alarm2.reset();
        } else if (code == "0042") {
            m_alarm1.reset();
            m_alarm2.reset();
        }
    }
    return true;
}

void SimChannel::releaseStatus()
{
    // Lifts only the overlay: modes and runs changed through a forced status word stay as they
    // are.
    m_heldMask = 0;
    m_heldBits = 0;
}

void SimChannel::startAutoTuning()
{
    if (!m_autoTuning.isRunning())
        m_autoTuning.start(m_autoTuningMs);
    setItem("0003", 1);
}

void SimChannel::finishAutoTuning()
{
    const SimPlant::Setup &s = m_plant.setup();
    const SimAutoTuning::Result r = SimAutoTuning::tune(
        s.heatGain, item("0018") - item("0019"), s.tauSeconds);
    setItem("0004", r.proportional);
    setItem("0006", r.integral);
    setItem("0007", r.derivative);
    setItem("0003", 0);
    m_control.reset();
}

void SimChannel::setOutputOff(bool off)
{
    setItem("0037", off ? 1 : 0);
    if (off)
        m_control.reset();
}

void SimChannel::runProgram(bool run)
{
    // Starting a running program leaves it alone. Stopping has two stages: the first stop ends the
    // run, and a stop on a program already stopped clears the pattern end.
    if (run && !m_program.isRunning()) {
        SimProgram::Times minutes;
        stepTimes(minutes);
        m_program.start(minutes);
        m_alarm1.reset();
        m_alarm2.reset();
    } else if (!run) {
        if (m_program.isRunning())
            m_program.stop();
        else
            m_program.clearEnd();   // resets the pattern-end output
    }
    setItem("0037", m_program.isRunning() ? 1 : 0);
    if (!m_program.isRunning())
        programStopped();
}

void SimChannel::programStopped()
{
    // Shared by a stop on request and the program's own end. It leaves the end mark alone, so the
    // pattern-end alarm can still come on afterwards.
    setItem("0037", 0);
    m_autoTuning.cancel();
    setItem("0003", 0);
    m_control.reset();
}

void SimChannel::advance(qint64 ms)
{
    // A call with 250 ms runs two cycles and carries 50 ms over to the next call, so the cycle
    // length does not depend on how the caller slices time.
    m_carryMs += ms;
    while (m_carryMs >= StepMs) {
        m_carryMs -= StepMs;
        stepOnce(StepMs);
    }
}

void SimChannel::stepOnce(qint64 ms)
{
    const double seconds = ms / 1000.0;
    m_timeMs += ms;

    if (m_programMode && m_program.isRunning()) {
        SimProgram::Times minutes;
        stepTimes(minutes);
        if (m_program.advance(ms, minutes))
            programStopped();   // the pattern end stays on until reset
    }
    // True only in the cycle in which the time runs out, so the new constants are taken over once
    // and are already used by the control below.
    if (m_autoTuning.advance(ms))
        finishAutoTuning();

    // Measure: the plant's value with the sensor correction, through the
    // PV filter.
    if (!m_pvHeld) {
        // With 001B at 10 the filter time is 1 s, and each 0.1 s cycle closes about 9.5 % of the
        // gap to the raw value.
        const double raw = m_plant.value() + toPvUnits(item("0015"));
        const double filter = item("001B") / 10.0;
        if (filter > 0)
            m_pv += (raw - m_pv) * (1 - std::exp(-seconds / filter));
        else
            m_pv = raw;
    }

    const qint16 st = status();
    const bool scaleFault = st & (StOverscale | StUnderscale);
    if (controlRuns() && !scaleFault) {
        SimController::Input in;
        in.pv = m_pv;
        in.span = item("0018") - item("0019");
        in.direct = item("0045") == 1;
        in.cooling = cooling();
        in.outHigh = item("001C");
        in.outLow = item("001D");
        in.antiResetWindup = item("0048");
        in.coolProportional = item("0005");
        in.coolHysteresis = std::max(toPvUnits(item("0022")), 0.1);
        in.deadBand = toPvUnits(item("0016"));
        if (m_autoTuning.isRunning()) {
            // ON/OFF around the AT point, the AT bias below SV.
            const int bias = item("0047");
            // An SV of 200 with a bias of 10 is tuned around 190, or around 210 with direct
            // action.
            in.sv = controlSv() + (in.direct ? bias : -bias);
            in.proportional = 0;
            in.hysteresis = std::max(toPvUnits(item("001E")), 0.1);
        } else {
            in.sv = controlSv();
            in.proportional = item("0004");
            in.integral = item("0006");
            in.derivative = item("0007");
            in.hysteresis = std::max(toPvUnits(item("001E")), 0.1);
        }
        m_control.step(in, seconds);
    } else {
        m_control.reset();
    }

    if (!m_pvHeld) {
        // While PV is held the plant stands still too, but program, control and alarms go on with
        // the frozen PV. After the release the plant continues from where it stood.
        double heat = m_control.mv1();
        double cool = m_control.mv2();
        if (item("0045") == 1)
            std::swap(heat, cool);   // direct action drives a cooler
        m_plant.step(seconds, heat, cool);
    }

    const double sv = controlSv();
    const bool patternEnd = m_programMode && m_program.hasEnded();
    SimAlarm::Setup a1;
    a1.type = (item("00A1") & OptAlarm1) ? item("0023") : 0;
    // Not converted, because the limit is already in PV units while the hysteresis is in tenths of
    // a degree. An alarm that is not fitted gets type 0, whose condition never holds.
    a1.value = item("000B");
    a1.hysteresis = toPvUnits(item("0025"));
    a1.delaySeconds = item("0029");
    a1.hold = item("0042") == 1;
    m_alarm1.step(a1, m_pv, sv, patternEnd, ms);
    SimAlarm::Setup a2;
    a2.type = (item("00A1") & OptAlarm2) ? item("0024") : 0;
    a2.value = item("000C");
    a2.hysteresis = toPvUnits(item("0026"));
    a2.delaySeconds = item("002A");
    a2.hold = a1.hold;
    m_alarm2.step(a2, m_pv, sv, patternEnd, ms);
}
