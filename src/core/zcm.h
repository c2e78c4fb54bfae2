// ZCM documents: nested named groups of "key = values" entries, addressed by
// ZCM paths such as "level::data::dims" and a value index from 0. Lookups
// ignore case, take the first match and never fail (missing reads "" or 0);
// writes create the missing groups and entries.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr int _ZCM_string = 0;
constexpr int _ZCM_number = 1;
// Deepest group nesting the reader and writer accept; real files use a few
// levels. A deeper text reads as an empty document.
constexpr int kZcmMaxDepth = 256;
// Non-zero: failed lookups also show a message box. Nothing sets it.
extern int ZSM_Notify;

class TZCMEntry {
public:
    std::string _id;
    std::vector<std::string> _value;   // every value kept as text
    int _type = _ZCM_string;
    // Read from a value with a lone quote: its pair was lost.
    bool _strayQuote = false;

    // The entry line without indent or line end: key " = " values.
    std::string toTxt() const;
    // Stores value at index, growing the list with empty texts. index < 0: nothing.
    int setValue(const std::string& value, int index);
    static std::vector<std::string> createArray(int count);
};
using TZCMEntryRef = std::shared_ptr<TZCMEntry>;

class TZCMGroup;
using TZCMGroupRef = std::shared_ptr<TZCMGroup>;

class TZCMGroup {
public:
    std::string _id;
    int _pos = 0;   // characters from after "{" up to and including "}" (set by the reader)
    std::vector<TZCMGroupRef> _listaGrup;
    std::vector<TZCMEntryRef> _listaWpisow;

    std::string save(const std::string& indent) const;
    int showGroup(const std::string& indent) const;   // listing to standard output
    TZCMGroupRef getGroup(const std::string& name) const;
    TZCMEntryRef getEntry(const std::string& key) const;
    int deleteString(const std::string& key);
    int setStringEntry(const std::string& key, const std::string& value, int index);
    int setFloatEntry(const std::string& key, float value, int index);
    TZCMEntryRef _addEntry(const std::string& key, const std::string& value, int index);
};

class TZCMFile {
public:
    TZCMGroupRef _grupa = std::make_shared<TZCMGroup>();
    std::string _path;
    std::string _realPath;
    std::string _txt;
    // Set by Load when the file exists but could not be read whole (braces
    // unbalanced, nested too deep, too big): the document is then empty.
    bool _damaged = false;
    // An existing file that cannot be read ends the program, unless this is
    // cleared (files a user picks): the document is then empty and _damaged
    // and _unreadable are set.
    bool _endOnUnreadable = true;
    bool _unreadable = false;
    // Group and key ("tiles::row0") of the first entry read with a lone
    // quote, or empty. The text still reads; a strict reader may refuse it.
    std::string _strayQuoteAt;

    // Writes the document (root entries excluded). A failed write leaves the
    // old file intact and prints one line to standard output.
    int save(const std::string& path);
    // Missing file or unbalanced braces: one line to standard output, document
    // unchanged. An existing file that cannot be read ends the program
    // (ownFileUnreadable: a box, then "Error reading from stream"), unless
    // _endOnUnreadable is cleared.
    int Load(const std::string& path);
    int checkGroups();
    int checkTxt();
    TZCMGroupRef readAll(const std::string& text, const std::string& name);
    std::string myTrim(const std::string& text);
    TZCMEntryRef readEntry(const std::string& line);
    TZCMGroupRef getGroupSet(const std::vector<std::string>& parts);
    int setString(const std::string& path, const std::string& value, int index);
    int removeString(const std::string& path);
    int setFloat(const std::string& path, float value, int index);
    std::string getString(const std::string& path, int index) const;
    // The entry at path exists (with or without values).
    bool hasEntry(const std::string& path) const;
    float getFloat(const std::string& path, int index, int dump = 0) const;
    TZCMGroupRef getGroup(const std::vector<std::string>& parts) const;
    int printAll() const;
    // "Napotkano problem : " + message on standard output.
    int errorMsg(const std::string& message) const;
};
using TZCMFileRef = std::shared_ptr<TZCMFile>;

TZCMFileRef createZCMFile();
TZCMFileRef loadZCMFile(const std::string& path);   // never null
// The same for a file a user picked: one that cannot be read gives an empty
// document marked _unreadable instead of ending the program.
TZCMFileRef loadPickedZCMFile(const std::string& path);
// While one lives, every document loaded reads an existing file that cannot
// be read as damaged (_damaged and _unreadable set, one line) instead of
// ending the program: for the per-user files, which have a copy or a
// default to fall back on.
class ZcmUnreadableIsDamaged {
public:
    ZcmUnreadableIsDamaged();
    ~ZcmUnreadableIsDamaged();
    ZcmUnreadableIsDamaged(const ZcmUnreadableIsDamaged&) = delete;
    ZcmUnreadableIsDamaged& operator=(const ZcmUnreadableIsDamaged&) = delete;
};

// A stored number as an int: toward zero, clamped to the int range, NaN 0.
int zcmToInt(float v);
// Most records a data table may claim.
constexpr int kZcmMaxRecords = 4096;
// The number of records a table claims at countPath, as far as the file bears
// it out: clamped to 0..cap, then cut back to the last record that is there
// (record(k) gives the ZCM path of record k, a group or an entry). One line
// when the claim was cut.
int zcmRecordCount(const TZCMFile& f, const std::string& countPath,
                   const std::function<std::string(int)>& record, int cap = kZcmMaxRecords);

// Helpers shared with the writer, exposed for tests.
std::string zcmFloatText(float value);              // "%#.9g", '.' whatever the locale
std::string zcmTidyNumber(const std::string& value);
// A text as a quoted value is written (and so read back): the characters the
// file form cannot carry replaced by look-alikes.
std::string zcmCarryable(const std::string& value);
// A document as its groups and entries, one a line, with every value's type:
// two documents with the same outline read alike.
std::string zcmOutline(const TZCMFile& doc);
