// The profile file, the profile id and folder, and what loading makes of
// damaged files.
#include "profiles_fixture.h"

#include "../reading_rules.h"

#include <chrono>

namespace {

class ProfileFile : public ProfilesTest {
protected:
    // Ab1 half-way through stage 2: a quest level, a jigsaw with two pieces
    // uncovered, one finished dog, charged slots and two started tips.
    TProfileRef sample() {
        auto p = std::make_shared<TProfile>();
        p->name = "Ab1";
        p->nrLevelu = 23;
        p->nrStageu = 2;
        p->puzzles = 7;
        p->score = 16777217;   // beyond a 32-bit float's whole numbers
        p->gameType = "MAIN-GAME";
        p->gameMode = "RELAXED";
        p->ulozone = 1;
        p->revealDog = 1;
        p->questLevel = createNewLevel(5, 6, nullptr);
        p->puzzleLevel = std::make_shared<FakeJigsaw>(20);
        for (int id : {4, 9}) {
            auto piece = p->puzzleLevel->getPuzzleById(id);
            piece->aktywny = 1;
            p->activePuzzles.push_back(piece);
        }
        p->bylyPsy.push_back(dogs[0]);
        p->pies = dogs[1];
        for (int k = 0; k < 6; ++k) {
            p->powerUp[size_t(k)]->data = k * 3;
            p->powerUp[size_t(k)]->aktywny = k % 2;
        }
        for (const char* id : {"first-match", "power-up"}) p->lekcjeTutoriala.push_back(profileHooks.takeTip(id));
        return p;
    }
};

TEST_F(ProfileFile, IdIsTheUpperCasedNameInCodeUnits) {
    const struct { const char* name; const char* id; } rows[] = {
        {"Ab1", "65-66-49-"},
        {"ann", "65-78-78-"},
        {"ANN", "65-78-78-"},   // names differing in case share a folder
        {"", ""},
        {"\xC3\xA9", "201-"},                     // é becomes É
        {"\xF0\x9F\x90\xB6", "55357-56374-"},     // a dog face: two code units
    };
    for (const auto& r : rows) EXPECT_EQ(getProfileIdByName(r.name), r.id) << r.name;
    TProfile p;
    p.name = "Ab1";
    EXPECT_EQ(p.folder(), myDocsFolder + "/Profiles/65-66-49-");
}

// What a save writes (the players' list, each profile and its board, and
// their copies) reads the same by the earlier reading rule, whatever the
// names hold.
TEST_F(ProfileFile, EveryFileASaveWritesReadsAsBefore) {
    std::vector<TProfileRef> players;
    for (const char* name : {"Ab1", " Ann, Jr ", "Zo\xc3\xab \"Z\"", "\xe4\xb8\xad = {x}", "a\tb,"}) {
        auto p = sample();
        p->name = name;
        // A tip is taken once.
        p->lekcjeTutoriala.erase(std::remove(p->lekcjeTutoriala.begin(), p->lekcjeTutoriala.end(), nullptr),
                                 p->lekcjeTutoriala.end());
        players.push_back(p);
    }
    testing::internal::CaptureStdout();
    TProfileManager m;
    m.loadProfiles();
    m.profiles = players;
    m.profile = players[0];
    m.save();
    for (const auto& p : players) ASSERT_TRUE(p->save());
    testing::internal::GetCapturedStdout();
    resetBoardGame();
    size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(profilesDir())) {
        const std::string text = e.is_regular_file() ? readAll(e.path()) : "";
        if (text.find('{') == std::string::npos) continue;   // the fake jigsaws
        SCOPED_TRACE(e.path().string());
        ++files;
        // As the reader decodes it: a name beyond ASCII writes UTF-16.
        const auto doc = loadPickedZCMFile(e.path().string());
        EXPECT_EQ(reading_rules::entryDifferences(doc->_txt), std::vector<std::string>{});
        EXPECT_EQ(doc->_strayQuoteAt, "");
        EXPECT_EQ(reading_rules::levelDifferences(*doc), std::vector<std::string>{});
    }
    EXPECT_GE(files, 2 * players.size() + 1);
}

