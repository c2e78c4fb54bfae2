// A hole holds nothing, whichever layer a designer paints and in whichever
// order: painted, saved, loaded back into the editor and played, the hole
// stays empty and the floor beside it keeps its own.
#include "editor_fixture.h"

namespace fs = std::filesystem;

namespace {

// What a cell holds beyond its floor, as text: "chip", "creator", "chain2"...
std::string layers(const TTile& t) {
    std::string out;
    if (t.chip) out += "chip ";
    if (t.creator) out += "creator ";
    if (t.chain) out += "chain" + std::to_string(t.chain) + " ";
    return out.empty() ? "nothing" : out.substr(0, out.size() - 1);
}

// The value of column c in the row r of a level file's group ("chips", "chain").
std::string fileCell(const std::string& file, const std::string& group, int r, int c) {
    const size_t at = file.find("\t" + group + " {");
    const size_t row = file.find("row" + std::to_string(r) + " = \"", at);
    if (at == std::string::npos || row == std::string::npos) return "?";
    std::istringstream in(file.substr(row + 8, file.find('"', row + 8) - row - 8));
    std::string v;
    for (int k = 0; k <= c; ++k) in >> v;
    return v;
}

}  // namespace

TEST_F(EditorTest, EveryLayerTimesAHolePaintedSavedReloadedAndPlayed) {
    const TEditorItem hole = eng().getTileData(0);
    const TEditorItem creator = ed.editedTile[0], chain1 = ed.editedTile[1], chain2 = ed.editedTile[2];
    const TEditorItem chip = eng().getChipData(2), bonus = eng().getBonusChipData(101),
                      puzzle = eng().getChipData(7);
    struct Layer {
        const char* name;
        std::vector<TEditorItem> brushes;
    };
    const std::vector<Layer> table = {
        {"chip", {chip}},       {"bonus chip", {bonus}},   {"puzzle chip", {puzzle}},
        {"creator", {creator}}, {"single chain", {chain1}}, {"double chain", {chain2}},
        {"all at once", {puzzle, creator, chain2}},
    };
    const fs::path dir = fs::path(tmp) / "holes";
    fs::create_directories(dir);
    std::vector<fs::path> saved;
    for (const Layer& layer : table)
        for (bool holeFirst : {false, true}) {
            const std::string name = std::string(layer.name) + (holeFirst ? ", hole first" : ", hole over it");
            SCOPED_TRACE(name);
            // The hole at (1, 1); new chips come in along the top row.
            board({"1212", "2121", "1212"});
            ed.level->availableChips = {eng().getChipData(1), eng().getChipData(2), eng().getChipData(3)};
            for (int c = 0; c < 4; ++c) at(0, c).creator = 1;
            const auto paint = [&](const TEditorItem& brush) {
                ed.picked = brush;
                clickCell(1, 1);
            };
            if (holeFirst) paint(hole);
            for (const auto& brush : layer.brushes) paint(brush);
            if (!holeFirst) {
                EXPECT_NE(layers(at(1, 1)), "nothing");   // the layer took on the floor
                paint(hole);
            }
            EXPECT_EQ(at(1, 1).tileId(), 0);
            EXPECT_EQ(layers(at(1, 1)), "nothing");
            // The floor around keeps what it held.
            EXPECT_EQ(layers(at(0, 1)), "chip creator");
            EXPECT_EQ(text(), "1212\n2#21\n1212\n");

            const fs::path file = dir / (std::to_string(saved.size()) + ".lvl");
            dialogAnswer = file.string();
            ed.level_SAVE();
            const std::string bytes = fileBytes(file);
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(fileCell(bytes, "tiles", 1, 1), "0");
            EXPECT_EQ(fileCell(bytes, "chips", 1, 1), "0");
            EXPECT_EQ(fileCell(bytes, "chain", 1, 1), "0");
            EXPECT_EQ(bytes.find("= 1, 1\n"), std::string::npos) << bytes;   // no creator entry at (1, 1)
            saved.push_back(file);

            ed.level_NEW();
            ed._load_level(file.string());
            ASSERT_EQ(ed.fileName, file.string());
            EXPECT_EQ(layers(at(1, 1)), "nothing");
            EXPECT_EQ(text(), "1212\n2#21\n1212\n");
        }

    // Played as the game does: nothing is made on the hole, falls into it or
    // stands on it, move after move (the player's own check covers holes).
    for (const fs::path& file : saved) {
        SCOPED_TRACE(file.string());
        THeadlessPlayer player(makePlainEngine());
        ASSERT_TRUE(player.bindLevelFile(file.string()));
        for (int move = 0; move < 6; ++move) {
            player.playMove();
            std::string why;
            ASSERT_TRUE(player.invariantHolds(&why)) << "move " << move << ": " << why;
        }
        EXPECT_EQ(layers(*player.engine().cell(1, 1)), "nothing");
    }
}
