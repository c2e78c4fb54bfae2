// The desktop's yes/no question and its notice: a small window of the
// program's own over its window. SDL's message box knows only Escape and
// Enter, and a question that drops work or replaces a file is answered Y or N
// (or a click), never by an Enter kept down out of habit. On X11 SDL shows its
// box from a process of its own, which a signal to the program never reaches
// and which outlives it; this window goes with the program.
#include "platform/gl_renderer.h"
#include "platform/internal.h"
#include "platform/text.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace plat::gl {

YesNo yesNoForKey(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_y: return YesNo::Yes;
        case SDLK_n:
        case SDLK_ESCAPE: return YesNo::No;
        default: return YesNo::Nothing;   // Enter and keypad Enter among them
    }
}

bool noticeKey(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
        case SDLK_ESCAPE: return true;
        default: return false;
    }
}

namespace {

struct Box {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

constexpr int kWidth = 480, kPad = 20, kButtonW = 96, kButtonH = 32;
constexpr const char* kQuestionHint = "Y: yes      N / Esc: no";

// One paragraph's words in lines that fit `width`; a word too long for a
// line (a path) is cut between characters.
std::vector<std::string> wrappedParagraph(const FontRef& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](const std::string& s) { return detail::fontWidth(font, s) <= width; };
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && fits(line + " " + word)) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        for (char32_t c : text::toU32(word)) {
            const std::string ch = text::fromCode(c);
            if (!line.empty() && !fits(line + ch)) {
                lines.push_back(line);
                line.clear();
            }
            line += ch;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

// The words in lines that fit `width`. A line break (between two notices
// told in one box) starts a new line, and is never drawn as a character.
std::vector<std::string> wrapped(const FontRef& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    for (size_t from = 0;;) {
        const size_t end = text.find('\n', from);
        std::string paragraph = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        for (auto& line : wrappedParagraph(font, paragraph, width)) lines.push_back(std::move(line));
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}

// A question has Yes and No; a notice has one OK, which answers as Yes.
class QuestionPainter {
public:
    QuestionPainter(const std::string& text, bool question) : font_(detail::defaultFont()), question_(question) {
        lineH_ = detail::fontHeight(font_) + 2;
        lines_ = wrapped(font_, text, kWidth - 2 * kPad);
        const int textBottom = kPad + lineH_ * int(lines_.size());
        h_ = textBottom + 16 + kButtonH + kPad;
        yes_ = {kWidth - kPad - (question ? 2 * kButtonW + 12 : kButtonW), textBottom + 16, kButtonW, kButtonH};
        no_ = question ? Box{kWidth - kPad - kButtonW, textBottom + 16, kButtonW, kButtonH} : Box{0, 0, 0, 0};
    }
    int height() const { return h_; }
    const Box& yes() const { return yes_; }
    const Box& no() const { return no_; }

    // The whole box into `pm` (kWidth x height), the button under the
    // pointer lit.
    void paint(Pixmap& pm, int mouseX, int mouseY) const {
        fill(pm, {0, 0, kWidth, h_}, 107, 66, 38);            // brown rim
        fill(pm, {3, 3, kWidth - 6, h_ - 6}, 255, 244, 220);  // cream card
        for (size_t i = 0; i < lines_.size(); ++i) write(pm, lines_[i], kPad, kPad + lineH_ * int(i), 74, 44, 23);
        if (!question_) {
            button(pm, yes_, "OK", yes_.holds(mouseX, mouseY));
            return;
        }
        write(pm, kQuestionHint, kPad, yes_.y + (kButtonH - lineH_) / 2 + 1, 107, 66, 38);
        button(pm, yes_, "Yes", yes_.holds(mouseX, mouseY));
        button(pm, no_, "No", no_.holds(mouseX, mouseY));
    }

private:
    static void fill(Pixmap& pm, const Box& b, unsigned r, unsigned g, unsigned bl) {
        for (int y = std::max(0, b.y); y < std::min(pm.height, b.y + b.h); ++y)
            for (int x = std::max(0, b.x); x < std::min(pm.width, b.x + b.w); ++x) pm.at(x, y) = packRGBA(r, g, bl, 255);
    }
    void write(Pixmap& pm, const std::string& s, int x0, int y0, unsigned r, unsigned g, unsigned b) const {
        for (const auto& q : detail::layoutText(font_, s))
            for (int y = 0; y < q.sh; ++y)
                for (int x = 0; x < q.sw; ++x) {
                    const int px = x0 + int(q.dx) + x, py = y0 + int(q.dy) + y;
                    if (px < 0 || py < 0 || px >= pm.width || py >= pm.height) continue;
                    const unsigned a = pixelA(q.atlas->at(q.sx + x, q.sy + y));
                    const uint32_t under = pm.at(px, py);
                    auto mix = [a](unsigned fg, unsigned bg) { return (fg * a + bg * (255 - a)) / 255; };
                    pm.at(px, py) = packRGBA(mix(r, pixelR(under)), mix(g, pixelG(under)), mix(b, pixelB(under)), 255);
                }
    }
    void button(Pixmap& pm, const Box& b, const std::string& label, bool hot) const {
        fill(pm, b, 107, 66, 38);
        if (hot) fill(pm, {b.x + 2, b.y + 2, b.w - 4, b.h - 4}, 255, 214, 120);
        else fill(pm, {b.x + 2, b.y + 2, b.w - 4, b.h - 4}, 255, 255, 255);
        const int tw = detail::fontWidth(font_, label);
        write(pm, label, b.x + (b.w - tw) / 2, b.y + (b.h - lineH_) / 2 + 1, 74, 44, 23);
    }

    FontRef font_;
    bool question_;
    int lineH_ = 16, h_ = 0;
    std::vector<std::string> lines_;
    Box yes_{}, no_{};
};

// Shows the painted box on the window's surface.
bool show(SDL_Window* win, const QuestionPainter& painter, int mouseX, int mouseY) {
    SDL_Surface* target = SDL_GetWindowSurface(win);
    if (!target) return false;
    auto pm = createPixmap(kWidth, painter.height());
    painter.paint(*pm, mouseX, mouseY);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(pm->rgba.data(), pm->width, pm->height, 32,
                                                          pm->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!src) return false;
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_FreeSurface(src);
    return SDL_UpdateWindowSurface(win) == 0;
}

Uint32 windowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT: return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return e.key.windowID;
        case SDL_TEXTINPUT: return e.text.windowID;
        case SDL_TEXTEDITING: return e.edit.windowID;
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        default: return 0;
    }
}

}  // namespace

