// The one door between the game and the machine.
//
// Everything the game needs from the outside world -- drawing, images, fonts,
// input, files, clock, message boxes, exit hooks -- goes through the functions
// declared here. Two backends stand behind them, chosen once at start-up:
//   * "gl"       SDL2 window + OpenGL 3.3 core, one batched sprite renderer;
//   * "headless" no window: draw calls are recorded, the clock is fake, input
//                is scripted and message boxes go to standard error.
// Logic tests use the headless backend (see headless.h for its controls).
//
// Strings are UTF-8 throughout the program. Character-level helpers live in
// text.h; file text is decoded into UTF-8 on load and encoded on save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// ---------------------------------------------------------------- backends
enum class BackendKind { Headless, GL };

// Picks the backend. Call once, before anything else in this header.
// Without a call the first use selects Headless.
void selectBackend(BackendKind kind);
BackendKind backendKind();

// ------------------------------------------------------------ system services
// The clock the game plays by (ms): the real clock less what every frame ran
// over kLongestFrameMs, so a computer too slow for 10 frames a second, or a
// stall, slows the game's timers with its motions. Within a frame it never
// runs past the frame's start plus kLongestFrameMs.
int64_t millisecs();
// The real clock (ms; fake in headless): the hand's timing, sound, network,
// file and pacing waits, and the frame meter.
int64_t realMillisecs();
// Marks a frame on the game clock: the program's meter, once a frame, with
// the real clock it read.
void clockFrame(int64_t realNow);
constexpr int64_t kLongestFrameMs = 100;
struct DateTime { int year, month, day, hour, minute, second; };
DateTime currentDateTime();

void seedRnd(uint32_t seed);
int rand(int lo, int hi);             // inclusive range, either order
float rndf(float lo, float hi);       // [lo, hi), either order

// Processes pending window/input events. After an end signal (see
// trapEndSignals) it ends the program instead: exitProgram(0).
void pollSystem();
// From now on SIGTERM, SIGINT and SIGHUP only note that the program should
// end; the next pollSystem ends it, exit hooks included. Install before the
// system libraries start, so they keep their hands off these signals.
void trapEndSignals();
int endSignalled();                   // the signal noted, 0 when none
// As pollSystem, first sleeping until an event comes or timeoutMs pass:
// for screens that have nothing to draw until something happens.
void waitSystem(int timeoutMs);
// Hands the memory freed so far back to the system: after a burst of
// loading, the allocator keeps what its temporaries took.
void trimMemory();
// From now on buffers of half a megabyte or more (pictures' pixels, their
// textures) come from the system and go straight back to it when freed,
// rather than leaving holes in the allocator's heap. Call once at start-up.
void returnLargeBuffers();
// A new screen begins. Once it has drawn a few frames, the textures of
// pictures loaded from files that it has not drawn are let go (their files'
// bytes stay: drawn again, they are decoded again), and so is what was
// drawn aside for the screens before it.
void screenBegins();
// A notice told as a screen begins (its music, its background) comes over
// that screen: it waits until the screen is drawn whole and taking input,
// and shows once that frame is on screen. A notice the program ends after,
// or one told at the exit, never waits.
void screenShownWhole();
bool appSuspended();                  // window in the background
bool windowExposed();                 // the window must be drawn again; reading clears it
bool appTerminate();                  // quit requested (close button); reading clears it
// Whether the close button was clicked, read or not yet: looks at what the
// window system has sent without taking any of it (for work that shows no
// frame, and so reads no events, for a while).
bool closeRequestWaiting();
void setAppTitle(const std::string& title);
void desktopSize(int& w, int& h);

// One-button message box. `serious`: the program ends after it, and an end
// signal under it leaves that end to the caller (its status, not 0).
void notify(const std::string& text, bool serious = false);
bool confirm(const std::string& text);                        // yes/no box; Y yes, N or Escape no, Enter nothing

std::string executablePath();
std::string homeFolder();

// Exit hooks run once, in reverse order of registration, however the process ends
// through exitProgram() or a normal return from main (std::atexit).
void onExit(std::function<void()> hook);
[[noreturn]] void exitProgram(int status);

