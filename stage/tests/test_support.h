#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "stage/base/log.h"
#include "stage/director/director.h"
#include "stage/scene/scene.h"

namespace stage::testing {

// A fresh director with a running empty scene, a 768 × 1024 frame and captured log lines.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        director().setFrameSize({768, 1024});
        previousLog_ = setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        auto scene = Scene::create();
        scene_ = scene.get();
        director().runWithScene(std::move(scene));
    }
    void TearDown() override {
        director().reset();
        setLogSink(std::move(previousLog_));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director().mainLoop();
    }
    [[nodiscard]] Scene& scene() const { return *scene_; }

    std::vector<std::string> logLines;

private:
    Scene* scene_ = nullptr;
    LineSink previousLog_;
};

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace stage::testing
