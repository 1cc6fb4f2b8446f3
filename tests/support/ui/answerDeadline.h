#pragma once

#include <string>

// Watches a question put to an interface of assistive technology while it
// lives: a question still unanswered after a generous deadline ends the
// test program at once with the question named, so that a question that
// never returns fails the run rather than hanging it. Nothing else is timed.
class answerDeadline {
public:
    explicit answerDeadline(std::string question);
    ~answerDeadline();
    answerDeadline(const answerDeadline&) = delete;
    answerDeadline& operator=(const answerDeadline&) = delete;
};
