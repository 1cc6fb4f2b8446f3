/*
 * Runs openbox as a child process on one X display and reads window properties from the text xprop
 * prints. The constructor starts the manager and polls the root window, through propertyShown and
 * windowsShown, until a check window is named there; the destructor ends the process.
 */
#include "support/ui/windowManager.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QtTest/QTest>

QString propertyShown(WId window, const char* property, const QString& display)
{
    QProcess xprop;
    QStringList arguments;
    if (!display.isEmpty())
        arguments << QStringLiteral("-display") << display;
    if (window)
        arguments << QStringLiteral("-id") << QString::number(window);
    else
        arguments << QStringLiteral("-root");
    arguments << QString::fromLatin1(property);
    xprop.start(QStringLiteral("xprop"), arguments);
    // When xprop cannot be started, the output stays empty and windowsShown finds no window in it.
    xprop.waitForFinished();
    return QString::fromLatin1(xprop.readAllStandardOutput());
}

std::vector<WId> windowsShown(const QString& shown)
{
    std::vector<WId> windows;
    int at = shown.indexOf(QStringLiteral("# "));
    if (at < 0)
        return windows;
    // "# 0x1e00007, 0x2000003" gives two ids: trimming drops the blank and the line end, and base
    // 16 accepts the 0x prefix.
    for (const QString& id : shown.mid(at + 2).split(QLatin1Char(','), Qt::SkipEmptyParts))
        windows.push_back(id.trimmed().toULongLong(nullptr, 16));
    return windows;
}

windowManager::windowManager(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // Whatever it keeps between sessions goes to a folder of its own.
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.path());
    manager_.setProcessEnvironment(environment);
    manager_.setProcessChannelMode(QProcess::MergedChannels);
    // A server that has just named its display may still turn a client
    // away while the machine is busy; the manager then ends at once and
    // is started again, a few times.
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!manager_.waitForStarted())
            return;
        // The wait also succeeds when the manager has exited, to save the full minute, so both
        // conditions are tested again before it counts as running.
        running_ = QTest::qWaitFor([&] { return manager_.state() != QProcess::Running || managing(display); }, 60000) &&
                   manager_.state() == QProcess::Running && managing(display);
        if (!running_)
            QTest::qWait(500);
    }
}

windowManager::~windowManager()
{
    // The process ends before home_ is removed, as it may still write there; one that ignores the
    // request for ten seconds is killed.
    manager_.terminate();
    if (!manager_.waitForFinished(10000))
        manager_.kill();
    manager_.waitForFinished();
}

bool windowManager::managing(const QString& display)
{
    return !windowsShown(propertyShown(0, "_NET_SUPPORTING_WM_CHECK", display)).empty();
}
