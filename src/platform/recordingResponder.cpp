/*
 * Scripted user input is taken from the front of queues here, and each message, dialog run and
 * file request is recorded before it is answered. Constructing the responder makes it the
 * installed one, and destroying it reinstates its predecessor and reports leftover entries. Dialog
 * and standard-dialog scripts both go through one guard that turns exceptions and failed
 * assertions into a false result, upon which the remaining queues are emptied. Reports go through
 * one file-wide harness shared by all responders.
 */
#include "platform/recordingResponder.h"

#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

responderHarness theHarness;

// With a harness installed this returns, so callers must still clean up and leave by themselves;
// without one it never returns.
void fail(const std::string& what)
{
    if (theHarness.fail) {
        theHarness.fail(what);
        return;
    }
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

bool failedFatally() { return theHarness.failedFatally && theHarness.failedFatally(); }

std::string place(const std::source_location& where)
{
    std::string file = where.file_name();
    size_t slash = file.rfind('/');
    return (slash == std::string::npos ? file : file.substr(slash + 1)) + ":" + std::to_string(where.line());
}

std::string dialogName(const CDialog& dialog)
{
    return readableClassName(typeid(dialog)) + " \"" + dialog.windowTitle().toStdString() + "\" (template " +
           std::to_string(dialog.templateId()) + ")";
}

const char* answerName(ganswer answer)
{
    switch (answer) {
    case ganswer::ok: return "OK";
    case ganswer::cancel: return "Cancel";
    case ganswer::abort: return "Abort";
    case ganswer::retry: return "Retry";
    case ganswer::ignore: return "Ignore";
    case ganswer::yes: return "Yes";
    case ganswer::no: return "No";
    }
    return "?";
}

// Each entry as "the <what> queued at <file>:<line>", joined by "; ".
template <class T, class Describe>
void describeEntries(std::string& text, const scriptedQueue<T>& queue, Describe describe)
{
    for (const auto& e : queue.entries())
        text += (text.empty() ? "the " : "; the ") + describe(e.value) + " queued at " + place(e.where);
}

// Runs what, reporting an exception instead of letting it through the
// window system's event handling. False when it threw or failed an
// assertion.
template <class What>
bool runGuarded(What what, const std::string& which)
{
    // Taken before the script runs, so that an assertion that failed earlier in the test is not
    // blamed on this script. In a test that has already failed, only an exception makes the result
    // false.
    bool failedBefore = failedFatally();
    try {
        what();
    } catch (const std::exception& e) {
        fail(which + " threw: " + e.what());
        return false;
    } catch (...) {
        fail(which + " threw");
        return false;
    }
    return failedBefore || !failedFatally();
}

} // namespace

std::string readableClassName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string dialogScript::describe() const
{
    return *class_ == typeid(CDialog) ? std::string() : "for " + readableClassName(*class_);
}

dialogScript dialogScript::followedBy(std::function<void(CDialog&)> after) const
{
    // The copy keeps the class check of this script, so after also runs only in a dialog that
    // fits. If the first part throws, after is skipped.
    dialogScript both = *this;
    both.run_ = [first = run_, after = std::move(after)](CDialog& dialog) {
        first(dialog);
        after(dialog);
    };
    return both;
}

responderHarness installResponderHarness(responderHarness harness) { return std::exchange(theHarness, harness); }

bool runDialogScript(const scriptedQueue<dialogScript>::entry& script, CDialog& dialog)
{
    std::string which = "the dialog script " + script.value.describe() + (script.value.describe().empty() ? "" : " ") +
                        "queued at " + place(script.where);
    // This check must come before the run, because the script casts the dialog to its own class
    // without checking.
    if (!script.value.fits(dialog)) {
        fail(which + " met the dialog " + dialogName(dialog));
        return false;
    }
    return runGuarded([&] { script.value(dialog); }, which + " in " + dialogName(dialog));
}

std::string describeScripts(const scriptedQueue<dialogScript>& scripts)
{
    std::string text;
    describeEntries(text, scripts, [](const dialogScript& s) {
        return s.describe().empty() ? std::string("dialog script") : "dialog script " + s.describe();
    });
    return text;
}

// Responders nest like a stack: each remembers the one before it, so they must be destroyed in
// reverse order of construction.
recordingResponder::recordingResponder() : previous_(installedModalResponder()) { installModalResponder(this); }

