#pragma once

// The simulator's commands on standard input, one a line; help() lists them.

#include <QByteArray>
#include <QString>

class SimInstallation;

class SimCommand
{
public:
    static QString help();
    // Carries out one command line; false with a message when it is not one.
    static bool apply(const QByteArray &line, SimInstallation *installation, QString *error);
};