TEST_F(ProfileFile, IsWrittenEntryByEntryInItsOrder) {
    auto p = sample();
    boardGame().levelTime = [] { return 42; };
    ASSERT_TRUE(p->save());
    resetBoardGame();
    const auto dir = profilesDir() / "65-66-49-";
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "questlevel.lvl"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "puzzleLevel.dat"));
    std::string slots;
    for (int n = 1; n <= 6; ++n)
        slots += "\n\t\tpowerUp" + std::to_string(n) + " {\n\t\t\tdata = " + std::to_string((n - 1) * 3) +
                 "\n\t\t\taktywny = " + std::to_string((n - 1) % 2) + "\n\t\t}\n";
    const std::string golden =
        "profile {\n"
        "\tname = \"Ab1\"\n"
        "\tnrLevelu = 23\n"
        "\tnrStage = 2\n"
        "\tpuzzles = 7\n"
        "\tscore = 16777216\n"
        "\tgameType = \"MAIN-GAME\"\n"
        "\tgameMode = \"RELAXED\"\n"
        "\tulozone = 1\n"
        "\tcreditedLevel = 0\n"
        "\trevealDog = 1\n"
        "\tsaveOrder = " + std::to_string(p->saveOrder) + "\n"
        "\tquestLevel = 1\n"
        // The marks of the level and jigsaw bytes it belongs with.
        "\tlevelMark = \"" + plat::fileMark((dir / "questlevel.lvl").string()) + "\"\n"
        "\tlevelTime = 42\n"
        "\tjigsawMark = \"" + plat::fileMark((dir / "puzzleLevel.dat").string()) + "\"\n"
        "\tpuzzleLevel = 1\n"
        "\tactivePuzzles {\n\t\ti = 2\n\t\tpuzzle1 = 4\n\t\tpuzzle2 = 9\n\t}\n\n"
        "\tdogies {\n\t\ti = 1\n\t\tdog1 = 1\n\t}\n\n"
        "\tpowerUps {\n" + slots + "\n\t}\n\n"
        "\ttutorial {\n\t\ttips = 2\n\t\ttip1 = \"first-match\"\n\t\ttip2 = \"power-up\"\n\t}\n\n"
        "}\n\n";
    EXPECT_EQ(readAll(dir / "profile.dat"), golden);
}

TEST_F(ProfileFile, RoundTripKeepsEveryFieldAndList) {
    auto p = sample();
    ASSERT_TRUE(p->save());
    tipPool = {"first-match", "first-chain", "power-up"};
    auto q = loadProfile((profilesDir() / "65-66-49-" / "profile.dat").string());
    EXPECT_EQ(q->name, "Ab1");
    EXPECT_EQ(q->nrLevelu, 23);
    EXPECT_EQ(q->nrStageu, 2);
    EXPECT_EQ(q->puzzles, 7);
    EXPECT_EQ(q->score, 16777216);
    EXPECT_EQ(q->gameType, "MAIN-GAME");
    EXPECT_EQ(q->gameMode, "RELAXED");
    EXPECT_EQ(q->ulozone, 1);
    EXPECT_EQ(q->revealDog, 1);
    EXPECT_EQ(q->pies, dogs[1]);   // the dog of the stage number
    ASSERT_TRUE(q->questLevel);
    EXPECT_EQ(q->questLevel->rows, 5);
    EXPECT_EQ(q->questLevel->cols, 6);
    ASSERT_TRUE(q->puzzleLevel);
    EXPECT_EQ(jigsawsLoaded.back(), (profilesDir() / "65-66-49-" / "puzzleLevel.dat").string() + " 0");
    ASSERT_EQ(q->activePuzzles.size(), 2u);
    EXPECT_EQ(q->activePuzzles[0]->id, 4);
    EXPECT_EQ(q->activePuzzles[1]->id, 9);
    EXPECT_EQ(q->activePuzzles[1], q->puzzleLevel->getPuzzleById(9));
    ASSERT_EQ(q->bylyPsy.size(), 1u);
    EXPECT_EQ(q->bylyPsy[0], dogs[0]);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(q->powerUp[size_t(k)]->n, k + 1);
        EXPECT_EQ(q->powerUp[size_t(k)]->data, k * 3);
        EXPECT_EQ(q->powerUp[size_t(k)]->aktywny, k % 2);
    }
    ASSERT_EQ(q->lekcjeTutoriala.size(), 2u);
    EXPECT_EQ(q->lekcjeTutoriala[1]->id, "power-up");
    EXPECT_EQ(tipPool, std::vector<std::string>{"first-chain"});   // started tips leave the pool
}

TEST_F(ProfileFile, WithoutAQuestLevelAStaleLevelFileIsIgnored) {
    auto p = sample();
    ASSERT_TRUE(p->save());
    p->questLevel = nullptr;
    ASSERT_TRUE(p->save());
    const auto dir = profilesDir() / "65-66-49-";
    const std::string text = readAll(dir / "profile.dat");
    EXPECT_NE(text.find("questLevel = 0"), std::string::npos);
    EXPECT_EQ(text.find("levelTime"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "questlevel.lvl"));
    EXPECT_FALSE(loadProfile((dir / "profile.dat").string())->questLevel);
}

