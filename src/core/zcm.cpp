#include "core/zcm.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "core/ownfiles.h"
#include "core/strings.h"
#include "platform/platform.h"
#include "platform/text.h"

int ZSM_Notify = 0;

namespace {

namespace tx = plat::text;

bool isAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Names compare upper-cased; plain ASCII (nearly every name) skips the
// character decoding.
bool sameName(const std::string& a, const std::string& b) {
    if (isAscii(a) && isAscii(b)) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z') x = char(x - 32);
            if (y >= 'a' && y <= 'z') y = char(y - 32);
            if (x != y) return false;
        }
        return true;
    }
    return tx::upper(a) == tx::upper(b);
}

// Characters (code points) in a UTF-8 byte range.
int charsIn(const std::string& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

bool blank(char c) { return static_cast<unsigned char>(c) <= 32; }

// A string value is the text between its first quote and its last, whatever
// blanks stand around "=" and ","; a value without quotes is its text less
// the blanks around it. A value with one quote only (its pair lost to an
// edit) reads without it, and `stray` is set. Quotes and blanks are ASCII,
// so bytes serve for any text.
std::string quotedValue(const std::string& part, bool& stray) {
    const size_t first = part.find('"');
    if (first == std::string::npos) return tx::trim(part);
    const size_t last = part.rfind('"');
    if (last != first) return part.substr(first + 1, last - first - 1);
    stray = true;
    size_t b = 0, e = part.size();
    while (b < e && blank(part[b])) ++b;
    while (e > b && blank(part[e - 1])) --e;
    if (first == b) ++b;
    else if (first + 1 == e) --e;
    else return part.substr(b, e - b);   // a quote inside the text stays
    while (b < e && blank(part[b])) ++b;
    while (e > b && blank(part[e - 1])) --e;
    return part.substr(b, e - b);
}

bool startsNumber(const std::string& valueText) {
    const std::string t = tx::trim(valueText);
    return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-');
}

// The text form cannot carry these inside a quoted value; they are replaced
// by look-alikes so that a stored name never breaks the file's structure.
std::string carryable(const std::string& v) {
    if (v.find_first_of("\"{}=\n") == std::string::npos) return v;
    std::string out = v;
    for (char& c : out) {
        switch (c) {
            case '"': c = '\''; break;
            case '{': c = '('; break;
            case '}': c = ')'; break;
            case '=': c = '-'; break;
            case '\n': c = ' '; break;
            default: break;
        }
    }
    return out;
}

// Keys and group names come from a read as they stood, quotes included; a
// quote written back would hide the braces after it, and the whole file
// would no longer read.
std::string carryableName(const std::string& name) {
    if (name.find_first_of("\"{}\n") == std::string::npos) return name;
    std::string out = name;
    for (char& c : out)
        if (c == '"' || c == '{' || c == '}' || c == '\n') c = carryable(std::string(1, c))[0];
    return out;
}

// A number value as written. The writer puts its own blank after "=" and
// ",": the blanks a read kept would otherwise pile up with every save. A
// value from a damaged line may hold a quote or a comma that would change
// the line's reading; it is written as the number it reads as.
std::string numberText(const std::string& value) {
    const std::string t = zcmTidyNumber(tx::trim(value));
    if (t.find_first_of("\"{}=,\n") == std::string::npos) return t;
    return zcmTidyNumber(zcmFloatText(tx::toFloat(t)));
}

// What one read may spend. `budget` counts the characters still allowed to
// be read: a group left open makes its parent read the same text again, so
// braces inside quoted values could otherwise double the work with each
// level; once spent, reading stops as at the end. A group deeper than
// kZcmMaxDepth stops the read and marks the text as too deep.
struct ReadLimits {
    long long budget = 0;
    bool tooDeep = false;
};

// Reads one group body starting at byte `start`. `closedAt` is the byte just
// past the closing brace, or 0 when the text ran out first.
TZCMGroupRef readBody(TZCMFile& doc, const std::string& t, size_t start, const std::string& name,
                      size_t& closedAt, ReadLimits& lim, int depth) {
    auto g = std::make_shared<TZCMGroup>();
    g->_id = name;
    closedAt = 0;
    std::string pending;   // the pending name and the pending line always hold the same text
    bool mark = false;
    size_t i = start;
    const size_t n = t.size();
    while (i < n && lim.budget > 0) {
        const char c = t[i];
        --lim.budget;
        if (c == '{') {
            if (depth >= kZcmMaxDepth) {
                lim.tooDeep = true;
                lim.budget = 0;
                break;
            }
            size_t subEnd = 0;
            auto sub = readBody(doc, t, i + 1, tx::trim(pending), subEnd, lim, depth + 1);
            g->_listaGrup.push_back(sub);
            // An unclosed sub-group (_pos 0) lets this body go on right after its "{".
            i = subEnd ? subEnd : i + 1;
            pending.clear();
            mark = false;
            continue;
        }
        if (c == '}') {
            g->_pos = charsIn(t, start, i + 1);
            closedAt = i + 1;
            return g;
        }
        if (c == '\n') {
            if (mark) {
                auto e = doc.readEntry(tx::trim(pending));
                if (e->_strayQuote && doc._strayQuoteAt.empty()) doc._strayQuoteAt = name + "::" + e->_id;
                g->_listaWpisow.push_back(std::move(e));
                pending.clear();
                mark = false;
            }
            ++i;
            continue;
        }
        if (c == '=') mark = true;
        // Copy the run of ordinary characters at once.
        size_t j = i + 1;
        while (j < n && t[j] != '{' && t[j] != '}' && t[j] != '\n' && t[j] != '=') ++j;
        lim.budget -= static_cast<long long>(j - i - 1);
        pending.append(t, i, j - i);
        i = j;
    }
    return g;
}

}  // namespace

