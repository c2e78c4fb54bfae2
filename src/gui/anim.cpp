/*
 * Turns a text schema into named frame lists, cuts a picture strip into cells and steps through
 * them by the clock; it also holds the name lookup for the animated button's table.
 * createFromList() gathers the settings and passes them to createAnimation(), which reads the
 * schema before loading the strip, because the number of cells comes from the schema. After that
 * updateMe() moves _frame on and draw() shows the cell it points to, both working on aktAnim.
 */
#include "gui/anim.h"
#include "gui/layout.h"

#include "core/ownfiles.h"
#include "core/strings.h"
#include "gui/services.h"
#include "platform/text.h"

#include <cstdio>

// ---------------------------------------------------------------- TAnimData

int TAnimData::getAnimByName(const std::string& name)
{
    const std::string wanted = plat::text::upper(name);
    for (int i = 0; i < kAnims; i++)
        if (animName[i] == wanted)
            return i;
    errorMsg("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :" + name);
    // 0 is also the index of the first animation, so the result alone does not tell a caller that
    // the name was unknown.
    return 0;
}

// Slots fill from the left, so the first empty one proves that the name is not stored further on.
// A name already present gives back its old index and leaves the count alone.
int TAnimData::dodajNazwe(const std::string& name)
{
    const std::string up = plat::text::upper(name);
    for (int i = 0; i < kAnims; i++) {
        if (animName[i].empty()) {
            animName[i] = up;
            anims++;
            return i;
        }
        if (animName[i] == up)
            return i;
    }
    errorMsg("Nie mozna dodac wiecej niz 10 animacji!");
    return 0;
}

// The result is the highest cell number in use, not the number of steps: steps 0, 3, 1 give 3.
int TAnimData::liczbaKlatek()
{
    int most = 0;
    for (int a = 0; a < kAnims; a++)
        for (int s = 0; s < maxFrames[a] && s < kSteps; s++)
            if (frameN[a][s] > most)
                most = frameN[a][s];
    animFrames = most;
    return most;
}

// ------------------------------------------------------------ TZGMAnimation

