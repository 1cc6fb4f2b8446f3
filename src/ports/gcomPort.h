#pragma once

#include "foundation/gstr.h"
#include "ports/deviceLockFile.h"

#include <cstdint>
#include <functional>
#include <memory>

#include <termios.h>

// A serial device opened for a port test: a terminal device in raw mode with
// a port's line settings. Reads take one byte with a time limit; nothing here
// waits without a limit. A device name is a path, a name under /dev
// ("ttyUSB0") or a short name "COMn", which stands for /dev/ttyS(n-1).
class gcomPort {
public:
    gcomPort() noexcept = default;
    gcomPort(const gcomPort&) = delete;
    gcomPort& operator=(const gcomPort&) = delete;
    ~gcomPort() { close(); }

    // Opens the device for exclusive use (its lock files under each of its
    // names and the device's own lock taken) with the settings: baud rate,
    // data bits (5 to 8), parity (0 none, 1 even, 2 odd), stop bits (1 or
    // 2) and flow control (0 none, 1 RTS/CTS, 2 XON/XOFF, 3 DTR/DSR). A
    // setting out of its range leaves the device's own. False, and closed,
    // when the device cannot be opened, is not a terminal, is in use (a lock
    // file of one of its names is held, another program holds the device's
    // own lock, or it is open here already) or refuses the settings; modem
    // lines and speeds a device refuses are not fatal. Closing drops
    // whatever a write that gave up left queued.
    bool open(const gstrSlice& deviceName, uint32_t baud, int32_t dataBits, int32_t parity, int32_t stopBits,
              int32_t flowControl);
    void close() noexcept;
    bool isOpen() const noexcept { return fd_ >= 0; }
    // The file descriptor, -1 when closed.
    int handle() const noexcept { return fd_; }

    // True when exactly one byte came within the milliseconds.
    bool readByte(char& byte, uint32_t milliseconds);
    // Writes all the bytes and returns once the last has left the line, so
    // that what follows (a delay, a reply's time limit) counts from there;
    // false when the device failed, or stopped taking them (the far end not
    // reading, flow control holding the line) for as long as a few hundred
    // characters take at the line's speed, a second at least.
    bool write(const char* bytes, int32_t length);
    // Tests play a slow or failing line with it: while a write waits for
    // its bytes to leave, the hook is given each count of bytes the device
    // reports still queued (-1 when the device failed) and answers the
    // count to go by. An empty one puts back the device's own counts.
    void setOutputQueueHook(std::function<int(int)> hook);
    // While a write waits for the line the hook is called every few
    // milliseconds (a window repaints); false gives the write up. An empty
    // one waits without interruption.
    void setWaitHook(std::function<bool()> keepWaiting);
    // Drops whatever the device sent that was not read yet: a late reply to
    // an earlier command, or bytes left from earlier use of the line.
    void discardInput() noexcept;

    // Puts the settings into a terminal's attributes, raw mode included; the
    // modem lines the flow control holds on (TIOCM_RTS, TIOCM_DTR), or -1 to
    // leave them. Pseudo-terminals keep their own character size, parity,
    // stop bits and handshake whatever is asked.
    static int configure(termios& tio, uint32_t baud, int32_t dataBits, int32_t parity, int32_t stopBits,
                         int32_t flowControl);
    // The path a device name stands for; empty text for an empty name.
    static gstr devicePath(const gstrSlice& deviceName);

private:
    // While the device has no room for more bytes: false when it failed.
    bool waitForRoom();
    // One short wait of a write; false when the wait hook ends it.
    bool pause();
    int outputQueued();
    bool waitUntilSent();

    int fd_ = -1;
    // How long a write may make no progress; set by the line's speed.
    uint32_t stallMs_ = 1000;
    deviceLockFile lock_;
    std::unique_ptr<std::function<int(int)>> queueHook_;
    std::unique_ptr<std::function<bool()>> waitHook_;
};