// Stream failure: prints the text on standard error, runs the exit hooks and
// ends with status 255 (the program's -1).
[[noreturn]] void streamFailure(const std::string& text);

// ------------------------------------------------------------------- files
// 0 nothing there, 1 a file, 2 a folder. Resource paths that do not exist
// exactly are retried without regard to letter case (see resolvePath).
int fileType(const std::string& path);
int64_t fileSize(const std::string& path);   // -1 when it is not a file
std::string resolvePath(const std::string& path);   // case-insensitive match, or path itself
std::string realPath(const std::string& path);      // absolute, cleaned; works for missing paths
std::string extractDir(const std::string& path);    // "a/b/c.txt" -> "a/b"
std::string stripDir(const std::string& path);      // "a/b/c.txt" -> "c.txt"
std::string extractExt(const std::string& path);    // "c.txt" -> "txt"
std::string stripExt(const std::string& path);      // "a/c.txt" -> "a/c"
std::string currentDir();
bool changeDir(const std::string& path);
bool createDir(const std::string& path, bool recurse = true);
bool deleteFile(const std::string& path);
// The path itself (as written, its last part not followed) is a symbolic
// link, whether or not what it names is there.
bool isLink(const std::string& path);
// What the link at path names, as stored in it ("" when path is no link).
std::string linkTarget(const std::string& path);
std::vector<std::string> listDir(const std::string& path);   // names only, sorted
// Why a file cannot be read, in a few plain words ("not found", "is a
// folder", "no permission", "a read error", ...); "" when it can be read to
// its end (what it holds is the reader's to judge).
std::string whyUnreadable(const std::string& path);
// Something is at path, following links: a file, a folder, a FIFO, a
// device. A link that names nothing (or only links, round) is nothing.
bool occupied(const std::string& path);
// While one lives, every file that is there but whose read fails on its
// thread (an open refused, a read error part-way; not one refused as too
// big) is noted. A reader that judges a file by what it reads tells with it
// a file it could not read now from one it read and found damaged.
class ReadErrors {
public:
    ReadErrors();
    ~ReadErrors();
    ReadErrors(const ReadErrors&) = delete;
    ReadErrors& operator=(const ReadErrors&) = delete;
    // Why a read of path failed while this one lived, "" when none did.
    std::string why(const std::string& path) const;
    // The first read that failed while this one lived, "" when none did.
    std::string firstPath() const;
    bool any() const { return !failed_.empty(); }
    // The file layer's: a failed read of the resolved path, and why.
    void note(const std::string& resolved, const std::string& why);

private:
    std::vector<std::pair<std::string, std::string>> failed_;
};
// Where a save of path lands: its folders matched like resolvePath, its own
// name exactly as given (a file whose name differs only in letter case is
// another file), and a link there followed to the file it names.
std::string saveTarget(const std::string& path);
// A save of path would replace a file (at saveTarget, not a namesake in
// another letter case).
bool saveReplacesFile(const std::string& path);
// Why a file cannot be written at path, replaced when it exists ("is a
// folder", "is read-only", "no permission", "its folder is missing"); ""
// when it can. A file without any write bit counts as read-only even for
// a user whom the system would let write it. Judged at saveTarget(path).
std::string whyUnwritable(const std::string& path);

// The game's own files as the build shipped them: each one's name under
// `root` (a folder ending in "/", or "" for the working folder as bound)
// with its size and mark. From the bind on, every whole read of one of them
// (loadText, loadBytes, fileMark, pictures, fonts, sounds) compares the bytes
// it read with these, and bytes that differ fail the read as an unreadable
// file does: false, and the ReadErrors hear "not as shipped". A path names
// a listed file when, made absolute, it is the listed name under the root
// as bound, or is once the links among its folders are followed (the root
// reached through a link, a folder link inside the install to another of
// its folders; the file's own name is not followed, so a listed file that
// is itself a link is judged by what it names). Spelled in other letter
// case, it names the listed file where that is the file it reaches (a disk
// that ignores letter case), or where it reaches nothing; a file of its own
// whose name differs only in case is another file. A folder link that leads
// out of the install, and any file the table does not name, read as before.
// Bound again, the new table replaces the old; an empty table unbinds. Safe
// while other threads read: each read is judged by one table whole.
struct ShippedBytes {
    int64_t size = 0;
    std::string mark;   // as contentMark gives it
};
void bindShippedFiles(const std::string& root, std::vector<std::pair<std::string, ShippedBytes>> files);
// The listed name path names as the reads judge it (after resolvePath), ""
// when it is none (or nothing is bound).
std::string shippedName(const std::string& path);

