/*
 * Fills an installation from a JSON scenario, from a built-in table of 16 channels, or from both.
 * loadFile() reads the bytes and hands them to load(), which checks the top level, applies the
 * defaults if asked and passes each channel entry to Loader. Settings take effect as they are read
 * and are not rolled back: after a failure the installation keeps what was applied up to that
 * point, and the error string tells what stopped it.
 */
#include "simscenario.h"

#include "simitemtable.h"
#include "siminstallation.h"

#include "frame/datamodel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// One row of the built-in channels; the row number is the address. Set value and alarms are raw
// units, so 1500 on input type 1, which has one implied decimal, means 150.0.
struct DefaultChannel
{
    int inputType;
    int sv;
    int option;
    int alarm1Type;
    int alarm1;
    int alarm2Type;
    int alarm2;
};

// A mix of sensors and DC inputs, some with cooling and alarms.
const DefaultChannel defaultChannels[16] = {
    {0, 200, OptAlarm1, 1, 20, 0, 0},                            // K
    {1, 1500, OptAlarm1 | OptAlarm2, 5, 1800, 6, 500},           // K 0.1
    {2, 300, OptCool | OptAlarm1, 3, 15, 0, 0},                  // J
    {11, 800, 0, 0, 0, 0, 0},                                    // Pt100 0.1
    {3, 350, OptAlarm1, 1, 25, 0, 0},                            // R
    {0, 250, OptCool | OptAlarm1 | OptAlarm2, 7, 30, 2, 30},     // K
    {7, 1000, OptAlarm2, 0, 0, 4, 50},                           // T 0.1
    {30, 600, OptAlarm1, 5, 800, 0, 0},                          // DC 4 to 20 mA
    {15, 400, 0, 0, 0, 0, 0},                                    // K, deg.F
    {14, 120, OptCool, 0, 0, 0, 0},                              // JPt100
    {35, 2500, 0, 0, 0, 0, 0},                                   // DC 0 to 10 V
    {6, 180, OptCool | OptAlarm1, 1, 10, 0, 0},                  // E
    {8, 300, 0, 0, 0, 0, 0},                                     // N, ON/OFF
    {13, 100, OptAlarm1 | OptAlarm2, 11, 0, 1, 20},              // Pt100, program
    {22, 1500, 0, 0, 0, 0, 0},                                   // T 0.1, deg.F
    {28, 300, OptAlarm1, 2, 20, 0, 0},                           // Pt100, deg.F
};

// A number is decimal and a string is hexadecimal: 100 is 100, but "100" is 256. Signed and
// unsigned spellings of the same 16 bits are both taken, so -200, 65336 and "FF38" give the same
// value. On failure *out keeps its old value.
bool toValue(const QJsonValue &v, qint16 *out)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d != int(d) || d < -32768 || d > 65535)
            return false;
        *out = qint16(int(d));
        return true;
    }
    if (v.isString()) {
        const QByteArray digits = v.toString().toLatin1();
        bool ok = false;
        const uint u = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 4 || digits.isEmpty())
            return false;
        *out = qint16(u);
        return true;
    }
    return false;
}

// The order in which items take effect: the input type resets the scaling,
// the scaling bounds the set values, and PV and status come last.
int itemOrder(const QByteArray &code)
{
    if (code == "0044")
        return 0;
    if (code == "0018" || code == "0019")
        return 1;
    if (code == "0085")
        return 3;
    if (code == "0080")
        return 4;
    // Everything else, the set value 0001 included, falls between the scaling and the PV.
    return 2;
}

// Checks and applies the objects of a scenario. Each check that fails writes its reason through
// m_error and returns false, so callers only pass the false on. Both pointers are borrowed and
// must stay valid as long as the loader is used.
class Loader
{
public:
    Loader(SimInstallation *installation, QString *error)
        : m_inst(installation), m_error(error) {}

    // The constant false lets a check report and leave in a single return statement.
    bool fail(const QString &text)
    {
        *m_error = text;
        return false;
    }

    // Without this check a misspelt key would have no effect and no message.
    bool checkKeys(const QJsonObject &o, const QStringList &known, const QString &where)
    {
        for (const QString &key : o.keys()) {
            if (!known.contains(key))
                return fail(QStringLiteral("%1: unknown key \"%2\"").arg(where, key));
        }
        return true;
    }

    // A missing key fails just like a bad value, so optional keys need a contains() test first.
    bool value(const QJsonObject &o, const QString &key, const QString &where, qint16 *out)
    {
        if (!toValue(o.value(key), out))
            return fail(QStringLiteral("%1: \"%2\" is not a 16-bit value").arg(where, key));
        return true;
    }

    // A missing key is a success that leaves *out alone, so the value the caller put there serves
    // as the default.
    bool flag(const QJsonObject &o, const QString &key, const QString &where, bool *out)
    {
        if (!o.contains(key))
            return true;
        if (!o.value(key).isBool())
            return fail(QStringLiteral("%1: \"%2\" must be true or false").arg(where, key));
        *out = o.value(key).toBool();
        return true;
    }

