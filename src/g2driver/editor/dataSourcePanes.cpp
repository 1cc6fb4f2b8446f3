/*
 * Ties each data-source kind's code to a function that builds its pane, and hands the rows over to
 * be checked and kept. The rows are constants made from one template; a pane itself is built only
 * when its function is called with a host. A new kind needs a row here, or the install throws.
 */
#include "g2driver/editor/dataSourcePanes.h"

#include "g2driver/editor/CAnalogNumberDataSourcePane.h"
#include "g2driver/editor/CBitCollectionDataSourcePane.h"
#include "g2driver/editor/CDerivedDataSourcePanes.h"
#include "g2driver/editor/CDigitalNumberDataSourcePane.h"
#include "g2driver/editor/CMultipleDataSourcePane.h"
#include "g2driver/editor/CParameterDataSourcePane.h"
#include "g2driver/editor/CProcessorDataSourcePane.h"
#include "g2driver/editor/CSearchStringDataSourcePane.h"
#include "g2driver/editor/CStringDataSourcePanes.h"
#include "g2driver/editor/CSummaryDataSourcePane.h"
#include "g2driver/editor/CThresholdsDataSourcePane.h"
#include "g2driver/editor/CValueLimitsPanes.h"
#include "g2driver/editor/dataSourcePaneKinds.h"

namespace {

template <class P>
constexpr dataSourcePaneMaker paneOf()
{
    // The lambda captures nothing, so it converts to the plain function pointer a row holds. P
    // must be constructible from the host and derive from CDataSourcePane.
    return [](CSourceTypeHostPane& host) -> std::unique_ptr<CDataSourcePane> { return std::make_unique<P>(host); };
}

using namespace g2sourcePane;

// One row per kind, in any order.
constexpr dataSourcePaneKind panes[] = {
    {onOffString, paneOf<COnOffStringDataSourcePane>()},
    {bitMask, paneOf<CBitMaskDataSourcePane>()},
    {searchString, paneOf<CSearchStringDataSourcePane>()},
    {valueList, paneOf<CValueListDataSourcePane>()},
    {valueLimits, paneOf<CValueLimitsDataSourcePane>()},
    {patternMatch, paneOf<CPatternMatchDataSourcePane>()},
    {digitalNumber, paneOf<CDigitalNumberDataSourcePane>()},
    {digitalStrings, paneOf<CDigitalStringsDataSourcePane>()},
    {thresholds, paneOf<CThresholdsDataSourcePane>()},
    {bitCollection, paneOf<CBitCollectionDataSourcePane>()},
    {analogNumber, paneOf<CAnalogNumberDataSourcePane>()},
    {string, paneOf<CStringDataSourcePane>()},
    {filter, paneOf<CFilterDataSourcePane>()},
    {processor, paneOf<CProcessorDataSourcePane>()},
    {summary, paneOf<CSummaryDataSourcePane>()},
    {parameter, paneOf<CParameterDataSourcePane>()},
    {multiple, paneOf<CMultipleDataSourcePane>()},
};

} // namespace

// The kinds must be installed before this call, as the rows are compared with them at once. The
// table has static storage, so the view kept of it stays valid.
void installDataSourcePaneTable() { installDataSourcePanes(panes); }
