// What the tuner's texts mean and what to do about them: one table, read by
// the check to explain the module's answer and rendered as the README's
// troubleshooting section, so the two cannot drift.
#pragma once

#include <string>

#include "tools/companion/outcome/FaceWording.h"

struct AdviceRow {
    const char* Match;    // the text after "Status: " starts with this; nullptr: shown only
    bool WholeText;       // Match must be the whole text, not only its start
    const char* Shown;    // the first column, in markdown
    const char* Meaning;  // what happened
    const char* Action;   // what to do, the same in every face; nullptr: How says it
    FaceAction How;       // what to do, in each face's words; ActionNone: Action says it
};

// The row whose Match is the longest start of `statusText` ("Status: ..."
// or just what follows it); the row for an unknown text when none is.
const AdviceRow& FindAdvice(const std::string& statusText);

// What to do, in markdown and in `face`'s words, `key` filled in when given.
std::string AdviceAction(const AdviceRow& row, CompanionFace face, const std::string& key = "");

// The whole table as markdown in `face`'s words (the README has the console's), header included, one line per row.
std::string AdviceMarkdownTable(CompanionFace face);

// True for the one text that means the voice channel works.
bool IsConnectedStatus(const std::string& statusText);
