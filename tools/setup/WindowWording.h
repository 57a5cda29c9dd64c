// Kestrune Setup's words for what to do: its controls, as they are labelled.
#pragma once

#include "tools/companion/outcome/FaceWording.h"

extern const CompanionFace FaceWindow;
