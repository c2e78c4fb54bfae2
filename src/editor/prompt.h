// The editor's own path prompt, for desktops without a file dialog program:
// a box over the editor in which the designer types a path.
#pragma once

#include <string>

class TEditor;

// The typed text of the prompt, one typed character code at a time.
class TPathPrompt {
public:
    std::string text;
    bool done = false;
    bool cancelled = false;

    explicit TPathPrompt(std::string initial) : text(std::move(initial)) {}
    // Enter accepts, Escape cancels, Backspace takes the last character off.
    void feed(int code);
};

// Runs the prompt's frames over the editor until Enter ("" after Escape).
std::string promptForPath(TEditor& beneath, const std::string& title, const std::string& initial);
