// The pop-up, the name entry, the quest-continue dialog and the mode
// selection, driven frame by frame.
#include "screens_fixture.h"

#include <cmath>

#include "gui/textwidget.h"
#include "core/fontcache.h"
#include "core/txtfile.h"
#include "platform/text.h"
#include "profiles/manager.h"
#include "screens/entertext.h"
#include "screens/freeplay.h"
#include "screens/respaths.h"
#include "app/folders.h"
#include "app/frame.h"
#include "screens/modeselection.h"
#include "screens/popup.h"

namespace {

// ------------------------------------------------------------------ pop-up

class PopUpTest : public ScreensTest {
protected:
    TPopUp pop;
    void SetUp() override {
        ScreensTest::SetUp();
        pop.setup();
    }
    // Opens the dialog and does `act` in the frame where it is fully shown.
    int answer(int showNo, const std::function<void()>& act) {
        pop.img = showNo ? pop.img1 : pop.img2;
        pop.prepare("Are you sure?", nullptr, showNo);
        bool done = false;
        EXPECT_TRUE(run([&] { return pop.frame(); }, [&](int) {
            if (!done && pop.alpha == 1) {
                act();
                done = true;
            }
        }));
        return pop.wynik;
    }
};

TEST_F(PopUpTest, AnswersByButtonAndKey) {
    auto key = [](int k) { return [k] { plat::headless::pressKey(k); }; };
    // Enter answers Yes only where the caller allows it (quitting, a message):
    // a question that drops work waits, here until Escape.
    auto thenEscape = [this](int k) {
        return [this, k] {
            plat::headless::pressKey(k);
            plat::headless::onFlip([this] {
                if (pop.alpha == 1) plat::headless::pressKey(plat::key::Escape);
            });
        };
    };
    auto enterThenEscape = thenEscape(plat::key::Enter);
    const struct { const char* what; int showNo; bool enterSaysYes; std::function<void()> act; int expected; } rows[] = {
        {"yes button", 1, false, [this] { clickOn(pop.Gui, "yes"); }, 1},
        {"Enter where it may say yes", 1, true, key(plat::key::Enter), 1},
        {"Enter on a question that drops work", 1, false, enterThenEscape, 0},
        {"no button", 1, false, [this] { clickOn(pop.Gui, "no"); }, 0},
        {"Escape", 1, true, key(plat::key::Escape), 0},
        {"information: yes", 0, true, [this] { clickOn(pop.Gui, "yes"); }, 1},
        {"information: Enter", 0, true, key(plat::key::Enter), 1},
        {"information: Escape", 0, true, key(plat::key::Escape), 0},
        // Space closes a message, as the desktop's boxes do; a question waits.
        {"information: Space", 0, false, key(plat::key::Space), 1},
        {"Space on a question", 1, true, thenEscape(plat::key::Space), 0},
        {"Enter and Escape at once", 1, true, [] {
             plat::headless::pressKey(plat::key::Enter);
             plat::headless::pressKey(plat::key::Escape);
         }, 0},
    };
    for (const auto& r : rows) {
        pop.enterSaysYes = r.enterSaysYes;
        EXPECT_EQ(answer(r.showNo, r.act), r.expected) << r.what;
        plat::headless::onFlip({});
    }
}

// The first answer stands, also when given while fading in: a second click
// or key while the box fades out is a hand that clicked twice. Nothing made
// on the box's frames is left for the screen beneath.
TEST_F(PopUpTest, TheFirstAnswerStands) {
    pop.prepare("Hello", nullptr, 0);
    EXPECT_EQ(pop.Gui->getItem("no")->_v, 0);
    EXPECT_EQ(pop.Gui->getItem("no")->_a, 0);
    struct Act { int flip; std::function<void()> act; };
    auto press = [this](const char* id) { return [this, id] { pressOn(pop.Gui, id); }; };
    auto key = [](int k) { return [k] { plat::headless::pressKey(k); }; };
    const std::function<void()> up = release;
    const struct { const char* what; bool enterSaysYes, fullyShown; std::vector<Act> acts; int expected; } rows[] = {
        {"No, then Yes while fading", false, true, {{0, press("no")}, {1, up}, {3, press("yes")}, {4, up}}, 0},
        {"Yes, then No while fading", false, true, {{0, press("yes")}, {1, up}, {3, press("no")}, {4, up}}, 1},
        {"quit: Escape, then Enter", true, true, {{0, key(plat::key::Escape)}, {2, key(plat::key::Enter)}}, 0},
        {"quit: Enter, then Escape", true, true, {{0, key(plat::key::Enter)}, {2, key(plat::key::Escape)}}, 1},
        // Fading in it takes nothing: the Escapes made once it is up answer.
        {"while fading in: Enter where it may say yes, then Escape", true, false,
         {{0, [this] {
               EXPECT_FALSE(pop.live.now());
               plat::headless::pressKey(plat::key::Enter);
           }},
          {4, key(plat::key::Escape)}}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        plat::headless::advanceClock(1000);   // a later question: no double click of the last one's
        deltaUpdate();   // its first frame is a frame long: the box fades in
        plat::headless::pressKey(plat::key::Enter);   // before the call: answers nothing
        pop.img = pop.img1;
        pop.enterSaysYes = r.enterSaysYes;
        int flips = 0, from = -1;
        plat::headless::onFlip([&] {
            ++flips;
            // As its buttons were drawn: they follow the box a frame behind.
            const float shown = pop.Gui->getItem("yes")->_alpha;
            if (from < 0 && (r.fullyShown ? shown == 1 && pop.live.now() : pop.alpha > 0)) from = flips;
            if (from < 0) return;
            for (const Act& a : r.acts)
                if (flips == from + a.flip) a.act();
            // Until the box has gone, a key and a press on every frame.
            if (flips > from + r.acts.back().flip) {
                plat::headless::pressKey(plat::key::Escape);
                plat::headless::pressMouse(1);
            }
        });
        EXPECT_EQ(pop.mainLoop("Are you sure?", nullptr, 1), r.expected);
        plat::headless::onFlip({});
        plat::headless::releaseMouse(1);
    }
}

TEST_F(PopUpTest, MessageStartsHigherTheLongerItIs) {
    auto t1 = pop.Gui->getItemAs<TText>("t1");
    pop.prepare("", nullptr, 1);
    EXPECT_EQ(t1->dim->y, 354);
    pop.prepare("A long message that wraps over several lines of the pop-up panel for sure", nullptr, 1);
    const int h = t1->countH();
    EXPECT_GT(h, 40);
    EXPECT_EQ(t1->dim->y, 354 - h / 2);
}

// -------------------------------------------------------------- name entry

class EnterTextTest : public ScreensTest {
protected:
    TEnterText entry;
    void SetUp() override {
        ScreensTest::SetUp();
        entry.setup();
    }
    // Types `chars` one per frame once the dialog is fully shown, then `end`.
    std::string type(const std::string& initial, int noCancel, const std::vector<int>& chars, int end = 13) {
        entry.prepare(nullptr, initial, "Name?", noCancel);
        size_t next = 0;
        bool ended = false;
        EXPECT_TRUE(run([&] { return entry.frame(); }, [&](int) {
            if (entry.alpha != 1 || ended) return;
            if (next < chars.size()) plat::headless::typeChar(chars[next++]);
            else {
                plat::headless::typeChar(end);
                ended = true;
            }
        }));
        return entry.entry;
    }
    static std::vector<int> codes(const std::string& s) { return std::vector<int>(s.begin(), s.end()); }
};

TEST_F(EnterTextTest, TakesLettersAndDigitsUpToFifteen) {
    const struct { const char* what; std::string initial; std::vector<int> chars; std::string expected; } rows[] = {
        {"letters and digits", "", codes("Ab1"), "Ab1"},
        {"space, hyphen, underscore, slash, accent", "", {'x', ' ', '-', '_', '/', 233, 'y'}, "xy"},
        {"a sixteenth letter", "", codes("abcdefghijklmnopq"), "abcdefghijklmno"},
        {"backspace makes room", "", [] {
             auto c = codes("abcdefghijklmno");
             c.push_back(8);
             c.push_back('Z');
             return c;
         }(), "abcdefghijklmnZ"},
        {"backspace on empty", "", {8, 8, 'k'}, "k"},
        {"long initial text kept", "ThisNameIsMuchTooLong!", codes("x"), "ThisNameIsMuchTooLong!"},
    };
    for (const auto& r : rows) EXPECT_EQ(type(r.initial, 0, r.chars), r.expected) << r.what;
}

TEST_F(EnterTextTest, EnterNeedsTextAndEscapeAlwaysCancels) {
    // Enter on an empty entry does nothing, and ok stays hidden until a letter.
    entry.prepare(nullptr, "", "Name?", 1);
    EXPECT_EQ(entry.Gui->getItem("cancel")->_v, 0);
    for (int n = 0; n < 40; ++n) {
        if (entry.alpha == 1 && n == 30) plat::headless::typeChar(13);
        EXPECT_FALSE(entry.frame());
    }
    EXPECT_EQ(entry.Gui->getItem("ok")->_v, 0);
    plat::headless::typeChar('q');
    entry.frame();
    entry.frame();
    EXPECT_EQ(entry.Gui->getItem("ok")->_v, 1);
    // Escape returns the marker even without a cancel button.
    EXPECT_EQ(type("Bob", 1, {}, 27), "//");
    EXPECT_EQ(type("", 0, codes("ab"), 27), "//");
}

TEST_F(EnterTextTest, KeysBeforeTheDialogOrWhileItFadesInAreDropped) {
    plat::headless::typeChar('z');
    entry.prepare(nullptr, "", "Name?", 0);
    entry.frame();
    plat::headless::typeChar('x');   // while it fades in
    for (int n = 0; n < 400 && !entry.live.now(); ++n) entry.frame();
    for (char c : std::string("abc")) plat::headless::typeChar(c);   // several in one frame
    EXPECT_TRUE(run([&] { return entry.frame(); }, [&](int) {
        if (entry.entry == "abc") plat::headless::typeChar(13);
    }));
    EXPECT_EQ(entry.entry, "abc");
}

// OK acts after the characters typed before it, whether they came in the
// frames before its press or in the same frame; once OK or cancel is taken,
// nothing typed or clicked while the dialog fades changes the result.
TEST_F(EnterTextTest, OkActsAfterTheKeysTypedBeforeItAndTheFirstChoiceStands) {
    auto type = [](std::string keys) { return [keys] { for (char c : keys) plat::headless::typeChar(c); }; };
    auto press = [this](const char* id) { return [this, id] { pressOn(entry.Gui, id); }; };
    auto clickOk = [this] { clickOn(entry.Gui, "ok"); };
    const std::function<void()> up = release;
    struct Act { int frame; std::function<void()> act; };
    const struct { const char* what; const char* initial; std::vector<Act> acts; const char* expected; } rows[] = {
        {"rename: Backspaces, Max and OK in one frame", "Rex", {{0, [&] { type("\b\b\bMax")(); clickOk(); }}},
         "Max"},
        // OK shows once there is a name: a press made before it showed is not its.
        {"new: a name and OK in one frame, then OK once it shows", "",
         {{0, [&] { type("bob")(); clickOk(); }}, {4, clickOk}}, "bob"},
        {"new: a name, OK pressed the next frame", "", {{0, type("b")}, {1, type("o")}, {2, press("ok")}, {3, up}},
         "bo"},
        {"OK, then a Backspace while fading", "Rex", {{0, press("ok")}, {1, up}, {2, type("\b")}}, "Rex"},
        {"cancel, then a letter and OK", "Rex", {{0, press("cancel")}, {1, up}, {2, type("a")}, {3, press("ok")},
                                                 {4, up}}, "//"},
        {"Enter, then a letter", "Rex", {{0, type("\ra")}}, "Rex"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        entry.prepare(nullptr, r.initial, "Name?", 0);
        int from = -1;
        EXPECT_TRUE(run([&] { return entry.frame(); }, [&](int n) {
            if (from < 0 && entry.alpha == 1) from = n;
            for (const Act& a : r.acts)
                if (from >= 0 && n == from + a.frame) a.act();
        }));
        EXPECT_EQ(entry.entry, r.expected);
    }
}

// Every name a player can have, where it is drawn: in the name field (the
// inside of the panel's bar, x 372..651, y 314..367, with the caret after
// it) and in the profile manager's row (its stripe, x 360..620, one row 24
// px high): whole, in smaller letters where it is wide, inside the box.
TEST_F(EnterTextTest, EveryNameIsDrawnWholeInsideTheNameFieldAndItsListRow) {
    struct Drawn {
        std::string text;
        float x1, y1, x2, y2;
        const plat::Font* font;
    };
    // The fill of the name (not its shadow or outline) and, in the field, the
    // caret, with the width of the font each was drawn in.
    auto drawnIn = [](int r, int g, int b) {
        std::vector<Drawn> out;
        for (const auto& d : plat::headless::drawLog()) {
            if (d.r != r || d.g != g || d.b != b) continue;
            if (d.kind == plat::headless::DrawCall::Rect) out.push_back({"caret", d.x, d.y, d.x + d.w, d.y + d.h, nullptr});
            if (d.kind != plat::headless::DrawCall::Text) continue;
            plat::FontRef f;
            for (const auto& e : TMyFont::listaFontow)
                if (e->font.get() == d.font) f = e->font;
            plat::setFont(f);
            out.push_back({d.text, d.x, d.y, d.x + float(plat::textWidth(d.text)), d.y + float(plat::textHeight("A")), d.font});
        }
        return out;
    };
    TProfileManager list;
    list.setup();
    list.alpha = 1;
    const struct {
        const char* what;
        std::string name;
    } names[] = {
        {"short", "Ann"},
        {"15 W", std::string(15, 'W')},
        {"15 M", std::string(15, 'M')},
        {"mixed", "WoMaWiMuWeMoWaM"},
        {"wide two-byte letters", [] {
             std::string s;
             for (int i = 0; i < 15; ++i) s += i % 2 ? "\xC5\x92" : "\xC3\x86";   // Æ and Œ
             return s;
         }()},
        {"mixed with two-byte letters", "Zo\xC3\xABW\xC3\x89MWM\xC3\x96WMWMWM"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.what);
        entry.prepare(nullptr, n.name, "Name?", 0);
        entry.alpha = 1;
        entry.switch_ = 1;
        plat::headless::clearDrawLog();
        entry._drawEntry();
        const auto field = drawnIn(247, 222, 113);
        ASSERT_EQ(field.size(), 2u);
        EXPECT_EQ(field[0].text, n.name);
        for (const auto& d : field) {
            EXPECT_GE(d.x1, 372) << d.text;
            EXPECT_LE(d.x2, 651) << d.text;
            EXPECT_GE(d.y1, 314) << d.text;
            EXPECT_LE(d.y2, 367) << d.text;
        }
        EXPECT_LE(field[0].x2, field[1].x2);   // the caret after the name
        if (n.name == "Ann") {
            EXPECT_EQ(field[0].font, entry.font.get());   // a name that fits keeps its size
        }

        auto p = std::make_shared<TProfile>();
        p->name = n.name;
        list._profilesList = {p};
        plat::headless::clearDrawLog();
        list._drawProfiles();
        const auto row = drawnIn(247, 222, 113);
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].text, n.name);
        EXPECT_GE(row[0].x1 - 1, 360);   // with its outline
        EXPECT_LE(row[0].x2 + 1, 620);
        EXPECT_GE(row[0].y1, 191);
        EXPECT_LE(row[0].y2, 215);
    }
    // A name longer than any a child can type (kept from a file) shows its
    // end, where typing goes on.
    entry.prepare(nullptr, std::string(22, 'W') + "end", "Name?", 0);
    entry.alpha = 1;
    plat::headless::clearDrawLog();
    entry._drawEntry();
    const auto longOne = drawnIn(247, 222, 113);
    ASSERT_FALSE(longOne.empty());
    EXPECT_TRUE(longOne[0].text.ends_with("WWend")) << longOne[0].text;
    EXPECT_GE(longOne[0].x1, 372);
    EXPECT_LE(longOne[0].x2, 651);
}

// ------------------------------------------------------- quest continuation

class QuestContinueTest : public ScreensTest {
protected:
    TQuestContinue dialog;
    std::vector<int> answers;   // what the confirmation says, in turn
    int asked = 0;
    std::string question;       // the confirmation's text, last asked
    void SetUp() override {
        ScreensTest::SetUp();
        dialog.setup();
        TQuestContinue::ask = [this](const std::string& q, TEkran*) {
            question = q;
            return asked < int(answers.size()) ? answers[size_t(asked++)] : 0;
        };
    }
    void TearDown() override {
        TQuestContinue::ask = [](const std::string& t, TEkran* e) { return yesOrNo(t, e); };
        profileManager = TProfileManager();
        ScreensTest::TearDown();
    }
    std::string choose(const std::vector<std::pair<int, std::function<void()>>>& acts) {
        dialog.prepare(nullptr);
        // Frames counted from its first whole one: fading in it takes nothing.
        int from = -1;
        EXPECT_TRUE(run([&] { return dialog.frame(); }, [&](int n) {
            if (from < 0 && dialog.live.now()) from = n;
            for (const auto& a : acts)
                if (from >= 0 && a.first == n - from) a.second();
        }));
        return dialog.wynik;
    }
};

TEST_F(QuestContinueTest, ResumeNewOrBack) {
    EXPECT_EQ(choose({{30, [] { plat::headless::pressKey(plat::key::Escape); }}}), "");
    EXPECT_EQ(choose({{30, [this] { clickOn(dialog.Gui, "resume"); }}}), "RESUME");
    EXPECT_EQ(choose({{30, [this] { clickOn(dialog.Gui, "exit"); }}}), "");
    // "new", then no: still open with live buttons; then yes.
    answers = {0, 1};
    EXPECT_EQ(choose({{30, [this] { clickOn(dialog.Gui, "new"); }}, {40, [this] { clickOn(dialog.Gui, "new"); }}}),
              "NEW");
    EXPECT_EQ(asked, 2);
    // The first choice stands while it fades out: a later one, or "new"
    // (which would ask again), is not taken.
    EXPECT_EQ(choose({{8, [this] { clickOn(dialog.Gui, "resume"); }},
                      {10, [] { plat::headless::pressKey(plat::key::Escape); }}}),
              "RESUME");
    asked = 0;
    answers = {1};
    EXPECT_EQ(choose({{30, [this] { pressOn(dialog.Gui, "resume"); }},
                      {31, release},
                      {33, [this] { pressOn(dialog.Gui, "new"); }},
                      {34, release}}),
              "RESUME");
    EXPECT_EQ(asked, 0);
}

// A new quest clears the gallery: when the player has found dogs, the
// question says they go home; with none, it is the plain question.
TEST_F(QuestContinueTest, TheNewQuestQuestionSaysWhenFoundDogsWouldGoHome) {
    const auto txt = loadTxtFile(bdir + res::RESUME_TXT);
    const std::string plain = readTxtData(txt, 4), dogsHome = readTxtData(txt, 7);
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(dogsHome.find("dogs you have found will go back home"), std::string::npos) << dogsHome;
    EXPECT_EQ(dogsHome.rfind(plain, 0), 0u) << "it still asks the same question first";
    const struct {
        bool player;
        int dogs;
        const std::string& asks;
    } rows[] = {{true, 3, dogsHome}, {true, 1, dogsHome}, {true, 0, plain}, {false, 0, plain}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.dogs) + " dogs" + (r.player ? "" : ", no player"));
        profileManager = TProfileManager();
        if (r.player) {
            profileManager.profile = std::make_shared<TProfile>();
            profileManager.profile->bylyPsy.assign(size_t(r.dogs), std::make_shared<TDogRecord>());
        }
        question.clear();
        answers = {0};
        asked = 0;
        EXPECT_EQ(choose({{30, [this] { clickOn(dialog.Gui, "new"); }},
                          {40, [] { plat::headless::pressKey(plat::key::Escape); }}}),
                  "");
        EXPECT_EQ(question, r.asks);
        // Asking changes nothing: the dogs stay until the quest really starts.
        if (r.player) {
            EXPECT_EQ(profileManager.profile->bylyPsy.size(), size_t(r.dogs));
        }
    }
}

