// What every fuzz target shares: a headless platform, a scratch folder for
// the files the readers open, quiet standard output, and a check that stops
// the run with a message when a property fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Headless backend, scratch folder, standard output to /dev/null (set
// FUZZ_VERBOSE=1 to keep it). Safe to call for every input; works once.
void setUp();

// The scratch folder, ending in "/".
const std::string& scratch();

// Writes the bytes to scratch() + name and returns the path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
std::string writeInput(const std::string& name, const std::string& text);

// Whole file, "" when missing.
std::string readFile(const std::string& path);

// Thrown where the game would end on purpose (a text file a layout names is
// missing: "Error reading from stream"); the harness links every target so
// that plat::streamFailure throws this instead of ending the run.
struct ProgramEnded {};

// Stops the run (abort, so libFuzzer keeps the input) when `ok` is false.
void check(bool ok, const char* what, const std::string& a = "", const std::string& b = "");

}  // namespace fuzz
