#pragma once

#include <QUndoCommand>
#include <QUndoStack>

#include <string>
#include <utility>

// What a window with Undo and Redo should show, and whether that is the text
// last saved, as Qt's own undo stack keeps them: each command the window
// records is pushed with the text before and after it, and the stack's clean
// index says whether the text shown is the one saved. Undo and redo move
// through the stack as through the window's list.
class undoOracle {
public:
    // limit: the most commands kept, 0 for all.
    explicit undoOracle(std::string shown, int limit = 0) : shown_(std::move(shown))
    {
        if (limit > 0)
            stack_.setUndoLimit(limit);
    }

    void record(const std::string& before, const std::string& after)
    {
        stack_.push(new textCommand(shown_, before, after));
    }
    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }
    void saved() { stack_.setClean(); }

    const std::string& shown() const { return shown_; }
    bool modified() const { return !stack_.isClean(); }
    bool canUndo() const { return stack_.canUndo(); }
    bool canRedo() const { return stack_.canRedo(); }

private:
    class textCommand final : public QUndoCommand {
    public:
        textCommand(std::string& shown, std::string before, std::string after)
            : shown_(shown), before_(std::move(before)), after_(std::move(after))
        {
        }
        void undo() override { shown_ = before_; }
        void redo() override { shown_ = after_; }

    private:
        std::string& shown_;
        std::string before_;
        std::string after_;
    };

    std::string shown_;
    QUndoStack stack_;
};
