// A pause for tests between two steps of a write: with KESTRUNE_TEST_PAUSE_AT
// set to "POINT" or "POINT#N" in the environment, the Nth arrival at POINT
// (the first without #N) signals the event named by KESTRUNE_TEST_PAUSE_EVENT
// and waits for ever, so that a test can kill the program at exactly that step.
// Without the variable it does nothing.
#pragma once

void PauseForTestAt(const char* point);
