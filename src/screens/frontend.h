// Plugs the front-end screens and the profiles into the shell: the loading
// steps that set them up, the flow's main menu, the quest steps, the exit
// hook's profile save, and the dialogs the profiles open.
#pragma once

#include <string>
#include <vector>

void wireFrontEnd();

// The failed saves' words (a player's progress, the player list, the
// options), told in a box of their own at the next change of screen; part
// of wireFrontEnd.
void wireSaveNotices();
// The words waiting, each once, leaving out any a save of its kind has
// made untrue since; the queue is then empty.
std::vector<std::string> takeSaveNotices();
