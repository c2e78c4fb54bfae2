// The editor's own boxes, for desktops without a file dialog program: a path
// prompt in which the designer types a path, and a Yes/No question.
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

// A Yes/No question's keys: Y says Yes, N or Escape says No; Enter answers nothing.
class TYesNoPrompt {
public:
    bool done = false;
    bool yes = false;
    void feed(int code);
};

// Runs the prompt's frames over the editor until Enter ("" after Escape, or
// when the window is asked to close: the editor then asks about quitting).
std::string promptForPath(TEditor& beneath, const std::string& title, const std::string& initial);
// Runs a Yes/No question's frames over the editor; a click on Yes or No
// answers too, and a request to close the window counts as No.
bool askYesNo(TEditor& beneath, const std::string& question);
