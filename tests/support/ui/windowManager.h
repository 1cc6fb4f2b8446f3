#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWindow>

#include <string>
#include <vector>

// What xprop shows of a property: of the window, or of the root window
// when window is 0; display: the one of this process's environment unless
// given.
QString propertyShown(WId window, const char* property, const QString& display = {});
// The windows a property of type WINDOW names, in its order:
// "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x1e00007, 0x2000003".
std::vector<WId> windowsShown(const QString& shown);

// A window manager that keeps a transient window above the window it is
// transient for, and gives the focus to the window it maps, as desktops do
// (Debian's openbox), on the display given; running once it has taken the
// display over (it then names its check window on the root).
class windowManager {
public:
    explicit windowManager(const QString& display);
    ~windowManager();
    windowManager(const windowManager&) = delete;
    windowManager& operator=(const windowManager&) = delete;

    bool running() const { return running_; }
    std::string log() { return manager_.readAll().toStdString(); }

private:
    static bool managing(const QString& display);

    QTemporaryDir home_;
    QProcess manager_;
    bool running_ = false;
};
