// quelvar-trace's frame list: which steps a list of numbers and ranges
// selects, however its items overlap, touch or come in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/RowName.h"
#include "tools/trace/FrameList.h"

namespace quelvar {
namespace {

struct ListCase {
  const char* name;
  const char* list;
  std::vector<int> selected;  // of steps 0..12
};

class FrameListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(FrameListTest, SelectsExactlyItsSteps) {
  std::string badItem;
  const auto frames = FrameList::Parse(GetParam().list, 12, badItem);
  // Stops here if the list is refused, as frames is dereferenced below.
  ASSERT_TRUE(frames) << badItem;
  std::vector<int> selected;
  // One step beyond each end is asked too, so a range that reaches too far shows up as -1 or 13.
  // Steps are collected in rising order and once each, so a row's expected steps must be sorted
  // and free of repeats: 9,2,5-6 expects 2, 5, 6, 9.
  for (int step = -1; step <= 13; ++step)
    if (frames->Contains(step)) selected.push_back(step);
  EXPECT_EQ(selected, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FrameListTest,
    ::testing::Values(ListCase{"OneStep", "0", {0}},
                      ListCase{"LastStep", "12", {12}},
                      ListCase{"Range", "3-5", {3, 4, 5}},
                      ListCase{"OutOfOrder", "9,2,5-6", {2, 5, 6, 9}},
                      ListCase{"Overlapping", "2-6,4-8,5", {2, 3, 4, 5, 6, 7, 8}},
                      ListCase{"Touching", "2-3,4-5", {2, 3, 4, 5}},
                      ListCase{"InsideAnother", "1-10,3-4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      ListCase{"Repeated", "7,7,7", {7}},
                      ListCase{"LeadingZeros", "007", {7}}),
    RowName());

// The argument is the last step, itself included. Probing both sides of each end, -1 and 0,
// 1000000 and 1000001, checks the limits without asking for a million steps.
TEST(FrameList, AllSelectsEveryStep) {
  const FrameList all = FrameList::All(1000000);
  EXPECT_FALSE(all.Contains(-1));
  EXPECT_TRUE(all.Contains(0));
  EXPECT_TRUE(all.Contains(1000000));
  EXPECT_FALSE(all.Contains(1000001));
}

}  // namespace
}  // namespace quelvar
