// The showcase figure's prefab as the build ships it: figuregen writes the
// same bytes every time, and they are the ones shipped.

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "tests/support/GeneratorRun.h"
#include "tests/support/TempDir.h"

namespace dl {
namespace {

namespace fs = std::filesystem;

TEST(ShowcasePrefab, FiguregenWritesTheSameFileEveryTimeAndItIsTheShippedOne) {
    testkit::TempDir first("dl-figuregen"), second("dl-figuregen");
    ASSERT_EQ(testkit::RunGenerator("figuregen", first.path()), 0)
        << testkit::GeneratorPath("figuregen");
    ASSERT_EQ(testkit::RunGenerator("figuregen", second.path()), 0);
    const fs::path file = fs::path("prefabs") / "ShowcaseFigure.json";
    auto a = ReadFileBytes(first.path() / file);
    auto b = ReadFileBytes(second.path() / file);
    auto shipped = ReadFileBytes(fs::path(DL_TEST_ASSETS) / file);
    ASSERT_TRUE(a && b && shipped);
    EXPECT_EQ(a.value(), b.value());
    EXPECT_EQ(a.value(), shipped.value());
}

}  // namespace
}  // namespace dl