// One of the listed pictures failed to load (unread, not as shipped or not
// decodable), or, kept undecoded at its load, to decode at its first use.
// `goesOn`: it was loaded while a PictureMayFail lived, by a reader that
// plays on without it; at its load such a reader tells it itself, so the
// hook hears only of its later failures. Unset: nothing is told.
void onOwnPictureFailed(std::function<void(const std::string& path, bool goesOn)> hook);
// While one lives on a thread, pictures loaded there are ones the game plays
// on without (a level's background, a story's page, the pointer).
class PictureMayFail {
public:
    PictureMayFail();
    ~PictureMayFail();
    PictureMayFail(const PictureMayFail&) = delete;
    PictureMayFail& operator=(const PictureMayFail&) = delete;
};

// Files read whole (texts, bytes, pictures, fonts, sounds) are refused above
// this size, with one line on standard output, as if they could not be read.
constexpr int64_t kMaxFileBytes = 256 * 1024 * 1024;

// Whole-file text. Load decodes Latin-1, or UTF-8 / UTF-16 LE / UTF-16 BE after
// their byte-order mark; ok=false when the file cannot be opened.
std::string loadText(const std::string& path, bool* ok = nullptr);
// Save encodes Latin-1, or UTF-16 LE with FF FE when a character is above 255.
// Written to a temporary file and renamed, so a failed save never truncates
// a good file. It writes at saveTarget(path); a file it replaces keeps its
// mode (readable and writable by its owner at least) and, where the system
// allows, its group. Returns false on failure (errno then names why), with one
// line the first time a path fails (again only after a save there has worked).
bool saveText(const std::string& path, const std::string& utf8);
bool loadBytes(const std::string& path, std::vector<uint8_t>& out);
bool saveBytes(const std::string& path, const std::vector<uint8_t>& data);

// A file that exists but could not be read is kept aside before anything is
// written at its path: renamed to <path>.damaged, an earlier copy moving on to
// .damaged.1 and so on (the oldest beyond kDamagedCopies is dropped). When
// that name cannot be had (a folder in the way, a rename refused) the file
// goes to the first free <path>.damaged-N instead. Prints one line naming
// where it went, or that it could not be moved. False when nothing was there
// or no name could be had.
constexpr int kDamagedCopies = 3;
bool keepAside(const std::string& path);
// Where keepAside last put the file at path this run, "" when it never did.
std::string keptAsideAs(const std::string& path);
// While one lives, keepAside prints nothing: for a caller that reports a file
// and its backup together in one line of its own.
class QuietKeepAside {
public:
    QuietKeepAside();
    ~QuietKeepAside();
    QuietKeepAside(const QuietKeepAside&) = delete;
    QuietKeepAside& operator=(const QuietKeepAside&) = delete;
};
// Files that belong together (a player's profile and the level and jigsaw
// it names) are saved as one: while a batch lives, each atomic save writes
// and flushes its temporary file but leaves the old file in place; commit()
// then renames them in the order they were written. A batch that ends
// without a commit removes its temporary files, so every target keeps its
// old file. A batch opened inside another adds its files to the outer one.
class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    // False when a rename failed; the files after it are not put in place.
    bool commit();
    // A save of path is written and waiting for the commit.
    bool holds(const std::string& path) const;
};
// Removes the temporary files an interrupted save leaves in a folder
// (".<name>.XXXXXX" beside <name>) for the names given: only files the game
// itself saves there, never another hidden file. A folder that is itself
// a link is not looked into, and only plain files go (a link named like a
// temporary stays). Returns how many went.
int removeStaleSaves(const std::string& dir, const std::vector<std::string>& names);

