// The one table from SDL scancodes (physical keys) to the desktop virtual-key
// codes the game asks for. Scancodes keep letters where they sit on a US
// keyboard whatever the layout, which is what key-position controls want.
#include "platform/gl_renderer.h"

#include <SDL.h>

#include <array>

namespace plat::gl {
namespace {

// Fills a byte array indexed by scancode, first the runs of letters, digits, function keys and
// keypad digits, then single keys from a list of pairs. Lookups go through keyCodeFromScancode,
// which builds the array on its first call and only reads it afterwards. An entry left at 0 means
// the key has no code.
std::array<uint8_t, SDL_NUM_SCANCODES> buildTable() {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = uint8_t('A' + i);
    // SDL numbers the digit row 1 to 9 and then 0, so zero cannot join this run and is set by
    // itself.
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = uint8_t('1' + i);
    t[SDL_SCANCODE_0] = '0';
    // F1 to F12 are consecutive in SDL, giving 112 to 123; F13 and up sit elsewhere and stay 0.
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = uint8_t(112 + i);
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = uint8_t(97 + i);
    t[SDL_SCANCODE_KP_0] = 96;
    const std::pair<SDL_Scancode, int> pairs[] = {
        {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_RETURN2, 13},      {SDL_SCANCODE_PAUSE, 19},
        {SDL_SCANCODE_CAPSLOCK, 20},     {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},        {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},     {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},         {SDL_SCANCODE_PRINTSCREEN, 44},
        {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_LGUI, 91},         {SDL_SCANCODE_RGUI, 92},
        {SDL_SCANCODE_APPLICATION, 93},  {SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDL_SCANCODE_KP_PLUS, 107},     {SDL_SCANCODE_KP_MINUS, 109},
        {SDL_SCANCODE_KP_PERIOD, 110},   {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
        {SDL_SCANCODE_LSHIFT, 160},      {SDL_SCANCODE_RSHIFT, 161},
        {SDL_SCANCODE_LCTRL, 162},       {SDL_SCANCODE_RCTRL, 163},
        {SDL_SCANCODE_LALT, 164},        {SDL_SCANCODE_RALT, 165},
        {SDL_SCANCODE_SEMICOLON, 186},   {SDL_SCANCODE_EQUALS, 187},
        {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_GRAVE, 192},       {SDL_SCANCODE_LEFTBRACKET, 219},
        {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_NONUSBACKSLASH, 226},
    };
    // Codes must fit in a byte; the largest here is 226. Return, Return2 and keypad Enter all give
    // 13, so a code cannot be turned back into one scancode.
    for (auto [sc, code] : pairs) t[sc] = uint8_t(code);
    return t;
}

}  // namespace

int keyCodeFromScancode(int scancode) {
    static const auto table = buildTable();
    // Checked before the cast below, which would turn -1 into a huge index.
    if (scancode < 0 || scancode >= int(table.size())) return 0;
    return table[size_t(scancode)];
}

}  // namespace plat::gl
