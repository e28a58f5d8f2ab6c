/*
 * Gives a test its own folder of resource files and makes it the database's root for the object's
 * lifetime. Nested trees must end in reverse order, because each restores the root it found.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace vr::test {

// A throw-away resource tree that the asset database reads while the test runs.
class AssetTree {
public:
    AssetTree() : saved_(AssetDatabase::instance().root()) {
        static int counter = 0;
        // The process id separates parallel test runs, the counter separates trees within one run.
        dir_ = std::filesystem::temp_directory_path() /
               ("vr-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        AssetDatabase::instance().setRoot(dir_);
    }
    ~AssetTree() {
        AssetDatabase::instance().setRoot(saved_);
        std::error_code ec;
        // The error code overload keeps a failed cleanup from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    AssetTree(const AssetTree&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        const auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path saved_;
    std::filesystem::path dir_;
};

} // namespace vr::test
