// The dog list names pictures, texts and places that must all be there and fit
// together: one dog per quest stage, both dog pictures of one size, the gallery
// cards of the size their handles assume, and owner texts inside their files.
#include "core/txtfile.h"
#include "core/zcm.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "story/pies.h"
#include "story/ubieranie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path bin = BRINDLEMOOR_RUNTIME_DIR;

std::string P(int i) { return "dogs::dog" + std::to_string(i); }

int num(const TZCMFileRef& f, const std::string& key, int index = 0) {
    return static_cast<int>(f->getFloat(key, index));
}

std::shared_ptr<plat::Pixmap> picture(const std::string& rel) {
    if (rel.empty() || !fs::is_regular_file(bin / rel)) return nullptr;
    return plat::loadPixmap((bin / rel).string());
}

class DogList : public ::testing::Test {
protected:
    void SetUp() override {
        plat::selectBackend(plat::BackendKind::Headless);
        dogs = loadZCMFile((bin / "data/dogs.dat").string());
        names = loadTxtFile2((bin / "txt/eng/dogNames.txt").string());
        texts = loadTxtFile2((bin / "txt/eng/dogs.txt").string());
    }
    TZCMFileRef dogs;
    TTxtFileRef names, texts;
};

TEST_F(DogList, OneDogPerStageInQuestOrder) {
    const int starts[] = {1, 7, 14, 22, 31, 40, 49, 58, 68, 78, 88, 98, 108, 118, 128, 138, 148, 158, 168, 178};
    ASSERT_EQ(num(dogs, "dogs::i"), 20);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(num(dogs, P(i) + "::id"), i);
        EXPECT_EQ(num(dogs, P(i) + "::startowyLevel"), starts[i - 1]) << "dog " << i;
        EXPECT_EQ(dogs->getString(P(i) + "::puzzleLevel", 0),
                  "data/PuzzleLevels/puzzleLevel-" + std::to_string(i) + ".dat");
        const int owner = num(dogs, P(i) + "::owner");
        EXPECT_TRUE(owner == 0 || owner == 1) << "dog " << i;
        const int line = num(dogs, P(i) + "::name");
        ASSERT_TRUE(line >= 1 && line <= names->lines()) << "dog " << i;
        EXPECT_FALSE(readTxtData(names, line).empty());
    }
}

TEST_F(DogList, PicturesExistAndFitTheirHandles) {
    std::set<std::string> costumes;
    for (int i = 1; i <= 20; ++i) {
        auto plain = picture(dogs->getString(P(i) + "::url0", 0));
        auto dressed = picture(dogs->getString(P(i) + "::url1", 0));
        ASSERT_TRUE(plain && dressed) << "dog " << i;
        // the dog stage cross-fades the two from one bottom-centre handle
        EXPECT_EQ(plain->width, dressed->width) << "dog " << i;
        EXPECT_EQ(plain->height, dressed->height) << "dog " << i;
        costumes.insert(dogs->getString(P(i) + "::url1", 0));
        EXPECT_TRUE(picture(dogs->getString(P(i) + "::ownerImg", 0))) << "dog " << i;
        for (const char* key : {"::emptyImg", "::smallImg"}) {
            auto card = picture(dogs->getString(P(i) + key, 0));
            ASSERT_TRUE(card) << "dog " << i << key;
            // the gallery pins every card at (64, 18)
            EXPECT_EQ(card->width, 128) << "dog " << i << key;
            EXPECT_GT(card->height, 18) << "dog " << i << key;
        }
    }
    EXPECT_EQ(costumes.size(), 20u);
}

TEST_F(DogList, OwnerTextsNameLinesOfTheirFileAndGreetAndThank) {
    for (int i = 1; i <= 20; ++i) {
        const int start = num(dogs, P(i) + "::startowyLevel");
        const int m = num(dogs, P(i) + "::txts");
        bool greets = false, thanks = false;
        const int end = i < 20 ? num(dogs, P(i + 1) + "::startowyLevel") : 190;
        for (int j = 1; j <= m; ++j) {
            const std::string def = dogs->getString(P(i) + "::txt" + std::to_string(j), 0);
            const size_t at = def.find("TEXT:");
            ASSERT_NE(at, std::string::npos) << def;
            const int line = std::stoi(def.substr(at + 5));
            EXPECT_TRUE(line >= 1 && line <= texts->lines()) << def;
            const int level = std::stoi(def.substr(def.find("LEVEL:") + 6));
            greets = greets || level == start;
            thanks = thanks || level == end;
        }
        // a stage's first visit and its closing visit both hear the owner
        EXPECT_TRUE(greets) << "dog " << i;
        EXPECT_TRUE(thanks) << "dog " << i;
    }
}

// The stage is visited twice per dog: when it arrives (its start level) and
// when it leaves (the next dog's start, or level 190, whose jigsaw closes the
// last stage).
// A line lying anywhere else in between is written but never heard.
TEST_F(DogList, EveryOwnerLineIsShownAtOneOfItsDogsVisits) {
    const auto list = loadDogList((bin / "data/dogs.dat").string(), names, texts, bin.string() + "/");
    ASSERT_EQ(list.size(), 20u);
    std::vector<int> shown(texts->lines() + 1, 0);
    for (size_t i = 0; i < list.size(); ++i) {
        const int arrive = list[i]->startLevel;
        const int leave = i + 1 < list.size() ? list[i + 1]->startLevel : 190;
        for (const auto& t : list[i]->listaTekstow) {
            const bool heard = t->shownAt(arrive) || t->shownAt(leave);
            EXPECT_TRUE(heard) << "dog " << i + 1 << ": line " << t->numerLini << " at level "
                               << t->nrLevelu << " (visits at " << arrive << " and " << leave << ")";
            if (heard && t->numerLini >= 1 && t->numerLini <= texts->lines()) ++shown[t->numerLini];
        }
    }
    for (int line = 1; line <= texts->lines(); ++line)
        EXPECT_EQ(shown[line], 1) << "owner line " << line << ": " << readTxtData(texts, line);
}

// The last dog's leaving visit ends the quest (the closing story follows):
// it opens with the closing words, not a cheer to keep going from the level
// before.
TEST_F(DogList, TheLastDogsLeavingVisitOpensWithTheClosingWords) {
    const auto list = loadDogList((bin / "data/dogs.dat").string(), names, texts, bin.string() + "/");
    ASSERT_FALSE(list.empty());
    std::vector<std::string> heard;
    for (const auto& t : list.back()->listaTekstow)
        if (t->shownAt(190)) {
            heard.push_back(t->txt);
            EXPECT_GE(t->nrLevelu, 190) << "heard at the end: " << t->txt;
        }
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "You did it! Thank you so much!");
}

TEST(DogPlaces, GalleryCardsStayOnTheBoardLeftOfTheSash) {
    auto dogs = loadZCMFile((bin / "data/dogs.dat").string());
    for (int i = 1; i <= 20; ++i) {
        const int x = num(dogs, P(i) + "::imgXY", 0), y = num(dogs, P(i) + "::imgXY", 1);
        const int rot = num(dogs, P(i) + "::imgXY", 2);
        EXPECT_TRUE(x - 64 >= 20 && x + 64 <= 820) << "dog " << i << " x " << x;
        EXPECT_TRUE(y - 18 >= 20 && y + 126 <= 750) << "dog " << i << " y " << y;
        EXPECT_LE(std::abs(rot), 20) << "dog " << i;
    }
}

}  // namespace
