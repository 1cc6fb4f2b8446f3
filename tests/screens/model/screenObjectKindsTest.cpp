#include "screenTestSupport.h"

#include "screens/model/screenObjectKinds.h"
#include "store/gkeyword.h"

#include <memory>

namespace {

using namespace screenTests;

using screenObjectKinds_ = screenTest;

// What follows a keyword on its header line: a shape, an action, or
// nothing.
const char* headerValue(int keyword)
{
    switch (keyword) {
    case kw::BISTATE_IND:
    case kw::MULTISTATE_IND: return "LINE";
    case kw::CONTROL2: return "PROGRAM";
    default: return "";
    }
}

// Each kind's tool makes an object of the kind's property set, and each of
// the kind's keywords reads back an object of the same set.
TEST_F(screenObjectKinds_, EachRowMakesObjectsOfItsOwnKind)
{
    fscreen& screen = *makeScreen("S");
    int expectedCode = objectKind::first;
    for (const screenObjectKindRow& row : screenObjectKinds()) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(row.code, expectedCode++);
        EXPECT_EQ(findScreenObjectKind(row.code), &row);
        std::unique_ptr<ggraphObject> drawn(row.makeForTool(&screen, 0));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->getPropertyMask(), row.mask);
        for (int keyword : row.keywords) {
            EXPECT_EQ(screenObjectKindOfKeyword(keyword), &row);
            std::unique_ptr<ggraphObject> read(screen.createByKeyword(keyword, gstr(headerValue(keyword))));
            ASSERT_NE(read, nullptr) << keyword;
            EXPECT_EQ(read->getPropertyMask(), row.mask);
        }
    }
    EXPECT_EQ(expectedCode, objectKind::end);
    const int notKinds[] = {fscreen::toolSelect, fscreen::toolReshape, objectKind::end};
    for (int notAKind : notKinds)
        EXPECT_EQ(findScreenObjectKind(notAKind), nullptr);
}

} // namespace
