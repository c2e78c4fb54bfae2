/*
 * Fills the tables of hooks through which the loader, the game's flow, the tutorial and the
 * profile reach the story's screens. The hooks name global objects and do their work only when
 * called, so wireStory() itself loads nothing. The two lists at the end are plain data that must
 * keep in step with what the screens load and which widgets they look up.
 */
#include "story/wiring.h"

#include "app/control.h"
#include "app/loading.h"
#include "jigsaw/puzzlegame.h"
#include "platform/text.h"
#include "profiles/hooks.h"
#include "screens/showdog.h"
#include "story/endofgame.h"
#include "story/galeria.h"
#include "story/respaths.h"
#include "story/story.h"
#include "story/ubieranie.h"
#include "tutorial/seams.h"

// Has to run before the loading screen, the flow or the profile calls one of these hooks.
void wireStory() {
    TLoadingHooks& h = TLoadingScreen::hooks;
    h.storySetup = [] { story.setup(); };
    h.ubieranieSetup = [] { ubieranie.setup(); };
    h.endOfGameSetup = [] { endOfGame.setup(); };
    h.galeriaSetup = [] { galeria.setup(); };

    // The stage is given as its base class, so its users need not know TUbieranie.
    dogStage = &ubieranie;
    // A first tip waits for the dog stage's opening and its owner's talk,
    // and for the jigsaw's pieces to rest, never over a win sequence: one
    // thing at a time asks for the child's click.
    tutorialScreens().quiet = [](TEkran* screen) {
        // Screens are told apart by address. Any other has no opening to wait for and is ready at
        // once.
        if (screen == &ubieranie) return ubieranie.quiet();
        if (screen == &puzzleGame) return puzzleGame.quiet();
        return true;
    };
    tutorialScreens().keepClear = [](TEkran* screen) {
        // An empty list leaves the card free to stand anywhere.
        return screen == &ubieranie ? ubieranie.cardKeepsClear() : std::vector<TTipBox>();
    };

    TFlowScreens& s = Control::screens;
    s.story = [](int n) { return story.mainLoop(n); };
    s.ubieranie = [] { return ubieranie.mainLoop(); };
    s.galeria = [](int special) { return galeria.mainLoop(special); };
    s.endOfGame = [] { endOfGame.mainLoop(); };

    TProfileHooks& p = profileHooks;
    p.getDog = [](int id) { return ubieranie.getDog(id); };
    // Counted at each call, not now: the list is filled only by the stage's setup.
    p.dogCount = [] { return int(ubieranie.dogsList.size()); };
    p.galeriaNewDog = [](const TDogRef& d) { galeria.newDog = std::dynamic_pointer_cast<TPies>(d); };
    // Puts the stage back to its opening without choosing a dog or texts again; prepare() does
    // that.
    p.prepareCharacterBegin = [] { ubieranie._prepareCharacterBegin(); };
    p.storySetup = [] { story.setup(); };

    // The link goes both ways: the dog's detail knows the gallery, and the gallery opens the
    // detail.
    TShowDog::gallery = &galeria;
    galeria.showDog = [](const TPiesRef& d) { showDog.mainLoop(d); };
}

std::vector<TResourceUse> storyResources() {
    // The dog stage's entries follow its setup: what it reads with loadTxtFile() is LanguageText,
    // the rest File. A new load there needs a line here.
    std::vector<TResourceUse> r = {
        {TResourceUse::File, res::DOGS_DAT},
        {TResourceUse::LanguageText, res::DOG_NAMES_TXT},
        {TResourceUse::LanguageText, res::DOGS_TXT},
        {TResourceUse::File, res::STAGE_GUI},
        {TResourceUse::File, res::STAGE_BACK},
        {TResourceUse::File, res::STAGE_PANEL_LEFT},
        {TResourceUse::File, res::STAGE_PANEL_RIGHT},
        {TResourceUse::File, res::STAGE_BOY},
        {TResourceUse::File, res::STAGE_GIRL},
        {TResourceUse::File, res::STAGE_EMPTY},
        {TResourceUse::LanguageText, res::STAGE_TXT},
        {TResourceUse::File, res::BOOKMAN},
        {TResourceUse::File, res::STORY_GUI},
        {TResourceUse::LanguageText, res::STORY_TXT},
        {TResourceUse::LanguageText, res::STORY_COMIC_TXT},
        {TResourceUse::File, res::GALLERY_GUI},
        {TResourceUse::File, res::GALLERY_BACK},
        {TResourceUse::File, res::GALLERY_SASH},
        {TResourceUse::File, res::GALLERY_FRAME},
        {TResourceUse::File, res::END_BACK},
        {TResourceUse::File, res::END_FONT},
        {TResourceUse::LanguageText, res::END_TXT},
    };
    for (const char* f : res::COMIC_TAILS) r.push_back({TResourceUse::File, f});
    for (const char* f : res::COMIC_FRAME) r.push_back({TResourceUse::File, f});
    for (const char* f : res::GALLERY_PINS) r.push_back({TResourceUse::File, f});
    // Story files are numbered from 1 up to and including STORY_COUNT, so the first name ends in
    // "1.dat".
    for (int n = 1; n <= res::STORY_COUNT; ++n)
        r.push_back({TResourceUse::File, std::string(res::STORY_FILE) + plat::text::fromInt(n) + ".dat"});
    return r;
}

std::vector<TLayoutIds> storyLayoutIds() {
    // The ids must match the strings the screens ask for: the dog stage looks up "play" and
    // "mainMenu".
    return {{res::STAGE_GUI, {"play", "mainMenu"}}, {res::STORY_GUI, {"skip"}}, {res::GALLERY_GUI, {"PLAY", "menu"}}};
}
