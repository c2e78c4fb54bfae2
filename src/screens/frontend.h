// Plugs the front-end screens and the profiles into the shell: the loading
// steps that set them up, the flow's main menu, the quest steps, the exit
// hook's profile save, and the dialogs the profiles open.
#pragma once

void wireFrontEnd();