    // Applies one entry of "channels". Most settings that are not given stay as they are, but
    // "answer" falls back to true and "holdPv" to false, so even an entry with nothing but its
    // number makes the channel answer.
    bool channel(const QJsonObject &o)
    {
        if (!o.value("channel").isDouble())
            return fail(QStringLiteral("a channel without its \"channel\" number"));
        const int ch = o.value("channel").toInt(-1);
        // Comparing as a double as well keeps a fraction such as 5.5 from passing as a channel
        // number.
        if (ch < 0 || ch >= SimInstallation::AddressCount || o.value("channel").toDouble() != ch)
            return fail(QStringLiteral("channel %1 is not 0 to 79").arg(o.value("channel").toDouble()));
        const QString where = QStringLiteral("channel %1").arg(ch);
        if (!checkKeys(o, {"channel", "answer", "instrument", "inputType", "option", "outputType",
                           "programMode", "holdPv", "items", "faults"}, where))
            return false;
        SimChannel &c = m_inst->channel(ch);
        bool answer = true;
        if (!flag(o, "answer", where, &answer))
            return false;
        m_inst->setAnswering(ch, answer);

        qint16 v = 0;
        if (o.contains("inputType")) {
            if (!value(o, "inputType", where, &v))
                return false;
            if (v < 0 || v > 35)
                return fail(QStringLiteral("%1: input type %2 is not 0 to 35").arg(where).arg(v));
            c.setInputType(v);
        }
        // Starts from the current mode, so an entry without the key keeps what the defaults have
        // set.
        bool programMode = c.programMode();
        if (!flag(o, "programMode", where, &programMode))
            return false;
        c.setProgramMode(programMode);
        // Readable names for three item codes. An "items" entry for the same code is applied after
        // them.
        const QPair<const char *, const char *> words[] = {
            {"instrument", "0000"}, {"option", "00A1"}, {"outputType", "00A2"}};
        for (const auto &w : words) {
            if (!o.contains(w.first))
                continue;
            if (!value(o, w.first, where, &v))
                return false;
            c.force(w.second, v);
        }

        const QJsonValue items = o.value("items");
        if (!items.isUndefined() && !items.isObject())
            return fail(where + QStringLiteral(": \"items\" must be an object"));
        const QJsonObject itemObject = items.toObject();
        // The key is kept as spelt because lookup in the JSON object is case-sensitive: "00a1" is
        // applied as 00A1 but has to be fetched as "00a1".
        QList<QPair<QByteArray, QString>> codes;   // code, key in the file
        for (const QString &key : itemObject.keys()) {
            const QByteArray code = key.toUpper().toLatin1();
            // Tests for known, not writable: a scenario may also set what the line cannot, such as
            // 0080.
            if (!SimItemTable::isKnown(code))
                return fail(QStringLiteral("%1: unknown item code \"%2\"").arg(where, key));
            codes.append({code, key});
        }
        // A stable sort keeps codes of equal rank in the order of the object's keys, so the result
        // is the same on each run.
        std::stable_sort(codes.begin(), codes.end(), [](const auto &a, const auto &b) {
            return itemOrder(a.first) < itemOrder(b.first);
        });
        for (const auto &code : codes) {
            if (!value(itemObject, code.second, where, &v))
                return false;
            c.force(code.first, v);
        }
        bool hold = false;
        if (!flag(o, "holdPv", where, &hold))
            return false;
        c.setPvHeld(hold);
        return faults(o.value("faults"), ch, where);
    }

    // Adds to the faults already set at the address: flags and delay that are not given keep their
    // values, and refusals of other codes remain.
    bool faults(const QJsonValue &value, int ch, const QString &where)
    {
        if (value.isUndefined())
            return true;
        if (!value.isObject())
            return fail(where + QStringLiteral(": \"faults\" must be an object"));
        const QJsonObject o = value.toObject();
        if (!checkKeys(o, {"silent", "keys", "checksum", "badBcc", "lateMs", "refuse"}, where))
            return false;
        SimFaults &f = m_inst->faults(ch);
        if (!flag(o, "silent", where, &f.silent) || !flag(o, "keys", where, &f.keys)
            || !flag(o, "checksum", where, &f.checksum) || !flag(o, "badBcc", where, &f.badBcc))
            return false;
        if (o.contains("lateMs")) {
            // A missing number, a wrong type and a fraction all come out as -1, so one comparison
            // turns them down together with negative delays.
            const int late = o.value("lateMs").toInt(-1);
            if (late < 0)
                return fail(where + QStringLiteral(": \"lateMs\" must be a number of ms"));
            f.lateMs = late;
        }
        const QJsonObject refuse = o.value("refuse").toObject();
        for (const QString &key : refuse.keys()) {
            const QJsonValue e = refuse.value(key);
            // 5 and "5" both end up as the character '5', which is what the reply carries. 12 is
            // turned down because it makes two characters.
            QString text = e.isDouble() ? QString::number(e.toInt()) : e.toString();
            if (text.size() != 1 || !text.at(0).isPrint())
                return fail(QStringLiteral("%1: refusal of %2 needs one error character").arg(where, key));
            // Upper case because handle() looks the code up byte for byte. The code is not checked
            // against the item table, so a refusal can also be set for an unknown one.
            f.refuse.insert(key.toUpper().toLatin1(), text.at(0).toLatin1());
        }
        return true;
    }

private:
    SimInstallation *m_inst;
    QString *m_error;
};

} // namespace

