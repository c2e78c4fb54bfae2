// Test card: opens the letterboxed 1024x768 screen and draws a little of
// everything the platform layer offers (images made in code, a cell of a
// multi-cell image, additive glows, alpha and multiply blends, rotated and
// scaled sprites, shapes, TrueType text). Esc or the close box ends it;
// F2 re-opens the window at another size (textures must come back).
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

using namespace plat;

namespace {

constexpr float kScreenW = 1024, kScreenH = 768;
constexpr float kPi = 3.14159265f;

void putPixel(Pixmap& pm, int x, int y, int r, int g, int b, int a) {
    const uint8_t px[4] = {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    std::memcpy(&pm.at(x, y), px, 4);
}

// Coverage of a shape over each pixel, 4x4 samples, written as white + alpha
// (colours come from the tint) unless a colour function is given.
template <class Inside, class Colour>
void paint(Pixmap& pm, int x0, int y0, int w, int h, Inside inside, Colour colour) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside((float(x) + (float(sx) + 0.5f) / 4.0f),
                                   (float(y) + (float(sy) + 0.5f) / 4.0f));
            int r = 255, g = 255, b = 255;
            colour(float(x) + 0.5f, float(y) + 0.5f, r, g, b);
            putPixel(pm, x0 + x, y0 + y, r, g, b, hits * 255 / 16);
        }
    }
}

bool inEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

ImageRef makePaw() {
    ImageRef img = createImage(128, 128, 1, IMG_FILTERED | IMG_MIPMAPPED);
    auto inside = [](float x, float y) {
        return inEllipse(x, y, 64, 86, 32, 27) || inEllipse(x, y, 28, 50, 12, 16) ||
               inEllipse(x, y, 50, 30, 12, 16) || inEllipse(x, y, 78, 30, 12, 16) ||
               inEllipse(x, y, 100, 50, 12, 16);
    };
    // A touch of shading towards the lower right gives the pads some body.
    auto shade = [](float x, float y, int& r, int& g, int& b) {
        const int v = 255 - int(std::max(0.0f, (x + y - 128.0f) * 0.25f));
        r = g = b = std::clamp(v, 180, 255);
    };
    paint(*img->sheet, 0, 0, 128, 128, inside, shade);
    imageChanged(img);
    midHandleImage(img);
    return img;
}

// Four cells, each a star with its own number of points and its own colour.
ImageRef makeStars() {
    ImageRef img = createImage(64, 64, 4, IMG_FILTERED);
    const int points[4] = {4, 5, 6, 8};
    const int colours[4][3] = {{255, 205, 40}, {255, 110, 170}, {70, 210, 255}, {140, 230, 60}};
    for (int c = 0; c < 4; ++c) {
        const int n = points[c];
        auto inside = [n](float x, float y) {
            const float dx = x - 32, dy = y - 32;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx) + kPi / 2;
            // Radius swings between the inner and outer points.
            const float t = std::fabs(std::fmod(a * float(n) / (2 * kPi) + 100.0f, 1.0f) - 0.5f) * 2;
            return r <= 13.0f + 17.0f * t;
        };
        auto colour = [&](float, float, int& r, int& g, int& b) {
            r = colours[c][0];
            g = colours[c][1];
            b = colours[c][2];
        };
        paint(*img->sheet, img->cellPos[c].x, img->cellPos[c].y, 64, 64, inside, colour);
    }
    imageChanged(img);
    midHandleImage(img);
    return img;
}

ImageRef makeGlow() {
    ImageRef img = createImage(128, 128, 1, IMG_FILTERED);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float d = std::hypot(float(x) - 63.5f, float(y) - 63.5f) / 64.0f;
            const float a = std::max(0.0f, 1.0f - d);
            putPixel(*img->sheet, x, y, 255, 255, 255, int(a * a * 255.0f));
        }
    }
    imageChanged(img);
    midHandleImage(img);
    return img;
}

// The 1024x768 screen fitted into the window: one scale, centred, borders cleared.
struct Letterbox {
    float areaW = kScreenW, areaH = kScreenH, offX = 0, offY = 0;

