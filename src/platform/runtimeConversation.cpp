/*
 * Carries on a line-based dialogue with another program over a Unix-domain socket without freezing
 * the caller. The socket does not block; waits are cut into short slices with the idle callback
 * run between them, up to a deadline. initiate() must succeed before the other commands, which
 * send one line and compare the reply through exchange(). A failed exchange closes the socket, so
 * later commands fail until initiate() is called again.
 */
#include "platform/runtimeConversation.h"

#include <QEventLoop>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An answer longer than this is not one of the protocol's.
constexpr size_t answerLimit = 256;
// How often idle runs while an answer is awaited.
constexpr int idleSliceMs = 10;

long long nowMs()
{
    using namespace std::chrono;
    // The steady clock keeps deadlines right when the system time is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool attemptWithRetries(int retries, int intervalMs, const std::function<bool()>& attempt,
                        const std::function<void(int)>& wait)
{
    for (;;) {
        if (attempt())
            return true;
        // With retries = 2 the order is attempt, wait, attempt, wait, attempt. Zero or a negative
        // number means a single attempt.
        if (retries <= 0)
            return false;
        --retries;
        wait(intervalMs);
    }
}

void waitProcessingEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // The timer ends this local loop. Leaving out user input keeps clicks and keys from starting
    // other actions inside the wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

runtimeConversation::runtimeConversation(int answerTimeoutMs, std::function<void()> idle)
    : answerTimeoutMs_(answerTimeoutMs), idle_(std::move(idle))
{
}

runtimeConversation::~runtimeConversation() { close(); }

void runtimeConversation::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // Bytes left from the old connection must not be read as an answer on the next one.
    received_.clear();
}

bool runtimeConversation::waitFor(short events, long long deadlineMs)
{
    for (;;) {
        long long left = deadlineMs - nowMs();
        if (left <= 0)
            return false;
        pollfd p{fd_, events, 0};
        // With 25 ms left this polls for about 10, 10 and 5 ms. A slice that ends quietly, or a
        // signal, leads to idle and another round.
        int n = ::poll(&p, 1, static_cast<int>(left < idleSliceMs ? left : idleSliceMs));
        // Ready, hung up or failed: the next call on the socket tells which.
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (idle_)
            idle_();
    }
}

bool runtimeConversation::connectTo(const std::string& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, because the terminating zero needs a byte.
    if (socketPath.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0)
        return false;
    // One deadline covers the repeated attempts and finishConnect() together.
    long long deadline = nowMs() + answerTimeoutMs_;
    // A full listen queue refuses the connection without starting it: the
    // socket stays unconnected and the attempt is repeated until the program
    // takes the waiting ones or the time-out passes.
    while (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno == EINPROGRESS)
            return finishConnect(deadline);
        if (errno != EAGAIN || !pause(deadline))
            return false;
    }
    return true;
}

bool runtimeConversation::pause(long long deadlineMs)
{
    long long left = deadlineMs - nowMs();
    if (left <= 0)
        return false;
    ::poll(nullptr, 0, static_cast<int>(left < idleSliceMs ? left : idleSliceMs));
    if (idle_)
        idle_();
    return true;
}

bool runtimeConversation::finishConnect(long long deadlineMs)
{
    if (!waitFor(POLLOUT, deadlineMs))
        return false;
    // Writable means that connecting has ended, not that it succeeded; SO_ERROR holds the outcome.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool runtimeConversation::peerIsThisUser() const
{
    ucred peer{};
    socklen_t length = sizeof peer;
    // The kernel supplies the peer's user id, so the answer does not depend on what the peer
    // sends.
    return ::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
           peer.uid == ::geteuid();
}

bool runtimeConversation::sendAll(const std::string& bytes)
{
    long long deadline = nowMs() + answerTimeoutMs_;
    size_t sent = 0;
    while (sent < bytes.size()) {
        // May take part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into an
        // error instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && waitFor(POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

bool runtimeConversation::readLine(std::string& line)
{
    long long deadline = nowMs() + answerTimeoutMs_;
    for (;;) {
        // Looks in the buffer before reading, as an earlier read may have brought more than one
        // line. From "ACK\r\nX" it returns "ACK" and keeps "X".
        size_t end = received_.find('\n');
        if (end != std::string::npos) {
            line = received_.substr(0, end);
            received_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        // Tested before each read, so an unfinished line can reach at most 512 bytes in the buffer
        // before it is given up.
        if (received_.size() > answerLimit)
            return false;
        char buffer[answerLimit];
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            received_.append(buffer, static_cast<size_t>(n));
            continue;
        }
        // The peer closed before finishing its line.
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || !waitFor(POLLIN, deadline))
            return false;
    }
}

bool runtimeConversation::exchange(const gstrSlice& line, std::string_view answer)
{
    if (fd_ < 0)
        return false;
    std::string bytes(line.view());
    bytes += '\n';
    std::string reply;
    if (sendAll(bytes) && readLine(reply) && reply == answer)
        return true;
    // After a failure a late answer could still arrive and be taken for the next command's, so the
    // connection is given up.
    close();
    return false;
}

bool runtimeConversation::initiate(const std::string& socketPath)
{
    close();
    // The peer is checked between connecting and the first line sent; swapping these steps would
    // greet an unknown user's program.
    if (!connectTo(socketPath) || !peerIsThisUser()) {
        close();
        return false;
    }
    return exchange("INITIATE Korvel system", "ACK");
}

bool runtimeConversation::closePopups() { return exchange("CLOSEPOPUPS", "ACK"); }

bool runtimeConversation::execute(const gstrSlice& command)
{
    // A line feed would make two requests of one command, and the answers would fall out of step.
    if (command.contains('\n') || command.contains('\r')) {
        close();
        return false;
    }
    gstr line("EXECUTE ");
    line.append(command);
    return exchange(line, "ACK");
}

bool runtimeConversation::terminate()
{
    bool answered = exchange("TERMINATE", "TERMINATE");
    // Does nothing more if the exchange failed and has already closed the socket.
    close();
    return answered;
}