// ---------------------------------------------------------------- TZCMEntry

std::string TZCMEntry::toTxt() const {
    std::string out = carryableName(_id) + " = ";
    for (size_t k = 0; k < _value.size(); ++k) {
        if (k) out += ", ";
        if (_type == _ZCM_number) {
            out += numberText(_value[k]);
        } else {
            out += '"';
            out += carryable(_value[k]);
            out += '"';
        }
    }
    return out;
}

int TZCMEntry::setValue(const std::string& value, int index) {
    if (index < 0) return 0;
    if (size_t(index) < _value.size()) {
        _value[index] = value;
        return 0;
    }
    auto grown = createArray(index + 1);
    for (size_t k = 0; k < _value.size(); ++k) grown[k] = std::move(_value[k]);
    grown[index] = value;
    _value = std::move(grown);
    return 0;
}

std::vector<std::string> TZCMEntry::createArray(int count) {
    return std::vector<std::string>(count > 0 ? size_t(count) : 0);
}

// ---------------------------------------------------------------- TZCMGroup

namespace {

// Both walks stop at kZcmMaxDepth levels, like the reader, so a document
// built from a hostile path cannot exhaust the stack; `cut` tells the caller.
void saveGroup(const TZCMGroup& g, const std::string& indent, int depth, std::string& out, bool& cut) {
    // A nameless group keeps its braces too: without them its entries would
    // join its parent's on the next read.
    out += indent + carryableName(g._id) + " {\n";
    if (g._listaWpisow.empty()) out += "\n";
    for (const auto& e : g._listaWpisow) {
        out += indent;
        out += '\t';
        out += e->toTxt();
        out += '\n';
    }
    if (depth >= kZcmMaxDepth && !g._listaGrup.empty()) cut = true;
    else
        for (const auto& sub : g._listaGrup) saveGroup(*sub, indent + "\t", depth + 1, out, cut);
    out += indent + "}\n\n";
}

void showGroupAt(const TZCMGroup& g, const std::string& indent, int depth) {
    std::cout << indent << g._id << "{\n";
    if (g._listaWpisow.empty()) std::cout << "\n";
    for (const auto& e : g._listaWpisow) std::cout << indent << '\t' << e->toTxt() << '\n';
    if (depth < kZcmMaxDepth)
        for (const auto& sub : g._listaGrup) showGroupAt(*sub, indent + "\t", depth + 1);
    std::cout << indent << "}" << std::endl;
}

}  // namespace

std::string TZCMGroup::save(const std::string& indent) const {
    std::string out;
    bool cut = false;
    saveGroup(*this, indent, 1, out, cut);
    return out;
}

