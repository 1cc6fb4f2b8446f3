#pragma once

#include "platform/CDialog.h"
#include "platform/fileDialog.h"
#include "platform/modalRun.h"

#include <deque>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// The name of a class as its source writes it, for messages.
std::string readableClassName(const std::type_info& type);

// The user's part in one dialog. A script made from a function that takes a
// dialog class of its own runs only in a dialog of that class; one that
// takes CDialog runs in any.
class dialogScript {
public:
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, dialogScript>)
    dialogScript(F script) // NOLINT: a script is written as a lambda in its place
    {
        using D = std::remove_cv_t<typename argumentOf<decltype(&std::decay_t<F>::operator())>::type>;
        static_assert(std::is_base_of_v<CDialog, D>, "a dialog script takes a dialog");
        run_ = [script = std::move(script)](CDialog& dialog) mutable { script(static_cast<D&>(dialog)); };
        if constexpr (std::is_same_v<D, CDialog>)
            fits_ = [](const CDialog&) { return true; };
        else
            fits_ = [](const CDialog& dialog) { return dynamic_cast<const D*>(&dialog) != nullptr; };
        class_ = &typeid(D);
    }

    bool fits(const CDialog& dialog) const { return fits_(dialog); }
    void operator()(CDialog& dialog) const { run_(dialog); }
    // This script, then after in the same dialog; for the same class.
    dialogScript followedBy(std::function<void(CDialog&)> after) const;
    // "for CEditAnalogRegisterDialog", or nothing for a script of any dialog.
    std::string describe() const;

private:
    template <class M>
    struct argumentOf;
    template <class C, class R, class A>
    struct argumentOf<R (C::*)(A&)> {
        using type = A;
    };
    template <class C, class R, class A>
    struct argumentOf<R (C::*)(A&) const> {
        using type = A;
    };

    std::function<void(CDialog&)> run_;
    bool (*fits_)(const CDialog&) = nullptr;
    const std::type_info* class_ = nullptr;
};

// What a test queues for the user to do, each entry with the place that
// queued it, so that one never used can be named.
template <class T>
class scriptedQueue {
public:
    struct entry {
        T value;
        std::source_location where;
    };

    void push_back(T value, std::source_location where = std::source_location::current())
    {
        entries_.push_back({std::move(value), where});
    }
    void push_front(T value, std::source_location where = std::source_location::current())
    {
        entries_.push_front({std::move(value), where});
    }
    void pop_back() { entries_.pop_back(); }
    entry take()
    {
        entry first = std::move(entries_.front());
        entries_.pop_front();
        return first;
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::deque<entry>& entries() const { return entries_; }

private:
    std::deque<entry> entries_;
};

using standardScript = std::function<void(QDialog&)>;

// How a test harness hears of a user's part gone wrong: fail makes the
// running test fail with the text; failedFatally tells whether the test has
// met a failed assertion, which ends the script that met it early.
struct responderHarness {
    void (*fail)(const std::string& what) = nullptr;
    bool (*failedFatally)() = nullptr;
};
// Without a harness a fault is written to standard error and the program
// aborts. Answers the harness it replaces.
responderHarness installResponderHarness(responderHarness harness);

// Runs the script in the dialog. False, after the harness heard why, when
// the script is for a dialog of another class (it is not run), throws, or
// fails an assertion: the dialog is then not where the test expects it.
bool runDialogScript(const scriptedQueue<dialogScript>::entry& script, CDialog& dialog);
// "the dialog script for CEditAnalogRegisterDialog queued at
// classDialogsTest.cpp:116", one a script, joined by "; ".
std::string describeScripts(const scriptedQueue<dialogScript>& scripts);

// Stands in for the user while it lives: records every message box and modal
// run and answers them from scripted queues, so that no test ever blocks.
//
//   recordingResponder user;
//   user.scripts.push_back([](CDialog& d) {
//       d.setControlText(1465, "new name");
//       d.sendCommand(IDOK);
//   });
//   user.scripts.push_back([](CEditAnalogRegisterDialog& d) { ... });
//   user.answers.push_back(ganswer::yes);
//   user.chosenFiles.push_back("/tmp/plant.korvel-station");
//   user.standardScripts.push_back([](QDialog& d) { d.accept(); });
//
// A modal run takes the scripts from the front of the queue, one after the
// other, until the dialog has ended (a refused OK leaves it open for the next
// script); with no script left it is cancelled. Dialogs opened by a script
// take their own scripts from the same queue. A message box takes the front
// answer; with none left it gets the answer that changes nothing (OK for a
// lone OK, No for Yes/No, Abort for Abort/Retry/Ignore, else Cancel). A file
// dialog takes the front chosen file (nothing means Cancel); with none left
// it is cancelled. A window system's dialog (page setup, print preview)
// runs its own modal loop, as the user meets it, with the front standard
// script run inside it; a dialog the script leaves open is then rejected,
// and with no script left it is rejected without being shown.
//
// A script that does not fit its dialog, throws or fails an assertion
// fails the test: its dialog is cancelled, and everything still queued was
// meant to follow it, so it is dropped and named. Whatever is still queued
// when the responder ends means a dialog, message box or file dialog the
// test expected never came: that fails the test too, naming each entry and
// where it was queued.
class recordingResponder final : public modalResponder {
public:
    struct dialogRun {
        int templateId;
        std::string title; // UTF-8
        int result;
    };

    recordingResponder();
    ~recordingResponder() override;
    recordingResponder(const recordingResponder&) = delete;
    recordingResponder& operator=(const recordingResponder&) = delete;

    ganswer answerMessage(const shownMessage& message) override;
    int runDialog(CDialog& dialog) override;
    std::optional<gstr> answerFileDialog(const fileDialogRequest& request) override;
    int runStandardDialog(QDialog& dialog) override;

    const shownMessage& lastMessage() const;

    std::vector<shownMessage> messages;
    scriptedQueue<ganswer> answers;
    std::vector<dialogRun> dialogs;
    scriptedQueue<dialogScript> scripts;
    std::vector<fileDialogRequest> fileDialogs;
    scriptedQueue<std::optional<std::string>> chosenFiles;
    std::vector<std::string> standardDialogs; // titles, UTF-8
    scriptedQueue<standardScript> standardScripts;

private:
    // Everything still queued, named; empty when nothing is.
    std::string queued() const;
    // After a script went wrong: the test fails, naming what was dropped.
    void dropQueued();

    modalResponder* previous_;
};
