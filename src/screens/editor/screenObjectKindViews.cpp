/*
 * Holds one table that ties each kind of screen object to its tab, pane, toolbar button, menu item
 * and signs. The lookups search it from either side: by tab for the properties bar, by command for
 * the toolbar and the menu. registerScreenObjectTools first checks that kinds and tabs match one
 * to one, then passes the tool part of each row to the shell. A new kind therefore needs a row
 * here with a tab of its own.
 */
#include "screens/editor/screenObjectKindViews.h"

#include "screens/editor/C3dRectPropertiesPane.h"
#include "screens/editor/CAnalogPropertiesPane.h"
#include "screens/editor/CBistatePropertiesPane.h"
#include "screens/editor/CControlPropertiesPane.h"
#include "screens/editor/CDialPropertiesPane.h"
#include "screens/editor/CDigitalPropertiesPane.h"
#include "screens/editor/CGraphPropertiesPane.h"
#include "screens/editor/CLabelPropertiesPane.h"
#include "screens/editor/CMarkerPropertiesPane.h"
#include "screens/editor/CMultistatePropertiesPane.h"
#include "screens/editor/CStaticPropertiesPane.h"
#include "screens/editor/CStringPropertiesPane.h"
#include "screens/editor/screenObjectSigns.h"
#include "shell/commandIds.h"
#include "shell/drawingToolKinds.h"

#include <array>
#include <stdexcept>

namespace {

// Gives every pane class a function of the same signature, which a constant table can store where
// it could not store a constructor.
template <class Pane>
CDrawingPane* makePane(QWidget* parent)
{
    return new Pane(parent);
}

namespace ids = commandIds;
namespace signs = objectSigns;

// The order of the rows is the order in which tools are registered, and it is independent of the
// tab numbers: the 3D objects come second but have tab 6. The array's size is the number of kinds,
// so a row left out becomes an empty one, which the check at registration is there to catch.
constexpr std::array<screenObjectKindView, objectKind::count> views = {{
    {objectKind::shapes, 0, signs::shapesTab, makePane<CStaticPropertiesPane>, ids::objectsButton,
     "Static objects", signs::shapes, ids::drawObjects, "Ob&jects"},
    {objectKind::area3d, 6, signs::area3dTab, makePane<C3dRectPropertiesPane>, ids::objects3dButton,
     "3D objects", signs::area3d, ids::draw3dObjects, "&3D Objects"},
    {objectKind::bistate, 1, signs::bistateTab, makePane<CBistatePropertiesPane>,
     ids::bistateIndicatorsButton, "Bistate indicators", signs::bistate, ids::drawBistateIndicators,
     "&Bistate Indicators"},
    {objectKind::multistate, 7, signs::multistateTab, makePane<CMultistatePropertiesPane>,
     ids::multistateIndicatorsButton, "Multistate indicators", signs::multistate, ids::drawMultistateIndicators,
     "M&ultistate Indicators"},
    {objectKind::digital, 2, signs::digitalTab, makePane<CDigitalPropertiesPane>,
     ids::digitalIndicatorsButton, "Digital indicators", signs::digital, ids::drawDigitalIndicators,
     "&Digital Indicators"},
    {objectKind::analog, 8, signs::analogTab, makePane<CAnalogPropertiesPane>, ids::analogIndicatorsButton,
     "Analog indicators", signs::analog, ids::drawAnalogIndicators, "&Analog Indicators"},
    {objectKind::string, 3, signs::stringTab, makePane<CStringPropertiesPane>, ids::stringIndicatorsButton,
     "String indicators", signs::string, ids::drawStringIndicators, "S&tring Indicators"},
    {objectKind::dial, 9, signs::dialTab, makePane<CDialPropertiesPane>, ids::dialsButton, "Dials",
     signs::dial, ids::drawDials, "D&ials"},
    {objectKind::graph, 4, signs::graphTab, makePane<CGraphPropertiesPane>, ids::graphsButton, "Graphs",
     signs::graph, ids::drawGraphs, "&Graphs"},
    {objectKind::marker, 10, signs::markerTab, makePane<CMarkerPropertiesPane>, ids::xyMarkersButton,
     "X-Y markers", signs::marker, ids::drawXyMarkers, "X-&Y markers"},
    {objectKind::control, 5, signs::controlTab, makePane<CControlPropertiesPane>, ids::controlsButton,
     "Controls", signs::control, ids::drawControls, "&Controls"},
    {objectKind::label, 11, signs::labelTab, makePane<CLabelPropertiesPane>, ids::labelsButton, "Labels",
     signs::label, ids::drawLabels, "&Labels"},
}};

} // namespace

std::span<const screenObjectKindView> screenObjectKindViews() { return views; }

// A tab without a row is an error in the program, so this throws, while the command lookups below
// answer -1 for commands that are not theirs.
const screenObjectKindView& kindViewOfTab(int tab)
{
    for (const screenObjectKindView& v : views) {
        if (v.tab == tab)
            return v;
    }
    throw std::logic_error("no screen object kind has this tab");
}

// Returns the kind's code, not its position in the table; -1 tells the caller that the command is
// no object tool's button.
int kindOfToolButton(int command)
{
    for (const screenObjectKindView& v : views) {
        if (v.button == command)
            return v.kind;
    }
    return -1;
}

// Separate from the button lookup because a tool has different command numbers for its button and
// its menu item.
int kindOfToolMenuItem(int command)
{
    for (const screenObjectKindView& v : views) {
        if (v.menuItem == command)
            return v.kind;
    }
    return -1;
}

// The parameter hides the table of the same name, so the check judges whatever rows it is given.
// It counts rows per kind and per tab, and each count must end at exactly 1. If two rows both had
// tab 6, its count would be 2 and the check would throw.
void checkScreenObjectKindViews(std::span<const screenObjectKindView> views)
{
    std::array<int, objectKind::count> perKind{};
    std::array<int, objectKind::count> perTab{};
    for (const screenObjectKindView& v : views) {
        // Has to come before the counting, since kind and tab are used as array indexes there.
        if (!findScreenObjectKind(v.kind) || v.tab < 0 || v.tab >= objectKind::count)
            throw std::logic_error("a screen object view names no kind or no tab");
        // Kind codes start at objectKind::first, so the first kind is counted in element 0; tabs
        // already start at 0.
        ++perKind[v.kind - objectKind::first];
        ++perTab[v.tab];
    }
    // Goes through the model's own list of kinds, so a kind added there without a view is found
    // here.
    for (const screenObjectKindRow& row : screenObjectKinds()) {
        if (perKind[row.code - objectKind::first] != 1)
            throw std::logic_error("a screen object kind has no view or more than one");
    }
    for (int n : perTab) {
        if (n != 1)
            throw std::logic_error("a tab of the drawing-properties bar has no view or more than one");
    }
}

void registerScreenObjectTools()
{
    // Checked before the loop, so a faulty table throws before a single tool is registered.
    checkScreenObjectKindViews(views);
    // Passes on just what a tool needs; the tab, its sign and the pane maker stay in this table
    // for the properties bar.
    for (const screenObjectKindView& v : views)
        registerDrawingToolKind({v.kind, v.button, v.menuItem, v.menuText, v.tip, v.sign});
}