int TZCMGroup::showGroup(const std::string& indent) const {
    showGroupAt(*this, indent, 1);
    return 0;
}

TZCMGroupRef TZCMGroup::getGroup(const std::string& name) const {
    for (const auto& g : _listaGrup)
        if (sameName(g->_id, name)) return g;
    return nullptr;
}

TZCMEntryRef TZCMGroup::getEntry(const std::string& key) const {
    for (const auto& e : _listaWpisow)
        if (sameName(e->_id, key)) return e;
    return nullptr;
}

int TZCMGroup::deleteString(const std::string& key) {
    for (auto it = _listaWpisow.begin(); it != _listaWpisow.end(); ++it) {
        if (sameName((*it)->_id, key)) {
            _listaWpisow.erase(it);
            break;
        }
    }
    return 0;
}

int TZCMGroup::setStringEntry(const std::string& key, const std::string& value, int index) {
    if (index < 0) return 0;
    if (auto e = getEntry(key)) {
        e->setValue(value, index);
    } else {
        _addEntry(key, value, index)->_type = _ZCM_string;
    }
    return 0;
}

int TZCMGroup::setFloatEntry(const std::string& key, float value, int index) {
    if (index < 0) return 0;
    const std::string text = zcmFloatText(value);
    if (auto e = getEntry(key)) {
        e->setValue(text, index);
    } else {
        _addEntry(key, text, index)->_type = _ZCM_number;
    }
    return 0;
}

TZCMEntryRef TZCMGroup::_addEntry(const std::string& key, const std::string& value, int index) {
    auto e = std::make_shared<TZCMEntry>();
    e->_id = key;
    e->setValue(value, index);
    _listaWpisow.push_back(e);
    return e;
}

// ----------------------------------------------------------------- TZCMFile

int TZCMFile::save(const std::string& path) {
    std::string text;
    bool cut = false;
    for (const auto& g : _grupa->_listaGrup) saveGroup(*g, "", 1, text, cut);
    if (cut)
        errorMsg("groups deeper than " + std::to_string(kZcmMaxDepth) + " levels not written : " + path);
    // saveText writes beside the file and renames, so a failure keeps the old
    // file; it reports the failure on standard output itself.
    plat::saveText(path, text);
    return 0;
}

namespace {
int unreadableIsDamaged = 0;
}  // namespace

ZcmUnreadableIsDamaged::ZcmUnreadableIsDamaged() { ++unreadableIsDamaged; }
ZcmUnreadableIsDamaged::~ZcmUnreadableIsDamaged() { --unreadableIsDamaged; }

int TZCMFile::Load(const std::string& path) {
    _path = path;
    _realPath = plat::realPath(path);
    if (plat::fileType(path) == 0) {
        // One of the game's own tables lost since the start's look: read as
        // empty it would play the game wrongly, so it is told like one that
        // cannot be read.
        if (_endOnUnreadable && unreadableIsDamaged == 0) ownFileNeeded(path);
        errorMsg("Nie znaleziono pliku : " + path);
        return 0;
    }
    bool ok = false;
    _txt = plat::loadText(path, &ok);
    _damaged = _unreadable = false;
    _strayQuoteAt.clear();
    // Refused as too big: damaged, not a reason to end the game.
    if (!ok && plat::fileSize(path) > plat::kMaxFileBytes) {
        _damaged = true;
        return 0;
    }
    if (!ok && (!_endOnUnreadable || unreadableIsDamaged > 0)) {
        _damaged = _unreadable = true;
        errorMsg("cannot read : " + path);
        return 0;
    }
    if (!ok) ownFileUnreadable(path);
    if (checkTxt() == 0) {
        _damaged = true;
        return 0;
    }
    try {
        _grupa = readAll(_txt, "MAINGROUP");
    } catch (const std::bad_alloc&) {
        // Too big to hold: read like a missing file, so the defaults stand.
        _damaged = true;
        errorMsg("too big to read, read as empty : " + path);
        _grupa = std::make_shared<TZCMGroup>();
        _grupa->_id = "MAINGROUP";
    }
    return 0;
}