std::vector<std::string> TZGMAnimation::_pobierzDeklaracje(const std::string& schema)
{
    const std::string s = trimBlank(schema);
    if (plat::text::charAt(s, 0) != U'[')
        errorMsg("Nieprawidlowa definicja schematu : " + s);

    // Cut before every "[".
    std::vector<std::string> pieces;
    // For "[NORMAL 100 LOOP] 0 1 [HIT 50] 2" the cuts give an empty piece, "[NORMAL 100 LOOP] 0 1"
    // and "[HIT 50] 2" once trimmed; the empty one is dropped below.
    std::string piece;
    for (char c : s) {
        if (c == '[') {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += c;
    }
    pieces.push_back(piece);

    std::vector<std::string> out;
    for (size_t i = 0; i < pieces.size(); i++) {
        const std::string t = trimBlank(pieces[i]);
        const bool last = i + 1 == pieces.size();
        // The last piece is kept even when empty, so a blank schema yields one empty declaration,
        // which interpretujSchemat() skips for want of a head.
        if (last) {
            if (t != "[")
                out.push_back(t);
        } else if (!t.empty()) {
            out.push_back(t);
        }
    }
    return out;
}

int TZGMAnimation::_czyZawiera(const std::string& s, const std::vector<std::string>& list)
{
    for (const auto& item : list)
        if (item == s)
            return 1;
    return 0;
}

void TZGMAnimation::interpretujSchemat(const std::string& schema)
{
    std::vector<TZGMAnimRef> list;
    std::vector<std::string> words;
    TZGMAnimRef normal;

    for (const auto& decl : _pobierzDeklaracje(schema)) {
        // A declaration without a complete [head] has nothing to read.
        const long open = plat::text::find(decl, "[");
        const long close = open < 0 ? -1 : plat::text::find(decl, "]", static_cast<size_t>(open));
        if (open < 0 || close < 0)
            continue;
        const auto heads = wyciagnijZnaczniki(decl, "[", "]", 1);
        const std::string head = heads.empty() ? std::string() : heads.front();

        auto anim = std::make_shared<TZGMAnim>();
        // Head words may come in any order: LOOP sets the flag, a whole number is the interval in
        // clock units, and anything else becomes the id, the last such word winning.
        for (const auto& w : rozbijTekst(head, " ")) {
            if (plat::text::upper(w) == "LOOP")
                anim->loop = 1;
            else if (jestCalkowita(w))
                anim->interwal = plat::text::toInt(w);
            else
                anim->id = plat::text::upper(w);
        }

        const std::string body = trimBlank(usunZnaczniki(decl, "[", "]", 1));
        for (const auto& w : rozbijTekst(body, " ")) {
            // Steps beyond kSteps are dropped, yet their words still count as cells below.
            if (anim->maxFrames < TZGMAnim::kSteps)
                anim->frame[anim->maxFrames++] = plat::text::toInt(w);
            if (!_czyZawiera(w, words))
                words.push_back(w);
        }
        list.push_back(anim);
        if (anim->id == "NORMAL")
            normal = anim;
    }

    animsList = list;
    // Counts distinct words, not steps: "0 1 2 1" plays four steps from three cells. The schema
    // therefore has to name each cell of the strip at least once, or loadGFX() computes a wrong
    // cell width.
    allFrames = static_cast<int>(words.size());
    if (normal)
        playAnim(normal);
    else
        errorMsg("Schemat :" + schema + " - nie uwzglednil animacji NORMAL!");
}

// The return value is 0 on success and failure alike; whether gfx is set tells them apart.
int TZGMAnimation::loadGFX(const std::string& path)
{
    gfx = nullptr;
    if (allFrames <= 0) {
        std::printf("Animation %s: its schema names no frames, nothing to cut from %s\n",
                    _id.c_str(), path.c_str());
        return 0;
    }
    plat::ImageRef whole = plat::loadImage(path);
    if (!whole) {
        ownFileNeeded(path);
        std::printf("Animation strip not found: %s\n", path.c_str());
        return 0;
    }
    // Whole division: a strip 302 wide with 3 cells gives cells of 100, and the remaining 2 belong
    // to no cell.
    const int cellW = plat::imageWidth(whole) / allFrames;
    if (cellW <= 0) {
        std::printf("Animation strip %s is narrower than its %d cells\n", path.c_str(), allFrames);
        return 0;
    }
    gfx = plat::loadAnimImage(path, cellW, plat::imageHeight(whole), 0, allFrames);
    // Read a second time to cut it: the disk may fail this time.
    if (!gfx)
        ownFileNeeded(path);
    return 0;
}

// A null animation is reported and the current one goes on untouched. Otherwise playback restarts
// at step 0, which stays up for one full interval.
int TZGMAnimation::playAnim(const TZGMAnimRef& anim)
{
    if (!anim) {
        errorMsg("Animacja ktora chcesz wyswietlic, nie istnieje!");
        return 0;
    }
    _frame = 0;
    _maxFrames = anim->maxFrames;
    aktAnim = anim;
    _animTime = static_cast<int>(appTimer() + static_cast<float>(anim->interwal));
    _wykonano = 0;
    return 0;
}

// An empty or unknown name leaves the choice null, so the other overload does the reporting.
int TZGMAnimation::playAnim(const std::string& name)
{
    TZGMAnimRef chosen;
    if (!name.empty()) {
        for (const auto& a : animsList) {
            if (plat::text::equalsNoCase(a->id, name)) {
                chosen = a;
                break;
            }
        }
    }
    return playAnim(chosen);
}

int TZGMAnimation::updateMe(float, float)
{
    if (!aktAnim)
        return 0;
    const float now = appTimer();
    if (!(now > static_cast<float>(_animTime)))
        return 0;
    // The next deadline counts from now, not from the old one, so a late call moves one step and
    // skipped time is not caught up.
    _animTime = static_cast<int>(now + static_cast<float>(aktAnim->interwal));
    _frame++;
    const int last = aktAnim->maxFrames - 1;
    if (_frame > last) {
        // Set on running past the last step. A looping animation clears it at its next step within
        // the list; one that does not loop stays on its last step and keeps it set.
        _wykonano = 1;
        if (aktAnim->loop)
            _frame = 0;
        else
            _frame = last > 0 ? last : 0;
    } else {
        _wykonano = 0;
    }
    return 0;
}

void TZGMAnimation::draw(float, float)
{
    // Scale and alpha are set ahead of the checks, so they change even when nothing gets drawn.
    plat::setScale(_scale, _scale);
    plat::setAlpha(_alpha);
    if (!aktAnim || aktAnim->maxFrames <= 0 || !gfx || !dim)
        return;
    if (_frame < 0 || _frame >= aktAnim->maxFrames)
        return;
    const int cell = aktAnim->frame[_frame];
    if (cell < 0 || cell >= gfx->cells)
        return;   // the strip has no such cell
    plat::drawImage(gfx, dim->x, dim->y, cell);
}

std::shared_ptr<TZGMAnimation> TZGMAnimation::createFromList(const std::string& id,
                                                             const TEntryList& entries)
{
    float x = 0, y = 0;
    std::string schema, path;
    int visible = 1, active = 1;
    for (const auto& e : entries) {
        if (!e)
            continue;
        // Keys match in either case, unknown ones are ignored, and a repeated key overwrites the
        // earlier value.
        const std::string key = plat::text::upper(e->_typ);
        if (key == "POSITION") {
            const auto n = layoutNumbers(e->_value, 2);
            x = static_cast<float>(n[0]);
            y = static_cast<float>(n[1]);
        } else if (key == "SCHEMAT") {
            schema = usunCytat(e->_value);
        } else if (key == "GFX") {
            path = usunCytat(e->_value);
        } else if (key == "VISIBLE") {
            // Any text other than TRUE hides the widget; leaving the key out keeps it visible.
            visible = plat::text::upper(e->_value) == "TRUE" ? 1 : 0;
        } else if (key == "ACTIVE") {
            active = plat::text::upper(e->_value) == "TRUE" ? 1 : 0;
        }
    }
    return createAnimation(id, path, x, y, schema, visible, active);
}

std::shared_ptr<TZGMAnimation> createAnimation(const std::string& id, const std::string& gfx, float x,
                                               float y, const std::string& schema, int visible,
                                               int active)
{
    auto w = std::make_shared<TZGMAnimation>();
    w->dim = createSimpleDim(static_cast<int>(x), static_cast<int>(y));
    w->_id = id;
    w->interpretujSchemat(schema);
    w->loadGFX(gfx);
    w->_a = active;
    w->_v = visible;
    w->_class = ZGM_anim;
    return w;
}
