#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// A device at the far end of a pseudo-terminal: the port under test opens
// the terminal's slave side by its path; the test plays the device on the
// master side, in a thread of its own when the port must wait for it.
// Every wait of the device has a deadline: a port that never writes what the
// device waits for, or never reads what it sends, fails the test with the
// bytes heard so far instead of holding it until CTest ends it.
class ptyDevice {
public:
    // Far longer than any exchange of the port tests takes on a loaded
    // machine, far shorter than CTest's limit.
    static constexpr int defaultPatienceMs = 10000;

    explicit ptyDevice(int patienceMs = defaultPatienceMs) : patienceMs_(patienceMs)
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        const char* name = ptsname(master_);
        if (!name)
            throw std::runtime_error("no pseudo-terminal name");
        path_ = name;
        // A serial line echoes nothing: bytes the device sends while the
        // port is closed wait for it as they came.
        int slave = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw{};
        if (slave < 0 || tcgetattr(slave, &raw) != 0)
            throw std::runtime_error("no pseudo-terminal settings");
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        ::close(slave);
        // Writes wait for room with a deadline of their own (send).
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~ptyDevice()
    {
        stop_ = true;
        if (player_.joinable())
            player_.join();
        ::close(master_);
        report();
    }
    ptyDevice(const ptyDevice&) = delete;
    ptyDevice& operator=(const ptyDevice&) = delete;

    const std::string& path() const { return path_; }

    // Bytes as the Test Port shows them in hexadecimal, "01 03 ...".
    static std::string hex(const std::string& bytes)
    {
        std::string text;
        char digits[4];
        for (char c : bytes) {
            std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
            text += text.empty() ? "" : " ";
            text += digits;
        }
        return text;
    }

    // What the port wrote, gathered until nothing came for quietMs; a port
    // that keeps writing fails the test after the device's patience.
    std::string received(int quietMs = 50)
    {
        std::string bytes = gather(quietMs);
        report();
        return bytes;
    }

    // Sends the bytes as the port makes room for them; a port that leaves
    // them unread fails the test.
    void send(const std::string& bytes)
    {
        deliver(bytes);
        report();
    }

    // In a thread: once the port has written as many bytes as the command
    // has, each step waits its milliseconds and sends its bytes.
    void play(size_t commandLength, std::vector<std::pair<int, std::string>> steps)
    {
        std::vector<exchange> exchanges;
        for (auto& [wait, bytes] : steps) {
            exchanges.push_back({commandLength, wait, std::move(bytes)});
            commandLength = 0;
        }
        if (exchanges.empty())
            exchanges.push_back({commandLength, 0, {}});
        converse(std::move(exchanges));
    }

    // One command of a run and the device's answer to it.
    struct exchange {
        size_t commandLength;
        int wait;
        std::string reply;
    };
    // In a thread: for each exchange, once the port has written as many more
    // bytes as its command has, waits its milliseconds and sends its reply.
    // A port empties its input before each command, so a device answers
    // only what it heard. A command that does not come within the device's
    // patience fails the test with what the device heard.
    void converse(std::vector<exchange> exchanges)
    {
        if (player_.joinable())
            player_.join();
        player_ = std::thread([this, exchanges = std::move(exchanges)] {
            std::string heard;
            for (const exchange& e : exchanges) {
                size_t until = heard.size() + e.commandLength;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs_);
                while (heard.size() < until && !stop_ && std::chrono::steady_clock::now() < deadline)
                    heard += gather(20);
                setHeard(heard);
                if (stop_)
                    return;
                if (heard.size() < until) {
                    fail("the device waited " + std::to_string(patienceMs_) + " ms for a command of " +
                         std::to_string(e.commandLength) + " bytes and heard: " + hex(heard));
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(e.wait));
                if (stop_)
                    return;
                if (!e.reply.empty())
                    deliver(e.reply);
            }
        });
    }

    // In a thread: sends the bytes again and again until the device is
    // destroyed.
    void flood(std::string bytes)
    {
        player_ = std::thread([this, bytes = std::move(bytes)] {
            while (!stop_) {
                pollfd p{master_, POLLOUT, 0};
                if (poll(&p, 1, 20) > 0)
                    (void)!::write(master_, bytes.data(), bytes.size());
                gather(0);
            }
        });
    }

    // After play: the command the port wrote. A device that gave up waiting
    // has failed the test by then.
    std::string heard()
    {
        if (player_.joinable())
            player_.join();
        report();
        std::lock_guard<std::mutex> lock(mutex_);
        return heard_;
    }

private:
    std::string gather(int quietMs)
    {
        std::string bytes;
        char buffer[256];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs_);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{master_, POLLIN, 0};
            int ready = poll(&p, 1, quietMs);
            if (ready > 0 && !(p.revents & POLLIN)) {
                // Nobody has the line open (a hang-up): nothing comes until
                // the port opens it, and poll would not wait meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
                return bytes;
            }
            if (ready <= 0)
                return bytes;
            ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                return bytes;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        fail("the port did not stop writing; the device heard: " + hex(bytes));
        return bytes;
    }

    void deliver(const std::string& bytes)
    {
        size_t sent = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs_);
        while (sent < bytes.size()) {
            ssize_t n = ::write(master_, bytes.data() + sent, bytes.size() - sent);
            if (n > 0) {
                sent += static_cast<size_t>(n);
                continue;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{master_, POLLOUT, 0};
            if (left.count() <= 0 || (n < 0 && errno != EAGAIN) || ::poll(&p, 1, static_cast<int>(left.count())) < 0) {
                fail("the port did not read what the device sent; " + std::to_string(sent) + " of " +
                     std::to_string(bytes.size()) + " bytes went: " + hex(bytes.substr(0, sent)));
                return;
            }
        }
    }

    void setHeard(const std::string& bytes)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        heard_ = bytes;
    }
    // A failure of the device's thread is reported on the test's own.
    void fail(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failures_ += failures_.empty() ? text : "\n" + text;
    }
    void report()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failures_.empty())
            ADD_FAILURE() << "pseudo-terminal device " << path_ << ": " << failures_;
        failures_.clear();
    }

    const int patienceMs_;
    int master_ = -1;
    std::string path_;
    std::thread player_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string heard_;
    std::string failures_;
};
