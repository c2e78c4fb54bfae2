// Plugs the play log into the game screen (a record when a level ends) and
// into the shell's start-up (the list and the sender) and exit (the upload).
#pragma once

void wirePlayLog();
