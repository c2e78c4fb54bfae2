// Dog lists: any bytes read as data/dogs.dat, with short name and owner
// texts and an empty resource folder; however many dogs and owner texts the
// file claims, the list stays within the reader's caps and every owner text
// gets its speech window.
#include "common/fuzz_common.h"

#include "story/pies.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    static const std::string res = [] {
        std::filesystem::create_directories(fuzz::scratch() + "res");
        return fuzz::scratch() + "res/";
    }();
    static const auto names = [] {
        auto t = std::make_shared<TTxtFile>();
        t->txt = {"Biscuit", "Pepper"};
        return t;
    }();
    static const auto texts = [] {
        auto t = std::make_shared<TTxtFile>();
        t->txt = {"Woof!", "My puppy is lost.", "Thank you!"};
        return t;
    }();
    const auto dogs = loadDogList(fuzz::writeInput("dogs.dat", data, size), names, texts, res);
    fuzz::check(dogs.size() <= 1000, "the dogs stay within their cap");
    for (const auto& d : dogs) {
        fuzz::check(d->imgXY != nullptr && d->listaTekstow.size() <= 1000, "a dog's owner texts stay within their cap");
        for (const auto& t : d->listaTekstow) fuzz::check(t->dim != nullptr, "every owner text has its window");
    }
    return 0;
}