// A short fingerprint of some bytes (16 hex digits): files that belong
// together record each other's, so a start can tell a file of this save
// from one that a save cut short left beside it.
std::string contentMark(const std::string& bytes);
// The mark of a file's bytes as they are now, "" when it cannot be read.
std::string fileMark(const std::string& path);
// The mark of the bytes the last save of path wrote this run (waiting in a
// batch or in place), "" when none did or it failed.
std::string savedMark(const std::string& path);

namespace savetest {
// Counts the steps of every atomic save (the temporary file, each write, the
// flush, the close, the rename, the folder's flush);
// when the count reaches killAtStep the process kills itself there. 0: off.
extern int killAtStep;
extern int saveSteps;
// Stand-ins for a disk that fails at one file: given the path of a read or a
// write (as resolved), the errno it fails with, 0 for none. Unset: off.
// EINTR for a read is a read broken off by a signal, once, as one may be.
extern std::function<int(const std::string& path)> readFault;
extern std::function<int(const std::string& path)> writeFault;
// A rename onto path (as resolved) fails with the errno returned, 0 for none.
extern std::function<int(const std::string& path)> renameFault;
// The flush of the folder dir (as resolved) fails with the errno returned.
extern std::function<int(const std::string& dir)> syncFault;
// An opening of path (as resolved: a file or a folder) is broken off by a
// signal (EINTR) each time this returns true before it.
extern std::function<bool(const std::string& path)> openInterrupted;
// A file that is gone from the disk: true for a path (as resolved) makes it
// missing to every look and read. Unset: off.
extern std::function<bool(const std::string& path)> gone;
}  // namespace savetest

// RAII guard for loaders that work relative to a file's folder.
class DirGuard {
public:
    DirGuard() : saved_(currentDir()) {}
    explicit DirGuard(const std::string& enter) : saved_(currentDir()) { changeDir(enter); }
    ~DirGuard() { changeDir(saved_); }
    DirGuard(const DirGuard&) = delete;
    DirGuard& operator=(const DirGuard&) = delete;
private:
    std::string saved_;
};

// ---------------------------------------------------------------- graphics
// Opens (or re-opens) the graphics mode. depth 0 = window. Returns false when
// the mode cannot be had. Images and fonts survive a change of mode.
enum GraphicsFlags { GFX_DEFAULT = 0 };
bool graphics(int width, int height, int depth = 0, int hz = 60, int flags = GFX_DEFAULT);
void endGraphics();
bool graphicsOpen();
int graphicsWidth();                  // real pixels of the open mode
int graphicsHeight();
std::string driverName();
bool graphicsModeExists(int width, int height, int depth, int hz);

void setVirtualResolution(float w, float h);
float virtualWidth();
float virtualHeight();
void setViewport(int x, int y, int w, int h);   // in virtual units
void getViewport(int& x, int& y, int& w, int& h);
void setOrigin(float x, float y);
void getOrigin(float& x, float& y);
void setClsColor(int r, int g, int b);
void getClsColor(int& r, int& g, int& b);   // as last set
void cls();                          // clears the viewport area
void flip(int sync = -1);            // -1: backend default; 0: no wait; 1: vsync
// The game stands paused, its window in the background: the frames flipped
// meanwhile show the pause and are none of the game's, so frameCount()
// stands and what was made on the game's last frame acts on it after; what
// is pressed, keyed or typed from now until the game's next frame shows
// (after pauseFrames(false)) was made on the pause and reaches nothing.
void pauseFrames(bool paused);
// True when a flip now would show at once: the display is ready for the next
// frame. A caller with work to do between frames can skip one that is not.
bool frameDue();
// A line about what the screen shows (for a player's tool or a test that
// looks at it): printed to standard output once the next flip has put the
// frame on the display, not while it is still being drawn.
void sayOnceShown(const std::string& line);
// The lines still waiting for a flip, taken off the queue: a caller about to
// flip a frame other than the one they speak of (the pause screen) puts them
// back afterwards.
std::vector<std::string> takeUnshown();

// Global drawing state.
enum class Blend { Solid, Mask, Alpha, Light /* additive */, Shade };
void setColor(int r, int g, int b);
void getColor(int& r, int& g, int& b);
void setAlpha(float a);
float getAlpha();
void setScale(float sx, float sy);   // negative mirrors
void getScale(float& sx, float& sy);
void setRotation(float degrees);     // about the image's handle
float getRotation();
void setBlend(Blend b);
Blend getBlend();
void setLineWidth(float w);
void resetDrawState();               // white, alpha 1, scale 1, rotation 0, alpha blend

