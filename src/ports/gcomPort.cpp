#include "ports/gcomPort.h"

#include "foundation/gclock.h"
#include "foundation/valueParsers.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A write that makes no progress for as long as this many characters take
// on the line is given up, and never before a second: some drivers report
// their output queue in steps of 64 bytes, one step every 2.1 s at 300 baud.
constexpr uint64_t stallCharacters = 300;
constexpr uint32_t shortestStallMs = 1000;
// How often the line is looked at while a write waits for it.
constexpr uint32_t writePollMs = 2;

struct baudRate {
    uint32_t rate;
    speed_t code;
};

constexpr baudRate baudRates[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

void setSpeed(termios& tio, uint32_t baud)
{
    for (const baudRate& b : baudRates) {
        if (b.rate == baud) {
            cfsetispeed(&tio, b.code);
            cfsetospeed(&tio, b.code);
            return;
        }
    }
}

void setDataBits(termios& tio, int32_t dataBits)
{
    tcflag_t size = 0;
    switch (dataBits) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: return;
    }
    tio.c_cflag = (tio.c_cflag & ~CSIZE) | size;
}

void setParity(termios& tio, int32_t parity)
{
    switch (parity) {
    case 0: tio.c_cflag &= ~(PARENB | PARODD); break;
    case 1: tio.c_cflag = (tio.c_cflag | PARENB) & ~PARODD; break;
    case 2: tio.c_cflag |= PARENB | PARODD; break;
    default: break;
    }
}

void setStopBits(termios& tio, int32_t stopBits)
{
    if (stopBits == 1)
        tio.c_cflag &= ~CSTOPB;
    else if (stopBits == 2)
        tio.c_cflag |= CSTOPB;
}

// Raw bytes both ways: no line editing, echo, signals, translation or
// parity checking; the receiver on, modem status ignored for opening.
void makeRaw(termios& tio)
{
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | INPCK | IXANY);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
}

// The lines each flow control holds on; -1 leaves them as they are. The
// terminal interface has no DSR handshake: DTR/DSR holds DTR on and lets the
// device pace itself.
int setFlowControl(termios& tio, int32_t flowControl)
{
    switch (flowControl) {
    case 0:
        tio.c_cflag &= ~CRTSCTS;
        tio.c_iflag &= ~(IXON | IXOFF);
        return 0;
    case 1:
        tio.c_cflag |= CRTSCTS;
        tio.c_iflag &= ~(IXON | IXOFF);
        return TIOCM_RTS;
    case 2:
        tio.c_cflag &= ~CRTSCTS;
        tio.c_iflag |= IXON | IXOFF;
        return 0;
    case 3:
        tio.c_cflag &= ~CRTSCTS;
        tio.c_iflag &= ~(IXON | IXOFF);
        return TIOCM_DTR;
    default: return -1;
    }
}

// Pseudo-terminals and some adapters refuse modem-line requests: not fatal.
void setModemLines(int fd, int raised)
{
    int on = raised;
    int off = (TIOCM_RTS | TIOCM_DTR) & ~raised;
    if (on)
        ioctl(fd, TIOCMBIS, &on);
    if (off)
        ioctl(fd, TIOCMBIC, &off);
}

int elapsedSince(std::chrono::steady_clock::time_point start)
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return static_cast<int>(ms.count());
}

uint32_t rateOf(speed_t code)
{
    for (const baudRate& b : baudRates) {
        if (b.code == code)
            return b.rate;
    }
    return 0;
}

// The bits of one character: start bit, data bits, parity bit, stop bits.
uint64_t frameBits(const termios& tio)
{
    uint64_t data = 8;
    switch (tio.c_cflag & CSIZE) {
    case CS5: data = 5; break;
    case CS6: data = 6; break;
    case CS7: data = 7; break;
    default: break;
    }
    return 1 + data + ((tio.c_cflag & PARENB) ? 1 : 0) + ((tio.c_cflag & CSTOPB) ? 2 : 1);
}

// The stall limit of a line with the attributes; a speed not in the table
// counts as the slowest there, so that a healthy write is never given up.
uint32_t stallLimitMs(const termios& tio)
{
    uint32_t rate = rateOf(cfgetospeed(&tio));
    if (rate == 0)
        rate = baudRates[0].rate;
    uint64_t ms = stallCharacters * frameBits(tio) * 1000 / rate;
    return ms < shortestStallMs ? shortestStallMs : static_cast<uint32_t>(ms);
}

// How far a write has come (bytes handed over, bytes still queued); false
// once that has not changed for the limit. Timed by the program's clock.
class stallWatch {
public:
    explicit stallWatch(uint32_t limitMs) : limit_(limitMs), since_(currentClock().tickCount()) {}

    bool moving(int64_t progress)
    {
        uint32_t now = currentClock().tickCount();
        if (progress != last_) {
            last_ = progress;
            since_ = now;
            return true;
        }
        return now - since_ < limit_;
    }

private:
    uint32_t limit_;
    uint32_t since_;
    int64_t last_ = INT64_MIN;
};

