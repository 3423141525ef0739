#pragma once
// A fresh program folder per test with its Resources folder; the program is pointed at it.

#include "platform/os/ModuleFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quoralith-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / "Resources");
        std::string program = (folder_ / "quoralith").string();
        SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
    }

    void TearDown() override
    {
        SetModuleFileNameForTests(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path Resource(const std::string& name) const { return folder_ / "Resources" / name; }

    void WriteResource(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Resource(name), std::ios::binary) << bytes;
    }

    std::string ReadResource(const std::string& name) const
    {
        std::ifstream in(Resource(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    bool ResourceExists(const std::string& name) const { return std::filesystem::exists(Resource(name)); }

    std::filesystem::path folder_;
};
