#include "tests/install/installed_program.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace install {

namespace {

const char* const kSettingsFiles[] = {"Life.ini", "Versionen.txt", "Anti-Versionen.txt"};

bool allSeeded(const QString& folder) {
    for (const char* name : kSettingsFiles)
        if (!QFile::exists(folder + QLatin1Char('/') + QLatin1String(name))) return false;
    return true;
}

}  // namespace

bool toolAvailable(const QString& name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

void expectCommandLineAnswers(const QString& program) {
    const ToolRun version = runTool(program, {QStringLiteral("--version")}, withoutDisplay());
    EXPECT_EQ(version.exitCode, 0) << version.standardError.toStdString();
    EXPECT_EQ(version.standardOutput, QByteArray("life " LIFE_VERSION "\n"));
    const ToolRun unknown = runTool(program, {QStringLiteral("--gibtsnicht")}, withoutDisplay());
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.standardError.startsWith("life: unbekannte Option \"--gibtsnicht\""))
        << unknown.standardError.toStdString();
}

void expectSettingsSeededAtFirstStart(const QString& program, const QString& shareFolder) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted()) << program.toStdString();
    const QString config = home.path() + QStringLiteral("/.config/life");
    QDeadlineTimer deadline(60000);
    while (!allSeeded(config) && process.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
    process.kill();
    process.waitForFinished();
    for (const char* name : kSettingsFiles) {
        const QString file = QLatin1Char('/') + QLatin1String(name);
        EXPECT_EQ(fileBytes(config + file), fileBytes(shareFolder + file)) << name;
        EXPECT_FALSE(fileBytes(shareFolder + file).isEmpty()) << name;
    }
}

}  // namespace install
