// Running the tools that check an installation, and the installed program itself, as child
// processes with an environment of the test's choosing.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace install {

struct ToolRun {
    int exitCode = -1;  // -1: the tool did not start or did not finish in time
    QByteArray standardOutput;
    QByteArray standardError;
};

bool toolAvailable(const QString& name);
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

QByteArray fileBytes(const QString& path);

// An environment without any display, for the options that must answer without one.
QProcessEnvironment withoutDisplay();

// --version and an unknown option answer without a display and without a window.
void expectCommandLineAnswers(const QString& program);

// Starts the installed program offscreen with a new home folder, waits until its configuration
// folder holds the delivered Life.ini and lists of shareFolder, byte for byte, and ends it.
void expectSettingsSeededAtFirstStart(const QString& program, const QString& shareFolder);

}  // namespace install