// A stored quest level that is gone, with its copy, would leave an empty
// board, won at once: the catalogue's level of the profile's number takes its place.
TEST_F(ProfileFile, LostQuestLevelStartsTheLevelOver) {
    catalogueLevel(23, 7, 8);
    const auto dir = profilesDir() / "65-66-49-";
    auto p = sample();
    ASSERT_TRUE(p->save());
    std::filesystem::remove(dir / "questlevel.lvl");
    std::filesystem::remove(dir / "questlevel.lvl.bak");
    auto q = loadProfile((dir / "profile.dat").string());
    ASSERT_TRUE(q->questLevel);
    EXPECT_EQ(q->questLevel->rows, 7);
    EXPECT_EQ(q->questLevel->cols, 8);
    // Without that level in the list the quest cannot be resumed, and the
    // profile still loads.
    levelManager = TLevelManager();
    q = loadProfile((dir / "profile.dat").string());
    EXPECT_FALSE(q->questLevel);
    EXPECT_EQ(q->canResumeQuest(), 0);
}

// The stage's dog (2 here) gives the jigsaw, never dog 1's default, and the
// collected pieces stay collected on it.
TEST_F(ProfileFile, MissingJigsawTakesTheStageDogsFromTheResourceFolder) {
    auto p = sample();
    ASSERT_TRUE(p->save());
    std::filesystem::remove(profilesDir() / "65-66-49-" / "puzzleLevel.dat");
    std::filesystem::remove(profilesDir() / "65-66-49-" / "puzzleLevel.dat.bak");
    auto q = loadProfile((profilesDir() / "65-66-49-" / "profile.dat").string());
    EXPECT_EQ(jigsawsLoaded.back(), bdir + dogs[1]->puzzleLevel + " 1");
    EXPECT_EQ(q->countActivePuzzles(), 2);
    // So does a profile that stored none.
    p->puzzleLevel = nullptr;
    p->activePuzzles.clear();
    ASSERT_TRUE(p->save());
    q = loadProfile((profilesDir() / "65-66-49-" / "profile.dat").string());
    EXPECT_EQ(jigsawsLoaded.back(), bdir + dogs[1]->puzzleLevel + " 1");
    EXPECT_TRUE(q->activePuzzles.empty());
    // A player of the first stage, or of none, has dog 1's.
    p->nrStageu = 1;
    p->pies = nullptr;
    ASSERT_TRUE(p->save());
    loadProfile((profilesDir() / "65-66-49-" / "profile.dat").string());
    EXPECT_EQ(jigsawsLoaded.back(), bdir + DEFAULT_JIGSAW + " 1");
}

TEST_F(ProfileFile, MissingFileGivesTheEmptyDefaults) {
    auto q = loadProfile((profilesDir() / "nobody" / "profile.dat").string());
    EXPECT_EQ(q->name, "");
    EXPECT_EQ(q->nrLevelu, 0);
    EXPECT_EQ(q->gameMode, "");   // not "TIMED"
    EXPECT_FALSE(q->pies);
    EXPECT_FALSE(q->questLevel);
    EXPECT_TRUE(q->bylyPsy.empty());
}

// Hand-edited or damaged files: one line at most, bounded lists, no stall.
TEST_F(ProfileFile, HostileFilesLoadQuicklyWithBoundedLists) {
    const struct { const char* what; std::string text; } rows[] = {
        {"huge counts", "profile {\n name = \"X\"\n dogies {\n i = 1e30\n }\n tutorial {\n tips = 2000000000\n }\n"
                        " activePuzzles {\n i = 99999999\n }\n puzzleLevel = 0\n}\n"},
        {"negative counts", "profile {\n dogies {\n i = -5\n }\n tutorial {\n tips = -1\n }\n}\n"},
        {"numbers out of range", "profile {\n nrLevelu = 1e20\n score = nan\n nrStage = -1e12\n}\n"},
        {"unbalanced braces", "profile {\n name = \"X\"\n dogies {\n i = 3\n"},
        {"not a profile", std::string("\x89PNG\r\n\x1a\n\0\0{{{}}}}", 17)},
    };
    for (const auto& r : rows) {
        const auto file = profilesDir() / "hostile" / "profile.dat";
        writeAll(file, r.text);
        testing::internal::CaptureStdout();
        const auto t0 = std::chrono::steady_clock::now();
        auto q = loadProfile(file.string());
        const auto took = std::chrono::steady_clock::now() - t0;
        testing::internal::GetCapturedStdout();
        // Only a runaway loop over a hostile count comes near this: a busy
        // machine takes milliseconds.
        EXPECT_LT(took, std::chrono::seconds(60)) << r.what;
        EXPECT_LE(q->bylyPsy.size(), size_t(TProfile::MAX_LIST)) << r.what;
        EXPECT_LE(q->lekcjeTutoriala.size(), size_t(TProfile::MAX_LIST)) << r.what;
        EXPECT_LE(q->activePuzzles.size(), size_t(TProfile::MAX_LIST)) << r.what;
        EXPECT_GE(q->nrLevelu, 0) << r.what;
    }
}

}  // namespace