namespace {

// The window a box gave the focus back to, until the window system has
// handed it over (SDL tells a change of focus a moment late): a box that
// comes meanwhile gives it back too, or the game would stay in the
// background after two boxes in a row.
SDL_Window* focusOwed = nullptr;

int boxInOwnWindow(SDL_Window* parent, const std::string& title, const std::string& text, bool question,
                   bool endsAfter) {
    const QuestionPainter painter(text, question);
    int px = SDL_WINDOWPOS_CENTERED, py = SDL_WINDOWPOS_CENTERED;
    if (parent) {
        int x, y, w, h;
        SDL_GetWindowPosition(parent, &x, &y);
        SDL_GetWindowSize(parent, &w, &h);
        px = x + (w - kWidth) / 2;
        py = y + (h - painter.height()) / 2;
    }
    // The box paints through a plain window surface. Left to itself SDL backs
    // that surface with a GL renderer and so makes the window again, as
    // another X window, after it has been shown and given the keyboard.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* box = SDL_CreateWindow(title.c_str(), px, py, kWidth, painter.height(),
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_UTILITY);
    if (!box) return -1;
    const bool parentHadFocus =
        parent && ((SDL_GetWindowFlags(parent) & SDL_WINDOW_INPUT_FOCUS) != 0 || focusOwed == parent);
    SDL_ShowWindow(box);
    if (parent) SDL_SetWindowModalFor(box, parent);
    SDL_RaiseWindow(box);
    SDL_SetWindowInputFocus(box);
    const Uint32 id = SDL_GetWindowID(box);
    int mx = -1, my = -1;
    if (!show(box, painter, mx, my)) {
        SDL_DestroyWindow(box);
        return -1;
    }
    // For a person's tool or a test that answers it.
    std::printf("Desktop box: %s\n", text.substr(0, text.find('\n')).c_str());
    std::fflush(stdout);
    // What the program's own window gets meanwhile waits for it, in order:
    // a release of a button held when the box came must not be lost. Presses,
    // typing and the wheel there are dropped: while the question is up they
    // are no commands (an N meant for the box must not start a new level).
    std::vector<SDL_Event> later;
    auto keep = [&later](const SDL_Event& e) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEWHEEL: return;
            default: later.push_back(e);
        }
    };
    const Box* pressed = nullptr;
    SDL_Keycode keyDown = SDLK_UNKNOWN;
    YesNo answer = YesNo::Nothing;
    while (answer == YesNo::Nothing) {
        // A logout or kill ends the program here too, as anywhere; during
        // its exit the box just goes, and the rest of the exit runs. A box
        // the program ends after goes the same way: its caller ends it, with
        // the status it ends with whatever closes the box.
        if (endSignalled() != 0) {
            SDL_DestroyWindow(box);
            if (!detail::exiting() && !endsAfter) exitProgram(0);
            return 0;
        }
        SDL_Event e;
        if (!waitEvent(e, 100)) continue;
        if (windowOf(e) != id) {
            keep(e);
            // The program asked to close while the box is up: No, and the
            // request stays for the program to deal with.
            if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
                answer = YesNo::No;
            continue;
        }
        switch (e.type) {
            // A key answers when let go, as a button does: the program's
            // window takes the focus back then, and must not find the key
            // still down (it would read as the program's own N or Escape).
            case SDL_KEYDOWN:
                if (!e.key.repeat) keyDown = e.key.keysym.sym;
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == keyDown)
                    answer = question ? yesNoForKey(keyDown) : noticeKey(keyDown) ? YesNo::Yes : YesNo::Nothing;
                keyDown = SDLK_UNKNOWN;
                break;
            case SDL_MOUSEMOTION:
                mx = e.motion.x;
                my = e.motion.y;
                show(box, painter, mx, my);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pressed = painter.yes().holds(e.button.x, e.button.y)  ? &painter.yes()
                              : painter.no().holds(e.button.x, e.button.y) ? &painter.no()
                                                                           : nullptr;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A button answers when pressed and let go on it, as desktop buttons do.
                if (e.button.button == SDL_BUTTON_LEFT && pressed && pressed->holds(e.button.x, e.button.y))
                    answer = pressed == &painter.yes() ? YesNo::Yes : YesNo::No;
                pressed = nullptr;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) answer = YesNo::No;
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    show(box, painter, mx, my);
                break;
            default: break;
        }
    }
    // Whatever else came for the box goes with it.
    SDL_PumpEvents();
    for (SDL_Event e; SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;)
        if (windowOf(e) != id) keep(e);
    SDL_DestroyWindow(box);
    if (parentHadFocus) {
        SDL_RaiseWindow(parent);
        SDL_SetWindowInputFocus(parent);
        focusOwed = parent;
    }
    for (SDL_Event& e : later) SDL_PushEvent(&e);
    return answer == YesNo::Yes ? 1 : 0;
}

}  // namespace

std::vector<std::string> boxLines(const std::string& text) {
    return wrapped(detail::defaultFont(), text, kWidth - 2 * kPad);
}

int askInOwnWindow(SDL_Window* parent, const std::string& title, const std::string& text) {
    return boxInOwnWindow(parent, title, text, true, false);
}

int tellInOwnWindow(SDL_Window* parent, const std::string& title, const std::string& text, bool endsAfter) {
    return boxInOwnWindow(parent, title, text, false, endsAfter);
}

void focusSettled(SDL_Window* window) {
    if (window == focusOwed) focusOwed = nullptr;
}

}  // namespace plat::gl