// ---------------------------------------------------------- free-play shells

// They load nothing; given the quest-continue layout (the same three
// buttons), the continue shell answers on the frame of the choice, unfaded.
TEST_F(ScreensTest, FreePlayShellsLoadNothingAndAnswerAtOnce) {
    TFreePlay play;
    TFreePlayContinue cont;
    play.setup();
    cont.setup();
    EXPECT_FALSE(play.Gui || play.img || cont.Gui);
    EXPECT_EQ(play.mainLoop(nullptr), "");   // nothing to wait for without its button

    cont.Gui = loadGui(bdir + res::RESUME_GUI);
    for (auto button : {std::pair{"resume", "RESUME"}, {"new", "NEW"}, {"exit", ""}, {"", ""}}) {
        // Plain names, not a structured binding: the lambda below captures them.
        const char* id = button.first;
        const char* result = button.second;
        cont.prepare(nullptr);
        cont.wynik = "?";
        int frames = 0;
        EXPECT_TRUE(run([&] { ++frames; return cont.frame(); }, [&](int n) {
            if (n == 3 && *id) clickOn(cont.Gui, id);
            if (n == 3 && !*id) plat::headless::pressKey(plat::key::Escape);
        }));
        EXPECT_EQ(cont.wynik, result) << id;
        EXPECT_EQ(frames, *id ? 5 : 4) << id;   // a click: its press, then its release
        EXPECT_EQ(cont.alpha, 1.0f) << id;
    }
}

