#pragma once

#include <QMdiSubWindow>

class CDocument;
class CMultiDocTemplate;
class QAction;
class QKeyEvent;

// The MDI window of a document. It opens maximised when the user last left
// document windows maximised, and keeps that choice in the main frame's
// MaximizeDoc flag. Closed by the user, it first lets its document save
// itself; a document that refuses keeps the window open.
class CChildFrame : public QMdiSubWindow {
public:
    CChildFrame(CMultiDocTemplate& docTemplate, CDocument& document, QWidget* view);
    ~CChildFrame() override;

    CDocument& document() const { return document_; }
    QWidget* view() const { return widget(); }

    // Shows the window as the MaximizeDoc flag says.
    virtual void showAsRemembered();
    // The window in front as a command that opens or shows its document
    // leaves it: restored when minimised, the active window of its area,
    // and typing going into its view (giveKeyboardTo).
    void bringForward();

    // A window of an MDI area no larger than the area and wholly inside it,
    // its title bar and buttons in view.
    static void keepInsideArea(QMdiSubWindow& window);

protected:
    // Shows the window, not maximised, at a usable size inside its area.
    void showInsideArea();

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The command of its document kind's own key (mainMenu.h), else null.
    QAction* ownKeyCommand(const QKeyEvent& key) const;

    CMultiDocTemplate& template_;
    CDocument& document_;
};
