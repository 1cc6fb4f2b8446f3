// test_layers [gtest options] NM OBJECT...
#include "layers/objectFiles.h"

#include <gtest/gtest.h>

namespace layers {

objectFileList& objectFiles()
{
    static objectFileList list;
    return list;
}

} // namespace layers

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own options out of argv, so argv[1] is nm and the
    // object files start at argv[2].
    if (argc > 1) {
        layers::objectFiles().nm = argv[1];
        layers::objectFiles().objects.assign(argv + 2, argv + argc);
    }
    return RUN_ALL_TESTS();
}
