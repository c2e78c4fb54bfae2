/*
 * Prints layout records for debugging, nested ones three spaces further in, and turns a value into
 * whole numbers.
 */
#include "gui/layout.h"

#include "core/strings.h"
#include "platform/text.h"

#include <cstdio>

void TSimpleEntry::wyprintuj(const std::string& prefix) const
{
    std::printf("%s%s = %s\n", prefix.c_str(), _typ.c_str(), _value.c_str());
}

void TSmallObject::wyprintuj(const std::string& prefix) const
{
    std::printf("%s%s %s\n", prefix.c_str(), _typ.c_str(), _name.c_str());
    for (const auto& item : _tokeny)
        if (item)
            item->wyprintuj(prefix + "   ");
}

std::vector<int> layoutNumbers(const std::string& value, size_t atLeast)
{
    std::vector<int> out;
    for (const auto& p : rozbijTekst(usunCytat(value), " "))
        out.push_back(plat::text::toInt(p));
    // Lets callers index the first atLeast numbers unchecked: "10" with atLeast 2 gives 10 and 0.
    if (out.size() < atLeast)
        out.resize(atLeast, 0);
    return out;
}