// Sets up addresses 0 to 15 and leaves the others untouched. The order that itemOrder() gives
// scenario items is kept by hand here: input type, scaling, then set value.
void SimScenario::applyDefaults(SimInstallation *inst)
{
    for (int ch = 0; ch < 16; ++ch) {
        const DefaultChannel &d = defaultChannels[ch];
        inst->setAnswering(ch, true);
        SimChannel &c = inst->channel(ch);
        c.setInputType(d.inputType);
        // The scaling has to be in place before the set value of 2500 further down, which it
        // bounds.
        if (d.inputType == 35) {
            c.force("001A", 2);
            c.force("0018", 5000);
        }
        c.force("00A1", qint16(d.option));
        c.force("0023", qint16(d.alarm1Type));
        c.force("000B", qint16(d.alarm1));
        c.force("0024", qint16(d.alarm2Type));
        c.force("000C", qint16(d.alarm2));
        c.force("0001", qint16(d.sv));
    }
    // The numbers here and below are rows of defaultChannels and must follow when rows move: 10 is
    // the row with input type 35, 12 the one with type 8.
    inst->channel(10).force("00A2", OutTypeWide);   // current output
    inst->channel(12).force("0004", 0);             // ON/OFF control
    inst->channel(15).force("0037", 1);             // control output off

    // A program of four steps, running.
    SimChannel &program = inst->channel(13);
    program.setProgramMode(true);
    // Set value and minutes of each step, 75 minutes in all.
    const int steps[4][2] = {{100, 10}, {150, 20}, {150, 30}, {80, 15}};
    // k counts from 1 as the step codes do: k = 2 puts 150 into 1120 and 20 into 1121.
    for (int k = 1; k <= 4; ++k) {
        program.force(SimItemTable::stepSvCode(k), qint16(steps[k - 1][0]));
        program.force(SimItemTable::stepTimeCode(k), qint16(steps[k - 1][1]));
    }
    // The step times must be there before the program runs, since SimProgram::start() ends at once
    // when all of them are 0.
    program.force("0037", 1);
}

bool SimScenario::load(const QByteArray &json, SimInstallation *inst, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // The comma operator stores the message first and then makes false the returned value.
    if (doc.isNull())
        return *error = QStringLiteral("not JSON: %1 at offset %2")
                            .arg(parseError.errorString()).arg(parseError.offset),
               false;
    if (!doc.isObject())
        return *error = QStringLiteral("a scenario is a JSON object"), false;
    const QJsonObject root = doc.object();
    Loader loader(inst, error);
    if (!loader.checkKeys(root, {"defaults", "autoTuningSeconds", "channels"}, "scenario"))
        return false;
    bool defaults = false;
    if (!loader.flag(root, "defaults", "scenario", &defaults))
        return false;
    // Applied before "channels" wherever the key stands in the file, so that channel entries can
    // override the defaults.
    if (defaults)
        applyDefaults(inst);
    if (root.contains("autoTuningSeconds")) {
        const double seconds = root.value("autoTuningSeconds").toDouble(-1);
        if (seconds < 0)
            return loader.fail(QStringLiteral("\"autoTuningSeconds\" must be a number of seconds"));
        // Fractions are allowed: 1.5 seconds gives 1500 ms.
        inst->setAutoTuningMs(int(seconds * 1000));
    }
    const QJsonValue channels = root.value("channels");
    // A missing list is fine and counts as empty, but a null is refused.
    if (!channels.isUndefined() && !channels.isArray())
        return loader.fail(QStringLiteral("\"channels\" must be a list"));
    // Entries apply in file order, so a second entry for the same channel builds on the first.
    for (const QJsonValue &c : channels.toArray()) {
        if (!c.isObject())
            return loader.fail(QStringLiteral("each of \"channels\" must be an object"));
        if (!loader.channel(c.toObject()))
            return false;
    }
    return true;
}

bool SimScenario::loadFile(const QString &path, SimInstallation *inst, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Puts the path in front of the message load() has left, so the result reads as path, place
    // and reason.
    if (!load(file.readAll(), inst, error)) {
        *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    return true;
}
