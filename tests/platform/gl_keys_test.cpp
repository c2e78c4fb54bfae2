// The scancode table of the GL backend (no display needed).
#include "platform/gl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Calls the mapping function directly, so neither SDL_Init nor a window is needed. Several
// scancodes may share a code, as Return and keypad Enter do, while left and right modifiers keep
// separate ones.
TEST(GLKeys, ScancodesMapToDesktopKeyCodes) {
    using namespace plat;
    struct Case { SDL_Scancode sc; int code; };
    // Letters and top-row digits map to their character values. Keypad digits map to 96 plus the
    // digit, so 9 gives 105. SDL numbers 0 after 9 in both groups, so a plain offset from the 1
    // key would get 0 wrong; hence 0, 1 and 9 are all listed.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, key::Escape},   {SDL_SCANCODE_RETURN, key::Enter},
        {SDL_SCANCODE_KP_ENTER, key::Enter},  {SDL_SCANCODE_SPACE, key::Space},
        {SDL_SCANCODE_BACKSPACE, key::Backspace}, {SDL_SCANCODE_TAB, key::Tab},
        {SDL_SCANCODE_F1, key::F1},           {SDL_SCANCODE_F12, key::F12},
        {SDL_SCANCODE_LCTRL, key::LCtrl},     {SDL_SCANCODE_RCTRL, key::RCtrl},
        {SDL_SCANCODE_LALT, key::LAlt},       {SDL_SCANCODE_RALT, key::RAlt},
        {SDL_SCANCODE_LSHIFT, key::LShift},   {SDL_SCANCODE_RSHIFT, key::RShift},
        {SDL_SCANCODE_A, 'A'},                {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_1, '1'},                {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_0, '0'},                {SDL_SCANCODE_LEFT, key::Left},
        {SDL_SCANCODE_UP, key::Up},           {SDL_SCANCODE_RIGHT, key::Right},
        {SDL_SCANCODE_DOWN, key::Down},       {SDL_SCANCODE_INSERT, key::Insert},
        {SDL_SCANCODE_DELETE, key::Delete},   {SDL_SCANCODE_HOME, key::Home},
        {SDL_SCANCODE_END, key::End},         {SDL_SCANCODE_PAGEUP, key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, key::PageDown}, {SDL_SCANCODE_PAUSE, key::Pause},
        {SDL_SCANCODE_KP_0, 96},              {SDL_SCANCODE_KP_1, 97},
        {SDL_SCANCODE_KP_9, 105},             {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gl::keyCodeFromScancode(c.sc), c.code) << SDL_GetScancodeName(c.sc);
    // One below the first scancode and one past the last: both must give 0, the same as an unknown
    // key, instead of reading outside a table.
    EXPECT_EQ(gl::keyCodeFromScancode(-1), 0);
    EXPECT_EQ(gl::keyCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

}  // namespace
