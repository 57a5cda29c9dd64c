// The console programs' words for what to do: their commands and options.
#pragma once

#include "tools/companion/outcome/FaceWording.h"

extern const CompanionFace FaceConsole;
