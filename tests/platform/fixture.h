// Shared set-up of the platform tests: headless backend, clean state, and a
// scratch folder removed afterwards.
#pragma once

#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        char tmpl[] = "/tmp/plat_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        plat::headless::reset();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};