// ------------------------------------------------------------------- images
// An image: one picture or a strip of equal cells numbered row by row.
// Pixels live on the CPU (RGBA8); the backend uploads a texture on first use.
struct EncodedPixels;                // a picture file's bytes, not yet decoded (images.cpp)
struct Pixmap {
    int width = 0, height = 0;
    // Bytes R,G,B,A in memory order. Empty while `released`: at() and
    // restore() bring them back.
    std::vector<uint32_t> rgba;
    uint32_t& at(int x, int y) {
        if (released) restore();
        return rgba[size_t(y) * width + x];
    }
    uint32_t at(int x, int y) const {
        if (released) restore();
        return rgba[size_t(y) * width + x];
    }
    // Alpha of one pixel. Of released pixels only the alpha comes back, and stays.
    unsigned alphaAt(int x, int y) const;
    // False when the source had no alpha (JPEG, 24-bit BMP/TGA, RGB PNG):
    // only such pixmaps are masked by IMG_MASKED.
    bool alphaChannel = true;
    // Backend texture cache: re-uploaded when `version` changes.
    unsigned version = 0;
    std::shared_ptr<void> gpu;
    // A picture loaded from a file: once its texture holds the pixels the
    // backend lets them go (`released`), unless `version` ever changed.
    bool releasable = false;
    bool released = false;
    void restore() const;            // rgba back: decoded from `encoded`, else from the texture
    std::vector<uint8_t> alpha;      // of released pixels, once alphaAt asked
    // A picture from a file that nothing has needed the pixels of yet keeps
    // the file's bytes instead (`released` while it does): most of a
    // screen's art is loaded long before that screen first shows.
    std::shared_ptr<const EncodedPixels> encoded;
};
constexpr uint32_t packRGBA(unsigned r, unsigned g, unsigned b, unsigned a) {
    return (r & 255u) | (g & 255u) << 8 | (b & 255u) << 16 | (a & 255u) << 24;   // little-endian
}
constexpr unsigned pixelR(uint32_t p) { return p & 255u; }
constexpr unsigned pixelG(uint32_t p) { return p >> 8 & 255u; }
constexpr unsigned pixelB(uint32_t p) { return p >> 16 & 255u; }
constexpr unsigned pixelA(uint32_t p) { return p >> 24; }
std::shared_ptr<Pixmap> createPixmap(int w, int h, uint32_t fill = 0);
// Scaled copy: area-averaged when shrinking, nearest pixel when growing.
std::shared_ptr<Pixmap> resizePixmap(const Pixmap& pm, int w, int h);
// PNG/JPEG/BMP/TGA; null on failure. A picture claiming more than
// kMaxImagePixels, or more than its file can hold, is refused before
// anything is allocated for it, with one line on standard output.
constexpr int64_t kMaxImagePixels = 64 * 1024 * 1024;
std::shared_ptr<Pixmap> loadPixmap(const std::string& path);
bool savePixmapPNG(const Pixmap& pm, const std::string& path);

enum ImageFlags {
    IMG_MASKED = 1,       // mask colour becomes transparent
    IMG_FILTERED = 2,     // linear filtering
    IMG_MIPMAPPED = 4,
    IMG_DEFAULT = -1      // the backend default: masked | filtered
};
void setMaskColor(int r, int g, int b);

// One picture, or a sheet cut into equal cells numbered row by row. All cells
// live on one pixmap so that drawing many cells of one image batches.
class Image {
public:
    int width = 0, height = 0;       // one cell
    int cells = 1;
    float handleX = 0, handleY = 0;
    int flags = 0;                   // resolved flags (never IMG_DEFAULT)
    std::shared_ptr<Pixmap> sheet;
    struct Cell { int x = 0, y = 0; };
    std::vector<Cell> cellPos;       // top-left of each cell on the sheet
    std::string source;              // path it came from, for diagnostics
};
using ImageRef = std::shared_ptr<Image>;

