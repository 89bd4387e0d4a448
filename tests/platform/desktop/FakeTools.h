#pragma once
// A fixture for code that starts desktop tools by name: small shell scripts
// in a fresh folder stand in for the real tools. The folder goes in front of
// PATH (or replaces it, to make every tool missing); PATH, HOME and the
// SIGCHLD disposition are restored after each test.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/TempDir.h"

namespace dl::testkit {

class FakeToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = Get("PATH");
        home_ = Get("HOME");
        sigaction(SIGCHLD, nullptr, &sigchld_);
        setenv("PATH", (bin_.path().string() + ":" + path_.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    void TearDown() override {
        Restore("PATH", path_);
        Restore("HOME", home_);
        sigaction(SIGCHLD, &sigchld_, nullptr);
    }

    // Adds tool `name` running the shell script `body`.
    void AddTool(const std::string& name, std::string_view body) {
        const auto path = bin_ / name;
        WriteTextFile(path, "#!/bin/sh\n" + std::string(body) + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Leaves only the fake tools on PATH, so every other tool is missing.
    void OnlyFakeTools() { setenv("PATH", bin_.path().c_str(), 1); }

    TempDir bin_{"dl-fake-tools"};

private:
    static std::optional<std::string> Get(const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> path_, home_;
    struct sigaction sigchld_ {};
};

}  // namespace dl::testkit
