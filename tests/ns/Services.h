#pragma once
// A test's own platform services in a fresh temporary folder.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/ns/ServiceScope.h"
#include "tests/support/TempDir.h"

namespace nstest {

using namespace std::chrono_literals;

class ServicesTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  ns::ServiceScope services_{dir_.path()};
};

}  // namespace nstest
