#pragma once

// The numbers of the editor's commands, shared by the menus, toolbars,
// accelerators and the handlers that route them. The numbers are fixed: the
// string table keys each command's prompt and tip by them.
namespace commandIds {

// File
inline constexpr int fileNew = 32848;
inline constexpr int fileOpen = 32849;
inline constexpr int fileSave = 32852;
inline constexpr int fileSaveAs = 32853;
inline constexpr int loadImages = 32858;
inline constexpr int reloadImages = 32914;
inline constexpr int closeWindow = 57602;
inline constexpr int printSetup = 57606;
inline constexpr int print = 57607;
inline constexpr int printPreview = 57609;
inline constexpr int firstRecentFile = 57616;
inline constexpr int exitProgram = 57665;
inline constexpr int closeEditor = 32928;

// Edit
inline constexpr int deleteSelection = 57632;
inline constexpr int copy = 57634;
inline constexpr int cut = 57635;
inline constexpr int find = 57636;
inline constexpr int paste = 57637;
inline constexpr int replace = 57641;
inline constexpr int selectAll = 57642;
inline constexpr int undo = 57643;
inline constexpr int redo = 57644;
inline constexpr int duplicate = 32827;
inline constexpr int goToLine = 32829;
inline constexpr int findAgain = 32854;
inline constexpr int toggleBookmark = 32843;
inline constexpr int nextBookmark = 32868;
inline constexpr int previousBookmark = 32870;
inline constexpr int clearAllBookmarks = 32788;
inline constexpr int sclSyntaxColours = 32842;
inline constexpr int properties = 32840;

// Edit > Paste Special
inline constexpr int pasteCommandTag = 32832;
inline constexpr int pasteDeviceTag = 32833;
inline constexpr int pasteParameterTag = 32835;
inline constexpr int pastePortTag = 32836;
inline constexpr int pasteProgramTag = 32837;
inline constexpr int pasteRegisterTag = 32838;
inline constexpr int pasteResponseTag = 32839;
inline constexpr int pasteMessageTag = 32908;
inline constexpr int pasteReplyTag = 32909;
inline constexpr int pasteDataObjectTag = 32927;
inline constexpr int pasteDriverProgramTag = 32929;

// View: the object-list windows
inline constexpr int viewDeviceDrivers = 32918;
inline constexpr int viewPorts = 32898;
inline constexpr int viewRegisters = 32901;
inline constexpr int viewScreens = 32902;
inline constexpr int viewPrograms = 32899;
inline constexpr int viewSabusRequests = 32910;
inline constexpr int viewLegacyMasks = 32923;
inline constexpr int viewLegacyDeviceDrivers = 32922;
inline constexpr int viewLegacyParameters = 32897;

// View: the bars. A bar's toggle carries the bar's own control id where the
// framework shows and hides it.
inline constexpr int viewMainToolBar = 59392;
inline constexpr int viewStatusBar = 59393;
inline constexpr int viewEditTools = 32889;
inline constexpr int viewObjectLists = 32905;
inline constexpr int viewNewObjectTools = 32896;
inline constexpr int viewDrawingTools = 32887;
inline constexpr int viewArrangingTools = 32886;
inline constexpr int viewGridTools = 32891;
inline constexpr int viewAlignmentTools = 32883;
inline constexpr int viewTransformationTools = 32904;
inline constexpr int viewLegacyNewObjectTools = 32925;
inline constexpr int viewLegacyObjectLists = 32926;
inline constexpr int viewDrawingProperties = 32900;

// View: indicator values and the grid
inline constexpr int indicatorValues = 32893;
inline constexpr int showGrid = 32890;
inline constexpr int gridSize = 32892;
inline constexpr int alignGridWithScreen = 32885;
inline constexpr int alignGridWithSelection = 32884;

// Draw: the tools as the menu lists them
inline constexpr int selectTool = 32818;
inline constexpr int reshapeTool = 32817;
inline constexpr int drawObjects = 32813;
inline constexpr int draw3dObjects = 32935;
inline constexpr int drawBistateIndicators = 32792;
inline constexpr int drawMultistateIndicators = 32810;
inline constexpr int drawDigitalIndicators = 32799;
inline constexpr int drawAnalogIndicators = 32789;
inline constexpr int drawStringIndicators = 32822;
inline constexpr int drawDials = 32932;
inline constexpr int drawGraphs = 32933;
inline constexpr int drawXyMarkers = 32934;
inline constexpr int drawControls = 32796;
inline constexpr int drawLabels = 32806;

// Draw: the Drawing Tools bar's own buttons for the same tools; pressed again
// on the current tool they lock it, which the menu items do not.
inline constexpr int reshapeButton = 32816;
inline constexpr int objectsButton = 32814;
inline constexpr int objects3dButton = 32937;
inline constexpr int bistateIndicatorsButton = 32794;
inline constexpr int multistateIndicatorsButton = 32812;
inline constexpr int digitalIndicatorsButton = 32801;
inline constexpr int analogIndicatorsButton = 32791;
inline constexpr int stringIndicatorsButton = 32824;
inline constexpr int dialsButton = 32930;
inline constexpr int graphsButton = 32931;
inline constexpr int xyMarkersButton = 32936;
inline constexpr int controlsButton = 32798;
inline constexpr int labelsButton = 32807;

// Draw: the shapes of the Objects tool, and the tool settings
inline constexpr int drawLines = 32808;
inline constexpr int drawSplines = 32821;
inline constexpr int drawRectangles = 32815;
inline constexpr int drawEllipses = 32803;
inline constexpr int drawText = 32825;
inline constexpr int drawImages = 32805;
inline constexpr int lockTool = 32809;
inline constexpr int snapToGrid = 32820;
inline constexpr int getPropertiesFromSelection = 32804;

// Arrange
inline constexpr int raise = 32841;
inline constexpr int lower = 32831;
inline constexpr int bringToFront = 32845;
inline constexpr int sendToBack = 32844;
inline constexpr int flipHorizontally = 32781;
inline constexpr int flipVertically = 32782;
inline constexpr int rotate90Left = 32784;
inline constexpr int rotate90Right = 32785;
inline constexpr int rotate180 = 32786;
inline constexpr int alignWithGrid = 32772;
inline constexpr int alignObjects = 32771;
inline constexpr int group = 32783;
inline constexpr int ungroup = 32787;

// Arrange: the Alignment Tools buttons, in this order of numbers
inline constexpr int alignLeftEdges = 32773;
inline constexpr int alignHorizontalCenters = 32774;
inline constexpr int alignRightEdges = 32775;
inline constexpr int distributeHorizontally = 32776;
inline constexpr int alignTopEdges = 32777;
inline constexpr int alignVerticalCenters = 32778;
inline constexpr int alignBottomEdges = 32779;
inline constexpr int distributeVertically = 32780;

// New
inline constexpr int newDeviceDriver = 32919;
inline constexpr int newPort = 32863;
inline constexpr int newRegister = 32865;
inline constexpr int newScreen = 32866;
inline constexpr int newProgram = 32864;
inline constexpr int newSabusRequest = 32912;
inline constexpr int newLegacyMask = 32920;
inline constexpr int newLegacyDeviceDriver = 32921;
inline constexpr int newLegacyParameter = 32862;
// Second numbers of the same two commands, routed but on no menu.
inline constexpr int newLegacyMaskUnlisted = 32860;
inline constexpr int newLegacyDeviceDriverUnlisted = 32859;

// Special
inline constexpr int saveAndTest = 32880;
inline constexpr int saveDeviceDrivers = 32882;
inline constexpr int importDeviceDrivers = 32881;
inline constexpr int modifyRegisters = 32878;
inline constexpr int modifyPrograms = 32877;
inline constexpr int modifyParameters = 32876;
inline constexpr int modifySabusRequests = 32913;
inline constexpr int copyRegisterSources = 32874;
inline constexpr int copyProgramCode = 32873;
inline constexpr int modifyScreenObjects = 32879;
inline constexpr int deleteOffScreenObjects = 32875;

// Window
inline constexpr int arrangeIcons = 57649;
inline constexpr int cascade = 57650;
inline constexpr int tileHorizontally = 57651;
inline constexpr int tileVertically = 57652;
inline constexpr int autoSize = 32906;
inline constexpr int closeAll = 32907;

// Help
inline constexpr int helpContents = 57667;
inline constexpr int about = 57664;
inline constexpr int deviceDriversHelp = 32938;
inline constexpr int sclLanguageHelp = 32871;
inline constexpr int findKeyword = 32855;

// Status-bar panes: not commands, but their texts are asked for through the
// same update routing, so they share the numbering.
inline constexpr int lineIndicator = 32856;
inline constexpr int overwriteIndicator = 59140;

} // namespace commandIds
