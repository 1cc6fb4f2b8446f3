#pragma once

#include "platform/CDialog.h"
#include "platform/recordingResponder.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class QPushButton;

// A button inside a dialog or pane that opens a dialog of its own: pressed
// once, or once for each row of a list with that row selected.
struct bareOkOpener {
    bool (*holds)(const CDialog& dialog);
    int button;
    int list;
    // Whether the button edits what the dialog shows now (null: always); a
    // button that otherwise chooses something new is no bare OK.
    bool (*edits)(const CDialog& dialog) = nullptr;
};

// A button that looks like it opens a dialog but is not walked, and why.
struct bareOkSkip {
    bool (*holds)(const CDialog& dialog);
    int button;
    const char* reason;
};

template <class D>
bool isA(const CDialog& dialog)
{
    return dynamic_cast<const D*>(&dialog) != nullptr;
}

// Every opener and every button left out, in bareOkOpeners.cpp.
const std::vector<bareOkOpener>& bareOkOpeners();
const std::vector<bareOkSkip>& bareOkSkips();
// The messages with which a dialog that has nothing to offer ends itself as
// it starts ("You haven't created any programs yet."): an opener may meet
// one instead of a dialog.
const std::vector<int>& bareOkDeclines();

// Opens everything a user can open inside a dialog, each nested dialog in
// turn walked the same way, and confirms each with OK and no change; or,
// asked to, leaves dialogs after a change as a user who changes his mind
// (see leaveOuter and leaveInner).
//
//   bareOkWalker walker(user);
//   walker.where = "plant.stn: port COM1";
//   user.scripts.push_back(walker.script());
//   CEditSerialPortDialog(port, port).DoModal();
//
// A test fails when an opener opens no dialog (unless the dialog declines
// as it starts, see bareOkDeclines), when anything shows a message, when an
// OK is refused, and when a dialog holds a button that looks like an opener
// (its label ends in "..." or starts with Edit, Modify or Properties) that
// neither table names: a new nested dialog cannot be missed.
class bareOkWalker {
public:
    explicit bareOkWalker(recordingResponder& user) : user_(user) {}

    // The script for the next dialog the responder runs: walked, then OK.
    std::function<void(CDialog&)> script();
    // Walks an open dialog or pane without pressing its OK.
    void walkInside(CDialog& dialog);

    // Names the object being walked in every failure.
    std::string where;
    // Presses the openers and OK as the user does at the keyboard: Tab
    // until the button has the focus, then Enter.
    bool byKeys = false;
    // The dialog a run starts with (leaveOuter), or every dialog opened
    // inside it (leaveInner), is changed and left by Escape, by its Cancel
    // (Tab to it, Enter) or by its close box, each in turn; it must end as
    // cancelled. Before it changes, the dialog the run starts with takes
    // Enter on each of its other buttons that Tab reaches, each pressed.
    bool leaveOuter = false;
    bool leaveInner = false;
    // How many dialogs of each class were confirmed.
    std::map<std::string, int> reached;
    // The runs and messages of dialogs that declined (see bareOkDeclines),
    // as indexes into the responder's records.
    std::set<size_t> declinedRuns;
    std::set<size_t> declineMessages;
    // The runs ended as cancelled on purpose, the runs the buttons pressed
    // along the way met, and the messages those buttons and the changes
    // before leaving met (a tag in use cannot change), as indexes into the
    // responder's records.
    std::set<size_t> leftRuns;
    std::set<size_t> leftMessages;
    // How many dialogs were left, and buttons pressed by Enter.
    int left = 0;
    int buttonsPressed = 0;

private:
    void walkPage(CDialog& page);
    void press(CDialog& page, int button, const std::string& what);
    void pressByKeys(QPushButton& button, const std::string& what);
    void confirm(CDialog& dialog);
    void leave(CDialog& dialog, size_t run);
    void pressEveryButton(CDialog& dialog);
    bool declined(size_t runs, size_t shown);
    void checkEveryOpenerIsKnown(CDialog& page) const;
    void checkPaneKeys(CDialog& pane) const;
    std::string path() const;

    recordingResponder& user_;
    std::vector<std::string> path_;
};

// The class name of a dialog or pane, for messages.
std::string dialogClassName(const CDialog& dialog);
