// The data files' reading before quoted values were read between their quotes
// and a level's numbers were judged whole, kept as the reference: every file
// the game ships or writes must read the same by both rules.
#pragma once

#include "board/level.h"
#include "core/strings.h"
#include "core/zcm.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace reading_rules {

namespace tx = plat::text;

// The earlier quoted value: the text less its first two characters and its last.
inline std::string oldQuoted(const std::string& part) {
    const size_t n = tx::len(part);
    return n < 3 ? std::string() : tx::substr(part, 2, n - 3);
}

inline bool oldStartsNumber(const std::string& valueText) {
    const std::string t = tx::trim(valueText);
    return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-');
}

// An entry line as the earlier reader took it: its type and values.
inline std::vector<std::string> oldEntry(const std::string& line, int& type) {
    const auto parts = rozbijTekst(line, "=");
    const std::string valueText = parts.size() > 1 ? parts[1] : std::string();
    type = oldStartsNumber(valueText) ? _ZCM_number : _ZCM_string;
    std::vector<std::string> out;
    for (auto& part : rozbijTekstQ(valueText, ",")) out.push_back(type == _ZCM_number ? part : oldQuoted(part));
    return out;
}

// The entry lines of a text as the reader forms them: the text between
// braces and line ends, once it holds an "=".
inline std::vector<std::string> entryLines(const std::string& text) {
    std::vector<std::string> out;
    std::string pending;
    bool mark = false;
    for (char c : text) {
        if (c == '{' || c == '}') {
            pending.clear();
            mark = false;
        } else if (c == '\n') {
            if (mark) out.push_back(tx::trim(pending));
            if (mark) pending.clear();
            mark = false;
        } else {
            if (c == '=') mark = true;
            pending += c;
        }
    }
    return out;
}

// Each entry line of `text` that reads otherwise now, as "line: before | now".
inline std::vector<std::string> entryDifferences(const std::string& text) {
    std::vector<std::string> out;
    TZCMFile reader;
    for (const auto& line : entryLines(text)) {
        int type = 0;
        const auto before = oldEntry(line, type);
        const auto now = reader.readEntry(line);
        if (now->_type == type && now->_value == before && !now->_strayQuote) continue;
        std::string d = line + ":";
        for (const auto& v : before) d += " [" + v + "]";
        d += " |";
        for (const auto& v : now->_value) d += " [" + v + "]";
        out.push_back(d);
    }
    return out;
}

// The earlier reading of a level's row or list: single spaces, the leading
// digits of each token.
inline std::vector<int> oldNumbers(const std::string& text) {
    std::vector<int> out;
    for (const auto& t : splitSpaces(text)) out.push_back(tokenInt(t));
    return out;
}

// Each number of a level document that reads otherwise now, or is no
// longer a number: rows, lists, frame cells and the data and creator
// entries.
inline std::vector<std::string> levelDifferences(const TZCMFile& doc) {
    std::vector<std::string> out;
    const auto level = doc._grupa->getGroup("level");
    if (!level) return out;
    const auto compareList = [&](const std::string& where, const std::string& text) {
        std::vector<int> now;
        for (const auto& t : splitBlanks(text)) {
            int v = 0;
            if (!levelNumber(t, v)) out.push_back(where + ": not a number now: " + t);
            now.push_back(v);
        }
        if (now != oldNumbers(text)) out.push_back(where + ": reads otherwise: " + text);
    };
    const auto compareNumber = [&](const std::string& where, const std::string& text) {
        int v = 0;
        if (!levelNumber(text, v)) out.push_back(where + ": not a whole number now: " + text);
        else if (v != zcmToInt(tx::toFloat(text))) out.push_back(where + ": reads otherwise: " + text);
    };
    for (const char* rows : {"tiles", "chips", "chain", "frame"})
        if (const auto g = level->getGroup(rows))
            for (const auto& e : g->_listaWpisow)
                for (const auto& v : e->_value) compareList(std::string(rows) + "::" + e->_id, v);
    if (const auto data = level->getGroup("data"))
        for (const auto& e : data->_listaWpisow) {
            const std::string id = tx::lower(e->_id);
            if (id == "availablechips" || id == "availablebonus") {
                for (const auto& v : e->_value) compareList("data::" + e->_id, v);
            } else if (id != "matchtype") {
                for (const auto& v : e->_value) compareNumber("data::" + e->_id, v);
            }
        }
    if (const auto cc = level->getGroup("chipCreators"))
        for (const auto& e : cc->_listaWpisow)
            for (const auto& v : e->_value) compareNumber("chipCreators::" + e->_id, v);
    return out;
}

}  // namespace reading_rules
