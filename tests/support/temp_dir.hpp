#pragma once
// Runs a test in a fresh temporary folder as the current folder: the library writes its listings,
// FAD details and debug files there by bare name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/channels.hpp"

namespace corvane_test {

class ScopedTempCurrentDir {
public:
    explicit ScopedTempCurrentDir(const std::string& tag)
    {
        previous_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("corvane_" + tag + "_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "test"));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~ScopedTempCurrentDir()
    {
        corvane::channel_close_all();
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    ScopedTempCurrentDir(const ScopedTempCurrentDir&) = delete;
    ScopedTempCurrentDir& operator=(const ScopedTempCurrentDir&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path previous_, dir_;
};

// Fixture form: `dir` is the test's current folder.
class InTempCurrentDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp_ = std::make_unique<ScopedTempCurrentDir>("test");
        dir = tmp_->path();
    }
    void TearDown() override { tmp_.reset(); }
    std::filesystem::path dir;

private:
    std::unique_ptr<ScopedTempCurrentDir> tmp_;
};

}  // namespace corvane_test