// The device opened for this program alone: its descriptor lock taken (a
// program that holds it keeps the line) and further opens refused; -1 when
// it cannot be opened, is no terminal or is held. Nothing is set yet.
int openExclusive(const gstr& path)
{
    int fd = ::open(path.data(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    ioctl(fd, TIOCEXCL);
    return fd;
}

void closeExclusive(int fd) noexcept
{
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

// Sets the line up as a raw terminal with the settings; false when the
// device refuses them. The attributes in effect are left in tio.
bool setUp(int fd, termios& tio, uint32_t baud, int32_t dataBits, int32_t parity, int32_t stopBits,
           int32_t flowControl)
{
    if (tcgetattr(fd, &tio) != 0)
        return false;
    int raised = gcomPort::configure(tio, baud, dataBits, parity, stopBits, flowControl);
    if (tcsetattr(fd, TCSANOW, &tio) != 0)
        return false;
    if (raised >= 0)
        setModemLines(fd, raised);
    tcgetattr(fd, &tio);
    return true;
}

} // namespace

gstr gcomPort::devicePath(const gstrSlice& deviceName)
{
    gstr path("");
    if (deviceName.isNull() || deviceName.isEmpty())
        return path;
    if (deviceName[0] == '/') {
        path.assign(deviceName);
        return path;
    }
    if (deviceName.length() > 3 && gstrSlice(deviceName.data(), 3).compareNoCase("COM") == 0) {
        gstr digits(gstrSlice(deviceName.at(3), deviceName.length() - 3));
        uint32_t number = 0;
        if (parseUnsignedItem(digits.data(), number) == itemResult::end && number >= 1 && number <= 256) {
            path.format("/dev/ttyS%u", number - 1);
            return path;
        }
    }
    path.assign("/dev/");
    path.append(deviceName);
    return path;
}

int gcomPort::configure(termios& tio, uint32_t baud, int32_t dataBits, int32_t parity, int32_t stopBits,
                        int32_t flowControl)
{
    makeRaw(tio);
    setSpeed(tio, baud);
    setDataBits(tio, dataBits);
    setParity(tio, parity);
    setStopBits(tio, stopBits);
    return setFlowControl(tio, flowControl);
}

// A living owner of the lock file keeps the line untouched: opening it
// can already disturb the device at its far end (modem lines). The lock
// file is changed only once the line's own lock is held, so that a program
// holding the line by that lock alone keeps its lock file as it was, and
// the line is set up only once the lock file is taken.
bool gcomPort::open(const gstrSlice& deviceName, uint32_t baud, int32_t dataBits, int32_t parity, int32_t stopBits,
                    int32_t flowControl)
{
    close();
    gstr path = devicePath(deviceName);
    if (path.isEmpty() || path.contains('\0') || deviceLockFile::isHeld(path))
        return false;
    int fd = openExclusive(path);
    if (fd < 0)
        return false;
    if (!lock_.take(path)) {
        closeExclusive(fd);
        return false;
    }
    termios tio{};
    if (!setUp(fd, tio, baud, dataBits, parity, stopBits, flowControl)) {
        closeExclusive(fd);
        lock_.release();
        return false;
    }
    fd_ = fd;
    stallMs_ = stallLimitMs(tio);
    return true;
}

// Bytes a write that gave up left queued are dropped: with flow control
// holding the line the close would otherwise wait for them, on some
// devices for half a minute. After a write that finished there are none.
void gcomPort::close() noexcept
{
    if (fd_ < 0)
        return;
    tcflush(fd_, TCOFLUSH);
    closeExclusive(fd_);
    fd_ = -1;
    lock_.release();
}

bool gcomPort::readByte(char& byte, uint32_t milliseconds)
{
    if (fd_ < 0)
        return false;
    int limit = milliseconds > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(milliseconds);
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        int left = limit - elapsedSince(start);
        pollfd p{fd_, POLLIN, 0};
        int ready = poll(&p, 1, left < 0 ? 0 : left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || !(p.revents & POLLIN))
            return false;
        ssize_t n = ::read(fd_, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && (errno == EINTR || errno == EAGAIN) && elapsedSince(start) < limit)
            continue;
        return false;
    }
}

bool gcomPort::write(const char* bytes, int32_t length)
{
    if (fd_ < 0 || length < 0)
        return false;
    stallWatch watch(stallMs_);
    int32_t done = 0;
    while (done < length) {
        ssize_t n = ::write(fd_, bytes + done, static_cast<size_t>(length - done));
        if (n > 0) {
            done += static_cast<int32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if ((n < 0 && errno != EAGAIN) || !watch.moving(done) || !waitForRoom())
            return false;
    }
    return waitUntilSent();
}

bool gcomPort::waitForRoom()
{
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
        return false;
    return pause();
}

bool gcomPort::pause()
{
    if (waitHook_ && !(*waitHook_)())
        return false;
    currentClock().sleep(writePollMs);
    return true;
}

void gcomPort::setWaitHook(std::function<bool()> keepWaiting)
{
    waitHook_ = keepWaiting ? std::make_unique<std::function<bool()>>(std::move(keepWaiting)) : nullptr;
}

void gcomPort::setOutputQueueHook(std::function<int(int)> hook)
{
    queueHook_ = hook ? std::make_unique<std::function<int(int)>>(std::move(hook)) : nullptr;
}

int gcomPort::outputQueued()
{
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0)
        queued = -1;
    return queueHook_ ? (*queueHook_)(queued) : queued;
}

// The bytes a write hands over leave at the line's own pace: at 1200 baud a
// request of 256 bytes takes 2.1 s. Waits while the output queue shrinks
// and gives up once it stands still for the stall limit (flow control
// holding the line), where tcdrain alone would wait without a limit; then
// lets the device's transmitter empty.
bool gcomPort::waitUntilSent()
{
    stallWatch watch(stallMs_);
    for (;;) {
        int queued = outputQueued();
        if (queued < 0)
            return false;
        if (queued == 0)
            break;
        if (!watch.moving(queued) || !pause())
            return false;
    }
    while (tcdrain(fd_) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

void gcomPort::discardInput() noexcept
{
    if (fd_ >= 0)
        tcflush(fd_, TCIFLUSH);
}