// ------------------------------------------------------------ mode selection

class ModeSelectionTest : public ScreensTest {
protected:
    TModeSelection mode;
    void SetUp() override {
        ScreensTest::SetUp();
        mode.setup();
        TModeSelection::menu = nullptr;
    }
};

TEST_F(ModeSelectionTest, ClicksCountOnlyWhileTheButtonsAreShown) {
    for (const char* choice : {"timed", "relaxed"}) {
        mode.prepare();
        int frames = 0;
        bool chosen = false;
        EXPECT_TRUE(run([&] { return mode.frame(); }, [&](int n) {
            frames = n;
            if (n == 5) clickOn(mode.Gui, "relaxed");   // the panel is still growing
            if (n == 8) {
                plat::headless::pressKey(plat::key::Enter);
                plat::headless::pressKey(plat::key::Space);
            }
            if (!chosen && mode.dAlpha == 1 && mode.alpha == 1) {
                clickOn(mode.Gui, choice);
                chosen = true;
            } else if (chosen && mode.alpha < 1 && mode.alpha > 0) {
                clickOn(mode.Gui, std::string(choice) == "timed" ? "relaxed" : "timed");   // closing: ignored
            }
        }));
        EXPECT_EQ(mode.wynik, plat::text::upper(choice));
        EXPECT_GT(frames, 60);   // grow, show, choose, hide, shrink
        EXPECT_EQ(mode.fade2, 0);
        EXPECT_EQ(mode.dFade2, 0);
    }
}