int TZCMFile::checkTxt() {
    if (!_txt.empty() && _txt.back() == '}') _txt += '\n';
    return checkGroups();
}

int TZCMFile::checkGroups() {
    int opening = 0, closing = 0;
    bool quote = false;
    for (char c : _txt) {
        if (quote) {
            if (c == '"') quote = false;
        } else if (c == '{') {
            ++opening;
        } else if (c == '}') {
            ++closing;
        } else if (c == '"') {
            quote = true;
        }
    }
    if (opening == closing) return 1;
    errorMsg("Blad nawiasow klamrowych! \"{\" - " + std::to_string(opening) + " \"}\" - " +
             std::to_string(closing));
    return 0;
}

TZCMGroupRef TZCMFile::readAll(const std::string& text, const std::string& name) {
    size_t end = 0;
    // Room for a few groups left open by braces in quoted values; a well-formed
    // text is read exactly once.
    ReadLimits lim;
    lim.budget = 64 * (static_cast<long long>(text.size()) + 1);
    auto g = readBody(*this, text, 0, name, end, lim, 0);
    if (!lim.tooDeep) return g;
    _damaged = true;
    // No real file nests anywhere near the bound: the file is damaged, and a
    // partial read could be mistaken for real settings.
    errorMsg("damaged file, groups nested deeper than " + std::to_string(kZcmMaxDepth) +
             " levels, read as empty : " + (_path.empty() ? name : _path));
    auto empty = std::make_shared<TZCMGroup>();
    empty->_id = name;
    return empty;
}

std::string TZCMFile::myTrim(const std::string& text) {
    return tx::replace(tx::trim(tx::replace(text, "0", "*")), "*", "0");
}

TZCMEntryRef TZCMFile::readEntry(const std::string& line) {
    auto e = std::make_shared<TZCMEntry>();
    const auto parts = rozbijTekst(line, "=");
    if (!parts.empty()) e->_id = tx::trim(parts[0]);
    const std::string valueText = parts.size() > 1 ? parts[1] : std::string();
    e->_type = startsNumber(valueText) ? _ZCM_number : _ZCM_string;
    for (auto& part : rozbijTekstQ(valueText, ",")) {
        if (e->_type == _ZCM_number) e->_value.push_back(part);
        else e->_value.push_back(quotedValue(part, e->_strayQuote));
    }
    return e;
}

TZCMGroupRef TZCMFile::getGroup(const std::vector<std::string>& parts) const {
    TZCMGroupRef g = _grupa;
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        g = g->getGroup(parts[k]);
        if (!g) return nullptr;
    }
    return g;
}

TZCMGroupRef TZCMFile::getGroupSet(const std::vector<std::string>& parts) {
    TZCMGroupRef g = _grupa;
    for (size_t k = 0; k + 1 < parts.size(); ++k) {
        auto next = g->getGroup(parts[k]);
        if (!next) {
            next = std::make_shared<TZCMGroup>();
            next->_id = parts[k];
            g->_listaGrup.push_back(next);
        }
        g = next;
    }
    return g;
}

int TZCMFile::setString(const std::string& path, const std::string& value, int index) {
    const auto parts = rozbijTekst(path, "::");
    if (parts.empty() || index < 0) return 0;
    getGroupSet(parts)->setStringEntry(parts.back(), value, index);
    return 0;
}

int TZCMFile::setFloat(const std::string& path, float value, int index) {
    const auto parts = rozbijTekst(path, "::");
    if (parts.empty() || index < 0) return 0;
    getGroupSet(parts)->setFloatEntry(parts.back(), value, index);
    return 0;
}

int TZCMFile::removeString(const std::string& path) {
    const auto parts = rozbijTekst(path, "::");
    if (parts.empty()) return 0;
    getGroupSet(parts)->deleteString(parts.back());
    return 0;
}

bool TZCMFile::hasEntry(const std::string& path) const {
    const auto parts = rozbijTekst(path, "::");
    if (parts.empty()) return false;
    const auto g = getGroup(parts);
    return g && g->getEntry(parts.back()) != nullptr;
}

std::string zcmCarryable(const std::string& value) { return carryable(value); }

