// Every parameter set the controls allow, 3000 steps each: the model's state,
// arrow tips and velocity texts give the digests that the x87 gave, every
// step of which matched the exact reference (ParameterSetDigests.inc, made by
// make_parameter_set_digests). A failure names the velocity pair.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "tests/core/ParameterSetDigest.h"
#include "tests/core/RowName.h"

namespace {

struct Group {
  int v1, v2;
  std::uint64_t digest;  // from the x87
};

void PrintTo(const Group& group, std::ostream* os) { *os << "v " << group.v1 << " " << group.v2; }

const Group kGroups[] = {
#include "tests/core/ParameterSetDigests.inc"
};

class AllParameterSets : public testing::TestWithParam<Group> {};

TEST_P(AllParameterSets, ShowWhatTheX87Showed) {
  const Group& group = GetParam();
  const digest::GroupResult result = digest::RunGroup(group.v1, group.v2, false);
  EXPECT_EQ(result.digest, group.digest) << "state, arrow tips or velocity texts differ from the x87's";
}

INSTANTIATE_TEST_SUITE_P(VelocityPairs, AllParameterSets, testing::ValuesIn(kGroups),
                         [](const testing::TestParamInfo<Group>& info) {
                           return "V" + SignedName(info.param.v1) + "And" + SignedName(info.param.v2);
                         });

TEST(AllParameterSetsTable, HasEveryVelocityPair) {
  EXPECT_EQ(std::size(kGroups), 13u * 13u);
}

}  // namespace
