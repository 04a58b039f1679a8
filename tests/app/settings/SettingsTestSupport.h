// Each test keeps its settings store and its key file in a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/config/Endpoints.h"
#include "platform/fs/Files.h"

namespace orvane::testing {

class StoreFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = files::MakeUniqueTempFolder("orvane-settings").value_or("");
        ASSERT_FALSE(folder.empty());
        UseUser("user1");
        // The older password form with this test's own key text and mask.
        config::SetEndpoint("legacyPasswordKey", "1234567");
        config::SetEndpoint("legacyPasswordMask", "0x3C");
    }
    void TearDown() override {
        config::ClearEndpoint("legacyPasswordKey");
        config::ClearEndpoint("legacyPasswordMask");
        files::RemoveTree(folder);
    }
    // Settings and key of another user.
    void UseUser(const std::string& name) {
        setenv("XDG_CONFIG_HOME", files::JoinPath(folder, name, "config").c_str(), 1);
        setenv("XDG_DATA_HOME", files::JoinPath(folder, name, "data").c_str(), 1);
    }

    std::string folder;
};

}  // namespace orvane::testing
