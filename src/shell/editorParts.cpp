/*
 * Stores the factories and steps that parts of the editor register, and calls them when the shell
 * asks. Everything sits in one registry created on first use, so a registration must come before
 * the make or run call that needs it.
 */
#include "shell/editorParts.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

struct documentKind {
    CMultiDocTemplate::documentFactory makeDocument;
    CMultiDocTemplate::viewFactory makeView;
};

struct registry {
    std::map<int, listWindowMaker> listWindows;
    std::function<QWidget*(QWidget*)> drawingPropertiesBar;
    std::map<int, documentKind> documentKinds;
    std::vector<std::function<void()>> startupSteps;
    std::vector<std::function<void(mainWindow&)>> frameSteps;
};

registry& parts()
{
    static registry r;
    return r;
}

} // namespace

void registerListWindow(mainWindow::listWindow kind, listWindowMaker make)
{
    // Registering a kind again replaces its earlier maker.
    parts().listWindows[kind] = std::move(make);
}

CSelectDialog* makeListWindow(mainWindow::listWindow kind)
{
    // Looking up with find keeps a missing kind from being added as an empty function.
    auto it = parts().listWindows.find(kind);
    if (it == parts().listWindows.end())
        throw std::logic_error("no part registered this list window");
    return it->second();
}

void registerDrawingPropertiesBar(std::function<QWidget*(QWidget* parent)> make)
{
    parts().drawingPropertiesBar = std::move(make);
}

QWidget* makeDrawingPropertiesBar(QWidget* parent)
{
    // Calling an empty function would throw, so an unregistered bar is answered with null.
    return parts().drawingPropertiesBar ? parts().drawingPropertiesBar(parent) : nullptr;
}

void registerDocumentKind(int templateId, CMultiDocTemplate::documentFactory makeDocument,
                          CMultiDocTemplate::viewFactory makeView)
{
    parts().documentKinds[templateId] = {std::move(makeDocument), std::move(makeView)};
}

std::unique_ptr<CMultiDocTemplate> makeDocTemplate(int templateId)
{
    auto it = parts().documentKinds.find(templateId);
    if (it == parts().documentKinds.end())
        throw std::logic_error("no part registered this document kind");
    // The factories are not moved out, so the same id can be made again.
    return std::make_unique<CMultiDocTemplate>(templateId, it->second.makeDocument, it->second.makeView);
}

void addStartupStep(std::function<void()> step) { parts().startupSteps.push_back(std::move(step)); }

void addFrameStep(std::function<void(mainWindow&)> step) { parts().frameSteps.push_back(std::move(step)); }

void runStartupSteps()
{
    // A step must not add another startup step, since growing the vector would invalidate this
    // loop.
    for (const auto& step : parts().startupSteps)
        step();
}

void runFrameSteps(mainWindow& frame)
{
    for (const auto& step : parts().frameSteps)
        step(frame);
}
