#pragma once

// Test names for the rows of GoogleTest's parameter tables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The name of a table row, its `name` member, as the last argument of
// INSTANTIATE_TEST_SUITE_P: ..., testing::ValuesIn(kRows), RowName()).
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

// A whole number as part of a test name, which allows letters, digits and
// '_' only: "Minus6" for -6, "4" for 4.
inline std::string SignedName(int value) {
  return (value < 0 ? "Minus" : "") + std::to_string(std::abs(value));
}
