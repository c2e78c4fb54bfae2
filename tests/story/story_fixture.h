// Shared set-up of the story tests: a headless screen at one reference frame
// per 16 ms frame, an active profile, and small files written on the spot.
#pragma once

#include "screens/results_fixture.h"

#include "story/pies.h"
#include "story/ubieranie.h"

#include <fstream>

class StoryTest : public ResultTest {
protected:
    void write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((tmp / name).parent_path());
        std::ofstream(tmp / name, std::ios::binary) << text;
    }
    void picture(const std::string& name, int w, int h, uint32_t fill = plat::packRGBA(200, 120, 60, 255)) {
        std::filesystem::create_directories((tmp / name).parent_path());
        plat::savePixmapPNG(*plat::createPixmap(w, h, fill), (tmp / name).string());
    }
    static TTxtFileRef lines(std::vector<std::string> l) {
        auto t = std::make_shared<TTxtFile>();
        t->txt = std::move(l);
        return t;
    }
    TProfile& prof() { return *profileManager.profile; }
    // The player's dog on the dog stage, with something to say: the stage
    // waits for the player.
    void talkingDog() {
        auto dog = std::make_shared<TPies>();
        dog->id = 1;
        dog->startLevel = 1;
        auto t = std::make_shared<TOwnerTxt>();
        t->wpis = "LEVEL:1|TEXT:1";
        t->interpretuj(lines({"Hello!"}));
        dog->listaTekstow.push_back(t);
        ubieranie.dogsList = {dog};
        prof().pies = dog;
    }
};