// Its back button and Escape are the way back to the main menu: no mode,
// Escape whenever the panel is growing or shown, the button once it shows;
// once a mode is chosen it is too late.
TEST_F(ModeSelectionTest, BackButtonAndEscapeLeaveWithoutAMode) {
    const struct { const char* name; bool growing, choose, button; const char* result; } rows[] = {
        {"Escape while growing (taken by nothing), then when shown", true, false, false, ""},
        {"Escape when shown", false, false, false, ""},
        {"Escape after a choice", false, true, false, "TIMED"},
        {"back button when shown", false, false, true, ""},
        {"back button after a choice", false, true, true, "TIMED"},
    };
    auto back = mode.Gui->getItem("back");
    ASSERT_TRUE(back);
    // On the panel's edge, whole on the screen and clear of the mode buttons.
    for (const char* id : {"timed", "relaxed"}) {
        auto b = mode.Gui->getItem(id);
        EXPECT_TRUE(back->dim->y1 > b->dim->y2 || back->dim->x2 < b->dim->x1 || back->dim->x1 > b->dim->x2) << id;
    }
    EXPECT_GE(back->dim->y1, 0);
    EXPECT_LE(back->dim->y2, 768);
    for (const auto& r : rows) {
        mode.prepare();
        bool clicked = false, escaped = false;
        EXPECT_TRUE(run([&] { return mode.frame(); }, [&](int n) {
            if (r.growing && n == 2) plat::headless::pressKey(plat::key::Escape);
            if (r.choose && !clicked && mode.live.now()) {
                clickOn(mode.Gui, "timed");
                clicked = true;
            } else if (!escaped && n > 2 && (mode.live.now() || clicked)) {
                if (r.button) clickOn(mode.Gui, "back");
                else plat::headless::pressKey(plat::key::Escape);
                escaped = true;
            }
        })) << r.name;
        EXPECT_TRUE(escaped) << r.name;
        EXPECT_EQ(mode.wynik, r.result) << r.name;
        EXPECT_EQ(mode.fade2, 0) << r.name;
    }
    // Cheat mode quits on Escape where a screen has no use for it; here it
    // is the way back (7: the dialog returned with no mode).
    static TModeSelection* shown;
    shown = &mode;
    EXPECT_EXIT(
        {
            cheatsMode = 1;
            frameFlipHook = [] {
                if (shown->dAlpha == 1) plat::headless::pressKey(plat::key::Escape);
            };
            std::_Exit(shown->mainloop().empty() ? 7 : 8);
        },
        testing::ExitedWithCode(7), "");
}

TEST_F(ModeSelectionTest, PanelIsWholeExactlyWhenFullyGrown) {
    mode.prepare();
    while (mode.fade2 < 1) mode.frame();
    plat::headless::clearDrawLog();
    mode.draw();
    bool seen = false;
    for (const auto& d : plat::headless::drawLog())
        if (d.kind == plat::headless::DrawCall::Image && d.image == mode.img.get()) {
            EXPECT_EQ(d.scaleX, 1);
            EXPECT_EQ(d.alpha, 1);
            EXPECT_EQ(std::fmod(d.rotation, 360.0f), 0);
            EXPECT_EQ(d.x, 512);
            seen = true;
        }
    EXPECT_TRUE(seen);
}

}  // namespace
