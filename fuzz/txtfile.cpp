// Language text files and the language setting: any bytes (Latin-1, UTF-8 or
// UTF-16 with a byte-order mark), read by line.
#include "common/fuzz_common.h"
#include "core/txtfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::writeInput("in.txt", data, size);
    auto file = loadTxtFile2(path);
    fuzz::check(file != nullptr, "a readable file gives a text");
    for (const auto& line : file->txt) fuzz::check(line.find('\n') == std::string::npos, "a line holds no LF");
    for (int n : {-1, 0, 1, 2, file->lines(), file->lines() + 1}) (void)readTxtData(file, n);
    loadLangSetting(path);
    fuzz::check(isValidLangName(lang), "the language setting is always a usable folder name", lang);
    return 0;
}
