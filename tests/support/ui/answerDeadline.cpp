#include "support/ui/answerDeadline.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Long enough for any machine to answer a question about a field many
// times over; a question that loops never answers at all.
constexpr std::chrono::seconds deadline{30};

// One thread watches the question asked last, from the first question to
// the program's end.
class watcher {
public:
    watcher() : thread_([this] { watch(); }) {}
    ~watcher()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void asked(std::string question)
    {
        {
            std::lock_guard lock(mutex_);
            question_ = std::move(question);
            due_ = std::chrono::steady_clock::now() + deadline;
        }
        changed_.notify_all();
    }

    void answered()
    {
        std::lock_guard lock(mutex_);
        question_.reset();
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!question_) {
                changed_.wait(lock);
                continue;
            }
            if (changed_.wait_until(lock, due_) == std::cv_status::timeout && question_ &&
                std::chrono::steady_clock::now() >= due_) {
                std::fprintf(stderr, "No answer within %lld seconds: %s\n", static_cast<long long>(deadline.count()),
                             question_->c_str());
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> question_;
    std::chrono::steady_clock::time_point due_;
    bool stopping_ = false;
    std::thread thread_;
};

watcher& theWatcher()
{
    static watcher one;
    return one;
}

} // namespace

answerDeadline::answerDeadline(std::string question) { theWatcher().asked(std::move(question)); }

answerDeadline::~answerDeadline() { theWatcher().answered(); }
