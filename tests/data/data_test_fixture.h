#pragma once
// Each data test runs in its own empty data folder, with an empty model registry.
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "platform/files/files.h"
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "temp_folder.h"

namespace aftest {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>("data");
        ASSERT_FALSE(folder_->path().empty());
        dir_ = folder_->path();
        af::files::SetDataDir(dir_);
        af::ModelManager::Clear();
    }
    void TearDown() override {
        af::ModelManager::Clear();
        af::files::SetDataDir("");
        folder_.reset();
    }

    const std::string& dir() const { return dir_; }
    std::string Path(const char* file) const { return dir_ + file; }

    // The text of a file ("" when it cannot be read).
    static std::string Read(const std::string& path) {
        std::string text;
        af::files::ReadFile(path, text);
        return text;
    }
    // Plain (not atomic) write, for planting test files quickly.
    static void Plant(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    static af::json::Json ReadJson(const std::string& path) { return af::json::Parse(Read(path)).value; }

    // A fresh model loaded from the current data folder.
    static std::unique_ptr<af::ModelAllData> LoadModel() {
        auto model = std::make_unique<af::ModelAllData>();
        model->Load();
        return model;
    }

private:
    std::unique_ptr<TempFolder> folder_;
    std::string dir_;
};

}  // namespace aftest
