// A parameterised test that makes writing fail through the platform seams
// (a write limit, a locked directory) and puts both back after every case.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/Seams.h"

namespace testfiles {

template <typename Case>
class WriteSeamsTest : public testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    platform::seams::SetWriteLimit(std::nullopt);
    platform::seams::SetDirectoryLocked(false);
  }
};

}  // namespace testfiles
