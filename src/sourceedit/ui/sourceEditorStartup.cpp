#include "sourceedit/ui/sourceEditorStartup.h"

#include "shell/editorParts.h"
#include "sourceedit/sourceEditorSettings.h"

namespace {

// The margin, automatic indentation and both print options on, bookmarks
// red, tab width 3.
void setSourceEditorDefaults()
{
    sourceEditorSetOptions(sourceOptionMargin | sourceOptionAutoIndent | sourceOptionPrintLineNumbers |
                               sourceOptionPrintWrapMark,
                           true);
    sourceEditorHighlightColour = 0x0000FF;
    sourceEditorMode = 3;
}

} // namespace

void installSourceEditor() { addStartupStep(setSourceEditorDefaults); }
