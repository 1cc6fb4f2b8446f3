#include "support/ui/xServer.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

std::string missingTools(std::initializer_list<const char*> tools, const char* packages)
{
    std::string missing;
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing += std::string(missing.empty() ? "" : ", ") + tool;
    }
    return missing.empty() ? missing : "not installed: " + missing + " (Debian's " + packages + ")";
}

std::string missingXTools() { return missingTools({"Xvfb", "xprop", "xwininfo"}, "xvfb and x11-utils"); }

xServer::xServer(const char* screen)
{
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QString::fromLatin1(screen),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted())
        return;
    // It writes its display's number once it takes connections; one that
    // says nothing for a minute is taken for one that failed.
    for (int second = 0; second < 60 && !server_.canReadLine() && server_.state() == QProcess::Running; ++second)
        server_.waitForReadyRead(1000);
    QByteArray line = server_.readLine().trimmed();
    if (!line.isEmpty())
        display_ = QStringLiteral(":") + QString::fromLatin1(line);
}

xServer::~xServer()
{
    server_.terminate();
    if (!server_.waitForFinished(10000))
        server_.kill();
    server_.waitForFinished();
}

std::string xServer::log() { return server_.readAllStandardError().toStdString(); }

void runOnTheXServer(const xServer& server, const char* filter,
                     const std::vector<std::pair<QString, QString>>& variables)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    // The run is of the one test named, whichever part of a sharded run
    // asked for it.
    for (const char* name : {"GTEST_FILTER", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"})
        environment.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    // Under the sanitizers, what the X platform's libraries keep to the end
    // is no leak of the editor's; the offscreen tests check the same windows.
    QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter),
               QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(run.waitForFinished(300000));
    std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