namespace {
void outline(const TZCMGroup& g, int depth, std::string& out) {
    out += std::string(size_t(depth), ' ') + "[" + g._id + "]\n";
    for (const auto& e : g._listaWpisow) {
        out += std::string(size_t(depth) + 1, ' ') + e->_id + (e->_type == _ZCM_number ? " #" : " $");
        for (const auto& v : e->_value) out += "|" + v;
        out += "\n";
    }
    for (const auto& sub : g._listaGrup) outline(*sub, depth + 1, out);
}
}  // namespace

std::string zcmOutline(const TZCMFile& doc) {
    std::string out;
    if (doc._grupa)
        for (const auto& sub : doc._grupa->_listaGrup) outline(*sub, 0, out);
    return out;
}

int zcmToInt(float v) {
    if (!(v == v)) return 0;   // NaN
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return int(v);   // toward zero
}

int zcmRecordCount(const TZCMFile& f, const std::string& countPath,
                   const std::function<std::string(int)>& record, int cap) {
    const int claim = zcmToInt(f.getFloat(countPath, 0));
    int n = std::clamp(claim, 0, cap);
    auto there = [&](int k) {
        const std::string p = record(k);
        if (f.hasEntry(p)) return true;
        const auto parts = rozbijTekst(p, "::");
        std::vector<std::string> groups(parts);
        groups.push_back("");   // getGroup walks all but the last part
        return !parts.empty() && f.getGroup(groups) != nullptr;
    };
    while (n > 0 && !there(n)) --n;
    if (n != claim)
        std::printf("%s claims %d records at %s; %d are there\n", f._path.c_str(), claim, countPath.c_str(), n);
    return n;
}

std::string TZCMFile::getString(const std::string& path, int index) const {
    const auto parts = rozbijTekst(path, "::");
    if (parts.empty()) return "";
    const auto g = getGroup(parts);
    if (!g) {
        if (ZSM_Notify) plat::notify("Cant find group: '" + path + "' in file : " + _path + "' !");
        return "";
    }
    const auto e = g->getEntry(parts.back());
    if (!e) {
        if (ZSM_Notify)
            plat::notify("Cant find entry: " + path + "' in file : '" + _path + "' !");
        return "";
    }
    if (index < 0 || size_t(index) >= e->_value.size()) return "";
    return e->_value[index];
}

float TZCMFile::getFloat(const std::string& path, int index, int dump) const {
    const auto parts = rozbijTekst(path, "::");
    if (parts.empty()) return 0;
    const auto g = getGroup(parts);
    if (!g) {
        if (ZSM_Notify) plat::notify("Cant find group: '" + path + "' in file : " + _path + "' !");
        return 0;
    }
    if (dump) g->showGroup("");
    const auto e = g->getEntry(parts.back());
    if (!e) {
        if (ZSM_Notify) plat::notify("Cant find entry: " + path + "' in file : " + _path + "' !");
        return 0;
    }
    if (index < 0 || size_t(index) >= e->_value.size()) return 0;
    return tx::toFloat(e->_value[index]);
}

int TZCMFile::printAll() const { return _grupa->showGroup(""); }

int TZCMFile::errorMsg(const std::string& message) const {
    std::cout << "Napotkano problem : " << message << std::endl;
    return 0;
}

// ------------------------------------------------------------------- helpers

TZCMFileRef createZCMFile() { return std::make_shared<TZCMFile>(); }

TZCMFileRef loadZCMFile(const std::string& path) {
    auto f = createZCMFile();
    f->Load(path);
    return f;
}

TZCMFileRef loadPickedZCMFile(const std::string& path) {
    auto f = createZCMFile();
    f->_endOnUnreadable = false;
    f->Load(path);
    return f;
}

std::string zcmFloatText(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", double(value));
    std::string s = buf;
    // Under a comma-decimal locale printf writes the locale's point.
    const char* point = std::localeconv()->decimal_point;
    if (point && std::strcmp(point, ".") != 0 && *point) {
        const size_t at = s.find(point);
        if (at != std::string::npos) s.replace(at, std::strlen(point), ".");
    }
    return s;
}

std::string zcmTidyNumber(const std::string& value) {
    const int whole = tx::toInt(value);
    if (float(whole) == tx::toFloat(value)) return std::to_string(whole);
    return value;
}
