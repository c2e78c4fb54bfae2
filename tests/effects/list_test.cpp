// The walk of an effect list while its elements leave it and add to it.
#include "effects/list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Item {
    std::string name;
    // May be empty. It receives the element itself, so an action can remove its own element by
    // address in the middle of the walk.
    std::function<void(Item&)> onVisit;
};
using List = TEffectList<Item>;

std::shared_ptr<Item> add(List& l, const std::string& name, std::function<void(Item&)> act = nullptr) {
    auto it = std::make_shared<Item>(Item{name, std::move(act)});
    l.append(it);
    return it;
}

// The name is noted before the action runs, so an element that removes itself still shows in the
// returned string.
std::string walk(List& l) {
    std::string seen;
    l.walk([&](Item& i) {
        seen += i.name;
        if (i.onVisit) i.onVisit(i);
    });
    return seen;
}

std::string names(const List& l) {
    std::string out;
    for (auto& i : l.items()) out += i->name;
    return out;
}

}  // namespace

TEST(EffectList, WalkVisitsEachElementOnceWhateverLeavesOrJoins) {
    // One string for each stage: visited is what the first walk saw, after is the contents between
    // the walks, and nextWalk is a second walk in which the stored actions run again.
    struct Case {
        const char* what;
        std::function<void(List&)> build;
        const char* visited;
        const char* after;
        const char* nextWalk;
    };
    const Case cases[] = {
        {"an element removing itself", [](List& l) {
             add(l, "a");
             add(l, "b", [&l](Item& i) { l.remove(&i); });
             add(l, "c");
         }, "abc", "ac", "ac"},
        {"two neighbours removing themselves", [](List& l) {
             add(l, "a", [&l](Item& i) { l.remove(&i); });
             add(l, "b", [&l](Item& i) { l.remove(&i); });
             add(l, "c");
         }, "abc", "c", "c"},
        {"every element removing itself", [](List& l) {
             for (const char* n : {"a", "b", "c"}) add(l, n, [&l](Item& i) { l.remove(&i); });
         }, "abc", "", ""},
        {"the last element appending: the new one waits", [](List& l) {
             add(l, "a");
             // The flag lives inside the stored lambda and lasts into the second walk. Without it
             // b, by then no longer the last element, would append another n and nextWalk would
             // read abnn.
             add(l, "b", [&l, once = true](Item&) mutable {
                 if (once) add(l, "n");
                 once = false;
             });
         }, "ab", "abn", "abn"},
        {"the last element appending and leaving (a fire emitter's hop)", [](List& l) {
             // f joins while e is the last element, so it waits for the next walk even though e
             // leaves straight afterwards.
             add(l, "e", [&l](Item& i) {
                 add(l, "f");
                 l.remove(&i);
             });
         }, "e", "f", "f"},
        {"a middle element appending: the new one comes in this walk", [](List& l) {
             // The list is a, b when n joins at its end, so the walk reaches n after b. The
             // contents are read before the second walk, in which a adds one more n: abnn.
             add(l, "a", [&l](Item&) { add(l, "n"); });
             add(l, "b");
         }, "abn", "abn", "abnn"},
        {"an element removing the one after it", [](List& l) {
             // The action of a is built before b exists, so it captures a shared cell that gets
             // the address of b once b has been added.
             auto c = std::make_shared<Item*>(nullptr);
             add(l, "a", [&l, c](Item&) { l.remove(*c); });
             auto b = add(l, "b");
             *c = b.get();
             add(l, "d");
         }, "ad", "ad", "ad"},
        {"an element emptying the list", [](List& l) {
             add(l, "a", [&l](Item&) { l.clear(); });
             add(l, "b");
         }, "a", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List l;
        c.build(l);
        EXPECT_EQ(walk(l), c.visited);
        EXPECT_EQ(names(l), c.after);
        // The names are single letters, so the length of the string is the number of elements.
        EXPECT_EQ(l.size(), std::string(c.after).size());
        EXPECT_EQ(walk(l), c.nextWalk);
    }
}

TEST(EffectList, RemovingOutsideAWalkAndUnknownElements) {
    List l;
    // Holding the reference keeps the item alive after its removal, so the second remove gets a
    // valid address that is simply no longer in the list.
    auto a = add(l, "a");
    add(l, "b");
    Item stranger;
    EXPECT_FALSE(l.remove(&stranger));
    EXPECT_TRUE(l.remove(a.get()));
    EXPECT_FALSE(l.remove(a.get()));
    EXPECT_EQ(names(l), "b");
    l.clear();
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(walk(l), "");
}