ImageRef loadImage(const std::string& path, int flags = IMG_DEFAULT);
// Cuts the file into cells of cellW x cellH, row by row, starting at cell `first`.
ImageRef loadAnimImage(const std::string& path, int cellW, int cellH, int first, int count,
                       int flags = IMG_DEFAULT);
ImageRef imageFromPixmap(std::shared_ptr<Pixmap> pm, int flags = IMG_DEFAULT);
// A picture kept undecoded since its load decoded now, as its first draw
// would (its failure told the same way). False when it cannot be: it would
// show nothing.
bool decodeImageNow(const ImageRef& img);
ImageRef createImage(int w, int h, int cells = 1, int flags = IMG_DEFAULT);
void imageChanged(const ImageRef& img);        // pixels edited: bumps sheet->version
void setImageHandle(const ImageRef& img, float x, float y);
void midHandleImage(const ImageRef& img);
void setAutoMidHandle(bool on);                // new images get a centred handle

// Decoding ahead: a screen about to show asks for its pictures' pixels on
// worker threads while the screen before it still runs (its fade, a button
// press), so that its first frame does not stop to decode them. A picture
// drawn first decodes itself, or waits for the worker already on it. Each
// request replaces the one before: pixels decoded for it and not drawn yet
// go back to file bytes.
void decodeAhead(const std::vector<ImageRef>& images);
// Every loaded picture whose file path holds one of `folders` (e.g. "gfx/gui/galeria/").
void decodeAheadUnder(const std::vector<std::string>& folders);
// One more picture decoded on a worker from now, the last request kept: a
// picture loaded while a screen sets up, which its first frame draws.
void decodeSoon(const ImageRef& img);
// The picture's texture made now, as its first draw would make it: a large
// picture any screen may draw first, made while loading rather than then.
void prepareNow(const ImageRef& img);
// Blocks until the workers have nothing queued nor running (tests, benchmarks).
void waitForDecodeAhead();
int imageWidth(const ImageRef& img);
int imageHeight(const ImageRef& img);

void drawImage(const ImageRef& img, float x, float y, int cell = 0);
// Whole cell stretched to w x h.
void drawImageRect(const ImageRef& img, float x, float y, float w, float h, int cell = 0);
// Sub-rectangle (sx, sy, sw, sh) of a cell stretched to w x h at (x, y).
void drawSubImageRect(const ImageRef& img, float x, float y, float w, float h,
                      float sx, float sy, float sw, float sh, int cell = 0);
void drawRect(float x, float y, float w, float h);
void drawLine(float x1, float y1, float x2, float y2);
void drawOval(float x, float y, float w, float h);
// Reads back the screen area (in virtual units) into a new image.
ImageRef grabImage(float x, float y, float w, float h);
std::shared_ptr<Pixmap> grabPixmap();           // whole back buffer in real pixels
std::shared_ptr<Pixmap> grabPixmap(int x, int y, int w, int h);   // a part of it, real pixels

// Pixel-exact overlap on the CPU, honouring each image's handle and the given
// scale and rotation. Alpha above 0 counts as solid.
struct Placement { float x = 0, y = 0; int cell = 0; float scaleX = 1, scaleY = 1; float rotation = 0; };
bool imagesCollide(const ImageRef& a, const Placement& pa, const ImageRef& b, const Placement& pb);

// -------------------------------------------------------------------- fonts
struct FontData;                     // FreeType face and glyph atlas (fonts.cpp)
class Font {
public:
    std::string path;
    int size = 0;
    bool smooth = true;
    std::shared_ptr<FontData> data;
};
using FontRef = std::shared_ptr<Font>;

FontRef loadFont(const std::string& path, int size, bool smooth = true);   // null on failure
void setFont(const FontRef& font);   // null selects the built-in default font
FontRef getFont();
int textWidth(const std::string& utf8);   // whole pixels, current font, unscaled
int textHeight(const std::string& utf8);
void drawText(const std::string& utf8, float x, float y);

