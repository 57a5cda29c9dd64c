// A pause for tests between two steps of a write: with KESTRUNE_TEST_PAUSE_AT
// set to "POINT" or "POINT#N" in the environment, the Nth arrival at POINT
// (the first without #N) signals the event named by KESTRUNE_TEST_PAUSE_EVENT
// and waits, so that a test can kill the program at exactly that step: for
// ever, or until the event named by KESTRUNE_TEST_RESUME_EVENT is set. Without
// the variables it does nothing.
#pragma once

void PauseForTestAt(const char* point);