recordingResponder::~recordingResponder()
{
    installModalResponder(previous_);
    std::string unused = queued();
    if (!unused.empty())
        fail("left unused: " + unused);
}

std::string recordingResponder::queued() const
{
    // Entries are grouped by kind, not by the order in which they were queued across kinds.
    std::string text = describeScripts(scripts);
    describeEntries(text, answers, [](ganswer a) { return std::string("message answer ") + answerName(a); });
    describeEntries(text, chosenFiles, [](const std::optional<std::string>& file) {
        return file ? "chosen file " + *file : std::string("cancelled file dialog");
    });
    describeEntries(text, standardScripts, [](const standardScript&) { return std::string("standard dialog script"); });
    return text;
}

void recordingResponder::dropQueued()
{
    // The text has to be built before the queues are cleared, or there would be nothing left to
    // name.
    std::string dropped = queued();
    scripts.clear();
    answers.clear();
    chosenFiles.clear();
    standardScripts.clear();
    if (!dropped.empty())
        fail("dropped, since they were meant to follow it: " + dropped);
}

ganswer recordingResponder::answerMessage(const shownMessage& message)
{
    messages.push_back(message);
    if (!answers.empty())
        return answers.take().value;
    switch (message.buttons) {
    case gbuttons::ok: return ganswer::ok;
    case gbuttons::yesNo: return ganswer::no;
    case gbuttons::abortRetryIgnore: return ganswer::abort;
    default: return ganswer::cancel;
    }
}

int recordingResponder::runDialog(CDialog& dialog)
{
    // An index, not a reference: a script may open another dialog, which appends to the vector and
    // can move its elements. If this run is entry 0 and a nested one entry 1, the result below
    // still goes to entry 0.
    size_t index = dialogs.size();
    dialogs.push_back({dialog.templateId(), dialog.windowTitle().toStdString(), IDCANCEL});
    while (!dialog.hasEnded() && !scripts.empty()) {
        // The script leaves the queue before it runs, so with A and B queued, a dialog opened by A
        // takes B.
        if (!runDialogScript(scripts.take(), dialog)) {
            dropQueued();
            break;
        }
    }
    // Cancel is first sent as a command, so the dialog's own handling gets its turn; if the dialog
    // stays open, it is ended directly.
    if (!dialog.hasEnded())
        dialog.sendCommand(IDCANCEL);
    if (!dialog.hasEnded())
        dialog.EndDialog(IDCANCEL);
    dialogs[index].result = dialog.endResult();
    return dialog.endResult();
}

std::optional<gstr> recordingResponder::answerFileDialog(const fileDialogRequest& request)
{
    fileDialogs.push_back(request);
    if (chosenFiles.empty())
        return std::nullopt;
    // Two cases give a cancelled dialog: an empty queue, and a queued entry that holds no file.
    std::optional<std::string> chosen = chosenFiles.take().value;
    if (!chosen)
        return std::nullopt;
    return gstr(gstrSlice(chosen->data(), static_cast<int32_t>(chosen->size())));
}

// Some of these dialogs take the choices over only as their own loop ends
// (page setup), so the loop runs; the script runs once it is up.
int recordingResponder::runStandardDialog(QDialog& dialog)
{
    standardDialogs.push_back(dialog.windowTitle().toStdString());
    if (standardScripts.empty())
        return modalResponder::runStandardDialog(dialog);
    auto script = standardScripts.take();
    // The timer must be set before exec, which blocks until the dialog closes; it fires once that
    // loop handles events. With the dialog as its context, the call is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &dialog, [this, &dialog, script = std::move(script)] {
        std::string which = "the standard dialog script queued at " + place(script.where) + " in \"" +
                            dialog.windowTitle().toStdString() + "\"";
        if (!runGuarded([&] { script.value(dialog); }, which))
            dropQueued();
        // A script that accepted the dialog has hidden it already, so its result stands. Otherwise
        // rejecting it lets exec return.
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.exec();
}

const shownMessage& recordingResponder::lastMessage() const
{
    // The reference returned below holds only until the next message is recorded, since the vector
    // may then move its elements.
    if (messages.empty())
        throw std::logic_error("no message box was shown");
    return messages.back();
}
