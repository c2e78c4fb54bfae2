// Shared set-up of the shell tests: headless platform, a fresh per-user
// folder in a temporary place, and the assembled resource folder as bdir.
#pragma once

#include "app/aspect.h"
#include "app/folders.h"
#include "core/fontcache.h"
#include "core/ownfiles.h"
#include "core/timing.h"
#include "gui/mouse.h"
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class ShellTest : public ::testing::Test {
protected:
    std::filesystem::path tmp;

    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        plat::headless::reset();
        resetAspect();
        aspectGraphicsOpener() = [](int w, int h, int d, int hz) { return plat::graphics(w, h, d, hz); };
        aspectFailureHook() = nullptr;
        // Each test is a run of its own: nothing told yet, no font read yet.
        resetOwnFilesTold();
        TMyFont::listaFontow.clear();
        tmp = std::filesystem::temp_directory_path() /
              ("brindlemoor-shell-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp / "user" / "Data");
        std::filesystem::create_directories(tmp / "user" / "Profiles");
        myDocsFolder = (tmp / "user").string();
        bdir = std::string(BRINDLEMOOR_RUNTIME_DIR) + "/";
        deltaUpdate();   // the frame clock starts at the headless clock's 0
        delta = 1;
        mouse = TMouse();
        TMouse::_m = &mouse;
    }
    void TearDown() override {
        aspectFailureHook() = nullptr;
        std::filesystem::remove_all(tmp);
    }
    // Opens a headless 1024x768 letterboxed screen.
    void openScreen(int w = 1024, int h = 768) {
        ASSERT_TRUE(plat::graphics(w, h, 0, 60));
        SetAspectResolution(1024, 768, 3);
    }
};
