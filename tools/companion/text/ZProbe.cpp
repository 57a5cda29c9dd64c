// Holds a usage hint behind a pointer that other code can reassign.
const char* kProbe = "give --at X,Y with X at most";
