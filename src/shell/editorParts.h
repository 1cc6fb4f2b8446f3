#pragma once

#include "shell/CMultiDocTemplate.h"
#include "shell/mainWindow.h"

#include <functional>

class CSelectDialog;
class QWidget;

// What each part of the editor gives the shell. The program's composition
// root calls every part's install function before the application starts;
// the frame and the application then make whatever was registered, so that
// neither names a part.

// The list window of a kind; the frame makes one of each kind.
using listWindowMaker = std::function<CSelectDialog*()>;
void registerListWindow(mainWindow::listWindow kind, listWindowMaker make);
// Throws when no part registered the kind.
CSelectDialog* makeListWindow(mainWindow::listWindow kind);

// The content of the frame's drawing-properties bar.
void registerDrawingPropertiesBar(std::function<QWidget*(QWidget* parent)> make);
// Null when no part registered one.
QWidget* makeDrawingPropertiesBar(QWidget* parent);

// The application's two document kinds: screens and station SCL programs.
constexpr int screenDocumentKind = 107;
constexpr int sclDocumentKind = 220;

// The document and view of one of the application's document kinds.
void registerDocumentKind(int templateId, CMultiDocTemplate::documentFactory makeDocument,
                          CMultiDocTemplate::viewFactory makeView);
// Throws when no part registered the kind.
std::unique_ptr<CMultiDocTemplate> makeDocTemplate(int templateId);

// A part's start-up before the frame exists (tables it builds from the
// settings), and its start-up once the frame exists (its tool dialogs and
// services). Each runs in the order given.
void addStartupStep(std::function<void()> step);
void addFrameStep(std::function<void(mainWindow&)> step);
void runStartupSteps();
void runFrameSteps(mainWindow& frame);
