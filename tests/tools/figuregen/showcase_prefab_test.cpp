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
    testkit::ExpectSameAsShipped(first.path(), second.path(), fs::path("prefabs") / "ShowcaseFigure.json");
}

}  // namespace
}  // namespace dl
