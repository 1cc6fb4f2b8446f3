#include "support/ui/xServer.h"

#include <QStandardPaths>

std::string missingXTools()
{
    std::string missing;
    for (const char* tool : {"Xvfb", "xprop", "xwininfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing += std::string(missing.empty() ? "" : ", ") + tool;
    }
    return missing.empty() ? missing : "not installed: " + missing + " (Debian's xvfb and x11-utils)";
}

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