    void fit() {
        const double sx = graphicsWidth() / double(kScreenW), sy = graphicsHeight() / double(kScreenH);
        const double s = sx >= sy ? sy : sx;
        areaW = float(graphicsWidth() / s);
        areaH = float(graphicsHeight() / s);
        offX = (areaW - kScreenW) * 0.5f;
        offY = (areaH - kScreenH) * 0.5f;
        setVirtualResolution(areaW, areaH);
    }
    void clear() {
        setOrigin(0, 0);
        setViewport(0, 0, int(std::ceil(areaW)) + 1, int(std::ceil(areaH)) + 1);
        setClsColor(24, 20, 32);
        cls();
        setViewport(int(offX), int(offY), int(kScreenW), int(kScreenH));
        setOrigin(offX, offY);
    }
};

bool openWindow(int w, int h, Letterbox& box) {
    if (!graphics(w, h, 0, 60)) return false;
    box.fit();
    return true;
}

void centredText(const std::string& s, float cx, float y) {
    drawText(s, cx - float(textWidth(s)) * 0.5f, y);
}

}  // namespace

int main() {
    selectBackend(BackendKind::GL);
    // Resources sit beside the executable.
    changeDir(extractDir(executablePath()));
    setAppTitle("Brindlemoor - test card");

    int dw = 0, dh = 0;
    desktopSize(dw, dh);
    const int sizes[][2] = {{1024, 768}, {800, 600}, {1280, 720}, {819, 614}};
    int sizeIndex = dh > 768 || dh == 0 ? 0 : 3;
    Letterbox box;
    if (!openWindow(sizes[sizeIndex][0], sizes[sizeIndex][1], box) && !openWindow(640, 480, box)) {
        notify("We're very sorry but the game could not initialize required graphics mode. "
               "Please update your drivers.");
        return 0;
    }
    std::printf("%s\n", driverName().c_str());

    const ImageRef paw = makePaw(), stars = makeStars(), glow = makeGlow();
    FontRef title = loadFont("gfx/fonts/Bookman.ttf", 64);
    FontRef body = loadFont("gfx/fonts/Bookman.ttf", 22);
    if (!title || !body) std::fprintf(stderr, "gfx/fonts/Bookman.ttf missing: built-in font used\n");

    const int64_t start = millisecs();
    int64_t fpsStart = start;
    int frames = 0, fps = 0;
    while (true) {
        pollSystem();
        if (appTerminate() || keyHit(key::Escape)) break;
        if (keyHit(key::F2)) {
            sizeIndex = (sizeIndex + 1) % 4;
            if (!openWindow(sizes[sizeIndex][0], sizes[sizeIndex][1], box)) openWindow(1024, 768, box);
        }
        const float t = float(millisecs() - start) / 1000.0f;

        resetDrawState();
        box.clear();

        // Sky: bands from blue to a warm horizon.
        setBlend(Blend::Solid);
        for (int i = 0; i < 48; ++i) {
            const float k = float(i) / 47.0f;
            setColor(int(120 + 135 * k), int(190 + 46 * k), int(255 - 55 * k));
            drawRect(0, float(i) * 16, kScreenW, 16);
        }
        // Sun with an additive halo.
        setColor(255, 230, 120);
        drawOval(840, 60, 100, 100);
        setBlend(Blend::Light);
        setColor(255, 200, 80);
        setAlpha(0.8f);
        setScale(2.4f, 2.4f);
        drawImage(glow, 890, 110);
        setScale(1, 1);
        setAlpha(1);
        // Hills.
        setBlend(Blend::Alpha);
        setColor(110, 190, 90);
        drawOval(-200, 520, 800, 400);
        setColor(90, 170, 80);
        drawOval(420, 560, 900, 400);

        // Title with a soft shadow.
        setFont(title);
        setColor(40, 20, 10);
        setAlpha(0.35f);
        centredText("Brindlemoor", kScreenW / 2 + 4, 24 + 4);
        setAlpha(1);
        setColor(255, 250, 240);
        centredText("Brindlemoor", kScreenW / 2, 24);
        setFont(body);
        setColor(60, 40, 30);
        centredText("platform test card", kScreenW / 2, 104);

        // Left panel: the four cells of one image, and one cell cycling.
        setColor(255, 255, 255);
        setAlpha(0.45f);
        drawRect(40, 170, 220, 290);
        setAlpha(1);
        for (int c = 0; c < 4; ++c) drawImage(stars, 80 + float(c % 2) * 100, 220 + float(c / 2) * 90, c);
        setScale(1.6f, 1.6f);
        setRotation(t * 40);
        drawImage(stars, 150, 400, int(t * 2) % 4);
        setRotation(0);
        setScale(1, 1);

        // Right panel: red, green and blue glows add up to white.
        setColor(255, 255, 255);
        setAlpha(0.45f);
        drawRect(764, 170, 220, 290);
        setAlpha(1);
        setColor(20, 20, 40);
        drawRect(784, 190, 180, 180);
        setBlend(Blend::Light);
        const int rgb[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        for (int i = 0; i < 3; ++i) {
            const float a = t * 0.8f + float(i) * 2 * kPi / 3;
            setColor(rgb[i][0], rgb[i][1], rgb[i][2]);
            drawImage(glow, 874 + std::cos(a) * 28, 280 + std::sin(a) * 28);
        }
        setBlend(Blend::Alpha);
        setColor(60, 40, 30);
        centredText("additive", 874, 400);
        centredText("cells", 150, 180);

        // Centre: a shadow multiplied into the grass, a pulsing paw and a ring of paws.
        setBlend(Blend::Shade);
        setColor(150, 150, 170);
        setScale(1.3f, 0.5f);
        drawImage(paw, 518, 530);
        setBlend(Blend::Alpha);
        const float pulse = 1.1f + 0.1f * std::sin(t * 3);
        setScale(pulse, pulse);
        setColor(150, 95, 60);
        drawImage(paw, 512, 360);
        for (int i = 0; i < 8; ++i) {
            const float a = t * 0.5f + float(i) * kPi / 4;
            const float hue = float(i) / 8.0f;
            setColor(int(160 + 95 * std::sin(2 * kPi * hue)), int(160 + 95 * std::sin(2 * kPi * (hue + 0.33f))),
                     int(160 + 95 * std::sin(2 * kPi * (hue + 0.67f))));
            setScale(0.45f, 0.45f);
            setRotation(a * 180 / kPi + 90);
            drawImage(paw, 512 + std::cos(a) * 170, 360 + std::sin(a) * 150);
        }
        setRotation(-12);
        setScale(1.5f, 1.5f);
        setColor(200, 60, 40);
        drawText("woof!", 600, 200);
        setRotation(0);
        setScale(1, 1);

        // Info box on a translucent panel.
        setColor(255, 255, 255);
        setAlpha(0.6f);
        drawRect(200, 560, 624, 112);
        setAlpha(1);
        setColor(40, 30, 25);
        char line[160];
        std::snprintf(line, sizeof line, "%dx%d window, virtual %.1f x %.1f, %d fps", graphicsWidth(),
                      graphicsHeight(), double(virtualWidth()), double(virtualHeight()), fps);
        centredText(driverName(), kScreenW / 2, 570);
        centredText(line, kScreenW / 2, 600);
        centredText("Esc closes  -  F2 changes the window size", kScreenW / 2, 630);

        // Colour bars and a frame.
        const int bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
        setBlend(Blend::Solid);
        for (int i = 0; i < 8; ++i) {
            setColor(bars[i][0], bars[i][1], bars[i][2]);
            drawRect(112 + float(i) * 100, 690, 100, 50);
        }
        setColor(60, 40, 30);
        setLineWidth(3);
        drawLine(4, 4, kScreenW - 5, 4);
        drawLine(kScreenW - 5, 4, kScreenW - 5, kScreenH - 5);
        drawLine(kScreenW - 5, kScreenH - 5, 4, kScreenH - 5);
        drawLine(4, kScreenH - 5, 4, 4);
        setLineWidth(1);

        // The mouse, mapped from the window into the screen.
        setBlend(Blend::Alpha);
        setColor(255, 255, 255);
        setScale(0.25f, 0.25f);
        drawImage(paw, mouseX() - box.offX, mouseY() - box.offY);

        flip();
        ++frames;
        if (millisecs() - fpsStart >= 1000) {
            fps = frames;
            frames = 0;
            fpsStart = millisecs();
        }
    }
    endGraphics();
    return 0;
}
