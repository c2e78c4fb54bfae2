// The records a GUI layout file is read into: KEY = VALUE entries and the
// nested declarations of BAR blocks.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Either an entry or a declaration; a declaration's items mix both.
class TLayoutItem {
public:
    virtual ~TLayoutItem() = default;
    // Debugging aid: prints the item to standard output.
    virtual void wyprintuj(const std::string& prefix) const = 0;
};

class TSimpleEntry : public TLayoutItem {
public:
    std::string _typ;     // the key as written
    std::string _value;   // the value token, quotes dropped
    TSimpleEntry() = default;
    TSimpleEntry(std::string key, std::string value) : _typ(std::move(key)), _value(std::move(value)) {}
    void wyprintuj(const std::string& prefix) const override;
};

class TSmallObject : public TLayoutItem {
public:
    std::vector<std::shared_ptr<TLayoutItem>> _tokeny;   // entries and nested declarations
    std::string _typ;     // kind word as written
    std::string _name;    // name as written
    std::string _tytul;   // never filled
    void wyprintuj(const std::string& prefix) const override;
};

using TEntryRef = std::shared_ptr<TSimpleEntry>;
using TEntryList = std::vector<TEntryRef>;
using TDeclRef = std::shared_ptr<TSmallObject>;
using TDeclList = std::vector<TDeclRef>;

// The whole numbers of a space-separated layout value (quotes removed),
// padded with zeros to at least `atLeast` of them.
std::vector<int> layoutNumbers(const std::string& value, size_t atLeast);
