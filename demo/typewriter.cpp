// The big-font typewriter.
#include "demo/scenes.h"
