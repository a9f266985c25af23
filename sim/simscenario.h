#pragma once

// Sets up an installation: the built-in one of 16 channels, or one read
// from a scenario file (JSON):
//
// { "defaults": false,            start from the built-in installation
//   "autoTuningSeconds": 20,
//   "channels": [ { "channel": 0, "answer": true, "instrument": 1,
//                   "inputType": 0, "option": "0006", "outputType": 0,
//                   "programMode": false, "holdPv": false,
//                   "items": { "0080": "00FA", "0001": 250 },
//                   "faults": { "silent": false, "keys": false,
//                               "checksum": false, "badBcc": false,
//                               "lateMs": 0, "refuse": { "0001": "2" } } } ] }
//
// A value is a JSON number (decimal) or a text of up to four hexadecimal
// digits (the 16-bit pattern, as on the line). Addresses not listed stay
// silent unless "defaults" is true.

#include <QByteArray>
#include <QString>

class SimInstallation;

class SimScenario
{
public:
    static void applyDefaults(SimInstallation *installation);
    // False with a message when the text is not a valid scenario; the
    // installation may then be half set up.
    static bool load(const QByteArray &json, SimInstallation *installation, QString *error);
    static bool loadFile(const QString &path, SimInstallation *installation, QString *error);
};