// -------------------------------------------------------------------- input
// Key codes are the desktop virtual-key codes.
namespace key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Alt = 18, Pause = 19,
              Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36,
              Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46,
              Num0 = 48 /* ..'9' = 57 */, A = 65 /* ..'Z' = 90 */,
              F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
              F9 = 120, F10 = 121, F11 = 122, F12 = 123,
              LShift = 160, RShift = 161, LCtrl = 162, RCtrl = 163, LAlt = 164, RAlt = 165;
}

int mouseHit(int button);            // presses since the last query (1 left, 2 right, 3 middle)
bool mouseDown(int button);
// As mouseDown, as of what was taken so far: reading it takes nothing more
// (a reader after the flip must not pull the next frame's events into this one).
bool mouseDownAsTaken(int button);
// Whether the button was down at ms (realMillisecs()'s clock) by the events'
// own times, as far as they have come: as taken so far, then what is still
// queued made by ms. A hand's hold is timed by it, not by the frames.
bool mouseDownAt(int button, int64_t ms);
// A press or release of a mouse button, a key going down, or a move of the
// pointer, as it was made: where the pointer was (virtual units) and which
// frame was on screen.
struct InputEvent {
    enum Kind { Press, Release, Key, Move } kind = Press;
    int code = 0;             // mouse button 1..3, or key code (0 for a move)
    float x = 0, y = 0;
    uint64_t shown = 0;       // frameCount() when it was made
    int64_t ms = 0;           // when it was made, on realMillisecs()'s clock
    // A press made within the double-click time and place of the press
    // before it: the second of a double click.
    bool doubled = false;
};
// The events this frame took, oldest first (the latest kInputKept of them).
// Input trickles: each frame takes the events made since in their order,
// stopping before one that would change a button or key already changed in
// it, a key after a button change (or a button after a key change), or a
// move after a button change; those wait for the next frames. (A key's
// release holds back nothing after it: a key is seen down one frame at least.) The pointer,
// buttons, hits, keys and characters read in a frame are as of the last
// event it took.
inline constexpr std::size_t kInputKept = 256;
std::vector<InputEvent> takeInput();
// A reader's frame (the toolkit's mouse update): a new frame of input, unless
// pollSystem began one since the last call. A loop that polls once a frame
// sees one frame; one that never polls (a test's) sees one per update.
void inputFrame();
// Frames flipped so far, a box of the desktop's counting as one: an event
// whose `shown` is below a screen's first frame was not made on that screen.
uint64_t frameCount();
float mouseX();                      // virtual-resolution units
float mouseY();
int mouseZ();                        // wheel
void moveMouse(float x, float y);    // virtual-resolution units
// The program's units moved by (dx, dy) against the virtual ones (a new
// mode's bars): the pointer and what was made and not yet taken move with
// them, so that each still acts where it was made.
void moveQueuedInput(float dx, float dy);
// A held button reads as up until pressed again; the presses and releases
// made so far, taken or not, are dropped.
void flushMouse();
// As flushMouse for what this frame took; those made since still come.
void flushMouseHeld();
// The press `button` is held from reaches nothing: it reads as up until let
// go, and its release is none.
void dropHeldPress(int button);
// The click just taken opened or closed something (a box, a card, a
// screen): the second press of its double click (the next press, made within
// the double-click time of its first and where that was) reaches nothing,
// nor does its release. A press made elsewhere acts. Nothing when the last
// press, release or key taken was a key.
void openedOrClosedByClick();
// What waits to be taken and what is made from now on counts as made on the
// next frame flipped at the earliest; what was taken before keeps its frame.
// A box that has its answer and goes back uncovers the screen beneath from
// that point in the order made, not from the first frame that shows it
// answered: a hand quicker than the frames clicks on past the box. Returns
// that frame.
uint64_t laterInputOnNextFrame();
// As flushMouse, and presses made until the next flip are dropped too: the
// frame on screen until then is that of a box that has gone. A box closed
// by a click: as openedOrClosedByClick.
void flushMouseUntilNextFrame();
bool keyDown(int code);
int keyHit(int code);                // presses since the last query
int getChar();                       // next typed character code, 0 when none
// The next character typed while frame madeFrom or a later one was on
// screen; those typed before are dropped (a question takes no answer made
// before it showed).
int getChar(uint64_t madeFrom);
void flushKeys();
void showMouse();
void hideMouse();

}  // namespace plat
