#include "registers/registerSourceKinds.h"

#include "foundation/gfault.h"
#include "registers/gregisterSource.h"
#include "registers/gsourceType.h"
#include "store/keywordTokens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row that names no kind would sit at the place of none, where no source
// is found: the table is refused whole and the kinds installed stay.
TEST(registerSourceKinds, ARowWithoutACodeIsRefusedAndTheInstalledKindsStay)
{
    registerSourceMaker any = [](gregisterSupplement&) -> std::unique_ptr<gregisterSource> { return nullptr; };
    const size_t installed = registerSourceKinds().size();
    ASSERT_GT(installed, 1u);
    for (gsourceType::kind code : {gsourceType::none, static_cast<gsourceType::kind>(-1)}) {
        const std::vector<registerSourceKind> rows = {
            {gsourceType::ping, kw::PING, 10401, sourceOffer::always, {any, nullptr, nullptr, nullptr}},
            {code, kw::TIMEOUT, 10293, sourceOffer::always, {nullptr, any, nullptr, nullptr}},
        };
        EXPECT_THROW(installRegisterSourceKinds(rows), gfault) << code;
        EXPECT_EQ(registerSourceKinds().size(), installed) << code;
    }
    EXPECT_EQ(findRegisterSourceKind(gsourceType::none), nullptr);
}

} // namespace
