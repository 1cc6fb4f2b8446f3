#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QDialog;
class QScrollBar;
class QWidget;

// Keeps a dialog window within the part of its screen the desktop leaves for
// windows. A dialog asked to grow larger than that gets as large as it may,
// and its controls scroll under scroll bars at its right and bottom edges:
// by the bars, by the wheel and as the focus moves to a control out of
// sight. A sizeable dialog lays out its controls itself and only stays
// within the screen. Every CDialog has one; it acts while the dialog is a
// window.
class dialogScroller : public QObject {
public:
    explicit dialogScroller(QDialog& dialog);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The size the dialog's controls take: larger than the dialog while
    // they scroll.
    static QSize contentSize(const QWidget& dialog);
    // How far the controls are scrolled up and left.
    static QPoint scrolledBy(const QWidget& dialog);
    // The scroll bars the dialog shows for its controls, which are no
    // controls of its own.
    static bool isScrollBar(const QWidget& widget);

private:
    static const dialogScroller* of(const QWidget& dialog);
    void sizeFor(QSize wanted);
    void placeBars(QSize shown);
    void scrollTo(QPoint offset);
    void showFocused(QWidget* focused);
    bool scrolls() const { return content_.isValid(); }

    QDialog& dialog_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    // The size asked for while it does not fit, invalid while it does.
    QSize content_;
    // The size the scroller gave the dialog in its place.
    QSize shown_;
    QPoint offset_;
    bool resizing_ = false;
};
