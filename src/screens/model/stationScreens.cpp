/*
 * Keeps the screens, the clipboard screen, the image table and the drawing defaults in step with a
 * station file as it is loaded, saved, closed and cleared. One static listener receives the file's
 * events and passes each to a free function here. Loading and closing then also call the drawing
 * defaults' hooks, if there are any.
 */
#include "screens/model/stationScreens.h"

#include "foundation/jhashIterator.h"
#include "screens/model/fscreen.h"
#include "screens/model/gdrawingDefaultsHooks.h"
#include "screens/model/gdrawingProperties.h"
#include "screens/model/gimage.h"
#include "screens/model/gimageEvents.h"
#include "screens/model/screenTables.h"
#include "store/stationFileEvents.h"

void screensAfterStationLoad()
{
    // The image table has to be filled first, because the drawing defaults look up their images in
    // it by name.
    finishImageLoad();
    drawingDefaults().reattachReferences();
    screensImagesLoaded(true);
}

void screensBeforeStationSave()
{
    beginImageCollection();
    jhashTypedIterator<fscreen> it(station::screens());
    fscreen* screen = nullptr;
    while (it.get(screen))
        screen->collectImages();
}

void screensAfterStationSave() { releaseImageObjects(); }

void screensBeforeStationClose()
{
    // The references are let go while the screens still hold their objects, so the tags are taken
    // before anything is deleted.
    drawingDefaults().detachReferences();
    clipboardScreen().deleteAllObjects();
    jhashTypedIterator<fscreen> it(station::screens());
    fscreen* screen = nullptr;
    while (it.get(screen))
        screen->deleteAllObjects();
}

void screensAfterStationClear()
{
    clipboardScreen().deleteAllObjects();
    removeStationImages();
}

namespace {

// The drawing defaults' hooks follow the screens' own steps: on load once
// the references were found again, on close once they were let go.
class screensSubscriber final : public stationFileListener {
public:
    void afterStationLoad() override
    {
        screensAfterStationLoad();
        if (gdrawingDefaultsHooks* hooks = drawingDefaultsHooks())
            hooks->refreshDefaults();
    }
    void beforeStationSave() override { screensBeforeStationSave(); }
    void afterStationSave() override { screensAfterStationSave(); }
    void beforeStationClose() override
    {
        screensBeforeStationClose();
        if (gdrawingDefaultsHooks* hooks = drawingDefaultsHooks())
            hooks->resetDefaults();
    }
    void afterStationClear() override { screensAfterStationClear(); }
};

} // namespace

void installStationScreens()
{
    // Being static, the subscriber outlives this call, so the reference handed over stays valid.
    static screensSubscriber subscriber;
    subscribeToStationFile(subscriber);
}
